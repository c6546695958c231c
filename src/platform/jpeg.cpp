// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quindor project

#include "platform/jpeg.h"

#include "platform/sharedlibrary.h"

#include <csetjmp>
#include <cstdio> // jpeglib.h needs FILE
#include <cstring>

#include <jpeglib.h>

namespace {

// What the decoder calls of libjpeg, which is opened with the first picture
// (the about card's, made after the window has painted) instead of at the
// start.
#define QUINDOR_JPEG_FUNCTIONS(F)                                                                            \
    F(jpeg_CreateDecompress)                                                                                 \
    F(jpeg_destroy_decompress)                                                                               \
    F(jpeg_finish_decompress)                                                                                \
    F(jpeg_mem_src)                                                                                          \
    F(jpeg_read_header)                                                                                      \
    F(jpeg_read_scanlines)                                                                                   \
    F(jpeg_start_decompress)                                                                                 \
    F(jpeg_std_error)
QUINDOR_SHARED_LIBRARY(TJpegLibrary, "libjpeg.so.62", QUINDOR_JPEG_FUNCTIONS);

// libjpeg ends the process on a fatal error unless error_exit never returns to
// it; ours jumps back to the decoder instead.
struct TErrorManager {
    jpeg_error_mgr Base; // first: libjpeg hands back a pointer to it
    std::jmp_buf Escape;
};

[[noreturn]] void ExitByJump(j_common_ptr cinfo)
{
    std::longjmp(reinterpret_cast<TErrorManager *>(cinfo->err)->Escape, 1);
}

// Warnings are still counted in num_warnings; they are just not printed.
void Silent(j_common_ptr) {}

// QImage keeps pixels as native 32-bit words 0xffRRGGBB.
constexpr J_COLOR_SPACE NativeRgb32 =
#if Q_BYTE_ORDER == Q_LITTLE_ENDIAN
    JCS_EXT_BGRX;
#else
    JCS_EXT_XRGB;
#endif

// The error manager may jump back into this frame from any libjpeg call, so
// nothing here has a destructor to skip; the image lives in the caller's frame.
bool Decompress(const TJpegLibrary &jpeg, const QByteArray &data, QImage &image)
{
    jpeg_decompress_struct cinfo;
    TErrorManager errors;
    std::memset(&cinfo, 0, sizeof cinfo);
    cinfo.err = jpeg.jpeg_std_error(&errors.Base);
    errors.Base.error_exit = ExitByJump;
    errors.Base.output_message = Silent;
    if (setjmp(errors.Escape)) {
        jpeg.jpeg_destroy_decompress(&cinfo);
        return false;
    }

    jpeg.jpeg_CreateDecompress(&cinfo, JPEG_LIB_VERSION, sizeof cinfo);
    jpeg.jpeg_mem_src(&cinfo, reinterpret_cast<const unsigned char *>(data.constData()),
                      static_cast<unsigned long>(data.size()));
    if (jpeg.jpeg_read_header(&cinfo, TRUE) != JPEG_HEADER_OK || cinfo.image_width > JDIMENSION{MaxJpegSide}
        || cinfo.image_height > JDIMENSION{MaxJpegSide}) {
        jpeg.jpeg_destroy_decompress(&cinfo);
        return false;
    }
    cinfo.out_color_space = NativeRgb32;
    jpeg.jpeg_start_decompress(&cinfo);

    image = QImage(static_cast<int>(cinfo.output_width), static_cast<int>(cinfo.output_height),
                   QImage::Format_RGB32);
    bool whole = !image.isNull() && cinfo.output_components == 4;
    while (whole && cinfo.output_scanline < cinfo.output_height) {
        JSAMPROW row = image.scanLine(static_cast<int>(cinfo.output_scanline));
        whole = jpeg.jpeg_read_scanlines(&cinfo, &row, 1) == 1;
    }
    if (whole)
        jpeg.jpeg_finish_decompress(&cinfo);
    // A picture cut short, or with broken scan data, only raises warnings.
    whole = whole && cinfo.err->num_warnings == 0;
    jpeg.jpeg_destroy_decompress(&cinfo);
    return whole;
}

} // namespace

QImage DecodeJpeg(const QByteArray &data)
{
    const TJpegLibrary *jpeg = TJpegLibrary::Get();
    QImage image;
    if (jpeg == nullptr || !Decompress(*jpeg, data, image))
        return QImage();
    return image;
}

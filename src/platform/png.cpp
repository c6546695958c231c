// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quindor project

#include "platform/png.h"

#include <QBuffer>
#include <QFile>
#include <QImageReader>
#include <QSysInfo>

#include <png.h>

namespace {

QImage ReadWithQt(QByteArray png)
{
    QBuffer buffer(&png);
    QImageReader reader(&buffer, "png");
    reader.setAutoDetectImageFormat(false);
    return reader.read();
}

// Whether the chunks before the pixels ask for more than eight-bit sRGB: a
// colour space of the picture's own (which libpng would convert and Qt
// keeps) or sixteen-bit samples. A damaged list counts as asking.
bool NeedsQtsReader(const QByteArray &png)
{
    constexpr qsizetype Signature = 8;
    if (png.size() < Signature + 8 + 13 || static_cast<unsigned char>(png[Signature + 8 + 8]) > 8)
        return true;
    for (qsizetype at = Signature; at + 8 <= png.size();) {
        const auto byte = [&](qsizetype i) {
            return static_cast<quint32>(static_cast<unsigned char>(png[at + i]));
        };
        const quint32 length = byte(0) << 24 | byte(1) << 16 | byte(2) << 8 | byte(3);
        const QByteArray type = png.mid(at + 4, 4);
        if (type == "IDAT")
            return false;
        if (type == "gAMA" || type == "cHRM" || type == "iCCP" || type == "sRGB")
            return true;
        if (length > static_cast<quint32>(png.size()))
            return true;
        at += 12 + static_cast<qsizetype>(length);
    }
    return true;
}

} // namespace

QImage ReadPng(const QString &path)
{
    // The pictures the first frame needs are read by libpng itself: Qt's
    // reader looks through the metadata of every image plugin first, which
    // costs more than the pictures do.
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray data = file.readAll();
    if (NeedsQtsReader(data))
        return ReadWithQt(data);
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (png_image_begin_read_from_memory(&image, data.constData(), static_cast<size_t>(data.size())) == 0)
        return {};
    // Qt's (A)RGB32 is one 32-bit word a pixel: B, G, R, A in memory on a
    // little-endian machine; an opaque picture comes as RGB32, as from Qt.
    const bool alpha = (image.format & PNG_FORMAT_FLAG_ALPHA) != 0;
    image.format = QSysInfo::ByteOrder == QSysInfo::LittleEndian ? PNG_FORMAT_BGRA : PNG_FORMAT_ARGB;
    QImage result(static_cast<int>(image.width), static_cast<int>(image.height),
                  alpha ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    if (result.isNull()
        || png_image_finish_read(&image, nullptr, result.bits(),
                                 static_cast<png_int_32>(result.bytesPerLine()), nullptr)
               == 0) {
        png_image_free(&image);
        return {};
    }
    return result;
}

// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quindor project

#pragma once

#include <QByteArray>
#include <QImage>

// Decodes a JPEG file held in memory into a Format_RGB32 image. Anything
// damaged gives a null image: a broken header, unsupported contents, a picture
// cut short (which libjpeg itself would only warn about and fill with grey),
// or a size beyond MaxJpegSide. Never ends the program.
QImage DecodeJpeg(const QByteArray &data);

// The largest width or height DecodeJpeg accepts, so that a damaged header
// cannot ask for gigabytes.
constexpr int MaxJpegSide = 4096;

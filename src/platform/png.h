// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quindor project

#pragma once

#include <QImage>
#include <QString>

// A picture known to be a PNG (the program's resources, Qt's own), read as
// one: a reader left to find the format out asks every image plugin first,
// loading each of them with its libraries. The same pixels as Qt's reader
// gives, as ARGB32 (RGB32 when opaque); a null image when it does not read.
QImage ReadPng(const QString &path);

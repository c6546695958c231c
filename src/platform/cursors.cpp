// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quindor project

#include "platform/cursors.h"

#include <map>

namespace {

// Keeps a map from number to cursor, filled with the standard shapes on first use. Registering a
// known number overwrites its entry, while a lookup of an unknown one adds nothing to the map.
std::map<int, QCursor> &Registry()
{
    static std::map<int, QCursor> registry{
        {crDefault, QCursor(Qt::ArrowCursor)},
        {crHourGlass, QCursor(Qt::WaitCursor)},
        {crNoDrop, QCursor(Qt::ForbiddenCursor)},
        {crHandPoint, QCursor(Qt::PointingHandCursor)},
    };
    return registry;
}

} // namespace

void RegisterCursor(int number, const QCursor &cursor) { Registry()[number] = cursor; }

QCursor CursorByNumber(int number)
{
    const auto found = Registry().find(number);
    return found != Registry().end() ? found->second : QCursor(Qt::ArrowCursor);
}

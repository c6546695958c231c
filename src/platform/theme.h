// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quindor project

#pragma once

// The windows' look, light or dark. Light is the look the program always
// had: nothing of the application is touched for it. Dark gives the
// application a dark palette; boards on the factory's colours draw a dark
// board then (board/boardcolours.h).

#include "platform/desktoptheme.h"

#include <QMetaObject>
#include <QPalette>
#include <cstdint>
#include <functional>

class QObject;
class QWidget;

// What the player chose.
enum class TThemeChoice : std::uint8_t { Desktop, Light, Dark };

// The choice, Desktop until set. Setting it applies the look at once.
TThemeChoice ThemeChoice();
void SetThemeChoice(TThemeChoice choice);

// The desktop's preference, as TDesktopColorScheme last read it; light
// until then. Applies the look at once where the choice follows it.
TColorScheme DesktopColorScheme();
void SetDesktopColorScheme(TColorScheme scheme);

// True while the windows are dark: the choice is Dark, or Desktop on a
// desktop that prefers dark. QUINDOR_THEME forces it (StartFollowingDesktopTheme).
bool DarkThemeInForce();

// Runs `action` after each change of the look in force, once the
// application's palette is the new one, for as long as `context` lives.
QMetaObject::Connection OnThemeChanged(QObject *context, std::function<void()> action);

// The application's palette in the dark look.
QPalette DarkPalette();

// Applies `adjust` to the palette the application gives `widget`, now and
// after every change of the look: a widget whose palette was adjusted
// once keeps the roles set then and would show light colours among dark.
void KeepPaletteAdjusted(QWidget *widget, std::function<void(QPalette &)> adjust);

// For the start, once the application object and its style exist (after
// the main window is made, before it is shown): reads the desktop's
// preference from the portal on the session bus without waiting for it, and
// follows its changes to the end. QUINDOR_THEME=dark or =light in the
// environment forces that look instead, whatever the choice (for looking
// at the windows and for screenshots); the desktop is not asked then. Once
// per process; later calls do nothing.
void StartFollowingDesktopTheme();

// Tests: the choice Desktop, the desktop light, nothing forced and nothing
// followed (StartFollowingDesktopTheme may run again), the application's
// palette as it was before the first dark look.
void ResetThemeForTests();

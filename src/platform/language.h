// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quindor project

#pragma once

#include <QStringList>

// The languages the program speaks. Russian is the language of its source
// texts; English is a translation compiled into the program.
enum class TLanguage { Russian, English };

// The language for the user's interface languages, most wanted first, as
// QLocale::system().uiLanguages() gives them ("en-US", "ru", "C"): the first
// of them that is Russian or English; Russian where the desktop names no
// language ("C", an empty list); English when every named one is another.
TLanguage LanguageFor(const QStringList &uiLanguages);

// The desktop's choice: LanguageFor(QLocale::system().uiLanguages()).
TLanguage DesktopLanguage();

// Puts the program's texts and Qt's own (file and colour dialogs) into the
// language, replacing an earlier choice. Windows made afterwards show it.
void UseLanguage(TLanguage language);
// The language UseLanguage last put in: Russian, the source's, before any.
// For what a translation cannot carry, such as a page of its own per language.
TLanguage CurrentLanguage();

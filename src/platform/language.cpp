// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quindor project

#include "platform/language.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>
#include <memory>

namespace {

struct TTranslators {
    std::unique_ptr<QTranslator> Program;
    std::unique_ptr<QTranslator> Qt;
    TLanguage Language = TLanguage::Russian;
};

TTranslators &Installed()
{
    static TTranslators installed;
    return installed;
}

std::unique_ptr<QTranslator> Load(const QString &file, const QString &folder)
{
    auto translator = std::make_unique<QTranslator>();
    if (!translator->load(file, folder))
        return nullptr;
    QCoreApplication::installTranslator(translator.get());
    return translator;
}

} // namespace

TLanguage LanguageFor(const QStringList &uiLanguages)
{
    for (const QString &tag : uiLanguages) {
        // Qt names the C and POSIX locales "C": no language was chosen.
        if (tag == QLatin1String("C"))
            return TLanguage::Russian;
        const QString language = tag.section(QLatin1Char('-'), 0, 0).section(QLatin1Char('_'), 0, 0);
        if (language.compare(QLatin1String("ru"), Qt::CaseInsensitive) == 0)
            return TLanguage::Russian;
        if (language.compare(QLatin1String("en"), Qt::CaseInsensitive) == 0)
            return TLanguage::English;
    }
    // English serves a German or a French player better than Russian does.
    return uiLanguages.isEmpty() ? TLanguage::Russian : TLanguage::English;
}

TLanguage DesktopLanguage() { return LanguageFor(QLocale::system().uiLanguages()); }

void UseLanguage(TLanguage language)
{
    TTranslators &installed = Installed();
    installed.Program.reset();
    installed.Qt.reset();
    installed.Language = language;
    if (language == TLanguage::English) {
        // Qt's own texts are English already.
        installed.Program = Load(QStringLiteral("quindor_en"), QStringLiteral(":/i18n"));
    } else {
        // The texts are the source's, but for the plural forms of numbers.
        installed.Program = Load(QStringLiteral("quindor_ru"), QStringLiteral(":/i18n"));
        // Without Qt's translations its dialogs stay in English.
        installed.Qt = Load(QStringLiteral("qtbase_ru"), QLibraryInfo::path(QLibraryInfo::TranslationsPath));
    }
}

TLanguage CurrentLanguage() { return Installed().Language; }

// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quindor project

#include "fuzzapp.h"

#include "model/runtime.h"
#include "platform/application.h"
#include "platform/language.h"
#include "windows/mainform.h"

#include <array>
#include <cstdio>
#include <cstdlib>

void StartFuzzApplication(char *program)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // An input's seed fixes its run only while the search has one thread.
    SetSearchThreadsForTests(1);
    // Qt's notes about the offscreen platform would drown the fuzzer's own.
    qInstallMessageHandler([](QtMsgType type, const QMessageLogContext &, const QString &message) {
        if (type == QtFatalMsg) {
            std::fprintf(stderr, "%s\n", qPrintable(message));
            std::abort();
        }
    });
    // The application lives for the whole run and is never destroyed: the
    // fuzzer ends by exit(), after which Qt's own globals are gone.
    static int qtArgc = 1;
    static char *qtArgv[] = {program, nullptr};
    static TApplication *app = new TApplication(qtArgc, qtArgv);
    (void)app;
    // The rules compare the boxes' texts in the source language, whatever
    // the desktop's.
    UseLanguage(TLanguage::Russian);
}

void ReportFaults(const std::vector<std::string> &faults)
{
    if (faults.empty())
        return;
    for (const std::string &fault : faults)
        std::fprintf(stderr, "broken rule: %s\n", fault.c_str());
    std::abort();
}

std::uint32_t TInputReader::Word()
{
    std::uint32_t word = 0;
    for (int i = 0; i < 4; ++i)
        word |= static_cast<std::uint32_t>(Byte()) << (8 * i);
    return word;
}

QByteArray TInputReader::Rest()
{
    const QByteArray rest(reinterpret_cast<const char *>(data_ + at_), static_cast<qsizetype>(size_ - at_));
    at_ = size_;
    return rest;
}

QSize FuzzScreen(std::uint8_t choice)
{
    static const std::array<QSize, 6> screens{QSize(4000, 4000), QSize(1920, 1080), QSize(1280, 1024),
                                              QSize(1024, 768),  QSize(800, 600),   QSize(480, 400)};
    return screens[choice % screens.size()];
}

void CheckMainWindow(const TMainForm &form, const char *step, std::vector<std::string> &faults)
{
    const TQuindorPan &game = *form.Game;
    const auto fault = [&](const std::string &what) { faults.push_back(std::string(step) + ": " + what); };
    if (game.Size < 5 || game.Size > 100)
        fault("the window shows a side of " + std::to_string(game.Size));
    if (game.Board.Length() != game.Size)
        fault("Board has side " + std::to_string(game.Board.Length()) + " for Size "
              + std::to_string(game.Size));
    const int pixels = game.Size * game.SizeOfCell;
    if (game.width() != pixels || game.height() != pixels || game.Canvas().size() != QSize(pixels, pixels))
        fault("the control or its canvas does not match Size");
    if (form.Edit1->text() != QString::number(game.Size))
        fault("the size field shows " + form.Edit1->text().toStdString());
}

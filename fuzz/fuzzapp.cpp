// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quindor project

#include "fuzzapp.h"

#include "model/runtime.h"
#include "platform/application.h"
#include "platform/dialogs.h"
#include "platform/language.h"
#include "platform/sound.h"
#include "windows/recordsform.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTimer>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <sys/stat.h>

void StartFuzzApplication(char *program)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // An input's seed fixes its run only while the search has one thread.
    SetSearchThreadsForTests(1);
    SetSoundRecorderForTests([](const QString &) {});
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

void CloseRecordsWindows()
{
    auto *closer = new QTimer;
    closer->setInterval(1);
    QObject::connect(closer, &QTimer::timeout, [] {
        if (auto *records = qobject_cast<TRecordsForm *>(QApplication::activeModalWidget()))
            records->accept();
    });
    closer->start();
}

bool FuzzTrace()
{
    static const bool trace = qEnvironmentVariableIsSet("QUINDOR_FUZZ_TRACE");
    return trace;
}

TFuzzBoxes::TFuzzBoxes()
{
    SetMessageResponder([this](const QString &text, TMsgDlgType kind, TMsgDlgButtons) {
        Texts.push_back(text);
        if (FuzzTrace())
            std::fprintf(stderr, "box: %s\n", qPrintable(text));
        return kind == TMsgDlgType::Confirmation ? TModalResult::Yes : TModalResult::OK;
    });
}

TFuzzBoxes::~TFuzzBoxes() { SetMessageResponder({}); }

namespace {

// In memory where there is room: the files are most of the work.
QString ScratchBase()
{
    return QDir(QStringLiteral("/dev/shm")).exists() ? QStringLiteral("/dev/shm") : QDir::tempPath();
}

} // namespace

TFuzzFolders::TFuzzFolders() : dir_(ScratchBase() + QStringLiteral("/quindor-fuzz-XXXXXX"))
{
    SetExecutableDirForTests(dir_.path());
    SetConfigDirForTests(dir_.filePath(QStringLiteral("config/Quindor")));
    SetDataDirForTests(dir_.filePath(QStringLiteral("data/Quindor")));
}

TFuzzFolders::~TFuzzFolders()
{
    SetConfigDirForTests(std::nullopt);
    SetDataDirForTests(std::nullopt);
    SetExecutableDirForTests(std::nullopt);
}

bool IsPipe(const QString &path)
{
    struct stat info {};
    return lstat(QFile::encodeName(path).constData(), &info) == 0 && S_ISFIFO(info.st_mode);
}

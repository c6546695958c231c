// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quindor project

// libFuzzer target: any bytes as the content of a .sav file, loaded into the
// main window and played on (see tests/support/anyrecord.h). A broken rule
// aborts, so it is reported like a crash.

#include "platform/application.h"
#include "support/anyrecord.h"

#include <cstdio>
#include <cstdlib>

namespace {

TAnyRecordPlayer *player = nullptr;

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Qt's notes about the offscreen platform would drown the fuzzer's own.
    qInstallMessageHandler([](QtMsgType type, const QMessageLogContext &, const QString &message) {
        if (type == QtFatalMsg) {
            std::fprintf(stderr, "%s\n", qPrintable(message));
            std::abort();
        }
    });
    // Qt is handed no fuzzer options. The application and the window live for
    // the whole run and are never destroyed: the fuzzer ends by exit(), after
    // which Qt's own globals are gone.
    static int qtArgc = 1;
    static char *qtArgv[] = {(*argv)[0], nullptr};
    (void)argc;
    static TApplication *app = new TApplication(qtArgc, qtArgv);
    (void)app;
    player = new TAnyRecordPlayer;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const unsigned char *data, std::size_t size)
{
    const std::vector<std::string> faults =
        player->Play(QByteArray(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size)));
    if (!faults.empty()) {
        for (const std::string &fault : faults)
            std::fprintf(stderr, "broken rule: %s\n", fault.c_str());
        std::abort();
    }
    return 0;
}

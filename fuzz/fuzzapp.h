// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quindor project

#pragma once

// What the window-driving fuzz targets share: the application on the
// offscreen platform, silent responders, scratch folders, and a way to
// report a broken rule. The rules of the main window itself are the suite's
// (tests/support/windowrules.h).

#include <QByteArray>
#include <QSize>
#include <QString>
#include <QTemporaryDir>
#include <cstdint>
#include <string>
#include <vector>

// Makes the application once per run; Qt is handed no fuzzer options. The
// sounds are recorded nowhere, and the search has one thread, so that an
// input runs the same way every time and a crash file shows its fault again
// when run alone.
void StartFuzzApplication(char *program);

// A records window (a clean win opens one) is closed as soon as it is up,
// for the rest of the run.
void CloseRecordsWindows();

// QUINDOR_FUZZ_TRACE=1: the target prints what an input run alone does.
bool FuzzTrace();

// While it lives, every box is answered as a player who agrees to all
// (Yes to a question, OK to the rest) and its text kept in Texts.
class TFuzzBoxes {
public:
    TFuzzBoxes();
    ~TFuzzBoxes();
    TFuzzBoxes(const TFuzzBoxes &) = delete;
    TFuzzBoxes &operator=(const TFuzzBoxes &) = delete;

    std::vector<QString> Texts;
};

// While it lives, the program's folders are in a scratch folder of its own,
// in memory where there is room: the executable's is the folder itself,
// the configuration and data folders are config/Quindor and data/Quindor
// in it, made when something writes there.
class TFuzzFolders {
public:
    TFuzzFolders();
    ~TFuzzFolders();
    TFuzzFolders(const TFuzzFolders &) = delete;
    TFuzzFolders &operator=(const TFuzzFolders &) = delete;

    bool IsValid() const { return dir_.isValid(); }
    QString Path() const { return dir_.path(); }
    QString FilePath(const QString &name) const { return dir_.filePath(name); }

private:
    QTemporaryDir dir_;
};

// A named pipe stands at the path (not a link to one).
bool IsPipe(const QString &path);

// Prints the broken rules and aborts, so that libFuzzer keeps the input.
void ReportFaults(const std::vector<std::string> &faults);

// The input read front to back; past its end every byte is 0.
class TInputReader {
public:
    TInputReader(const unsigned char *data, std::size_t size) : data_(data), size_(size) {}
    std::uint8_t Byte() { return at_ < size_ ? data_[at_++] : 0; }
    std::uint32_t Word();
    bool AtEnd() const { return at_ >= size_; }
    // The bytes not read yet.
    QByteArray Rest();

private:
    const unsigned char *data_;
    std::size_t size_;
    std::size_t at_ = 0;
};

// Screens from a phone-sized one to one that holds the largest board.
QSize FuzzScreen(std::uint8_t choice);

// One input of a window-driving target: its player plays it, and is gone
// (with its windows) before the broken rules are reported.
template <class TPlayer>
int PlayFuzzInput(const unsigned char *data, std::size_t size)
{
    TInputReader input(data, size);
    std::vector<std::string> faults;
    {
        TPlayer player(input);
        faults = player.Play();
    }
    ReportFaults(faults);
    return 0;
}

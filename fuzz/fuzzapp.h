// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quindor project

#pragma once

// What the window-driving fuzz targets share: the application on the
// offscreen platform, silent responders, and a way to report a broken rule.

#include <QByteArray>
#include <QSize>
#include <cstdint>
#include <string>
#include <vector>

// Makes the application once per run; Qt is handed no fuzzer options.
void StartFuzzApplication(char *program);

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

class TMainForm;

// The rules every main window keeps whatever happened to it: a side the
// selector offers, the board's storage, the control and its canvas, and the
// size field all agree. Each broken one goes to faults, after "step: ".
void CheckMainWindow(const TMainForm &form, const char *step, std::vector<std::string> &faults);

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

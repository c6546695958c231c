// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quindor project

// libFuzzer target: any bytes as Options.dat (or none, or a pipe in its
// place) in either of its two places when the program starts, then the
// settings commands: toggles, remember (also on a full disk), reset, restarts, and the colours and
// rules windows stepped and closed, on a screen from a small set. Fresh
// windows for every input; a broken rule aborts.
//
// The input: flags (bits 0-1: the file beside the executable, in the
// configuration folder, or both; bit 2, bit 3: a pipe stands there instead;
// bits 4-6: the screen), the file's length and bytes, then two bytes per
// action.

#include "fuzzapp.h"
#include "model/options.h"
#include "platform/colorpicker.h"
#include "platform/environment.h"
#include "support/windowrules.h"
#include "windows/colordlg.h"
#include "windows/mainform.h"
#include "windows/rulesform.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTimer>
#include <csignal>
#include <memory>
#include <sys/resource.h>
#include <sys/stat.h>

namespace {

constexpr int MaxActions = 24;

QByteArray Bytes(const QString &path)
{
    QFile file(path);
    return QFileInfo(path).isFile() && file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<none>");
}

class TOptionsPlayer {
public:
    explicit TOptionsPlayer(TInputReader &input) : input_(input)
    {
        SetColorDialogResponder([this](const TColorDialog &) -> std::optional<QColor> {
            if (colour_ < 0)
                return std::nullopt;
            return QColor::fromRgb(static_cast<QRgb>(colour_));
        });
    }

    ~TOptionsPlayer()
    {
        CloseWindows();
        SetColorDialogResponder({});
    }

    std::vector<std::string> Play()
    {
        const std::uint8_t flags = input_.Byte();
        SetScreenSizeForTests(FuzzScreen(flags >> 4 & 7));
        const int length = input_.Byte() % 64;
        QByteArray file;
        for (int i = 0; i < length; ++i)
            file.append(static_cast<char>(input_.Byte()));

        const QString besideExecutable = ExecutableOptionsFilePath();
        const QString config = ConfigOptionsFilePath();
        QDir().mkpath(QFileInfo(config).path());
        const auto place = [&](const QString &path, bool pipe, const QByteArray &bytes) {
            if (pipe) {
                mkfifo(QFile::encodeName(path).constData(), 0600);
                return;
            }
            QFile out(path);
            if (out.open(QIODevice::WriteOnly))
                out.write(bytes);
        };
        TPanOptions expected = FactoryOptions();
        const bool accepted = file.size() / OptionsRecordSize == 1;
        if (flags & 1) {
            place(besideExecutable, flags & 4, file);
            if (accepted && !(flags & 4))
                expected = OptionsFromBytes(file);
        }
        if (flags & 2) {
            // The configuration folder's file wins, whatever it holds.
            QByteArray other = file;
            if (!other.isEmpty())
                other[0] = static_cast<char>(other[0] ^ 1);
            place(config, flags & 8, other);
            expected = accepted && !(flags & 8) ? OptionsFromBytes(other) : FactoryOptions();
        }
        pipes_ = {{besideExecutable, flags & 1 && flags & 4}, {config, flags & 2 && flags & 8}};

        OpenWindows();
        CheckMainWindow(*form_, "start", faults_);
        ExpectOptions("start", expected);
        remembered_ = expected;

        for (int action = 0; action < MaxActions && !input_.AtEnd(); ++action) {
            const std::uint8_t op = input_.Byte();
            const std::uint8_t arg = input_.Byte();
            Act(op, arg);
            const std::string step = "action " + std::to_string(op % 9);
            CheckMainWindow(*form_, step.c_str(), faults_);
            for (const auto &[path, pipe] : pipes_)
                if (pipe && !IsPipe(path))
                    faults_.push_back(step + ": the pipe at " + path.toStdString() + " was replaced");
        }
        return faults_;
    }

private:
    void OpenWindows()
    {
        // In the program's order of creation.
        form_ = std::make_unique<TMainForm>();
        rules_ = std::make_unique<TRulesForm>(*form_);
        colours_ = std::make_unique<TColorDlg>(*form_);
        form_->RulesForm = rules_.get();
        form_->ColorDlg = colours_.get();
        form_->ShowCentred();
    }

    void CloseWindows()
    {
        if (form_ != nullptr) {
            form_->RulesForm = nullptr;
            form_->ColorDlg = nullptr;
        }
        colours_.reset();
        rules_.reset();
        form_.reset();
    }

    void ExpectOptions(const char *step, const TPanOptions &expected)
    {
        if (!(form_->Game->Options == expected))
            faults_.push_back(std::string(step) + ": the main board's options are not the file's");
        if (!(colours_->Game->Options == expected) || !(rules_->Game->Options == expected))
            faults_.push_back(std::string(step) + ": a demonstration board read other options");
    }

    void Act(std::uint8_t op, std::uint8_t arg)
    {
        switch (op % 9) {
        case 0: form_->ShowErrors1->trigger(); break;
        case 1: form_->Sound1->trigger(); break;
        case 2: Remember(arg & 1); break;
        case 3:
            form_->N11->trigger();
            if (!(form_->Game->Options == FactoryOptions()))
                faults_.push_back("reset: not the factory settings");
            break;
        case 4: // a restart reads what was last remembered
            CloseWindows();
            OpenWindows();
            ExpectOptions("restart", remembered_);
            break;
        case 5: Colours(arg); break;
        case 6: Rules(arg); break;
        case 7: SetScreenSizeForTests(FuzzScreen(arg)); break;
        default: form_->UpDown1->SetPosition(arg % 110); break;
        }
    }

    // With a full disk, or rather files limited to fewer bytes than the record.
    void Remember(bool diskFull)
    {
        const QString read = OptionsFilePath();
        const QByteArray before = Bytes(read);
        boxes_.Texts.clear();
        rlimit limit{};
        getrlimit(RLIMIT_FSIZE, &limit);
        const rlim_t previous = limit.rlim_cur;
        // A write past the limit fails instead of raising the signal, which
        // libFuzzer would take for the end of the run.
        void (*handler)(int) = std::signal(SIGXFSZ, SIG_IGN);
        if (diskFull) {
            limit.rlim_cur = OptionsRecordSize / 2;
            setrlimit(RLIMIT_FSIZE, &limit);
        }
        form_->N10->trigger();
        limit.rlim_cur = previous;
        setrlimit(RLIMIT_FSIZE, &limit);
        std::signal(SIGXFSZ, handler);
        if (diskFull
            && boxes_.Texts != std::vector<QString>{QStringLiteral("Не удалось сохранить настройки.")})
            faults_.push_back("remember on a full disk: no failure box");
        if (boxes_.Texts.empty()) {
            remembered_ = form_->Game->Options;
            if (Bytes(OptionsFilePath()) != OptionsToBytes(remembered_))
                faults_.push_back("remember: the file read next does not hold the settings");
        } else if (Bytes(read) != before) {
            faults_.push_back("remember: a failed remember changed the file");
        }
    }

    // Runs `steps` inside the modal window once its first tour is found (or
    // at once, when the argument says to close it during the search).
    void WhenShown(TDemonstrationDialog &window, bool duringSearch, std::function<void()> steps)
    {
        QTimer::singleShot(0, [this, &window, duringSearch, steps] {
            if (window.Searching() && !duringSearch && waits_++ < 1000) {
                WhenShown(window, duringSearch, steps);
                return;
            }
            steps();
        });
    }

    void Colours(std::uint8_t arg)
    {
        colour_ = arg & 0x80 ? -1 : static_cast<int>(input_.Word() & 0xFFFFFF);
        const int steps = arg & 15;
        const int button = arg >> 4 & 7;
        waits_ = 0;
        WhenShown(*colours_, button == 7, [this, steps, button] {
            QAbstractButton *const buttons[] = {colours_->Button1, colours_->Button2, colours_->Button3,
                                                colours_->Button4, colours_->Button5, colours_->CheckBox1};
            if (button < 6)
                buttons[button]->click();
            for (int i = 0; i < steps; ++i)
                colours_->StepOnTimer();
            colours_->Button6->click();
        });
        form_->N9->trigger();
        if (!(colours_->Game->Options == form_->Game->Options))
            faults_.push_back("colours: the preview and the game differ");
    }

    void Rules(std::uint8_t arg)
    {
        waits_ = 0;
        WhenShown(*rules_, arg & 0x80, [this, arg] {
            for (int i = 0; i < (arg & 0x7F); ++i)
                rules_->StepOnTimer();
            rules_->BitBtn1->click();
        });
        form_->Rules2->trigger();
    }

    TInputReader &input_;
    TFuzzFolders dir_;
    TFuzzBoxes boxes_; // before the windows, which it outlives
    std::unique_ptr<TMainForm> form_;
    std::unique_ptr<TRulesForm> rules_;
    std::unique_ptr<TColorDlg> colours_;
    TPanOptions remembered_{};
    std::vector<std::pair<QString, bool>> pipes_;
    int colour_ = -1;
    int waits_ = 0;
    std::vector<std::string> faults_;
};

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***argv)
{
    StartFuzzApplication((*argv)[0]);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const unsigned char *data, std::size_t size)
{
    return PlayFuzzInput<TOptionsPlayer>(data, size);
}

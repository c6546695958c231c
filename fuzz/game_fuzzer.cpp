// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quindor project

// libFuzzer target: a game from the input, loaded into fresh windows and
// played on. The input names the screen, the seed, the board and how much of
// a knight's tour is already played (so that wins and losses are near), then
// a list of actions: moves, clicks, the three hints with the thinking window's
// timer and buttons, long replays, saving and reloading, new games, sizes,
// settings and damaged records. The game may be a numbered puzzle instead,
// made from the seed, whose solution is the tour. The rules of the window are
// checked after every action; a broken one aborts, so it is reported like a
// crash.
//
// The input, byte by byte: screen, seed (4), side, flags (state in bits 0-2;
// bit 3: a puzzle, 8 x 8 with bit 4 and 6 x 6 without, medium with bit 5 and
// easy without, whose first moves are clicked, in place of the record; bit 6:
// the file is raw bytes that follow, after their length (2), instead of the
// walk's record; bit 7: keep the first `cut` moves instead of all but the
// last `cut`), start x, start y, cut, then two bytes per action.

#include "fuzzapp.h"
#include "model/puzzlemaker.h"
#include "model/savedgame.h"
#include "platform/environment.h"
#include "platform/filedialogs.h"
#include "support/windowrules.h"
#include "windows/mainform.h"
#include "windows/waitform.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <memory>
#include <sys/stat.h>

namespace {

constexpr int MaxActions = 48;

const QString WrongFileBox = QStringLiteral("Неверный файл.\r\nЭто не сохранённая игра \"Quindor\".");

TFuzzFolders *folder = nullptr;

int SideOf(std::uint8_t b)
{
    if (b < 128)
        return 5 + b % 12;
    if (b < 248)
        return 5 + (b - 128) % 96;
    // Sides no saved game of this program has.
    static const int odd[] = {0, 1, 3, 4, 101, 150, 255, 6};
    return odd[b - 248];
}

// A knight's walk by the fewest onward moves, KnightMoves breaking ties: a
// whole tour on most boards.
std::vector<std::pair<int, int>> Walk(int side, int x, int y)
{
    std::vector<std::pair<int, int>> cells;
    if (side <= 0 || side > SavedGameSide)
        return cells;
    std::vector<char> seen(static_cast<std::size_t>(side * side), 0);
    const auto free = [&](int cx, int cy) {
        return cx >= 0 && cx < side && cy >= 0 && cy < side
               && !seen[static_cast<std::size_t>(cx * side + cy)];
    };
    for (;;) {
        seen[static_cast<std::size_t>(x * side + y)] = 1;
        cells.emplace_back(x, y);
        int best = 9;
        std::pair<int, int> next{-1, -1};
        for (const auto &move : KnightMoves) {
            const int nx = x + move.dx;
            const int ny = y + move.dy;
            if (!free(nx, ny))
                continue;
            int onward = 0;
            for (const auto &on : KnightMoves)
                onward += free(nx + on.dx, ny + on.dy) ? 1 : 0;
            if (onward < best) {
                best = onward;
                next = {nx, ny};
            }
        }
        if (next.first < 0)
            return cells;
        std::tie(x, y) = next;
    }
}

// How much of a tour of `total` moves is played before the actions: the
// first `cut` with bit 7 of the flags, all but the last `cut` without.
int KeptMoves(std::uint8_t flags, int cut, std::size_t total)
{
    const int moves = static_cast<int>(total);
    return flags & 0x80 ? std::min(cut, moves) : std::max(moves - cut, 0);
}

class TGamePlayer {
public:
    TGamePlayer(TInputReader &input) : input_(input)
    {
        path_ = folder->FilePath(QStringLiteral("any.sav"));
        copyPath_ = folder->FilePath(QStringLiteral("copy.sav"));
        SetScreenSizeForTests(FuzzScreen(input.Byte()));
        seed_ = input.Word();
        SetRandomSeedForTests(seed_);
        SetFileDialogResponder([this](const TFileDialog &) -> std::optional<QString> { return chosen_; });
        form_ = std::make_unique<TMainForm>();
        form_->ShowCentred();
        stopper_.setInterval(0);
        QObject::connect(&stopper_, &QTimer::timeout, [this] { StopTheSearch(); });
    }

    ~TGamePlayer()
    {
        form_.reset();
        SetFileDialogResponder({});
    }

    std::vector<std::string> Play()
    {
        TQuindorPan &game = *form_->Game;
        const int side = SideOf(input_.Byte());
        const std::uint8_t flags = input_.Byte();
        const int startX = side > 0 ? input_.Byte() % side : input_.Byte();
        const int startY = side > 0 ? input_.Byte() % side : input_.Byte();
        const int cut = input_.Byte();
        if (flags & 0x08) {
            SetUpPuzzle(flags, cut);
        } else {
            tour_ = Walk(side, startX, startY);
            tourSide_ = side;
            LoadWalk(flags, KeptMoves(flags, cut, tour_.size()));
        }
        Check("load");
        CheckWin();

        for (int action = 0; action < MaxActions && !input_.AtEnd(); ++action) {
            const std::uint8_t op = input_.Byte();
            const std::uint8_t arg = input_.Byte();
            if (trace_)
                std::fprintf(stderr, "action %d (%d), board %d, %d moves, state %d%s\n", op % 16, arg,
                             game.Size, game.MoveCount, game.State, game.Puzzle() ? ", a puzzle" : "");
            Act(op, arg);
            Check(("action " + std::to_string(op % 16)).c_str());
            CheckWin();
        }
        return faults_;
    }

private:
    // The walk's record, or the raw bytes that stand for it, loaded.
    void LoadWalk(std::uint8_t flags, int kept)
    {
        TSavedGame record = EmptySavedGame();
        record.Size = static_cast<std::uint8_t>(tourSide_);
        record.Version = ProgramVersion;
        record.State = (flags & 7) == 7 ? 200 : flags & 7;
        for (int n = 0; n < kept; ++n)
            record.Cells[static_cast<std::size_t>(SavedGameSide * tour_[n].first + tour_[n].second)] =
                static_cast<std::uint16_t>(n + 1);
        if (kept > 0)
            record.Position = {static_cast<std::uint16_t>(tour_[kept - 1].first),
                               static_cast<std::uint16_t>(tour_[kept - 1].second)};
        record.MoveCount = static_cast<std::uint16_t>(kept);
        next_ = static_cast<std::size_t>(kept);
        QByteArray bytes = SavedGameToBytes(record);
        if (flags & 0x40) {
            // Any bytes as the file, of any length around the record's.
            const int raw = (input_.Byte() | input_.Byte() << 8) % (2 * SavedGameRecordSize + 64);
            bytes.resize(raw);
            for (char &b : bytes)
                b = static_cast<char>(input_.Byte());
        }
        Load(bytes);
    }

    // A puzzle made from the seed, set on the board as its command sets it
    // and in play; its solution is the tour, whose first moves are clicked.
    void SetUpPuzzle(std::uint8_t flags, int cut)
    {
        TQuindorPan &game = *form_->Game;
        const int side = flags & 0x10 ? 8 : 6;
        puzzle_ = MakePuzzle(side, flags & 0x20 ? TPuzzleLevel::Medium : TPuzzleLevel::Easy, seed_);
        if (!IsValidPuzzle(*puzzle_)) {
            faults_.push_back("the maker made a puzzle that is not whole");
            return;
        }
        if (game.State == psPlaying)
            game.SetState(psStopped);
        form_->FitBoard(side);
        form_->Edit1->setText(QString::number(side));
        game.SetPuzzle(*puzzle_);
        game.SetState(psPlaying);
        tour_.assign(static_cast<std::size_t>(side * side), {0, 0});
        for (int x = 0; x < side; ++x)
            for (int y = 0; y < side; ++y)
                tour_[static_cast<std::size_t>(puzzle_->Solution[x][y] - 1)] = {x, y};
        tourSide_ = side;
        const int kept = KeptMoves(flags, cut, tour_.size());
        for (next_ = 0; next_ < static_cast<std::size_t>(kept); ++next_)
            Click(tour_[next_].first, tour_[next_].second);
        if (game.MoveCount != kept)
            faults_.push_back("the solution's first " + std::to_string(kept) + " moves made "
                              + std::to_string(game.MoveCount));
        QCoreApplication::processEvents();
    }

    // A win is the whole board, and a puzzle's the solution it was made with.
    void CheckWin()
    {
        const TQuindorPan &game = *form_->Game;
        if (std::find(boxes_.Texts.begin(), boxes_.Texts.end(), QStringLiteral("Победа!"))
            != boxes_.Texts.end()) {
            if (game.MoveCount != game.Size * game.Size)
                faults_.push_back("a win with " + std::to_string(game.MoveCount) + " moves");
            else if (puzzle_ && game.Puzzle() == puzzle_ && !(game.Board == puzzle_->Solution))
                faults_.push_back("a puzzle won off its one solution");
        }
        boxes_.Texts.clear();
    }

    void Load(const QByteArray &bytes)
    {
        QFile file(path_);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size()) {
            faults_.push_back("the record could not be written");
            return;
        }
        file.close();
        chosen_ = path_;
        form_->N8->trigger();
    }

    void Act(std::uint8_t op, std::uint8_t arg)
    {
        TQuindorPan &game = *form_->Game;
        const int last = game.Size - 1;
        const auto knightMove = [&](int which) {
            const TKnightMove &move = KnightMoves[static_cast<std::size_t>(which % 8)];
            Click(std::clamp(game.Position.X + move.dx, 0, last),
                  std::clamp(game.Position.Y + move.dy, 0, last));
        };
        switch (op % 16) {
        case 0:
        case 1:
        case 2:
        case 3: // on along the tour, as far as the argument says
            for (int i = 0; i <= arg % 64; ++i) {
                if (next_ < tour_.size() && game.Size == tourSide_) {
                    Click(tour_[next_].first, tour_[next_].second);
                    ++next_;
                } else {
                    knightMove(arg + i);
                }
            }
            break;
        case 4: knightMove(arg); break;
        case 5: Click(arg % std::max<int>(game.Size, 1), input_.Byte() % std::max<int>(game.Size, 1)); break;
        case 6: Hint(*form_->OneStep1, arg); break;
        case 7: Hint(*form_->Now1, arg); break;
        case 8: { // a replay of what the search found, a long stretch of it
            Hint(*form_->StepbyStep1, arg);
            const int steps = 4 * input_.Byte();
            for (int i = 0; i < steps && form_->Timer->isActive(); ++i)
                form_->StepOnTimer();
            break;
        }
        case 9:
            for (int i = 0; i < arg && form_->Timer->isActive(); ++i)
                form_->StepOnTimer();
            break;
        case 10:
            if (arg % 4 < 2)
                SaveAndReload();
            else
                SpecialFile(arg % 4 == 2);
            break;
        case 11:
            form_->NewGame1->trigger();
            next_ = tour_.size();
            break;
        case 12: form_->Button1->click(); break;
        case 13:
            if (arg & 1)
                form_->UpDown1->Up();
            else if (arg & 2)
                form_->UpDown1->Down();
            else
                form_->UpDown1->SetPosition(arg / 4 * 2);
            break;
        case 14: (arg & 1 ? form_->ShowErrors1 : form_->Sound1)->trigger(); break;
        default: { // a damaged copy of the game on the board
            const QByteArray saved = SavedRecord();
            if (saved.isEmpty())
                break;
            if (game.Puzzle()) {
                DamagedPuzzle(saved, arg);
                break;
            }
            QByteArray damaged = saved;
            const int at = arg < 128 ? 20002 + arg % 14 : (arg * 157 + input_.Byte()) % SavedGameRecordSize;
            damaged[at] = static_cast<char>(input_.Byte());
            Load(damaged);
            break;
        }
        }
        // The repaints the clicks asked for.
        QCoreApplication::processEvents();
    }

    QByteArray SavedRecord()
    {
        QFile::remove(copyPath_);
        chosen_ = copyPath_;
        form_->N7->trigger();
        QFile file(copyPath_);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // A free game saves as the record, a puzzle as its text; either comes
    // back as it was.
    void SaveAndReload()
    {
        TQuindorPan &game = *form_->Game;
        const TBoard before = game.Board;
        const std::optional<TPuzzle> puzzle = game.Puzzle();
        const std::uint16_t moves = game.MoveCount;
        const bool savable = game.Size <= SavedGameSide;
        const QByteArray saved = SavedRecord();
        if (puzzle) {
            if (!saved.startsWith("Quindor puzzle\n")) {
                faults_.push_back("save: a puzzle's file begins " + saved.left(16).toStdString());
                return;
            }
        } else if (saved.size() != (savable ? SavedGameRecordSize : 0)) {
            faults_.push_back("save: the file holds " + std::to_string(saved.size()) + " bytes");
            return;
        }
        form_->N8->trigger();
        if (!(game.Board == before))
            faults_.push_back("reload: the board differs from the one saved");
        if (puzzle && (game.Puzzle() != puzzle || game.MoveCount != moves))
            faults_.push_back("reload: the puzzle or its moves differ from those saved");
    }

    // One byte of a puzzle's file changed, where and to what the input says
    // (often a digit or a separator, which the reader must weigh rather than
    // stop at): the load either refuses the file with its box and leaves the
    // game alone, or takes a puzzle whose moves fit it.
    void DamagedPuzzle(const QByteArray &saved, std::uint8_t arg)
    {
        static constexpr char nearMisses[] = "0123456789 \n\r-";
        TQuindorPan &game = *form_->Game;
        QByteArray damaged = saved;
        const int at = static_cast<int>((arg << 8 | input_.Byte()) % saved.size());
        const std::uint8_t byte = input_.Byte();
        damaged[at] = byte < 0x80 ? static_cast<char>(byte) : nearMisses[byte % (sizeof nearMisses - 1)];
        if (trace_)
            std::fprintf(stderr, "byte %d of %d (%d) made %d\n", at, static_cast<int>(saved.size()),
                         saved[at], damaged[at]);
        const TBoard board = game.Board;
        const std::optional<TPuzzle> puzzle = game.Puzzle();
        const std::uint16_t moves = game.MoveCount;
        const TPosition knight = game.Position;
        const std::uint8_t state = game.State;
        boxes_.Texts.clear();
        Load(damaged);
        if (!boxes_.Texts.empty()) {
            if (boxes_.Texts != std::vector<QString>{WrongFileBox})
                faults_.push_back("a damaged puzzle file: boxes other than the wrong-file box");
            if (!(game.Board == board) || game.Puzzle() != puzzle || game.MoveCount != moves
                || game.State != state || (moves != 0 && !(game.Position == knight)))
                faults_.push_back("a damaged puzzle file refused, and the game changed");
        } else if (!game.Puzzle() || !FitsPuzzle(*game.Puzzle(), game.Board, game.MoveCount, game.Position)) {
            faults_.push_back("a damaged puzzle file taken as other than a puzzle its moves fit");
        }
        boxes_.Texts.clear();
    }

    // A save over a pipe is refused with its box, and a pipe does not load;
    // the pipe stays, and so does the game.
    void SpecialFile(bool save)
    {
        TQuindorPan &game = *form_->Game;
        const QString pipe = folder->FilePath(QStringLiteral("pipe.sav"));
        const TBoard before = game.Board;
        const std::uint16_t moves = game.MoveCount;
        chosen_ = pipe;
        boxes_.Texts.clear();
        (save ? form_->N7 : form_->N8)->trigger();
        const QString box = save ? QStringLiteral("Не удалось сохранить игру.") : WrongFileBox;
        if (boxes_.Texts != std::vector<QString>{box})
            faults_.push_back(save ? "save over a pipe: no failure box"
                                   : "load of a pipe: no wrong-file box");
        if (!(game.Board == before) || game.MoveCount != moves)
            faults_.push_back("a special file changed the game");
        if (!IsPipe(pipe))
            faults_.push_back("the pipe was replaced");
    }

    // A hint command through the thinking window: its timer ticks, an Esc it
    // ignores, then one of its buttons, after a few attempts of the search.
    void Hint(QAction &command, std::uint8_t arg)
    {
        pumps_ = arg % 8;
        ticks_ = arg >> 3 & 7;
        stopChoice_ = arg >> 6;
        stopper_.start();
        command.trigger();
        stopper_.stop();
    }

    void StopTheSearch()
    {
        TWaitForm *wait = form_->WaitForm;
        if (wait == nullptr || !wait->SearchStarted || form_->Game->State != psThinking)
            return;
        if (pumps_-- > 0)
            return;
        for (int i = 0; i < ticks_ * 20; ++i)
            wait->Timer();
        if (stopChoice_ == 3)
            QTest::keyClick(wait, Qt::Key_Escape);
        if (form_->Game->State == psThinking)
            (stopChoice_ & 1 ? wait->Button1 : wait->Button2)->click();
    }

    void Click(int x, int y)
    {
        const int s = form_->Game->SizeOfCell;
        QTest::mouseClick(form_->Game, Qt::LeftButton, Qt::NoModifier,
                          QPoint(x * s + s / 2 - 1, y * s + s / 2 - 1));
    }

    void Check(const char *step) { CheckMainWindow(*form_, step, faults_); }

    // QUINDOR_FUZZ_TRACE=1 prints the actions and boxes of an input run alone.
    const bool trace_ = FuzzTrace();
    TInputReader &input_;
    std::uint32_t seed_ = 0;
    QString path_;
    QString copyPath_;
    QString chosen_;
    TFuzzBoxes boxes_; // before the window, which it outlives
    std::unique_ptr<TMainForm> form_;
    QTimer stopper_;
    int pumps_ = 0;
    int ticks_ = 0;
    int stopChoice_ = 0;
    std::vector<std::pair<int, int>> tour_;
    int tourSide_ = 0;
    // The puzzle the input made, if it made one.
    std::optional<TPuzzle> puzzle_;
    std::size_t next_ = 0;
    std::vector<std::string> faults_;
};

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***argv)
{
    StartFuzzApplication((*argv)[0]);
    CloseRecordsWindows();
    folder = new TFuzzFolders;
    mkfifo(QFile::encodeName(folder->FilePath(QStringLiteral("pipe.sav"))).constData(), 0600);
    std::atexit([] { delete folder; });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const unsigned char *data, std::size_t size)
{
    return PlayFuzzInput<TGamePlayer>(data, size);
}

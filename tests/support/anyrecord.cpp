// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quindor project

#include "support/anyrecord.h"

#include "model/savedgame.h"
#include "platform/application.h"
#include "platform/dialogs.h"
#include "platform/environment.h"
#include "platform/filedialogs.h"
#include "platform/sound.h"
#include "support/windowrules.h"
#include "windows/mainform.h"
#include "windows/waitform.h"

#include <QCoreApplication>
#include <QFile>
#include <QTest>
#include <algorithm>

namespace {

// Fixed, so that the program's own random choices can repeat from run to run.
constexpr std::uint32_t Seed = 4711;

} // namespace

// The paths come from hooks_, which is declared first and so is ready here. The responders, the
// silent sounds and the screen size are set before the window is made, so they already hold while
// it is being built and shown.
TAnyRecordPlayer::TAnyRecordPlayer()
    : path_(hooks_.FilePath(QStringLiteral("any.sav"))),
      copyPath_(hooks_.FilePath(QStringLiteral("copy.sav")))
{
    SetRandomSeedForTests(Seed);
    // A question is answered Yes and any other message OK, so no box waits for a user.
    hooks_.Messages([](const QString &, TMsgDlgType kind, TMsgDlgButtons) {
        return kind == TMsgDlgType::Confirmation ? TModalResult::Yes : TModalResult::OK;
    });
    hooks_.Sounds([](const QString &) {});
    // Room for the window of a 100-cell board.
    hooks_.Screen(QSize(4000, 4000));
    form_ = std::make_unique<TMainForm>();
    form_->show();

    // Stands in for the thinking window's buttons: the first message pump of
    // a search that cannot finish at once brings the request.
    stopRequest_.setInterval(0);
    QObject::connect(&stopRequest_, &QTimer::timeout, [this] {
        // Only while the thinking window's search runs: the search enters
        // psThinking itself, over a request made before it.
        if (form_->WaitForm != nullptr && form_->WaitForm->SearchStarted && form_->Game->State == psThinking)
            form_->Game->SetState(request_);
    });
}

// The window goes first, while the hooks, the timer and the other members it may reach are still
// there.
TAnyRecordPlayer::~TAnyRecordPlayer() { form_.reset(); }

void TAnyRecordPlayer::Check(const char *step) { CheckMainWindow(*form_, step, faults_); }

void TAnyRecordPlayer::Hint(QAction &command)
{
    // The timer runs only around the command, so it can fire only when the command itself pumps
    // messages, and no request falls into a later step.
    stopRequest_.start();
    command.trigger();
    stopRequest_.stop();
}

void TAnyRecordPlayer::Click(int x, int y)
{
    const int s = form_->Game->SizeOfCell;
    // The middle of the cell: with cells of 40 pixels, cell 2 covers 80 to 119 and the click lands
    // on 2 * 40 + 20 - 1 = 99.
    ClickPixel(x * s + s / 2 - 1, y * s + s / 2 - 1);
}

void TAnyRecordPlayer::ClickPixel(int px, int py)
{
    QTest::mouseClick(form_->Game, Qt::LeftButton, Qt::NoModifier, QPoint(px, py));
}

std::vector<std::string> TAnyRecordPlayer::Play(const QByteArray &fileBytes)
{
    // A player can be used for many files, and each call reports only its own faults.
    faults_.clear();
    Randomize();
    TQuindorPan &game = *form_->Game;
    {
        // The file lives in a block of its own, so it is closed and its bytes are on disk before
        // the load reads them. A short write ends the call, since the window would then load
        // something other than what was asked.
        QFile file(path_);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)
            || file.write(fileBytes) != fileBytes.size())
            return {"the record could not be written"};
    }
    // The responder holds this variable by reference: setting it to copyPath_ further down sends
    // the save and the reload to the other file without a new responder.
    QString chosen = path_;
    SetFileDialogResponder([&chosen](const TFileDialog &) -> std::optional<QString> { return chosen; });

    form_->N8->trigger();
    Check("load");

    // Clicks: where the knight could go from the stored position, the corners
    // and the knight's own cell, then whatever the bytes after the record say.
    const int last = game.Size - 1;
    for (const auto &move : KnightMoves)
        Click(std::clamp(game.Position.X + move.dx, 0, last), std::clamp(game.Position.Y + move.dy, 0, last));
    Click(0, 0);
    Click(std::min<int>(game.Position.X, last), std::min<int>(game.Position.Y, last));
    ClickPixel(game.width() - 1, game.height() - 1);
    // Two bytes make one click. A tail of 10 bytes gives 5 clicks, one of 32 bytes or more gives
    // 16, and an odd last byte is left out.
    for (qsizetype i = SavedGameRecordSize; i + 1 < fileBytes.size() && i < SavedGameRecordSize + 32;
         i += 2) {
        // At least 1, because the remainder is taken by it. The bytes are read as unsigned: 200 on
        // a side of 12 gives cell 8, where a signed char would give a negative one.
        const int side = std::max<int>(game.Size, 1);
        Click(static_cast<std::uint8_t>(fileBytes[i]) % side,
              static_cast<std::uint8_t>(fileBytes[i + 1]) % side);
    }
    // The repaints the clicks asked for, with the loaded values.
    QCoreApplication::processEvents();
    Check("clicks");

    // Moves taken back and made again bring the board back as it was, as far
    // as each move is made again (a damaged game's move may be no knight move).
    {
        // A copy, because game is a reference to the live board that undo and redo change.
        const TBoard played = game.Board;
        const std::uint16_t moves = game.MoveCount;
        int undone = 0;
        // Three moves at most, fewer when the game runs out of moves to take back. Redo below
        // never goes past the number undone.
        while (undone < 3 && form_->Undo1->isEnabled()) {
            form_->Undo1->trigger();
            ++undone;
        }
        int redone = 0;
        while (redone < undone && form_->Redo1->isEnabled()) {
            form_->Redo1->trigger();
            ++redone;
        }
        // Compared only when every move taken back was made again; otherwise the board may rightly
        // differ.
        if (redone == undone && !(game.Board == played && game.MoveCount == moves))
            faults_.push_back("undo and redo: the board differs from the one played");
        Check("undo and redo");
    }

    // The lowest bit of byte 20015 picks the request, so the file's content decides how the
    // searches are stopped. A file too short to have that byte always cancels.
    request_ = fileBytes.size() > 20015 && (fileBytes[20015] & 1) ? psTakeBest : psCancel;
    Hint(*form_->OneStep1);
    Check("hint");

    // What the board holds now saves as one record and loads back the same.
    const TBoard before = game.Board;
    // A copy left by an earlier call could hide a save that wrote nothing. With it gone, the size
    // of the missing file reads as 0 and is reported.
    QFile::remove(copyPath_);
    chosen = copyPath_;
    form_->N7->trigger();
    if (QFileInfo(copyPath_).size() != SavedGameRecordSize)
        faults_.push_back("save: the file holds " + std::to_string(QFileInfo(copyPath_).size()) + " bytes");
    form_->N8->trigger();
    if (!(game.Board == before))
        faults_.push_back("reload: the board differs from the one saved");
    Check("reload");

    // The replay of what the search found, two steps of it, then all at once.
    Hint(*form_->StepbyStep1);
    // The steps are called directly instead of waiting for the timer, which is then stopped so
    // that none of its steps falls into the checks that follow.
    form_->StepOnTimer();
    form_->StepOnTimer();
    form_->Timer->stop();
    Check("replay");
    Hint(*form_->Now1);
    Check("solve");

    form_->NewGame1->trigger();
    bool empty = true;
    for (int x = 0; x < game.Board.Length(); ++x)
        for (int y = 0; y < game.Board.Length(); ++y)
            empty = empty && game.Board[x][y] == 0;
    if (game.State != psPlaying || game.MoveCount != 0 || !empty)
        faults_.push_back("new game: not an empty game in progress");
    Click(game.Size / 2, game.Size / 2);
    if (game.State != psPlaying || game.MoveCount != 1)
        faults_.push_back("new game: the first move was not taken");
    Check("new game");

    // The responder names this call's file.
    SetFileDialogResponder({});
    // Returned as a copy, so the caller's list survives the clearing at the next call.
    return faults_;
}

// --- Records -------------------------------------------------------------

int TRecordMaker::Side()
{
    // Of 100 rolls, 2 give a side around or beyond the largest board, 6 a very small or unusual
    // one, and the other 92 a side from 5 to 12.
    const int roll = Uniform(0, 99);
    if (roll < 2)
        return std::vector<int>{99, 100, 101, 255}[Uniform(0, 3)];
    if (roll < 8)
        return std::vector<int>{0, 1, 2, 3, 4, 13, 17, 25}[Uniform(0, 7)];
    return Uniform(5, 12);
}

QByteArray TRecordMaker::Walk(int side, int moves, std::uint8_t state)
{
    TSavedGame game = EmptySavedGame();
    game.Size = static_cast<std::uint8_t>(side);
    game.Version = 124;
    game.State = state;
    // The walk keeps to the grid a record can hold, even when the side written into it is larger,
    // such as 255. With a side of 0 or no moves the game stays empty.
    const int cells = std::min(side, SavedGameSide);
    if (cells > 0 && moves > 0) {
        const auto slot = [](int x, int y) { return static_cast<std::size_t>(SavedGameSide * x + y); };
        int x = Uniform(0, cells - 1);
        int y = Uniform(0, cells - 1);
        for (int n = 1; n <= moves; ++n) {
            game.Cells[slot(x, y)] = static_cast<std::uint16_t>(n);
            // The position and the count are set at every step, so they agree with the cells
            // wherever the walk ends.
            game.Position = {static_cast<std::uint16_t>(x), static_cast<std::uint16_t>(y)};
            game.MoveCount = static_cast<std::uint16_t>(n);
            // The cells a knight can reach from here that are on the board and still hold 0, which
            // means not yet visited.
            std::vector<std::pair<int, int>> free;
            for (const auto &move : KnightMoves) {
                const int nx = x + move.dx;
                const int ny = y + move.dy;
                if (nx >= 0 && nx < cells && ny >= 0 && ny < cells && game.Cells[slot(nx, ny)] == 0)
                    free.emplace_back(nx, ny);
            }
            // A dead end stops the walk early, so moves is only an upper limit. On a side of 2 no
            // knight's move fits, and the walk ends after its first cell.
            if (free.empty())
                break;
            std::tie(x, y) = free[static_cast<std::size_t>(Uniform(0, static_cast<int>(free.size()) - 1))];
        }
    }
    return SavedGameToBytes(game);
}

// Needs a record of full length, because it writes at fixed places up to the end. Next therefore
// calls it only for the kinds whose length it leaves alone.
void TRecordMaker::Mutate(QByteArray &record)
{
    // Low byte first: 0x1234 is stored as 0x34, 0x12. A value of -1, as size - 1 gives for a size
    // of 0, becomes 0xFFFF.
    const auto put16 = [&](int at, int value) {
        record[at] = static_cast<char>(value & 0xFF);
        record[at + 1] = static_cast<char>((value >> 8) & 0xFF);
    };
    const int size = static_cast<std::uint8_t>(record[0]);
    const int moveCount =
        static_cast<std::uint8_t>(record[20006]) | static_cast<std::uint8_t>(record[20007]) << 8;
    // Values on both sides of each limit, taken from the record as it stands now: a size of 8
    // brings 7, 8, 9 and 63, 64, 65. After an earlier change of the size the limits move with it.
    const std::vector<int> special{0,
                                   1,
                                   size - 1,
                                   size,
                                   size + 1,
                                   size * size - 1,
                                   size * size,
                                   size * size + 1,
                                   moveCount,
                                   moveCount + 1,
                                   0x7FFF,
                                   0x8000,
                                   0xFFFE,
                                   0xFFFF,
                                   Uniform(0, 0xFFFF)};
    const int value = special[static_cast<std::size_t>(Uniform(0, static_cast<int>(special.size()) - 1))];
    switch (Uniform(0, 6)) {
    case 0: record[Uniform(0, SavedGameRecordSize - 1)] = static_cast<char>(Uniform(0, 255)); break;
    // The last bytes have a case of their own, because a place drawn from the whole record falls
    // almost always among the 20000 bytes of the cells.
    case 1: record[Uniform(20002, SavedGameRecordSize - 1)] = static_cast<char>(Uniform(0, 255)); break;
    case 2: put16(2 + 2 * Uniform(0, 9999), value); break;
    case 3: put16(20002 + 2 * Uniform(0, 1), value); break;
    case 4: put16(20006, value); break;
    case 5:
        record[20014] = static_cast<char>(std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 200, 255}[Uniform(0, 9)]);
        break;
    default: record[0] = static_cast<char>(Side()); break;
    }
}

QByteArray TRecordMaker::Next()
{
    const int side = Side();
    const int room = std::min(side, SavedGameSide);
    QByteArray record = Walk(side, Uniform(0, room * room), static_cast<std::uint8_t>(Uniform(0, 6)));
    // The five kinds take turns, so any five calls in a row bring each of them once.
    switch (count_++ % 5) {
    case 0: // as the program writes it
        break;
    case 1: // damaged here and there
        for (int i = Uniform(1, 8); i > 0; --i)
            Mutate(record);
        break;
    case 2: // every field at a limit
        for (int i = 0; i < 6; ++i)
            Mutate(record);
        for (int i = Uniform(0, 40); i > 0; --i) {
            const int at = 2 + 2 * Uniform(0, 9999);
            // The low byte is 0xFF and the high one random, which gives cell values such as
            // 0x12FF.
            record[at] = static_cast<char>(0xFF);
            record[at + 1] = static_cast<char>(Uniform(0, 255));
        }
        break;
    case 3: // noise with a plausible side
        for (char &b : record)
            b = static_cast<char>(Uniform(0, 255));
        // Three times in four the side is put right again, so that the noise is not turned down
        // for its first byte alone.
        if (Uniform(0, 3) != 0)
            record[0] = static_cast<char>(Side());
        break;
    default: { // lengths around the rule, with a tail of clicks
        const std::vector<int> lengths{0, 1, 28, 20015, 20016, 20017, 20032, 30000, 40031, 40032, 50000};
        const int length =
            lengths[static_cast<std::size_t>(Uniform(0, static_cast<int>(lengths.size()) - 1))];
        const qsizetype old = record.size();
        record.resize(length);
        // Growing leaves the new bytes undefined, so they are filled here; Play reads those past
        // the record as clicks. When the record was cut, old is beyond the end and the loop does
        // not run.
        for (qsizetype i = old; i < record.size(); ++i)
            record[i] = static_cast<char>(Uniform(0, 255));
        break;
    }
    }
    return record;
}

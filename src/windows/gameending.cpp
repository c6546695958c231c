// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quindor project

#include "windows/gameending.h"

#include "board/quindorpan.h"
#include "model/gametally.h"
#include "model/puzzlefile.h"
#include "model/runtime.h"
#include "model/savedgame.h"
#include "model/settings.h"
#include "platform/application.h"
#include "platform/dialogs.h"
#include "windows/zoomcontroller.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QScopeGuard>
#include <QWidget>

namespace {

// What the kept file holds, as far as coming back needs to know.
struct TKeptFile {
    int side;
    int moveCount;
    // What the notes name the game by.
    QByteArray bytes;
};

std::optional<TKeptFile> ReadKeptFile(const QString &path, int smallestSide)
{
    if (IsPuzzleFile(path)) {
        const std::optional<TPuzzleGame> puzzle = ReadPuzzleFile(path);
        if (!puzzle || puzzle->MoveCount == 0)
            return std::nullopt;
        return TKeptFile{puzzle->Puzzle.Side, puzzle->MoveCount, PuzzleGameToText(*puzzle)};
    }
    const std::optional<TSavedGame> game = ReadSavedGameFile(path);
    if (!game || !IsGameInPlay(*game, smallestSide))
        return std::nullopt;
    return TKeptFile{game->Size, game->MoveCount, SavedGameToBytes(*game)};
}

} // namespace

TGameEnding::TGameEnding(TParts parts) : QObject(parts.window), parts_(std::move(parts))
{
    // A session that ends closes no window first.
    connect(qApp, &QGuiApplication::commitDataRequest, this, [this] { KeepForTheEnd(); });
    qApp->installEventFilter(this);
}

bool TGameEnding::eventFilter(QObject *watched, QEvent *event)
{
    // The session's end asks the application to quit, which a search in
    // progress would never let happen.
    if (watched == qApp && event->type() == QEvent::Quit && parts_.thinking()) {
        RequestQuit();
        return true;
    }
    return QObject::eventFilter(watched, event);
}

void TGameEnding::KeepForTheEnd()
{
    // What the game has already counted is kept: the game first, as the
    // records may wait a moment for another copy.
    RunAction([this] {
        KeepGame();
        parts_.tally->Flush(TGameTally::EndWaitMilliseconds);
    });
}

void TGameEnding::RequestQuit()
{
    if (!parts_.thinking()) {
        KeepForTheEnd();
        TerminateApplication();
        return;
    }
    // The search notices at its next pump, or does not start; the hint
    // command then ends the program.
    quitAfterThinking_ = true;
    if (parts_.game->State == psThinking)
        parts_.game->SetState(psCancel);
}

bool TGameEnding::TakeQuitRequest() { return std::exchange(quitAfterThinking_, false); }

QString TGameEnding::KeptGamePath()
{
    const QString dir = DataDir();
    return dir.isEmpty() ? QString() : dir + QStringLiteral("Kept game.sav");
}

QString TGameEnding::KeptNotesPath()
{
    const QString dir = DataDir();
    return dir.isEmpty() ? QString() : dir + QStringLiteral("Kept game.notes");
}

void TGameEnding::KeepGame()
{
    const QString path = KeptGamePath();
    // A kept game that no zoom could show waits in its file for a larger
    // screen: no game of this run takes its place.
    if (path.isEmpty() || keptWaiting_)
        return;
    // A search or a replay leaves the player's own game in place: that is
    // the one kept, in play.
    const TQuindorPan &game = *parts_.game;
    const std::uint8_t s = game.State;
    const bool inPlay =
        game.MoveCount != 0
        && (s == psPlaying || s == psReplay || s == psThinking || s == psCancel || s == psTakeBest);
    if (parts_.settings->ResumeGame && inPlay) {
        QDir().mkpath(QFileInfo(path).path());
        // Nothing to tell at the end: a game that could not be kept is lost
        // as it always was, and one kept without its notes starts its clock
        // anew and stays out of the records, as a loaded game does. A puzzle
        // is kept in its own file, which keeps no state: one with moves to
        // make comes back in play.
        QByteArray bytes;
        bool kept = false;
        if (const std::optional<TPuzzleGame> puzzle = game.PuzzleGame()) {
            kept = WritePuzzleFile(path, *puzzle);
            bytes = PuzzleGameToText(*puzzle);
        } else {
            TSavedGame saved = game.SavedGame();
            saved.State = psPlaying;
            kept = WriteSavedGameFile(path, saved, game.Goal() == TGoal::Closed);
            bytes = SavedGameToBytes(saved);
        }
        if (kept) {
            const std::optional<TGameTally::TKept> followed = parts_.tally->Kept();
            if (!followed
                || !WriteKeptGameNotes(
                    KeptNotesPath(),
                    {followed->elapsed, followed->helped, followed->counted, game.Goal() == TGoal::Closed},
                    bytes))
                QFile::remove(KeptNotesPath());
        }
        keptGame_ = kept || keptGame_;
    } else if (keptGame_) {
        QFile::remove(path);
        QFile::remove(KeptNotesPath());
        keptGame_ = false;
    }
}

void TGameEnding::ResumeKeptGame()
{
    const QString path = KeptGamePath();
    if (path.isEmpty() || !QFileInfo(path).isFile())
        return;
    const QString notesPath = KeptNotesPath();
    // Only a game in play, its knight on its last number, or a puzzle begun
    // comes back; anything else is a damaged file, and the board stays empty.
    const std::optional<TKeptFile> game = ReadKeptFile(path, parts_.smallestSide);
    if (!game) {
        QFile::remove(path);
        QFile::remove(notesPath);
        return;
    }
    // A board too large at this zoom comes back at the largest zoom that holds
    // it; one that no zoom holds is not given up.
    const int side = game->side;
    TZoomController &zoom = *parts_.zoom;
    if (zoom.LargestCellFor(side) < zoom.Cell()) {
        const int cell = zoom.LargestCellFor(side);
        if (cell == 0) {
            keptWaiting_ = true;
            AfterFirstPaint(*parts_.window, [side, path] {
                RunAction([&] {
                    MessageDlg(
                        QCoreApplication::translate(
                            "TMainForm",
                            "Не получается продолжить игру на доске %1 × %1: она не помещается на этом "
                            "экране ни в каком масштабе.\r\nИгра осталась в файле «%2» и продолжится при "
                            "запуске на большем экране. До тех пор другие игры при выходе не сохраняются.")
                            .arg(side)
                            .arg(QDir::toNativeSeparators(path)),
                        TMsgDlgType::Error, TMsgDlgButtons::OK);
                });
            });
            return;
        }
        zoom.ZoomTo(cell);
    }
    const std::optional<TKeptGameNotes> notes = ReadKeptGameNotes(notesPath, game->bytes);
    TGameTally &tally = *parts_.tally;
    resuming_ = true;
    tally.SetLoading(true);
    const auto done = qScopeGuard([this, &tally, path, notesPath] {
        resuming_ = false;
        tally.SetLoading(false);
        QFile::remove(path);
        QFile::remove(notesPath);
    });
    TQuindorPan &board = *parts_.game;
    // Its goal first: a goal is chosen while no game runs.
    if (notes)
        board.SetGoal(notes->closed ? TGoal::Closed : TGoal::Open);
    board.LoadFromFile(path);
    if (notes && board.State == psPlaying && board.MoveCount == game->moveCount)
        tally.GoOn(TGameTally::BoardOf(board), {notes->elapsed, notes->helped, notes->counted});
    // Every cell numbered: the game was won by its last move, as a move into
    // the last cell wins it now. The notice waits for the window.
    if (board.MoveCount == board.Size * board.Size && board.IsDeadEnd(board.Position.X, board.Position.Y)) {
        tally.End(TGameTally::TOutcome::Won, board.MoveCount);
        board.SetState(psStopped);
        AfterFirstPaint(*parts_.window, [this] { RunAction([this] { parts_.win(); }); });
    }
}

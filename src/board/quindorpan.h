// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quindor project

#pragma once

#include "board/options.h"
#include "board/toursearch.h"
#include "board/types.h"

#include <QFont>
#include <QImage>
#include <QStaticText>
#include <QWidget>
#include <cstdint>
#include <exception>
#include <functional>
#include <unordered_map>
#include <vector>

// The board component: one knight's-tour game, its rules, its painting and its
// mouse input. It knows nothing of the window that hosts it and reports through
// nine signals, each carrying the board itself, connected directly.
class TQuindorPan : public QWidget {
    Q_OBJECT

public:
    explicit TQuindorPan(QWidget *owner = nullptr);
    ~TQuindorPan() override;

    // All fields are public: the hosting windows read and write them.
    std::uint8_t Size;          // board side in cells, written through SetSize
    std::uint8_t SizeOfCell;    // cell side in pixels, written through SetSizeOfCell
    std::uint8_t State;         // one of the ps* states
    TBoard Board;               // move number of each cell, 0 = not visited
    TBoard Weights;             // the solver's cell weights
    TPosition Position;         // the knight's cell; meaningful while MoveCount > 0
    std::uint16_t MoveCount;    // moves made = the number in the knight's cell
    TSolution Best;             // the longest tour the last solver run found
    std::uint8_t LoadedSize;    // the size read from the last loaded game
    TPanOptions Options;        // the display options in force
    TPanOptions DefaultOptions; // the factory options

    // Performs the entry effects of s, then State := s. Any byte is accepted.
    void SetState(std::uint8_t s);
    /* v >= 1; clears the board and enters psReady */
    void SetSize(std::uint8_t v);
    /* v >= 1; keeps the game */
    void SetSizeOfCell(std::uint8_t v);
    /* (x, y) on the board and free; checks nothing, paints nothing */
    void MakeMove(std::uint16_t x, std::uint16_t y);

    // True when a click on cell (x, y) must be refused.
    bool IsWrongMove(std::int32_t x, std::int32_t y) const;
    // True when no knight move from (x, y) reaches a free cell.
    bool IsDeadEnd(std::uint16_t x, std::uint16_t y) const;

    // Repaints the whole board at once.
    void Paint();
    // Draws one cell at once; a cell off the board is ignored.
    void DrawCell(std::uint16_t x, std::uint16_t y);

    // Connects a handler to one of the board's events. A QuindorError the
    // handler raises abandons the board operation that raised the event, as if
    // thrown from there, without unwinding through Qt's signal code.
    using Event = void (TQuindorPan::*)(TQuindorPan *sender);
    QMetaObject::Connection Listen(Event event, QObject *receiver, std::function<void()> handler);

    // The solver. Board, Position and MoveCount are never left changed by it.
    void ComputeWeights();
    /* source has at least Size x Size cells */
    void CopyBoard(TBoard &destination, const TBoard &source) const;
    /* the knight has a free move */
    void WeightedStep();
    // Greedy weighted walks from the game position until one covers the board
    // or State becomes psCancel or psTakeBest; the longest goes to Best.
    // Pending UI messages are processed after every walk.
    void SearchTour();

    // Hints and replay, each raising OnStopThinking once its search is over.
    void SolveAll();
    void StartReplay();
    // The next move along Best, drawn; OnMove is raised even without one.
    void ReplayStep();
    void HintOneMove();

    // Writes the game to a file as one saved-game record; false when it could
    // not be written (the earlier file of that name then stays as it was).
    // Boards of more than 100 cells a side do not fit the record.
    bool SaveToFile(const QString &FileName) const;
    // Replaces the game by the one in the file. A file that is not a saved
    // game raises OnWrongFileType and changes nothing; a game of another size
    // raises OnResize first and is taken only when the owner gave the board
    // that size. The record's values are taken unchecked, and the board copes.
    void LoadFromFile(const QString &FileName);

    // Writes Options to Options.dat; false when that failed.
    bool SaveOptions() const;

    // The cursor by number, as the hit test needs to know which one is shown.
    int CursorNumber() const { return cursorNumber_; }
    void SetCursorNumber(int number);

    // What the board shows: one pixel per screen pixel.
    const QImage &Canvas() const { return canvas_; }

    // Keyboard play, on a board that takes focus: arrows, Home/End, PgUp/PgDn
    // move the focus cell; Enter and Space act as a click on it; Ctrl+Right
    // and Ctrl+Left step through the knight's free targets. Its frame shows
    // from the first key until the next mouse click, and only while the
    // board has the focus. The cell always lies on the board.
    TPosition FocusCell() const;
    /* (x, y) on the board */
    void SetFocusCell(std::uint16_t x, std::uint16_t y);
    bool FocusFrameVisible() const;
    // Enter and Space: a click on the focus cell, through the mouse's path.
    void ClickFocusCell();

signals:
    void OnStart(TQuindorPan *sender);
    void OnStop(TQuindorPan *sender);
    void OnWin(TQuindorPan *sender);
    void OnLose(TQuindorPan *sender);
    void OnError(TQuindorPan *sender);
    void OnMove(TQuindorPan *sender);
    void OnStopThinking(TQuindorPan *sender);
    void OnResize(TQuindorPan *sender);
    void OnWrongFileType(TQuindorPan *sender);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    void MouseDown(std::int32_t X, std::int32_t Y);
    // Emits the event, then rethrows what a Listen handler raised.
    void Raise(Event event);
    void ResizeControl();
    void PrepareCanvasPainter(class QPainter &painter) const;
    void RenderCell(class QPainter &painter, int x, int y) const;
    // On the board and inside Board's storage, whatever the fields hold.
    bool OnBoard(std::int32_t x, std::int32_t y) const;

    const QStaticText &NumberText(std::uint16_t v) const;

    // Clears the board if asked, searches in psThinking and raises
    // OnStopThinking; false when the search was cancelled.
    bool Think(bool clearFirst);
    // Best's value of a cell, 0 off Best's board.
    std::uint16_t BestAt(std::int32_t x, std::int32_t y) const;
    // Puts the knight on Best's first cell and draws it.
    void PlaceOnBestStart();

    // The keyboard's focus cell and its frame, drawn over the canvas.
    void ShowFocusFrame(bool shown);
    void UpdateFocusFrame();
    void PaintFocusFrame(class QPainter &painter) const;
    // The knight's free targets in the order of KnightMoves.
    std::vector<TPosition> KnightTargets() const;
    // Called after every drawing of cells: the focus cell follows the knight
    // and the accessible cells report what changed.
    void AfterDrawing();
    void ReportAccessibleFocus() const;
    void ReportAccessibleChanges(); // soon: the cells that changed since the last report

    friend class TBoardAccessible;

    TTourSearch search_;
    TPosition focusCell_{0, 0};
    bool focusFrameShown_ = false;
    std::uint16_t followedMoves_ = 0;
    TPosition followedKnight_{0, 0};
    class TBoardAccessible *accessible_ = nullptr; // while an assistive tool reads the board
    bool accessibleReportPending_ = false;
    int cursorNumber_ = 0;
    mutable std::unordered_map<std::uint16_t, QStaticText> numberTexts_;
    mutable QFont numberFont_;
    std::exception_ptr pendingError_;
    QImage canvas_;
};

// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quindor project

#pragma once

#include "board/assistshapes.h"
#include "board/boardcolours.h"
#include "board/numberglyphs.h"
#include "model/quindorgame.h"

#include <QCursor>
#include <QFont>
#include <QImage>
#include <QWidget>
#include <cstdint>
#include <exception>
#include <functional>
#include <optional>
#include <vector>

class QPainter;

// The board component: the view of one game (TQuindorGame holds its rules
// and its fields), with its painting and its mouse input. It knows nothing of
// the window that hosts it and reports through nine signals, each carrying
// the board itself, connected directly.
class TQuindorPan : public QWidget, public TQuindorGame {
    Q_OBJECT

public:
    explicit TQuindorPan(QWidget *owner = nullptr);
    ~TQuindorPan() override;

    std::uint8_t SizeOfCell; // cell side in pixels, written through SetSizeOfCell

    /* v >= 1; keeps the game */
    void SetSizeOfCell(std::uint8_t v);

    // What the player asked to see beyond the numbers, each off by default:
    // marks on the knight's free targets and a frame round the cell it just left,
    // warnings on free cells the knight can no longer reach (both only while
    // the game is in play), and the path in move order (wherever the numbers
    // show). Each setter repaints the board.
    bool ShowMoves() const { return showMoves_; }
    void SetShowMoves(bool on);
    bool WarnDeadEnds() const { return warnDeadEnds_; }
    void SetWarnDeadEnds(bool on);
    bool ShowPath() const { return showPath_; }
    void SetShowPath(bool on);
    // The cells a check named, framed in the path's colour, and read as
    // marked by assistive tools; the marks go with the next move, a move
    // taken back, a new game or a loaded one. Cells off the board are left
    // out. Repaints the cells that change.
    void SetCheckedCells(std::vector<TPosition> cells);
    const std::vector<TPosition> &CheckedCells() const { return checked_; }
    bool IsChecked(int x, int y) const;
    // What each thing is drawn in now (the options and the look in force),
    // the path's colour among them, chosen against the cell colours.
    const TBoardColours &DrawnColours() const { return Colours(); }
    QRgb DrawnPathColour() const { return Colours().path; }

    // Repaints the whole board at once.
    void Paint() override;
    // Draws one cell at once; a cell off the board is ignored.
    void DrawCell(std::uint16_t x, std::uint16_t y) override;

    // Connects a handler to one of the board's events. A QuindorError the
    // handler raises abandons the board operation that raised the event, as if
    // thrown from there, without unwinding through Qt's signal code.
    using Event = void (TQuindorPan::*)(TQuindorPan *sender);
    QMetaObject::Connection Listen(Event event, QObject *receiver, std::function<void()> handler);

    // The cursor by number, as the hit test needs to know which one is shown.
    int CursorNumber() const { return cursorNumber_; }
    void SetCursorNumber(int number);

    // What the board shows, one pixel per device pixel: made at the screen's
    // pixel ratio and marked with it. The board keeps no picture of its own
    // (at a high ratio it would be the largest part of the program): made on
    // the first call from what each cell last showed and kept in step from
    // then on, for tests and pixel checks.
    const QImage &Canvas() const;
    // Device pixels per logical pixel of the canvas.
    qreal PixelRatio() const { return canvasRatio_; }
    // Draws at this ratio whatever the screen's (tests, benchmarks);
    // std::nullopt follows the screen again. Repaints the board.
    /* ratio > 0 */
    void ForcePixelRatio(std::optional<qreal> ratio);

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
    // Whether a move can be taken back or made again may have changed.
    void UndoRedoChanged();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

    // Emits the event's signal, then rethrows what a Listen handler raised.
    void Raise(TGameEvent event) override;
    void ShowState(std::uint8_t s) override;
    void SizeChanged() override { ResizeControl(); }
    void HistoryChanged() override;
    void FirstMoveComing() override;

private:
    void MouseDown(std::int32_t X, std::int32_t Y);
    void ResizeControl();
    // Makes the cells anew at the ratio in force, blank.
    void MakeCanvas();
    // The cells at the screen's ratio and the number stamps for the font;
    // true when the cells had to be made anew.
    bool PrepareCanvas();
    // What a canvas drawn now would look like everywhere, cell contents aside.
    struct TCanvasLook {
        bool showMoves;
        bool assists[3];
        std::uint8_t showLines;
        TBoardColours colours;
        std::uint8_t size, sizeOfCell;
        qreal ratio;
        bool operator==(const TCanvasLook &other) const = default;
    };
    TCanvasLook CurrentLook() const;
    // Device pixel of the boundary before cell i.
    int Edge(int i) const;
    // What one cell shows: everything its stamping needs.
    struct TCellLook {
        QRgb fill = 0xFFFFFFFFu, ink = 0, line = 0, trace = 0;
        std::uint16_t number = 0; // 0: none
        bool knight = false;
        bool lines = false;
        bool lastLeft = false;  // framed: the knight just left it
        bool checked = false;   // framed more boldly: a check named it
        std::uint64_t path = 0; // bit k: TAssistShapes::Crossings()[k] is drawn
        TAssistShapes::TMark mark = TAssistShapes::TMark::None;
        bool operator==(const TCellLook &) const = default;
    };
    // Takes the cell's look from the game; true when it changed. The canvas,
    // once made, is stamped when it changed, or always with `stamp`. `path`,
    // when given, is the cell's PathCrossings().
    bool RenderCell(int x, int y, bool stamp = false, const std::uint64_t *path = nullptr);
    // For every cell, column by column, the bits of the path's crossings
    // that RenderCell would find in it; empty when no path is drawn. Found
    // from each segment once, for a full repaint.
    std::vector<std::uint64_t> PathCrossings() const;
    // Whether the path joins a cell numbered `from` to its knight's-move
    // neighbour numbered `to`: consecutive numbers, and the last to the
    // first once a closed tour is done.
    bool PathJoins(std::uint16_t from, std::uint16_t to) const;
    // Renders the cell and asks for its repaint when its look changed.
    void RedrawCell(int x, int y);
    // Redraws the cells that the path's segments from and to the cell cross,
    // as they were drawn and as they are now: what a change of the cell's
    // number changes of the path.
    void RedrawPathAround(int x, int y);
    // What each thing is drawn in, for the options and the look in force;
    // worked out again only when one of them changed.
    const TBoardColours &Colours() const;
    // The font of the numbers: the board's, larger on cells larger than 25.
    QFont NumberFont() const;
    // The assists' marks for the game as it stands; with `redraw`, the cells
    // whose marks change are drawn again, and nothing happens unless the
    // knight, the move count or the state changed since the last time.
    void UpdateAssists(bool redraw);
    // Stamps cell (x, y) as last shown into a device image whose top-left
    // pixel is the board's device pixel (originX, originY).
    void StampCell(QImage &image, int x, int y, int originX, int originY) const;
    // Paints the cells a logical rectangle touches onto the widget.
    // `strip` is the scratch image of one paint, reused from one rectangle
    // to the next.
    void PaintCells(QPainter &painter, const QRect &area, QImage &strip) const;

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

    bool showMoves_ = false;
    bool warnDeadEnds_ = false;
    bool showPath_ = false;
    std::vector<TPosition> checked_;
    std::uint16_t checkedMoves_ = 0; // the game the marks were made on
    std::uint32_t checkedGame_ = 0;
    // What the assists mark in each cell, column by column, and the cells
    // marked.
    enum : std::uint8_t { MarkTarget = 1, MarkWarning = 2, MarkLastLeft = 4 };
    std::vector<std::uint8_t> assists_;
    std::vector<int> marked_;
    struct TAssistsShown {
        bool visible = false;
        std::uint16_t moves = 0;
        TPosition knight;
        std::uint8_t size = 0;
        bool operator==(const TAssistsShown &) const = default;
    };
    TAssistsShown assistsShown_;
    TAssistShapes shapes_;
    struct TColoursFor {
        TColor options[5];
        bool dark;
        QRgb highlight;
        bool operator==(const TColoursFor &) const = default;
    };
    mutable TColoursFor coloursFor_{};
    mutable std::optional<TBoardColours> colours_;
    TPosition focusCell_{0, 0};
    bool focusFrameShown_ = false;
    std::uint16_t followedMoves_ = 0;
    TPosition followedKnight_{0, 0};
    class TBoardAccessible *accessible_ = nullptr; // while an assistive tool reads the board
    bool accessibleReportPending_ = false;
    int cursorNumber_ = 0;
    // The knight cursor drawn for cells of another size than 25.
    QCursor zoomedKnight_;
    int zoomedKnightCell_ = 0;
    std::exception_ptr pendingError_;
    std::vector<TCellLook> looks_; // column by column, as last shown
    mutable QImage canvas_;        // only once Canvas() was asked for
    qreal canvasRatio_ = 1;
    std::optional<qreal> forcedRatio_;
    // Set while every cell was drawn with this look: the system's repaints
    // then show the cells as they were drawn.
    std::optional<TCanvasLook> canvasLook_;
    TNumberGlyphs numbers_;
    QMetaObject::Connection screenWatch_;
};

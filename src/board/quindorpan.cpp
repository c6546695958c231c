// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quindor project

#include "board/quindorpan.h"

#include "board/boardaccessible.h"
#include "board/boardcolours.h"
#include "model/knightsteps.h"
#include "model/settings.h"
#include "model/tourproofs.h"
#include "platform/application.h"
#include "platform/cursors.h"
#include "platform/knight.h"
#include "platform/theme.h"

#include <QFontInfo>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPixmap>
#include <QShowEvent>
#include <QWindow>
#include <algorithm>
#include <bit>
#include <cmath>
#include <optional>
#include <utility>

// Nothing is drawn here: ResizeControl sets the widget's fixed size and leaves blank cell records,
// and the first Paint or paint event fills them from the game. The cursor is registered before
// SetCursorNumber, which looks cursors up by their number.
TQuindorPan::TQuindorPan(QWidget *owner) : QWidget(owner), SizeOfCell(25)
{
    // Every board registers the knight again; the newest image wins. It is
    // drawn for the sharpest screen there is.
    RegisterCursor(KnightCursor, QCursor(KnightCursorPixmap(qGuiApp->devicePixelRatio()), 0, 0));
    SetCursorNumber(KnightCursor);
    ResizeControl();
    InstallBoardAccessibility();
    // Starting and stopping change what the free cells offer.
    for (Event event : {&TQuindorPan::OnStart, &TQuindorPan::OnStop})
        connect(this, event, this, [this] { ReportAccessibleChanges(); });
    // The dark look has a board of its own.
    OnThemeChanged(this, [this] { Paint(); });
}

// Turns a game state into a cursor. Playing with no move made yet keeps the cursor as it is, so
// the knight stays until FirstMoveComing changes it. A state not listed leaves the cursor alone
// too.
void TQuindorPan::ShowState(std::uint8_t s)
{
    switch (s) {
    case psPlaying:
        if (MoveCount != 0)
            SetCursorNumber(crHandPoint);
        break;
    case psStopped: SetCursorNumber(crNoDrop); break;
    case psReady:
        SetCursorNumber(KnightCursor);
        Paint();
        break;
    case psReplay: SetCursorNumber(crNoDrop); break;
    case psThinking: SetCursorNumber(crHourGlass); break;
    default: break;
    }
}

// The order matters: ResizeControl sizes the widget and blanks the records from the new
// SizeOfCell, then Paint fills them again. The knight cursor is set once more because its picture
// depends on the cell size; the others do not.
void TQuindorPan::SetSizeOfCell(std::uint8_t v)
{
    SizeOfCell = v;
    ResizeControl();
    Paint();
    if (cursorNumber_ == KnightCursor)
        SetCursorNumber(KnightCursor);
}

// Needs a full Paint rather than UpdateAssists(true). TAssistsShown holds only whether some assist
// is visible, not which, so turning this one on while the dead-end warnings already show would
// compare equal and be skipped. SetWarnDeadEnds relies on the same.
void TQuindorPan::SetShowMoves(bool on)
{
    showMoves_ = on;
    Paint();
}

void TQuindorPan::SetWarnDeadEnds(bool on)
{
    warnDeadEnds_ = on;
    Paint();
}

void TQuindorPan::SetShowPath(bool on)
{
    showPath_ = on;
    Paint();
}

// Checked cells belong to the position they were found in: once the move count or the game number
// differs from those kept by SetCheckedCells, the frames go. This comes before the signal, so
// listeners find the board's marks already up to date.
void TQuindorPan::HistoryChanged()
{
    if (!checked_.empty() && (MoveCount != checkedMoves_ || GameNumber() != checkedGame_))
        SetCheckedCells({});
    UpdateAssists(true);
    emit UndoRedoChanged();
}

// Renews every cell from the game. PrepareCanvas goes first because it may blank the records, and
// UpdateAssists before the cells because RenderCell reads the marks it leaves. The path is worked
// out once for the whole board; when it is empty, RenderCell gets null and its own path test,
// which has the same conditions, finds nothing either.
void TQuindorPan::Paint()
{
    if (looks_.empty())
        return;
    PrepareCanvas();
    UpdateAssists(false);
    const std::vector<std::uint64_t> path = PathCrossings();
    for (int x = 0; x < Size; ++x)
        for (int y = 0; y < Size; ++y)
            RenderCell(x, y, true, path.empty() ? nullptr : &path[std::size_t{Size} * x + y]);
    // From here on the records match the whole board's look, so paintEvent may draw from them
    // without asking the game, until CurrentLook gives something else.
    canvasLook_ = CurrentLook();
    update();
    AfterDrawing();
}

// Draws one cell after its content changed, then whatever that change touches elsewhere: the marks
// and the path segments through other cells. When PrepareCanvas has blanked the records a single
// cell is not enough, so the whole board is painted.
void TQuindorPan::DrawCell(std::uint16_t x, std::uint16_t y)
{
    if (!OnBoard(x, y) || looks_.empty())
        return;
    if (PrepareCanvas()) {
        Paint();
        return;
    }
    RenderCell(x, y);
    // This cell was drawn under a look the others do not have yet, as when the first move turns
    // the numbers on. Comparing in paintEvent alone would not do: if the look later went back, it
    // would match again although this cell had been drawn under another.
    if (canvasLook_ && !(*canvasLook_ == CurrentLook()))
        canvasLook_.reset();
    update(x * SizeOfCell, y * SizeOfCell, SizeOfCell, SizeOfCell);
    UpdateAssists(true);
    if (showPath_)
        RedrawPathAround(x, y);
    AfterDrawing();
}

void TQuindorPan::RedrawPathAround(int x, int y)
{
    // The cells crossed by a segment from or to this cell as drawn, which may
    // be gone, and as the game has them now.
    const auto &neighbours = shapes_.Neighbours();
    const auto &incident = shapes_.Incident();
    // The recorded path bits tell which segments a cell was last drawn with; incident[n] picks
    // those that have an end at (x, y), seen from neighbour n. RedrawCell then asks the game
    // again, so a segment that is gone disappears. The cell itself is left out, as DrawCell has
    // just rendered it.
    for (std::size_t n = 0; n < neighbours.size(); ++n) {
        const int nx = x + neighbours[n][0], ny = y + neighbours[n][1];
        if ((nx != x || ny != y) && OnBoard(nx, ny)
            && (looks_[std::size_t{Size} * nx + ny].path & incident[n]) != 0)
            RedrawCell(nx, ny);
    }
    // A cell without a number, or a board that shows no moves, has no new segments; the pass above
    // has already cleared the old ones.
    const std::uint16_t v = Board[x][y];
    if (v == 0 || MoveCount == 0 || State == psThinking)
        return;
    const auto &crossings = shapes_.Crossings();
    ForEachKnightTarget(x, y, Side(), [&](std::int32_t tx, std::int32_t ty) {
        const std::uint16_t t = Board[tx][ty];
        // From the lower number of the two, as RenderCell finds them.
        int ax = 0, ay = 0;
        // With 7 here and 9 moves made, a neighbour holding 8 gives a segment starting here and
        // one holding 6 a segment starting there. A number beyond MoveCount never counts as the
        // upper end.
        if (t == v + 1 && v < MoveCount) {
            ax = x;
            ay = y;
        } else if (t != 0 && t + 1 == v && t < MoveCount) {
            ax = tx;
            ay = ty;
        } else {
            return;
        }
        const int bx = ax == x && ay == y ? tx : x, by = ax == x && ay == y ? ty : y;
        // Crossings are kept per knight move and relative to the segment's lower end, so the move
        // leading from a to b must be found before its cells can be listed.
        for (std::size_t m = 0; m < KnightMoves.size(); ++m) {
            if (ax + KnightMoves[m].dx != bx || ay + KnightMoves[m].dy != by)
                continue;
            for (std::size_t k : shapes_.CrossingsOf(m)) {
                const int cx = ax + crossings[k].dx, cy = ay + crossings[k].dy;
                if ((cx != x || cy != y) && OnBoard(cx, cy))
                    RedrawCell(cx, cy);
            }
        }
    });
}

// Cells off the board are dropped, since they would have no record. The move count and game number
// are kept for HistoryChanged to see when the frames are out of date.
void TQuindorPan::SetCheckedCells(std::vector<TPosition> cells)
{
    std::erase_if(cells, [this](TPosition cell) { return !OnBoard(cell.X, cell.Y); });
    checkedMoves_ = MoveCount;
    checkedGame_ = GameNumber();
    // After the swap `cells` holds the earlier set. Both sets are redrawn below, the old to lose
    // their frames and the new to gain them, and checked_ must already be the new one because
    // RenderCell asks IsChecked.
    checked_.swap(cells);
    if (looks_.empty())
        return;
    for (const std::vector<TPosition> *changed : {&cells, &checked_})
        for (const TPosition cell : *changed)
            RedrawCell(cell.X, cell.Y);
    AfterDrawing();
}

bool TQuindorPan::IsChecked(int x, int y) const
{
    return std::any_of(checked_.begin(), checked_.end(),
                       [x, y](TPosition cell) { return cell.X == x && cell.Y == y; });
}

// Asks Qt for a repaint only when the cell's look really changed, so callers may pass the same
// cell several times at little cost.
void TQuindorPan::RedrawCell(int x, int y)
{
    if (RenderCell(x, y))
        update(x * SizeOfCell, y * SizeOfCell, SizeOfCell, SizeOfCell);
}

// Works out the marks for the current position and, with `redraw`, redraws only cells that had or
// now have one. Without it the marks are always made anew and the drawing is left to the caller,
// as Paint does. That is also the way to renew them after an option changed, which `shown` does
// not tell.
void TQuindorPan::UpdateAssists(bool redraw)
{
    if (looks_.empty())
        return;
    const bool visible = (showMoves_ || warnDeadEnds_) && State == psPlaying && MoveCount != 0;
    const TAssistsShown shown{visible, MoveCount, Position, Size};
    if (redraw && shown == assistsShown_)
        return;
    assistsShown_ = shown;
    std::vector<int> before;
    // marked_ lists the cells with flags set, so clearing those few is enough and the whole of
    // assists_ need not be wiped.
    before.swap(marked_);
    for (int i : before)
        assists_[static_cast<std::size_t>(i)] = 0;
    const auto mark = [this](int x, int y, std::uint8_t flag) {
        if (!OnBoard(x, y))
            return;
        std::uint8_t &flags = assists_[std::size_t{Size} * x + y];
        // Only the first flag adds the cell to the list, so a cell that is both target and warning
        // stands in it once.
        if (flags == 0)
            marked_.push_back(Size * x + y);
        flags |= flag;
    };
    if (visible && showMoves_) {
        for (const TPosition &target : KnightTargets())
            mark(target.X, target.Y, MarkTarget);
        // The cell the knight came from: with 12 moves made, the one a knight's move away holding
        // 11. There is none before the second move.
        if (MoveCount >= 2)
            ForEachKnightTarget(Position.X, Position.Y, Side(), [&](std::int32_t x, std::int32_t y) {
                if (Board[x][y] != MoveCount - 1)
                    return false;
                mark(x, y, MarkLastLeft);
                return true;
            });
    }
    if (visible && warnDeadEnds_)
        for (const TPosition &cell : UnreachableFreeCells(*this))
            mark(cell.X, cell.Y, MarkWarning);
    if (!redraw)
        return;
    // An index is Size * x + y, so division gives back the column and the remainder the row: on a
    // board of 8, cell (2, 5) is 21, and 21 / 8 = 2, 21 % 8 = 5.
    for (const std::vector<int> *cells : {&before, &marked_})
        for (int i : *cells)
            RedrawCell(i / Size, i % Size);
}

// The full image is made only when first asked for; painting the screen goes through a strip
// instead. Once it exists, RenderCell keeps it current cell by cell, until MakeCanvas drops it.
const QImage &TQuindorPan::Canvas() const
{
    if (canvas_.isNull() && !looks_.empty()) {
        const int side = Edge(Size);
        canvas_ = QImage(side, side, QImage::Format_RGB32);
        canvas_.setDevicePixelRatio(canvasRatio_);
        for (int x = 0; x < Size; ++x)
            for (int y = 0; y < Size; ++y)
                StampCell(canvas_, x, y, 0, 0);
    }
    return canvas_;
}

// An empty value returns to the widget's own ratio. PrepareCanvas notices either change by
// comparing with canvasRatio_.
void TQuindorPan::ForcePixelRatio(std::optional<qreal> ratio)
{
    forcedRatio_ = ratio;
    if (PrepareCanvas())
        Paint();
}

// Gathers what bears on all cells at once, so that one comparison tells whether the records as a
// whole are stale. A single cell's number is not part of it; DrawCell takes care of that.
TQuindorPan::TCanvasLook TQuindorPan::CurrentLook() const
{
    return {MoveCount != 0 && State != psThinking,
            {showMoves_, warnDeadEnds_, showPath_},
            Options.ShowLines,
            Colours(),
            Size,
            SizeOfCell,
            canvasRatio_};
}

// Brings digits and shapes in line with the cell size, font and pixel ratio; must run before cells
// are drawn. True means the ratio changed and the records are blank, so the caller has to paint
// the whole board. The shapes are prepared only while an option that draws them is on.
bool TQuindorPan::PrepareCanvas()
{
    const qreal ratio = forcedRatio_ ? *forcedRatio_ : devicePixelRatioF();
    const bool remade = ratio != canvasRatio_;
    if (remade) {
        canvasRatio_ = ratio;
        MakeCanvas();
    }
    // Crisp digits in exactly the text colour, as on a classic board.
    const int cell = std::max<int>(SizeOfCell, 1);
    numbers_.Prepare(NumberFont(), cell, canvasRatio_);
    if (showMoves_ || warnDeadEnds_ || showPath_)
        shapes_.Prepare(cell, canvasRatio_);
    return remade;
}

// RenderCell asks for the colours cell by cell, so they are kept and worked out again only when
// the options' colours, the dark look or the palette's highlight differ from those they were made
// for.
const TBoardColours &TQuindorPan::Colours() const
{
    const TColoursFor wanted{{Options.DarkCellColor, Options.LightCellColor, Options.DarkTextColor,
                              Options.LightTextColor, Options.LineColor},
                             DarkThemeInForce(),
                             palette().color(QPalette::Highlight).rgba()};
    if (!colours_ || !(coloursFor_ == wanted)) {
        colours_ = BoardColours(Options, wanted.dark, wanted.highlight);
        coloursFor_ = wanted;
    }
    return *colours_;
}

// Numbers grow with cells above the default size: 12 pixels become 24 at twice that size. Smaller
// cells keep the font as it is, and TNumberGlyphs shrinks the numbers that do not fit. A font set
// in points has a pixelSize() of -1, hence the question to QFontInfo.
QFont TQuindorPan::NumberFont() const
{
    QFont numbers = font();
    if (SizeOfCell > DefaultCellSize) {
        const int pixels = numbers.pixelSize() > 0 ? numbers.pixelSize() : QFontInfo(numbers).pixelSize();
        numbers.setPixelSize(
            std::max(1, static_cast<int>(std::lround(pixels * SizeOfCell / double{DefaultCellSize}))));
    }
    return numbers;
}

// Forgets all that was drawn. The records, flags and list of marked cells must go together:
// UpdateAssists uses the list's indices on assists_, and those of a larger board would lie outside
// it.
void TQuindorPan::MakeCanvas()
{
    looks_.assign(std::size_t{Size} * Size, TCellLook{});
    assists_.assign(looks_.size(), 0);
    marked_.clear();
    assistsShown_ = TAssistsShown{};
    canvas_ = QImage();
    canvasLook_.reset();
}

int TQuindorPan::Edge(int i) const { return static_cast<int>(std::lround(i * SizeOfCell * canvasRatio_)); }

namespace {

// Fills a device rectangle of an RGB32 image, clipped to it.
void FillDevice(QImage &image, int left, int top, int right, int bottom, QRgb colour)
{
    left = std::max(left, 0);
    top = std::max(top, 0);
    right = std::min(right, image.width());
    bottom = std::min(bottom, image.height());
    // An empty span has to stop here, as std::fill would run past the end if left lay beyond
    // right. Empty height needs no test; the loop simply does not run.
    if (left >= right)
        return;
    // Format_RGB32 wants its unused top byte at 0xFF.
    const QRgb pixel = 0xFF000000u | colour;
    // bits() once: scanLine() checks for sharing on every call.
    uchar *bits = image.bits();
    const qsizetype stride = image.bytesPerLine();
    for (int y = top; y < bottom; ++y) {
        auto *line = reinterpret_cast<QRgb *>(bits + y * stride);
        std::fill(line + left, line + right, pixel);
    }
}

// x * a / 255 on each of the four bytes, rounded as QPainter's blending does.
QRgb ByteMul(QRgb x, unsigned a)
{
    // Two bytes are handled in one multiplication, each with 16 bits of room. The largest sum,
    // 65025 + 254 + 128, stays below 65536, so nothing carries into the other byte. Example: 200 *
    // 128 = 25600, plus 100 and 128 is 25828, and shifted right by 8 gives 100, as 200 * 128 / 255
    // rounds to.
    unsigned t = (x & 0xFF00FFu) * a;
    t = ((t + ((t >> 8) & 0xFF00FFu) + 0x800080u) >> 8) & 0xFF00FFu;
    // The other two bytes, whose results already end up in their own upper places, so they are
    // masked without shifting back.
    x = ((x >> 8) & 0xFF00FFu) * a;
    x = (x + ((x >> 8) & 0xFF00FFu) + 0x800080u) & 0xFF00FF00u;
    return x | t;
}

// Lays a premultiplied picture over an RGB32 image at a device point, as
// QPainter's source-over does, clipped to the image and to width x height.
void BlendDevice(QImage &image, int left, int top, const QImage &picture, int width, int height)
{
    // The bounds count in the picture's own pixels. With left = -3 the first three columns are
    // skipped, so the first pixel written is the image's column 0.
    const int x0 = std::max(0, -left);
    const int x1 = std::min({picture.width(), width, image.width() - left});
    const int y0 = std::max(0, -top);
    const int y1 = std::min({picture.height(), height, image.height() - top});
    for (int y = y0; y < y1; ++y) {
        const auto *source = reinterpret_cast<const QRgb *>(picture.constScanLine(y));
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(top + y)) + left;
        for (int x = x0; x < x1; ++x) {
            const QRgb s = source[x];
            const unsigned alpha = qAlpha(s);
            if (alpha == 255)
                line[x] = s;
            else if (alpha != 0)
                line[x] = 0xFF000000u | (s + ByteMul(line[x], 255 - alpha));
        }
    }
}

} // namespace

// Tells whether the path runs from the first number to the second. It is one-way, so a segment is
// found once, from its lower end: with 10 moves made 9 to 10 joins, while 10 to 9 and 10 to 11 do
// not. Whether the cells lie a knight's move apart is for the caller to see to.
bool TQuindorPan::PathJoins(std::uint16_t from, std::uint16_t to) const
{
    if (from != 0 && from < MoveCount && to == from + 1)
        return true;
    // A closed tour's last cell joins its first again.
    return from == MoveCount && to == 1 && MoveCount > 2 && Goal() == TGoal::Closed && TourCloses();
}

// Gives each cell a set of bits, bit k standing for entry k of shapes_.Crossings(), indexed like
// looks_. It goes out from each number to the cells its segment crosses, where RenderCell goes
// from one cell back to the segments; both must give the same bits, or cells would look changed
// without being so. Empty when no path is to be shown.
std::vector<std::uint64_t> TQuindorPan::PathCrossings() const
{
    std::vector<std::uint64_t> crossed;
    if (!showPath_ || MoveCount == 0 || State == psThinking)
        return crossed;
    crossed.assign(looks_.size(), 0);
    const auto &crossings = shapes_.Crossings();
    const int side = Side();
    for (int x = 0; x < side; ++x)
        for (int y = 0; y < side; ++y) {
            const std::uint16_t from = Board[x][y];
            if (from == 0 || from > MoveCount)
                continue;
            for (std::size_t m = 0; m < KnightMoves.size(); ++m) {
                const int bx = x + KnightMoves[m].dx, by = y + KnightMoves[m].dy;
                if (!::OnBoard(bx, by, side) || !PathJoins(from, Board[bx][by]))
                    continue;
                for (std::size_t k : shapes_.CrossingsOf(m)) {
                    const int cx = x + crossings[k].dx, cy = y + crossings[k].dy;
                    if (::OnBoard(cx, cy, side))
                        crossed[std::size_t{Size} * cx + cy] |= std::uint64_t{1} << k;
                }
            }
        }
    return crossed;
}

// Builds the cell's look from the game and the marks, stores it and tells whether it differs from
// before. It does not schedule a repaint; that is the caller's part. `stamp` draws into the kept
// image even when the look is equal, which Paint needs because things such as the font are not
// part of a look. `path` gives the bits if already known.
bool TQuindorPan::RenderCell(int x, int y, bool stamp, const std::uint64_t *path)
{
    if (!OnBoard(x, y))
        return false;
    const std::size_t index = std::size_t{Size} * x + y;
    TCellLook look;
    // Cells with column and row both even or both odd are light: (0, 0) is light, (0, 1) dark.
    const bool light = (x % 2) == (y % 2);
    const TBoardColours &colours = Colours();
    look.fill = light ? colours.lightCell : colours.darkCell;
    look.ink = light ? colours.lightText : colours.darkText;
    look.line = colours.line;
    const std::uint16_t v = Board[x][y];
    // Before the first move MoveCount is 0, the same as a free cell's number, so without this test
    // every free cell would get a knight.
    const bool showMoves = MoveCount != 0 && State != psThinking;
    look.number = showMoves && v != MoveCount ? v : 0;
    look.knight = showMoves && v == MoveCount;
    // A puzzle's numbers show from the start, reached or not, in their
    // own colour: the player tells them from the moves made.
    if (const std::uint16_t given = GivenAt(x, y); given != 0 && !look.knight) {
        look.number = given;
        look.ink = light ? colours.lightGiven : colours.darkGiven;
    }
    look.lines = Options.ShowLines != 0;
    if (path != nullptr) {
        look.path = *path;
    } else if (showPath_ && showMoves) {
        // Every segment between consecutive numbers a knight's move apart
        // that crosses this cell, up to the knight.
        const auto &crossings = shapes_.Crossings();
        // Compared as unsigned, a negative coordinate becomes a huge number, so one test covers
        // both ends of the board.
        const auto side = static_cast<unsigned>(Side());
        for (std::size_t k = 0; k < crossings.size(); ++k) {
            const TAssistShapes::TCrossing &c = crossings[k];
            // Going back by the crossing's offset gives the cell the segment starts from; the move
            // then leads to its end.
            const int ax = x - c.dx, ay = y - c.dy;
            const int bx = ax + KnightMoves[c.move].dx, by = ay + KnightMoves[c.move].dy;
            if (static_cast<unsigned>(ax) >= side || static_cast<unsigned>(ay) >= side
                || static_cast<unsigned>(bx) >= side || static_cast<unsigned>(by) >= side)
                continue;
            if (PathJoins(Board[ax][ay], Board[bx][by]))
                look.path |= std::uint64_t{1} << k;
        }
    }
    const std::uint8_t flags = assists_[index];
    // A cell shows one mark only, and the warning wins over the target.
    look.mark = (flags & MarkWarning) != 0  ? TAssistShapes::TMark::Warning
                : (flags & MarkTarget) != 0 ? TAssistShapes::TMark::Target
                                            : TAssistShapes::TMark::None;
    look.lastLeft = (flags & MarkLastLeft) != 0 && look.number != 0;
    look.checked = IsChecked(x, y);
    // Set only where something is drawn in it, so that a new path colour does not make the other
    // cells count as changed.
    if (look.path != 0 || look.lastLeft || look.checked)
        look.trace = colours.path;
    const bool changed = !(look == looks_[index]);
    looks_[index] = look;
    if ((changed || stamp) && !canvas_.isNull())
        StampCell(canvas_, x, y, 0, 0);
    return changed;
}

// Draws a cell from its record alone, never from the game, so the strip and the kept image agree.
// The origin is the device pixel of the board that falls on the image's corner: zero for the whole
// board, a row's start for the strip. Later layers cover earlier ones, so the order of the steps
// is part of the look.
void TQuindorPan::StampCell(QImage &image, int x, int y, int originX, int originY) const
{
    const TCellLook &look = looks_[std::size_t{Size} * x + y];
    const int left = Edge(x) - originX, top = Edge(y) - originY;
    const int right = Edge(x + 1) - originX, bottom = Edge(y + 1) - originY;
    FillDevice(image, left, top, right, bottom, look.fill);
    // Over the cell and under its number: the path, then the marks.
    if (look.path != 0 || look.mark != TAssistShapes::TMark::None) {
        const TAssistShapes::TCell cell(image, left, top, right - left, bottom - top);
        // Takes the set bits from the lowest up: path & (path - 1) clears the lowest one, so bits
        // 2 and 4 draw crossings 2 and 4 and end the loop.
        for (std::uint64_t path = look.path; path != 0; path &= path - 1)
            shapes_.DrawCrossing(cell, std::countr_zero(path), look.trace, look.fill);
        shapes_.DrawMark(cell, look.mark, look.ink);
    }
    if (look.number != 0)
        numbers_.Draw(image, left, top, look.number, look.ink);
    if (look.knight)
        BlendDevice(image, left, top, KnightPicture(canvasRatio_ * SizeOfCell / DefaultCellSize),
                    right - left, bottom - top);
    if (look.lines) {
        // Along the cell's own last column and row, so filling a neighbour
        // never erases them; the board's outer edges get none. One logical
        // pixel wide.
        const int width = std::max(1, static_cast<int>(std::lround(canvasRatio_)));
        if (x != Size - 1)
            FillDevice(image, right - width, top, right, bottom - width, look.line);
        if (y != Size - 1)
            FillDevice(image, left + width, bottom - width, right, bottom, look.line);
    }
    if (look.lastLeft) {
        // A thin frame in the path's colour: it stands out from both cell
        // colours at every zoom, where a bold digit of a small cell does not.
        const int width = std::max(1, static_cast<int>(std::lround(canvasRatio_)));
        FillDevice(image, left, top, right, top + width, look.trace);
        FillDevice(image, left, bottom - width, right, bottom, look.trace);
        FillDevice(image, left, top, left + width, bottom, look.trace);
        FillDevice(image, right - width, top, right, bottom, look.trace);
    }
    if (look.checked) {
        // Twice as wide as the frame of the cell just left, so the two are
        // told apart.
        const int width = std::max(2, static_cast<int>(std::lround(2 * canvasRatio_)));
        FillDevice(image, left, top, right, top + width, look.trace);
        FillDevice(image, left, bottom - width, right, bottom, look.trace);
        FillDevice(image, left, top, left + width, bottom, look.trace);
        FillDevice(image, right - width, top, right, bottom, look.trace);
    }
}

// Draws the cells touching a logical rectangle. The strip belongs to the caller and is passed on
// from one rectangle to the next, so that it is seldom allocated again.
void TQuindorPan::PaintCells(QPainter &painter, const QRect &area, QImage &strip) const
{
    const int s = std::max<int>(SizeOfCell, 1);
    // A cell more each way at a fractional ratio: there the device pixels of
    // a logical rectangle reach a pixel into the neighbours.
    const int more = canvasRatio_ == std::floor(canvasRatio_) ? 0 : 1;
    const int firstX = std::max(0, area.left() / s - more);
    // QRect::right() is the last column inside the rectangle, so dividing it gives the last cell
    // touched, not the one after.
    const int lastX = std::min<int>(Size - 1, area.right() / s + more);
    const int firstY = std::max(0, area.top() / s - more);
    const int lastY = std::min<int>(Size - 1, area.bottom() / s + more);
    if (firstX > lastX || firstY > lastY)
        return;
    // One row of cells at a time through a strip that lives for this paint
    // only, made larger when a rectangle needs it.
    int rowHeight = 0;
    // At a fractional ratio rows differ in height by a pixel, so the strip takes the tallest.
    for (int y = firstY; y <= lastY; ++y)
        rowHeight = std::max(rowHeight, Edge(y + 1) - Edge(y));
    const int originX = Edge(firstX);
    const int width = Edge(lastX + 1) - originX;
    if (strip.width() < width || strip.height() < rowHeight) {
        strip =
            QImage(std::max(width, strip.width()), std::max(rowHeight, strip.height()), QImage::Format_RGB32);
        strip.setDevicePixelRatio(canvasRatio_);
    }
    for (int y = firstY; y <= lastY; ++y) {
        const int originY = Edge(y);
        for (int x = firstX; x <= lastX; ++x)
            StampCell(strip, x, y, originX, originY);
        // The target is in logical units and the source rectangle in the strip's device pixels.
        // Dividing by the ratio puts the row back on the device pixel Edge gave, and only the part
        // just stamped is taken, as the strip may be larger.
        painter.drawImage(QPointF(originX / canvasRatio_, originY / canvasRatio_), strip,
                          QRect(0, 0, width, Edge(y + 1) - originY));
    }
}

// Qt does not support exceptions passing through its signal delivery, so a handler's QuindorError
// is kept here and thrown again by Raise once the signal has returned. If several handlers fail,
// the last error is the one kept.
QMetaObject::Connection TQuindorPan::Listen(Event event, QObject *receiver, std::function<void()> handler)
{
    return connect(this, event, receiver, [this, handler = std::move(handler)](TQuindorPan *) {
        try {
            handler();
        } catch (const QuindorError &) {
            pendingError_ = std::current_exception();
        }
    });
}

void TQuindorPan::Raise(TGameEvent event)
{
    switch (event) {
    case TGameEvent::Start: emit OnStart(this); break;
    case TGameEvent::Stop: emit OnStop(this); break;
    case TGameEvent::Win: emit OnWin(this); break;
    case TGameEvent::Lose: emit OnLose(this); break;
    case TGameEvent::Error: emit OnError(this); break;
    case TGameEvent::Move: emit OnMove(this); break;
    case TGameEvent::StopThinking: emit OnStopThinking(this); break;
    case TGameEvent::Resize: emit OnResize(this); break;
    case TGameEvent::WrongFileType: emit OnWrongFileType(this); break;
    }
    // The kept error is cleared before it is thrown, or the next event would throw it again.
    if (pendingError_)
        std::rethrow_exception(std::exchange(pendingError_, nullptr));
}

void TQuindorPan::SetCursorNumber(int number)
{
    cursorNumber_ = number;
    // A cell size of 0 also takes the registered picture, since scaling to it would ask for a
    // pixmap of no size.
    if (number != KnightCursor || SizeOfCell == DefaultCellSize || SizeOfCell == 0) {
        setCursor(CursorByNumber(number));
        return;
    }
    // The knight's picture covers a cell of the board's own size; on cells of
    // another size it is drawn to their size, so that the half cell the hit
    // test adds still aims at the figure.
    if (zoomedKnightCell_ != SizeOfCell) {
        // The pixmap is drawn in device pixels and then told its ratio, so it covers one cell in
        // logical pixels and stays sharp. It is made again only when the cell size changes.
        const qreal ratio = qGuiApp->devicePixelRatio();
        QPixmap pixmap = KnightCursorPixmap(ratio * SizeOfCell / DefaultCellSize);
        pixmap.setDevicePixelRatio(ratio);
        zoomedKnight_ = QCursor(pixmap, 0, 0);
        zoomedKnightCell_ = SizeOfCell;
    }
    setCursor(zoomedKnight_);
}

// Sets the ratio itself, so the next PrepareCanvas sees no change and returns false. Callers
// therefore cannot count on it to have the blank records filled: they call Paint, or leave it to
// paintEvent, which finds no canvasLook_.
void TQuindorPan::ResizeControl()
{
    const int side = Size * SizeOfCell;
    setFixedSize(side, side);
    canvasRatio_ = forcedRatio_ ? *forcedRatio_ : devicePixelRatioF();
    MakeCanvas();
}

void TQuindorPan::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Moving to a screen of another ratio brings no event of the widget's own.
    if (QWindow *window = this->window()->windowHandle()) {
        // The widget may be shown many times and in another window; dropping the earlier
        // connection keeps a single watch, on the present window.
        disconnect(screenWatch_);
        screenWatch_ = connect(window, &QWindow::screenChanged, this, [this] {
            if (PrepareCanvas())
                Paint();
        });
    }
}

void TQuindorPan::paintEvent(QPaintEvent *event)
{
    if (looks_.empty())
        return;
    const QRect damaged = event->rect();
    // Paint renews all records, so this same event can go on to draw them. In the next branch
    // canvasLook_ stays as it is, because only the damaged cells are renewed and the rest may
    // still be stale.
    if (PrepareCanvas()) {
        Paint();
    } else if (!canvasLook_ || !(*canvasLook_ == CurrentLook())) {
        // Damaged cells are drawn again from the game, so that a repaint
        // while the solver fills the board shows the bare colours.
        const int s = std::max<int>(SizeOfCell, 1);
        const int firstX = std::max(0, damaged.left() / s);
        const int lastX = std::min<int>(Size - 1, damaged.right() / s);
        const int firstY = std::max(0, damaged.top() / s);
        const int lastY = std::min<int>(Size - 1, damaged.bottom() / s);
        for (int x = firstX; x <= lastX; ++x)
            for (int y = firstY; y <= lastY; ++y)
                RenderCell(x, y);
    }
    QPainter painter(this);
    QImage strip;
    for (const QRect &area : event->region())
        PaintCells(painter, area, strip);
    PaintFocusFrame(painter);
}

void TQuindorPan::mousePressEvent(QMouseEvent *event)
{
    QWidget::mousePressEvent(event);
    // A mouse player never sees the keyboard's frame.
    ShowFocusFrame(false);
    // Rounded down rather than cut, so that -0.4 becomes -1 and not the board's first pixel.
    const auto X = static_cast<std::int32_t>(std::floor(event->position().x()));
    const auto Y = static_cast<std::int32_t>(std::floor(event->position().y()));
    RunAction([&] { MouseDown(X, Y); });
}

void TQuindorPan::mouseDoubleClickEvent(QMouseEvent *event)
{
    // The second press of a double-click is a click of its own.
    mousePressEvent(event);
}

// Turns a point in the widget into a cell and plays there; in other states than ready and playing
// a click does nothing.
void TQuindorPan::MouseDown(std::int32_t X, std::int32_t Y)
{
    if (State != psReady && State != psPlaying)
        return;
    const std::int32_t s = SizeOfCell;
    if (s == 0)
        return;
    // The knight cursor's hot spot is its top-left corner; the half cell aims
    // at the knight figure instead. Division truncates toward zero.
    const bool knight = cursorNumber_ == KnightCursor;
    // With 25-pixel cells, X = 40 is column 40 / 25 = 1 for an ordinary cursor, but (40 + 12) / 25
    // = 2 for the knight, most of whose picture lies over column 2.
    const std::int32_t cx = knight ? (X + s / 2) / s : X / s;
    const std::int32_t cy = knight ? (Y + s / 2) / s : Y / s;

    PlayMove(cx, cy);
}

// The counterpart of ShowState, which leaves the knight cursor in place while no move is made.
void TQuindorPan::FirstMoveComing()
{
    if (cursorNumber_ == KnightCursor)
        SetCursorNumber(crHandPoint);
}

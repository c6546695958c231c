// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quindor project

#include "support/independentsolver.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <vector>

namespace {

constexpr int TimeLimitSeconds = 60;

// The walk as a set of steps: every free cell takes one step in and one
// out, the knight's cell k one out and an end e after the last cell one in.
// That leaves one walk from k to e and perhaps rings beside it; every cell
// reached from k leaves no room for a ring. Two cells stepping to each other
// are ruled out at once, or the search would meet that ring late.
//
// The last rule only spares the search, which cannot count: the walk covers a
// region of free cells in pieces, each entered by a step from outside it
// (the first cell's from k), and a piece holds at most one cell more of one
// colour than of the other, starting on that colour. So a region is entered
// on its larger colour at least as often as that colour outnumbers the
// other. The regions (any set of free cells would do) are the parts left
// once one or two cells are taken out, which is where walks run short.
const char *const Encoding = R"(
#defined free/2.
#defined knight/2.
#defined need/2.
#defined entry/3.
jump(1,2;2,1;-1,2;-2,1;1,-2;2,-1;-1,-2;-2,-1).
cell(c(X,Y)) :- free(X,Y).
step(c(X,Y),c(X+DX,Y+DY)) :- free(X,Y), jump(DX,DY), free(X+DX,Y+DY).
step(k,c(X+DX,Y+DY)) :- knight(X,Y), jump(DX,DY), free(X+DX,Y+DY).
step(k,C) :- cell(C), not knight(_,_).
step(C,e) :- cell(C).
1 { next(A,B) : step(A,B) } 1 :- cell(B).
1 { next(A,B) : step(A,B) } 1 :- cell(A).
1 { next(k,B) : step(k,B) } 1.
1 { next(A,e) : step(A,e) } 1.
:- next(A,B), next(B,A).
reached(k).
reached(B) :- reached(A), next(A,B), cell(B).
:- cell(C), not reached(C).

:- need(R,D), #count{ A,B : entry(R,A,B), next(A,B) } < D.

#show next/2.
)";

// The knight's graph over the free cells, the knight's cell last.
struct TGraph {
    std::vector<TPosition> cells;
    std::vector<std::vector<int>> links;
    bool anywhere = false; // no knight yet: k leads to every cell
    int Nodes() const { return static_cast<int>(links.size()); }
};

TGraph GraphOf(const TBoard &board, int size, TPosition knight, std::uint16_t moveCount)
{
    TGraph graph;
    graph.anywhere = moveCount == 0;
    std::map<std::pair<int, int>, int> index;
    for (int x = 0; x < size; ++x)
        for (int y = 0; y < size; ++y)
            if (board[x][y] == 0) {
                index[{x, y}] = static_cast<int>(graph.cells.size());
                graph.cells.push_back({static_cast<std::uint16_t>(x), static_cast<std::uint16_t>(y)});
            }
    std::vector<TPosition> nodes = graph.cells;
    if (moveCount != 0)
        nodes.push_back(knight);
    graph.links.resize(nodes.size());
    for (std::size_t v = 0; v < nodes.size(); ++v)
        for (const TKnightMove &move : KnightMoves) {
            const auto found = index.find({nodes[v].X + move.dx, nodes[v].Y + move.dy});
            if (found != index.end() && found->second != static_cast<int>(v))
                graph.links[v].push_back(found->second);
        }
    // The knight's cell is not free, so no cell links to it yet.
    if (moveCount != 0)
        for (const int w : graph.links.back())
            graph.links[static_cast<std::size_t>(w)].push_back(graph.Nodes() - 1);
    return graph;
}

// The nodes whose loss splits a part of what is left once `gone` is taken
// out: Tarjan's low points, walked without recursion.
std::vector<int> CutNodes(const TGraph &graph, const std::vector<std::uint8_t> &gone)
{
    const int n = graph.Nodes();
    std::vector<int> order(static_cast<std::size_t>(n), -1);
    std::vector<int> low(static_cast<std::size_t>(n), 0);
    std::vector<std::uint8_t> cut(static_cast<std::size_t>(n), 0);
    struct TFrame {
        int node;
        std::size_t next;
        int children;
    };
    int counter = 0;
    for (int root = 0; root < n; ++root) {
        if (gone[static_cast<std::size_t>(root)] || order[static_cast<std::size_t>(root)] >= 0)
            continue;
        order[static_cast<std::size_t>(root)] = low[static_cast<std::size_t>(root)] = counter++;
        std::vector<TFrame> stack{{root, 0, 0}};
        while (!stack.empty()) {
            TFrame &top = stack.back();
            const auto v = static_cast<std::size_t>(top.node);
            if (top.next < graph.links[v].size()) {
                const auto w = static_cast<std::size_t>(graph.links[v][top.next++]);
                if (gone[w])
                    continue;
                if (order[w] < 0) {
                    order[w] = low[w] = counter++;
                    ++top.children;
                    stack.push_back({static_cast<int>(w), 0, 0});
                } else {
                    low[v] = std::min(low[v], order[w]);
                }
                continue;
            }
            const TFrame done = top;
            stack.pop_back();
            const auto d = static_cast<std::size_t>(done.node);
            if (stack.empty()) {
                if (done.children > 1)
                    cut[d] = 1;
            } else {
                const auto up = static_cast<std::size_t>(stack.back().node);
                low[up] = std::min(low[up], low[d]);
                if (stack.size() > 1 && low[d] >= order[up])
                    cut[up] = 1;
            }
        }
    }
    std::vector<int> cuts;
    for (int v = 0; v < n; ++v)
        if (cut[static_cast<std::size_t>(v)])
            cuts.push_back(v);
    return cuts;
}

// The parts of the graph once `gone` is taken out.
std::vector<std::vector<int>> Parts(const TGraph &graph, const std::vector<std::uint8_t> &gone)
{
    std::vector<std::uint8_t> seen = gone;
    std::vector<std::vector<int>> parts;
    for (int root = 0; root < graph.Nodes(); ++root) {
        if (seen[static_cast<std::size_t>(root)])
            continue;
        seen[static_cast<std::size_t>(root)] = 1;
        std::vector<int> part{root};
        for (std::size_t i = 0; i < part.size(); ++i)
            for (const int w : graph.links[static_cast<std::size_t>(part[i])])
                if (!seen[static_cast<std::size_t>(w)]) {
                    seen[static_cast<std::size_t>(w)] = 1;
                    part.push_back(w);
                }
        parts.push_back(std::move(part));
    }
    return parts;
}

// What the encoding counts for a region: the steps that enter it on its
// larger colour, as node pairs (from, to), and by how much that colour
// outnumbers the other.
using TEntries = std::vector<std::pair<int, int>>;

// The regions' counts: every free cell, and each part left once one or two
// nodes are taken out, alone and with those nodes. Only the regions with more
// cells of one colour tell the search anything; regions entered by the same
// steps keep the largest count.
std::map<TEntries, int> RegionCounts(const TGraph &graph)
{
    const int freeCells = static_cast<int>(graph.cells.size());
    const auto colour = [&](int v) {
        const TPosition c = graph.cells[static_cast<std::size_t>(v)];
        return (c.X + c.Y) % 2;
    };
    std::map<TEntries, int> counts;
    std::vector<std::uint8_t> inside(static_cast<std::size_t>(graph.Nodes()), 0);
    const auto add = [&](const std::vector<int> &part, const std::vector<int> &extra) {
        int balance = 0;
        for (const auto *nodes : {&part, &extra})
            for (const int v : *nodes)
                if (v < freeCells) {
                    inside[static_cast<std::size_t>(v)] = 1;
                    balance += colour(v) == 0 ? 1 : -1;
                }
        if (balance != 0) {
            const int larger = balance > 0 ? 0 : 1;
            TEntries entries;
            for (const auto *nodes : {&part, &extra})
                for (const int v : *nodes)
                    if (v < freeCells && colour(v) == larger) {
                        for (const int w : graph.links[static_cast<std::size_t>(v)])
                            if (!inside[static_cast<std::size_t>(w)])
                                entries.push_back({w, v});
                        // Before the first move the walk may start on any cell.
                        if (graph.anywhere)
                            entries.push_back({freeCells, v});
                    }
            std::sort(entries.begin(), entries.end());
            int &count = counts[entries];
            count = std::max(count, std::abs(balance));
        }
        for (const auto *nodes : {&part, &extra})
            for (const int v : *nodes)
                inside[static_cast<std::size_t>(v)] = 0;
    };
    std::vector<std::uint8_t> gone(static_cast<std::size_t>(graph.Nodes()), 0);
    const auto addParts = [&](const std::vector<int> &taken) {
        const auto parts = Parts(graph, gone);
        if (parts.size() < 2)
            return;
        for (const auto &part : parts) {
            add(part, {});
            add(part, taken);
        }
    };

    std::vector<int> every(static_cast<std::size_t>(freeCells));
    for (int v = 0; v < freeCells; ++v)
        every[static_cast<std::size_t>(v)] = v;
    add(every, {});
    for (const int a : CutNodes(graph, gone)) {
        gone[static_cast<std::size_t>(a)] = 1;
        addParts({a});
        gone[static_cast<std::size_t>(a)] = 0;
    }
    for (int a = 0; a < graph.Nodes(); ++a) {
        gone[static_cast<std::size_t>(a)] = 1;
        for (const int b : CutNodes(graph, gone))
            if (b > a) {
                gone[static_cast<std::size_t>(b)] = 1;
                addParts({a, b});
                gone[static_cast<std::size_t>(b)] = 0;
            }
        gone[static_cast<std::size_t>(a)] = 0;
    }
    return counts;
}

QByteArray Facts(const TGraph &graph, TPosition knight, std::uint16_t moveCount)
{
    QByteArray facts;
    const auto node = [&](int v) -> QByteArray {
        if (v >= static_cast<int>(graph.cells.size()))
            return "k";
        const TPosition c = graph.cells[static_cast<std::size_t>(v)];
        return "c(" + QByteArray::number(c.X) + ',' + QByteArray::number(c.Y) + ')';
    };
    for (const TPosition c : graph.cells)
        facts += "free(" + QByteArray::number(c.X) + ',' + QByteArray::number(c.Y) + ").\n";
    if (moveCount != 0)
        facts += "knight(" + QByteArray::number(knight.X) + ',' + QByteArray::number(knight.Y) + ").\n";
    int r = 0;
    for (const auto &[entries, count] : RegionCounts(graph)) {
        facts += "need(" + QByteArray::number(r) + ',' + QByteArray::number(count) + ").\n";
        for (const auto &[from, to] : entries)
            facts += "entry(" + QByteArray::number(r) + ',' + node(from) + ',' + node(to) + ").\n";
        ++r;
    }
    return facts;
}

TIndependentAnswer Unavailable(const QString &why)
{
    TIndependentAnswer answer;
    answer.why = why;
    return answer;
}

bool WriteFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

} // namespace

const char *IndependentVerdictName(TIndependentVerdict verdict)
{
    switch (verdict) {
    case TIndependentVerdict::Tour: return "tour";
    case TIndependentVerdict::NoTour: return "no tour";
    case TIndependentVerdict::Unavailable: return "unavailable";
    }
    return "?";
}

TIndependentAnswer SolveIndependently(const TBoard &board, int size, TPosition knight,
                                      std::uint16_t moveCount)
{
    const TGraph graph = GraphOf(board, size, knight, moveCount);
    TIndependentAnswer answer;
    answer.completion.Cells = board;
    answer.completion.Knight = knight;
    answer.completion.MoveCount = moveCount;
    if (graph.cells.empty()) {
        answer.verdict = TIndependentVerdict::Tour;
        return answer;
    }

    const QString clingo = QStandardPaths::findExecutable(QStringLiteral("clingo"));
    if (clingo.isEmpty())
        return Unavailable(QStringLiteral("clingo is not installed (Debian's gringo package)"));
    QTemporaryDir dir;
    if (!dir.isValid())
        return Unavailable(QStringLiteral("no temporary folder: ") + dir.errorString());
    const QString encoding = dir.filePath(QStringLiteral("tour.lp"));
    const QString position = dir.filePath(QStringLiteral("position.lp"));
    if (!WriteFile(encoding, Encoding) || !WriteFile(position, Facts(graph, knight, moveCount)))
        return Unavailable(QStringLiteral("the solver's files could not be written in ") + dir.path());

    QProcess process;
    process.start(clingo, {QStringLiteral("--outf=2"),
                           QStringLiteral("--time-limit=%1").arg(TimeLimitSeconds), encoding, position});
    // clingo stops itself at its limit; the margin is for a clingo that hangs.
    if (!process.waitForFinished((TimeLimitSeconds + 10) * 1000)) {
        process.kill();
        process.waitForFinished();
        return Unavailable(QStringLiteral("clingo gave no answer: ") + process.errorString());
    }
    const QByteArray output = process.readAllStandardOutput();
    const QString errors = QString::fromLocal8Bit(process.readAllStandardError()).trimmed();
    const QJsonObject report = QJsonDocument::fromJson(output).object();
    const QString result = report.value(QStringLiteral("Result")).toString();
    if (process.exitStatus() != QProcess::NormalExit || result.isEmpty())
        return Unavailable(
            QStringLiteral("clingo failed (exit code %1): %2").arg(process.exitCode()).arg(errors));
    if (result == QLatin1String("UNSATISFIABLE")) {
        answer.verdict = TIndependentVerdict::NoTour;
        return answer;
    }
    if (result != QLatin1String("SATISFIABLE"))
        return Unavailable(
            QStringLiteral("clingo could not decide in %1 s: %2").arg(TimeLimitSeconds).arg(result));

    // The steps of the first answer, from k to e.
    const QJsonArray witnesses = report.value(QStringLiteral("Call"))
                                     .toArray()
                                     .first()
                                     .toObject()
                                     .value(QStringLiteral("Witnesses"))
                                     .toArray();
    static const QRegularExpression stepPattern(
        QStringLiteral(R"(^next\((k|c\((\d+),(\d+)\)),(e|c\((\d+),(\d+)\))\)$)"));
    const auto node = [](const QRegularExpressionMatch &m, int whole, int x) {
        return m.captured(whole).startsWith(QLatin1Char('c'))
                   ? std::pair{m.captured(x).toInt(), m.captured(x + 1).toInt()}
                   : std::pair{-1, -1};
    };
    std::map<std::pair<int, int>, std::pair<int, int>> nextOf;
    for (const QJsonValue atom : witnesses.first().toObject().value(QStringLiteral("Value")).toArray()) {
        const QRegularExpressionMatch m = stepPattern.match(atom.toString());
        if (!m.hasMatch())
            return Unavailable(QStringLiteral("clingo's answer holds an unknown atom: ") + atom.toString());
        nextOf[node(m, 1, 2)] = node(m, 4, 5);
    }
    std::pair<int, int> at{-1, -1};
    for (std::size_t n = 0; n < graph.cells.size(); ++n) {
        const auto found = nextOf.find(at);
        if (found == nextOf.end() || found->second.first < 0)
            return Unavailable(QStringLiteral("clingo's walk ends before the last free cell"));
        at = found->second;
        answer.completion.Cells[at.first][at.second] = static_cast<std::uint16_t>(moveCount + n + 1);
    }
    answer.completion.Knight = {static_cast<std::uint16_t>(at.first), static_cast<std::uint16_t>(at.second)};
    answer.completion.MoveCount = static_cast<std::uint16_t>(moveCount + graph.cells.size());
    answer.verdict = TIndependentVerdict::Tour;
    return answer;
}

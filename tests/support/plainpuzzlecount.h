// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quindor project

#pragma once

// The tests' own count of a puzzle's tours, as plain as it can be and still
// end on 8 x 8: a walk from the cell given 1, one knight's move at a time,
// onto the cell where the next number is given or else onto any free cell
// with no given number, cut where the next given number is further away
// (knight's distance on the empty board) than the moves left to it, or
// where a free cell is left that no walk can pass through (Strands).
// Nothing of the game's solver is used.

#include "model/types.h"

#include <cstdint>
#include <cstdlib>
#include <vector>

class TPlainPuzzleCount {
public:
    /* given is side x side */
    TPlainPuzzleCount(const TBoard &given, int side) : side_(side), n_(side * side)
    {
        cellOf_.assign(static_cast<std::size_t>(n_) + 1, -1);
        given_.assign(static_cast<std::size_t>(n_), 0);
        for (int x = 0; x < side; ++x)
            for (int y = 0; y < side; ++y)
                if (const int k = given[x][y]; k != 0) {
                    given_[static_cast<std::size_t>(x * side + y)] = k;
                    if (k > n_ || cellOf_[static_cast<std::size_t>(k)] >= 0)
                        broken_ = true;
                    else
                        cellOf_[static_cast<std::size_t>(k)] = x * side + y;
                }
        for (int v = 0; v < n_; ++v)
            targets_.push_back(Targets(v));
        nextGiven_.assign(static_cast<std::size_t>(n_) + 2, 0);
        for (int k = n_, next = 0; k >= 1; --k) {
            if (cellOf_[static_cast<std::size_t>(k)] >= 0)
                next = k;
            nextGiven_[static_cast<std::size_t>(k)] = next;
        }
        // Distances by breadth-first search from every cell.
        distance_.assign(static_cast<std::size_t>(n_ * n_), 1000);
        for (int from = 0; from < n_; ++from) {
            std::vector<int> queue{from};
            distance_[static_cast<std::size_t>(from * n_ + from)] = 0;
            for (std::size_t i = 0; i < queue.size(); ++i)
                for (const int to : Targets(queue[i]))
                    if (distance_[static_cast<std::size_t>(from * n_ + to)] == 1000) {
                        distance_[static_cast<std::size_t>(from * n_ + to)] =
                            distance_[static_cast<std::size_t>(from * n_ + queue[i])] + 1;
                        queue.push_back(to);
                    }
        }
    }

    // The tours, counted up to `most`; each one found goes to `tours`.
    int Count(int most, std::vector<std::vector<int>> *tours = nullptr)
    {
        const int first = cellOf_.size() > 1 ? cellOf_[1] : -1;
        if (broken_ || first < 0)
            return 0;
        most_ = most;
        tours_ = tours;
        found_ = 0;
        number_.assign(static_cast<std::size_t>(n_), 0);
        number_[static_cast<std::size_t>(first)] = 1;
        Walk(first, 1);
        return found_;
    }

private:
    std::vector<int> Targets(int v) const
    {
        static constexpr int dx[] = {2, 2, -2, -2, 1, 1, -1, -1};
        static constexpr int dy[] = {1, -1, 1, -1, 2, -2, 2, -2};
        std::vector<int> targets;
        for (int i = 0; i < 8; ++i) {
            const int x = v / side_ + dx[i];
            const int y = v % side_ + dy[i];
            if (x >= 0 && x < side_ && y >= 0 && y < side_)
                targets.push_back(x * side_ + y);
        }
        return targets;
    }

    void Walk(int at, int k)
    {
        if (found_ >= most_)
            return;
        if (k == n_) {
            ++found_;
            if (tours_ != nullptr)
                tours_->push_back(number_);
            return;
        }
        const int next = nextGiven_[static_cast<std::size_t>(k) + 1];
        for (const int to : targets_[static_cast<std::size_t>(at)]) {
            if (number_[static_cast<std::size_t>(to)] != 0)
                continue;
            const int given = given_[static_cast<std::size_t>(to)];
            if (given != 0 ? given != k + 1 : next == k + 1)
                continue;
            if (next != 0
                && distance_[static_cast<std::size_t>(to * n_ + cellOf_[static_cast<std::size_t>(next)])]
                       > next - (k + 1))
                continue;
            number_[static_cast<std::size_t>(to)] = k + 1;
            if (!Strands(to, k + 1))
                Walk(to, k + 1);
            number_[static_cast<std::size_t>(to)] = 0;
        }
    }

    // Whether the knight on `at` with number k leaves a free cell that the
    // rest of a walk cannot pass: one with no free neighbour, unless it is
    // next to the knight and the last, or two with one free neighbour and
    // not next to the knight, of which only one can be the last. Cells
    // lose free neighbours only around the knight's new cell, but a cell
    // with one may lie anywhere: all are looked at.
    bool Strands(int at, int k) const
    {
        int ends = 0;
        for (int w = 0; w < n_; ++w) {
            if (number_[static_cast<std::size_t>(w)] != 0)
                continue;
            int free = 0;
            bool nextToKnight = false;
            for (const int u : targets_[static_cast<std::size_t>(w)]) {
                free += number_[static_cast<std::size_t>(u)] == 0 ? 1 : 0;
                nextToKnight = nextToKnight || u == at;
            }
            if (free == 0 && !(nextToKnight && k + 1 == n_))
                return true;
            if (free == 1 && !nextToKnight && ++ends > 1)
                return true;
        }
        return false;
    }

    int side_;
    int n_;
    bool broken_ = false;
    std::vector<std::vector<int>> targets_;
    std::vector<int> given_;
    std::vector<int> cellOf_;
    std::vector<int> nextGiven_;
    std::vector<int> distance_;
    std::vector<int> number_;
    int most_ = 2;
    int found_ = 0;
    std::vector<std::vector<int>> *tours_ = nullptr;
};

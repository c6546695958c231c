// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quindor project

#pragma once

// The benchmarks' own figures over a run's samples.

#include <algorithm>
#include <vector>

// The middle sample (the upper of the two middle ones), 0 with none.
inline double Median(std::vector<double> values)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

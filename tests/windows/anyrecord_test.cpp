// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quindor project

#include "support/anyrecord.h"

#include <gtest/gtest.h>

namespace {

// Whatever a .sav file holds, loading it neither crashes nor reads or writes
// out of bounds (the suite runs under the sanitizers), and the game goes on:
// clicks, a hint, a save, a new game.
TEST(AnyRecord, LoadsSafelyAndThePlayGoesOn)
{
    TAnyRecordPlayer player;
    TRecordMaker maker(20240611u);
    for (int i = 0; i < 300; ++i) {
        const QByteArray record = maker.Next();
        const std::vector<std::string> faults = player.Play(record);
        ASSERT_TRUE(faults.empty()) << "record " << i << " (side "
                                    << (record.isEmpty() ? -1 : int{static_cast<std::uint8_t>(record[0])})
                                    << ", " << record.size() << " bytes): " << faults.front();
    }
}

} // namespace

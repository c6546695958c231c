// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quindor project

#pragma once

#include "model/records.h"

// The box that tells why the records could not be written.
/* result is a failure: not Written, not Busy */
void TellRecordsFailure(TRecordsUpdate::TResult result);

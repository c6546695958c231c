// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quindor project

#pragma once

// Acting on a modal window while it is up: the test posts what a person would
// do, and it runs from inside the window's own loop (or a search's message
// processing) once the window is there.

#include <QApplication>
#include <QDialog>
#include <QObject>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <gtest/gtest.h>

// Runs `action` on the modal window of type W as soon as it is the active
// modal window and `ready` (when given) holds for it; looks every millisecond
// until then, or until `context` goes.
template <class W>
void WhenModalUp(QObject *context, std::function<void(W &)> action, std::function<bool(W &)> ready = {})
{
    auto *poll = new QTimer(context);
    poll->setInterval(1);
    QObject::connect(poll, &QTimer::timeout, [poll, action = std::move(action), ready = std::move(ready)] {
        auto *window = qobject_cast<W *>(QApplication::activeModalWidget());
        if (window == nullptr || (ready && !ready(*window)))
            return;
        poll->stop();
        poll->deleteLater();
        action(*window);
    });
    poll->start();
}

// The same for a dialog that `whileUp` must close: one still open afterwards
// fails the test and is rejected, so that the test goes on.
template <class W>
void WhileModalUp(QObject *context, std::function<void(W &)> whileUp)
{
    WhenModalUp<W>(context, [whileUp = std::move(whileUp)](W &window) {
        whileUp(window);
        if (window.isVisible()) {
            ADD_FAILURE() << "the window is still open";
            window.done(QDialog::Rejected);
        }
    });
}

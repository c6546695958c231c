// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quindor project

#pragma once

#include <QLineEdit>
#include <QPointer>
#include <QWidget>
#include <functional>

class QAbstractButton;

// Which way a proposed change goes; None when the proposed number lies outside
// the range.
enum class TUpDownDirection { None, Up, Down };

// A pair of stacked arrow buttons (up on top) that step the number shown in an
// associated line edit. Every change, by arrow, key or program, is first put to
// OnChangingEx, which may refuse it.
class TUpDown : public QWidget {
    Q_OBJECT

public:
    explicit TUpDown(QWidget *parent = nullptr);

    // The field that shows the number; its Up and Down keys step the control.
    void SetAssociate(QLineEdit *edit);

    void SetRange(int min, int max);
    int Min() const { return min_; }

    // The number shown in the associate, or 0 when its text is not a number.
    // Without an associate, the number last shown.
    int Position() const;

    // Proposes value unless it is already shown; works while disabled.
    void SetPosition(int value);

    // What a press of the up / down arrow does; nothing while disabled.
    void Up();
    void Down();

    // AllowChange is true on entry; leaving it false refuses the change, and
    // whatever the handler wrote into the associate stays.
    std::function<void(bool &AllowChange, short NewValue, TUpDownDirection Direction)> OnChangingEx;

    // The associate's keys that go further than a step: Page Up and Page Down
    // ten steps, Home and End the range's ends, and a number typed into it
    // (up to three digits, taken with Enter, on leaving the field, or a
    // moment after the last digit; Esc drops it). Each asks OnJump for the
    // number, unclamped, when set, and proposes it within the range if not.
    std::function<void(int target)> OnJump;
    // How long a typed number waits for its next digit.
    static constexpr int TypingPause = 1000;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void Step(int delta);
    void ArrowPressed(QAbstractButton *arrow, int delta);
    void Propose(int value, TUpDownDirection direction);
    void Show(int value);
    void Jump(int target);
    void Type(const QString &digit);
    void TakeTyped();
    void DropTyped();

    QAbstractButton *up_ = nullptr;
    QAbstractButton *down_ = nullptr;
    QPointer<QLineEdit> associate_;
    int min_ = 0;
    int max_ = 100;
    int position_ = 0;
    bool arrowBusy_ = false;
    // The digits typed so far, shown in the associate in place of the number.
    QString typed_;
    QString shownBeforeTyping_;
    class QTimer *typingTimer_;
};

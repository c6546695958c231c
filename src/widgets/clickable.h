// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quindor project

#pragma once

#include <QGroupBox>
#include <QLabel>
#include <functional>

// A label (text or picture) that reports clicks and the pointer entering and
// leaving it. It takes the mouse presses it gets, so a click on it never also
// reaches the widget behind it, whether or not it has an OnClick.
class TLabel : public QLabel {
    Q_OBJECT

public:
    explicit TLabel(QWidget *parent = nullptr);

    // A click is a left press and release both on the label.
    std::function<void()> OnClick;
    std::function<void()> OnMouseEnter;
    std::function<void()> OnMouseLeave;

    QColor FontColor() const;
    void SetFontColor(const QColor &color);

    // A link for the keyboard too: Tab reaches it (a click does not focus it)
    // and Enter or Space then clicks it, with a focus frame meanwhile. Screen
    // readers see a link they can press. Set before anything reads the label.
    void SetKeyboardLink(bool link);
    bool IsKeyboardLink() const { return keyboardLink_; }
    bool KeyboardFocused() const { return keyboardFocus_; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    bool pressed_ = false;
    bool keyboardLink_ = false;
    bool keyboardFocus_ = false; // focused by Tab, not by a window coming up
};

// A group box that reports clicks on its own area (its frame, its title and
// whatever no child covers).
class TGroupBox : public QGroupBox {
    Q_OBJECT

public:
    explicit TGroupBox(QWidget *parent = nullptr);

    std::function<void()> OnClick;

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;

private:
    bool pressed_ = false;
};

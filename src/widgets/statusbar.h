// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quindor project

#pragma once

#include <QList>
#include <QSet>
#include <QString>
#include <QWidget>

class QLabel;

// A status bar of fixed-width sunken panels, laid out left to right; the last
// panel reaches the right edge.
class TStatusBar : public QWidget {
    Q_OBJECT

public:
    explicit TStatusBar(QWidget *parent = nullptr);

    /* widths.size() == texts.size() */
    void SetPanels(const QList<int> &widths, const QStringList &texts);
    int PanelCount() const { return static_cast<int>(panels_.size()); }
    /* 0 <= index < PanelCount() */
    QString PanelText(int index) const;
    void SetPanelText(int index, const QString &text);
    // A screen reader then reads the panel as the label and its text
    // ("Число: 2"), kept up with every new text.
    void SetPanelLabel(int index, const QString &label);
    // The panel widens when its text would not fit, rather than cut it: for
    // counts that reach five digits on the largest board.
    /* 0 <= index < PanelCount() */
    void SetPanelGrows(int index);
    /* 0 <= index < PanelCount(); panels start left-aligned */
    void SetPanelAlignment(int index, Qt::Alignment horizontal);
    // A panel's own width, as SetPanels gave it.
    void SetPanelWidth(int index, int width);
    // A hidden panel takes no room; the others close up.
    void SetPanelShown(int index, bool shown);
    bool PanelShown(int index) const { return !hidden_.contains(index); }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void LayoutPanels();

    QList<QLabel *> panels_;
    QList<int> widths_;
    QStringList labels_;
    QSet<int> growing_;
    QSet<int> hidden_;
};

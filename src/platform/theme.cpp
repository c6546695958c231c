// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quindor project

#include "platform/theme.h"

#include <QApplication>
#include <QDBusConnection>
#include <QDir>
#include <QFileInfo>
#include <QPointer>
#include <QToolTip>
#include <QWidget>
#include <optional>
#include <utility>

namespace {

class TThemeNotifier : public QObject {
    Q_OBJECT

signals:
    void Changed();
};

struct TThemeState {
    TThemeChoice choice = TThemeChoice::Desktop;
    std::optional<TThemeChoice> forced; // QUINDOR_THEME
    TColorScheme desktop = TColorScheme::Light;
    bool dark = false; // the look applied
    // The application's palette before the first dark look: its roles
    // unset, so that setting it back gives the style's own palette again.
    std::optional<QPalette> light;
    // Tooltips keep a palette of their own, taken at the start.
    std::optional<QPalette> lightTips;
    bool following = false;
    QPointer<TDesktopColorScheme> reader;
};

TThemeState &State()
{
    static TThemeState state;
    return state;
}

TThemeNotifier &Notifier()
{
    static TThemeNotifier notifier;
    return notifier;
}

bool DarkWanted(const TThemeState &state)
{
    switch (state.forced.value_or(state.choice)) {
    case TThemeChoice::Dark: return true;
    case TThemeChoice::Light: return false;
    case TThemeChoice::Desktop: break;
    }
    return state.desktop == TColorScheme::Dark;
}

void Apply()
{
    TThemeState &state = State();
    const bool dark = DarkWanted(state);
    if (dark == state.dark)
        return;
    state.dark = dark;
    if (dark) {
        if (!state.light) {
            state.light = QApplication::palette();
            state.lightTips = QToolTip::palette();
        }
        QApplication::setPalette(DarkPalette());
        QToolTip::setPalette(DarkPalette());
    } else {
        QApplication::setPalette(*state.light);
        QToolTip::setPalette(*state.lightTips);
    }
    emit Notifier().Changed();
}

std::optional<TThemeChoice> ForcedChoice()
{
    const QByteArray named = qgetenv("QUINDOR_THEME").trimmed().toLower();
    if (named == "dark")
        return TThemeChoice::Dark;
    if (named == "light")
        return TThemeChoice::Light;
    return std::nullopt;
}

// Whether libdbus knows a session bus to connect to. Without one it would
// try to start a bus of its own for the display, which takes long, to ask a
// portal that cannot be there.
bool SessionBusNamed()
{
    if (!qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS"))
        return true;
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    return !runtime.isEmpty() && QFileInfo::exists(QDir(runtime).filePath(QStringLiteral("bus")));
}

} // namespace

TThemeChoice ThemeChoice() { return State().choice; }

void SetThemeChoice(TThemeChoice choice)
{
    State().choice = choice;
    Apply();
}

TColorScheme DesktopColorScheme() { return State().desktop; }

void SetDesktopColorScheme(TColorScheme scheme)
{
    State().desktop = scheme;
    Apply();
}

bool DarkThemeInForce() { return State().dark; }

QMetaObject::Connection OnThemeChanged(QObject *context, std::function<void()> action)
{
    return QObject::connect(&Notifier(), &TThemeNotifier::Changed, context, std::move(action));
}

QPalette DarkPalette()
{
    QPalette palette;
    const auto both = [&palette](QPalette::ColorRole role, QRgb colour) {
        palette.setColor(QPalette::Active, role, QColor(colour));
        palette.setColor(QPalette::Inactive, role, QColor(colour));
        palette.setColor(QPalette::Disabled, role, QColor(colour));
    };
    const auto disabled = [&palette](QPalette::ColorRole role, QRgb colour) {
        palette.setColor(QPalette::Disabled, role, QColor(colour));
    };
    both(QPalette::Window, 0x353535);
    both(QPalette::WindowText, 0xE8E8E8);
    both(QPalette::Base, 0x2A2A2A);
    both(QPalette::AlternateBase, 0x323232);
    both(QPalette::Text, 0xE8E8E8);
    both(QPalette::PlaceholderText, 0x8C8C8C);
    both(QPalette::Button, 0x3C3C3C);
    both(QPalette::ButtonText, 0xE8E8E8);
    both(QPalette::BrightText, 0xFF7070);
    // The bevels of raised panels and buttons: lighter above, darker below.
    both(QPalette::Light, 0x5C5C5C);
    both(QPalette::Midlight, 0x484848);
    both(QPalette::Mid, 0x2C2C2C);
    both(QPalette::Dark, 0x202020);
    both(QPalette::Shadow, 0x141414);
    both(QPalette::Highlight, 0x2A82DA);
    both(QPalette::HighlightedText, 0xFFFFFF);
    both(QPalette::Link, 0x5AAAF0);
    both(QPalette::LinkVisited, 0xB48CE8);
    both(QPalette::ToolTipBase, 0x2A2A2A);
    both(QPalette::ToolTipText, 0xE8E8E8);
    disabled(QPalette::WindowText, 0x7F7F7F);
    disabled(QPalette::Text, 0x7F7F7F);
    disabled(QPalette::ButtonText, 0x7F7F7F);
    disabled(QPalette::PlaceholderText, 0x5F5F5F);
    // No light etching under disabled texts.
    disabled(QPalette::Light, 0x353535);
    disabled(QPalette::Highlight, 0x4A4A4A);
    disabled(QPalette::HighlightedText, 0x9A9A9A);
    return palette;
}

void KeepPaletteAdjusted(QWidget *widget, std::function<void(QPalette &)> adjust)
{
    const auto apply = [widget, adjust = std::move(adjust)] {
        // The application's, not the parent's: a parent's own palette
        // follows only when its posted change event comes.
        QPalette palette = QApplication::palette(widget);
        adjust(palette);
        widget->setPalette(palette);
    };
    apply();
    OnThemeChanged(widget, apply);
}

void StartFollowingDesktopTheme()
{
    TThemeState &state = State();
    if (state.following)
        return;
    state.following = true;
    state.forced = ForcedChoice();
    Apply();
    if (state.forced || !SessionBusNamed())
        return;
    // It lives as long as the application object.
    state.reader =
        new TDesktopColorScheme(QDBusConnection::sessionBus(), TDesktopColorScheme::AnswerTimeout, qApp);
    QObject::connect(state.reader, &TDesktopColorScheme::SchemeChanged, qApp,
                     [](TColorScheme scheme) { SetDesktopColorScheme(scheme); });
}

void ResetThemeForTests()
{
    TThemeState &state = State();
    delete state.reader;
    state.following = false;
    state.choice = TThemeChoice::Desktop;
    state.forced.reset();
    state.desktop = TColorScheme::Light;
    Apply();
}

#include "theme.moc"

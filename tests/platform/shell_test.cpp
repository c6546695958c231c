// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quindor project

#include "platform/shell.h"
#include "support/testhooks.h"

#include <QDesktopServices>
#include <QObject>
#include <QUrl>
#include <QWidget>
#include <gtest/gtest.h>
#include <vector>

namespace {

struct LinkCase {
    const char *target;
    bool opened;
};

class ShellOpenTargets : public ::testing::TestWithParam<LinkCase> {};

// Only web and mail links reach the desktop: a path or another scheme could
// run something local.
TEST_P(ShellOpenTargets, OnlyWebAndMailLinksAreHandedOver)
{
    std::vector<QString> asked;
    QWidget parent;
    // Stays null unless the responder runs, so a match with &parent shows that the widget was
    // handed through.
    QWidget *parentSeen = nullptr;
    TestHooks hooks;
    hooks.Shell([&](QWidget *p, const QString &target) {
        parentSeen = p;
        asked.push_back(target);
    });
    // The responder is called before ShellOpen returns, which is why the results can be read
    // straight away.
    ShellOpen(&parent, QString::fromUtf8(GetParam().target));

    if (GetParam().opened) {
        // An ASSERT, because front() on an empty vector is undefined.
        ASSERT_EQ(asked.size(), 1u);
        EXPECT_EQ(asked.front(), QString::fromUtf8(GetParam().target));
        EXPECT_EQ(parentSeen, &parent);
    } else {
        EXPECT_TRUE(asked.empty());
    }
}

// The upper-case MAILTO row shows that the scheme is matched without regard to case, yet the
// target is passed on as written. The bare path and the empty string have no scheme and are
// refused.
INSTANTIATE_TEST_SUITE_P(Table, ShellOpenTargets,
                         ::testing::Values(LinkCase{"https://quindor.example.org/", true},
                                           LinkCase{"http://www.example.net/a?b=c", true},
                                           LinkCase{"mailto:someone@example.org", true},
                                           LinkCase{"MAILTO:someone@example.org", true},
                                           LinkCase{"file:///bin/sh", false},
                                           LinkCase{"/usr/bin/xterm", false},
                                           LinkCase{"javascript:alert(1)", false}, LinkCase{"", false}));

class UrlCatcher : public QObject {
    Q_OBJECT

public:
    std::vector<QUrl> Urls;

public slots:
    // This must stay a slot taking one QUrl, since the handler is looked up as "Catch" at run
    // time.
    void Catch(const QUrl &url) { Urls.push_back(url); }
};

// Without a responder the link goes to Qt's desktop services; a handler
// registered there stands in for the browser and the mail program.
TEST(ShellOpen, HandsTheLinkToTheDesktop)
{
    UrlCatcher catcher;
    QDesktopServices::setUrlHandler(QStringLiteral("https"), &catcher, "Catch");
    QDesktopServices::setUrlHandler(QStringLiteral("mailto"), &catcher, "Catch");
    ShellOpen(nullptr, QStringLiteral("https://quindor.example.org/"));
    ShellOpen(nullptr, QStringLiteral("mailto:someone@example.org"));
    // The handlers are removed before the checks, as a failed ASSERT leaves the test at once and
    // would leave Qt holding a pointer to the destroyed catcher.
    QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
    QDesktopServices::unsetUrlHandler(QStringLiteral("mailto"));

    ASSERT_EQ(catcher.Urls.size(), 2u);
    EXPECT_EQ(catcher.Urls[0], QUrl(QStringLiteral("https://quindor.example.org/")));
    EXPECT_EQ(catcher.Urls[1], QUrl(QStringLiteral("mailto:someone@example.org")));
}

} // namespace

#include "shell_test.moc"

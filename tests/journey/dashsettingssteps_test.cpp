// The agency bulletin written in "Global Defaults > Manager Defaults > Dashboard Settings" and shown on the
// dashboard.

#include "agentsday.h"

#include <QAction>
#include <QTest>
#include <QTextBrowser>
#include <QTextDocument>
#include <QTextEdit>
#include <QTime>
#include <QToolBar>

using namespace journey;

// The administrator types a new bulletin with its day in bold; OK stores it as HTML in the agency's one settings
// row and the dashboard shows it as soon as the form is gone.
TEST_F(Journey, dashboard_settings_stores_the_bulletin_typed_with_a_bold_word_and_the_dashboard_shows_it)
{
    Day day;
    choose(*day.main, {QStringLiteral("Windows"), QStringLiteral("Dashboard")});
    auto *bulletin = qobject_cast<QTextBrowser *>(waitForShown(QStringLiteral("wbBulletin")));
    ASSERT_NE(bulletin, nullptr);
    const QString opening = QStringLiteral("Fam trip to Lisbon at %1 on ").arg(QTime::currentTime().toString(u"hh:mm:ss"));
    const QString day1 = QStringLiteral("Friday");
    ASSERT_FALSE(bulletin->toPlainText().contains(opening));

    // The form opens on the bulletin stored so far.
    QTextDocument storedBefore;
    storedBefore.setHtml(value(QStringLiteral("select AGENCYBULLETIN from DASHSETTINGS where AGENCY_LINKNO = 1")).toString());
    ASSERT_FALSE(storedBefore.toPlainText().isEmpty());
    QString shownBefore;
    day.messages.attendNamed(QStringLiteral("fmDashSettings"));
    whenDialog(QStringLiteral("fmDashSettings"), [&](QWidget *form) {
        auto *text = child<QTextEdit>(form, QStringLiteral("wpDoc"));
        auto *bar = child<QToolBar>(form, QStringLiteral("tbDoc"));
        ASSERT_NE(text, nullptr);
        ASSERT_NE(bar, nullptr);
        shownBefore = text->toPlainText();
        // A new bulletin from an empty page: nothing of the old heading's format is carried on.
        auto *commands = child<QToolBar>(form, QStringLiteral("tbDocCommands"));
        ASSERT_NE(commands, nullptr);
        click(qobject_cast<QAbstractButton *>(commands->widgetForAction(commands->findChild<QAction *>(QStringLiteral("New1")))));
        EXPECT_EQ(text->toPlainText(), QString());
        text->setFocus();
        QTest::keyClicks(text, opening);
        QAction *bold = nullptr;
        for (QAction *action : bar->actions())
            if (action->text() == QLatin1String("Bold"))
                bold = action;
        ASSERT_NE(bold, nullptr);
        click(qobject_cast<QAbstractButton *>(bar->widgetForAction(bold)));
        QTest::keyClicks(text, day1);
        screenshot(form, QStringLiteral("dashboard_settings"));
        click(child<QPushButton>(form, QStringLiteral("bOK")));
    });
    choose(*day.main, {QStringLiteral("Global Defaults"), QStringLiteral("Manager Defaults"),
                       QStringLiteral("Dashboard Settings")});
    EXPECT_TRUE(waitForGone(QStringLiteral("fmDashSettings"))) << day.messages.seen().join(u'\n').toStdString();
    EXPECT_EQ(shownBefore, storedBefore.toPlainText());

    EXPECT_EQ(value(QStringLiteral("select count(*) from DASHSETTINGS where AGENCY_LINKNO = 1")).toInt(), 1);
    const QString stored =
        value(QStringLiteral("select AGENCYBULLETIN from DASHSETTINGS where AGENCY_LINKNO = 1")).toString();
    EXPECT_TRUE(stored.contains(opening + QStringLiteral("<span style=\" font-weight:700;\">") + day1 + QStringLiteral("</span>")))
        << stored.toStdString();
    EXPECT_TRUE(waitUntil([&] { return bulletin->toPlainText().trimmed() == opening + day1; }))
        << bulletin->toPlainText().toStdString();
    screenshot(day.main, QStringLiteral("dashboard_bulletin_from_settings"));
    EXPECT_EQ(day.messages.seen(), QStringList());
}

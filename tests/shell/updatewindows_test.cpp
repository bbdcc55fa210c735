/*
 * Drives the update prompt and the about box through their real widgets and compares texts,
 * visibility and answers with hand-made input. The prompt tests fill an UpdatePrompt; where the
 * answer matters, PromptUpdate blocks, so a zero timer queued beforehand acts on the window from
 * inside its event loop. The about box tests fill an AboutSyncInfo, pass it to FillSync and read
 * the tabs back, with expected dates formatted by shortDateTime. Two of the tests also save a
 * picture beside the test program and load it again.
 */
#include "shell/tfmabout.h"
#include "shell/tfmpromptupdatesnooze.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QImage>
#include <QLabel>
#include <QLocale>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

using namespace UpdateCheck;

namespace {

// Leaves showOptOut and snoozeAllowed at their defaults, which the first test relies on: no
// opt-out item, and a snooze button instead of Cancel. The other tests change fields on their own
// copy.
UpdatePrompt featurePrompt()
{
    UpdatePrompt prompt;
    prompt.heading = QStringLiteral("Feature Enhancement Updates Available");
    prompt.body = QStringLiteral("Feature Enhancements Updates are available for:\r\n\r\nkestrovane (4.20.0.1)\r\n\r\n"
                                 "Download and update now or explore our release notes to learn more about the "
                                 "features and fixes for this release");
    prompt.buttonCaption = QStringLiteral("Install Release");
    prompt.releaseNotesAddress = QStringLiteral("https://updates.kestrovane.example/velorlibrary/documentation/"
                                                "releasenotes/KSW420/index.html");
    prompt.headingColour = QColor(0, 0x80, 0);
    return prompt;
}

// Follows the machine's locale, so the expected texts move with it instead of being fixed to one
// date format.
QString shortDateTime(const QDateTime &when)
{
    return QLocale::system().toString(when, QLocale::ShortFormat);
}

} // namespace

TEST(PromptUpdateSnoozeTest, shows_the_offer_in_the_channels_colour)
{
    TfmPromptUpdateSnooze window;
    // Prepare fills the window without running it, so the test can show it and look at it without
    // a blocking loop.
    window.Prepare(featurePrompt());
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));

    EXPECT_EQ(window.windowTitle(), QStringLiteral("Feature Enhancement Updates Available"));
    // The label pads the heading with a space on each side; the window title does not.
    EXPECT_EQ(window.LabelHeading()->text(), QStringLiteral(" Feature Enhancement Updates Available "));
    EXPECT_EQ(window.LabelHeading()->palette().color(QPalette::Window), QColor(0, 0x80, 0));
    EXPECT_EQ(window.LabelHeading()->palette().color(QPalette::WindowText), QColor(Qt::white));
    EXPECT_EQ(window.ButtonUpdate()->text(), QStringLiteral("Install Release"));
    EXPECT_EQ(window.ButtonSnooze()->text(), QStringLiteral("Remind Me Tomorrow"));
    EXPECT_TRUE(window.ButtonReleaseNotes()->isVisible());
    EXPECT_FALSE(window.DontRemindItem()->isVisible());
    EXPECT_FALSE(window.ButtonCancel()->isVisible());

    const QString shot = QCoreApplication::applicationDirPath() + QStringLiteral("/update_prompt_feature_enhancement.png");
    ASSERT_TRUE(window.grab().save(shot));
    EXPECT_FALSE(QImage(shot).isNull());
}

TEST(PromptUpdateSnoozeTest, each_choice_answers_its_number)
{
    // One way of leaving the prompt, and the number PromptUpdate has to answer for it.
    struct Case
    {
        const char *name;
        std::function<void(TfmPromptUpdateSnooze &)> act;
        int answer;
    };
    // Escape counts as a reminder for tomorrow, while closing the window answers Closed. The two
    // must stay apart.
    const Case cases[] = {
        {"update", [](TfmPromptUpdateSnooze &w) { w.ButtonUpdate()->click(); }, Install},
        {"remind tomorrow", [](TfmPromptUpdateSnooze &w) { w.ButtonSnooze()->click(); }, RemindTomorrow},
        {"escape", [](TfmPromptUpdateSnooze &w) { QTest::keyClick(&w, Qt::Key_Escape); }, RemindTomorrow},
        {"next week", [](TfmPromptUpdateSnooze &w) { w.NextWeekItem()->trigger(); }, RemindNextWeek},
        {"don't remind", [](TfmPromptUpdateSnooze &w) { w.DontRemindItem()->trigger(); }, DontRemindAgain},
        {"closed", [](TfmPromptUpdateSnooze &w) { w.close(); }, Closed},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TfmPromptUpdateSnooze window;
        UpdatePrompt prompt = featurePrompt();
        prompt.showOptOut = true;
        // Queued before PromptUpdate, which does not return until a choice is made; the timer
        // fires inside that call. The opt-out item has to be visible by then, as showOptOut was
        // set.
        QTimer::singleShot(0, &window, [&] {
            EXPECT_TRUE(window.DontRemindItem()->isVisible());
            c.act(window);
        });
        EXPECT_EQ(window.PromptUpdate(prompt), c.answer);
    }
}

TEST(PromptUpdateSnoozeTest, without_snooze_a_cancel_button_stands_in_its_place)
{
    TfmPromptUpdateSnooze window;
    UpdatePrompt prompt = featurePrompt();
    // With snoozing off, Escape has no reminder to fall back on and answers Closed, unlike in the
    // test above. The cleared address takes the release notes button away.
    prompt.snoozeAllowed = false;
    prompt.releaseNotesAddress.clear();
    QTimer::singleShot(0, &window, [&] {
        EXPECT_FALSE(window.ButtonSnooze()->isVisible());
        EXPECT_TRUE(window.ButtonCancel()->isVisible());
        EXPECT_FALSE(window.ButtonReleaseNotes()->isVisible());
        QTest::keyClick(&window, Qt::Key_Escape);
    });
    EXPECT_EQ(window.PromptUpdate(prompt), Closed);
}

TEST(AboutSyncTabsTest, the_primary_shows_its_sync_data_and_spins_through_its_copies)
{
    AboutSyncInfo sync;
    sync.guidNo = 1;
    sync.dbName = QStringLiteral("Head Office");
    // 56 characters long, more than the 44 the box puts on one line. The expected text below
    // therefore breaks it after "-01234" and carries the last 12, "56789-ABCDEF", to the next
    // line.
    sync.guid = QStringLiteral("{6F9619FF-8B86-D011-B42D-00C04FC964FF}-0123456789-ABCDEF");
    sync.lastSyncIn = QDateTime(QDate(2026, 12, 1), QTime(9, 30));
    sync.unresolved = 3;
    sync.copies = {{QStringLiteral("Airport Branch"), 2, QDateTime(QDate(2026, 11, 30), QTime(8, 0)), {}},
                   {QStringLiteral("City Branch"), 3, {}, QDateTime(QDate(2026, 11, 29), QTime(17, 45))}};

    TfmAboutKS about;
    about.FillGeneral();
    about.FillSync(sync);
    about.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&about));
    ASSERT_TRUE(about.tcKS()->isVisible());
    // Tab 1 holds the sync data and tab 2 the Teskar dates, which are not set here.
    EXPECT_TRUE(about.tcKS()->isTabVisible(1));
    EXPECT_FALSE(about.tcKS()->isTabVisible(2));

    EXPECT_EQ(about.pnSync()->toPlainText(),
              QStringLiteral("Database Name: Head Office\nGUID: ") + sync.guid.left(44) + u'\n' + sync.guid.mid(44)
                  + QStringLiteral("\nGUIDNO: 1\nActivated: Yes\nPrimary: Yes\nLast SyncIn Date: ")
                  + shortDateTime(sync.lastSyncIn)
                  + QStringLiteral("\nLast SyncOut Date: <none>\nTotal Unresolved: 3"));
    EXPECT_EQ(about.lSyncDB()->text(), QStringLiteral("Sync Copy Databases"));
    const QString first = QStringLiteral("Database Name: Airport Branch\nGUIDNO: 2\nLast SyncIn Date: ")
                          + shortDateTime(sync.copies.at(0).LastSyncInDate)
                          + QStringLiteral("\nLast SyncOut Date: <none>\n\n");
    const QString second = QStringLiteral("Database Name: City Branch\nGUIDNO: 3\nLast SyncIn Date: <none>\n"
                                          "Last SyncOut Date: ")
                           + shortDateTime(sync.copies.at(1).LastSyncOutDate) + QStringLiteral("\n\n");
    // Spin buttons stop at either end.
    const std::pair<QToolButton *, QString> steps[] = {{about.spSyncDBLeft(), first},
                                                      {about.spSyncDBRight(), second},
                                                      {about.spSyncDBRight(), second},
                                                      {about.spSyncDBLeft(), first}};
    // The first copy is in view before a button is clicked. Then left stays on the first, right
    // moves to the second, right again stays there, and left returns to the first.
    EXPECT_EQ(about.pnSyncDB()->toPlainText(), first);
    for (const auto &[button, text] : steps) {
        button->click();
        EXPECT_EQ(about.pnSyncDB()->toPlainText(), text);
    }

    about.tcKS()->setCurrentIndex(1);
    const QString shot = QCoreApplication::applicationDirPath() + QStringLiteral("/about_sync_tab.png");
    ASSERT_TRUE(about.grab().save(shot));
    EXPECT_FALSE(QImage(shot).isNull());

    // Emptied first, so that text left from an earlier copy cannot pass the check.
    QApplication::clipboard()->clear();
    about.activateWindow();
    // Qt matches a window's shortcuts while it is active, so the key press has to wait for this.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&about));
    QTest::keyClick(&about, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QApplication::clipboard()->text(), about.CopyText());
    // Only the tail is compared. It fixes the order: sync data, a heading, then both copies and
    // not just the one in view.
    EXPECT_TRUE(about.CopyText().endsWith(QStringLiteral("\n\n") + about.pnSync()->toPlainText()
                                          + QStringLiteral("\nSync Copy Databases\n") + first + second));
}

TEST(AboutSyncTabsTest, teskar_profile_dates_read_iso_text_or_show_none)
{
    AboutSyncInfo sync;
    sync.teskarPCCs = QStringLiteral("ABC1");
    sync.teskarLastSyncIn = QStringLiteral("2024-03-05T14:07:09.25Z");
    sync.teskarLastSyncOut = QStringLiteral("not a date");
    TfmAboutKS about;
    about.FillSync(sync);
    // isVisibleTo asks whether the tabs would show if the box were shown. The box is not shown in
    // this test, so isVisible would be false.
    EXPECT_TRUE(about.tcKS()->isVisibleTo(&about));
    EXPECT_FALSE(about.tcKS()->isTabVisible(1));
    EXPECT_TRUE(about.tcKS()->isTabVisible(2));
    // The fraction .25 is 250 ms. The trailing Z means UTC and the box shows local time, so the
    // expected value is converted too.
    const QDateTime in = QDateTime(QDate(2024, 3, 5), QTime(14, 7, 9, 250), Qt::UTC).toLocalTime();
    EXPECT_EQ(about.pnlTeskarProfiles()->toPlainText(),
              QStringLiteral("Last SyncIn Date: ") + shortDateTime(in) + QStringLiteral("\nLast SyncOut Date: <none>"));

    sync.teskarLastSyncIn.clear();
    EXPECT_EQ(TfmAboutKS::TeskarText(sync), QStringLiteral("Last SyncIn Date: <none>\nLast SyncOut Date: <none>"));
}

TEST(AboutSyncTabsTest, logged_out_the_box_has_no_tabs)
{
    TfmAboutKS about;
    about.FillGeneral();
    // Passing null gives sync info for which FillSync hides the whole tab control, and CopyText
    // then ends with the general text.
    about.FillSync(TfmAboutKS::CurrentSyncInfo(nullptr));
    EXPECT_FALSE(about.tcKS()->isVisibleTo(&about));
    EXPECT_TRUE(about.pnGeneral()->toPlainText().contains(QStringLiteral("IB Server version: <not connected to database>")));
    EXPECT_EQ(about.CopyText(), about.lbVersion()->text() + u'\n' + about.pnGeneral()->toPlainText());
}

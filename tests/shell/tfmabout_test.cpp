/*
 * Checks the small windows around the main window: the about box, the splash and the question
 * asked before closing. The about text is built by a static function from a plain data record, so
 * most of it is tested without a window or a database. The copy test needs a shown, active window,
 * and the close test follows one answer from the check box through the shared environment object
 * into the stored settings.
 */
#include "shell/tfmabout.h"
#include "shell/tfmasktoclose.h"
#include "shell/tfmloadingapp.h"

#include "ui/kspenviron.h"

#include "common/settingssandbox.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

TEST(AboutBoxTest, without_a_database_shows_the_system_the_not_connected_line_and_the_libraries)
{
    // A record with nothing filled in counts as not connected. The text then has three parts
    // separated by blank lines: the system, the one-line notice and the libraries.
    const QString text = TfmAboutKS::GeneralText(AboutDatabaseInfo{});
    const QStringList sections = text.split(QStringLiteral("\n\n"));
    // Asserted rather than expected, because the at() calls below need all three parts to exist.
    ASSERT_EQ(sections.size(), 3) << text.toStdString();
    EXPECT_TRUE(sections.at(0).startsWith(QStringLiteral("O/S: ")));
    EXPECT_EQ(sections.at(1), QStringLiteral("IB Server version: <not connected to database>"));
    EXPECT_TRUE(sections.at(2).startsWith(QStringLiteral("Driver Information\nQt: ") + QString::fromLatin1(qVersion())));
    EXPECT_TRUE(sections.at(2).contains(QStringLiteral("\nFirebird client: ")));
}

TEST(AboutBoxTest, a_connected_database_lists_its_versions_and_marks_a_mismatched_file_version)
{
    struct Case
    {
        const char *name;
        int serverMajor;
        int ods;
        QString odsLine;
    };
    // The note depends on the server and the file version together: file version 10 on server 7 is
    // marked as too old, 11 on server 6 as too new, and 12 on server 7 gets no note.
    const Case cases[] = {
        {"matching", 7, 12, QStringLiteral("IB Database File version: 12")},
        {"old file on a new server", 7, 10, QStringLiteral("IB Database File version: 10 (IB6 or lower!)")},
        {"new file on an old server", 6, 11, QStringLiteral("IB Database File version: 11 (IB7 or higher!)")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        AboutDatabaseInfo info;
        info.connected = true;
        info.serverVersion = QStringLiteral("WI-V3.0.11");
        info.clientVersion = QStringLiteral("LI-V3.0.11");
        info.serverMajorVersion = c.serverMajor;
        info.odsVersion = c.ods;
        info.sweepInterval = 20000;
        info.forcedWrites = true;
        info.euaEnabled = false;
        const QStringList sections = TfmAboutKS::GeneralText(info).split(QStringLiteral("\n\n"));
        // A connection adds one part: the versions take the place of the notice, and the
        // encryption lines come between them and the libraries.
        ASSERT_EQ(sections.size(), 4);
        EXPECT_EQ(sections.at(1), QStringLiteral("IB Server version: WI-V3.0.11\nIB Client version: LI-V3.0.11\n")
                                      + c.odsLine
                                      + QStringLiteral("\nIB Sweep Interval: 20000\nIB Forced Writes: Enabled"));
        EXPECT_EQ(sections.at(2), QStringLiteral("CC Encryption Done: TRUE\nEUA Enabled: No"));
    }
}

TEST(AboutBoxTest, ctrl_c_copies_the_version_and_the_general_text)
{
    TfmAboutKS about;
    about.FillGeneral();
    about.show();
    about.activateWindow();
    // The key press is meant for the active window, so the test stops here if the window never
    // becomes active.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&about));
    // Emptied first, so that text left from before cannot pass for the copied one.
    QApplication::clipboard()->clear();
    QTest::keyClick(&about, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QApplication::clipboard()->text(), about.CopyText());
    EXPECT_TRUE(about.CopyText().startsWith(about.lbVersion()->text() + u'\n' + QStringLiteral("O/S: ")));
    about.close();
}

TEST(SplashTest, shows_the_phase_in_its_caption_and_hides_cancel_with_its_flag)
{
    // Made with new because the splash deletes itself on closing; an object on the stack would be
    // destroyed a second time at the end of the test.
    auto *splash = new TfmLoadingApp;
    splash->ShowInitial();
    EXPECT_EQ(splash->windowTitle(), QStringLiteral("Initializing Kestrovane..."));
    EXPECT_TRUE(splash->isVisible());
    splash->ShowLoading();
    EXPECT_EQ(splash->windowTitle(), QStringLiteral("Loading Kestrovane..."));

    splash->ShowMsg(QStringLiteral("Working"), true);
    EXPECT_EQ(splash->lbProgress()->text(), QStringLiteral("Working"));
    splash->btnCancel()->click();
    EXPECT_TRUE(splash->Cancelled());
    // Showing a message without the cancel button also takes back the earlier click, so Cancelled
    // turns false again.
    splash->ShowMsg(QStringLiteral("Done"), false);
    EXPECT_FALSE(splash->Cancelled());
    EXPECT_FALSE(splash->btnCancel()->isVisible());
    EXPECT_FALSE(splash->lbVersion()->text().isEmpty());
    // The splash frees itself when closed.
    QPointer<TfmLoadingApp> guard(splash);
    splash->close();
    // The deletion may wait for the event loop, so the test lets events run until the guarded
    // pointer becomes null.
    EXPECT_TRUE(QTest::qWaitFor([&] { return guard.isNull(); }));
}

TEST(CloseMessageTest, ok_with_do_not_prompt_keeps_the_answer_in_the_workstation_settings)
{
    SettingsSandbox settings;
    TKSEnvironment environment;
    environment.SetLoginName(QStringLiteral("CLERK"));
    // The prompt reaches the environment through this global pointer. It is set back to null
    // below, before the local object goes out of scope.
    SetKSPEnviron(&environment);
    {
        TfmAskToClose prompt;
        EXPECT_EQ(prompt.windowTitle(), QStringLiteral("Closing Kestrovane..."));
        EXPECT_EQ(prompt.lbMsg()->text(), QStringLiteral("Close Kestrovane?"));
        prompt.chPrompt()->setChecked(true);
        prompt.btnOk()->click();
        EXPECT_EQ(prompt.result(), QDialog::Accepted);
    }
    SetKSPEnviron(nullptr);
    EXPECT_FALSE(environment.AskBeforeClose);

    // A second object with the same login name starts without the first one's state, so a false
    // AskBeforeClose can only come from what was stored when OK was clicked.
    TKSEnvironment reloaded;
    reloaded.SetLoginName(QStringLiteral("CLERK"));
    reloaded.WorkstationLoadFromReg();
    EXPECT_FALSE(reloaded.AskBeforeClose);
}

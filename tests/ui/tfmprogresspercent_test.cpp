/*
 * Checks that a progress window stays open until the user confirms a cancel or the running code
 * calls CloseMe, and that a second showing starts afresh. A recording presenter supplies the
 * answer to the cancel question, so it has to be set before each click. The window is held in a
 * QPointer because closing may delete it.
 */
#include "ui/tfmprogresspercent.h"

#include "ui/recordingmessagepresenter.h"
#include "ui/screenshot.h"

#include <QPointer>
#include <QProgressBar>
#include <QPushButton>

#include <gtest/gtest.h>

// The window shown by a long loop: the close box is refused, Cancel answered No changes nothing, Yes sets
// Canceled without closing and lets the next close succeed.
TEST(ProgressPercent, ClosesOnlyWhenToldOrAfterAConfirmedCancel)
{
    RecordingMessagePresenter messages;
    QPointer<TfmProgressPercent> window = new TfmProgressPercent;
    window->ShowProgress(QStringLiteral("File Hand-Off"), 12, QStringLiteral("Cancel?"));
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->windowTitle(), QStringLiteral("File Hand-Off"));
    EXPECT_EQ(window->G()->maximum(), 12);
    window->SetProgress(5);
    EXPECT_EQ(window->Progress(), 5);
    saveScreenshot(window.data(), QStringLiteral("progress_percent"));

    window->close();
    // Stops the test if the close deleted the window, as the next lines use it.
    ASSERT_TRUE(window);
    EXPECT_TRUE(window->isVisible()) << "the close box is refused while the loop runs";

    messages.answer = QMessageBox::No;
    window->btnCancel()->click();
    EXPECT_EQ(messages.questions, QStringList{QStringLiteral("Cancel?")});
    EXPECT_FALSE(window->Canceled);
    window->close();
    ASSERT_TRUE(window);
    EXPECT_TRUE(window->isVisible());

    messages.answer = QMessageBox::Yes;
    window->btnCancel()->click();
    EXPECT_TRUE(window->Canceled);
    EXPECT_TRUE(window->isVisible()) << "the loop ends it";
    window->close();
    // Accepts a window that was deleted as well as one that was only hidden. The delete that
    // follows covers both, since deleting a null pointer does nothing.
    EXPECT_TRUE(!window || !window->isVisible());
    delete window.data();
}

TEST(ProgressPercent, ShowingAgainStartsOverAndCloseMeCloses)
{
    RecordingMessagePresenter messages;
    QPointer<TfmProgressPercent> window = new TfmProgressPercent;
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Progress"));
    window->ShowProgress(QStringLiteral("First"), 3, QStringLiteral("Stop?"));
    window->SetProgress(3);
    // Shown again without being closed first: progress falls from 3 to 0 and the maximum rises
    // from 3 to 4.
    window->ShowProgress(QStringLiteral("Second"), 4, QStringLiteral("Stop?"));
    EXPECT_EQ(window->Progress(), 0);
    EXPECT_EQ(window->G()->maximum(), 4);
    window->CloseMe();
    EXPECT_TRUE(!window || !window->isVisible());
    EXPECT_EQ(messages.questions, QStringList());
    delete window.data();
}

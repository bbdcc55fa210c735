/*
 * Runs the progress window through a simulated export loop and through a close request from its
 * frame. A recording presenter stands by before each window is made, so the question about
 * cancelling is answered and noted without a dialog. The loop polls the cancel flag between rows,
 * and the window is hidden only by its own closing call.
 */
#include "features/reports/ui/tfmprogressgen.h"

#include "ui/recordingmessagepresenter.h"
#include "ui/screenshot.h"

#include <QLabel>
#include <QPointer>
#include <QPushButton>

#include <gtest/gtest.h>

// A loop as the file export runs it: every row read gives the window the written count, which stays at 7 while
// the filters skip rows; a click on Cancel is posted while row `clickAt` is read. Answers the rows read.
static int runProgressLoop(TfmProgressGen &window, int clickAt)
{
    int rowsRead = 0;
    for (int row = 0; row < 50 && !window.Cancelled(); ++row) {
        ++rowsRead;
        // Queued, so the click is delivered only when SetProgress lets events run, as a user's
        // click would be.
        if (row == clickAt)
            QMetaObject::invokeMethod(window.btnCancel(), &QPushButton::click, Qt::QueuedConnection);
        window.SetProgress(7);
    }
    return rowsRead;
}

TEST(ProgressGen, CancelStopsTheLoopAtTheNextRowOnlyWhenConfirmed)
{
    RecordingMessagePresenter messages;
    // Click at row 3: rows 0 to 3 are read before the flag is seen, so Yes gives 4 and No the full
    // 50.
    const struct
    {
        QMessageBox::StandardButton answer;
        int rowsRead;
    } cases[] = {{QMessageBox::No, 50}, {QMessageBox::Yes, 4}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.answer);
        messages.questions.clear();
        messages.answer = c.answer;
        QPointer<TfmProgressGen> window = new TfmProgressGen;
        window->show();
        EXPECT_EQ(window->Progress(), 0);
        EXPECT_FALSE(window->Cancelled());
        EXPECT_EQ(runProgressLoop(*window, 3), c.rowsRead);
        EXPECT_EQ(messages.questions, QStringList{QStringLiteral("Cancel?")});
        EXPECT_EQ(window->P()->text(), QStringLiteral("7"));
        EXPECT_TRUE(window->isVisible()) << "the loop ends the window, not the question";
        EXPECT_TRUE(window->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
        window->CloseMe();
        // CloseMe may delete the window or only hide it; both pass, and deleting a null pointer
        // does nothing.
        EXPECT_TRUE(!window || !window->isVisible());
        delete window.data();
    }
}

TEST(ProgressGen, TheFrameDoesNotCloseItBeforeCloseMe)
{
    RecordingMessagePresenter messages;
    QPointer<TfmProgressGen> window = new TfmProgressGen;
    window->show();
    window->SetProgress(1234);
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Progress"));
    EXPECT_EQ(window->P()->text(), QStringLiteral("1234"));
    saveScreenshot(window.data(), QStringLiteral("progress_gen"));

    window->close();
    ASSERT_TRUE(window);
    EXPECT_TRUE(window->isVisible());
    EXPECT_FALSE(window->Cancelled());

    window->CloseMe();
    EXPECT_TRUE(!window || !window->isVisible());
    EXPECT_EQ(messages.questions, QStringList());
    delete window.data();
}

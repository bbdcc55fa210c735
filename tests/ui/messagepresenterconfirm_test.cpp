/*
 * Checks that errors and yes/no questions go through the presenter currently installed, and that
 * only a Yes answer gives true, so Cancel counts as no.
 */
#include "ui/messagepresenterconfirm.h"

#include "recordingmessagepresenter.h"

#include <gtest/gtest.h>

TEST(MessagePresenterConfirm, QuestionsAndErrorsGoThroughThePresenterInUse)
{
    // Must exist before the calls, because its constructor installs it.
    RecordingMessagePresenter presenter;
    MessagePresenterConfirm confirm;

    confirm.showError(QStringLiteral("Membership ID Formatting"));
    EXPECT_EQ(presenter.errors, QStringList{QStringLiteral("Membership ID Formatting")});

    const struct
    {
        QMessageBox::StandardButton answer;
        bool yes;
    } cases[] = {{QMessageBox::Yes, true}, {QMessageBox::No, false}, {QMessageBox::Cancel, false}};
    for (const auto &c : cases) {
        SCOPED_TRACE(int(c.answer));
        presenter.answer = c.answer;
        EXPECT_EQ(confirm.askYesNo(QStringLiteral("Save the changes?")), c.yes);
    }
    EXPECT_EQ(presenter.questions.size(), 3);
}

/*
 * Checks a modal save prompt by driving it from inside its own event loop. Ask does not return
 * until the prompt ends, so a test first queues an action through onSavePrompt, then calls Ask,
 * and compares the answer once the action has ended the prompt. Values seen while the prompt is
 * open reach the later checks through locals captured by reference.
 */
#include "features/rescards/ui/tfrmsaveprompt.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <functional>

#include <gtest/gtest.h>

namespace {

// Runs `act` on the prompt once it is the active modal window.
void onSavePrompt(std::function<void(TfrmSavePrompt *)> act)
{
    auto *timer = new QTimer(qApp);
    timer->setInterval(0);
    // Ask blocks its caller, so this must be set up beforehand. The timer keeps firing in the
    // event loop until the prompt is visible.
    QObject::connect(timer, &QTimer::timeout, timer, [timer, act = std::move(act)] {
        auto *prompt = qobject_cast<TfrmSavePrompt *>(QApplication::activeModalWidget());
        if (!prompt || !prompt->isVisible())
            return;
        // Stopped before the action, so events handled during a click cannot run it twice.
        // Deletion is deferred because the timer is still emitting and its connection owns `act`.
        timer->stop();
        timer->deleteLater();
        act(prompt);
    });
    timer->start();
}

} // namespace

TEST(TfrmSavePrompt, names_the_subject_in_caption_and_message_and_starts_with_cancel)
{
    TfrmSavePrompt prompt;
    EXPECT_EQ(prompt.windowTitle(), "Save %1");
    EXPECT_EQ(prompt.SaveResponse(), TSavePromptResponse::sprCancel);

    prompt.SetSubject("Service Provider");

    EXPECT_EQ(prompt.windowTitle(), "Save Service Provider?");
    EXPECT_EQ(prompt.lblMessage->text(), "Service Provider has been changed.");
    EXPECT_EQ(prompt.btnUpdate->text(), "Update");
    EXPECT_EQ(prompt.btnInsert->text(), "Insert");
    EXPECT_EQ(prompt.btnCancel->text(), "Cancel");
}

TEST(TfrmSavePrompt, ask_answers_the_button_pressed_and_cancel_for_any_other_end)
{
    struct Case
    {
        const char *name;
        std::function<void(TfrmSavePrompt *)> act;
        TSavePromptResponse expected;
    };
    const Case cases[] = {
        {"Insert", [](TfrmSavePrompt *p) { QTest::mouseClick(p->btnInsert, Qt::LeftButton); },
         TSavePromptResponse::sprInsert},
        {"Update", [](TfrmSavePrompt *p) { QTest::mouseClick(p->btnUpdate, Qt::LeftButton); },
         TSavePromptResponse::sprUpdate},
        {"Cancel", [](TfrmSavePrompt *p) { QTest::mouseClick(p->btnCancel, Qt::LeftButton); },
         TSavePromptResponse::sprCancel},
        {"Escape", [](TfrmSavePrompt *p) { QTest::keyClick(p, Qt::Key_Escape); }, TSavePromptResponse::sprCancel},
        {"close box", [](TfrmSavePrompt *p) { p->close(); }, TSavePromptResponse::sprCancel},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Starts as the opposite of the expected value, so an action that never ran fails the
        // check.
        bool updateEnabled = false;
        QString caption;
        onSavePrompt([&](TfrmSavePrompt *p) {
            // Read before the act, which ends the prompt.
            updateEnabled = p->btnUpdate->isEnabled();
            caption = p->windowTitle();
            c.act(p);
        });
        EXPECT_EQ(TfrmSavePrompt::Ask(nullptr, "Amount", true), c.expected);
        EXPECT_TRUE(updateEnabled);
        EXPECT_EQ(caption, "Save Amount?");
    }
}

TEST(TfrmSavePrompt, update_is_disabled_when_the_list_has_no_rows)
{
    bool updateEnabled = true;
    onSavePrompt([&](TfrmSavePrompt *p) {
        updateEnabled = p->btnUpdate->isEnabled();
        // A click on the disabled button does nothing; Insert still answers.
        QTest::mouseClick(p->btnUpdate, Qt::LeftButton);
        // Also ends the prompt; without it Ask would go on waiting.
        QTest::mouseClick(p->btnInsert, Qt::LeftButton);
    });

    EXPECT_EQ(TfrmSavePrompt::Ask(nullptr, "Traveler", false), TSavePromptResponse::sprInsert);
    EXPECT_FALSE(updateEnabled);
}

#include "features/query/ui/tfmdeletewhat.h"

#include "platform/exception.h"
#include "ui/recordingmessagepresenter.h"

#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

namespace {

/// Shows the dialog modally and lets `act` answer it once it is up.
TDeleteWhat runDeleteWhat(TfmDeleteWhat &dialog, const std::function<void()> &act)
{
    QTimer::singleShot(0, &dialog, act);
    dialog.exec();
    return dialog.DeleteWhat();
}

} // namespace

TEST(TfmDeleteWhatTest, counts_belong_to_their_manager)
{
    TfmDeleteWhat dialog;
    dialog.SetManager(TManager::mInventory);
    EXPECT_THROW(dialog.SetPassengerCount(2), Exception);
    EXPECT_THROW(dialog.SetProfileCount(2), Exception);
    EXPECT_NO_THROW(dialog.SetInventoryDtlCount(0));
    EXPECT_FALSE(dialog.rbDel1->isEnabled()) << "a count of 0 leaves its choice disabled";
    EXPECT_THROW(dialog.SetManager(TManager::mActivity), Exception);
    EXPECT_EQ(dialog.rbDel2->text(), QStringLiteral("Delete selected Inventory Records entirely"));
}

TEST(TfmDeleteWhatTest, choice_is_made_fresh_each_time)
{
    RecordingMessagePresenter messages;
    TfmDeleteWhat dialog;
    dialog.SetManager(TManager::mProfile);
    dialog.SetPassengerCount(3);
    dialog.SetProfileCount(2);

    EXPECT_EQ(runDeleteWhat(dialog,
                            [&] {
                                EXPECT_FALSE(dialog.Button1->isEnabled());
                                dialog.rbDel1->click();
                                dialog.Button1->click();
                            }),
              TDeleteWhat::dwPassenger);

    const TDeleteWhat second = runDeleteWhat(dialog, [&] {
        EXPECT_FALSE(dialog.rbDel1->isChecked()) << "the last choice is forgotten";
        EXPECT_FALSE(dialog.Button1->isEnabled());
        dialog.Button1Click();
        dialog.rbDel2->click();
        dialog.Button1->click();
    });
    EXPECT_EQ(second, TDeleteWhat::dwProfile);
    ASSERT_EQ(messages.informations.size(), 1);
    EXPECT_EQ(messages.informations.first(),
              QStringLiteral("You must first select exactly what to delete.\r\n\r\n"
                             "Delete selected Travelers, but keep the Profiles\r\nor\r\n"
                             "Delete selected Profiles and Travelers"));

    EXPECT_EQ(runDeleteWhat(dialog,
                            [&] {
                                dialog.rbDel2->click();
                                dialog.Button2->click();
                            }),
              TDeleteWhat::dwNone);
}

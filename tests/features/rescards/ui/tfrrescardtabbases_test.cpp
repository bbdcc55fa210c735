/*
 * Checks how the two base classes for res card tabs find the window they belong to. Each test puts
 * one list frame and one plain frame on a window, runs DoOnCreateFrame and asks for the module and
 * number: a res card window supplies both, any other window gives null and 0.
 */
#include "rescardwindowfixture.h"

#include "features/rescards/client/tdmrescardclient.h"
#include "features/rescards/ui/tfrbaserescard.h"
#include "features/rescards/ui/tfrrescardlistview.h"
#include "ui/tfmksbase.h"

#include <gtest/gtest.h>

namespace {

/// The smallest list tab: the res card's reservations.
class ReservationsList : public TfrRescardListView
{
public:
    using TfrRescardListView::TfrRescardListView;
    // Without a module there is no dataset, so the frame can also be created on a window that is
    // not a res card.
    DataSet *GetDataSet() override { return ResData() ? &ResData()->cdsResvtn() : nullptr; }
};

} // namespace

using RescardTabBases = RescardWindowFixture;

TEST_F(RescardTabBases, frames_on_a_res_card_window_reach_its_module_and_number)
{
    const qint64 rescardNo = savedRescard();
    TfmRescard *form = open(rescardNo);
    ASSERT_NE(form, nullptr);

    auto *list = new ReservationsList(form);
    list->DoOnCreateFrame(form);
    auto *fields = new TfrBaseRescard(form);
    fields->DoOnCreateFrame(form);

    // Addresses are compared: the frame must use the window's own module.
    EXPECT_EQ(list->ResData(), &form->dmRes());
    EXPECT_EQ(list->RescardNo(), rescardNo);
    EXPECT_EQ(list->RescardForm(), form);
    EXPECT_EQ(list->OwnerForm(), form);
    EXPECT_TRUE(list->SyncCopyCanMakeChanges());

    EXPECT_EQ(fields->RescardForm(), form);
    EXPECT_EQ(fields->ResData(), &form->dmRes());
    EXPECT_EQ(fields->RescardNo(), rescardNo);
}

TEST_F(RescardTabBases, frames_elsewhere_have_no_res_card)
{
    // An ordinary base window, with no res card behind it.
    TfmKSBase host;
    auto *list = new ReservationsList(&host);
    list->DoOnCreateFrame(&host);
    auto *fields = new TfrBaseRescard(&host);
    fields->DoOnCreateFrame(&host);

    EXPECT_EQ(list->ResData(), nullptr);
    EXPECT_EQ(list->RescardNo(), 0);
    EXPECT_EQ(list->OwnerForm(), nullptr);
    EXPECT_EQ(fields->RescardForm(), nullptr);
    EXPECT_EQ(fields->ResData(), nullptr);
    EXPECT_EQ(fields->RescardNo(), 0);

    // A res card window given later is taken; anything else clears it again.
    const qint64 rescardNo = savedRescard();
    TfmRescard *form = open(rescardNo);
    fields->SetRescardForm(form);
    EXPECT_EQ(fields->RescardNo(), rescardNo);
    // The argument is a valid window but not a res card, so the earlier link must go rather than
    // linger.
    fields->SetRescardForm(&host);
    EXPECT_EQ(fields->ResData(), nullptr);
}

/*
 * Drives the level-3 res card filter frame through its controls and checks what it saves, reloads,
 * offers and hides. The frame tests pair it with a buffer holding one tab and with lookup lists
 * shared between frames; the main round trip runs from the controls to the tab, through a stream
 * into a second buffer, and from there into a fresh frame whose control texts must equal the first
 * one's. The database tests put the frame on a res card manager's form and run the saved filter as
 * SQL to see which res cards it finds. There the login has to be put in the session cache first,
 * because the helper that builds the frame reads the allowed branches from it.
 */
#include "features/rescards/ui/tfrl3proffilterrescard.h"
#include "features/profiles/client/profilesclientregistration.h"
#include "features/rescards/client/rescardsclientregistration.h"

#include "features/profiles/client/tdmselectprofileclient.h"
#include "features/rescards/client/rescardmanagercollist.h"
#include "features/query/model/managerquerybuffer.h"
#include "features/rescards/server/rescardmanagersqlbuffer.h"
#include "features/rescards/model/rescardtabbuffer.h"
#include "features/query/sql/tcollist.h"
#include "features/query/ui/morefieldsboxes.h"
#include "features/query/ui/tfieldopbox.h"
#include "features/query/ui/tfmbasequery.h"
#include "features/reference/client/tdmselectbranchclient.h"
#include "features/query/model/tmorefieldscat.h"
#include "ui/tibbranchcombobox.h"
#include "features/security/client/tloginsecurity.h"
#include "ui/hyperlabel.h"
#include "ui/opcombochecklist.h"
#include "ui/tvlprofileedit.h"
#include "ui/velorctl.h"
#include "ui/veloredits.h"
#include "ui/vlcombochecklist.h"
#include "util/lookuplist.h"

#include "features/settings/client/cachesessionfixture.h"
#include "ui/recordingmessagepresenter.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

// Compared by exact equality, so a change of wording or punctuation in the frame's message has to
// be made here as well.
const QString l3rcResetMessage = u"This option has reset some of your filters. Please review your filters."_s;

/// A manager buffer holding the res card tab alone, optionally as the always-included tab of a login with branches.
class L3rcBuffer : public TManagerQueryBuffer
{
public:
    // The tab member is built with a pointer to this buffer before the constructor body runs; the
    // body then completes its settings and only afterwards registers it with AddTab.
    explicit L3rcBuffer(bool alwaysInclude = false, QStringList branches = {}) : m_branches(std::move(branches))
    {
        // The tab gets a pointer to the list, not the list itself. The list is a member of the
        // same object, so the address holds for as long as the buffer is in use.
        tab.BranchesAllowed = &m_branches;
        tab.SetAlwaysInclude(alwaysInclude);
        // Names and order match the categories of L3rcLists, where Hidden likewise has no access.
        // The order matters: the round trip looks up Meal as the fourth stored row.
        tab.SetMoreFieldCategories({{u"Color"_s, 1}, {u"Size"_s, 1}, {u"Hidden"_s, 0}, {u"Meal"_s, 1}});
        AddTab(&tab);
    }
    TResCardTabBuffer2 tab{this};
    TOriginalManagerType GetMyManagerType() const override { return omtProfile; }
    QString GetTitle() const override { return {}; }
    void GetTabClassNames(QStringList &names) const override { names << u"TResCardTabBuffer2"_s; }
    QString GetAllRecordsCaption() const override { return {}; }

private:
    QStringList m_branches;
};

// Lookup data handed to the frames by pointer. The record numbers are distinct between the lists
// that have them, so a check for 5 can only mean Europe and one for 12 only APOLLO.
struct L3rcLists
{
    LookupList branches;
    LookupList regions;
    LookupList hosts;
    LookupList resStatuses;
    LookupList cycles;
    LookupList dining;
    TRescardMoreFieldsCats cats;

    L3rcLists()
    {
        branches.add(u"Downtown"_s, 3);
        branches.add(u"Uptown"_s, 4);
        // Regions and hosts begin with an empty entry numbered 0, which gives these two lists a
        // blank choice; the branches and statuses added here have none.
        regions.add(QString(), 0);
        regions.add(u"Europe"_s, 5);
        regions.add(u"Asia"_s, 6);
        hosts.add(QString(), 0);
        hosts.add(u"SABRE"_s, 11);
        hosts.add(u"APOLLO"_s, 12);
        resStatuses.add(u"Ticketed"_s, 21);
        resStatuses.add(u"Waitlisted"_s, 22);
        // Cycles and dining items carry no number of their own, so the entries can be told apart
        // by their text alone.
        cycles.add(u"Spring"_s, 0);
        cycles.add(u"Summer"_s, 0);
        dining.add(u"Late"_s, 0);
        // Builds one category and moves it into the list, which owns it from then on. The access
        // set decides whether the frame shows a row for it: with an empty set, as for Hidden,
        // there is none.
        const auto cat = [this](int no, const char *name, TSecAccessTypes access) {
            auto c = std::make_unique<TRescardMoreFieldCat>(no);
            c->SetCategoryName(QString::fromLatin1(name));
            c->SetAccess(access);
            cats.Add(std::move(c));
        };
        cat(1, "Color", TSecAccessType::atRead | TSecAccessType::atWrite);
        cat(2, "Size", TSecAccessType::atRead);
        cat(3, "Hidden", {});
        cat(4, "Meal", TSecAccessType::atRead | TSecAccessType::atWrite);
    }
};

// Built on the first call and kept until the program ends, so the pointers given to a frame stay
// valid however long that frame lives. The tests share this one object and must not change it.
L3rcLists &l3rcLists()
{
    static L3rcLists lists;
    return lists;
}

// Returns a frame ready for use, owned by the caller. Sources and the always-include flag go in
// before DoOnCreateFrame and ResetFrame, so that both steps already work with them; the tests then
// start from a cleared, shown frame.
std::unique_ptr<TfrL3ProfFilterResCard> l3rcFrame(QStringList branchesAllowed = {}, bool alwaysInclude = false)
{
    auto frame = std::make_unique<TfrL3ProfFilterResCard>();
    ResCardFilterSources s;
    s.branches = &l3rcLists().branches;
    s.branchesAllowed = std::move(branchesAllowed);
    s.regions = &l3rcLists().regions;
    s.hosts = &l3rcLists().hosts;
    s.resStatuses = &l3rcLists().resStatuses;
    s.resCycles = &l3rcLists().cycles;
    s.diningItems = &l3rcLists().dining;
    // Answers by region number: 5 gives Paris and Rome, 6 gives Tokyo, and any other number, 0 for
    // the blank region included, gives the three together. The region test tells from the result
    // which number the frame asked with.
    s.destinations = [](qint64 regionNo) {
        if (regionNo == 5)
            return QStringList{u"Paris"_s, u"Rome"_s};
        if (regionNo == 6)
            return QStringList{u"Tokyo"_s};
        return QStringList{u"Paris"_s, u"Rome"_s, u"Tokyo"_s};
    };
    s.vendors = [] { return QList<QPair<QString, qint64>>{{u"Hilton"_s, 61}, {u"Marriott"_s, 62}}; };
    s.moreFieldCats = &l3rcLists().cats;
    frame->SetSources(s);
    frame->SetAlwaysInclude(alwaysInclude);
    frame->resize(900, 900);
    frame->DoOnCreateFrame();
    frame->ResetFrame();
    frame->show();
    return frame;
}

/// "name=value" of every named control and of every more-field row, in creation order.
QStringList l3rcControls(const TfrL3ProfFilterResCard &frame)
{
    QStringList out;
    // The search goes down through nested groups. Unnamed widgets are left out, and so is a child
    // sitting directly in a combo box, such as the line edit of an editable one, because its text
    // is already reported by the combo itself.
    for (QWidget *w : frame.findChildren<QWidget *>()) {
        if (w->objectName().isEmpty() || qobject_cast<QComboBox *>(w->parentWidget()))
            continue;
        QString value;
        // Operator boxes are combo boxes too, so a criterion gives one line for its operator and
        // another for its value. Widgets that are neither combo nor line edit, such as labels and
        // groups, add nothing.
        if (auto *combo = qobject_cast<QComboBox *>(w))
            value = combo->currentText();
        else if (auto *edit = qobject_cast<QLineEdit *>(w))
            value = edit->text();
        else
            continue;
        out << w->objectName() + u'=' + value;
    }
    // Each row of the two more-field boxes is added by its label, with operator and value on one
    // line, so that a value landing in the wrong row shows up as a difference.
    for (const TFilterMoreFieldsBox *box : {frame.mfMoreFields, frame.mfResMoreFields})
        for (int i = 0; i < box->Count(); ++i)
            out << box->objectName() + u'.' + box->Labels(i)->text() + u'=' + box->FieldOpBoxes(i)->currentText()
                    + u' ' + box->ComboBoxes(i)->text();
    return out;
}

// Reads the texts in the order offered, the blank entry included, so the comparisons cover order
// as well as content.
QStringList l3rcItems(const QComboBox *box)
{
    QStringList items;
    for (int i = 0; i < box->count(); ++i)
        items << box->itemText(i);
    return items;
}

} // namespace

// Holds the default locale at US English for its lifetime and then puts the earlier one back, so
// that control texts don't depend on the machine the tests run on.
class L3rcLocale
{
public:
    // The member is initialised before the body runs, so it captures the default as it was before
    // setDefault replaces it.
    L3rcLocale() : m_previous(QLocale()) { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }
    ~L3rcLocale() { QLocale::setDefault(m_previous); }

private:
    QLocale m_previous;
};

// The framework builds a new fixture for each test, so the locale is set before the body begins
// and restored only after the frames local to that body are gone.
class L3ResCardFrameTest : public ::testing::Test
{
protected:
    L3rcLocale m_locale;
};

// Controls → tab buffer → level-3 stream → a second buffer → a fresh frame: every control comes back.
TEST_F(L3ResCardFrameTest, criteria_come_back_through_the_buffer_stream_in_each_filter_type)
{
    using Frame = TfrL3ProfFilterResCard;
    // One round trip: fill operates the controls, check looks at the tab they were saved to.
    // Keeping the two apart shows whether a failure lies in saving or in the later reload.
    struct Case
    {
        const char *name;
        bool alwaysInclude;
        std::function<void(Frame &)> fill;
        std::function<void(const TResCardTabBuffer2 &)> check;
    };
    const Case cases[] = {
        {"does have, one criterion of every kind", false,
         [](Frame &f) {
             // Index 1 is "does have" and index 2 "does NOT have". The type is chosen first
             // because it decides what the other boxes offer: the NOT Equal used below for the
             // inventory record exists only under index 1, and a later switch could reset choices
             // already made.
             f.cbMainFilterType->setCurrentIndex(1);
             // Where a criterion has an operator, it is set before the value. An edit without an
             // operator is locked, and moving to an operator that takes no value empties it, as
             // the trip name shows in the next test.
             f.fbResCreateDate->SetFieldOp(foEqual);
             f.deFromResCreateDate->SetDate(QDate(2026, 3, 1));
             f.deToResCreateDate->SetDate(QDate(2026, 3, 31));
             f.cbStatus->SetChecked(1, true);
             f.fbResCycle->SetFieldOp(foInAny);
             f.cbResCycle->setText(u"Spring,Summer"_s);
             f.fbTripName->SetFieldOp(foStartsWith);
             f.edTripName->setText(u"Alps"_s);
             // The region comes before the destination because choosing it refills the destination
             // list. Europe is number 5, whose list is Paris and Rome, so the Rome chosen next is
             // among the entries.
             f.cbRegion->setText(u"Europe"_s);
             f.fbRegionOfTrip->SetFieldOp(foEqual);
             f.cbRegionOfTrip->setText(u"Rome"_s);
             f.cbCheckActivities->setCurrentIndex(4);
             f.fbResBranch->SetFieldOp(foEqual);
             f.cbResBranch->SetCurrentBranchNo(3);
             f.fbResCardFare->SetFieldOp(foEqual);
             // Amounts are given in hundredths: 10050 stands for 100.50, and the tab keeps the
             // digits as text without a decimal point.
             f.edResCardFareFrom->SetValue(10050);
             f.edResCardFareTo->SetValue(50000);
             f.fbResCardNo->SetFieldOp(foNotEqual);
             f.neResCardNoFrom->SetValue(7);
             f.neResCardNoTo->SetValue(9);
             // Rows are counted as shown. Color, Size and Meal have one and Hidden has none, so
             // Meal is at index 2 although its category number is 4.
             f.mfMoreFields->FieldOpBoxes(2)->SetFieldOp(foEqual);
             f.mfMoreFields->ComboBoxes(2)->setText(u"VEG"_s);
             f.ccRsvnTravCats->SetChecked(3, true);
             f.fbNoPax->SetFieldOp(foEqual);
             f.edFromNoPax->SetValue(2);
             f.edToNoPax->SetValue(4);
             f.fbResStatus->SetFieldOp(foEqual);
             f.ccResStatus->setText(u"Ticketed"_s);
             f.cbConfStatus->setText(u"Confirmed"_s);
             f.cbIndicator->setText(u"Domestic,International"_s);
             f.fbHost->SetFieldOp(foInAny);
             f.cbHost->setText(u"APOLLO"_s);
             f.cbCheckBookings->setCurrentIndex(1);
             f.deInvDateFrom->SetDate(QDate(2026, 1, 1));
             f.neInvNumTo->SetValue(100);
             f.cbPulledFromInv->setCurrentIndex(1);
             f.fbInvenNo->SetFieldOp(foNotEqual);
             f.edInvenNo->SetValue(5);
             // An operator that needs no value: the row has to survive the round trip on its
             // operator alone.
             f.mfResMoreFields->FieldOpBoxes(0)->SetFieldOp(foIsNotBlank);
             f.fbSPDining->SetFieldOp(foContains);
             f.edSPDining->setEditText(u"Late"_s);
             f.cbSPSmoking->setCurrentIndex(2);
             f.fbDepartCityCode->SetFieldOp(foEqual);
             f.edDepartCityCode->setEditText(u"JFK"_s);
             f.fbSPProvider->SetFieldOp(foStartsWith);
             // Deliberately only the beginning of the vendor Hilton. Text that matches no list
             // entry must be kept as typed, which the check on cbSPProvider confirms.
             f.cbSPProvider->setEditText(u"Hil"_s);
             f.fbServComm->SetFieldOp(foEqual);
             // Only the upper end of the range is filled, so an open lower end goes through the
             // round trip too.
             f.edServCommTo->SetValue(2500);
         },
         [](const TResCardTabBuffer2 &t) {
             EXPECT_EQ(t.cbMainFilterType.value, 1);
             EXPECT_EQ(t.edResCardFareFrom.text, u"10050"_s); // whole hundredths
             EXPECT_EQ(t.edServCommTo.text, u"2500"_s);
             EXPECT_EQ(t.fbResCardFare.op, foEqual);
             EXPECT_EQ(t.fbResCardNo.op, foNotEqual);
             EXPECT_EQ(t.neResCardNoTo.text, u"9"_s);
             EXPECT_EQ(t.cbResCycle.entries.size(), 2);
             // A fatal assertion guards the at(0) that follows. It leaves only this lambda, so the
             // stream and reload steps of the case still run and report.
             ASSERT_EQ(t.cbRegion.entries.size(), 1);
             EXPECT_EQ(t.cbRegion.entries.at(0).recNo, 5);
             ASSERT_EQ(t.cbHost.entries.size(), 1);
             EXPECT_EQ(t.cbHost.entries.at(0).recNo, 12);
             // None of the lists passed in by l3rcFrame contains Confirmed; its number 2 comes
             // from the frame's own choices.
             EXPECT_EQ(t.cbConfStatus.entries.at(0).recNo, 2);
             EXPECT_EQ(t.cbCheckActivities.value, 4);
             EXPECT_EQ(t.cbResBranch.recordNo, 3);
             EXPECT_EQ(t.fbResBranch.op, foEqual);
             EXPECT_EQ(t.edInvenNo.value, 5);
             EXPECT_EQ(t.fbInvenNo.op, foNotEqual);
             // The meal value belongs to category 4 though category 3 has no row.
             ASSERT_GE(t.ResCardMoreFieldItems.rows.size(), 4);
             // Stored rows are placed by category number less one, unlike the rows on screen:
             // category 4 is at index 3, and the unshown category 3 keeps its place at index 2
             // without an operator.
             EXPECT_EQ(t.ResCardMoreFieldItems.rows.at(3).text, u"VEG"_s);
             EXPECT_EQ(t.ResCardMoreFieldItems.rows.at(2).op, foNoOp);
             EXPECT_EQ(t.ResMoreFieldItems.rows.at(0).op, foIsNotBlank);
             EXPECT_EQ(t.cbSPProvider.text, u"Hil"_s);
         }},
        {"does NOT have, the narrower operators and lists", false,
         [](Frame &f) {
             f.cbMainFilterType->setCurrentIndex(2);
             f.fbTripName->SetFieldOp(foContains);
             f.edTripName->setText(u"Alps"_s);
             f.fbRegionOfTrip->SetFieldOp(foInAny);
             f.cbRegionOfTrip->setText(u"Paris,Rome"_s);
             f.cbCheckActivities->setCurrentIndex(3); // "Has closed Reminders"
             // Index 1 is a choice this filter type can keep for smoking, whereas index 2 would be
             // reset, as the test on lost choices shows.
             f.cbSPSmoking->setCurrentIndex(1);
             f.cbPulledFromInv->setCurrentIndex(1);
             f.fbInvenDtlNo->SetFieldOp(foEqual);
             f.edInvenDtlNo->SetValue(8);
             f.fbResvFare->SetFieldOp(foEqual);
             f.edResvFareFrom->SetValue(1);
         },
         [](const TResCardTabBuffer2 &t) {
             EXPECT_EQ(t.cbMainFilterType.value, 2);
             // The tab stores the meaning of the choice, not its position. "Has closed Reminders"
             // stands at index 3 of the list for this filter type and is stored as 5, while under
             // "does have" index 4 was stored as 4.
             EXPECT_EQ(t.cbCheckActivities.value, 5);
             EXPECT_EQ(t.fbRegionOfTrip.op, foInAny);
             EXPECT_EQ(t.cbRegionOfTrip.entries.size(), 2);
             EXPECT_EQ(t.fbTripName.op, foContains);
             EXPECT_EQ(t.edInvenDtlNo.value, 8);
             EXPECT_EQ(t.edResvFareFrom.text, u"1"_s);
         }},
        {"always included in the res card manager", true,
         [](Frame &f) {
             f.fbTripLocator->SetFieldOp(foEqual);
             f.edTripLocator->setText(u"LOC1"_s);
             f.fbResBranch->SetFieldOp(foIsBlank);
         },
         [](const TResCardTabBuffer2 &t) {
             // The fill step never touches the filter type. An always-included frame saves 1,
             // "does have", by itself, since its user has no box to choose with.
             EXPECT_EQ(t.cbMainFilterType.value, 1);
             EXPECT_EQ(t.edTripLocator.text, u"LOC1"_s);
             EXPECT_EQ(t.fbResBranch.op, foIsBlank);
         }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Both the frame and the buffers have to be told that the tab is always included; a
        // mismatch would test a combination the case doesn't mean.
        auto first = l3rcFrame({}, c.alwaysInclude);
        c.fill(*first);
        L3rcBuffer buffer(c.alwaysInclude);
        first->SaveToBuffer(buffer);
        c.check(buffer.tab);

        // A second buffer with its own untouched tab, so whatever the new frame shows can only
        // have come out of the stream.
        L3rcBuffer streamed(c.alwaysInclude);
        streamed.LoadFromStream(buffer.SaveToStream());
        // Made without the always-include flag even where the case has it. LoadFromBuffer has to
        // take the flag over from the tab, which the checks on AlwaysInclude and the hidden type
        // box verify.
        auto second = l3rcFrame();
        second->LoadFromBuffer(streamed);
        // Comparing named texts, not a single verdict, makes a failure print the control that
        // differs.
        EXPECT_EQ(l3rcControls(*second), l3rcControls(*first));
        EXPECT_EQ(second->AlwaysInclude(), c.alwaysInclude);
        EXPECT_EQ(second->cbMainFilterType->isHidden(), c.alwaysInclude);
        EXPECT_FALSE(second->gbMainResCard->isHidden());
        // Loading sets many controls, yet it must not count as a change by the user.
        EXPECT_FALSE(second->FilterChanged());
    }
}

// Covers the two ends of an unused criterion: a frame with no filter type saves nothing, and a
// value whose operator doesn't need it is emptied and locked.
TEST_F(L3ResCardFrameTest, an_empty_frame_leaves_the_tab_in_its_initial_state_and_locks_values_without_operator)
{
    auto frame = l3rcFrame();
    EXPECT_TRUE(frame->gbMainResCard->isHidden());
    EXPECT_TRUE(frame->edTripName->isReadOnly());
    frame->cbMainFilterType->setCurrentIndex(1);
    EXPECT_FALSE(frame->gbMainResCard->isHidden());
    // Going to type 1 and back to 0 must leave no trace, so the tab is expected in its initial
    // state although the group was opened in between.
    frame->cbMainFilterType->setCurrentIndex(0);
    L3rcBuffer buffer;
    frame->SaveToBuffer(buffer);
    EXPECT_TRUE(buffer.tab.IsInitialState(false));

    frame->fbTripName->SetFieldOp(foEqual);
    frame->edTripName->setText(u"Alps"_s);
    // Moves from an operator with a value to one without. "Alps" has to disappear from the edit
    // here, or the tab would carry a value its operator doesn't use.
    frame->fbTripName->SetFieldOp(foIsNotBlank);
    EXPECT_TRUE(frame->edTripName->isReadOnly());
    EXPECT_TRUE(frame->edTripName->text().isEmpty());
    // The same buffer is written a second time, now with an operator. The filter type is still 0
    // at this point, and the operator reaches the tab all the same.
    frame->SaveToBuffer(buffer);
    EXPECT_EQ(buffer.tab.fbTripName.op, foIsNotBlank);
    EXPECT_TRUE(buffer.tab.edTripName.text.isEmpty());
    EXPECT_TRUE(frame->FilterChanged());
}

// Each case makes its choice under "does have" and then switches to "does NOT have". A choice the
// new type lacks falls back to the blank index 0 with one message; a choice it still has stays,
// identified by its text because its position may differ.
TEST_F(L3ResCardFrameTest, does_not_have_resets_the_choices_it_cannot_offer_and_says_so_once)
{
    using Frame = TfrL3ProfFilterResCard;
    struct Case
    {
        const char *name;
        std::function<void(Frame &)> choose;
        bool resets;
        std::function<void(Frame &)> check;
    };
    const Case cases[] = {
        {"non-smoking", [](Frame &f) { f.cbSPSmoking->setCurrentIndex(2); }, true,
         [](Frame &f) { EXPECT_EQ(f.cbSPSmoking->currentIndex(), 0); }},
        {"smoking", [](Frame &f) { f.cbSPSmoking->setCurrentIndex(1); }, false,
         [](Frame &f) { EXPECT_EQ(f.cbSPSmoking->currentText(), u"Smoking"_s); }},
        {"not have open reminders, blank again after switching back",
         [](Frame &f) { f.cbCheckActivities->setCurrentIndex(4); }, true,
         [](Frame &f) {
             EXPECT_EQ(f.cbCheckActivities->currentIndex(), 0);
             // Switching back restores the full list of seven entries but not the lost choice, so
             // the box stays blank.
             f.cbMainFilterType->setCurrentIndex(1);
             EXPECT_EQ(f.cbCheckActivities->currentIndex(), 0);
             EXPECT_EQ(f.cbCheckActivities->count(), 7);
         }},
        {"has open reminders keeps its meaning", [](Frame &f) { f.cbCheckActivities->setCurrentIndex(3); }, false,
         [](Frame &f) { EXPECT_EQ(f.cbCheckActivities->currentText(), u"Has open Reminders"_s); }},
        {"two lost choices",
         [](Frame &f) {
             // Two boxes lose their choice in a single switch. The expected list still has one
             // message, which proves that it is given per switch and not per box.
             f.cbCheckBookings->setCurrentIndex(2);
             f.cbPulledFromInv->setCurrentIndex(2);
         },
         true,
         [](Frame &f) {
             EXPECT_EQ(f.cbCheckBookings->currentIndex(), 0);
             EXPECT_EQ(f.cbPulledFromInv->currentIndex(), 0);
         }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        auto frame = l3rcFrame();
        frame->cbMainFilterType->setCurrentIndex(1);
        c.choose(*frame);
        // Created after the choices and just before the switch, so it records only what the switch
        // itself reports.
        RecordingMessagePresenter messages;
        frame->cbMainFilterType->setCurrentIndex(2);
        EXPECT_EQ(messages.informations, c.resets ? QStringList{l3rcResetMessage} : QStringList{});
        c.check(*frame);
    }
}

// Compares the complete operator list of three boxes. Destination is the same under both types,
// the inventory record loses NOT Equal under "does NOT have", and a branch limit narrows the
// branch box under either type.
TEST_F(L3ResCardFrameTest, operators_offered_follow_the_filter_type_and_the_login_branches)
{
    struct Case
    {
        const char *name;
        QStringList branchesAllowed;
        int filterType;
        // Returns the box from the frame passed in, because the loop builds a new frame for each
        // case and a stored pointer would belong to an earlier one.
        std::function<TFieldOpBox *(TfrL3ProfFilterResCard &)> box;
        QStringList items;
    };
    const auto destination = [](TfrL3ProfFilterResCard &f) { return f.fbRegionOfTrip; };
    const auto branch = [](TfrL3ProfFilterResCard &f) { return f.fbResBranch; };
    const auto inventoryNo = [](TfrL3ProfFilterResCard &f) { return f.fbInvenNo; };
    const QString equal = u"Is Equal to"_s;
    const QStringList destinationItems{QString(),           equal,         u"Is Equal to Any"_s,
                                       u"Less than or Equal to"_s, u"Greater than or Equal to"_s,
                                       u"Less than"_s,        u"Greater than"_s, u"Starts With"_s,
                                       u"Contains"_s,         u"Is BLANK"_s};
    // With a branch limit only the blank entry and "Is Equal to" remain. NOT Equal, BLANK and NOT
    // BLANK would describe res cards by what the allowed branches are not, so they are withheld.
    const Case cases[] = {
        {"destination, does have", {}, 1, destination, destinationItems},
        {"destination, does NOT have", {}, 2, destination, destinationItems},
        {"branch, any branch", {}, 1, branch, {QString(), equal, u"NOT Equal to"_s, u"Is BLANK"_s, u"Is NOT BLANK"_s}},
        {"branch, limited, does have", {u"3"_s}, 1, branch, {QString(), equal}},
        {"branch, limited, does NOT have", {u"3"_s}, 2, branch, {QString(), equal}},
        {"inventory record, does have", {}, 1, inventoryNo, {QString(), equal, u"NOT Equal to"_s}},
        {"inventory record, does NOT have", {}, 2, inventoryNo, {QString(), equal}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        auto frame = l3rcFrame(c.branchesAllowed);
        frame->cbMainFilterType->setCurrentIndex(c.filterType);
        EXPECT_EQ(l3rcItems(c.box(*frame)), c.items);
    }
    // The limit holds again after the frame is cleared.
    auto limited = l3rcFrame({u"3"_s});
    // l3rcFrame has already reset the frame once; this further call checks that clearing doesn't
    // bring the full operator list back.
    limited->ResetFrame();
    EXPECT_EQ(l3rcItems(limited->fbResBranch), (QStringList{QString(), equal}));
}

TEST_F(L3ResCardFrameTest, dependent_groups_regions_and_an_inventory_filter_without_its_choice)
{
    auto frame = l3rcFrame();
    frame->cbMainFilterType->setCurrentIndex(1);
    EXPECT_TRUE(frame->gbInvoiced->isHidden());
    frame->cbCheckBookings->setCurrentIndex(1);
    EXPECT_FALSE(frame->gbInvoiced->isHidden());
    // Only index 1 opens the invoiced group. Index 2 is a choice as well, so the group must follow
    // the particular choice and not merely the box being filled.
    frame->cbCheckBookings->setCurrentIndex(2);
    EXPECT_TRUE(frame->gbInvoiced->isHidden());

    frame->cbRegion->setText(u"Asia"_s);
    EXPECT_EQ(frame->cbRegionOfTrip->Items().texts(), QStringList{u"Tokyo"_s});
    // The handler takes the list by reference, so a named variable is needed even though its
    // content plays no part.
    QStringList unused;
    // Calls the label's handler directly instead of going through a lookup dialog. The three
    // destinations afterwards are the answer for a number other than 5 or 6, which shows that Asia
    // no longer limits the list.
    frame->lbResRegion->OnMasterReturn()(frame->lbResRegion, unused);
    EXPECT_EQ(frame->cbRegionOfTrip->Items().texts(), (QStringList{u"Paris"_s, u"Rome"_s, u"Tokyo"_s}));

    // Fills the tab by hand with an inventory criterion but leaves the choice that opens the
    // inventory group unset. Loading has to supply "Yes" itself, otherwise the INV9 criterion
    // would be active but out of sight.
    L3rcBuffer buffer;
    buffer.tab.cbMainFilterType.value = 1;
    buffer.tab.fbInventoryID.op = foStartsWith;
    buffer.tab.edInventoryID.text = u"INV9"_s;
    auto loaded = l3rcFrame();
    loaded->LoadFromBuffer(buffer);
    EXPECT_EQ(loaded->cbPulledFromInv->currentText(), u"Yes"_s);
    EXPECT_FALSE(loaded->gInventory->isHidden());
    EXPECT_EQ(loaded->edInventoryID->text(), u"INV9"_s);
}

/// The res card manager's query form as far as a frame asks it: the manager it serves.
class L3rcResCardForm : public TfmBaseQuery
{
public:
    void ReadControlsFromDataset(DataSet &) override {}
    void WriteControlsToDataset(DataSet &, qint64) override {}

protected:
    // The frame learns from this buffer that it serves the res card manager. The tests save into
    // buffers they create themselves, so the empty login used here puts no limit on, or takes one
    // off, any result.
    std::unique_ptr<TManagerQueryBuffer> CreateQueryBuffer() override
    {
        return std::make_unique<TRescardManagerQueryL3Buffer>(ManagerLogin{});
    }
    void ShowActiveTab(QWidget *) override {}
};

/**
 * Agency 1 on a real session: branches 1 and 2, agent Ann (900), clients
 * Adams (101, branch 1) and Baker (102, branch 2), each with a res card to
 * "Rome": 7101 in branch 1 and 7102 in branch 2.
 */
class L3ResCardDatabaseTest : public CacheSessionFixture
{
protected:
    // A static function hides the one of the base class, so the base version has to be called
    // explicitly. Registration follows once for the whole suite.
    static void SetUpTestSuite()
    {
        CacheSessionFixture::SetUpTestSuite();
        // The managers' columns are the groups their features register at start-up.
        RegisterProfilesClient();
        RegisterRescardsClient();
    }
    // Rows are written with "update or insert ... matching", so a row that already exists is
    // brought to these values instead of causing a key error. Branches come first, then profiles,
    // then res cards, because each refers to the ones before.
    void SetUp() override
    {
        CacheSessionFixture::SetUp();
        startSession(1);
        for (const char *branch : {"1, 'Downtown', 'DT'", "2, 'Uptown', 'UT'"})
            run(u"update or insert into BRANCH (BRANCHNO, NAME, BRANCHID, SORTNO, AGENCY_LINKNO) values ("_s
                + QString::fromLatin1(branch) + u", 1, 1) matching (BRANCHNO)"_s);
        // Ann precedes the two clients since both name 900 as their primary agent; she has none
        // herself.
        for (const char *profile : {"900, 'A', 'Ann', null, 1", "101, 'I', 'Adams', 900, 1", "102, 'I', 'Baker', 900, 2"})
            run(u"update or insert into PROFILE (PROFILENO, PROFILETYPE_LINKCODE, NAME, PRIMARYAGENT_LINKNO, "
                "BRANCH_LINKNO, AGENCY_LINKNO) values ("_s
                + QString::fromLatin1(profile) + u", 1) matching (PROFILENO)"_s);
        for (const char *card : {"7101, 101, 1", "7102, 102, 2"})
            run(u"update or insert into RESCARD (RESCARDNO, PROFILE_LINKNO, BRANCH_LINKNO, CREATEAGENT_LINKNO, "
                "TRIPTITLE, AGENCY_LINKNO) values ("_s
                + QString::fromLatin1(card) + u", 900, 'Rome', 1) matching (RESCARDNO)"_s);
    }
    // The form goes first because its frame holds a plain pointer to the profile lookup, then the
    // lookup, and the session it was made from last.
    void TearDown() override
    {
        m_form.reset();
        m_profiles.reset();
        CacheSessionFixture::TearDown();
    }

    // Replaces the session's cache by one whose login is prepared by the given function, captured
    // by value because the cache may call it later. Call it before resCardManagerFrame, which
    // reads the login and the branches from this cache.
    void makeCacheFor(std::function<void(TLoginSecurity &)> set)
    {
        m_cache = makeCache({{TKSCache::Item::MyLogin, [set] {
                                  auto login = std::make_unique<TLoginSecurity>();
                                  set(*login);
                                  return TKSCache::made<TLoginSecurity>(std::move(login));
                              }}});
    }

    /// The frame on the res card manager's form: the login's branches and the profile look-up of the session.
    TfrL3ProfFilterResCard &resCardManagerFrame()
    {
        m_form = std::make_unique<L3rcResCardForm>();
        m_profiles = CreateClientDM<TdmSelectProfileClient>(m_factory->dmDBConnection());
        // Neither this function nor TearDown deletes the frame: it belongs to the form given as
        // its parent and goes with it.
        auto *frame = new TfrL3ProfFilterResCard(m_form.get());
        ResCardFilterSources sources;
        sources.branches = &m_cache->dmSelectBranch().opBranchCache();
        sources.branchesAllowed = m_cache->MyLogin().BranchesAllowed();
        sources.profileLookup = m_profiles.get();
        frame->SetSources(sources);
        frame->SetAlwaysInclude(true);
        frame->DoOnCreateFrame();
        frame->ResetFrame();
        return *frame;
    }

    /// The res cards of agency 1 the buffer's statement finds.
    static QList<qint64> resCardsOf(ResCardManagerSqlBuffer &b)
    {
        const auto columns = TKSPColList::Make<TResCardManagerColList>();
        TKSPlusSQLGenerator g;
        // Both fields must name the res card manager before BuildSQL, since the statement is built
        // for the manager given here.
        g.OriginalManagerType = omtResCard;
        g.ManagerOverride = moResCard;
        b.BuildSQL(g, nullptr, false, columns.get(), false);
        // Added after BuildSQL and before Evaluate, so it joins the conditions of the filter and
        // keeps res cards of other agencies out of the result.
        g.Where().Add(u"RC.AGENCY_LINKNO=1"_s);
        g.Evaluate();
        FbTransaction t(database(), {.readOnly = true});
        FbStatement s(database(), t, g.SQLText());
        s.execute(t);
        QList<qint64> keys;
        // A res card may come back on more than one row; its number is kept once. Sorting
        // afterwards frees the comparison from the order the database returns.
        while (s.next())
            if (!keys.contains(s.value(u"RESCARDNO"_s).toLongLong()))
                keys << s.value(u"RESCARDNO"_s).toLongLong();
        std::sort(keys.begin(), keys.end());
        return keys;
    }

    std::unique_ptr<TdmSelectProfileClient> m_profiles;
    std::unique_ptr<L3rcResCardForm> m_form;
};

// Checks the branch limit in two places: the frame offers branch 1 alone, and a statement run
// under the limited login finds only 7101 even when the filter names no branch.
TEST_F(L3ResCardDatabaseTest, a_user_limited_to_branch_one_gets_no_res_card_of_branch_two_through_the_frame)
{
    makeCacheFor([](TLoginSecurity &login) {
        login.SetBranchesAllowed({u"1"_s});
        login.SetUseBranchRestrictions(true);
    });
    TfrL3ProfFilterResCard &frame = resCardManagerFrame();
    EXPECT_TRUE(frame.cbMainFilterType->isHidden());
    EXPECT_EQ(l3rcItems(frame.fbResBranch), (QStringList{QString(), u"Is Equal to"_s}));
    // Entries with a negative number are not branches, so they are skipped before comparing.
    QList<qint64> offered;
    for (int i = 0; i < frame.cbResBranch->count(); ++i)
        if (frame.cbResBranch->BranchNos(i) >= 0)
            offered << frame.cbResBranch->BranchNos(i);
    EXPECT_EQ(offered, QList<qint64>{1});

    frame.fbTripName->SetFieldOp(foEqual);
    frame.edTripName->setText(u"Rome"_s);
    // The limit is set up a second time because the login in the cache steers the frame while this
    // one steers the buffers that build the statement.
    ManagerLogin limited;
    limited.permissions.SetAllowedBranches({1});
    limited.permissions.SetUseBranchRestrictions(true);
    // The filter saved here has only the trip name, and both res cards are called "Rome". Any
    // difference between the two runs below therefore comes from the login and not from the
    // filter.
    TRescardManagerQueryL3Buffer edited(limited);
    frame.SaveToBuffer(edited);
    const QByteArray stream = edited.SaveToStream();

    ResCardManagerSqlBuffer run(limited);
    run.LoadFromStream(stream);
    EXPECT_EQ(resCardsOf(run), QList<qint64>{7101});
    // The same filter without the limit finds the res card of the other branch too.
    ResCardManagerSqlBuffer open{ManagerLogin{}};
    open.LoadFromStream(stream);
    EXPECT_EQ(resCardsOf(open), (QList<qint64>{7101, 7102}));

    // Now the permitted branch is also chosen in the frame, and the filter goes straight into the
    // SQL buffer without a stream. The result must stay at 7101.
    frame.fbResBranch->SetFieldOp(foEqual);
    frame.cbResBranch->SetCurrentBranchNo(1);
    ResCardManagerSqlBuffer branchOne(limited);
    frame.SaveToBuffer(branchOne);
    EXPECT_EQ(resCardsOf(branchOne), QList<qint64>{7101});
}

// The restriction and the default agent together leave a single possible agent, 900. The res card
// manager's frame must then preset it and lock both operator and value.
TEST_F(L3ResCardDatabaseTest, a_user_limited_to_own_res_cards_with_one_agent_has_the_agent_fixed_and_locked)
{
    makeCacheFor([](TLoginSecurity &login) {
        login.SetFlag(TLoginSecurity::Restriction::ViewOwnResCardsOnly, true);
        login.SetDefAgentProfile_LinkNo(900);
    });
    TfrL3ProfFilterResCard &frame = resCardManagerFrame();
    EXPECT_EQ(frame.fbAgent->GetFieldOp(), foEqual);
    EXPECT_FALSE(frame.fbAgent->isEnabled());
    EXPECT_FALSE(frame.cbAgent->isEnabled());
    EXPECT_EQ(frame.cbAgent->ProfileNo(), 900);

    // On the profile manager's form the same login picks its agent freely.
    auto profileFrame = std::make_unique<TfrL3ProfFilterResCard>();
    // No form, no sources and no always-include flag, but the login in the cache is unchanged. A
    // free agent box shows that the lock depends on where the frame is used and not on the login
    // alone.
    profileFrame->SetSources({});
    profileFrame->DoOnCreateFrame();
    profileFrame->ResetFrame();
    EXPECT_TRUE(profileFrame->fbAgent->isEnabled());
    EXPECT_EQ(profileFrame->fbAgent->GetFieldOp(), foNoOp);
}

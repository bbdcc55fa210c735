/*
 * Exercises the res card tab of a query manager from outside: its values are saved, loaded, judged
 * and turned into summary lines, and the result is compared with what went in. ResCardBuffer
 * supplies the manager, and its type matters: under omtResCard the tab is always included, under
 * omtProfile a filter type has to be chosen first. Whole tabs are compared through streamOf, so
 * two count as equal when they write the same bytes. In the row form a control ID is 16000 plus
 * the tag of its value. The last test needs no manager and works on MoreFieldRows directly.
 */
#include "rescardfilterbuffer.h"

#include "data/dataset/dataset.h"
#include "data/dataset/field.h"
#include "data/userpermissions.h"
#include "features/query/model/filerstream.h"
#include "platform/exception.h"
#include "stubmanagerbuffer.h"

#include <gtest/gtest.h>

#include <functional>

using namespace Qt::StringLiterals;
using rescardfilter::ResCardBuffer;

namespace {

QByteArray streamOf(const TResCardTabBuffer2 &tab)
{
    // The writer appends to this local array, so the returned bytes hold just what the one save
    // call wrote.
    QByteArray bytes;
    TFilerWriter writer(bytes);
    tab.SaveControlsToStream(writer);
    return bytes;
}

/// Every value away from its initial state, each with a value of its own.
void fillEveryValue(TResCardTabBuffer2 &tab)
{
    // The first cast that succeeds decides the kind, so a kind derived from another one listed
    // here has to be tested ahead of its base. Most fillers work the tag into the value, so that
    // two values swapped on the way show up as a difference: tag 37 gives operator 8, whole number
    // 1037, text "T37" and amount "3700". A kind without a branch ends in FAIL, which records the
    // failure and leaves this function at once, with the remaining values unfilled.
    for (const auto &value : tab.Values().values()) {
        const int tag = value->Tag();
        if (auto *op = dynamic_cast<TabValues::Op *>(value.get()))
            op->op = TFieldOperation(1 + tag % 10);
        else if (auto *whole = dynamic_cast<TabValues::Whole *>(value.get()))
            whole->value = 1000 + tag;
        else if (auto *index = dynamic_cast<TabValues::Index *>(value.get()))
            index->value = 1;
        else if (auto *date = dynamic_cast<TabValues::Date *>(value.get()))
            date->SetDate(QDate(2024, 1, 1).addDays(tag));
        else if (auto *text = dynamic_cast<TabValues::Text *>(value.get()))
            text->text = u"T"_s + QString::number(tag);
        else if (auto *number = dynamic_cast<TabValues::Number *>(value.get()))
            number->text = QString::number(100 * tag);
        else if (auto *record = dynamic_cast<TabValues::RecordNo *>(value.get())) {
            record->recordNo = tag;
            record->text = u"R"_s + QString::number(tag);
        } else if (auto *lookup = dynamic_cast<TabValues::Lookup *>(value.get())) {
            lookup->objectNo = tag;
            lookup->text = u"L"_s + QString::number(tag);
        } else if (auto *checks = dynamic_cast<TabValues::CheckList *>(value.get())) {
            // Ticks entries 0, 2, 4 and so on. The alternating pattern makes a list that comes
            // back shifted by one differ from the original, which an all-ticked list would not.
            for (int i = 0; i < checks->checked.size(); i += 2)
                checks->checked[i] = true;
        } else if (auto *list = dynamic_cast<TabValues::OpCombo *>(value.get())) {
            // Two entries with different numbers, tag and tag + 1000, so that losing one or
            // changing their order is noticed as well.
            list->mode = 1;
            list->Add(u"E"_s + QString::number(tag), tag);
            list->Add(u"F"_s + QString::number(tag), tag + 1000);
        } else if (auto *rows = dynamic_cast<TabValues::MoreFieldRows *>(value.get())) {
            // Index 1 relies on the manager having set up at least two more-field categories, as
            // ResCardBuffer does in its constructor.
            rows->rows[1].op = foContains;
            rows->rows[1].text = u"M"_s + QString::number(tag);
        } else
            FAIL() << "a value kind without a filler: " << value->Name().toStdString();
    }
    // Set after the loop because the loop covers these two as well and its values must not stand.
    // Without a chosen filter type the criteria are not written as rows, and the row half of the
    // round trip would have nothing to compare.
    tab.cbMainFilterType.value = 1;
    tab.cbPulledFromInv.value = 1;
}

} // namespace

// Sends one filled tab down two separate paths, the stream and the control rows, and expects both
// copies to write the same bytes as the source.
TEST(ResCardTabBuffer, every_value_round_trips_through_the_stream_and_the_control_rows)
{
    // Both manager types are needed, since the always included tab leaves its filter type out and
    // so has a different layout.
    for (const TOriginalManagerType type : {omtProfile, omtResCard}) {
        SCOPED_TRACE(int(type));
        ResCardBuffer source(type);
        // Pins the number of values the tab registers. Whoever adds or removes one has to change
        // this figure, and should check at the same time that fillEveryValue reaches the new
        // value.
        ASSERT_EQ(source.tab.Values().values().size(), 138u);
        fillEveryValue(source.tab);
        const QByteArray written = streamOf(source.tab);

        ResCardBuffer fromStream(type);
        TFilerReader reader(written);
        fromStream.tab.ReadControlsFromStream(reader);
        // Equal bytes alone would not reveal data left unread at the end of the stream, hence the
        // separate check that the reader used it up.
        EXPECT_TRUE(reader.AtEnd());
        EXPECT_EQ(streamOf(fromStream.tab), written);

        DataSet controls;
        stubmanager::CreateControls(controls);
        source.tab.SaveControlsToDataSet(controls, 7);
        for (controls.first(); !controls.eof(); controls.next()) {
            const qint64 id = controls.fieldByName(u"CONTROLID"_s).asLargeInt();
            // Both bounds are exclusive: 16000 would mean tag 0, which belongs to no value, and
            // 17000 lies past this tab's range.
            EXPECT_TRUE(id > 16000 && id < 17000) << id;
        }
        ResCardBuffer fromRows(type);
        // The loop above left the data set at its end, so it has to be rewound before the rows can
        // be read.
        controls.first();
        fromRows.tab.ReadControlsFromDataSet(controls);
        EXPECT_TRUE(controls.eof());
        EXPECT_EQ(streamOf(fromRows.tab), written);
    }
}

TEST(ResCardTabBuffer, always_included_tab_keeps_its_filter_type_out_of_stream_and_rows)
{
    ResCardBuffer manager(omtResCard);
    // Nobody has chosen anything yet: being always included is enough to start the tab at filter
    // type 1, while the profile's tab starts at 0.
    EXPECT_EQ(manager.tab.cbMainFilterType.value, 1);
    ResCardBuffer profile(omtProfile);
    EXPECT_EQ(profile.tab.cbMainFilterType.value, 0);
    // Both tabs get the same smoking choice, and the profile's filter type is raised to the 1 the
    // other already has. The two then differ in nothing but whether that type is written.
    manager.tab.cbSPSmoking.value = 2;
    profile.tab.cbSPSmoking.value = 2;
    profile.tab.cbMainFilterType.value = 1;
    // The profile's tab leads with its filter type: one integer more.
    EXPECT_EQ(streamOf(profile.tab).size(), streamOf(manager.tab).size() + 2);

    DataSet controls;
    stubmanager::CreateControls(controls);
    manager.tab.SaveControlsToDataSet(controls, 1);
    for (controls.first(); !controls.eof(); controls.next())
        EXPECT_NE(controls.fieldByName(u"CONTROLID"_s).asInteger(), 16104);
    // Guards the loop before it, which would pass without checking anything if no rows had been
    // written.
    EXPECT_GT(controls.recordCount(), 0);

    // The opposite case: a criterion is set but the filter type is still 0. Only one row comes
    // out, and the smoking choice is not it.
    ResCardBuffer none(omtProfile);
    DataSet empty;
    stubmanager::CreateControls(empty);
    none.tab.cbSPSmoking.value = 2; // written only once a filter type is chosen
    none.tab.SaveControlsToDataSet(empty, 1);
    EXPECT_EQ(empty.recordCount(), 1);
}

TEST(ResCardTabBuffer, saved_views_load_as_their_rows_say)
{
    using stubmanager::AddControl;
    struct Case
    {
        const char *label;
        std::function<void(DataSet &)> rows;
        std::function<void(const TResCardTabBuffer2 &)> check;
    };
    // Each case adds rows by hand, loads them into a fresh profile tab and looks at the outcome.
    // Where the filter type has no row of its own, the load derives it from the criteria: an
    // inventory ID or detail number makes it 1, while a smoking choice of 0 is no criterion and
    // leaves it at 0.
    const Case cases[] = {
        {"an old view with only an inventory ID is pulled from inventory",
         [](DataSet &ds) {
             // Operator and text only, with no row for the pulled-from-inventory choice. The load
             // has to set that choice to 1 itself, besides the filter type.
             AddControl(ds, u"FBINVENTORYID"_s, 16100, {}, foContains);
             AddControl(ds, u"EDINVENTORYID"_s, 16097, u"GRP"_s, 0);
         },
         [](const TResCardTabBuffer2 &t) {
             EXPECT_EQ(t.cbPulledFromInv.value, 1);
             EXPECT_EQ(t.cbMainFilterType.value, 1);
             EXPECT_EQ(t.edInventoryID.text, u"GRP"_s);
         }},
        {"an unknown tag and tag 0 are stepped over, the region operator is restored",
         [](DataSet &ds) {
             AddControl(ds, u"CBRCMAINFILTERTYPE"_s, 16104, {}, 2);
             // Tag 113 and tag 0 belong to no value. They stand between two good rows, so the
             // region operator after them proves that the load goes on past them.
             AddControl(ds, u"ANYTHING"_s, 16113, u"x"_s, 3);
             AddControl(ds, u"ZERO"_s, 16000, {}, 0);
             AddControl(ds, u"FBREGION"_s, 16132, {}, foInAny);
         },
         [](const TResCardTabBuffer2 &t) {
             EXPECT_EQ(t.cbMainFilterType.value, 2);
             EXPECT_EQ(t.fbRegion.op, foInAny);
         }},
        {"no criterion and no filter type stays at none",
         [](DataSet &ds) { AddControl(ds, u"CBSPSMOKING"_s, 16037, {}, 0); },
         [](const TResCardTabBuffer2 &t) { EXPECT_EQ(t.cbMainFilterType.value, 0); }},
        {"an inventory detail number survives the rows",
         [](DataSet &ds) {
             AddControl(ds, u"CBPULLEDFROMINV"_s, 16130, {}, 1);
             AddControl(ds, u"FBINVENDTLNO"_s, 16102, {}, foEqual);
             AddControl(ds, u"EDINVENDTLNO"_s, 16099, {}, 4321);
         },
         [](const TResCardTabBuffer2 &t) {
             EXPECT_EQ(t.edInvenDtlNo.value, 4321);
             EXPECT_EQ(t.cbMainFilterType.value, 1);
         }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.label);
        ResCardBuffer b(omtProfile);
        DataSet controls;
        stubmanager::CreateControls(controls);
        c.rows(controls);
        controls.first();
        b.tab.ReadControlsFromDataSet(controls);
        // Reaching the end shows that rows the tab does not know are passed over and do not stop
        // the load.
        EXPECT_TRUE(controls.eof());
        c.check(b.tab);
    }
}

TEST(ResCardTabBuffer, agent_is_looked_up_again_and_a_missing_one_fails_the_load)
{
    ResCardBuffer b(omtProfile);
    // Stands in for the profile lookup: 12 is found, and another number throws as a missing
    // profile would.
    b.tab.AgentLookup = [](qint64 no) -> QString {
        if (no == 12)
            return u"Smith"_s;
        throw Exception(u"Profile not found"_s);
    };
    // Both rounds load into the same tab. After the first one it holds agent 12, so the -1
    // expected after the failed load means that the earlier agent is gone and that 13 was not kept
    // either.
    for (const qint64 agent : {12, 13}) {
        DataSet controls;
        stubmanager::CreateControls(controls);
        stubmanager::AddControl(controls, u"CBAGENT"_s, 16009, u"Old name"_s, double(agent));
        controls.first();
        if (agent == 12) {
            b.tab.ReadControlsFromDataSet(controls);
            // The row carries "Old name", yet the looked-up name wins, so a renamed agent shows
            // under the current name.
            EXPECT_EQ(b.tab.cbAgent.text, u"Smith"_s);
        } else {
            EXPECT_THROW(b.tab.ReadControlsFromDataSet(controls), Exception);
            EXPECT_EQ(b.tab.cbAgent.recordNo, -1);
        }
    }
}

// Set reports whether the operator was accepted. With branches 1 and 3 allowed, "not equal" is
// refused and "equal" passes; with an empty branch list "not equal" passes too.
TEST(ResCardTabBuffer, branch_operator_is_limited_under_branch_restrictions)
{
    ResCardBuffer limited(omtResCard, {u"1"_s, u"3"_s});
    EXPECT_FALSE(limited.tab.fbResBranch.Set(foNotEqual));
    EXPECT_TRUE(limited.tab.fbResBranch.Set(foEqual));
    ResCardBuffer free(omtResCard);
    EXPECT_TRUE(free.tab.fbResBranch.Set(foNotEqual));
}

TEST(ResCardTabBuffer, initial_state_and_invalid_operators)
{
    ResCardBuffer b(omtProfile);
    EXPECT_TRUE(b.tab.IsInitialState(false));
    b.tab.fbGroupID.op = foIsBlank; // its operator is not part of the test, its text is
    EXPECT_TRUE(b.tab.IsInitialState(true));
    b.tab.edGroupID.text = u"G1"_s;
    EXPECT_FALSE(b.tab.IsInitialState(true));

    // Whether an operator is valid depends on the filter type. Under type 2 "not equal" is
    // accepted for the trip start date but not for the service provider commission. Back under
    // type 1 the same two operators are valid again, though neither was touched.
    b.tab.cbMainFilterType.value = 2;
    b.tab.fbTripStartDt.op = foNotEqual;
    EXPECT_FALSE(b.tab.GetHasInvalidFieldOp());
    b.tab.fbServComm.op = foNotEqual;
    EXPECT_TRUE(b.tab.GetHasInvalidFieldOp());
    b.tab.cbMainFilterType.value = 1;
    EXPECT_FALSE(b.tab.GetHasInvalidFieldOp());
}

TEST(ResCardTabBuffer, summary_lines_read_as_the_filter_states)
{
    struct Case
    {
        const char *label;
        TOriginalManagerType type;
        std::function<void(TResCardTabBuffer2 &)> set;
        QStringList lines;
    };
    const QString in = u"        "_s;
    const Case cases[] = {
        {"filter type alone", omtProfile, [](auto &t) { t.cbMainFilterType.value = 2; },
         {u"Res Cards Filter Type: Does NOT Have Any Res Card Records"_s}},
        {"amounts in currency units, a zero bound absent", omtProfile,
         [](auto &t) {
             // Amounts are held in hundredths: "15000" reads as 150 and "10050" as 100.5. The
             // fare's upper bound of "0" counts as absent, which turns "equal" into "Greater than
             // or Equal to 150". The commission has both bounds and reads as a range.
             t.cbMainFilterType.value = 1;
             t.fbResCardFare.op = foEqual;
             t.edResCardFareFrom.text = u"15000"_s;
             t.edResCardFareTo.text = u"0"_s;
             t.fbServComm.op = foNotEqual;
             t.edServCommFrom.text = u"10050"_s;
             t.edServCommTo.text = u"20000"_s;
         },
         {u"Res Cards Filter Type: Does Have Res Card Records with the following criteria"_s,
          in + u"Res Card Confirmed Total Fare Greater than or Equal to 150"_s,
          in + u"Service Provider Total Commission Is NOT From 100.5 and 200"_s}},
        {"always included still indents; agent, region, outside invoicing", omtResCard,
         [](auto &t) {
             // No filter type line is expected here, but the criteria keep their indent. The
             // region is listed although its operator is foNoOp, because an entry in the list is
             // enough to make it a criterion.
             t.fbAgent.op = foEqual;
             t.cbAgent.recordNo = 12;
             t.cbAgent.text = u"Smith"_s;
             t.fbRegion.op = foNoOp;
             t.cbRegion.Add(u"Europe"_s, 4);
             t.cbInvOutKSP.value = 1;
         },
         {in + u"Res Card Agent Is Equal to \"Smith [12]\""_s, in + u"Res Card Region Is Equal to Any Europe"_s,
          in + u"Invoiced from outside of KS"_s}},
        {"invoiced with a from date only, a zero invoice number left out", omtProfile,
         [](auto &t) {
             // The date's text and day number are assigned directly, so both have to be given and
             // name the same day. The double space in the expected line is part of the text, as
             // lines are compared exactly.
             t.cbMainFilterType.value = 1;
             t.cbCheckBookings.value = 1;
             t.deInvDateFrom.text = u"2024-03-01"_s;
             t.deInvDateFrom.dayNumber = 45352;
             t.neInvNumFrom.text = u"0"_s;
         },
         {u"Res Cards Filter Type: Does Have Res Card Records with the following criteria"_s,
          in + u"Reservation has been Invoiced  Greater than or Equal to \"2024-03-01\""_s}},
        {"not pulled hides the inventory operators; a blank more field has no value", omtProfile,
         [](auto &t) {
             // Choice 2 means not pulled, so the inventory ID operator yields no line. Row 0 is
             // the Color category, and "is blank" prints no value after it.
             t.cbMainFilterType.value = 1;
             t.cbPulledFromInv.value = 2;
             t.fbInventoryID.op = foEqual;
             t.ResCardMoreFieldItems.rows[0].op = foIsBlank;
         },
         {u"Res Cards Filter Type: Does Have Res Card Records with the following criteria"_s,
          in + u"Res Cards Color Is BLANK"_s, in + u"Reservation has not been pulled from Inventory"_s}},
        {"allowed branches only where the res card manager builds", omtResCard, [](auto &) {},
         {in + u"Res Card Branch Is Equal to <1,3>"_s}},
        {"branches never show in the profile manager", omtProfile, [](auto &t) { t.cbMainFilterType.value = 1; },
         {u"Res Cards Filter Type: Does Have Res Card Records"_s}},
        {"indicator and booking status", omtProfile,
         [](auto &t) {
             // Lines follow the tab's own order, not the order of setting: the booking status
             // comes first although it is filled last. Two entries are joined by a comma and
             // quoted, a single one is not quoted.
             t.cbMainFilterType.value = 1;
             t.cbIndicator.Add(u"<none>"_s);
             t.cbIndicator.Add(u"Domestic"_s);
             t.cbConfStatus.Add(u"Confirmed"_s, 2);
         },
         {u"Res Cards Filter Type: Does Have Res Card Records with the following criteria"_s,
          in + u"Booking Status Is Equal to Any Confirmed"_s,
          in + u"Dom/Int'l Is Equal to Any \"<none>,Domestic\""_s}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.label);
        // The label steers the setup: only cases whose label contains "branch", in lower case, get
        // branches 1 and 3. Rewording a label can therefore change what its case tests.
        const bool branches = QByteArray(c.label).contains("branch");
        ResCardBuffer b(c.type, branches ? QStringList{u"1"_s, u"3"_s} : QStringList{});
        c.set(b.tab);
        SummaryLines lines;
        b.tab.FiltersToStrings(lines, false);
        EXPECT_EQ(lines.texts(), c.lines);
    }
}

TEST(ResCardTabBuffer, more_field_criteria_land_on_the_row_of_their_category)
{
    TabValues::MoreFieldRows rows(QStringLiteral("MoreFields"), 1);
    // The category at level 0 gets no row and no number, so Seat becomes category 2, not 3.
    // Category numbers start at 1, one above the row index.
    rows.SetCategories({{QStringLiteral("Anniversary"), 1}, {QStringLiteral("Hidden"), 0}, {QStringLiteral("Seat"), 1}});
    rows.Reset();
    ASSERT_EQ(rows.rows.size(), 2);

    struct Case
    {
        int catNo;
        TFieldOperation op;
        const char *text;
        qsizetype rowsAfter;
        const char *captionAfter;
    };
    // The cases share one set of rows and depend on their order: the third grows it from 2 to 5,
    // and the fourth expects to find 5. A null caption means that no row is looked up afterwards.
    const Case cases[] = {
        {0, foEqual, "ignored", 2, nullptr},           // no category: nothing changes
        {2, foStartsWith, "AISLE", 2, "Seat"},         // an existing row keeps its caption
        {5, foEqual, "GOLD", 5, "Label of five"},      // rows are added up to the category
        {1, foNoOp, "", 5, "Anniversary"},
    };
    for (const Case &c : cases) {
        // The label is passed in each case but is used only for the row just created for category
        // 5. Rows 3 and 4, added to fill the gap, stay without a caption.
        rows.SetCategory(c.catNo, c.op, QString::fromLatin1(c.text), QStringLiteral("Label of five"));
        EXPECT_EQ(rows.rows.size(), c.rowsAfter) << c.catNo;
        if (c.captionAfter) {
            const TabValues::MoreFieldRows::Row *row = rows.RowOfCategory(c.catNo);
            ASSERT_NE(row, nullptr) << c.catNo;
            EXPECT_EQ(row->caption, QString::fromLatin1(c.captionAfter));
            EXPECT_EQ(row->op, c.op);
            EXPECT_EQ(row->text, QString::fromLatin1(c.text));
        }
    }
    // With five rows, 0 and 6 lie just outside the valid numbers 1 to 5 and give null.
    EXPECT_EQ(rows.RowOfCategory(0), nullptr);
    EXPECT_EQ(rows.RowOfCategory(6), nullptr);
    EXPECT_TRUE(rows.RowOfCategory(3)->caption.isEmpty());

    // Clearing empties operators and texts but keeps the rows and their captions, and the extra
    // rows do not count as a departure from the initial state.
    rows.ClearCriteria();
    EXPECT_EQ(rows.rows.size(), 5);
    EXPECT_TRUE(rows.IsInitialState());
    EXPECT_EQ(rows.RowOfCategory(2)->caption, QStringLiteral("Seat"));
    EXPECT_TRUE(rows.RowOfCategory(5)->text.isEmpty());
}

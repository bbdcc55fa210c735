/*
 * Checks how the two-line quick filter and the tabbed level 3 dialog turn control input into an
 * inventory filter buffer and back. Tests set widgets, save, and read the result by tab class name
 * and control name through InventoryFilterBuffer. Persistence is checked by loading into a second
 * instance: the quick filter goes through a controls dataset, the dialog through a byte stream.
 * Both fixtures are built from the same sample lists, and each declares its message recorder
 * before the widget under test, so the recorder is constructed first and destroyed last.
 */
#include "features/inventory/ui/tfminvqueryl3.h"
#include "features/inventory/ui/tfrinvenfilterlevel1.h"

#include "data/dataset/dataset.h"
#include "data/dataset/field.h"
#include "features/inventory/client/inventoryfilterbuffer.h"
#include "features/query/model/controlsdataset.h"
#include "features/query/model/managerquerybuffer.h"
#include "features/query/model/tabbuffer.h"
#include "features/query/model/tabvalues.h"
#include "features/query/ui/saveviewdatasetfuncs.h"
#include "features/query/ui/tfieldopbox.h"
#include "ui/recordingmessagepresenter.h"
#include "ui/tvlprofileedit.h"
#include "ui/veloredits.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

// Tab class name that keys the general tab's values in the buffer; the quick filter's criteria are
// all looked up under it.
inline const QString InvGen = u"TInvGenTabBuffer"_s;

inline InvFilterLists inventoryFilterLists()
{
    InvFilterLists l;
    l.vendors = {{u"SKY AIR"_s, 200}};
    l.regions = {{QString(), 0}, {u"EUROPE"_s, 7}, {u"ASIA"_s, 8}};
    // ROME is listed twice and ahead of PARIS, so one list exercises both the removal of
    // duplicates and the sorting: the combo must end up with two entries, PARIS first.
    l.destinations = {u"ROME"_s, u"PARIS"_s, u"ROME"_s};
    l.groupNames = {u"SPRING TOUR"_s};
    return l;
}

/// The quick filter as the inventory manager makes it: created, then reset; shown offscreen.
class InvenFilterLevel1Test : public ::testing::Test
{
protected:
    InvenFilterLevel1Test() : frame(inventoryFilterLists(), nullptr)
    {
        frame.DoOnCreateFrame();
        frame.ResetFrame();
        // isVisible() is true only when the ancestors are shown as well, so without this call
        // shown() would return an empty list for any kind.
        frame.show();
    }

    using L1 = TfrInvenFilterLevel1;

    // Selects a kind by its caption and then calls UpdateFilter directly with that line's combo,
    // so the line is laid out for the new kind before the caller looks at it. A caption that is
    // not offered gives index -1 and clears the selection.
    void choose(L1::Line &line, L1::Kind kind)
    {
        line.cbFilter->setCurrentIndex(line.cbFilter->findText(L1::KindCaption(kind)));
        frame.UpdateFilter(line.cbFilter);
    }

    /// The names of the line's value controls and labels shown, in the line's order.
    QStringList shown(const L1::Line &line) const
    {
        QStringList names;
        for (QWidget *control : line.valueControls())
            if (control->isVisible())
                names << control->objectName();
        // The result is in alphabetical order of object names, so expected lists must be written
        // that way, for example dpResDateFrom2, dpResDateTo2, lbResDateTo2.
        names.sort();
        return names;
    }

    // Saves the frame into a newly made buffer on each call, so criteria from an earlier save
    // cannot show up in a later check. The caller owns the buffer.
    std::unique_ptr<TManagerQueryBuffer> saved()
    {
        auto buffer = InventoryFilterBuffer::Make();
        frame.SaveToBuffer(*buffer);
        return buffer;
    }

    // Returns the readable description that the buffer generates for its criteria, one entry per
    // line; callers join the lines to search them as a single text.
    static QStringList summary(TManagerQueryBuffer &buffer)
    {
        SummaryLines lines;
        buffer.GenComments(lines, false);
        return lines.texts();
    }

    static TFieldOperation op(TManagerQueryBuffer &buffer, const QString &name)
    {
        return InventoryFilterBuffer::Get<TabValues::Op>(buffer, InvGen, name).op;
    }

    RecordingMessagePresenter messages;
    TfrInvenFilterLevel1 frame;
};

TEST_F(InvenFilterLevel1Test, each_kind_shows_only_its_value_controls)
{
    EXPECT_EQ(frame.line1.cbFilter->currentText(), u"Travel Category"_s);
    EXPECT_EQ(frame.line2.cbFilter->currentText(), u"Date Reserved"_s);
    EXPECT_EQ(frame.line1.cbVenTypes->currentText(), QString());
    EXPECT_FALSE(frame.chIncExpiredInv->isChecked());
    EXPECT_EQ(frame.line1.cbFilter->count(), 15);
    EXPECT_EQ(frame.line1.cbVenTypes->count(), 7);

    // The captions do not map one to one to control names: Region shows cbNewRegion while
    // Destination shows cbRegion, and the end, utilization and expiration dates share the label
    // lbEndDtTo2.
    const struct
    {
        L1::Kind kind;
        QStringList controls;
    } cases[] = {
        {L1::kTravelCategory, {u"cbVenTypes2"_s}},
        {L1::kDateReserved, {u"dpResDateFrom2"_s, u"dpResDateTo2"_s, u"lbResDateTo2"_s}},
        {L1::kVendor, {u"vlVendor2"_s}},
        {L1::kServiceProvider, {u"cbServProvName2"_s}},
        {L1::kDuration, {u"edDurationFrom2"_s, u"edDurationTo2"_s, u"lbDurTo2"_s}},
        {L1::kEndDate, {u"dpEndDateFrom2"_s, u"dpEndDateTo2"_s, u"lbEndDtTo2"_s}},
        {L1::kUtilizationDate, {u"dpUtilDateFrom2"_s, u"dpUtilDateTo2"_s, u"lbEndDtTo2"_s}},
        {L1::kExpirationDate, {u"dpExpireFrom2"_s, u"dpExpireTo2"_s, u"lbEndDtTo2"_s}},
        {L1::kRegion, {u"cbNewRegion2"_s}},
        {L1::kDestination, {u"cbRegion2"_s}},
        {L1::kGroupID, {u"edGroupID2"_s}},
    };
    // The cases run one after another on the same line, so each also proves that the controls of
    // the kind before it were hidden again.
    for (const auto &c : cases) {
        SCOPED_TRACE(L1::KindCaption(c.kind).toStdString());
        choose(frame.line2, c.kind);
        EXPECT_EQ(shown(frame.line2), c.controls);
    }
    // The other line keeps its own kind's controls.
    EXPECT_EQ(shown(frame.line1), QStringList{u"cbVenTypes1"_s});
    // The destinations are offered once each, sorted; the regions with their numbers.
    EXPECT_EQ(frame.line1.cbRegion->count(), 2);
    EXPECT_EQ(frame.line1.cbRegion->itemText(0), u"PARIS"_s);
    // The region's number travels as the item data of the combo entry, so EUROPE must carry the 7
    // it has in the sample list.
    EXPECT_EQ(frame.line1.cbNewRegion->itemData(frame.line1.cbNewRegion->findText(u"EUROPE"_s)).toLongLong(), 7);
}

TEST_F(InvenFilterLevel1Test, both_lines_reach_the_general_tab_of_the_inventory_filter)
{
    // Blank category and empty reserved dates: no category, but the reserved-date operator is still set.
    {
        auto buffer = saved();
        EXPECT_EQ(InventoryFilterBuffer::Whole(*buffer, InvGen, u"cbInvTravCat"_s), 0);
        EXPECT_EQ(op(*buffer, u"fbDateReserved"_s), foEqual);
        EXPECT_TRUE(summary(*buffer).join(u'\n').indexOf(u"Travel Category"_s) < 0);
    }
    // A cruise and a description; the same kind on line 2 is left out.
    frame.line1.cbVenTypes->setCurrentIndex(frame.line1.cbVenTypes->findText(u"Cruise"_s));
    choose(frame.line2, L1::kTravelCategory);
    frame.line2.cbVenTypes->setCurrentIndex(frame.line2.cbVenTypes->findText(u"Hotel"_s));
    {
        auto buffer = saved();
        EXPECT_EQ(InventoryFilterBuffer::Whole(*buffer, InvGen, u"cbInvTravCat"_s), 4);
        EXPECT_EQ(op(*buffer, u"fbDateReserved"_s), foNoOp);
    }
    choose(frame.line2, L1::kDescription);
    frame.line2.edDescription->setText(u"Baltic"_s);
    frame.chIncExpiredInv->setChecked(true);
    {
        auto buffer = saved();
        EXPECT_EQ(op(*buffer, u"fbDescription"_s), foStartsWith);
        EXPECT_EQ(InventoryFilterBuffer::Get<TabValues::Text>(*buffer, InvGen, u"edDescription"_s).text, u"Baltic"_s);
        // The state of chIncExpiredInv is stored under the name chNotExpired without being
        // inverted: checked on the frame is checked in the buffer.
        EXPECT_TRUE(InventoryFilterBuffer::Get<TabValues::Check>(*buffer, InvGen, u"chNotExpired"_s).checked);
        const QString text = summary(*buffer).join(u'\n');
        EXPECT_TRUE(text.contains(u"Baltic"_s)) << text.toStdString();
    }
    // A run starts from nothing: what the level-2 window put into the buffer goes.
    auto buffer = InventoryFilterBuffer::Make();
    // Neither line shows the group ID at this point, so saving has no value of its own to put
    // here; only clearing the buffer first can turn this operator back into foNoOp.
    InventoryFilterBuffer::Get<TabValues::Op>(*buffer, InvGen, u"fbGroupID"_s).op = foStartsWith;
    frame.SaveToBuffer(*buffer);
    EXPECT_EQ(op(*buffer, u"fbGroupID"_s), foNoOp);
}

TEST_F(InvenFilterLevel1Test, another_buffer_is_refused)
{
    // A filter of another manager: only the inventory filter takes the quick filter.
    class OtherBuffer : public TManagerQueryBuffer
    {
    public:
        // Reports a manager type other than inventory; the remaining overrides return nothing and
        // are there so that the class can be instantiated.
        TOriginalManagerType GetMyManagerType() const override { return omtProfile; }
        QString GetTitle() const override { return {}; }
        void GetTabClassNames(QStringList &) const override {}
        QString GetAllRecordsCaption() const override { return {}; }
    } buffer;
    try {
        frame.SaveToBuffer(buffer);
        // By default FAIL() records the failure and returns from the test instead of throwing, so
        // the catch below does not swallow it.
        FAIL() << "no error";
    } catch (const std::exception &error) {
        EXPECT_STREQ(error.what(), "Buffer is not TInventoryQueryL3Buffer");
    }
}

TEST_F(InvenFilterLevel1Test, a_saved_view_round_trips_the_shown_controls_and_the_expiration_dates)
{
    frame.line1.cbVenTypes->setCurrentIndex(frame.line1.cbVenTypes->findText(u"Rail"_s));
    choose(frame.line2, L1::kExpirationDate);
    frame.line2.dpExpireFrom->SetDate(QDate(2027, 5, 1));
    frame.line2.dpExpireTo->SetDate(QDate(2027, 6, 30));
    // A hidden control's value is not written.
    frame.line2.edGroupID->setText(u"HIDDEN"_s);
    frame.chIncExpiredInv->setChecked(true);

    DataSet controls;
    controlsdataset::Create(controls);
    frame.SaveControlsToDataSet(controls, 1);
    QList<int> ids;
    for (controls.first(); !controls.eof(); controls.next())
        ids << controls.fieldByName(u"CONTROLID"_s).asInteger();
    // The ids are compared in the order they were written, not sorted, so this pins both which
    // controls are saved and their sequence. A control that becomes newly saved must be added at
    // its place in the list.
    EXPECT_EQ(ids, (QList<int>{10037, 10001, 10013, 10002, 10044, 10045}));

    TfrInvenFilterLevel1 restored(inventoryFilterLists(), nullptr);
    restored.DoOnCreateFrame();
    restored.ResetFrame();
    restored.show();
    // Reading starts at the current row, and the loop above left the cursor at the end. Without
    // the rewind nothing would be restored.
    controls.first();
    restored.ReadControlsFromDataSet(controls);
    // All the saved rows belong to the quick filter, so the reader must have gone through every
    // one and stopped at the end.
    EXPECT_TRUE(controls.eof());
    EXPECT_EQ(restored.line1.cbVenTypes->currentText(), u"Rail"_s);
    EXPECT_EQ(restored.line2.cbFilter->currentText(), u"Expiration Date"_s);
    EXPECT_TRUE(restored.line2.dpExpireFrom->isVisible());
    EXPECT_EQ(restored.line2.dpExpireFrom->Date(), QDate(2027, 5, 1));
    EXPECT_EQ(restored.line2.dpExpireTo->Date(), QDate(2027, 6, 30));
    EXPECT_TRUE(restored.line2.edGroupID->text().isEmpty());
    EXPECT_TRUE(restored.chIncExpiredInv->isChecked());
}

TEST_F(InvenFilterLevel1Test, restoring_walks_only_the_rows_of_its_thousand)
{
    namespace SV = SaveViewDatasetFuncs;
    DataSet controls;
    controlsdataset::Create(controls);
    // The rows are deliberately not in id order: 10012 lies inside the range but comes after
    // 11000, which separates stopping at the first foreign id from merely skipping it.
    const struct
    {
        int id;
        const char *name;
        const char *text;
    } rows[] = {
        {10000, "EDGROUPID1", "BEFORE"},     {10004, "CBREGION1", "ROME"}, {10011, "EDDESCRIPTION1", "Lakes"},
        {11000, "EDDESCRIPTION1", "AFTER"},  {10012, "EDINVENTORYID1", "LATE"},
    };
    for (const auto &row : rows)
        SV::WriteViewControlText(controls, QLatin1String(row.name), 1, row.id, QLatin1String(row.text));
    // Start 0 has to run first. Both passes share the frame, and the check that the region is
    // still empty would fail once the pass from row 1 had filled in ROME.
    for (const int start : {0, 1}) {
        SCOPED_TRACE(start);
        controls.first();
        for (int i = 0; i < start; ++i)
            controls.next();
        frame.ReadControlsFromDataSet(controls);
        // Id 10000 stops at once; from the first id inside, the walk ends at 11000.
        if (start == 0) {
            EXPECT_EQ(controls.fieldByName(u"CONTROLID"_s).asInteger(), 10000);
            EXPECT_TRUE(frame.line1.cbRegion->currentText().isEmpty());
        } else {
            // Starting at 10004, the walk takes ROME and Lakes and halts on 11000 with the cursor
            // left there. AFTER does not replace Lakes, and LATE behind it is never reached, so
            // the inventory ID stays empty.
            EXPECT_EQ(controls.fieldByName(u"CONTROLID"_s).asInteger(), 11000);
            EXPECT_EQ(frame.line1.cbRegion->currentText(), u"ROME"_s);
            EXPECT_EQ(frame.line1.edDescription->text(), u"Lakes"_s);
            EXPECT_TRUE(frame.line1.edInventoryID->text().isEmpty());
        }
    }
}

/// "Inventory Query Level 3" as the inventory manager makes it.
class InvQueryL3Test : public ::testing::Test
{
protected:
    InvQueryL3Test() : dialog(inventoryFilterLists()) {}

    // Asks for the tab's own visibility flag, which does not require the dialog to be on screen;
    // this fixture never shows it.
    bool tabShown(QWidget *tab) const { return dialog.pcTabs->isTabVisible(dialog.pcTabs->indexOf(tab)); }
    QString tabText(QWidget *tab) const { return dialog.pcTabs->tabText(dialog.pcTabs->indexOf(tab)); }
    // Only changes the combo. The tabs must follow from the dialog's own reaction to the index
    // change, as no layout method is called here.
    void chooseCategory(const QString &caption)
    {
        QComboBox *combo = dialog.GetfrInvGen()->Combo(u"cbInvTravCat"_s);
        combo->setCurrentIndex(combo->findText(caption));
    }
    TManagerQueryBuffer &buffer() { return dialog.QueryBuffer(); }
    // Gives a reference into the dialog's own buffer, not a copy of the controls. It reflects
    // edits only after a save, so tests click OK before reading values.
    template <class Kind>
    Kind &value(const char *tab, const char *name)
    {
        return InventoryFilterBuffer::Get<Kind>(buffer(), QLatin1String(tab), QLatin1String(name));
    }
    /// OK as the user clicks it; true when the dialog closed with OK.
    bool ok()
    {
        // A dialog's result() starts as Rejected and then keeps its last value, so a click that is
        // expected to be refused must come before one that is accepted.
        dialog.btnOk->click();
        return dialog.result() == QDialog::Accepted;
    }

    RecordingMessagePresenter messages;
    TfmInvQueryL3 dialog;
};

TEST_F(InvQueryL3Test, a_new_filter_offers_two_tabs_with_every_operator_none_and_values_read_only)
{
    EXPECT_EQ(dialog.windowTitle(), u"Inventory Query Level 3"_s);
    EXPECT_TRUE(tabShown(dialog.tabInventory));
    EXPECT_TRUE(tabShown(dialog.tabInventoryDetails));
    for (QWidget *tab : {dialog.tabItinerary, dialog.tabFlightInfo, dialog.tabAddress})
        EXPECT_FALSE(tabShown(tab));
    for (TfrL2InvFilter *frame : {dialog.GetfrInvGen(), dialog.GetfrInvDtl()}) {
        const QList<TFieldOpBox *> boxes = frame->findChildren<TFieldOpBox *>();
        // Guards the loop below, which would pass without checking anything if no operator boxes
        // were found.
        EXPECT_GT(boxes.size(), 8);
        for (const TFieldOpBox *box : boxes)
            EXPECT_EQ(box->GetFieldOp(), foNoOp) << box->objectName().toStdString();
    }
    EXPECT_TRUE(dialog.GetfrInvGen()->Edit(u"edInventoryID"_s)->isReadOnly());
    // The value field follows the operator: foStartsWith needs a value and unlocks it, while
    // foIsBlank, like no operator at all, needs none and locks it.
    dialog.GetfrInvGen()->OpBox(u"fbInventoryID"_s)->SetFieldOp(foStartsWith);
    EXPECT_FALSE(dialog.GetfrInvGen()->Edit(u"edInventoryID"_s)->isReadOnly());
    dialog.GetfrInvGen()->OpBox(u"fbInventoryID"_s)->SetFieldOp(foIsBlank);
    EXPECT_TRUE(dialog.GetfrInvGen()->Edit(u"edInventoryID"_s)->isReadOnly());
    // The destination takes several values under "Is Equal to Any".
    auto *destination = dialog.GetfrInvGen()->Edit(u"cbRegion"_s);
    dialog.GetfrInvGen()->OpBox(u"fbRegion"_s)->SetFieldOp(foInAny);
    // 32767 is the default maximum length of a QLineEdit, so under foInAny no shorter limit cuts
    // off a list of destinations.
    EXPECT_EQ(destination->maxLength(), 32767);
}

TEST_F(InvQueryL3Test, the_travel_category_lays_the_tabs_out)
{
    // The order matters for the caption: Rail comes first and sets "Train Info", so the Air row
    // proves that the text changes back. The caption is checked even in rows where the flight tab
    // is hidden.
    const struct
    {
        const char *category;
        bool itinerary, flight, address;
        const char *flightCaption;
    } cases[] = {
        {"Rail", true, true, false, "Train Info"},
        {"Air", true, true, false, "Flight Info"},
        {"Hotel", false, false, true, "Flight Info"},
        {"Cruise", true, false, false, "Flight Info"},
        {"Miscellaneous", false, false, true, "Flight Info"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.category);
        chooseCategory(QLatin1String(c.category));
        EXPECT_EQ(tabShown(dialog.tabItinerary), c.itinerary);
        EXPECT_EQ(tabShown(dialog.tabFlightInfo), c.flight);
        EXPECT_EQ(tabShown(dialog.tabAddress), c.address);
        EXPECT_EQ(tabText(dialog.tabFlightInfo), QLatin1String(c.flightCaption));
    }
    // A frame made later is prepared for the category of the moment.
    chooseCategory(u"Rail"_s);
    EXPECT_EQ(dialog.GetfrInvItin()->RowCaption(u"edFlightNo"_s), u"Train No."_s);
}

TEST_F(InvQueryL3Test, operators_and_values_are_stored_as_they_stand_and_come_back)
{
    chooseCategory(u"Hotel"_s);
    TfrL2InvFilter *address = dialog.GetfrInvAddr();
    address->OpBox(u"fbAddress1"_s)->SetFieldOp(foIsBlank);
    // An operator of none with a typed value keeps the value, which does not filter.
    TfrL2InvFilter *general = dialog.GetfrInvGen();
    general->OpBox(u"fbDescription"_s)->SetFieldOp(foContains);
    general->Edit(u"edDescription"_s)->setText(u"Lake"_s);
    // Going back to no operator locks the field but leaves its text, so the buffer must hold
    // foNoOp together with "Lake".
    general->OpBox(u"fbDescription"_s)->SetFieldOp(foNoOp);
    ASSERT_TRUE(ok());
    EXPECT_EQ(value<TabValues::Op>("TInvAddressTabBuffer", "fbAddress1").op, foIsBlank);
    EXPECT_EQ(value<TabValues::Op>("TInvGenTabBuffer", "fbDescription").op, foNoOp);
    EXPECT_EQ(value<TabValues::Text>("TInvGenTabBuffer", "edDescription").text, u"Lake"_s);
    // An empty record number is -1 and shows nothing again.
    EXPECT_EQ(InventoryFilterBuffer::Whole(buffer(), u"TInvGenTabBuffer"_s, u"edInventoryNo"_s), -1);

    const QByteArray stream = dialog.SaveToStream();
    TfmInvQueryL3 other(inventoryFilterLists());
    other.LoadFromStream(stream);
    // Applies the loaded category to the tabs before their visibility is read. The flight round
    // trip further down does without this call and checks only the contents of the frames.
    other.ApplyTravelCategory();
    EXPECT_TRUE(other.pcTabs->isTabVisible(other.pcTabs->indexOf(other.tabAddress)));
    EXPECT_EQ(other.GetfrInvAddr()->OpBox(u"fbAddress1"_s)->GetFieldOp(), foIsBlank);
    EXPECT_TRUE(other.GetfrInvAddr()->Edit(u"edAddress1"_s)->isReadOnly());
    EXPECT_TRUE(other.GetfrInvGen()->Edit(u"edInventoryNo"_s)->text().isEmpty());
}

TEST_F(InvQueryL3Test, flight_lengths_check_in_times_and_stop_cities_convert_and_return)
{
    chooseCategory(u"Air"_s);
    TfrL2InvFilter *flight = dialog.GetfrInvFlt();
    // Set before typing, because a value field is read-only while there is no operator and a
    // read-only QLineEdit ignores key presses.
    flight->OpBox(u"fbFlightDuration"_s)->SetFieldOp(foEqual);
    // The hours typed from their second place: a blank stays in front.
    QLineEdit *length = flight->Edit(u"edFlightLengthFrom"_s);
    length->setFocus();
    length->setCursorPosition(1);
    // Sent as real key presses so that the editor's own input handling is exercised. The digits 1,
    // 3 and 0 land around the fixed colon and give " 1:30", which is later stored as "01:30".
    QTest::keyClicks(length, u"130"_s);
    ASSERT_EQ(length->displayText(), u" 1:30"_s);
    // A length of zero counts as no value: it is stored as empty text, not as "00:00".
    flight->Edit(u"edFlightLengthTo"_s)->setText(u"00:00"_s);
    flight->OpBox(u"fbCheckInTime"_s)->SetFieldOp(foEqual);
    flight->Combo(u"edCheckinTimeFrom"_s)->setCurrentText(u"6:30 AM"_s);
    // Cruise hides the flight tab for a while, but its input survives because Air is chosen again
    // before OK. The itinerary tab is visible under both categories, so its criteria are kept as
    // well.
    chooseCategory(u"Cruise"_s);
    TfrL2InvFilter *itinerary = dialog.GetfrInvItin();
    itinerary->OpBox(u"fbArriveLongCity"_s)->SetFieldOp(foStartsWith);
    itinerary->Edit(u"cbStopLongCity"_s)->setText(u"NAPLES"_s);
    chooseCategory(u"Air"_s);
    ASSERT_TRUE(ok());
    EXPECT_EQ(value<TabValues::Text>("TInvFlightInfoTabBuffer", "edFlightLengthFrom").text, u"01:30"_s);
    EXPECT_TRUE(value<TabValues::Text>("TInvFlightInfoTabBuffer", "edFlightLengthTo").text.isEmpty());
    // Times are stored as a fraction of a day: 6:30 AM is 6.5 hours, and 6.5 / 24 is about 0.2708.
    // The tolerance allows for floating-point rounding.
    EXPECT_NEAR(value<TabValues::Number>("TInvFlightInfoTabBuffer", "edCheckinTimeFrom").Amount(), 6.5 / 24, 1e-9);
    EXPECT_TRUE(value<TabValues::Number>("TInvFlightInfoTabBuffer", "edCheckinTimeTo").text.isEmpty());
    EXPECT_EQ(value<TabValues::Op>("TInvItinTabBuffer", "fbArriveLongCity").op, foStartsWith);
    // The control and the buffer use different names here: the city typed into cbStopLongCity is
    // stored as cbArrivalLongCity, and loading has to map it back.
    EXPECT_EQ(value<TabValues::Text>("TInvItinTabBuffer", "cbArrivalLongCity").text, u"NAPLES"_s);

    TfmInvQueryL3 other(inventoryFilterLists());
    other.LoadFromStream(dialog.SaveToStream());
    EXPECT_EQ(other.GetfrInvFlt()->Edit(u"edFlightLengthFrom"_s)->text(), u"01:30"_s);
    EXPECT_EQ(other.GetfrInvFlt()->Combo(u"edCheckinTimeFrom"_s)->currentText(), u"6:30 AM"_s);
    EXPECT_EQ(other.GetfrInvItin()->Edit(u"cbStopLongCity"_s)->text(), u"NAPLES"_s);
    EXPECT_EQ(other.GetfrInvItin()->OpBox(u"fbArriveLongCity"_s)->GetFieldOp(), foStartsWith);
}

TEST_F(InvQueryL3Test, criteria_of_a_tab_hidden_by_the_category_are_dropped)
{
    chooseCategory(u"Hotel"_s);
    dialog.GetfrInvAddr()->OpBox(u"fbCity"_s)->SetFieldOp(foStartsWith);
    dialog.GetfrInvAddr()->Edit(u"edCity"_s)->setText(u"OSLO"_s);
    // Hides the address tab while it still holds a city criterion. After OK both the operator and
    // the text must be gone, unlike a value without an operator on a visible tab, which is kept.
    chooseCategory(u"Air"_s);
    ASSERT_TRUE(ok());
    EXPECT_EQ(value<TabValues::Op>("TInvAddressTabBuffer", "fbCity").op, foNoOp);
    EXPECT_TRUE(value<TabValues::Text>("TInvAddressTabBuffer", "edCity").text.isEmpty());
}

TEST_F(InvQueryL3Test, a_price_needs_a_travel_category_and_an_unknown_vendor_is_not_refused)
{
    // No price is entered; choosing the operator is enough to make the travel category mandatory.
    dialog.GetfrInvDtl()->OpBox(u"fbPrice"_s)->SetFieldOp(foEqual);
    dialog.GetfrInvGen()->Combo(u"vlVendor"_s)->setEditText(u"NOBODY"_s);
    EXPECT_FALSE(ok());
    EXPECT_EQ(messages.errors, QStringList{u"Price filter requires a specified Travel Type for the Inventory"_s});
    // The refusal also brings the user to the tab that holds the missing category, since the price
    // operator itself sits on the details tab.
    EXPECT_EQ(dialog.pcTabs->currentWidget(), dialog.tabInventory);
    chooseCategory(u"Tour"_s);
    EXPECT_TRUE(ok());
    // Still only the price message from the first attempt: the second OK added none, so the
    // unknown vendor NOBODY passed without complaint.
    EXPECT_EQ(messages.errors.size(), 1);
}

TEST(InvL3AllocatedTo, a_stored_database_that_is_gone_is_named)
{
    RecordingMessagePresenter messages;
    InvFilterLists lists = inventoryFilterLists();
    // The sync data has to be in the lists before the dialog is constructed from them, which is
    // why this test builds its own dialog instead of using the fixture.
    lists.syncGuidNo = 1;
    lists.syncDatabases = {{u"HEAD OFFICE"_s, 1}, {u"BRANCH"_s, 2}};
    TfmInvQueryL3 dialog(lists);
    dialog.show();
    TfrL2InvFilter *details = dialog.GetfrInvDtl();
    dialog.pcTabs->setCurrentWidget(dialog.tabInventoryDetails);
    details->OpBox(u"fbAllocatedTo"_s)->SetFieldOp(foEqual);
    // Entries are found by the database number kept as item data, so 2 selects BRANCH, and that
    // number, not the name or the index, is what gets saved.
    details->Combo(u"cbAllocatedTo"_s)->setCurrentIndex(details->Combo(u"cbAllocatedTo"_s)->findData(2));
    // Saves this one frame straight into the buffer, without going through OK and the checks that
    // belong to it.
    details->SaveToBuffer(dialog.QueryBuffer());
    EXPECT_EQ(InventoryFilterBuffer::Whole(dialog.QueryBuffer(), u"TInvDetailTabBuffer"_s, u"cbAllocatedTo"_s), 2);
    // The first entry is saved as -1 and replaces the 2 stored just before, so going back to it
    // really clears the choice.
    details->Combo(u"cbAllocatedTo"_s)->setCurrentIndex(0);
    details->SaveToBuffer(dialog.QueryBuffer());
    EXPECT_EQ(InventoryFilterBuffer::Whole(dialog.QueryBuffer(), u"TInvDetailTabBuffer"_s, u"cbAllocatedTo"_s), -1);

    // 9 matches neither HEAD OFFICE (1) nor BRANCH (2), like a filter saved when another database
    // still existed. Loading must throw and name the number rather than quietly select nothing.
    InventoryFilterBuffer::SetWhole(dialog.QueryBuffer(), u"TInvDetailTabBuffer"_s, u"cbAllocatedTo"_s, 9);
    try {
        details->LoadFromBuffer(dialog.QueryBuffer());
        FAIL() << "no error";
    } catch (const std::exception &error) {
        EXPECT_STREQ(error.what(), "Cannot find SYNCDBGUIDNO=9 for ALLOCATED TO Field filter");
    }
}

/*
 * Checks the level-3 travel history filter frame by filling its widgets, sending the result
 * through the query buffer and its stream, and loading a fresh frame from it. The tests look at
 * all three stages: the widgets, the tab buffer with its amounts and record numbers, and the
 * summary lines the buffer writes. Amounts are entered as cents or as locale text and must arrive
 * in the buffer as exact money. The remaining tests cover groups that appear or empty themselves
 * depending on other choices, including the profile types held by another tab of the same buffer,
 * and the refusal of unknown profile names.
 */
#include "features/profiles/ui/tfrl3proffiltertravhistory.h"

#include "data/currency.h"
#include "features/profiles/model/profgeninfotabbuffer.h"
#include "features/profiles/model/tprofmanagerqueryl3buffer.h"
#include "features/profiles/model/travelhistorytabbuffer.h"
#include "features/query/ui/tfieldopbox.h"
#include "ui/tvlprofileedit.h"
#include "ui/velorctl.h"
#include "ui/veloredits.h"
#include "ui/vlcombochecklist.h"

#include "features/settings/client/cachesessionfixture.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QLocale>

#include <functional>
#include <memory>
#include <vector>

namespace {

// Tests that load a buffer use this for the receiving frame too, so both sides go through the same
// creation step.
std::unique_ptr<TfrL3ProfFilterTravHistory> travHistoryFrame()
{
    auto frame = std::make_unique<TfrL3ProfFilterTravHistory>();
    frame->DoOnCreateFrame();
    return frame;
}

/// The filter as the tab buffer words it, header included.
QStringList travHistorySummary(TProfManagerQueryL3Buffer &buffer)
{
    SummaryLines lines;
    buffer.tabTravelHistory().FiltersToStrings(lines, true);
    return lines.texts();
}

// Searches for a part of a line, because a summary line holds the values and operator wording
// besides the caption.
bool travHistoryHasLine(const QStringList &lines, const QString &part)
{
    for (const QString &line : lines)
        if (line.contains(part))
            return true;
    return false;
}

} // namespace

/// The frames on the cache of a real session, the way the level-3 profile form holds them.
class L3TravHistoryTest : public CacheSessionFixture
{
protected:
    // The session is started before the cache is made, and both exist before a test creates its
    // first frame. The locale is fixed because amounts and dates are shown as text.
    void SetUp() override
    {
        CacheSessionFixture::SetUp();
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        startSession(1);
        m_cache = makeCache();
    }
    void TearDown() override
    {
        // One test changes the process-wide default locale, and a fatal assertion could leave it
        // that way. Restoring it here covers that exit as well.
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        CacheSessionFixture::TearDown();
    }

    /// The frame's buffer through its stream, loaded into a fresh frame; `streamed` keeps the buffer read back.
    std::unique_ptr<TfrL3ProfFilterTravHistory> throughStream(TfrL3ProfFilterTravHistory &filled,
                                                              TProfManagerQueryL3Buffer &streamed,
                                                              const std::function<void(TProfManagerQueryL3Buffer &)> &genInfo = {})
    {
        TProfManagerQueryL3Buffer first;
        filled.SaveToBuffer(first);
        streamed.LoadFromStream(first.SaveToStream());
        // The hook runs after the stream is read and before the frame loads, so it can set data of
        // other tabs that this frame reads but does not save itself. With the default empty
        // function it is skipped.
        if (genInfo)
            genInfo(streamed);
        auto fresh = travHistoryFrame();
        fresh->LoadFromBuffer(streamed);
        return fresh;
    }
};

// Fills criteria of many kinds, among them check lists, pickers, money and date ranges and an
// operator without a value, and compares the widgets of both frames, the buffer and the summary
// text.
TEST_F(L3TravHistoryTest, criteria_come_back_through_buffer_and_stream)
{
    auto frame = travHistoryFrame();
    frame->cbMainFilterType->setCurrentIndex(1);
    EXPECT_FALSE(frame->gbTravelHistory->isHidden());
    EXPECT_TRUE(frame->edTicketNo->isReadOnly()) << "no operator, no value";
    frame->ccTravCats->SetChecked(0, true);
    frame->ccTravCats->SetChecked(3, true);
    frame->fbVendor->SetFieldOp(foEqual);
    // The picker holds a name and a record number; both have to survive, and the number is checked
    // in the buffer further down.
    frame->edVendor->SetProfileNameAndNo(QStringLiteral("ACME CRUISES"), 501);
    frame->fbTotalFare->SetFieldOp(foEqual);
    // SetValue counts in cents, so 12345 is an amount of 123.45.
    frame->deTotalFareFrom->SetValue(12345);
    frame->deTotalFareTo->SetValue(50000);
    frame->fbTicketNo->SetFieldOp(foStartsWith);
    frame->edTicketNo->setText(QStringLiteral("0012"));
    frame->fbPassenger->SetFieldOp(foIsNotBlank);
    frame->fbDepart->SetFieldOp(foEqual);
    frame->deDepartFrom->SetDate(QDate(2026, 3, 1));
    frame->deDepartTo->SetDate(QDate(2026, 3, 31));
    frame->fbInvoiceNo->SetFieldOp(foEqual);
    frame->edInvoiceNo->setText(QStringLiteral("77"));
    frame->ccInvStatus->SetChecked(1, true);
    frame->fbInvGroup->SetFieldOp(foEqual);
    frame->cbInvGroup->setEditText(QStringLiteral("SKI CLUB"));
    // This range has no operator and gets just its upper amount, which is already enough to make
    // it a criterion.
    frame->deInvTotCommTo->SetValue(2000);
    frame->cbTotalType->setCurrentIndex(1);
    frame->deClientSalesTotalFrom->SetValue(100000);
    frame->deCSIssueFrom->SetDate(QDate(2026, 1, 1));
    frame->neTopX->setText(QStringLiteral("10"));
    EXPECT_TRUE(frame->FilterChanged());
    EXPECT_FALSE(frame->edTicketNo->isReadOnly());
    // foIsNotBlank is an operator without a value, so the passenger text stays locked although an
    // operator is set.
    EXPECT_TRUE(frame->edPassenger->isReadOnly());

    TProfManagerQueryL3Buffer streamed;
    auto back = throughStream(*frame, streamed);
    const TTravelHistoryTabBuffer2 &tab = streamed.tabTravelHistory();
    EXPECT_EQ(tab.cbMainFilterType.value, 1);
    EXPECT_EQ(tab.fbPassenger.op, foIsNotBlank);
    EXPECT_EQ(tab.deTotalFareFrom.Money(), Currency::fromCents(12345));
    // 100000 cents entered in the widget are 1000 whole units in the buffer.
    EXPECT_EQ(tab.deClientSalesTotalFrom.Money(), Currency::fromUnits(1000));
    EXPECT_EQ(tab.edVendor.recordNo, 501);

    // Each widget in the table below must be a combo box or a line edit, because the second cast
    // is used without a null check.
    const auto textOf = [](QWidget *w) {
        if (auto *combo = qobject_cast<QComboBox *>(w))
            return combo->currentText();
        return qobject_cast<QLineEdit *>(w)->text();
    };
    const std::pair<QWidget *, QWidget *> same[] = {
        {frame->ccTravCats, back->ccTravCats},           {frame->edVendor, back->edVendor},
        {frame->fbVendor, back->fbVendor},               {frame->deTotalFareFrom, back->deTotalFareFrom},
        {frame->deTotalFareTo, back->deTotalFareTo},     {frame->fbTicketNo, back->fbTicketNo},
        {frame->edTicketNo, back->edTicketNo},           {frame->fbPassenger, back->fbPassenger},
        {frame->deDepartFrom, back->deDepartFrom},       {frame->deDepartTo, back->deDepartTo},
        {frame->edInvoiceNo, back->edInvoiceNo},         {frame->ccInvStatus, back->ccInvStatus},
        {frame->cbInvGroup, back->cbInvGroup},           {frame->deInvTotCommTo, back->deInvTotCommTo},
        {frame->cbTotalType, back->cbTotalType},         {frame->deClientSalesTotalFrom, back->deClientSalesTotalFrom},
        {frame->deCSIssueFrom, back->deCSIssueFrom},     {frame->neTopX, back->neTopX},
        {frame->cbMainFilterType, back->cbMainFilterType}};
    // The object name in the trace tells which pair differs, as the comparison itself shows
    // nothing but two texts.
    for (const auto &[filled, loaded] : same) {
        SCOPED_TRACE(filled->objectName().toStdString());
        EXPECT_EQ(textOf(loaded), textOf(filled));
    }
    EXPECT_FALSE(back->FilterChanged()) << "a load is no change";
    EXPECT_TRUE(back->edPassenger->isReadOnly());

    const QStringList lines = travHistorySummary(streamed);
    // value(0) gives an empty string for an empty list, so a missing summary fails the expectation
    // and does not stop the program.
    EXPECT_TRUE(lines.value(0).startsWith(QStringLiteral("Travel History Filter Type: Does Have Travel History Records")))
        << lines.value(0).toStdString();
    // The captions depend on the choices above: total type 1 turns the client total into a
    // commission total, and the 10 typed into neTopX shows up as X=10.
    for (const char *part : {"Booking Travel Category", "Booking Vendor", "Booking Total Fare", "Booking Ticket Number",
                             "Booking Depart Dates", "Invoice Number", "Invoice Status", "Invoice Group",
                             "Invoice Total Commission", "Client Commission Total", "Top X Client Sales (X=10)"}) {
        SCOPED_TRACE(part);
        EXPECT_TRUE(travHistoryHasLine(lines, QLatin1String(part))) << lines.join(u'\n').toStdString();
    }
    EXPECT_FALSE(travHistoryHasLine(lines, QStringLiteral("Invoice Total Fare")))
        << "a range without operator and both amounts 0 writes nothing";
}

// The same digits mean different amounts in different locales, so each case is typed as its locale
// writes it and compared in whole cents, where no rounding can hide an error.
TEST_F(L3TravHistoryTest, amounts_reach_the_buffer_exactly_under_any_locale)
{
    struct Case
    {
        const char *name;
        QLocale locale;
        const char *typed;
        qint64 cents;
    };
    const Case cases[] = {
        {"german grouping", QLocale(QLocale::German, QLocale::Germany), "1.234,50", 123450},
        {"german cents", QLocale(QLocale::German, QLocale::Germany), "0,05", 5},
        {"english grouping", QLocale(QLocale::English, QLocale::UnitedStates), "1,234.56", 123456},
        {"french", QLocale(QLocale::French, QLocale::France), "9876,01", 987601},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Set before the frame is created and kept until the second frame has loaded, so that
        // writing and reading the text use the same separators.
        QLocale::setDefault(c.locale);
        auto frame = travHistoryFrame();
        frame->cbMainFilterType->setCurrentIndex(1);
        frame->fbBookCommAmt->SetFieldOp(foEqual);
        frame->deBookCommAmtFrom->setText(QString::fromLatin1(c.typed));
        // Fatal, because a text that was misread here would make every later comparison fail for
        // the same reason.
        ASSERT_EQ(frame->deBookCommAmtFrom->Value(), c.cents);
        // A second amount without an operator takes the same way, since a range of this kind is
        // stored by its amounts alone.
        frame->deInvTotalFareTo->setText(QString::fromLatin1(c.typed));

        TProfManagerQueryL3Buffer streamed;
        auto back = throughStream(*frame, streamed);
        EXPECT_EQ(streamed.tabTravelHistory().deBookCommAmtFrom.Money(), Currency::fromCents(c.cents));
        EXPECT_EQ(streamed.tabTravelHistory().deInvTotalFareTo.Money(), Currency::fromCents(c.cents));
        EXPECT_EQ(back->deBookCommAmtFrom->Value(), c.cents);
        EXPECT_EQ(back->deInvTotalFareTo->Value(), c.cents);
    }
}

// foNotEqual exists for Does Have but not for Does NOT Have. Losing the operator must lock and
// empty the ticket number, or a value without an operator would remain.
TEST_F(L3TravHistoryTest, does_not_have_drops_an_operator_it_does_not_offer)
{
    auto frame = travHistoryFrame();
    frame->cbMainFilterType->setCurrentIndex(1);
    frame->fbTicketNo->SetFieldOp(foNotEqual);
    ASSERT_EQ(frame->fbTicketNo->GetFieldOp(), foNotEqual);
    frame->edTicketNo->setText(QStringLiteral("0016"));
    frame->fbPassenger->SetFieldOp(foStartsWith);
    frame->edPassenger->setText(QStringLiteral("SMITH"));

    frame->cbMainFilterType->setCurrentIndex(2);
    EXPECT_EQ(frame->fbTicketNo->GetFieldOp(), foNoOp);
    EXPECT_TRUE(frame->edTicketNo->isReadOnly());
    EXPECT_TRUE(frame->edTicketNo->text().isEmpty());
    EXPECT_EQ(frame->fbPassenger->GetFieldOp(), foStartsWith) << "an operator both kinds offer survives";
    EXPECT_EQ(frame->edPassenger->text(), QStringLiteral("SMITH"));
}

// The client totals depend on profile types chosen on a different tab. No type at all, or a list
// that includes Leisure or Corporate, shows them; Vendor or Agent alone hides them.
TEST_F(L3TravHistoryTest, client_totals_follow_the_profile_types_of_the_general_tab)
{
    auto frame = travHistoryFrame();
    frame->cbMainFilterType->setCurrentIndex(1);
    frame->cbTotalType->setCurrentIndex(2);
    frame->deClientSalesTotalFrom->SetValue(500000);
    frame->deCSDepartFrom->SetDate(QDate(2026, 5, 1));

    struct Case
    {
        const char *name;
        std::vector<TProfGenInfoTabBuffer2::ProfileType> types;
        bool shown;
    };
    const Case cases[] = {
        {"no type", {}, true},
        {"leisure", {TProfGenInfoTabBuffer2::Leisure}, true},
        {"corporate with vendor", {TProfGenInfoTabBuffer2::Corporate, TProfGenInfoTabBuffer2::Vendor}, true},
        {"vendor alone", {TProfGenInfoTabBuffer2::Vendor}, false},
        {"agent alone", {TProfGenInfoTabBuffer2::Agent}, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TProfManagerQueryL3Buffer streamed;
        auto back = throughStream(*frame, streamed, [&](TProfManagerQueryL3Buffer &b) {
            // The types are set in the streamed buffer because this frame has no widgets for them;
            // loading has to read them from the general tab.
            for (auto type : c.types)
                b.tabGenInfo().profileTypes[type] = true;
        });
        EXPECT_EQ(back->gbClientSales->isHidden(), !c.shown);
        // Hiding the group is not enough: the loaded amount must be dropped as well, even though
        // the buffer still contained 500000 cents.
        EXPECT_EQ(back->deClientSalesTotalFrom->text().isEmpty(), !c.shown);
        TProfManagerQueryL3Buffer again;
        // Saving the loaded frame again shows what a query would receive. For a hidden group that
        // is total type 0 and ranges in their initial state, so no invisible criterion is left.
        back->SaveToBuffer(again);
        const TTravelHistoryTabBuffer2 &tab = again.tabTravelHistory();
        EXPECT_EQ(tab.cbTotalType.value, c.shown ? 2 : 0);
        EXPECT_EQ(tab.deClientSalesTotalFrom.IsInitialState(), !c.shown);
        EXPECT_EQ(tab.deCSDepartFrom.IsInitialState(), !c.shown);
    }
}

// Three levels depend on each other: the total type opens the amounts, an amount opens the group
// that narrows the total, and the type also words that group's title.
TEST_F(L3TravHistoryTest, total_type_and_the_for_only_group_follow_the_amounts)
{
    auto frame = travHistoryFrame();
    EXPECT_TRUE(frame->deClientSalesTotalFrom->isHidden()) << "no total type";
    EXPECT_TRUE(frame->gbSalesTotalONLY->isHidden());

    frame->cbTotalType->setCurrentIndex(1);
    EXPECT_FALSE(frame->deClientSalesTotalFrom->isHidden());
    EXPECT_TRUE(frame->gbSalesTotalONLY->isHidden()) << "no amount yet";
    // The upper amount alone is enough to open the group, and clearing it closes the group again.
    frame->deClientSalesTotalTo->SetValue(90000);
    EXPECT_FALSE(frame->gbSalesTotalONLY->isHidden());
    EXPECT_EQ(frame->gbSalesTotalONLY->title(), QStringLiteral("Commission Total for ONLY:"));
    frame->deClientSalesTotalTo->clear();
    EXPECT_TRUE(frame->gbSalesTotalONLY->isHidden());

    // An amount kept without a total type counts as sales once loaded again.
    TProfManagerQueryL3Buffer buffer;
    frame->cbMainFilterType->setCurrentIndex(1);
    frame->SaveToBuffer(buffer);
    // The frame hides the amounts while no type is chosen, so this combination is written straight
    // into the buffer. Loading must keep the amount and fall back to Sales.
    buffer.tabTravelHistory().cbTotalType.value = 0;
    buffer.tabTravelHistory().deClientSalesTotalFrom.SetMoney(Currency::fromUnits(250));
    auto back = travHistoryFrame();
    back->LoadFromBuffer(buffer);
    EXPECT_EQ(back->cbTotalType->currentText(), QStringLiteral("Sales"));
    EXPECT_EQ(back->gbSalesTotalONLY->title(), QStringLiteral("Sales Total for ONLY:"));
    EXPECT_FALSE(back->gbSalesTotalONLY->isHidden());
}

// A picker that holds text but no known profile must add its own message and name itself as the
// object to be focused.
TEST_F(L3TravHistoryTest, a_picker_text_matching_no_profile_is_refused_and_focused)
{
    const struct
    {
        // A pointer to member lets one loop body reach a different picker in each newly made
        // frame.
        TVLProfileEdit *TfrL3ProfFilterTravHistory::*picker;
        const char *message;
    } cases[] = {
        {&TfrL3ProfFilterTravHistory::edVendor, "No Matching Vendor Profiles Found."},
        {&TfrL3ProfFilterTravHistory::cbTravHisAgent, "No Matching Agent Profiles Found."},
        {&TfrL3ProfFilterTravHistory::edClient, "No Matching Client Profiles Found."},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.message);
        auto frame = travHistoryFrame();
        TVLProfileEdit *picker = (*frame).*(c.picker);
        // Typed text sets no record number, unlike SetProfileNameAndNo, so validation has to look
        // the name up and finds nothing.
        picker->setText(QStringLiteral("NOBODY BY THIS NAME"));
        FilterErrors errors;
        frame->ValidateFrame(errors);
        // The whole list is compared, so the two pickers left empty must not report anything.
        EXPECT_EQ(errors.lines, QStringList{QString::fromLatin1(c.message)});
        EXPECT_EQ(errors.firstObject.data(), static_cast<QWidget *>(picker));
    }
    // The opposite case: a name set together with its number passes, and so do the empty pickers
    // beside it.
    auto clean = travHistoryFrame();
    clean->edVendor->SetProfileNameAndNo(QStringLiteral("ACME CRUISES"), 501);
    FilterErrors none;
    clean->ValidateFrame(none);
    EXPECT_TRUE(none.isEmpty());
}

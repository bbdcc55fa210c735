/*
 * Builds the travel history criteria of a profile query and carries them between the widgets, a
 * TTravelHistoryTabBuffer2 and the tagged control rows of a saved view. The constructor creates
 * and fills the widgets before connecting them, and DoOnCreateFrame() then sets the group number
 * and blanks the tab. RefreshClientSales() decides which client total fields show, from the
 * profile type list handed in by SetccProfileType(), the total type and the two amounts. Both load
 * paths end by defaulting the total type, refreshing that visibility and updating the traveler
 * name field, in that order. FiltersToStrings() gives the readable summary, and SaveToBuffer()
 * also uses it to tell whether the tab holds a criterion.
 */
#include "features/query/ui/proffilterframes.h"
#include "features/profiles/ui/tfrproffiltertravhistory.h"
#include "features/profiles/ui/profilefilterparts.h"

#include "features/query/ui/filterframelayout.h"
#include "features/profiles/client/tdmselectprofileclient.h"
#include "features/query/model/managerquerybuffer.h"
#include "features/query/model/tabbufferfuncs.h"
#include "features/profiles/model/travelhistorytabbuffer.h"
#include "features/query/ui/tabvaluecontrols.h"
#include "client/tkscache.h"
#include "ui/tvlprofileedit.h"
#include "util/lookupstring.h"
#include "ui/velorctl.h"
#include "ui/veloredits.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHash>
#include <QLineEdit>
#include <QVBoxLayout>

// The number given with a control's name is its tag, the key by which ReadControlsFromDataSet()
// finds the control for a saved row. Tags must therefore stay unique within the frame and keep
// their numbers, or existing saved views load into the wrong field: 3 has to remain edTicketNo,
// for example.
TfrProfFilterTravHistory::TfrProfFilterTravHistory(QWidget *parent) : TfrBaseFilter(parent)
{
    setObjectName(QStringLiteral("frProfFilterTravHistory"));
    FilterFrameLayout f(this);
    const auto edit = [&](const QString &name, int tag) { return f.make<QLineEdit>(name, tag); };
    // Blank has to be allowed because an empty amount means "no bound"; amountSet() looks at the
    // text, so a forced 0 would count as a criterion.
    const auto amount = [&](const QString &name, int tag) {
        auto *e = f.make<TDecimalEdit>(name, tag);
        e->SetAllowBlank(true);
        return e;
    };
    const auto profile = [&](const QString &name, int tag, ProfileTypeSet types) {
        auto *e = f.make<TVLProfileEdit>(name, tag);
        e->SetProfileTypes(types);
        e->setMaxLength(150);
        return e;
    };

    f.section(tr("Booking"));
    edVendor = profile(QStringLiteral("edVendor"), 13, int(ProfileTypeValue::prVendor));
    f.add(tr("Vendor"), edVendor);
    ccTravCats = f.make<TVLComboCheckList>(QStringLiteral("ccTravCats"), 1);
    f.add(tr("Travel Categories"), ccTravCats);
    deTotalFareFrom = amount(QStringLiteral("deTotalFareFrom"), 15);
    deTotalFareTo = amount(QStringLiteral("deTotalFareTo"), 16);
    f.add(tr("Total Fare"), deTotalFareFrom, deTotalFareTo);
    deBookCommAmtFrom = amount(QStringLiteral("deBookCommAmtFrom"), 23);
    deBookCommAmtTo = amount(QStringLiteral("deBookCommAmtTo"), 24);
    f.add(tr("Commission Amount"), deBookCommAmtFrom, deBookCommAmtTo);
    cbTravHisAgent = profile(QStringLiteral("cbTravHisAgent"), 2, int(ProfileTypeValue::prAgent));
    f.add(tr("Agent Name"), cbTravHisAgent);
    edTicketNo = edit(QStringLiteral("edTicketNo"), 3);
    f.add(tr("Ticket Number"), edTicketNo);
    edConfirmNo = edit(QStringLiteral("edConfirmNo"), 50);
    f.add(tr("Confirmation #"), edConfirmNo);
    edPassenger = edit(QStringLiteral("edPassenger"), 4);
    edPassenger->setMaxLength(150);
    // This caption also serves as the summary line that FiltersToStrings() adds when the box is
    // checked.
    chAllPassengers = f.make<QCheckBox>(QStringLiteral("chAllPassengers"), 5);
    chAllPassengers->setText(tr("All Travelers"));
    f.add(tr("Traveler Name"), edPassenger, chAllPassengers);
    deDepartFrom = f.make<TVlDateEdit>(QStringLiteral("deDepartFrom"), 6);
    deDepartTo = f.make<TVlDateEdit>(QStringLiteral("deDepartTo"), 7);
    f.add(tr("Depart Dates"), deDepartFrom, deDepartTo);
    edUDID = edit(QStringLiteral("edUDID"), 33);
    f.add(tr("UDID"), edUDID);

    f.section(tr("Invoice"));
    edClient = profile(QStringLiteral("edClient"), 14,
                       int(ProfileTypeValue::prIndividual) | int(ProfileTypeValue::prCommercial));
    f.add(tr("Client"), edClient);
    // The group may be picked or typed. NoInsert keeps typed text from becoming a list item, and
    // setEditable() has to come before lineEdit() is used, since a combo box that is not editable
    // has no line edit and returns null.
    cbInvGroup = f.make<TVlComboBox>(QStringLiteral("cbInvGroup"), 22);
    cbInvGroup->setEditable(true);
    cbInvGroup->setInsertPolicy(QComboBox::NoInsert);
    cbInvGroup->lineEdit()->setMaxLength(128);
    f.add(tr("Group"), cbInvGroup);
    edInvoiceNo = edit(QStringLiteral("edInvoiceNo"), 8);
    f.add(tr("Invoice No."), edInvoiceNo);
    ccInvTypes = f.make<TVLComboCheckList>(QStringLiteral("ccInvTypes"), 9);
    f.add(tr("Invoice Type"), ccInvTypes);
    ccInvStatus = f.make<TVLComboCheckList>(QStringLiteral("ccInvStatus"), 10);
    f.add(tr("Invoice Status"), ccInvStatus);
    deIssueFrom = f.make<TVlDateEdit>(QStringLiteral("deIssueFrom"), 11);
    deIssueTo = f.make<TVlDateEdit>(QStringLiteral("deIssueTo"), 12);
    f.add(tr("Issue Dates"), deIssueFrom, deIssueTo);
    deInvTotalFareFrom = amount(QStringLiteral("deInvTotalFareFrom"), 17);
    deInvTotalFareTo = amount(QStringLiteral("deInvTotalFareTo"), 18);
    f.add(tr("Invoice Total Fare"), deInvTotalFareFrom, deInvTotalFareTo);
    deInvTotCommFrom = amount(QStringLiteral("deInvTotCommFrom"), 25);
    deInvTotCommTo = amount(QStringLiteral("deInvTotCommTo"), 26);
    f.add(tr("Invoice Total Commission"), deInvTotCommFrom, deInvTotCommTo);

    // The title of this box and the text of lbSalesTotal are read back by clientSalesLine() as the
    // start of its summary, so rewording either one changes the summary too.
    gbClientSales = new QGroupBox(tr("Client Totals"), this);
    gbClientSales->setObjectName(QStringLiteral("gbClientSales"));
    FilterFrameLayout cs(gbClientSales);
    lbSalesTotal = cs.label(QStringLiteral("lbSalesTotal"), tr("Total"));
    cbTotalType = cs.make<TVlComboBox>(QStringLiteral("cbTotalType"), 48);
    cs.add(lbSalesTotal, cbTotalType);
    deClientSalesTotalFrom = cs.make<TDecimalEdit>(QStringLiteral("deClientSalesTotalFrom"), 19);
    deClientSalesTotalTo = cs.make<TDecimalEdit>(QStringLiteral("deClientSalesTotalTo"), 20);
    for (TDecimalEdit *e : {deClientSalesTotalFrom, deClientSalesTotalTo})
        e->SetAllowBlank(true);
    lbSalesFrom = cs.label(QStringLiteral("lbSalesFrom"), tr("From"));
    cs.add(lbSalesFrom, deClientSalesTotalFrom, deClientSalesTotalTo);
    // This box is a child of gbClientSales, so it disappears with its parent; RefreshClientSales()
    // additionally hides it until a type and an amount are given.
    gbSalesTotalONLY = new QGroupBox(gbClientSales);
    gbSalesTotalONLY->setObjectName(QStringLiteral("gbSalesTotalONLY"));
    cs.grid()->addWidget(gbSalesTotalONLY, 2, 0, 1, 4);
    FilterFrameLayout only(gbSalesTotalONLY);
    deCSIssueFrom = only.make<TVlDateEdit>(QStringLiteral("deCSIssueFrom"), 27);
    deCSIssueTo = only.make<TVlDateEdit>(QStringLiteral("deCSIssueTo"), 28);
    only.add(tr("Invoice Issue Dates"), deCSIssueFrom, deCSIssueTo);
    deCSDepartFrom = only.make<TVlDateEdit>(QStringLiteral("deCSDepartFrom"), 29);
    deCSDepartTo = only.make<TVlDateEdit>(QStringLiteral("deCSDepartTo"), 30);
    only.add(tr("Booking Depart Dates"), deCSDepartFrom, deCSDepartTo);
    ccCSTravCats = only.make<TVLComboCheckList>(QStringLiteral("ccCSTravCats"), 31);
    only.add(tr("Travel Categories"), ccCSTravCats);
    edCSVendor = only.make<TVLProfileEdit>(QStringLiteral("edCSVendor"), 32);
    edCSVendor->SetProfileTypes(int(ProfileTypeValue::prVendor));
    only.add(tr("Vendor"), edCSVendor);
    f.section(QString());
    // Grid rows count from 0, so rowCount() is the index of the first row past the end. Reading it
    // again for gbTopX places that box below this one.
    f.grid()->addWidget(gbClientSales, f.grid()->rowCount(), 0, 1, 4);

    gbTopX = new QGroupBox(tr("Client Total"), this);
    gbTopX->setObjectName(QStringLiteral("gbTopX"));
    FilterFrameLayout top(gbTopX);
    neTopX = top.make<TNumEdit>(QStringLiteral("neTopX"), 21);
    neTopX->SetAllowBlank(true);
    top.add(tr("Top X Sales Totals:"), neTopX);
    f.grid()->addWidget(gbTopX, f.grid()->rowCount(), 0, 1, 4);

    const QStringList categories{tr("Air"),       tr("Hotel"),       tr("Car"),      tr("Cruise"),
                                 tr("Tour"),      tr("Rail"),        tr("Transport"), tr("Insurance"),
                                 tr("Service Fee"), tr("Miscellaneous")};
    // Both category lists get the same items: the first filters bookings directly, the second only
    // narrows the client total.
    for (TVLComboCheckList *list : {ccTravCats, ccCSTravCats})
        list->SetItems(categories);
    ccInvTypes->SetItems({tr("Adjustment"), tr("Spoiled"), tr("Refund"), tr("Sale"), tr("Voucher")});
    ccInvStatus->SetItems({LookupString(QStringLiteral("TEXT_OPEN"), QStringLiteral("Open")), tr("Closed"),
                           tr("Voided"), tr("Not Voided")});
    // The blank first item lets the user take a choice back. Position matters because
    // SaveToBuffer() stores the index: 0 is no type, 1 is Commission and 2 is Sales. The code
    // tests for an index above 0, so -1 and 0 both mean that no type is chosen.
    cbTotalType->addItems({QString(), tr("Commission"), tr("Sales")});
    // Adding items to an empty combo box selects the first one, so the selection is removed again
    // afterwards.
    cbTotalType->setCurrentIndex(-1);
    cbInvGroup->lineEdit()->setMaxLength(128);
    for (QComboBox *c : {cbInvGroup})
        connect(c->lineEdit(), &QLineEdit::textEdited, c, [c](const QString &text) {
            if (text != text.toUpper()) {
                const int at = c->lineEdit()->cursorPosition();
                c->lineEdit()->setText(text.toUpper());
                c->lineEdit()->setCursorPosition(at);
            }
        });
    // Same upper-casing as for the group above, with the cursor put back so that typing in the
    // middle of a number goes on where it was.
    connect(edConfirmNo, &QLineEdit::textEdited, this, [this](const QString &text) {
        if (text != text.toUpper()) {
            const int at = edConfirmNo->cursorPosition();
            edConfirmNo->setText(text.toUpper());
            edConfirmNo->setCursorPosition(at);
        }
    });
    // Must follow the creation of the controls, because wireHandlers() searches the existing
    // children. Coming after the lists are filled, it also keeps that filling from being reported
    // as a change by the user.
    wireHandlers();
    // No signal has fired since the connections were made, so the initial visibility is set by
    // hand.
    RefreshClientSales();
}

namespace {

using namespace TabValueControls;

// Tests the text and not the number, so a typed 0 is a real bound while blanks alone are not.
bool amountSet(const TDecimalEdit *e)
{
    return !e->text().trimmed().isEmpty();
}

// Text alone is not enough: the edit must also be valid and hold a record number above 0. A
// half-typed name that matches no profile therefore does not count as a criterion.
bool profileChosen(const TVLProfileEdit *e)
{
    return !e->text().isEmpty() && !e->IsInvalid() && e->Value() > 0;
}

} // namespace

// Gives this frame's own tab buffer out of the whole query buffer. Both callers check for null and
// then return, leaving the widgets and the buffer untouched.
TTravelHistoryTabBuffer2 *TfrProfFilterTravHistory::tab(TManagerQueryBuffer &buffer)
{
    return ProfFilterFrames::TabIn<TTravelHistoryTabBuffer2>(buffer, QStringLiteral("TTravelHistoryTabBuffer2"));
}

// findChildren() searches recursively, so controls inside the nested group boxes are covered, as
// is the line edit within the editable group combo. That last one matters because typing a new
// group name need not change the combo's index. Controls created after this call are not
// connected.
void TfrProfFilterTravHistory::wireHandlers()
{
    for (QLineEdit *e : findChildren<QLineEdit *>())
        connect(e, &QLineEdit::textChanged, this, &TfrBaseFilter::MarkFilterChanged);
    for (QComboBox *c : findChildren<QComboBox *>())
        connect(c, &QComboBox::currentIndexChanged, this, &TfrBaseFilter::MarkFilterChanged);
    for (QCheckBox *b : findChildren<QCheckBox *>())
        connect(b, &QCheckBox::toggled, this, &TfrBaseFilter::MarkFilterChanged);
    // These connections handle visibility, apart from the change marking above. The amounts are
    // watched on textChanged, so the restriction box appears or goes as soon as the first
    // character is typed or the last one deleted.
    connect(chAllPassengers, &QCheckBox::toggled, this, &TfrProfFilterTravHistory::updateTravelerName);
    connect(cbTotalType, &QComboBox::currentIndexChanged, this, &TfrProfFilterTravHistory::RefreshClientSales);
    for (TDecimalEdit *e : {deClientSalesTotalFrom, deClientSalesTotalTo})
        connect(e, &QLineEdit::textChanged, this, &TfrProfFilterTravHistory::RefreshClientSales);
}

// Does nothing, as captions and list items receive their translated text in the constructor.
void TfrProfFilterTravHistory::Translate() {}

void TfrProfFilterTravHistory::DoOnCreateFrame()
{
    TfrBaseFilter::DoOnCreateFrame();
    // The scope object lives until the function returns, so the changes ClearFrame() makes to the
    // widgets take place while the frame counts as loading.
    LoadingScope loading(*this);
    // SaveTaggedControl() and LoadTaggedControl() are given this number along with the tags, so it
    // must be set before a saved view is written or read.
    SetFrameGroupNo(GroupNo);
    ProfileFilterParts::UseCachedProfiles({edVendor, edCSVendor, cbTravHisAgent, edClient});
    ClearFrame();
}

// Date and amount fields are found by type, so a new one is cleared without further work. Check
// lists, profile edits and plain line edits are named one by one, and a new control of those kinds
// has to be added here by hand.
void TfrProfFilterTravHistory::ClearFrame()
{
    TfrBaseFilter::ClearFrame();
    for (TVLComboCheckList *list : {ccTravCats, ccCSTravCats, ccInvTypes, ccInvStatus})
        list->SetAllChecked(false);
    for (TVLProfileEdit *e : {edVendor, edCSVendor, cbTravHisAgent, edClient})
        e->SetProfileNo(0);
    for (QLineEdit *e : {edTicketNo, edPassenger, edInvoiceNo, edUDID, edConfirmNo})
        e->clear();
    for (TVlDateEdit *d : findChildren<TVlDateEdit *>())
        d->clear();
    for (TDecimalEdit *e : findChildren<TDecimalEdit *>())
        e->clear();
    neTopX->clear();
    cbInvGroup->setCurrentIndex(-1);
    // If the user typed a group that is not in the list, the index may already be -1; setting -1
    // again then changes nothing and the text would stay, so it is cleared separately.
    cbInvGroup->setEditText(QString());
    chAllPassengers->setChecked(false);
    // Unchecking a box that was not checked emits no toggled signal, so the name field is shown
    // explicitly. The refresh at the end is explicit for the same reason: the total type may
    // already be at -1.
    edPassenger->show();
    cbTotalType->setCurrentIndex(-1);
    RefreshClientSales();
}

// Only hides the name field and keeps its text, which returns when the box is unchecked.
// CheckIncBooking() and FiltersToStrings() test isHidden() so that the kept text is not taken for
// a criterion meanwhile.
void TfrProfFilterTravHistory::updateTravelerName()
{
    edPassenger->setVisible(!chAllPassengers->isChecked());
}

// Null is accepted and makes RefreshClientSales() hide the client totals. No signal of the list is
// connected here, so a later change of its checks shows up only at the next RefreshClientSales().
void TfrProfFilterTravHistory::SetccProfileType(TVLComboCheckList *profileTypes)
{
    m_ccProfileType = profileTypes;
    RefreshClientSales();
}

TVLComboCheckList *TfrProfFilterTravHistory::ccProfileType() const
{
    return m_ccProfileType;
}

bool TfrProfFilterTravHistory::hasClientSalesAmount() const
{
    return amountSet(deClientSalesTotalFrom) || amountSet(deClientSalesTotalTo);
}

// Sets visibility in three steps. The whole box needs the profile manager as owner and a type list
// with nothing checked, or with Leisure or Corporate among the checked items. The amounts need a
// total type as well. The restriction box needs both of these plus at least one amount. Fields are
// only hidden here; their contents stay.
void TfrProfFilterTravHistory::RefreshClientSales()
{
    bool clients = false;
    if (OwnerManagerType() == TManager::mProfile && m_ccProfileType) {
        const QString leisure = LookupString(QStringLiteral("TEXT_INDIVIDUAL"), QStringLiteral("Leisure"));
        const QString corporate = LookupString(QStringLiteral("TEXT_COMMERCIAL"), QStringLiteral("Corporate"));
        const QStringList items = m_ccProfileType->Items();
        // Nothing checked means no restriction by type, so leisure and corporate clients are still
        // included. With some other type alone checked, clients stays false; adding Leisure to it
        // makes it true.
        clients = !m_ccProfileType->SomethingChecked();
        // Items are recognised by their displayed text, so the type list must be filled with the
        // same wording that the two lookups above return.
        for (int i = 0; i < items.size(); ++i)
            if (m_ccProfileType->GetChecked(i) && (items.at(i) == leisure || items.at(i) == corporate))
                clients = true;
    }
    gbClientSales->setVisible(clients);
    const bool typeChosen = cbTotalType->currentIndex() > 0;
    for (QWidget *w : {static_cast<QWidget *>(lbSalesFrom), static_cast<QWidget *>(deClientSalesTotalFrom),
                       static_cast<QWidget *>(deClientSalesTotalTo)})
        w->setVisible(typeChosen);
    gbSalesTotalONLY->setVisible(typeChosen && hasClientSalesAmount() && clients);
    // With Commission chosen the title reads "Commission Total for ONLY:"; without a type it falls
    // back to Sales, the same default that clientSalesLine() uses.
    gbSalesTotalONLY->setTitle((typeChosen ? cbTotalType->currentText() : tr("Sales")) + u' '
                               + tr("Total for ONLY:"));
}

// An amount without a type is read as a sales total. Call this after the amounts are loaded, since
// it tests them: an amount of 500 with index -1 or 0 selects Sales at index 2, while an existing
// choice of Commission is kept.
void TfrProfFilterTravHistory::applyDefaultTotalType()
{
    if (hasClientSalesAmount() && cbTotalType->currentIndex() <= 0)
        cbTotalType->setCurrentIndex(cbTotalType->findText(tr("Sales")));
}

// One filled field is enough. The top X number counts as a booking criterion although it sits in
// its own box, while the Client Totals fields count neither here nor in CheckIncInvoice().
bool TfrProfFilterTravHistory::CheckIncBooking() const
{
    return profileChosen(edVendor) || ccTravCats->SomethingChecked() || amountSet(deTotalFareFrom)
        || amountSet(deTotalFareTo) || amountSet(deBookCommAmtFrom) || amountSet(deBookCommAmtTo)
        || profileChosen(cbTravHisAgent) || !edTicketNo->text().isEmpty() || !edConfirmNo->text().isEmpty()
        || (!edPassenger->isHidden() && !edPassenger->text().isEmpty())
        || (!chAllPassengers->isHidden() && chAllPassengers->isChecked()) || !deDepartFrom->text().trimmed().isEmpty()
        || !deDepartTo->text().trimmed().isEmpty() || !edUDID->text().isEmpty() || !neTopX->text().isEmpty();
}

// The group is tested by its current text rather than its index, so a typed name that is not in
// the list counts too.
bool TfrProfFilterTravHistory::CheckIncInvoice() const
{
    return profileChosen(edClient) || !edInvoiceNo->text().isEmpty() || ccInvTypes->SomethingChecked()
        || ccInvStatus->SomethingChecked() || !deIssueFrom->text().trimmed().isEmpty()
        || !deIssueTo->text().trimmed().isEmpty() || amountSet(deInvTotalFareFrom) || amountSet(deInvTotalFareTo)
        || amountSet(deInvTotCommFrom) || amountSet(deInvTotCommTo) || !cbInvGroup->currentText().isEmpty();
}

// Vendor or client text without a valid profile is left out of the summary by profileChosen(), so
// the user is told about it here instead of the entry vanishing unnoticed.
void TfrProfFilterTravHistory::ValidateFrame(FilterErrors &errors)
{
    TfrBaseFilter::ValidateFrame(errors);
    const std::pair<TVLProfileEdit *, const char *> edits[] = {
        {edVendor, "No Matching Vendor Profiles Found."},
        {cbTravHisAgent, "No Matching Agent Profiles Found."},
        {edClient, "No Matching Client Profiles Found."}};
    for (const auto &[edit, message] : edits)
        errors.addUnmatched(edit, QString::fromLatin1(message));
}

// Expects at least one amount to be set, which the caller checks. With the English captions and
// Commission chosen, the line starts with "Client Totals:Total Commission", followed by the range
// and the restrictions.
QString TfrProfFilterTravHistory::clientSalesLine() const
{
    const auto resolver = [](const QString &e) { return TabValues::Date::Resolve(e); };
    const QString type = cbTotalType->currentIndex() > 0 ? cbTotalType->currentText() : tr("Sales");
    const QString prefix = gbClientSales->title() + u':' + lbSalesTotal->text() + u' ' + type;
    QString line = TabBufferFuncs::RangeSummary(prefix, deClientSalesTotalFrom->text().trimmed(),
                                                deClientSalesTotalTo->text().trimmed());
    // Each restriction in use adds its own bracketed part, so an issue date range plus a vendor
    // gives two "FOR ONLY (...)" pieces on the same line.
    const auto forOnly = [&](const QString &part) { line += QStringLiteral(" FOR ONLY (") + part + u')'; };
    if (!deCSIssueFrom->text().trimmed().isEmpty() || !deCSIssueTo->text().trimmed().isEmpty())
        forOnly(TabBufferFuncs::DateRangeSummary(tr("Invoice Issue Dates"), deCSIssueFrom->text().trimmed(),
                                                 deCSIssueTo->text().trimmed(), resolver));
    if (!deCSDepartFrom->text().trimmed().isEmpty() || !deCSDepartTo->text().trimmed().isEmpty())
        forOnly(TabBufferFuncs::DateRangeSummary(tr("Booking Depart Dates"), deCSDepartFrom->text().trimmed(),
                                                 deCSDepartTo->text().trimmed(), resolver));
    if (ccCSTravCats->SomethingChecked())
        forOnly(TabBufferFuncs::EqualToSummaryNoQuotes(tr("Travel Categories"), ccCSTravCats->text()));
    if (profileChosen(edCSVendor))
        forOnly(TabBufferFuncs::EqualToSummary(tr("Vendor"), edCSVendor->text()));
    return line;
}

// SaveToBuffer() takes an empty result to mean that the tab has no criteria. A new criterion
// therefore needs its line here as well, or a query using nothing else is stored as unfiltered.
void TfrProfFilterTravHistory::FiltersToStrings(QStringList &lines)
{
    // The list may already hold lines from the caller; the starting size lets FrameLines() tell
    // this tab's lines from those.
    const qsizetype start = lines.size();
    const auto resolver = [](const QString &e) { return TabValues::Date::Resolve(e); };
    const auto range = [&](const QString &caption, const TDecimalEdit *from, const TDecimalEdit *to) {
        if (amountSet(from) || amountSet(to))
            lines << TabBufferFuncs::RangeSummary(caption, from->text().trimmed(), to->text().trimmed());
    };
    const auto dateRange = [&](const QString &caption, const QLineEdit *from, const QLineEdit *to) {
        if (!from->text().trimmed().isEmpty() || !to->text().trimmed().isEmpty())
            lines << TabBufferFuncs::DateRangeSummary(caption, from->text().trimmed(), to->text().trimmed(), resolver);
    };
    const auto startsWith = [&](const QString &caption, const QString &text) {
        if (!text.isEmpty())
            lines << TabBufferFuncs::StartsWithSummary(caption, text);
    };
    const auto checkList = [&](const QString &caption, const TVLComboCheckList *list) {
        if (list->SomethingChecked())
            lines << TabBufferFuncs::EqualToSummaryNoQuotes(caption, list->text());
    };

    if (profileChosen(edVendor))
        lines << TabBufferFuncs::EqualToSummary(tr("Vendor"), edVendor->text());
    checkList(tr("Travel Categories"), ccTravCats);
    range(tr("Total Fare"), deTotalFareFrom, deTotalFareTo);
    range(tr("Commission Amount"), deBookCommAmtFrom, deBookCommAmtTo);
    if (!cbTravHisAgent->text().isEmpty())
        lines << TabBufferFuncs::EqualToSummary(tr("Agent Name"), cbTravHisAgent->text());
    startsWith(tr("Ticket Number"), edTicketNo->text());
    startsWith(tr("Confirmation #"), edConfirmNo->text());
    if (!edPassenger->isHidden())
        startsWith(tr("Traveler Name"), edPassenger->text());
    if (!chAllPassengers->isHidden() && chAllPassengers->isChecked())
        lines << chAllPassengers->text();
    dateRange(tr("Depart Dates"), deDepartFrom, deDepartTo);
    startsWith(tr("UDID"), edUDID->text());
    if (profileChosen(edClient))
        lines << TabBufferFuncs::EqualToSummary(tr("Client"), edClient->text());
    if (!cbInvGroup->currentText().isEmpty())
        lines << TabBufferFuncs::EqualToSummary(tr("Group"), cbInvGroup->currentText());
    if (!edInvoiceNo->text().isEmpty())
        lines << TabBufferFuncs::EqualToSummaryNoQuotes(tr("Invoice No."), edInvoiceNo->text());
    checkList(tr("Invoice Type"), ccInvTypes);
    checkList(tr("Invoice Status"), ccInvStatus);
    dateRange(tr("Issue Dates"), deIssueFrom, deIssueTo);
    range(tr("Invoice Total Fare"), deInvTotalFareFrom, deInvTotalFareTo);
    range(tr("Invoice Total Commission"), deInvTotCommFrom, deInvTotCommTo);
    // The total type alone, without an amount, is no criterion and produces no line.
    if (hasClientSalesAmount())
        lines << clientSalesLine();
    // A value of 10 gives "Top X Client Sales (X=10)" with the default wording.
    if (!neTopX->text().isEmpty())
        lines << LookupString(QStringLiteral("TOPXCLIENTSALESTEXT"), QStringLiteral("Top X Client Sales"))
                     + QStringLiteral(" (X=") + neTopX->text() + u')';

    ProfFilterFrames::FrameLines(lines, start, LookupString(QStringLiteral("TRAVHISTORYTABTEXT"), QStringLiteral("Travel History")));
}

// Writes values together with their operators; foNoOp switches a criterion off. Operators are
// written for blank fields too, so that an earlier save into the same buffer does not leave a
// stale criterion active.
void TfrProfFilterTravHistory::SaveToBuffer(TManagerQueryBuffer &buffer)
{
    TTravelHistoryTabBuffer2 *b = tab(buffer);
    if (!b)
        return;
    // One bound is enough to switch a range on. The operator pointer may be null, for ranges
    // stored as a pair of values only, such as the invoice totals.
    const auto amounts = [](TDecimalEdit *from, TDecimalEdit *to, TabValues::Number &fromValue,
                            TabValues::Number &toValue, TabValues::Op *op) {
        ToValue(*from, fromValue);
        ToValue(*to, toValue);
        if (op)
            op->op = amountSet(from) || amountSet(to) ? foEqual : foNoOp;
    };
    const auto profile = [](TVLProfileEdit *edit, TabValues::RecordNo &value, TabValues::Op *op) {
        ToValue(*edit, value);
        // A profile no longer chosen takes its criterion away with it.
        if (op)
            op->op = value.recordNo > 0 ? foEqual : foNoOp;
    };
    profile(edVendor, b->edVendor, &b->fbVendor);
    ToValue(*ccTravCats, b->ccTravCats);
    amounts(deTotalFareFrom, deTotalFareTo, b->deTotalFareFrom, b->deTotalFareTo, &b->fbTotalFare);
    amounts(deBookCommAmtFrom, deBookCommAmtTo, b->deBookCommAmtFrom, b->deBookCommAmtTo, &b->fbBookCommAmt);
    profile(cbTravHisAgent, b->cbTravHisAgent, &b->fbTravHisAgent);
    ToValue(*edTicketNo, foStartsWith, b->edTicketNo, &b->fbTicketNo);
    ToValue(*edConfirmNo, foStartsWith, b->edConfirmNo, &b->fbConfirmNo);
    // "All Travelers" has no value of its own in the buffer: it is stored as the operator
    // foIsNotBlank on the passenger field, and LoadFromBuffer() restores the check box from that
    // operator. The hidden name is dropped so that it cannot act as a condition as well.
    if (chAllPassengers->isChecked()) {
        b->edPassenger.text.clear();
        b->fbPassenger.op = foIsNotBlank;
    } else {
        ToValue(*edPassenger, foStartsWith, b->edPassenger, &b->fbPassenger);
    }
    ToValue(*edUDID, foStartsWith, b->edUDID, &b->fbUDID);
    ToValues(*deDepartFrom, *deDepartTo, foEqual, b->deDepartFrom, b->deDepartTo, &b->fbDepart);
    profile(edClient, b->edClient, &b->fbClient);
    // Resets the operator first, so an old one cannot survive should ToValue() leave it alone for
    // an empty group.
    b->fbInvGroup.op = foNoOp;
    ToValue(*cbInvGroup, foEqual, b->cbInvGroup, &b->fbInvGroup);
    bool numberOk = false;
    // The number is normalised on the way: " 00123 " is stored as "123". Empty text, "12A" or a
    // number too large for 64 bits fails to convert, which stores empty text and foNoOp.
    const qint64 invoiceNo = edInvoiceNo->text().trimmed().toLongLong(&numberOk);
    b->edInvoiceNo.text = numberOk ? QString::number(invoiceNo) : QString();
    b->fbInvoiceNo.op = numberOk ? foEqual : foNoOp;
    ToValue(*ccInvTypes, b->ccInvTypes);
    ToValue(*ccInvStatus, b->ccInvStatus);
    amounts(deInvTotalFareFrom, deInvTotalFareTo, b->deInvTotalFareFrom, b->deInvTotalFareTo, nullptr);
    amounts(deInvTotCommFrom, deInvTotCommTo, b->deInvTotCommFrom, b->deInvTotCommTo, nullptr);
    ToValues(*deIssueFrom, *deIssueTo, foEqual, b->deIssueFrom, b->deIssueTo, &b->fbIssue);
    // The buffer knows no -1, so an empty selection is stored as 0, the index of the blank item.
    b->cbTotalType.value = qMax(0, cbTotalType->currentIndex());
    amounts(deClientSalesTotalFrom, deClientSalesTotalTo, b->deClientSalesTotalFrom, b->deClientSalesTotalTo,
            nullptr);
    ToValue(*deCSIssueFrom, b->deCSIssueFrom);
    ToValue(*deCSIssueTo, b->deCSIssueTo);
    ToValue(*deCSDepartFrom, b->deCSDepartFrom);
    ToValue(*deCSDepartTo, b->deCSDepartTo);
    ToValue(*ccCSTravCats, b->ccCSTravCats);
    ToValue(*edCSVendor, b->edCSVendor);
    b->neTopX.text = neTopX->text().trimmed();
    // Derives the flag from the summary instead of testing the fields again: 1 if the tab yields a
    // line, otherwise 0.
    QStringList lines;
    FiltersToStrings(lines);
    b->cbMainFilterType.value = lines.isEmpty() ? 0 : 1;
}

void TfrProfFilterTravHistory::LoadFromBuffer(TManagerQueryBuffer &buffer)
{
    TTravelHistoryTabBuffer2 *b = tab(buffer);
    if (!b)
        return;
    LoadingScope loading(*this);
    // Brings the box's visibility up to date with the current profile types before the next test
    // relies on it.
    RefreshClientSales();
    // Totals that do not apply to the chosen profile types are reset in the buffer itself, not
    // just in the widgets, so they cannot keep acting unseen. isHidden() reflects the setVisible()
    // call made by the refresh even when the tab is not on screen, where isVisible() would be
    // false regardless.
    if (gbClientSales->isHidden()) {
        for (TabValues::Value *v : std::initializer_list<TabValues::Value *>{
                 &b->cbTotalType, &b->deClientSalesTotalFrom, &b->deClientSalesTotalTo, &b->deCSIssueFrom,
                 &b->deCSIssueTo, &b->deCSDepartFrom, &b->deCSDepartTo, &b->edCSVendor, &b->ccCSTravCats})
            v->Reset();
    }
    FromValue(b->edVendor, *edVendor);
    FromValue(b->ccTravCats, *ccTravCats);
    FromValue(b->deTotalFareFrom, *deTotalFareFrom);
    FromValue(b->deTotalFareTo, *deTotalFareTo);
    FromValue(b->deBookCommAmtFrom, *deBookCommAmtFrom);
    FromValue(b->deBookCommAmtTo, *deBookCommAmtTo);
    FromValue(b->cbTravHisAgent, *cbTravHisAgent);
    FromValue(b->edTicketNo, *edTicketNo);
    FromValue(b->edConfirmNo, *edConfirmNo);
    FromValue(b->edPassenger, *edPassenger);
    chAllPassengers->setChecked(b->fbPassenger.op == foIsNotBlank);
    FromValue(b->edUDID, *edUDID);
    FromValue(b->deDepartFrom, *deDepartFrom);
    FromValue(b->deDepartTo, *deDepartTo);
    FromValue(b->edClient, *edClient);
    FromValue(b->cbInvGroup, *cbInvGroup);
    edInvoiceNo->setText(b->edInvoiceNo.text);
    FromValue(b->ccInvTypes, *ccInvTypes);
    FromValue(b->ccInvStatus, *ccInvStatus);
    FromValue(b->deInvTotalFareFrom, *deInvTotalFareFrom);
    FromValue(b->deInvTotalFareTo, *deInvTotalFareTo);
    FromValue(b->deInvTotCommFrom, *deInvTotCommFrom);
    FromValue(b->deInvTotCommTo, *deInvTotCommTo);
    FromValue(b->deIssueFrom, *deIssueFrom);
    FromValue(b->deIssueTo, *deIssueTo);
    SelectIndex(*cbTotalType, b->cbTotalType.value);
    // Turns the stored 0 back into an empty selection, the counterpart of the qMax() in
    // SaveToBuffer().
    if (b->cbTotalType.value <= 0)
        cbTotalType->setCurrentIndex(-1);
    FromValue(b->deClientSalesTotalFrom, *deClientSalesTotalFrom);
    FromValue(b->deClientSalesTotalTo, *deClientSalesTotalTo);
    FromValue(b->deCSIssueFrom, *deCSIssueFrom);
    FromValue(b->deCSIssueTo, *deCSIssueTo);
    FromValue(b->deCSDepartFrom, *deCSDepartFrom);
    FromValue(b->deCSDepartTo, *deCSDepartTo);
    FromValue(b->ccCSTravCats, *ccCSTravCats);
    FromValue(b->edCSVendor, *edCSVendor);
    neTopX->setText(b->neTopX.text);
    // Runs only now because it needs the loaded amounts. The two calls after it are explicit
    // because setters that change nothing emit no signal, which could leave the visibility out of
    // date.
    applyDefaultTotalType();
    RefreshClientSales();
    updateTravelerName();
}

// Rows are written in list order. The total type is left out when none is chosen, and the
// restrictions are left out unless both a type and an amount are present, so values kept in hidden
// restriction fields do not get into the saved view.
void TfrProfFilterTravHistory::SaveControlsToDataSet(DataSet &controls, qint64 dialogLinkNo)
{
    QList<QWidget *> list{ccTravCats,  cbTravHisAgent, edTicketNo,  edConfirmNo, edPassenger, chAllPassengers,
                          deDepartFrom, deDepartTo,    edUDID,      edInvoiceNo, ccInvTypes,  ccInvStatus,
                          deIssueFrom, deIssueTo,      edVendor,    edClient,    deTotalFareFrom, deTotalFareTo,
                          deInvTotalFareFrom, deInvTotalFareTo};
    const bool typeChosen = cbTotalType->currentIndex() > 0;
    if (typeChosen)
        list << cbTotalType;
    list << deClientSalesTotalFrom << deClientSalesTotalTo;
    if (hasClientSalesAmount() && typeChosen)
        list << deCSIssueFrom << deCSIssueTo << deCSDepartFrom << deCSDepartTo << ccCSTravCats << edCSVendor;
    list << neTopX << cbInvGroup << deBookCommAmtFrom << deBookCommAmtTo << deInvTotCommFrom << deInvTotCommTo;
    for (QWidget *control : list)
        SaveTaggedControl(*control, controls, dialogLinkNo, FrameGroupNo());
}

// Rows are matched to controls by tag, not by position, so their order in the data set does not
// decide which field they fill.
void TfrProfFilterTravHistory::ReadControlsFromDataSet(DataSet &controls)
{
    QHash<int, QWidget *> byTag;
    for (QWidget *control : findChildren<QWidget *>()) {
        // Skips helper widgets such as labels and group boxes without a tag. A duplicate tag would
        // replace the earlier entry in the hash, leaving that control unreachable.
        const int tag = SaveViewDatasetFuncs::ControlTag(control);
        if (tag > 0 && !control->objectName().isEmpty())
            byTag.insert(tag, control);
    }
    ReadControlRows(controls, [&](int tag) {
        // value() yields null for an unknown tag, so a row whose control does not exist in this
        // frame is passed over.
        if (QWidget *control = byTag.value(tag))
            LoadTaggedControl(*control, controls, FrameGroupNo());
    });
    // A saved view with an amount may lack the total type row, because saving omits an unchosen
    // type; it then becomes Sales. This must precede the refresh, which shows the amounts only
    // once a type is selected.
    applyDefaultTotalType();
    RefreshClientSales();
    updateTravelerName();
}

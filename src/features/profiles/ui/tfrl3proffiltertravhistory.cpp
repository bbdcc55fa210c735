/*
 * Builds the travel history tab of the profile query and copies its state to and from
 * TTravelHistoryTabBuffer2. The constructor creates the controls, fills the fixed lists and
 * connects the handlers last; DoOnCreateFrame then clears the tab. The filter type decides which
 * operators the boxes offer, and the operators decide which value controls can be edited, so a
 * load sets the type first, then values, then operators. Programmatic changes run under a
 * LoadingScope, which keeps operatorChanged quiet until the states are settled in one go. The
 * client totals group follows rules of its own, based on the total type, the amounts and the
 * profile types asked for on the general-information tab.
 */
#include "features/profiles/ui/tfrl3proffiltertravhistory.h"

#include "features/profiles/client/tdmselectprofileclient.h"
#include "features/profiles/model/profgeninfotabbuffer.h"
#include "features/profiles/model/travelhistorytabbuffer.h"
#include "features/query/ui/filterframelayout.h"
#include "features/query/ui/proffilterframes.h"
#include "features/profiles/ui/profilefilterparts.h"
#include "features/query/ui/tabvaluecontrols.h"
#include "features/query/ui/tfieldopbox.h"
#include "features/query/ui/uppercaseinput.h"
#include "client/tkscache.h"
#include "ui/manditoryfieldguifuncs.h"
#include "ui/tvlprofileedit.h"
#include "ui/velorctl.h"
#include "ui/veloredits.h"
#include "ui/vlcombochecklist.h"
#include "util/lookupstring.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>

#include <algorithm>

namespace {

using namespace TabValueControls;

/// The edit's amount as money, from its fixed-point value (never its text); blank leaves the value empty.
void travHistoryMoneyToValue(TDecimalEdit &edit, TabValues::Number &value)
{
    // Blank has to be told from the text, because the numeric value alone cannot separate an empty
    // field from a typed zero.
    if (edit.text().trimmed().isEmpty()) {
        value.text.clear();
        return;
    }
    qint64 raw = edit.Value();
    // Currency's raw form has four decimals, so the edit's value is scaled up to match. With two
    // decimals, 12.34 is held as 1234 and is multiplied by ten twice to give 123400. An edit with
    // more than four decimals loses the extra digits to integer division.
    for (int d = edit.Decimals(); d < 4; ++d)
        raw *= 10;
    for (int d = edit.Decimals(); d > 4; --d)
        raw /= 10;
    value.SetMoney(Currency::fromRaw(raw));
}

// The reverse of travHistoryMoneyToValue: raw 123400 is divided by ten twice and goes into a
// two-decimal edit as 1234, that is 12.34. Digits beyond the edit's decimals are cut off, not
// rounded, so raw 123456 also shows as 12.34. An empty value clears the edit instead of showing
// zero.
void travHistoryMoneyFromValue(const TabValues::Number &value, TDecimalEdit &edit)
{
    if (value.text.isEmpty()) {
        edit.clear();
        return;
    }
    qint64 raw = value.Money().raw();
    for (int d = edit.Decimals(); d < 4; ++d)
        raw /= 10;
    edit.SetValue(raw);
}

/// A whole number as its digits; blank leaves the value empty.
void travHistoryWholeToValue(TNumEdit &edit, TabValues::Number &value)
{
    // The text is rebuilt from the parsed number instead of being copied, so the buffer gets plain
    // digits whatever the field displays.
    value.text = edit.text().trimmed().isEmpty() ? QString() : QString::number(edit.Value());
}

// Reads the stored text through the money conversion and drops the cents: 123 becomes 12300 cents,
// and dividing by 100 gives 123 again. A stored fraction is cut off, so 12.75 loads as 12.
void travHistoryWholeFromValue(const TabValues::Number &value, TNumEdit &edit)
{
    if (value.text.isEmpty())
        edit.clear();
    else
        edit.SetValue(value.Money().toCents() / 100);
}

} // namespace

// Creates the controls with the frame or one of its group boxes as parent, so Qt deletes them with
// the frame. Object names equal the member names. No handler is connected until the end, so
// filling the lists here triggers none of them.
TfrL3ProfFilterTravHistory::TfrL3ProfFilterTravHistory(QWidget *parent) : TfrBaseL3Filter(parent)
{
    setObjectName(QStringLiteral("frL3ProfFilterTravHistory"));
    FilterFrameLayout top(this);
    cbMainFilterType = top.make<TVlComboBox>(QStringLiteral("cbMainFilterType"));
    FillFilterTypes(cbMainFilterType, QStringLiteral("Travel History"));
    top.add(tr("Filter Type:"), cbMainFilterType);

    gbTravelHistory = new QGroupBox(tr("Travel History"), this);
    gbTravelHistory->setObjectName(QStringLiteral("gbTravelHistory"));
    top.section(QString());
    // The grid's current row count is used as the row, which places the group below what has been
    // added so far, across four columns. The other group boxes are appended the same way.
    top.grid()->addWidget(gbTravelHistory, top.grid()->rowCount(), 0, 1, 4);
    FilterFrameLayout f(gbTravelHistory);
    const auto op = [&](const QString &name) { return f.make<TFieldOpBox>(name); };
    const auto amount = [&](const QString &name) {
        auto *e = f.make<TDecimalEdit>(name);
        // Two decimals here fix the scale that the money helpers read back through Decimals().
        e->SetDecimals(2);
        e->SetAllowBlank(true);
        // Blank must stay possible, since an empty bound is stored as no value and not as zero.
        e->SetBlankZero(true);
        return e;
    };
    const auto profile = [&](const QString &name, ProfileTypeSet types) {
        auto *e = f.make<TVLProfileEdit>(name);
        e->SetProfileTypes(types);
        return e;
    };

    f.section(tr("Booking"));
    ccTravCats = f.make<TVLComboCheckList>(QStringLiteral("ccTravCats"));
    f.add(tr("Travel Categories"), ccTravCats);
    fbVendor = op(QStringLiteral("fbVendor"));
    edVendor = profile(QStringLiteral("edVendor"), int(ProfileTypeValue::prVendor));
    edBookVendorID = f.make<QLineEdit>(QStringLiteral("edBookVendorID"));
    edBookVendorID->setMaxLength(10);
    SetUpperCaseInput(edBookVendorID, true);
    // Never shown by this code, but still a working part of the tab: it is cleared, saved, loaded
    // and locked together with edVendor.
    edBookVendorID->hide();
    f.add(tr("Vendor"), fbVendor, edVendor, edBookVendorID);
    fbTotalFare = op(QStringLiteral("fbTotalFare"));
    deTotalFareFrom = amount(QStringLiteral("deTotalFareFrom"));
    deTotalFareTo = amount(QStringLiteral("deTotalFareTo"));
    f.add(tr("Total Fare"), fbTotalFare, deTotalFareFrom, deTotalFareTo);
    fbBookCommAmt = op(QStringLiteral("fbBookCommAmt"));
    deBookCommAmtFrom = amount(QStringLiteral("deBookCommAmtFrom"));
    deBookCommAmtTo = amount(QStringLiteral("deBookCommAmtTo"));
    f.add(tr("Commission Amount"), fbBookCommAmt, deBookCommAmtFrom, deBookCommAmtTo);
    fbTravHisAgent = op(QStringLiteral("fbTravHisAgent"));
    cbTravHisAgent = profile(QStringLiteral("cbTravHisAgent"), int(ProfileTypeValue::prAgent));
    f.add(tr("Agent Name"), fbTravHisAgent, cbTravHisAgent);
    fbTicketNo = op(QStringLiteral("fbTicketNo"));
    edTicketNo = f.make<QLineEdit>(QStringLiteral("edTicketNo"));
    f.add(tr("Ticket Number"), fbTicketNo, edTicketNo);
    fbConfirmNo = op(QStringLiteral("fbConfirmNo"));
    edConfirmNo = f.make<QLineEdit>(QStringLiteral("edConfirmNo"));
    SetUpperCaseInput(edConfirmNo, true);
    f.add(tr("Confirmation #"), fbConfirmNo, edConfirmNo);
    fbPassenger = op(QStringLiteral("fbPassenger"));
    edPassenger = f.make<QLineEdit>(QStringLiteral("edPassenger"));
    f.add(tr("Traveler Name"), fbPassenger, edPassenger);
    fbDepart = op(QStringLiteral("fbDepart"));
    deDepartFrom = f.make<TVlDateEdit>(QStringLiteral("deDepartFrom"));
    deDepartTo = f.make<TVlDateEdit>(QStringLiteral("deDepartTo"));
    f.add(tr("Depart Dates"), fbDepart, deDepartFrom, deDepartTo);
    fbUDID = op(QStringLiteral("fbUDID"));
    edUDID = f.make<QLineEdit>(QStringLiteral("edUDID"));
    f.add(tr("UDID"), fbUDID, edUDID);

    f.section(tr("Invoice"));
    fbInvoiceNo = op(QStringLiteral("fbInvoiceNo"));
    edInvoiceNo = f.make<TNumEdit>(QStringLiteral("edInvoiceNo"));
    edInvoiceNo->SetAllowBlank(true);
    f.add(tr("Invoice Number"), fbInvoiceNo, edInvoiceNo);
    ccInvTypes = f.make<TVLComboCheckList>(QStringLiteral("ccInvTypes"));
    f.add(tr("Invoice Type"), ccInvTypes);
    ccInvStatus = f.make<TVLComboCheckList>(QStringLiteral("ccInvStatus"));
    f.add(tr("Invoice Status"), ccInvStatus);
    fbClient = op(QStringLiteral("fbClient"));
    edClient = profile(QStringLiteral("edClient"),
                       int(ProfileTypeValue::prIndividual) | int(ProfileTypeValue::prCommercial));
    f.add(tr("Client"), fbClient, edClient);
    fbIssue = op(QStringLiteral("fbIssue"));
    deIssueFrom = f.make<TVlDateEdit>(QStringLiteral("deIssueFrom"));
    deIssueTo = f.make<TVlDateEdit>(QStringLiteral("deIssueTo"));
    f.add(tr("Issue Date"), fbIssue, deIssueFrom, deIssueTo);
    deInvTotalFareFrom = amount(QStringLiteral("deInvTotalFareFrom"));
    deInvTotalFareTo = amount(QStringLiteral("deInvTotalFareTo"));
    f.add(tr("Invoice Total Fare"), deInvTotalFareFrom, deInvTotalFareTo);
    deInvTotCommFrom = amount(QStringLiteral("deInvTotCommFrom"));
    deInvTotCommTo = amount(QStringLiteral("deInvTotCommTo"));
    f.add(tr("Invoice Total Commission"), deInvTotCommFrom, deInvTotCommTo);
    fbInvGroup = op(QStringLiteral("fbInvGroup"));
    cbInvGroup = f.make<TVlComboBox>(QStringLiteral("cbInvGroup"));
    // The combo must become editable first, because lineEdit() returns null for a combo that is
    // not editable and the next lines use it.
    cbInvGroup->setEditable(true);
    // Typed group names stay in the edit field and are not added to the list.
    cbInvGroup->setInsertPolicy(QComboBox::NoInsert);
    cbInvGroup->lineEdit()->setMaxLength(128);
    SetUpperCaseInput(cbInvGroup->lineEdit(), true);
    f.add(tr("Group"), fbInvGroup, cbInvGroup);

    gbTopX = new QGroupBox(tr("Client Total"), this);
    gbTopX->setObjectName(QStringLiteral("gbTopX"));
    FilterFrameLayout topX(gbTopX);
    neTopX = topX.make<TNumEdit>(QStringLiteral("neTopX"));
    // Lets the field be empty, which is saved as no value instead of zero.
    neTopX->SetAllowBlank(true);
    topX.add(tr("Top X Sales Totals"), neTopX);
    top.grid()->addWidget(gbTopX, top.grid()->rowCount(), 0, 1, 4);

    gbClientSales = new QGroupBox(tr("Client Totals"), this);
    gbClientSales->setObjectName(QStringLiteral("gbClientSales"));
    FilterFrameLayout cs(gbClientSales);
    cbTotalType = cs.make<TVlComboBox>(QStringLiteral("cbTotalType"));
    cs.add(tr("Total"), cbTotalType);
    lbClientSalesTotalFrom = cs.label(QStringLiteral("lbClientSalesTotalFrom"), tr("From"));
    deClientSalesTotalFrom = cs.make<TDecimalEdit>(QStringLiteral("deClientSalesTotalFrom"));
    cs.add(lbClientSalesTotalFrom, deClientSalesTotalFrom);
    lbClientSalesTotalTo = cs.label(QStringLiteral("lbClientSalesTotalTo"), tr("To"));
    deClientSalesTotalTo = cs.make<TDecimalEdit>(QStringLiteral("deClientSalesTotalTo"));
    cs.add(lbClientSalesTotalTo, deClientSalesTotalTo);
    for (TDecimalEdit *e : {deClientSalesTotalFrom, deClientSalesTotalTo}) {
        e->SetDecimals(2);
        e->SetAllowBlank(true);
        e->SetBlankZero(true);
    }
    gbSalesTotalONLY = new QGroupBox(gbClientSales);
    gbSalesTotalONLY->setObjectName(QStringLiteral("gbSalesTotalONLY"));
    cs.section(QString());
    cs.grid()->addWidget(gbSalesTotalONLY, cs.grid()->rowCount(), 0, 1, 4);
    FilterFrameLayout only(gbSalesTotalONLY);
    deCSIssueFrom = only.make<TVlDateEdit>(QStringLiteral("deCSIssueFrom"));
    deCSIssueTo = only.make<TVlDateEdit>(QStringLiteral("deCSIssueTo"));
    only.add(tr("Invoice Issue Dates"), deCSIssueFrom, deCSIssueTo);
    deCSDepartFrom = only.make<TVlDateEdit>(QStringLiteral("deCSDepartFrom"));
    deCSDepartTo = only.make<TVlDateEdit>(QStringLiteral("deCSDepartTo"));
    only.add(tr("Booking Depart Dates"), deCSDepartFrom, deCSDepartTo);
    ccCSTravCats = only.make<TVLComboCheckList>(QStringLiteral("ccCSTravCats"));
    only.add(tr("Travel Categories"), ccCSTravCats);
    edCSVendor = only.make<TVLProfileEdit>(QStringLiteral("edCSVendor"));
    edCSVendor->SetProfileTypes(int(ProfileTypeValue::prVendor));
    only.add(tr("Vendor"), edCSVendor);
    top.grid()->addWidget(gbClientSales, top.grid()->rowCount(), 0, 1, 4);

    // The item lists are fixed: the tab buffer reads the checks by position.
    ccTravCats->SetItems(TTravelHistoryTabBuffer2::TravelCategoryItems());
    ccCSTravCats->SetItems({tr("Air"), tr("Hotel"), tr("Car"), tr("Cruise"), tr("Tour"), tr("Rail"),
                            tr("Transport"), tr("Insurance"), tr("Service Fee"), tr("Miscellaneous")});
    ccInvTypes->SetItems(TTravelHistoryTabBuffer2::InvoiceTypeItems());
    ccInvStatus->SetItems({LookupString(QStringLiteral("TEXT_OPEN"), QStringLiteral("Open")), tr("Closed"),
                           tr("Voided"), tr("Not Voided")});
    // The positions matter: 0 is blank, 1 is Commission and 2 is Sales. The index goes into the
    // buffer, and applyDefaultTotalType picks Sales by the number 2.
    cbTotalType->addItems({QString(), tr("Commission"), tr("Sales")});
    // Has to come last: wireHandlers dereferences the member pointers and searches the child
    // widgets, so a control created after it would stay unconnected.
    wireHandlers();
}

// Finds this tab's buffer inside the query buffer by its class name. The result can be null, so
// SaveToBuffer and LoadFromBuffer both check it before doing anything.
TTravelHistoryTabBuffer2 *TfrL3ProfFilterTravHistory::tab(TManagerQueryBuffer &buffer)
{
    return ProfFilterFrames::TabIn<TTravelHistoryTabBuffer2>(buffer, QStringLiteral("TTravelHistoryTabBuffer2"));
}

// The shared list behind both connecting and clearing the operator boxes. A new box has to be
// added here, and also to ApplyFilterType, UpdateControlStates and the operator tables in
// SaveToBuffer and LoadFromBuffer.
QList<TFieldOpBox *> TfrL3ProfFilterTravHistory::operatorBoxes() const
{
    return {fbVendor,  fbTotalFare, fbTravHisAgent, fbTicketNo, fbPassenger, fbDepart,     fbClient,
            fbConfirmNo, fbInvoiceNo, fbIssue,      fbInvGroup, fbBookCommAmt, fbUDID};
}

void TfrL3ProfFilterTravHistory::wireHandlers()
{
    for (TFieldOpBox *box : operatorBoxes())
        connect(box, &QComboBox::currentIndexChanged, this, &TfrL3ProfFilterTravHistory::operatorChanged);
    // A change of filter type swaps the operators on offer, so it needs ApplyFilterType and not
    // merely a changed mark.
    connect(cbMainFilterType, &QComboBox::currentIndexChanged, this, [this] {
        MarkFilterChanged();
        ApplyFilterType();
    });
    connect(cbTotalType, &QComboBox::currentIndexChanged, this, [this] {
        MarkFilterChanged();
        UpdateClientTotals();
    });
    // Typing or clearing an amount can show or hide the ONLY group, so these two edits refresh the
    // totals on each text change.
    for (TDecimalEdit *e : {deClientSalesTotalFrom, deClientSalesTotalTo})
        connect(e, &QLineEdit::textChanged, this, [this] {
            MarkFilterChanged();
            UpdateClientTotals();
        });
    // Connects the remaining line edits by search. Editors inside a combo box are skipped, as
    // their combo reports changes itself, and the two client total edits are skipped because they
    // were connected just above and would otherwise mark the change twice.
    for (QLineEdit *e : findChildren<QLineEdit *>())
        if (!qobject_cast<QComboBox *>(e->parentWidget()) && e != deClientSalesTotalFrom && e != deClientSalesTotalTo)
            connect(e, &QLineEdit::textChanged, this, &TfrBaseFilter::MarkFilterChanged);
    for (TVLComboCheckList *list : findChildren<TVLComboCheckList *>())
        connect(list, &TVLComboCheckList::OnValueChanged, this, &TfrBaseFilter::MarkFilterChanged);
    // Follows the text and not the index, since a typed group name need not match a list entry.
    connect(cbInvGroup, &QComboBox::currentTextChanged, this, &TfrBaseFilter::MarkFilterChanged);
}

// Runs for each operator box. A user's choice marks the filter as changed and then updates which
// value controls can be edited.
void TfrL3ProfFilterTravHistory::operatorChanged()
{
    // A load sets values and operators itself and settles the states once at its end.
    if (LoadingFrame() > 0)
        return;
    MarkFilterChanged();
    UpdateControlStates();
}

void TfrL3ProfFilterTravHistory::Translate()
{
    LoadTranslations(QStringLiteral("frL3ProfFilterTravHistory"));
    TfrBaseL3Filter::Translate();
}

// The base class goes first, then the group number and the profile lookups are set up, and the tab
// is cleared at the end so that it starts from a known empty state.
void TfrL3ProfFilterTravHistory::DoOnCreateFrame()
{
    TfrBaseL3Filter::DoOnCreateFrame();
    SetFrameGroupNo(GroupNo);
    for (QLineEdit *e : std::initializer_list<QLineEdit *>{edVendor, edPassenger, edClient, cbTravHisAgent})
        ManditoryFieldGUIFuncs::SetTextCompLength(e, 150);
    // Covers the rest of the method, so operator changes made during setup do not count as edits
    // by the user.
    LoadingScope loading(*this);
    ProfileFilterParts::UseCachedProfiles({edVendor, cbTravHisAgent, edClient, edCSVendor});
    ClearFrame();
}

// Returns the tab to its empty state: values first, then operators, then the filter type, and
// finally the visibility and edit states that depend on them.
void TfrL3ProfFilterTravHistory::ClearFrame()
{
    TfrBaseL3Filter::ClearFrame();
    LoadingScope loading(*this);
    for (TVLComboCheckList *list : {ccTravCats, ccInvTypes, ccInvStatus, ccCSTravCats})
        list->SetAllChecked(false);
    for (TVLProfileEdit *e : {edVendor, cbTravHisAgent, edClient, edCSVendor})
        e->SetProfileNo(0);
    for (QLineEdit *e : {edBookVendorID, edTicketNo, edConfirmNo, edPassenger, edUDID})
        e->clear();
    for (TVlDateEdit *d : findChildren<TVlDateEdit *>())
        d->clear();
    for (TDecimalEdit *e : findChildren<TDecimalEdit *>())
        e->clear();
    edInvoiceNo->clear();
    neTopX->clear();
    cbInvGroup->setCurrentIndex(-1);
    // The text is cleared as well as the index, because the group may have been typed and not
    // picked from the list.
    cbInvGroup->setEditText(QString());
    // Index -1 means no selection and is handled like the blank entry 0: UpdateClientTotals tests
    // for an index above 0, and SaveToBuffer stores it as 0.
    cbTotalType->setCurrentIndex(-1);
    for (TFieldOpBox *box : operatorBoxes())
        box->SetFieldOp(foNoOp);
    cbMainFilterType->setCurrentIndex(0);
    // Called directly because setCurrentIndex(0) sends no signal when the index is already 0.
    // UpdateClientTotals is called explicitly for the same reason.
    ApplyFilterType();
    UpdateClientTotals();
    UpdateControlStates();
}

// Gives each operator box the data kind for the chosen filter type, then refreshes the edit states
// and shows the group only when a type is chosen.
void TfrL3ProfFilterTravHistory::ApplyFilterType()
{
    // Replacing a box's operators can change its current index. The scope makes operatorChanged
    // ignore that, and the states are updated once after the last box.
    LoadingScope loading(*this);
    // Index 2 is the negative filter type and selects the data kinds ending in 2; a blank type and
    // index 1 share the ordinary kinds.
    const bool hasNot = cbMainFilterType->currentIndex() == 2;
    for (TFieldOpBox *box : {fbVendor, fbTravHisAgent, fbClient})
        box->SetDataKind(hasNot ? dkLinkNo2 : dkLinkNo);
    for (TFieldOpBox *box : {fbTotalFare, fbBookCommAmt, fbDepart, fbIssue})
        box->SetDataKind(hasNot ? dkRange2 : dkRange);
    for (TFieldOpBox *box : {fbTicketNo, fbConfirmNo, fbPassenger, fbUDID, fbInvGroup})
        box->SetDataKind(hasNot ? dkString2 : dkString);
    fbInvoiceNo->SetDataKind(hasNot ? dkNumber2 : dkNumber);
    UpdateControlStates();
    gbTravelHistory->setVisible(cbMainFilterType->currentIndex() > 0);
}

// Derives the edit state of each value control from its operator box. It reads nothing but current
// operators, so it can be repeated at will, and it must run after operators are changed inside a
// LoadingScope.
void TfrL3ProfFilterTravHistory::UpdateControlStates()
{
    // One operator governs both the vendor picker and the hidden vendor ID, so the two are locked
    // and released together.
    SetReadOnlyByOp(fbVendor, {edVendor, edBookVendorID});
    SetReadOnlyByOp(fbTravHisAgent, {cbTravHisAgent});
    SetReadOnlyByOp(fbClient, {edClient});
    SetReadOnlyByOp(fbTotalFare, {deTotalFareFrom, deTotalFareTo});
    SetReadOnlyByOp(fbTicketNo, {edTicketNo});
    SetReadOnlyByOp(fbConfirmNo, {edConfirmNo});
    SetReadOnlyByOp(fbPassenger, {edPassenger});
    SetReadOnlyByOp(fbUDID, {edUDID});
    SetReadOnlyByOp(fbDepart, {deDepartFrom, deDepartTo});
    SetReadOnlyByOp(fbIssue, {deIssueFrom, deIssueTo});
    SetReadOnlyByOp(fbInvoiceNo, {edInvoiceNo});
    // The group list is disabled rather than read-only.
    cbInvGroup->setEnabled(!TakesNoValue(fbInvGroup->GetFieldOp()));
    SetReadOnlyByOp(fbBookCommAmt, {deBookCommAmtFrom, deBookCommAmtTo});
    // Comes last, after the states of all the value controls have been brought up to date.
    ClearInactiveValues();
}

// Works in two stages: the from and to amounts appear once a total type is chosen, and the ONLY
// group appears once at least one of those amounts is filled in as well.
void TfrL3ProfFilterTravHistory::UpdateClientTotals()
{
    const bool shown = cbTotalType->currentIndex() > 0;
    for (QWidget *w : std::initializer_list<QWidget *>{lbClientSalesTotalFrom, lbClientSalesTotalTo,
                                                       deClientSalesTotalFrom, deClientSalesTotalTo})
        w->setVisible(shown);
    // The chosen type becomes part of the title, for example Commission Total for ONLY:. Sales is
    // the fallback word while no type is chosen, when the group is hidden anyway.
    const QString type = shown ? cbTotalType->currentText() : tr("Sales");
    gbSalesTotalONLY->setTitle(type + u' ' + tr("Total for ONLY:"));
    // Tests the text, so a typed zero counts as an amount while blanks do not. One filled end of
    // the range is enough.
    const bool amount = !deClientSalesTotalFrom->text().trimmed().isEmpty()
        || !deClientSalesTotalTo->text().trimmed().isEmpty();
    gbSalesTotalONLY->setVisible(shown && amount);
}

// Fills in Sales when amounts are present without a total type. Otherwise UpdateClientTotals would
// hide the loaded amounts. An existing choice of Commission or Sales is left alone.
void TfrL3ProfFilterTravHistory::applyDefaultTotalType()
{
    const bool amount = !deClientSalesTotalFrom->text().trimmed().isEmpty()
        || !deClientSalesTotalTo->text().trimmed().isEmpty();
    if (amount && cbTotalType->currentIndex() <= 0)
        cbTotalType->setCurrentIndex(2);
}

// Adds this tab's checks to those of the base class, passing each listed picker with its own
// message to the shared error collector.
void TfrL3ProfFilterTravHistory::ValidateFrame(FilterErrors &errors)
{
    TfrBaseL3Filter::ValidateFrame(errors);
    // Messages are kept as plain literals and translated at the moment of the check, so they
    // follow the language in use then.
    const std::pair<TVLProfileEdit *, const char *> pickers[] = {
        {edVendor, "No Matching Vendor Profiles Found."},
        {cbTravHisAgent, "No Matching Agent Profiles Found."},
        {edClient, "No Matching Client Profiles Found."}};
    for (const auto &[picker, message] : pickers)
        errors.addUnmatched(picker, tr(message));
}

// Copies the controls into the tab buffer and does nothing when the query has no such tab. Groups
// that are hidden are blanked in the process, so criteria the user cannot see do not stay in the
// query.
void TfrL3ProfFilterTravHistory::SaveToBuffer(TManagerQueryBuffer &buffer)
{
    TTravelHistoryTabBuffer2 *b = tab(buffer);
    if (!b)
        return;
    // A combo without a selection reports -1, which is stored as 0, the blank filter type.
    b->cbMainFilterType.value = qMax(0, cbMainFilterType->currentIndex());
    ToValue(*ccTravCats, b->ccTravCats);
    ToValue(*ccInvTypes, b->ccInvTypes);
    ToValue(*ccInvStatus, b->ccInvStatus);
    ToValue(*ccCSTravCats, b->ccCSTravCats);
    ToValue(*edVendor, b->edVendor);
    ToValue(*cbTravHisAgent, b->cbTravHisAgent);
    ToValue(*edClient, b->edClient);
    ToValue(*edCSVendor, b->edCSVendor);
    for (const auto &[edit, value] : std::initializer_list<std::pair<QLineEdit *, TabValues::Text *>>{
             {edBookVendorID, &b->edBookVendorID},
             {edTicketNo, &b->edTicketNo},
             {edConfirmNo, &b->edConfirmNo},
             {edPassenger, &b->edPassenger},
             {edUDID, &b->edUDID}})
        value->text = edit->text();
    // Saves the visible text and not an index, so a group that was typed in is kept too.
    b->cbInvGroup.text = cbInvGroup->currentText();
    for (const auto &[edit, value] : std::initializer_list<std::pair<TVlDateEdit *, TabValues::Date *>>{
             {deDepartFrom, &b->deDepartFrom},
             {deDepartTo, &b->deDepartTo},
             {deIssueFrom, &b->deIssueFrom},
             {deIssueTo, &b->deIssueTo},
             {deCSIssueFrom, &b->deCSIssueFrom},
             {deCSIssueTo, &b->deCSIssueTo},
             {deCSDepartFrom, &b->deCSDepartFrom},
             {deCSDepartTo, &b->deCSDepartTo}})
        ToValue(*edit, *value);
    // Each edit is paired with its own buffer field. A pair left out of this table would be lost
    // on saving, and the matching table in LoadFromBuffer has to list it as well.
    for (const auto &[edit, value] : std::initializer_list<std::pair<TDecimalEdit *, TabValues::Number *>>{
             {deTotalFareFrom, &b->deTotalFareFrom},
             {deTotalFareTo, &b->deTotalFareTo},
             {deBookCommAmtFrom, &b->deBookCommAmtFrom},
             {deBookCommAmtTo, &b->deBookCommAmtTo},
             {deInvTotalFareFrom, &b->deInvTotalFareFrom},
             {deInvTotalFareTo, &b->deInvTotalFareTo},
             {deInvTotCommFrom, &b->deInvTotCommFrom},
             {deInvTotCommTo, &b->deInvTotCommTo},
             {deClientSalesTotalFrom, &b->deClientSalesTotalFrom},
             {deClientSalesTotalTo, &b->deClientSalesTotalTo}})
        travHistoryMoneyToValue(*edit, *value);
    travHistoryWholeToValue(*edInvoiceNo, b->edInvoiceNo);
    // isHidden() reports an explicit hide of this box. isVisible() would not do here, because it
    // is also false while the whole tab is merely out of view, and the entry would be lost. The
    // edit has to be cleared before the next line reads it.
    if (gbTopX->isHidden())
        neTopX->clear();
    travHistoryWholeToValue(*neTopX, b->neTopX);
    b->cbTotalType.value = qMax(0, cbTotalType->currentIndex());
    // Operators are stored as operator values and not as list positions, since the positions
    // depend on the data kind in force.
    for (const auto &[box, value] : std::initializer_list<std::pair<TFieldOpBox *, TabValues::Op *>>{
             {fbVendor, &b->fbVendor},
             {fbTotalFare, &b->fbTotalFare},
             {fbTravHisAgent, &b->fbTravHisAgent},
             {fbTicketNo, &b->fbTicketNo},
             {fbConfirmNo, &b->fbConfirmNo},
             {fbPassenger, &b->fbPassenger},
             {fbDepart, &b->fbDepart},
             {fbUDID, &b->fbUDID},
             {fbInvoiceNo, &b->fbInvoiceNo},
             {fbClient, &b->fbClient},
             {fbIssue, &b->fbIssue},
             {fbInvGroup, &b->fbInvGroup},
             {fbBookCommAmt, &b->fbBookCommAmt}})
        value->op = box->GetFieldOp();
    // Must follow the copying above, because it overwrites what was just written: when the client
    // totals do not apply, their type, amounts, dates, vendor and categories go back to their
    // defaults.
    if (gbClientSales->isHidden())
        for (TabValues::Value *v : std::initializer_list<TabValues::Value *>{
                 &b->cbTotalType, &b->deClientSalesTotalFrom, &b->deClientSalesTotalTo, &b->deCSIssueFrom,
                 &b->deCSIssueTo, &b->deCSDepartFrom, &b->deCSDepartTo, &b->edCSVendor, &b->ccCSTravCats})
            v->Reset();
}

// Fills the controls from the tab buffer, or leaves them untouched when the query has no such tab.
// It can also change the buffer, since client totals that do not apply are reset there before they
// are read.
void TfrL3ProfFilterTravHistory::LoadFromBuffer(TManagerQueryBuffer &buffer)
{
    TTravelHistoryTabBuffer2 *b = tab(buffer);
    if (!b)
        return;
    LoadingScope loading(*this);
    // Client totals apply to clients: the general-information tab asks for leisure or corporate profiles,
    // or for no type at all.
    bool clients = true;
    // Without a general-information tab the flag stays true and the client totals remain
    // available.
    if (const auto *gen = ProfFilterFrames::TabIn<TProfGenInfoTabBuffer2>(buffer, QStringLiteral("TProfGenInfoTabBuffer2"))) {
        const auto &types = gen->profileTypes;
        // No ticked type counts as no restriction. With Leisure ticked the totals apply; with some
        // other type ticked, and neither Leisure nor Corporate, they do not.
        const bool none = std::find(types.begin(), types.end(), true) == types.end();
        clients = none || types[TProfGenInfoTabBuffer2::Leisure] || types[TProfGenInfoTabBuffer2::Corporate];
    }

    // Stored indexes outside the three filter types are brought into range, so -1 becomes 0 and 7
    // becomes 2.
    cbMainFilterType->setCurrentIndex(qBound(0, b->cbMainFilterType.value, 2));
    // Called directly in case the index did not change and sent no signal. It must precede the
    // operators set further down, because the data kind decides which operators a box offers.
    ApplyFilterType();
    for (const auto &[value, edit] : std::initializer_list<std::pair<const TabValues::Date *, TVlDateEdit *>>{
             {&b->deDepartFrom, deDepartFrom},
             {&b->deDepartTo, deDepartTo},
             {&b->deIssueFrom, deIssueFrom},
             {&b->deIssueTo, deIssueTo}})
        FromValue(*value, *edit);
    FromValue(b->ccTravCats, *ccTravCats);
    FromValue(b->ccInvTypes, *ccInvTypes);
    FromValue(b->ccInvStatus, *ccInvStatus);
    FromValue(b->edVendor, *edVendor);
    FromValue(b->cbTravHisAgent, *cbTravHisAgent);
    FromValue(b->edClient, *edClient);
    for (const auto &[value, edit] : std::initializer_list<std::pair<const TabValues::Text *, QLineEdit *>>{
             {&b->edBookVendorID, edBookVendorID},
             {&b->edTicketNo, edTicketNo},
             {&b->edConfirmNo, edConfirmNo},
             {&b->edPassenger, edPassenger},
             {&b->edUDID, edUDID}})
        FromValue(*value, *edit);
    // Sets the text alone, so a stored group shows even if the list has no such entry.
    cbInvGroup->setEditText(b->cbInvGroup.text);
    travHistoryWholeFromValue(b->edInvoiceNo, *edInvoiceNo);
    for (const auto &[value, edit] : std::initializer_list<std::pair<const TabValues::Number *, TDecimalEdit *>>{
             {&b->deTotalFareFrom, deTotalFareFrom},
             {&b->deTotalFareTo, deTotalFareTo},
             {&b->deBookCommAmtFrom, deBookCommAmtFrom},
             {&b->deBookCommAmtTo, deBookCommAmtTo},
             {&b->deInvTotalFareFrom, deInvTotalFareFrom},
             {&b->deInvTotalFareTo, deInvTotalFareTo},
             {&b->deInvTotCommFrom, deInvTotCommFrom},
             {&b->deInvTotCommTo, deInvTotCommTo}})
        travHistoryMoneyFromValue(*value, *edit);

    // Resetting the buffer first lets the ordinary loading lines below blank the controls, with no
    // separate clearing code.
    if (!clients)
        for (TabValues::Value *v : std::initializer_list<TabValues::Value *>{
                 &b->cbTotalType, &b->deClientSalesTotalFrom, &b->deClientSalesTotalTo, &b->deCSIssueFrom,
                 &b->deCSIssueTo, &b->deCSDepartFrom, &b->deCSDepartTo, &b->edCSVendor, &b->ccCSTravCats})
            v->Reset();
    travHistoryMoneyFromValue(b->deClientSalesTotalFrom, *deClientSalesTotalFrom);
    travHistoryMoneyFromValue(b->deClientSalesTotalTo, *deClientSalesTotalTo);
    // Accepts just the real choices 1 and 2; a blank 0 or an index past the end becomes no
    // selection.
    cbTotalType->setCurrentIndex(b->cbTotalType.value > 0 && b->cbTotalType.value < cbTotalType->count()
                                     ? b->cbTotalType.value
                                     : -1);
    // Needs both the amounts and the stored type in place, as it compares the two before falling
    // back to Sales.
    applyDefaultTotalType();
    FromValue(b->deCSIssueFrom, *deCSIssueFrom);
    FromValue(b->deCSIssueTo, *deCSIssueTo);
    FromValue(b->deCSDepartFrom, *deCSDepartFrom);
    FromValue(b->deCSDepartTo, *deCSDepartTo);
    FromValue(b->ccCSTravCats, *ccCSTravCats);
    FromValue(b->edCSVendor, *edCSVendor);
    travHistoryWholeFromValue(b->neTopX, *neTopX);

    // Operators come after the filter type and the values. Their change signals are ignored during
    // the load, so the edit states still reflect the earlier operators until UpdateControlStates
    // runs at the end.
    for (const auto &[value, box] : std::initializer_list<std::pair<const TabValues::Op *, TFieldOpBox *>>{
             {&b->fbVendor, fbVendor},
             {&b->fbTotalFare, fbTotalFare},
             {&b->fbTravHisAgent, fbTravHisAgent},
             {&b->fbTicketNo, fbTicketNo},
             {&b->fbConfirmNo, fbConfirmNo},
             {&b->fbPassenger, fbPassenger},
             {&b->fbDepart, fbDepart},
             {&b->fbUDID, fbUDID},
             {&b->fbInvoiceNo, fbInvoiceNo},
             {&b->fbClient, fbClient},
             {&b->fbIssue, fbIssue},
             {&b->fbInvGroup, fbInvGroup},
             {&b->fbBookCommAmt, fbBookCommAmt}})
        box->SetFieldOp(value->op);
    // This visibility also steers the next save: SaveToBuffer resets the client totals in the
    // buffer while the group is hidden.
    gbClientSales->setVisible(clients);
    // Settles the total fields and the ONLY group from the loaded type and amounts, which may not
    // have sent a signal if they matched what was already there.
    UpdateClientTotals();
    UpdateControlStates();
}

/*
 * Runs a booking query for the profile shown on the form and lists the resulting invoices with
 * totals and per-row commands. A run starts from the quick filters above the list. They are copied
 * into the custom query dialog, whose fields then become the criteria for m_query, and the
 * module's own row set is bound to the list again. Columns, totals and command states are worked
 * out from those rows, so they must be refreshed after the rows change. DoOnCreateFrame has to
 * come first, because it makes the query module, and without that module a run does nothing.
 */
#include "features/profiles/ui/tfrproftravhistorydsp.h"

#include "data/currency.h"
#include "data/dataset/dataset.h"
#include "data/dataset/field.h"
#include "data/numberformat.h"
#include "features/profiles/client/profileformhost.h"
#include "features/profiles/model/profilescolumns.h"
#include "ui/listtabwidgets.h"
#include "features/profiles/ui/tfmbaseprofile.h"
#include "features/profiles/ui/tfrbaseprofiledsp.h"
#include "features/profiles/client/tdmprofileclient.h"
#include "features/profiles/ui/tfmtravelhistorydsp.h"
#include "ui/tvlprofileedit.h"
#include "features/profiles/client/travelhistoryquery.h"
#include "platform/exception.h"
#include "ui/cdslistview.h"
#include "ui/messagepresenter.h"
#include "ui/veloredits.h"
#include "ui/vlcombochecklist.h"
#include "util/ksenvironment.h"
#include "util/lookupstring.h"

#include <QAction>
#include <QApplication>
#include <QBoxLayout>
#include <QCheckBox>
#include <QDateTime>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>

namespace {

// One list column. Its position in the table below is the column index that GetFieldText receives
// and that SetupColumns puts into ExcludedColumns.
struct HistoryColumn
{
    const char *caption;
    // GetFieldText upper-cases this name before comparing, so mixed case is fine there.
    // SetupColumns compares it exactly, so VENDORNAME and NAME must stay in capitals for those
    // columns to be hidden.
    const char *field;
};

const HistoryColumn HistoryColumns[] = {
    {"Invoice Type", "InvoiceType_LinkCode"},
    {"Issue Date", "ISSUEDATE"},
    {"Invoice #", "INVOICENUMBER"},
    {"Vendor", "VENDORNAME"},
    {"Client", "NAME"},
    {"Travel Category", "TravelCategory_LinkNo"},
    {"Total Fare", "TOTALFARE"},
    {"Commission", "COMMAMT"},
    {"Confirmation No", "CONFIRMNO"},
    {"Booking Ticket Number", "STARTINGTICKETNO"},
    {"Booking Traveler Name", "PASSENGERNAME"},
    {"Depart Date", "DEPARTDATE"},
    {"Itinerary", "ITINERARY"},
    {"Invoice Status", "PAYSTATUS_LINKCODE"},
    {"Client Pay Status", "ClientPayStatus_LinkCode"},
    {"Vendor Pay Status", "VendorPayStatus_LinkCode"},
    {"Client Remarks", "CLIENTREMARKS"},
    {"Vendor Remarks", "VENDORREMARKS"},
    {"First Inside Agent", "FIRSTINSIDEAGENT"},
    {"First Outside Agent", "FIRSTOUTSIDEAGENT"},
    {"Res Card No.", "RESCARDNO"},
    {"Booking No", "BOOKINGNO"},
    {"Invoice Group", "INVOICEGROUP"},
};

// The order carries meaning: position plus one is the category number, both in the filter sent to
// the query and in the TravelCategory_LinkNo shown in the list. Hotel is second, hence number 2.
// Inserting a name in the middle would renumber the ones after it.
const char *const TravelCategoryNames[] = {"Air",  "Hotel",     "Car",       "Cruise",      "Tour",
                                           "Rail", "Transport", "Insurance", "Service Fee", "Miscellaneous"};

// Serves the invoice, client and vendor pay status columns alike. A code not handled here is shown
// as it stands, so an unexpected value stays visible in the list.
QString payStatusText(const QString &code)
{
    if (code == QLatin1String("C"))
        return LookupString(QStringLiteral("CLOSED"), QStringLiteral("Closed"));
    if (code == QLatin1String("O"))
        return LookupString(QStringLiteral("OPEN"), QStringLiteral("Open"));
    if (code == QLatin1String("V"))
        return LookupString(QStringLiteral("VOIDED"), QStringLiteral("Voided"));
    if (code == QLatin1String("N"))
        return LookupString(QStringLiteral("NA"), QStringLiteral("N/A"));
    return code;
}

// The upper-cased English word doubles as the lookup key: "R" finds "Refund" and looks up
// "REFUND". Rewording an entry therefore changes its key too. Unknown codes come back unchanged.
QString invoiceTypeText(const QString &code)
{
    static const std::pair<const char *, const char *> types[] = {
        {"A", "Adjustment"}, {"O", "Spoiled"}, {"R", "Refund"}, {"S", "Sale"}, {"V", "Voucher"}};
    for (const auto &[letter, text] : types)
        if (code == QLatin1String(letter))
            return LookupString(QString::fromLatin1(text).toUpper(), QString::fromLatin1(text));
    return code;
}

} // namespace

// Builds the widgets and wires them; no rows exist yet. Each button shares its slot with a menu
// item, so both ways into a command behave the same.
TfrProfTravHistoryDSP::TfrProfTravHistoryDSP(QWidget *parent)
    : TfrProfileListView(parent)
{
    setObjectName(QStringLiteral("frProfTravHistoryDSP"));
    for (const HistoryColumn &column : HistoryColumns)
        listview->DefinedColumns().Add(QString::fromLatin1(column.caption), QString::fromLatin1(column.field));

    auto *top = new QWidget(this);
    deIssueFrom = new TVlDateEdit(top);
    deIssueTo = new TVlDateEdit(top);
    ccTravCats = new TVLComboCheckList(top);
    QStringList categories;
    // The lookup key drops the spaces as well as changing case: "Service Fee" is looked up as
    // "SERVICEFEE".
    for (const char *name : TravelCategoryNames)
        categories << LookupString(QString::fromLatin1(name).toUpper().remove(u' '), QString::fromLatin1(name));
    ccTravCats->SetItems(categories);
    // All categories checked means no category filter, so a first run is not narrowed by category.
    ccTravCats->SetAllChecked(true);
    lbSalesTotal = new QLabel(top);
    lbSalesAverage = new QLabel(top);
    lbCommTotal = new QLabel(top);
    lbCommAverage = new QLabel(top);
    lbCommCaption = new QLabel(LookupString(QStringLiteral("COMMISSION"), QStringLiteral("Commission")), top);
    lbCount = new QLabel(top);
    chkHideComm = new QCheckBox(LookupString(QStringLiteral("HIDECOMMTOTALS"), QStringLiteral("Hide Commission Totals")), top);
    auto *grid = new QGridLayout(top);
    grid->addWidget(new QLabel(LookupString(QStringLiteral("ISSUEDATE"), QStringLiteral("Issue Date")), top), 0, 0);
    grid->addWidget(deIssueFrom, 0, 1);
    grid->addWidget(deIssueTo, 0, 2);
    grid->addWidget(new QLabel(LookupString(QStringLiteral("TVLCAT"), QStringLiteral("Tvl Cat.")), top), 1, 0);
    grid->addWidget(ccTravCats, 1, 1, 1, 2);
    grid->addWidget(new QLabel(LookupString(QStringLiteral("SALES"), QStringLiteral("Sales")), top), 0, 4);
    grid->addWidget(lbCommCaption, 0, 5);
    grid->addWidget(new QLabel(LookupString(QStringLiteral("TOTAL"), QStringLiteral("Total:")), top), 1, 3);
    grid->addWidget(lbSalesTotal, 1, 4);
    grid->addWidget(lbCommTotal, 1, 5);
    grid->addWidget(new QLabel(LookupString(QStringLiteral("AVERAGE"), QStringLiteral("Average:")), top), 2, 3);
    grid->addWidget(lbSalesAverage, 2, 4);
    grid->addWidget(lbCommAverage, 2, 5);
    grid->addWidget(new QLabel(LookupString(QStringLiteral("COUNT"), QStringLiteral("Count:")), top), 0, 6);
    grid->addWidget(lbCount, 0, 7);
    grid->addWidget(chkHideComm, 2, 6, 1, 2);
    // Index 0 places the filters and totals ahead of what the base class has already laid out.
    if (auto *frame = qobject_cast<QBoxLayout *>(layout()))
        frame->insertWidget(0, top);

    btnGoToResCard = new QPushButton(LookupString(QStringLiteral("GOTORESCARD"), QStringLiteral("Go to Res Card")), this);
    btnPrintInvoice = new QPushButton(LookupString(QStringLiteral("REPRINTINVOICE"), QStringLiteral("Re-print Invoice")), this);
    btnHistoryCustomQuery = new QPushButton(LookupString(QStringLiteral("CUSTOMQUERY"), QStringLiteral("Custom Query")), this);
    btnRunHistory = new QPushButton(LookupString(QStringLiteral("RUNQUERY"), QStringLiteral("Run Query")), this);
    MakeListTabPanel(this, QString(), {btnGoToResCard, btnPrintInvoice, btnHistoryCustomQuery, btnRunHistory});

    // The rows are query results, so the inherited edit commands are hidden, in line with CanAdd,
    // CanModify and CanDelete returning false.
    miAdd->setVisible(false);
    miModify->setVisible(false);
    miDelete->setVisible(false);
    miCustomQuery = pmListView->addAction(btnHistoryCustomQuery->text());
    miRunQuery = pmListView->addAction(btnRunHistory->text());
    miGoToResCard = pmListView->addAction(btnGoToResCard->text());
    miReprintInvoice = pmListView->addAction(btnPrintInvoice->text());
    miViewPayments = pmListView->addAction(
        LookupString(QStringLiteral("VIEWPAYMENTSFORINVOICE"), QStringLiteral("View Payments for this Invoice Number")));

    connect(btnRunHistory, &QPushButton::clicked, this, &TfrProfTravHistoryDSP::RunTravelHistoryQuery);
    connect(miRunQuery, &QAction::triggered, this, &TfrProfTravHistoryDSP::RunTravelHistoryQuery);
    connect(btnGoToResCard, &QPushButton::clicked, this, &TfrProfTravHistoryDSP::GoToResCardClick);
    connect(miGoToResCard, &QAction::triggered, this, &TfrProfTravHistoryDSP::GoToResCardClick);
    connect(btnPrintInvoice, &QPushButton::clicked, this, &TfrProfTravHistoryDSP::ReprintInvoiceClick);
    connect(miReprintInvoice, &QAction::triggered, this, &TfrProfTravHistoryDSP::ReprintInvoiceClick);
    connect(miViewPayments, &QAction::triggered, this, &TfrProfTravHistoryDSP::ViewPaymentsClick);
    connect(btnHistoryCustomQuery, &QPushButton::clicked, this, &TfrProfTravHistoryDSP::CustomQueryClick);
    connect(miCustomQuery, &QAction::triggered, this, &TfrProfTravHistoryDSP::CustomQueryClick);
    // The toggled signal also fires when code changes the box, which is why LoadFrameFromData
    // blocks it while restoring the stored choice.
    connect(chkHideComm, &QCheckBox::toggled, this, [this] { showCommissionTotals(); });
}

// m_query is destroyed with the members right after this body, while the inherited list still
// exists. Unbinding here keeps the list from holding a pointer to rows that are gone.
TfrProfTravHistoryDSP::~TfrProfTravHistoryDSP()
{
    // The list lets go of the query's rows before they go.
    listview->SetDataset(nullptr);
}

// Pairs checked[i] with codes[i], so both lists must be in the same order; the code can detect a
// differing count but not a differing order. Nothing checked also gives an empty string, whatever
// allCheckedIsEmpty says.
QString TfrProfTravHistoryDSP::CodeList(const QString &name, const QList<bool> &checked, const QStringList &codes,
                                        bool allCheckedIsEmpty)
{
    if (checked.size() != codes.size())
        throw Exception(name + QStringLiteral("'s Count does not match length of string array used."));
    QStringList chosen;
    for (int i = 0; i < checked.size(); ++i)
        if (checked.at(i))
            chosen << codes.at(i);
    // With codes 1,2,3 all checked the result is empty instead of "1,2,3"; with 1 and 3 checked it
    // is "1,3".
    if (allCheckedIsEmpty && chosen.size() == codes.size())
        return {};
    return chosen.join(u',');
}

// Works in integers, so no floating-point error creeps into the amounts. A count of zero gives 0
// instead of dividing by zero. QueryCriteria also calls this with a count of 100 to turn cents
// into whole units.
qint64 TfrProfTravHistoryDSP::AverageCents(qint64 totalCents, qint64 count)
{
    if (count == 0)
        return 0;
    // The sign is set aside and the division done on magnitudes, so negative totals round as
    // mirror images of positive ones: -1003 over 2 gives -502, as 1003 gives 502.
    const bool negative = (totalCents < 0) != (count < 0);
    const qint64 a = totalCents < 0 ? -totalCents : totalCents;
    const qint64 b = count < 0 ? -count : count;
    qint64 quotient = a / b;
    const qint64 twiceRest = 2 * (a % b);
    // Comparing twice the remainder with the divisor finds the half without fractions. 200 / 3 is
    // 66 rest 2, and 4 > 3 rounds up to 67. 1001 / 2 is 500 rest 1, a tie on an even quotient, and
    // stays 500; 1003 / 2 ties on the odd 501 and becomes 502.
    if (twiceRest > b || (twiceRest == b && (quotient % 2) == 1))
        ++quotient;
    return negative ? -quotient : quotient;
}

// Empty when the tab sits on no profile form; SetupColumns then hides no column on account of the
// type.
QString TfrProfTravHistoryDSP::profileType() const
{
    auto *form = ProfileFormOf(this);
    return form ? form->ProfileType() : QString();
}

// Returns 0 while there is no profile data or its main query is closed, so callers need not check
// for an open profile first.
qint64 TfrProfTravHistoryDSP::profileNo() const
{
    TdmProfileClient *profile = ProfileData();
    if (!profile || !profile->GetMainQueryDataset().isActive())
        return 0;
    return profile->GetMainQueryDataset().fieldByName(ProfilesTables::ProfileCols::ProfileNo).asLargeInt();
}

void TfrProfTravHistoryDSP::DoOnCreateFrame(QWidget *sender)
{
    auto *form = qobject_cast<TfmBaseProfile *>(sender);
    if (!form)
        form = ProfileFormOf(this);
    // Made once per tab, on the form's connection, and before the base step runs, so that
    // GetDataSet can already supply the rows from then on. A repeated call keeps the existing
    // module and its rows.
    if (!m_query && form)
        m_query = TravelHistoryQuery::Make(form->Context().connection);
    TfrProfileListView::DoOnCreateFrame(sender);
}

void TfrProfTravHistoryDSP::DoOnDestroyFrame()
{
    // The setting holds "show" while the box says "hide", hence the negation here and again in
    // LoadFrameFromData. Without an Environment the choice is not kept.
    if (Environment)
        Environment->Layout().SetShowCommissionTotalsOnTravelHistory(!chkHideComm->isChecked());
    TfrProfileListView::DoOnDestroyFrame();
}

// Selecting row -1 switches the row commands off. Deleting the dialog discards the filters typed
// into it; the QPointer becomes null by itself, so the next TravelHistoryForm call builds a new
// one.
void TfrProfTravHistoryDSP::ClearFrame()
{
    TfrProfileListView::ClearFrame();
    ItemSelected(-1, false);
    delete m_fmTravelHistory.data();
}

TfmTravelHistoryDSP *TfrProfTravHistoryDSP::TravelHistoryForm()
{
    // The QPointer also turns null if the dialog is destroyed elsewhere, so this test covers both
    // first use and re-creation. InitializeFields runs once per dialog, before a caller can read
    // or set its fields.
    if (!m_fmTravelHistory) {
        auto *form = ProfileFormOf(this);
        m_fmTravelHistory = new TfmTravelHistoryDSP(form ? form->Context().connection : nullptr, this);
        m_fmTravelHistory->InitializeFields();
    }
    return m_fmTravelHistory;
}

// Null until DoOnCreateFrame has made the module. The rows belong to m_query, so the pointer must
// not be used after the module is gone.
DataSet *TfrProfTravHistoryDSP::GetDataSet()
{
    return m_query ? &m_query->HistoryRows() : nullptr;
}

// The key comes from the environment in the form's context, not from this tab's own Environment
// member; without either the form or its environment the key is empty.
void TfrProfTravHistoryDSP::GetColumnsRegKey(QString &key)
{
    auto *form = ProfileFormOf(this);
    key = form && form->Context().environment ? form->Context().environment->GetPROFTRAVHISTORYGRIDREGKEY() : QString();
}

// Prepares the tab for the current profile but runs no query; that waits for the user. The dialog
// is told the profile's type, number and name here, so the criteria of a later run start from this
// profile.
void TfrProfTravHistoryDSP::LoadFrameFromData()
{
    QString name;
    if (TdmProfileClient *profile = ProfileData(); profile && profile->GetMainQueryDataset().isActive())
        name = profile->GetMainQueryDataset().fieldByName(ProfilesTables::ProfileCols::Name).asString();
    TravelHistoryForm()->SetupForProfType(profileType(), profileNo(), name);
    // One code per category item, counted from 1 to match the category numbers: ten items give "1"
    // to "10".
    m_travelCatArr.clear();
    for (int i = 0; i < ccTravCats->Items().size(); ++i)
        m_travelCatArr << QString::number(i + 1);
    auto *host = dynamic_cast<ProfileFormHost *>(ProfileFormOf(this));
    // Hidden when the form offers no payment history tab, since the command has nowhere to lead
    // then.
    miViewPayments->setVisible(host && host->IsTabVisible(ProfileTabType::ptPaymentHistory));
    {
        // Restoring the box must not fire its toggled handler; the labels are updated once by the
        // explicit call below. With no Environment the box is left unchecked and the commission
        // totals show.
        const QSignalBlocker quiet(chkHideComm);
        chkHideComm->setChecked(Environment && !Environment->Layout().ShowCommissionTotalsOnTravelHistory());
    }
    showCommissionTotals();
    ClearSelection();
    ItemSelected(-1, false);
    CalcTotals();
}

// Changes visibility alone. CalcTotals fills the commission labels even while they are hidden, so
// showing them again needs no new calculation.
void TfrProfTravHistoryDSP::showCommissionTotals()
{
    const bool shown = !chkHideComm->isChecked();
    lbCommTotal->setVisible(shown);
    lbCommAverage->setVisible(shown);
    lbCommCaption->setVisible(shown);
}

QString TfrProfTravHistoryDSP::TravelCategoryFilter() const
{
    QList<bool> checked;
    for (int i = 0; i < ccTravCats->Items().size(); ++i)
        checked << ccTravCats->GetChecked(i);
    QStringList codes = m_travelCatArr;
    // Before LoadFrameFromData has filled the codes, the same 1-based numbers are built here, so
    // CodeList does not raise over differing counts. Hotel and Cruise checked give "2,4".
    if (codes.isEmpty())
        for (int i = 0; i < checked.size(); ++i)
            codes << QString::number(i + 1);
    return CodeList(QStringLiteral("ccTravCats"), checked, codes, true);
}

// Safe to call again at any time after creation: open rows are closed first, and the list,
// columns, totals and selection are refreshed whether the query succeeded or raised.
void TfrProfTravHistoryDSP::RunTravelHistoryQuery()
{
    if (!m_query)
        return;
    DataSet &rows = m_query->HistoryRows();
    if (rows.isActive())
        rows.close();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Building the criteria lies inside the try as well, so a count mismatch raised by CodeList is
    // shown as a message instead of escaping the slot.
    try {
        const TravelHistoryCriteria c = QueryCriteria();
        // Dates are sent as midnight at the start of the day. An empty date becomes an invalid
        // QDateTime, not some default day.
        const auto at = [](const QDate &date) { return date.isValid() ? QDateTime(date, QTime(0, 0)) : QDateTime(); };
        m_query->RunKSTravHistQuery(c.clientNo, c.agentNo, c.vendorNo, 0, c.allPassengers, c.passengerName,
                                    c.travelCatNos, c.ticketNo, c.totalFareFrom, c.totalFareTo, at(c.departFrom),
                                    at(c.departTo), c.invoiceNumber, c.invoiceTypes, c.invoicePayStatuses,
                                    c.clientPayStatuses, c.vendorPayStatuses, at(c.issueFrom), at(c.issueTo), c.udid,
                                    c.confirmNo);
        QApplication::restoreOverrideCursor();
    } catch (const std::exception &error) {
        // Override cursors stack, so each path must restore exactly once. It is done before the
        // message, or the user would face the error box under a wait cursor.
        QApplication::restoreOverrideCursor();
        MessagePresenter::instance().showError(this, messageOf(error));
    }
    // The module fills its rows afresh: bind them again so the list reads them.
    listview->SetDataset(nullptr);
    listview->SetDataset(GetDataSet());
    ApplyDefaultSort();
    // Must follow the query: which columns are hidden depends partly on the fields found in the
    // open rows. LoadColumns comes after it to use the new exclusions.
    SetupColumns();
    LoadColumns();
    CalcTotals();
    ClearSelection();
    ItemSelected(-1, false);
}

// Goes one way, quick filters to dialog, and overwrites the dialog's own dates and categories. The
// loop stops at the shorter list, so a differing number of items cannot index past the end.
void TfrProfTravHistoryDSP::copyQuickFiltersToForm()
{
    TfmTravelHistoryDSP *dialog = TravelHistoryForm();
    for (int i = 0; i < ccTravCats->Items().size() && i < dialog->ccTravCats->Items().size(); ++i)
        dialog->ccTravCats->SetChecked(i, ccTravCats->GetChecked(i));
    dialog->deIssueFrom->SetDate(deIssueFrom->Date());
    dialog->deIssueTo->SetDate(deIssueTo->Date());
}

// Changes the dialog as a side effect, and creates it if needed. Filters that exist in the dialog
// alone, such as ticket number or total fare, keep their last values and so also apply to a plain
// Run Query.
TravelHistoryCriteria TfrProfTravHistoryDSP::QueryCriteria()
{
    copyQuickFiltersToForm();
    TfmTravelHistoryDSP &d = *TravelHistoryForm();
    // An invalid entry or a negative value is passed on as 0.
    const auto chosen = [](TVLProfileEdit *edit) { return edit->IsInvalid() ? 0 : qMax<qint64>(edit->Value(), 0); };
    const auto checks = [](TVLComboCheckList *list) {
        QList<bool> checked;
        for (int i = 0; i < list->Items().size(); ++i)
            checked << list->GetChecked(i);
        return checked;
    };
    // Fare limits are sent in whole currency units with halves to even: 12.50 is 1250 cents and
    // becomes 12, while 13.50 becomes 14. Text that cannot be read as an amount counts as zero.
    const auto wholeUnits = [](QLineEdit *edit) {
        return AverageCents(ReadCurrency(edit->text()).value_or(Currency()).toCents(), 100);
    };
    // Shared by the three status filters, so the items of each of those lists must stand in this
    // order. CodeList would notice a different number of items but not a different order.
    const QStringList statusCodes = {QStringLiteral("O"), QStringLiteral("C"), QStringLiteral("V"), QStringLiteral("!")};
    TravelHistoryCriteria c;
    c.clientNo = chosen(d.edClient);
    c.agentNo = chosen(d.cbAgent);
    c.vendorNo = chosen(d.edVendor);
    c.allPassengers = d.chAllPassengers->isChecked();
    c.passengerName = d.edPassenger->text();
    c.travelCatNos = TravelCategoryFilter();
    c.ticketNo = d.edTicketNo->text();
    c.totalFareFrom = wholeUnits(d.deTotalFareFrom);
    c.totalFareTo = wholeUnits(d.deTotalFareTo);
    c.departFrom = d.deDepartFrom->Date();
    c.departTo = d.deDepartTo->Date();
    // Text that is not a whole number in int range, including an empty field, gives 0.
    c.invoiceNumber = d.edInvoiceNo->text().trimmed().toInt();
    // The final false keeps a fully checked list explicit: "A,O,R,S,V" is sent, unlike the travel
    // categories, where all checked means an empty filter.
    c.invoiceTypes = CodeList(d.ccInvTypes->objectName(), checks(d.ccInvTypes),
                              {QStringLiteral("A"), QStringLiteral("O"), QStringLiteral("R"), QStringLiteral("S"),
                               QStringLiteral("V")},
                              false);
    c.invoicePayStatuses = CodeList(d.ccInvStatus->objectName(), checks(d.ccInvStatus), statusCodes, false);
    c.clientPayStatuses = CodeList(d.ccClientPayStatus->objectName(), checks(d.ccClientPayStatus), statusCodes, false);
    c.vendorPayStatuses = CodeList(d.ccVendorPayStatus->objectName(), checks(d.ccVendorPayStatus), statusCodes, false);
    c.issueFrom = d.deIssueFrom->Date();
    c.issueTo = d.deIssueTo->Date();
    c.udid = d.edUDID->text();
    c.confirmNo = d.edConfirmNo->text();
    return c;
}

void TfrProfTravHistoryDSP::CustomQueryClick()
{
    copyQuickFiltersToForm();
    TfmTravelHistoryDSP *dialog = TravelHistoryForm();
    // exec runs its own event loop, in which the frame may be cleared and the dialog deleted. The
    // QPointer is tested before the raw pointer is used again.
    if (dialog->exec() != QDialog::Accepted || !m_fmTravelHistory)
        return;
    // The choices must be copied back before the run, because the run copies the quick filters
    // into the dialog again and would otherwise undo what the user just entered.
    for (int i = 0; i < ccTravCats->Items().size() && i < dialog->ccTravCats->Items().size(); ++i)
        ccTravCats->SetChecked(i, dialog->ccTravCats->GetChecked(i));
    deIssueFrom->SetDate(dialog->deIssueFrom->Date());
    deIssueTo->SetDate(dialog->deIssueTo->Date());
    RunTravelHistoryQuery();
}

void TfrProfTravHistoryDSP::SetupColumns()
{
    // Exclusions are rebuilt from nothing on each call, so a column hidden for an earlier profile
    // type can come back.
    listview->ExcludedColumns.clear();
    const QString type = profileType();
    DataSet *rows = GetDataSet();
    const bool open = rows && rows->isActive();
    // Profile types V and S hide the vendor column outright. For other types it is hidden only
    // when open rows lack the field; while the rows are closed the type alone decides.
    const bool hideVendor = type == QLatin1String("V") || type == QLatin1String("S")
                            || (open && !rows->findField(QStringLiteral("VENDORNAME")));
    const bool hideClient = type == QLatin1String("I") || type == QLatin1String("C")
                            || (open && !rows->findField(QStringLiteral("CLIENTNAME")));
    for (int i = 0; i < listview->DefinedColumns().Count(); ++i) {
        const QString field = listview->DefinedColumns().Items(i).FieldName();
        if ((hideVendor && field == QLatin1String("VENDORNAME")) || (hideClient && field == QLatin1String("NAME")))
            listview->ExcludedColumns.insert(i);
    }
}

// Tells three states apart: no open rows leave the labels blank, an open but empty result shows a
// count of 0 and N/A, and otherwise totals and averages appear. Two invoices totalling 1001 cents
// show an average of 500 cents.
void TfrProfTravHistoryDSP::CalcTotals()
{
    DataSet *rows = GetDataSet();
    if (!rows || !rows->isActive() || !m_query) {
        lbCount->clear();
        for (QLabel *label : {lbSalesTotal, lbSalesAverage, lbCommTotal, lbCommAverage})
            label->clear();
        return;
    }
    qint32 count = 0;
    Currency sales;
    Currency commission;
    m_query->CalcTotalsFromResults(count, sales, commission);
    lbCount->setText(QString::number(count));
    if (count == 0) {
        const QString na = LookupString(QStringLiteral("NA"), QStringLiteral("N/A"));
        for (QLabel *label : {lbSalesTotal, lbSalesAverage, lbCommTotal, lbCommAverage})
            label->setText(na);
        return;
    }
    const qint64 salesCents = sales.toCents();
    const qint64 commCents = commission.toCents();
    lbSalesTotal->setText(FormatCents(salesCents));
    lbCommTotal->setText(FormatCents(commCents));
    lbSalesAverage->setText(FormatCents(AverageCents(salesCents, count)));
    lbCommAverage->setText(FormatCents(AverageCents(commCents, count)));
}

// Turns stored codes and numbers into display text and leaves the remaining columns to the base
// class. Closed rows, an index out of range or a field absent from the result give an empty cell.
void TfrProfTravHistoryDSP::GetFieldText(int columnIndex, QString &text)
{
    DataSet *rows = listview->Dataset();
    if (!rows || !rows->isActive() || columnIndex < 0 || columnIndex >= listview->DefinedColumns().Count()) {
        text.clear();
        return;
    }
    const QString name = listview->DefinedColumns().Items(columnIndex).FieldName().toUpper();
    const Field *field = rows->findField(name);
    if (!field) {
        text.clear();
        return;
    }
    if (name == QLatin1String("PAYSTATUS_LINKCODE") || name == QLatin1String("CLIENTPAYSTATUS_LINKCODE")
        || name == QLatin1String("VENDORPAYSTATUS_LINKCODE")) {
        text = payStatusText(field->asString());
    } else if (name == QLatin1String("TOTALFARE") || name == QLatin1String("COMMAMT")) {
        // A null amount shows as an empty cell, which keeps it distinct from a real zero. The
        // formatted text is trimmed for the cell.
        text = field->isNull() ? QString() : FormatCents(field->asAmount().toCents()).trimmed();
    } else if (name == QLatin1String("TRAVELCATEGORY_LINKNO")) {
        // Category numbers start at 1 and item positions at 0: number 3 becomes index 2, "Car".
        // Null becomes -1, and that, 0 or a number beyond the list gives an empty text.
        const int index = field->isNull() ? -1 : int(field->asLargeInt()) - 1;
        const QStringList items = ccTravCats->Items();
        text = index >= 0 && index < items.size() ? items.at(index) : QString();
    } else if (name == QLatin1String("INVOICETYPE_LINKCODE")) {
        text = invoiceTypeText(field->asString());
    } else {
        TfrProfileListView::GetFieldText(columnIndex, text);
    }
}

// Returns null both when no record is selected and when the result has no such field, so callers
// must test the pointer before reading it.
Field *TfrProfTravHistoryDSP::selectedField(const char *name) const
{
    DataSet *rows = listview->Dataset();
    if (!HasSelectedRecord() || !rows || !rows->isActive() || rows->isEmpty())
        return nullptr;
    return rows->findField(QLatin1String(name));
}

// Sets button and menu item of a command to the same state. Callers pass row -1 and false to
// switch all the row commands off after the rows or the profile change.
void TfrProfTravHistoryDSP::ItemSelected(int row, bool selected)
{
    TfrProfileListView::ItemSelected(row, selected);
    const bool hasRow = selected && row >= 0 && HasSelectedRecord();
    const Field *resCard = hasRow ? selectedField("RESCARDNO") : nullptr;
    auto *form = ProfileFormOf(this);
    auto *host = dynamic_cast<ProfileFormHost *>(form);
    const TLoginSecurity *login = form ? form->Context().login : nullptr;
    // Either ground is enough: a login whose res card manager is not disabled, or a form that
    // shows the res cards tab. With no form neither holds and the command stays off.
    const bool mayOpen = (login && !login->DisableResCardManager()) || (host && host->IsTabVisible(ProfileTabType::ptResCards));
    const bool goTo = resCard && !resCard->isNull() && mayOpen && bool(Hooks.openRescard);
    btnGoToResCard->setEnabled(goTo);
    miGoToResCard->setEnabled(goTo);
    btnPrintInvoice->setEnabled(hasRow && bool(Hooks.reprintInvoice));
    miReprintInvoice->setEnabled(btnPrintInvoice->isEnabled());
    const Field *invoice = hasRow ? selectedField("INVOICENUMBER") : nullptr;
    miViewPayments->setEnabled(invoice && !invoice->asString().isEmpty());
}

// Repeats the row checks made when the command was enabled, since the method is public. The number
// is copied out first, so the hooks do not depend on the field. An unset permission hook counts as
// a refusal.
void TfrProfTravHistoryDSP::GoToResCardClick()
{
    const Field *resCard = selectedField("RESCARDNO");
    if (!resCard || resCard->isNull() || resCard->asLargeInt() < 0)
        return;
    const qint64 number = resCard->asLargeInt();
    if (!Hooks.allowedToGoToRescard || !Hooks.allowedToGoToRescard(number)) {
        MessagePresenter::instance().showError(
            this, QStringLiteral("You do not have permission to view this Res Card"));
        return;
    }
    if (Hooks.openRescard)
        Hooks.openRescard(number);
}

// Passes INVOICENO, a different field from the INVOICENUMBER shown in the list. If the result
// lacks that field 0 is sent, and a missing or null res card is sent as -1. An exception from the
// hook ends in a message.
void TfrProfTravHistoryDSP::ReprintInvoiceClick()
{
    const Field *invoice = selectedField("INVOICENO");
    const Field *resCard = selectedField("RESCARDNO");
    if (!Hooks.reprintInvoice || !HasSelectedRecord())
        return;
    try {
        Hooks.reprintInvoice(invoice ? invoice->asLargeInt() : 0, resCard && !resCard->isNull() ? resCard->asLargeInt() : -1);
    } catch (const std::exception &error) {
        MessagePresenter::instance().showError(this, messageOf(error));
    }
}

// Hands the displayed invoice number to the form, which shows the payments. A row without a number
// gets a message instead, and a form that is no ProfileFormHost is left alone.
void TfrProfTravHistoryDSP::ViewPaymentsClick()
{
    if (!HasSelectedRecord())
        return;
    const Field *invoice = selectedField("INVOICENUMBER");
    if (!invoice || invoice->asString().isEmpty()) {
        MessagePresenter::instance().showInformation(
            this, LookupString(QStringLiteral("PAYMENTNOINVOICENUMBER"),
                               QStringLiteral("This payment does not have an Invoice Number.")));
        return;
    }
    if (auto *host = dynamic_cast<ProfileFormHost *>(ProfileFormOf(this)))
        host->ViewPaymentsForInvoiceNumber(invoice->asString());
}

/*
 * Builds the travel history filter dialog, keeps the viewed profile fixed in the edit of its own
 * role and holds OK back while a profile edit has unresolved text. The constructor makes the
 * widgets first, then the two group boxes, then the signal connections, and ends with a reset. The
 * enabled state of the three profile edits is shared state: SetupForProfType disables the fixed
 * one, and ResetFields skips a disabled edit, so the viewed profile survives Reset. The three
 * edits also share one dataset, which exists only when a connection was passed.
 */
#include "features/profiles/ui/tfmtravelhistorydsp.h"

#include "client/tdmbaselocaldatasnap.h"
#include "features/profiles/client/tdmselectprofileclient.h"
#include "ui/tvlprofileedit.h"
#include "ui/messagepresenter.h"
#include "ui/veloredits.h"
#include "ui/vlcombochecklist.h"
#include "util/lookupstring.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace {

// Returns the same pointer with its own type, so a widget can be created, named and assigned to
// its member in one expression.
template<typename W>
W *named(W *widget, const char *name)
{
    widget->setObjectName(QLatin1String(name));
    return widget;
}

// Types "V" and "S" share one edit: SetupForProfType fixes either of them in edVendor.
bool isVendorSide(const QString &type)
{
    return type == QLatin1String("V") || type == QLatin1String("S");
}

bool isClientSide(const QString &type)
{
    return type == QLatin1String("I") || type == QLatin1String("C");
}

} // namespace

TfmTravelHistoryDSP::TfmTravelHistoryDSP(TDMAppServerClient *connection, QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("fmTravelHistoryDSP"));
    setWindowTitle(tr("Travel History Custom Query"));
    // A null connection is allowed: m_profiles then stays empty and the profile edits below are
    // built without a dataset.
    if (connection)
        m_profiles = CreateClientDM<TdmSelectProfileClient>(connection);
    const auto profileEdit = [this](const char *name, ProfileTypeSet types) {
        auto *edit = named(new TVLProfileEdit(this), name);
        edit->SetProfileTypes(types);
        edit->SetAllowBlank(true);
        if (m_profiles)
            edit->SetDataset(m_profiles.get());
        return edit;
    };
    // The type values are combined as bits, so this edit takes individual and commercial profiles
    // alike, matching the two types that isClientSide accepts.
    edClient = profileEdit("edClient", int(ProfileTypeValue::prIndividual) | int(ProfileTypeValue::prCommercial));
    cbAgent = profileEdit("cbAgent", int(ProfileTypeValue::prAgent));
    edVendor = profileEdit("edVendor", int(ProfileTypeValue::prVendor));
    const auto checkList = [this](const char *name, const QStringList &items) {
        auto *list = named(new TVLComboCheckList(this), name);
        list->SetItems(items);
        return list;
    };
    ccInvTypes = checkList("ccInvTypes", {tr("Adjustment"), tr("Spoiled"), tr("Refund"), tr("Sale"), tr("Voucher")});
    // The order matters: InitializeFields checks entry 3, counted from 0, which is "Not Voided"
    // here. Inserting or moving an entry means changing that index too. The same list serves the
    // invoice, client pay and vendor pay statuses.
    const QStringList statuses = {LookupString(QStringLiteral("TEXT_OPEN"), tr("Open")), tr("Closed"), tr("Voided"),
                                  tr("Not Voided")};
    ccInvStatus = checkList("ccInvStatus", statuses);
    ccClientPayStatus = checkList("ccClientPayStatus", statuses);
    ccVendorPayStatus = checkList("ccVendorPayStatus", statuses);
    ccTravCats = checkList("ccTravCats", {tr("Air"), tr("Hotel"), tr("Car"), tr("Cruise"), tr("Tour"), tr("Rail"),
                                          tr("Transport"), tr("Insurance"), tr("Service Fee"), tr("Miscellaneous")});
    edInvoiceNo = named(new QLineEdit(this), "edInvoiceNo");
    // The upper bound is the largest signed 32-bit value, which is what the qint32 invoiceNumber
    // of TravelHistoryCriteria can hold.
    edInvoiceNo->setValidator(new QIntValidator(0, 2147483647, edInvoiceNo));
    deIssueFrom = named(new TVlDateEdit(this), "deIssueFrom");
    deIssueTo = named(new TVlDateEdit(this), "deIssueTo");
    deDepartFrom = named(new TVlDateEdit(this), "deDepartFrom");
    deDepartTo = named(new TVlDateEdit(this), "deDepartTo");
    edPassenger = named(new QLineEdit(this), "edPassenger");
    chAllPassengers = named(new QCheckBox(tr("All Travelers"), this), "chAllPassengers");
    edTicketNo = named(new QLineEdit(this), "edTicketNo");
    // Accepts up to 13 digits, then optionally a point or comma with up to two decimals. "1250",
    // "1250,5" and ".75" match, "12.345" and "-5" do not, and empty text is fine, so a fare bound
    // can be left out.
    const auto fareEdit = [this](const char *name) {
        auto *edit = named(new QLineEdit(this), name);
        edit->setValidator(
            new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,13}([.,]\\d{0,2})?")), edit));
        return edit;
    };
    deTotalFareFrom = fareEdit("deTotalFareFrom");
    deTotalFareTo = fareEdit("deTotalFareTo");
    edUDID = named(new QLineEdit(this), "edUDID");
    edConfirmNo = named(new QLineEdit(this), "edConfirmNo");
    btnOk = named(new QPushButton(tr("OK"), this), "btnOk");
    btnOk->setDefault(true);
    btnCancel = named(new QPushButton(tr("Cancel"), this), "btnCancel");
    btnReset = named(new QPushButton(tr("Reset"), this), "btnReset");

    // The edits were created as children of the dialog; adding them to the group's layout makes
    // the group their parent, so they move and are destroyed with it.
    const auto fromTo = [this](const QString &title, QWidget *from, QWidget *to) {
        auto *group = new QGroupBox(title, this);
        auto *row = new QHBoxLayout(group);
        row->addWidget(new QLabel(tr("From"), group));
        row->addWidget(from);
        row->addWidget(new QLabel(tr("To"), group));
        row->addWidget(to);
        return group;
    };
    auto *invoice = named(new QGroupBox(tr("Invoice"), this), "gbInvoice");
    auto *invoiceGrid = new QGridLayout(invoice);
    invoiceGrid->addWidget(new QLabel(tr("Invoice No."), invoice), 0, 0);
    invoiceGrid->addWidget(edInvoiceNo, 0, 1);
    invoiceGrid->addWidget(new QLabel(tr("Invoice Type"), invoice), 1, 0);
    invoiceGrid->addWidget(ccInvTypes, 1, 1);
    invoiceGrid->addWidget(new QLabel(tr("Invoice Status"), invoice), 2, 0);
    invoiceGrid->addWidget(ccInvStatus, 2, 1);
    invoiceGrid->addWidget(new QLabel(tr("Client"), invoice), 3, 0);
    invoiceGrid->addWidget(edClient, 3, 1);
    invoiceGrid->addWidget(fromTo(tr("Issue Dates"), deIssueFrom, deIssueTo), 4, 0, 1, 2);

    auto *booking = named(new QGroupBox(tr("Booking"), this), "gbBooking");
    auto *bookingGrid = new QGridLayout(booking);
    int row = 0;
    // Captures row by reference. The caption uses the current row and the widget call advances it,
    // so both land on the same line and the next call starts one lower. Rows without a plain
    // caption and widget pair must advance row themselves, as the check box and date range do.
    const auto add = [&](const QString &caption, QWidget *widget) {
        bookingGrid->addWidget(new QLabel(caption, booking), row, 0);
        bookingGrid->addWidget(widget, row++, 1);
    };
    add(tr("Travel Category"), ccTravCats);
    add(tr("Traveler Name"), edPassenger);
    bookingGrid->addWidget(chAllPassengers, row++, 1);
    add(tr("Agent Name"), cbAgent);
    add(tr("Ticket Number"), edTicketNo);
    add(tr("Vendor"), edVendor);
    bookingGrid->addWidget(fromTo(tr("Depart Dates"), deDepartFrom, deDepartTo), row++, 0, 1, 2);
    auto *fares = new QHBoxLayout;
    fares->addWidget(deTotalFareFrom);
    fares->addWidget(new QLabel(tr("To"), booking));
    fares->addWidget(deTotalFareTo);
    // The fare bounds sit in a nested layout, which add cannot take because it expects a widget,
    // so this row is placed by hand and row advances on the second call.
    bookingGrid->addWidget(new QLabel(tr("Total Fare"), booking), row, 0);
    bookingGrid->addLayout(fares, row++, 1);
    add(tr("Client Pay Status"), ccClientPayStatus);
    add(tr("Vendor Pay Status"), ccVendorPayStatus);
    add(tr("UDID"), edUDID);
    add(tr("Confirmation #"), edConfirmNo);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    for (QPushButton *button : {btnOk, btnCancel, btnReset})
        buttons->addWidget(button);
    auto *columns = new QHBoxLayout;
    columns->addWidget(invoice, 0, Qt::AlignTop);
    columns->addWidget(booking);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(columns);
    layout->addLayout(buttons);

    // textEdited fires for typing but not for setText, so the rewrite does not trigger itself.
    // setText moves the cursor to the end, hence the saved position: typing "b" between "A" and
    // "C" leaves the cursor after "B", not after "C".
    connect(edConfirmNo, &QLineEdit::textEdited, this, [this](const QString &text) {
        const int at = edConfirmNo->cursorPosition();
        edConfirmNo->setText(text.toUpper());
        edConfirmNo->setCursorPosition(at);
    });
    // textChanged also fires for changes made in code, so clearing the name through ResetFields
    // ticks the box just as deleting it by hand does.
    connect(edPassenger, &QLineEdit::textChanged, this,
            [this](const QString &text) { chAllPassengers->setChecked(text.isEmpty()); });
    connect(btnOk, &QPushButton::clicked, this, &TfmTravelHistoryDSP::accept);
    connect(btnCancel, &QPushButton::clicked, this, &TfmTravelHistoryDSP::reject);
    connect(btnReset, &QPushButton::clicked, this, &TfmTravelHistoryDSP::ResetFields);
    // Must come last, since it touches nearly every filter widget and relies on all of them
    // existing.
    ResetFields();
}

// Defined here because the header only forward-declares TdmSelectProfileClient, and destroying the
// unique_ptr needs the complete type.
TfmTravelHistoryDSP::~TfmTravelHistoryDSP() = default;

// Pairs each edit with whether it stands for the viewed profile's role. For type "S" and number
// 42, edVendor is disabled and set to 42 while edClient and cbAgent are enabled. At most one entry
// can be true, and a type outside the five tested leaves all three edits enabled. Calling it again
// for another type re-enables the edit fixed before.
void TfmTravelHistoryDSP::SetupForProfType(const QString &profileType, qint64 recNo, const QString &name)
{
    const std::pair<TVLProfileEdit *, bool> fixed[] = {
        {edVendor, isVendorSide(profileType)},
        {edClient, isClientSide(profileType)},
        {cbAgent, profileType == QLatin1String("A")},
    };
    for (const auto &[edit, own] : fixed) {
        edit->setEnabled(!own);
        if (own)
            edit->SetProfileNameAndNo(name, recNo);
    }
}

void TfmTravelHistoryDSP::ResetFields()
{
    for (TVLComboCheckList *list : {ccInvTypes, ccInvStatus, ccTravCats, ccClientPayStatus, ccVendorPayStatus})
        list->SetAllChecked(false);
    for (QLineEdit *edit : {edPassenger, edTicketNo, edConfirmNo, deTotalFareFrom, deTotalFareTo, edUDID, edInvoiceNo})
        edit->clear();
    for (TVlDateEdit *date : {deIssueFrom, deIssueTo, deDepartFrom, deDepartTo})
        date->SetDate(QDate());
    // Needed besides the textChanged handler: if the name was already empty, clear() emits
    // nothing, and a box unticked by hand would stay unticked.
    chAllPassengers->setChecked(true);
    // A disabled edit holds the profile being viewed, so only the enabled ones go back to 0,
    // meaning any profile.
    for (TVLProfileEdit *edit : {edClient, cbAgent, edVendor})
        if (edit->isEnabled())
            edit->SetProfileNo(0);
}

// The reset has to run first, as it unchecks every list. Invoice types and travel categories stay
// unchecked.
void TfmTravelHistoryDSP::InitializeFields()
{
    ResetFields();
    for (TVLComboCheckList *list : {ccInvStatus, ccClientPayStatus, ccVendorPayStatus})
        list->SetChecked(3, true);
}

// Returns true only for a resolved edit. While the edit is still choosing a profile, it refuses
// without a message; otherwise it shows the error and then moves the focus to the edit, unless
// that is disabled or takes no focus.
bool TfmTravelHistoryDSP::checkProfileEdit(TVLProfileEdit *edit, const QString &message)
{
    if (!edit->Unresolved())
        return true;
    if (edit->Choosing())
        return false;
    MessagePresenter::instance().showError(this, message);
    if (edit->isEnabled() && edit->focusPolicy() != Qt::NoFocus)
        edit->setFocus();
    return false;
}

void TfmTravelHistoryDSP::accept()
{
    // The chain stops at the first refusal, so one press of OK shows at most one message, in the
    // order agent, vendor, client. Returning without the base call keeps the dialog open.
    if (!checkProfileEdit(cbAgent, tr("No Matching Agent Profiles Found."))
        || !checkProfileEdit(edVendor, tr("No Matching Vendor Profiles Found."))
        || !checkProfileEdit(edClient, tr("No Matching Profiles Found.")))
        return;
    QDialog::accept();
}

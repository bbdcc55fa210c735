/*
 * Gathers what a printed invoice, proposal or receipt needs from a loaded reservation card: header
 * texts, payment totals, itinerary dates, print settings, page sections and the agent's logo.
 * AssignChildDataSets must run after the card is loaded and before the methods that walk its
 * nested datasets or read the branch settings. Those methods share cursors: a nested dataset shows
 * the rows of its parent's current row, so where a cursor stands decides what is read and where a
 * row is added. AddBookings adds unsaved bookings under invoice number -1, which CacheInvoiceRec
 * and CachePayment can then be asked for like a stored invoice.
 */
#include "features/accounting/client/tdmlocalksinvoiceprint.h"

#include "data/cardnumbers.h"
#include "data/currency.h"
#include "data/dataset/datasetcopy.h"
#include "data/dataset/fielddefs.h"
#include "data/debuglog.h"
#include "features/accounting/model/accountingcolumns.h"
#include "features/accounting/model/accountingtables.h"
#include "features/accounting/server/printmethods.h"
#include "features/accounting/server/tdmserverksinvoiceprint.h"
#include "features/settings/client/tdmlocalbranch.h"
#include "features/settings/client/tdmlocalheaderfooter.h"
#include "features/settings/model/settingscolumns.h"
#include "platform/exception.h"
#include "util/tempfilepath.h"
#include "util/zipfuncs.h"

#include <QFile>
#include <QFileInfo>

namespace AgentBkgCols = AccountingTables::AgentBkgCols;
namespace BookingCols = AccountingTables::BookingCols;
namespace InvoiceCols = AccountingTables::InvoiceCols;
namespace ItinInvDefaultsCols = SettingsTables::ItinInvDefaultsCols;
namespace PaymentCols = AccountingTables::PaymentCols;
namespace ReportHeaderFooterCols = SettingsTables::ReportHeaderFooterCols;

namespace {

// Both the text stored in FORMOFPAY and the text the merging code compares with, so the two uses
// must stay the same.
const QString CreditCard = QStringLiteral("Credit Card");
// A number that contains this mark counts as masked and is matched as a whole, without trying its
// extracted digits.
const QString MaskMark = QStringLiteral("-XXXX");

QString printText(const DataSet &rows, QStringView field)
{
    return rows.fieldByName(field).asString();
}

qint64 printNumber(const DataSet &rows, QStringView field)
{
    return rows.fieldByName(field).asLargeInt();
}

bool printIsNull(const DataSet &rows, QStringView field)
{
    return rows.fieldByName(field).isNull();
}

void printSet(DataSet &rows, QStringView field, const QVariant &value)
{
    rows.fieldByName(field).setValue(value);
}

// Builds an empty in-memory table from name, type and size. The size matters for text columns; the
// other types are given 0 by the callers in this code.
void makeWorkDataset(DataSet &rows, std::initializer_list<std::tuple<const char *, FieldType, int>> columns)
{
    FieldDefs defs;
    for (const auto &[name, type, size] : columns)
        defs.add(QString::fromLatin1(name), type, size);
    rows.setFieldDefs(defs);
    rows.createDataSet();
}

/// S × R / 10000 rounded half away from zero to whole hundredths; R 1 means no conversion.
qint64 convertedHundredths(qint64 amount, qint64 rate)
{
    // An amount of 1002 at rate 12500 is 1252.5 and becomes 1253; -1002 becomes -1253. A rate of
    // 10000 therefore also leaves the amount as it is.
    return rate == 1 ? amount : RateShareRoundedHalfAway(amount, rate);
}

/// A card number as the debug log may show it.
QString loggedCard(const QString &number)
{
    // Used wherever a card or check number goes into a log line, so the full number is not written
    // there. An empty number stays empty, which keeps a missing number visible in the log.
    return number.isEmpty() ? number : MaskCardNumberShort(number);
}

QString joinedBySpaces(const QString &a, const QString &b, const QString &c)
{
    // Empty parts keep their separators: "a", "" and "c" give "a", two spaces and "c".
    return a + u' ' + b + u' ' + c;
}

} // namespace

TDMLocalKSInvoicePrint::TDMLocalKSInvoicePrint(TDMAppServerClient *ParamDMAppServerClient)
    : TDMBaseLocalDSProvider(ParamDMAppServerClient)
{
    createWorkDatasets();
}

TDMLocalKSInvoicePrint::~TDMLocalKSInvoicePrint() = default;

std::unique_ptr<TdmBaseDataSnap> TDMLocalKSInvoicePrint::CreateLocalAppServer() const
{
    return std::make_unique<TdmServerKSInvoicePrint>();
}

void TDMLocalKSInvoicePrint::PrepareQuery()
{
    // The base prepares the query first; the extra parameter is then set on the prepared query.
    TDMBaseLocalDSProvider::PrepareQuery();
    SetBooleanParam(QStringLiteral("logView"), true);
}

void TDMLocalKSInvoicePrint::createWorkDatasets()
{
    // The tables are created once, at construction. Later runs empty the rows with ClearDataSet
    // and keep the column definitions, so a column used by a fill method has to be declared here.
    makeWorkDataset(cdsInvTot, {{"CURRCODE", ftString, 80}, {"RESBASE", ftLargeint, 0}, {"RESTAX", ftLargeint, 0},
                                {"RESGST", ftLargeint, 0}, {"RESTOTAL", ftLargeint, 0}, {"INVBASE", ftLargeint, 0},
                                {"INVTAX", ftLargeint, 0}, {"INVGST", ftLargeint, 0}, {"INVTOTAL", ftLargeint, 0},
                                {"SFBASE", ftLargeint, 0}, {"SFTAX", ftLargeint, 0}, {"SFGST", ftLargeint, 0},
                                {"SFTOTAL", ftLargeint, 0}, {"PRIORBASE", ftLargeint, 0}, {"PRIORTAX", ftLargeint, 0},
                                {"PRIORGST", ftLargeint, 0}, {"PRIORTOTAL", ftLargeint, 0}});
    // A payment's number is its check or card number as the payment stores it.
    const int payNoSize = AccountingTables::Payment.column(u"CkCCNo").size;
    // PAYAMT holds whole hundredths, and CONVRATE is scaled so that 10000 means one to one.
    makeWorkDataset(cdsPayTot, {{"PAYTOTNO", ftLargeint, 0}, {"FORMOFPAY", ftString, 20}, {"PAYNO", ftString, payNoSize},
                                {"PAYAMT", ftLargeint, 0}, {"CURRCODE", ftString, 20}, {"CONVRATE", ftLargeint, 0}});
    makeWorkDataset(cdsDueDate, {{"CURRCODE", ftString, 20}, {"TYPE", ftString, 1}, {"DUEDATE", ftDateTime, 0},
                                 {"DUEAMT", ftLargeint, 0}});
    makeWorkDataset(cdsProvItinDate,
                    {{"ITINTYPE", ftInteger, 0}, {"RESCARDSEGMENTNO", ftLargeint, 0}, {"ITINDATE", ftDateTime, 0},
                     {"ITINCITY", ftString, 3}, {"ITINNAME", ftString, 80}, {"ITINDESC", ftString, 256},
                     {"ITINDATE2", ftDateTime, 0}, {"ITINCITY2", ftString, 3}});
}

void TDMLocalKSInvoicePrint::AssignChildDataSets()
{
    DataSet &main = cdsRescard();
    const auto bind = [](DataSet &child, DataSet &parent, const char *name) {
        child.setDataSetField(&parent.fieldByName(QLatin1String(name)));
    };
    // Parents are bound before their children, because a child is looked up as a field of its
    // parent: the card first, then reservations, then bookings and providers, then payments,
    // agents, passengers and itinerary.
    bind(cdsMoreField, main, "MoreFieldQuery");
    bind(cdsPassenger, main, "PassengerQuery");
    bind(cdsReservation, main, "ResQuery");
    bind(cdsBranchRemarks, main, "BranchRemarksQuery");
    bind(cdsResPassenger, cdsReservation, "ResPassQuery");
    bind(cdsResAmount, cdsReservation, "ResAmtQuery");
    bind(cdsResProvider, cdsReservation, "ResProviderQuery");
    bind(cdsResMoreField, cdsReservation, "ResMoreFieldQuery");
    bind(cdsResBooking, cdsReservation, "BookingQuery");
    bind(cdsPayment, cdsResBooking, "PaymentQuery");
    bind(cdsBookAgent, cdsResBooking, "AgentQuery");
    bind(cdsProvPassenger, cdsResProvider, "ResProvPassQuery");
    bind(cdsProvItin, cdsResProvider, "ResProvItinQuery");

    // Fetches the branch the card belongs to, with a null key when the card is empty. The rows are
    // copied into cdsbranch because the module is local to this method, while CacheInvSettings and
    // CachePropSettings read them later.
    auto branch = CreateClientDM<TDMLocalBranch>(&DMAppServerClient());
    branch->PrepareQuery();
    branch->ParamByName(QStringLiteral("RecNo"))
        .setValue(main.isEmpty() ? QVariant() : QVariant(printNumber(main, u"Branch_LinkNo")));
    branch->RunQuery();
    CopyToClientDataset(branch->GetMainQueryDataset(), cdsbranch);
}

void TDMLocalKSInvoicePrint::ClearDataSet(DataSet &D)
{
    // Deletes from the first row until none is left, relying on the cursor moving to a remaining
    // row after each delete.
    D.first();
    while (!D.isEmpty())
        D.deleteRow();
}

void TDMLocalKSInvoicePrint::CacheAgencyInfo(int &Country, bool &GlobalEnableCurr, QString &GlobalAgencyCurr)
{
    // These defaults stand when the card is empty or has no country: country 1, no multi-currency
    // and no currency code. The code stays empty too when multi-currency is off.
    Country = 1;
    GlobalEnableCurr = false;
    GlobalAgencyCurr.clear();
    DataSet &main = cdsRescard();
    if (main.isEmpty() || printIsNull(main, u"CountryCode"))
        return;
    // Text that is not a number gives 0, not the default of 1.
    Country = printText(main, u"CountryCode").toInt();
    GlobalEnableCurr = printText(main, u"MultiCurrency") == QLatin1String("Y");
    if (GlobalEnableCurr)
        GlobalAgencyCurr = printText(main, u"CurrencyCode");
}

// Finds two things in one walk over the bookings: the first booking linked to the invoice, which
// fills the invoice fields, and then the agent row whose number that booking named. The header is
// reset first, so fields that are not found stay empty.
void TDMLocalKSInvoicePrint::CacheInvoiceRec(qint64 InvoiceNo, InvoicePrintHeader &Header)
{
    Header = InvoicePrintHeader{};
    bool invoiceFound = false;
    bool agentFound = false;
    qint64 agentBooking = 0;
    for (cdsReservation.first(); !cdsReservation.eof() && !(invoiceFound && agentFound); cdsReservation.next()) {
        for (cdsResBooking.first(); !cdsResBooking.eof(); cdsResBooking.next()) {
            if (!invoiceFound && printNumber(cdsResBooking, u"Invoice_LinkNo") == InvoiceNo) {
                invoiceFound = true;
                Header.IssueDate = cdsResBooking.fieldByName(InvoiceCols::IssueDate).asDateTime();
                Header.InvoiceNumber = printText(cdsResBooking, InvoiceCols::InvoiceNumber);
                Header.ItinInvRemarks = printText(cdsResBooking, InvoiceCols::ItinInvRemarks);
                Header.InvType = printText(cdsResBooking, InvoiceCols::InvoiceType_LinkCode);
                Header.InvGroup = printText(cdsResBooking, InvoiceCols::InvoiceGroup);
                Header.Misc1 = printText(cdsResBooking, u"Misc1");
                const qint64 inside = printNumber(cdsResBooking, InvoiceCols::FirstInsideAgentBkg_LinkNo);
                const qint64 outside = printNumber(cdsResBooking, InvoiceCols::FirstOutsideAgentBkg_LinkNo);
                // Picks the lower of the two agent booking numbers, with 0 meaning none: inside 7
                // and outside 4 give 4, inside 0 and outside 4 give 4, inside 7 and outside 0 give
                // 7.
                if (outside == 0)
                    agentBooking = inside;
                else if (inside > 0)
                    agentBooking = std::min(inside, outside);
                else
                    agentBooking = outside;
            }
            // The agent cannot be sought before the invoice row has named its number. From that
            // row on, later bookings are searched too, as the agent row may sit under another one.
            if (!invoiceFound || agentFound)
                continue;
            bool matched = false;
            for (cdsBookAgent.first(); !cdsBookAgent.eof(); cdsBookAgent.next()) {
                if (printNumber(cdsBookAgent, AgentBkgCols::AgentBkgNo) != agentBooking)
                    continue;
                Header.AgentName = printText(cdsBookAgent, u"Name");
                Header.AgentAddress =
                    joinedBySpaces(printText(cdsBookAgent, u"PA_Address1"), printText(cdsBookAgent, u"PA_Address2"),
                                   printText(cdsBookAgent, u"PA_AptSuite"));
                Header.AgentCity =
                    joinedBySpaces(printText(cdsBookAgent, u"PA_City"), printText(cdsBookAgent, u"PA_State"),
                                   printText(cdsBookAgent, u"PA_Zip"));
                Header.AgentPhone = printText(cdsBookAgent, u"Phone");
                Header.AgentFax = printText(cdsBookAgent, u"Fax");
                Header.AgentEmail = printText(cdsBookAgent, u"Email");
                Header.AgentWeb = printText(cdsBookAgent, u"Web");
                agentFound = true;
                matched = true;
                break;
            }
            if (matched)
                break;
        }
    }
}

void TDMLocalKSInvoicePrint::appendPayTot(qint64 payTotNo, const QString &formOfPay, const QString &payNo,
                                          qint64 amount, const QString &currCode, qint64 convRate)
{
    // Rows that come from a payment carry its number in PAYTOTNO; rows that come from a booking's
    // card carry 0.
    cdsPayTot.append();
    printSet(cdsPayTot, u"PAYTOTNO", payTotNo);
    printSet(cdsPayTot, u"FORMOFPAY", formOfPay);
    printSet(cdsPayTot, u"PAYNO", payNo);
    printSet(cdsPayTot, u"PAYAMT", amount);
    printSet(cdsPayTot, u"CURRCODE", currCode);
    printSet(cdsPayTot, u"CONVRATE", convRate);
    cdsPayTot.post();
}

/// Adds to the current total when its currency fits the source's; answers whether it took the amount.
bool TDMLocalKSInvoicePrint::mergeInto(bool trackCurr, const QString &agencyCurr, const QString &sourceCurr,
                                       qint64 amount, qint64 convAmount)
{
    // Without currency tracking the plain amount is added. With it, a source in the total's
    // currency adds its converted amount, and a source without a currency adds its plain amount to
    // a total in the agency's currency. For a plain amount of 2200 and a converted one of 2000 in
    // EUR, a EUR total of 5000 becomes 7000. Other combinations return false and leave the total
    // unchanged.
    qint64 added = 0;
    if (!trackCurr)
        added = amount;
    else if (!sourceCurr.isEmpty() && printText(cdsPayTot, u"CURRCODE") == sourceCurr)
        added = convAmount;
    else if (sourceCurr.isEmpty() && printText(cdsPayTot, u"CURRCODE") == agencyCurr)
        added = amount;
    else
        return false;
    cdsPayTot.edit();
    printSet(cdsPayTot, u"PAYAMT", printNumber(cdsPayTot, u"PAYAMT") + added);
    cdsPayTot.post();
    return true;
}

// Tries to add the current booking's fare to a credit card total that is already there. A false
// answer tells CachePayment to append a new one.
bool TDMLocalKSInvoicePrint::mergeBookingCard(bool trackCurr, const QString &agencyCurr)
{
    const QString number = printText(cdsResBooking, BookingCols::VaviRezezCCNo);
    const bool masked = number.contains(MaskMark);
    const QString digits = ExtractCardDigits(number);
    for (cdsPayTot.first(); !cdsPayTot.eof(); cdsPayTot.next()) {
        if (printText(cdsPayTot, u"FORMOFPAY") != CreditCard)
            continue;
        const QString payNo = printText(cdsPayTot, u"PAYNO");
        // The total's number must equal the booking's number as written or, if that is not masked,
        // its extracted digits. This joins a total stored as digits alone with a booking that has
        // separators.
        if (payNo != number && (masked || payNo != digits))
            continue;
        // A refusal over currency does not end the search, because the same card can have one
        // total per currency further on.
        if (mergeInto(trackCurr, agencyCurr, printText(cdsResBooking, BookingCols::ConvCurrCode),
                      printNumber(cdsResBooking, BookingCols::TotalFare),
                      printNumber(cdsResBooking, BookingCols::ConvTotalFare)))
            return true;
    }
    return false;
}

// Adds the current payment to the first total of the same kind, number and currency, or appends a
// new total when none takes it.
void TDMLocalKSInvoicePrint::addPaymentTotal(bool trackCurr, const QString &agencyCurr)
{
    const qint64 method = printNumber(cdsPayment, PaymentCols::PayMethod_LinkNo);
    const QString number = printText(cdsPayment, u"CKCCNo");
    const qint64 pAmount = printNumber(cdsPayment, u"PAmount");
    const bool masked = number.contains(MaskMark);
    const QString digits = ExtractCardDigits(number);
    const QString convCurr = printText(cdsPayment, BookingCols::ConvCurrCode);
    for (cdsPayTot.first(); !cdsPayTot.eof(); cdsPayTot.next()) {
        const QString form = printText(cdsPayTot, u"FORMOFPAY");
        const QString payNo = printText(cdsPayTot, u"PAYNO");
        // Cash matches on its form alone, and so does a voucher, whose total keeps the number of
        // the first one added. Cards and checks also need the same number. Debit cards and other
        // forms have no test here, so each of those payments gets a row of its own.
        const bool matches = (form == CreditCard && (method == 3 || method == 5)
                              && (payNo == number || (!masked && payNo == digits)))
            || (form == QLatin1String("Check") && method == 2 && payNo == number)
            || (form == QLatin1String("Cash") && method == 1)
            || (form == QLatin1String("Voucher") && method == 2 && pAmount == 0);
        // The order matters: mergeInto changes the total, so it may run only once the form and
        // number have matched.
        if (matches
            && mergeInto(trackCurr, agencyCurr, convCurr, printNumber(cdsPayment, u"SAmount"),
                         printNumber(cdsPayment, BookingCols::ConvTotalFare)))
            return;
    }
    QString form;
    QString payNo;
    // Method 2 covers two forms: with a payment amount it is a check, with an amount of 0 a
    // voucher. Methods 3 and 5 both count as credit card. Cash and other forms keep no number.
    switch (method) {
    case 1: form = QStringLiteral("Cash"); break;
    case 2:
        form = pAmount != 0 ? QStringLiteral("Check") : QStringLiteral("Voucher");
        payNo = number;
        break;
    case 3:
    case 5:
        form = CreditCard;
        payNo = number;
        break;
    case 6:
        form = QStringLiteral("Debit Card");
        payNo = number;
        break;
    default: form = QStringLiteral("Other"); break;
    }
    // A payment with its own currency is totalled in that currency at its own rate. Otherwise the
    // plain amount is used in the agency's currency at 10000, that is, one to one.
    if (trackCurr && !convCurr.isEmpty())
        appendPayTot(printNumber(cdsPayment, PaymentCols::PaymentNo), form, payNo,
                     printNumber(cdsPayment, BookingCols::ConvTotalFare), convCurr,
                     printNumber(cdsPayment, PaymentCols::ConvRate));
    else
        appendPayTot(printNumber(cdsPayment, PaymentCols::PaymentNo), form, payNo, printNumber(cdsPayment, u"SAmount"),
                     agencyCurr, 10000);
}

// Rebuilds the payment totals of one invoice. A booking charged to a card adds its own fare to
// that card's total; for the other bookings the payment rows are added up.
void TDMLocalKSInvoicePrint::CachePayment(qint64 InvoiceNo, bool RescardTrackForCurr, const QString &AgencyCurr)
{
    ClearDataSet(cdsPayTot);
    for (cdsReservation.first(); !cdsReservation.eof(); cdsReservation.next()) {
        for (cdsResBooking.first(); !cdsResBooking.eof(); cdsResBooking.next()) {
            if (printNumber(cdsResBooking, InvoiceCols::InvoiceNo) != InvoiceNo)
                continue;
            const QString card = printText(cdsResBooking, BookingCols::VaviRezezCCNo);
            // Needs a card number and a pay status other than "V". Bookings made by AddBookings
            // have status "O", so a card number alone is enough for them.
            const bool byCard = !card.isEmpty()
                && printText(cdsResBooking, BookingCols::ClientPayStatus_LinkCode) != QLatin1String("V");
            // Merging is tried first, and only a refusal appends a total. The test of `byCard`
            // must stay in front, because mergeBookingCard changes totals.
            if (byCard && !mergeBookingCard(RescardTrackForCurr, AgencyCurr)) {
                const QString convCurr = printText(cdsResBooking, BookingCols::ConvCurrCode);
                // Three cases: a booking with its own currency gives its converted fare and rate;
                // a tracked one without gives the plain fare in the agency's currency at 10000;
                // untracked totals have no currency and a rate of 0.
                if (RescardTrackForCurr && !convCurr.isEmpty())
                    appendPayTot(0, CreditCard, card, printNumber(cdsResBooking, BookingCols::ConvTotalFare), convCurr,
                                 printNumber(cdsResBooking, BookingCols::ConvRate));
                else if (RescardTrackForCurr)
                    appendPayTot(0, CreditCard, card, printNumber(cdsResBooking, BookingCols::TotalFare), AgencyCurr,
                                 10000);
                else
                    appendPayTot(0, CreditCard, card, printNumber(cdsResBooking, BookingCols::TotalFare), {}, 0);
            }
            for (cdsPayment.first(); !cdsPayment.eof(); cdsPayment.next()) {
                // After a card booking only the payments the caller added (no booking number) count.
                if (byCard && printNumber(cdsPayment, BookingCols::BookingNo) != 0)
                    continue;
                addPaymentTotal(RescardTrackForCurr, AgencyCurr);
            }
        }
    }
}

// Appends a payment under the booking the cursors stand on. `InvoiceNo` and `BookingNo` go only
// into the log line, so the caller has to place cdsReservation and cdsResBooking first.
void TDMLocalKSInvoicePrint::AddPaymentRec(qint64 InvoiceNo, qint64 BookingNo, qint64 PayNo, qint64 FormOfPayment,
                                           const QString &PaymentNo, const QString &CurrCode, qint64 Amount,
                                           qint64 ConvRate)
{
    DebugLog().Add(QStringLiteral("[INV]AddPayment. InvoiceNo:%1,BookingNo:%2,FormOfPayment:%3,CheckCCNo:%4,"
                                  "PaymentAmount:%5,CurrCode:%6,ConvRate:%7")
                       .arg(InvoiceNo)
                       .arg(BookingNo)
                       .arg(FormOfPayment)
                       .arg(loggedCard(PaymentNo))
                       .arg(Amount)
                       .arg(CurrCode)
                       .arg(ConvRate));
    // The booking number is not written to the row, and that is how CachePayment recognises
    // payments added here.
    cdsPayment.append();
    printSet(cdsPayment, PaymentCols::PaymentNo, PayNo);
    // A form of 0 is stored as method 2 with a payment amount of 0, the pair that addPaymentTotal
    // reads as a voucher. The real amount is kept in SAmount, which the totals use.
    printSet(cdsPayment, PaymentCols::PayMethod_LinkNo, FormOfPayment != 0 ? FormOfPayment : 2);
    printSet(cdsPayment, u"PAmount", FormOfPayment != 0 ? Amount : 0);
    printSet(cdsPayment, u"CKCCNo", PaymentNo);
    // The same figure goes into the plain and the converted column; nothing is converted here.
    printSet(cdsPayment, u"SAmount", Amount);
    printSet(cdsPayment, BookingCols::ConvTotalFare, Amount);
    printSet(cdsPayment, BookingCols::ConvCurrCode, CurrCode);
    printSet(cdsPayment, PaymentCols::ConvRate, ConvRate);
    cdsPayment.post();
}

void TDMLocalKSInvoicePrint::AddAgentRec(qint64 BookAgentNo, qint64 InvoiceNO, qint64 BookingNo, qint64 Agent_Linkno,
                                         const QString &Status)
{
    DebugLog().Add(QStringLiteral("[INV]AddAgent %1. InvoiceNo:%2,BookingNo:%3,Agent Linkno:%4,Status:%5")
                       .arg(BookAgentNo)
                       .arg(InvoiceNO)
                       .arg(BookingNo)
                       .arg(Agent_Linkno)
                       .arg(Status));
    // The row goes under the current booking. `Invoice_Linkno` is what AddBookings later searches
    // for, with -1 marking agents of unsaved bookings.
    cdsBookAgent.append();
    printSet(cdsBookAgent, u"Invoice_Linkno", InvoiceNO);
    printSet(cdsBookAgent, AgentBkgCols::AgentBkgNo, BookAgentNo);
    printSet(cdsBookAgent, u"Agent_Linkno", Agent_Linkno);
    printSet(cdsBookAgent, AgentBkgCols::AgentStatus_LinkCode, Status);
    cdsBookAgent.post();
}

// Adds payments supplied by the caller to bookings that are already loaded. An entry that names a
// booking takes currency and rate from that booking, not from the entry; one whose booking is not
// found adds nothing but still uses up a payment number.
void TDMLocalKSInvoicePrint::AddPaymentOverride(qint64 InvoiceNo, const std::vector<TResCardInvoicePayment> &PayOverride)
{
    qint64 payNo = 0;
    for (const TResCardInvoicePayment &entry : PayOverride) {
        ++payNo;
        if (entry.BookingNo == 0) {
            AddPaymentRec(InvoiceNo, 0, payNo, entry.PaymentMethod, entry.CheckCCNo, entry.CurrencyCode,
                          entry.PaymentAmount, entry.ConvRate);
            continue;
        }
        bool found = false;
        for (cdsReservation.first(); !cdsReservation.eof() && !found; cdsReservation.next()) {
            found = cdsResBooking.locate(AccountingTables::BookingCols::BookingNo, {entry.BookingNo});
            // Leaving before the loop's next() keeps the cursor on the reservation that holds the
            // booking. Moving on would change the bookings in view, and the payment would be added
            // elsewhere.
            if (found)
                break;
        }
        if (found)
            AddPaymentRec(InvoiceNo, entry.BookingNo, payNo, entry.PaymentMethod, entry.CheckCCNo,
                          printText(cdsResBooking, BookingCols::ConvCurrCode), entry.PaymentAmount,
                          printNumber(cdsResBooking, BookingCols::ConvRate));
    }
}

void TDMLocalKSInvoicePrint::invoiceAgentInfo(qint64 agentNo, InvoicePrintHeader &Header)
{
    // The server's answer is written through the reference arguments into the seven agent fields;
    // the rest of the header is left alone.
    call(PrintMethods::GetInvoiceAgentInfo, agentNo, Header.AgentName, Header.AgentAddress, Header.AgentCity,
         Header.AgentPhone, Header.AgentFax, Header.AgentEmail, Header.AgentWeb);
}

ReportAgentRec TDMLocalKSInvoicePrint::GetAgentRec(qint64 AgentNo)
{
    ReportAgentRec agent;
    agent.AgentNo = AgentNo;
    call(PrintMethods::GetInvoiceAgentInfo, AgentNo, agent.AgentName, agent.AgentAddress, agent.AgentCity,
         agent.AgentPhone, agent.AgentFax, agent.AgentEmail, agent.AgentWeb);
    return agent;
}

// Turns the caller's entries into booking, payment and agent rows under their reservations, then
// fills the header as for a stored invoice. Entries are handled in list order, and the agent and
// the invoice type are settled once the last booking is in.
void TDMLocalKSInvoicePrint::AddBookings(const std::vector<TResCardInvoiceBooking> &Bookings, InvoicePrintHeader &Header)
{
    qint64 bookingNo = 0;
    qint64 payNo = 0;
    qint64 agentNo = 0;
    qint64 sum = 0;
    int position = 0;
    for (const TResCardInvoiceBooking &entry : Bookings) {
        DebugLog().Add(QStringLiteral("[INV]AddBooking %1. ResNo:%2,SubmitTo:%3,TravelType:%4,VaviRezezCCNo:%5,"
                                      "InvBase:%6,InvTax:%7,InvGST:%8,CurrCode:%9")
                           .arg(position++)
                           .arg(entry.ReservationNo)
                           .arg(entry.SubmitTo)
                           .arg(entry.TravelType)
                           .arg(loggedCard(entry.VaviRezezCCNo))
                           .arg(entry.InvBaseAmount)
                           .arg(entry.InvTaxAmount)
                           .arg(entry.InvGSTAmount)
                           .arg(entry.CurrencyCode)
                       + QStringLiteral(",ConvRate:") + QString::number(entry.ConversionRate));
        // Counted before the reservation is checked, so booking numbers follow the list: if the
        // second of three entries is rejected, the others are 1 and 3.
        ++bookingNo;
        bool found = false;
        if (entry.ReservationNo != 0) {
            for (cdsReservation.first(); !cdsReservation.eof(); cdsReservation.next()) {
                DebugLog().Add(QStringLiteral("[INV]Res Search"));
                if (printNumber(cdsReservation, u"ReservationNo") == entry.ReservationNo) {
                    found = true;
                    // Stopping here leaves the cursor on the matching reservation, so the booking
                    // appended below becomes its child.
                    break;
                }
            }
        }
        if (!found) {
            DebugLog().Add(QStringLiteral("[INV]Invalid ReservationNo."));
            continue;
        }
        DebugLog().Add(QStringLiteral("[INV]Res Found"));
        const qint64 total = entry.InvBaseAmount + entry.InvTaxAmount + entry.InvGSTAmount;
        const qint64 rate = entry.ConversionRate;
        cdsResBooking.append();
        printSet(cdsResBooking, BookingCols::BookingNo, bookingNo);
        // Both columns get the -1 because they are read in different places: CacheInvoiceRec and
        // the agent search below compare Invoice_LinkNo, CachePayment compares InvoiceNo.
        printSet(cdsResBooking, BookingCols::Invoice_LinkNo, -1);
        printSet(cdsResBooking, InvoiceCols::InvoiceNo, -1);
        printSet(cdsResBooking, u"ReservationNo", entry.ReservationNo);
        printSet(cdsResBooking, BookingCols::SubmitTo_LinkCode, entry.SubmitTo);
        printSet(cdsResBooking, BookingCols::TravelType_LinkNo, entry.TravelType);
        printSet(cdsResBooking, BookingCols::VaviRezezCCNo, entry.VaviRezezCCNo);
        printSet(cdsResBooking, BookingCols::ClientRemarks, entry.ClientRemarks);
        printSet(cdsResBooking, BookingCols::ClientPayStatus_LinkCode, QStringLiteral("O"));
        // The entry's amounts are in the booking's currency and go unchanged into the converted
        // columns; the plain columns get them multiplied by the rate. Base 10000, tax 500 and GST
        // 200 make 10700, which at rate 12500 gives a fare of 13375, tax 625 and GST 250. Each
        // figure is rounded by itself, so converted parts can differ slightly from the converted
        // total.
        printSet(cdsResBooking, BookingCols::TotalFare, convertedHundredths(total, rate));
        printSet(cdsResBooking, BookingCols::Tax1Amt, convertedHundredths(entry.InvTaxAmount, rate));
        printSet(cdsResBooking, BookingCols::ClientGSTAmt, convertedHundredths(entry.InvGSTAmount, rate));
        printSet(cdsResBooking, BookingCols::ConvRate, rate);
        printSet(cdsResBooking, BookingCols::ConvTotalFare, total);
        printSet(cdsResBooking, BookingCols::ConvTax1Amt, entry.InvTaxAmount);
        printSet(cdsResBooking, BookingCols::ConvGSTAmt, entry.InvGSTAmount);
        printSet(cdsResBooking, BookingCols::ConvCurrCode, entry.CurrencyCode);
        // The entry has a single tax figure, kept in the first tax column, so the other three are
        // set to 0 instead of being left empty.
        for (ColumnName zero : {BookingCols::Tax2Amt, BookingCols::Tax3Amt, BookingCols::Tax4Amt,
                                BookingCols::ConvTax2Amt, BookingCols::ConvTax3Amt, BookingCols::ConvTax4Amt})
            printSet(cdsResBooking, zero, 0);
        cdsResBooking.post();
        sum += printNumber(cdsResBooking, BookingCols::TotalFare);
        // A payment is taken over only for bookings submitted to "A" or "S". It goes under the
        // booking just posted, and payment numbers are used up only by payments that are added.
        if (entry.Payment && (entry.SubmitTo == QLatin1String("A") || entry.SubmitTo == QLatin1String("S")))
            AddPaymentRec(-1, bookingNo, ++payNo, entry.Payment->PaymentMethod, entry.Payment->CheckCCNo,
                          entry.CurrencyCode, entry.Payment->PaymentAmount, entry.ConversionRate);
        for (const TResCardInvoiceAgent &agent : entry.Agents)
            AddAgentRec(++agentNo, -1, bookingNo, agent.AgentNo, agent.Status);
    }

    DebugLog().Add(QStringLiteral("[INV]Searching Invoice Agent."));
    // Takes the agent of the first unsaved booking that has one. Both loops stop as soon as the
    // number is no longer 0, so an agent row with number 0 lets the search go on.
    qint64 invoiceAgent = 0;
    for (cdsReservation.first(); !cdsReservation.eof() && invoiceAgent == 0; cdsReservation.next()) {
        for (cdsResBooking.first(); !cdsResBooking.eof() && invoiceAgent == 0; cdsResBooking.next()) {
            if (printNumber(cdsResBooking, BookingCols::Invoice_LinkNo) != -1)
                continue;
            if (cdsBookAgent.locate(QStringLiteral("Invoice_Linkno"), {qint64(-1)})) {
                invoiceAgent = printNumber(cdsBookAgent, u"Agent_Linkno");
                DebugLog().Add(QStringLiteral("[INV]Invoice Agent Found. AgentNo:") + QString::number(invoiceAgent));
            }
        }
    }
    // Without an agent the header keeps the agent texts the caller passed in.
    if (invoiceAgent > 0)
        invoiceAgentInfo(invoiceAgent, Header);
    DebugLog().Add(QStringLiteral("[INV]AgentName: ") + Header.AgentName);
    DataSet &main = cdsRescard();
    Header.InvGroup = main.isEmpty() ? QString() : printText(main, u"GroupName");
    Header.Misc1 = main.isEmpty() ? QString() : printText(main, u"Misc1");
    // The sum is of plain fares, after conversion, so bookings in different currencies can be
    // added. A total below 0 gives "R"; 0 or more gives "S".
    Header.InvType = sum < 0 ? QStringLiteral("R") : QStringLiteral("S");
    DebugLog().Add(QStringLiteral("[INV]End AddBookings"));
}

// Turns the itinerary of the current provider into a list of dated events: a segment gives a row
// of type 1 for its start and one of type 2 for its end. A missing date drops its row, so a
// segment gives two, one or none.
void TDMLocalKSInvoicePrint::CacheProvItinDate()
{
    ClearDataSet(cdsProvItinDate);
    // The sort order is taken off while rows are appended and set again once they are in.
    cdsProvItinDate.setIndexFieldNames({});
    const auto append = [this](int type, QStringView date, QStringView city, QStringView name, QStringView otherDate,
                               QStringView otherName) {
        cdsProvItinDate.append();
        printSet(cdsProvItinDate, u"ITINTYPE", type);
        printSet(cdsProvItinDate, u"RESCARDSEGMENTNO", printNumber(cdsProvItin, u"ResCardSegmentNo"));
        printSet(cdsProvItinDate, u"ITINDATE", cdsProvItin.fieldByName(date).value());
        printSet(cdsProvItinDate, u"ITINCITY", printText(cdsProvItin, city));
        printSet(cdsProvItinDate, u"ITINNAME", printText(cdsProvItin, name));
        printSet(cdsProvItinDate, u"ITINDESC", printText(cdsProvItin, u"Description"));
        // Each row also carries the date of the segment's other end, when there is one, so a start
        // row can show its end and the reverse.
        if (!printIsNull(cdsProvItin, otherDate))
            printSet(cdsProvItinDate, u"ITINDATE2", cdsProvItin.fieldByName(otherDate).value());
        printSet(cdsProvItinDate, u"ITINCITY2", printText(cdsProvItin, otherName).left(3));
        cdsProvItinDate.post();
    };
    for (cdsProvItin.first(); !cdsProvItin.eof(); cdsProvItin.next()) {
        if (!printIsNull(cdsProvItin, u"StartDateTime"))
            append(1, u"StartDateTime", u"StartCity", u"StartCityName", u"EndDateTime", u"EndCityName");
        if (!printIsNull(cdsProvItin, u"EndDateTime"))
            append(2, u"EndDateTime", u"EndCity", u"EndCityName", u"StartDateTime", u"StartCityName");
    }
    // Events on the same date are ordered by segment and then by type, so the start of a segment
    // comes before its end when both have the same date and time.
    cdsProvItinDate.setIndexFieldNames(QStringLiteral("ITINDATE;RESCARDSEGMENTNO;ITINTYPE"));
    // Puts the shared itinerary cursor back on the first row, as the loop has left it at the end.
    cdsProvItin.first();
}

// ---------------------------------------------------------------------------
// Print settings and page layout

namespace {

/// A flag of the branch row: set exactly when the column holds "Y".
bool branchFlag(const DataSet &branch, ColumnName column)
{
    return !branch.isEmpty() && branch.fieldByName(column).asString() == QLatin1String("Y");
}

// Ties one yes/no setting to the column that holds it for invoices and the one for proposals, so a
// single table serves CacheInvSettings and CachePropSettings. A setting added to the table reaches
// both documents.
struct LineItemColumns
{
    // A pointer to a member: `iSet.*c.setting` picks the field in whichever settings object is
    // passed in.
    bool TResInvSettings::*setting;
    ColumnName invoice;
    ColumnName proposal;
};

// The settings both documents take from the branch, in the order they are set.
const LineItemColumns SharedColumns[] = {
    {&TResInvSettings::IncludeSPGraphics, ItinInvDefaultsCols::INVPRINTGRAPHICS,
     ItinInvDefaultsCols::ITINPRINTGRAPHICS},
    {&TResInvSettings::HideResVenName, ItinInvDefaultsCols::INVHIDEVENNAME, ItinInvDefaultsCols::ITINHIDEVENNAME},
    {&TResInvSettings::HideResTotals, ItinInvDefaultsCols::INVHIDERESTOTALS, ItinInvDefaultsCols::ITINHIDERESTOTALS},
    {&TResInvSettings::PrintSFLineItem, ItinInvDefaultsCols::INVPRINTSFASLINE, ItinInvDefaultsCols::ITINPRINTSFASLINE},
    {&TResInvSettings::PrintAirLineItem, ItinInvDefaultsCols::INVPRINTAIRASLINE,
     ItinInvDefaultsCols::ITINPRINTAIRASLINE},
    {&TResInvSettings::PrintHotelLineItem, ItinInvDefaultsCols::INVPRINTHOTELASLINE,
     ItinInvDefaultsCols::ITINPRINTHOTELASLINE},
    {&TResInvSettings::PrintCarLineItem, ItinInvDefaultsCols::INVPRINTCARASLINE,
     ItinInvDefaultsCols::ITINPRINTCARASLINE},
    {&TResInvSettings::PrintCruiseLineItem, ItinInvDefaultsCols::INVPRINTCRUISEASLINE,
     ItinInvDefaultsCols::ITINPRINTCRUISEASLINE},
    {&TResInvSettings::PrintInsLineItem, ItinInvDefaultsCols::INVPRINTINSASLINE,
     ItinInvDefaultsCols::ITINPRINTINSASLINE},
    {&TResInvSettings::PrintMiscLineItem, ItinInvDefaultsCols::INVPRINTMISCASLINE,
     ItinInvDefaultsCols::ITINPRINTMISCASLINE},
    {&TResInvSettings::PrintRailLineItem, ItinInvDefaultsCols::INVPRINTRAILASLINE,
     ItinInvDefaultsCols::ITINPRINTRAILASLINE},
    {&TResInvSettings::PrintTourLineItem, ItinInvDefaultsCols::INVPRINTTOURASLINE,
     ItinInvDefaultsCols::ITINPRINTTOURASLINE},
    {&TResInvSettings::PrintTransLineItem, ItinInvDefaultsCols::INVPRINTTRANSASLINE,
     ItinInvDefaultsCols::ITINPRINTTRANSASLINE},
};

constexpr int OwnAppType = 2000;
constexpr int InvoiceSetup = 0;
constexpr int ProposalSetup = 6;
constexpr int ReceiptSetup = 5;

// Set before the query runs, so these margins stay in force when no row replaces them.
void defaultMargins(TDMLocalKSInvoicePrint::PageLayout &layout)
{
    layout.L = 0.5;
    layout.R = 0.5;
    layout.T = 1.0;
    layout.B = 1.0;
}

// The header and footer page indicators are taken in either case; the flag decides about the
// margins alone, so a caller can keep its own.
void takeLayout(const DataSet &row, TDMLocalKSInvoicePrint::PageLayout &layout, bool overrideMargins)
{
    if (overrideMargins) {
        layout.L = row.fieldByName(ReportHeaderFooterCols::LeftMargin).asFloat();
        layout.T = row.fieldByName(ReportHeaderFooterCols::TopMargin).asFloat();
        layout.R = row.fieldByName(ReportHeaderFooterCols::RightMargin).asFloat();
        layout.B = row.fieldByName(ReportHeaderFooterCols::BottomMargin).asFloat();
    }
    layout.HeaderPageInd = int(row.fieldByName(ReportHeaderFooterCols::HeaderPageInd).asLargeInt());
    layout.FooterPageInd = int(row.fieldByName(ReportHeaderFooterCols::FooterPageInd).asLargeInt());
}

/// Runs the header/footer query of one branch (or, with `global`, of no branch) and one setup kind.
DataSet &headerFooterRows(TDMLocalHeaderFooter &module, qint64 branchNo, bool global, int setupInd)
{
    // The query is prepared anew on each call, before its parameters are set. The rows returned
    // belong to the module, so a second call with the same module replaces them, and a caller has
    // to finish with the first result before asking again.
    module.PrepareQuery();
    module.ParamByName(QStringLiteral("AppType")).setValue(OwnAppType);
    if (global)
        module.ParamByName(QStringLiteral("IsGlobal")).setValue(true);
    else
        module.ParamByName(QStringLiteral("BranchNo")).setValue(branchNo);
    module.ParamByName(QStringLiteral("SetupInd")).setValue(setupInd);
    module.RunQuery();
    DataSet &rows = module.GetMainQueryDataset();
    rows.first();
    return rows;
}

} // namespace

void TDMLocalKSInvoicePrint::CacheInvSettings(TResInvSettings &iSet, bool FromDB)
{
    // Without `FromDB` the caller's settings stand untouched.
    if (!FromDB)
        return;
    const DataSet &branch = cdsbranch;
    iSet.InvoiceOnly = branchFlag(branch, ItinInvDefaultsCols::INVPRINTINVONLY);
    iSet.Language = branch.isEmpty() ? 0 : int(branch.fieldByName(ItinInvDefaultsCols::INVLANGUAGE).asLargeInt());
    iSet.PrintAllRes = branchFlag(branch, ItinInvDefaultsCols::INVINCLUDESUMM);
    iSet.PreviewBeforePrint = branchFlag(branch, ItinInvDefaultsCols::INVPREVBEFOREPRINT);
    for (const LineItemColumns &c : SharedColumns) {
        iSet.*c.setting = branchFlag(branch, c.invoice);
        // The service fee label goes with this setting and has a separate column per document, so
        // it is read here instead of through the table.
        if (c.setting == &TResInvSettings::PrintSFLineItem)
            iSet.SFLabel =
                branch.isEmpty() ? QString() : branch.fieldByName(ItinInvDefaultsCols::INVSERVICEFEELABEL).asString();
    }
    iSet.PrintBalZero = branchFlag(branch, ItinInvDefaultsCols::DISPLAYINVZEROBAL);
    iSet.ShowAgencyCurr = branchFlag(branch, ItinInvDefaultsCols::INVSHOWAGENCYCURR);
    iSet.ShowVendorCurr = branchFlag(branch, ItinInvDefaultsCols::INVSHOWVENDORCURR);
    iSet.ShowClientCurr = branchFlag(branch, ItinInvDefaultsCols::INVSHOWCLIENTCURR);
}

// Replaces the settings shared with invoices and the remarks. Fields that only CacheInvSettings
// sets, such as the currency flags, keep their values.
void TDMLocalKSInvoicePrint::CachePropSettings(TResInvSettings &iSet, bool FromDB)
{
    if (!FromDB)
        return;
    const DataSet &branch = cdsbranch;
    for (const LineItemColumns &c : SharedColumns) {
        iSet.*c.setting = branchFlag(branch, c.proposal);
        if (c.setting == &TResInvSettings::PrintSFLineItem)
            iSet.SFLabel =
                branch.isEmpty() ? QString() : branch.fieldByName(ItinInvDefaultsCols::ITINSERVICEFEELABEL).asString();
    }
    CachePropRemarks(iSet);
}

// Puts the branch's always-included remarks first, then an empty line, then the remarks given by
// the caller as one text. With "X" from the branch and "a", "b" given, the list becomes "X", "",
// "a\nb". Another call on the result would take the whole list as given and add the branch remarks
// again, so run it once per settings object.
void TDMLocalKSInvoicePrint::CachePropRemarks(TResInvSettings &iSet)
{
    const QString given = iSet.FRemarks.join(u'\n');
    iSet.FRemarks.clear();
    if (cdsBranchRemarks.isActive()) {
        for (cdsBranchRemarks.first(); !cdsBranchRemarks.eof(); cdsBranchRemarks.next()) {
            if (printText(cdsBranchRemarks, u"AlwaysInclude") == QLatin1String("Y"))
                iSet.FRemarks << printText(cdsBranchRemarks, u"Remarks");
        }
    }
    if (!given.isEmpty()) {
        iSet.FRemarks << QString();
        iSet.FRemarks << given;
    }
}

// Looks for a branch row first and falls back to the global one. A row whose sections are all
// empty is passed over like a missing row, and its margins are not used either.
void TDMLocalKSInvoicePrint::CacheHeaderFooter(qint64 BranchNo, bool IsInv, PageSection &sdHeader,
                                               PageSection &sdFooter, PageSection &sdRepHeader,
                                               PageSection &sdRepFooter, PageLayout &Layout, bool OverrideMargins)
{
    // Without the override the caller's margins stay, while the page indicators are reset below in
    // both cases.
    if (OverrideMargins)
        defaultMargins(Layout);
    Layout.HeaderPageInd = 0;
    Layout.FooterPageInd = 0;
    PageSection *const sections[] = {&sdHeader, &sdFooter, &sdRepHeader, &sdRepFooter};
    const auto clearAll = [&sections] {
        for (PageSection *section : sections)
            section->Clear();
    };
    clearAll();
    const int setupInd = IsInv ? InvoiceSetup : ProposalSetup;
    auto module = CreateClientDM<TDMLocalHeaderFooter>(&DMAppServerClient());
    // The row counts when one of its sections holds something.
    const auto loadResult = [&](DataSet &rows) {
        if (rows.isEmpty())
            return false;
        const char *const blobs[] = {"Header", "Footer", "ReportHeader", "ReportFooter"};
        bool counts = false;
        for (int i = 0; i < 4; ++i) {
            // The load stands before the test, so the remaining sections are still read after one
            // has been found to hold something.
            sections[i]->LoadFromBlob(rows.fieldByName(QLatin1String(blobs[i])).value().toByteArray());
            counts = counts || sections[i]->MaxHeight() != 0;
        }
        // Clears the loaded sections, so nothing of a rejected row is left if the global query
        // finds no row.
        if (!counts) {
            clearAll();
            return false;
        }
        takeLayout(rows, Layout, OverrideMargins);
        return true;
    };
    // The global query runs only after the branch row has been refused. Its own result is not
    // tested: if it fails too, the sections stay empty and the defaults stand.
    if (!loadResult(headerFooterRows(*module, BranchNo, false, setupInd)))
        loadResult(headerFooterRows(*module, BranchNo, true, setupInd));
}

// Reads the global row alone, for pages without sections of their own. The branch number of 0 is
// not used in a global query, and the row counts whether or not its sections hold anything.
void TDMLocalKSInvoicePrint::CacheMargins(bool IsInv, PageLayout &Layout, bool OverrideMargins)
{
    if (OverrideMargins)
        defaultMargins(Layout);
    Layout.HeaderPageInd = 0;
    Layout.FooterPageInd = 0;
    auto module = CreateClientDM<TDMLocalHeaderFooter>(&DMAppServerClient());
    DataSet &rows = headerFooterRows(*module, 0, true, IsInv ? InvoiceSetup : ProposalSetup);
    if (!rows.isEmpty())
        takeLayout(rows, Layout, OverrideMargins);
}

// Works on the connection passed in. In contrast to CacheHeaderFooter, it takes the margins in
// every case, and a global row supplies its layout even when its sections are empty.
void TDMLocalKSInvoicePrint::CacheReceiptHeaderFooter(TDMAppServerClient &Connection, qint64 BranchNo,
                                                      PageSection &sdHeader, PageSection &sdFooter,
                                                      PageSection &sdRepHeader, PageSection &sdRepFooter,
                                                      PageLayout &Layout)
{
    defaultMargins(Layout);
    Layout.HeaderPageInd = 0;
    Layout.FooterPageInd = 0;
    PageSection *const sections[] = {&sdHeader, &sdFooter, &sdRepHeader, &sdRepFooter};
    auto module = CreateClientDM<TDMLocalHeaderFooter>(&Connection);
    // Answers whether any section of the first row holds something.
    const auto load = [&sections](DataSet &rows) {
        bool counts = false;
        const char *const blobs[] = {"Header", "Footer", "ReportHeader", "ReportFooter"};
        for (int i = 0; i < 4; ++i) {
            // Each section is cleared before loading, so nothing from the branch row remains when
            // the global rows are loaded, even if there are none.
            sections[i]->Clear();
            if (!rows.isEmpty())
                sections[i]->LoadFromBlob(rows.fieldByName(QLatin1String(blobs[i])).value().toByteArray());
            counts = counts || sections[i]->MaxHeight() != 0;
        }
        return counts;
    };
    DataSet &branchRows = headerFooterRows(*module, BranchNo, false, ReceiptSetup);
    if (load(branchRows)) {
        // The layout is read before another query is run, since both queries go through the same
        // module.
        takeLayout(branchRows, Layout, true);
        return;
    }
    DataSet &agencyRows = headerFooterRows(*module, BranchNo, true, ReceiptSetup);
    load(agencyRows);
    if (!agencyRows.isEmpty())
        takeLayout(agencyRows, Layout, true);
}

// ---------------------------------------------------------------------------
// The agent's logo

namespace {

/// Removes the temporary folder of a path when it goes out of scope.
class TempFolderGuard
{
public:
    explicit TempFolderGuard(QString path) : m_path(std::move(path)) {}
    // Runs on each way out of the scope, exceptions included, so the temporary folder does not
    // outlive a failed unpacking.
    ~TempFolderGuard() { RemoveTempFileFolder(m_path); }
    // Copying is ruled out because two guards for one path would each try to remove the folder.
    TempFolderGuard(const TempFolderGuard &) = delete;
    TempFolderGuard &operator=(const TempFolderGuard &) = delete;

private:
    QString m_path;
};

void writeLogoFile(const QString &path, const QByteArray &data)
{
    QFile file(path);
    // A short write counts as a failure just like a failed open. The file is closed when the
    // function returns, so later steps can open it by name.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(data) != data.size())
        throw Exception(QStringLiteral("Unable to create file \"") + path + QStringLiteral("\": ") + file.errorString());
}

} // namespace

// Reads the logo stored in the card row, unpacks it if needed and keeps the bytes in memory. When
// the card has no logo, the picture passed in stays as it was.
void TDMLocalKSInvoicePrint::CacheAgentLogo(qint64 AgentNo, AgentLogoPicture &AgentLogo)
{
    Q_UNUSED(AgentNo);
    DataSet &main = cdsRescard();
    if (main.isEmpty() || printIsNull(main, u"LAA_Data"))
        return;
    const QByteArray data = main.fieldByName(QStringLiteral("LAA_Data")).value().toByteArray();
    const QString fileName = printText(main, u"LAA_Filename");
    const QString target = MakeTempFilePath(fileName);
    // Declared before the files opened below. Locals are destroyed in reverse order, so `picture`
    // is closed before the folder is removed.
    const TempFolderGuard targetFolder(target);
    if (printText(main, u"LAA_IsCompressed") != QLatin1String("Y")) {
        writeLogoFile(target, data);
    } else {
        const QString zipFile = MakeTempFilePath(QStringLiteral("~ZIPFILE.TMP"));
        const TempFolderGuard zipFolder(zipFile);
        writeLogoFile(zipFile, data);
        // The entry is unpacked beside the archive, in the archive's own temporary folder, and
        // then moved to the target path, from which both cases read it.
        const QString unpacked = QFileInfo(zipFile).absolutePath() + u'/' + QFileInfo(target).fileName();
        const bool found = ExtractZipEntry(zipFile, fileName, unpacked);
        QFile moved(unpacked);
        if (!found || !moved.rename(target)) {
            // When the rename fails, copying and then removing is tried instead. The chain stops
            // at the first failure, so a missing entry goes straight to the exception.
            const bool copied = found && QFile::copy(unpacked, target) && QFile::remove(unpacked);
            if (!copied)
                throw Exception(QStringLiteral("Unable to move file \"") + unpacked + QStringLiteral("\" to \"") + target
                                + QStringLiteral("\".\n\n")
                                + (found ? moved.errorString() : QStringLiteral("No such file or directory")));
        }
    }
    QFile picture(target);
    if (!picture.open(QIODevice::ReadOnly))
        throw Exception(QStringLiteral("Unable to open file \"") + target + QStringLiteral("\": ") + picture.errorString());
    AgentLogo.data = picture.readAll();
    // The format is the file name's last extension in lower case: "Logo.PNG" gives "png".
    AgentLogo.format = QFileInfo(target).suffix().toLower();
}

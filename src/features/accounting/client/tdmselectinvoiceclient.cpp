/*
 * Looks up invoice data in two ways. Some methods prepare the provider's main query, set its
 * parameters and run it, so each such run replaces the rows of the one before; others pass their
 * arguments to a served method through call. Vouchers and booking agents live in in-memory
 * datasets of their own, which outlast later queries and are changed locally. Refundable bookings
 * are read into plain structs first and then summed by a function that needs no dataset.
 * CreateInvoiceAgentDataset has to run before the agent list is filled or updated.
 */
#include "features/accounting/client/tdmselectinvoiceclient.h"

#include "data/currency.h"
#include "data/dataset/field.h"
#include "data/dataset/fielddefs.h"
#include "data/numberformat.h"
#include "features/accounting/client/invoicebookingline.h"
#include "features/accounting/model/accountingcolumns.h"
#include "features/accounting/model/accountingtables.h"
#include "features/accounting/server/selectinvoicemethods.h"
#include "features/profiles/model/profilescolumns.h"
#include "features/settings/model/settingscolumns.h"

#include <utility>

namespace AgentBkgCols = AccountingTables::AgentBkgCols;
namespace ProfileCols = ProfilesTables::ProfileCols;
namespace BookingCols = AccountingTables::BookingCols;
namespace TravelTypeCols = SettingsTables::TravelTypeCols;
namespace InvoiceCols = AccountingTables::InvoiceCols;

namespace {

// The agents' working copy keeps these fields of its own besides the AGENTBKG columns it mirrors.
const QString AgentRowField = QStringLiteral("TAGENTSNO");
const QString AgentNameField = QStringLiteral("AGENTNAME");
// Holds "X" on the rows that GetSaleInvoiceAgentInfo copies from earlier sales; rows added by
// UpdateInvoiceAgentDataset leave it unset.
const QString AgentClientDefaultField = QStringLiteral("AGENTCLIENTDEF");

/// Closes the dataset when the walk ends, also after a failure.
class CloseWhenDone
{
public:
    explicit CloseWhenDone(DataSet &dataSet)
        : m_dataSet(dataSet)
    {
    }
    // The dataset is held by reference, so it must outlive this guard.
    ~CloseWhenDone() { m_dataSet.close(); }
    CloseWhenDone(const CloseWhenDone &) = delete;
    CloseWhenDone &operator=(const CloseWhenDone &) = delete;

private:
    DataSet &m_dataSet;
};

/// Returns the dataset to the row it stood on.
class KeepRow
{
public:
    // An empty dataset has no row to mark, so the bookmark stays null and the destructor then
    // moves nothing.
    explicit KeepRow(DataSet &dataSet)
        : m_dataSet(dataSet)
        , m_bookmark(dataSet.isEmpty() ? Bookmark() : dataSet.bookmark())
    {
    }
    ~KeepRow()
    {
        // The marked row may have gone in the meantime, so the bookmark is tested before the jump;
        // if it no longer holds, the cursor stays where the walk left it.
        if (!m_bookmark.isNull() && m_dataSet.bookmarkValid(m_bookmark))
            m_dataSet.gotoBookmark(m_bookmark);
    }
    KeepRow(const KeepRow &) = delete;
    KeepRow &operator=(const KeepRow &) = delete;

private:
    DataSet &m_dataSet;
    Bookmark m_bookmark;
};

// For columns that arrive as an integer number of cents: 12345 is read as 123.45. Fields that
// already hold money, such as those of m_dsVouchers, are read with asCurrency instead.
Currency amountOf(DataSet &rows, QStringView column)
{
    return Currency::fromCents(rows.fieldByName(column).asLargeInt());
}

} // namespace

TdmSelectInvoiceClient::TdmSelectInvoiceClient(TDMAppServerClient *ParamDMAppServerClient)
    : TDMBaseLocalDSProvider(ParamDMAppServerClient)
{
}

std::unique_ptr<TdmBaseDataSnap> TdmSelectInvoiceClient::CreateLocalAppServer() const
{
    return std::make_unique<TdmSelectInvoiceServer>();
}

Currency TdmSelectInvoiceClient::GetProfileVouchers(qint64 ProfileNo)
{
    PrepareQuery();
    ParamByName(QStringLiteral("VOUCHERPROFILENO")).setAsLargeInt(ProfileNo);
    RunQuery();
    // The vouchers are kept apart from the main query, which the module's other look-ups reload.
    m_dsVouchers.close();
    // The list is rebuilt from nothing on each call, so the former client's vouchers go, and with
    // them the reductions made by UpdateVoucherBalance.
    FieldDefs defs;
    defs.add(QStringLiteral("VOUCHERNO"), ftLargeint);
    defs.add(InvoiceCols::InvoiceNo, ftLargeint);
    defs.addMoney(QStringLiteral("AMOUNT"), MoneyUnit::Cents);
    defs.addMoney(QStringLiteral("BALANCE"), MoneyUnit::Cents);
    m_dsVouchers.setFieldDefs(defs);
    m_dsVouchers.createDataSet();
    DataSet &rows = GetMainQueryDataset();
    Currency total;
    for (rows.first(); !rows.eof(); rows.next()) {
        m_dsVouchers.append();
        for (const QString &name : {QStringLiteral("VOUCHERNO"), QString(InvoiceCols::InvoiceNo)})
            m_dsVouchers.fieldByName(name).setAsLargeInt(rows.fieldByName(name).asLargeInt());
        for (const QString &name : {QStringLiteral("AMOUNT"), QStringLiteral("BALANCE")})
            m_dsVouchers.fieldByName(name).setAsCurrency(amountOf(rows, name));
        m_dsVouchers.post();
        // The total counts what is left on a voucher, not its face value: an AMOUNT of 100.00 with
        // a BALANCE of 40.00 adds 40.00.
        total = total + amountOf(rows, u"BALANCE");
    }
    rows.first();
    // Makes the copied rows the list's base data, so that they do not count as pending inserts.
    m_dsVouchers.mergeChangeLog();
    m_dsVouchers.first();
    return total;
}

// Walks the list from its first row and leaves the cursor on the match, or past the last row when
// there is none. Callers that must not move the current row hold a KeepRow around the call.
bool TdmSelectInvoiceClient::locateVoucher(qint64 voucherNo)
{
    DataSet &rows = m_dsVouchers;
    if (!rows.isActive())
        return false;
    for (rows.first(); !rows.eof(); rows.next())
        if (rows.fieldByName(QStringLiteral("VOUCHERNO")).asLargeInt() == voucherNo)
            return true;
    return false;
}

Currency TdmSelectInvoiceClient::GetVoucherBalance(qint64 VoucherNo)
{
    DataSet &rows = m_dsVouchers;
    // Until GetProfileVouchers has created the list it is not open, and any voucher then counts as
    // not listed.
    if (!rows.isActive())
        return Currency();
    KeepRow keep(rows);
    // The balance is read while the cursor is still on the voucher found; keep is destroyed after
    // the return value is made, and only then does the cursor go back.
    return locateVoucher(VoucherNo) ? rows.fieldByName(QStringLiteral("BALANCE")).asCurrency() : Currency();
}

qint64 TdmSelectInvoiceClient::GetVoucherInvoiceNo(qint64 VoucherNo)
{
    DataSet &rows = m_dsVouchers;
    if (!rows.isActive())
        return 0;
    KeepRow keep(rows);
    return locateVoucher(VoucherNo) ? rows.fieldByName(InvoiceCols::InvoiceNo).asLargeInt() : 0;
}

void TdmSelectInvoiceClient::UpdateVoucherBalance(qint64 VoucherNo, Currency Amount)
{
    DataSet &rows = m_dsVouchers;
    if (!rows.isActive())
        return;
    KeepRow keep(rows);
    if (!locateVoucher(VoucherNo))
        return;
    Field &balance = rows.fieldByName(QStringLiteral("BALANCE"));
    rows.edit();
    // The change stays in the list, so a later GetVoucherBalance answers the lowered figure. A
    // negative Amount gives the money back: 50.00 less 20.00 is 30.00, and 30.00 less -20.00 is
    // 50.00 again.
    balance.setAsCurrency(balance.asCurrency() - Amount);
    rows.post();
}

TRefundableAmounts TdmSelectInvoiceClient::GetRefundableAmounts(qint64 ReservationNo, const QString &StartTicketNo,
                                                                const QString &PassName, bool ShowForeignCurr)
{
    // The query has already narrowed the rows to the passenger and ticket, so the sum gets empty
    // filters. GetRefundableBookings does the reverse: it reads the whole reservation once, and
    // SumRefundableAmounts can then narrow that list again and again.
    return SumRefundableAmounts(readRefundables(ReservationNo, StartTicketNo, PassName), {}, {}, ShowForeignCurr);
}

std::vector<TRefundableBooking> TdmSelectInvoiceClient::GetRefundableBookings(qint64 ReservationNo)
{
    return readRefundables(ReservationNo, {}, {});
}

std::vector<TRefundableBooking> TdmSelectInvoiceClient::readRefundables(qint64 reservationNo,
                                                                        const QString &startTicketNo,
                                                                        const QString &passName)
{
    PrepareQuery();
    ParamByName(QStringLiteral("RESERVATION_LINKNO")).setAsLargeInt(reservationNo);
    // A filter that is not given leaves its parameter unset. The name is upper-cased because it is
    // compared with a column of upper-case names.
    if (!passName.isEmpty())
        ParamByName(QStringLiteral("PASSENGERNAMEUPPER")).setAsString(passName.toUpper());
    if (!startTicketNo.isEmpty())
        ParamByName(QStringLiteral("STARTTICKETNO")).setAsString(startTicketNo);
    DataSet &rows = GetMainQueryDataset();
    // Stands before RunQuery so that the dataset is also closed when the query throws, and on the
    // early return for an empty result.
    CloseWhenDone close(rows);
    RunQuery();
    std::vector<TRefundableBooking> bookings;
    if (rows.isEmpty())
        return bookings;
    // The columns are found once for all rows.
    auto field = [&rows](QStringView column) -> const Field & { return rows.fieldByName(column); };
    // Index 0 is the amount as invoiced and index 1 the converted one, the same order as in
    // TRefundableBooking. The fields are looked up after RunQuery and follow the current row, so
    // the loop reads new values through the same pointers until the dataset closes.
    const Field *const fare[] = {&field(BookingCols::TotalFare), &field(BookingCols::ConvTotalFare)};
    const Field *const comm[] = {&field(BookingCols::CommAmt), &field(BookingCols::ConvCommAmt)};
    const Field *const gst[] = {&field(BookingCols::ClientGSTAmt), &field(BookingCols::ConvGSTAmt)};
    const Field *const taxes[2][4] = {{&field(BookingCols::Tax1Amt), &field(BookingCols::Tax2Amt),
                                       &field(BookingCols::Tax3Amt), &field(BookingCols::Tax4Amt)},
                                      {&field(BookingCols::ConvTax1Amt), &field(BookingCols::ConvTax2Amt),
                                       &field(BookingCols::ConvTax3Amt), &field(BookingCols::ConvTax4Amt)}};
    const Field &commGst = field(BookingCols::GSTAmt);
    const Field &convCurrCode = field(BookingCols::ConvCurrCode);
    const Field &commissionCard = field(u"VAVIREZEZCCNO");
    const Field &submitTo = field(BookingCols::SubmitTo_LinkCode);
    const Field &travelType = field(TravelTypeCols::TravelType);
    const Field &travelerName = field(BookingCols::PassengerNameUpper);
    const Field &startTicket = field(BookingCols::StartingTicketNo);
    const Field &confirmNo = field(BookingCols::ConfirmNo);
    auto money = [](const Field *f) { return Currency::fromCents(f->asLargeInt()); };
    for (rows.first(); !rows.eof(); rows.next()) {
        TRefundableBooking booking;
        for (std::size_t c = 0; c < 2; ++c) {
            booking.Fare[c] = money(fare[c]);
            booking.Comm[c] = money(comm[c]);
            booking.GST[c] = money(gst[c]);
            for (std::size_t t = 0; t < 4; ++t)
                booking.Taxes[c][t] = money(taxes[c][t]);
        }
        booking.CommGST = money(&commGst);
        // A conversion currency code is what marks a booking as converted. Without one, the sum
        // never uses the amounts at index 1, whatever they hold.
        booking.Converted = !convCurrCode.asString().isEmpty();
        booking.CommissionCard = !commissionCard.asString().isEmpty();
        booking.SubmitTo = submitTo.asString();
        booking.TravelType = travelType.asString();
        booking.PassNameUpper = travelerName.asString();
        booking.StartTicketNo = startTicket.asString();
        booking.ConfirmNo = confirmNo.asString();
        bookings.push_back(std::move(booking));
    }
    return bookings;
}

// Works on the given list alone, so it costs no query per call. An empty name or ticket lets all
// bookings through, and when nothing matches the result has zero amounts and empty texts.
TRefundableAmounts TdmSelectInvoiceClient::SumRefundableAmounts(const std::vector<TRefundableBooking> &Bookings,
                                                                const QString &StartTicketNo,
                                                                const QString &PassName, bool ShowForeignCurr)
{
    // The database compares texts without their trailing blanks.
    auto same = [](const QString &stored, const QString &wanted) {
        // Blanks are cut at the end only: "SMITH  " equals "SMITH", but " SMITH" does not. Letter
        // case counts here.
        QString a = stored;
        QString b = wanted;
        while (a.endsWith(u' '))
            a.chop(1);
        while (b.endsWith(u' '))
            b.chop(1);
        return a == b;
    };
    // Only the name is upper-cased, to meet the stored PassNameUpper; ticket and confirmation
    // numbers are compared in the case they were given.
    const QString name = PassName.toUpper();
    TRefundableAmounts result;
    bool first = true;
    bool firstHadCommissionCard = false;
    for (const TRefundableBooking &booking : Bookings) {
        if (!name.isEmpty() && !same(booking.PassNameUpper, name))
            continue;
        // One text serves for both numbers: a booking is passed over only when neither its
        // starting ticket nor its confirmation number matches.
        if (!StartTicketNo.isEmpty() && !same(booking.StartTicketNo, StartTicketNo)
            && !same(booking.ConfirmNo, StartTicketNo))
            continue;
        // A booking that was not converted falls back to its invoiced amounts even when foreign
        // currency is asked for.
        const bool converted = ShowForeignCurr && booking.Converted;
        const std::size_t c = converted ? 1 : 0;
        const std::array<Currency, 4> &taxes = booking.Taxes[c];
        const Currency taxSum = taxes[0] + taxes[1] + taxes[2] + taxes[3];
        result.InvTax = result.InvTax + taxSum;
        // The fare is taken to include taxes and GST, so the base is the remainder: a fare of
        // 115.00 with 10.00 of taxes and 5.00 of GST gives 100.00.
        result.InvBase = result.InvBase + booking.Fare[c] - taxSum - booking.GST[c];
        result.InvTax1 = result.InvTax1 + taxes[0];
        result.InvTax2 = result.InvTax2 + taxes[1];
        result.InvTax3 = result.InvTax3 + taxes[2];
        result.InvTax4 = result.InvTax4 + taxes[3];
        result.InvComm = result.InvComm + booking.Comm[c];
        result.InvGST = result.InvGST + booking.GST[c];
        // The GST on the commission is read as invoiced only, so adding it for a converted booking
        // would mix two currencies in one sum.
        if (!converted)
            result.CommGST = result.CommGST + booking.CommGST;
        // The two codes survive only if all counted bookings agree. The first one sets them and a
        // different one clears them for good: with A, C, A the second booking clears the code, and
        // the third differs from the empty text, so it stays empty.
        if (first) {
            result.RefundSubmitTo = booking.SubmitTo;
            result.RefundTravelType = booking.TravelType;
            firstHadCommissionCard = booking.CommissionCard;
            first = false;
        } else {
            if (booking.SubmitTo != result.RefundSubmitTo)
                result.RefundSubmitTo.clear();
            if (booking.TravelType != result.RefundTravelType)
                result.RefundTravelType.clear();
        }
    }
    // Needs a code that all counted bookings share, and a commission card on the first of them;
    // the cards of later bookings are not looked at.
    if (!result.RefundSubmitTo.isEmpty() && firstHadCommissionCard)
        result.RefundShowAsPaid = QStringLiteral("Y");
    return result;
}

// The rows stay in the main query for the caller to read, until the next look-up that runs this
// query replaces them.
void TdmSelectInvoiceClient::GetRescardInvTotal(qint64 RescardNo)
{
    PrepareQuery();
    ParamByName(QStringLiteral("INVTOTALRESCARDNO")).setAsLargeInt(RescardNo);
    RunQuery();
}

void TdmSelectInvoiceClient::GetRescardInvoices(qint64 RescardNo)
{
    PrepareQuery();
    ParamByName(QStringLiteral("RESCARDNO")).setAsLargeInt(RescardNo);
    RunQuery();
}

void TdmSelectInvoiceClient::GetPNRInvoice(qint64 InvoiceNo)
{
    PrepareQuery();
    // The nested dataset is detached before the reload, because its field belongs to the result
    // that is about to be replaced. It is attached again after RunQuery, when the new result can
    // supply the field.
    m_dsPNRBookAgent.setDataSetField(nullptr);
    ParamByName(QStringLiteral("PNRINVOICENO")).setAsLargeInt(InvoiceNo);
    RunQuery();
    m_dsPNRBookAgent.setDataSetField(&GetMainQueryDataset().fieldByName(QStringLiteral("qPNRBookAgent")));
}

// The reference parameters carry the answer back. The text parameter named Currency hides the type
// of that name inside this function, so the money type cannot be used here by its plain name.
void TdmSelectInvoiceClient::GetReceipt(qint64 ReceiptPayNo, qint64 &ReceiptNumber, QString &Group,
                                        QString &PayType, QString &PayNo, QString &InvoiceRemarks,
                                        QString &PayRemarks, QString &Currency, QDateTime &IssueDate,
                                        qint64 &EquivAmount, qint64 &Amount, qint64 &BranchNo)
{
    call(SelectInvoiceMethods::GetReceipt, ReceiptPayNo, ReceiptNumber, Group, PayType, PayNo, InvoiceRemarks,
         PayRemarks, Currency, IssueDate, EquivAmount, Amount, BranchNo);
}

void TdmSelectInvoiceClient::GetVaviRezezInvoice(qint64 ReservationNo, qint64 ResTotalFare, qint64 &InvoiceNo,
                                                 qint64 &BookingNo, bool &HasVendorPay, bool &HasMultipleBook)
{
    call(SelectInvoiceMethods::GetVaviRezezInvoice, ReservationNo, ResTotalFare, InvoiceNo, BookingNo, HasVendorPay,
         HasMultipleBook);
}

Currency TdmSelectInvoiceClient::GetProfVoucherBalance(qint64 ProfileNo, qint64 VoucherNo, const QString &GroupName)
{
    return call(SelectInvoiceMethods::GetProfVoucherBalance, ProfileNo, VoucherNo, GroupName);
}

Currency TdmSelectInvoiceClient::GetResvtnInvoiceTotal(qint64 ReservationNo, bool ResHasForeignCurr)
{
    return call(SelectInvoiceMethods::GetResvtnInvoiceTotal, ReservationNo, ResHasForeignCurr);
}

// CreateInvoiceAgentDataset builds the list from these fields, and the agent methods then find
// them by name, so a field renamed or dropped here must be changed there as well.
MirroredStructure TdmSelectInvoiceClient::AgentStructure()
{
    FieldDefs defs;
    defs.add(AgentRowField, ftLargeint);
    addDeclaredField(defs, AgentBkgCols::AgentBkgNo);
    addDeclaredField(defs, AgentBkgCols::Agent_LinkNo);
    defs.add(AgentNameField, ftString, 80);
    addDeclaredField(defs, AgentBkgCols::AgentStatus_LinkCode);
    addDeclaredField(defs, AgentBkgCols::Amount);
    // The window has always kept the rate as a 64-bit number and the date paid with its time.
    defs.add(AgentBkgCols::Rate, ftLargeint);
    defs.add(AgentBkgCols::DatePaid, ftDateTime);
    addDeclaredField(defs, AgentBkgCols::Remarks);
    defs.add(AgentClientDefaultField, ftString, 1);
    return {&AccountingTables::AgentBkg, std::move(defs)};
}

void TdmSelectInvoiceClient::CreateInvoiceAgentDataset()
{
    m_cdsTAgents.close();
    m_cdsTAgents.setFieldDefs(AgentStructure().fields);
    m_cdsTAgents.createDataSet();
    m_cdsTAgents.setIndexFieldNames(AgentRowField);
    // Goes back to 0 together with the emptied list, so that the first row inserted gets number 1.
    m_agentRowCounter = 0;
    // Numbers a row as soon as it is inserted, before the caller fills and posts it. A number is
    // not used again after a delete, so the index on it keeps rows in the order they were added.
    // The handler captures this, which is sound because the dataset is a member of the same
    // object.
    m_cdsTAgents.setAfterInsert([this](DataSet &rows) {
        rows.fieldByName(AgentRowField).setAsLargeInt(++m_agentRowCounter);
    });

    // Hidden from display only: the methods below still read and write some of these fields to
    // match and fill rows.
    for (const QString &hidden : {AgentRowField, QString(AgentBkgCols::AgentBkgNo), QString(AgentBkgCols::Agent_LinkNo),
                                  QString(AgentBkgCols::DatePaid), AgentClientDefaultField})
        m_cdsTAgents.fieldByName(hidden).setVisible(false);
    Field &name = m_cdsTAgents.fieldByName(AgentNameField);
    name.setDisplayLabel(QStringLiteral("Name"));
    name.setDisplayWidth(20);
    m_cdsTAgents.fieldByName(AgentBkgCols::AgentStatus_LinkCode).setDisplayLabel(QStringLiteral("Status"));
    m_cdsTAgents.fieldByName(AgentBkgCols::Remarks).setDisplayLabel(QStringLiteral("Remarks"));
    const std::pair<ColumnName, const char *> figures[] = {{AgentBkgCols::Amount, "Amount"},
                                                           {AgentBkgCols::Rate, "Rate"}};
    for (const auto &[column, label] : figures) {
        Field &field = m_cdsTAgents.fieldByName(column);
        // The flag is read at this moment, so changing it later has no effect until the list is
        // created again.
        field.setVisible(!DisableViewAgtCommRateAmtInv);
        field.setDisplayLabel(QString::fromLatin1(label));
        // Both show as hundredths: the amount in cents, the rate in hundredths of a percent.
        field.setOnGetText([](const Field &sender, QString &text, bool) {
            // A missing value shows as blank and not as 0.00; 125000 cents show as "1,250.00".
            // UpdateInvoiceAgentDataset compares its old values with text formatted the same way.
            if (sender.isNull() || sender.asString().isEmpty())
                text.clear();
            else
                text = FormatCents(sender.asAmount().toCents());
        });
    }
}

void TdmSelectInvoiceClient::GetSaleInvoiceAgentInfo(qint64 ReservationNo, qint64 AgentBookNo, qint64 CommAmount,
                                                     const QString &StartTicketNo, const QString &PassName,
                                                     bool IsAirRailPassAmt, DataSet &AgentDataSet)
{
    PrepareQuery();
    ParamByName(QStringLiteral("SALEAGENTRES_LINKNO")).setAsLargeInt(ReservationNo);
    if (IsAirRailPassAmt)
        ParamByName(QStringLiteral("PASSENGERNAMEUPPER")).setAsString(PassName.toUpper());
    else if (!StartTicketNo.isEmpty())
        ParamByName(QStringLiteral("STARTTICKETNO")).setAsString(StartTicketNo);
    DataSet &sales = GetMainQueryDataset();
    CloseWhenDone close(sales);
    RunQuery();

    for (sales.first(); !sales.eof(); sales.next()) {
        const qint64 agentNo = sales.fieldByName(AgentBkgCols::Agent_LinkNo).asLargeInt();
        const QString status = sales.fieldByName(AgentBkgCols::AgentStatus_LinkCode).asString();
        const qint64 rate = sales.fieldByName(AgentBkgCols::Rate).asLargeInt();
        const Currency amount = amountOf(sales, AgentBkgCols::Amount);
        bool found = false;
        // Rows appended for earlier sales take part in this search, so two sales with the same
        // agent, status and rate above 0 add one row. The cursor of AgentDataSet is moved and not
        // put back.
        for (AgentDataSet.first(); !AgentDataSet.eof() && !found; AgentDataSet.next()) {
            if (AgentDataSet.fieldByName(AgentBkgCols::Agent_LinkNo).asLargeInt() != agentNo
                || AgentDataSet.fieldByName(AgentBkgCols::AgentStatus_LinkCode).asString() != status)
                continue;
            // With a rate the amount is left out of the comparison, since it follows from the
            // commission and may differ from sale to sale. Without one, the amount is all that
            // tells two entries of the same agent and status apart.
            if (rate > 0)
                found = AgentDataSet.fieldByName(AgentBkgCols::Rate).asLargeInt() == rate;
            else if (rate == 0)
                found = AgentDataSet.fieldByName(AgentBkgCols::Amount).asAmount() == amount;
        }
        if (found)
            continue;
        // If the caller passed cdsTAgents, this append also gives the row its TAGENTSNO through
        // the insert handler.
        AgentDataSet.append();
        AgentDataSet.fieldByName(AgentBkgCols::AgentBkgNo).setAsLargeInt(AgentBookNo);
        AgentDataSet.fieldByName(AgentBkgCols::Agent_LinkNo).setAsLargeInt(agentNo);
        AgentDataSet.fieldByName(AgentNameField).setAsString(sales.fieldByName(ProfileCols::Name).asString());
        AgentDataSet.fieldByName(AgentBkgCols::AgentStatus_LinkCode).setAsString(status);
        // With a rate the earlier sale's own amount is dropped and the share worked out anew: a
        // rate of 1000 on a CommAmount of 20000 cents gives 20.00.
        AgentDataSet.fieldByName(AgentBkgCols::Amount)
            .setAsAmount(rate > 0 ? AgentAmountOfRate(Currency::fromCents(CommAmount), rate) : amount);
        AgentDataSet.fieldByName(AgentBkgCols::Rate).setAsLargeInt(rate);
        AgentDataSet.fieldByName(AgentClientDefaultField).setAsString(QStringLiteral("X"));
        AgentDataSet.post();
    }
}

void TdmSelectInvoiceClient::UpdateInvoiceAgentDataset(qint64 RowNo, qint64 NewAgentNo, const QString &NewAgentType,
                                                       const QString &NewAgentName, qint64 NewRate, Currency NewAmt,
                                                       const QString &ANo, const QString &AType, const QString &ARate,
                                                       const QString &AAmount)
{
    DataSet &agents = m_cdsTAgents;
    // Needs a row already in edit or insert state. It leaves AGENTBKGNO alone, so an edited agent
    // stays with its booking row, and a new row has to set that field itself.
    auto writeNew = [&] {
        agents.fieldByName(AgentNameField).setAsString(NewAgentName);
        agents.fieldByName(AgentBkgCols::Agent_LinkNo).setAsLargeInt(NewAgentNo);
        agents.fieldByName(AgentBkgCols::Rate).setAsLargeInt(NewRate);
        agents.fieldByName(AgentBkgCols::Amount).setAsAmount(NewAmt);
        agents.fieldByName(AgentBkgCols::AgentStatus_LinkCode).setAsString(NewAgentType);
    };
    for (agents.first(); !agents.eof(); agents.next()) {
        // RowNo is matched with AGENTBKGNO, which several agents of one booking can share, and not
        // with the row's own TAGENTSNO; hence the old values are needed to find the right agent.
        // Rate and amount are compared as text, so "1250.00" does not match a row that formats as
        // "1,250.00".
        if (agents.fieldByName(AgentBkgCols::AgentBkgNo).asLargeInt() != RowNo
            || agents.fieldByName(AgentBkgCols::Agent_LinkNo).asString() != ANo
            || agents.fieldByName(AgentBkgCols::AgentStatus_LinkCode).asString() != AType
            || FormatCents(agents.fieldByName(AgentBkgCols::Rate).asLargeInt()) != ARate
            || FormatCents(agents.fieldByName(AgentBkgCols::Amount).asAmount().toCents()) != AAmount)
            continue;
        if (NewAgentNo == 0) {
            agents.deleteRow();
        } else {
            agents.edit();
            writeNew();
            agents.post();
        }
        // Stops at the first match, so a second row with identical values is left as it is, and
        // the walk does not go on from a row just deleted.
        return;
    }
    // An old agent that is not found changes nothing: with ANo "12" and no match, no row is added.
    // Clearing an entry that never had an agent does nothing either.
    if (NewAgentNo > 0 && ANo == QLatin1String("0")) {
        agents.append();
        agents.fieldByName(AgentBkgCols::AgentBkgNo).setAsLargeInt(RowNo);
        writeNew();
        agents.post();
    }
}

void TdmSelectInvoiceClient::UpdateInvoiceAgentAmount(qint64 RowNo, Currency BaseAmt)
{
    DataSet &agents = m_cdsTAgents;
    for (agents.first(); !agents.eof(); agents.next()) {
        const qint64 rate = agents.fieldByName(AgentBkgCols::Rate).asLargeInt();
        // A row with no rate holds a fixed amount that does not depend on the base, so it keeps
        // what it has.
        if (agents.fieldByName(AgentBkgCols::AgentBkgNo).asLargeInt() != RowNo || rate <= 0)
            continue;
        agents.edit();
        // A rate of 500 on a base of 350.00 gives 17.50. The list is ordered by TAGENTSNO, which
        // is not touched, so posting does not move the row and the walk goes on in order. It ends
        // past the last row; a caller that needs the current row must restore it.
        agents.fieldByName(AgentBkgCols::Amount).setAsAmount(AgentAmountOfRate(BaseAmt, rate));
        agents.post();
    }
}

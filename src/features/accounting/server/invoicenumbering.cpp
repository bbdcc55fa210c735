/*
 * Hands out and stores the next invoice and ticket numbers kept per branch in BRANCH, and looks
 * for numbers already in use. An invoice number is taken by advancing the counter in a short
 * transaction of its own, then checked against INVOICE, and the next one is tried while the number
 * is found there. Ticket numbers are only read; moving them on is left to the caller through the
 * matching setter. Both setters share one update routine that insists on exactly one changed row,
 * and the duplicate checks share one routine that asks whether a row exists. Every statement is
 * limited to the session's agency.
 */
#include "features/accounting/server/invoicenumbering.h"

#include "data/firebird/evelordatabaseexception.h"
#include "data/sessionconnection.h"
#include "data/tbasedatabasedatamodule.h"
#include "features/accounting/model/accountingcolumns.h"
#include "features/accounting/model/accountingtables.h"
#include "features/accounting/server/invoicerights.h"
#include "features/settings/model/settingscolumns.h"
#include "server/serverquery.h"
#include "server/tdmbasedatasnap.h"

#include <QCoreApplication>


namespace BookingCols = AccountingTables::BookingCols;
namespace InvoiceCols = AccountingTables::InvoiceCols;
namespace AgencyCols = SettingsTables::AgencyCols;
namespace BranchCols = SettingsTables::BranchCols;

namespace {

// The smallest number of ten digits. GetNextTicketNo falls back to it when the branch holds no
// usable number and when the stored one has reached the largest of ten digits.
constexpr qint64 FirstTicketNo = 1000000000;
// A lock conflict lasts only as long as another session's one-statement transaction.
constexpr int LockRetries = 200;

// Maps an invoice type code to the BRANCH column that counts it, one column for each of the two
// AppType values.
struct Counter
{
    // Compared exactly, upper case included: "s" finds no counter.
    const char *type;
    const char *appType1;
    const char *appType2000;
};

// The counter columns of BRANCH; adjustment memos of this program use the back office's counter.
constexpr Counter Counters[] = {
    {"S", "SalesInvoiceNextNo", "KSPInvoiceNextNo"},
    {"R", "RefundInvoiceNextNo", "KSPRefundInvoiceNextNo"},
    {"V", "VoucherInvoiceNextNo", "VoucherInvoiceNextNo"},
    {"A", "AdjustmentInvoiceNextNo", "AdjustmentInvoiceNextNo"},
};

// Looks the text up under a fixed translation context. Placeholders such as %1 stay in the result,
// so callers apply arg() after translation, not before.
QString numberingText(const char *text)
{
    return QCoreApplication::translate("InvoiceNumbering", text);
}

// Binds as text whatever the value looks like, so a ticket number made of digits is compared as a
// string.
void bindText(ServerQuery &query, QStringView name, const QString &value)
{
    Param &param = query.paramByName(name.toString());
    param.setDataType(ftString);
    param.setValue(value);
}

// Binds record keys, branch and agency numbers and invoice numbers alike as 64-bit integers.
void bindKey(ServerQuery &query, QStringView name, qint64 value)
{
    Param &param = query.paramByName(name.toString());
    param.setDataType(ftLargeint);
    param.setValue(value);
}

} // namespace

// The module supplies the session and the query log; texts picks between the two wordings of the
// message for a counter that was never set up.
InvoiceNumbering::InvoiceNumbering(TdmBaseDataSnap &module, Texts texts)
    : m_module(module)
    , m_texts(texts)
{
}

// Asks the module each time instead of keeping the session.
TBaseDatabaseDataModule &InvoiceNumbering::session() const
{
    return m_module.GetDatabaseDM();
}

// Picks the column by type and AppType: "S" gives SalesInvoiceNextNo under 1 and KSPInvoiceNextNo
// under 2000, while "V" and "A" give the same column under both. The result is pasted into SQL
// text, where a parameter cannot stand for a column name, so only names from the table may leave
// here; any other type or AppType throws.
QString InvoiceNumbering::counterColumn(int appType, const QString &invoiceType)
{
    if (appType != 1 && appType != 2000)
        throw Exception(QStringLiteral("AppType Must Be Specified"));
    for (const Counter &counter : Counters) {
        if (invoiceType == QLatin1String(counter.type))
            return QString::fromLatin1(appType == 1 ? counter.appType1 : counter.appType2000);
    }
    throw Exception(numberingText("Invoice type \"%1\" has no invoice number counter.").arg(invoiceType));
}

// Advances the counter and reads its old value in a single statement, so two sessions cannot be
// handed the same value between a read and a write. The column holds the next number to give: with
// 41 stored, 41 is returned and 42 remains. An empty or zero counter counts as 1, so 1 is returned
// and 2 remains.
qint64 InvoiceNumbering::takeNumber(const QString &invoiceType, qint64 branch)
{
    const int appType = session().AppType();
    const QString column = counterColumn(appType, invoiceType);
    // Under this program a sale or refund counter that was never set up stops the numbering.
    const bool missingIsError = appType == 2000 && (invoiceType == u"S" || invoiceType == u"R");
    ServerQuery take(QStringLiteral("TakeInvoiceNumber"), ServerQuery::TransactionKind::ReadWrite);
    // arg() fills every %1 with the column name. With MissingIsError at 1, a NULL counter matches
    // no row and is left untouched; a counter of 0 is not NULL and still starts at 1.
    take.setSql(QStringLiteral("update Branch set %1 = iif(coalesce(%1, 0) = 0, 1, %1) + 1 "
                               "where BranchNo=:BranchNo and Agency_LinkNo=:AgencyNo and "
                               "(%1 is not null or :MissingIsError = 0) returning old.%1, old.BranchNo")
                    .arg(column));
    bindKey(take, BranchCols::BranchNo, branch);
    bindKey(take, AgencyCols::AGENCYNO, session().AgencyNo());
    Param &missing = take.paramByName(QStringLiteral("MissingIsError"));
    missing.setDataType(ftInteger);
    missing.setValue(missingIsError ? 1 : 0);
    // Only a lock conflict leads to another round; any other exception leaves at once. The
    // transaction is created inside the try block, so each round has a new one and the old one is
    // destroyed before the handler runs.
    for (int attempt = 1;; ++attempt) {
        try {
            SessionTransaction transaction(session().Connection(), QStringLiteral("GetNextInvoiceNumber"));
            m_module.LogQueryStart(take);
            m_module.LogQueryParams(take);
            take.open(session());
            // An update that finds no row still answers one row, of NULLs.
            const bool found = !take.eof() && !take.result().field(1).isNull();
            // The old BranchNo tells whether a row was updated; the counter itself cannot, since
            // it may be NULL in a row that was found.
            const Field *old = found ? &take.result().field(0) : nullptr;
            // Copied into a plain number here because the pointer refers to the query's result,
            // which is closed next.
            const qint64 stored = old && !old->isNull() ? old->asLargeInt() : 0;
            take.close();
            transaction.commit();
            // Thrown after the commit, which is harmless because no row was changed. A branch that
            // does not exist for this agency ends here as well, with the same message.
            if (!found && missingIsError) {
                if (invoiceType == u"R")
                    throw Exception(numberingText(
                        m_texts == Texts::ProviderStyle
                            ? "There are no Refund Invoice numbers setup for this Branch.  Please set your Next "
                              "Refund Invoice Number under Utilities/Branch."
                            : "There are no Refund Invoice numbers set up for this Branch.  Please set your Next "
                              "Refund Invoice Number under Utilities/Branch."));
                throw Exception(numberingText(
                    m_texts == Texts::ProviderStyle
                        ? "There are no Invoice numbers setup for this Branch.  Please set your Next Invoice Number "
                          "under Utilities/Branch."
                        : "There are no Invoice numbers set up for this Branch.  Please set your Next Invoice Number "
                          "under Utilities/Branch."));
            }
            // Matches the iif in the statement: where the update treated 0 or NULL as 1, the
            // caller is given 1.
            return stored == 0 ? 1 : stored;
        } catch (const DatabaseLockConflictError &) {
            // Closed so that the next round can open the same query, with its bound values, again.
            take.close();
            // The last permitted conflict is passed on to the caller unchanged.
            if (attempt >= LockRetries)
                throw;
        }
    }
}

// Takes numbers until one is not in use for this type, branch and agency. With the counter at 41
// and invoices 41 and 42 present, the third round returns 43 and leaves 44 stored. Each round
// commits its own step, so skipped numbers are not given back, nor is the returned one if the
// caller then saves no invoice.
qint64 InvoiceNumbering::GetNextInvoiceNumber(const QString &invoiceType, qint64 branch)
{
    // Checked first, so a session without the right never moves the counter.
    InvoiceRights::requireWrite(session());
    ServerQuery used(QStringLiteral("GetInvoiceNoQuery"));
    used.setSql(QStringLiteral("select InvoiceNo from Invoice where InvoiceNumber=:InvoiceNumber and "
                               "Branch_LinkNo=:BranchNo and InvoiceType_LinkCode=:InvoiceType and "
                               "Agency_LinkNo=:AgencyNo"));
    // Spans all rounds, so the takes and the lookups run under one hold on the connection.
    SessionConnectionHold hold(session().Connection(), QStringLiteral("GetNextInvoiceNumber"));
    for (int attempt = 1; attempt <= MaxAttempts; ++attempt) {
        const qint64 number = takeNumber(invoiceType, branch);
        bindKey(used, InvoiceCols::InvoiceNumber, number);
        bindKey(used, BranchCols::BranchNo, branch);
        bindText(used, u"InvoiceType", invoiceType);
        bindKey(used, AgencyCols::AGENCYNO, session().AgencyNo());
        used.open(session());
        const bool taken = !used.eof();
        used.close();
        if (!taken) {
            hold.release();
            return number;
        }
    }
    // Reached when every number tried was taken. The counter has already moved past them, so a
    // later call carries on from there.
    throw Exception(numberingText("The next %1 invoice numbers of this Branch are all in use.  Please set your Next "
                                  "Invoice Number under Utilities/Branch.")
                        .arg(MaxAttempts));
}

// Runs an update whose parameters the caller has already bound, in a transaction of its own.
void InvoiceNumbering::updateBranch(ServerQuery &update, const QString &transactionName)
{
    SessionTransaction transaction(session().Connection(), transactionName);
    m_module.LogQueryStart(update);
    m_module.LogQueryParams(update);
    update.execute(session());
    // Zero rows means the branch number does not belong to this agency. Throwing before the commit
    // keeps an update with an unexpected row count from being committed.
    if (update.rowsAffected() != 1)
        throw Exception(numberingText("The Branch was not found."));
    transaction.commit();
}

// Stores the next number to hand out, not the last one used: after setting 500, the next take
// gives 500 and leaves 501. Whether 500 is already in use is not tested here; GetNextInvoiceNumber
// steps over it if so.
void InvoiceNumbering::SetNextInvoiceNumber(const QString &invoiceType, qint64 branch, qint64 invoiceNumber)
{
    InvoiceRights::requireWrite(session());
    // Resolved before the statement is built, so an unknown type throws with nothing changed.
    const QString column = counterColumn(session().AppType(), invoiceType);
    ServerQuery set(QStringLiteral("SetInvoiceNoQuery"), ServerQuery::TransactionKind::ReadWrite);
    set.setSql(QStringLiteral("Update Branch Set %1=:InvoiceNo Where BranchNo=:BranchNo and Agency_LinkNo=:AgencyNo")
                   .arg(column));
    bindKey(set, InvoiceCols::InvoiceNo, invoiceNumber);
    bindKey(set, BranchCols::BranchNo, branch);
    bindKey(set, AgencyCols::AGENCYNO, session().AgencyNo());
    updateBranch(set, QStringLiteral("SetNextInvoiceNumber"));
}

// Reads the branch's ticket number without advancing it, so it needs neither a write transaction
// nor the write right.
qint64 InvoiceNumbering::GetNextTicketNo(qint64 branch)
{
    ServerQuery read(QStringLiteral("GetTicketNoQuery"));
    read.setSql(QStringLiteral("Select TicketNo From Branch Where Agency_LinkNo=:AgencyNo and BranchNo=:BranchNo"));
    bindKey(read, AgencyCols::AGENCYNO, session().AgencyNo());
    bindKey(read, BranchCols::BranchNo, branch);
    SessionConnectionHold hold(session().Connection(), QStringLiteral("GetNextTicketNo"));
    m_module.LogQueryStart(read);
    read.open(session());
    // The column is read as text, and blanks around it are trimmed before the conversion. A
    // missing branch gives an empty string, which is handled like an unset number.
    const QString stored = read.eof() ? QString() : read.result().field(0).asString().trimmed();
    read.close();
    hold.release();
    bool ok = false;
    const qint64 value = stored.toLongLong(&ok);
    // Empty or non-numeric text fails the conversion and starts at 1000000000, as do 0 and the
    // last number of ten digits. A stored "1234567890" is returned as it is.
    if (!ok || value == 0 || stored == u"9999999999")
        return FirstTicketNo;
    return value;
}

void InvoiceNumbering::SetNextTicketNo(qint64 branch, qint64 value)
{
    InvoiceRights::requireWrite(session());
    ServerQuery set(QStringLiteral("SetTicketNoQuery"), ServerQuery::TransactionKind::ReadWrite);
    set.setSql(QStringLiteral("Update Branch Set TicketNo=:TicketNo Where BranchNo=:BranchNo and "
                              "Agency_LinkNo=:AgencyNo"));
    // Written as text, the form in which GetNextTicketNo reads it back.
    bindText(set, BranchCols::TicketNo, QString::number(value));
    bindKey(set, BranchCols::BranchNo, branch);
    bindKey(set, AgencyCols::AGENCYNO, session().AgencyNo());
    updateBranch(set, QStringLiteral("SetNextTicketNo"));
}

// Expects a query with its parameters bound and asks only whether a first row exists; no column is
// read, so the select list does not matter.
bool InvoiceNumbering::findsRow(ServerQuery &check)
{
    SessionConnectionHold hold(session().Connection(), check.name());
    check.open(session());
    const bool found = !check.eof();
    check.close();
    hold.release();
    return found;
}

// Applies the same four conditions as the lookup in GetNextInvoiceNumber. The invoice's status
// plays no part, so any stored invoice with the number counts.
bool InvoiceNumbering::CheckDupeInvoice(const QString &invoiceType, qint64 branch, qint64 invoiceNumber)
{
    ServerQuery check(QStringLiteral("CheckDupeInvoice"));
    check.setSql(QStringLiteral("Select InvoiceNo from Invoice Where InvoiceType_LinkCode=:InvoiceType And "
                                "Branch_LinkNo=:BranchNo And InvoiceNumber=:InvoiceNumber and Agency_LinkNo=:AgencyNo"));
    bindText(check, u"InvoiceType", invoiceType);
    bindKey(check, BranchCols::BranchNo, branch);
    bindKey(check, InvoiceCols::InvoiceNumber, invoiceNumber);
    bindKey(check, AgencyCols::AGENCYNO, session().AgencyNo());
    return findsRow(check);
}

// Looks among invoices of the same type only, so a refund may carry the ticket number of its sale.
// For booking 7 of sales invoice 3, the same ticket on booking 8 of that invoice counts, and so
// does one on another sales invoice, but booking 7 itself does not. With type "A", only other
// invoices count.
bool InvoiceNumbering::CheckDupeTicket(const QString &ticketNo, const QString &invoiceType, qint64 invoiceNo,
                                       qint64 bookingNo)
{
    // No booking holds a number longer than its column; binding one would fail the statement.
    if (ticketNo.size() > AccountingTables::Booking.column(QStringLiteral("StartingTicketNo")).size)
        return false;
    ServerQuery check(QStringLiteral("CheckDupeTicket"));
    // Only ARC/BSP bookings count; the bookings of one adjustment memo may repeat a number.
    check.setSql(QStringLiteral(
        "Select B.bookingno From Booking B Join Invoice I on I.InvoiceNo=B.Invoice_LinkNo and "
        "I.Agency_LinkNo=B.Agency_LinkNo Where B.StartingTicketNo = :StartTicketNo And B.SubmitTo_LinkCode='A' "
        "And I.InvoiceType_LinkCode=:InvoiceType And (I.InvoiceNo<>:InvoiceNo Or (I.InvoiceNo=:InvoiceNo And "
        "B.BookingNo<>:BookingNo And I.InvoiceType_LinkCode<>'A')) and B.Agency_LinkNo=:AgencyNo"));
    bindText(check, u"StartTicketNo", ticketNo);
    bindText(check, u"InvoiceType", invoiceType);
    // Bound once although the statement names it twice: for other invoices, and for other bookings
    // of this one.
    bindKey(check, InvoiceCols::InvoiceNo, invoiceNo);
    bindKey(check, BookingCols::BookingNo, bookingNo);
    bindKey(check, AgencyCols::AGENCYNO, session().AgencyNo());
    return findsRow(check);
}

// A confirmation number counts as repeated only for the same vendor and submit-to code, and
// bookings whose client pay status is 'V' are passed over. Other bookings of the same invoice
// count whatever the invoice type, unlike in CheckDupeTicket.
bool InvoiceNumbering::CheckDupeConfirmNo(const QString &confirmNo, qint64 vendorNo, const QString &submitToCode,
                                          qint64 invoiceNo, qint64 bookingNo)
{
    ServerQuery check(QStringLiteral("CheckDupeConfirmNo"));
    check.setSql(QStringLiteral(
        "Select bookingno From Booking Where ConfirmNo=:ConfirmNo And SubmitTo_LinkCode=:SubmitTo And "
        "Vendor_LinkNo=:VendorNo And ClientPayStatus_LinkCode<>'V' And (Invoice_LinkNo<>:InvoiceNo Or "
        "(Invoice_LinkNo=:InvoiceNo And BookingNo<>:BookingNo)) and Agency_LinkNo=:AgencyNo"));
    bindText(check, BookingCols::ConfirmNo, confirmNo);
    bindText(check, u"SubmitTo", submitToCode);
    bindKey(check, u"VendorNo", vendorNo);
    bindKey(check, InvoiceCols::InvoiceNo, invoiceNo);
    bindKey(check, BookingCols::BookingNo, bookingNo);
    bindKey(check, AgencyCols::AGENCYNO, session().AgencyNo());
    return findsRow(check);
}

// Finds the sale a ticket number came from, among bookings submitted as 'A' on invoices of type
// 'S'. If several match, the lowest booking number wins through the ordering. The condition on the
// invoice type also drops bookings without an invoice, despite the left join.
void InvoiceNumbering::FindOriginalBooking(const QString &origTicketNo, qint64 &invoiceNo, qint64 &bookingNo)
{
    ServerQuery find(QStringLiteral("FindOriginalBooking"));
    find.setSql(QStringLiteral(
        "Select b.bookingno, b.Invoice_LinkNo From booking b left join invoice i on i.invoiceno=b.invoice_linkno and "
        "i.agency_linkno=b.agency_linkno Where b.StartingTicketNo=:OrigTicketNo and b.submitto_linkcode='A' and "
        "b.agency_linkno=:AgencyNo and i.invoicetype_linkcode='S' order by b.bookingno"));
    bindText(find, u"OrigTicketNo", origTicketNo);
    bindKey(find, AgencyCols::AGENCYNO, session().AgencyNo());
    SessionConnectionHold hold(session().Connection(), QStringLiteral("FindOriginalBooking"));
    find.open(session());
    // Both results are set once the query has opened, so a caller sees -1 for no match and never a
    // leftover value; if opening throws, its variables are unchanged.
    invoiceNo = -1;
    bookingNo = -1;
    if (!find.eof()) {
        // The select list has the booking first and the invoice second, the reverse of the
        // parameter order.
        bookingNo = find.result().field(0).asLargeInt();
        invoiceNo = find.result().field(1).asLargeInt();
    }
    find.close();
    hold.release();
}

// Takes keys from the session for the BOOKING table and inserts no row.
qint64 InvoiceNumbering::GetNewBookingNo(int count)
{
    return session().NextKey(AccountingTables::Booking, count);
}

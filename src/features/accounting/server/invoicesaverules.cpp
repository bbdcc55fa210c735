/*
 * Holds the checks and row clean-up that go with saving or removing an invoice. The writing
 * functions build a statement and pass it with its key to runInvoiceRule, which binds the agency,
 * logs and executes it on the module's session. requireOpenPeriod reads back the invoice row
 * already written, so it has to run after that write and before the commit. wholeCardNumber stands
 * apart: it checks rights, reads one booking, decrypts if needed and logs the view.
 */
#include "features/accounting/server/invoicesaverules.h"

#include "data/dataset/dataset.h"
#include "data/firebird/evelordatabaseexception.h"
#include "data/tbasedatabasedatamodule.h"
#include "features/accounting/model/accountingcolumns.h"
#include "features/accounting/server/invoicerights.h"
#include "platform/exception.h"
#include "server/encipheredparam.h"
#include "server/parameterbinder.h"
#include "server/serverquery.h"
#include "server/tdmbasedatasnap.h"

#include <QCoreApplication>

namespace BookingCols = AccountingTables::BookingCols;
namespace InvoiceCols = AccountingTables::InvoiceCols;

namespace {

/// Runs `sql` with its key parameters and every parameter named "AgencyNo…" bound to the session's agency.
qint64 runInvoiceRule(TdmBaseDataSnap &module, const QString &name, const QString &sql,
                      std::initializer_list<std::pair<ColumnName, qint64>> keys)
{
    TBaseDatabaseDataModule &session = module.GetDatabaseDM();
    ServerQuery query(name, ServerQuery::TransactionKind::ReadWrite);
    query.setSql(sql);
    for (const auto &[param, value] : keys) {
        Param &key = query.paramByName(param);
        key.setDataType(ftLargeint);
        key.setValue(value);
    }
    // Matching by prefix lets one statement name the agency twice: deleteInvoiceRows uses AgencyNo
    // and AgencyNo2, and both get the same value here. A parameter called Agency_LinkNo would not
    // be matched.
    for (int i = 0; i < query.params().count(); ++i) {
        Param &param = query.params().at(i);
        if (param.name().startsWith(QLatin1String("AgencyNo"), Qt::CaseInsensitive)) {
            param.setDataType(ftLargeint);
            param.setValue(session.AgencyNo());
        }
    }
    module.LogQueryStart(query);
    module.LogQueryParams(query);
    query.execute(session);
    // Zero is an ordinary answer: a booking without segments, for instance, deletes nothing from
    // that table and raises nothing here.
    return query.rowsAffected();
}

// The rows below a booking, each removed by the booking's key.
const char *const BookingDetailTables[] = {"Segments", "AgentBkg", "UDIDS", "TaxDetail", "CityPair"};

} // namespace

namespace InvoiceSaveRules {

QString paymentRowRefusal()
{
    return QCoreApplication::translate("TdmServerInvoice",
                                       "Part payments are read only; send a new payment with the invoice or "
                                       "apply it through the payment.");
}

bool isUniqueViolation(const std::exception &error)
{
    // The typed exception settles it at once; a more general database exception is judged by its
    // error codes, either of which counts.
    if (dynamic_cast<const DatabaseUniqueKeyError *>(&error))
        return true;
    const auto *database = dynamic_cast<const EVelorDatabaseException *>(&error);
    return database && (database->hasGdsCode(335544349) || database->hasGdsCode(335544665));
}

void requireClosedStatusesKept(const DataSet &bookingDelta)
{
    const auto closedChanged = [&](ColumnName name) {
        // Compares the value before the edit with the one the delta would leave. C to O is
        // refused, while C to C and O to C pass, so closing a booking is not hindered.
        const Field &status = bookingDelta.fieldByName(name);
        return status.oldValue().toString() == u"C" && ParameterBinder::deltaValue(status).toString() != u"C";
    };
    if (closedChanged(BookingCols::ClientPayStatus_LinkCode))
        throw Exception(QStringLiteral("Error updating booking: Client Pay Status Cannot be changed once closed."));
    if (closedChanged(BookingCols::VendorPayStatus_LinkCode))
        throw Exception(QStringLiteral("Error updating booking: Vendor Pay Status Cannot be changed once closed."));
}

void deleteBookingDetails(TdmBaseDataSnap &module, qint64 bookingNo)
{
    // Table names cannot be bound as parameters, so they come from the fixed list, while key and
    // agency stay bound.
    for (const char *table : BookingDetailTables)
        runInvoiceRule(module, QStringLiteral("DeleteBookingDetails"),
                       QStringLiteral("delete from %1 where Booking_LinkNo=:BookingNo and Agency_LinkNo=:AgencyNo")
                           .arg(QLatin1String(table)),
                       {{BookingCols::BookingNo, bookingNo}});
}

void deleteInvoiceRows(TdmBaseDataSnap &module, qint64 invoiceNo)
{
    // By the bookings of the invoice: a detail row need not carry the invoice's key itself.
    for (const char *table : BookingDetailTables)
        runInvoiceRule(module, QStringLiteral("DeleteInvoiceDetails"),
                       QStringLiteral("delete from %1 where Agency_LinkNo=:AgencyNo and Booking_LinkNo in (select "
                                      "B.BookingNo from Booking B where B.Invoice_LinkNo=:InvoiceNo and "
                                      "B.Agency_LinkNo=:AgencyNo2)")
                           .arg(QLatin1String(table)),
                       {{InvoiceCols::InvoiceNo, invoiceNo}});
    // Bookings go after their details because the deletes above find those details through
    // Booking; with the bookings gone first, the subselect would be empty and the details would
    // remain.
    runInvoiceRule(module, QStringLiteral("DeleteInvoiceBookings"),
                   QStringLiteral("delete from Booking where Invoice_LinkNo=:InvoiceNo and Agency_LinkNo=:AgencyNo"),
                   {{InvoiceCols::InvoiceNo, invoiceNo}});
    runInvoiceRule(module, QStringLiteral("DeleteInvoiceQuery"),
                   QStringLiteral("Delete from Invoice Where InvoiceNo=:InvoiceNo and Agency_LinkNo=:AgencyNo"),
                   {{InvoiceCols::InvoiceNo, invoiceNo}});
}

void rebuildCityPairs(TdmBaseDataSnap &module, const std::vector<qint64> &bookingNos)
{
    for (const qint64 bookingNo : bookingNos)
        runInvoiceRule(module, QStringLiteral("UpdateCityPair"),
                       QStringLiteral("Execute Procedure UpdateCityPair(:BookingNo, :AgencyNo)"),
                       {{BookingCols::BookingNo, bookingNo}});
}

void touchInvoice(TdmBaseDataSnap &module, qint64 invoiceNo)
{
    // To Firebird, assigning a column to itself is still an update, so the row's update triggers
    // fire though no value changes.
    runInvoiceRule(module, QStringLiteral("DummyUpdateInvoiceQuery"),
                   QStringLiteral("Update Invoice Set IssueDate=IssueDate Where InvoiceNo=:InvoiceNo and "
                                  "Agency_LinkNo=:AgencyNo"),
                   {{InvoiceCols::InvoiceNo, invoiceNo}});
}

QString closedPeriodRefusal()
{
    return QStringLiteral(
        "End of Period has been generated for Invoice Date.  Cannot generate an invoice within this period.");
}

void requireOpenPeriod(TdmBaseDataSnap &module, qint64 invoiceNo)
{
    TBaseDatabaseDataModule &session = module.GetDatabaseDM();
    ServerQuery query(QStringLiteral("InvoicePeriodQuery"), ServerQuery::TransactionKind::ReadWrite);
    // A row means refusal. With an EOPDate of 31 March, an invoice issued on 31 March is refused
    // if one booking is submitted to something other than C, and "is distinct from" counts a null
    // there as well. An invoice with no bookings, an agency without a VELOR_Global row and a null
    // date yield no row and pass.
    query.setSql(QStringLiteral(
        "select first 1 1 from Invoice I join VELOR_Global G on G.Agency_LinkNo=I.Agency_LinkNo "
        "where I.InvoiceNo=:InvoiceNo and I.Agency_LinkNo=:AGENCY_LINKNO and I.IssueDate<=G.EOPDate "
        "and exists (select 1 from Booking B where B.Invoice_LinkNo=I.InvoiceNo and "
        "B.Agency_LinkNo=I.Agency_LinkNo and B.SubmitTo_LinkCode is distinct from 'C')"));
    Param &key = query.paramByName(InvoiceCols::InvoiceNo);
    key.setDataType(ftLargeint);
    key.setValue(invoiceNo);
    // The parameter here is AGENCY_LINKNO, which runInvoiceRule's prefix test would not match, so
    // the module's binder fills it.
    module.Binder().bindAgency(query.params());
    module.LogQueryStart(query);
    query.open(session);
    const bool closed = !query.eof();
    query.close();
    if (closed)
        throw Exception(closedPeriodRefusal());
}

QString wholeCardNumber(TdmBaseDataSnap &module, qint64 bookingNo)
{
    TBaseDatabaseDataModule &session = module.GetDatabaseDM();
    // Both rights are checked before the query, so a refused login causes no read of the booking
    // and no change-log row.
    if (!MayViewFullCardNumbers(session))
        throw Exception(QStringLiteral("No Permission To View Full CC Number"));
    // The change-log row names the booking: only one the login may read.
    InvoiceRights::requireView(session);
    TdmBaseDataSnap::ConnectionHold hold(module, module.Name() + QStringLiteral(":DecryptCCNo"));
    ServerQuery query(QStringLiteral("BookingCardQuery"));
    query.setSql(QStringLiteral("select B.VaviRezezCCNo, B.VaviRezezCCNoEncrypt from Booking B where "
                                "B.BookingNo=:BookingNo and B.Agency_LinkNo=:AGENCY_LINKNO"));
    Param &key = query.paramByName(BookingCols::BookingNo);
    key.setDataType(ftLargeint);
    key.setValue(bookingNo);
    module.Binder().bindAgency(query.params());
    module.LogQueryStart(query);
    query.open(session);
    if (query.eof()) {
        query.close();
        throw Exception(QCoreApplication::translate("TdmServerInvoice", "The booking does not exist."));
    }
    // A null encrypted column falls back to the plain column; anything else in it goes through
    // DecryptField. The value is taken before the query is closed.
    const Field &encrypted = query.result().fieldByName(BookingCols::VaviRezezCCNoEncrypt);
    const QString number = encrypted.isNull() ? query.result().fieldByName(BookingCols::VaviRezezCCNo).asString()
                                              : session.DecryptField(encrypted);
    query.close();
    hold.release();
    // Logged before the number is returned, so an exception while logging keeps the number from
    // the caller. The number itself is not among the logged arguments.
    session.LogMsg(QStringLiteral("BOOKING"), QStringLiteral("View Encrypted Field"), bookingNo, {},
                   QStringLiteral("CC No"), {}, {});
    return number;
}

} // namespace InvoiceSaveRules

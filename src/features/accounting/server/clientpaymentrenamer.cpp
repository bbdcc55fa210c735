/*
 * Finds the client payments applied to an invoice but held by another profile, and moves them to
 * the given client. The check and the move share one lookup, so what the user is asked about and
 * what gets changed follow the same rule. The client number comes from the caller; nothing here
 * reads it from the invoice row.
 */
#include "features/accounting/server/clientpaymentrenamer.h"

#include "data/sessionconnection.h"
#include "data/tbasedatabasedatamodule.h"
#include "features/accounting/model/accountingcolumns.h"
#include "features/accounting/model/accountingtables.h"
#include "features/accounting/server/invoicerights.h"
#include "features/accounting/server/paymentrules.h"
#include "features/settings/model/settingscolumns.h"
#include "platform/exception.h"
#include "server/serverquery.h"
#include "server/tdmbasedatasnap.h"

namespace InvoiceCols = AccountingTables::InvoiceCols;
namespace PaymentCols = AccountingTables::PaymentCols;
namespace AgencyCols = SettingsTables::AgencyCols;

namespace {

// Vendor pay details ('V') are the vendor's own; only client payments follow the invoice's client.
const QString OtherNamesSql = QStringLiteral(
    "select p.PaymentNo from PayDtl pd join Payment p on p.PaymentNo=pd.Payment_LinkNo and "
    "p.Agency_LinkNo=pd.Agency_LinkNo where pd.Invoice_LinkNo=:InvoiceNo and pd.ProfileType_LinkCode<>'V' and "
    "p.Profile_LinkNo<>:ClientNo and pd.Agency_LinkNo=:AgencyNo");

// Sets the type before the value, so each number is bound as a 64-bit integer.
void bindRenameKey(ServerQuery &query, QStringView name, qint64 value)
{
    Param &param = query.paramByName(name.toString());
    param.setDataType(ftLargeint);
    param.setValue(value);
}

} // namespace

ClientPaymentRenamer::ClientPaymentRenamer(TdmBaseDataSnap &module)
    : m_module(module)
{
}

// A payment with two details on the invoice is returned twice, as the select has no "distinct";
// the move then writes the same client to it twice, with the same result. SQL comparisons with
// null do not hold, so a detail with a null profile type, or a payment with a null profile, is not
// returned.
std::vector<qint64> ClientPaymentRenamer::paymentsUnderOtherNames(ServerQuery &query, qint64 invoiceNo,
                                                                  qint64 clientNo)
{
    TBaseDatabaseDataModule &session = m_module.GetDatabaseDM();
    query.setSql(OtherNamesSql);
    bindRenameKey(query, InvoiceCols::InvoiceNo, invoiceNo);
    bindRenameKey(query, u"ClientNo", clientNo);
    bindRenameKey(query, AgencyCols::AGENCYNO, session.AgencyNo());
    m_module.LogQueryStart(query);
    m_module.LogQueryParams(query);
    query.open(session);
    // The numbers are copied out because the rows belong to the query, which is closed before
    // returning.
    std::vector<qint64> payments;
    DataSet &rows = query.result();
    for (rows.first(); !rows.eof(); rows.next())
        payments.push_back(rows.field(0).asLargeInt());
    query.close();
    return payments;
}

void ClientPaymentRenamer::requireInvoice(qint64 invoiceNo)
{
    TBaseDatabaseDataModule &session = m_module.GetDatabaseDM();
    // Uses the ReadWrite kind, like the other statements of the move, where the check keeps the
    // default kind.
    ServerQuery query(QStringLiteral("RenamedInvoiceQuery"), ServerQuery::TransactionKind::ReadWrite);
    query.setSql(QStringLiteral("select InvoiceNo from Invoice where InvoiceNo=:InvoiceNo and Agency_LinkNo=:AgencyNo"));
    bindRenameKey(query, InvoiceCols::InvoiceNo, invoiceNo);
    bindRenameKey(query, AgencyCols::AGENCYNO, session.AgencyNo());
    query.open(session);
    // Read before close, while the result is still open.
    const bool found = !query.eof();
    query.close();
    if (!found)
        throw Exception(QStringLiteral("Record Not Found."));
}

bool ClientPaymentRenamer::CheckRenameClientPayments(qint64 invoiceNo, qint64 clientNo)
{
    ServerQuery check(QStringLiteral("CheckRenameClientPayments"));
    SessionConnectionHold hold(m_module.GetDatabaseDM().Connection(), check.name());
    const bool found = !paymentsUnderOtherNames(check, invoiceNo, clientNo).empty();
    hold.release();
    return found;
}

void ClientPaymentRenamer::RenameClientPayments(qint64 invoiceNo, qint64 clientNo)
{
    TBaseDatabaseDataModule &session = m_module.GetDatabaseDM();
    // The invoice's client payments change: both the invoice and the payment write rights.
    InvoiceRights::requireRecordWrite(session);
    // Both rights are tested before the transaction opens, so a refused login starts no write.
    PaymentRules::requireWrite(session);
    // Read and written in one transaction, so a payment added meanwhile is either moved or left whole.
    SessionTransaction transaction(session.Connection(), QStringLiteral("RenameClientPayments"));
    // Without this test, an invoice of another agency would just give an empty list, and the move
    // would end as if it had succeeded.
    requireInvoice(invoiceNo);
    ServerQuery find(QStringLiteral("RenameClientPayments"), ServerQuery::TransactionKind::ReadWrite);
    const std::vector<qint64> payments = paymentsUnderOtherNames(find, invoiceNo, clientNo);
    ServerQuery update(QStringLiteral("UpdatePaymentNameQuery"), ServerQuery::TransactionKind::ReadWrite);
    update.setSql(QStringLiteral("Update Payment Set Profile_LinkNo=:Profile_LinkNo Where PaymentNo=:PaymentNo and "
                                 "Agency_LinkNo=:Agency_LinkNo"));
    // The new name is a profile of the session's agency, as in every save of a payment.
    update.setWrites(AccountingTables::Payment);
    // With no payments found the loop does nothing and the empty transaction is committed. Only
    // PaymentNo differs between passes.
    for (const qint64 payment : payments) {
        bindRenameKey(update, PaymentCols::Profile_LinkNo, clientNo);
        bindRenameKey(update, PaymentCols::PaymentNo, payment);
        bindRenameKey(update, PaymentCols::Agency_LinkNo, session.AgencyNo());
        m_module.LogQueryStart(update);
        m_module.LogQueryParams(update);
        update.execute(session);
    }
    // Reached only when every update went through; an exception above skips it, so no part of the
    // move is committed.
    transaction.commit();
}

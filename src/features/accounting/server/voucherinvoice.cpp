/*
 * Turns the voucher fields of a payment row into an invoice with up to two bookings and, for a
 * sale, an inside agent's share. build() reads the request from the delta, gets a session from the
 * caller's factory and inserts the invoice, its bookings and the agent in that order within one
 * transaction. The resulting keys then go back into the same row and its nested applications
 * before the commit. Two adapters put invoice modules with different transaction calls behind one
 * interface, so build() does not know which one it drives. An exception from the first insert up
 * to the commit rolls back and travels on to the caller.
 */
#include "features/accounting/server/voucherinvoice.h"

#include "data/dataset/dataset.h"
#include "data/json/deltaroutines.h"
#include "data/tbasedatabasedatamodule.h"
#include "features/accounting/model/accountingcolumns.h"
#include "features/accounting/server/tdmserverinvoice.h"
#include "features/accounting/server/tdmservernewinvoice.h"
#include "features/profiles/server/tdmserverprofile.h"
#include "server/parameterbinder.h"

namespace PaymentCols = AccountingTables::PaymentCols;

namespace VoucherInvoice {

namespace {

// Forwards each step to a module of its own. Only the transaction calls differ from
// FieldDefinedSession: this one opens its transaction by naming the RecNo column. The module works
// on the caller's data module by address, so that must outlive the session.
class ProviderStyleSession final : public VoucherInvoiceSession
{
public:
    explicit ProviderStyleSession(TBaseDatabaseDataModule &session) { m_module.SetDatabaseDM(&session); }
    void start() override { m_module.StartTransaction(QStringLiteral("RecNo")); }
    void insertInvoice(InvoiceBuilder::InvoiceRow &row) override { m_module.InsertInvoice(row); }
    void insertBooking(InvoiceBuilder::BookingRow &row) override { m_module.InsertBookingFull(row); }
    void insertAgent(const InvoiceBuilder::AgentRow &row) override { m_module.InsertAgentBooking(row); }
    void commit() override { m_module.CommitTransaction(); }
    void rollback() override { m_module.RollbackTransaction(); }

private:
    TdmServerInvoice m_module;
};

// The same forwarding for the other invoice module, whose edit transaction takes no column name.
// Start, commit and rollback must stay within this one family of calls.
class FieldDefinedSession final : public VoucherInvoiceSession
{
public:
    explicit FieldDefinedSession(TBaseDatabaseDataModule &session) { m_module.SetDatabaseDM(&session); }
    void start() override { m_module.StartEditTransaction(); }
    void insertInvoice(InvoiceBuilder::InvoiceRow &row) override { m_module.InsertInvoice(row); }
    void insertBooking(InvoiceBuilder::BookingRow &row) override { m_module.InsertBookingFull(row); }
    void insertAgent(const InvoiceBuilder::AgentRow &row) override { m_module.InsertAgentBooking(row); }
    void commit() override { m_module.CommitEditTransaction(); }
    void rollback() override { m_module.RollbackEditTransaction(); }

private:
    TdmServerNewInvoice m_module;
};

// A null or absent value gives ifNull, so a caller can tell "not given" from a real 0 by passing
// -1, as build() does for the host and home numbers. Text that is no number converts to 0.
qint64 voucherNumber(const DataSet &delta, QStringView name, qint64 ifNull = 0)
{
    const QVariant value = ParameterBinder::deltaValue(delta, name.toString());
    return value.isNull() || !value.isValid() ? ifNull : value.toLongLong();
}

QString voucherText(const DataSet &delta, QStringView name)
{
    const QVariant value = ParameterBinder::deltaValue(delta, name.toString());
    return value.isNull() ? QString() : value.toString();
}

// Opens and posts the row on each call, so the delta is never left in edit mode between two stored
// keys.
void storeInRow(DataSet &delta, const char *name, qint64 value)
{
    delta.edit();
    delta.fieldByName(QLatin1String(name)).setAsLargeInt(value);
    delta.post();
}

/// The inside agent's rate for the travel type; below 1 counts as none.
int insideAgentRate(TBaseDatabaseDataModule &session, qint64 agentNo, int travelType)
{
    // The lookup answers only through its reference arguments. Just the rate is used here; the
    // other variables exist to receive the rest.
    TdmServerProfile profiles;
    profiles.SetDatabaseDM(&session);
    int rate = 0;
    qint64 amount = 0;
    int profileInside = 0, profileOutside = 0, ttInside = 0, ttOutside = 0;
    qint64 ttInsideAmt = 0, ttOutsideAmt = 0;
    QString interfaceId;
    profiles.GetAgentRateInfo(agentNo, QStringLiteral("I"), travelType, rate, amount, profileInside, profileOutside,
                              ttInside, ttOutside, ttInsideAmt, ttOutsideAmt, interfaceId);
    return rate < 1 ? 0 : rate;
}

// The nested applications can come under either of two field names. The first one found is filled
// and the search ends; a row with neither is left as it is.
void pointApplications(DataSet &delta, const char *link, qint64 key)
{
    for (const char *nested : {"PayDtlQuery", "payDtl"})
        if (delta.findField(QLatin1String(nested))) {
            FillNestedNewKeys(delta, QLatin1String(nested), QLatin1String(link), key);
            return;
        }
}

} // namespace

std::unique_ptr<VoucherInvoiceSession> providerStyleSession(TBaseDatabaseDataModule &session)
{
    return std::make_unique<ProviderStyleSession>(session);
}

std::unique_ptr<VoucherInvoiceSession> fieldDefinedSession(TBaseDatabaseDataModule &session)
{
    return std::make_unique<FieldDefinedSession>(session);
}

void build(DataSet &delta, TBaseDatabaseDataModule &session, const VoucherInvoiceFactory &factory)
{
    const qint64 type = voucherNumber(delta, u"Voucher_Type");
    // Types 1 and 2 get bookings and pay status N. Other types, a missing one included since it
    // reads as 0, get the invoice alone with status O.
    const bool withBookings = type == 1 || type == 2;
    const qint64 amount = voucherNumber(delta, u"Voucher_Amount");
    const qint64 vendorNo = voucherNumber(delta, PaymentCols::Profile_LinkNo);
    const qint64 hostNo = voucherNumber(delta, u"Voucher_HostNo", -1);

    InvoiceBuilder::InvoiceRow invoice;
    invoice.invoiceRecNo = voucherNumber(delta, u"Voucher_InvoiceNo");
    invoice.clientNo = voucherNumber(delta, u"Voucher_ClientNo");
    invoice.issueDate = ParameterBinder::deltaValue(delta, PaymentCols::PaymentDate).toDateTime();
    invoice.branchNo = voucherNumber(delta, u"Voucher_BranchNo");
    invoice.remarks = voucherText(delta, u"Voucher_Remarks");
    invoice.invoiceGroup = voucherText(delta, u"Voucher_InvoiceGroup");
    invoice.payStatus = withBookings ? QStringLiteral("N") : QStringLiteral("O");
    invoice.invoiceType = type == 2 ? QStringLiteral("S") : QStringLiteral("V");
    invoice.invoiceNo = voucherNumber(delta, u"Voucher_InvoiceNumber");
    invoice.homeNo = voucherNumber(delta, u"Voucher_HomeNo", -1);

    std::unique_ptr<VoucherInvoiceSession> module = factory(session);
    // Stands before the try, so the rollback below runs only for a transaction whose start
    // succeeded.
    module->start();
    qint64 firstBooking = 0;
    try {
        // Rows are passed by non-const reference, so the module can set their keys. The bookings
        // therefore take invoiceRecNo from the row after this call, not from the delta.
        module->insertInvoice(invoice);
        InvoiceBuilder::BookingRow booking;
        booking.invoiceNo = invoice.invoiceRecNo;
        booking.vendorNo = vendorNo;
        booking.hostNo = hostNo;
        booking.travelTypeNo = 1;
        booking.clientPayStatus = QStringLiteral("N");
        booking.vendorPayStatus = QStringLiteral("O");
        booking.intlInd = QStringLiteral("D");
        booking.indexNo = 1;
        if (type == 1) {
            booking.submitTo = QStringLiteral("V");
            booking.confirmNo = voucherText(delta, u"Voucher_ConfirmNo");
            // Copied before the booking key and amount are set, so the reversal shares vendor,
            // host and confirmation number but does not carry the first booking's key.
            InvoiceBuilder::BookingRow reversal = booking;
            booking.bookingNo = voucherNumber(delta, u"Voucher_BookingNo");
            booking.commAmt = amount;
            module->insertBooking(booking);
            firstBooking = booking.bookingNo;
            reversal.indexNo = 2;
            // The pair cancels out: a voucher of 5000 cents gives commissions of 5000 and -5000,
            // in sum 0. Only the first booking's key is kept for the payment.
            reversal.commAmt = -amount;
            module->insertBooking(reversal);
        } else if (type == 2) {
            booking.submitTo = QStringLiteral("C");
            booking.totalFare = voucherNumber(delta, u"Voucher_TotalFare");
            booking.commAmt = amount;
            // Replaces the travel type 1 set above, and must be set before the agent's rate is
            // looked up by it.
            booking.travelTypeNo = int(voucherNumber(delta, u"Voucher_TravelType"));
            module->insertBooking(booking);
            firstBooking = booking.bookingNo;
            // A null or 0 agent means no agent row. The share is worked out from the voucher
            // amount, not from the total fare.
            if (const qint64 agentNo = voucherNumber(delta, u"Voucher_AgentNo"); agentNo != 0) {
                InvoiceBuilder::AgentRow agent;
                agent.agentNo = agentNo;
                agent.rate = insideAgentRate(session, agentNo, booking.travelTypeNo);
                agent.amount = InvoiceBuilder::amountOfRate(agent.rate, amount);
                agent.agentStatus = QStringLiteral("I");
                module->insertAgent(agent);
            }
        }
        // Keys are written back only after all inserts have succeeded, so a failed insert leaves
        // the payment row's keys untouched.
        storeInRow(delta, "Voucher_InvoiceNo", invoice.invoiceRecNo);
        pointApplications(delta, "Invoice_LinkNo", invoice.invoiceRecNo);
        // Stays 0 for an invoice without bookings; the row's booking key and the applications'
        // booking links are then not touched.
        if (firstBooking != 0) {
            storeInRow(delta, "Voucher_BookingNo", firstBooking);
            pointApplications(delta, "Booking_LinkNo", firstBooking);
        }
        module->commit();
    } catch (...) {
        // Also reached when the commit itself throws. The rethrow lets the surrounding apply see
        // the failure.
        module->rollback();
        throw;
    }
}

} // namespace VoucherInvoice

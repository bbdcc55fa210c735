#include "features/accounting/client/tdmselectinvoiceclient.h"

#include "data/dataset/field.h"
#include "features/accounting/server/selectinvoicemethods.h"

namespace {

/// Closes the dataset when the walk ends, also after a failure.
class CloseWhenDone
{
public:
    explicit CloseWhenDone(DataSet &dataSet)
        : m_dataSet(dataSet)
    {
    }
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
    explicit KeepRow(DataSet &dataSet)
        : m_dataSet(dataSet)
        , m_bookmark(dataSet.isEmpty() ? Bookmark() : dataSet.bookmark())
    {
    }
    ~KeepRow()
    {
        if (!m_bookmark.isNull() && m_dataSet.bookmarkValid(m_bookmark))
            m_dataSet.gotoBookmark(m_bookmark);
    }
    KeepRow(const KeepRow &) = delete;
    KeepRow &operator=(const KeepRow &) = delete;

private:
    DataSet &m_dataSet;
    Bookmark m_bookmark;
};

Currency amountOf(DataSet &rows, const char *column)
{
    return Currency::fromCents(rows.fieldByName(QString::fromLatin1(column)).asLargeInt());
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
    DataSet &rows = GetMainQueryDataset();
    Currency total;
    for (rows.first(); !rows.eof(); rows.next())
        total = total + amountOf(rows, "BALANCE");
    rows.first();
    return total;
}

bool TdmSelectInvoiceClient::locateVoucher(qint64 voucherNo)
{
    DataSet &rows = GetMainQueryDataset();
    if (!rows.isActive())
        return false;
    for (rows.first(); !rows.eof(); rows.next())
        if (rows.fieldByName(QStringLiteral("VOUCHERNO")).asLargeInt() == voucherNo)
            return true;
    return false;
}

Currency TdmSelectInvoiceClient::GetVoucherBalance(qint64 VoucherNo)
{
    DataSet &rows = GetMainQueryDataset();
    KeepRow keep(rows);
    return locateVoucher(VoucherNo) ? amountOf(rows, "BALANCE") : Currency();
}

void TdmSelectInvoiceClient::UpdateVoucherBalance(qint64 VoucherNo, Currency Amount)
{
    DataSet &rows = GetMainQueryDataset();
    KeepRow keep(rows);
    if (!locateVoucher(VoucherNo))
        return;
    Field &balance = rows.fieldByName(QStringLiteral("BALANCE"));
    rows.edit();
    balance.setAsLargeInt((Currency::fromCents(balance.asLargeInt()) - Amount).toCents());
    rows.post();
}

TRefundableAmounts TdmSelectInvoiceClient::GetRefundableAmounts(qint64 ReservationNo, const QString &StartTicketNo,
                                                                const QString &PassName, bool ShowForeignCurr)
{
    TRefundableAmounts result;
    PrepareQuery();
    ParamByName(QStringLiteral("RESERVATION_LINKNO")).setAsLargeInt(ReservationNo);
    if (!PassName.isEmpty())
        ParamByName(QStringLiteral("PASSENGERNAMEUPPER")).setAsString(PassName.toUpper());
    if (!StartTicketNo.isEmpty())
        ParamByName(QStringLiteral("STARTTICKETNO")).setAsString(StartTicketNo);
    DataSet &rows = GetMainQueryDataset();
    CloseWhenDone close(rows);
    RunQuery();

    bool firstHadCommissionCard = false;
    for (rows.first(); !rows.eof(); rows.next()) {
        const bool converted =
            ShowForeignCurr && !rows.fieldByName(QStringLiteral("CONVCURRCODE")).asString().isEmpty();
        const char *prefix = converted ? "CONV" : "";
        auto amount = [&rows, prefix](const char *column) {
            return amountOf(rows, (QByteArray(prefix) + column).constData());
        };
        const Currency taxes[] = {amount("TAX1AMT"), amount("TAX2AMT"), amount("TAX3AMT"), amount("TAX4AMT")};
        const Currency taxSum = taxes[0] + taxes[1] + taxes[2] + taxes[3];
        const Currency gst = converted ? amountOf(rows, "CONVGSTAMT") : amountOf(rows, "CLIENTGSTAMT");
        result.InvTax = result.InvTax + taxSum;
        result.InvBase = result.InvBase + amount("TOTALFARE") - taxSum - gst;
        result.InvTax1 = result.InvTax1 + taxes[0];
        result.InvTax2 = result.InvTax2 + taxes[1];
        result.InvTax3 = result.InvTax3 + taxes[2];
        result.InvTax4 = result.InvTax4 + taxes[3];
        result.InvComm = result.InvComm + amount("COMMAMT");
        result.InvGST = result.InvGST + gst;
        if (!converted)
            result.CommGST = result.CommGST + amountOf(rows, "GSTAMT");

        const QString submitTo = rows.fieldByName(QStringLiteral("SUBMITTO_LINKCODE")).asString();
        const QString travelType = rows.fieldByName(QStringLiteral("TRAVELTYPE")).asString();
        if (rows.recNo() == 1) {
            result.RefundSubmitTo = submitTo;
            result.RefundTravelType = travelType;
            firstHadCommissionCard = !rows.fieldByName(QStringLiteral("VAVIREZEZCCNO")).asString().isEmpty();
        } else {
            if (submitTo != result.RefundSubmitTo)
                result.RefundSubmitTo.clear();
            if (travelType != result.RefundTravelType)
                result.RefundTravelType.clear();
        }
    }
    if (!result.RefundSubmitTo.isEmpty() && firstHadCommissionCard)
        result.RefundShowAsPaid = QStringLiteral("Y");
    return result;
}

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
    ParamByName(QStringLiteral("PNRINVOICENO")).setAsLargeInt(InvoiceNo);
    RunQuery();
}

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

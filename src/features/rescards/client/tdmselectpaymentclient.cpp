/*
 * Keeps planned payments in an in-memory dataset until an invoice is saved, and separately adds
 * recorded payments from a server query to a res card's totals. BuildTPaymtDataset has to run
 * first, since it creates the columns that the other planning methods read and write. Methods for
 * one booking narrow the shared dataset with a scoped filter, so their counts and loops see just
 * that booking; methods for the whole plan rely on no filter being left on. GetRescardPayments
 * does not touch the planned rows: it fills a totals dataset owned by the caller.
 */
#include "features/rescards/client/tdmselectpaymentclient.h"

#include "data/dataset/fieldhandle.h"

#include "data/dataset/field.h"
#include "data/dataset/fielddefs.h"
#include "data/numberformat.h"
#include "features/rescards/server/tdmselectpaymentserver.h"
#include "util/lookupstring.h"

#include <QCoreApplication>

#include <functional>

namespace {

const QString TPaymtNo = QStringLiteral("TPAYMTNO");
const QString BookingNoField = QStringLiteral("BOOKINGNO");
const QString FormOfPayField = QStringLiteral("FORMOFPAY");
const QString Amount = QStringLiteral("AMOUNT");
const QString ConvRateField = QStringLiteral("CONVRATE");
const QString CurrCodeField = QStringLiteral("CURRCODE");

QString tr(const char *text)
{
    return QCoreApplication::translate("TdmSelectPaymentClient", text);
}

/// A conversion rate given in ten-thousandths as the rate itself (13500 is 1.35).
Currency rateOf(qint64 tenThousandths)
{
    return Currency::fromRaw(tenThousandths);
}

/// Shows only one booking's rows while it lives; the filter goes off again on every way out.
class BookingFilter
{
public:
    // Filters the dataset that the whole client shares, so recordCount, isEmpty and first then
    // refer to this booking alone. The destructor clears the filter instead of restoring an
    // earlier one, so two of these must not overlap on one dataset.
    BookingFilter(DataSet &dataSet, qint64 bookingNo)
        : m_dataSet(dataSet)
    {
        m_dataSet.setFilter(QStringLiteral("BOOKINGNO=") + QString::number(bookingNo));
        m_dataSet.setFiltered(true);
    }
    ~BookingFilter()
    {
        m_dataSet.setFiltered(false);
        m_dataSet.setFilter(QString());
    }
    BookingFilter(const BookingFilter &) = delete;
    BookingFilter &operator=(const BookingFilter &) = delete;

private:
    DataSet &m_dataSet;
};

/// Closes the main dataset when the walk ends, also after a failure.
class CloseAtEnd
{
public:
    explicit CloseAtEnd(DataSet &dataSet)
        : m_dataSet(dataSet)
    {
    }
    ~CloseAtEnd() { m_dataSet.close(); }
    CloseAtEnd(const CloseAtEnd &) = delete;
    CloseAtEnd &operator=(const CloseAtEnd &) = delete;

private:
    DataSet &m_dataSet;
};

// Leaves the cursor behind the last row. An action may edit and post the current row but must not
// move the cursor. On dsTPaymt it must also leave BOOKINGNO alone: that is the index and filter
// field, and changing it could shift the row or drop it out of the walk.
void forEachRow(DataSet &dataSet, const std::function<void()> &action)
{
    for (dataSet.first(); !dataSet.eof(); dataSet.next())
        action();
}

} // namespace

TdmSelectPaymentClient::TdmSelectPaymentClient(TDMAppServerClient *ParamDMAppServerClient)
    : TDMBaseLocalDSProvider(ParamDMAppServerClient)
{
    m_dsTPaymt.setName(QStringLiteral("dsTPaymt"));
    m_dsTPaymt.setIndexFieldNames(BookingNoField);
    // The hooks are set here, before the dataset is first built, so they are in place for its
    // first opening and its first row.
    m_dsTPaymt.setAfterOpen([this](DataSet &) { tPaymtAfterOpen(); });
    // Numbers each inserted row from a running counter. Deleting rows does not lower it, so a
    // number is not used twice until the dataset is rebuilt.
    m_dsTPaymt.setAfterInsert([this](DataSet &row) { row.fieldByName(TPaymtNo).setAsLargeInt(++m_tPaymtNo); });
}

std::unique_ptr<TdmBaseDataSnap> TdmSelectPaymentClient::CreateLocalAppServer() const
{
    return std::make_unique<TdmSelectPaymentServer>();
}

QString TdmSelectPaymentClient::FormOfPayText(int formOfPay)
{
    // The form numbers have a gap: 4 is not a known form and gives an empty text, like any other
    // unlisted number.
    switch (formOfPay) {
    case Voucher:
        return tr("Voucher");
    case Cash:
        return tr("Cash");
    case Check:
        return LookupString(QStringLiteral("TEXTPAYMETHOD_CHECK"), QStringLiteral("Check"));
    case CreditCard:
        return tr("Credit Card");
    case CCMerchant:
        return tr("CC Merchant");
    case DebitCard:
        return tr("Debit Card");
    default:
        return {};
    }
}

QString TdmSelectPaymentClient::AmountText(Currency amount)
{
    // The amount already counts hundredths, so dividing raw by the scale only drops the four
    // decimals: 1234.5 hundredths round to 1234 and show as 12.34.
    return FormatCents(DivideRoundedHalfEven(amount.raw(), Currency::Scale));
}

void TdmSelectPaymentClient::BuildTPaymtDataset()
{
    // The dataset is closed before its field definitions are replaced; rows planned so far are
    // lost.
    m_dsTPaymt.close();
    FieldDefs defs;
    defs.add(TPaymtNo, ftLargeint);
    defs.add(BookingNoField, ftLargeint);
    defs.add(QStringLiteral("DATEPAID"), ftDateTime);
    defs.add(FormOfPayField, ftInteger);
    defs.add(QStringLiteral("PAYMENTNO"), ftString, 80);
    defs.add(Amount, ftCurrency);
    defs.add(QStringLiteral("PAYMENTEXPIRE"), ftDateTime);
    defs.add(QStringLiteral("DEFTAX"), ftString, 1);
    defs.add(QStringLiteral("DEFCOMM"), ftString, 1);
    defs.add(QStringLiteral("BOOKINGNOKEY"), ftLargeint);
    defs.add(QStringLiteral("PAYTYPE"), ftInteger);
    defs.add(QStringLiteral("BOOKTYPEREF"), ftInteger);
    defs.add(QStringLiteral("PAYMENTNOMASK"), ftString, 80);
    defs.add(CurrCodeField, ftString, 3);
    // The currency type carries four decimals, just enough to hold a rate given in ten-thousandths
    // without rounding.
    defs.add(ConvRateField, ftCurrency);
    defs.add(QStringLiteral("CARDNO"), ftLargeint);
    defs.add(QStringLiteral("CARDSEALED"), ftString, 512);
    m_dsTPaymt.setFieldDefs(defs);
    m_dsTPaymt.createDataSet();
    // The counter is raised before it is used, so 0 here makes the next inserted row number 1.
    m_tPaymtNo = 0;
}

void TdmSelectPaymentClient::tPaymtAfterOpen()
{
    DataSet &ds = m_dsTPaymt;
    // What remains visible is the amount, the pay method and the masked number. A column added to
    // BuildTPaymtDataset shows up in grids unless it is listed here as well.
    for (const char *hidden : {"TPAYMTNO", "BOOKINGNO", "DATEPAID", "PAYMENTNO", "PAYMENTEXPIRE", "DEFCOMM", "DEFTAX",
                               "BOOKINGNOKEY", "PAYTYPE", "BOOKTYPEREF", "CONVRATE", "CURRCODE", "CARDNO",
                               "CARDSEALED"})
        ds.fieldByName(QString::fromLatin1(hidden)).setVisible(false);
    Field &amount = ds.fieldByName(Amount);
    Field &formOfPay = ds.fieldByName(FormOfPayField);
    Field &masked = ds.fieldByName(QStringLiteral("PAYMENTNOMASK"));
    // TPAYMTNO, defined first and hidden, keeps position 0; the visible columns follow in the
    // order amount, pay method, payment number.
    amount.setIndex(1);
    formOfPay.setIndex(2);
    masked.setIndex(3);

    formOfPay.setDisplayLabel(tr("Pay Method"));
    formOfPay.setAlignment(Qt::AlignLeft);
    formOfPay.setDisplayWidth(20);
    formOfPay.setOnGetText([](const Field &sender, QString &text, bool) {
        // Null is tested before the number is read, because 0 is a real form, Voucher.
        text = sender.isNull() ? QString() : FormOfPayText(sender.asInteger());
    });
    masked.setDisplayLabel(tr("Payment No."));
    masked.setDisplayWidth(35);
    amount.setDisplayLabel(tr("Pay Amount"));
    amount.setDisplayWidth(20);
    amount.setOnGetText([](const Field &sender, QString &text, bool) {
        text = sender.isNull() ? QString() : AmountText(sender.asCurrency());
    });
}

// The filter comes first, so the row count is that of this booking and decides whether anything is
// written. A new row gets its TPAYMTNO from the insert hook; an edited one keeps the number it
// has.
bool TdmSelectPaymentClient::DefaultTPaymt(qint64 BookingNo, int FormOfPay, const QString &PayNo,
                                           const QString &CurrCode, const QString &AgencyCurrCode,
                                           const QDateTime &PayDate, const QDateTime &ExpireDate, Currency PayAmt,
                                           qint64 ConvRate, bool IsNew, bool ShowForeignCurr,
                                           const CardTypePrefixes &CCCodeLookupList, const PlannedCard &Card)
{
    DataSet &ds = m_dsTPaymt;
    BookingFilter filter(ds, BookingNo);
    const int rows = ds.recordCount();
    // A new payment needs 0 rows and a change needs exactly 1. With two payments on the booking
    // both modes answer false and leave the rows untouched.
    if (IsNew ? rows != 0 : rows != 1)
        return false;
    if (IsNew)
        ds.append();
    else
        ds.edit();
    try {
        ds.fieldByName(BookingNoField).setAsLargeInt(BookingNo);
        ds.fieldByName(QStringLiteral("DATEPAID")).setAsDateTime(PayDate);
        ds.fieldByName(FormOfPayField).setAsInteger(FormOfPay);
        ds.fieldByName(QStringLiteral("PAYMENTNO")).setAsString(PayNo);
        // Other forms keep the masked number they had: a card changed to a check still shows it.
        if (FormOfPay == CreditCard || FormOfPay == CCMerchant)
            ds.fieldByName(QStringLiteral("PAYMENTNOMASK")).setAsString(MaskCardNumber(PayNo, CCCodeLookupList));
        ds.fieldByName(Amount).setAsCurrency(PayAmt);
        ds.fieldByName(QStringLiteral("PAYMENTEXPIRE")).setAsDateTime(ExpireDate);
        Field &card = ds.fieldByName(QStringLiteral("CARDNO"));
        // A key of 0 or less means no stored card. The field is cleared so that an edited row does
        // not keep the key of the card it named before.
        if (Card.CardNo > 0)
            card.setAsLargeInt(Card.CardNo);
        else
            card.clear();
        ds.fieldByName(QStringLiteral("CARDSEALED")).setAsString(Card.Sealed);
        ds.fieldByName(QStringLiteral("BOOKINGNOKEY")).setAsInteger(0);
        ds.fieldByName(QStringLiteral("PAYTYPE")).setAsInteger(0);
        ds.fieldByName(QStringLiteral("BOOKTYPEREF")).setAsInteger(1);
        // Without foreign currency the ConvRate and CurrCode arguments are ignored. The rate and
        // the code must follow the same switch, or a row would pair one currency with the rate of
        // another.
        ds.fieldByName(ConvRateField).setAsCurrency(ShowForeignCurr ? rateOf(ConvRate) : Currency::fromUnits(1));
        ds.fieldByName(CurrCodeField).setAsString(ShowForeignCurr ? CurrCode : AgencyCurrCode);
        ds.post();
    } catch (...) {
        // Takes the dataset out of its edit state and drops the half-written row before the filter
        // goes off and the error reaches the caller.
        ds.cancel();
        throw;
    }
    return true;
}

void TdmSelectPaymentClient::DeleteTPaymt(qint64 BookingNo)
{
    BookingFilter filter(m_dsTPaymt, BookingNo);
    // Each deletion shrinks the filtered set, so taking the first row again and again reaches the
    // end without stepping a cursor over deleted rows. A booking without payments is left at once.
    while (!m_dsTPaymt.isEmpty()) {
        m_dsTPaymt.first();
        m_dsTPaymt.deleteRow();
    }
}

void TdmSelectPaymentClient::DeleteAllTPaymtRec()
{
    // Runs without a filter, so it empties the plan for every booking. The columns and the row
    // counter stay as they are.
    while (!m_dsTPaymt.isEmpty()) {
        m_dsTPaymt.first();
        m_dsTPaymt.deleteRow();
    }
}

void TdmSelectPaymentClient::UpdateTPaymtDate(const QDateTime &PayDate)
{
    DataSet &ds = m_dsTPaymt;
    forEachRow(ds, [&] {
        ds.edit();
        ds.fieldByName(QStringLiteral("DATEPAID")).setAsDateTime(PayDate);
        ds.post();
    });
}

bool TdmSelectPaymentClient::UpdateTPaymtAmount(qint64 BookingNo, Currency PayAmt)
{
    DataSet &ds = m_dsTPaymt;
    BookingFilter filter(ds, BookingNo);
    // With no payment or several it is unclear which row should take the amount, so nothing is
    // changed.
    if (ds.recordCount() != 1)
        return false;
    ds.first();
    ds.edit();
    ds.fieldByName(Amount).setAsCurrency(PayAmt);
    ds.post();
    return true;
}

void TdmSelectPaymentClient::UpdateTPaymtConvRate(qint64 BookingNo, qint64 ConvRate)
{
    DataSet &ds = m_dsTPaymt;
    BookingFilter filter(ds, BookingNo);
    forEachRow(ds, [&] {
        ds.edit();
        // A ConvRate of 13500 is stored as 1.35. AMOUNT and CURRCODE keep their values.
        ds.fieldByName(ConvRateField).setAsCurrency(rateOf(ConvRate));
        ds.post();
    });
}

bool TdmSelectPaymentClient::BookingHasPaymt(qint64 BookingNo)
{
    BookingFilter filter(m_dsTPaymt, BookingNo);
    return !m_dsTPaymt.isEmpty();
}

Currency TdmSelectPaymentClient::CalculateTPaymtTotal(qint64 BookingNo)
{
    DataSet &ds = m_dsTPaymt;
    BookingFilter filter(ds, BookingNo);
    // An empty booking is told apart from one whose payments add up to 0, so callers must test for
    // -1 before using the result in a sum.
    if (ds.isEmpty())
        return Currency::fromUnits(-1);
    Currency total;
    forEachRow(ds, [&] { total += ds.fieldByName(Amount).asCurrency(); });
    return total;
}

bool TdmSelectPaymentClient::HasNonCCPayment(qint64 BookingNo)
{
    DataSet &ds = m_dsTPaymt;
    BookingFilter filter(ds, BookingNo);
    // Stops at the first row of another form; a booking without payments answers false.
    for (ds.first(); !ds.eof(); ds.next()) {
        if (ds.fieldByName(FormOfPayField).asInteger() != CreditCard)
            return true;
    }
    return false;
}

void TdmSelectPaymentClient::GetResDefaultPay(qint64 BookingNo, int &DefFOP, QString &DefCCCheckNo)
{
    // Both outputs are reset before the count is checked, so values the caller passed in do not
    // survive an early return.
    DefFOP = -1;
    DefCCCheckNo.clear();
    DataSet &ds = m_dsTPaymt;
    BookingFilter filter(ds, BookingNo);
    if (ds.recordCount() != 1)
        return;
    ds.first();
    DefFOP = ds.fieldByName(FormOfPayField).asInteger();
    DefCCCheckNo = ds.fieldByName(QStringLiteral("PAYMENTNO")).asString();
}

Currency TdmSelectPaymentClient::GetVoucherPaymnt()
{
    DataSet &ds = m_dsTPaymt;
    Currency total;
    // No filter is set, so vouchers of all bookings are added; the result is 0 when there are
    // none.
    forEachRow(ds, [&] {
        if (ds.fieldByName(FormOfPayField).asInteger() == Voucher)
            total += ds.fieldByName(Amount).asCurrency();
    });
    return total;
}

// Works in three steps: reset the paid sums, run the query for the res card, then add each payment
// to the totals row of its currency. The caller's dataset is edited in place and its cursor is
// moved.
void TdmSelectPaymentClient::GetRescardPayments(qint64 RescardNo, bool ResTrackForeignCurr,
                                                const QString &AgencyCurrCode, DataSet &cdsRescardTot)
{
    DataSet &tot = cdsRescardTot;
    const QString paid = QStringLiteral("PAIDINV");
    // PAIDINV is built up by adding, so without this reset a second call would count the payments
    // twice. OPENINV is rewritten only on rows that receive a payment.
    forEachRow(tot, [&] {
        tot.edit();
        tot.fieldByName(paid).setAsLargeInt(0);
        tot.post();
    });

    PrepareQuery();
    ParamByName(QStringLiteral("RESCARD_LINKNO")).setAsLargeInt(RescardNo);
    DataSet &rows = GetMainQueryDataset();
    // Set up before the query runs, so the rows are also closed when RunQuery throws.
    CloseAtEnd closeRows(rows);
    RunQuery();

    // The handles are taken once, after the query has run, and then read whichever row is current.
    const FieldHandle paidAmount = rows.fieldHandle(QStringLiteral("AMOUNT"));
    const FieldHandle convRate = rows.fieldHandle(QStringLiteral("CONVRATE"));
    const FieldHandle payConvRate = rows.fieldHandle(QStringLiteral("PAYCONVRATE"));
    const FieldHandle convCurrency = rows.fieldHandle(QStringLiteral("CONVCURRCODE"));
    const FieldHandle convTotalFare = rows.fieldHandle(QStringLiteral("CONVTOTALFARE"));
    for (rows.first(); !rows.eof(); rows.next()) {
        // A payment counts as it was paid: at its own rate, or as paid when the booking has none.
        auto computed = [&] {
            const Currency paid = paidAmount.asAmount();
            // The booking's CONVRATE only decides whether to convert; the factor is PAYCONVRATE. A
            // payment of 100.00 at 13500 gives 10000 x 13500 / 10000 = 13500 cents, or 135.00. The
            // 128-bit product cannot overflow before the division.
            return convRate.asLargeInt() <= 0
                ? paid
                : Currency::fromCents(DivideRoundedHalfEven(__int128(payConvRate.asLargeInt()) * paid.toCents(), 10000));
        };
        QString currency;
        Currency amount;
        const QString bookingCurrency = convCurrency.asString();
        if (ResTrackForeignCurr && !bookingCurrency.isEmpty()) {
            currency = bookingCurrency;
            amount = convTotalFare.asAmount();
        } else {
            // Without currency tracking the code is empty and matches only a totals row whose
            // CURRCODE reads as empty.
            currency = ResTrackForeignCurr ? AgencyCurrCode : QString();
            amount = computed();
        }

        // Searches from the top for each payment and stops at the first match, so a payment is
        // added to one row at most.
        for (tot.first(); !tot.eof(); tot.next()) {
            if (tot.fieldByName(CurrCodeField).asString() != currency)
                continue;
            tot.edit();
            Field &paidInv = tot.fieldByName(paid);
            paidInv.setAsAmount(paidInv.asAmount() + amount);
            // Recomputed after every addition from the new PAIDINV. With INVLESSCOMMT 500 and
            // payments of 200 and 100 it goes to 300 and then 200.
            tot.fieldByName(QStringLiteral("OPENINV"))
                .setAsAmount(tot.fieldByName(QStringLiteral("INVLESSCOMMT")).asAmount() - paidInv.asAmount());
            tot.post();
            break;
        }
    }
}

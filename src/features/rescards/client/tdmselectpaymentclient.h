#pragma once

#include "client/tdmbaselocaldsprovider.h"
#include "data/cardnumbers.h"
#include "data/currency.h"
#include "data/dataset/dataset.h"

#include <QDateTime>

/**
 * A card a planned payment names without its whole number: CARDNO, the key of
 * one of the client's stored cards, or CARDSEALED, a typed number as the
 * server sealed it. PAYMENTNO and PAYMENTNOMASK then hold the mask.
 */
struct PlannedPaymentCard
{
    qint64 CardNo = 0;
    QString Sealed;
};

/**
 * The payments an invoice screen plans for the bookings of a res card before
 * anything is saved (the in-memory dataset dsTPaymt, ordered by BOOKINGNO),
 * and the payments already recorded against the res card's bookings, added
 * per currency to the res card's totals.
 *
 * Amounts are hundredths of the currency unit carried with four decimals
 * (Currency), so that a computed part of a hundredth is kept exactly;
 * conversion rates are given as whole ten-thousandths (13500 is 1.35) and
 * kept in CONVRATE as the rate itself. Every operation on one booking filters
 * the dataset on it and switches the filter off again, also after a failure.
 *
 * In-process only; not entered in the class registry.
 */
class TdmSelectPaymentClient : public TDMBaseLocalDSProvider
{
public:
    /// Forms of payment (FORMOFPAY).
    enum PayForm : int { Voucher = 0, Cash = 1, Check = 2, CreditCard = 3, CCMerchant = 5, DebitCard = 6 };

    explicit TdmSelectPaymentClient(TDMAppServerClient *ParamDMAppServerClient);

    QString ClassName() const override { return QStringLiteral("TdmSelectPaymentClient"); }
    std::unique_ptr<TdmBaseDataSnap> CreateLocalAppServer() const override;

    DataSet &dsTPaymt() { return m_dsTPaymt; }
    /// The text a form of payment is shown as; empty for an unknown one.
    static QString FormOfPayText(int formOfPay);
    /// An AMOUNT as shown: the nearest whole hundredth (halves to even) as "#,##0.00" of the unit.
    static QString AmountText(Currency amount);

    using PlannedCard = PlannedPaymentCard;

    /// Rebuilds dsTPaymt empty; the row numbers start again at 1.
    void BuildTPaymtDataset();
    /**
     * Writes the booking's payment: with `IsNew` a new row when the booking
     * has none, else the booking's only row. Card forms (credit card, CC
     * merchant) also get the masked number. With `ShowForeignCurr` the row
     * takes `CurrCode` and `ConvRate`, else the agency's currency at 1.
     * Answers whether a row was written.
     */
    bool DefaultTPaymt(qint64 BookingNo, int FormOfPay, const QString &PayNo, const QString &CurrCode,
                       const QString &AgencyCurrCode, const QDateTime &PayDate, const QDateTime &ExpireDate,
                       Currency PayAmt, qint64 ConvRate, bool IsNew, bool ShowForeignCurr,
                       const CardTypePrefixes &CCCodeLookupList, const PlannedCard &Card = {});
    /// Deletes the booking's payments.
    void DeleteTPaymt(qint64 BookingNo);
    /// Deletes every payment.
    void DeleteAllTPaymtRec();
    /// Sets the date of every payment of every booking.
    void UpdateTPaymtDate(const QDateTime &PayDate);
    /// Sets the amount of the booking's only payment; false (nothing changed) unless it has exactly one.
    bool UpdateTPaymtAmount(qint64 BookingNo, Currency PayAmt);
    /// Sets the conversion rate of every payment of the booking.
    void UpdateTPaymtConvRate(qint64 BookingNo, qint64 ConvRate);
    bool BookingHasPaymt(qint64 BookingNo);
    /// The sum of the booking's payments; -1 when it has none.
    Currency CalculateTPaymtTotal(qint64 BookingNo);
    /// Whether the booking has a payment other than by credit card (a CC merchant payment counts as one).
    bool HasNonCCPayment(qint64 BookingNo);
    /// The form and number of the booking's only payment; -1 and empty unless it has exactly one.
    void GetResDefaultPay(qint64 BookingNo, int &DefFOP, QString &DefCCCheckNo);
    /// The sum of every voucher payment of every booking.
    Currency GetVoucherPaymnt();

    /**
     * Adds the payments recorded against res card `RescardNo` to PAIDINV of
     * the totals row of their currency (every PAIDINV first set to 0) and
     * sets OPENINV = INVLESSCOMMT - PAIDINV there. With `ResTrackForeignCurr`
     * a booking in a foreign currency adds its converted total fare to that
     * currency's row and any other payment counts in the agency's currency;
     * without it every payment counts on the row with the empty code. A
     * payment without a row of its currency is left out. `cdsRescardTot` is
     * the res card client's totals dataset (whole hundredths).
     */
    void GetRescardPayments(qint64 RescardNo, bool ResTrackForeignCurr, const QString &AgencyCurrCode,
                            DataSet &cdsRescardTot);

private:
    void tPaymtAfterOpen();

    DataSet m_dsTPaymt;
    qint64 m_tPaymtNo = 0;
};

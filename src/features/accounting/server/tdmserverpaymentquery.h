#pragma once

#include "server/tdmserverbasequery.h"
#include "remote/remotemethodcatalogue.h"

#include <QString>

/**
 * Finds payments by payment-level criteria and by the invoices and bookings
 * they pay, one row per payment with its payee. A search by an applied
 * invoice, booking, invoice number or invoice client reads the pay details
 * and runs DISTINCT, so a payment on two invoices is listed once.
 *
 * Card-type payments (pay methods 3, 5 and 7) keep only a masked number
 * beside the cipher; a card-number search compares their deciphered number
 * (the database's card functions, with the agency key bound as bytes: the
 * query log shows only its size) and every other payment's number as stored.
 *
 * Every list a request may send (pay types, pay methods, profile types) and
 * the back-office user's branch and bank lists are parsed into numbers or
 * checked against the fixed codes and bound; a bad item is refused.
 */
class TdmServerPaymentQuery : public TdmServerBaseQuery
{
public:
    void CreateVelorFieldDefs(TVelorFieldDefs &fieldDefs) override;
    void AddParamDefs(TVelorParamDefs &paramDefs, bool noChildDefs) override;
    QString PrepareQuery() override;

    /**
     * Whether the receipt of the payment may be printed again: only when it
     * is applied to at least one invoice as a whole, and every such invoice
     * is a voucher invoice ("V").
     */
    bool AllowReprintReceipt(qint64 paymentNo);

private:
    void addPaymentConditions();
    void addCardCondition();
    bool given(const QString &name);
    bool isSet(const QString &name);
    qint64 number(const QString &name);
    /// "column in (...)" (or "=") over a comma list of whole numbers from `min` to `max`, each bound.
    bool addNumberList(const QString &column, const QString &paramName, qint64 min, qint64 max);
    /// The bound list "(:a,:b)" of a comma list of keys; "Invalid list value: " for an item that is none.
    QString boundKeyList(const QString &text, const QString &stem);
};

// How other workstations reach the module.
inline const RemoteClassDeclaration TdmServerPaymentQueryRemoteClass{{
    .serverModule = "TdmServerPaymentQuery",
    .clientModule = "TDMLocalPaymentQuery",
    .clientBase = "TDMLocalBaseQuery",
    .sharedSet = "TdmServerBaseQuery"}};

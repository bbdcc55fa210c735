#pragma once

#include "features/accounting/server/vqzinvoiceprintmethods.h"
#include "server/tdmserverbasedataset.h"

#include <QString>

/**
 * Reads back-office invoices for their reprint: each invoice with its client, address and
 * branch, nested below it the bookings (with their segments and user-defined values) and the
 * client payments applied to it (with the card approval entries of each payment).
 *
 * Invoices are chosen by InvoiceNoList (a comma list of invoice keys; when given no other
 * invoice filter applies) or by the issue-date, key and number ranges, types, voided state,
 * branch, group, client or client group and open state. Voided bookings are left out unless
 * PrintVoids is set; UDIDList names the user-defined fields read for the bookings.
 *
 * Every statement is limited to the session's agency and to the branches the login may see;
 * a login without the right to view invoices, or res cards, is refused before anything is read. The two
 * lists reach the statements only as bound whole numbers; any other content is refused
 * before the first statement runs. Card numbers are answered masked to their last four
 * characters and the enciphered columns are never read. With logView every invoice read
 * gets a "View"/"Reprint" change-log row.
 */
class TdmServerVQZInvoicePrint : public TdmServerBaseDataset
{
public:
    QString ClassName() const override { return QStringLiteral("TdmServerVQZInvoicePrint"); }

    void CreateVelorFieldDefs(TVelorFieldDefs &fieldDefs) override;
    void AddParamDefs(TVelorParamDefs &paramDefs, bool noChildDefs) override;
    QString PrepareQuery() override;
    void ExecuteMainQuery() override;
    /// One "View"/"Reprint" change-log row per invoice read, when the request asks for it.
    void AfterGetData() override;

    /// The message of a list that is not whole numbers separated by commas.
    static QString InvalidListMessage();

private:
    bool given(const QString &name);
    bool isTrue(const QString &name);
    /// The WHERE conditions of the invoices asked for (after the base's reset).
    void addInvoiceConditions();
    QString bookingCondition();
    QString whereClause() const;
    void runLevel(const QString &sql, const QStringList &detailLevels);
    void maskCardNumbers();
};

#pragma once

#include <QString>

class TKSPlusSQLGenerator;
class TProfGenInfoTabBuffer2;
class TTravelHistoryTabBuffer2;

/**
 * The travel history tab's joins, criteria and sub-selects (see
 * TTravelHistoryTabBuffer2 for the two join forms), and the client sales
 * total and top-X join.
 */
class TravelHistoryTabSql
{
public:
    explicit TravelHistoryTabSql(const TTravelHistoryTabBuffer2 &tab) : m_tab(tab) {}

    /// The plain form's joins; nothing (false) unless the filter type is 1.
    bool BuildFromJoin1b(TKSPlusSQLGenerator &g, const QString &profPrefix, const QString &invoicePrefix,
                         const QString &bookingPrefix, const QString &travCatPrefix, const QString &travTypePrefix,
                         const QString &agtBkgPrefix, const QString &bookingVendorPrefix, const QString &udidPrefix,
                         bool forceInvoice, bool forceBooking, bool forceTravCat, bool forceTravType,
                         const TProfGenInfoTabBuffer2 *genInfo) const;
    /// The level-3 form: joins or sub-selects by role, its criteria and the client-sales join.
    bool BuildFromJoin3(TKSPlusSQLGenerator &g, const QString &profPrefix, const QString &invoicePrefix,
                        const QString &bookingPrefix, const QString &travCatPrefix, const QString &travTypePrefix,
                        const QString &agtBkgPrefix, const QString &bookingVendorPrefix, const QString &udidPrefix,
                        bool forceInvoice, bool forceBooking, bool forceTravCat, bool forceTravType,
                        const TProfGenInfoTabBuffer2 *genInfo) const;
    /// The level-3 criteria; false (nothing added) for filter type 0.
    bool BuildWhere(TKSPlusSQLGenerator &g, const QString &profPrefix, const QString &invoicePrefix,
                    const QString &bookingPrefix, const QString &travCatPrefix, const QString &agtBkgPrefix,
                    const QString &bookingVendorPrefix, const QString &udidPrefix,
                    const TProfGenInfoTabBuffer2 *genInfo) const;
    /// The plain form's criteria; false (nothing added) for filter type 0.
    bool BuildWhere1b(TKSPlusSQLGenerator &g, const QString &profPrefix, const QString &invoicePrefix,
                      const QString &bookingPrefix, const QString &travCatPrefix, const QString &agtBkgPrefix,
                      const QString &bookingVendorPrefix, const QString &udidPrefix,
                      const TProfGenInfoTabBuffer2 *genInfo) const;
    /// The client sales or commission total on the alias <invoicePrefix>_CT; false when it does not apply.
    bool BuildClientSalesTotal(TKSPlusSQLGenerator &g, const QString &profPrefix, const QString &invoicePrefix,
                               const QString &bookingPrefix, const QString &travCatPrefix,
                               const QString &agtBkgPrefix, const TProfGenInfoTabBuffer2 *genInfo) const;
    /// One correlated sub-select over the profile's history (z_ aliases), as one line.
    QString BuildHistorySubSelect(const QString &profPrefix, const TProfGenInfoTabBuffer2 *genInfo,
                                  bool minForm) const;

private:
    struct Aliases
    {
        QString p, i, b, ab, u;
    };
    bool addCriteria(TKSPlusSQLGenerator &g, const Aliases &a, bool level3) const;
    QString invoiceTotalsSubSelect(const Aliases &a, bool level3, const TProfGenInfoTabBuffer2 *genInfo) const;
    bool bookingJoinNeeded(bool forceBooking) const;
    bool invoiceJoinNeeded() const;

    const TTravelHistoryTabBuffer2 &m_tab;
};

#pragma once

#include "client/tdmbaselocaldsprovider.h"

#include <QList>
#include <QString>

/// What one run of the mailing-label address query asks for.
struct MergeLabelRequest
{
    QList<qint64> profileNos;
    /// Travelers that limit the traveler rows (one profile's label); empty: every traveler.
    QList<qint64> passengerNos;
    /// "0" primary or the secondary address of the month, "1" primary, "2" bill-to, "3" ship-to, "5" alternate.
    QString addrType = QStringLiteral("1");
    /// "JAN1" ... "DEC12", for address kind "0".
    QString month;
    bool travelers = false;
    bool phone = false;
    bool fax = false;
    bool email = false;
    bool marketingOnly = false;
    int sortBy = 0;
};

/**
 * The mailing-label address query (TdmMergeLabelServer): one row per label in
 * the main dataset, with the columns the label composer reads.
 */
class TdmMergeLabelClient : public TDMBaseLocalDSProvider
{
public:
    using TDMBaseLocalDSProvider::TDMBaseLocalDSProvider;

    QString ClassName() const override { return QStringLiteral("TdmMergeLabelClient"); }
    std::unique_ptr<TdmBaseDataSnap> CreateLocalAppServer() const override;

    /// Runs the query for `request`; answers the rows (the main dataset, on its first row).
    DataSet &GetAddresses(const MergeLabelRequest &request);
};

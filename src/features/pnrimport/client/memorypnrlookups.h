#pragma once

#include "features/pnrimport/client/tpnrimport.h"

#include <QHash>
#include <QSet>
#include <QString>

/**
 * The look-ups of an import run over a booking held in memory alone (the
 * parse benchmark, the parser fuzzing): city and airline names and vendors
 * from tables filled beforehand. A vendor not in the table is taken as it
 * came, without a profile number; a code in `cancelled` answers as the agent
 * cancelling the vendor choice.
 */
class MemoryPnrLookups final : public PnrImportLookups
{
public:
    struct Vendor
    {
        qint64 number = 0;
        QString name;
        int commission = 0; ///< hundredths of a percent
    };

    QHash<QString, QString> cities;
    QHash<QString, QString> airlines;
    QHash<QString, Vendor> vendors;
    QSet<QString> cancelled;
    /// The interface IDs asked for, in order.
    QStringList asked;

    QString CityName(const QString &cityCode) const override { return cities.value(cityCode); }
    QString AirlineName(const QString &interfaceID) const override { return airlines.value(interfaceID); }
    bool FindVendor(TVendorInfo &info, bool byInterfaceID, bool tryPhone) override;
};

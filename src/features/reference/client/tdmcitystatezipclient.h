#pragma once

#include "features/reference/client/lookupproviderclient.h"
#include "features/reference/client/rowschangewatch.h"
#include "util/lookuplist.h"

#include <QHash>

/**
 * The cached postal code module the address editors read: the values to
 * offer for city, state, postal code and country, and the city, state and
 * country of a postal code.
 *
 * Each list holds the values of its column that are not blank, as stored,
 * sorted ignoring case, with texts equal but for case once. The lists and
 * the postal code index are made from the rows on their first read after a
 * load or a change of the rows; a look-up never moves the main dataset's
 * cursor.
 */
class TdmCityStateZipClient : public LookupProviderClient
{
public:
    explicit TdmCityStateZipClient(TDMAppServerClient *ParamDMAppServerClient);
    ~TdmCityStateZipClient() override;

    QString ClassName() const override { return QStringLiteral("TdmCityStateZipClient"); }
    std::unique_ptr<TdmBaseDataSnap> CreateLocalAppServer() const override;

    /// Runs the query; the lists and the index follow the new rows. A failed load leaves no rows.
    void LoadCityStateZips();

    const LookupList &CityItemList();
    const LookupList &StateItemList();
    const LookupList &ZipItemList();
    const LookupList &CountryItemList();

    /**
     * The city, state and country of the first row (in the loaded order)
     * whose ZIP is exactly `Zip`; three empty texts when the code is blank or
     * no row has it.
     */
    void GetZipInfo(QString &City, QString &State, QString &Country, const QString &Zip);
    /// Appends a row with the next temporary key and answers the key; the row stays in insert state.
    qint64 InsertCityStateZip();

protected:
    void RebuildLists() override;

private:
    struct Place
    {
        QString city;
        QString state;
        QString country;
    };
    enum ListId { Cities, States, Zips, Countries, ListCount };

    const LookupList &list(ListId id);
    void buildLists();

    RowsChangeWatch m_indexWatch;
    RowsChangeWatch m_listWatch;
    QHash<QString, Place> m_places;
    LookupList m_lists[ListCount];
};

#pragma once

#include "features/reference/client/rowschangewatch.h"
#include "features/reference/client/tdmlocalcitycode.h"
#include "util/lookuplist.h"

#include <QHash>

#include <utility>
#include <vector>

/**
 * The cached city module the editors, PNR import and the tax look-up read:
 * loaded once (LoadCities), it answers code and name look-ups from memory.
 *
 * Look-ups compare ignoring letter case through hash indexes on the
 * upper-cased value, made from the loaded rows on the first look-up after a
 * load or a change of the rows; they never move the main dataset's cursor.
 * Of several rows with the searched value, the first in the loaded order
 * whose answer is not blank wins; answers are trimmed. A code type narrows
 * the search to the rows of that type ('A' air, 'R' rail; given in any case);
 * an empty one searches every row.
 *
 * CityNamesList and CityCodesList hold the distinct names and codes of all
 * types, sorted ignoring case; texts added to them later that equal one
 * already there (ignoring case) are left out. They are made from the rows on
 * their first read after a load.
 */
class TdmCityClient : public TDMLocalCityCode
{
public:
    explicit TdmCityClient(TDMAppServerClient *ParamDMAppServerClient);
    ~TdmCityClient() override;

    QString ClassName() const override { return QStringLiteral("TdmCityClient"); }

    /// Runs the query; the lists and indexes follow the new rows. A failed load leaves no rows.
    void LoadCities();

    const LookupList &CityNamesList();
    const LookupList &CityCodesList();
    /// Copies CityCodesList into `CityCode` and CityNamesList into `City`, each only when its texts differ.
    void PopulateCity(LookupList &CityCode, LookupList &City);

    QString LookUpCityCodeByCityName(const QString &CityName, const QString &CodeType);
    QString LookUpCityNameByCityCode(const QString &CityCode, const QString &CodeType);
    QString LookUpCityCodeByAirCityName(const QString &CityName);
    QString LookUpCityCodeByRailCityName(const QString &CityName);
    QString LookUpCityNameByAirCityCode(const QString &CityCode);
    QString LookUpCityNameByRailCityCode(const QString &CityCode);
    /// Every distinct name of the cities with code `CityCode` (of `CodeType` when given), in the loaded order.
    QStringList CityNamesOfCode(const QString &CityCode, const QString &CodeType);

    /**
     * The province (StateCountry, as stored) of a city in Canada: by code
     * when `CityCode` is not empty (a city whose country is blank counts as
     * Canadian), else by name; of the first such row in the loaded order.
     * Empty when none matches.
     */
    QString CanadianProvinceOfCity(const QString &CityCode, const QString &CityName);

    /**
     * Appends a row with the next temporary key and CodeType 'A' and answers
     * the key; the row stays in insert state for the caller.
     */
    qint64 InsertCity();

private:
    /// Values by the upper-cased searched value: over every row, and by the stored code type.
    struct Index
    {
        QHash<QString, QString> any;
        // A handful of types ('A', 'R'): a short list compares faster than a hash of them.
        std::vector<std::pair<QString, QHash<QString, QString>>> byType;

        QString find(const QString &value, const QString &codeType) const;
        QHash<QString, QString> &ofType(const QString &codeType);
    };

    void buildIndexes();
    void buildLists();
    void ensureIndexes()
    {
        if (m_indexWatch.changed())
            buildIndexes();
    }

    RowsChangeWatch m_indexWatch;
    RowsChangeWatch m_listWatch;
    Index m_codeByName;
    Index m_nameByCode;
    QHash<QString, QString> m_provinceByCode;
    QHash<QString, QString> m_provinceByName;
    LookupList m_cityNames;
    LookupList m_cityCodes;
};

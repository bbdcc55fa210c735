/*
 * Serves the address editors with four value lists and a postal code index, both derived from the
 * main query dataset. A load or RebuildLists does not build them; it leaves the watches reporting
 * a change, and the next read does the work. Lists and index have a watch each, so reading a list
 * does not build the index. Each read first points its watch at the current main dataset and only
 * then asks whether anything changed.
 */
#include "features/reference/client/tdmcitystatezipclient.h"

#include "data/dataset/field.h"
#include "features/reference/model/referencecolumns.h"
#include "features/reference/model/referencetables.h"
#include "features/reference/server/tdmcitystatezipserver.h"

#include <QSet>

namespace CityStateZipCols = ReferenceTables::CityStateZipCols;
namespace CityCols = ReferenceTables::CityCols;

TdmCityStateZipClient::TdmCityStateZipClient(TDMAppServerClient *ParamDMAppServerClient)
    : LookupProviderClient(ParamDMAppServerClient, ReferenceTables::CityStateZip)
{
}

TdmCityStateZipClient::~TdmCityStateZipClient() = default;

std::unique_ptr<TdmBaseDataSnap> TdmCityStateZipClient::CreateLocalAppServer() const
{
    return std::make_unique<TdmCityStateZipServer>();
}

void TdmCityStateZipClient::LoadCityStateZips()
{
    Load();
}

void TdmCityStateZipClient::RebuildLists()
{
    // Marking is enough here, since list and GetZipInfo rebuild on demand; a caller that never
    // reads them pays nothing.
    m_indexWatch.markChanged();
    m_listWatch.markChanged();
}

const LookupList &TdmCityStateZipClient::list(ListId id)
{
    // In process the main dataset is the server module's, which exists once connected.
    m_listWatch.watch(GetMainQueryDataset());
    if (m_listWatch.changed())
        buildLists();
    return m_lists[id];
}

const LookupList &TdmCityStateZipClient::CityItemList()
{
    return list(Cities);
}

const LookupList &TdmCityStateZipClient::StateItemList()
{
    return list(States);
}

const LookupList &TdmCityStateZipClient::ZipItemList()
{
    return list(Zips);
}

const LookupList &TdmCityStateZipClient::CountryItemList()
{
    return list(Countries);
}

// One watch covers the four lists, so a change rebuilds them together, whichever was asked for.
// With a closed dataset they all end up empty.
void TdmCityStateZipClient::buildLists()
{
    m_listWatch.markCurrent();
    // The order must match ListId, because the same number picks the column here and the list in
    // m_lists.
    const ColumnName columns[ListCount] = {CityStateZipCols::CITY, CityStateZipCols::STATE, CityStateZipCols::ZIP,
                                           CityStateZipCols::COUNTRY};
    const DataSet &rows = GetMainQueryDataset();
    for (int id = 0; id < ListCount; ++id) {
        LookupList &target = m_lists[id];
        target = LookupList(Qt::CaseInsensitive);
        if (!rows.isActive())
            continue;
        // Equal texts (ignoring case) are dropped before the one sort, the first as stored kept.
        const Field &column = rows.fieldByName(columns[id]);
        QSet<QString> seen;
        for (int row = 0; row < rows.recordCount(); ++row) {
            const QString value = rows.valueAt(row, column).toString();
            if (value.trimmed().isEmpty())
                continue;
            // With "Austin" stored before "AUSTIN", both fold to "austin" and only "Austin" is
            // added.
            const QString folded = value.toCaseFolded();
            if (seen.contains(folded))
                continue;
            seen.insert(folded);
            target.add(value);
        }
        target.setSorted(true);
        target.setDuplicates(LookupList::Duplicates::Ignore);
    }
}

void TdmCityStateZipClient::GetZipInfo(QString &City, QString &State, QString &Country, const QString &Zip)
{
    // Clearing first makes every early return answer three empty texts. Zip is a reference read
    // after this point, so it must not be the same string object as one of the outputs.
    City.clear();
    State.clear();
    Country.clear();
    if (Zip.trimmed().isEmpty())
        return;
    m_indexWatch.watch(GetMainQueryDataset());
    if (m_indexWatch.changed()) {
        m_indexWatch.markCurrent();
        m_places.clear();
        const DataSet &rows = GetMainQueryDataset();
        if (rows.isActive()) {
            const Field &zip = rows.fieldByName(CityStateZipCols::ZIP);
            const Field &city = rows.fieldByName(CityCols::City);
            const Field &state = rows.fieldByName(CityStateZipCols::STATE);
            const Field &country = rows.fieldByName(CityStateZipCols::COUNTRY);
            const int count = rows.recordCount();
            m_places.reserve(count);
            for (int row = 0; row < count; ++row) {
                const QString key = rows.valueAt(row, zip).toString();
                // The first row with a code is kept; a plain insert would let a later row replace
                // it. Codes are filed exactly as stored, without trimming, so "12345 " and "12345"
                // are different keys.
                if (!m_places.contains(key))
                    m_places.insert(key, Place{rows.valueAt(row, city).toString(), rows.valueAt(row, state).toString(),
                                               rows.valueAt(row, country).toString()});
            }
        }
    }
    const auto found = m_places.constFind(Zip);
    if (found == m_places.constEnd())
        return;
    City = found->city;
    State = found->state;
    Country = found->country;
}

qint64 TdmCityStateZipClient::InsertCityStateZip()
{
    return InsertRow();
}

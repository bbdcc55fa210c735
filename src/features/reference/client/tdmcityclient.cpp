/*
 * Answers city code, city name and Canadian province look-ups from hash indexes over the loaded
 * rows, and offers the distinct names and codes as lists. LoadCities only runs the query and marks
 * both watches changed; the next indexed look-up then rebuilds through ensureIndexes, and the next
 * list read through buildLists. The watches are separate because building the lists must not make
 * the indexes look current, or the reverse. CityNamesOfCode and InsertCity bypass both structures
 * and work on the main dataset itself.
 */
#include "features/reference/client/tdmcityclient.h"

#include "data/dataset/field.h"
#include "features/reference/client/lookupkey.h"
#include "features/reference/model/referencecolumns.h"

#include <QSet>

namespace CityCols = ReferenceTables::CityCols;

namespace {

const QString CityField = CityCols::City;
const QString CityNameField = CityCols::CityName;
const QString CodeTypeField = CityCols::CodeType;
const QString CountryField = CityCols::CountryCode;
const QString ProvinceField = CityCols::StateCountry;
const QString Air = QStringLiteral("A");
const QString Rail = QStringLiteral("R");
const QString Canada = QStringLiteral("CA");

/// The distinct values of `column` in the loaded rows, sorted ignoring case; equal texts added later are left out.
void fillDistinct(LookupList &list, const DataSet &rows, const Field &column)
{
    list = LookupList(Qt::CaseInsensitive);
    // The set compares exactly, so "Paris" and "PARIS" both stay in the list although it sorts
    // ignoring case.
    QSet<QString> seen;
    const int count = rows.recordCount();
    seen.reserve(count);
    QStringList values;
    for (int row = 0; row < count; ++row) {
        QString value = rows.valueAt(row, column).toString();
        if (!seen.contains(value)) {
            seen.insert(value);
            values.append(std::move(value));
        }
    }
    for (const QString &value : std::as_const(values))
        list.add(value);
    // Sorting once after the fill spares an ordered insert per value. Ignoring duplicates is
    // switched on last, so it governs later additions and not the case variants added above.
    list.setSorted(true);
    list.setDuplicates(LookupList::Duplicates::Ignore);
}

} // namespace

// A code type without an entry in byType finds nothing; there is no fallback to the rows of other
// types. A key that is not there gives an empty string as well, because QHash::value then returns
// a default value.
QString TdmCityClient::Index::find(const QString &value, const QString &codeType) const
{
    if (codeType.isEmpty())
        return any.value(upperLookupKey(value));
    const QString type = upperLookupKey(codeType);
    for (const auto &[stored, values] : byType) {
        if (stored == type)
            return values.value(upperLookupKey(value));
    }
    return {};
}

// Creates an empty hash for a type met for the first time. The returned reference points into the
// vector, so use it at once: a later call that adds another type may move the elements.
QHash<QString, QString> &TdmCityClient::Index::ofType(const QString &codeType)
{
    for (auto &[stored, values] : byType) {
        if (stored == codeType)
            return values;
    }
    return byType.emplace_back(codeType, QHash<QString, QString>()).second;
}

TdmCityClient::TdmCityClient(TDMAppServerClient *ParamDMAppServerClient)
    : TDMLocalCityCode(ParamDMAppServerClient)
    , m_indexWatch(MainCDS())
    , m_listWatch(MainCDS())
{
}

TdmCityClient::~TdmCityClient() = default;

void TdmCityClient::LoadCities()
{
    RunQueryForLookups();
    m_indexWatch.markChanged();
    m_listWatch.markChanged();
}

void TdmCityClient::buildIndexes()
{
    m_codeByName = {};
    m_nameByCode = {};
    m_provinceByCode.clear();
    m_provinceByName.clear();
    // Marked before the rows are checked, so a closed dataset leaves empty indexes that count as
    // current and are not rebuilt on every look-up.
    m_indexWatch.markCurrent();
    const DataSet &rows = MainCDS();
    if (!rows.isActive())
        return;
    const Field &code = rows.fieldByName(CityField);
    const Field &name = rows.fieldByName(CityNameField);
    const Field &type = rows.fieldByName(CodeTypeField);
    const Field &country = rows.fieldByName(CountryField);
    const Field &province = rows.fieldByName(ProvinceField);
    const int count = rows.recordCount();
    m_codeByName.any.reserve(count);
    m_nameByCode.any.reserve(count);
    // In the loaded order, keeping the first row with an answer under each key.
    auto file = [](Index &index, const QString &key, const QString &codeType, const QString &answer) {
        // A blank answer is not filed, which leaves the key free for a later row: with LON/blank
        // followed by LON/London, LON finds London.
        if (answer.isEmpty())
            return;
        // QHash::insert replaces an existing value, so without this test the last row would win
        // instead of the first.
        if (!index.any.contains(key))
            index.any.insert(key, answer);
        QHash<QString, QString> &ofType = index.ofType(codeType);
        if (!ofType.contains(key))
            ofType.insert(key, answer);
    };
    for (int row = 0; row < count; ++row) {
        const QString codeValue = rows.valueAt(row, code).toString();
        const QString nameValue = rows.valueAt(row, name).toString();
        const QString typeValue = rows.valueAt(row, type).toString();
        const QString codeKey = upperLookupKey(codeValue);
        const QString nameKey = upperLookupKey(nameValue);
        file(m_codeByName, nameKey, typeValue, codeValue.trimmed());
        file(m_nameByCode, codeKey, typeValue, nameValue.trimmed());

        const QString countryValue = rows.valueAt(row, country).toString();
        // A blank country counts as Canadian only in the search by code. A row with YYZ, Toronto,
        // no country and ON answers ON for YYZ, but Toronto needs a row stored as CA. A blank
        // province is filed too, so the first matching row decides even when it has none.
        if (countryValue.isEmpty() || countryValue == Canada) {
            if (!m_provinceByCode.contains(codeKey))
                m_provinceByCode.insert(codeKey, rows.valueAt(row, province).toString());
        }
        if (countryValue == Canada && !m_provinceByName.contains(nameKey))
            m_provinceByName.insert(nameKey, rows.valueAt(row, province).toString());
    }
}

void TdmCityClient::buildLists()
{
    m_listWatch.markCurrent();
    const DataSet &rows = MainCDS();
    if (!rows.isActive()) {
        m_cityNames = LookupList(Qt::CaseInsensitive);
        m_cityCodes = LookupList(Qt::CaseInsensitive);
        return;
    }
    fillDistinct(m_cityNames, rows, rows.fieldByName(CityNameField));
    fillDistinct(m_cityCodes, rows, rows.fieldByName(CityField));
}

const LookupList &TdmCityClient::CityNamesList()
{
    if (m_listWatch.changed())
        buildLists();
    return m_cityNames;
}

const LookupList &TdmCityClient::CityCodesList()
{
    if (m_listWatch.changed())
        buildLists();
    return m_cityCodes;
}

void TdmCityClient::PopulateCity(LookupList &CityCode, LookupList &City)
{
    auto copyWhenDifferent = [](const LookupList &source, LookupList &target) {
        // Leaves an unchanged target untouched. Only the texts are compared, so a difference in
        // the objects alone does not cause a copy.
        if (target.texts() == source.texts())
            return;
        target.clear();
        for (const LookupList::Item &item : source)
            target.add(item.text, item.object);
    };
    copyWhenDifferent(CityCodesList(), CityCode);
    copyWhenDifferent(CityNamesList(), City);
}

QString TdmCityClient::LookUpCityCodeByCityName(const QString &CityName, const QString &CodeType)
{
    ensureIndexes();
    return m_codeByName.find(CityName, CodeType);
}

QString TdmCityClient::LookUpCityNameByCityCode(const QString &CityCode, const QString &CodeType)
{
    ensureIndexes();
    return m_nameByCode.find(CityCode, CodeType);
}

QString TdmCityClient::LookUpCityCodeByAirCityName(const QString &CityName)
{
    return LookUpCityCodeByCityName(CityName, Air);
}

QString TdmCityClient::LookUpCityCodeByRailCityName(const QString &CityName)
{
    return LookUpCityCodeByCityName(CityName, Rail);
}

QString TdmCityClient::LookUpCityNameByAirCityCode(const QString &CityCode)
{
    return LookUpCityNameByCityCode(CityCode, Air);
}

QString TdmCityClient::LookUpCityNameByRailCityCode(const QString &CityCode)
{
    return LookUpCityNameByCityCode(CityCode, Rail);
}

// Scans the rows because the index keeps a single name per code and type. Names that differ only
// in case count as one, and the first spelling met is returned.
QStringList TdmCityClient::CityNamesOfCode(const QString &CityCode, const QString &CodeType)
{
    QStringList names;
    const DataSet &rows = MainCDS();
    if (!rows.isActive() || CityCode.trimmed().isEmpty())
        return names;
    const QString key = upperLookupKey(CityCode);
    const QString type = upperLookupKey(CodeType);
    const Field &code = rows.fieldByName(CityField);
    const Field &name = rows.fieldByName(CityNameField);
    const Field &codeType = rows.fieldByName(CodeTypeField);
    for (int row = 0, count = rows.recordCount(); row < count; ++row) {
        if (upperLookupKey(rows.valueAt(row, code).toString()) != key)
            continue;
        if (!type.isEmpty() && upperLookupKey(rows.valueAt(row, codeType).toString()) != type)
            continue;
        const QString found = rows.valueAt(row, name).toString().trimmed();
        if (!found.isEmpty() && !names.contains(found, Qt::CaseInsensitive))
            names << found;
    }
    return names;
}

QString TdmCityClient::CanadianProvinceOfCity(const QString &CityCode, const QString &CityName)
{
    ensureIndexes();
    // A given code decides alone: without a match the answer is empty, even if the name would have
    // found a province.
    if (!CityCode.isEmpty())
        return m_provinceByCode.value(upperLookupKey(CityCode));
    return m_provinceByName.value(upperLookupKey(CityName));
}

qint64 TdmCityClient::InsertCity()
{
    DataSet &rows = MainCDS();
    const qint64 key = AppendRowWithTempKey(rows, CityCols::CityNo);
    // This sets the field on the row just appended, so it must follow the append.
    rows.fieldByName(CodeTypeField).setAsString(Air);
    return key;
}

/*
 * Turns the rows of one query into six lists of airline and vendor codes and names, then
 * translates between code and name from those lists without another query. PrepareQuery comes
 * first, LoadProfileAirlines next and the look-ups after that; before a load they find nothing.
 * The PROFILENO stored with each entry is the only link between a code and its name, as the code
 * lists are set to be sorted and the name lists are not.
 */
#include "features/profiles/client/tdmselectprofileairlineclient.h"

#include "client/tdmappserverclient.h"
#include "data/dataset/field.h"
#include "features/profiles/model/profilescolumns.h"
#include "features/profiles/server/tdmselectprofileairlineserver.h"
#include "features/security/client/tdmclientdmfactory.h"

namespace ProfileCols = ProfilesTables::ProfileCols;

namespace {

/// The text in `targets` carrying the object of the entry of `texts` equal to `text`; empty when none.
QString translate(const LookupList &texts, const LookupList &targets, const QString &text)
{
    // The shared profile number joins the two lists: for a name stored with 42, the result is the
    // first entry of `targets` that also carries 42.
    const qsizetype found = texts.indexOf(text);
    if (found < 0)
        return {};
    const qsizetype target = targets.indexOfObject(texts.object(found));
    return target < 0 ? QString() : targets.at(target).text;
}

} // namespace

LookupList TdmSelectProfileAirlineClient::sortedUnique()
{
    // A code added twice keeps its first entry, and with it the first PROFILENO.
    LookupList list;
    list.setSorted(true);
    list.setDuplicates(LookupList::Duplicates::Ignore);
    return list;
}

std::unique_ptr<TdmBaseDataSnap> TdmSelectProfileAirlineClient::CreateLocalAppServer() const
{
    return std::make_unique<TdmSelectProfileAirlineServer>();
}

void TdmSelectProfileAirlineClient::PrepareQuery()
{
    TDMBaseLocalDSProvider::PrepareQuery();
    ParamByName(QStringLiteral("INCPROFILE")).setAsString(QStringLiteral("Y"));
}

void TdmSelectProfileAirlineClient::LoadProfileAirlines()
{
    RunQuery();
    // Clearing only after RunQuery leaves the former lists in place when the query throws.
    for (LookupList *list : {&m_airlineCodes, &m_airlineNames, &m_profCodes, &m_profNames, &m_combineAirlineCodes,
                             &m_combineAirlineNames})
        list->clear();
    DataSet &rows = GetMainQueryDataset();
    for (rows.first(); !rows.eof(); rows.next()) {
        const bool airline = rows.fieldByName(QStringLiteral("TAG")).asInteger() == 1;
        const QString code = rows.fieldByName(ProfileCols::InterfaceID).asString().trimmed();
        const QString name = rows.fieldByName(ProfileCols::Name).asString();
        const qint64 profileNo = rows.fieldByName(ProfileCols::ProfileNo).asLargeInt();
        // A row without a code reaches a name list only. A coded vendor row with airline number 0
        // goes to the vendor lists; with 5 it joins the combined ones as well.
        if (!code.isEmpty()) {
            (airline ? m_airlineCodes : m_profCodes).add(code, profileNo);
            if (airline || rows.fieldByName(ProfileCols::AirlineNo).asLargeInt() > 0) {
                m_combineAirlineCodes.add(code, profileNo);
                m_combineAirlineNames.add(name, profileNo);
            }
        }
        (airline ? m_airlineNames : m_profNames).add(name, profileNo);
    }
    rows.first();
}

QString TdmSelectProfileAirlineClient::GetInterfaceIDByName(const QString &aName)
{
    const QString code = translate(m_profNames, m_profCodes, aName);
    return code.isEmpty() ? translate(m_airlineNames, m_airlineCodes, aName) : code;
}

QString TdmSelectProfileAirlineClient::GetNameByInterfaceID(const QString &InterfaceID)
{
    const QString name = translate(m_profCodes, m_profNames, InterfaceID);
    return name.isEmpty() ? translate(m_airlineCodes, m_airlineNames, InterfaceID) : name;
}

void TdmSelectProfileAirlineClient::GetAirCodes(LookupList *Codes, LookupList *Names)
{
    if (Codes)
        *Codes = m_combineAirlineCodes;
    if (Names)
        *Names = m_combineAirlineNames;
}

TKSCache::Made MakeCachedSelectProfileAirline()
{
    auto module = CreateClientDM<TdmSelectProfileAirlineClient>(ProcessAppServerClient());
    module->PrepareQuery();
    module->LoadProfileAirlines();
    return TKSCache::made<TdmSelectProfileAirlineClient>(std::move(module));
}

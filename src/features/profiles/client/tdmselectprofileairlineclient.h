#pragma once

#include "client/tdmbaselocaldsprovider.h"
#include "client/tkscache.h"
#include "util/lookuplist.h"

/**
 * The airline pick list (dmSelectProfileAirline): the codes and names of the
 * agency's airline profiles and active vendor profiles in six lists, each
 * entry carrying its PROFILENO, and the translations between code and name.
 * A vendor profile counts as an airline only with an airline number above 0.
 */
class TdmSelectProfileAirlineClient : public TDMBaseLocalDSProvider
{
public:
    using TDMBaseLocalDSProvider::TDMBaseLocalDSProvider;

    QString ClassName() const override { return QStringLiteral("TdmSelectProfileAirlineClient"); }
    std::unique_ptr<TdmBaseDataSnap> CreateLocalAppServer() const override;

    /// Runs the query with the parameters as they stand ("INCPROFILE" 'Y' after a prepare) and rebuilds the lists.
    void LoadProfileAirlines();
    /// The code of a name (ignoring case): a vendor profile's first, else an airline's; empty when unknown.
    QString GetInterfaceIDByName(const QString &aName);
    /// The name of a code (ignoring case): a vendor profile's first, else an airline's; empty when unknown.
    QString GetNameByInterfaceID(const QString &InterfaceID);
    /// The codes of airlines and of vendor profiles that are airlines, and their names; each only when given.
    void GetAirCodes(LookupList *Codes, LookupList *Names);

    void PrepareQuery() override;

    const LookupList &AirlineCodes() const { return m_airlineCodes; }
    const LookupList &AirlineNames() const { return m_airlineNames; }
    const LookupList &ProfCodes() const { return m_profCodes; }
    const LookupList &ProfNames() const { return m_profNames; }

private:
    static LookupList sortedUnique();
    LookupList m_airlineCodes = sortedUnique();
    LookupList m_airlineNames;
    LookupList m_profCodes = sortedUnique();
    LookupList m_profNames;
    LookupList m_combineAirlineCodes = sortedUnique();
    LookupList m_combineAirlineNames;
};

/// The cache's airline pick list, made and loaded.
TKSCache::Made MakeCachedSelectProfileAirline();

#pragma once

#include "features/reference/client/lookupproviderclient.h"
#include "util/lookuplist.h"

/**
 * The kinds of occasion a profile keeps dates of (a birthday, a wedding) for
 * the session's agency, loaded once (LoadSpecialDateTypes). The item list
 * holds an empty entry with -1, then every description with its type number,
 * sorted and each description once, ignoring case.
 */
class TdmSpecialDateTypeClient : public LookupProviderClient
{
public:
    explicit TdmSpecialDateTypeClient(TDMAppServerClient *ParamDMAppServerClient);
    ~TdmSpecialDateTypeClient() override;

    QString ClassName() const override { return QStringLiteral("TdmSpecialDateTypeClient"); }
    std::unique_ptr<TdmBaseDataSnap> CreateLocalAppServer() const override;

    /// Runs the query and rebuilds the item list.
    void LoadSpecialDateTypes();
    const LookupList &SpecialDateTypesItemList() const { return m_types; }
    /// How many of the agency's occasion dates are of type `recno`; 0 when connected to an application server.
    qint64 NumberOfRecordsLinkedToSpecialDateType(qint64 recno);
    /// Appends a type row with a temporary key and answers the key.
    qint64 InsertSpecialDateType();

protected:
    void RebuildLists() override;

private:
    LookupList m_types;
};

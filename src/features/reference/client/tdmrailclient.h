#pragma once

#include "features/reference/client/lookupproviderclient.h"
#include "util/lookuplist.h"

#include <QHash>

/**
 * The rail carriers, loaded once (LoadRail). RailCodes holds every non-blank
 * code once (ignoring case), sorted, with its RAILNO; RailNames every name
 * with its RAILNO in the loaded order. A carrier's code and name are found
 * from each other ignoring case; a carrier without a listed code has none.
 */
class TdmRailClient : public LookupProviderClient
{
public:
    explicit TdmRailClient(TDMAppServerClient *ParamDMAppServerClient);
    ~TdmRailClient() override;

    QString ClassName() const override { return QStringLiteral("TdmRailClient"); }
    std::unique_ptr<TdmBaseDataSnap> CreateLocalAppServer() const override;

    /// Runs the query and rebuilds both lists, leaving the dataset on its first row.
    void LoadRail();
    const LookupList &RailCodes() const { return m_codes; }
    const LookupList &RailNames() const { return m_names; }
    /// The code of the carrier named `aName`; empty when the name is not listed or the carrier has no code.
    QString GetCodeByName(const QString &aName) const;
    /// The name of the carrier of `Code`; empty when the code is not listed.
    QString GetNameByCode(const QString &Code) const;

protected:
    void RebuildLists() override;

private:
    LookupList m_codes;
    LookupList m_names;
    // Upper-cased text to the first listed entry's position.
    QHash<QString, qsizetype> m_codeIndex;
    QHash<QString, qsizetype> m_nameIndex;
};

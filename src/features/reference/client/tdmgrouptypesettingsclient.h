#pragma once

#include "features/reference/client/lookupproviderclient.h"
#include "util/lookuplist.h"

/**
 * Whether a group field of a group type also takes free text, loaded once
 * (LoadGroupTypeSettings) and answered from memory. Administration screens
 * change ISFREEFLOW in the main dataset and apply; the invoice, payment, res
 * card and inventory types (5, 6, 8, 9) share one setting.
 */
class TdmGroupTypeSettingsClient : public LookupProviderClient
{
public:
    explicit TdmGroupTypeSettingsClient(TDMAppServerClient *ParamDMAppServerClient);

    QString ClassName() const override { return QStringLiteral("TdmGroupTypeSettingsClient"); }
    std::unique_ptr<TdmBaseDataSnap> CreateLocalAppServer() const override;

    /**
     * Runs the query and rebuilds GroupTypeSettingsList. The shared types all
     * read 'Y' when any of them is 'Y' in the database, else 'N'.
     */
    void LoadGroupTypeSettings();
    /// One entry per settings row: text ISFREEFLOW, object GROUPTYPE_LINKNO; empty until loaded.
    const LookupList &GroupTypeSettingsList() const { return m_settings; }
    /// True when the type's setting reads 'Y', and for a type without a settings row.
    bool GetGroupTypeIsFreeFlow(qint64 GroupTypeNo) const;

protected:
    void RebuildLists() override;

private:
    LookupList m_settings;
};

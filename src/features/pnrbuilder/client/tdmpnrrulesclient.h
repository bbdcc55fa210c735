#pragma once

#include "features/reference/client/lookupproviderclient.h"

/**
 * The PNR rules (TdmPNRRulesServer): every rule of every reservation system,
 * one table for all agencies. LoadPNRRules loads all rows and sets the grid's
 * columns; the rule editor filters the main dataset to one system, adds rows
 * with InsertPNRRule and saves with ApplyUpdates, where the server gives each
 * new row its RULEID_GEN key.
 */
class TdmPNRRulesClient : public LookupProviderClient
{
public:
    explicit TdmPNRRulesClient(TDMAppServerClient *ParamDMAppServerClient);

    static QString ServerModuleName() { return QStringLiteral("TdmPNRRulesServer"); }
    QString ClassName() const override { return QStringLiteral("TdmPNRRulesClient"); }
    std::unique_ptr<TdmBaseDataSnap> CreateLocalAppServer() const override;

    /// Loads every rule; the grid shows the field group (as the editor names it), the description and TRANSLATEFORMAT.
    void LoadPNRRules();
    /// A new row in insert state with the next temporary key, which it answers; the caller fills and posts it.
    qint64 InsertPNRRule() { return InsertRow(); }
    /**
     * Whether the rows shown (the editor filters them to one system) hold a
     * rule of the stored `fieldGroup` other than the current row: for a new
     * rule any such row counts, for an edited one only a row with another key.
     * The current row stays where it was. `crs` is not consulted.
     */
    bool RuleExists(const QString &crs, const QString &fieldGroup, bool isNew);
};

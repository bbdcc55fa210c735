#pragma once

#include "client/tdmbaselocaldsprovider.h"

/**
 * The dashboard settings of the agency as the dashboard and the settings form
 * read and save them (TdmDashSettingsServer): the main dataset holds the
 * agency's DASHSETTINGS rows (DASHSETTINGSNO, AGENCYBULLETIN, MODIFYDATETIME);
 * the first one is used.
 */
class TdmDashSettingsClient : public TDMBaseLocalDSProvider
{
public:
    explicit TdmDashSettingsClient(TDMAppServerClient *ParamDMAppServerClient);
    ~TdmDashSettingsClient() override;

    QString ClassName() const override { return QStringLiteral("TdmDashSettingsClient"); }
    QString GetServerModuleName() const override { return ServerModuleName(); }
    static QString ServerModuleName() { return QStringLiteral("TdmDashSettingsServer"); }
    std::unique_ptr<TdmBaseDataSnap> CreateLocalAppServer() const override;

    /// Runs the module's query: the agency's rows.
    void LoadDashSettings();
    /**
     * Appends a row keyed with the next temporary key, left in insert state
     * for the settings form to fill and apply (the server gives it a
     * generator key). Answers the temporary key.
     */
    qint64 InsertDashSetting();
};

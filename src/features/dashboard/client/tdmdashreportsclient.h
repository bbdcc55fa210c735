#pragma once

#include "client/tdmbaselocaldsprovider.h"

/**
 * The agency's dashboard reports as the dashboard settings window reads and
 * saves them (TdmDashReportsServer): the main dataset holds the agency's
 * DASHREPORTS rows (DESCRIPTION, REPORTPATH, ISDEFAULT, keyed by the hidden
 * DASHREPNO). Saving is the inherited ApplyUpdates.
 */
class TdmDashReportsClient : public TDMBaseLocalDSProvider
{
public:
    explicit TdmDashReportsClient(TDMAppServerClient *ParamDMAppServerClient);
    ~TdmDashReportsClient() override;

    QString ClassName() const override { return QStringLiteral("TdmDashReportsClient"); }
    QString GetServerModuleName() const override { return ServerModuleName(); }
    static QString ServerModuleName() { return QStringLiteral("TdmDashReportsServer"); }
    std::unique_ptr<TdmBaseDataSnap> CreateLocalAppServer() const override;

    /// Runs the module's query and sets the columns' captions and widths for a grid.
    void LoadDashReports();
    /**
     * Appends a row keyed with the next temporary key, left in insert state
     * for the caller to fill and post (the server gives it a generator key
     * on apply). Answers the temporary key.
     */
    qint64 InsertDashReport();
};

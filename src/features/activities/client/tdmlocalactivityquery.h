#pragma once

#include "client/tdmlocalbasequery.h"

/**
 * The activity list. Every activity row it loads gets the client-side columns
 * "ActDateTimeLocal" and "AlarmDateTimeLocal" filled in local time; these are
 * local edits and never go back to the server.
 *
 * In process it runs its own activity query server module
 * (TdmServerActivityQuery, named "TDMServerActivityQuery").
 */
class TDMLocalActivityQuery : public TDMLocalBaseQuery
{
public:
    explicit TDMLocalActivityQuery(TDMAppServerClient *ParamDMAppServerClient);

    QString ClassName() const override { return QStringLiteral("TDMLocalActivityQuery"); }
    static QString ServerModuleName() { return QStringLiteral("TDMServerActivityQuery"); }
    std::unique_ptr<TdmBaseDataSnap> CreateLocalAppServer() const override;

    /// The base run, then the local-time columns of the main dataset.
    void RunQuery() override;
    /// The base run, then the local-time columns of the refresh dataset.
    void RunRefreshQuery() override;

    /**
     * Fills the local-time columns of every timed activity row (non-null
     * "ActDateTime", "ActType_LinkNo" 0): an appointment's time is converted
     * from UTC to the local zone and its alarm set "AlarmMinOffset" minutes
     * earlier; a to-do's date is local already and is copied unshifted. Other
     * rows are left alone. Ends on the first row.
     */
    static void SetLocalDateTime(DataSet &Dataset);
};

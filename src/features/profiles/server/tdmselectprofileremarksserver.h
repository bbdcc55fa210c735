#pragma once

#include "server/tdmbasedsqueryprovider.h"
#include "remote/remotemethodcatalogue.h"

/**
 * The itinerary and invoice remarks of a set of profiles: one row per remark
 * and document kind it is set up for (a remark set up for no kind gives one
 * row with no kind), ordered by profile, sort number and remark. The request
 * parameter "RemarksProfileNos" is a comma list of profile numbers (empty:
 * profile 0); anything else is refused before the statement runs.
 */
class TdmSelectProfileRemarksServer : public TdmBaseDSQueryProvider
{
public:
    /// The column of the document kind a row applies to.
    static const QString RemarksTypeField;
    /// A row's fields but the document kind: the remark's columns and its profile's name.
    static void AddRemarkFields(FieldDefs &fieldDefs);

protected:
    void CreateFieldDefs(FieldDefs &fieldDefs) override;
    void CreateParams(Params &params) override;
    QString BuildQuerySQL() override;
};

// How other workstations reach the module.
inline const RemoteClassDeclaration TdmSelectProfileRemarksServerRemoteClass{{
    .serverModule = "TdmSelectProfileRemarksServer",
    .clientModule = "TdmSelectProfileRemarksClient",
    .clientBase = "TDMBaseLocalDSProvider",
    .sharedSet = "TdmBaseDSProvider"}};

#pragma once

#include "features/reference/server/lookupproviderserver.h"
#include "remote/remotemethodcatalogue.h"

/**
 * Whether a group field of each group type also takes free text: the rows of
 * GROUPTYPESETTINGS with their group type's number and name. The rows are
 * only ever modified; inserting raises "Group Type Settings Insertion Not
 * Allowed." and deleting "Group Type Settings Deletion Not Allowed.".
 *
 * The invoice, payment, res card and inventory group types (5, 6, 8, 9) share
 * one setting: changing one of them writes the same value to the other three
 * in the same apply, each of which must exist.
 */
class TdmGroupTypeSettingsServer : public LookupProviderServer
{
public:
    TdmGroupTypeSettingsServer();

    QString ClassName() const override { return QStringLiteral("TdmGroupTypeSettingsServer"); }

    /// True for the group types that share one free-flow setting.
    static bool SharesFreeFlow(qint64 groupTypeNo);

protected:
    void BeforeUpdateRecordHook(DataSet &sourceDS, DataSet &deltaDS, bool &applied, UpdateKind updateKind) override;
};

// How other workstations reach the module.
inline const RemoteClassDeclaration TdmGroupTypeSettingsServerRemoteClass{{
    .serverModule = "TdmGroupTypeSettingsServer",
    .clientModule = "TdmGroupTypeSettingsClient",
    .clientBase = "TDMBaseLocalDSProvider",
    .sharedSet = "TdmBaseDSUpdateProvider"}};

#pragma once

#include "remote/remotemethodcatalogue.h"
#include "server/settingsproviderserver.h"

/**
 * The agency's imprints on the partner publications (LUMRPUB), one row per
 * branch, agent (PSEUDOAGENT_LINKNO, 0 for the branch default) and
 * publication (LUMRPUBNAME_LINKNO, 1 to 7); no generator.
 *
 * Only the session's agency's rows are read, and every insert, update and
 * delete names the session's agency, so another agency's rows are neither
 * listed nor changed. The module applies the rows itself: each statement
 * must touch exactly one row, else "Error Inserting record", "Error Updating
 * record" or "Error Deleting record" ends the apply. An update is found by
 * the keys as loaded and written only while the row is stored as loaded; a
 * row whose key was changed on the client is refused ("Error Updating
 * record"), since an imprint changes its branch, agent or publication only by
 * a delete and an insert. An insert of a combination the agency has already
 * is refused with the duplicate message the entry dialog shows.
 *
 * Only an administrator saves (SettingsProviderServer). A delete by record
 * number is refused: a row has no number of its own.
 */
class TdmLumrPubServer : public SettingsProviderServer
{
public:
    QString ClassName() const override { return QStringLiteral("TdmLumrPubServer"); }
    QString GetTableName() const override;
    /// "BRANCH_LINKNO,PSEUDOAGENT_LINKNO,LUMRPUBNAME_LINKNO".
    QString GetPrimaryKeyFields() const override;

    /// "This Lumerra Custom Publication (Branch/Agent/Publication combination) already exists."
    static QString DuplicateMessage();

protected:
    void AfterCreateHook() override;
    void BeforeUpdateRecordHook(DataSet &sourceDS, DataSet &deltaDS, bool &applied, UpdateKind updateKind) override;
    void InternalDeleteRecord(qint64 recNo) override;

private:
    void insertRow(DataSet &delta);
    void updateRow(DataSet &delta);
};

// How other workstations reach the module.
inline const RemoteClassDeclaration TdmLumrPubServerRemoteClass{{
    .serverModule = "TdmLumrPubServer",
    .clientModule = "TdmLumrPubClient",
    .clientBase = "TDMBaseLocalDSProvider",
    .sharedSet = "TdmBaseDSUpdateProvider"}};

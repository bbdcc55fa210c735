#pragma once

#include "features/reference/server/lookupproviderserver.h"
#include "remote/remotemethodcatalogue.h"

/**
 * The logins users keep at supplier-connection providers (USERTIDEWIRE).
 * Request parameters USERPROFILENO (null or below 0: the provider's global
 * login, kept without a user) and TIDEWIRENO (null or below 0: every
 * provider). The login name, password and account number are stored only
 * enciphered with the agency key; the rows carry them deciphered in USERNAME,
 * TWPASSWORD and ACCOUNTNUMBER and never the stored bytes, and a save
 * enciphers them again. A user reads his own logins and the global ones and
 * writes only his own; another user's, and writing a global one, take an
 * administrator. Writes that do not touch exactly one row fail with "Error
 * Inserting record", "Error Updating record" or "Error Deleting record".
 */
class TdmUserTidewireServer : public LookupProviderServer
{
public:
    TdmUserTidewireServer();

    QString ClassName() const override { return QStringLiteral("TdmUserTidewireServer"); }

    /// The refusal of another user's logins.
    static QString OtherUsersRefusal();

protected:
    void CreateQueryParams(Params &params) override;
    void DSServerModuleCreate() override;
    void BeforeGetRecordsHook() override;
    void GetData(DataSet &dataSet, DataSet *sourceDataSet) override;
    void BeforeUpdateRecordHook(DataSet &sourceDS, DataSet &deltaDS, bool &applied, UpdateKind updateKind) override;
    QStringList UnansweredFields() const override;
    void InternalDeleteRecord(qint64 recNo) override;

private:
    /// Refuses unless the session may reach the logins of `owner` (null: the global ones) as `forWrite` says.
    void requireOwner(const QVariant &owner, bool forWrite) const;
    /// The user the stored row `key` belongs to, read in the apply's transaction.
    QVariant storedOwner(const QVariant &key);
    void encipherPlainFields(DataSet &delta) const;
};

// How other workstations reach the module.
inline const RemoteClassDeclaration TdmUserTidewireServerRemoteClass{{
    .serverModule = "TdmUserTidewireServer",
    .clientModule = "TdmUserTidewireClient",
    .clientBase = "TDMBaseLocalDSProvider",
    .sharedSet = "TdmBaseDSUpdateProvider"}};

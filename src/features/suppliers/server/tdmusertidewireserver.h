#pragma once

#include "features/reference/server/lookupproviderserver.h"
#include "remote/remotemethodcatalogue.h"

/**
 * The logins users keep at supplier-connection providers (USERTIDEWIRE).
 * Request parameters USERPROFILENO (null or below 0: the provider's global
 * login, kept without a user), TIDEWIRENO (null or below 0: every provider)
 * and PASSWORDKEY. The login name, password and account number are stored
 * only enciphered with the agency key; the rows carry the login name and
 * account number deciphered in USERNAME and ACCOUNTNUMBER and never the
 * stored bytes. The password is never answered in the clear: TWPASSWORD holds
 * it enciphered (hexadecimal) with PASSWORDKEY, the key of 32 hexadecimal
 * digits the workstation chose for that one request, and is null without
 * one. A save enciphers the plain values again; a change that does not set
 * TWPASSWORD keeps the stored password. A user reads and writes his own
 * logins; the global ones are read by an administrator or with the read
 * right on res cards (without, none are answered), and
 * another user's, and writing a global one, take an administrator. Writes that do not touch exactly one row fail with "Error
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
    /// The user the stored row belongs to, or its stored password bytes.
    enum class StoredColumn { Owner, Password };
    /// `column` of the stored row `key`, read in the apply's transaction; null when there is no such row.
    QVariant storedValue(const QVariant &key, StoredColumn column);
    void encipherPlainFields(DataSet &delta);
};

// How other workstations reach the module.
inline const RemoteClassDeclaration TdmUserTidewireServerRemoteClass{{
    .serverModule = "TdmUserTidewireServer",
    .clientModule = "TdmUserTidewireClient",
    .clientBase = "TDMBaseLocalDSProvider",
    .sharedSet = "TdmBaseDSUpdateProvider"}};

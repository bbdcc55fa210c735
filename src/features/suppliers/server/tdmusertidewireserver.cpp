#include "features/suppliers/server/tdmusertidewireserver.h"

#include "data/dataset/field.h"
#include "data/tbasedatabasedatamodule.h"
#include "data/userpermissions.h"
#include "features/security/server/securitycolumns.h"
#include "features/security/server/securitytables.h"
#include "server/parameterbinder.h"
#include "server/sessionrights.h"

#include <QCoreApplication>

#include <array>
#include <utility>

namespace UserTidewireCols = SecurityTables::UserTidewireCols;

namespace {

const QString UserProfileNoParam = QStringLiteral("USERPROFILENO");
const QString TidewireNoParam = QStringLiteral("TIDEWIRENO");

// Each secret as the rows carry it and as it is stored.
struct SecretColumn
{
    QString plain;
    QString enciphered;
};

std::array<SecretColumn, 3> secretColumns()
{
    return {{{QStringLiteral("USERNAME"), UserTidewireCols::username_Encrypt},
             {QStringLiteral("TWPASSWORD"), UserTidewireCols::password_Encrypt},
             {QStringLiteral("ACCOUNTNUMBER"), UserTidewireCols::accountNumber_Encrypt}}};
}

// A request number: null when absent or below 0, which the conditions read as "none given".
QVariant givenNumber(const Params &params, const QString &name)
{
    const Param *param = params.findParam(name);
    if (!param || param->isNull() || param->asLargeInt() < 0)
        return {};
    return param->asLargeInt();
}

template <typename Change>
void editRow(DataSet &rows, Change change)
{
    const bool startedEdit = rows.state() == DataSetState::Browse;
    if (startedEdit)
        rows.edit();
    change();
    if (startedEdit)
        rows.post();
}

} // namespace

TdmUserTidewireServer::TdmUserTidewireServer()
    : LookupProviderServer({.table = &SecurityTables::UserTidewire, .everyLoginWrites = true})
{
}

QString TdmUserTidewireServer::OtherUsersRefusal()
{
    return QCoreApplication::translate("TdmUserTidewireServer", "No permission to reach another user's supplier logins.");
}

void TdmUserTidewireServer::CreateQueryParams(Params &params)
{
    LookupProviderServer::CreateQueryParams(params);
    params.createParam(ftLargeint, UserProfileNoParam);
    params.createParam(ftLargeint, TidewireNoParam);
}

void TdmUserTidewireServer::DSServerModuleCreate()
{
    // The main statement is written for each request (BeforeGetRecordsHook).
    const QString columns = QStringLiteral("USERPROFILE_LINKNO=:USERPROFILE_LINKNO, TIDEWIRE_LINKNO=:TIDEWIRE_LINKNO, "
                                           "USERNAME_ENCRYPT=:USERNAME_ENCRYPT, PASSWORD_ENCRYPT=:PASSWORD_ENCRYPT, "
                                           "ACCOUNTNUMBER_ENCRYPT=:ACCOUNTNUMBER_ENCRYPT, MISC=:MISC");
    InsertQuery().setSql(QStringLiteral(
        "insert into USERTIDEWIRE (USERTIDEWIRENO, USERPROFILE_LINKNO, TIDEWIRE_LINKNO, USERNAME_ENCRYPT, "
        "PASSWORD_ENCRYPT, ACCOUNTNUMBER_ENCRYPT, MISC, AGENCY_LINKNO) values (:USERTIDEWIRENO, :USERPROFILE_LINKNO, "
        ":TIDEWIRE_LINKNO, :USERNAME_ENCRYPT, :PASSWORD_ENCRYPT, :ACCOUNTNUMBER_ENCRYPT, :MISC, :AGENCY_LINKNO)"));
    UpdateQuery().setSql(QStringLiteral("update USERTIDEWIRE set ") + columns
                         + QStringLiteral(" where USERTIDEWIRENO=:USERTIDEWIRENO and AGENCY_LINKNO=:AGENCY_LINKNO"));
    DeleteQuery().setSql(
        QStringLiteral("delete from USERTIDEWIRE where USERTIDEWIRENO=:USERTIDEWIRENO and AGENCY_LINKNO=:AGENCY_LINKNO"));
    // The user a login is kept for is one of the session's agency, as every served write's links are.
    InsertQuery().setWrites(SecurityTables::UserTidewire);
    UpdateQuery().setWrites(SecurityTables::UserTidewire);
}

void TdmUserTidewireServer::requireOwner(const QVariant &owner, bool forWrite) const
{
    const TBaseDatabaseDataModule &session = GetDatabaseDM();
    if (SessionRights::IsAdministrator(session))
        return;
    const bool own = !owner.isNull() && owner.toLongLong() == session.UserProfileNo();
    // Every user of the agency reads the global logins; only an administrator keeps them.
    if (own || (owner.isNull() && !forWrite))
        return;
    throw EInsertUpdatePermissionException(OtherUsersRefusal());
}

void TdmUserTidewireServer::BeforeGetRecordsHook()
{
    const QVariant user = givenNumber(SourceParams(), UserProfileNoParam);
    const QVariant provider = givenNumber(SourceParams(), TidewireNoParam);
    requireOwner(user, false);
    QString sql = QStringLiteral(
        "select USERTIDEWIRENO, USERPROFILE_LINKNO, TIDEWIRE_LINKNO, USERNAME_ENCRYPT, cast(null as varchar(80)) as "
        "USERNAME, PASSWORD_ENCRYPT, cast(null as varchar(80)) as TWPASSWORD, ACCOUNTNUMBER_ENCRYPT, "
        "cast(null as varchar(20)) as ACCOUNTNUMBER, MISC, AGENCY_LINKNO, CREATE_DBGUIDNO, CREATE_RECNO1, "
        "SYNCMODDATETIME from USERTIDEWIRE where AGENCY_LINKNO=:AGENCY_LINKNO");
    sql += user.isNull() ? QStringLiteral(" and USERPROFILE_LINKNO is null")
                         : QStringLiteral(" and USERPROFILE_LINKNO=:USERPROFILENO");
    if (!provider.isNull())
        sql += QStringLiteral(" and TIDEWIRE_LINKNO=:TIDEWIRENO");
    sql += QStringLiteral(" order by USERTIDEWIRENO");
    MainQuery().setSql(sql);
    LookupProviderServer::BeforeGetRecordsHook();
}

void TdmUserTidewireServer::GetData(DataSet &dataSet, DataSet *sourceDataSet)
{
    LookupProviderServer::GetData(dataSet, sourceDataSet);
    if (!dataSet.isActive())
        return;
    for (const SecretColumn &secret : secretColumns())
        DecryptFieldsOfDataset(dataSet, secret.enciphered, secret.plain);
    // The stored bytes stay on the server: a save enciphers the plain values again.
    for (dataSet.first(); !dataSet.eof(); dataSet.next())
        editRow(dataSet, [&] {
            for (const SecretColumn &secret : secretColumns())
                dataSet.fieldByName(secret.enciphered).clear();
        });
    dataSet.first();
}

QStringList TdmUserTidewireServer::UnansweredFields() const
{
    QStringList fields;
    for (const SecretColumn &secret : secretColumns())
        fields << secret.plain << secret.enciphered;
    return fields;
}

QVariant TdmUserTidewireServer::storedOwner(const QVariant &key)
{
    ServerQuery &read = QueryForText(QStringLiteral("StoredOwner"),
                                     QStringLiteral("select USERPROFILE_LINKNO from USERTIDEWIRE where "
                                                    "USERTIDEWIRENO=:USERTIDEWIRENO and AGENCY_LINKNO=:AGENCY_LINKNO"),
                                     ServerQuery::TransactionKind::ReadWrite);
    read.paramByName(QStringLiteral("USERTIDEWIRENO")).setValue(key);
    Binder().bindAgency(read.params());
    read.open(GetDatabaseDM());
    const QVariant owner = read.eof() ? QVariant() : read.result().field(0).value();
    read.close();
    return owner;
}

void TdmUserTidewireServer::encipherPlainFields(DataSet &delta) const
{
    const TBaseDatabaseDataModule &session = GetDatabaseDM();
    editRow(delta, [&] {
        for (const SecretColumn &secret : secretColumns()) {
            const QString plain = ParameterBinder::deltaValue(delta, secret.plain).toString();
            session.EncryptField(plain, delta.fieldByName(secret.enciphered));
        }
    });
}

void TdmUserTidewireServer::BeforeUpdateRecordHook(DataSet &sourceDS, DataSet &deltaDS, bool &applied,
                                                   UpdateKind updateKind)
{
    TdmBaseDSUpdateProvider::BeforeUpdateRecordHook(sourceDS, deltaDS, applied, updateKind);
    if (deltaDS.dataSetField())
        return;
    const QString key = UserTidewireCols::userTidewireNo;
    const QString owner = UserTidewireCols::userProfile_LinkNo;
    if (updateKind != UpdateKind::Insert)
        requireOwner(storedOwner(deltaDS.fieldByName(key).oldValue()), true);
    if (updateKind != UpdateKind::Delete)
        requireOwner(ParameterBinder::deltaValue(deltaDS, owner), true);

    switch (updateKind) {
    case UpdateKind::Insert: {
        if (deltaDS.fieldByName(key).asLargeInt() <= 0) {
            qint64 newKey = 0;
            AssignNewKey(deltaDS, SecurityTables::UserTidewire, {}, newKey);
        }
        encipherPlainFields(deltaDS);
        WriteDeltaRow(InsertQuery(), deltaDS, updateKind);
        return;
    }
    case UpdateKind::Modify:
        encipherPlainFields(deltaDS);
        WriteDeltaRow(UpdateQuery(), deltaDS, updateKind, key);
        return;
    case UpdateKind::Delete:
        WriteDeltaRow(DeleteQuery(), deltaDS, updateKind);
        return;
    }
}

void TdmUserTidewireServer::InternalDeleteRecord(qint64 recNo)
{
    requireOwner(storedOwner(recNo), true);
    LookupProviderServer::InternalDeleteRecord(recNo);
}

#include "features/security/server/tdmserveruserprofile.h"

#include "data/sessionconnection.h"
#include "data/sessionidentity.h"

#include "data/json/deltaroutines.h"
#include "data/rijndaelcipher.h"
#include "data/velorparamdefs.h"
#include "features/security/model/loginnamerules.h"
#include "features/security/model/securitycolumns.h"
#include "features/security/model/securitytables.h"
#include "features/security/server/securitychanges.h"
#include "features/settings/server/tdmservergroup.h"
#include "server/loginuserstore.h"
#include "server/sessionrights.h"
#include "server/userrights.h"

#include <QCoreApplication>
#include <QSet>

#include <algorithm>

namespace UserSecurityItemCols = SecurityTables::UserSecurityItemCols;
namespace UserProfileCols = SecurityTables::UserProfileCols;
namespace UserSecurityAgentsCols = SecurityTables::UserSecurityAgentsCols;
namespace PNRUserSettingsCols = SecurityTables::PNRUserSettingsCols;
namespace UserTidewireCols = SecurityTables::UserTidewireCols;

namespace {

const QString LoginNameParam = UserProfileCols::loginName;
const QString UserProfileNoParam = UserProfileCols::userProfileNo;
const QString NoPermissionsParam = QStringLiteral("noPermissions");

// Values kept enciphered at rest carry this mark; a value without it was stored in plain.
const QString AtRestMark = QStringLiteral("{ENC}");

void refuse(const QString &text)
{
    throw EVelorDatabasePasswordChangeException(text);
}

void addFlags(TVelorFieldDefs &defs, ColumnName name, TVelorFieldFlagsSet flags)
{
    TVelorFieldDef &def = *defs.FindField(name);
    def.SetFlags(def.Flags() | flags);
}

/// The declared link of a nested row to the user row it belongs to (its `key`).
void linkToUser(TVelorFieldDefs &defs, TVelorFieldDef &key)
{
    TVelorFieldDef &link = *defs.FindField(UserSecurityItemCols::userProfile_LinkNo);
    link.SetParentField(&key);
    link.SetFlags(link.Flags() | tffRequired | tffInsertOnly | tffFKField | tffNested);
}

/// The declared column `name` as a link to `field` of rows of `table`.
void linkToTable(TVelorFieldDefs &defs, ColumnName name, const char *table, const char *field)
{
    TVelorFieldDef &link = *defs.FindField(name);
    link.SetParentTableName(QLatin1String(table));
    link.SetParentFieldName(QLatin1String(field));
    link.SetFlags(link.Flags() | tffFKField);
}

} // namespace

TdmServerUserProfile::TdmServerUserProfile()
    : m_readQuery(CreateQuery(QStringLiteral("UserReadQuery"), ServerQuery::TransactionKind::ReadOnly))
{
}

bool TdmServerUserProfile::isAdministrator() const
{
    return SessionRights::IsAdministratorLevel(GetDatabaseDM().UserAuthorization());
}

// ---------------------------------------------------------------------------
// Definitions

void TdmServerUserProfile::CreateVelorFieldDefs(TVelorFieldDefs &fieldDefs)
{
    TdmServerBaseUpdateDataset::CreateVelorFieldDefs(fieldDefs);
    fieldDefs.SetTableAlias(QStringLiteral("UP"));
    fieldDefs.SetFlags(tdfInsert | tdfUpdate | tdfDelete);
    addDeclaredFields(fieldDefs, SecurityTables::UserProfile);
    TVelorFieldDef &key = *fieldDefs.FindField(UserProfileCols::userProfileNo);
    // The password of a new login reaches the database login and the hash, never the row.
    addFlags(fieldDefs, UserProfileCols::loginPassword, tffCustom | tffNoSelect);
    // The hashes and the count of failed checks are the login's: they never leave the server.
    for (ColumnName name :
         {UserProfileCols::currentPasswordHash, UserProfileCols::oldPasswordHash1, UserProfileCols::oldPasswordHash2,
          UserProfileCols::oldPasswordHash3, UserProfileCols::oldPasswordHash4, UserProfileCols::lastPswdHash1,
          UserProfileCols::lastPswdHash2, UserProfileCols::lastPswdHash3, UserProfileCols::lastPswdHash4,
          UserProfileCols::failedLoginCount})
        addFlags(fieldDefs, name, tffCustom | tffNoSelect | tffHidden);
    linkToTable(fieldDefs, UserProfileCols::KSPGroupSecurity_LinkNo, "GroupSecurity", "GroupSecurityNo");
    for (ColumnName name : {UserProfileCols::SMTP_Username_Encrypt, UserProfileCols::SMTP_Password_Encrypt})
        addFlags(fieldDefs, name, tffHidden | tffEncrypted);
    fieldDefs.FindField(UserProfileCols::enableSingleSignOn)->SetDefaultValue(QStringLiteral("0"));
    for (ColumnName name : {UserProfileCols::invoicePermissions, UserProfileCols::paymentPermissions,
                            UserProfileCols::profilePermissions, UserProfileCols::GLPermissions,
                            UserProfileCols::bankPermissions, UserProfileCols::branchPermissions}) {
        addFlags(fieldDefs, name, tffInsertOnly | tffHidden);
        fieldDefs.FindField(name)->SetDefaultValue(QStringLiteral("0"));
    }
    fieldDefs.Add(QStringLiteral("VQZEnabled"), ftInteger, tffReadOnly, {},
                  QStringLiteral("(select FieldIntValue from UserSecurityItem where "
                                 "UserProfile_LinkNo=UP.UserProfileNo and FieldNo1=5000)"));
    fieldDefs.AddString(QStringLiteral("SMTPAccountLogin"), 80, tffCalculated);
    fieldDefs.AddString(QStringLiteral("SMTPAccountPassword"), 80, tffCalculated);
    // Secrets are written, never read back: a load says only whether one is kept.
    fieldDefs.AddString(QStringLiteral("SMTPAccountPasswordSet"), 1, tffCalculated);
    fieldDefs.AddString(QStringLiteral("privLabWebPasswordSet"), 1, tffCalculated);

    TVelorFieldDefs &items = fieldDefs.AddChild(QStringLiteral("userSecurityItem"));
    items.SetTableAlias(QStringLiteral("US"));
    items.SetFlags(tdfInsert | tdfUpdate | tdfDelete);
    addDeclaredFields(items, SecurityTables::UserSecurityItem);
    linkToUser(items, key);
    for (ColumnName name :
         {UserSecurityItemCols::userProfile_LinkNo, UserSecurityItemCols::fieldNo1, UserSecurityItemCols::fieldNo2})
        addFlags(items, name, tffPKField);

    // The items of the user's security group, under the names of the user's own items.
    TVelorFieldDefs &groupItems = fieldDefs.AddChild(QStringLiteral("groupSecurityItem"));
    groupItems.SetTableName(SecurityTables::GroupSecurityItem.tableName());
    groupItems.SetTableAlias(QStringLiteral("GS"));
    groupItems.SetFlags(tdfReadOnly);
    TVelorFieldDef &groupUser = groupItems.AddRelation(UserSecurityItemCols::userProfile_LinkNo, key);
    groupUser.SetFlags(groupUser.Flags() | tffNoSelect);
    for (ColumnName name :
         {UserSecurityItemCols::fieldNo1, UserSecurityItemCols::fieldNo2, UserSecurityItemCols::fieldIntValue}) {
        groupItems.Add(name, SecurityTables::GroupSecurityItem.column(name).fieldType());
    }

    TVelorFieldDefs &agents = fieldDefs.AddChild(QStringLiteral("userSecurityAgents"));
    agents.SetTableAlias(QStringLiteral("UA"));
    agents.SetFlags(tdfInsert | tdfDelete);
    addDeclaredFields(agents, SecurityTables::UserSecurityAgents);
    addFlags(agents, UserSecurityAgentsCols::userProfile_LinkNo, tffPKField);
    linkToUser(agents, key);
    linkToTable(agents, UserSecurityAgentsCols::profile_LinkNo, "profile", "profileNo");
    addFlags(agents, UserSecurityAgentsCols::profile_LinkNo, tffPKField);
    agents.AddString(QStringLiteral("name"), 150, QString(), QStringLiteral("(select Name from PROFILE where PROFILENO=UA.PROFILE_LINKNO and AGENCY_LINKNO=UA.AGENCY_LINKNO)"));

    TVelorFieldDefs &pnr = fieldDefs.AddChild(QStringLiteral("PNRUserSettings"));
    pnr.SetTableAlias(QStringLiteral("PS"));
    addDeclaredFields(pnr, SecurityTables::PNRUserSettings);
    linkToUser(pnr, key);
    pnr.SetOnBeforeUpdateDataRow([this](DataSet &delta) { pnrRowBeforeUpdate(delta); });

    TVelorFieldDefs &tidewire = fieldDefs.AddChild(QStringLiteral("userTidewire"));
    tidewire.SetTableAlias(QStringLiteral("TW"));
    addDeclaredFields(tidewire, SecurityTables::UserTidewire);
    linkToUser(tidewire, key);
    linkToTable(tidewire, UserTidewireCols::tidewire_LinkNo, "tidewireProvider", "tidewireNo");
    for (ColumnName name : {UserTidewireCols::username_Encrypt, UserTidewireCols::password_Encrypt,
                            UserTidewireCols::accountNumber_Encrypt})
        addFlags(tidewire, name, tffHidden | tffEncrypted);
    tidewire.AddString(QStringLiteral("username"), 80, tffCalculated);
    tidewire.AddString(QStringLiteral("TWPassword"), 80, tffCalculated);
    tidewire.AddString(QStringLiteral("accountNumber"), 20, tffCalculated);
    tidewire.AddString(QStringLiteral("TWPasswordSet"), 1, tffCalculated);
    tidewire.SetOnBeforeUpdateDataRow([this](DataSet &delta) { tidewireRowBeforeUpdate(delta); });

    for (TVelorFieldDefs *rightsRows : {&items, &agents})
        rightsRows->SetOnBeforeProcessUpdates(
            [this](DataSet &delta, UpdateKind, TVelorFieldDefs &, bool &) { checkRightsItemWrite(delta); });
    fieldDefs.SetOnBeforeUpdateDataRow([this](DataSet &delta) { userRowBeforeUpdate(delta); });
    fieldDefs.SetOnBeforeProcessUpdates([this](DataSet &delta, UpdateKind updateKind, TVelorFieldDefs &, bool &) {
        checkUserWriteRights(delta, updateKind);
    });
    fieldDefs.SetOnAfterProcessUpdates([this](DataSet &delta, UpdateKind updateKind, TVelorFieldDefs &, bool &) {
        afterUserRowApplied(delta, updateKind);
    });
}

void TdmServerUserProfile::AddParamDefs(TVelorParamDefs &paramDefs, bool noChildDefs)
{
    TdmServerBaseUpdateDataset::AddParamDefs(paramDefs, noChildDefs);
    paramDefs.AddString(LoginNameParam);
    paramDefs.AddLargeInt(UserProfileNoParam);
    paramDefs.AddBoolean(NoPermissionsParam);
}

// ---------------------------------------------------------------------------
// Reading users

void TdmServerUserProfile::runNestedStatement(const QString &columns, const QString &from, const QStringList &where,
                                              const QString &detailLevel)
{
    const TVelorFieldDef *nested = VelorFieldDefs().FindField(detailLevel);
    const QString sql = QStringLiteral("select ") + columns + QStringLiteral(" from ") + from
        + QStringLiteral(" Where ") + where.join(QStringLiteral(" AND "));
    const bool allowCancel =
        !ParamIsNull(QStringLiteral("allowCancel")) && GetParamAsBoolean(QStringLiteral("allowCancel"));
    RunNestedQuery(sql, UserProfileCols::userProfileNo, false, allowCancel,
                   VelorFieldDefs().GetNonSelectFields() + u',' + nested->ChildDefs()->GetNonSelectFields(),
                   {detailLevel});
}

void TdmServerUserProfile::ExecuteMainQuery()
{
    const auto isMinusOne = [this](const QString &name) { return !ParamIsNull(name) && GetParamAsLargeInt(name) == -1; };
    if (isMinusOne(UserProfileNoParam) || isMinusOne(QStringLiteral("recNo")))
        return; // a new user is being prepared
    PrepareQuery();
    TBaseDatabaseDataModule &session = GetDatabaseDM();
    const bool administrator = isAdministrator();
    if (ParamIsNull(UserProfileNoParam)) {
        const QString loginName = ParamIsNull(LoginNameParam) ? QString() : GetParamAsString(LoginNameParam);
        if (!loginName.isEmpty()) {
            if (!administrator && loginName.compare(session.Username(), Qt::CaseInsensitive) != 0)
                return;
            Where().add(QStringLiteral("UP.LoginName=:loginName"));
        } else if (!administrator) {
            Where().add(QStringLiteral("UP.UserProfileNo=:")
                        + Where().values().add(QStringLiteral("OwnUserProfileNo"), session.UserProfileNo()));
        }
    } else {
        if (!administrator && GetParamAsLargeInt(UserProfileNoParam) != session.UserProfileNo())
            return;
        Where().add(QStringLiteral("UP.UserProfileNo=:userProfileNo"));
    }

    if (!ParamIsNull(NoPermissionsParam) && GetParamAsBoolean(NoPermissionsParam)) {
        LoadRecordByKey();
        withholdSecret(MainCDSQuery(), UserProfileCols::privLabWebPassword, QStringLiteral("privLabWebPasswordSet"));
        MainCDSQuery().first();
        return;
    }

    Where().add(QStringLiteral("UP.Agency_LinkNo=:AgencyNo"));
    const QStringList where = Where().conditions();
    const int appType = session.AppType();
    int low = 1;
    int high = 9999;
    if (appType == LoginProgram::BackOffice)
        low = 5000;
    else if (appType == LoginProgram::ThisProgram)
        high = 4999;
    const QString user = QStringLiteral("UserProfile UP ");
    runNestedStatement(GenerateColumnList() + u',' + GenerateColumnList(QStringLiteral("userSecurityItem")),
                       user + QStringLiteral("left join UserSecurityItem US on US.UserProfile_LinkNo=UP.UserProfileNo "
                                             "and US.FieldNo1 between %1 and %2")
                                  .arg(low)
                                  .arg(high),
                       where, QStringLiteral("userSecurityItem"));
    if (appType == LoginProgram::ThisProgram) {
        const QString userNo = QStringLiteral("UP.UserProfileNo,");
        runNestedStatement(userNo + GenerateColumnList(QStringLiteral("groupSecurityItem")),
                           user + QStringLiteral("join GroupSecurityItem GS on "
                                                 "GS.GroupSecurity_LinkNo=UP.KSPGroupSecurity_LinkNo"),
                           where, QStringLiteral("groupSecurityItem"));
        runNestedStatement(userNo + GenerateColumnList(QStringLiteral("userSecurityAgents")),
                           user + QStringLiteral("join UserSecurityAgents UA on UA.UserProfile_LinkNo=UP.UserProfileNo"),
                           where, QStringLiteral("userSecurityAgents"));
        runNestedStatement(userNo + GenerateColumnList(QStringLiteral("PNRUserSettings")),
                           user + QStringLiteral("join PNRUserSettings PS on PS.UserProfile_LinkNo=UP.UserProfileNo"),
                           where, QStringLiteral("PNRUserSettings"));
        // Supplier providers 2, 3 and 5 are never listed.
        runNestedStatement(userNo + GenerateColumnList(QStringLiteral("userTidewire")),
                           user + QStringLiteral("join UserTidewire TW on TW.UserProfile_LinkNo=UP.UserProfileNo and "
                                                 "(TW.Tidewire_LinkNo is null or TW.Tidewire_LinkNo not in (2,3,5))"),
                           where, QStringLiteral("userTidewire"));
    }

    DataSet &users = MainCDSQuery();
    if (appType == LoginProgram::ThisProgram) {
        DecryptFieldsOfDataset(users, UserProfileCols::SMTP_Username_Encrypt, QStringLiteral("SMTPAccountLogin"));
        withholdSecret(users, UserProfileCols::SMTP_Password_Encrypt, QStringLiteral("SMTPAccountPasswordSet"));
    }
    withholdSecret(users, UserProfileCols::privLabWebPassword, QStringLiteral("privLabWebPasswordSet"));
    for (users.first(); !users.eof(); users.next()) {
        DataSet pnr;
        pnr.setDataSetField(&users.fieldByName(QStringLiteral("PNRUserSettings")));
        decipherAtRest(pnr, PNRUserSettingsCols::CRSPassword);
        if (appType != LoginProgram::ThisProgram)
            continue;
        DataSet tidewire;
        tidewire.setDataSetField(&users.fieldByName(QStringLiteral("userTidewire")));
        DecryptFieldsOfDataset(tidewire, UserTidewireCols::username_Encrypt, QStringLiteral("username"));
        withholdSecret(tidewire, UserTidewireCols::password_Encrypt, QStringLiteral("TWPasswordSet"));
        DecryptFieldsOfDataset(tidewire, UserTidewireCols::accountNumber_Encrypt, QStringLiteral("accountNumber"));
    }
    users.first();
}

void TdmServerUserProfile::decipherAtRest(DataSet &rows, const QString &fieldName)
{
    Field &field = rows.fieldByName(fieldName);
    for (rows.first(); !rows.eof(); rows.next()) {
        const QString stored = field.asString();
        if (!stored.startsWith(AtRestMark))
            continue;
        rows.edit();
        field.setAsString(DecryptHexToString(stored.mid(AtRestMark.size()), GetDatabaseDM().CipherKey128()));
        rows.post();
    }
}

void TdmServerUserProfile::withholdSecret(DataSet &rows, const QString &fieldName, const QString &setFlagName)
{
    Field &field = rows.fieldByName(fieldName);
    Field &flag = rows.fieldByName(setFlagName);
    for (rows.first(); !rows.eof(); rows.next()) {
        rows.edit();
        flag.setAsString(field.asString().isEmpty() ? QStringLiteral("N") : QStringLiteral("Y"));
        field.clear();
        rows.post();
    }
}

void TdmServerUserProfile::AfterGetData()
{
    DataSet &rows = MainCDSQuery();
    if (!rows.isActive() || rows.isEmpty())
        return;
    if (ParamIsNull(QStringLiteral("logView")) || !GetParamAsBoolean(QStringLiteral("logView")))
        return;
    const qint64 userProfileNo = ParamIsNull(UserProfileNoParam) ? 0 : GetParamAsLargeInt(UserProfileNoParam);
    if (userProfileNo > 0)
        GetDatabaseDM().LogMsg(GetTableName().toUpper(), QStringLiteral("View"), userProfileNo, {}, {}, {}, {});
}

// ---------------------------------------------------------------------------
// Writing users

namespace {

// What a login may change of its own row: its password, its addresses and its personal settings.
const QSet<QString> &ownRowColumns()
{
    static const QSet<QString> columns = [] {
        QSet<QString> names;
        for (ColumnName name :
             {UserProfileCols::loginPassword, UserProfileCols::userProfEmail, UserProfileCols::agentEmail,
              UserProfileCols::title, UserProfileCols::countryCode, UserProfileCols::areaCode,
              UserProfileCols::defPhoneDesc, UserProfileCols::defFaxDesc, UserProfileCols::defEmailDesc,
              UserProfileCols::defWebDesc, UserProfileCols::defSocialMediaDesc, UserProfileCols::SMTPHostAddr,
              UserProfileCols::SMTPPort, UserProfileCols::SMTPLoginType, UserProfileCols::SMTP_Username_Encrypt,
              UserProfileCols::SMTP_Password_Encrypt, UserProfileCols::defSMTPMode, UserProfileCols::SMTPSecConn,
              UserProfileCols::defEmailClient, UserProfileCols::handOffSetting, UserProfileCols::KSPRemToEmailCal,
              UserProfileCols::defaultEmailSignature, UserProfileCols::privLabWebUserName,
              UserProfileCols::privLabWebPassword, UserProfileCols::KSPDefProfQuery, UserProfileCols::KSPDefActQuery,
              UserProfileCols::KSPDefResCardQuery, UserProfileCols::KSPDefInvenQuery, UserProfileCols::KSPDefIndProfTab,
              UserProfileCols::KSPDefComProfTab, UserProfileCols::KSPDefVenProfTab, UserProfileCols::KSPDefProvProfTab,
              UserProfileCols::KSPDefVenProvProfTab, UserProfileCols::KSPDefAgtProfTab,
              UserProfileCols::KSPDefOthProfTab, UserProfileCols::KSPDefManager})
            names.insert(name.toString().toUpper());
        // The account fields the row carries in plain while it is written.
        for (const char *name : {"SMTPAccountLogin", "SMTPAccountPassword"})
            names.insert(QString::fromLatin1(name).toUpper());
        return names;
    }();
    return columns;
}

const char ChangeLoginsRefusal[] = "No permission to change logins.";

} // namespace

void TdmServerUserProfile::checkUserWriteRights(DataSet &delta, UpdateKind updateKind)
{
    // A new login's level, group and access are rights as much as an existing login's.
    if (updateKind != UpdateKind::Delete)
        checkSecurityColumns(delta);
    if (updateKind == UpdateKind::Delete)
        refuseSysdbaDelete(delta);
    else if (updateKind == UpdateKind::Insert || DeltaFieldChanged(delta, UserProfileCols::loginName))
        checkLoginName(delta);
    // The database administrator and the agency's administrators keep the agency's logins; every other session
    // changes only its own login's own columns.
    TBaseDatabaseDataModule &session = GetDatabaseDM();
    if (SessionRights::IsDatabaseAdministrator(session))
        return;
    if (SecurityChanges::AdministersLogins(session)) {
        checkAgencyAdministratorWrite(delta, updateKind);
        return;
    }
    if (updateKind == UpdateKind::Insert || updateKind == UpdateKind::Delete)
        throw EInsertUpdatePermissionException(QStringLiteral("No permission to insert/delete users"));
    const QVariant key = ParameterBinder::deltaValue(delta, UserProfileCols::userProfileNo);
    const QVariant loaded = delta.fieldByName(UserProfileCols::userProfileNo).oldValue();
    const qint64 own = GetDatabaseDM().UserProfileNo();
    if (key.isNull() || key.toLongLong() != own || (!loaded.isNull() && loaded.toLongLong() != own))
        throw EUpdatePermissionException(QStringLiteral("No permission to update other users"));
    for (int i = 0; i < delta.fieldCount(); ++i) {
        const Field &field = delta.field(i);
        if (field.dataType() == ftDataSet || ownRowColumns().contains(field.fieldName().toUpper()))
            continue;
        if (DeltaFieldChanged(delta, field.fieldName()))
            throw EUpdatePermissionException(QString::fromLatin1(ChangeLoginsRefusal));
    }
}

QString TdmServerUserProfile::DoDeleteRecord(qint64 recNo)
{
    // Read in the delete's own transaction; the rules look at the row as its delete in an apply carries it.
    ServerQuery read(QStringLiteral("DeletedLogin"), ServerQuery::TransactionKind::ReadWrite);
    read.setSql(QStringLiteral("select LOGINNAME from USERPROFILE where USERPROFILENO=:USERPROFILENO and "
                               "AGENCY_LINKNO=:AGENCYNO"));
    read.paramByName(UserProfileCols::userProfileNo).setValue(recNo);
    read.paramByName(QStringLiteral("AGENCYNO")).setValue(GetDatabaseDM().AgencyNo());
    read.open(GetDatabaseDM());
    const QString loginName = read.eof() ? QString() : read.result().field(0).asString();
    read.close();
    FieldDefs shape;
    for (ColumnName name : {UserProfileCols::userProfileNo, UserProfileCols::loginName}) {
        const ColumnDecl &column = name.declaration();
        shape.add(column.columnName(), column.fieldType(), column.size);
    }
    DataSet rows;
    rows.setFieldDefs(shape);
    rows.createDataSet();
    rows.append();
    rows.fieldByName(UserProfileCols::userProfileNo).setAsLargeInt(recNo);
    rows.fieldByName(UserProfileCols::loginName).setAsString(loginName);
    rows.post();
    rows.mergeChangeLog();
    rows.first();
    rows.deleteRow();
    DataSet delta;
    delta.loadDelta(rows);
    delta.first();
    checkUserWriteRights(delta, UpdateKind::Delete);
    return TdmServerBaseUpdateDataset::DoDeleteRecord(recNo);
}

void TdmServerUserProfile::checkAgencyAdministratorWrite(DataSet &delta, UpdateKind updateKind)
{
    // The database administrator's login is its own to change, and no other login becomes one.
    TBaseDatabaseDataModule &session = GetDatabaseDM();
    const QVariant loaded = delta.fieldByName(UserProfileCols::userProfileNo).oldValue();
    if (updateKind == UpdateKind::Modify && !loaded.isNull()
        && SecurityChanges::IsDatabaseAdministratorRow(session, loaded.toLongLong()))
        throw EUpdatePermissionException(QStringLiteral("No permission to update other users"));
    if (updateKind == UpdateKind::Delete)
        return;
    const QString name = ParameterBinder::deltaValue(delta, UserProfileCols::loginName).toString().trimmed();
    const QVariant level = ParameterBinder::deltaValue(delta, UserProfileCols::authorization);
    if (IsSysdbaLogin(name) || name.compare(QLatin1String(DatabaseAdministratorLogin), Qt::CaseInsensitive) == 0
        || (!level.isNull() && level.toInt() != 0 && level.toInt() != 1))
        throw EInsertUpdatePermissionException(
            QCoreApplication::translate("SecurityChanges", SecurityChanges::Refusal));
}

void TdmServerUserProfile::refuseSysdbaDelete(DataSet &delta)
{
    const QVariant user = delta.fieldByName(UserProfileCols::userProfileNo).oldValue();
    ServerQuery read(QStringLiteral("SysdbaDelete"), ServerQuery::TransactionKind::ReadWrite);
    read.setSql(QStringLiteral("select count(*) from USERPROFILE where USERPROFILENO=:USERPROFILENO and "
                               "AGENCY_LINKNO=:AGENCYNO and (upper(LOGINNAME)='SYSDBA' or "
                               "(upper(LOGINNAME)=:ADMINLOGIN and AUTHORIZATION=2))"));
    read.paramByName(UserProfileCols::userProfileNo).setValue(user.toLongLong());
    read.paramByName(QStringLiteral("AGENCYNO")).setValue(GetDatabaseDM().AgencyNo());
    read.paramByName(QStringLiteral("ADMINLOGIN")).setValue(QString::fromLatin1(DatabaseAdministratorLogin));
    read.open(GetDatabaseDM());
    const bool sysdba = !read.eof() && read.result().field(0).asInteger() > 0;
    read.close();
    if (sysdba || delta.fieldByName(UserProfileCols::loginName).oldValue().toString().trimmed().toUpper()
                      == QStringLiteral("SYSDBA"))
        throw EInsertUpdatePermissionException(QStringLiteral("The SYSDBA login cannot be deleted."));
}

void TdmServerUserProfile::checkLoginName(DataSet &delta)
{
    const QString name = ParameterBinder::deltaValue(delta, UserProfileCols::loginName).toString();
    const QString refusal = LoginNameRules::Refusal(name);
    if (!refusal.isEmpty())
        throw EInsertUpdatePermissionException(refusal);
    // Unique in the agency whatever the case, the row itself aside.
    const QVariant own = delta.fieldByName(UserProfileCols::userProfileNo).oldValue();
    ServerQuery read(QStringLiteral("LoginNameUsed"), ServerQuery::TransactionKind::ReadWrite);
    read.setSql(QStringLiteral("select count(*) from USERPROFILE where upper(LOGINNAME)=:LOGINNAME and "
                               "AGENCY_LINKNO=:AGENCYNO and USERPROFILENO<>:OWNNO"));
    read.paramByName(UserProfileCols::loginName).setValue(name.trimmed().toUpper());
    read.paramByName(QStringLiteral("AGENCYNO")).setValue(GetDatabaseDM().AgencyNo());
    read.paramByName(QStringLiteral("OWNNO")).setValue(own.isNull() ? qint64(0) : own.toLongLong());
    read.open(GetDatabaseDM());
    const bool used = !read.eof() && read.result().field(0).asInteger() > 0;
    read.close();
    if (used)
        throw EInsertUpdatePermissionException(
            QCoreApplication::translate("LoginNameRules", LoginNameRules::ExistsText));
}

void TdmServerUserProfile::checkRightsItemWrite(DataSet &delta)
{
    // The rights of a login and the agents it acts for are given by those who keep the logins, SYSDBA's own
    // excepted.
    SecurityChanges::RequireLoginAdministrator(GetDatabaseDM());
    const QVariant user = delta.updateStatus() == UpdateStatus::Deleted
                              ? delta.fieldByName(UserSecurityItemCols::userProfile_LinkNo).oldValue()
                              : ParameterBinder::deltaValue(delta, UserSecurityItemCols::userProfile_LinkNo);
    if (!user.isNull())
        SecurityChanges::RefuseSysdbaRow(GetDatabaseDM(), user.toLongLong());
}

void TdmServerUserProfile::checkSecurityColumns(DataSet &delta)
{
    // A login's group, level and access decide its rights as much as its rights rows do.
    static constexpr ColumnName columns[] = {UserProfileCols::authorization, UserProfileCols::KSPEnabled,
                                             UserProfileCols::KSPGroupSecurity_LinkNo};
    const bool changed = std::any_of(std::begin(columns), std::end(columns), [&](ColumnName name) {
        return DeltaFieldChanged(delta, name);
    });
    if (!changed)
        return;
    SecurityChanges::RequireLoginAdministrator(GetDatabaseDM());
    const QVariant user = delta.fieldByName(UserProfileCols::userProfileNo).oldValue();
    if (!user.isNull())
        SecurityChanges::RefuseSysdbaRow(GetDatabaseDM(), user.toLongLong());
}

namespace {

// Enciphers the clear value of a row into its enciphered column when the client set or changed it.
void encipherChanged(TBaseDatabaseDataModule &session, DataSet &delta, const QString &clearName,
                     const QString &encryptedName)
{
    Field &clear = delta.fieldByName(clearName);
    if (delta.updateStatus() != UpdateStatus::Inserted && !DeltaFieldChanged(delta, clearName))
        return;
    // Loads never carry the secret: an empty one sent back means "keep the stored value".
    if (delta.updateStatus() != UpdateStatus::Inserted && clear.asString().isEmpty())
        return;
    if (delta.updateStatus() == UpdateStatus::Inserted && clear.isNull())
        return;
    session.EncryptField(clear.asString(), delta.fieldByName(encryptedName));
}

// A value kept enciphered in its own text column.
void encipherAtRest(TBaseDatabaseDataModule &session, DataSet &delta, const QString &name)
{
    Field &field = delta.fieldByName(name);
    if (delta.updateStatus() != UpdateStatus::Inserted && !DeltaFieldChanged(delta, name))
        return;
    const QString plain = field.asString();
    if (plain.isEmpty() || plain.startsWith(AtRestMark))
        return;
    field.setAsString(AtRestMark + EncryptStringToHex(plain, session.CipherKey128()));
}

// Runs `change` on the current delta row in edit mode.
template <typename Change>
void editRow(DataSet &delta, Change change)
{
    const bool startedEdit = delta.state() == DataSetState::Browse;
    if (startedEdit)
        delta.edit();
    change();
    if (startedEdit)
        delta.post();
}

} // namespace

void TdmServerUserProfile::userRowBeforeUpdate(DataSet &delta)
{
    if (delta.updateStatus() == UpdateStatus::Deleted)
        return;
    TBaseDatabaseDataModule &session = GetDatabaseDM();
    editRow(delta, [&] {
        if (delta.updateStatus() == UpdateStatus::Inserted) {
            Field &login = delta.fieldByName(UserProfileCols::loginName);
            login.setAsString(login.asString().toUpper());
            const QString password = delta.fieldByName(UserProfileCols::loginPassword).asString();
            if (session.EUAEnabled() || !session.AppUserName().isEmpty())
                CheckPasswordStrength(login.asString(), password, session.PasswordStrength());
            else if (password.isEmpty())
                refuse(QStringLiteral("Password Cannot Be Blank"));
        }
        encipherChanged(session, delta, QStringLiteral("SMTPAccountLogin"), UserProfileCols::SMTP_Username_Encrypt);
        encipherChanged(session, delta, QStringLiteral("SMTPAccountPassword"), UserProfileCols::SMTP_Password_Encrypt);
        keepStoredSecret(delta, UserProfileCols::privLabWebPassword);
        encipherAtRest(session, delta, UserProfileCols::privLabWebPassword);
    });
}

QStringList TdmServerUserProfile::WithheldColumns() const
{
    // Loads empty the secrets (withholdSecret) and decipher the CRS password; the rows hold neither as stored.
    return {UserProfileCols::privLabWebPassword, UserProfileCols::SMTP_Password_Encrypt,
            UserTidewireCols::password_Encrypt, PNRUserSettingsCols::CRSPassword};
}

void TdmServerUserProfile::keepStoredSecret(DataSet &delta, const QString &name)
{
    // Loads never carry the secret and the row is written whole: an empty one sent back keeps what is stored.
    Field &field = delta.fieldByName(name);
    if (delta.updateStatus() != UpdateStatus::Modified || !field.asString().isEmpty())
        return;
    ServerQuery read(QStringLiteral("StoredSecret"), ServerQuery::TransactionKind::ReadWrite);
    read.setSql(QStringLiteral("select PRIVLABWEBPASSWORD from USERPROFILE where USERPROFILENO=:USERPROFILENO and "
                               "AGENCY_LINKNO=:AGENCYNO"));
    read.paramByName(UserProfileCols::userProfileNo)
        .setValue(delta.fieldByName(UserProfileCols::userProfileNo).oldValue().toLongLong());
    read.paramByName(QStringLiteral("AGENCYNO")).setValue(GetDatabaseDM().AgencyNo());
    read.open(GetDatabaseDM());
    const QVariant stored = read.eof() ? QVariant() : read.result().field(0).value();
    read.close();
    field.setValue(stored);
}

void TdmServerUserProfile::tidewireRowBeforeUpdate(DataSet &delta)
{
    if (delta.updateStatus() == UpdateStatus::Deleted)
        return;
    TBaseDatabaseDataModule &session = GetDatabaseDM();
    editRow(delta, [&] {
        encipherChanged(session, delta, QStringLiteral("username"), UserTidewireCols::username_Encrypt);
        encipherChanged(session, delta, QStringLiteral("TWPassword"), UserTidewireCols::password_Encrypt);
        encipherChanged(session, delta, QStringLiteral("accountNumber"), UserTidewireCols::accountNumber_Encrypt);
    });
}

void TdmServerUserProfile::pnrRowBeforeUpdate(DataSet &delta)
{
    if (delta.updateStatus() == UpdateStatus::Deleted)
        return;
    editRow(delta, [&] { encipherAtRest(GetDatabaseDM(), delta, PNRUserSettingsCols::CRSPassword); });
}

void TdmServerUserProfile::afterUserRowApplied(DataSet &delta, UpdateKind updateKind)
{
    TBaseDatabaseDataModule &session = GetDatabaseDM();
    const Field &loginField = delta.fieldByName(UserProfileCols::loginName);
    const QString loginName = (updateKind == UpdateKind::Delete ? loginField.oldValue()
                                                                : ParameterBinder::deltaValue(loginField))
                                  .toString();
    const QString password = ParameterBinder::deltaValue(delta, UserProfileCols::loginPassword).toString();
    const Field &keyField = delta.fieldByName(UserProfileCols::userProfileNo);
    const qint64 userProfileNo
        = (updateKind == UpdateKind::Delete ? keyField.oldValue() : ParameterBinder::deltaValue(keyField)).toLongLong();
    // The database login is made once; the reset that stores the hash does not make it again.
    if (updateKind == UpdateKind::Insert) {
        session.AddModifyDBUser(loginName, password);
        InternalResetPassword(loginName, password, userProfileNo, false, false);
    } else if (updateKind == UpdateKind::Delete) {
        session.DeleteDBUser(loginName);
    } else if (DeltaFieldChanged(delta, UserProfileCols::loginPassword)) {
        InternalResetPassword(loginName, password, userProfileNo, false, true);
    }
    refreshCachedUserSettings(loginName);
}

void TdmServerUserProfile::refreshCachedUserSettings(const QString &loginName)
{
    LoginUserStore::ForgetCachedRows(GetDatabaseDM(), loginName);
}

// ---------------------------------------------------------------------------
// Passwords

void TdmServerUserProfile::CheckPasswordStrength(const QString &loginName, const QString &password, int strength)
{
    UserPasswords::CheckStrength(loginName, password, strength);
}

void TdmServerUserProfile::ValidatePassword(const QString &password, qint64 userProfileNo)
{
    UserPasswords(GetDatabaseDM()).CheckNotUsedBefore(password, userProfileNo);
}

QString TdmServerUserProfile::GeneratePassword()
{
    return UserPasswords::Generate();
}

void TdmServerUserProfile::InternalResetPassword(const QString &loginName, const QString &password,
                                                 qint64 userProfileNo, bool forceExpire, bool updateDBUser)
{
    UserPasswords(GetDatabaseDM()).Reset(loginName, password, userProfileNo, forceExpire, updateDBUser);
}

void TdmServerUserProfile::ResetPassword(const QString &newPassword, const QString &userName, bool forceExpire,
                                         bool ibUpdate)
{
    refuseDatabaseAdministratorPassword(userName);
    UserPasswords(GetDatabaseDM()).ResetPassword(newPassword, userName, forceExpire, ibUpdate);
}

void TdmServerUserProfile::refuseDatabaseAdministratorPassword(const QString &userName)
{
    // The agency's administrators set the passwords of its logins, never the database administrator's.
    TBaseDatabaseDataModule &session = GetDatabaseDM();
    const QString other = userName.trimmed().toUpper();
    if (other.isEmpty() || other == session.Username().toUpper() || SessionRights::IsDatabaseAdministrator(session))
        return;
    ConnectionHold hold(*this, Name() + QStringLiteral(":ResetPassword"));
    m_readQuery.setSql(QStringLiteral("select AUTHORIZATION from USERPROFILE where upper(LOGINNAME)=:LOGINNAME and "
                                      "AGENCY_LINKNO=:AGENCYNO"));
    m_readQuery.paramByName(UserProfileCols::loginName).setValue(other);
    m_readQuery.paramByName(QStringLiteral("AGENCYNO")).setValue(session.AgencyNo());
    m_readQuery.open(session);
    const bool administratorRow =
        !m_readQuery.eof() && IsDatabaseAdministratorLogin(other, m_readQuery.result().field(0).asInteger());
    m_readQuery.close();
    hold.release();
    if (administratorRow || IsSysdbaLogin(other))
        refuse(QStringLiteral("Insufficient permission to change user password"));
}

void TdmServerUserProfile::checkMayChangeDatabaseRights() const
{
    // Database rights decide what every login may touch: only the administrator levels hand them out.
    if (!isAdministrator())
        throw EInsertUpdatePermissionException(QStringLiteral("No permission to grant or revoke database rights"));
}

void TdmServerUserProfile::requireLoginOfAgency(const QString &loginName)
{
    // An agency's administrator hands database rights to the agency's own logins only.
    TBaseDatabaseDataModule &session = GetDatabaseDM();
    const QString login = loginName.trimmed().toUpper();
    if (login.isEmpty() || SessionRights::IsDatabaseAdministrator(session))
        return;
    ConnectionHold hold(*this, Name() + QStringLiteral(":GrantOrRevoke"));
    m_readQuery.setSql(QStringLiteral("select LOGINNAME from USERPROFILE where upper(LOGINNAME)=:LOGINNAME and "
                                      "AGENCY_LINKNO=:AGENCYNO"));
    m_readQuery.paramByName(UserProfileCols::loginName).setValue(login);
    m_readQuery.paramByName(QStringLiteral("AGENCYNO")).setValue(session.AgencyNo());
    m_readQuery.open(session);
    const bool found = !m_readQuery.eof();
    m_readQuery.close();
    hold.release();
    if (!found)
        throw Exception(QStringLiteral("Record Not Found."));
}

void TdmServerUserProfile::Grant(const QString &lName, bool grantAll)
{
    checkMayChangeDatabaseRights();
    requireLoginOfAgency(lName);
    const QString action = QStringLiteral("Grant");
    StartTransaction(action);
    try {
        GetDatabaseDM().GrantOrRevoke(true, lName, grantAll);
    } catch (...) {
        RollbackTransaction(action);
        throw;
    }
    CommitTransaction(action);
}

void TdmServerUserProfile::Revoke(const QString &lName, bool revokeAll)
{
    checkMayChangeDatabaseRights();
    requireLoginOfAgency(lName);
    const QString action = QStringLiteral("Revoke");
    StartTransaction(action);
    try {
        GetDatabaseDM().GrantOrRevoke(false, lName, revokeAll);
    } catch (...) {
        RollbackTransaction(action);
        throw;
    }
    CommitTransaction(action);
}

QString TdmServerUserProfile::GetUserList(bool includeDisabled)
{
    ConnectionHold hold(*this, Name() + QStringLiteral(":GetUserList"));
    QString sql = QStringLiteral(
        "Select LoginName From UserProfile where Agency_LinkNo=:AgencyNo and Upper(LoginName)<>'SYNCUSER'");
    if (includeDisabled)
        sql += QStringLiteral(" and (exists (select 1 from UserSecurityItem I where "
                              "I.UserProfile_LinkNo=UserProfile.UserProfileNo and I.FieldNo1=5000 and "
                              "I.FieldIntValue=1) or KSPEnabled='X')");
    m_readQuery.setSql(sql);
    SetQueryParams(m_readQuery, nullptr, true);
    m_readQuery.open(GetDatabaseDM());
    QString list;
    DataSet &rows = m_readQuery.result();
    for (rows.first(); !rows.eof(); rows.next())
        list += rows.field(0).asString() + u'\r';
    m_readQuery.close();
    hold.release();
    return list;
}

// ---------------------------------------------------------------------------
// File Handoff choices

QString TdmServerUserProfile::requireOwnLogin(const QString &loginName)
{
    // The row is found by the session's key; the name only has to be the session's own login of this agency.
    TBaseDatabaseDataModule &session = GetDatabaseDM();
    ConnectionHold hold(*this, Name() + QStringLiteral(":HandoffSetting"));
    m_readQuery.setSql(QStringLiteral("select USERPROFILENO, LOGINNAME from USERPROFILE where upper(LOGINNAME)=:LOGINNAME and "
                                      "AGENCY_LINKNO=:AGENCYNO"));
    m_readQuery.paramByName(UserProfileCols::loginName).setValue(loginName.trimmed().toUpper());
    m_readQuery.paramByName(QStringLiteral("AGENCYNO")).setValue(session.AgencyNo());
    m_readQuery.open(session);
    const qint64 found = m_readQuery.eof() ? -1 : m_readQuery.result().field(0).asLargeInt();
    const QString storedName = m_readQuery.eof() ? QString() : m_readQuery.result().field(1).asString();
    m_readQuery.close();
    hold.release();
    if (found < 0)
        throw Exception(QStringLiteral("Login Does Not Exist"));
    if (found != session.UserProfileNo())
        throw EUpdatePermissionException(QStringLiteral("No permission to update other users"));
    return storedName;
}

QString TdmServerUserProfile::GetHandoffSetting(const QString &loginName)
{
    requireOwnLogin(loginName);
    TBaseDatabaseDataModule &session = GetDatabaseDM();
    ConnectionHold hold(*this, Name() + QStringLiteral(":GetHandoffSetting"));
    m_readQuery.setSql(QStringLiteral("select HANDOFFSETTING from USERPROFILE where USERPROFILENO=:USERPROFILENO and "
                                      "AGENCY_LINKNO=:AGENCYNO"));
    m_readQuery.paramByName(UserProfileCols::userProfileNo).setValue(session.UserProfileNo());
    m_readQuery.paramByName(QStringLiteral("AGENCYNO")).setValue(session.AgencyNo());
    m_readQuery.open(session);
    const bool found = !m_readQuery.eof();
    const QString setting = found ? m_readQuery.result().field(0).asString() : QString();
    m_readQuery.close();
    hold.release();
    if (!found)
        throw Exception(QStringLiteral("User name not found!"));
    return setting;
}

void TdmServerUserProfile::SaveHandoffSetting(const QString &loginName, const QString &setting)
{
    const QString storedName = requireOwnLogin(loginName);
    TBaseDatabaseDataModule &session = GetDatabaseDM();
    ConnectionHold hold(*this, Name() + QStringLiteral(":SaveHandoffSetting"));
    ServerQuery update(QStringLiteral("HandoffSetting"), ServerQuery::TransactionKind::ReadWrite);
    update.setSql(QStringLiteral("update USERPROFILE set HANDOFFSETTING=:HANDOFFSETTING where "
                                 "USERPROFILENO=:USERPROFILENO and AGENCY_LINKNO=:AGENCYNO"));
    update.paramByName(UserProfileCols::handOffSetting).setValue(setting);
    update.paramByName(UserProfileCols::userProfileNo).setValue(session.UserProfileNo());
    update.paramByName(QStringLiteral("AGENCYNO")).setValue(session.AgencyNo());
    SessionTransaction transaction(session.Connection(), QStringLiteral("SaveHandoffSetting"));
    LogQueryStart(update);
    LogQueryParams(update);
    update.execute(session);
    if (update.rowsAffected() != 1)
        throw Exception(QStringLiteral("User name not found!"));
    transaction.commit();
    hold.release();
    refreshCachedUserSettings(storedName);
}

// ---------------------------------------------------------------------------
// Permission objects

void TdmServerUserProfile::GetVQZPermissions(DataSet &userProfileDataset, TVQZUserPermissions &vqzUserPermissions)
{
    GroupMembersServerSource groups;
    UserRights::ReadVQZPermissions(GetDatabaseDM(), userProfileDataset, vqzUserPermissions, groups);
}

void TdmServerUserProfile::GetKSPermissions(DataSet &userProfileDataset, TKSUserPermissions &userPermissions)
{
    UserRights::ReadKSPermissions(GetDatabaseDM(), userProfileDataset, userPermissions);
}

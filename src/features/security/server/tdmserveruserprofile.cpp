#include "features/security/server/tdmserveruserprofile.h"

#include "data/agencysettingscache.h"
#include "data/dataset/datasetcopy.h"
#include "data/json/deltaroutines.h"
#include "data/passwordhash.h"
#include "data/rijndaelcipher.h"
#include "data/tdatabaseinfo.h"
#include "data/velorparamdefs.h"
#include "features/settings/server/tdmserverglobalsettings.h"
#include "features/settings/server/tdmservergroup.h"

#include <QRandomGenerator>
#include <QTimeZone>

#include <cstring>
#include <mutex>

namespace {

const QString UserProfileCDS = QStringLiteral("UserProfileCDS");
const QString LoginNameParam = QStringLiteral("loginName");
const QString UserProfileNoParam = QStringLiteral("userProfileNo");
const QString NoPermissionsParam = QStringLiteral("noPermissions");
const QString Sysdba = QStringLiteral("SYSDBA");

// Values kept enciphered at rest carry this mark; a value without it was stored in plain.
const QString AtRestMark = QStringLiteral("{ENC}");

const char PasswordAlphabet[] = "abcdefghijkmnopqrstuvwxyzABCDEFGHIJKLMNPQRSTUVWXYZ23456789!@#$%^&*()_-~";
constexpr int GeneratedPasswordLength = 15;

// Fragments a generated password must not spell (compared without "-", upper case).
const char *const BannedFragments[] = {
    "ASS",  "A55",  "A5S",   "AS5",   "4S",   "45",   "BITCH", "B1TCH", "BOOB", "B0OB", "BO0B", "B00B",
    "CUNT", "CVNT", "DICK",  "D1CK",  "DIC",  "D1C",  "DIK",   "D1K",   "GAY",  "G4Y",  "FAG",  "F4G",
    "FU",   "FV",   "JERK",  "KUNT",  "KVNT", "POOP", "P0OP",  "PO0P",  "P00P", "PORN", "P0RN", "PUS",
    "PU5",  "PU",   "PV",    "5EX",   "SEX",  "5H1T", "5HIT",  "SH1T",  "SHIT", "SUCK", "SVCK", "5UCK",
    "5VCK", "SUX",  "SVX",   "5UX",   "5VX",  "T1T",  "TIT",   "TURD",  "USC",
};

const char SpecialCharacters[] = "!#$%&()*+,-./:;<=>?@[\\]^_`{|}~";

std::mutex &factoryPasswordLock()
{
    static std::mutex lock;
    return lock;
}

QString &factoryPassword()
{
    static QString password = QStringLiteral("masterkey");
    return password;
}

void refuse(const QString &text)
{
    throw EVelorDatabasePasswordChangeException(text);
}

bool isAsciiUpper(QChar c)
{
    return c >= u'A' && c <= u'Z';
}

bool isAsciiLower(QChar c)
{
    return c >= u'a' && c <= u'z';
}

bool isAsciiDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

bool isSpecial(QChar c)
{
    return c.unicode() < 128 && std::strchr(SpecialCharacters, char(c.unicode())) != nullptr && c != QChar(0);
}

// Letters compare without case; every other character as it is.
QChar foldCase(QChar c)
{
    return isAsciiLower(c) ? QChar(c.unicode() - 32) : c;
}

bool containsBannedFragment(const QString &password)
{
    const QString folded = QString(password).remove(u'-').toUpper();
    for (const char *fragment : BannedFragments) {
        if (folded.contains(QLatin1String(fragment)))
            return true;
    }
    return false;
}

// Adds a number to a back-office list: -1 means all ("*").
void addToList(QString &list, int number)
{
    if (number == -1)
        list = QStringLiteral("*");
    else if (list.isEmpty() || list == u'*')
        list = QString::number(number);
    else
        list += u',' + QString::number(number);
}

TSecAccessTypes allRights()
{
    return TSecAccessType::atRead | TSecAccessType::atWrite | TSecAccessType::atDelete;
}

int intValue(const Field &field, int ifNull = 0)
{
    return field.isNull() ? ifNull : field.asInteger();
}

QString errorText(const std::exception &error)
{
    const auto *own = dynamic_cast<const Exception *>(&error);
    return own ? own->message() : QString::fromLocal8Bit(error.what());
}

} // namespace

TdmServerUserProfile::TdmServerUserProfile()
    : m_updateUserProfilePassword(
          CreateQuery(QStringLiteral("UpdateUserProfilePassword"), ServerQuery::TransactionKind::ReadWrite))
    , m_readQuery(CreateQuery(QStringLiteral("UserReadQuery"), ServerQuery::TransactionKind::ReadOnly))
    , m_writeQuery(CreateQuery(QStringLiteral("UserWriteQuery"), ServerQuery::TransactionKind::ReadWrite))
{
}

QString TdmServerUserProfile::FactoryAdminPassword()
{
    const std::lock_guard lock(factoryPasswordLock());
    return factoryPassword();
}

void TdmServerUserProfile::SetFactoryAdminPassword(const QString &password)
{
    const std::lock_guard lock(factoryPasswordLock());
    factoryPassword() = password;
}

bool TdmServerUserProfile::isAdministrator() const
{
    const int level = GetDatabaseDM().UserAuthorization();
    return level == 0 || level == 2;
}

// ---------------------------------------------------------------------------
// Definitions

void TdmServerUserProfile::AfterCreateHook()
{
    TdmServerBaseUpdateDataset::AfterCreateHook();
    m_updateUserProfilePassword.setSql(QStringLiteral(
        "update UserProfile set LoginPassword=null, LastPswdHash1=null, LastPswdHash2=null, LastPswdHash3=null, "
        "LastPswdHash4=null, OldPasswordHash4=OldPasswordHash3, OldPasswordHash3=OldPasswordHash2, "
        "OldPasswordHash2=OldPasswordHash1, OldPasswordHash1=CurrentPasswordHash, "
        "CurrentPasswordHash=:CurrentPasswordHash, PswdLastMod=:PswdLastMod, LockedDate=null, FailedLoginCount=0 "
        "where UserProfileNo=:UserProfileNo and Agency_LinkNo=:AgencyNo"));
}

void TdmServerUserProfile::CreateVelorFieldDefs(TVelorFieldDefs &fieldDefs)
{
    TdmServerBaseUpdateDataset::CreateVelorFieldDefs(fieldDefs);
    fieldDefs.SetTableName(QStringLiteral("userProfile"));
    fieldDefs.SetTableAlias(QStringLiteral("UP"));
    fieldDefs.SetFlags(tdfInsert | tdfUpdate | tdfDelete);
    TVelorFieldDef &key = fieldDefs.AddGeneratorField(QStringLiteral("userProfileNo"), QStringLiteral("UserProfileNo_gen"));
    fieldDefs.AddString(QStringLiteral("loginName"), 20);
    fieldDefs.AddString(QStringLiteral("loginPassword"), 128, tffCustom);
    fieldDefs.AddString(QStringLiteral("userName"), 50);
    fieldDefs.Add(QStringLiteral("authorization"), ftInteger);
    fieldDefs.Add(QStringLiteral("lockedDate"), ftDateTime);
    fieldDefs.Add(QStringLiteral("pswdLastMod"), ftDateTime);
    fieldDefs.Add(QStringLiteral("VQZEnabled"), ftInteger, tffReadOnly, {},
                  QStringLiteral("(select FieldIntValue from UserSecurityItem where "
                                 "UserProfile_LinkNo=UP.UserProfileNo and FieldNo1=5000)"));
    fieldDefs.AddString(QStringLiteral("KSPEnabled"), 1);
    fieldDefs.Add(QStringLiteral("KSPDefAgentProfile_LinkNo"), ftLargeint);
    for (const char *name : {"KSPDefProfQuery", "KSPDefActQuery", "KSPDefResCardQuery", "KSPDefInvenQuery",
                             "KSPDefIndProfTab", "KSPDefComProfTab", "KSPDefVenProfTab", "KSPDefProvProfTab",
                             "KSPDefVenProvProfTab", "KSPDefAgtProfTab", "KSPDefOthProfTab", "KSPDefManager"})
        fieldDefs.Add(QString::fromLatin1(name), ftInteger);
    fieldDefs.AddRelation(QStringLiteral("KSPGroupSecurity_LinkNo"), QStringLiteral("GroupSecurity"),
                          QStringLiteral("GroupSecurityNo"));
    fieldDefs.AddString(QStringLiteral("countryCode"), 5);
    fieldDefs.AddString(QStringLiteral("areaCode"), 5);
    for (const char *name : {"defPhoneDesc", "defFaxDesc", "defEmailDesc", "defWebDesc", "defSocialMediaDesc"})
        fieldDefs.AddString(QString::fromLatin1(name), 50);
    fieldDefs.AddString(QStringLiteral("title"), 30);
    fieldDefs.AddString(QStringLiteral("agentEmail"), 128);
    fieldDefs.AddString(QStringLiteral("userProfEmail"), 128);
    fieldDefs.AddString(QStringLiteral("SMTPHostAddr"), 128);
    fieldDefs.AddString(QStringLiteral("SMTPPort"), 8);
    fieldDefs.AddString(QStringLiteral("SMTPLoginType"), 1);
    fieldDefs.AddString(QStringLiteral("SMTPAccountLogin"), 80, tffCalculated);
    fieldDefs.AddEncryptedField(QStringLiteral("SMTP_Username_Encrypt"));
    fieldDefs.AddString(QStringLiteral("SMTPAccountPassword"), 80, tffCalculated);
    fieldDefs.AddEncryptedField(QStringLiteral("SMTP_Password_Encrypt"));
    fieldDefs.Add(QStringLiteral("defSMTPMode"), ftInteger);
    fieldDefs.Add(QStringLiteral("SMTPSecConn"), ftInteger);
    fieldDefs.AddString(QStringLiteral("defEmailClient"), 4);
    fieldDefs.Add(QStringLiteral("handOffSetting"), ftBlob);
    fieldDefs.Add(QStringLiteral("KSPRemToEmailCal"), ftInteger);
    fieldDefs.Add(QStringLiteral("defaultEmailSignature"), ftInteger);
    fieldDefs.AddString(QStringLiteral("privLabWebUserName"), 80);
    fieldDefs.AddString(QStringLiteral("privLabWebPassword"), 80);
    // The hash never leaves the server and is written only by a password reset.
    fieldDefs.AddString(QStringLiteral("currentPasswordHash"), 256, tffCustom | tffHidden);
    fieldDefs.AddString(QStringLiteral("PCC"), 4);
    fieldDefs.AddString(QStringLiteral("hostAgentId"), 6);
    fieldDefs.Add(QStringLiteral("enableSingleSignOn"), ftInteger).SetDefaultValue(QStringLiteral("0"));
    fieldDefs.AddYNField(QStringLiteral("KSOEnabled"));
    for (const char *name : {"invoicePermissions", "paymentPermissions", "profilePermissions", "GLPermissions",
                             "bankPermissions", "branchPermissions"})
        fieldDefs.Add(QString::fromLatin1(name), ftInteger, tffInsertOnly | tffHidden).SetDefaultValue(QStringLiteral("0"));
    fieldDefs.AddAgencyLinkNo();

    TVelorFieldDefs &items = fieldDefs.AddChild(QStringLiteral("userSecurityItem"));
    items.SetTableName(QStringLiteral("userSecurityItem"));
    items.SetTableAlias(QStringLiteral("US"));
    items.SetFlags(tdfInsert | tdfUpdate | tdfDelete);
    TVelorFieldDef &itemUser = items.AddRelation(QStringLiteral("userProfile_LinkNo"), key);
    itemUser.SetFlags(itemUser.Flags() | tffPKField);
    items.Add(QStringLiteral("fieldNo1"), ftInteger, tffPKField);
    items.Add(QStringLiteral("fieldNo2"), ftInteger, tffPKField);
    items.Add(QStringLiteral("fieldIntValue"), ftInteger);
    items.AddAgencyLinkNo();

    TVelorFieldDefs &groupItems = fieldDefs.AddChild(QStringLiteral("groupSecurityItem"));
    groupItems.SetTableName(QStringLiteral("groupSecurityItem"));
    groupItems.SetTableAlias(QStringLiteral("GS"));
    groupItems.SetFlags(tdfReadOnly);
    TVelorFieldDef &groupUser = groupItems.AddRelation(QStringLiteral("userProfile_LinkNo"), key);
    groupUser.SetFlags(groupUser.Flags() | tffNoSelect);
    groupItems.Add(QStringLiteral("fieldNo1"), ftInteger);
    groupItems.Add(QStringLiteral("fieldNo2"), ftInteger);
    groupItems.Add(QStringLiteral("fieldIntValue"), ftInteger);

    TVelorFieldDefs &agents = fieldDefs.AddChild(QStringLiteral("userSecurityAgents"));
    agents.SetTableName(QStringLiteral("userSecurityAgents"));
    agents.SetTableAlias(QStringLiteral("UA"));
    agents.SetFlags(tdfInsert | tdfDelete);
    TVelorFieldDef &agentUser = agents.AddRelation(QStringLiteral("userProfile_LinkNo"), key);
    agentUser.SetFlags(agentUser.Flags() | tffPKField);
    TVelorFieldDef &agentProfile =
        agents.AddRelation(QStringLiteral("profile_LinkNo"), QStringLiteral("profile"), QStringLiteral("profileNo"));
    agentProfile.SetFlags(agentProfile.Flags() | tffPKField);
    agents.AddString(QStringLiteral("name"), 150, QString(), QStringLiteral("(select Name from PROFILE where PROFILENO=UA.PROFILE_LINKNO)"));
    agents.AddAgencyLinkNo();

    TVelorFieldDefs &pnr = fieldDefs.AddChild(QStringLiteral("PNRUserSettings"));
    pnr.SetTableName(QStringLiteral("PNRUserSettings"));
    pnr.SetTableAlias(QStringLiteral("PS"));
    pnr.AddGeneratorField(QStringLiteral("PNRUserSettingsNo"), QStringLiteral("PNRSETTINGNO_GEN"));
    pnr.AddRelation(QStringLiteral("userProfile_LinkNo"), key);
    pnr.Add(QStringLiteral("CRS_LinkNo"), ftInteger);
    pnr.AddString(QStringLiteral("loginName"), 20);
    pnr.AddString(QStringLiteral("CRSPassword"), 20);
    pnr.AddAgencyLinkNo();
    pnr.SetOnBeforeUpdateDataRow([this](DataSet &delta) { pnrRowBeforeUpdate(delta); });

    TVelorFieldDefs &tidewire = fieldDefs.AddChild(QStringLiteral("userTidewire"));
    tidewire.SetTableName(QStringLiteral("userTidewire"));
    tidewire.SetTableAlias(QStringLiteral("TW"));
    tidewire.AddGeneratorField(QStringLiteral("userTidewireNo"), QStringLiteral("USERTIDEWIRENO_GEN"));
    tidewire.AddRelation(QStringLiteral("userProfile_LinkNo"), key);
    tidewire.AddRelation(QStringLiteral("tidewire_LinkNo"), QStringLiteral("tidewireProvider"), QStringLiteral("tidewireNo"));
    tidewire.AddEncryptedField(QStringLiteral("username_Encrypt"));
    tidewire.AddString(QStringLiteral("username"), 80, tffCalculated);
    tidewire.AddEncryptedField(QStringLiteral("password_Encrypt"));
    tidewire.AddString(QStringLiteral("TWPassword"), 80, tffCalculated);
    tidewire.AddEncryptedField(QStringLiteral("accountNumber_Encrypt"));
    tidewire.AddString(QStringLiteral("accountNumber"), 20, tffCalculated);
    tidewire.AddString(QStringLiteral("misc"), 80);
    tidewire.AddAgencyLinkNo();
    tidewire.SetOnBeforeUpdateDataRow([this](DataSet &delta) { tidewireRowBeforeUpdate(delta); });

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
    // The hash is selected by no statement of the user rows; leaving it out here keeps it so.
    RunNestedQuery(sql, QStringLiteral("userProfileNo"), false, allowCancel,
                   VelorFieldDefs().GetNonSelectFields() + QStringLiteral(",currentPasswordHash,")
                       + nested->ChildDefs()->GetNonSelectFields(),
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
            AddWhere(QStringLiteral("UP.LoginName=:loginName"));
        } else if (!administrator) {
            AddWhere(QStringLiteral("UP.UserProfileNo=:")
                     + WhereValues().add(QStringLiteral("OwnUserProfileNo"), session.UserProfileNo()));
        }
    } else {
        if (!administrator && GetParamAsLargeInt(UserProfileNoParam) != session.UserProfileNo())
            return;
        AddWhere(QStringLiteral("UP.UserProfileNo=:userProfileNo"));
    }

    if (!ParamIsNull(NoPermissionsParam) && GetParamAsBoolean(NoPermissionsParam)) {
        LoadRecordByKey();
        decipherAtRest(MainCDSQuery(), QStringLiteral("privLabWebPassword"));
        MainCDSQuery().first();
        return;
    }

    AddWhere(QStringLiteral("UP.Agency_LinkNo=:AgencyNo"));
    const QStringList where = WhereSQL();
    const int appType = session.AppType();
    int low = 1;
    int high = 9999;
    if (appType == AppTypeBackOffice)
        low = 5000;
    else if (appType == AppTypeKS)
        high = 4999;
    const QString user = QStringLiteral("UserProfile UP ");
    runNestedStatement(GenerateColumnList() + u',' + GenerateColumnList(QStringLiteral("userSecurityItem")),
                       user + QStringLiteral("left join UserSecurityItem US on US.UserProfile_LinkNo=UP.UserProfileNo "
                                             "and US.FieldNo1 between %1 and %2")
                                  .arg(low)
                                  .arg(high),
                       where, QStringLiteral("userSecurityItem"));
    if (appType == AppTypeKS) {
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
    if (appType == AppTypeKS) {
        DecryptFieldsOfDataset(users, QStringLiteral("SMTP_Username_Encrypt"), QStringLiteral("SMTPAccountLogin"));
        DecryptFieldsOfDataset(users, QStringLiteral("SMTP_Password_Encrypt"), QStringLiteral("SMTPAccountPassword"));
    }
    decipherAtRest(users, QStringLiteral("privLabWebPassword"));
    for (users.first(); !users.eof(); users.next()) {
        DataSet pnr;
        pnr.setDataSetField(&users.fieldByName(QStringLiteral("PNRUserSettings")));
        decipherAtRest(pnr, QStringLiteral("CRSPassword"));
        if (appType != AppTypeKS)
            continue;
        DataSet tidewire;
        tidewire.setDataSetField(&users.fieldByName(QStringLiteral("userTidewire")));
        DecryptFieldsOfDataset(tidewire, QStringLiteral("username_Encrypt"), QStringLiteral("username"));
        DecryptFieldsOfDataset(tidewire, QStringLiteral("password_Encrypt"), QStringLiteral("TWPassword"));
        DecryptFieldsOfDataset(tidewire, QStringLiteral("accountNumber_Encrypt"), QStringLiteral("accountNumber"));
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

void TdmServerUserProfile::checkUserWriteRights(DataSet &delta, UpdateKind updateKind)
{
    if (isAdministrator())
        return;
    if (updateKind == UpdateKind::Insert || updateKind == UpdateKind::Delete)
        throw EInsertUpdatePermissionException(QStringLiteral("No permission to insert/delete users"));
    const QVariant key = delta.fieldByName(QStringLiteral("userProfileNo")).oldValue();
    if (key.isNull() || key.toLongLong() != GetDatabaseDM().UserProfileNo())
        throw EUpdatePermissionException(QStringLiteral("No permission to update other users"));
}

namespace {

// Enciphers the clear value of a row into its enciphered column when the client set or changed it.
void encipherChanged(TBaseDatabaseDataModule &session, DataSet &delta, const QString &clearName,
                     const QString &encryptedName)
{
    Field &clear = delta.fieldByName(clearName);
    if (delta.updateStatus() != UpdateStatus::Inserted && !DeltaFieldChanged(delta, clearName))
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
            Field &login = delta.fieldByName(QStringLiteral("loginName"));
            login.setAsString(login.asString().toUpper());
            const QString password = delta.fieldByName(QStringLiteral("loginPassword")).asString();
            if (session.EUAEnabled() || !session.AppUserName().isEmpty())
                CheckPasswordStrength(login.asString(), password, session.PasswordStrength());
            else if (password.isEmpty())
                refuse(QStringLiteral("Password Cannot Be Blank"));
        }
        encipherChanged(session, delta, QStringLiteral("SMTPAccountLogin"), QStringLiteral("SMTP_Username_Encrypt"));
        encipherChanged(session, delta, QStringLiteral("SMTPAccountPassword"), QStringLiteral("SMTP_Password_Encrypt"));
        encipherAtRest(session, delta, QStringLiteral("privLabWebPassword"));
    });
}

void TdmServerUserProfile::tidewireRowBeforeUpdate(DataSet &delta)
{
    if (delta.updateStatus() == UpdateStatus::Deleted)
        return;
    TBaseDatabaseDataModule &session = GetDatabaseDM();
    editRow(delta, [&] {
        encipherChanged(session, delta, QStringLiteral("username"), QStringLiteral("username_Encrypt"));
        encipherChanged(session, delta, QStringLiteral("TWPassword"), QStringLiteral("password_Encrypt"));
        encipherChanged(session, delta, QStringLiteral("accountNumber"), QStringLiteral("accountNumber_Encrypt"));
    });
}

void TdmServerUserProfile::pnrRowBeforeUpdate(DataSet &delta)
{
    if (delta.updateStatus() == UpdateStatus::Deleted)
        return;
    editRow(delta, [&] { encipherAtRest(GetDatabaseDM(), delta, QStringLiteral("CRSPassword")); });
}

void TdmServerUserProfile::afterUserRowApplied(DataSet &delta, UpdateKind updateKind)
{
    TBaseDatabaseDataModule &session = GetDatabaseDM();
    const Field &loginField = delta.fieldByName(QStringLiteral("loginName"));
    const QString loginName =
        (updateKind == UpdateKind::Delete ? loginField.oldValue() : GetDeltaFieldValue(loginField)).toString();
    const QString password = GetDeltaValue(delta, QStringLiteral("loginPassword")).toString();
    const Field &keyField = delta.fieldByName(QStringLiteral("userProfileNo"));
    const qint64 userProfileNo =
        (updateKind == UpdateKind::Delete ? keyField.oldValue() : GetDeltaFieldValue(keyField)).toLongLong();
    // The database login is made once; the reset that stores the hash does not make it again.
    if (updateKind == UpdateKind::Insert) {
        session.AddModifyDBUser(loginName, password);
        InternalResetPassword(loginName, password, userProfileNo, false, false);
    } else if (updateKind == UpdateKind::Delete) {
        session.DeleteDBUser(loginName);
    } else if (DeltaFieldChanged(delta, QStringLiteral("loginPassword"))) {
        InternalResetPassword(loginName, password, userProfileNo, false, true);
    }
    refreshCachedUserSettings(loginName);
}

void TdmServerUserProfile::refreshCachedUserSettings(const QString &loginName)
{
    UserSettingsPool().ForceUserSettingsCachedDataRefresh(
        GetDatabaseDM().AliasName() + u'/' + loginName + QStringLiteral("/*"), UserProfileCDS);
}

// ---------------------------------------------------------------------------
// Passwords

void TdmServerUserProfile::CheckPasswordStrengthRules(const QString &loginName, const QString &password,
                                                      int strength, const QString &blacklistedPrefix)
{
    if (password.isEmpty() || (strength > 0 && password.size() < 7))
        refuse(QStringLiteral("Password Not Long Enough"));
    const QString prefix = blacklistedPrefix.left(8).toUpper();
    if (password.toUpper() == loginName || (!prefix.isEmpty() && password.left(8).toUpper() == prefix))
        refuse(QStringLiteral("Password Is Blacklisted"));
    if (strength <= 0)
        return;
    bool letter = false;
    bool digit = false;
    bool upper = false;
    bool lower = false;
    bool special = false;
    for (const QChar c : password) {
        letter = letter || isAsciiUpper(c) || isAsciiLower(c);
        digit = digit || isAsciiDigit(c);
        upper = upper || isAsciiUpper(c);
        lower = lower || isAsciiLower(c);
        special = special || isSpecial(c);
    }
    if (!letter || !digit)
        refuse(QStringLiteral("Password Needs To Be Alpha And Numeric"));
    if (strength == 1)
        return;
    if (!upper)
        refuse(QStringLiteral("Password Needs To Have At Least One Uppercase Character"));
    if (!lower)
        refuse(QStringLiteral("Password Needs To Have At Least One Lowercase Character"));
    if (!special)
        refuse(QStringLiteral("Password Needs At Least One Special Character"));
    QString seen;
    for (const QChar c : password) {
        const QChar folded = foldCase(c);
        if (seen.contains(folded))
            refuse(QStringLiteral("Password Cannot Have Any Repeating Characters"));
        seen += folded;
    }
}

void TdmServerUserProfile::CheckPasswordStrength(const QString &loginName, const QString &password, int strength)
{
    CheckPasswordStrengthRules(loginName, password, strength, FactoryAdminPassword());
}

void TdmServerUserProfile::ValidatePassword(const QString &password, qint64 userProfileNo)
{
    ConnectionHold hold(*this, Name() + QStringLiteral(":ValidatePassword"));
    m_readQuery.setSql(QStringLiteral(
        "select CurrentPasswordHash, OldPasswordHash1, OldPasswordHash2, OldPasswordHash3, OldPasswordHash4, "
        "LastPswdHash1, LastPswdHash2, LastPswdHash3, LastPswdHash4 from UserProfile "
        "where UserProfileNo=:UserProfileNo and Agency_LinkNo=:AgencyNo"));
    m_readQuery.paramByName(QStringLiteral("UserProfileNo")).setValue(userProfileNo);
    SetQueryParams(m_readQuery, nullptr, true);
    m_readQuery.open(GetDatabaseDM());
    bool used = false;
    if (!m_readQuery.eof()) {
        DataSet &row = m_readQuery.result();
        const CipherKey &key = GetDatabaseDM().CipherKey128();
        for (int i = 0; i < 5 && !used; ++i)
            used = CheckPasswordAgainstEncryptedHash(password, row.field(i).asString(), key);
        const QString md5 = MD5Hex(password);
        for (int i = 5; i < 9 && !used; ++i)
            used = !md5.isEmpty() && row.field(i).asString().compare(md5, Qt::CaseInsensitive) == 0;
    }
    m_readQuery.close();
    hold.release();
    if (used)
        refuse(QStringLiteral("Password Has Been Used Before"));
}

QString TdmServerUserProfile::GeneratePassword()
{
    const QString alphabet = QString::fromLatin1(PasswordAlphabet);
    QRandomGenerator &random = *QRandomGenerator::system();
    QString password;
    do {
        password.clear();
        while (password.size() < GeneratedPasswordLength) {
            const QChar c = alphabet.at(int(random.bounded(quint32(alphabet.size()))));
            if (!password.contains(c))
                password += c;
        }
    } while (containsBannedFragment(password));
    return password;
}

void TdmServerUserProfile::InternalResetPassword(const QString &loginName, const QString &password,
                                                 qint64 userProfileNo, bool forceExpire, bool updateDBUser)
{
    TBaseDatabaseDataModule &session = GetDatabaseDM();
    if (password.isEmpty())
        refuse(QStringLiteral("New Password cannot be blank"));
    // The agency's rules hold for every password the policy covers, also without the database's own users.
    if (session.EUAEnabled() || !session.AppUserName().isEmpty()) {
        CheckPasswordStrength(loginName.toUpper(), password, session.PasswordStrength());
        ValidatePassword(password, userProfileNo);
    }
    // Firebird adds a login only when the transaction commits: changed inside a longer one, a login that
    // exists already would fail there instead of being altered. So the database login changes first, alone.
    const bool nested = session.DatabaseConnection() && session.DatabaseConnection()->NestedTransactionCount() > 0;
    if (updateDBUser && !nested)
        session.AddModifyDBUser(loginName, password);
    const QString action = QStringLiteral("InternalResetPassword");
    StartTransaction(action);
    try {
        AfterCreateHook();
        ServerQuery &update = m_updateUserProfilePassword;
        update.paramByName(QStringLiteral("UserProfileNo")).setValue(userProfileNo);
        update.paramByName(QStringLiteral("CurrentPasswordHash"))
            .setValue(HashAndEncryptPassword(password, session.CipherKey128()));
        update.paramByName(QStringLiteral("PswdLastMod"))
            .setValue(forceExpire ? QVariant() : QVariant(session.CurrentUTCTime().toLocalTime()));
        SetQueryParams(update, nullptr, true);
        LogQueryStart(update);
        LogQueryParams(update, QStringLiteral("CurrentPasswordHash"));
        update.execute(session);
        LogDebug(QStringLiteral("Rows Updated=") + QString::number(update.rowsAffected()), 0);
        if (!forceExpire && userProfileNo == session.UserProfileNo())
            session.ResetCurrentUserPassword(password);
    } catch (const std::exception &error) {
        LogDebug(QStringLiteral("InternalResetPassword Error: ") + errorText(error), 0);
        RollbackTransaction(action);
        throw;
    }
    CommitTransaction(action);
    LogDebug(QStringLiteral("InternalResetPassword: Password for user %1 was reset").arg(loginName), 0);
    refreshCachedUserSettings(loginName.toUpper());
}

void TdmServerUserProfile::ResetPassword(const QString &newPassword, const QString &userName, bool forceExpire,
                                         bool ibUpdate)
{
    TBaseDatabaseDataModule &session = GetDatabaseDM();
    if (session.DBType() == TDatabaseInfo::DBTypeInterbase && !session.EUAEnabled()
        && session.Username() != Sysdba && session.AppUserName().isEmpty() && ibUpdate)
        refuse(QStringLiteral("Only SYSDBA can change user passwords on a non-EUA Interbase database"));
    const QString otherUser = userName.toUpper();
    if (!otherUser.isEmpty() && otherUser != session.Username()) {
        // Only the administrator levels set another user's password.
        if (!isAdministrator())
            refuse(QStringLiteral("Insufficient permission to change user password"));
        ConnectionHold hold(*this, Name() + QStringLiteral(":ResetPassword"));
        m_readQuery.setSql(QStringLiteral(
            "Select UserProfileNo from UserProfile Where LoginName=:LoginName and agency_linkno=:AgencyNo"));
        m_readQuery.paramByName(QStringLiteral("LoginName")).setValue(otherUser);
        SetQueryParams(m_readQuery, nullptr, true);
        m_readQuery.open(session);
        const bool found = !m_readQuery.eof();
        const qint64 userProfileNo = found ? m_readQuery.result().field(0).asLargeInt() : -1;
        m_readQuery.close();
        if (!found)
            throw EVelorDatabaseLoginException(QStringLiteral("Username not found"));
        InternalResetPassword(otherUser, newPassword, userProfileNo, forceExpire, true);
        hold.release();
        return;
    }
    InternalResetPassword(session.Username(), newPassword, session.UserProfileNo(), forceExpire, ibUpdate);
}

void TdmServerUserProfile::checkMayChangeDatabaseRights() const
{
    // Database rights decide what every login may touch: only the administrator levels hand them out.
    if (!isAdministrator())
        throw EInsertUpdatePermissionException(QStringLiteral("No permission to grant or revoke database rights"));
}

void TdmServerUserProfile::Grant(const QString &lName, bool grantAll)
{
    checkMayChangeDatabaseRights();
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
// Login support

UserLoginState TdmServerUserProfile::ReadLoginState(const QString &loginName)
{
    ConnectionHold hold(*this, Name() + QStringLiteral(":ReadLoginState"));
    m_readQuery.setSql(QStringLiteral("select UserProfileNo, LockedDate, PswdLastMod, CurrentPasswordHash from "
                                      "UserProfile where LoginName=:LoginName and Agency_LinkNo=:AgencyNo"));
    m_readQuery.paramByName(QStringLiteral("LoginName")).setValue(loginName.toUpper());
    SetQueryParams(m_readQuery, nullptr, true);
    m_readQuery.open(GetDatabaseDM());
    UserLoginState state;
    if (!m_readQuery.eof()) {
        DataSet &row = m_readQuery.result();
        state.found = true;
        state.userProfileNo = row.field(0).asLargeInt();
        if (!row.field(1).isNull())
            state.lockedDate = QDateTime(row.field(1).asDateTime().date(), row.field(1).asDateTime().time(),
                                         QTimeZone::utc());
        if (!row.field(2).isNull())
            state.pswdLastMod = row.field(2).asDateTime();
        state.currentPasswordHash = row.field(3).asString();
    }
    m_readQuery.close();
    hold.release();
    return state;
}

int TdmServerUserProfile::RegisterFailedLogin(qint64 userProfileNo, int lockAt, const QDateTime &nowUtc)
{
    const QString action = QStringLiteral("RegisterFailedLogin");
    StartTransaction(action);
    int count = 0;
    try {
        // One statement reads and counts, so that two workstations failing at once both count.
        m_writeQuery.setSql(QStringLiteral(
            "update UserProfile set "
            "FailedLoginCount=case when FailedLoginCount+1>=cast(:LockAt as integer) then 0 else FailedLoginCount+1 end, "
            "LockedDate=case when FailedLoginCount+1>=cast(:LockAt as integer) then cast(:LockTime as timestamp) "
            "else LockedDate end "
            "where UserProfileNo=:UserProfileNo and Agency_LinkNo=:AgencyNo returning old.FailedLoginCount+1"));
        m_writeQuery.paramByName(QStringLiteral("LockAt")).setValue(lockAt);
        m_writeQuery.paramByName(QStringLiteral("LockTime"))
            .setValue(QDateTime(nowUtc.toUTC().date(), nowUtc.toUTC().time()));
        m_writeQuery.paramByName(QStringLiteral("UserProfileNo")).setValue(userProfileNo);
        SetQueryParams(m_writeQuery, nullptr, true);
        m_writeQuery.open(GetDatabaseDM());
        count = m_writeQuery.eof() ? 0 : m_writeQuery.result().field(0).asInteger();
        m_writeQuery.close();
    } catch (...) {
        m_writeQuery.close();
        RollbackTransaction(action);
        throw;
    }
    CommitTransaction(action);
    return count;
}

void TdmServerUserProfile::ClearFailedLogins(qint64 userProfileNo, bool clearLock)
{
    const QString action = QStringLiteral("ClearFailedLogins");
    StartTransaction(action);
    try {
        m_writeQuery.setSql(clearLock ? QStringLiteral("update UserProfile set FailedLoginCount=0, LockedDate=null "
                                                       "where UserProfileNo=:UserProfileNo and Agency_LinkNo=:AgencyNo")
                                      : QStringLiteral("update UserProfile set FailedLoginCount=0 where "
                                                       "UserProfileNo=:UserProfileNo and Agency_LinkNo=:AgencyNo"));
        m_writeQuery.paramByName(QStringLiteral("UserProfileNo")).setValue(userProfileNo);
        SetQueryParams(m_writeQuery, nullptr, true);
        m_writeQuery.execute(GetDatabaseDM());
    } catch (...) {
        RollbackTransaction(action);
        throw;
    }
    CommitTransaction(action);
}

// ---------------------------------------------------------------------------
// Permission objects

void TdmServerUserProfile::GetVQZPermissions(DataSet &userProfileDataset, TVQZUserPermissions &vqzUserPermissions)
{
    TVQZUserPermissions &rights = vqzUserPermissions;
    if (userProfileDataset.fieldByName(QStringLiteral("loginName")).asString().compare(Sysdba, Qt::CaseInsensitive) == 0) {
        rights.SetVQZEnabled(true);
        rights.SetInvoicePermissions(2);
        rights.SetPaymentPermissions(2);
        rights.SetProfilePermissions(2);
        rights.SetGLPermissions(2);
        rights.SetEnableViewFullCCNo(true);
        rights.SetEnableCCReportGenerator(true);
        rights.SetAllowBankList(QStringLiteral("*"));
        rights.SetAllowBranchList(QStringLiteral("*"));
        rights.SetAllowGLBranchList(QStringLiteral("*"));
        rights.SetAllowVoidPayMethods(65535);
        return;
    }
    rights.SetAuthorization(intValue(userProfileDataset.fieldByName(QStringLiteral("authorization")), -1));

    TdmServerGroup groupModule;
    groupModule.SetAutoConnectDatabase(false);
    groupModule.SetDatabaseDM(&GetDatabaseDM());
    DataSet groups;
    groupModule.GetRecords(groupModule.GetProviderParams(), groups);
    // The members of a group of the agency (first column of its member rows); none for an unknown group.
    const auto membersOf = [&](int groupNo, const QString &nestedName) {
        QStringList members;
        Field &groupKey = groups.fieldByName(QStringLiteral("GroupNo"));
        for (groups.first(); !groups.eof(); groups.next()) {
            if (groupKey.isNull() || groupKey.asLargeInt() != groupNo)
                continue;
            DataSet memberRows;
            memberRows.setDataSetField(&groups.fieldByName(nestedName));
            for (memberRows.first(); !memberRows.eof(); memberRows.next())
                members << memberRows.field(0).asString();
            break;
        }
        return members.join(u',');
    };

    DataSet items;
    items.setDataSetField(&userProfileDataset.fieldByName(QStringLiteral("userSecurityItem")));
    QString bankList = rights.AllowBankList();
    QString branchList = rights.AllowBranchList();
    QString glBranchList = rights.AllowGLBranchList();
    QString menuItems = rights.DisabledMenuItems();
    for (items.first(); !items.eof(); items.next()) {
        const int fieldNo2 = intValue(items.fieldByName(QStringLiteral("fieldNo2")));
        const int value = intValue(items.fieldByName(QStringLiteral("fieldIntValue")));
        switch (intValue(items.fieldByName(QStringLiteral("fieldNo1")))) {
        case 5000: rights.SetVQZEnabled(value > 0); break;
        case 5010:
            if (fieldNo2 >= 1)
                addToList(menuItems, fieldNo2);
            break;
        case 5100: rights.SetInvoicePermissions(value); break;
        case 5101: rights.SetPaymentPermissions(value); break;
        case 5102: rights.SetProfilePermissions(value); break;
        case 5103: rights.SetGLPermissions(value); break;
        case 5200: addToList(bankList, fieldNo2); break;
        case 5201: addToList(branchList, fieldNo2); break;
        case 5202: addToList(glBranchList, fieldNo2); break;
        case 5300:
            rights.SetAllowBankGroup(value);
            bankList = membersOf(value, QStringLiteral("BankGroupQuery"));
            break;
        case 5301:
            rights.SetAllowBranchGroup(value);
            branchList = membersOf(value, QStringLiteral("BranchGroupQuery"));
            break;
        case 5302:
            rights.SetAllowGLBranchGroup(value);
            glBranchList = membersOf(value, QStringLiteral("GLBranchGroupQuery"));
            break;
        case 5400: rights.SetEnableViewFullCCNo(value == 1); break;
        case 5401: rights.SetEnableCCReportGenerator(value == 1); break;
        case 5402: rights.SetDisableJEClosedPeriod(value == 1); break;
        case 5403: rights.SetAllowVoidPayMethods(value); break;
        case 5404: rights.SetAlwaysTrackVoidPay(value == 1); break;
        case 5405: rights.SetViewOwnRemindersOnly(value == 1); break;
        default: break;
        }
    }
    rights.SetAllowBankList(bankList);
    rights.SetAllowBranchList(branchList);
    rights.SetAllowGLBranchList(glBranchList);
    rights.SetDisabledMenuItems(menuItems);
}

void TdmServerUserProfile::GetKSPermissions(DataSet &userProfileDataset, TKSUserPermissions &userPermissions)
{
    TKSUserPermissions &rights = userPermissions;
    rights.Reset();
    const Field &agent = userProfileDataset.fieldByName(QStringLiteral("KSPDefAgentProfile_LinkNo"));
    rights.SetDefAgentProfile_LinkNo(agent.isNull() ? 0 : agent.asLargeInt());
    if (userProfileDataset.fieldByName(QStringLiteral("loginName")).asString().compare(Sysdba, Qt::CaseInsensitive) == 0) {
        rights.SetUseBranchRestrictions(false);
        rights.SetViewOwnActivitiesOnly(0);
        rights.SetViewOwnProfilesOnly(false);
        rights.SetViewOwnResCardsOnly(false);
        rights.SetDisableViewProfilesTypeOther(false);
        rights.SetIndProfileAccessRights(allRights());
        rights.SetComProfileAccessRights(allRights());
        rights.SetVenProfileAccessRights(allRights());
        rights.SetVenProvProfileAccessRights(allRights());
        rights.SetAgentProfileAccessRights(allRights());
        rights.SetOthProfileAccessRights(allRights());
        rights.SetReminderAccessRights(allRights());
        rights.SetNotesAccessRights(allRights());
        rights.SetMailerAccessRights(allRights());
        rights.SetResCardAccessRights(allRights());
        return;
    }

    const bool byGroup = !userProfileDataset.fieldByName(QStringLiteral("KSPGroupSecurity_LinkNo")).isNull();
    DataSet items;
    items.setDataSetField(
        &userProfileDataset.fieldByName(byGroup ? QStringLiteral("groupSecurityItem") : QStringLiteral("userSecurityItem")));
    bool branchRestriction = false;
    for (items.first(); !items.eof(); items.next()) {
        const int value = intValue(items.fieldByName(QStringLiteral("fieldIntValue")));
        const TSecAccessTypes access = IntToAccessTypes(value);
        switch (intValue(items.fieldByName(QStringLiteral("fieldNo1")))) {
        case 2: rights.SetIndProfileAccessRights(access); break;
        case 3: rights.SetComProfileAccessRights(access); break;
        case 4: rights.SetVenProfileAccessRights(access); break;
        case 6: rights.SetVenProvProfileAccessRights(access); break;
        case 7: rights.SetAgentProfileAccessRights(access); break;
        case 8: rights.SetOthProfileAccessRights(access); break;
        case 9: rights.SetReminderAccessRights(access); break;
        case 10: rights.SetNotesAccessRights(access); break;
        case 11: rights.SetMailerAccessRights(access); break;
        case 12: rights.SetResCardAccessRights(access); break;
        case 38: rights.SetDisableViewProfilesTypeOther(value != 1); break;
        case 39: rights.SetViewOwnActivitiesOnly(value); break;
        case 40: rights.SetViewOwnProfilesOnly(value == 1); break;
        case 41: rights.SetViewOwnResCardsOnly(value == 1); break;
        case 49: branchRestriction = value == 1; break;
        case 50:
            if (value == 1)
                rights.AddAllowedBranch(intValue(items.fieldByName(QStringLiteral("fieldNo2"))));
            break;
        default: break;
        }
    }

    ConnectionHold hold(*this, Name() + QStringLiteral(":GetKSPermissions"));
    m_readQuery.setSql(QStringLiteral("SELECT COUNT(BRANCHNO) FROM BRANCH WHERE AGENCY_LINKNO=:AGENCYNO"));
    SetQueryParams(m_readQuery, nullptr, true);
    m_readQuery.open(GetDatabaseDM());
    const qint64 branches = m_readQuery.eof() ? 0 : m_readQuery.result().field(0).asLargeInt();
    m_readQuery.close();
    hold.release();
    rights.SetUseBranchRestrictions(branchRestriction && rights.AllowedBranches().size() != branches);

    rights.ClearUserSecurityAgents();
    DataSet agents;
    agents.setDataSetField(&userProfileDataset.fieldByName(QStringLiteral("userSecurityAgents")));
    for (agents.first(); !agents.eof(); agents.next()) {
        const Field &profile = agents.fieldByName(QStringLiteral("profile_LinkNo"));
        if (!profile.isNull())
            rights.AddUserSecurityAgent(profile.asLargeInt());
    }
}

// ---------------------------------------------------------------------------
// The session's user profile rules

namespace {

// A module on the session for one call, using the session's own connection hold.
class ModuleOnSession
{
public:
    explicit ModuleOnSession(TBaseDatabaseDataModule &session)
    {
        m_module.SetAutoConnectDatabase(false);
        m_module.SetDatabaseDM(&session);
    }
    TdmServerUserProfile *operator->() { return &m_module; }
    TdmServerUserProfile &operator*() { return m_module; }

private:
    TdmServerUserProfile m_module;
};

} // namespace

std::shared_ptr<GlobalSettingsStore> UserProfileServerService::SettingsStore()
{
    return std::make_shared<GlobalSettingsServerStore>();
}

void UserProfileServerService::ReadUserProfile(TBaseDatabaseDataModule &session, const QString &loginName,
                                               bool noPermissions, DataSet &rows)
{
    ModuleOnSession module(session);
    Params &params = module->GetParams();
    params.paramByName(LoginNameParam).setValue(loginName.toUpper());
    params.paramByName(NoPermissionsParam).setValue(noPermissions);
    CopyToClientDataset(module->GetData(&params), rows);
}

UserLoginState UserProfileServerService::ReadLoginState(TBaseDatabaseDataModule &session, const QString &loginName)
{
    ModuleOnSession module(session);
    return module->ReadLoginState(loginName);
}

int UserProfileServerService::RegisterFailedLogin(TBaseDatabaseDataModule &session, qint64 userProfileNo, int lockAt,
                                                  const QDateTime &nowUtc)
{
    ModuleOnSession module(session);
    return module->RegisterFailedLogin(userProfileNo, lockAt, nowUtc);
}

void UserProfileServerService::ClearFailedLogins(TBaseDatabaseDataModule &session, qint64 userProfileNo,
                                                 bool clearLock)
{
    ModuleOnSession module(session);
    module->ClearFailedLogins(userProfileNo, clearLock);
}

void UserProfileServerService::ResetPassword(TBaseDatabaseDataModule &session, const QString &newPassword,
                                             const QString &userName, bool forceExpire, bool ibUpdate)
{
    ModuleOnSession module(session);
    module->ResetPassword(newPassword, userName, forceExpire, ibUpdate);
}

QString UserProfileServerService::GeneratePassword()
{
    return TdmServerUserProfile::GeneratePassword();
}

void UserProfileServerService::CheckPasswordStrength(const QString &loginName, const QString &password, int strength)
{
    TdmServerUserProfile::CheckPasswordStrengthRules(loginName, password, strength,
                                                     TdmServerUserProfile::FactoryAdminPassword());
}

void UserProfileServerService::ValidatePassword(TBaseDatabaseDataModule &session, const QString &password,
                                                qint64 userProfileNo)
{
    ModuleOnSession module(session);
    module->ValidatePassword(password, userProfileNo);
}

void UserProfileServerService::GetVQZPermissions(TBaseDatabaseDataModule &session, DataSet &userProfile,
                                                 TVQZUserPermissions &permissions)
{
    ModuleOnSession module(session);
    module->GetVQZPermissions(userProfile, permissions);
}

void UserProfileServerService::GetKSPermissions(TBaseDatabaseDataModule &session, DataSet &userProfile,
                                                TKSUserPermissions &permissions)
{
    ModuleOnSession module(session);
    module->GetKSPermissions(userProfile, permissions);
}

void RegisterUserProfileServerService()
{
    TBaseDatabaseDataModule::SetUserProfileService(std::make_shared<UserProfileServerService>());
}

/*
 * Serves supplier logins whose three secrets are stored enciphered, and limits each session to the
 * rows it may reach. On a read, BeforeGetRecordsHook checks the owner and writes the select, then
 * GetData deciphers the secrets, enciphers the password again with the request's key and blanks
 * the stored bytes. On a save, BeforeUpdateRecordHook checks the owner, encipherPlainFields fills
 * the stored columns from the plain ones, and the row is written. Both directions take their
 * columns from secretColumns, and every owner check goes through requireOwner.
 */
#include "features/suppliers/server/tdmusertidewireserver.h"

#include "data/dataset/field.h"
#include "data/rijndaelcipher.h"
#include "data/sessionidentity.h"
#include "data/tbasedatabasedatamodule.h"
#include "data/userpermissions.h"
#include "features/security/model/securitycolumns.h"
#include "features/security/model/securitytables.h"
#include "server/parameterbinder.h"
#include "server/sessionrights.h"

#include <QCoreApplication>

#include <QRegularExpression>

#include <array>
#include <optional>
#include <utility>

namespace UserTidewireCols = SecurityTables::UserTidewireCols;

namespace {

const QString UserProfileNoParam = QStringLiteral("USERPROFILENO");
const QString TidewireNoParam = QStringLiteral("TIDEWIRENO");
const QString PasswordKeyParam = QStringLiteral("PASSWORDKEY");
const QString PasswordField = QStringLiteral("TWPASSWORD");

// Each secret as the rows carry it and as it is stored.
struct SecretColumn
{
    QString plain;
    QString enciphered;
};

// Deciphering, blanking, UnansweredFields and enciphering all loop over this one list. A further
// secret needs an entry here, a larger array size, and its columns in the select, insert and
// update statements.
std::array<SecretColumn, 3> secretColumns()
{
    return {{{QStringLiteral("USERNAME"), UserTidewireCols::username_Encrypt},
             {PasswordField, UserTidewireCols::password_Encrypt},
             {QStringLiteral("ACCOUNTNUMBER"), UserTidewireCols::accountNumber_Encrypt}}};
}

// The one-request key a workstation sends to receive the password enciphered: 32 hexadecimal digits.
std::optional<CipherKey> givenPasswordKey(const Params &params)
{
    const Param *param = params.findParam(PasswordKeyParam);
    if (!param || param->isNull())
        return std::nullopt;
    static const QRegularExpression hexKey(QStringLiteral("^[0-9A-Fa-f]{32}$"));
    const QString text = param->asString();
    // A key of 31 digits, or one with a letter such as G, counts as no key: the request still
    // succeeds and GetData leaves the password null.
    if (!hexKey.match(text).hasMatch())
        return std::nullopt;
    return HexToKey(text);
}

// Whether the session may read the agency's shared supplier logins: they serve the supplier sessions,
// which send res card data, so they take the read right on res cards.
bool maySeeSharedLogins(TBaseDatabaseDataModule &session)
{
    if (SessionRights::IsAdministrator(session))
        return true;
    // The program is tested first: a session of another login program gets false whatever its res
    // card rights are.
    return session.AppType() == LoginProgram::ThisProgram
        && session.KSUserPermissions().ResCardAccessRights().testFlag(TSecAccessType::atRead);
}

// A request number: null when absent or below 0, which the conditions read as "none given".
QVariant givenNumber(const Params &params, const QString &name)
{
    const Param *param = params.findParam(name);
    // 0 is a number like any other: 0 is returned and becomes a condition, while -1 gives a null
    // QVariant and so no number.
    if (!param || param->isNull() || param->asLargeInt() < 0)
        return {};
    return param->asLargeInt();
}

// Runs `change` on the current row, opening it for editing only if it is being browsed and posting
// only what was opened here. A row already being edited or inserted is changed in place, and
// posting it stays with the caller that opened it.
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

// With everyLoginWrites set, whose rows a login may write is decided by requireOwner. A new way of
// writing has to call it, as BeforeUpdateRecordHook and InternalDeleteRecord do.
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
    params.createParam(ftString, PasswordKeyParam);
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
    // The agency is part of the condition and not of the set list: a key from another agency
    // matches no row, and a change cannot move a login to another agency.
    UpdateQuery().setSql(QStringLiteral("update USERTIDEWIRE set ") + columns
                         + QStringLiteral(" where USERTIDEWIRENO=:USERTIDEWIRENO and AGENCY_LINKNO=:AGENCY_LINKNO"));
    DeleteQuery().setSql(
        QStringLiteral("delete from USERTIDEWIRE where USERTIDEWIRENO=:USERTIDEWIRENO and AGENCY_LINKNO=:AGENCY_LINKNO"));
    // The user a login is kept for is one of the session's agency, as every served write's links are.
    InsertQuery().setWrites(SecurityTables::UserTidewire);
    UpdateQuery().setWrites(SecurityTables::UserTidewire);
}

// For user 12, not an administrator: owner 12 passes for reading and writing, owner 15 throws for
// both, and a null owner passes for reading but throws for writing.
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

// Builds the select from the owner and provider asked for. The three cast(null ...) columns hold
// nothing when read; they give GetData typed fields to put the deciphered texts in.
void TdmUserTidewireServer::BeforeGetRecordsHook()
{
    const QVariant user = givenNumber(SourceParams(), UserProfileNoParam);
    const QVariant provider = givenNumber(SourceParams(), TidewireNoParam);
    // Another user's number throws here, before any statement is set. A null user passes even
    // without the res card right; that case is answered below with an empty set, not an error.
    requireOwner(user, false);
    // TWPASSWORD is wide enough for the hexadecimal cipher text of an 80-character password.
    QString sql = QStringLiteral(
        "select USERTIDEWIRENO, USERPROFILE_LINKNO, TIDEWIRE_LINKNO, USERNAME_ENCRYPT, cast(null as varchar(80)) as "
        "USERNAME, PASSWORD_ENCRYPT, cast(null as varchar(200)) as TWPASSWORD, ACCOUNTNUMBER_ENCRYPT, "
        "cast(null as varchar(20)) as ACCOUNTNUMBER, MISC, AGENCY_LINKNO, CREATE_DBGUIDNO, CREATE_RECNO1, "
        "SYNCMODDATETIME from USERTIDEWIRE where AGENCY_LINKNO=:AGENCY_LINKNO");
    // User 12 without a provider gives "and USERPROFILE_LINKNO=:USERPROFILENO". No user at all
    // asks for the rows whose link is null, which an equality with a null parameter would never
    // match.
    if (!user.isNull())
        sql += QStringLiteral(" and USERPROFILE_LINKNO=:USERPROFILENO");
    else if (maySeeSharedLogins(GetDatabaseDM()))
        sql += QStringLiteral(" and USERPROFILE_LINKNO is null");
    else // Without the right the shared logins are not answered at all.
        sql += QStringLiteral(" and 1=0");
    if (!provider.isNull())
        sql += QStringLiteral(" and TIDEWIRE_LINKNO=:TIDEWIRENO");
    sql += QStringLiteral(" order by USERTIDEWIRENO");
    MainQuery().setSql(sql);
    LookupProviderServer::BeforeGetRecordsHook();
}

// Turns the rows as stored into the rows as answered. The steps depend on their order: the base
// fills the set, the secrets are deciphered, and only then are the stored columns cleared.
void TdmUserTidewireServer::GetData(DataSet &dataSet, DataSet *sourceDataSet)
{
    LookupProviderServer::GetData(dataSet, sourceDataSet);
    if (!dataSet.isActive())
        return;
    // Has to finish before the loop below, which clears the very columns read here.
    for (const SecretColumn &secret : secretColumns())
        DecryptFieldsOfDataset(dataSet, secret.enciphered, secret.plain);
    // The password never leaves in the clear: enciphered with the key the workstation sent for this one
    // request, else not at all. The stored bytes stay on the server; a save keeps an unchanged password.
    const std::optional<CipherKey> passwordKey = givenPasswordKey(SourceParams());
    Field &password = dataSet.fieldByName(PasswordField);
    for (dataSet.first(); !dataSet.eof(); dataSet.next())
        editRow(dataSet, [&] {
            // A null password stays null and is not sent as the cipher text of an empty string.
            // Without a usable key the deciphered text is removed again.
            if (passwordKey && !password.isNull())
                password.setAsString(EncryptStringToHex(password.asString(), *passwordKey));
            else
                password.clear();
            for (const SecretColumn &secret : secretColumns())
                dataSet.fieldByName(secret.enciphered).clear();
        });
    // The loop leaves the set behind its last row, so it is put back to the first.
    dataSet.first();
}

// Names the six fields whose answered values differ from what the table holds: GetData makes up
// the three plain ones and clears the three enciphered ones.
QStringList TdmUserTidewireServer::UnansweredFields() const
{
    QStringList fields;
    for (const SecretColumn &secret : secretColumns())
        fields << secret.plain << secret.enciphered;
    return fields;
}

QVariant TdmUserTidewireServer::storedValue(const QVariant &key, StoredColumn column)
{
    // Two statements, not a column name spliced into one: both texts stay constant.
    const bool password = column == StoredColumn::Password;
    ServerQuery &read = QueryForText(password ? QStringLiteral("StoredPassword") : QStringLiteral("StoredOwner"),
                                     (password ? QStringLiteral("select PASSWORD_ENCRYPT")
                                               : QStringLiteral("select USERPROFILE_LINKNO"))
                                         + QStringLiteral(" from USERTIDEWIRE where USERTIDEWIRENO=:USERTIDEWIRENO "
                                                          "and AGENCY_LINKNO=:AGENCY_LINKNO"),
                                     ServerQuery::TransactionKind::ReadWrite);
    read.paramByName(QStringLiteral("USERTIDEWIRENO")).setValue(key);
    Binder().bindAgency(read.params());
    read.open(GetDatabaseDM());
    // A missing row gives a null QVariant, which requireOwner takes for a global login: a user who
    // is no administrator is then refused.
    const QVariant stored = read.eof() ? QVariant() : read.result().field(0).value();
    read.close();
    return stored;
}

// Fills the three stored columns of a delta row from its plain fields. It must run before the row
// is written, as the insert and update statements name only the enciphered columns.
void TdmUserTidewireServer::encipherPlainFields(DataSet &delta)
{
    const TBaseDatabaseDataModule &session = GetDatabaseDM();
    // Rows are answered without the password: a change that does not set it keeps the stored one.
    const bool keepPassword
        = delta.updateStatus() == UpdateStatus::Modified && !delta.fieldByName(PasswordField).isAssigned();
    // Looked up by the key as loaded, since that is the key the stored row still has.
    const QVariant kept
        = keepPassword ? storedValue(delta.fieldByName(UserTidewireCols::userTidewireNo).oldValue(), StoredColumn::Password) : QVariant();
    editRow(delta, [&] {
        for (const SecretColumn &secret : secretColumns()) {
            Field &target = delta.fieldByName(secret.enciphered);
            // If only MISC was changed, the stored password bytes are written back as they were,
            // while the login name and account number are enciphered again.
            if (keepPassword && secret.plain == PasswordField) {
                target.setValue(kept);
                continue;
            }
            session.EncryptField(ParameterBinder::deltaValue(delta, secret.plain).toString(), target);
        }
    });
}

void TdmUserTidewireServer::BeforeUpdateRecordHook(DataSet &sourceDS, DataSet &deltaDS, bool &applied,
                                                   UpdateKind updateKind)
{
    // The call names TdmBaseDSUpdateProvider, so it passes over any override in
    // LookupProviderServer; the row is written by the switch below.
    TdmBaseDSUpdateProvider::BeforeUpdateRecordHook(sourceDS, deltaDS, applied, updateKind);
    if (deltaDS.dataSetField())
        return;
    const QString key = UserTidewireCols::userTidewireNo;
    const QString owner = UserTidewireCols::userProfile_LinkNo;
    // A change must pass this check and the next. The stored owner keeps user 12 from taking over
    // a row of user 15, and the new owner keeps him from handing his own row to user 15 or making
    // it global.
    if (updateKind != UpdateKind::Insert)
        requireOwner(storedValue(deltaDS.fieldByName(key).oldValue(), StoredColumn::Owner), true);
    if (updateKind != UpdateKind::Delete)
        requireOwner(ParameterBinder::deltaValue(deltaDS, owner), true);

    switch (updateKind) {
    case UpdateKind::Insert: {
        // A key above 0 that came with the row is kept; 0 or less is replaced by a new one.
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
    // A direct delete brings only a key, so the owner is read from the stored row, and a refusal
    // comes before the base deletes anything.
    requireOwner(storedValue(recNo, StoredColumn::Owner), true);
    LookupProviderServer::InternalDeleteRecord(recNo);
}

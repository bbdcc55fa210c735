/*
 * Checks, generates and stores the passwords of application logins. ResetPassword decides whose
 * password changes and whether the session may do so, then hands over to Reset, which runs the
 * rules and the history check, changes the database login where that applies, and has storeHash
 * write the new hash in a transaction. A broken rule leaves through an exception, so nothing is
 * written once a check has refused. The factory administrator password is shared by all sessions
 * of the process and is read and set under a mutex.
 */
#include "server/userpasswords.h"

#include "platform/exception.h"

#include "data/passwordhash.h"
#include "data/sessionidentity.h"
#include "data/tbasedatabasedatamodule.h"
#include "server/loginservice.h"
#include "server/loginuserstore.h"
#include "server/serverquery.h"

#include <QRandomGenerator>

#include <cstring>
#include <mutex>

namespace {

const QString Sysdba = QStringLiteral("SYSDBA");

// Leaves out l, O, 0 and 1. The 71 characters are all different, so a draw of 15 distinct ones can
// always be completed.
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

// The hashes move up one slot from the oldest end: OldPasswordHash3 goes to slot 4, and so on
// until the current hash lands in slot 1; the former slot 4 is dropped. The MD5 columns are
// emptied, so after one reset CheckNotUsedBefore has only the five encrypted hashes to compare.
// The same statement lifts a lock and sets the failed login count to zero.
const char UpdatePasswordSql[] =
    "update UserProfile set LoginPassword=null, LastPswdHash1=null, LastPswdHash2=null, LastPswdHash3=null, "
    "LastPswdHash4=null, OldPasswordHash4=OldPasswordHash3, OldPasswordHash3=OldPasswordHash2, "
    "OldPasswordHash2=OldPasswordHash1, OldPasswordHash1=CurrentPasswordHash, "
    "CurrentPasswordHash=:CurrentPasswordHash, PswdLastMod=:PswdLastMod, LockedDate=null, FailedLoginCount=0 "
    "where UserProfileNo=:UserProfileNo and Agency_LinkNo=:AgencyNo";

std::mutex &factoryPasswordLock()
{
    static std::mutex lock;
    return lock;
}

// Call this only while holding factoryPasswordLock, and do not keep the reference after the lock
// is gone.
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
    // The limit of 128 comes first because the cast to char would cut U+0121 down to 0x21, which
    // is '!'. strchr also finds the terminating zero of its string, hence the separate test
    // against a null character.
    return c.unicode() < 128 && std::strchr(SpecialCharacters, char(c.unicode())) != nullptr && c != QChar(0);
}

// Letters compare without case; every other character as it is.
QChar foldCase(QChar c)
{
    return isAsciiLower(c) ? QChar(c.unicode() - 32) : c;
}

bool containsBannedFragment(const QString &password)
{
    // Hyphens are taken out first, so "4-5" is found as the fragment "45".
    const QString folded = QString(password).remove(u'-').toUpper();
    for (const char *fragment : BannedFragments) {
        if (folded.contains(QLatin1String(fragment)))
            return true;
    }
    return false;
}

// Only ASCII letters and digits count here, so an accented letter satisfies none of the classes.
// The tests run in a fixed order, and the first one that fails supplies the message.
void checkCharacterClasses(const QString &password, int strength)
{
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
}

void checkNoRepeats(const QString &password)
{
    // Holds folded characters, which makes "a" and "A" a repeat: "Abcda1!" is refused at its fifth
    // character.
    QString seen;
    for (const QChar c : password) {
        const QChar folded = foldCase(c);
        if (seen.contains(folded))
            refuse(QStringLiteral("Password Cannot Have Any Repeating Characters"));
        seen += folded;
    }
}

} // namespace

// Keeps a reference only, so the session must outlive this object.
UserPasswords::UserPasswords(TBaseDatabaseDataModule &session)
    : m_session(session)
{
}

// ---------------------------------------------------------------------------
// Rules

void UserPasswords::CheckStrengthRules(const QString &loginName, const QString &password, int strength,
                                       const QString &blacklistedPrefix)
{
    if (password.isEmpty() || (strength > 0 && password.size() < 7))
        refuse(QStringLiteral("Password Not Long Enough"));
    // A configured value such as "secretword" is cut to "SECRETWO", which refuses "Secretwood9". A
    // value shorter than eight characters refuses only a password equal to it apart from case,
    // because the password's whole first eight characters are compared. An empty value refuses
    // nothing.
    const QString prefix = blacklistedPrefix.left(8).toUpper();
    // The login name is compared as passed, so callers give it in upper case, as Reset does.
    if (password.toUpper() == loginName || (!prefix.isEmpty() && password.left(8).toUpper() == prefix))
        refuse(QStringLiteral("Password Is Blacklisted"));
    if (strength <= 0)
        return;
    // Strength 1 asks for a letter and a digit, as in "abcdef1". Strength 2 and above also ask for
    // upper case, lower case, a special character and no repeats, as in "Abcde1!".
    checkCharacterClasses(password, strength);
    if (strength > 1)
        checkNoRepeats(password);
}

void UserPasswords::CheckStrength(const QString &loginName, const QString &password, int strength)
{
    CheckStrengthRules(loginName, password, strength, FactoryAdminPassword());
}

QString UserPasswords::FactoryAdminPassword()
{
    // The lock covers the copy made for the return value, so a concurrent SetFactoryAdminPassword
    // cannot change the string while it is copied.
    const std::lock_guard lock(factoryPasswordLock());
    return factoryPassword();
}

void UserPasswords::SetFactoryAdminPassword(const QString &password)
{
    const std::lock_guard lock(factoryPasswordLock());
    factoryPassword() = password;
}

QString UserPasswords::Generate()
{
    const QString alphabet = QString::fromLatin1(PasswordAlphabet);
    QRandomGenerator &random = *QRandomGenerator::system();
    QString password;
    // A password that spells a banned fragment is dropped whole and a new one is drawn.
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

// ---------------------------------------------------------------------------
// Stored passwords

bool UserPasswords::rulesApply() const
{
    // The agency's rules hold for every password the policy covers, also without the database's own users.
    return m_session.EUAEnabled() || !m_session.AppUserName().isEmpty();
}

void UserPasswords::CheckNotUsedBefore(const QString &password, qint64 userProfileNo)
{
    SessionConnectionHold hold(m_session.Connection(), QStringLiteral("UserPasswords:ValidatePassword"));
    ServerQuery read(QStringLiteral("PasswordHistory"));
    read.setSql(QStringLiteral(
        "select CurrentPasswordHash, OldPasswordHash1, OldPasswordHash2, OldPasswordHash3, OldPasswordHash4, "
        "LastPswdHash1, LastPswdHash2, LastPswdHash3, LastPswdHash4 from UserProfile "
        "where UserProfileNo=:UserProfileNo and Agency_LinkNo=:AgencyNo"));
    read.paramByName(QStringLiteral("UserProfileNo")).setValue(userProfileNo);
    read.paramByName(QStringLiteral("AgencyNo")).setValue(m_session.AgencyNo());
    read.open(m_session);
    bool used = false;
    if (!read.eof()) {
        DataSet &row = read.result();
        const CipherKey &key = m_session.CipherKey128();
        // The field numbers follow the column order of the select above: 0 to 4 are encrypted
        // hashes, 5 to 8 the older MD5 forms. Reordering the columns would compare a hash in the
        // wrong form. Both loops stop at the first match.
        for (int i = 0; i < 5 && !used; ++i)
            used = CheckPasswordAgainstEncryptedHash(password, row.field(i).asString(), key);
        const QString md5 = MD5Hex(password);
        // An empty digest is never compared, since it would equal an empty column.
        for (int i = 5; i < 9 && !used; ++i)
            used = !md5.isEmpty() && row.field(i).asString().compare(md5, Qt::CaseInsensitive) == 0;
    }
    read.close();
    hold.release();
    if (used)
        refuse(QStringLiteral("Password Has Been Used Before"));
}

void UserPasswords::Reset(const QString &loginName, const QString &password, qint64 userProfileNo,
                          bool forceExpire, bool updateDBUser)
{
    if (password.isEmpty())
        refuse(QStringLiteral("New Password cannot be blank"));
    if (rulesApply()) {
        // Both checks come before the database login or the profile row is touched, so a refused
        // password changes nothing.
        CheckStrength(loginName.toUpper(), password, m_session.PasswordStrength());
        CheckNotUsedBefore(password, userProfileNo);
    }
    // Firebird adds a login only when the transaction commits: changed inside a longer one, a login that
    // exists already would fail there instead of being altered. So the database login changes first, alone.
    TDMBaseDatabaseConnection *connection = m_session.DatabaseConnection();
    // Inside an open transaction the database login is left alone and only the stored hash
    // changes.
    const bool nested = connection && connection->NestedTransactionCount() > 0;
    // The application login SYSDBA proves itself by its stored hash alone: the database's own SYSDBA
    // login belongs to the installation, which reaches the database with it.
    const bool applicationSysdba = IsSysdbaLogin(loginName) && !m_session.AppUserName().isEmpty();
    if (updateDBUser && !nested && !applicationSysdba)
        m_session.AddModifyDBUser(loginName, password);
    storeHash(password, userProfileNo, forceExpire);
    m_session.LogMessage(QStringLiteral("InternalResetPassword: Password for user %1 was reset").arg(loginName), 0);
    // Comes after storeHash has committed, so that a row read again from now on carries the new
    // hash.
    LoginUserStore::ForgetCachedRows(m_session, loginName.toUpper());
}

void UserPasswords::storeHash(const QString &password, qint64 userProfileNo, bool forceExpire)
{
    SessionTransaction transaction(m_session.Connection(), QStringLiteral("InternalResetPassword"));
    QString hash;
    try {
        ServerQuery update(QStringLiteral("UpdateUserProfilePassword"), ServerQuery::TransactionKind::ReadWrite);
        update.setSql(QString::fromLatin1(UpdatePasswordSql));
        update.paramByName(QStringLiteral("UserProfileNo")).setValue(userProfileNo);
        hash = HashAndEncryptPassword(password, m_session.CipherKey128());
        update.paramByName(QStringLiteral("CurrentPasswordHash")).setValue(hash);
        // With forceExpire the date is written as null; otherwise it is the session's current UTC
        // time turned into local time.
        update.paramByName(QStringLiteral("PswdLastMod"))
            .setValue(forceExpire ? QVariant() : QVariant(m_session.CurrentUTCTime().toLocalTime()));
        update.paramByName(QStringLiteral("AgencyNo")).setValue(m_session.AgencyNo());
        update.execute(m_session);
        m_session.LogMessage(QStringLiteral("Rows Updated=") + QString::number(update.rowsAffected()), 0);
        if (!forceExpire && userProfileNo == m_session.UserProfileNo())
            m_session.ResetCurrentUserPassword(password);
    } catch (const std::exception &error) {
        // Logged and thrown on, so the commit below is not reached and the caller learns of the
        // failure.
        m_session.LogMessage(QStringLiteral("InternalResetPassword Error: ") + messageOf(error), 0);
        throw;
    }
    transaction.commit();
    // The login's own new password: its next login (the first login logs in again with it at once) checks
    // it against the form just made from it, an answer known without hashing it again.
    if (!forceExpire && userProfileNo == m_session.UserProfileNo())
        PasswordCheckAhead::AnswerForLoginToCome(password, hash, m_session.CipherKey128());
}

void UserPasswords::ResetPassword(const QString &newPassword, const QString &userName, bool forceExpire,
                                  bool ibUpdate)
{
    TBaseDatabaseDataModule &session = m_session;
    // The refusal needs all five conditions: an Interbase database, no EUA, a session other than
    // SYSDBA, no application user name, and a request to change the database login.
    if (session.DBType() == TDatabaseInfo::DBTypeInterbase && !session.EUAEnabled() && session.Username() != Sysdba
        && session.AppUserName().isEmpty() && ibUpdate)
        refuse(QStringLiteral("Only SYSDBA can change user passwords on a non-EUA Interbase database"));
    const QString otherUser = userName.toUpper();
    // An empty name means the session's own user. This path comes before the level check, so a
    // user of any level can reset their own password.
    if (otherUser.isEmpty() || otherUser == session.Username()) {
        Reset(session.Username(), newPassword, session.UserProfileNo(), forceExpire, ibUpdate);
        return;
    }
    // Only the administrator levels set another user's password.
    const int level = session.UserAuthorization();
    if (level != 0 && level != 2)
        refuse(QStringLiteral("Insufficient permission to change user password"));
    SessionConnectionHold hold(session.Connection(), QStringLiteral("UserPasswords:ResetPassword"));
    // The lookup runs as an argument, before Reset starts, so an unknown login name throws before
    // any change is made.
    Reset(otherUser, newPassword, userProfileNoOf(otherUser), forceExpire, true);
    hold.release();
}

qint64 UserPasswords::userProfileNoOf(const QString &loginName)
{
    ServerQuery read(QStringLiteral("UserProfileNoOfLogin"));
    read.setSql(QStringLiteral(
        "Select UserProfileNo from UserProfile Where LoginName=:LoginName and agency_linkno=:AgencyNo"));
    read.paramByName(QStringLiteral("LoginName")).setValue(loginName);
    read.paramByName(QStringLiteral("AgencyNo")).setValue(m_session.AgencyNo());
    read.open(m_session);
    const bool found = !read.eof();
    const qint64 userProfileNo = found ? read.result().field(0).asLargeInt() : -1;
    read.close();
    if (!found)
        throw EVelorDatabaseLoginException(QStringLiteral("Username not found"));
    return userProfileNo;
}

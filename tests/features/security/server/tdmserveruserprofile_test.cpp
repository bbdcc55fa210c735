/*
 * Runs the server's user profile module against a database and checks password rules, resets,
 * reading, saving and the translation of stored security items into rights. The fixture owns one
 * session and one module bound to it; a test seeds rows by SQL, calls actAs to decide who is
 * asking, calls the module and compares the returned rows, the exception text or the stored
 * columns. Saves are sent as deltas, mostly taken from an edited copy with change logging on, or
 * written out as JSON. Refusals are compared as text through failureOf, where "(no failure)"
 * stands for a call that went through. Tests of refused saves also read the tables afterwards,
 * since an exception alone does not prove that nothing was written.
 */
#include "data/dataset/dataset.h"
#include "data/dataset/datasetcopy.h"
#include "data/json/deltaroutines.h"
#include "data/passwordhash.h"
#include "data/rijndaelcipher.h"
#include "data/userpermissions.h"
#include "features/security/server/tdmserveruserprofile.h"
#include "server/loginservice.h"

#include "server/sessiontestfixture.h"
#include "server/loadagencysettings.h"

#include <QSet>

namespace {

// Written into seeded rows and session identities. Some SQL and expected texts below do not use
// the constant: the branch test inserts a literal 31 as agency number, so a new value here has to
// be carried over there too.
const qint64 Agency = 31;

} // namespace

/*
 * The user profile module on a session standing as after a login of an
 * application user of agency 31. Each test seeds its users and removes
 * them (and every user of the agency) first.
 */
class TdmServerUserProfileTest : public SessionTestFixture
{
protected:
    void SetUp() override
    {
        SessionTestFixture::SetUp();
        // Frees the fixed user numbers and login names the tests insert. The statement names
        // USERPROFILE and this agency alone; a test that needs other tables or agency 32 empty
        // deletes there itself.
        run(QStringLiteral("delete from USERPROFILE where AGENCY_LINKNO=%1").arg(Agency));
        m_session = makeSession(Agency);
        loadAgencySettings(*m_session);
        // With connecting by itself switched off, the module works on the session handed to it in
        // the next line. Whatever a test later sets on m_session through actAs is therefore what
        // the module's permission checks see.
        m_module.SetAutoConnectDatabase(false);
        m_module.SetDatabaseDM(m_session.get());
    }

    void TearDown() override
    {
        // The module was given a bare pointer by m_session.get() and lives until the fixture is
        // destroyed. Detaching it before the reset keeps it from holding a pointer to a deleted
        // session.
        m_module.SetDatabaseDM(nullptr);
        m_session.reset();
        SessionTestFixture::TearDown();
    }

    /// Logs the session in as `login` (seeded before) with that authorization level.
    void actAs(const QString &login, qint64 userProfileNo, int authorization)
    {
        // Changes the session only; no row is read or written. The level may thus differ from the
        // stored AUTHORIZATION, which some tests use on purpose, and SYSDBA can act with user
        // number 0 without any row. In the tests below 0 and 2 are the administrator levels, while
        // 1, 3 and -1 are not.
        TSessionIdentity identity;
        identity.AppName = QStringLiteral("Kestrovane");
        identity.AppType = 2000;
        identity.AgencyNo = Agency;
        identity.AppUserName = login;
        identity.Username = login;
        m_session->SetSessionIdentity(identity);
        m_session->SetUserProfileNo(userProfileNo);
        m_session->SetUserAuthorization(authorization);
    }

    // Inserts one user of agency 31. `extra` lists further columns and `extraValues` their values
    // in the same order, with text values already quoted by the caller: "KSPENABLED" with "'N'"
    // ends the column list in ",KSPENABLED" and the values in ",'N'". When both are empty no comma
    // is added and four columns are written.
    static void seedUser(qint64 userProfileNo, const QString &login, int authorization, const QString &extra = {},
                         const QString &extraValues = {})
    {
        // The arguments are filled in one after another, and each call replaces the lowest marker
        // still present in the whole text. A column name or value containing a percent sign and a
        // digit would be taken for a marker and shift the rest.
        run(QStringLiteral("insert into USERPROFILE (USERPROFILENO, LOGINNAME, AUTHORIZATION, AGENCY_LINKNO%1) "
                           "values (%2, '%3', %4, %5%6)")
                .arg(extra.isEmpty() ? QString() : u',' + extra)
                .arg(userProfileNo)
                .arg(login)
                .arg(authorization)
                .arg(Agency)
                .arg(extraValues.isEmpty() ? QString() : u',' + extraValues));
    }

    // Gives a user one security item, addressed by the pair of field numbers. The meaning of
    // `value` depends on the field: a set of access bits, a yes or no, or the number of a group.
    static void seedItem(qint64 userProfileNo, int fieldNo1, int fieldNo2, int value)
    {
        run(QStringLiteral("insert into USERSECURITYITEM (USERPROFILE_LINKNO, FIELDNO1, FIELDNO2, FIELDINTVALUE, "
                           "AGENCY_LINKNO) values (%1, %2, %3, %4, %5)")
                .arg(userProfileNo)
                .arg(fieldNo1)
                .arg(fieldNo2)
                .arg(value)
                .arg(Agency));
    }

    // Loads user rows through the module's own parameter object. Only the named parameter and
    // noPermissions are set, so a test keeps to one parameter name per module; mixing
    // userProfileNo and loginName could leave both in force. The returned reference belongs to the
    // module, so finish with it, or copy it, before the next read.
    DataSet &read(const QString &paramName, const QVariant &value, bool noPermissions = false)
    {
        Params &params = m_module.GetParams();
        params.paramByName(paramName).setValue(value);
        // Set on each call, also when false, so that a bare read does not pass its flag on to the
        // next one.
        params.paramByName(QStringLiteral("noPermissions")).setValue(noPermissions);
        return m_module.GetData(&params);
    }

    // Turns SQL null into an empty string. Where null has to be told from empty, the tests call
    // value(...).isNull() instead.
    static QString text(const QString &sql) { return value(sql).toString(); }

    // Stands before the module because members are destroyed in reverse order: the module goes
    // first and its pointer to the session is never left over.
    SessionTestFixture::Session m_session;
    TdmServerUserProfile m_module;
};

// Feeds login, password and strength level to the check and compares the message of the first rule
// broken. The table fixes both the rules and their precedence, so a new rule belongs after the
// ones whose messages must still win.
TEST_F(TdmServerUserProfileTest, StrengthRulesRefuseWithTheFirstRuleBroken)
{
    struct Case
    {
        const char *name;
        int strength;
        QString password;
        QString expected; // empty: accepted
    };
    const QString ok;
    // At level 1 "abc12" has five characters and fails on length, while "abcdefg" has the needed
    // seven and gets as far as the missing digit. The umlaut password is also seven characters
    // long, so its refusal shows that only A to Z count as letters. The refused level 2 passwords
    // break one rule apiece; "Ab3$xyza" fails because A and a count as the same character.
    const Case cases[] = {
        {"strength 0 takes three letters", 0, "abc", ok},
        {"strength 0 refuses only the empty password for length", 0, "", "Password Not Long Enough"},
        {"the login name in another case", 0, "agent31", "Password Is Blacklisted"},
        {"the factory administrator password prefix in any case", 0, "MasterKe99", "Password Is Blacklisted"},
        {"a shorter start of that password is no prefix", 0, "Master", ok},
        {"strength 1 needs seven characters", 1, "abc12", "Password Not Long Enough"},
        {"strength 1 refuses seven letters without a digit", 1, "abcdefg", "Password Needs To Be Alpha And Numeric"},
        {"strength 1 takes six letters and a digit", 1, "abcdef1", ok},
        {"letters beyond A-Z are no letters", 1, QString::fromUtf8("ÄÖÜäöü1"), "Password Needs To Be Alpha And Numeric"},
        {"strength 2 takes four kinds of distinct characters", 2, "Ab3$xyz9", ok},
        {"strength 2 without an upper-case letter", 2, "ab3$xyz9", "Password Needs To Have At Least One Uppercase Character"},
        {"strength 2 without a lower-case letter", 2, "AB3$XYZ9", "Password Needs To Have At Least One Lowercase Character"},
        {"strength 2 without punctuation", 2, "Ab3qxyz9", "Password Needs At Least One Special Character"},
        {"a double quote is no special character", 2, "Ab3\"xyz9", "Password Needs At Least One Special Character"},
        {"a letter repeated in the other case", 2, "Ab3$xyza", "Password Cannot Have Any Repeating Characters"},
        {"a repeated punctuation character", 2, "Ab3$xy$9", "Password Cannot Have Any Repeating Characters"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QString failure = failureOf<EVelorDatabasePasswordChangeException>(
            [&] { m_module.CheckPasswordStrength(QStringLiteral("AGENT31"), c.password, c.strength); });
        // An empty expectation marks an accepted password and is turned into the text failureOf
        // returns when nothing was thrown.
        EXPECT_EQ(failure, c.expected.isEmpty() ? QStringLiteral("(no failure)") : c.expected);
    }
}

// The generator is random, so the test draws many passwords and checks the properties each one
// must have rather than a fixed result.
TEST_F(TdmServerUserProfileTest, GeneratedPasswordsAreFifteenDistinctCharactersWithoutLookAlikesOrBannedFragments)
{
    QSet<QString> seen;
    for (int i = 0; i < 300; ++i) {
        const QString password = TdmServerUserProfile::GeneratePassword();
        SCOPED_TRACE(password.toStdString());
        ASSERT_EQ(password.size(), 15);
        // A set drops duplicates, so 15 entries out of 15 characters means that no character
        // occurs twice.
        EXPECT_EQ(QSet<QChar>(password.begin(), password.end()).size(), 15);
        for (const QChar banned : {u'l', u'O', u'0', u'1'})
            EXPECT_FALSE(password.contains(banned));
        // Works on a copy because remove() changes the string it is called on and the password is
        // still needed below. Dropping hyphens and folding case first makes a fragment count even
        // when it is split or in mixed case: "4-5" is found as "45".
        const QString folded = QString(password).remove(u'-').toUpper();
        for (const char *fragment : {"SEX", "FU", "45", "ASS", "TIT"})
            EXPECT_FALSE(folded.contains(QLatin1String(fragment)));
        seen.insert(password);
    }
    // Of 300 draws at least 291 must differ. The margin tolerates a few repeats but would catch a
    // generator that keeps returning the same values.
    EXPECT_GT(seen.size(), 290);
}

// Covers the password history: the current password and the four before it are refused, older ones
// may return, and digests of the older MD5 form count as used too.
TEST_F(TdmServerUserProfileTest, ResetKeepsFourPreviousPasswordsAndRefusesThemAndOldDigests)
{
    // Starts the user off with an MD5 digest in one of the older columns, so the resets that
    // follow have something to clear.
    seedUser(3101, QStringLiteral("AGENT31"), 1, QStringLiteral("LASTPSWDHASH2"),
             u'\'' + MD5Hex(QStringLiteral("Legacy#77")) + u'\'');
    actAs(QStringLiteral("AGENT31"), 3101, 1);
    // Six resets against a history of five: after "Sixth#66" the list holds Sixth, Fifth, Fourth,
    // Third and Second, and "First#11" has fallen out. The empty login passed to ResetPassword
    // means the session's own user, which level 1 is allowed to change.
    const QStringList passwords = {"First#11", "Second#22", "Third#33", "Fourth#44", "Fifth#55", "Sixth#66"};
    for (const QString &password : passwords)
        m_module.ResetPassword(password, {}, false, false);

    // The resets must have emptied the older digest column, otherwise "Legacy#77" would stay
    // blocked after it had left the history.
    EXPECT_TRUE(text("select LASTPSWDHASH2 from USERPROFILE where USERPROFILENO=3101").isEmpty());
    struct Case
    {
        QString password;
        bool refused;
    };
    // Both ends of the history are probed: the newest entry, its oldest one, the first that
    // dropped out and a password never used. ValidatePassword only checks, so the order of the
    // cases does not matter.
    const Case cases[] = {
        {"Sixth#66", true},  {"Fifth#55", true}, {"Second#22", true},
        {"First#11", false}, // dropped out of the history
        {"Never#00", false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.password.toStdString());
        EXPECT_EQ(failureOf<EVelorDatabasePasswordChangeException>([&] { m_module.ValidatePassword(c.password, 3101); }),
                  c.refused ? QStringLiteral("Password Has Been Used Before") : QStringLiteral("(no failure)"));
    }
    // A reset to a password of the history is refused as well.
    EXPECT_EQ(failureOf<EVelorDatabasePasswordChangeException>([&] { m_module.ResetPassword("Third#33", {}, false, false); }),
              QStringLiteral("Password Has Been Used Before"));
    // Digests of the older form count until the next reset.
    run(QStringLiteral("update USERPROFILE set LASTPSWDHASH3='%1' where USERPROFILENO=3101").arg(MD5Hex("Legacy#77")));
    // The digest was put back by SQL and no reset has run since, so the old password is refused
    // again, this time from another of the older columns.
    EXPECT_EQ(failureOf<EVelorDatabasePasswordChangeException>([&] { m_module.ValidatePassword("Legacy#77", 3101); }),
              QStringLiteral("Password Has Been Used Before"));
    // A user number without a row has no history to compare with, so the same password passes
    // instead of raising an error.
    EXPECT_EQ(failureOf<EVelorDatabasePasswordChangeException>([&] { m_module.ValidatePassword("Legacy#77", 999999); }),
              QStringLiteral("(no failure)"));
}

// An administrator resets a locked login: lock date, failed count and plain password must go, and
// the new hash must be stored. A forced reset leaves PSWDLASTMOD null, an ordinary one fills it.
TEST_F(TdmServerUserProfileTest, ResetUnlocksStoresTheHashAndLeavesTheChangeDateNullWhenForced)
{
    // Fills the columns the reset has to clear, with a count of 2 and a readable password, so that
    // the checks below cannot pass on an untouched row.
    seedUser(3102, QStringLiteral("CLERK31"), 1, QStringLiteral("LOCKEDDATE, FAILEDLOGINCOUNT, LOGINPASSWORD, PSWDLASTMOD"),
             QStringLiteral("'2026-01-01 10:00:00', 2, 'plain', '2026-01-01 10:00:00'"));
    seedUser(3103, QStringLiteral("ADMIN31"), 0);
    actAs(QStringLiteral("ADMIN31"), 3103, 0);
    // The forced pass has to come first. It replaces the seeded date by null, so a date found
    // after the second pass can only have been written by that reset; in the other order the
    // seeded date would satisfy the check.
    for (const bool forced : {true, false}) {
        SCOPED_TRACE(forced ? "forced" : "not forced");
        // Each pass uses its own password because the history would refuse the same one twice. The
        // login is passed in lower case and still has to find CLERK31.
        m_module.ResetPassword(forced ? QStringLiteral("Temp#4711") : QStringLiteral("Kept#4712"),
                               QStringLiteral("clerk31"), forced, false);
        EXPECT_EQ(value("select count(*) from USERPROFILE where USERPROFILENO=3102 and LOCKEDDATE is null and "
                        "FAILEDLOGINCOUNT=0 and LOGINPASSWORD is null")
                      .toInt(),
                  1);
        // One comparison for both passes: null is expected exactly when the change was forced.
        EXPECT_EQ(value("select PSWDLASTMOD from USERPROFILE where USERPROFILENO=3102").isNull(), forced);
        // The stored value is not compared as text. The checking function takes the password, the
        // stored value and the session's cipher key, so a hash written with another key would fail
        // here.
        EXPECT_TRUE(CheckPasswordAgainstEncryptedHash(forced ? QStringLiteral("Temp#4711") : QStringLiteral("Kept#4712"),
                                                      text("select CURRENTPASSWORDHASH from USERPROFILE where "
                                                           "USERPROFILENO=3102"),
                                                      m_session->CipherKey128()));
    }
}

// Runs the same reset of another user's password at five authorization levels. Only 0 and 2 may
// succeed, and the stored hash has to agree with the outcome each time.
TEST_F(TdmServerUserProfileTest, OnlyTheAdministratorLevelsResetAnotherUsersPassword)
{
    seedUser(3104, QStringLiteral("TARGET31"), 1);
    seedUser(3105, QStringLiteral("ACTOR31"), 1);
    struct Case
    {
        int authorization;
        QString expected;
    };
    const Case cases[] = {
        {0, "(no failure)"},
        {2, "(no failure)"},
        {1, "Insufficient permission to change user password"},
        {3, "Insufficient permission to change user password"},
        {-1, "Insufficient permission to change user password"},
    };
    // Numbers the passwords "Reset#1x" to "Reset#5x". With one shared password the second success
    // would hit the history, and a refused case would still match the hash stored by an earlier
    // one.
    int n = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.authorization);
        actAs(QStringLiteral("ACTOR31"), 3105, c.authorization);
        const QString password = QStringLiteral("Reset#%1x").arg(++n);
        EXPECT_EQ(failureOf<EVelorDatabaseException>(
                      [&] { m_module.ResetPassword(password, QStringLiteral("target31"), false, false); }),
                  c.expected);
        // Checked in both directions: after a success the new password must match the stored hash,
        // after a refusal it must not. A reset that stored first and threw afterwards would be
        // caught here.
        EXPECT_EQ(CheckPasswordAgainstEncryptedHash(
                      password, text("select CURRENTPASSWORDHASH from USERPROFILE where USERPROFILENO=3104"),
                      m_session->CipherKey128()),
                  c.expected == QStringLiteral("(no failure)"));
    }
    // At an administrator level the permission check passes, so an unknown login is reported as
    // such, with the login exception type instead of the permission one.
    actAs(QStringLiteral("ACTOR31"), 3105, 0);
    EXPECT_EQ(failureOf<EVelorDatabaseLoginException>(
                  [&] { m_module.ResetPassword(QStringLiteral("Reset#99"), QStringLiteral("NOBODY"), false, false); }),
              QStringLiteral("Username not found"));
}

// The actor names its own login, which shows that even rights for oneself need an administrator
// level.
TEST_F(TdmServerUserProfileTest, OnlyTheAdministratorLevelsGrantOrRevokeDatabaseRights)
{
    seedUser(3106, QStringLiteral("ACTOR32"), 1);
    for (const int authorization : {1, 3, -1}) {
        SCOPED_TRACE(authorization);
        actAs(QStringLiteral("ACTOR32"), 3106, authorization);
        EXPECT_EQ(failureOf<EInsertUpdatePermissionException>([&] { m_module.Grant(QStringLiteral("ACTOR32"), true); }),
                  QStringLiteral("No permission to grant or revoke database rights"));
        EXPECT_EQ(failureOf<EInsertUpdatePermissionException>([&] { m_module.Revoke(QStringLiteral("ACTOR32"), true); }),
                  QStringLiteral("No permission to grant or revoke database rights"));
    }
    // RDB$USER_PRIVILEGES is Firebird's system table of granted privileges. No entry for the login
    // proves that the refused calls left nothing behind in the database itself.
    EXPECT_EQ(value("select count(*) from RDB$USER_PRIVILEGES where RDB$USER = 'ACTOR32'").toLongLong(), 0);
}

// Being an administrator counts inside the own agency only. A login of another agency is answered
// as if it did not exist, not as a lack of permission.
TEST_F(TdmServerUserProfileTest, AnAdministratorGrantsAndRevokesNoLoginOfAnotherAgency)
{
    seedUser(3108, QStringLiteral("BOSS33"), 0);
    // Written out by hand because seedUser puts each user into agency 31; this one has to belong
    // to agency 32.
    run(QStringLiteral("insert into USERPROFILE (USERPROFILENO, LOGINNAME, AUTHORIZATION, AGENCY_LINKNO) "
                       "values (3109, 'STRANGER33', 1, %1)")
            .arg(Agency + 1));
    actAs(QStringLiteral("BOSS33"), 3108, 0);
    EXPECT_EQ(failureOf<Exception>([&] { m_module.Grant(QStringLiteral("STRANGER33"), true); }),
              QStringLiteral("Record Not Found."));
    // Asked in lower case, so the refusal holds for another spelling of the login as well.
    EXPECT_EQ(failureOf<Exception>([&] { m_module.Revoke(QStringLiteral("stranger33"), true); }),
              QStringLiteral("Record Not Found."));
    EXPECT_EQ(value("select count(*) from RDB$USER_PRIVILEGES where RDB$USER = 'STRANGER33'").toLongLong(), 0);
}

// A login below the administrator levels gets its own row and an empty result, not an exception,
// for anybody else's. Administrators get the row they ask for.
TEST_F(TdmServerUserProfileTest, NonAdministratorsReadOnlyTheirOwnRow)
{
    seedUser(3106, QStringLiteral("OWN31"), 1);
    seedUser(3107, QStringLiteral("OTHER31"), 1);
    struct Case
    {
        const char *name;
        int authorization;
        QString param;
        QVariant value;
        QList<qint64> expected;
    };
    const Case cases[] = {
        {"own row by number", 1, "userProfileNo", 3106, {3106}},
        {"other row by number", 1, "userProfileNo", 3107, {}},
        {"own row by login", 1, "loginName", "OWN31", {3106}},
        {"other row by login", 1, "loginName", "OTHER31", {}},
        {"administrator by number", 2, "userProfileNo", 3107, {3107}},
        {"administrator by login", 0, "loginName", "OTHER31", {3107}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        actAs(QStringLiteral("OWN31"), 3106, c.authorization);
        // Asking for the row without its permissions must not widen what may be read, so both
        // settings have to give the same rows.
        for (const bool noPermissions : {false, true}) {
            // A new module per pass starts with unused parameters. A shared one could still carry
            // the userProfileNo of an earlier case into a case that asks by loginName.
            TdmServerUserProfile module;
            module.SetAutoConnectDatabase(false);
            module.SetDatabaseDM(m_session.get());
            Params &params = module.GetParams();
            params.paramByName(c.param).setValue(c.value);
            params.paramByName(QStringLiteral("noPermissions")).setValue(noPermissions);
            DataSet &rows = module.GetData(&params);
            // Collects the numbers of the returned rows, so a surplus row fails the comparison
            // just as a missing one does.
            QList<qint64> found;
            for (rows.first(); !rows.eof(); rows.next())
                found << rows.fieldByName(QStringLiteral("userProfileNo")).asLargeInt();
            EXPECT_EQ(found, c.expected);
        }
    }
}

// Follows one fully equipped user through the load: which nested rows come along, which columns
// must stay empty, and how GetKSPermissions turns the result into rights.
TEST_F(TdmServerUserProfileTest, RowsCarryTheirSecurityItemsAgentsAndLoginsButNoPasswordColumn)
{
    // Puts a value into each password column checked below, so that an empty field in the result
    // means it was held back and not that there was nothing to read. The last value links the user
    // to security group 7.
    seedUser(3108, QStringLiteral("RICH31"), 1,
             QStringLiteral("CURRENTPASSWORDHASH, OLDPASSWORDHASH1, LASTPSWDHASH1, LOGINPASSWORD, KSPGROUPSECURITY_LINKNO"),
             QStringLiteral("'ABCDEF', 'OLD', 'LAST', 'plain', 7"));
    seedItem(3108, 2, 0, 7);
    seedItem(3108, 9, 0, 1);
    seedItem(3108, 5000, 0, 1); // a back-office item, not read for this program
    // SetUp clears nothing here, and the group's items carry no agency in these statements. Old
    // items of group 7 would add to the list compared below.
    run("delete from GROUPSECURITYITEM where GROUPSECURITY_LINKNO=7");
    run("insert into GROUPSECURITYITEM (GROUPSECURITY_LINKNO, FIELDNO1, FIELDNO2, FIELDINTVALUE) values (7, 3, 0, 1)");
    run(QStringLiteral("insert into USERSECURITYAGENTS (USERPROFILE_LINKNO, PROFILE_LINKNO, AGENCY_LINKNO) values "
                       "(3108, 501, %1)").arg(Agency));
    // Two entries that differ in TIDEWIRE_LINKNO: the one with 4 is expected in the result, the
    // one with 3 is left out by the load.
    run(QStringLiteral("insert into USERTIDEWIRE (USERTIDEWIRENO, USERPROFILE_LINKNO, TIDEWIRE_LINKNO, MISC, "
                       "AGENCY_LINKNO) values (91, 3108, 4, 'kept', %1)").arg(Agency));
    run(QStringLiteral("insert into USERTIDEWIRE (USERTIDEWIRENO, USERPROFILE_LINKNO, TIDEWIRE_LINKNO, MISC, "
                       "AGENCY_LINKNO) values (92, 3108, 3, 'hidden provider', %1)").arg(Agency));
    actAs(QStringLiteral("RICH31"), 3108, 1);

    // Accepts a column that is absent as well as one that is null; any value at all fails, even a
    // hash. Used for the full read and the bare one.
    const auto carriesNoPassword = [](const DataSet &user) {
        for (const char *name : {"currentPasswordHash", "oldPasswordHash1", "lastPswdHash1", "loginPassword"}) {
            SCOPED_TRACE(name);
            const Field *field = user.findField(QLatin1String(name));
            EXPECT_TRUE(!field || field->isNull());
        }
    };
    DataSet &rows = read(QStringLiteral("loginName"), QStringLiteral("RICH31"));
    ASSERT_EQ(rows.recordCount(), 1);
    carriesNoPassword(rows);
    // Opens the nested dataset of the row the cursor stands on and collects one of its columns.
    // The values are sorted as text, since the order of the rows is not part of the check; "10"
    // would sort before "9". It looks into the module's own result, so it has to run before the
    // next read.
    const auto nestedValues = [&](const char *nested, const char *column) {
        DataSet child;
        child.setDataSetField(&rows.fieldByName(QString::fromLatin1(nested)));
        QStringList values;
        for (child.first(); !child.eof(); child.next())
            values << child.fieldByName(QString::fromLatin1(column)).asString();
        values.sort();
        return values;
    };
    EXPECT_EQ(nestedValues("userSecurityItem", "fieldNo1"), (QStringList{"2", "9"}));
    EXPECT_EQ(nestedValues("groupSecurityItem", "fieldNo1"), (QStringList{"3"}));
    EXPECT_EQ(nestedValues("userSecurityAgents", "profile_LinkNo"), (QStringList{"501"}));
    EXPECT_EQ(nestedValues("userTidewire", "misc"), (QStringList{"kept"}));

    // Takes its input from the loaded row, nested items included, so the rights depend on what the
    // read above delivered.
    TKSUserPermissions rights;
    m_module.GetKSPermissions(rows, rights);
    // The group's items replace the user's own.
    EXPECT_EQ(rights.ComProfileAccessRights(), TSecAccessTypes(TSecAccessType::atRead));
    // The user's own item for field 2 has the value 7 and would give full access here. The group
    // has no item for field 2, so nothing is left: the group's items replace the user's and are
    // not merged with them.
    EXPECT_EQ(rights.IndProfileAccessRights(), TSecAccessTypes());
    EXPECT_EQ(rights.UserSecurityAgents(), (QList<qint64>{501}));

    // Nor does the row read without its rights.
    DataSet &bare = read(QStringLiteral("loginName"), QStringLiteral("RICH31"), true);
    ASSERT_EQ(bare.recordCount(), 1);
    carriesNoPassword(bare);
}

// Checks how single items become rights, and that a branch restriction disappears once each branch
// of the agency is allowed.
TEST_F(TdmServerUserProfileTest, ProgramRightsFollowTheUsersItems)
{
    seedUser(3109, QStringLiteral("ITEMS31"), 1, QStringLiteral("KSPDEFAGENTPROFILE_LINKNO"), QStringLiteral("44"));
    // The agency must have exactly the branches 1, 2 and 3, because the last part of the test
    // depends on the allowed ones covering all of them.
    run(QStringLiteral("delete from BRANCH where AGENCY_LINKNO=%1").arg(Agency));
    for (const int branch : {1, 2, 3})
        run(QStringLiteral("insert into BRANCH (BRANCHNO, AGENCY_LINKNO) values (%1, %2)").arg(branch).arg(Agency));
    // Access values are sums of bits, 1 for read, 2 for write and 4 for delete: 3 gives read and
    // write, 5 gives read and delete, and 9 is cut to its low three bits and gives read. For field
    // 50 the second number is the branch and the value says whether it is allowed, so only branch
    // 2 remains.
    const struct
    {
        int fieldNo1, fieldNo2, value;
    } items[] = {{2, 0, 3}, {12, 0, 5}, {38, 0, 0}, {39, 0, 2}, {40, 0, 1}, {49, 0, 1}, {50, 2, 1}, {50, 3, 0}, {10, 0, 9}};
    for (const auto &item : items)
        seedItem(3109, item.fieldNo1, item.fieldNo2, item.value);
    actAs(QStringLiteral("ITEMS31"), 3109, 1);
    DataSet &rows = read(QStringLiteral("userProfileNo"), 3109);
    TKSUserPermissions rights;
    m_module.GetKSPermissions(rows, rights);
    EXPECT_EQ(rights.IndProfileAccessRights(), TSecAccessType::atRead | TSecAccessType::atWrite);
    EXPECT_EQ(rights.ResCardAccessRights(), TSecAccessType::atRead | TSecAccessType::atDelete);
    EXPECT_EQ(rights.NotesAccessRights(), TSecAccessTypes(TSecAccessType::atRead)); // only the low three bits
    EXPECT_TRUE(rights.DisableViewProfilesTypeOther());
    EXPECT_EQ(rights.ViewOwnActivitiesOnly(), 2);
    EXPECT_TRUE(rights.ViewOwnProfilesOnly());
    EXPECT_EQ(rights.AllowedBranches(), (QList<qint64>{2}));
    EXPECT_TRUE(rights.UseBranchRestrictions());
    EXPECT_EQ(rights.DefAgentProfile_LinkNo(), 44);

    // Allowed to every branch of the agency: no restriction is left.
    run("update USERSECURITYITEM set FIELDINTVALUE=1 where USERPROFILE_LINKNO=3109 and FIELDNO1=50");
    run("insert into USERSECURITYITEM (USERPROFILE_LINKNO, FIELDNO1, FIELDNO2, FIELDINTVALUE, AGENCY_LINKNO) "
        "values (3109, 50, 1, 1, 31)");
    // Reads again after the items for branches 2 and 3 were set to 1 and one for branch 1 was
    // added: 1, 2 and 3 are now all allowed.
    DataSet &again = read(QStringLiteral("userProfileNo"), 3109);
    // Reuses the rights object of the first call, so a restriction left over from there would show
    // up in the next check.
    m_module.GetKSPermissions(again, rights);
    EXPECT_FALSE(rights.UseBranchRestrictions());
}

// Checks how back-office items build the lists of allowed banks and branches when single entries
// and groups are mixed.
TEST_F(TdmServerUserProfileTest, BackOfficeListsTakeTheLaterOfAGroupAndSingleItems)
{
    // Groups go before the types they link to, so no group is left pointing at a deleted type. The
    // inserts below run the other way round.
    run("delete from GROUPS");
    run("delete from GROUPTYPE");
    run("insert into GROUPTYPE values (12, 'Bank')");
    run(QStringLiteral("insert into GROUPS (GROUPNO, GROUPTYPE_LINKNO, GROUPS, AGENCY_LINKNO) values (5, 12, 'Banks', %1)")
            .arg(Agency));
    // Makes banks 7 and 8 the members of group 5, the list expected once the group item has been
    // applied.
    for (const int bank : {7, 8})
        run(QStringLiteral("insert into BANKGROUPS (GROUPS_LINKNO, BANK_LINKNO, AGENCY_LINKNO) values (5, %1, %2)")
                .arg(bank)
                .arg(Agency));
    seedUser(3110, QStringLiteral("BOOKS31"), 1);
    // Items come in key order: (5200, 9) before (5300, 0) replaces the single bank by the group's members,
    // the branch item after its group is appended.
    seedItem(3110, 5000, 0, 1);
    // A single entry carries its number in the second field, here bank 9, while a group entry
    // carries the group number as its value, as 5300 does with 5. The rows are inserted out of key
    // order, 5202 after 5302, so the result must not depend on the order of insertion.
    seedItem(3110, 5200, 9, 0);
    seedItem(3110, 5300, 0, 5);
    seedItem(3110, 5301, 0, 77); // no such group: no branch
    seedItem(3110, 5302, 0, 5);
    seedItem(3110, 5202, 4, 0);
    seedItem(3110, 5010, 0, 0);
    seedItem(3110, 5010, 12, 0);
    seedItem(3110, 5403, 0, 6);
    // Set by hand because actAs fixes the application type at 2000, under which an item such as
    // 5000 is not loaded, as the test of the nested rows shows. Type 1 makes the read deliver the
    // back-office items.
    m_session->SetSessionIdentity({"Back office", 1, 0, Agency, "BOOKS31", {}, "BOOKS31"});
    m_session->SetUserProfileNo(3110);
    m_session->SetUserAuthorization(1);
    DataSet &rows = read(QStringLiteral("userProfileNo"), 3110);
    TVQZUserPermissions rights;
    m_module.GetVQZPermissions(rows, rights);
    EXPECT_TRUE(rights.VQZEnabled());
    EXPECT_EQ(rights.Authorization(), 1);
    // Bank 9 was allowed first, then group 5 replaced it with its members, so 9 is missing from
    // the list.
    EXPECT_EQ(rights.AllowBankList(), QStringLiteral("7,8"));
    EXPECT_EQ(rights.AllowBankGroup(), 5);
    EXPECT_EQ(rights.AllowBranchList(), QString());
    EXPECT_EQ(rights.AllowGLBranchList(), QStringLiteral("4")); // the group of another type has no GL branches
    // Of the two items for field 5010 only the one with second number 12 names a menu item; the
    // one with 0 adds nothing.
    EXPECT_EQ(rights.DisabledMenuItems(), QStringLiteral("12"));
    EXPECT_EQ(rights.AllowVoidPayMethods(), 6);
}

// A login at level 1 may save its own row, but neither change another user's nor add a new one.
// Both refusals must leave the table as it was.
TEST_F(TdmServerUserProfileTest, ApplyRightsOfUsersBelowTheAdministratorLevels)
{
    seedUser(3111, QStringLiteral("SELF31"), 1);
    seedUser(3112, QStringLiteral("PEER31"), 1);
    actAs(QStringLiteral("SELF31"), 3111, 1);
    // The client's copy of a user row, its title changed, as the delta an apply receives.
    const auto titleChange = [&](qint64 userProfileNo, const QString &title, DataSet &copy, DataSet &delta) {
        // Copies the rows out of the module, so the edit does not touch its result. Change logging
        // is switched on only after the copy; otherwise the copied rows could be logged as changes
        // themselves.
        CopyToClientDataset(read(QStringLiteral("userProfileNo"), userProfileNo, true), copy);
        copy.setLogChanges(true);
        copy.first();
        copy.edit();
        copy.fieldByName(QStringLiteral("title")).setAsString(title);
        copy.post();
        delta.loadDelta(copy);
    };
    const auto changeTitle = [&](qint64 userProfileNo) {
        DataSet copy;
        DataSet delta;
        titleChange(userProfileNo, QStringLiteral("Changed"), copy, delta);
        m_module.ApplyUpdates(delta);
    };
    EXPECT_EQ(failureOf<Exception>([&] { changeTitle(3111); }), QStringLiteral("(no failure)"));
    EXPECT_EQ(text("select TITLE from USERPROFILE where USERPROFILENO=3111"), QStringLiteral("Changed"));

    // The peer's row as an administrator would have read it.
    actAs(QStringLiteral("SELF31"), 3111, 2);
    // The peer's row cannot be read at level 1, so the delta is built while the session stands at
    // level 2. The session goes back to level 1 before the apply, which is where the refusal has
    // to come from.
    DataSet peerRows;
    DataSet peerDelta;
    titleChange(3112, QStringLiteral("Forged"), peerRows, peerDelta);
    actAs(QStringLiteral("SELF31"), 3111, 1);
    // Looks for the sentence inside the message instead of comparing the whole text, so further
    // words around it do not matter.
    EXPECT_TRUE(failureOf<Exception>([&] { m_module.ApplyUpdates(peerDelta); })
                    .contains(QStringLiteral("No permission to update other users")));

    DataSet inserted;
    // Borrows the column definitions from the peer's copy, so the insert has the full layout of a
    // user row. The number -1 marks a row that has no key yet.
    inserted.setFieldDefs(peerRows.fieldDefs());
    inserted.createDataSet();
    inserted.setLogChanges(true);
    inserted.append();
    inserted.fieldByName(QStringLiteral("userProfileNo")).setAsLargeInt(-1);
    inserted.fieldByName(QStringLiteral("loginName")).setAsString(QStringLiteral("sneaky"));
    inserted.fieldByName(QStringLiteral("loginPassword")).setAsString(QStringLiteral("Sneaky#123"));
    inserted.post();
    DataSet insertDelta;
    insertDelta.loadDelta(inserted);
    EXPECT_TRUE(failureOf<Exception>([&] { m_module.ApplyUpdates(insertDelta); })
                    .contains(QStringLiteral("No permission to insert/delete users")));
    // Searches in upper case because logins are stored that way. A row saved in spite of the
    // refusal would be called SNEAKY, not sneaky.
    EXPECT_EQ(value("select count(*) from USERPROFILE where LOGINNAME='SNEAKY'").toInt(), 0);
    EXPECT_EQ(text("select TITLE from USERPROFILE where USERPROFILENO=3112"), QString());
}

// Follows a new user through saving, reading back and saving again. The login password becomes a
// hash, the two other passwords are stored in changed form, and a load reports only whether they
// are set.
TEST_F(TdmServerUserProfileTest, SysdbaAddsAUserWithUpperCaseLoginAndHashedPasswordAndSecretsEnciphered)
{
    seedUser(3113, QStringLiteral("BOSS31"), 0);
    actAs(QStringLiteral("SYSDBA"), 0, 2);
    // No user has the number -1; the read is needed for its column definitions alone, which are
    // copied into a separate dataset before the module is used again.
    DataSet &empty = read(QStringLiteral("userProfileNo"), -1);
    DataSet rows;
    rows.setFieldDefs(empty.fieldDefs());
    rows.createDataSet();
    rows.setLogChanges(true);
    rows.append();
    rows.fieldByName(QStringLiteral("userProfileNo")).setAsLargeInt(-1);
    rows.fieldByName(QStringLiteral("loginName")).setAsString(QStringLiteral("newbie31"));
    rows.fieldByName(QStringLiteral("loginPassword")).setAsString(QStringLiteral("Fresh#2024"));
    rows.fieldByName(QStringLiteral("privLabWebPassword")).setAsString(QStringLiteral("partner-secret"));
    rows.fieldByName(QStringLiteral("SMTPAccountPassword")).setAsString(QStringLiteral("mail-secret"));
    rows.post();
    DataSet delta;
    delta.loadDelta(rows);
    // Returns the number the new row was given in place of -1. Everything below addresses the row
    // by it, so the test stops here when it is missing.
    const qint64 userProfileNo = m_module.ApplyUpdates(delta);
    ASSERT_GT(userProfileNo, 0);

    const QString where = QStringLiteral(" from USERPROFILE where USERPROFILENO=%1").arg(userProfileNo);
    EXPECT_EQ(text("select LOGINNAME" + where), QStringLiteral("NEWBIE31"));
    EXPECT_TRUE(value("select LOGINPASSWORD" + where).isNull());
    EXPECT_TRUE(CheckPasswordAgainstEncryptedHash(QStringLiteral("Fresh#2024"), text("select CURRENTPASSWORDHASH" + where),
                                                  m_session->CipherKey128()));
    // Checked by content: the column is filled by the save but must not contain the typed text.
    // The mail password goes to a column of a different name and is checked for being present.
    EXPECT_FALSE(text("select PRIVLABWEBPASSWORD" + where).contains(QStringLiteral("partner-secret")));
    EXPECT_FALSE(value("select SMTP_PASSWORD_ENCRYPT" + where).isNull());

    // Secrets are never read back: the load says only that they are kept.
    DataSet &back = read(QStringLiteral("userProfileNo"), userProfileNo);
    EXPECT_EQ(back.fieldByName(QStringLiteral("privLabWebPassword")).asString(), QString());
    EXPECT_EQ(back.fieldByName(QStringLiteral("SMTPAccountPassword")).asString(), QString());
    // The flags are the only way for a client to learn that a password is stored, as the fields
    // themselves come back empty.
    EXPECT_EQ(back.fieldByName(QStringLiteral("privLabWebPasswordSet")).asString(), QStringLiteral("Y"));
    EXPECT_EQ(back.fieldByName(QStringLiteral("SMTPAccountPasswordSet")).asString(), QStringLiteral("Y"));
    DataSet &bare = read(QStringLiteral("userProfileNo"), userProfileNo, true);
    EXPECT_EQ(bare.fieldByName(QStringLiteral("privLabWebPassword")).asString(), QString());

    // Saved back untouched, they keep their stored values; a typed one replaces them.
    const QString storedSmtp = text("select SMTP_PASSWORD_ENCRYPT" + where);
    const QString storedPartner = text("select PRIVLABWEBPASSWORD" + where);
    // Saves the row the way a client would after loading it, with the mail password always empty.
    // The title takes the partner text in, "Agent " and then "Agent new-partner", so both saves
    // contain a real change even when the password fields do not.
    const auto saveTitleAndPartner = [&](const QString &partner) {
        DataSet copy;
        CopyToClientDataset(read(QStringLiteral("userProfileNo"), userProfileNo), copy);
        copy.setLogChanges(true);
        copy.edit();
        copy.fieldByName(QStringLiteral("title")).setAsString(QStringLiteral("Agent ") + partner);
        copy.fieldByName(QStringLiteral("privLabWebPassword")).setAsString(partner);
        copy.fieldByName(QStringLiteral("SMTPAccountPassword")).setAsString(QString());
        copy.post();
        DataSet delta;
        delta.loadDelta(copy);
        m_module.ApplyUpdates(delta);
    };
    // An empty field means "keep what is stored", not "clear it". Without that rule, saving any
    // loaded row would wipe both passwords, since they are never sent to the client.
    saveTitleAndPartner(QString());
    EXPECT_EQ(text("select SMTP_PASSWORD_ENCRYPT" + where), storedSmtp);
    EXPECT_EQ(text("select PRIVLABWEBPASSWORD" + where), storedPartner);
    saveTitleAndPartner(QStringLiteral("new-partner"));
    EXPECT_NE(text("select PRIVLABWEBPASSWORD" + where), storedPartner);
    EXPECT_FALSE(text("select PRIVLABWEBPASSWORD" + where).contains(QStringLiteral("new-partner")));
    EXPECT_EQ(text("select SMTP_PASSWORD_ENCRYPT" + where), storedSmtp);

    // Cleared by SQL, because sending empty fields through ApplyUpdates would keep the old values.
    run(QStringLiteral("update USERPROFILE set PRIVLABWEBPASSWORD=null, SMTP_PASSWORD_ENCRYPT=null where USERPROFILENO=%1")
            .arg(userProfileNo));
    DataSet &none = read(QStringLiteral("userProfileNo"), userProfileNo);
    EXPECT_EQ(none.fieldByName(QStringLiteral("privLabWebPasswordSet")).asString(), QStringLiteral("N"));
    EXPECT_EQ(none.fieldByName(QStringLiteral("SMTPAccountPasswordSet")).asString(), QStringLiteral("N"));
}

// Sends changes straight to ApplyUpdates, without any checks a client may make first, and expects
// the rules for names, deletion and password history to hold there as well.
TEST_F(TdmServerUserProfileTest, DirectAppliesBreakingTheLoginRulesAreRefusedAndWriteNothing)
{
    seedUser(3141, QStringLiteral("BOSS31"), 0);
    // Here SYSDBA needs a row of its own, since one of the rules under test is that this row
    // cannot be deleted.
    seedUser(3142, QStringLiteral("SYSDBA"), 2);
    seedUser(3143, QStringLiteral("TAKEN31"), 1);
    actAs(QStringLiteral("SYSDBA"), 3142, 2);
    // Joins number, login and password hash of the agency's users into one text to compare before
    // and after a call. Null hashes are replaced by an empty string because joining with null
    // gives null, and LIST would then skip the whole user.
    const auto rowsNow = [] {
        return text(QStringLiteral("select list(USERPROFILENO || ':' || LOGINNAME || ':' || "
                                   "coalesce(CURRENTPASSWORDHASH, ''), ',') from USERPROFILE where AGENCY_LINKNO=%1")
                        .arg(Agency));
    };
    // Builds a one-row insert with number -1 and returns the message of the refusal, or "(no
    // failure)".
    const auto addLogin = [&](const QString &login, const QString &password) {
        DataSet &empty = read(QStringLiteral("userProfileNo"), -1);
        DataSet rows;
        rows.setFieldDefs(empty.fieldDefs());
        rows.createDataSet();
        rows.setLogChanges(true);
        rows.append();
        rows.fieldByName(QStringLiteral("userProfileNo")).setAsLargeInt(-1);
        rows.fieldByName(QStringLiteral("loginName")).setAsString(login);
        rows.fieldByName(QStringLiteral("loginPassword")).setAsString(password);
        rows.post();
        DataSet delta;
        delta.loadDelta(rows);
        return failureOf<Exception>([&] { m_module.ApplyUpdates(delta); });
    };
    // Changes one column of an existing user or, with `remove` true, deletes the row. In that case
    // column and value are not looked at, which is why the callers may pass nullptr.
    const auto editLogin = [&](qint64 userProfileNo, const char *column, const QVariant &value, bool remove) {
        DataSet copy;
        CopyToClientDataset(read(QStringLiteral("userProfileNo"), userProfileNo, true), copy);
        copy.setLogChanges(true);
        copy.first();
        if (remove) {
            copy.deleteRow();
        } else {
            copy.edit();
            copy.fieldByName(QLatin1String(column)).setValue(value);
            copy.post();
        }
        DataSet delta;
        delta.loadDelta(copy);
        return failureOf<Exception>([&] { m_module.ApplyUpdates(delta); });
    };
    const QString invalid = QStringLiteral("Invalid Login name. Please re-enter Login name.");
    struct Case
    {
        const char *name;
        QString login;
        QString password;
        QString expected;
    };
    // Names are judged without regard to case: "datapump" is refused and reported as DATAPUMP, and
    // "taken31" collides with TAKEN31. In the last case the name is fine and the empty password is
    // the reason for the refusal.
    const Case adds[] = {
        {"reserved", "datapump", "Fresh2024", "DATAPUMP is a reserved Login Name."},
        {"system login of copies", "SyncUser", "Fresh2024", "SYNCUSER is a reserved Login Name."},
        {"leading blank", " AGENT", "Fresh2024", invalid},
        {"leading digit", "9AGENT", "Fresh2024", invalid},
        {"other characters", "AG-ENT", "Fresh2024", invalid},
        {"existing name in another case", "taken31", "Fresh2024", "Login Name already exists"},
        {"weak for the agency's level", "NEW31", "", "Password Not Long Enough"},
    };
    for (const Case &c : adds) {
        SCOPED_TRACE(c.name);
        const QString before = rowsNow();
        EXPECT_EQ(addLogin(c.login, c.password), c.expected);
        EXPECT_EQ(rowsNow(), before);
    }
    // The counterpart to the refusals: an underscore and digits are allowed once the name starts
    // with a letter. The login is stored as NEW_31 and its number is fetched for the edits below.
    EXPECT_EQ(addLogin(QStringLiteral("new_31"), QStringLiteral("Fresh2024")), QStringLiteral("(no failure)"));
    const qint64 added =
        value(QStringLiteral("select USERPROFILENO from USERPROFILE where LOGINNAME='NEW_31' and AGENCY_LINKNO=%1")
                  .arg(Agency))
            .toLongLong();

    const QString before = rowsNow();
    EXPECT_EQ(editLogin(3142, nullptr, {}, true), QStringLiteral("The SYSDBA login cannot be deleted."));
    // Renaming follows the same rule as adding: another user's login is taken, whatever its case.
    EXPECT_EQ(editLogin(3143, "loginName", QStringLiteral("boss31"), false), QStringLiteral("Login Name already exists"));
    EXPECT_EQ(rowsNow(), before);

    // Every new password meets the level and none of the last ones comes back.
    EXPECT_EQ(editLogin(added, "loginPassword", QStringLiteral("First2024"), false), QStringLiteral("(no failure)"));
    EXPECT_EQ(editLogin(added, "loginPassword", QStringLiteral("Second2024"), false), QStringLiteral("(no failure)"));
    const QString afterTwo = rowsNow();
    // The password repeats the login name in lower case, which the blacklist catches. "First2024"
    // is refused in the next check because "Second2024" has replaced it as the current password
    // but it is still in the history.
    EXPECT_EQ(editLogin(added, "loginPassword", QStringLiteral("new_31"), false), QStringLiteral("Password Is Blacklisted"));
    EXPECT_EQ(editLogin(added, "loginPassword", QStringLiteral("First2024"), false),
              QStringLiteral("Password Has Been Used Before"));
    EXPECT_EQ(rowsNow(), afterTwo);

    // Repeats the deletion as an agency administrator: SYSDBA's row stays protected, while an
    // ordinary login may go.
    actAs(QStringLiteral("BOSS31"), 3141, 0);
    EXPECT_EQ(editLogin(3142, nullptr, {}, true), QStringLiteral("The SYSDBA login cannot be deleted."));
    EXPECT_EQ(editLogin(added, nullptr, {}, true), QStringLiteral("(no failure)")) << "an agency administrator";
}

// Checks which logins the list names with and without the restriction to enabled ones, and the
// format of the list.
TEST_F(TdmServerUserProfileTest, UserListNamesEnabledLoginsOrAllButNeverTheSyncUser)
{
    seedUser(3114, QStringLiteral("ENABLED31"), 1);
    // ENABLED31 counts as enabled with item 5000 at 1 and no KSPENABLED value given, MARKED31
    // through the value X without any item. DISABLED31 has N and 0 and appears in the full list
    // alone.
    seedItem(3114, 5000, 0, 1);
    seedUser(3115, QStringLiteral("DISABLED31"), 1, QStringLiteral("KSPENABLED"), QStringLiteral("'N'"));
    seedItem(3115, 5000, 0, 0);
    seedUser(3116, QStringLiteral("MARKED31"), 1, QStringLiteral("KSPENABLED"), QStringLiteral("'X'"));
    // Stored in mixed case, so leaving it out must not depend on the login being upper case. It
    // belongs in neither of the two lists.
    seedUser(3117, QStringLiteral("SyncUser"), 1);
    actAs(QStringLiteral("ENABLED31"), 3114, 1);
    // The list closes each name with a carriage return, so splitting leaves an empty piece at the
    // end, which is skipped. Sorting takes the order of the names out of the comparison.
    const auto names = [](const QString &list) {
        QStringList split = list.split(u'\r', Qt::SkipEmptyParts);
        split.sort();
        return split;
    };
    EXPECT_EQ(names(m_module.GetUserList(true)), (QStringList{"ENABLED31", "MARKED31"}));
    EXPECT_EQ(names(m_module.GetUserList(false)), (QStringList{"DISABLED31", "ENABLED31", "MARKED31"}));
    EXPECT_TRUE(m_module.GetUserList(false).endsWith(u'\r'));
}

/// The user module where a second agency's logins share the database.
class TdmServerUserProfileTwoAgenciesTest : public TdmServerUserProfileTest
{
protected:
    // The inherited SetUp removes users of agency 31 only; a test that seeds this agency has to
    // clear it first.
    static constexpr qint64 OtherAgency = 32;

    /// The rows a write may touch, of both agencies, as one text to compare before and after.
    static QString userRowsText();
};

// Joins the users, their security items and their PNR settings of both agencies into one text. A
// write that hits the wrong user or the wrong agency changes it just as a forbidden column does.
// It sees only the columns listed, so a column added to the refused changes below has to be added
// here as well.
QString TdmServerUserProfileTwoAgenciesTest::userRowsText()
{
    // Sorting in the inner query gives the list a fixed order, so two calls on unchanged rows
    // return the same text. The coalesce calls keep a user with a null column from vanishing from
    // the list.
    const QString users = value(
        QStringLiteral("select list(t, ' | ') from (select USERPROFILENO || ':' || LOGINNAME || ':' || "
                       "coalesce(USERNAME, '') || ':' || coalesce(AUTHORIZATION, '') || ':' || "
                       "coalesce(KSPENABLED, '') || ':' || coalesce(KSOENABLED, '') || ':' || "
                       "coalesce(KSPGROUPSECURITY_LINKNO, '') || ':' || "
                       "coalesce(KSPDEFAGENTPROFILE_LINKNO, '') || ':' || "
                       "coalesce(PCC, '') || ':' || coalesce(USERPROFEMAIL, '') || ':' || AGENCY_LINKNO t "
                       "from USERPROFILE where AGENCY_LINKNO in (%1, %2) order by USERPROFILENO)")
            .arg(Agency)
            .arg(OtherAgency)).toString();
    // Sorts by the joined text itself, as an item is identified by several columns together.
    const QString items = value(
        QStringLiteral("select list(t, ' | ') from (select USERPROFILE_LINKNO || ':' || FIELDNO1 || ':' || FIELDNO2 "
                       "|| ':' || coalesce(FIELDINTVALUE, '') || ':' || AGENCY_LINKNO t from USERSECURITYITEM where "
                       "AGENCY_LINKNO in (%1, %2) order by 1)")
            .arg(Agency)
            .arg(OtherAgency)).toString();
    const QString pnr = value(
        QStringLiteral("select list(t, ' | ') from (select USERPROFILE_LINKNO || ':' || coalesce(LOGINNAME, '') t "
                       "from PNRUSERSETTINGS where AGENCY_LINKNO in (%1, %2) order by 1)")
            .arg(Agency)
            .arg(OtherAgency)).toString();
    return users + QStringLiteral(" || ") + items + QStringLiteral(" || ") + pnr;
}

// Tries each restricted column of the own row under several application types and session levels,
// then shows the changes that are allowed, first for the login itself and then for an
// administrator and SYSDBA.
TEST_F(TdmServerUserProfileTwoAgenciesTest, ALoginBelowTheAdministratorLevelsChangesOnlyItsPasswordAddressesAndSettings)
{
    // The stored level is 1, and the other values differ from the ones sent below, so each attempt
    // is a real change.
    seedUser(3131, QStringLiteral("SELF31"), 1, QStringLiteral("KSPENABLED, USERNAME, PCC"),
             QStringLiteral("'N', 'Self', 'AB12'"));
    seedUser(3132, QStringLiteral("BOSS31"), 2);
    const QString refusal = QStringLiteral("No permission to change logins.");
    // Sends the own row back with `column` set to `value`, as a client of the session's program would.
    const auto change = [&](const char *column, const QVariant &value) {
        // Reads row 3131 whoever is acting, so the later calls as BOSS31 and SYSDBA change another
        // login's row, not their own.
        DataSet copy;
        CopyToClientDataset(read(QStringLiteral("userProfileNo"), 3131, true), copy);
        copy.setLogChanges(true);
        copy.first();
        copy.edit();
        copy.fieldByName(QLatin1String(column)).setValue(value);
        copy.post();
        DataSet delta;
        delta.loadDelta(copy);
        return failureOf<Exception>([&] { m_module.ApplyUpdates(delta); });
    };
    struct Case
    {
        const char *column;
        QVariant value;
    };
    const Case refused[] = {
        {"authorization", 0},
        {"KSPEnabled", QStringLiteral("X")},
        {"KSOEnabled", QStringLiteral("Y")},
        {"KSPGroupSecurity_LinkNo", 9},
        {"KSPDefAgentProfile_LinkNo", 77},
        {"loginName", QStringLiteral("BOSS32")},
        {"userName", QStringLiteral("Boss")},
        {"PCC", QStringLiteral("ZZ99")},
    };
    // The columns that decide a login's rights are SYSDBA's to change.
    const QStringList securityColumns{"authorization", "KSPEnabled", "KSPGroupSecurity_LinkNo"};
    // Two messages are possible: this one for the three columns listed above, the general refusal
    // for the others.
    const QString onlySysdba = QStringLiteral("Only SYSDBA can change security settings.");
    // Whatever program the session runs as, and whatever level the session was given: the row decides.
    for (const int appType : {0, 1, 7, 2000, 2005}) {
        // With level 2 the session claims to be an administrator although the stored row says 1.
        // The refusal has to be the same, so the check cannot rest on the session's level.
        for (const int sessionLevel : {1, 2}) {
            actAs(QStringLiteral("SELF31"), 3131, sessionLevel);
            // Has to follow actAs, which sets the application type to 2000; the other way round
            // each pass would run as that one type.
            m_session->Identity().Set({"Kestrovane", appType, 0, Agency, "SELF31", {}, "SELF31"});
            for (const Case &c : refused) {
                SCOPED_TRACE(testing::Message() << "app type " << appType << ", session level " << sessionLevel
                                                << ", " << c.column);
                const QString before = userRowsText();
                EXPECT_EQ(change(c.column, c.value), securityColumns.contains(QLatin1String(c.column)) ? onlySysdba
                                                                                                       : refusal);
                EXPECT_EQ(userRowsText(), before);
            }
        }
    }
    actAs(QStringLiteral("SELF31"), 3131, 1);
    EXPECT_EQ(change("userProfEmail", QStringLiteral("self@agency.example")), QStringLiteral("(no failure)"));
    EXPECT_EQ(text("select USERPROFEMAIL from USERPROFILE where USERPROFILENO=3131"),
              QStringLiteral("self@agency.example"));

    // An administrator of the agency, as its stored row says, changes every column of another login; so does
    // SYSDBA.
    actAs(QStringLiteral("BOSS31"), 3132, 2);
    // BOSS31 has level 2 in its stored row too, which sets it apart from the loop above, where
    // only the session said so. The two changes read back as "X" and "ZZ99" joined.
    EXPECT_EQ(change("PCC", QStringLiteral("ZZ99")), QStringLiteral("(no failure)"));
    EXPECT_EQ(change("KSPEnabled", QStringLiteral("X")), QStringLiteral("(no failure)"));
    EXPECT_EQ(text("select KSPENABLED || PCC from USERPROFILE where USERPROFILENO=3131"), QStringLiteral("XZZ99"));
    actAs(QStringLiteral("SYSDBA"), 0, 2);
    EXPECT_EQ(change("PCC", QStringLiteral("YY88")), QStringLiteral("(no failure)"));
    EXPECT_EQ(change("KSPEnabled", QStringLiteral("N")), QStringLiteral("(no failure)"));
    EXPECT_EQ(text("select KSPENABLED || PCC from USERPROFILE where USERPROFILENO=3131"), QStringLiteral("NYY88"));
}

// Sends a change of a nested row under a user row that is itself marked as unchanged. The parent
// must still be checked, and it, not the link sent with the nested row, decides whose data is
// touched.
TEST_F(TdmServerUserProfileTwoAgenciesTest, NestedRowsUnderAnUnchangedParentAreCheckedAsIfTheyStoodAlone)
{
    // Clears both agencies in the tables compared below, beyond what SetUp removes, so leftovers
    // cannot turn up in the counts.
    run(QStringLiteral("delete from USERPROFILE where AGENCY_LINKNO=%1").arg(OtherAgency));
    for (const char *table : {"USERSECURITYITEM", "PNRUSERSETTINGS"})
        run(QStringLiteral("delete from %1 where AGENCY_LINKNO in (%2, %3)")
                .arg(QLatin1String(table))
                .arg(Agency)
                .arg(OtherAgency));
    seedUser(3141, QStringLiteral("SELF31"), 1);
    seedUser(3142, QStringLiteral("BOSS31"), 2);
    seedUser(3143, QStringLiteral("PEER31"), 1);
    seedUser(3144, QStringLiteral("SYSDBA"), 2);
    // Uses the same numbers as the item sent in the deltas, 2, 0 and 3, so a deletion that was let
    // through would find a row to remove.
    seedItem(3143, 2, 0, 3);
    run(QStringLiteral("insert into USERPROFILE (USERPROFILENO, LOGINNAME, AUTHORIZATION, AGENCY_LINKNO) values "
                       "(3241, 'AGENT32', 1, %1)")
            .arg(OtherAgency));
    run(QStringLiteral("insert into USERSECURITYITEM (USERPROFILE_LINKNO, FIELDNO1, FIELDNO2, FIELDINTVALUE, "
                       "AGENCY_LINKNO) values (3241, 2, 0, 3, %1)")
            .arg(OtherAgency));

    // An unchanged user row with one nested change of its security items (or reservation-system logins).
    const auto nested = [](qint64 parent, const char *level, const QString &row) {
        // Builds the delta as text: "none" marks the parent as unchanged, and the list under
        // `level` holds the one nested change. The nested row is filled in last, so its own text
        // is not searched for markers.
        return QStringLiteral(R"({"deltaDataset":{"":[{"none":{"userProfileNo":%1,"%2":[%3]}}]}})")
            .arg(parent)
            .arg(QLatin1String(level))
            .arg(row);
    };
    const auto item = [](const char *kind, qint64 user) {
        // Wraps one security item in its kind of change, "insert" or "delete". `user` is the link
        // the client claims, which some calls deliberately set to somebody other than the parent.
        return QStringLiteral(R"({"%1":{"userProfile_LinkNo":%2,"fieldNo1":2,"fieldNo2":0,"fieldIntValue":3}})")
            .arg(QLatin1String(kind))
            .arg(user);
    };
    struct Case
    {
        const char *name;
        QString login;
        qint64 userProfileNo;
        int sessionLevel;
        QString delta;
        QString expected;
    };
    // Three refusals that depend on the parent: security items of the own row, rows of somebody
    // else in the agency, and parents of another agency, which are treated as not existing.
    const QString changeLogins = QStringLiteral("Only SYSDBA can change security settings.");
    const QString otherUsers = QStringLiteral("No permission to update other users");
    const QString noParent = QStringLiteral("The linked record does not exist.");
    // The third case deletes a peer's item under the own row and is refused like a change of the
    // own items, since the parent counts. Where SYSDBA gives itself a right, the session's user
    // number is 0 and the row's is 3144, so the refusal cannot rest on equal numbers.
    const Case cases[] = {
        {"a login without rights gives itself a right", "SELF31", 3141, 1,
         nested(3141, "userSecurityItem", item("insert", 3141)), changeLogins},
        {"the same with a session wrongly at an administrator level", "SELF31", 3141, 2,
         nested(3141, "userSecurityItem", item("insert", 3141)), changeLogins},
        {"a right of a peer deleted under the own row", "SELF31", 3141, 1,
         nested(3141, "userSecurityItem", item("delete", 3143)), changeLogins},
        {"a right given under a peer's row", "SELF31", 3141, 1,
         nested(3143, "userSecurityItem", item("insert", 3143)), otherUsers},
        {"a reservation-system login under a peer's row", "SELF31", 3141, 1,
         nested(3143, "PNRUserSettings",
                QStringLiteral(R"({"insert":{"PNRUserSettingsNo":-1,"userProfile_LinkNo":3143,"loginName":"X"}})")),
         otherUsers},
        {"an administrator gives SYSDBA a right", "BOSS31", 3142, 2,
         nested(3144, "userSecurityItem", item("insert", 3144)), otherUsers},
        {"SYSDBA gives itself a right", "SYSDBA", 0, 2, nested(3144, "userSecurityItem", item("insert", 3144)),
         changeLogins},
        {"SYSDBA removes another agency's right", "SYSDBA", 0, 2,
         nested(3241, "userSecurityItem", item("delete", 3241)), noParent},
        {"SYSDBA gives another agency's login a right", "SYSDBA", 0, 2,
         nested(3241, "userSecurityItem", item("insert", 3241)), noParent},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        actAs(c.login, c.userProfileNo, c.sessionLevel);
        const QString before = userRowsText();
        EXPECT_EQ(failureOf<Exception>([&] { m_module.ApplyUpdatesJSON(c.delta); }), c.expected);
        EXPECT_EQ(userRowsText(), before);
    }

    // What the logins may do still works, and a link sent for another row names the parent all the same.
    actAs(QStringLiteral("SELF31"), 3141, 1);
    // The link names user 3241 of the other agency, but the parent is the own row 3141. The row
    // must be saved under 3141 and agency 31, so the value sent is overruled, not refused.
    EXPECT_EQ(failureOf<Exception>([&] {
                  m_module.ApplyUpdatesJSON(nested(3141, "PNRUserSettings",
                                                   QStringLiteral(R"({"insert":{"PNRUserSettingsNo":-1,)"
                                                                  R"("userProfile_LinkNo":3241,"loginName":"OWN"}})")));
              }),
              QStringLiteral("(no failure)"));
    EXPECT_EQ(text(QStringLiteral("select USERPROFILE_LINKNO || ':' || AGENCY_LINKNO from PNRUSERSETTINGS where "
                                  "LOGINNAME='OWN'")),
              QStringLiteral("3141:%1").arg(Agency));
    actAs(QStringLiteral("SYSDBA"), 0, 2);
    // Under parent 3143 the deletion names 3241. Both users have an item 2/0, so the counts that
    // follow show which one went: none is left for 3143 and the one of 3241 is still there.
    EXPECT_EQ(failureOf<Exception>(
                  [&] { m_module.ApplyUpdatesJSON(nested(3143, "userSecurityItem", item("delete", 3241))); }),
              QStringLiteral("(no failure)"));
    EXPECT_EQ(value(QStringLiteral("select count(*) from USERSECURITYITEM where USERPROFILE_LINKNO=3143")).toInt(), 0);
    EXPECT_EQ(value(QStringLiteral("select count(*) from USERSECURITYITEM where USERPROFILE_LINKNO=3241")).toInt(), 1);
    // SYSDBA may give rights to other logins of the agency, and here too the parent 3141 takes the
    // place of the link sent.
    EXPECT_EQ(failureOf<Exception>(
                  [&] { m_module.ApplyUpdatesJSON(nested(3141, "userSecurityItem", item("insert", 3241))); }),
              QStringLiteral("(no failure)"));
    // Looks at both users but only at agency 31. The seeded item of 3241 belongs to agency 32 and
    // is left out, while an item written to 3241 under agency 31 would be included.
    EXPECT_EQ(text(QStringLiteral("select USERPROFILE_LINKNO || ':' || AGENCY_LINKNO from USERSECURITYITEM where "
                                  "USERPROFILE_LINKNO in (3141, 3241) and AGENCY_LINKNO=%1")
                       .arg(Agency)),
              QStringLiteral("3141:%1").arg(Agency));
}

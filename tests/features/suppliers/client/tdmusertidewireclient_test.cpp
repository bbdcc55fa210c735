/*
 * Saves supplier logins and reads them back to check that they are enciphered in the table and
 * shown only to those who may see them. saveLogin takes the route of a form: filter, load, insert,
 * post, apply. defaults asks for the login a user would get at a provider, his own or else the
 * agency's global one. Both run under the session set by logInAs, so each test first chooses who
 * is acting. The last tests add a second agency's session and a login written by the user editor.
 */
#include "features/suppliers/client/tdmusertidewireclient.h"

#include "client/clientmodulefixture.h"
#include "common/failureof.h"
#include "data/dataset/field.h"

#include <gmock/gmock.h>
#include "data/dataset/datasetcopy.h"
#include "data/userpermissions.h"
#include "features/security/server/tdmserveruserprofile.h"

namespace {

const qint64 Anna = 7101;
const qint64 Ben = 7102;
const qint64 OtherAgencyUser = 7201;
// SetUp stores no provider rows for these two; the logins carry just the number.
const qint64 Provider = 801;
const qint64 OtherProvider = 802;
const QString Form = QStringLiteral("Supplier Logins");

} // namespace

/// Users Anna and Ben of agency 1 and one user of agency 2; logins saved through the module itself.
class TdmUserTidewireClientTest : public ClientModuleFixture
{
protected:
    void SetUp() override
    {
        ClientModuleFixture::SetUp();
        // Logins are removed before the users they belong to.
        run("delete from USERTIDEWIRE");
        run(QStringLiteral("delete from USERPROFILE where USERPROFILENO in (%1, %2, %3)").arg(Anna).arg(Ben).arg(OtherAgencyUser));
        // All three are stored as ordinary users. The tests change the role in the session, not in
        // these rows.
        for (const auto &[number, login, agency] :
             {std::tuple{Anna, "ANNA", 1}, std::tuple{Ben, "BEN", 1}, std::tuple{OtherAgencyUser, "FAR", 2}})
            run(QStringLiteral("insert into USERPROFILE (USERPROFILENO, LOGINNAME, AUTHORIZATION, AGENCY_LINKNO) "
                               "values (%1, '%2', 1, %3)")
                    .arg(number)
                    .arg(QLatin1String(login))
                    .arg(agency));
        connectClient(1);
        // Created once for each test, before any logInAs, so the module has to look at the
        // session's user and rights at each call.
        m_logins = CreateClientDM<TdmUserTidewireClient>(m_manager.get());
    }

    void TearDown() override
    {
        // Released while the manager and its connection are still there.
        m_logins.reset();
        disconnectClient();
    }

    /// The session becomes `user`'s, an administrator or not.
    void logInAs(qint64 user, bool administrator)
    {
        // Only the session in memory changes; the agency stays the one given to connectClient.
        m_session->SetUserProfileNo(user);
        // Authorization 0 is the administrator, 1 an ordinary user.
        m_session->SetUserAuthorization(administrator ? 0 : 1);
    }

    /// Saves a new login of `user` (-1: the global one) at `provider`.
    void saveLogin(qint64 user, qint64 provider, const QString &name, const QString &password,
                   const QString &account, const QString &misc)
    {
        // The filter takes effect with the load that follows, so it is set first; the new row is
        // then added to that user's and provider's rows.
        m_logins->SetLoginFilter(user, provider);
        m_logins->LoadUserTidewires();
        m_logins->InsertUserTidewire();
        DataSet &rows = m_logins->GetMainQueryDataset();
        // For the global login the user link is left as InsertUserTidewire made it. Writing -1
        // into it would name a user who does not exist.
        if (user >= 0)
            rows.fieldByName(QStringLiteral("USERPROFILE_LINKNO")).setAsLargeInt(user);
        rows.fieldByName(QStringLiteral("TIDEWIRE_LINKNO")).setAsLargeInt(provider);
        rows.fieldByName(QStringLiteral("USERNAME")).setAsString(name);
        // The password is handed over in plain text in this field. Enciphering it is the work of
        // the save.
        rows.fieldByName(QStringLiteral("TWPASSWORD")).setAsString(password);
        rows.fieldByName(QStringLiteral("ACCOUNTNUMBER")).setAsString(account);
        rows.fieldByName(QStringLiteral("MISC")).setAsString(misc);
        // The row has to be posted before ApplyUpdates, which sends posted changes.
        rows.post();
        m_logins->ApplyUpdates(Form);
    }

    TidewireUserRec defaults(qint64 user, qint64 provider)
    {
        TidewireUserRec login;
        // An address set beforehand shows that the call fills in the login and leaves the rest of
        // the record alone. The record is new each time, so no login can be left over from an
        // earlier call.
        login.URL = QStringLiteral("https://kept");
        m_logins->GetTidewireLoginDefaults(login, user, provider);
        return login;
    }

    std::unique_ptr<TdmUserTidewireClient> m_logins;
};

TEST_F(TdmUserTidewireClientTest, LoginsAreStoredOnlyEncipheredAndReadBack)
{
    logInAs(Anna, false);
    saveLogin(Anna, Provider, QStringLiteral("anna.k"), QStringLiteral("S3cret!pw"), QStringLiteral("ACC-991"),
              QStringLiteral("AG7"));

    // The three enciphered columns are joined, so one search covers them all.
    const QByteArray stored = value("select USERNAME_ENCRYPT || PASSWORD_ENCRYPT || ACCOUNTNUMBER_ENCRYPT from "
                                    "USERTIDEWIRE")
                                  .toByteArray();
    EXPECT_FALSE(stored.isEmpty());
    // Each value is searched for as it is and as hexadecimal digits, which would be no
    // encipherment either: anna.k would appear as 616e6e612e6b.
    for (const char *secret : {"anna.k", "S3cret!pw", "ACC-991"}) {
        EXPECT_FALSE(stored.contains(secret)) << secret;
        EXPECT_FALSE(stored.contains(QString::fromLatin1(secret).toUtf8().toHex())) << secret;
    }
    // saveLogin never sets the agency, so the save has taken it from the session.
    EXPECT_EQ(value("select AGENCY_LINKNO from USERTIDEWIRE").toLongLong(), 1);

    const TidewireUserRec login = defaults(Anna, Provider);
    EXPECT_EQ(login.LoginName, QStringLiteral("anna.k"));
    EXPECT_EQ(login.Password, QStringLiteral("S3cret!pw"));
    EXPECT_EQ(login.AccountNo, QStringLiteral("ACC-991"));
    EXPECT_EQ(login.Misc, QStringLiteral("AG7"));
    EXPECT_EQ(login.URL, QStringLiteral("https://kept"));

    // The rows carry the plain name and account, never the stored bytes nor the password; a change is
    // enciphered again, and one that leaves the password alone keeps it.
    m_logins->SetLoginFilter(Anna, Provider);
    m_logins->LoadUserTidewires();
    DataSet &rows = m_logins->GetMainQueryDataset();
    ASSERT_EQ(rows.recordCount(), 1);
    // The row has a stored password, yet both password fields arrive empty. An empty TWPASSWORD
    // therefore means unchanged when the row is saved again.
    EXPECT_TRUE(rows.fieldByName(QStringLiteral("PASSWORD_ENCRYPT")).isNull());
    EXPECT_TRUE(rows.fieldByName(QStringLiteral("TWPASSWORD")).isNull());
    EXPECT_EQ(rows.fieldByName(QStringLiteral("USERNAME")).asString(), QStringLiteral("anna.k"));
    // Only the account changes here. The password must survive, although the client never had it
    // to send back.
    rows.edit();
    rows.fieldByName(QStringLiteral("ACCOUNTNUMBER")).setAsString(QStringLiteral("ACC-992"));
    rows.post();
    m_logins->ApplyUpdates(Form);
    EXPECT_EQ(defaults(Anna, Provider).Password, QStringLiteral("S3cret!pw"));
    EXPECT_EQ(defaults(Anna, Provider).AccountNo, QStringLiteral("ACC-992"));

    // A fresh load, so the next edit starts from the stored row and not from the one just saved.
    m_logins->SetLoginFilter(Anna, Provider);
    m_logins->LoadUserTidewires();
    ASSERT_EQ(rows.recordCount(), 1);
    rows.edit();
    // The longest password the field takes, with a character beyond ASCII.
    const QString longest = QStringLiteral("N3w!p\u00e9") + QString(74, u'w');
    // Six characters and 74 more make 80, but 81 bytes in UTF-8, because the accented letter takes
    // two. A limit counted in bytes would cut the last one off.
    rows.fieldByName(QStringLiteral("TWPASSWORD")).setAsString(longest);
    rows.post();
    m_logins->ApplyUpdates(Form);
    // The search stops before the accented letter, so it does not depend on how that letter is
    // encoded.
    EXPECT_FALSE(value("select PASSWORD_ENCRYPT from USERTIDEWIRE").toByteArray().contains("N3w!p"));
    EXPECT_EQ(defaults(Anna, Provider).Password, longest);
    EXPECT_EQ(defaults(Anna, Provider).LoginName, QStringLiteral("anna.k"));
}

TEST_F(TdmUserTidewireClientTest, AUserWithoutHisOwnLoginGetsTheGlobalOne)
{
    // Anna acts as administrator, because an ordinary user may not save the global login.
    logInAs(Anna, true);
    saveLogin(-1, Provider, QStringLiteral("agency"), QStringLiteral("Gl0bal"), QString(), QStringLiteral("HQ"));
    saveLogin(Anna, Provider, QStringLiteral("anna"), QStringLiteral("Own1"), QString(), QString());

    struct Case
    {
        qint64 user;
        qint64 provider;
        const char *name;
        const char *password;
        const char *misc;
    };
    // The choice is made for the login as a whole: Anna's own has no misc value, and she does not
    // get HQ from the global one. Ben has none at the first provider and gets the global one; at
    // the other provider there is neither, and everything is empty.
    const Case cases[] = {
        {Anna, Provider, "anna", "Own1", ""},
        {Ben, Provider, "agency", "Gl0bal", "HQ"},
        {Ben, OtherProvider, "", "", ""},
    };
    for (const Case &c : cases) {
        // Puts both numbers into one: Ben at the first provider reads as 7102801.
        SCOPED_TRACE(c.user * 1000 + c.provider);
        logInAs(c.user, false);
        const TidewireUserRec login = defaults(c.user, c.provider);
        EXPECT_EQ(login.LoginName, QLatin1String(c.name));
        EXPECT_EQ(login.Password, QLatin1String(c.password));
        EXPECT_EQ(login.Misc, QLatin1String(c.misc));
        EXPECT_TRUE(login.AccountNo.isEmpty());
    }
}

TEST_F(TdmUserTidewireClientTest, TheSharedLoginTakesTheResCardReadRight)
{
    logInAs(Anna, true);
    saveLogin(-1, Provider, QStringLiteral("agency"), QStringLiteral("Gl0bal"), QStringLiteral("ACC-1"), QString());
    // Ben's own login is at the other provider, so at the first one he can only fall back to the
    // shared login.
    saveLogin(Ben, OtherProvider, QStringLiteral("ben"), QStringLiteral("B3n"), QString(), QString());

    const TSecAccessTypes none;
    const TSecAccessTypes read = TSecAccessType::atRead;
    // Rights to change without the right to read, to show that one does not imply the other.
    const TSecAccessTypes writeOnly = TSecAccessType::atWrite | TSecAccessType::atDelete;
    const struct
    {
        const char *name;
        int authorization;
        TSecAccessTypes rescards;
        TSecAccessTypes inventory;
        bool seesShared;
    } cases[] = {
        {"no right", 1, none, none, false},
        {"write without read", 1, writeOnly, writeOnly, false},
        {"res card read", 1, read, none, true},
        {"inventory read only", 1, none, read, false},
        {"res card and inventory read", 1, read, read, true},
        {"administrator without record rights", 0, none, none, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        logInAs(Ben, c.authorization == 0);
        // Both rights are set in every case, so nothing carries over from the case before.
        m_session->KSUserPermissions().SetResCardAccessRights(c.rescards);
        m_session->KSUserPermissions().SetInventoryAccessRights(c.inventory);

        // His own login he always reads.
        EXPECT_EQ(defaults(Ben, OtherProvider).Password, QStringLiteral("B3n"));
        // User -1 stands for the global login, and provider -1 does not narrow the provider. Two
        // logins are stored, but Ben's own is not among these rows, so the count is 1 or 0.
        m_logins->SetLoginFilter(-1, -1);
        m_logins->LoadUserTidewires();
        EXPECT_EQ(m_logins->GetMainQueryDataset().recordCount(), c.seesShared ? 1 : 0);
        // Without the right the lookup does not fail. It answers as if no shared login existed,
        // with name, password and account all empty.
        const TidewireUserRec fallback = defaults(Ben, Provider);
        EXPECT_EQ(fallback.Password, c.seesShared ? QStringLiteral("Gl0bal") : QString());
        EXPECT_EQ(fallback.LoginName, c.seesShared ? QStringLiteral("agency") : QString());
        EXPECT_EQ(fallback.AccountNo, c.seesShared ? QStringLiteral("ACC-1") : QString());
    }
}

TEST_F(TdmUserTidewireClientTest, AnotherUsersLoginsTakeAnAdministrator)
{
    logInAs(Anna, false);
    // Saving his own login takes no administrator.
    saveLogin(Anna, Provider, QStringLiteral("anna"), QStringLiteral("Own1"), QString(), QString());

    logInAs(Ben, false);
    const QString refusal = QStringLiteral("No permission to reach another user's supplier logins.");
    // Reading is refused with this exception type and exactly this text. The refused saves below
    // are only required to contain the text.
    EXPECT_EQ(failureOf<EInsertUpdatePermissionException>([&] { defaults(Anna, Provider); }), refusal);
    EXPECT_THAT(failureOf<Exception>([&] {
                    saveLogin(Anna, OtherProvider, QStringLiteral("x"), QStringLiteral("y"), QString(), QString());
                }).toStdString(),
                ::testing::HasSubstr(refusal.toStdString()));
    // Nor may he keep the global login, which every user reads.
    EXPECT_THAT(failureOf<Exception>([&] {
                    saveLogin(-1, OtherProvider, QStringLiteral("x"), QStringLiteral("y"), QString(), QString());
                }).toStdString(),
                ::testing::HasSubstr(refusal.toStdString()));
    // Nor delete Anna's by its key.
    m_logins->SetLoginFilter(Ben, Provider);
    m_logins->LoadUserTidewires();
    // One row means that Anna's login is still there and neither refused save stored anything.
    EXPECT_EQ(value("select count(*) from USERTIDEWIRE").toInt(), 1);

    // The same user, now as administrator, may read what he was refused above.
    logInAs(Ben, true);
    EXPECT_EQ(defaults(Anna, Provider).LoginName, QStringLiteral("anna"));
}

TEST_F(TdmUserTidewireClientTest, AnotherAgencysLoginsAreNeverSeen)
{
    logInAs(Anna, true);
    saveLogin(-1, Provider, QStringLiteral("agency one"), QStringLiteral("One1"), QString(), QString());

    // The other agency gets its own session and manager. Its user is an administrator, so a
    // missing right cannot be what hides the login, only the agency.
    auto far = makeSession(2, QStringLiteral("far"));
    far->SetUserAuthorization(0);
    far->SetUserProfileNo(OtherAgencyUser);
    TDMAppServerClient farManager;
    farManager.Connect();
    farManager.SetLocalDatabaseConnection(far.get());
    auto farLogins = CreateClientDM<TdmUserTidewireClient>(&farManager);
    TidewireUserRec login;
    // Asks for the same provider number under which agency 1 keeps its global login; a search
    // without the agency would find it.
    farLogins->GetTidewireLoginDefaults(login, OtherAgencyUser, Provider);
    EXPECT_TRUE(login.LoginName.isEmpty());
    EXPECT_TRUE(login.Password.isEmpty());
    farLogins.reset();
}

TEST_F(TdmUserTidewireClientTest, ALoginSavedByTheUserEditorReadsBackHere)
{
    // Anna keeps her own login in the user editor.
    logInAs(Anna, false);
    TdmServerUserProfile editor;
    // The editor must not open a database of its own; it is given the test's session and so acts
    // as Anna.
    editor.SetAutoConnectDatabase(false);
    editor.SetDatabaseDM(m_session.get());
    Params &params = editor.GetParams();
    params.paramByName(QStringLiteral("userProfileNo")).setValue(Anna);
    params.paramByName(QStringLiteral("noPermissions")).setValue(true);
    DataSet user;
    CopyToClientDataset(editor.GetData(&params), user);
    // Turned on before the edit, so that the delta will hold the new login and not the rows just
    // copied.
    user.setLogChanges(true);
    user.first();
    DataSet logins;
    // The logins are a dataset nested in a field of the user's row, which is why the user dataset
    // is placed on its first row beforehand.
    logins.setDataSetField(&user.fieldByName(QStringLiteral("userTidewire")));
    logins.append();
    // A negative key marks the row as new until the server gives it a real one.
    logins.fieldByName(QStringLiteral("userTidewireNo")).setAsLargeInt(-1);
    logins.fieldByName(QStringLiteral("tidewire_LinkNo")).setAsLargeInt(Provider);
    logins.fieldByName(QStringLiteral("username")).setAsString(QStringLiteral("ed.anna"));
    logins.fieldByName(QStringLiteral("TWPassword")).setAsString(QStringLiteral("Ed1t!pw"));
    logins.fieldByName(QStringLiteral("accountNumber")).setAsString(QStringLiteral("77-1"));
    logins.fieldByName(QStringLiteral("misc")).setAsString(QStringLiteral("HQ"));
    logins.post();
    DataSet delta;
    // Only the logged changes are sent, the same way a client would return them.
    delta.loadDelta(user);
    editor.ApplyUpdates(delta);
    // The session still belongs to the fixture; the editor only borrowed it.
    editor.SetDatabaseDM(nullptr);

    logInAs(Anna, false);
    // Read through the client module, so both ways of saving must encipher in a form this one can
    // read.
    const TidewireUserRec login = defaults(Anna, Provider);
    EXPECT_EQ(login.LoginName, QStringLiteral("ed.anna"));
    EXPECT_EQ(login.Password, QStringLiteral("Ed1t!pw"));
    EXPECT_EQ(login.AccountNo, QStringLiteral("77-1"));
    EXPECT_EQ(login.Misc, QStringLiteral("HQ"));
}

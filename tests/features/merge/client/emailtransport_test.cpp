/*
 * Exercises the choice of a mail transport, the SMTP settings laid over a mail object, and the
 * hand-off to the desktop mail program. The settings tests feed a workstation environment and a
 * login through the same pair of steps, choosing a class and then preparing the object, and ask
 * afterwards whether that object still matches. The hand-off tests put a recording script named
 * xdg-email first on PATH, send a message and read back the arguments the script wrote. PATH
 * belongs to the whole process, so each change to it is scoped to one test.
 */
#include "features/merge/client/ksemailfuncs.h"
#include "features/merge/client/ksemailmapi.h"
#include "features/merge/client/ksemailoutlook.h"
#include "features/merge/client/ksemailsmtp.h"
#include "features/merge/client/ksusersecuritytoemailfactory.h"
#include "features/security/client/tloginsecurity.h"
#include "platform/exception.h"
#include "util/ksenvironment.h"

#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileSystemWatcher>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <optional>

namespace {

// Turns a raised error into its message, so that a test can compare the text in one expectation.
// An empty result stands for a step that ended normally. Errors not derived from std::exception
// pass through to the test framework.
QString raised(const std::function<void()> &step)
{
    try {
        step();
    } catch (const std::exception &error) {
        return messageOf(error);
    }
    return {};
}

// The login's user settings of an SMTP account.
void setLoginAccount(TLoginSecurity &login, const QString &host, const QString &port, int secure,
                     const QString &loginType = QStringLiteral("D"))
{
    login.SetSMTPHostAddr(host);
    login.SetSMTPPort(port);
    login.SetSMTPSecConnection(secure);
    login.SetSMTPLoginType(loginType);
    // The account name and sender address are fixed here, and the tables below expect exactly
    // these two values. No password is set, which is why the login's own account is expected with
    // an empty password.
    login.SetSMTPLoginName(QStringLiteral("desk.mail"));
    login.SetAgentEmail(QStringLiteral("desk@agency.example"));
}

/// PATH for the test's lifetime, the previous one put back afterwards.
class PathScope
{
public:
    // The member initializer saves the old value before the body overwrites it; the other way
    // round the destructor would restore the test's own path. Two scopes alive at once have to end
    // in reverse order, as block scoping ensures.
    explicit PathScope(const QString &path) : m_old(qgetenv("PATH")) { qputenv("PATH", QFile::encodeName(path)); }
    ~PathScope() { qputenv("PATH", m_old); }
    // A copy would restore PATH a second time when it is destroyed, possibly in the middle of
    // another scope, so copying is ruled out.
    PathScope(const PathScope &) = delete;
    PathScope &operator=(const PathScope &) = delete;

private:
    QByteArray m_old;
};

// Waits until `path` exists, at most 30 seconds.
bool waitForFile(const QString &path)
{
    if (QFile::exists(path))
        return true;
    // The directory is watched because the file itself does not exist yet, and QFileSystemWatcher
    // cannot watch a missing path.
    QFileSystemWatcher watcher({QFileInfo(path).absolutePath()});
    QEventLoop loop;
    QTimer limit;
    limit.setSingleShot(true);
    QObject::connect(&watcher, &QFileSystemWatcher::directoryChanged, &loop, [&] {
        // The directory also changes when the script creates its temporary args.part, so the
        // signal alone does not end the wait; the loop goes on until the final name exists.
        if (QFile::exists(path))
            loop.quit();
    });
    QObject::connect(&limit, &QTimer::timeout, &loop, &QEventLoop::quit);
    limit.start(30000);
    // The second check closes a gap: a file that appeared after the first check but before the
    // watcher was set up sends no signal, and the loop would then run for the full 30 seconds.
    if (!QFile::exists(path))
        loop.exec();
    // The loop ends either on the file or on the timer, so the answer is taken from the disk and
    // not from the reason the loop stopped.
    return QFile::exists(path);
}

// An xdg-email in `dir`/bin that records each argument ended by a NUL byte in `dir`/args, moved in place at once.
QString writeRecordingXdgEmail(const QTemporaryDir &dir)
{
    QDir(dir.path()).mkpath("bin");
    const QString script = dir.filePath("bin/xdg-email");
    QFile file(script);
    if (file.open(QIODevice::WriteOnly))
        file.write("#!/bin/sh\nout=\"$(dirname \"$0\")/../args\"\n"
                   "for a in \"$@\"; do printf '%s\\0' \"$a\"; done > \"$out.part\" && mv \"$out.part\" \"$out\"\n");
    file.close();
    // Without the execute permission the script could not be started as a program from PATH.
    QFile::setPermissions(script, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return dir.filePath("bin");
}

} // namespace

TEST(EmailTransportChoice, follows_the_workstation_then_the_login_and_falls_back_to_the_desktop_mail_program)
{
    // A known workstation code decides first, and M does so without looking at the login: with
    // login S it still ends as MAPI or Outlook, depending on the fall-back flag. An empty or
    // unknown workstation code such as X passes the choice to the login, where S and MAPI count.
    // If neither decides, the flag picks MAPI when on and Outlook when off.
    const struct
    {
        const char *what;
        QString workstation;
        QString login;
        bool fallBack;
        TKSEmailClass expected;
    } cases[] = {
        {"workstation M, fall-back on", "M", "S", true, TKSEmailClass::MAPI},
        {"workstation M, fall-back off", "M", "S", false, TKSEmailClass::Outlook},
        {"both empty, fall-back off", "", "", false, TKSEmailClass::Outlook},
        {"both empty, fall-back on", "", "", true, TKSEmailClass::MAPI},
        {"workstation S", "S", "MAPI", false, TKSEmailClass::SMTP},
        {"login S", "", "S", true, TKSEmailClass::SMTP},
        {"workstation MAPI", "MAPI", "S", false, TKSEmailClass::MAPI},
        {"login MAPI", "X", "MAPI", false, TKSEmailClass::MAPI},
        {"codes are exact: s is no choice", "s", "s", false, TKSEmailClass::Outlook},
        {"login other code", "", "O", false, TKSEmailClass::Outlook},
    };
    for (const auto &c : cases) {
        TKSEnvironment environment;
        environment.DefEmailType = c.workstation;
        TLoginSecurity login;
        login.SetDefEmailClient(c.login);
        EXPECT_EQ(GetEmailClass(environment, login, c.fallBack), c.expected) << c.what;
        // Round trip through the factory: the object created for a class must report that same
        // class, since the check for recreating an object depends on this.
        EXPECT_EQ(EmailClassOf(*CreateEmail(c.expected, nullptr)), c.expected) << c.what;
    }
}

TEST(EmailTransportChoice, applies_the_login_account_and_the_workstation_overrides_only_for_its_own_smtp_choice)
{
    const struct
    {
        const char *what;
        QString loginPort;
        int loginSecure;
        QString loginType;
        QString workstationType;
        QString workstationHost;
        QString workstationPort;
        QString workstationLoginType;
        int workstationSecure;
        QString workstationAccount;
        QString workstationPassword;
        // From here on the fields hold what the mail object should contain after both sources are
        // applied; those above are the inputs from the login and the workstation. Login types D
        // and S both end as authentication 1, while N and X end as 0. A port that is no number
        // follows the secure connection: abc gives 465 with secure 2 and 25 with secure 0.
        QString host;
        int port;
        int authType;
        int secure;
        QString account;
        QString password;
    } cases[] = {
        {"login port abc with secure 2", "abc", 2, "D", "", "", "", "", 0, "", "", "mail.agency.example", 465, 1, 2,
         "desk.mail", ""},
        {"login port abc with secure 0", "abc", 0, "D", "", "", "", "", 0, "", "", "mail.agency.example", 25, 1, 0,
         "desk.mail", ""},
        {"login type other than D or S is none", "587", 0, "X", "", "", "", "", 0, "", "", "mail.agency.example", 587,
         0, 0, "desk.mail", ""},
        {"workstation M ignores its SMTP values", "587", 1, "S", "M", "relay.example", "2525", "N", 3, "other",
         "Ws#Pass-1", "mail.agency.example", 587, 1, 1, "desk.mail", ""},
        {"workstation S overrides with its values", "587", 1, "S", "S", "relay.example", "2525", "N", 3, "other",
         "Ws#Pass-1", "relay.example", 2525, 0, 3, "other", "Ws#Pass-1"},
        {"workstation S keeps the login's where it has none", "587", 2, "D", "S", " ", "x", "Q", 0, "", "",
         "mail.agency.example", 587, 1, 0, "desk.mail", ""},
        {"workstation S: secure out of range keeps the login's", "587", 2, "N", "S", "", "", "D", 7, "", "",
         "mail.agency.example", 587, 1, 2, "desk.mail", ""},
    };
    for (const auto &c : cases) {
        TLoginSecurity login;
        setLoginAccount(login, "mail.agency.example", c.loginPort, c.loginSecure, c.loginType);
        TKSEnvironment environment;
        environment.DefEmailType = c.workstationType;
        environment.SMTPHostAddr = c.workstationHost;
        environment.SMTPPort = c.workstationPort;
        environment.SMTPLoginType = c.workstationLoginType;
        // Zero is a valid choice here, not a missing one. In the row with a blank host, port x and
        // type Q, those three keep the login's values, yet the workstation's 0 replaces the
        // login's secure 2. A 7 is out of range, so there the login's 2 stays.
        environment.SMTPSecConnection = c.workstationSecure;
        environment.SMTPLoginName = c.workstationAccount;
        environment.SMTPLoginPassword = c.workstationPassword;
        TKSSMTPEmail mail(nullptr);
        EXPECT_TRUE(ApplySMTPSettings(mail, environment, login, true)) << c.what;
        EXPECT_EQ(mail.Host(), c.host) << c.what;
        EXPECT_EQ(mail.Port(), c.port) << c.what;
        EXPECT_EQ(mail.AuthType(), c.authType) << c.what;
        EXPECT_EQ(mail.SecureConnectionType(), c.secure) << c.what;
        EXPECT_EQ(mail.UserName(), c.account) << c.what;
        EXPECT_EQ(mail.Password(), c.password) << c.what;
        EXPECT_EQ(mail.FromAddress(), "desk@agency.example") << c.what;
        // Same call with the last argument false, on an object that already carries the settings:
        // the result is false because nothing differs. The call before it had to report true for a
        // new object.
        EXPECT_FALSE(ApplySMTPSettings(mail, environment, login, false)) << c.what << ": applied, nothing differs";
    }
}

TEST(EmailTransportChoice, a_prepared_object_needs_recreating_once_its_settings_or_its_transport_change)
{
    TLoginSecurity login;
    login.SetDefEmailClient("S");
    setLoginAccount(login, "mail.agency.example", "587", 1);
    TKSEnvironment environment;
    environment.DefEmailType = "S";
    auto mail = CreateEmail(GetEmailClass(environment, login, true), nullptr);
    // Preparing stores the current settings in the object, and that stored state is what later
    // checks compare with. The first expectation below proves that an unchanged environment asks
    // for no new object; without it the changes that follow would show nothing.
    PrepareEmail(*mail, environment, login);
    EXPECT_FALSE(EmailNeedsRecreate(*mail, environment, login)) << "prepared from port 587";

    const struct
    {
        const char *what;
        std::function<void(TKSEnvironment &)> change;
    } changes[] = {
        {"the workstation's host", [](TKSEnvironment &e) { e.SMTPHostAddr = "relay.example"; }},
        {"the workstation's password", [](TKSEnvironment &e) { e.SMTPLoginPassword = "New#Pass-2"; }},
        {"the workstation's transport", [](TKSEnvironment &e) { e.DefEmailType = "MAPI"; }},
    };
    for (const auto &c : changes) {
        // Each change starts from a fresh copy of the unchanged environment, so that an earlier
        // change cannot be the reason a later one is noticed.
        TKSEnvironment changed = environment;
        c.change(changed);
        EXPECT_TRUE(EmailNeedsRecreate(*mail, changed, login)) << c.what;
    }

    // A port of 25 with a secure connection ends as 465 in the object, which then differs from the settings.
    // (The login's SMTP choice: a workstation's own would put its secure connection over the login's.)
    setLoginAccount(login, "mail.agency.example", "25", 1);
    const TKSEnvironment noChoice;
    auto secured = CreateEmail(TKSEmailClass::SMTP, nullptr);
    PrepareEmail(*secured, noChoice, login);
    // The cast is valid because the object was created for the SMTP class just above. Setting a
    // secure connection moves port 25 to 465, so the object holds 465 while the login still says
    // 25.
    EXPECT_EQ(static_cast<TKSSMTPEmail &>(*secured).Port(), 465);
    EXPECT_TRUE(EmailNeedsRecreate(*secured, noChoice, login));

    // The desktop mail program has no settings: only its class counts.
    environment.DefEmailType = "MAPI";
    auto desktop = CreateEmail(TKSEmailClass::MAPI, nullptr);
    PrepareEmail(*desktop, environment, login);
    // The login still holds port 25 with a secure connection, the pair that made the SMTP object
    // differ above, but it plays no part for a MAPI object.
    EXPECT_FALSE(EmailNeedsRecreate(*desktop, environment, login));
}

TEST(EmailTransportChoice, the_object_says_whether_a_password_is_kept_without_holding_the_login_s)
{
    TLoginSecurity login;
    setLoginAccount(login, "mail.agency.example", "587", 0);
    // The login carries a flag that a password exists, not the password itself. The mail object
    // can therefore report a kept password while its own password text is empty.
    login.SetSMTPLoginPasswordSet(true);
    const struct
    {
        const char *what;
        QString workstationHost;
        QString workstationPassword;
        bool kept;
        QString password;
    } cases[] = {
        {"the login's own account", "", "", true, ""},
        {"another server without a password of the workstation", "relay.example", "", false, ""},
        {"the workstation's password", "relay.example", "Ws#Pass-1", true, "Ws#Pass-1"},
    };
    for (const auto &c : cases) {
        TKSEnvironment environment;
        environment.DefEmailType = "S";
        // A changed host cuts the link to the login's password. With relay.example and no
        // workstation password, the flag on the login no longer counts and nothing is kept; with
        // Ws#Pass-1 the workstation's own password makes it kept again.
        environment.SMTPHostAddr = c.workstationHost;
        environment.SMTPLoginPassword = c.workstationPassword;
        TKSSMTPEmail mail(nullptr);
        ApplySMTPSettings(mail, environment, login, true);
        EXPECT_EQ(mail.PasswordKept(), c.kept) << c.what;
        EXPECT_EQ(mail.Password(), c.password) << c.what;
    }
}

TEST(NewMessageUID, is_a_utc_stamp_a_braced_guid_four_random_digits_and_a_domain)
{
    // The form is anchored at both ends, so additional text before the stamp fails. The Z marks
    // the time as UTC, and the GUID part allows capital hexadecimal digits alone, 36 characters
    // with its hyphens.
    const QRegularExpression form(QStringLiteral(R"(^\d{8}T\d{6}Z-\{[0-9A-F-]{36}\}-\d{4}@.+$)"));
    QSet<QString> seen;
    QSet<QString> numbers;
    for (int i = 0; i < 1000; ++i) {
        const QString uid = NewMessageUID();
        ASSERT_TRUE(form.match(uid).hasMatch()) << uid.toStdString();
        seen.insert(uid);
        numbers.insert(uid.section(u'-', -1).left(4));
    }
    EXPECT_EQ(seen.size(), 1000);
    EXPECT_FALSE(numbers.contains("0000"));
    // The bound is far below what 1000 random draws from thousands of values give, so chance
    // repeats do not fail the test, while a constant or a narrow range does.
    EXPECT_GT(numbers.size(), 100) << "the four digits are random";
}

TEST(SplitAddressList, cuts_at_semicolons_tabs_and_line_breaks_but_never_at_a_comma)
{
    const struct
    {
        QString text;
        QStringList expected;
    } cases[] = {
        {"anna@a.example; bert@b.example\r\ncarl@c.example,",
         {"anna@a.example", "bert@b.example", "carl@c.example,"}},
        {"  ; \t;\n", {}},
        {"", {}},
        {"Anna Berg <anna@a.example>\tbert@b.example;", {"Anna Berg <anna@a.example>", "bert@b.example"}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(SplitAddressList(c.text), c.expected) << c.text.toStdString();
}

TEST(DesktopMailHandOff, hands_the_message_to_xdg_email_as_an_argument_list_without_a_shell)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString bin = writeRecordingXdgEmail(dir);
    const QString itinerary = dir.filePath("itinerary.pdf");
    const QString terms = dir.filePath("terms and conditions.txt");
    // The recorder's directory comes first so that it is found before an installed xdg-email. The
    // system directories must follow, because the script itself calls dirname and mv.
    PathScope path(bin + ":/usr/bin:/bin");

    TKSMAPIEmail mail;
    mail.Reset();
    EXPECT_TRUE(mail.AttachDirLockedOnSend());
    EXPECT_EQ(mail.Title(), "MAPI");
    EXPECT_EQ(raised([&] { mail.SetKSContentType(TKSContentType::HTML); }), "HTML not supported.");
    mail.ToAddresses().Add("anna@a.example; bert@b.example");
    mail.CCAddress().Add("carl@c.example,");
    // The subject holds a semicolon, a command substitution, backquotes and double quotes. If a
    // shell read it, the substitution would create the file "owned", whose absence is checked at
    // the end.
    const QString subject = QStringLiteral("Trip; $(touch %1) `id` \"quoted\"").arg(dir.filePath("owned"));
    mail.SetSubject(subject);
    mail.Body().Add("Dear Anna,");
    mail.Body().Add("your tickets are attached.");
    mail.Attachments().Add(itinerary);
    mail.Attachments().Add(terms);
    QStringList lines;
    EXPECT_TRUE(mail.IsConnectionValid(lines));
    EXPECT_TRUE(lines.isEmpty());
    ASSERT_EQ(raised([&] { mail.Send(); }), QString());
    EXPECT_FALSE(mail.Connected()) << "each hand-off connects and disconnects";

    ASSERT_TRUE(waitForFile(dir.filePath("args")));
    QFile record(dir.filePath("args"));
    ASSERT_TRUE(record.open(QIODevice::ReadOnly));
    QStringList arguments = QString::fromUtf8(record.readAll()).split(QChar(0));
    // Each argument ends with a NUL, so splitting leaves one empty piece after the last one; it is
    // removed, or the list would be one longer than what was passed.
    arguments.removeLast();
    // The order counts: options with their values come first and the recipients last, without an
    // option name. The single To line became two arguments, body lines are joined by a line feed,
    // each attachment repeats its option, and the name with blanks stays one argument.
    const QStringList expected{"--utf8",   "--cc",    "carl@c.example,", "--subject",
                               subject,    "--body",  "Dear Anna,\nyour tickets are attached.",
                               "--attach", itinerary, "--attach",        terms,
                               "anna@a.example",      "bert@b.example"};
    EXPECT_EQ(arguments, expected);
    EXPECT_EQ(mail.HandOffArguments(), expected);
    EXPECT_FALSE(QFile::exists(dir.filePath("owned"))) << "no shell read the subject";
}

TEST(DesktopMailHandOff, refuses_recipients_the_program_would_read_as_options_or_links)
{
    QTemporaryDir dir;
    PathScope path(writeRecordingXdgEmail(dir) + ":/usr/bin:/bin");
    // The first address begins like an option and the second is a link with its own attach field.
    // Since recipients are passed as bare arguments, Send has to raise before the program is
    // started.
    for (const QString address : {"--attach=/etc/passwd", "mailto:anna@a.example?attach=/etc/passwd"}) {
        TKSMAPIEmail mail;
        mail.Reset();
        mail.ToAddresses().Add(address);
        EXPECT_EQ(raised([&] { mail.Send(); }),
                  QStringLiteral("The address \"%1\" cannot be handed to the mail program.").arg(address));
    }
    EXPECT_FALSE(QFile::exists(dir.filePath("args"))) << "nothing was handed over";
}

TEST(DesktopMailHandOff, without_xdg_email_on_the_path_the_self_test_says_mapi_is_not_installed)
{
    QTemporaryDir dir;
    // PATH holds nothing but an empty directory, so the lookup of xdg-email fails even on a
    // machine that has it installed.
    PathScope path(dir.path());
    TKSMAPIEmail mail;
    // The list starts with an old line to show that the self-test replaces the contents instead of
    // adding to them.
    QStringList lines{"old line"};
    EXPECT_FALSE(mail.IsConnectionValid(lines));
    EXPECT_EQ(lines, QStringList{"MAPI Not Installed"});
    EXPECT_EQ(raised([&] { mail.Connect(); }), "MAPI Not Installed");
    EXPECT_FALSE(mail.Connected());
}

TEST(OutlookTransport, is_never_open_here_and_keeps_its_item_values_as_pure_mappings)
{
    EXPECT_FALSE(IsOutlookRunning());
    TKSOutlookEmail mail;
    mail.Reset();
    EXPECT_EQ(mail.Title(), "Outlook");
    EXPECT_TRUE(mail.HTMLEnabled());
    EXPECT_FALSE(mail.CalendarBodyEnabled());
    EXPECT_EQ(raised([&] { mail.Connect(); }), "Microsoft Outlook is not open");
    EXPECT_EQ(raised([&] { mail.Send(); }), "Microsoft Outlook is not open");
    QStringList lines;
    EXPECT_FALSE(mail.IsConnectionValid(lines));
    EXPECT_EQ(lines, QStringList{"Microsoft Outlook is not open"});

    // Priorities count down from urgent while the importance counts up: 0 and 1 give 2, 2 gives 1,
    // 3 and 4 give 0. Values outside 0 to 4, such as 7 and -1, give the normal 1.
    const std::pair<int, int> importance[] = {{0, 2}, {1, 2}, {2, 1}, {3, 0}, {4, 0}, {7, 1}, {-1, 1}};
    for (const auto &[priority, expected] : importance)
        EXPECT_EQ(OutlookImportance(priority), expected) << priority;
    // Calendar has no format of its own and shares 1 with plain text.
    const std::pair<TKSContentType, int> formats[] = {{TKSContentType::PlainText, 1},
                                                      {TKSContentType::HTML, 2},
                                                      {TKSContentType::Calendar, 1},
                                                      {TKSContentType::RichText, 3}};
    for (const auto &[kind, expected] : formats)
        EXPECT_EQ(OutlookBodyFormat(kind), expected) << int(kind);

    THMTLImage inline_;
    inline_.SetSource("<logo@agency>");
    inline_.SetIsContentID(true);
    inline_.SetIsEmbeddedHTMLImage(true);
    // An embedded image with a content ID gives two properties in this order: its source, angle
    // brackets included, and a true flag. An image with just a source gives none.
    const std::vector<OutlookAttachmentProperty> expected{
        {"http://schemas.microsoft.com/mapi/proptag/0x3712001E", QString("<logo@agency>")},
        {"http://schemas.microsoft.com/mapi/proptag/0x7FFE000B", true}};
    EXPECT_EQ(OutlookImageProperties(inline_), expected);
    THMTLImage named;
    named.SetSource("logo.png");
    EXPECT_TRUE(OutlookImageProperties(named).empty());

    mail.SetDeferredDeliveryTime(QDateTime(QDate(2027, 2, 1), QTime(9, 0)));
    EXPECT_TRUE(mail.DataModified());
}

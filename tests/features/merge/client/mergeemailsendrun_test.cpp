#include "features/merge/client/mergeemailsendrun.h"

#include "client/tdmappserverclient.h"
#include "features/merge/client/ksemailsmtp.h"
#include "features/merge/client/mergeemailrunlog.h"
#include "platform/exception.h"
#include "util/registryfuncs.h"

#include "common/loopbacksmtpserver.h"
#include "common/settingssandbox.h"
#include "common/textfilelines.h"
#include "server/sessiontestfixture.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonObject>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <memory>

namespace {

const QString Account = QStringLiteral("desk.mail");
const QString Password = QStringLiteral("Run#Pw-7731");

/// Holds the run's thread until this thread has taken the mail server down.
class DropHandshake
{
public:
    /// On the run's thread: asks for the drop and waits for it.
    void request()
    {
        m_requested = true;
        QDeadlineTimer deadline(10000);
        while (!m_done && !deadline.hasExpired())
            QThread::yieldCurrentThread();
    }
    /// On this thread: runs `drop` once when asked.
    void serve(const std::function<void()> &drop)
    {
        if (m_requested && !m_done) {
            drop();
            m_done = true;
        }
    }
    bool done() const { return m_done; }

private:
    std::atomic<bool> m_requested = false;
    std::atomic<bool> m_done = false;
};

/// The recipients of a run given as rows of values: address, profile, res card.
class RecipientTable final : public MergeEmailRunRecipients
{
public:
    struct Row
    {
        QString to;
        qint64 profileNo = -1;
        qint64 rescardNo = -1;
    };
    explicit RecipientTable(QList<Row> rows) : m_rows(std::move(rows)) {}
    bool First() override { return !m_rows.isEmpty() && (m_at = 0, true); }
    bool Next() override { return ++m_at < m_rows.size(); }
    int Count() override { return int(m_rows.size()); }
    MergeEmailRunRecipient Current() override
    {
        const Row &row = m_rows.at(m_at);
        return {row.to, MergeEmailSentInfo::Of(row.to, row.profileNo, row.rescardNo),
                MergeEmailLogSubject::Profile(QString::number(row.profileNo), QStringLiteral("Client %1").arg(row.profileNo))};
    }
    int At() const { return int(m_at); }

private:
    QList<Row> m_rows;
    qsizetype m_at = 0;
};

} // namespace

TEST(MergeEmailRunLog, error_lines_are_worded_as_the_log_reads_them)
{
    const struct
    {
        const char *what;
        MergeEmailLogError error;
        MergeEmailLogSubject subject;
        const char *expected;
    } cases[] = {
        {"a profile's failure with its addresses and class",
         {"Mailbox full", "ann@trip.example", "cc@trip.example", "", "SmtpError"},
         MergeEmailLogSubject::Profile("5001", "Adams"),
         "( PROFILENO: 5001; NAME: Adams; FROM: desk@agency.example; TO: ann@trip.example; CC: cc@trip.example; BCC: )"
         "  ERROR: Mailbox full (SmtpError)"},
        {"blind copies one a line become one list; line breaks in the text become blanks",
         {"Refused\r\nby the\n\nserver", "", "", "a@x.example\r\nb@x.example\n\nc@x.example", "SmtpError"},
         {},
         "( PROFILENO: <unknown>; NAME: <unknown>; FROM: desk@agency.example; TO: ; CC: ; BCC: "
         "a@x.example;b@x.example;c@x.example)  ERROR: Refused by the server (SmtpError)"},
        {"a blank refusal of the mail server reads relay denied",
         {"  ", "ann@trip.example", "", "", "SmtpReplyError"},
         MergeEmailLogSubject::Rescard(5001, 77),
         "( PROFILENO: 5001; RESCARDNO: 77; FROM: desk@agency.example; TO: ann@trip.example; CC: ; BCC: )"
         "  ERROR: relay denied (SmtpReplyError)"},
        {"the original class name of the refusal is known too",
         {"", "", "", "", "EIdSMTPReplyError"},
         {},
         "( PROFILENO: <unknown>; NAME: <unknown>; FROM: desk@agency.example; TO: ; CC: ; BCC: )"
         "  ERROR: relay denied (EIdSMTPReplyError)"},
        {"a blank text of another class stays blank",
         {"", "", "", "", "SmtpError"},
         {},
         "( PROFILENO: <unknown>; NAME: <unknown>; FROM: desk@agency.example; TO: ; CC: ; BCC: )  ERROR:  (SmtpError)"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(MergeEmailRunLog::ErrorLineText(c.error, c.subject, "desk@agency.example"), QString::fromUtf8(c.expected));
    }
}

TEST(MergeEmailRunLog, each_run_gets_its_own_private_file_with_two_header_lines_and_numbered_errors)
{
    QTemporaryDir folder;
    MergeEmailRunLog log(folder.path());
    const QDateTime moment(QDate(2027, 1, 2), QTime(9, 5, 7, 42));
    log.Start("AGENT1", moment);
    log.LogError({"first", "a@x.example", "", "", "SmtpError"}, {}, "desk@agency.example");
    log.WriteLine("plain");
    EXPECT_EQ(QFileInfo(log.Path()).fileName(), "EMAILLOG_20270102090507042.TXT");
    EXPECT_EQ(QFileInfo(log.Path()).permissions() & (QFile::ReadGroup | QFile::ReadOther), QFile::Permissions{});
    const QStringList lines = testing_files::textFileLines(log.Path());
    ASSERT_EQ(lines.size(), 4);
    EXPECT_TRUE(lines[0].startsWith("**** DATE/TIME: ")) << lines[0].toStdString();
    EXPECT_EQ(lines[1], "**** LOGIN NAME: AGENT1");
    EXPECT_TRUE(lines[2].startsWith("1.\t( PROFILENO: <unknown>")) << lines[2].toStdString();
    EXPECT_EQ(lines[3], "2.\tplain");
    EXPECT_EQ(log.ErrorCount(), 1) << "only error lines count";

    // A second run in the same millisecond gets a file of its own, numbered from 1 again.
    const QString first = log.Path();
    log.Start("AGENT1", moment);
    EXPECT_NE(log.Path(), first);
    EXPECT_EQ(QFileInfo(log.Path()).fileName(), "EMAILLOG_20270102090507043.TXT");
    EXPECT_EQ(log.ErrorCount(), 0);
    log.WriteLine("again");
    EXPECT_EQ(testing_files::textFileLines(log.Path()).value(2), "1.\tagain");

    QFile::remove(log.Path());
    EXPECT_THROW(log.WriteLine("gone"), Exception) << "a missing log is an input/output error";
}

TEST(MergeEmailRunLog, clean_up_deletes_the_logs_without_errors_unless_every_log_is_kept)
{
    SettingsSandbox sandbox;
    for (const bool keepAll : {false, true}) {
        SCOPED_TRACE(keepAll ? "kept" : "cleaned");
        RegWriteBool(HKEY_CURRENT_USER, "SOFTWARE\\VELOR\\KSPLUS", "KeepAllMergeEmailLogs", keepAll);
        QTemporaryDir folder;
        MergeEmailRunLog log(folder.path());
        log.Start("AGENT1");
        const QString clean = log.Path();
        log.Start("AGENT1");
        log.LogError({"failed", "", "", "", "SmtpError"}, {}, {});
        const QString withErrors = log.Path();
        ASSERT_EQ(MergeEmailRunLog::KeepAllLogs(), keepAll);
        log.CleanUp(MergeEmailRunLog::KeepAllLogs());
        EXPECT_EQ(QFile::exists(clean), keepAll);
        EXPECT_TRUE(QFile::exists(withErrors));
    }
}

/**
 * Runs against the test mail server on 127.0.0.1 through the in-process
 * e-mail module, with waits shortened to milliseconds.
 */
class MergeEmailSendRunTest : public SessionTestFixture
{
protected:
    void SetUp() override
    {
        SessionTestFixture::SetUp();
        m_session = makeSession(1);
        m_connection = std::make_unique<TDMAppServerClient>();
        m_connection->Connect();
        m_connection->SetLocalDatabaseConnection(m_session.get());
        m_log = std::make_unique<MergeEmailRunLog>(m_folder.path());
        m_log->Start("AGENT1");
    }

    void TearDown() override
    {
        m_mail.reset();
        m_connection.reset();
        m_session.reset();
    }

    std::unique_ptr<LoopbackSmtpServer> startServer(const QStringList &options = {}, quint16 port = 0)
    {
        auto server = std::make_unique<LoopbackSmtpServer>(Account, Password, options, port);
        EXPECT_TRUE(server->waitUntilListening());
        return server;
    }

    TKSSMTPEmail &mail(quint16 port)
    {
        m_mail = std::make_unique<TKSSMTPEmail>(m_connection.get());
        m_mail->SetHost("127.0.0.1");
        m_mail->SetSecureConnectionType(0);
        m_mail->SetPort(port);
        m_mail->SetAuthType(0);
        m_mail->SetUserName(Account);
        m_mail->SetPassword(Password);
        m_mail->SetResponseTimeoutSeconds(10);
        m_mail->SetFromAddress("desk@agency.example");
        return *m_mail;
    }

    static MergeEmailRunHooks plainBody()
    {
        MergeEmailRunHooks hooks;
        hooks.fillMessage = [](TKSCustomEmail &email, const MergeEmailRunRecipient &recipient, const QString &folder) {
            EXPECT_TRUE(QFileInfo(folder).isDir()) << "each message has its private folder";
            email.Body().SetText(QStringLiteral("Dear client of ") + recipient.to);
        };
        return hooks;
    }

    QStringList errorLines() const { return testing_files::textFileLines(m_log->Path()).mid(2); }

    /// Runs on the worker and waits for its end while this thread goes on turning `meanwhile`.
    static void runOnWorker(MergeEmailSendRun &run, MergeEmailSendRun::Scope scope, MergeEmailRunRecipients &recipients,
                            bool mailers, const std::function<void()> &meanwhile = {})
    {
        QSignalSpy finished(&run, &MergeEmailSendRun::Finished);
        run.Start(scope, recipients, mailers);
        QDeadlineTimer deadline(60000);
        while (finished.isEmpty() && !deadline.hasExpired()) {
            if (meanwhile)
                meanwhile();
            finished.wait(20);
        }
        run.Wait();
        ASSERT_EQ(finished.size(), 1) << "the run ended";
    }

    QTemporaryDir m_folder;
    Session m_session;
    std::unique_ptr<TDMAppServerClient> m_connection;
    std::unique_ptr<TKSSMTPEmail> m_mail;
    std::unique_ptr<MergeEmailRunLog> m_log;
};

TEST_F(MergeEmailSendRunTest, send_all_passes_over_a_repeated_row_counts_a_repeated_address_and_skips_an_invalid_one)
{
    auto server = startServer();
    MergeEmailSendRun run(mail(server->port()), *m_log, {10, 1, 1, 1000});
    run.SetMessage({"Spring «First Name»", "", "", 2, {}});
    run.SetHooks(plainBody());
    QList<MergeEmailRunRecipient> mailed;
    MergeEmailRunHooks hooks = plainBody();
    hooks.addMailer = [&mailed](const MergeEmailRunRecipient &recipient) { mailed << recipient; };
    run.SetHooks(hooks);
    RecipientTable recipients({{"ann@trip.example", 5001},
                               {"ann@trip.example", 5001},
                               {"bob@trip.example", 5002},
                               {" ANN@trip.example ", 5003},
                               {"not an address", 5004},
                               {"cy@trip.example", 5005}});
    QList<QList<int>> progress;
    QObject::connect(&run, &MergeEmailSendRun::Progress, [&progress](int done, int total, int errors) {
        progress << QList<int>{done, total, errors};
    });
    run.Run(MergeEmailSendRun::Scope::All, recipients, true);

    QStringList arrived;
    for (int n = 1; !server->message(n).isEmpty(); ++n)
        arrived << server->message(n).value("rcpt_tos").toArray().at(0).toString();
    EXPECT_EQ(arrived, QStringList({"ann@trip.example", "bob@trip.example", "cy@trip.example"}));
    EXPECT_EQ(server->message(1).value("subject").toString(), "Spring «First Name»") << "the subject goes as typed";
    EXPECT_EQ(run.SentCount(), 4) << "the second profile's repeated address counts as sent";
    EXPECT_EQ(m_log->ErrorCount(), 1);
    const QStringList lines = errorLines();
    ASSERT_EQ(lines.size(), 1);
    EXPECT_TRUE(lines[0].startsWith("1.\t( PROFILENO: 5004; NAME: Client 5004; FROM: desk@agency.example; TO: not an address"))
        << lines[0].toStdString();
    EXPECT_TRUE(lines[0].endsWith("ERROR: Invalid E-mail Format \"not an address\" (EInvalidEmailFormat)"))
        << lines[0].toStdString();
    QList<qint64> mailerProfiles;
    for (const MergeEmailRunRecipient &recipient : mailed)
        mailerProfiles << recipient.info.profileNo;
    EXPECT_EQ(mailerProfiles, QList<qint64>({5001, 5002, 5003, 5005})) << "one mailer per recipient counted as sent";
    EXPECT_EQ(run.MailerCount(), 4);
    EXPECT_EQ(progress.constFirst(), QList<int>({0, 6, 0}));
    EXPECT_EQ(progress.constLast(), QList<int>({5, 6, 0})) << "the repeated row takes no step; a skip is no failure";
    EXPECT_EQ(server->stats().value("sessions").toInt(), 1) << "one connection for the run";
}

TEST_F(MergeEmailSendRunTest, in_res_card_mode_a_repeated_address_of_another_profile_gets_its_own_message)
{
    auto server = startServer();
    MergeEmailSendRun run(mail(server->port()), *m_log, {10, 1, 1, 1000});
    run.SetHooks(plainBody());
    run.SetRescardMode(true);
    RecipientTable recipients({{"ann@trip.example", 5001, 70}, {"ann@trip.example", 5003, 70}});
    run.Run(MergeEmailSendRun::Scope::All, recipients, false);
    EXPECT_FALSE(server->message(2).isEmpty());
    EXPECT_EQ(run.SentCount(), 2);
}

TEST_F(MergeEmailSendRunTest, a_refusal_of_the_mail_server_is_logged_once_in_its_own_words_and_not_tried_again)
{
    const struct
    {
        const char *what;
        QStringList options;
        const char *command;
        const char *logged;
    } cases[] = {
        {"550 to DATA with the code alone", {"--data-reply", "550", "--data-reply-text", ""}, "data",
         "ERROR: relay denied (SmtpReplyError)"},
        {"550 to DATA with its text", {"--data-reply", "550"}, "data",
         "ERROR: Requested action not taken: relay denied (SmtpReplyError)"},
        {"550 to RCPT with the code alone", {"--rcpt-reply", "550", "--rcpt-reply-text", ""}, "rcpt",
         "ERROR: relay denied (SmtpReplyError)"},
        {"550 to RCPT with its text", {"--rcpt-reply", "550", "--rcpt-reply-text", "5.7.1 Relaying denied"}, "rcpt",
         "ERROR: 5.7.1 Relaying denied (SmtpReplyError)"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        m_log->Start("AGENT1");
        auto server = startServer(c.options);
        MergeEmailSendRun run(mail(server->port()), *m_log, {10, 1, 1, 1000});
        run.SetHooks(plainBody());
        RecipientTable recipients({{"ann@trip.example", 5001}});
        run.Run(MergeEmailSendRun::Scope::All, recipients, false);
        EXPECT_EQ(server->stats().value(c.command).toInt(), 1) << "not retried";
        EXPECT_EQ(server->stats().value("sessions").toInt(), 1) << "no new connection for another attempt";
        EXPECT_EQ(run.FailedCount(), 1);
        EXPECT_EQ(run.SentCount(), 0);
        const QStringList lines = errorLines();
        ASSERT_EQ(lines.size(), 1);
        EXPECT_TRUE(lines[0].endsWith(QString::fromUtf8(c.logged))) << lines[0].toStdString();
        EXPECT_TRUE(lines[0].contains("TO: ann@trip.example")) << lines[0].toStdString();
        EXPECT_FALSE(lines[0].contains(Password)) << "no password in the log";
    }
}

TEST_F(MergeEmailSendRunTest, a_server_dropped_mid_run_and_back_within_the_waits_lets_the_run_finish)
{
    auto server = startServer();
    const quint16 port = server->port();
    MergeEmailSendRun run(mail(port), *m_log, {10, 50, 0, 20000});
    DropHandshake drop;
    MergeEmailRunHooks hooks = plainBody();
    hooks.fillMessage = [&drop](TKSCustomEmail &email, const MergeEmailRunRecipient &recipient, const QString &) {
        email.Body().SetText(recipient.to);
        if (recipient.info.profileNo == 5002 && !drop.done())
            drop.request();
    };
    run.SetHooks(hooks);
    RecipientTable recipients({{"ann@trip.example", 5001}, {"bob@trip.example", 5002}, {"cy@trip.example", 5003}});
    std::unique_ptr<LoopbackSmtpServer> back;
    runOnWorker(run, MergeEmailSendRun::Scope::All, recipients, false, [&] {
        // The server goes as the second message is built and comes back once two re-opens failed.
        drop.serve([&server] { server.reset(); });
        if (drop.done() && !back && m_log->ErrorCount() >= 3)
            back = startServer({}, port);
    });
    ASSERT_TRUE(back);
    EXPECT_EQ(run.SentCount(), 3);
    EXPECT_EQ(run.FailedCount(), 0);
    QStringList arrived;
    for (int n = 1; !back->message(n).isEmpty(); ++n)
        arrived << back->message(n).value("rcpt_tos").toArray().at(0).toString();
    EXPECT_EQ(arrived, QStringList({"bob@trip.example", "cy@trip.example"}));
    const QStringList lines = errorLines();
    ASSERT_GE(lines.size(), 3);
    EXPECT_TRUE(lines[0].contains("ERROR: Attempt #1: ")) << lines[0].toStdString();
    EXPECT_TRUE(lines[0].contains("TO: bob@trip.example")) << lines[0].toStdString();
}

TEST_F(MergeEmailSendRunTest, a_server_that_never_comes_back_ends_the_run_with_the_timeout_line)
{
    auto server = startServer();
    MergeEmailSendRun run(mail(server->port()), *m_log, {10, 40, 0, 200});
    MergeEmailRunHooks hooks = plainBody();
    DropHandshake drop;
    hooks.fillMessage = [&drop](TKSCustomEmail &email, const MergeEmailRunRecipient &recipient, const QString &) {
        email.Body().SetText(recipient.to);
        if (recipient.info.profileNo == 5002 && !drop.done())
            drop.request();
    };
    run.SetHooks(hooks);
    RecipientTable recipients({{"ann@trip.example", 5001}, {"bob@trip.example", 5002}, {"cy@trip.example", 5003}});
    runOnWorker(run, MergeEmailSendRun::Scope::All, recipients, false,
                [&] { drop.serve([&server] { server.reset(); }); });
    EXPECT_EQ(run.SentCount(), 1) << "what went out stays sent";
    EXPECT_EQ(recipients.At(), 1) << "the run ended at the recipient it could not send";
    const QStringList lines = errorLines();
    ASSERT_FALSE(lines.isEmpty());
    EXPECT_TRUE(lines.constLast().endsWith("ERROR: Timeout Error.  Failed to reconnect after 0.00333 minutes. ()"))
        << lines.constLast().toStdString();
    // Attempt #1, then one line per failed re-open (200 ms of 40 ms waits), then the timeout.
    EXPECT_EQ(lines.size(), 1 + 5 + 1);
}

TEST_F(MergeEmailSendRunTest, send_current_sends_one_message_with_the_blind_copies_and_its_mailer)
{
    auto server = startServer();
    MergeEmailSendRun run(mail(server->port()), *m_log);
    run.SetMessage({"Offer", "boss@agency.example", "a@trip.example\nb@trip.example\n", 0, {}});
    int mailers = 0;
    MergeEmailRunHooks hooks = plainBody();
    hooks.addMailer = [&mailers](const MergeEmailRunRecipient &) { ++mailers; };
    run.SetHooks(hooks);
    MergeEmailOneRecipient recipient({"desk@agency.example", MergeEmailSentInfo::Of("desk@agency.example", 5001, -1), {}});
    runOnWorker(run, MergeEmailSendRun::Scope::Current, recipient, true);
    ASSERT_FALSE(server->message(1).isEmpty());
    EXPECT_TRUE(server->message(2).isEmpty()) << "one message for every blind copy";
    QStringList envelope;
    for (const QJsonValue &to : server->message(1).value("rcpt_tos").toArray())
        envelope << to.toString();
    envelope.sort();
    EXPECT_EQ(envelope, QStringList({"a@trip.example", "b@trip.example", "boss@agency.example", "desk@agency.example"}));
    EXPECT_FALSE(server->message(1).value("headers").toObject().contains("Bcc"));
    EXPECT_EQ(run.SentCount(), 1);
    EXPECT_EQ(mailers, 1);
    EXPECT_EQ(m_log->ErrorCount(), 0);
}

TEST_F(MergeEmailSendRunTest, stop_ends_the_walk_before_the_next_recipient)
{
    auto server = startServer();
    MergeEmailSendRun run(mail(server->port()), *m_log, {10, 1, 1, 1000});
    MergeEmailRunHooks hooks = plainBody();
    hooks.fillMessage = [&run](TKSCustomEmail &email, const MergeEmailRunRecipient &recipient, const QString &) {
        email.Body().SetText(recipient.to);
        // Stop pressed while the second message is on its way: it still goes, the third does not.
        if (recipient.info.profileNo == 5002)
            run.Cancel();
    };
    run.SetHooks(hooks);
    RecipientTable recipients({{"ann@trip.example", 5001}, {"bob@trip.example", 5002}, {"cy@trip.example", 5003}});
    runOnWorker(run, MergeEmailSendRun::Scope::All, recipients, false);
    EXPECT_EQ(run.SentCount(), 2);
    EXPECT_TRUE(server->message(3).isEmpty());
    EXPECT_EQ(m_log->ErrorCount(), 0);
}

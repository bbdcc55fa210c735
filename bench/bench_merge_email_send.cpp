// A merge to e-mail of 1,000 messages to the test mail server on 127.0.0.1: the send run of the merge window (each
// recipient's message merged and built on the e-mail object, sent through the in-process e-mail module with the
// run's address check, duplicate check and log), against the same messages built beforehand and sent through the
// bare SMTP session on one connection. Ends with the line "ratio merge_email_send_1k: <run/bare session>".
//
// The database is made anew in a temporary folder on each run; the mail server is started by the benchmark.

#include "benchdatabase.h"
#include "benchreport.h"
#include "benchsession.h"

#include "client/tdmappserverclient.h"
#include "features/merge/client/ksemailsmtp.h"
#include "features/merge/client/mergeemailrunlog.h"
#include "features/merge/client/mergeemailsendrun.h"
#include "platform/smtpclient.h"

#include "common/loopbacksmtpserver.h"

#include <benchmark/benchmark.h>

#include <QTemporaryDir>


#include <memory>
#include <stdexcept>

namespace {

constexpr qint64 Agency = 1;
constexpr int Messages = 1000;
const QString Account = QStringLiteral("bench.mail");
const QString Password = QStringLiteral("Bench#Mail-1");
const QString From = QStringLiteral("desk@agency.example");
const QString Subject = QStringLiteral("Spring offers");
const QString BodyTemplate = QStringLiteral("Dear %1,\nour spring offers are out: ten days on the coast from 890.\n");

using BenchDatabase::databasePath;

QString clientName(int n)
{
    return QStringLiteral("Client %1").arg(n);
}

QString clientAddress(int n)
{
    return QStringLiteral("client%1@trip.example").arg(n);
}

LoopbackSmtpServer *server = nullptr;

/// The run's recipients: one row per client, each address once.
class Clients final : public MergeEmailRunRecipients
{
public:
    bool First() override { return (m_at = 1, true); }
    bool Next() override { return ++m_at <= Messages; }
    int Count() override { return Messages; }
    MergeEmailRunRecipient Current() override
    {
        return {clientAddress(m_at), MergeEmailSentInfo::Of(clientAddress(m_at), m_at, -1),
                MergeEmailLogSubject::Profile(QString::number(m_at), clientName(m_at))};
    }

private:
    int m_at = 1;
};

void BM_MergeEmailRun(benchmark::State &state)
{
    BenchSession session(QStringLiteral("mergeemailsend"), databasePath(), Agency);
    TDMAppServerClient manager;
    manager.Connect();
    manager.SetLocalDatabaseConnection(&session.module);
    TKSSMTPEmail email(&manager);
    email.SetHost(QStringLiteral("127.0.0.1"));
    email.SetSecureConnectionType(0);
    email.SetPort(server->port());
    email.SetAuthType(0);
    email.SetUserName(Account);
    email.SetPassword(Password);
    email.SetFromAddress(From);
    QTemporaryDir logs;
    MergeEmailRunLog log(logs.path());
    for (auto _ : state) {
        log.Start(QStringLiteral("AGENT1"));
        MergeEmailSendRun run(email, log);
        run.SetMessage({Subject, {}, {}, 2, {}});
        MergeEmailRunHooks hooks;
        hooks.fillMessage = [](TKSCustomEmail &message, const MergeEmailRunRecipient &recipient, const QString &) {
            message.Body().SetText(BodyTemplate.arg(recipient.subject.text.section(QStringLiteral("NAME: "), 1)));
        };
        run.SetHooks(hooks);
        Clients clients;
        run.Run(MergeEmailSendRun::Scope::All, clients, false);
        if (run.SentCount() != Messages || log.ErrorCount() != 0)
            state.SkipWithError("the run did not send every message");
    }
}

void BM_BareSmtpSession(benchmark::State &state)
{
    SmtpServer account;
    account.host = QStringLiteral("127.0.0.1");
    account.port = server->port();
    account.authenticate = true;
    account.username = Account;
    account.password = Password;
    std::vector<SmtpEnvelope> prebuilt;
    prebuilt.reserve(Messages);
    for (int n = 1; n <= Messages; ++n) {
        SmtpMessage message;
        message.from = From;
        message.to = {clientAddress(n)};
        message.subject = Subject;
        message.body = BodyTemplate.arg(clientName(n));
        message.priority = 2;
        prebuilt.push_back(SmtpEnvelope::of(message));
    }
    for (auto _ : state) {
        SmtpSession session(account);
        session.connect();
        for (const SmtpEnvelope &envelope : prebuilt)
            session.send(envelope);
        session.disconnect();
    }
}

BENCHMARK(BM_MergeEmailRun)->Iterations(2)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_BareSmtpSession)->Iterations(2)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char **argv)
{
    std::unique_ptr<LoopbackSmtpServer> mail;
    return BenchDatabase::runMain(
        argc, argv,
        [&mail](const QString &folder) {
            // The server first: a process started later would inherit the database engine's open files.
            mail = std::make_unique<LoopbackSmtpServer>(Account, Password);
            if (!mail->waitUntilListening())
                throw std::runtime_error("the test mail server did not start");
            server = mail.get();
            databasePath() = folder + QStringLiteral("/mergeemailsend.fdb");
            FbAttachment attachment;
            BenchDatabase::createWithoutForcedWrites(attachment, databasePath());
        },
        [](const BenchReport::RecordingReporter &reporter) {
            reporter.printRatio("merge_email_send_1k", "BM_MergeEmailRun", "BM_BareSmtpSession");
        },
        BenchReport::RecordingReporter::TimeBase::Wall);
}

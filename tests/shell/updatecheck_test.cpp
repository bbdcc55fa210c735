/*
 * Runs the update check against a local endpoint and a fake installed program, from reading a
 * channel file to installing the archive and restarting. The fixture's request() builds an
 * UpdateRequest whose callbacks record prompts, messages and the exit code instead of showing
 * windows or ending the process. Each test writes channel files or archives to the endpoint, calls
 * the check and compares its result with those records, the log lines and the files left by small
 * shell scripts. The log lines are shared by all tests and emptied in SetUp.
 */
#include "shell/updatecheck.h"
#include "common/filebytes.h"

#include "common/settingssandbox.h"
#include "data/debuglog.h"
#include "platform/registry.h"
#include "shell/updateendpoint.h"

#include <QCoreApplication>
#include <QDate>
#include <QDeadlineTimer>
#include <QLocale>
#include <QMutex>
#include <QThread>

#include <cstring>

using namespace UpdateCheck;

using testing_files::fileBytes;

namespace {

// Held for every access to loggedLines, so a line may also be logged from a thread other than the
// test's.
QMutex logLock;
QStringList loggedLines;

void collectLine(const QString &line)
{
    const QMutexLocker locker(&logLock);
    loggedLines << line;
}

// Looks for the text anywhere in a line and in all lines since SetUp, not only those of the latest
// check. A table of cases therefore needs texts that tell its cases apart.
bool logged(const QString &text)
{
    const QMutexLocker locker(&logLock);
    // as_const keeps the loop from detaching the shared list, which could copy it.
    for (const QString &line : std::as_const(loggedLines))
        if (line.contains(text))
            return true;
    return false;
}

// Returns nothing because ASSERT_TRUE needs a void function. A failed open leaves only this
// helper, and the calling test goes on.
void writeScript(const QString &fileName, const QByteArray &text)
{
    QFile file(fileName);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write("#!/bin/sh\n" + text);
    // Closing flushes the text and ends the write access; Linux refuses to execute a file that is
    // still open for writing.
    file.close();
    file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

// Polls the condition about every 10 ms and handles pending Qt events in between, so work queued
// on this thread can still make it true. The condition is tested before the deadline, so one that
// already holds succeeds even with 0 milliseconds.
template <typename Condition>
bool waitUntil(Condition condition, int milliseconds = 10000)
{
    const QDeadlineTimer deadline(milliseconds);
    while (!condition()) {
        if (deadline.hasExpired())
            return false;
        QCoreApplication::processEvents();
        QThread::msleep(10);
    }
    return true;
}

// Release dates in the channel files and dates in the expected log lines are both written in this
// form, so they follow the locale of the machine that runs the tests.
QString shortDate(const QDate &date)
{
    return QLocale::system().toString(date, QLocale::ShortFormat);
}

const QString kCurrentZip = QStringLiteral("kestrovane_4.19.0.123.zip");

} // namespace

// Gives each test its own program folder, endpoint and records. SetUp stores the endpoint's public
// key as the trusted one, so archives signed by m_endpoint are accepted until a test replaces that
// key.
class UpdateCheckTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        DebugLog().RegisterListener(collectLine);
        {
            const QMutexLocker locker(&logLock);
            loggedLines.clear();
        }
        m_program = m_programDir.path() + QStringLiteral("/kestrovane");
        writeScript(m_program, "exit 0\n");
        Registry::writeString(HKEY_LOCAL_MACHINE, QStringLiteral("SOFTWARE\\VELOR\\KSPLUS\\Updates"),
                              QStringLiteral("PublicKey"), QString::fromUtf8(m_endpoint.publicKey()));
    }

    void TearDown() override { DebugLog().RegisterListener(collectLine, true); }

    /// A request for our fake program, installed as 4.19.0.120, whose prompt
    /// records what it is shown and answers `answer`.
    UpdateRequest request(int answer = Closed)
    {
        UpdateRequest r;
        r.applicationList = m_program;
        r.updateAddress = m_endpoint.url();
        // Checks run even while a snooze is in effect; a test of snoozing has to set this to
        // false.
        r.force = true;
        r.programFolder = m_programDir.path();
        // Only the fake program has a version. For any other file the parts are value-initialised,
        // which keeps a wrong path from passing as the installed 4.19.0.120.
        r.fileVersion = [this](const QString &file) {
            return file == m_program ? FileVersionParts{4, 19, 0, 120} : FileVersionParts{};
        };
        r.prompt = [this, answer](const UpdatePrompt &prompt) {
            m_prompts << prompt;
            return answer;
        };
        // Answers yes to every question, so after an installation the restart goes ahead without a
        // user.
        r.message = [this](const QString &text, const QString &caption, bool) {
            m_messages << caption + QStringLiteral(": ") + text;
            return true;
        };
        r.exitProcess = [this](int code) { m_exitCode = code; };
        return r;
    }

    // The key is named after the running test executable, not after the fake program in m_program.
    QString userKey() const
    {
        return QStringLiteral("Software\\velor\\") + QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName();
    }

    // Declared first, so it is constructed before the endpoint and the folders and destroyed after
    // them.
    SettingsSandbox m_sandbox;
    UpdateEndpoint m_endpoint;
    QTemporaryDir m_programDir;
    QString m_program;
    QList<UpdatePrompt> m_prompts;
    QStringList m_messages;
    // 0 also stands for "exitProcess was not called"; a restart after an installation reports 1.
    int m_exitCode = 0;
};

TEST_F(UpdateCheckTest, channel_files_offer_only_newer_available_versions)
{
    const QDate today = QDate::currentDate();
    struct Case
    {
        const char *name;
        QString betaMode;
        bool featureEnhancement;
        QList<std::pair<QString, QByteArray>> files;
        QString offered;   // the prompt's body line, empty when nothing is offered
        QString logLine;   // a line the check must log
    };
    const QList<Case> cases = {
        {"newer build on Maintenance", "N", false,
         {{"kestrovane/4/19/filename.txt", "Filename=kestrovane_4.19.0.123.zip\r\n"}},
         "kestrovane (4.19.0.123)", "Update Filename = kestrovane_4.19.0.123.zip"},
        {"next minor is not Maintenance", "N", false,
         {{"kestrovane/4/19/filename.txt", "Filename=kestrovane_4.20.0.1.zip\r\n"}},
         "", "Application kestrovane is up to date"},
        {"feature update 3 days after release waits", "N", true,
         {{"kestrovane/4/minorfilename.txt",
           "Filename=kestrovane_4.20.0.1.zip\nReleaseDate=" + shortDate(today.addDays(-3)).toUtf8() + "\n"}},
         "",
         QStringLiteral("Update File Not Availble Yet (ReleaseDate=%1, UpdatePriority=0)").arg(shortDate(today.addDays(-3)))},
        {"feature update 8 days after release", "N", true,
         {{"kestrovane/4/minorfilename.txt",
           "Filename=kestrovane_4.20.0.1.zip\nReleaseDate=" + shortDate(today.addDays(-8)).toUtf8() + "\n"}},
         "kestrovane (4.20.0.1)", "Update Filename = kestrovane_4.20.0.1.zip"},
        {"bare zip line", "N", false, {{"kestrovane/4/19/filename.txt", "kestrovane_4.19.0.123.zip\n"}},
         "kestrovane (4.19.0.123)", ""},
        {"one redirect, a second ignored", "N", false,
         {{"kestrovane/4/19/filename.txt", "RedirectURL=sub/\n"},
          {"kestrovane/4/19/sub/filename.txt", "RedirectURL=again/\nFilename=kestrovane_4.19.0.124.zip\n"},
          {"kestrovane/4/19/sub/again/filename.txt", "Filename=kestrovane_4.19.0.125.zip\n"}},
         "kestrovane (4.19.0.124)", "Update Filename = kestrovane_4.19.0.124.zip"},
        {"beta channel", "Y", false, {{"kestrovane/4/betafilename.txt", "Filename=kestrovane_4.21.0.1.zip\n"}},
         "kestrovane (4.21.0.1)", ""},
        {"no channel file", "N", false, {}, "", "Update File Not Found: case8/kestrovane/4/19/"},
    };
    int index = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // A folder per case keeps the files of earlier cases out of reach. The number also appears
        // in an expected log line: the last case looks for "case8/", so adding or removing a case
        // before it means changing that text.
        const QString folder = QStringLiteral("case%1/").arg(++index);
        for (const auto &[path, text] : c.files)
            m_endpoint.write(folder + path, text);
        m_prompts.clear();
        UpdateRequest r = request();
        r.updateAddress = m_endpoint.url() + folder;
        r.betaMode = c.betaMode;
        r.featureEnhancement = c.featureEnhancement;

        const int result = CheckAndInstallUpdates(r);

        // A result of 0 means there was nothing to offer. Otherwise the check returns the prompt's
        // answer, here Closed.
        if (c.offered.isEmpty()) {
            EXPECT_EQ(result, 0);
            EXPECT_TRUE(m_prompts.isEmpty());
        } else {
            EXPECT_EQ(result, Closed);
            ASSERT_EQ(m_prompts.size(), 1);
            EXPECT_TRUE(m_prompts.first().body.contains(c.offered + QStringLiteral("\r\n"))) << m_prompts.first().body.toStdString();
        }
        if (!c.logLine.isEmpty()) {
            EXPECT_TRUE(logged(c.logLine)) << c.logLine.toStdString();
        }
    }
}

TEST_F(UpdateCheckTest, prompts_carry_the_channel_heading_button_and_colour)
{
    // All three channels hold a newer version at once, so only betaMode and featureEnhancement
    // decide which prompt appears.
    m_endpoint.write(QStringLiteral("kestrovane/4/19/filename.txt"), "Filename=kestrovane_4.19.0.123.zip\n");
    m_endpoint.write(QStringLiteral("kestrovane/4/minorfilename.txt"), "Filename=kestrovane_4.20.0.1.zip\n");
    m_endpoint.write(QStringLiteral("kestrovane/4/betafilename.txt"), "Filename=kestrovane_4.21.0.1.zip\n");
    struct Case
    {
        QString betaMode;
        bool featureEnhancement;
        QString heading, button;
        QColor colour;
        bool optOut;
        QString notes;
    };
    const Case cases[] = {
        {"N", false, "Maintenance Updates Available", "Install Fixes", QColor(0, 0, 0), false, "KSW419"},
        {"N", true, "Feature Enhancement Updates Available", "Install Release", QColor(0, 0x80, 0), false, "KSW420"},
        {"Y", false, "Beta Updates Available", "Install Beta", QColor(0xFF, 0xA5, 0), false, "KSW421"},
        {"O", false, "Beta Updates Available", "Install Beta", QColor(0xFF, 0xA5, 0), true, "KSW421"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.heading.toStdString() + " " + c.betaMode.toStdString());
        m_prompts.clear();
        UpdateRequest r = request();
        r.betaMode = c.betaMode;
        r.featureEnhancement = c.featureEnhancement;
        CheckAndInstallUpdates(r);
        ASSERT_EQ(m_prompts.size(), 1);
        EXPECT_EQ(m_prompts.first().heading, c.heading);
        EXPECT_EQ(m_prompts.first().buttonCaption, c.button);
        EXPECT_EQ(m_prompts.first().headingColour, c.colour);
        EXPECT_EQ(m_prompts.first().showOptOut, c.optOut);
        EXPECT_EQ(m_prompts.first().releaseNotesAddress,
                  QStringLiteral("https://updates.kestrovane.example/velorlibrary/documentation/releasenotes/")
                      + c.notes + QStringLiteral("/index.html"));
    }
}

TEST_F(UpdateCheckTest, snoozing_skips_checks_until_due_unless_forced)
{
    m_endpoint.write(QStringLiteral("kestrovane/4/19/filename.txt"), "Filename=kestrovane_4.19.0.123.zip\n");
    const std::pair<int, int> cases[] = {{RemindTomorrow, 1}, {RemindNextWeek, 7}};
    for (const auto &[answer, days] : cases) {
        SCOPED_TRACE(days);
        // Removes the stamp of the previous case; otherwise its snooze would suppress the unforced
        // check below.
        Registry::deleteKey(HKEY_CURRENT_USER, userKey());
        UpdateRequest r = request(answer);
        r.force = false;
        ASSERT_EQ(CheckAndInstallUpdates(r), answer);

        // The stamp is set so that the next check falls due after `days` days.
        double stamp = 0;
        const QByteArray bytes = Registry::readBinary(HKEY_CURRENT_USER, userKey(), QStringLiteral("LastUpdateCheck")).value();
        ASSERT_EQ(bytes.size(), qsizetype(sizeof stamp));
        std::memcpy(&stamp, bytes.constData(), sizeof stamp);
        const QDateTime now = QDateTime::currentDateTime();
        // The stamp is a double counting days from 30 December 1899, with the time of day as the
        // fraction, so noon adds 0.5. There are 86400000 ms in a day.
        const double nowDays = double(QDate(1899, 12, 30).daysTo(now.date())) + now.time().msecsSinceStartOfDay() / 86400000.0;
        // A check falls due one day after the stamp, so the stamp lies days - 1 ahead: 0 for
        // tomorrow, 6 for next week. The tolerance of 0.01 day is about 14 minutes and covers the
        // time between the check and this reading.
        EXPECT_NEAR(stamp - nowDays, days - 1, 0.01);
        EXPECT_TRUE(logged(QStringLiteral("Snoozing Next Update Check until ") + shortDate(now.date().addDays(days))));

        m_prompts.clear();
        // -1 tells a snoozed check from one that ran and found nothing, which returns 0. Forcing
        // the same request brings the prompt back although the snooze still stands.
        EXPECT_EQ(CheckAndInstallUpdates(r), -1);
        EXPECT_TRUE(m_prompts.isEmpty());
        r.force = true;
        EXPECT_EQ(CheckAndInstallUpdates(r), answer);
        EXPECT_EQ(m_prompts.size(), 1);
    }
}

TEST_F(UpdateCheckTest, beta_opt_out_hides_the_beta_prompt_until_enabled_again)
{
    m_endpoint.write(QStringLiteral("kestrovane/4/minorfilename.txt"), "Filename=kestrovane_4.20.0.1.zip\n");
    m_endpoint.write(QStringLiteral("kestrovane/4/betafilename.txt"), "Filename=kestrovane_4.21.0.1.zip\n");
    const AgencyUpdateSettings agency{QStringLiteral("O"), true, false};

    UpdateRequest r = request(DontRemindAgain);
    r.applicationList = m_program;
    EXPECT_EQ(RunMainWindowCheck(true, agency, r, false), DontRemindAgain);
    // Must hold before last() is called, which is undefined on an empty list.
    ASSERT_EQ(m_prompts.size(), 1);
    EXPECT_EQ(m_prompts.last().heading, QStringLiteral("Beta Updates Available"));
    EXPECT_TRUE(GetBetaOptOut());

    // With the beta opted out, the same agency settings fall through to the feature channel and
    // offer 4.20.0.1. The check after SetBetaOptOut(false) has to prompt again, even though this
    // one is answered with RemindTomorrow.
    r = request(RemindTomorrow);
    RunMainWindowCheck(true, agency, r, false);
    EXPECT_EQ(m_prompts.last().heading, QStringLiteral("Feature Enhancement Updates Available"));

    SetBetaOptOut(false);
    RunMainWindowCheck(true, agency, r, false);
    EXPECT_EQ(m_prompts.last().heading, QStringLiteral("Beta Updates Available"));
}

TEST_F(UpdateCheckTest, installer_exit_codes_decide_success_and_elevation)
{
    m_endpoint.write(QStringLiteral("kestrovane/4/19/filename.txt"), "Filename=" + kCurrentZip.toUtf8() + "\n");
    m_endpoint.writeZip(QStringLiteral("kestrovane/4/19/") + kCurrentZip, QStringLiteral("kestrovane"), "new program");
    const QString calls = m_programDir.path() + QStringLiteral("/installer-calls");
    const QString restarted = m_programDir.path() + QStringLiteral("/restarted");
    const QString elevate = m_programDir.path() + QStringLiteral("/fake-elevate");
    // Stands in for the elevation command: it runs the command it is given with a mark in the
    // environment, which the fake installer writes to its log.
    writeScript(elevate, "KV_FAKE_ELEVATED=yes exec \"$@\"\n");
    Registry::writeString(HKEY_LOCAL_MACHINE, QStringLiteral("SOFTWARE\\VELOR\\KSPLUS\\Updates"),
                          QStringLiteral("ElevationCommand"), elevate);
    const QString launcher = m_programDir.path() + QStringLiteral("/launcher");
    // Writes one argument per line to a .part file and then renames it. The final name thus
    // appears only when the content is complete, and the wait below cannot read half a file.
    writeScript(launcher, "for a in \"$@\"; do echo \"$a\"; done > \"" + restarted.toUtf8() + ".part\"; mv \""
                              + restarted.toUtf8() + ".part\" \"" + restarted.toUtf8() + "\"\n");

    struct Case
    {
        int exitCode;
        QStringList runs;  // one line per installer run: its elevation mark
        bool installed;
    };
    // Codes 0 and 2 count as success and 1 as failure, each after a single run. Code 5 leads to a
    // second run through the elevation command; the fake installer exits with 0 when elevated, so
    // that case ends as installed with the runs "plain" and "yes".
    const Case cases[] = {
        {0, {"plain"}, true},
        {2, {"plain"}, true},
        {5, {"plain", "yes"}, true},
        {1, {"plain"}, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.exitCode);
        // The fake installer appends to this file, so runs of the previous case would be counted
        // again. A leftover restart file would likewise end the wait at once.
        QFile::remove(calls);
        QFile::remove(restarted);
        m_messages.clear();
        m_exitCode = 0;
        // Records each run (elevated or not), the archive's folder rights and the archive itself.
        writeScript(m_programDir.path() + QStringLiteral("/kestrovane-installupdates"),
                    "echo \"${KV_FAKE_ELEVATED:-plain}|$(stat -c %a \"$(dirname \"$1\")\")|$1|$2\" >> \"" + calls.toUtf8()
                        + "\"\n[ -n \"$KV_FAKE_ELEVATED\" ] && exit 0\nexit " + QByteArray::number(c.exitCode) + "\n");
        bool closed = false;
        UpdateRequest r = request(Install);
        r.closeApp = [&closed] { closed = true; };
        r.restartProgram = launcher;
        // The space in "a b.fdb" shows that arguments reach the program whole: split at the space,
        // it would give four lines in the restart file instead of three.
        r.restartArguments = {QStringLiteral("-DB"), QStringLiteral("a b.fdb"), QStringLiteral("-SKIPUPDATECHECK")};
        r.restartArgumentsGiven = true;

        CheckAndInstallUpdates(r);

        const QStringList runs = QString::fromUtf8(fileBytes(calls)).split(u'\n', Qt::SkipEmptyParts);
        ASSERT_EQ(runs.size(), c.runs.size());
        for (qsizetype i = 0; i < runs.size(); ++i) {
            // The fields are the elevation mark, the rights of the archive's folder, the archive's
            // path and the program folder. The script notes the rights while it runs, because the
            // folder is gone by the time the check returns.
            const QStringList fields = runs.at(i).split(u'|');
            EXPECT_EQ(fields.at(0), c.runs.at(i));
            EXPECT_EQ(fields.at(1), QStringLiteral("700"));
            EXPECT_TRUE(fields.at(2).endsWith(u'/' + kCurrentZip));
            EXPECT_EQ(fields.at(3), m_programDir.path() + u'/');
            // The download folder goes with the check.
            EXPECT_FALSE(QFileInfo::exists(QFileInfo(fields.at(2)).path()));
        }
        if (c.installed) {
            EXPECT_EQ(m_messages, QStringList{QStringLiteral("Information: Updates are installed. You need to restart the "
                                                             "application for changes to take effect. Continue?")});
            // The launcher is a process of its own and may finish after the check has returned, so
            // its file is waited for.
            ASSERT_TRUE(waitUntil([&] { return QFileInfo::exists(restarted); }));
            EXPECT_EQ(fileBytes(restarted), QByteArray("-DB\na b.fdb\n-SKIPUPDATECHECK\n"));
            EXPECT_TRUE(closed);
            EXPECT_EQ(m_exitCode, 1);
        } else {
            EXPECT_EQ(m_messages, QStringList{QStringLiteral("Installation Error: Installation failed, ExitCode=1")});
            EXPECT_FALSE(closed);
            // Still the value set before the check: a failed installation neither closes the
            // application nor ends the process.
            EXPECT_EQ(m_exitCode, 0);
        }
    }
}

TEST_F(UpdateCheckTest, archives_without_a_valid_signature_are_not_installed)
{
    m_endpoint.write(QStringLiteral("kestrovane/4/19/filename.txt"), "Filename=" + kCurrentZip.toUtf8() + "\n");
    const QString calls = m_programDir.path() + QStringLiteral("/installer-calls");
    writeScript(m_programDir.path() + QStringLiteral("/kestrovane-installupdates"),
                "echo \"$*\" >> \"" + calls.toUtf8() + "\"\n");
    const QString zip = QStringLiteral("kestrovane/4/19/") + kCurrentZip;
    // The order matters. Each entry overwrites the archive or signature of the one before, and the
    // last replaces the trusted key, after which an entry placed behind it would fail for that
    // reason instead of its own.
    const std::function<void()> spoilers[] = {
        // no signature beside the archive
        [&] { m_endpoint.writeZip(zip, QStringLiteral("kestrovane"), "new program", false);
              QFile::remove(m_endpoint.root() + zip + QStringLiteral(".sig")); },
        // the signature of another archive
        [&] { m_endpoint.writeZip(zip, QStringLiteral("kestrovane"), "other program");
              // Keeps the signature made for "other program", since the archive is then rewritten
              // with different content under the same name and the old signature put back beside
              // it.
              const QByteArray signature = fileBytes(m_endpoint.root() + zip + QStringLiteral(".sig"));
              m_endpoint.writeZip(zip, QStringLiteral("kestrovane"), "new program", false);
              m_endpoint.write(zip + QStringLiteral(".sig"), signature); },
        // a valid signature, but the installation trusts another key
        [&] { m_endpoint.writeZip(zip, QStringLiteral("kestrovane"), "new program");
              UpdateEndpoint other;
              Registry::writeString(HKEY_LOCAL_MACHINE, QStringLiteral("SOFTWARE\\VELOR\\KSPLUS\\Updates"),
                                    QStringLiteral("PublicKey"), QString::fromUtf8(other.publicKey())); },
    };
    int index = 0;
    for (const auto &spoil : spoilers) {
        SCOPED_TRACE(++index);
        m_messages.clear();
        spoil();
        CheckAndInstallUpdates(request(Install));
        EXPECT_EQ(m_messages, QStringList{QStringLiteral("Installation Error: Update signature is not valid: ") + kCurrentZip});
        // The fake installer creates this file on its first run, so its absence shows that the
        // signature is checked before the installer starts.
        EXPECT_FALSE(QFileInfo::exists(calls));
        EXPECT_EQ(m_exitCode, 0);
    }
}

TEST_F(UpdateCheckTest, the_real_installer_replaces_the_program_file)
{
    m_endpoint.write(QStringLiteral("kestrovane/4/19/filename.txt"), "Filename=" + kCurrentZip.toUtf8() + "\n");
    m_endpoint.writeZip(QStringLiteral("kestrovane/4/19/") + kCurrentZip, QStringLiteral("kestrovane"), "#!/bin/sh\necho new\n");
    // The check looks for the installer under this name in the program folder, where the other
    // tests put a script.
    ASSERT_TRUE(QFile::copy(QStringLiteral(KV_INSTALLER), m_programDir.path() + QStringLiteral("/kestrovane-installupdates")));
    UpdateRequest r = request(Install);
    r.restartProgram = m_program;
    r.restartArgumentsGiven = true;

    CheckAndInstallUpdates(r);

    // The size is tested first because first() must not be called on an empty list.
    EXPECT_TRUE(m_messages.size() == 1 && m_messages.first().startsWith(QStringLiteral("Information: "))) << m_messages.join(u'\n').toStdString();
    EXPECT_EQ(fileBytes(m_program), QByteArray("#!/bin/sh\necho new\n"));
    // The replaced file must keep its right to execute, or the restart that follows could not
    // start it.
    EXPECT_TRUE(QFileInfo(m_program).isExecutable());
    EXPECT_EQ(m_exitCode, 1);
}

TEST_F(UpdateCheckTest, only_https_or_loopback_addresses_are_checked)
{
    UpdateRequest r = request(Install);
    r.updateAddress = QStringLiteral("http://updates.example.com/hotfix/");
    EXPECT_EQ(CheckAndInstallUpdates(r), 0);
    // The result is 0, as when nothing is offered, so the log line is what shows that the address
    // was refused.
    EXPECT_TRUE(logged(QStringLiteral("Update address is not secure, no check: http://updates.example.com/hotfix/")));
    EXPECT_TRUE(m_prompts.isEmpty());
}

TEST(UpdateZipName, reads_name_and_four_version_numbers)
{
    struct Case
    {
        QString zip, fileName, version;
        FileVersionParts parts;
    };
    // The extension matches in any case. Letters before a number are left out of the parts but
    // stay in the version text: "v4.19.0.b12" gives 4, 19, 0, 12. With only three numbers all
    // parts are 0, though the name and the version text are still filled in.
    const Case cases[] = {
        {"kestrovane_4.19.0.123.zip", "kestrovane", "4.19.0.123", {4, 19, 0, 123}},
        {"kestrovane_4.19.0.123.ZIP", "kestrovane", "4.19.0.123", {4, 19, 0, 123}},
        {"kestrovane_v4.19.0.b12.zip", "kestrovane", "v4.19.0.b12", {4, 19, 0, 12}},
        {"kestrovane_4.19.0.zip", "kestrovane", "4.19.0", {0, 0, 0, 0}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.zip.toStdString());
        TDownloadFile file;
        const FileVersionParts parts = ParseZipName(c.zip, file);
        EXPECT_EQ(file.FileName, c.fileName);
        EXPECT_EQ(file.Version, c.version);
        EXPECT_EQ(std::tie(parts.major, parts.minor, parts.release, parts.build),
                  std::tie(c.parts.major, c.parts.minor, c.parts.release, c.parts.build));
        EXPECT_EQ(std::pair(file.VerMajor, file.VerMinor), std::pair(c.parts.major, c.parts.minor));
    }
}

// The insurance prompt's edit log as a report: printed to PDF, e-mailed as plain text through the
// merge-to-e-mail form to a mail server on 127.0.0.1, and handed to the desktop's word processor.

#include "features/reports/ui/tfminsurancepromptrep.h"

#include "client/clientmodulefixture.h"
#include "features/merge/ui/ksemailformfactory.h"
#include "features/merge/ui/mergeemailbodypages.h"
#include "features/merge/ui/mergeemailsending.h"
#include "features/merge/ui/mergereporthandoffs.h"
#include "features/merge/ui/tfmmergeemail.h"
#include "features/reference/client/tdmchangelogclient.h"
#include "features/reports/ui/reportwindowsources.h"
#include "features/reports/ui/tfmrpppreview.h"
#include "features/security/client/tloginsecurity.h"
#include "ui/rtfcodec.h"
#include "util/ksenvironment.h"

#include "common/environmentscope.h"
#include "common/filebytes.h"
#include "common/loopbacksmtpserver.h"
#include "common/settingssandbox.h"
#include "ui/recordingmessagepresenter.h"

#include "../../merge/ui/loopbacksmtpmail.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>
#include <QtTest/QTest>

#include <optional>

#include <gtest/gtest.h>

namespace {

// A void function, so that ASSERT_TRUE may be used although the caller is a constructor, where it
// could not stand. The file is closed before it is made executable, which flushes the text and
// leaves no handle open for writing when the script is started.
void writeExecutable(const QString &path, const QByteArray &text)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(text);
    file.close();
    file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

/**
 * The desktop's word processor for every type, as the desktop chooses it (xdg-mime names a desktop
 * entry whose Exec line is a program of this test): it keeps a copy of each document it is given.
 */
class RecordingWordProcessor
{
public:
    // Sets up a private desktop in a temporary folder: a program that copies its argument, an
    // xdg-mime that names one desktop entry for whatever it is asked, and the entry that points to
    // the program. The environment is changed last, when the files are in place.
    RecordingWordProcessor()
    {
        const QDir folder(m_dir.path());
        folder.mkpath(QStringLiteral("bin"));
        folder.mkpath(QStringLiteral("data/applications"));
        // Copies to a ".part" name and renames afterwards. The rename happens within one folder,
        // so whoever waits for the final name never sees a half-written document.
        writeExecutable(folder.filePath(QStringLiteral("bin/recording-writer")),
                        "#!/bin/sh\ncp \"$1\" '" + QFile::encodeName(received()) + ".part' && mv '"
                            + QFile::encodeName(received()) + ".part' '" + QFile::encodeName(received()) + "'\n");
        writeExecutable(folder.filePath(QStringLiteral("bin/xdg-mime")), "#!/bin/sh\necho recording-writer.desktop\n");
        QFile entry(folder.filePath(QStringLiteral("data/applications/recording-writer.desktop")));
        if (entry.open(QIODevice::WriteOnly | QIODevice::Truncate))
            entry.write("[Desktop Entry]\nType=Application\nName=Writer\nExec="
                        + QFile::encodeName(folder.filePath(QStringLiteral("bin/recording-writer"))) + " %f\n");
        entry.close();
        // The private folder comes first, so its xdg-mime is found before an installed one. The
        // former path stays behind it, because the script still needs cp and mv.
        m_environment.set("PATH", folder.filePath(QStringLiteral("bin")) + u':' + qEnvironmentVariable("PATH"));
        m_environment.set("XDG_DATA_HOME", folder.filePath(QStringLiteral("data")));
        m_environment.set("XDG_DATA_DIRS", folder.filePath(QStringLiteral("data")));
    }

    // The file does not exist until a document has been copied completely, so its existence is the
    // signal to wait for.
    QString received() const { return m_dir.filePath(QStringLiteral("received.rtf")); }

private:
    // Declared before the environment scope and therefore destroyed after it: the folder is there
    // for as long as the variables are managed.
    QTemporaryDir m_dir;
    EnvironmentScope m_environment;
};

} // namespace

/// Three entries of the log, written in the order "Oldest", "Newest", "Middle", the newest with two lines.
class TfmInsurancePromptRepTest : public ClientModuleFixture
{
protected:
    void SetUp() override
    {
        ClientModuleFixture::SetUp();
        // Leaves the three entries below as the whole log, so the order checks cannot meet other
        // rows.
        run("delete from CHANGELOG");
        // The text of the newest entry closes the SQL quote, joins ascii_char(10) and opens a new
        // quote. Placed into '%2' it becomes 'Newest entry' || ascii_char(10) || 'second line',
        // which stores a real line break. The entries are inserted neither in rising nor in
        // falling order of time, so a report in insertion order would fail.
        const struct
        {
            const char *at;
            const char *user;
            const char *description;
        } entries[] = {{"2026-03-01 09:00:00", "AGENT1", "Oldest entry"},
                       {"2026-05-01 09:00:00", "AGENT2", "Newest entry' || ascii_char(10) || 'second line"},
                       {"2026-04-01 09:00:00", "AGENT1", "Middle entry"}};
        for (const auto &e : entries)
            run(QStringLiteral("insert into CHANGELOG (TABLENAME, TIME_STAMP, LOGACTION, DESCRIPTION, USERID, "
                               "AGENCY_LINKNO) values ('INSPROMPT', '%1', 'Update', '%2', '%3', 1)")
                    .arg(QLatin1String(e.at), QLatin1String(e.description), QLatin1String(e.user)));
        connectClient(1);
        m_log = CreateClientDM<TdmChangeLogClient>(m_manager.get());
        m_log->RunChangeLogQuery(-1, QStringLiteral("INSPROMPT"));
        DataSet &rows = m_log->GetMainQueryDataset();
        // The index belongs to the data set in memory, so it is added after the query has run. The
        // report reads the rows in the order of the active index: May, April, March.
        rows.addIndex(QStringLiteral("TIME_STAMP_DESC"), QStringLiteral("TIME_STAMP"), IndexOption::CaseInsensitive,
                      QStringLiteral("TIME_STAMP"));
        rows.setIndexName(QStringLiteral("TIME_STAMP_DESC"));
        m_sources.mayViewInWord = [] { return true; };
        // Hands out the address of a member, which is why TearDown sets it back to null before the
        // fixture is destroyed.
        ReportWindowSources::SetCurrent(&m_sources);
        environment.emplace();
        environment->SetLoginName(QStringLiteral("agent1"));
        environment->DefEmailType = QStringLiteral("S");
    }

    // The log client was created from the connection, so it is released before disconnectClient().
    void TearDown() override
    {
        ReportWindowSources::SetCurrent(nullptr);
        environment.reset();
        m_log.reset();
        disconnectClient();
    }

    // Returns a bare pointer. A test that opens no preview has to delete the form itself, as the
    // PDF test does; the others close the preview instead.
    TfmInsurancePromptRep *newReport()
    {
        // The form goes with its preview, as in the program.
        return new TfmInsurancePromptRep(m_log->GetMainQueryDataset(), QStringLiteral("agent1"));
    }

    // The result points into the fixture, to its environment, login and connection, and must not
    // be used beyond the test. Mail created through it goes to the local server at the given port.
    TfmMergeEmail::Sources emailSources(quint16 port)
    {
        TfmMergeEmail::Sources s;
        s.connection = m_manager.get();
        s.environment = &*environment;
        s.login = &login;
        s.bodies.spellChecking = false;
        s.runParameters = {2, 20, 0, 200};
        s.createEmail = LoopbackSmtpMail(m_manager.get(), port);
        return s;
    }

    std::unique_ptr<TdmChangeLogClient> m_log;
    ReportWindowSources m_sources;
    SettingsSandbox sandbox;
    std::optional<TKSEnvironment> environment;
    TLoginSecurity login;
    RecordingMessagePresenter messages;
};

TEST_F(TfmInsurancePromptRepTest, the_pdf_holds_the_heading_and_the_three_columns_newest_first)
{
    TfmInsurancePromptRep *report = newReport();
    // Execute() fills the stream that is saved as PDF below, so it has to come first, and the form
    // is deleted only after the file is written.
    report->ReportFiler1.Execute();
    QTemporaryDir folder;
    const QString pdf = folder.filePath(QStringLiteral("log.pdf"));
    report->ReportFiler1.Stream()->SaveAsPdf(pdf);
    delete report;
    QProcess pdftotext;
    // Reads the PDF with the external program pdftotext, so the test needs it installed. "-layout"
    // keeps the columns of a row on one text line, and the final "-" sends the text to standard
    // output.
    pdftotext.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    ASSERT_TRUE(pdftotext.waitForFinished(30000));
    const QString text = QString::fromUtf8(pdftotext.readAllStandardOutput());
    const QStringList lines = text.split(u'\n');
    // Gives the first line that contains the text, with runs of blanks reduced to one, so the
    // width of the columns does not matter. An empty result means that no line has it.
    const auto lineWith = [&lines](const QString &part) {
        for (const QString &line : lines) {
            if (line.contains(part))
                return line.simplified();
        }
        return QString();
    };
    EXPECT_EQ(lineWith(QStringLiteral("Report:")), QStringLiteral("Report: Insurance Prompt Edit Log"));
    EXPECT_EQ(lineWith(QStringLiteral("Agent:")), QStringLiteral("Agent: agent1"));
    EXPECT_FALSE(lineWith(QStringLiteral("Date/Time:")).isEmpty());
    EXPECT_EQ(lineWith(QStringLiteral("LoginID")), QStringLiteral("LoginID Time Stamp Description"));
    // Each row: login, time stamp, description; the second line of a description stays in its column.
    const QString newest = lineWith(QStringLiteral("Newest entry"));
    // The login must stand first and the description last; the time stamp between them is not
    // compared. The second check also fails if the description's second line were joined to the
    // first.
    EXPECT_TRUE(newest.startsWith(u"AGENT2 ")) << newest.toStdString();
    EXPECT_TRUE(newest.endsWith(u" Newest entry")) << newest.toStdString();
    // Positions in the whole text show the order of the rows, and that the second line follows its
    // own entry and precedes the next one.
    const qsizetype newestAt = text.indexOf(u"Newest entry");
    const qsizetype secondAt = text.indexOf(u"second line");
    const qsizetype middleAt = text.indexOf(u"Middle entry");
    const qsizetype oldestAt = text.indexOf(u"Oldest entry");
    EXPECT_LT(newestAt, secondAt);
    EXPECT_LT(secondAt, middleAt);
    EXPECT_LT(middleAt, oldestAt);
    // Nothing else may stand on this line: the login and the time stamp are not repeated for it.
    EXPECT_EQ(lineWith(QStringLiteral("second line")), QStringLiteral("second line"));
}

TEST_F(TfmInsurancePromptRepTest, the_preview_offers_no_res_card_attachment)
{
    TfmInsurancePromptRep *report = newReport();
    report->Preview();
    TfmRPPPreview *preview = report->PreviewWindow();
    ASSERT_NE(preview, nullptr);
    EXPECT_TRUE(preview->isVisible());
    EXPECT_EQ(preview->Title, QStringLiteral("Insurance Prompt Edit Log"));
    // isVisibleTo() asks about the button's own state relative to the window, so it stays
    // meaningful even if the window itself were hidden.
    EXPECT_FALSE(preview->sbAttach->isVisibleTo(preview));
    // Without the merge side installed there is nobody to hand the document to.
    EXPECT_FALSE(preview->sbView->isEnabled());
    preview->close();
}

TEST_F(TfmInsurancePromptRepTest, e_mail_sends_the_report_as_plain_text_and_leaves_no_file_behind)
{
    LoopbackSmtpServer server{QStringLiteral("desk"), QStringLiteral("Sm7p#pass")};
    ASSERT_TRUE(server.waitUntilListening());
    // Installs the sending function and keeps the earlier one, which is put back after the click
    // because the registration outlives this test.
    auto previousSender = std::exchange(MergeEmailSender::Registered().create, CreateMergeEmailSending);
    TDMAppServerClient *connection = m_manager.get();
    // The port is copied into the factory when it is created. The factory runs later, when the
    // preview's e-mail button is pressed, and wraps the merge form in an adapter that takes
    // ownership of it.
    ReportEmailForms::SetFactory([this, connection, port = server.port()]() -> std::unique_ptr<ReportEmailForm> {
        std::unique_ptr<TfmMergeEmail> form =
            KSEMailFormFactory::CreateMergeEmailForm(nullptr, emailSources(port), false);
        return form ? std::make_unique<MergeReportEmailForm>(std::move(form), connection) : nullptr;
    });
    TfmInsurancePromptRep *report = newReport();
    report->Preview();
    TfmRPPPreview *preview = report->PreviewWindow();
    ASSERT_NE(preview, nullptr);
    ASSERT_TRUE(preview->SBEmail->isEnabled());
    QString textFileDuringMail;
    bool shown = false;
    // Queued before the click, because the click does not return while the modal e-mail form is
    // open. The timer fires inside that form's event loop and plays the user.
    QTimer::singleShot(0, [&] {
        auto *form = qobject_cast<TfmMergeEmail *>(QApplication::activeModalWidget());
        if (!form) {
            ADD_FAILURE() << "no e-mail form came up";
            return;
        }
        shown = true;
        // The file name is noted while the form is still open, so that the test can check
        // afterwards that the file is gone.
        textFileDuringMail = report->LastTextFile();
        form->edSubject->setText(QStringLiteral("Insurance prompt log"));
        form->edTo->setText(QStringLiteral("owner@agency.example"));
        form->btnSendCurrent->click();
        // Waits up to 20 seconds while still handling events, and closes the form only then, so
        // that closing does not cut the sending short.
        EXPECT_TRUE(QTest::qWaitFor([&server] { return !server.firstMessage().isEmpty(); }, 20000));
        form->btnClose->click();
    });
    preview->SBEmail->click();
    // Both global hooks are restored before the next ASSERT, which could leave the test early.
    ReportEmailForms::SetFactory(nullptr);
    MergeEmailSender::Registered().create = previousSender;
    ASSERT_TRUE(shown);
    const QJsonObject sent = server.firstMessage();
    EXPECT_EQ(sent.value("subject").toString(), QStringLiteral("Insurance prompt log"));
    // The report's lines are the message, in plain text only, with nothing attached.
    const QString body = sent.value("body").toString();
    // Plain text aligns its columns with blanks, so any amount of space is accepted between the
    // label and the title.
    EXPECT_TRUE(body.contains(QRegularExpression(QStringLiteral("Report:\\s+Insurance Prompt Edit Log"))))
        << body.toStdString();
    EXPECT_LT(body.indexOf(u"Newest entry"), body.indexOf(u"Middle entry")) << body.toStdString();
    EXPECT_LT(body.indexOf(u"Middle entry"), body.indexOf(u"Oldest entry")) << body.toStdString();
    // Searches the whole received message, not just its body, for an HTML part.
    EXPECT_FALSE(QJsonDocument(sent).toJson().contains("text/html"));
    EXPECT_TRUE(sent.value("attachments").toArray().isEmpty());
    // The first check gives the second its value: an empty name would also count as a file that
    // does not exist.
    EXPECT_FALSE(textFileDuringMail.isEmpty());
    EXPECT_FALSE(QFile::exists(textFileDuringMail));
    preview->close();
}

TEST_F(TfmInsurancePromptRepTest, view_in_word_hands_the_report_as_rtf_to_the_desktops_word_processor)
{
    // Created before the report, so the changed environment is in force when the document is
    // handed over.
    RecordingWordProcessor writer;
    MergeReportHandOffs handOffs([this] { return m_manager.get(); });
    // Makes the hand-off available before the preview opens, so its Word button is enabled, unlike
    // in the preview test above. The earlier instance is put back right after the click, while
    // handOffs still exists.
    ReportDocumentHandOffs *previous = ReportDocumentHandOffs::SetInstance(&handOffs);
    TfmInsurancePromptRep *report = newReport();
    report->Preview();
    TfmRPPPreview *preview = report->PreviewWindow();
    ASSERT_NE(preview, nullptr);
    ASSERT_TRUE(preview->sbView->isEnabled());
    preview->sbView->click();
    ReportDocumentHandOffs::SetInstance(previous);
    // Compared as a list rather than by size, so that a failure prints the messages.
    EXPECT_EQ(messages.errors, QStringList());
    // The word processor is a separate process that may finish after click() has returned, hence
    // the wait for its file.
    ASSERT_TRUE(QTest::qWaitFor([&writer] { return QFile::exists(writer.received()); }, 20000));
    const QByteArray rtf = fileBytes(writer.received());
    EXPECT_TRUE(rtf.startsWith("{\\rtf")) << rtf.left(40).toStdString();
    // Decoded first, because RTF control words between the letters could hide a phrase from a
    // search in the raw bytes.
    const QString text = RtfCodec::plainText(rtf);
    EXPECT_TRUE(text.contains(u"Insurance Prompt Edit Log")) << text.toStdString();
    EXPECT_TRUE(text.contains(u"Newest entry")) << text.toStdString();
    preview->close();
}

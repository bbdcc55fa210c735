// The doors to e-mail from printed documents: the form made after the mail program was checked, a
// document e-mailed with its text and PDF, a report's PDF kept as an attachment row, and RTF documents
// handed to the desktop's word processor.

#include "features/merge/ui/ksemailformfactory.h"
#include "features/merge/ui/mergeemailsending.h"
#include "features/merge/ui/mergereporthandoffs.h"
#include "features/merge/ui/rescardemailchoices.h"
#include "features/merge/ui/tfmmergeemail.h"
#include "features/reports/ui/reportdocumenthandoffs.h"
#include "features/reports/ui/tbasepdfreportviewer.h"

#include "data/dataset/field.h"
#include "features/merge/client/ksusersecuritytoemailfactory.h"
#include "features/merge/client/ksemailsmtp.h"
#include "features/merge/client/mergedocumentfiles.h"
#include "features/profiles/client/attachmentfiles.h"
#include "features/rescards/client/tdmrescardclient.h"
#include "features/security/client/tloginsecurity.h"
#include "platform/desktopopen.h"
#include "ui/rtfcodec.h"
#include "util/filefuncs.h"
#include "util/ksenvironment.h"

#include "common/environmentscope.h"
#include "common/loopbacksmtpserver.h"
#include "common/settingssandbox.h"
#include "ui/recordingmessagepresenter.h"

#include "loopbacksmtpmail.h"
#include "mergeemailwhenopen.h"

#include "../server/mergequeryfixture.h"

#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonObject>
#include <QLineEdit>
#include <QListWidget>
#include <QToolButton>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPlainTextEdit>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QtTest/QTest>

#include <optional>

namespace {

/// A one-page PDF holding `lines`, as the report engines write one.
QByteArray pdfOf(const QStringList &lines)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    {
        // The inner block ends the painter and then the writer before the bytes are returned. The
        // closing part of a PDF is written when painting ends, so returning from inside the block
        // would give an unfinished document.
        QPdfWriter writer(&buffer);
        writer.setPageSize(QPageSize(QPageSize::Letter));
        QPainter painter(&writer);
        painter.setFont(QFont(QStringLiteral("Courier New"), 10));
        // Positions are in the writer's own dots, 1200 to the inch by default. Two lines land at
        // 400 and 700, a quarter of an inch apart. No new page is begun, so callers pass just a
        // few lines.
        int y = 400;
        for (const QString &line : lines) {
            painter.drawText(400, y, line);
            y += 300;
        }
    }
    return bytes;
}

/// Random bytes, which zipping does not make smaller.
QByteArray incompressible(qint64 size)
{
    QByteArray bytes(size, Qt::Uninitialized);
    // The fixed seed gives the same bytes on each run, so a failure can be repeated.
    QRandomGenerator generator(256);
    for (char &byte : bytes)
        byte = char(generator.bounded(256));
    return bytes;
}

// A file that is missing or cannot be opened reads as empty, the same as an empty file. The
// launcher's accessors rely on this while they wait for files that do not exist yet.
QByteArray fileBytes(const QString &fileName)
{
    QFile file(fileName);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

/// The files of the program's temporary folder whose names start with `prefix`.
QStringList productTempFiles(const QString &prefix)
{
    // The folder name is appended directly, so GetTempPath() has to end with a separator. A
    // missing folder gives an empty list too, which suits the checks that nothing was left behind.
    return QDir(GetTempPath() + QStringLiteral("KSPLUS")).entryList({prefix + u'*'}, QDir::Files);
}

/**
 * A recording "xdg-open" first on PATH, with no desktop application for any type, so that the
 * desktop's launcher is what receives a document: it writes the path it got and a copy of the file.
 */
class RecordingLauncher
{
public:
    RecordingLauncher()
    {
        const QString bin = m_dir.filePath(QStringLiteral("bin"));
        QDir().mkpath(bin);
        QDir().mkpath(m_dir.filePath(QStringLiteral("data")));
        QFile script(bin + QStringLiteral("/xdg-open"));
        script.open(QIODevice::WriteOnly);
        // The copy is made under a ".part" name and then renamed, so a reader finds either no copy
        // or a whole one. The path is written last: once openedPath() has text, the copying step
        // is over. The single arg() call fills %1 and %2 together and leaves the shell's %s alone.
        script.write(QStringLiteral("#!/bin/sh\ncp \"$1\" '%1.part' && mv '%1.part' '%1'\nprintf '%s' \"$1\" > '%2'\n")
                         .arg(copyPath(), pathPath())
                         .toUtf8());
        script.close();
        // The execute bit is needed for the script to be found and run as a command. It is set
        // after close(), when the whole text has been written.
        QFile::setPermissions(script.fileName(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        // The old PATH stays behind the new folder because the script itself needs cp and mv from
        // it.
        m_environment.set("PATH", bin + u':' + qEnvironmentVariable("PATH"));
        // Both variables name the same empty folder, so neither the user's nor the system's
        // application entries are found there.
        m_environment.set("XDG_DATA_HOME", m_dir.filePath(QStringLiteral("data")));
        m_environment.set("XDG_DATA_DIRS", m_dir.filePath(QStringLiteral("data")));
    }

    /// The path the launcher got; empty until it ran.
    QString openedPath() const { return QString::fromUtf8(fileBytes(pathPath())); }
    QByteArray openedBytes() const { return fileBytes(copyPath()); }

private:
    QString copyPath() const { return m_dir.filePath(QStringLiteral("opened.copy")); }
    QString pathPath() const { return m_dir.filePath(QStringLiteral("opened.path")); }

    // Declared before m_environment and therefore destroyed after it: the folder that the
    // variables point into outlives the object that set them.
    QTemporaryDir m_dir;
    EnvironmentScope m_environment;
};

} // namespace

/// Besides the common seed: res card 801 of Brown's (profile 2, one address) with no traveler.
class KSEMailFormFactoryTest : public MergeQueryFixture
{
protected:
    void SetUp() override
    {
        MergeQueryFixture::SetUp();
        grantEveryRecordRight(*m_session);
        run(QStringLiteral("insert into RESCARD (RESCARDNO, PROFILE_LINKNO, STATUS, AGENCY_LINKNO) values (801, 2, 0, 1)"));
        // Built here and dropped first in TearDown(), so that it lives entirely within the base
        // fixture's set-up and tear-down.
        environment.emplace();
        environment->SetLoginName(QStringLiteral("agent1"));
        // "S" is the workstation choice that leads to SMTP, as the table of the first test shows.
        // It raises no question about Outlook, so the other tests get their form without an answer
        // prepared.
        environment->DefEmailType = QStringLiteral("S");
    }

    void TearDown() override
    {
        // The subquery below finds the attachments through the link rows of res card 801. They are
        // therefore deleted before the res card, while those links can still be followed.
        environment.reset();
        run(QStringLiteral("delete from ATTACHMENT where ATTACHNO in "
                           "(select ATTACHMENT_LINKNO from ATTACHMENTRESCARD where RESCARD_LINKNO = 801)"));
        run(QStringLiteral("delete from RESCARD where RESCARDNO = 801"));
        MergeQueryFixture::TearDown();
    }

    // Gathers what a form needs as plain pointers into this fixture, so a form must be gone before
    // TearDown(). Tests call it anew for each form, and changes made to the environment or to
    // smtpPort before the call take effect.
    TfmMergeEmail::Sources sources()
    {
        TfmMergeEmail::Sources s;
        s.connection = m_connection.get();
        s.environment = &*environment;
        s.login = &login;
        s.bodies.spellChecking = false;
        // The pointers are copied into locals so that the function below holds them by value and
        // does not refer to `s`, which is handed to the caller.
        TKSEnvironment *env = &*environment;
        TLoginSecurity *user = &login;
        TDMAppServerClient *connection = m_connection.get();
        // The transport is chosen when the function is called, not when it is made: it reads the
        // environment and the login as they are at that moment.
        s.createEmail = [env, user, connection] { return CreateEmail(GetEmailClass(*env, *user, true), connection); };
        // With port 0 the function above stays in place; with a real port it is replaced by one
        // that makes SMTP mails for the loopback server, whatever DefEmailType says.
        if (smtpPort != 0) {
            // The test mail server's account, short waits between attempts.
            s.runParameters = {2, 20, 0, 200};
            s.createEmail = LoopbackSmtpMail(connection, smtpPort);
        }
        return s;
    }

    /// Above 0: the forms send through the test mail server on this port.
    quint16 smtpPort = 0;

    SettingsSandbox sandbox;
    std::optional<TKSEnvironment> environment;
    TLoginSecurity login;
    RecordingMessagePresenter messages;
};

TEST_F(KSEMailFormFactoryTest, outlook_closed_asks_for_mapi_and_yes_opens_the_form_on_mapi_while_no_gives_none)
{
    const QString question = QStringLiteral("Microsoft Outlook is not currently open.\r\n\r\nWould you like to use MAPI instead?");
    struct Case
    {
        const char *name;
        QString workstationChoice;
        bool skipCheck;
        QMessageBox::StandardButton answer;
        bool asked;
        std::optional<TKSEmailClass> transport; // none: no form
    };
    // Where no question is expected the prepared answer is No. In the skipped-check row a question
    // asked after all would thus cost the form as well as show up in the recorded list.
    const Case cases[] = {
        {"Outlook, Yes", QStringLiteral("M"), false, QMessageBox::Yes, true, TKSEmailClass::MAPI},
        {"Outlook, No", QStringLiteral("M"), false, QMessageBox::No, true, std::nullopt},
        {"Outlook, the check skipped", QStringLiteral("M"), true, QMessageBox::No, false, TKSEmailClass::MAPI},
        {"SMTP", QStringLiteral("S"), false, QMessageBox::No, false, TKSEmailClass::SMTP},
        {"MAPI", QStringLiteral("MAPI"), false, QMessageBox::No, false, TKSEmailClass::MAPI},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The presenter is shared by the rounds, so its record is emptied and its answer set
        // before each form is made.
        messages.questions.clear();
        messages.answer = c.answer;
        environment->DefEmailType = c.workstationChoice;
        const std::unique_ptr<TfmMergeEmail> form = KSEMailFormFactory::CreateMergeEmailForm(nullptr, sources(), c.skipCheck);
        EXPECT_EQ(messages.questions, c.asked ? QStringList{question} : QStringList());
        // A refused offer of MAPI has to come back as a null pointer, which is why the form is
        // compared as a bool before anything in it is touched.
        ASSERT_EQ(bool(form), c.transport.has_value());
        if (form) {
            ASSERT_NE(form->Email(), nullptr);
            EXPECT_EQ(EmailClassOf(*form->Email()), c.transport);
        }
    }
}

TEST_F(KSEMailFormFactoryTest, a_document_goes_with_its_text_unwrapped_and_its_pdf_attached_to_the_profile_or_the_res_card)
{
    const QStringList text{QStringLiteral("INVOICE 1001"), QStringLiteral("Total due        120.00")};
    const QByteArray pdf = pdfOf(text);
    struct Case
    {
        const char *name;
        qint64 rescardNo;
        qint64 profileNo;
    };
    // A res card number of -1 stands for none, so the second row leaves the profile alone as the
    // owner of the e-mail.
    const Case cases[] = {{"the res card's", 801, 2}, {"the profile's", -1, 2}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        RescardEmailChoices choices(m_connection.get());
        choices.Load(c.profileNo, c.rescardNo);
        KSEMailFormFactory::PrintedDocument document;
        document.textLines = text;
        document.pdf = pdf;
        document.title = QStringLiteral("Invoice Report");
        // The document keeps a pointer to the choices' communications, so `choices` has to stay
        // alive until EmailReport() has returned.
        document.profileCommunications = &choices.Communications();
        document.rescardTravelers = choices.Travelers();
        document.rescardNo = c.rescardNo;
        document.profileNo = c.profileNo;
        document.profileName = choices.ProfileName();
        QStringList attached;
        QByteArray attachedBytes;
        QString plain;
        QString formatted;
        QString font;
        // These start at the opposite of what is expected below, so a form that never opened
        // cannot pass for a correct one.
        bool wraps = true;
        bool reportAttachmentsShown = true;
        bool shown = false;
        // The callback is set up before EmailReport(), because that call returns after the form is
        // closed. It copies everything out while the form is open; the widgets and the attached
        // file are gone afterwards.
        mergeEmailWhenOpen<TfmMergeEmail>(
            [&](TfmMergeEmail &form) {
                MergeEmailBodyPages &bodies = form.Bodies();
                for (int row = 0; row < bodies.lvAttachments->count(); ++row)
                    attached << bodies.lvAttachments->item(row)->text();
                // The list shows full file names, so the entry's text can be opened directly.
                // Reading has to happen here, since the file is expected to be deleted with the
                // form.
                if (!attached.isEmpty())
                    attachedBytes = fileBytes(attached.first());
                plain = bodies.mmText->toPlainText();
                formatted = bodies.mmBody->toPlainText();
                font = bodies.mmBody->font().family();
                wraps = bodies.mmText->lineWrapMode() != QPlainTextEdit::NoWrap;
                reportAttachmentsShown = bodies.gbReportAttachments->isVisibleTo(&form);
                // Closing from inside the callback is what lets EmailReport() return to the test.
                form.btnClose->click();
            },
            &shown);
        KSEMailFormFactory::EmailReport(nullptr, sources(), document);
        ASSERT_TRUE(shown);
        ASSERT_EQ(attached.size(), 1);
        EXPECT_EQ(QFileInfo(attached.first()).fileName(), QStringLiteral("Invoice Report.pdf"));
        EXPECT_EQ(attachedBytes, pdf);
        // The name was taken from the open form; by now the form is destroyed and its file has to
        // be gone with it.
        EXPECT_FALSE(QFileInfo::exists(attached.first())) << "the private folder goes with the form";
        EXPECT_EQ(plain, text.join(u'\n'));
        EXPECT_EQ(formatted, text.join(u'\n'));
        EXPECT_EQ(font, QStringLiteral("Courier New"));
        EXPECT_FALSE(wraps);
        EXPECT_FALSE(reportAttachmentsShown);
        EXPECT_EQ(messages.errors, QStringList());
    }
}

TEST_F(KSEMailFormFactoryTest, a_document_of_no_res_card_and_no_profile_shows_nothing)
{
    RescardEmailChoices choices(m_connection.get());
    // Communications of profile 2 are supplied on purpose. What the document lacks is a res card
    // number and a profile number, so their absence is what keeps the form away.
    choices.Load(2, -1);
    KSEMailFormFactory::PrintedDocument document;
    document.textLines = {QStringLiteral("Receipt")};
    document.pdf = pdfOf(document.textLines);
    document.title = QStringLiteral("Receipt");
    document.profileCommunications = &choices.Communications();
    QWidget *shown = nullptr;
    // A zero timer fires at the next turn of an event loop. If a dialog did open, that would be
    // its own loop, and closing it there makes the test fail instead of hang.
    QTimer::singleShot(0, [&shown] {
        shown = QApplication::activeModalWidget();
        if (shown)
            shown->close();
    });
    KSEMailFormFactory::EmailReport(nullptr, sources(), document);
    // With no dialog there was no loop to run the timer, so it is run here. It must fire before
    // the test ends because it writes to the local `shown`.
    QCoreApplication::processEvents();
    EXPECT_EQ(shown, nullptr);
    EXPECT_EQ(messages.errors, QStringList());
}

TEST_F(KSEMailFormFactoryTest, a_report_pdf_becomes_one_compressed_attachment_row_and_an_oversized_one_is_refused)
{
    const QString tooLarge = QStringLiteral("The attachment you are trying to load is too large.  Maximum size of "
                                            "attachment is 8454144 bytes.");
    struct Case
    {
        const char *name;
        QByteArray pdf;
        QString error; // empty: stored
    };
    // The second document is one byte over the limit before compression, and random bytes do not
    // shrink, so it is still too large afterwards. A document that compressed well would not reach
    // this refusal.
    const Case cases[] = {
        {"a page", pdfOf({QStringLiteral("Duplicate Copy")}), {}},
        {"over the limit even compressed", incompressible(MaxAttachmentSize + 1), tooLarge},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Each round loads the res card through a new client module, so the row count starts from
        // what is stored and not from the previous round's data set.
        const std::unique_ptr<TdmRescardClient> rescard = CreateClientDM<TdmRescardClient>(m_connection.get());
        rescard->LoadResCard(801);
        DataSet &rows = rescard->cdsAttach();
        const int before = rows.recordCount();
        QString error;
        // The refusal arrives as an exception. Its message is kept and compared with the expected
        // text, where an empty string means that nothing was thrown.
        try {
            SaveReportPdfAsAttachment(c.pdf, rows, QStringLiteral("Invoice No. 1001"), QStringLiteral("Inv"));
        } catch (const Exception &failure) {
            error = failure.message();
        }
        EXPECT_EQ(error, c.error);
        // Checked before the two outcomes part, so the temporary file must be gone after a refusal
        // as well as after a success.
        EXPECT_EQ(productTempFiles(QStringLiteral("Inv")), QStringList()) << "the file goes in every case";
        if (!c.error.isEmpty()) {
            EXPECT_EQ(rows.recordCount(), before);
            continue;
        }
        ASSERT_EQ(rows.recordCount(), before + 1);
        // The data set is moved to the row just added, since fieldByName() reads the current row.
        rows.last();
        EXPECT_EQ(rows.fieldByName(QStringLiteral("ATTACHTYPE")).asInteger(), 1);
        EXPECT_EQ(rows.fieldByName(QStringLiteral("ISCOMPRESSED")).asString(), QStringLiteral("Y"));
        EXPECT_EQ(rows.fieldByName(QStringLiteral("DESCRIPTION")).asString(), QStringLiteral("Invoice No. 1001"));
        EXPECT_TRUE(rows.fieldByName(QStringLiteral("FILENAME")).asString().startsWith(u"Inv"));
        EXPECT_TRUE(rows.fieldByName(QStringLiteral("FILENAME")).asString().endsWith(u".PDF"));
    }
}

TEST_F(KSEMailFormFactoryTest, an_rtf_document_goes_to_the_desktop_launcher_as_a_private_rtf_file)
{
    // Made before the hand-off so that PATH already leads to the recording script when the
    // document is opened.
    RecordingLauncher launcher;
    const QByteArray rtf = "{\\rtf1\\ansi Dear client\\par}";
    OpenRtfInWord(rtf);
    // The script runs as a process of its own, so OpenRtfInWord() may return before it has written
    // anything. The path is polled for up to ten seconds.
    QTRY_VERIFY_WITH_TIMEOUT(!launcher.openedPath().isEmpty(), 10000);
    const QFileInfo opened(launcher.openedPath());
    EXPECT_TRUE(opened.fileName().startsWith(u"RTF")) << opened.fileName().toStdString();
    EXPECT_EQ(opened.suffix(), QStringLiteral("rtf"));
    // absolutePath() has no trailing slash, so one is added to match the folder as it is built
    // from GetTempPath().
    EXPECT_EQ(opened.absolutePath() + u'/', GetTempPath() + QStringLiteral("KSPLUS/"));
    QTRY_COMPARE_WITH_TIMEOUT(launcher.openedBytes(), rtf, 10000);
    // The mask keeps the read bits of the group and of others; an empty result means that neither
    // can read the client's document.
    EXPECT_EQ(opened.permissions() & (QFile::ReadGroup | QFile::ReadOther), QFile::Permissions());
    // The file has to outlast the call because the word processor reads it later. It is therefore
    // remembered in Kept(), and RemoveAll() is what deletes it.
    EXPECT_TRUE(RtfHandOffFiles::instance().Kept().contains(opened.absoluteFilePath()));
    RtfHandOffFiles::instance().RemoveAll();
    EXPECT_FALSE(QFileInfo::exists(opened.absoluteFilePath()));
}

TEST_F(KSEMailFormFactoryTest, a_hand_off_no_program_takes_says_so_and_deletes_its_file)
{
    QTemporaryDir emptyPath;
    const QByteArray savedPath = qgetenv("PATH");
    // An empty folder as PATH and a handler that does not exist leave the hand-off with no program
    // to start.
    qputenv("PATH", emptyPath.path().toUtf8());
    SetDesktopHandlerOverride(emptyPath.filePath(QStringLiteral("no-such-program")));
    QString error;
    try {
        OpenRtfInWord("{\\rtf1 x}");
    } catch (const Exception &failure) {
        error = failure.message();
    }
    // Both settings hold for the whole process. They are put back before the first assertion,
    // which could leave the test early and pass them on to later tests.
    SetDesktopHandlerOverride({});
    qputenv("PATH", savedPath);
    ASSERT_TRUE(error.startsWith(u"No program could open \"")) << error.toStdString();
    // Takes the text between the first and the second quotation mark, so a message with
    // "/tmp/KSPLUS/RTF1.rtf" in it yields just that path.
    const QString written = error.section(u'"', 1, 1);
    EXPECT_TRUE(QFileInfo(written).fileName().startsWith(u"RTF")) << written.toStdString();
    EXPECT_FALSE(QFileInfo::exists(written));
    EXPECT_EQ(RtfHandOffFiles::instance().Kept(), QStringList());
}

TEST_F(KSEMailFormFactoryTest, a_viewers_view_hands_the_documents_text_as_rtf_and_attach_stores_a_row_of_the_res_card)
{
    const QByteArray pdf = pdfOf({QStringLiteral("TRIP PROPOSAL"), QStringLiteral("Lisbon 3 nights")});
    // The connection is given as a function, so it is looked up when a hand-off needs it.
    MergeReportHandOffs handOffs([this] { return m_connection.get(); });
    {
        RecordingLauncher launcher;
        handOffs.ViewInWord(nullptr, pdf, QStringLiteral("Trip Proposal"));
        // Waits for the copy and not for the path, as the content is what matters here. The
        // script's rename makes the first non-empty reading a complete one.
        QTRY_VERIFY_WITH_TIMEOUT(!launcher.openedBytes().isEmpty(), 10000);
        const QString text = RtfCodec::plainText(launcher.openedBytes());
        EXPECT_TRUE(text.contains(u"TRIP PROPOSAL")) << text.toStdString();
        EXPECT_TRUE(text.contains(u"Lisbon 3 nights")) << text.toStdString();
        RtfHandOffFiles::instance().RemoveAll();
    }
    handOffs.AttachToRescard(nullptr, 801, pdf, QStringLiteral("Trip Proposal"));
    EXPECT_EQ(messages.informations, QStringList{QStringLiteral("Trip Proposal saved as Res Card Attachment.")});
    // Each row is read as its columns joined by a colon, so one stored attachment of type 1 gives
    // "Trip Proposal:1". A second row would make the lists differ.
    const QStringList stored =
        rowsOf(managerResult(QStringLiteral("select a.DESCRIPTION, a.ATTACHTYPE from ATTACHMENT a join ATTACHMENTRESCARD r "
                                            "on r.ATTACHMENT_LINKNO = a.ATTACHNO where r.RESCARD_LINKNO = 801")),
               {QStringLiteral("DESCRIPTION"), QStringLiteral("ATTACHTYPE")});
    EXPECT_EQ(stored, QStringList{QStringLiteral("Trip Proposal:1")});
    EXPECT_EQ(productTempFiles(QStringLiteral("Prop")), QStringList());
}

TEST_F(KSEMailFormFactoryTest, a_viewers_e_mail_opens_the_form_for_the_res_cards_client_with_the_documents_text_and_pdf)
{
    const QStringList text{QStringLiteral("INVOICE 1001"), QStringLiteral("Total due 120.00")};
    const QByteArray pdf = pdfOf(text);
    TDMAppServerClient *connection = m_connection.get();
    // The viewer asks this factory for its form. When CreateMergeEmailForm() gives none, the null
    // pointer is passed on instead of being wrapped.
    ReportEmailForms::SetFactory([this, connection]() -> std::unique_ptr<ReportEmailForm> {
        std::unique_ptr<TfmMergeEmail> form = KSEMailFormFactory::CreateMergeEmailForm(nullptr, sources(), false);
        return form ? std::make_unique<MergeReportEmailForm>(std::move(form), connection) : nullptr;
    });
    TBasePDFReportViewer viewer;
    // The title and the res card number are supplied apart from the PDF: the title names the
    // attachment, "Invoice.pdf", and the number decides whom the form addresses.
    ReportDocumentActions::Supply(viewer, QStringLiteral("Invoice"), 801);
    viewer.Load(pdf);
    ASSERT_TRUE(viewer.sbEmailInv->isEnabled());
    QString to;
    QStringList attached;
    QByteArray attachedBytes;
    QString body;
    bool shown = false;
    mergeEmailWhenOpen<TfmMergeEmail>(
        [&](TfmMergeEmail &form) {
            to = form.edTo->text();
            QListWidget *list = form.Bodies().lvAttachments;
            for (int row = 0; row < list->count(); ++row)
                attached << list->item(row)->text();
            if (!attached.isEmpty())
                attachedBytes = fileBytes(attached.first());
            body = form.Bodies().mmBody->toPlainText();
            form.btnClose->click();
        },
        &shown);
    viewer.sbEmailInv->click();
    // The factory is shared by the whole program and refers to this fixture, so it is cleared as
    // soon as the click returns, before the assertions that follow.
    ReportEmailForms::SetFactory(nullptr);
    ASSERT_TRUE(shown);
    // The expected address is read from the database instead of being repeated here, so the test
    // follows the seed if that changes.
    const QStringList brown = rowsOf(managerResult(QStringLiteral("select COMMVALUE from COMMUNICATION where "
                                                                  "PROFILE_LINKNO = 2 and COMMTYPE_LINKNO = 3")),
                                     {QStringLiteral("COMMVALUE")});
    ASSERT_EQ(brown.size(), 1);
    EXPECT_EQ(to, brown.first()) << "the res card's client";
    ASSERT_EQ(attached.size(), 1);
    EXPECT_EQ(QFileInfo(attached.first()).fileName(), QStringLiteral("Invoice.pdf"));
    EXPECT_EQ(attachedBytes, pdf);
    // The viewer was given nothing but the PDF, so the body is text drawn out of it. Each line is
    // looked for separately, because the layout between lines may differ.
    for (const QString &line : text)
        EXPECT_TRUE(body.contains(line)) << body.toStdString();
    EXPECT_EQ(messages.errors, QStringList());
}

/// The same with the login's SMTP account at the test mail server on 127.0.0.1 and the program's sending installed.
class KSEMailFormFactorySendTest : public KSEMailFormFactoryTest
{
protected:
    void SetUp() override
    {
        KSEMailFormFactoryTest::SetUp();
        ASSERT_TRUE(server.waitUntilListening());
        // sources() looks at the port when it is called, so setting it here turns the forms made
        // in the tests to the loopback server.
        smtpPort = server.port();
        // Installs the program's sending and keeps what was registered before in one step;
        // TearDown() puts that back, as the registration outlives this fixture.
        previousSender = std::exchange(MergeEmailSender::Registered().create, CreateMergeEmailSending);
    }
    void TearDown() override
    {
        MergeEmailSender::Registered().create = previousSender;
        KSEMailFormFactoryTest::TearDown();
    }

    // The account has to match the one LoopbackSmtpMail() logs in with.
    LoopbackSmtpServer server{QStringLiteral("desk"), QStringLiteral("Sm7p#pass")};
    std::function<std::unique_ptr<MergeEmailFormSending>(TfmMergeEmail &)> previousSender;
};

TEST_F(KSEMailFormFactorySendTest, a_viewers_e_mail_arrives_at_the_mail_server_with_the_documents_pdf_attached)
{
    const QByteArray pdf = pdfOf({QStringLiteral("INVOICE 1001")});
    TDMAppServerClient *connection = m_connection.get();
    ReportEmailForms::SetFactory([this, connection]() -> std::unique_ptr<ReportEmailForm> {
        std::unique_ptr<TfmMergeEmail> form = KSEMailFormFactory::CreateMergeEmailForm(nullptr, sources(), false);
        return form ? std::make_unique<MergeReportEmailForm>(std::move(form), connection) : nullptr;
    });
    TBasePDFReportViewer viewer;
    ReportDocumentActions::Supply(viewer, QStringLiteral("Invoice"), 801);
    viewer.Load(pdf);
    bool shown = false;
    mergeEmailWhenOpen<TfmMergeEmail>(
        [&](TfmMergeEmail &form) {
            form.edSubject->setText(QStringLiteral("Your invoice"));
            // The seeded client's address is no deliverable one: the agent types her client's.
            form.edTo->setText(QStringLiteral("brown@trip.example"));
            form.btnSendCurrent->click();
            // The wait runs inside the callback, with the form still open, and keeps handling
            // events so that the sending can go on. Closing the form right after the click would
            // not give the mail time to arrive.
            EXPECT_TRUE(QTest::qWaitFor([this] { return !server.firstMessage().isEmpty(); }, 20000));
            form.btnClose->click();
        },
        &shown);
    viewer.sbEmailInv->click();
    ReportEmailForms::SetFactory(nullptr);
    ASSERT_TRUE(shown);
    const QJsonObject sent = server.firstMessage();
    EXPECT_EQ(sent.value("subject").toString(), QStringLiteral("Your invoice"));
    EXPECT_EQ(sent.value("to").toArray().at(0).toString(), QStringLiteral("brown@trip.example"));
    EXPECT_TRUE(sent.value("body").toString().contains(u"INVOICE 1001")) << sent.value("body").toString().toStdString();
    const QJsonArray attachments = sent.value("attachments").toArray();
    ASSERT_EQ(attachments.size(), 1);
    EXPECT_EQ(attachments.at(0).toObject().value("filename").toString(), QStringLiteral("Invoice.pdf"));
    // The server reports an attachment's data as base64 text; decoded, it must equal the viewer's
    // PDF byte for byte.
    EXPECT_EQ(QByteArray::fromBase64(attachments.at(0).toObject().value("data").toString().toLatin1()), pdf);
    // One click on Send must produce one mail, so there is no second message.
    EXPECT_TRUE(server.message(2).isEmpty());
}

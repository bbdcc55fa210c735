/*
 * Drives the e-mail merge window against a test database and checks what it makes of the text on
 * its pages: the bodies for sending, the previews, and the remarks of a mailer. The body tests
 * build the window directly and call PrepareBodies. The others go through withRecipients, which
 * passes the options dialog first so that the window has profiles to merge with. Both ways take
 * their data from sources(), which needs the connection, environment and login that the fixture
 * prepares. Messages land in a recorder, which also gives the answer to questions, so a test sets
 * its answer before the step that asks.
 */
#include "features/merge/ui/mergeemailbodybuilder.h"

#include "features/merge/client/ksusersecuritytoemailfactory.h"
#include "features/merge/client/mergeemailbodykinds.h"
#include "features/merge/ui/mergeemailbodypages.h"
#include "features/merge/ui/mergeemailmailerremarks.h"
#include "features/merge/ui/mergeemailpreviews.h"
#include "features/merge/ui/tfmcreatemailer.h"
#include "features/merge/ui/tfmmergeemail.h"
#include "features/merge/ui/tfmmergeemailparam.h"
#include "features/merge/ui/tfmmergetoemailprev.h"
#include "features/query/model/managertypes.h"
#include "features/security/client/tloginsecurity.h"
#include "features/settings/client/tdmksplookupitemsclient.h"
#include "platform/desktopopen.h"
#include "ui/wpfuncs.h"
#include "util/ksenvironment.h"

#include "common/settingssandbox.h"
#include "mergeemailsources.h"
#include "mergeemailwhenopen.h"
#include "profilerows.h"
#include "ui/recordingmessagepresenter.h"

#include "../server/mergequeryfixture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QThread>

namespace {

// The marks around a merge field, « and », given by code point so that the encoding of this source
// cannot change them.
const QString OpenMark(QChar(0x00AB));
const QString CloseMark(QChar(0x00BB));

// Writes a field the way it stands in a body: bodyField("First Name") gives «First Name». The name
// is read as Latin-1.
QString bodyField(const char *name)
{
    return OpenMark + QLatin1String(name) + CloseMark;
}

// Gives an empty string when the file cannot be opened, so a missing file shows up as a failed
// comparison. The file is read without text mode, which keeps the \r\n line ends that the plain
// preview is compared with.
QString fileText(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}


} // namespace

/// The window's bodies built from its pages for each kind, and the previews of the recipient on screen.
class MergeEmailBodyBuilderTest : public MergeQueryFixture
{
protected:
    /// Profile 2's primary agent is 500 "Smith, John".
    static void SetUpTestSuite()
    {
        // Runs once for the whole suite, so the tests share these rows. The base comes first
        // because run() needs its database, and the agent is inserted before profile 2 is pointed
        // at it.
        MergeQueryFixture::SetUpTestSuite();
        run(QStringLiteral("insert into PROFILE (PROFILENO, PROFILETYPE_LINKCODE, NAME, FIRSTNAME, LASTNAME, AGENCY_LINKNO) "
                           "values (500, 'A', 'Smith, John', 'John', 'Smith', 1)"));
        run(QStringLiteral("update PROFILE set PRIMARYAGENT_LINKNO = 500 where PROFILENO = 2"));
    }

    void SetUp() override
    {
        MergeQueryFixture::SetUp();
        m_session->SetUserAuthorization(0);
        grantEveryRecordRight(*m_session);
        // Made here and not with the members, so that the environment lives only between the
        // base's SetUp and TearDown. The settings sandbox is a plain member and therefore already
        // in place.
        environment.emplace();
        environment->SetLoginName(QStringLiteral("agent1"));
        ASSERT_TRUE(pictures.isValid());
        // Two pictures of different size and colour, one for the body and one for the signature.
        // The format comes from the .png ending.
        QImage red(120, 40, QImage::Format_RGB32);
        red.fill(Qt::red);
        ASSERT_TRUE(red.save(pictures.filePath(QStringLiteral("red.png"))));
        QImage blue(6, 6, QImage::Format_RGB32);
        blue.fill(Qt::blue);
        ASSERT_TRUE(blue.save(pictures.filePath(QStringLiteral("blue.png"))));
    }

    void TearDown() override
    {
        // Undone in the reverse order of SetUp: the environment goes before the base clears up
        // what it was built on.
        environment.reset();
        MergeQueryFixture::TearDown();
    }

    // Gives the window the US merge fields in place of those that mergeEmailSources filled in. The
    // bodies get their names from the same list, so that assignment has to follow the one to
    // mergeFields. Call it after SetUp, since it dereferences the environment.
    TfmMergeEmail::Sources sources(TKSEmailClass transport)
    {
        TfmMergeEmail::Sources s = mergeEmailSources(m_connection.get(), *environment, login, transport);
        s.mergeFields = DocTempFuncs::EmailMergeFields(TCountryCodeType::Ver_US, false);
        s.bodies.mergeNames = s.mergeFields.displayNames;
        return s;
    }

    /// Opens the window on the selected profiles `profiles` and runs `step` in it; the window is closed after.
    void withRecipients(const QList<qint64> &profiles, bool blindCopies, const std::function<void(TfmMergeEmail &)> &step,
                        TKSEmailClass transport = TKSEmailClass::SMTP)
    {
        // The dataset, the window and the flag are locals that the callbacks and the grid call use
        // by address, so they must live until ShowMergeToEmailUseDBGrid has returned.
        DataSet shown;
        fillProfileRows(shown, profiles);
        TfmMergeEmail form(sources(transport));
        bool seen = false;
        // The waiting callbacks are registered before the call that opens the dialogs. They are
        // nested in the order the dialogs appear: the options first, then the window, whose
        // callback must be in place before OK is clicked.
        mergeEmailWhenOpen<TfmMergeEmailParam>([step, blindCopies, &seen](TfmMergeEmailParam &options) {
            // The options are set outright, so the result does not depend on saved or default
            // ones.
            options.rbSelected->setChecked(true);
            options.chUseBCC->setChecked(blindCopies);
            options.cbEmailOpt->setCurrentText(QStringLiteral("Profile (If none, then Primary Traveler)"));
            options.cbOnlyPrimaryEmail->setChecked(false);
            options.chMarkPermitOnly->setChecked(false);
            mergeEmailWhenOpen<TfmMergeEmail>([step](TfmMergeEmail &window) {
                step(window);
                // A failed ASSERT in step returns from step alone, so this click still runs and
                // the window does not stay open.
                window.btnClose->click();
            }, &seen);
            options.btnOK->click();
        });
        // Row numbers from 0 that select the whole dataset: profiles {2, 3} give rows 0 and 1.
        QList<int> selected;
        for (int i = 0; i < profiles.size(); ++i)
            selected << i;
        form.ShowMergeToEmailUseDBGrid({&shown, selected, {}, TManager::mProfile, false});
        // Without this check a window that never opened would let the test pass with none of the
        // step's expectations run.
        EXPECT_TRUE(seen);
    }

    QString picture(const char *name) const { return pictures.filePath(QLatin1String(name)); }

    // Members are destroyed in reverse order, so the sandbox, being first, outlasts the objects
    // that may still use settings.
    SettingsSandbox sandbox;
    std::optional<TKSEnvironment> environment;
    TLoginSecurity login;
    RecordingMessagePresenter messages;
    QTemporaryDir pictures;
};

// Fills greeting, body and signature, with one picture in the body and one in the signature, and
// follows them into the HTML, the plain text and the page that shows the HTML.
TEST_F(MergeEmailBodyBuilderTest, formatted_text_gives_the_signed_html_with_inline_pictures_and_the_plain_text)
{
    TfmMergeEmail form(sources(TKSEmailClass::SMTP));
    MergeEmailBodyPages &pages = form.Bodies();
    form.cbMode->setCurrentText(MergeEmailBodyKinds::FormattedText);
    pages.edGreeting->setPlainText(QStringLiteral("Dear"));
    pages.cbMergeField->setCurrentText(QStringLiteral("Salutation | First Name"));
    // The tab is there on purpose: both the HTML and the plain text must come out with a space in
    // its place.
    pages.mmBody->setPlainText(QStringLiteral("Hello ") + bodyField("First Name") + QStringLiteral("\tthere"));
    // setPlainText leaves the cursor at the start, so it is moved for the picture to come after
    // the words. The signature below needs the same.
    pages.mmBody->moveCursor(QTextCursor::End);
    ASSERT_TRUE(WPFuncs::InsertPictureFile(pages.mmBody, picture("red.png")));
    pages.wpSig->setPlainText(QStringLiteral("Jo at the agency "));
    pages.wpSig->moveCursor(QTextCursor::End);
    ASSERT_TRUE(WPFuncs::InsertPictureFile(pages.wpSig, picture("blue.png")));

    const PreparedEmailBodies bodies = form.PrepareBodies();
    ASSERT_TRUE(bodies.sendsHtml);
    // Fatal on failure, because the loop below reads entries 0 and 1.
    ASSERT_EQ(bodies.pictures.size(), 2);
    const QString html = bodies.html.join(u'\n');
    for (int i = 0; i < 2; ++i) {
        const MergeEmailPicture &shot = bodies.pictures.at(i);
        SCOPED_TRACE(shot.reference.toStdString());
        // arg puts the number in both places, so the first picture must match cid:PART1.<hex
        // digits>.img1.png and the second cid:PART2.<hex digits>.img2.png. Numbering runs on from
        // the body into the signature.
        EXPECT_TRUE(QRegularExpression(QStringLiteral(R"(^cid:PART%1\.[0-9A-F]+\.img%1\.png$)").arg(i + 1))
                        .match(shot.reference).hasMatch());
        EXPECT_TRUE(html.contains(QStringLiteral("src=\"") + shot.reference + u'"'));
        EXPECT_FALSE(QImage(shot.path).isNull());
        // The inner QFileInfo yields the folder of the picture, the outer one its permissions.
        // Neither the group nor others may read that folder.
        EXPECT_EQ(QFileInfo(QFileInfo(shot.path).path()).permissions() & (QFile::ReadGroup | QFile::ReadOther), 0);
    }
    // The greeting is put together from the text, a space, the chosen field and a comma: Dear
    // «Salutation | First Name»,
    EXPECT_TRUE(html.contains(QStringLiteral("Dear ") + bodyField("Salutation | First Name") + u','));
    EXPECT_TRUE(html.contains(QStringLiteral("Hello ") + bodyField("First Name") + QStringLiteral(" there")));
    // indexOf gives -1 for text that is absent, so a lost signature fails here as well.
    EXPECT_LT(html.indexOf(QStringLiteral("Hello")), html.indexOf(QStringLiteral("Jo at the agency")));
    EXPECT_FALSE(html.contains(u'\t'));
    // The HTML page shows the body text only; pictures and signature are in the prepared bodies
    // but not on the page.
    EXPECT_FALSE(pages.mmHTML->toPlainText().contains(QStringLiteral("<img")));
    EXPECT_FALSE(pages.mmHTML->toPlainText().contains(QStringLiteral("Jo at the agency")));
    EXPECT_TRUE(pages.mmHTML->toPlainText().contains(QStringLiteral("Hello ") + bodyField("First Name")));
    // One entry for each part. The pictures leave no character behind in the plain text, and the
    // space at the end of the signature is kept.
    EXPECT_EQ(bodies.plain, (QStringList{QStringLiteral("Dear ") + bodyField("Salutation | First Name") + u',',
                                         QStringLiteral("Hello ") + bodyField("First Name") + QStringLiteral(" there"),
                                         QStringLiteral("Jo at the agency ")}));
    EXPECT_FALSE(bodies.greeting.shown) << "the formatted greeting is part of the document";

    // A second build forgets the first one's pictures.
    const QString firstPicture = bodies.pictures.first().path;
    // The count stays at 2 and does not grow to 4, and the first picture gets a new reference
    // although the text is unchanged.
    const PreparedEmailBodies again = form.PrepareBodies();
    EXPECT_EQ(again.pictures.size(), 2);
    EXPECT_NE(again.pictures.first().reference, bodies.pictures.first().reference);
    EXPECT_TRUE(QFileInfo::exists(again.pictures.first().path));

    // With true the bodies are meant for a preview: the reference is the path of the picture file,
    // since a page on screen has no message parts that a cid: could point to.
    const PreparedEmailBodies previewed = form.PrepareBodies(true);
    EXPECT_EQ(previewed.pictures.first().reference, previewed.pictures.first().path);
}

// Takes one window through three kinds in turn. What is typed for one kind stays on its page for
// the next, so the order of the blocks matters.
TEST_F(MergeEmailBodyBuilderTest, each_kind_builds_its_own_bodies)
{
    TfmMergeEmail form(sources(TKSEmailClass::SMTP));
    MergeEmailBodyPages &pages = form.Bodies();
    // Set once and expected in the HTML and plain text of the raw HTML kind below; its field stays
    // unmerged in both.
    pages.wpSig->setPlainText(QStringLiteral("Regards, ") + bodyField("User Login Name"));

    form.cbMode->setCurrentText(MergeEmailBodyKinds::RawHtml);
    pages.mmHTML->setPlainText(QStringLiteral("<html><body>\n<p>Hi ") + bodyField("First Name")
                               + QStringLiteral("</p></body></html>"));
    pages.mmText->setPlainText(QStringLiteral("Hi ") + bodyField("First Name"));
    PreparedEmailBodies bodies = form.PrepareBodies();
    // Two lines go in, at least four come out: the opening tags, the paragraph, the signature, and
    // the closing tags. The signature is put in front of </body></html>, which is thereby split
    // from the paragraph's line and ends up last.
    ASSERT_GE(bodies.html.size(), 4);
    EXPECT_EQ(bodies.html.at(0), QStringLiteral("<html><body>"));
    EXPECT_EQ(bodies.html.at(1), QStringLiteral("<p>Hi ") + bodyField("First Name") + QStringLiteral("</p>"));
    EXPECT_TRUE(bodies.html.join(u'\n').contains(QStringLiteral("Regards, ") + bodyField("User Login Name")));
    EXPECT_EQ(bodies.html.last(), QStringLiteral("</body></html>"));
    EXPECT_FALSE(bodies.greeting.shown) << "an HTML transport's plain text has no greeting";
    EXPECT_EQ(bodies.plain, (QStringList{QStringLiteral("Hi ") + bodyField("First Name"),
                                         QStringLiteral("Regards, ") + bodyField("User Login Name")}));

    form.cbMode->setCurrentText(MergeEmailBodyKinds::PlainTextOnly);
    bodies = form.PrepareBodies();
    EXPECT_FALSE(bodies.sendsHtml);
    EXPECT_TRUE(bodies.html.isEmpty());
    // This text was typed into mmText under the raw HTML kind and is used again here.
    EXPECT_EQ(bodies.plain.first(), QStringLiteral("Hi ") + bodyField("First Name"));

    // A transport without HTML writes the plain body on its own tab, after the greeting.
    TfmMergeEmail plainForm(sources(TKSEmailClass::MAPI));
    MergeEmailBodyPages &plainPages = plainForm.Bodies();
    plainForm.cbMode->setCurrentText(MergeEmailBodyKinds::PlainTextOnly);
    plainPages.mmSignature->setPlainText(QStringLiteral("Jo"));
    plainPages.edGreetingPlain->setText(QStringLiteral("Dear"));
    plainPages.cbMergeFieldPlain->setCurrentText(QStringLiteral("First Name"));
    plainPages.mmBodyPlain->setPlainText(QStringLiteral("Hi\tthere"));
    const PreparedEmailBodies plain = plainForm.PrepareBodies();
    EXPECT_FALSE(plain.sendsHtml);
    // The greeting is handed over on its own, as text, name form and the comma after the field.
    // That is why the plain lines below hold only the body, its tab turned into a space, and the
    // signature.
    EXPECT_TRUE(plain.greeting.shown);
    EXPECT_EQ(plain.greeting.nameForm, 1);
    EXPECT_EQ(plain.greeting.text, QStringLiteral("Dear"));
    EXPECT_EQ(plain.greeting.afterField, QStringLiteral(","));
    EXPECT_EQ(plain.plain, (QStringList{QStringLiteral("Hi there"), QStringLiteral("Jo")}));
    // With the text empty and the field list back at its first entry there is nothing to greet
    // with, so the greeting is not shown.
    plainPages.edGreetingPlain->clear();
    plainPages.cbMergeFieldPlain->setCurrentIndex(0);
    EXPECT_FALSE(plainForm.PrepareBodies().greeting.shown);

    form.cbMode->setCurrentText(MergeEmailBodyKinds::DocumentTemplate);
    pages.wpDoc->setHtml(QStringLiteral("<p>See <a href=\"www.agency.test\">us</a> or "
                                        "<a href=\"ann_b@agency.test\">write</a></p>"));
    bodies = form.PrepareBodies();
    const QString html = bodies.html.join(u'\n');
    EXPECT_TRUE(html.contains(QStringLiteral("href=\"http://www.agency.test\""))) << html.toStdString();
    EXPECT_TRUE(html.contains(QStringLiteral("<A HREF=\"MAILTO:ann_b@agency.test\">")));
    // The plain text of the document has replaced the "Hi «First Name»" that stood on this page;
    // of the links only their words are left.
    EXPECT_EQ(pages.mmText->toPlainText(), QStringLiteral("See us or write"));
}

// Profile 2 merges to Bob Brown, and its agent's name comes from row 500, which SetUpTestSuite
// added.
TEST_F(MergeEmailBodyBuilderTest, the_preview_shows_the_recipients_merged_html_with_its_picture_from_a_private_file)
{
    withRecipients({2}, false, [this](TfmMergeEmail &window) {
        MergeEmailBodyPages &pages = window.Bodies();
        window.cbMode->setCurrentText(MergeEmailBodyKinds::FormattedText);
        pages.edGreeting->setPlainText(QStringLiteral("Dear"));
        pages.cbMergeField->setCurrentText(QStringLiteral("Salutation | First Name"));
        pages.mmBody->setHtml(QStringLiteral("<p>Your trip to <b>Bath</b> is booked, ") + bodyField("Last Name")
                              + QStringLiteral(" family.</p><p>Your agent, ") + bodyField("Primary Agent Name")
                              + QStringLiteral(".</p>"));
        pages.mmBody->moveCursor(QTextCursor::End);
        ASSERT_TRUE(WPFuncs::InsertPictureFile(pages.mmBody, picture("red.png")));
        pages.Button1->click();
        // The click returns while the preview is still open, so the preview can be found as a
        // child of the window and examined.
        auto *previews = window.findChild<TfmMergeToEmailPrev *>();
        ASSERT_NE(previews, nullptr);
        // Read from the disk and not from the viewer, so the checks hold for what was really
        // written.
        const QString file = fileText(previews->wbPreview->source().toLocalFile());
        EXPECT_EQ(QFileInfo(previews->wbPreview->source().toLocalFile()).fileName(), QStringLiteral("PREV.HTML"));
        EXPECT_TRUE(file.contains(QStringLiteral("Dear Bob,"))) << file.toStdString();
        EXPECT_TRUE(file.contains(QStringLiteral("booked, Brown family.")));
        EXPECT_TRUE(file.contains(QStringLiteral("Your agent, Smith, John.")));
        // The picture is named by an absolute path ending in /img1.png and not by a cid:
        // reference. [^"]* keeps the match inside one attribute.
        EXPECT_TRUE(QRegularExpression(QStringLiteral("src=\"/[^\"]*/img1\\.png\"")).match(file).hasMatch());
        const QFileInfo folder(QFileInfo(previews->wbPreview->source().toLocalFile()).path());
        EXPECT_FALSE(folder.path().isEmpty());
        EXPECT_EQ(folder.permissions() & (QFile::ReadGroup | QFile::ReadOther | QFile::WriteOther), 0);
        EXPECT_TRUE(previews->wbPreview->toPlainText().contains(QStringLiteral("Dear Bob,")));
        previews->resize(760, 460);
        // KV_SHOTS_DIR has to be defined as a string literal, because QStringLiteral accepts
        // nothing else. The picture saved there is for looking at and is compared with nothing.
        const QString shots = QStringLiteral(KV_SHOTS_DIR);
        QDir().mkpath(shots);
        previews->grab().save(QDir(shots).filePath(QStringLiteral("merge-email-preview.png")));
        previews->close();

        // A field left open is refused as the message would be.
        pages.mmBody->setPlainText(QStringLiteral("Hello ") + OpenMark);
        pages.Button1->click();
        // value(0) gives an empty string when no error was recorded, so the comparison fails
        // without reading past the list.
        EXPECT_EQ(messages.errors.value(0), QStringLiteral("Invalid merge field."));
    });
}

// A small shell script stands in for the desktop's program and copies the file it is given into a
// record, which shows both that a program was started and what it was handed.
TEST_F(MergeEmailBodyBuilderTest, the_plain_preview_opens_the_merged_text_with_the_desktops_program)
{
    QTemporaryDir recorder;
    const QString script = recorder.filePath(QStringLiteral("open.sh"));
    const QString record = recorder.filePath(QStringLiteral("opened.txt"));
    {
        // The block closes the file before the script is run; until then its text may not be
        // written out, and Linux refuses to run a file that is open for writing.
        QFile file(script);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // arg replaces only %1, the path of the record; "$1" is left for the shell and becomes the
        // file to open.
        file.write(QStringLiteral("#!/bin/sh\ncat \"$1\" > '%1'\n").arg(record).toUtf8());
    }
    QFile::setPermissions(script, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    SetDesktopHandlerOverride(script);
    withRecipients({2}, false, [&](TfmMergeEmail &window) {
        MergeEmailBodyPages &pages = window.Bodies();
        window.cbMode->setCurrentText(MergeEmailBodyKinds::PlainTextOnly);
        pages.edGreetingPlain->setText(QStringLiteral("Dear"));
        pages.cbMergeFieldPlain->setCurrentText(QStringLiteral("Salutation | First Name"));
        pages.mmBodyPlain->setPlainText(QStringLiteral("Your ") + bodyField("Last Name") + QStringLiteral(" booking."));
        // Built here on the window, without a button, so that the test can ask it for
        // LastPreviewFile.
        MergeEmailPreviews previews(window);
        previews.PreviewPlainText();
        EXPECT_EQ(QFileInfo(previews.LastPreviewFile()).fileName(), QStringLiteral("PREV.TXT"));
        // The greeting takes a line of its own before the body, lines are joined with \r\n, and
        // nothing follows the last one.
        EXPECT_EQ(fileText(previews.LastPreviewFile()), QStringLiteral("Dear Bob,\r\nYour Brown booking."));
    }, TKSEmailClass::MAPI);
    SetDesktopHandlerOverride(QString());
    // The script runs as a process of its own, so its record may come later than the preview call.
    // The wait lasts at most 50 times 20 ms, one second.
    for (int i = 0; i < 50 && !QFileInfo::exists(record); ++i)
        QThread::msleep(20);
    EXPECT_EQ(fileText(record), QStringLiteral("Dear Bob,\r\nYour Brown booking."));
}

// The answer is No throughout, so a preview that opens can only have done so without a question.
TEST_F(MergeEmailBodyBuilderTest, a_blind_copy_preview_asks_before_showing_merge_fields)
{
    messages.answer = QMessageBox::No;
    withRecipients({2, 3}, true, [this](TfmMergeEmail &window) {
        MergeEmailBodyPages &pages = window.Bodies();
        window.cbMode->setCurrentText(MergeEmailBodyKinds::RawHtml);
        pages.mmHTML->setPlainText(QStringLiteral("<p>Hi ") + bodyField("First Name") + QStringLiteral("</p>"));
        pages.btnPreviewHTML->click();
        // Exactly one question, and after No there is no preview window.
        EXPECT_EQ(messages.questions, QStringList{QStringLiteral("Your BCC E-mail body contains merge fields. Continue anyway?")});
        EXPECT_EQ(window.findChild<TfmMergeToEmailPrev *>(), nullptr);
        pages.mmHTML->setPlainText(QStringLiteral("<p>Hi all</p>"));
        pages.btnPreviewHTML->click();
        // The recorder keeps the earlier question, so a size of 1 means that the text without
        // fields raised no second one.
        EXPECT_EQ(messages.questions.size(), 1);
        EXPECT_NE(window.findChild<TfmMergeToEmailPrev *>(), nullptr);
    });
}

TEST_F(MergeEmailBodyBuilderTest, mailer_remarks_carry_the_address_attachments_and_the_body_merged_for_the_recipient)
{
    // Allows free text of up to 50 characters for the subject. The statement works whether or not
    // the row exists, and it runs before the lists are loaded so that they contain it.
    run(QStringLiteral("update or insert into KSPLOOKUPCAT (KSPLOOKUPCATNO, DESCRIPTION, MAXLEN, ISFREEFLOW, AGENCY_LINKNO) "
                       "values (28, 'Subject for Mailer', 50, 'Y', 1) matching (KSPLOOKUPCATNO, AGENCY_LINKNO)"));
    std::unique_ptr<TdmKSPLookupItemsClient> lists = CreateClientDM<TdmKSPLookupItemsClient>(m_connection.get());
    lists->LoadKSPLookupItems();
    const QString attached = picture("red.png");
    withRecipients({2}, false, [&](TfmMergeEmail &window) {
        MergeEmailBodyPages &pages = window.Bodies();
        window.cbMode->setCurrentText(MergeEmailBodyKinds::PlainTextOnly);
        pages.mmText->setPlainText(QStringLiteral("Hello ") + bodyField("First Name"));
        // The spaces around the subject and its length test both trimming and cutting.
        window.edSubject->setText(QStringLiteral("  Your spring offers: ten nights in Bath with breakfast and more  "));
        window.AddAttachToList(attached);
        pages.chClientSurvey->setChecked(true);
        const PreparedEmailBodies bodies = window.PrepareBodies();
        TfmCreateMailer dialog(CreateMailerSources{m_connection.get(), lists.get(), nullptr, QStringLiteral("AGENT1")});

        FillMailerRemarks(window, dialog, lists.get(), bodies, false);
        // Trimmed first and then cut to 50 characters, which ends inside "breakfast". Cut first,
        // the two leading spaces would have cost two letters.
        EXPECT_EQ(dialog.cbSubject->currentText(), QStringLiteral("Your spring offers: ten nights in Bath with breakf"));
        // With false the fields stay as written, in the address as in the body. Client Survey
        // comes ahead of the attached file and is marked with a star.
        EXPECT_EQ(dialog.mRemarks->toPlainText().split(u'\n'),
                  (QStringList{QStringLiteral("** E-mail: ") + bodyField("ToEmail"), QString(),
                               QStringLiteral("** Attachments:"), QStringLiteral("  * Client Survey"),
                               QStringLiteral("  ") + attached, QString(), QStringLiteral("** Body:"),
                               QStringLiteral("Hello ") + bodyField("First Name")}));

        pages.chClientSurvey->setChecked(false);
        pages.DeleteAttachFromList(attached);
        // With true the same prepared bodies are merged for the recipient on screen. As nothing is
        // attached any more, the attachment heading and its blank line go too.
        FillMailerRemarks(window, dialog, lists.get(), bodies, true);
        EXPECT_EQ(dialog.mRemarks->toPlainText().split(u'\n'),
                  (QStringList{QStringLiteral("** E-mail: brown@x"), QString(), QStringLiteral("** Body:"),
                               QStringLiteral("Hello Bob")}));
    });
    // Without a subject list that takes free text the subject is left to be chosen.
    withRecipients({2}, false, [&](TfmMergeEmail &window) {
        window.edSubject->setText(QStringLiteral("Offers"));
        TfmCreateMailer dialog(CreateMailerSources{m_connection.get(), lists.get(), nullptr, QStringLiteral("AGENT1")});
        // Typed beforehand to show that the subject is emptied and not merely left alone.
        dialog.cbSubject->setCurrentText(QStringLiteral("typed before"));
        FillMailerRemarks(window, dialog, nullptr, window.PrepareBodies(), false);
        EXPECT_EQ(dialog.cbSubject->currentText(), QString());
    });
}

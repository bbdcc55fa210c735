/*
 * Drives the template editor's Document page from database rows to letters on screen, PDFs, RTF
 * files and mailer activities. Each test seeds template 700, chooses the records through
 * DocumentMergeInputs, and calls open(), after which the merged letters can be read. From there it
 * clicks the page's buttons or calls the print run, and judges the outcome by the text shown, the
 * files written, the rows stored or the messages recorded. The fixture owns the result set, its
 * row view and the editor, which must go away in the reverse of that order.
 */
#include "features/templates/ui/doceditor/documentmergepage.h"
#include "features/templates/ui/doceditor/documentprintrun.h"
#include "features/templates/ui/doceditor/tfmdoctempedt.h"

#include "data/dataset/dataset.h"
#include "data/dataset/field.h"
#include "features/activities/client/activitymailers.h"
#include "features/merge/client/mergefieldcatalogue.h"
#include "features/merge/client/mergegridrows.h"
#include "features/merge/ui/mailersofdialog.h"
#include "features/merge/ui/tfmcreatemailer.h"
#include "features/templates/client/sections/sectionmodel.h"
#include "features/templates/client/sections/tsdtext.h"
#include "ui/recordingmessagepresenter.h"
#include "platform/desktopopen.h"
#include "util/filefuncs.h"

#include "client/clientmodulefixture.h"
#include "shell/modaldriver.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QPdfWriter>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>
#include <QToolButton>

#include <gtest/gtest.h>

#include <memory>

/**
 * The Document page over a fresh agency database: profiles 21 Ann Archer, 22 Ben Baker and
 * 23 Cat Cole; template 700 "Welcome" (Dear «First Name», then a line of two fields that only
 * Ann fills) with its own page header, page footer and report footer, both include boxes ticked.
 */
class DocumentMergeTest : public ClientModuleFixture
{
protected:
    void SetUp() override
    {
        ClientModuleFixture::SetUp();
        for (const char *table : {"ACTIVITY", "REPORTHEADERFOOTER", "DOCTEMPLATES"})
            run(QStringLiteral("delete from ") + QLatin1String(table));
        // The profiles are inserted below under fixed numbers, so rows left by an earlier test
        // have to go first.
        run(QStringLiteral("delete from PROFILE where PROFILENO in (21, 22, 23)"));
        // The closing bracket of each row is replaced to append two more columns: (22, 'Baker',
        // 'Ben', 'Baker', null) becomes (22, 'Baker', 'Ben', 'Baker', null, 'I', 1). This works as
        // long as no value contains a closing bracket itself.
        for (const char *row : {"(21, 'Archer', 'Ann', 'Archer', 'Dr')", "(22, 'Baker', 'Ben', 'Baker', null)",
                                "(23, 'Cole', 'Cat', 'Cole', null)"})
            run(QStringLiteral("insert into PROFILE (PROFILENO, NAME, FIRSTNAME, LASTNAME, COURTESYTITLE, "
                               "PROFILETYPE_LINKCODE, AGENCY_LINKNO) values ")
                + QString::fromLatin1(row).replace(QStringLiteral(")"), QStringLiteral(", 'I', 1)")));
        connectClient(1);
    }

    void TearDown() override
    {
        // The editor was given a bare pointer to the connection manager, so it is destroyed before
        // the client disconnects.
        m_editor.reset();
        disconnectClient();
    }

    // Builds a design with a single text and returns it in its saved form. The caption serves as a
    // marker that can be searched for in the printed pages.
    static QByteArray designOf(const QString &caption)
    {
        SectionModel design;
        auto &text = static_cast<TSDText &>(design.AddElement(ctTextExt));
        text.Caption = caption;
        text.Top = 4;
        text.Width = 300;
        return design.SaveToBytes();
    }

    /// Template 700 whose letters take `linesPerLetter` lines of filler after the greeting.
    static void seedTemplate(int headerInd, int footerInd, int fillerLines = 0)
    {
        // Letter paper of 12240 by 15840 twips, 8.5 by 11 inches, with margins of 1440 twips or
        // one inch. The escapes ab and bb are the guillemets that enclose a field name. Courtesy
        // Title stands twice on a line of its own, so that line is empty for a profile without a
        // title.
        QByteArray body("{\\rtf1\\ansi\\paperw12240\\paperh15840\\margl1440\\margr1440\\margt1440\\margb1440 "
                        "Dear \\'abFirst Name\\'bb,\\par \\'abCourtesy Title\\'bb\\'abCourtesy Title\\'bb\\par Yours\\par ");
        for (int line = 0; line < fillerLines; ++line)
            body += "Filler line " + QByteArray::number(line) + "\\par ";
        body += "}";
        // The body goes in as a hexadecimal literal, so its backslashes and quotes need no
        // escaping in the SQL.
        run(QStringLiteral("insert into DOCTEMPLATES (DOCTEMPLATENO, TITLE, BODY, INCHEADER, INCFOOTER, USESECONDADDR, "
                           "BODYBLOBTYPE_LINKNO, AGENCY_LINKNO) values (700, 'Welcome', x'%1', 'T', 'T', 'N', 2, 1)")
                .arg(QString::fromLatin1(body.toHex())));
        // The three designs are filled in by one call and the two indicators by later ones.
        // Hexadecimal text holds no percent sign, so the later calls cannot hit a marker inside a
        // design. The report header stays null, which leaves the letters without an opening
        // design.
        run(QStringLiteral("insert into REPORTHEADERFOOTER (HEADERFOOTERNO, SETUPIND, DOCTEMP_LINKNO, HEADER, FOOTER, "
                           "REPORTHEADER, REPORTFOOTER, HEADERPAGEIND, FOOTERPAGEIND, APPTYPE_LINKNO, AGENCY_LINKNO) "
                           "values (800, 3, 700, x'%1', x'%2', null, x'%3', %4, %5, 2000, 1)")
                .arg(QString::fromLatin1(designOf(QStringLiteral("HEADERMARK")).toHex()),
                     QString::fromLatin1(designOf(QStringLiteral("FOOTERMARK")).toHex()),
                     QString::fromLatin1(designOf(QStringLiteral("CLOSINGMARK")).toHex()))
                .arg(headerInd)
                .arg(footerInd));
    }

    DocTempEditorSources sources()
    {
        DocTempEditorSources given;
        given.connection = m_manager.get();
        given.mergeFields = DocTempFuncs::TemplateEditorMergeFields(TCountryCodeType::Ver_US, false);
        given.spellChecking = false;
        // The right is read each time the editor asks, while the confirm count on the next line is
        // copied now. A test must therefore set m_confirmCount before it calls open().
        given.merge.mayAddMailer = [this] { return m_mayAddMailer; };
        given.merge.confirmCount = m_confirmCount;
        return given;
    }

    /// The manager's results: the three profiles, all merged.
    DataSet &results()
    {
        FieldDefs defs;
        defs.add(QStringLiteral("PROFILENO"), ftLargeint);
        // The set is closed and built anew on each call, so a test may open several windows in
        // turn and start each from the same three rows.
        m_results.close();
        m_results.setFieldDefs(defs);
        m_results.createDataSet();
        for (qint64 profile : {21, 22, 23}) {
            m_results.append();
            m_results.fieldByName(QStringLiteral("PROFILENO")).setAsLargeInt(profile);
            m_results.post();
        }
        // Appending leaves the cursor on the last row, so it is moved back to the first.
        m_results.first();
        return m_results;
    }

    /// The window on template 700 merged with `inputs` (the three results when none are given).
    TfmDocTempEdt &open(std::optional<DocumentMergeInputs> given = std::nullopt)
    {
        // A second call replaces the window of the first, so a reference returned earlier is no
        // longer valid after it.
        m_editor = std::make_unique<TfmDocTempEdt>(sources());
        m_editor->SetDocTempMode(TfmDocTempEdt::TDocTempMode::dtDocPrev);
        DocumentMergeInputs inputs;
        if (given) {
            inputs = *given;
        } else {
            m_rows = std::make_unique<DataSetMergeRows>(&results());
            inputs.IsCurrentView = true;
            inputs.CurrentQuery = &m_results;
            inputs.CurrentGrid = m_rows.get();
        }
        // The records are named before the template is loaded and the window shown, since callers
        // read the finished letters as soon as open() returns.
        m_editor->MergePage().Inputs = inputs;
        m_editor->PrepareDocumentTemplate(700);
        m_editor->show();
        // An ASSERT macro returns without a value and so cannot be used in a function that returns
        // a reference.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(m_editor.get()));
        return *m_editor;
    }

    // Page 0 stands for the whole file; any higher number limits the output to that one page.
    static QString textOf(const QString &pdf, int page = 0)
    {
        QStringList arguments;
        if (page > 0)
            arguments << QStringLiteral("-f") << QString::number(page) << QStringLiteral("-l") << QString::number(page);
        arguments << pdf << QStringLiteral("-");
        QProcess process;
        process.start(QStringLiteral("pdftotext"), arguments);
        EXPECT_TRUE(process.waitForFinished(30000));
        return QString::fromUtf8(process.readAllStandardOutput());
    }

    static int pagesOf(const QString &pdf)
    {
        QProcess process;
        process.start(QStringLiteral("pdfinfo"), {pdf});
        EXPECT_TRUE(process.waitForFinished(30000));
        const QString info = QString::fromUtf8(process.readAllStandardOutput());
        for (const QString &line : info.split(u'\n')) {
            // The label has six characters, so what follows them is the count: "Pages:   4" gives
            // 4. Without such a line the result is 0, which no caller expects.
            if (line.startsWith(u"Pages:"))
                return line.mid(6).trimmed().toInt();
        }
        return 0;
    }

    QString printAll(TfmDocTempEdt &editor, int copies = 1)
    {
        // The counter gives each print its own file, letters1.pdf, then letters2.pdf, so a second
        // print does not overwrite one that is still to be read.
        const QString pdf = m_dir.filePath(QStringLiteral("letters%1.pdf").arg(++m_printed));
        QPdfWriter writer(pdf);
        writer.setResolution(300);
        writer.setPageSize(QPageSize(QPageSize::Letter));
        writer.setPageMargins(QMarginsF(0, 0, 0, 0));
        EXPECT_TRUE(editor.PrintRun().PrintAllDocuments(writer, copies));
        return pdf;
    }

    RecordingMessagePresenter m_messages;
    // Members are destroyed from the last to the first. The rows point to this set and the editor
    // points to both, so the three must stay declared in this order.
    DataSet m_results;
    std::unique_ptr<DataSetMergeRows> m_rows;
    std::unique_ptr<TfmDocTempEdt> m_editor;
    QTemporaryDir m_dir;
    int m_printed = 0;
    bool m_mayAddMailer = true;
    // Well above the three records, so the question about a large merge does not come up unless a
    // test lowers the limit.
    int m_confirmCount = 500;
};

TEST_F(DocumentMergeTest, three_records_make_three_letters_and_an_edit_to_the_second_survives_moving_away_and_back)
{
    seedTemplate(0, 0);
    TfmDocTempEdt &editor = open();
    DocumentMergePage &page = editor.MergePage();
    ASSERT_EQ(page.TotalDoc(), 3);
    EXPECT_EQ(page.pPage->text(), QStringLiteral("1 of 3"));
    // Both pages are there to switch between: the letters and the template with "Update Document".
    EXPECT_TRUE(editor.pcDocTemp->tabBar()->isVisible());
    EXPECT_TRUE(editor.bApplyUpdt->isVisibleTo(editor.pcDocTemp->widget(1)));
    EXPECT_TRUE(editor.rtDocument->toPlainText().startsWith(QStringLiteral("Dear Ann,")));
    // Ann's title line stays; for Ben and Cat it is a line of empty fields and goes.
    EXPECT_TRUE(editor.rtDocument->toPlainText().contains(QStringLiteral("DrDr")));

    page.sbNext->click();
    EXPECT_EQ(page.pPage->text(), QStringLiteral("2 of 3"));
    // For Ben the line of titles is gone, so "Yours" moves up from the third line to the second,
    // index 1.
    EXPECT_EQ(editor.rtDocument->toPlainText().split(u'\n').value(1), QStringLiteral("Yours"));
    editor.rtDocument->moveCursor(QTextCursor::End);
    // Real key strokes go through the editor as a user's typing does, which is what has to mark
    // the letter as edited.
    QTest::keyClicks(editor.rtDocument, QStringLiteral(" PS-BEN-ONLY"));
    EXPECT_TRUE(page.IsEdited());
    // Moving on has to store Ben's edited letter before Cat's text takes its place in the same
    // text field.
    page.sbNext->click();
    EXPECT_EQ(page.pPage->text(), QStringLiteral("3 of 3"));
    EXPECT_TRUE(editor.rtDocument->toPlainText().startsWith(QStringLiteral("Dear Cat,")));
    // Already on the last letter, so a further click must neither move nor wrap round to the
    // first.
    page.sbNext->click();
    EXPECT_EQ(page.pPage->text(), QStringLiteral("3 of 3"));
    page.sbPrevious->click();
    EXPECT_TRUE(editor.rtDocument->toPlainText().contains(QStringLiteral("PS-BEN-ONLY")));
    page.sbFirst->click();
    EXPECT_FALSE(editor.rtDocument->toPlainText().contains(QStringLiteral("PS-BEN-ONLY")));
    page.sbLast->click();
    EXPECT_TRUE(editor.rtDocument->toPlainText().startsWith(QStringLiteral("Dear Cat,")));

    // The edits file is the user's own, in the private temporary folder.
    const QStringList kept = QDir(GetTempPath()).entryList({QStringLiteral("*.RTF")}, QDir::Files);
    QString edits;
    // The test does not know the name of the edits file, so it looks through the RTF files in the
    // temporary folder for the typed text.
    for (const QString &name : kept) {
        QFile file(GetTempPath() + name);
        if (file.open(QIODevice::ReadOnly) && file.readAll().contains("PS-BEN-ONLY"))
            edits = file.fileName();
    }
    ASSERT_FALSE(edits.isEmpty());
    // The mask keeps just the group and other bits, so an empty result means that neither may read
    // or write the file.
    EXPECT_EQ(QFileInfo(edits).permissions() & (QFile::ReadGroup | QFile::ReadOther | QFile::WriteGroup | QFile::WriteOther),
              QFile::Permissions());
    EXPECT_EQ(QFileInfo(GetTempPath()).permissions() & (QFile::ReadOther | QFile::ExeOther | QFile::ReadGroup),
              QFile::Permissions());

    // Print all and the word-processor file take the edit; the record shown stays.
    const QString pdf = printAll(editor);
    EXPECT_EQ(pagesOf(pdf), 3);
    EXPECT_TRUE(textOf(pdf, 1).contains(QStringLiteral("Dear Ann")));
    EXPECT_TRUE(textOf(pdf, 2).contains(QStringLiteral("PS-BEN-ONLY")));
    EXPECT_TRUE(textOf(pdf, 3).contains(QStringLiteral("Dear Cat")));
    // The index counts from 0, so 2 is the third letter, which was on show before printing walked
    // through all of them.
    EXPECT_EQ(page.Records().Index(), 2);
    const QString rtf = m_dir.filePath(QStringLiteral("RTFletters.rtf"));
    QString error;
    ASSERT_TRUE(editor.PrintRun().WriteWordFile(rtf, error)) << error.toStdString();
    QFile word(rtf);
    ASSERT_TRUE(word.open(QIODevice::ReadOnly));
    const QByteArray joined = word.readAll();
    EXPECT_TRUE(joined.contains("PS-BEN-ONLY"));
    // Three letters in one file are parted by two page breaks, with none after the last.
    EXPECT_EQ(joined.count("\\page"), 2);
    // The page header design stands in the file's own header group.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("\\{\\\\header[^}]*HEADERMARK")).match(QString::fromLatin1(joined)).hasMatch())
        << joined.left(600).toStdString();

    // The window's end takes the edits file with it.
    m_editor.reset();
    EXPECT_FALSE(QFile::exists(edits));
}

TEST_F(DocumentMergeTest, update_document_drops_the_edits_only_after_yes)
{
    seedTemplate(0, 0);
    TfmDocTempEdt &editor = open();
    DocumentMergePage &page = editor.MergePage();
    page.sbNext->click();
    editor.rtDocument->moveCursor(QTextCursor::End);
    QTest::keyClicks(editor.rtDocument, QStringLiteral(" PS-EDITED"));
    // Stores the edit without leaving the second letter, so each answer below is given with index
    // 1 on show.
    page.SaveDocumentEdits();
    struct Case
    {
        const char *name;
        QMessageBox::StandardButton answer;
        bool kept;
    };
    // Yes has to come last, because it drops the edit that the two other answers must keep.
    const Case cases[] = {{"no", QMessageBox::No, true}, {"cancel", QMessageBox::Cancel, true}, {"yes", QMessageBox::Yes, false}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The presenter collects its messages, so the list is emptied to compare the question of
        // this round alone.
        m_messages.questions.clear();
        m_messages.answer = c.answer;
        editor.bApplyUpdt->click();
        EXPECT_EQ(m_messages.questions,
                  QStringList{QStringLiteral("Update will re-build preview text. Edits will be overwritten. Continue?")});
        // A refusal stays on the second letter, index 1, while a rebuild starts again at the
        // first.
        EXPECT_EQ(page.DocumentIndex(), c.kept ? 1 : 0);
        if (c.kept)
            continue;
        EXPECT_EQ(page.pPage->text(), QStringLiteral("1 of 3"));
        page.sbNext->click();
        EXPECT_FALSE(editor.rtDocument->toPlainText().contains(QStringLiteral("PS-EDITED")));
    }
}

TEST_F(DocumentMergeTest, a_profile_without_records_shows_the_error_and_no_letter)
{
    seedTemplate(0, 0);
    DocumentMergeInputs inputs;
    // No profile 999 is seeded, so the merge finds nothing and must report it instead of showing
    // an empty letter.
    inputs.IsSingleProf = true;
    inputs.SingleProfNo = 999;
    TfmDocTempEdt &editor = open(inputs);
    EXPECT_EQ(editor.MergePage().TotalDoc(), 0);
    EXPECT_EQ(m_messages.errors, QStringList{QStringLiteral("No Profiles or Passengers to merge.")});
    // The position is still shown as 1 although the total is 0, so the label alone does not prove
    // that a letter exists.
    EXPECT_EQ(editor.MergePage().pPage->text(), QStringLiteral("1 of 0"));
    EXPECT_FALSE(editor.MergePage().sbPrint->isEnabled());
}

TEST_F(DocumentMergeTest, one_profile_with_one_traveler_reads_its_single_passenger)
{
    DocumentMergeInputs inputs;
    // With no passenger in the list the answer is -1, not an error; the exception is kept for more
    // than one.
    EXPECT_EQ(inputs.SinglePassNo(), -1);
    inputs.SetSinglePassNo(12);
    EXPECT_EQ(inputs.SinglePassNo(), 12);
    inputs.PassNoList = {12, 13};
    // Caught by hand because the message is compared too, which a plain check for the exception
    // type would not do.
    try {
        inputs.SinglePassNo();
        ADD_FAILURE() << "two passengers read as one";
    } catch (const Exception &error) {
        EXPECT_EQ(error.message(), QStringLiteral("GetSinglePassNo: FPassNoList.Count>1"));
    }
}

TEST_F(DocumentMergeTest, the_designs_stand_on_the_pages_their_indicators_name)
{
    struct Case
    {
        const char *name;
        int headerInd;
        int footerInd;
        QList<bool> header; // per page of the two two-page letters
        QList<bool> footer;
    };
    // The indicator 0 prints on each page, 1 on the first page and 2 from the second page on.
    // Pages are counted per letter, not over the whole print: with 2, pages 1 and 3 open a letter
    // and lack the mark, while pages 2 and 4 carry it.
    const Case cases[] = {
        {"skip first page", 2, 0, {false, true, false, true}, {true, true, true, true}},
        {"on first page only", 1, 1, {true, false, true, false}, {true, false, true, false}},
        {"all pages", 0, 2, {true, true, true, true}, {false, true, false, true}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The seed uses the fixed numbers 700 and 800, so both rows of the previous case are
        // removed before it runs again.
        run(QStringLiteral("delete from REPORTHEADERFOOTER"));
        run(QStringLiteral("delete from DOCTEMPLATES"));
        // Sixty filler lines carry each letter on to a second page, which gives the first-page
        // rules something to tell apart.
        seedTemplate(c.headerInd, c.footerInd, 60);
        DocumentMergeInputs inputs;
        // The row list names two of the three records, so two letters are expected although the
        // result set is larger.
        m_rows = std::make_unique<DataSetMergeRows>(&results(), QList<int>{0, 2});
        inputs.CurrentQuery = &m_results;
        inputs.CurrentGrid = m_rows.get();
        TfmDocTempEdt &editor = open(inputs);
        ASSERT_EQ(editor.MergePage().TotalDoc(), 2);
        const QString pdf = printAll(editor);
        // Two letters of two pages each. The loop below relies on this count when it indexes the
        // expected marks.
        ASSERT_EQ(pagesOf(pdf), 4);
        for (int page = 1; page <= 4; ++page) {
            SCOPED_TRACE(page);
            const QString text = textOf(pdf, page);
            EXPECT_EQ(text.contains(QStringLiteral("HEADERMARK")), c.header[page - 1]);
            EXPECT_EQ(text.contains(QStringLiteral("FOOTERMARK")), c.footer[page - 1]);
            // The report footer closes each letter.
            EXPECT_EQ(text.contains(QStringLiteral("CLOSINGMARK")), page % 2 == 0);
        }
        // Copies repeat the whole set.
        EXPECT_EQ(pagesOf(printAll(editor, 2)), 8);
    }
}

TEST_F(DocumentMergeTest, mailers_for_three_records_each_carry_their_own_merged_remarks)
{
    seedTemplate(0, 0);
    ActivityMailers mailerActivities;
    // The registered objects are locals of this test, so both registrations have to be undone at
    // its end, or they would point to destroyed objects.
    MailerActivities::SetInstance(&mailerActivities);
    MailersOfDialog mailers([this] {
        CreateMailerSources given;
        given.connection = m_manager.get();
        given.loginName = QStringLiteral("AGENT1");
        return given;
    });
    MailerCreator *previous = MailerCreator::SetInstance(&mailers);
    struct Case
    {
        const char *name;
        bool mayAdd;
        int made;
    };
    // Without the right no dialog may appear and no activity may be stored; with it, one confirmed
    // dialog makes three.
    const Case cases[] = {{"without the add-mailer right", false, 0}, {"with it", true, 3}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        run(QStringLiteral("delete from ACTIVITY"));
        m_messages.informations.clear();
        m_mayAddMailer = c.mayAdd;
        TfmDocTempEdt &editor = open();
        bool asked = false;
        QString shownRemarks;
        // Set up before the call that opens the dialog, because a modal dialog blocks that call
        // until it is answered.
        whenModal<TfmCreateMailer>([&](TfmCreateMailer *dialog) {
            asked = true;
            shownRemarks = dialog->mRemarks->toPlainText();
            dialog->btnOK->click();
        });
        editor.PrintRun().CreateMailers(false);
        EXPECT_EQ(asked, c.made > 0);
        if (c.made > 0) {
            // The dialog shows the text with its field names still in place. The fields are filled
            // for each record when its mailer is made, as the stored remarks below prove.
            EXPECT_TRUE(shownRemarks.startsWith(QStringLiteral("Dear «First Name»,")));
            EXPECT_EQ(m_messages.informations, QStringList{QStringLiteral("3 Mailers created.")});
        }
        EXPECT_EQ(value(QStringLiteral("select count(*) from ACTIVITY where ACTTYPE_LINKNO = 2")).toInt(), c.made);
        for (const auto &[profile, greeting] : {std::pair{21, "Dear Ann,"}, std::pair{22, "Dear Ben,"}, std::pair{23, "Dear Cat,"}}) {
            if (c.made == 0)
                break;
            const QString remarks =
                value(QStringLiteral("select REMARKS from ACTIVITY where PROFILE_LINKNO = %1").arg(profile)).toString();
            EXPECT_TRUE(remarks.startsWith(QLatin1String(greeting))) << remarks.toStdString();
        }
        // Making the mailers visits all records, and the first letter must be the current one
        // again afterwards.
        EXPECT_EQ(editor.MergePage().Records().Index(), 0);
    }
    MailerCreator::SetInstance(previous);
    MailerActivities::SetInstance(nullptr);
}

TEST_F(DocumentMergeTest, view_in_word_keeps_the_file_for_the_word_processor_and_a_failed_hand_off_leaves_none)
{
    seedTemplate(0, 0);
    const QString folder = GetTempPath() + QStringLiteral("KSPLUS/");
    const auto handedOff = [&folder] { return QDir(folder).entryList({QStringLiteral("RTF*.rtf")}, QDir::Files); };
    // The folder may already hold files from elsewhere, so the checks compare with this list and
    // not with an empty folder.
    const QStringList before = handedOff();
    struct Case
    {
        const char *name;
        QString handler;
        bool opened;
    };
    // The first path names no program, so the hand-off fails; the second is a program that starts
    // and ends at once with success, so no word processor is needed.
    const Case cases[] = {{"no program starts", QStringLiteral("/nonexistent/kv-word-processor"), false},
                          {"the word processor starts", QStringLiteral("/bin/true"), true}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        m_messages.errors.clear();
        SetDesktopHandlerOverride(c.handler);
        TfmDocTempEdt &editor = open();
        editor.MergePage().sbViewInWord->click();
        EXPECT_EQ(m_messages.errors.size(), c.opened ? 0 : 1) << m_messages.errors.join(u'\n').toStdString();
        // A successful hand-off must leave exactly one more file while the window is open, since
        // the other program may still be reading it. After a failure nobody needs the file and it
        // has to be gone already.
        EXPECT_EQ(handedOff().size(), before.size() + (c.opened ? 1 : 0));
        m_editor.reset();
        EXPECT_EQ(handedOff(), before) << "the window's end takes the file with it";
    }
    SetDesktopHandlerOverride(QString());
}

TEST_F(DocumentMergeTest, more_records_than_the_workstation_allows_are_merged_only_after_yes)
{
    seedTemplate(0, 0);
    // Three records exceed a limit of 2, so the question is due. The limit has to be set here,
    // before open() copies it.
    m_confirmCount = 2;
    struct Case
    {
        const char *name;
        QMessageBox::StandardButton answer;
        int letters;
    };
    const Case cases[] = {{"declined", QMessageBox::No, 0}, {"agreed", QMessageBox::Yes, 3}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        m_messages.questions.clear();
        m_messages.errors.clear();
        // The question comes up inside open(), so the answer has to be in place before that call.
        m_messages.answer = c.answer;
        TfmDocTempEdt &editor = open();
        EXPECT_EQ(m_messages.questions,
                  QStringList{QStringLiteral("3 documents are to be merged. This may take a while. Continue?")});
        EXPECT_EQ(editor.MergePage().TotalDoc(), c.letters);
        EXPECT_EQ(m_messages.errors, QStringList()) << "a declined merge is no missing record";
    }
}

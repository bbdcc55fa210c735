/*
 * Drives the document template editor through its widgets and commands against a database and
 * checks what ends up in DOCTEMPLATES and REPORTHEADERFOOTER. The fixture empties both tables,
 * connects a client and holds one editor at a time; the tests act on it, then read the rows back
 * with SQL. The rule behind many of the checks is that the margin shown equals the stored margin
 * plus the height of the ticked header or footer designs, while the stored body keeps the bare
 * margin. Modal dialogs are answered by handlers registered before the call that opens them, and
 * message boxes go to a recorder with a preset answer.
 */
#include "features/templates/ui/doceditor/tfmdoctempedt.h"

#include "features/merge/client/mergefieldcatalogue.h"
#include "features/templates/client/sections/sectionmodel.h"
#include "features/templates/client/sections/tsdtext.h"
#include "features/templates/client/tdmdoctemplatesclient.h"
#include "data/userpermissions.h"
#include "features/templates/server/tdmdoctemplatesserver.h"
#include "features/templates/ui/pagesetup/tfmdoctempheaderfooter.h"
#include "features/templates/ui/sectiondesignerpanes.h"
#include "features/templates/ui/sections/tsectiondesigner.h"
#include "features/templates/ui/tfmdoctempdlg.h"
#include "ui/recordingmessagepresenter.h"
#include "ui/wpfuncs.h"

#include "client/clientmodulefixture.h"
#include "shell/modaldriver.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QInputDialog>
#include <QListWidget>
#include <QPageSetupDialog>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextEdit>
#include <QTextFragment>
#include <QToolBar>

#include <gtest/gtest.h>

#include <memory>

namespace {

/// A saved design of one text `pixels` high below its top, at 96 pixels to the inch.
QByteArray designOf(const QString &caption, int top)
{
    SectionModel design;
    // The cast relies on ctTextExt producing a TSDText, so the element type and the cast have to
    // change together.
    auto &text = static_cast<TSDText &>(design.AddElement(ctTextExt));
    text.Caption = caption;
    text.Top = top;
    return design.SaveToBytes();
}

// Turns bytes into the digits of an SQL x'...' literal, so the quotes and backslashes of an RTF
// body need no escaping in the statement.
QString hexOf(const QByteArray &bytes)
{
    return QString::fromLatin1(bytes.toHex());
}

/// The \margt, \margb, \margl and \margr the stored body states.
std::array<int, 4> storedMargins(const QByteArray &rtf)
{
    // The order is top, bottom, left, right, so index 0 is the top margin. A word that is absent
    // leaves -1, which equals no margin expected here and therefore fails the comparison. For
    // letterRtf() the result is {1440, 1440, 720, 720}.
    std::array<int, 4> margins{-1, -1, -1, -1};
    const char *words[] = {"\\margt", "\\margb", "\\margl", "\\margr"};
    for (int i = 0; i < 4; ++i) {
        // The leading backslash of each word has to be escaped, or the expression would read it as
        // a regular expression escape. The first occurrence in the text is the one that counts.
        const QRegularExpressionMatch match =
            QRegularExpression(QRegularExpression::escape(QLatin1String(words[i])) + QStringLiteral("(-?\\d+)"))
                .match(QString::fromLatin1(rtf));
        if (match.hasMatch())
            margins[i] = match.captured(1).toInt();
    }
    return margins;
}

// Qt keeps an inline picture as a text fragment with an image format, so the search goes through
// the fragments of each block and stops at the first picture.
bool holdsPicture(const QTextDocument &document)
{
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        for (auto fragment = block.begin(); !fragment.atEnd(); ++fragment) {
            if (fragment.fragment().charFormat().isImageFormat())
                return true;
        }
    }
    return false;
}

} // namespace

// Each test starts with empty template tables and a client connected with 1; the tests seed their
// own rows and then call open().
class DocTempEditorTest : public ClientModuleFixture
{
protected:
    void SetUp() override
    {
        // A fixed 96 pixels to the inch keeps the conversion of design heights independent of the
        // machine's screen: one pixel is 1440 / 96 = 15 twips.
        SectionDesigner::SetScreenResolution([](bool) { return 96; });
        InstallSectionDesignerPanes();
        ClientModuleFixture::SetUp();
        // These rows refer to templates through DOCTEMP_LINKNO, so they go before the templates
        // themselves.
        run(QStringLiteral("delete from REPORTHEADERFOOTER"));
        run(QStringLiteral("delete from DOCTEMPLATES"));
        connectClient(1);
    }

    void TearDown() override
    {
        // The editor was built on the connection in m_manager, so it is destroyed before the
        // client disconnects.
        m_editor.reset();
        disconnectClient();
        // The resolution function is static state shared by all designers; an empty one takes the
        // place of the lambda, so the fixed value does not reach later tests.
        SectionDesigner::SetScreenResolution({});
    }

    // Collects what the editor needs from outside: the connection, the merge field names, whether
    // this is a synchronised copy, the spelling permission and the agency's designs.
    DocTempEditorSources sources(bool syncCopy = false)
    {
        DocTempEditorSources given;
        given.connection = m_manager.get();
        given.mergeFields = DocTempFuncs::TemplateEditorMergeFields(TCountryCodeType::Ver_US, false);
        given.syncCopy = syncCopy;
        given.spellChecking = false;
        // The agency has a page header and no other design. Its text sits 4 pixels down, whereas
        // the own headers seeded for the margin tests sit 20 pixels down.
        given.globalDesigns = [] {
            return TemplateDesigns::Bytes{designOf(QStringLiteral("Agency header"), 4), {}, {}, {}};
        };
        return given;
    }

    // The reference stays valid until the next open() or the tear-down, since both destroy the
    // editor it points to. The template is prepared with 0, a new one, before the window is shown.
    TfmDocTempEdt &open(bool syncCopy = false)
    {
        m_editor = std::make_unique<TfmDocTempEdt>(sources(syncCopy));
        m_editor->PrepareDocumentTemplate(0);
        m_editor->show();
        // EXPECT is used because ASSERT returns without a value and cannot stand in a function
        // that returns a reference.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(m_editor.get()));
        return *m_editor;
    }

    /// Answers the next name box with `name` (or cancels it).
    static void answerName(const QString &name, bool accept = true)
    {
        // Has to be called before the command that opens the box, because that command does not
        // return until the box is closed. The name is filled in even when the box is then
        // cancelled, so a cancelled name that was used after all would show up.
        whenModal<QInputDialog>([name, accept](QInputDialog *ask) {
            ask->setTextValue(name);
            accept ? ask->accept() : ask->reject();
        });
    }

    /// The template whose header (page header `headerTop` px + report header) and footer are its own.
    static void seedTemplate(qint64 key, const QString &title, const QByteArray &body, const char *incHeader,
                             const QByteArray &header)
    {
        // The footer is always included, while the caller chooses the header flag. The body type
        // is 2, the RTF kind. The last arg() call fills its three places in one pass, so a percent
        // sign in the title or body cannot be taken for a placeholder.
        run(QStringLiteral("insert into DOCTEMPLATES (DOCTEMPLATENO, TITLE, BODY, INCHEADER, INCFOOTER, USESECONDADDR, "
                           "BODYBLOBTYPE_LINKNO, AGENCY_LINKNO) values (%1, '%2', x'%3', '%4', 'T', 'N', 2, 1)")
                .arg(key)
                .arg(title, hexOf(body), QLatin1String(incHeader)));
        // The design row takes the template's key plus 100, so template 10 gets row 110. SETUPIND
        // 3 and APPTYPE_LINKNO 2000 are the same values that the first test expects on a row the
        // editor saves itself. The report footer stays null.
        run(QStringLiteral("insert into REPORTHEADERFOOTER (HEADERFOOTERNO, SETUPIND, DOCTEMP_LINKNO, HEADER, FOOTER, "
                           "REPORTHEADER, REPORTFOOTER, HEADERPAGEIND, FOOTERPAGEIND, APPTYPE_LINKNO, AGENCY_LINKNO) "
                           "values (%1, 3, %2, x'%3', x'%4', x'%5', null, 2, 0, 2000, 1)")
                .arg(key + 100)
                .arg(key)
                .arg(hexOf(header), hexOf(designOf(QStringLiteral("Footer"), 30)),
                     hexOf(designOf(QStringLiteral("Report header"), 10))));
    }

    // Loads by key and then answers the template dialog that LoadTemplate() opens, so the handler
    // has to be in place before that call.
    void loadTemplate(TfmDocTempEdt &editor, qint64 key)
    {
        editor.Templates().LoadDocTemplate(key);
        // As File > Load does after the template dialog.
        whenModal<TfmDocTempDlg>([key](TfmDocTempDlg *dialog) {
            // Steps through the titles until the dialog reports the wanted key. If no title
            // matches, the last one stays chosen and OK is still clicked, so a wrong key ends in a
            // failed check and not in a dialog left open.
            for (int i = 0; i < dialog->cbDocTemp->count(); ++i) {
                dialog->cbDocTemp->setCurrentIndex(i);
                if (dialog->CurrRecNo() == key)
                    break;
            }
            dialog->bOK->click();
        });
        editor.LoadTemplate();
    }

    // Reads the body from the table and not from the editor, so the checks see what was really
    // written.
    static QByteArray storedBody(qint64 key)
    {
        return value(QStringLiteral("select BODY from DOCTEMPLATES where DOCTEMPLATENO = %1").arg(key)).toByteArray();
    }

    // Finds the key that a newly saved template was given. It relies on the title occurring once
    // in the table.
    static qint64 keyOf(const QString &title)
    {
        return value(QStringLiteral("select DOCTEMPLATENO from DOCTEMPLATES where TITLE = '%1'").arg(title)).toLongLong();
    }

    // A US letter page of 12240 by 15840 twips with side margins of half an inch (720) and top and
    // bottom margins of one inch (1440). The escapes \'ab and \'bb are the guillemets « and »
    // around a merge field, which is written here under its stored name. The array is static, so
    // the returned reference stays valid.
    static const QByteArray &letterRtf()
    {
        static const QByteArray rtf(
            "{\\rtf1\\ansi\\paperw12240\\paperh15840\\margl720\\margr720\\margt1440\\margb1440 "
            "Dear \\'abFam/Emp Last Name\\'bb,\\par}");
        return rtf;
    }

    // Records questions, informations and errors, and replies to questions with its `answer`. It
    // is declared before the editor and so outlives it.
    RecordingMessagePresenter m_messages;
    std::unique_ptr<TfmDocTempEdt> m_editor;
};

// Follows one template from an empty page to the tables and back. The field picked as
// "Traveler/Contact Last Name" must be stored as "Fam/Emp Last Name" and come back under the name
// the user picked.
TEST_F(DocTempEditorTest, a_welcome_letter_with_its_own_header_is_stored_with_stored_names_and_reloads_with_the_header_room)
{
    TfmDocTempEdt &editor = open();
    EXPECT_EQ(editor.windowTitle(), QStringLiteral("Document Template"));
    // One inch: a new template starts with no header height in its margin.
    EXPECT_EQ(editor.TemplatePage().marginTop, 1440);
    QTest::keyClicks(editor.rtTemplate, QStringLiteral("Dear "));
    editor.bInsFields->click();
    ASSERT_TRUE(editor.lbDocTemp->isVisible());
    const QList<QListWidgetItem *> found = editor.lbDocTemp->findItems(QStringLiteral("Traveler/Contact Last Name"), Qt::MatchExactly);
    ASSERT_EQ(found.size(), 1);
    // The signal is emitted directly, so the entry does not have to be scrolled into view for a
    // mouse click.
    emit editor.lbDocTemp->itemClicked(found.first());
    EXPECT_FALSE(editor.lbDocTemp->isVisible());

    // The header text is placed in the header/footer dialog's page header designer.
    whenModal<TfmDocTempHeaderFooter>([](TfmDocTempHeaderFooter *dialog) {
        dialog->PageControl1->setCurrentIndex(TfmBasePageSetup::PageHeader);
        dialog->bAddText->click();
        TSectionDesigner &designer = *dialog->Designer(TfmBasePageSetup::PageHeader)->Designer();
        // A new element is appended, so the text that the button just added is the last one.
        auto &text = static_cast<TSDText &>(*designer.Section().GetSDControls(designer.Section().GetSDControlCount() - 1));
        text.Caption = QStringLiteral("Kestrel Travel");
        text.OriginalText = text.Caption;
        dialog->bOK->click();
    });
    editor.bViewHeaderFooter->click();
    EXPECT_TRUE(editor.cbIncH->isChecked());
    EXPECT_EQ(editor.cbIncH->text(), QStringLiteral("Include Template Header"));
    // The height is taken from the designs and not written as a number, so the test holds whatever
    // size the text element turns out to have. The check above zero keeps the margin comparison
    // from passing with no header at all.
    const int headerTwips = editor.Designs().HeaderTwips();
    ASSERT_GT(headerTwips, 0);
    EXPECT_EQ(editor.TemplatePage().marginTop, 1440 + headerTwips);
    // Gives the two boxes different states, so the flags stored below cannot be mixed up without a
    // failure.
    editor.cbIncF->setChecked(false);

    // A template without a name asks for one on Save, so the answer is registered first.
    answerName(QStringLiteral("Welcome"));
    ASSERT_TRUE(editor.SaveTemplate(QStringLiteral("Save")));
    EXPECT_EQ(editor.windowTitle(), QStringLiteral("Document Template - Welcome"));
    const qint64 key = keyOf(QStringLiteral("Welcome"));
    ASSERT_GT(key, 0);
    const QByteArray body = storedBody(key);
    // Lower case on both sides makes the check independent of how the writer spells the hex digits
    // and the field name.
    EXPECT_TRUE(body.toLower().contains("\\'abfam/emp last name\\'bb")) << body.toStdString();
    EXPECT_FALSE(body.contains("Traveler/Contact"));
    EXPECT_EQ(storedMargins(body)[0], 1440) << "the stored margin holds no header";
    // The three flags are joined into one string: header T, footer F, second address Y.
    EXPECT_EQ(value(QStringLiteral("select INCHEADER || INCFOOTER || USESECONDADDR from DOCTEMPLATES where DOCTEMPLATENO = %1")
                        .arg(key))
                  .toString(),
              QStringLiteral("TFY"));
    // One count covers the whole row: it is linked to the template, has no branch, and carries the
    // page indicators of an own header and footer. Any wrong column makes the count 0.
    EXPECT_EQ(value(QStringLiteral("select count(*) from REPORTHEADERFOOTER where SETUPIND = 3 and DOCTEMP_LINKNO = %1 "
                                   "and BRANCH_LINKNO is null and APPTYPE_LINKNO = 2000 and HEADERPAGEIND = 0 "
                                   "and FOOTERPAGEIND = 1")
                        .arg(key))
                  .toInt(),
              1);
    EXPECT_TRUE(value(QStringLiteral("select HEADER from REPORTHEADERFOOTER where DOCTEMP_LINKNO = %1").arg(key))
                    .toByteArray()
                    .contains("Kestrel Travel"));

    // Closing right after a save must find nothing edited, and the margin drops back to one inch
    // because no design is counted any more.
    editor.CloseTemplate();
    EXPECT_TRUE(m_messages.questions.isEmpty()) << "nothing is left unsaved";
    EXPECT_EQ(editor.TemplatePage().marginTop, 1440);
    loadTemplate(editor, key);
    // Trimming removes the paragraph end that follows the text and is of no interest here.
    EXPECT_EQ(editor.rtTemplate->toPlainText().trimmed(), QStringLiteral("Dear «Traveler/Contact Last Name»"));
    EXPECT_TRUE(editor.cbIncH->isChecked());
    EXPECT_FALSE(editor.cbIncF->isChecked());
    EXPECT_EQ(editor.cbIncH->text(), QStringLiteral("Include Template Header"));
    EXPECT_EQ(editor.TemplatePage().marginTop, 1440 + headerTwips);
    // Loading changes the text, the boxes and the margin from code, and none of that may count as
    // an edit by the user.
    EXPECT_FALSE(editor.TemplateEdited);
    EXPECT_TRUE(editor.Delete1->isEnabled());
}

// Repeats each command that adds the design heights to the margin or takes them out. An error of
// even a few twips in one step would add up over the ten cycles, and the trace names the cycle and
// step where it first appears.
TEST_F(DocTempEditorTest, the_stored_margins_never_take_the_design_heights_over_ten_cycles_of_every_command)
{
    const QByteArray header = designOf(QStringLiteral("Header"), 20);
    seedTemplate(10, QStringLiteral("Cycles"), letterRtf(), "T", header);
    TfmDocTempEdt &editor = open();
    loadTemplate(editor, 10);
    const int headerTwips = editor.Designs().HeaderTwips();
    const int footerTwips = editor.Designs().FooterTwips();
    ASSERT_GT(headerTwips, 0);
    ASSERT_GT(footerTwips, 0);
    QTemporaryDir folder;
    const QString exported = folder.filePath(QStringLiteral("cycles.rtf"));
    // Each save of the existing template asks whether to overwrite it.
    m_messages.answer = QMessageBox::Yes;

    const auto untick = [&] { editor.cbIncH->setChecked(false); };
    const auto tick = [&] { editor.cbIncH->setChecked(true); };
    const auto save = [&] { EXPECT_TRUE(editor.SaveTemplate(QStringLiteral("Save"))); };
    const auto exportFile = [&] { EXPECT_TRUE(editor.ExportTemplate(exported)); };
    // The page set-up dialog is accepted unchanged, so the margins must come through it exactly as
    // they went in.
    const auto pageSetup = [&] {
        whenModal<QPageSetupDialog>([](QPageSetupDialog *dialog) { dialog->accept(); });
        editor.PageSetup();
    };
    const struct
    {
        const char *name;
        std::function<void()> act;
        // Whether the header height belongs in the shown top margin once the step is done. The
        // steps begin and end with the header ticked, so each cycle starts from the same state.
        bool headerIn;
    } steps[] = {
        {"untick", untick, false}, {"save unticked", save, false}, {"tick", tick, true},
        {"save ticked", save, true}, {"export", exportFile, true}, {"page set-up", pageSetup, true},
        {"untick again", untick, false}, {"tick again", tick, true},
    };
    for (int cycle = 1; cycle <= 10; ++cycle) {
        for (const auto &step : steps) {
            SCOPED_TRACE(QStringLiteral("cycle %1, %2").arg(cycle).arg(QLatin1String(step.name)).toStdString());
            step.act();
            EXPECT_EQ(editor.TemplatePage().marginTop, 1440 + (step.headerIn ? headerTwips : 0));
            EXPECT_EQ(editor.TemplatePage().marginBottom, 1440 + footerTwips) << "the footer box stays ticked";
            // Read after every step, including those that write nothing, so a step that saved a
            // margin with a design height in it is caught at once. The left and right margins of
            // 720 have to stay as seeded too.
            const std::array<int, 4> stored = storedMargins(storedBody(10));
            EXPECT_EQ(stored, (std::array<int, 4>{1440, 1440, 720, 720}));
        }
    }
    // The file is read by a lambda called on the spot. An empty body or a file that does not open
    // gives no bytes, storedMargins() then returns -1, and the comparison with 1440 fails.
    EXPECT_EQ(storedMargins(editor.BodyS.isEmpty() ? QByteArray() : [&] {
                  QFile file(exported);
                  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
              }())[0],
              1440)
        << "the exported file holds the stored margins";
}

// Each row runs one refusal in a fresh editor and lists the exact questions and informations it
// may raise. After each of them the seeded template must still be the single row, with its body
// unchanged.
TEST_F(DocTempEditorTest, the_name_overwrite_and_close_questions_stop_what_they_are_answered_no_or_cancel)
{
    seedTemplate(10, QStringLiteral("Existing"), letterRtf(), "F", designOf(QStringLiteral("H"), 4));
    const struct
    {
        const char *name;
        std::function<void(TfmDocTempEdt &)> act;
        QStringList questions;
        QStringList informations;
    } cases[] = {
        {"a blank name",
         [](TfmDocTempEdt &editor) {
             // Three spaces count as no name: the user is told so, nothing is saved and the
             // template stays new.
             answerName(QStringLiteral("   "));
             EXPECT_FALSE(editor.SaveTemplate(QStringLiteral("Save")));
             EXPECT_TRUE(editor.IsNew);
         },
         {},
         {QStringLiteral("Invalid Template Name.")}},
        {"the name box cancelled",
         [](TfmDocTempEdt &editor) {
             // Cancelling the box raises no message at all, in contrast to the blank name above.
             answerName(QStringLiteral("Kept"), false);
             EXPECT_FALSE(editor.SaveTemplate(QStringLiteral("Save As"), true));
         },
         {},
         {}},
        {"an existing template not overwritten",
         [this](TfmDocTempEdt &editor) {
             // The second "Existing" in the expected question is the title of the seeded template.
             // After No the edit is kept and stays marked as unsaved.
             loadTemplate(editor, 10);
             QTest::keyClicks(editor.rtTemplate, QStringLiteral("changed "));
             m_messages.answer = QMessageBox::No;
             EXPECT_FALSE(editor.SaveTemplate(QStringLiteral("Save")));
             EXPECT_TRUE(editor.TemplateEdited);
         },
         {QStringLiteral("Overwrite Existing  Existing?")},
         {}},
        {"closing an edited template cancelled",
         [this](TfmDocTempEdt &editor) {
             QTest::keyClicks(editor.rtTemplate, QStringLiteral("typed"));
             // Cancel must stop the close itself, so the window stays open with the typed text
             // still in it.
             m_messages.answer = QMessageBox::Cancel;
             editor.close();
             EXPECT_TRUE(editor.isVisible());
             EXPECT_EQ(editor.rtTemplate->toPlainText(), QStringLiteral("typed"));
         },
         {QStringLiteral("Template edited. Save Changes?")},
         {}},
    };
    for (const auto &row : cases) {
        SCOPED_TRACE(row.name);
        m_messages.questions.clear();
        m_messages.informations.clear();
        // Set back for each row, because a row may leave No or Cancel behind for the next one.
        m_messages.answer = QMessageBox::Yes;
        TfmDocTempEdt &editor = open();
        row.act(editor);
        EXPECT_EQ(m_messages.questions, row.questions);
        EXPECT_EQ(m_messages.informations, row.informations);
        EXPECT_EQ(value(QStringLiteral("select count(*) from DOCTEMPLATES")).toInt(), 1);
        EXPECT_EQ(storedBody(10), letterRtf()) << "nothing was written";
        // The next open() or the tear-down destroys this editor, and it should not go while still
        // marked as unsaved.
        editor.TemplateEdited = false;
    }
}

// Writes a template to a file, empties the editor and reads the file back. Unlike a save to the
// table, an export keeps the display names of the fields.
TEST_F(DocTempEditorTest, an_exported_template_imports_with_the_same_text_and_fields)
{
    TfmDocTempEdt &editor = open();
    QTest::keyClicks(editor.rtTemplate, QStringLiteral("Hello "));
    editor.InsertField(QStringLiteral("Traveler/Contact Last Name"));
    // The ü lies outside ASCII, so the text also checks how accented letters are written and read.
    editor.rtTemplate->insertPlainText(QStringLiteral(", see you in Zürich"));
    // Taken before the export as the reference for the text after the import.
    const QString shown = editor.rtTemplate->toPlainText();
    QTemporaryDir folder;
    const QString fileName = folder.filePath(QStringLiteral("Welcome.rtf"));
    ASSERT_TRUE(editor.ExportTemplate(fileName));
    QFile file(fileName);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray rtf = file.readAll();
    EXPECT_TRUE(rtf.toLower().contains("\\'abtraveler/contact last name\\'bb")) << "exported with the display names";

    // No drops the edited text and lets NewTemplate() go on, so the import below starts from an
    // empty page.
    m_messages.answer = QMessageBox::No;
    editor.NewTemplate();
    EXPECT_EQ(m_messages.questions, QStringList{QStringLiteral("Template edited. Save Changes?")});
    EXPECT_TRUE(editor.rtTemplate->toPlainText().isEmpty());
    ASSERT_TRUE(editor.ImportTemplate(fileName));
    EXPECT_EQ(editor.rtTemplate->toPlainText(), shown);
    // Imported text exists only in the editor until it is saved, so the template has to count as
    // edited.
    EXPECT_TRUE(editor.TemplateEdited);
    EXPECT_TRUE(m_messages.errors.isEmpty()) << m_messages.errors.join(u'\n').toStdString();

    // From here on a second program reads the exported file, as a check that does not depend on
    // the editor's own reader. Without soffice the test is reported as skipped, although the
    // checks above have already run.
    const QString soffice = QStandardPaths::findExecutable(QStringLiteral("soffice"));
    if (soffice.isEmpty())
        GTEST_SKIP() << "soffice is not installed";
    QProcess convert;
    convert.start(soffice, {QStringLiteral("--headless"), QStringLiteral("--convert-to"), QStringLiteral("txt:Text (encoded):UTF8"),
                            QStringLiteral("--outdir"), folder.path(), fileName});
    // Allows up to two minutes, since an office suite can be slow to start. The result takes the
    // base name of the input, so Welcome.rtf becomes Welcome.txt in the same folder.
    ASSERT_TRUE(convert.waitForFinished(120000));
    QFile text(folder.filePath(QStringLiteral("Welcome.txt")));
    ASSERT_TRUE(text.open(QIODevice::ReadOnly));
    EXPECT_TRUE(QString::fromUtf8(text.readAll()).contains(QStringLiteral("«Traveler/Contact Last Name»")));
}

// Three files that fail for different reasons must each give one error and leave both the text and
// the edited flag alone.
TEST_F(DocTempEditorTest, an_import_that_is_too_large_or_not_rtf_is_refused_and_leaves_the_template_as_it_was)
{
    QTemporaryDir folder;
    // Writes a small file and, when a size is given, stretches it to that length, so a file over
    // the limit needs no buffer of that size in memory.
    const auto write = [&folder](const char *name, const QByteArray &bytes, qint64 size = -1) {
        QFile file(folder.filePath(QLatin1String(name)));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        if (size > 0)
            file.resize(size);
        return file.fileName();
    };
    // The large file begins like RTF and is one byte over the limit. The nested one opens
    // MaxGroupDepth + 5 groups inside the outer group, which is 6 levels more than the limit.
    const struct
    {
        const char *name;
        QString fileName;
    } cases[] = {
        {"oversized", write("large.rtf", "{\\rtf1 big", TfmDocTempEdt::MaxImportBytes + 1)},
        {"not rtf", write("plain.rtf", "just words")},
        {"nested too deep", write("deep.rtf", "{\\rtf1 " + QByteArray(RtfCodec::MaxGroupDepth + 5, '{'))},
    };
    TfmDocTempEdt &editor = open();
    QTest::keyClicks(editor.rtTemplate, QStringLiteral("Kept text"));
    // Typing has set the flag. It is cleared so that a refused import that marks the template as
    // edited would be noticed.
    editor.TemplateEdited = false;
    for (const auto &row : cases) {
        SCOPED_TRACE(row.name);
        m_messages.errors.clear();
        EXPECT_FALSE(editor.ImportTemplate(row.fileName));
        EXPECT_EQ(m_messages.errors.size(), 1);
        EXPECT_EQ(editor.rtTemplate->toPlainText(), QStringLiteral("Kept text"));
        EXPECT_FALSE(editor.TemplateEdited);
    }
}

// The characters take different routes through RTF: é and € have a place in code page 1252, while
// Ω has none and must be written as a Unicode escape.
TEST_F(DocTempEditorTest, accents_the_euro_a_character_outside_the_code_page_and_a_picture_survive_save_and_reload)
{
    TfmDocTempEdt &editor = open();
    const QString text = QStringLiteral("Café é€ Ωmega");
    editor.rtTemplate->insertPlainText(text);
    QTemporaryDir folder;
    const QString picture = folder.filePath(QStringLiteral("logo.png"));
    // A small plain picture is made on the spot, so the test needs no image file of its own.
    QImage logo(24, 12, QImage::Format_RGB32);
    logo.fill(Qt::darkCyan);
    ASSERT_TRUE(logo.save(picture));
    ASSERT_TRUE(WPFuncs::InsertPictureFile(editor.rtTemplate, picture));
    answerName(QStringLiteral("Accents"));
    ASSERT_TRUE(editor.SaveTemplate(QStringLiteral("Save")));
    const QByteArray body = storedBody(keyOf(QStringLiteral("Accents")));
    // Ω is U+03A9, which is 937 in decimal, the form in which RTF writes it.
    EXPECT_TRUE(body.contains("\\u937")) << "Ω goes out as \\u";

    editor.CloseTemplate();
    loadTemplate(editor, keyOf(QStringLiteral("Accents")));
    // Only the beginning is compared, because the picture follows the text and appears in the
    // plain text as a character of its own.
    EXPECT_TRUE(editor.rtTemplate->toPlainText().startsWith(text)) << editor.rtTemplate->toPlainText().toStdString();
    EXPECT_TRUE(holdsPicture(*editor.rtTemplate->document()));
}

// A design that cannot be read must not be replaced by an empty one on the next save, as that
// would destroy the stored bytes.
TEST_F(DocTempEditorTest, a_damaged_stored_header_is_reported_and_written_back_as_it_was_not_as_an_empty_design)
{
    // Five bytes that do not load as a design. The report header and the footer in the same row
    // are intact.
    const QByteArray damaged = QByteArray::fromHex("0102030405");
    seedTemplate(10, QStringLiteral("Damaged"), letterRtf(), "T", damaged);
    TfmDocTempEdt &editor = open();
    loadTemplate(editor, 10);
    // One message, for the one design that failed.
    EXPECT_EQ(m_messages.informations,
              QStringList{QStringLiteral("Error loading Header. Please check for empty text and images.")});
    EXPECT_TRUE(editor.Designs().IsDamaged(TemplateDesigns::PageHeader));
    EXPECT_EQ(editor.cbIncH->text(), QStringLiteral("Include Template Header")) << "the template keeps its own designs";
    EXPECT_EQ(editor.TemplatePage().marginTop, 1440 + editor.Designs().HeaderTwips());

    // Save As copies the own designs into the new template's row: the damaged one byte for byte.
    answerName(QStringLiteral("Copy"));
    ASSERT_TRUE(editor.SaveTemplate(QStringLiteral("Save As"), true));
    const qint64 copy = keyOf(QStringLiteral("Copy"));
    EXPECT_EQ(value(QStringLiteral("select HEADER from REPORTHEADERFOOTER where DOCTEMP_LINKNO = %1").arg(copy)).toByteArray(),
              damaged);
    // The row of the source template must be untouched as well.
    EXPECT_EQ(value(QStringLiteral("select HEADER from REPORTHEADERFOOTER where DOCTEMP_LINKNO = 10")).toByteArray(), damaged);
    // The page indicator seeded as 2 goes along with the copied designs.
    EXPECT_EQ(value(QStringLiteral("select HEADERPAGEIND from REPORTHEADERFOOTER where DOCTEMP_LINKNO = %1").arg(copy)).toInt(), 2);
}

// A template can still be loaded and read here, but no command may write it.
TEST_F(DocTempEditorTest, a_synchronised_copy_gets_a_read_only_editor_that_saves_nothing_and_asks_nothing)
{
    seedTemplate(10, QStringLiteral("Masters"), letterRtf(), "F", designOf(QStringLiteral("H"), 4));
    TfmDocTempEdt &editor = open(true);
    EXPECT_TRUE(editor.ReadOnlyMode());
    EXPECT_TRUE(editor.rtTemplate->isReadOnly());
    for (QAction *command : {editor.New1, editor.Save1, editor.SaveAs1, editor.Delete1, editor.Import1})
        EXPECT_FALSE(command->isEnabled()) << command->objectName().toStdString();
    // Loading an existing template enables Delete in an ordinary editor; here it has to stay
    // disabled.
    loadTemplate(editor, 10);
    EXPECT_FALSE(editor.Delete1->isEnabled());
    // Set by hand, because this is the state in which an ordinary editor would ask on save and on
    // close.
    editor.TemplateEdited = true;
    EXPECT_FALSE(editor.SaveTemplate(QStringLiteral("Save")));
    editor.close();
    EXPECT_FALSE(editor.isVisible());
    EXPECT_TRUE(m_messages.questions.isEmpty());
    EXPECT_EQ(storedBody(10), letterRtf());
}

// Checks three things around the text: the spelling commands, the list of fields and the search.
TEST_F(DocTempEditorTest, the_field_list_offers_display_names_without_salutations_or_email_aliases_and_find_next_reports_the_end)
{
    TfmDocTempEdt &editor = open();
    // The sources say that spell checking is not allowed. The menu entry is then disabled, while
    // the tool bars have no such button at all.
    EXPECT_FALSE(editor.SpellChecker1->isEnabled()) << "the login may not check spelling";
    EXPECT_EQ(editor.WPToolBar1->findChild<QAction *>(QStringLiteral("SpellCheckButton")), nullptr);
    EXPECT_EQ(editor.WPToolBar2->findChild<QAction *>(QStringLiteral("SpellCheckButton")), nullptr);
    QStringList offered;
    for (int i = 0; i < editor.lbDocTemp->count(); ++i)
        offered << editor.lbDocTemp->item(i)->text();
    EXPECT_TRUE(offered.contains(QStringLiteral("Traveler/Contact Last Name")));
    for (const char *absent : {"Full Name", "Courtesy Last Name", "Email", "Primary Agent Email"})
        EXPECT_FALSE(offered.contains(QLatin1String(absent))) << absent;
    // The same button opens the list and closes it again.
    editor.bInsFields->click();
    EXPECT_TRUE(editor.lbDocTemp->isVisible());
    editor.bInsFields->click();
    EXPECT_FALSE(editor.lbDocTemp->isVisible());

    editor.rtTemplate->insertPlainText(QStringLiteral("one two one"));
    // Inserting leaves the cursor at the end of the text, where a search forward would find
    // nothing.
    editor.rtTemplate->moveCursor(QTextCursor::Start);
    editor.LastFind = QStringLiteral("one");
    // "one two one" holds two matches, at positions 0 and 8. The third search has to report the
    // end and not start again from the top.
    for (const bool found : {true, true, false}) {
        m_messages.informations.clear();
        editor.FindNext1->trigger();
        EXPECT_EQ(m_messages.informations.isEmpty(), found);
    }
    EXPECT_EQ(m_messages.informations, QStringList{QStringLiteral("Text not found.")});
}

// A template whose own designs are all empty has no designs of its own any more, so the agency's
// take over in the editor at once and in the table with the next save.
TEST_F(DocTempEditorTest, emptying_every_own_design_goes_back_to_the_agencys_designs_and_the_next_save_deletes_the_own_row)
{
    seedTemplate(10, QStringLiteral("Own"), letterRtf(), "T", designOf(QStringLiteral("Header"), 20));
    TfmDocTempEdt &editor = open();
    loadTemplate(editor, 10);
    ASSERT_EQ(editor.cbIncH->text(), QStringLiteral("Include Template Header"));
    // Set inside the dialog handler and checked afterwards, so the test also fails if the dialog
    // did not open.
    bool emptied = false;
    whenModal<TfmDocTempHeaderFooter>([&emptied](TfmDocTempHeaderFooter *dialog) {
        // The user selects each element and presses Delete.
        for (int design = 0; design < TfmBasePageSetup::DesignCount; ++design) {
            dialog->PageControl1->setCurrentIndex(design);
            TSectionDesigner &designer = *dialog->Designer(TfmBasePageSetup::Design(design))->Designer();
            // A limit of five tries keeps the loop from running forever if a deletion has no
            // effect; a seeded design holds one element at most.
            for (int tries = 0; tries < 5 && designer.Section().GetSDControlCount() > 0; ++tries) {
                const QList<QWidget *> views = designer.findChildren<QWidget *>();
                for (QWidget *view : views) {
                    // The element views are found by their class name, so the test does not need
                    // their type. Clicking the first visible one selects it, and the Delete key
                    // then goes to the designer.
                    if (view->inherits("SectionElementView") && view->isVisible()) {
                        QTest::mouseClick(view, Qt::LeftButton, {}, view->rect().center());
                        break;
                    }
                }
                QTest::keyClick(&designer, Qt::Key_Delete);
            }
        }
        // Starts as true and stays so only if each of the designs is empty.
        emptied = true;
        for (int design = 0; design < TfmBasePageSetup::DesignCount; ++design)
            emptied = emptied && dialog->Designer(TfmBasePageSetup::Design(design))->ElementCount() == 0;
        dialog->bOK->click();
    });
    editor.EditHeaderFooter();
    ASSERT_TRUE(emptied);
    EXPECT_EQ(editor.cbIncH->text(), QStringLiteral("Include Global Header"));
    EXPECT_TRUE(editor.UseGlobalHeaderFooter);
    // The agency's page header (a text 4 pixels down) is what the margin makes room for now.
    EXPECT_EQ(editor.TemplatePage().marginTop, 1440 + editor.Designs().HeaderTwips());
    // Without this the margin check above would also hold for a height of 0, that is, with no
    // agency header at all.
    EXPECT_GT(editor.Designs().HeaderTwips(), 0);

    m_messages.answer = QMessageBox::Yes;
    ASSERT_TRUE(editor.SaveTemplate(QStringLiteral("Save")));
    // The own row must be gone, not merely emptied.
    EXPECT_EQ(value(QStringLiteral("select count(*) from REPORTHEADERFOOTER where DOCTEMP_LINKNO = 10")).toInt(), 0);
    EXPECT_EQ(storedMargins(storedBody(10))[0], 1440);
}

// The server refuses while the editor is already open with an edited template. The text, the
// margin and the rows must survive each refusal, so that the same editor can save later.
TEST_F(DocTempEditorTest, a_save_or_delete_the_server_refuses_says_why_keeps_the_editor_and_succeeds_once_allowed)
{
    seedTemplate(10, QStringLiteral("Refused"), letterRtf(), "T", designOf(QStringLiteral("Header"), 20));
    TfmDocTempEdt &editor = open();
    loadTemplate(editor, 10);
    const int shownTop = editor.TemplatePage().marginTop;
    QTest::keyClicks(editor.rtTemplate, QStringLiteral("Edited "));
    const QString typed = editor.rtTemplate->toPlainText();
    // Withdrawn in the session that is already connected, so the refusal comes when the command
    // runs and not when the editor opens.
    m_session->KSUserPermissions().SetMenuItemDisabled(TdmDocTemplatesServer::DocTemplatesMenuItem, true);
    m_messages.answer = QMessageBox::Yes;
    // Each row holds a command and the reason expected from the server. DeleteTemplate() gives no
    // result to use here, so its row returns false itself, and the error and the row counts are
    // what prove the refusal.
    const struct
    {
        const char *name;
        std::function<bool()> act;
        const char *reason;
    } refused[] = {
        {"save", [&] { return editor.SaveTemplate(QStringLiteral("Save")); }, "No permission to insert/update document templates."},
        {"save as", [&] {
             answerName(QStringLiteral("Second"));
             return editor.SaveTemplate(QStringLiteral("Save As"), true);
         }, "No permission to insert/update document templates."},
        {"delete", [&] { editor.DeleteTemplate(); return false; }, "No permission to delete document templates."},
    };
    for (const auto &row : refused) {
        SCOPED_TRACE(row.name);
        m_messages.errors.clear();
        EXPECT_FALSE(row.act());
        // One error for each command. A refused delete carries the same "Error Saving" prefix as a
        // refused save.
        ASSERT_EQ(m_messages.errors.size(), 1);
        EXPECT_TRUE(m_messages.errors.first().startsWith(QStringLiteral("Error Saving Document Template: ")))
            << m_messages.errors.first().toStdString();
        EXPECT_TRUE(m_messages.errors.first().contains(QLatin1String(row.reason)));
        EXPECT_EQ(editor.rtTemplate->toPlainText(), typed);
        // A save takes the design heights out of the margin for the stored body, so a failed one
        // has to put them back.
        EXPECT_EQ(editor.TemplatePage().marginTop, shownTop) << "the heights are back in the margin";
        EXPECT_EQ(value(QStringLiteral("select count(*) from DOCTEMPLATES")).toInt(), 1);
        EXPECT_EQ(storedBody(10), letterRtf());
    }

    // Allowed again, the same template is saved once, under its own key.
    m_session->KSUserPermissions().SetMenuItemDisabled(TdmDocTemplatesServer::DocTemplatesMenuItem, false);
    ASSERT_TRUE(editor.SaveTemplate(QStringLiteral("Save")));
    EXPECT_EQ(value(QStringLiteral("select count(*) from DOCTEMPLATES")).toInt(), 1);
    // Neither the refused Save As nor the later save may have left a second design row behind.
    EXPECT_EQ(value(QStringLiteral("select count(*) from REPORTHEADERFOOTER")).toInt(), 1);
    EXPECT_TRUE(storedBody(10).contains("Edited"));

    // The commands above have recorded their own questions, and only the one for the deletion
    // matters now.
    m_messages.questions.clear();
    editor.DeleteTemplate();
    EXPECT_EQ(m_messages.questions, QStringList{QStringLiteral("Delete Refused?")});
    EXPECT_EQ(value(QStringLiteral("select count(*) from DOCTEMPLATES")).toInt(), 0);
    EXPECT_EQ(value(QStringLiteral("select count(*) from REPORTHEADERFOOTER")).toInt(), 0) << "its own row went with it";
    // After the deletion the editor holds a new, empty template and not the text of the deleted
    // one.
    EXPECT_TRUE(editor.IsNew);
    EXPECT_TRUE(editor.rtTemplate->toPlainText().isEmpty());
}

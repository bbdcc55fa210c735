/*
 * Drives the document editor, its preview and its printing as a user would, on files made for each
 * test. The fixture installs its own editor sources and print dialogs for the whole process,
 * writes an RTF file to a temporary folder, and opens one editor at a time on it. Results are read
 * back from what the editor produces: PDF pages through pdftotext, saved files, attachment rows
 * and recorded messages. Modal windows block the call that opens them, so their handlers are set
 * with whenModal before the command is given. A last test runs without the fixture and opens the
 * editor through the features' registrations.
 */
#include "features/documents/ui/documenteditorsources.h"
#include "features/documents/ui/documentswindowsregistration.h"
#include "ui/documentpages.h"
#include "features/documents/ui/tfmbasedoceditor.h"
#include "features/documents/ui/tfmbasedocpreview.h"
#include "itineraryfixture.h"

#include "features/profiles/client/attachmentfiles.h"
#include "features/reports/client/reportemailform.h"
#include "features/reports/ui/printsetupdialogsofreports.h"
#include "features/reports/ui/reportswindowsregistration.h"
#include "features/reports/ui/tfmprintsetup.h"
#include "features/templates/client/sections/sectionmodel.h"
#include "features/templates/client/sections/tsdtext.h"
#include "features/templates/ui/templateswindowsregistration.h"
#include "platform/desktopopen.h"
#include "render/pagesectionmaker.h"
#include "shell/modaldriver.h"
#include "ui/desktopfeatures.h"
#include "ui/recordingmessagepresenter.h"

#include <QAction>
#include <QCheckBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QPrintPreviewWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QRandomGenerator>
#include <QSpinBox>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextEdit>
#include <QToolButton>

namespace {

/// The text of each page of a PDF, as pdftotext reads it.
QStringList pdfPageTexts(const QString &fileName)
{
    // Needs pdftotext on the path; "-" sends the text to standard output, where a form feed ends
    // each page.
    QProcess process;
    process.start(QStringLiteral("pdftotext"), {QStringLiteral("-raw"), fileName, QStringLiteral("-")});
    EXPECT_TRUE(process.waitForFinished(60000));
    QStringList pages = QString::fromUtf8(process.readAllStandardOutput()).split(u'\f');
    // Splitting "one\ftwo\f" gives "one", "two" and an empty rest, and that rest is not a page.
    // One entry at most is dropped, so a blank last page of the PDF still counts.
    if (!pages.isEmpty() && pages.last().trimmed().isEmpty())
        pages.removeLast();
    return pages;
}

/// An RTF document of `lines` numbered lines with two forced page breaks and blank lines at the end.
QByteArray numberedDocument(int lines)
{
    QTextDocument document;
    QTextCursor cursor(&document);
    QTextCharFormat times;
    times.setFontFamilies({QStringLiteral("Times New Roman")});
    times.setFontPointSize(12);
    for (int i = 1; i <= lines; ++i) {
        if (i > 1) {
            QTextBlockFormat block;
            if (i == 5 || i == 6)
                block.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
            cursor.insertBlock(block);
        }
        cursor.insertText(QStringLiteral("Itinerary line %1").arg(i), times);
    }
    // Three more blocks follow the last line, the final one holding spaces only. The file thus has
    // the given number of lines plus three, and the editor should keep just the given number.
    for (int i = 0; i < 3; ++i)
        cursor.insertBlock();
    cursor.insertText(QStringLiteral("   "));
    // Sizes are in twips, 1440 to the inch: a page of 8.5 by 11 inches with 2 inch margins, far
    // from the ones the request asks for, so a margin wrongly taken from the file would show.
    const RtfCodec::PageLayout stored{12240, 15840, 2880, 2880, 2880, 2880}; // margins the set-up replaces
    return RtfCodec::write(document, &stored);
}

/// Four text designs: a page header, a page footer, a report header and a report footer.
std::array<QByteArray, 4> designs()
{
    // The bytes are UTF-8 for the marks around a field name. Literals are split after the escape
    // because a hex escape goes on as long as hex digits follow, and the B of "Branch" is one. The
    // page header has two lines and the other designs one, which the margin test counts on.
    return {QByteArray("PAGE HEADER \xc2\xab" "Branch Name\xc2\xbb\nline two"), QByteArray("PAGE FOOTER page \xc2\xab" "Page No.\xc2\xbb"),
            QByteArray("REPORT HEADER for \xc2\xab" "Login Agent\xc2\xbb"),
            QByteArray("REPORT FOOTER card \xc2\xab" "Res Card  Number\xc2\xbb")};
}

} // namespace

// Opens editors on temporary files with known branch, agent and record values, so that merged
// texts can be predicted: branch 3 prints as "Harbour Branch 3", the record as 4711 and the login
// agent as "Mia Travis".
class DocumentEditorTest : public ItineraryFixture
{
protected:
    void SetUp() override
    {
        ItineraryFixture::SetUp();
        ASSERT_TRUE(dir.isValid());
        // Reads the member each time it is called, so a test can grant the right between two
        // editors.
        sources.mayViewInWord = [this] { return mayView; };
        sources.agentName = [] { return QStringLiteral("Di Seller"); };
        // Builds the branch row in memory, so the merge fields need no branch record in the
        // database.
        sources.loadBranch = [](qint64 branchNo, DataSet &branch) {
            FieldDefs defs;
            defs.add(QStringLiteral("NAME"), ftString, 40);
            defs.add(QStringLiteral("MISC1"), ftString, 40);
            branch.setFieldDefs(defs);
            branch.createDataSet();
            branch.append();
            branch.fieldByName(QStringLiteral("NAME")).setAsString(QStringLiteral("Harbour Branch %1").arg(branchNo));
            branch.fieldByName(QStringLiteral("MISC1")).setAsString(QStringLiteral("VAT-77"));
            branch.post();
        };
        // The editor finds its sources and print dialogs through process-wide pointers. Both now
        // point to members of this fixture, so they have to be taken back in TearDown.
        DocumentEditorSources::SetCurrent(&sources);
        previousDialogs = PrintSetupDialogs::SetInstance(&printSetup);
    }

    void TearDown() override
    {
        // The editor goes first, while its sources are still installed and the temporary folder
        // still exists, since closing it also deletes files. After that the pointers to this
        // fixture's members are withdrawn.
        editorWindow.reset();
        PrintSetupDialogs::SetInstance(previousDialogs);
        DocumentEditorSources::SetCurrent(nullptr);
        ItineraryFixture::TearDown();
    }

    QString writeFile(const QString &name, const QByteArray &bytes)
    {
        QFile file(dir.filePath(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        // The bytes are flushed when the QFile goes out of scope at the return, so the caller can
        // open the path at once.
        return file.fileName();
    }

    /// The editor on a new copy of `rtf`, opened as the res card window opens it, and shown.
    TfmBaseDocEditor &open(const QByteArray &rtf, std::array<QByteArray, 4> sections = designs(), int headerInd = 1,
                           int footerInd = 0, bool global = false)
    {
        DocumentEditorRequest request;
        // Each editor gets its own file name, because the editor owns the file it is opened on and
        // deletes it at the end.
        request.fileName = writeFile(QStringLiteral("RTF%1.rtf").arg(++files), rtf);
        request.caption = QStringLiteral("Itinerary No Pricing");
        request.recordNo = 4711;
        request.branchNo = 3;
        request.designs = std::move(sections);
        request.headerPageInd = headerInd;
        request.footerPageInd = footerInd;
        request.useGlobalHeaderFooter = global;
        // Inches in the order left, top, right, bottom. In twips they are 1080, 864, 720 and 792,
        // the numbers the margin checks expect.
        request.margins = {0.75, 0.6, 0.5, 0.55};
        request.loginAgent.AgentName = QStringLiteral("Mia Travis");
        // A second call destroys the editor of the first, so a reference returned earlier must not
        // be used after it.
        editorWindow = std::make_unique<TfmBaseDocEditor>();
        editorWindow->SetUp(request);
        editorWindow->show();
        return *editorWindow;
    }

    /// Prints through the "Print" dialog into a PDF with `choose` setting the dialog; the PDF's page texts.
    QStringList printed(TfmBaseDocEditor &editor, const std::function<void(TfmPrintSetup *)> &choose)
    {
        const QString output = dir.filePath(QStringLiteral("printed%1.pdf").arg(++files));
        editor.Printer().setOutputFormat(QPrinter::PdfFormat);
        editor.Printer().setOutputFileName(output);
        // The handler is set before the click, because the click does not return until the dialog
        // has closed. It makes the choice and then presses OK; the PDF is complete when the click
        // returns.
        whenModal<TfmPrintSetup>([choose](TfmPrintSetup *dialog) {
            choose(dialog);
            dialog->bOK->click();
        });
        editor.sbPrint->click();
        return pdfPageTexts(output);
    }

    // Holds the files that the tests write and is removed together with the fixture.
    QTemporaryDir dir;
    DocumentEditorSources sources;
    bool mayView = false;
    PrintSetupDialogsOfReports printSetup;
    // The dialogs that were installed before the test, put back in TearDown.
    PrintSetupDialogs *previousDialogs = nullptr;
    std::unique_ptr<TfmBaseDocEditor> editorWindow;
    // Numbers the RTF files and the printed PDFs alike, so no name is used twice within a test.
    int files = 0;
};

TEST_F(DocumentEditorTest, designs_check_the_include_boxes_and_their_room_joins_the_margins)
{
    TfmBaseDocEditor &editor = open(numberedDocument(3));
    EXPECT_EQ(editor.windowTitle(), QStringLiteral("Itinerary No Pricing"));
    EXPECT_EQ(editor.cbIncH->text(), QStringLiteral("Include Branch Header"));
    EXPECT_EQ(editor.cbIncF->text(), QStringLiteral("Include Branch Footer"));
    EXPECT_TRUE(editor.cbIncH->isChecked());
    EXPECT_TRUE(editor.IncludeGlobalHeader1->isChecked());
    EXPECT_TRUE(editor.cbIncF->isChecked());
    // Each part is cut to whole twips on its own and then added. Computing three lines in one go
    // could differ by a twip.
    const int lineTwips = int(TextPageSection::LineHeight * 1440);
    const int header = int(2 * TextPageSection::LineHeight * 1440) + lineTwips; // two lines plus the report header
    EXPECT_EQ(editor.HeaderSpace(), header);
    EXPECT_EQ(editor.Page().marginTop, 864 + header) << "0.6 inch plus the header room; the file's own margin is not taken";
    // 0.55 inch is 792 twips, and the page footer and report footer add one line each.
    EXPECT_EQ(editor.Page().marginBottom, 792 + 2 * lineTwips);
    EXPECT_EQ(editor.Page().marginLeft, 1080);

    // The check box and the menu item are two views of one choice, so the test switches it off
    // with one and on again with the other. Switching it off gives back the room of the report
    // header too, leaving exactly 0.6 inch.
    editor.cbIncH->click();
    EXPECT_FALSE(editor.IncludeGlobalHeader1->isChecked());
    EXPECT_EQ(editor.Page().marginTop, 864);
    editor.IncludeGlobalHeader1->trigger();
    EXPECT_TRUE(editor.cbIncH->isChecked());
    EXPECT_EQ(editor.Page().marginTop, 864 + header);

    // Saved without the room, the file reloads with the same margins.
    const QString saved = dir.filePath(QStringLiteral("saved.rtf"));
    editor.SaveDocumentTo(saved);
    QFile file(saved);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    QTextDocument back;
    RtfCodec::PageLayout page;
    RtfCodec::read(file.readAll(), &back, &page);
    // The file holds the plain margins. Were the header room saved with them, each further load
    // and save would push the text lower.
    EXPECT_EQ(page.marginTop, 864);
    EXPECT_EQ(page.marginBottom, 792);
    EXPECT_EQ(back.toPlainText(), editor.rtDocument->toPlainText());
}

TEST_F(DocumentEditorTest, without_designs_the_boxes_stay_unchecked_and_the_margins_exact)
{
    // Empty designs leave nothing to include, so no room is added. The last argument chooses the
    // global captions in place of the branch ones.
    TfmBaseDocEditor &global = open(numberedDocument(3), {}, 1, 0, true);
    EXPECT_EQ(global.cbIncH->text(), QStringLiteral("Include Global Header"));
    EXPECT_EQ(global.cbIncF->text(), QStringLiteral("Include Global Footer"));
    EXPECT_FALSE(global.cbIncH->isChecked());
    EXPECT_FALSE(global.cbIncF->isChecked());
    // The layout lists width, height, left, right, top and bottom, while the request gives left,
    // top, right and bottom. 0.75, 0.5, 0.6 and 0.55 inch become 1080, 720, 864 and 792.
    EXPECT_EQ(global.Page(), (RtfCodec::PageLayout{12240, 15840, 1080, 720, 864, 792}));
}

TEST_F(DocumentEditorTest, loading_drops_page_breaks_and_trailing_blank_lines_and_shows_text_in_courier)
{
    TfmBaseDocEditor &editor = open(numberedDocument(8));
    const QTextDocument &document = *editor.rtDocument->document();
    // The file has eleven blocks: eight lines and three blank ones at the end.
    EXPECT_EQ(document.blockCount(), 8);
    EXPECT_EQ(document.lastBlock().text(), QStringLiteral("Itinerary line 8"));
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        // The policy is a set of flags, so the one bit is tested and not the whole value.
        EXPECT_FALSE(block.blockFormat().pageBreakPolicy() & QTextFormat::PageBreak_AlwaysBefore) << block.text().toStdString();
    }
    // Taking out breaks and blank lines changes the document, yet it must not count as a user's
    // edit, or closing an untouched itinerary would ask about saving.
    EXPECT_FALSE(editor.IsEdited);
    EXPECT_FALSE(editor.IsNew);
    EXPECT_EQ(editor.rtDocument->textCursor().position(), 0);

    DocumentEditorRequest request;
    // A text file takes another path from the RTF ones: its line ends are CR LF, its last line is
    // empty, and the two blanks after "Day 1" must survive because plain text sets its columns
    // with blanks.
    request.fileName = writeFile(QStringLiteral("TXT.txt"), "Trip Itinerary\r\nDay 1  Nassau\r\n\r\n");
    request.isTextFormat = true;
    request.caption = QStringLiteral("Itinerary No Pricing");
    TfmBaseDocEditor text;
    text.SetUp(request);
    text.show();
    EXPECT_EQ(text.rtDocument->toPlainText(), QStringLiteral("Trip Itinerary\nDay 1  Nassau"));
    QTextCursor cursor(text.rtDocument->document());
    // charFormat() describes the character before the cursor, so a position inside the first word
    // reads the format of the text itself.
    cursor.setPosition(3);
    EXPECT_EQ(cursor.charFormat().fontFamilies().toStringList(), QStringList{QStringLiteral("Courier New")});
    EXPECT_EQ(cursor.charFormat().fontPointSize(), 12);
}

TEST_F(DocumentEditorTest, the_pdf_draws_each_design_on_its_pages_with_the_page_numbers)
{
    // 110 lines fill three pages. The default arguments put the page header on the first page only
    // and the page footer on every page.
    TfmBaseDocEditor &editor = open(numberedDocument(110));
    const QString pdf = dir.filePath(QStringLiteral("three.pdf"));
    editor.ExportPdf(pdf);
    const QStringList pages = pdfPageTexts(pdf);
    ASSERT_EQ(pages.size(), 3);
    EXPECT_EQ(editor.PageCount, 3);
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i + 1);
        const QString &page = pages.at(i);
        // Comparing two booleans checks both sides at once: the text has to be on the page named
        // and missing from the others.
        EXPECT_EQ(page.contains(QStringLiteral("PAGE HEADER Harbour Branch 3")), i == 0) << "header on page 1 only";
        EXPECT_EQ(page.contains(QStringLiteral("REPORT HEADER for Mia Travis")), i == 0);
        EXPECT_TRUE(page.contains(QStringLiteral("PAGE FOOTER page %1").arg(i + 1))) << page.toStdString();
        // The report footer belongs to the last page, index 2, and shows the request's record
        // number.
        EXPECT_EQ(page.contains(QStringLiteral("REPORT FOOTER card 4711")), i == 2);
    }
    EXPECT_TRUE(pages.at(0).contains(QStringLiteral("Itinerary line 1")));
    EXPECT_TRUE(pages.at(2).contains(QStringLiteral("Itinerary line 110")));

    // Only the footer included: the page numbers stay.
    editor.cbIncH->click();
    editor.ExportPdf(pdf);
    const QStringList footers = pdfPageTexts(pdf);
    ASSERT_GE(footers.size(), 3);
    EXPECT_FALSE(footers.at(0).contains(QStringLiteral("PAGE HEADER")));
    EXPECT_TRUE(footers.at(1).contains(QStringLiteral("PAGE FOOTER page 2")));
}

namespace {

/// A design of one text element, "Welcome to «Branch Name»", as the section designer saves it.
std::unique_ptr<SectionModel> welcomeDesign()
{
    auto design = std::make_unique<SectionModel>();
    // AddElement() returns the base type; the cast relies on ctText making a TSDText.
    auto &text = static_cast<TSDText &>(design->AddElement(ctText));
    text.Caption = QStringLiteral("Welcome to \u00AB" "Branch Name\u00BB");
    text.Left = 48;
    text.Top = 4;
    text.Width = 400;
    text.Height = 20;
    design->DesignScreenWidth = 1280;
    design->DesignScreenHeight = 800;
    return design;
}

} // namespace

TEST_F(DocumentEditorTest, designed_headers_print_their_merged_text_and_plain_text_headers_their_lines)
{
    // The program's registration installs the designed sections behind the editor's section hook.
    RegisterTemplatesWindows();
    ASSERT_NE(PageSectionMaker::Instance(), nullptr);
    // The sources are installed by pointer, so a hook set here, after SetUp, is still seen by the
    // editors opened below.
    sources.makeSection = PageSectionMaker::Hook({QStringLiteral("Primary Agent Logo")});
    // The fixture's loader is copied before it is replaced. Calling the member from inside the new
    // function would call the new function again without end.
    const auto loadBranch = sources.loadBranch;
    sources.loadBranch = [loadBranch](qint64 branchNo, DataSet &branch) {
        loadBranch(branchNo, branch);
        branch.edit();
        branch.fieldByName(QStringLiteral("NAME")).setAsString(QStringLiteral("Harbour Office"));
        branch.post();
    };
    // One header text is tried in several stored forms, a current design, its older text form and
    // plain text, to show that the editor tells them apart by content. The last case is a design
    // with no elements.
    const struct
    {
        const char *name;
        QByteArray header;
        QString printed;
    } cases[] = {
        {"saved design", welcomeDesign()->SaveToBytes(), QStringLiteral("Welcome to Harbour Office")},
        {"older text form of a design", welcomeDesign()->Legacy_SaveToStrings().join(QStringLiteral("\r\n")).toLatin1(),
         QStringLiteral("Welcome to Harbour Office")},
        {"plain text", designs()[0], QStringLiteral("PAGE HEADER Harbour Office")},
        {"design left empty", SectionModel().SaveToBytes(), QString()},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        std::array<QByteArray, 4> sections = designs();
        // Only the page header changes, so the footer check below proves that designed and plain
        // sections can be mixed in one document.
        sections[0] = c.header;
        TfmBaseDocEditor &editor = open(numberedDocument(3), sections);
        const QString pdf = dir.filePath(QStringLiteral("designed.pdf"));
        editor.ExportPdf(pdf);
        const QStringList pages = pdfPageTexts(pdf);
        ASSERT_FALSE(pages.isEmpty());
        const QString &page = pages.first();
        EXPECT_TRUE(page.contains(c.printed)) << page.toStdString();
        EXPECT_TRUE(page.contains(QStringLiteral("PAGE FOOTER page 1"))) << "the other sections stay plain text";
        // Words from the stored form of a design. Finding one on the page would mean that the
        // design had been printed as if it were plain text.
        for (const char *stored : {"object", "TSDText", "DESIGNSCREENWIDTH", "Left ="})
            EXPECT_FALSE(page.contains(QLatin1String(stored), Qt::CaseInsensitive)) << stored;
    }
}

TEST_F(DocumentEditorTest, one_page_whose_footer_skips_the_first_page_has_the_report_footer_only)
{
    // Header indicator 0 and footer indicator 2: the header goes on every page, the footer on
    // every page but the first. A single page is first and last at once, so it loses the page
    // footer but keeps the report footer.
    TfmBaseDocEditor &editor = open(numberedDocument(5), designs(), 0, 2);
    const QString pdf = dir.filePath(QStringLiteral("one.pdf"));
    editor.ExportPdf(pdf);
    const QStringList pages = pdfPageTexts(pdf);
    ASSERT_EQ(pages.size(), 1);
    EXPECT_FALSE(pages.first().contains(QStringLiteral("PAGE FOOTER")));
    EXPECT_TRUE(pages.first().contains(QStringLiteral("REPORT FOOTER card 4711")));
    EXPECT_TRUE(pages.first().contains(QStringLiteral("PAGE HEADER")));
}

TEST_F(DocumentEditorTest, printing_honours_copies_pages_and_selection_and_refuses_another_sender)
{
    TfmBaseDocEditor &editor = open(numberedDocument(110));
    // One choice in the "Print" dialog and the number of pages it should print.
    struct Case
    {
        const char *choice;
        std::function<void(TfmPrintSetup *)> set;
        int pages;
        QString firstLine;
    };
    const Case cases[] = {
        {"three copies of all", [](TfmPrintSetup *d) { d->eCopies->setValue(3); }, 9, QStringLiteral("Itinerary line 1\n")},
        {"pages 2 to 3",
         [](TfmPrintSetup *d) {
             // The range counts pages of the document, so 2 to 3 prints two pages.
             d->rbPages->setChecked(true);
             d->eFrom->setValue(2);
             d->eTo->setValue(3);
         },
         2, QString()},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.choice);
        const QStringList pages = printed(editor, c.set);
        // The document has three pages, so three copies make nine, all in one output file.
        EXPECT_EQ(pages.size(), c.pages);
        if (!pages.isEmpty()) {
            // The first printed page has the header only if it is page 1 of the document. A range
            // that starts at page 2 must not get it merely for being printed first.
            EXPECT_EQ(pages.first().contains(QStringLiteral("PAGE HEADER")), c.pages == 9) << "page 1 only when it is printed";
        }
    }
    QTextCursor selection(editor.rtDocument->document()->findBlockByNumber(9));
    selection.movePosition(QTextCursor::NextBlock, QTextCursor::KeepAnchor, 2);
    editor.rtDocument->setTextCursor(selection);
    const QStringList selected = printed(editor, [](TfmPrintSetup *d) { d->rbSelection->setChecked(true); });
    ASSERT_EQ(selected.size(), 1);
    EXPECT_TRUE(selected.first().contains(QStringLiteral("Itinerary line 10")));
    EXPECT_FALSE(selected.first().contains(QStringLiteral("Itinerary line 13")));

    QObject stranger;
    // DoPrinting() takes its choices from the dialog that sends the signal and throws for any
    // other object. Reaching the statement after the call is therefore a failure.
    try {
        editor.DoPrinting(&stranger);
        ADD_FAILURE() << "printing for another sender";
    } catch (const std::exception &error) {
        EXPECT_STREQ(error.what(), "Sender is not TfmPrintSetup");
    }
}

TEST_F(DocumentEditorTest, the_preview_pages_zooms_and_saves_rtf_and_the_plain_text_chord)
{
    TfmBaseDocEditor &editor = open(numberedDocument(110));
    const QString rtf = dir.filePath(QStringLiteral("preview.rtf"));
    const QString text = dir.filePath(QStringLiteral("preview.txt"));
    QString firstLabel, lastLabel;
    int zoomAfterOut = 0, zoomNormal = 0, zoomBefore = 0;
    // Values are copied out while the preview is open and checked once it has closed, because the
    // preview no longer exists by then.
    whenModal<TfmBaseDocPreview>([&](TfmBaseDocPreview *preview) {
        firstLabel = preview->PageLabel->text();
        EXPECT_EQ(preview->windowTitle(), QStringLiteral("Document Preview"));
        EXPECT_FALSE(preview->SBFirstPage->isVisible());
        zoomBefore = preview->Zoom();
        // Two clicks take 20 off the zoom, 10 for each. The normal button then returns to 100,
        // whatever the zoom was before.
        preview->SBZoomOut->click();
        preview->SBZoomOut->click();
        zoomAfterOut = preview->Zoom();
        preview->SBNormal->click();
        zoomNormal = preview->Zoom();
        preview->WPPreview1->setCurrentPage(3);
        // The page is set on the widget directly and not through the preview's buttons, so the
        // label is refreshed by hand.
        preview->UpdatePageLabel();
        lastLabel = preview->PageLabel->text();
        QDir().mkpath(QStringLiteral(KV_SHOTS_DIR));
        preview->SBZoomPage->click();
        EXPECT_TRUE(preview->grab().save(QStringLiteral(KV_SHOTS_DIR "/document_preview.png")));
        // The handler for the file dialog is set while the preview is itself modal, just before
        // the click that opens the dialog.
        whenModal<QFileDialog>([&](QFileDialog *dialog) {
            EXPECT_EQ(dialog->objectName(), QStringLiteral("SaveDialog1"));
            EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Save As"));
            dialog->selectFile(rtf);
            // accept() is protected in QFileDialog but public in QDialog. It is virtual, so the
            // call through the base still runs the file dialog's own version.
            static_cast<QDialog *>(dialog)->accept();
        });
        preview->SBSave->click();
        whenModal<QFileDialog>([&](QFileDialog *dialog) {
            EXPECT_EQ(dialog->objectName(), QStringLiteral("dlgSaveTxt"));
            dialog->selectFile(text);
            static_cast<QDialog *>(dialog)->accept();
        });
        // The chord needs Right Arrow held when T is pressed. The first T comes without it and
        // must write nothing; keyPress sends no release, so Right then counts as held for the
        // second T.
        QTest::keyPress(preview->WPPreview1, Qt::Key_T, Qt::ControlModifier | Qt::ShiftModifier);
        EXPECT_FALSE(QFileInfo::exists(text)) << "T without the Right Arrow held";
        QTest::keyPress(preview->WPPreview1, Qt::Key_Right, Qt::ControlModifier | Qt::ShiftModifier);
        QTest::keyPress(preview->WPPreview1, Qt::Key_T, Qt::ControlModifier | Qt::ShiftModifier);
        // Closes the preview, without which the click that opened it would never return.
        preview->SBDone->click();
    });
    editor.sbPrintPreview->click();
    EXPECT_EQ(firstLabel, QStringLiteral("Page 1 of 3"));
    EXPECT_EQ(lastLabel, QStringLiteral("Page 3 of 3"));
    EXPECT_EQ(zoomAfterOut, zoomBefore - 20);
    EXPECT_EQ(zoomNormal, 100);
    // The flag must not outlast the preview.
    EXPECT_FALSE(editor.PrintFromPreview);
    EXPECT_TRUE(editor.DocPreview.isNull()) << "the preview goes when it closes";
    QFile saved(rtf);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    EXPECT_TRUE(RtfCodec::plainText(saved.readAll()).startsWith(QStringLiteral("Itinerary line 1\n")));
    QFile plain(text);
    ASSERT_TRUE(plain.open(QIODevice::ReadOnly));
    EXPECT_TRUE(plain.readAll().startsWith("Itinerary line 1\nItinerary line 2\n"));
}

TEST_F(DocumentEditorTest, attach_adds_one_zipped_pdf_row_to_the_res_card_and_refuses_one_too_large)
{
    // The card needs no travelers or reservations; saving and loading it gives the editor a module
    // with an attachments dataset.
    TdmRescardClient &card = saveAndLoad();
    DataSet &attachments = card.cdsAttach();
    const int before = attachments.recordCount();
    TfmBaseDocEditor &editor = open(numberedDocument(20));
    int attachedCalls = 0;
    // The editor was opened apart from a res card window, so the test supplies what such a window
    // would: the card, the callback and the enabled button.
    editor.Rescard = &card;
    editor.OnAttached = [&] { ++attachedCalls; };
    editor.sbAttach->setEnabled(true);
    // Collects messages that would otherwise open boxes and wait for a user.
    RecordingMessagePresenter messages;
    editor.sbAttach->click();
    EXPECT_EQ(messages.errors, QStringList());
    EXPECT_EQ(messages.informations, QStringList{QStringLiteral("Itinerary saved as Res Card Attachment.")});
    ASSERT_EQ(attachments.recordCount(), before + 1);
    EXPECT_EQ(attachedCalls, 1);
    // The new row is the last one, and its description is the editor's caption.
    attachments.last();
    EXPECT_EQ(attachments.fieldByName(QStringLiteral("ATTACHTYPE")).asInteger(), 1);
    EXPECT_EQ(attachments.fieldByName(QStringLiteral("DESCRIPTION")).asString(), QStringLiteral("Itinerary No Pricing"));
    EXPECT_EQ(attachments.fieldByName(QStringLiteral("ISCOMPRESSED")).asString(), QStringLiteral("Y"));
    const QString name = attachments.fieldByName(QStringLiteral("FILENAME")).asString();
    // "Itin", yymmddhhnnss, the milliseconds without leading zeros, ".PDF".
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^Itin\\d{13,15}\\.PDF$")).match(name).hasMatch()) << name.toStdString();

    // A picture of noise that no compression shrinks makes the PDF larger than an attachment may be.
    QImage noise(3600, 3600, QImage::Format_RGB32);
    QRandomGenerator random(7);
    for (int y = 0; y < noise.height(); ++y) {
        auto *line = reinterpret_cast<quint32 *>(noise.scanLine(y));
        // The top byte is the alpha channel, set to opaque; the random bits remain in the colours.
        for (int x = 0; x < noise.width(); ++x)
            line[x] = random.generate() | 0xff000000u;
    }
    QTextDocument *document = editor.rtDocument->document();
    // The image is stored in the document under a name, and the format inserted below refers to it
    // by that name. Its display size of 600 by 600 does not reduce the stored pixels.
    document->addResource(QTextDocument::ImageResource, QUrl(QStringLiteral("noise")), noise);
    QTextImageFormat picture;
    picture.setName(QStringLiteral("noise"));
    picture.setWidth(600);
    picture.setHeight(600);
    QTextCursor(document).insertImage(picture);
    messages.informations.clear();
    editor.sbAttach->click();
    EXPECT_EQ(messages.errors, QStringList{QStringLiteral("The attachment you are trying to load is too large.  "
                                                          "Maximum size of attachment is 8454144 bytes.")});
    EXPECT_EQ(messages.informations, QStringList());
    // A refusal leaves no trace: no row, no success message and no call to the callback.
    EXPECT_EQ(attachments.recordCount(), before + 1);
    EXPECT_EQ(attachedCalls, 1);

    // An editor of no res card window attaches nothing.
    editor.Rescard = nullptr;
    // The handler is called directly, so the check for a missing card is reached whatever state
    // the button is in.
    editor.sbAttachClick();
    EXPECT_EQ(attachments.recordCount(), before + 1);
}

TEST_F(DocumentEditorTest, edited_documents_ask_before_new_load_close_and_exit_and_cancel_keeps_them)
{
    TfmBaseDocEditor &editor = open(numberedDocument(3));
    RecordingMessagePresenter messages;
    // The words to look for are set directly, so the command searches at once and reports that
    // nothing was found.
    editor.LastFind = QStringLiteral("no such words");
    editor.FindNext1->trigger();
    EXPECT_EQ(messages.informations, QStringList{QStringLiteral("Text not found.")});

    editor.rtDocument->textCursor().insertText(QStringLiteral("Changed "));
    EXPECT_TRUE(editor.IsEdited);
    messages.answer = QMessageBox::Cancel;
    // Each of these commands would discard the text, so each must ask exactly once. The list is
    // cleared on every round to count a single command's questions, and after Cancel the text and
    // the window have to be as before.
    for (QAction *command : {editor.New1, editor.Load1, editor.Close1, editor.Exit1}) {
        SCOPED_TRACE(command->objectName().toStdString());
        messages.questions.clear();
        command->trigger();
        EXPECT_EQ(messages.questions, QStringList{QStringLiteral("Document changed. Save changes?")});
        EXPECT_TRUE(editor.rtDocument->toPlainText().startsWith(QStringLiteral("Changed Itinerary line 1")));
        EXPECT_TRUE(editor.isVisible());
    }
    // Yes saves through "Save Itinerary" and goes on.
    const QString saved = dir.filePath(QStringLiteral("kept.rtf"));
    messages.answer = QMessageBox::Yes;
    // Set before the command, since answering Yes opens a file dialog. New1 clears the editor only
    // after the changed text has been saved.
    whenModal<QFileDialog>([&](QFileDialog *dialog) {
        EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Save Itinerary"));
        dialog->selectFile(saved);
        static_cast<QDialog *>(dialog)->accept();
    });
    editor.New1->trigger();
    EXPECT_TRUE(editor.IsNew);
    EXPECT_TRUE(editor.rtDocument->toPlainText().isEmpty());
    QFile file(saved);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(RtfCodec::plainText(file.readAll()).startsWith(QStringLiteral("Changed Itinerary")));
}

TEST_F(DocumentEditorTest, the_generated_file_goes_with_the_editor_and_a_loaded_own_file_stays)
{
    TfmBaseDocEditor &editor = open(numberedDocument(3));
    // Noted now, because loading another document makes the editor forget this name while the file
    // still has to be deleted.
    const QString generated = editor.FDocFileName;
    const QString own = writeFile(QStringLiteral("own.rtf"), numberedDocument(2));
    whenModal<QFileDialog>([&](QFileDialog *dialog) {
        EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Load Document"));
        dialog->selectFile(own);
        static_cast<QDialog *>(dialog)->accept();
    });
    editor.Load1->trigger();
    // Says whether closing deletes the current file. It must be off for a document the user
    // picked, which is the user's own.
    EXPECT_FALSE(editor.DoDelete);
    EXPECT_EQ(editor.rtDocument->toPlainText(), QStringLiteral("Itinerary line 1\nItinerary line 2"));
    // The loaded file carries margins of 2880, so 1080 shows that those of the request were kept.
    EXPECT_EQ(editor.Page().marginLeft, 1080) << "the set-up's margins stay";
    editorWindow.reset();
    EXPECT_TRUE(QFileInfo::exists(own));
    // Closing removes the file made for the editor even though another document was open by then.
    EXPECT_FALSE(QFileInfo::exists(generated));

    TfmBaseDocEditor &second = open(numberedDocument(2));
    const QString file = second.FDocFileName;
    editorWindow.reset();
    EXPECT_FALSE(QFileInfo::exists(file)) << "the document made for the editor goes with it";
}

TEST_F(DocumentEditorTest, view_needs_the_right_and_keeps_its_copy_private_until_the_editor_goes)
{
    // The right is off here. This editor is destroyed when the next one opens, so it is checked in
    // full first.
    TfmBaseDocEditor &denied = open(numberedDocument(3));
    EXPECT_FALSE(denied.sbView->isEnabled());
    EXPECT_FALSE(denied.sbMergeEmail->isEnabled()) << "no e-mail form is registered";
    EXPECT_FALSE(ReportEmailForms::Available());
    EXPECT_FALSE(denied.sbAttach->isEnabled()) << "no res card window";

    mayView = true;
    TfmBaseDocEditor &editor = open(numberedDocument(3));
    EXPECT_TRUE(editor.sbView->isEnabled());
    RecordingMessagePresenter messages;
    // Stands in for the program that opens documents: "true" ends at once with success, so the
    // copy is written and handed over without a window. The override is process-wide and is taken
    // back straight after the call.
    SetDesktopHandlerOverride(QStandardPaths::findExecutable(QStringLiteral("true")));
    const QString view = editor.ViewInWord();
    SetDesktopHandlerOverride(QString());
    EXPECT_EQ(messages.errors, QStringList());
    ASSERT_TRUE(QFileInfo::exists(view));
    EXPECT_TRUE(QFileInfo(view).fileName().startsWith(QStringLiteral("RTF"))) << view.toStdString();
    // The copy holds a client's trip, so neither the group nor others may read it. The folder
    // around it is closed to others too.
    EXPECT_EQ(QFileInfo(view).permissions() & (QFile::ReadGroup | QFile::ReadOther), QFile::Permissions());
    EXPECT_EQ(QFileInfo(QFileInfo(view).absolutePath()).permissions() & (QFile::ReadOther | QFile::ExeOther),
              QFile::Permissions());
    QFile viewed(view);
    ASSERT_TRUE(viewed.open(QIODevice::ReadOnly));
    EXPECT_TRUE(RtfCodec::plainText(viewed.readAll()).startsWith(QStringLiteral("Itinerary line 1")));

    // The mail attachment's name depends on the window title: "Itinerary No Pricing" gives
    // Itinerary.pdf, and "Client Quote" below gives Client Quote.pdf.
    const QString pdf = editor.CreateEmailPdf();
    EXPECT_EQ(QFileInfo(pdf).fileName(), QStringLiteral("Itinerary.pdf"));
    const QFileInfo folder(QFileInfo(pdf).absolutePath());
    EXPECT_TRUE(folder.fileName().startsWith(QStringLiteral("CS"))) << folder.filePath().toStdString();
    EXPECT_EQ(folder.permissions() & (QFile::ReadGroup | QFile::ReadOther | QFile::ExeOther), QFile::Permissions());
    EXPECT_EQ(QFileInfo(pdf).permissions() & (QFile::ReadGroup | QFile::ReadOther), QFile::Permissions());
    EXPECT_EQ(pdfPageTexts(pdf).size(), 1);
    editor.setWindowTitle(QStringLiteral("Client Quote"));
    const QString quote = editor.CreateEmailPdf();
    EXPECT_EQ(QFileInfo(quote).fileName(), QStringLiteral("Client Quote.pdf"));
    // Two documents made from one editor must not share a folder, or a second PDF of the same name
    // would replace the first.
    EXPECT_NE(QFileInfo(quote).absolutePath(), folder.absoluteFilePath()) << "each in its own folder";
    editorWindow.reset();
    // The copies last as long as the editor, because a viewer or a mail form may still be reading
    // them. Closing it removes the files, and the folder as well.
    EXPECT_FALSE(QFileInfo::exists(pdf));
    EXPECT_FALSE(QFileInfo::exists(folder.absoluteFilePath()));
    EXPECT_FALSE(QFileInfo::exists(view));
}

TEST_F(DocumentEditorTest, an_itinerary_of_a_res_card_opens_in_the_editor_and_its_preview)
{
    traveler(QStringLiteral("Client"), QStringLiteral("Ada"));
    // The hotel is entered before the flight of the same day. Its 45000 is 450.00, which stays out
    // of the document because form(false) turns amounts off.
    reservation(2, 2, {{"DURATION", 3}, {"NOOFUNITS", 1}, {"TOTALBASE", 45000}, {"CONFIRMATIONNUMBER", QStringLiteral("H-77")}});
    provider(2, {{"SERVICEPROVIDERNAME", QStringLiteral("Harbour Inn")}, {"STARTDATE", at(3, 1)}, {"ENDDATE", at(3, 4)},
                 {"CATEGORY", QStringLiteral("Deluxe")}});
    reservation(1, 2, {{"NOOFPAX", 1}, {"TOTALBASE", 32000}});
    provider(1, {{"SERVICEPROVIDERNAME", QStringLiteral("North Air")}, {"STARTDATE", at(3, 1)}, {"STARTTIME", at(3, 1, 9, 15)},
                 {"DEPARTCITYNAME", QStringLiteral("Miami")}, {"ARRIVECITYNAME", QStringLiteral("Nassau")},
                 {"FLIGHTNO", QStringLiteral("NA12")}, {"FLIGHTLENGTH", QStringLiteral("01:10")}});
    saveAndLoad();
    auto rep = form(false);
    rep->InvSettings().IsTextFormat = false;
    QFile itinerary(rep->SaveToFile());
    ASSERT_TRUE(itinerary.open(QIODevice::ReadOnly));

    // The bytes go into a new file that the editor owns, so the generated one is of no further use
    // and is removed here.
    TfmBaseDocEditor &editor = open(itinerary.readAll());
    itinerary.remove();
    EXPECT_TRUE(editor.rtDocument->toPlainText().contains(QStringLiteral("Harbour Inn")));
    // Gives the window time to lay itself out before its size is measured and its picture taken.
    // It has to fit a screen of 1280 by 800.
    QApplication::processEvents();
    EXPECT_LE(editor.frameGeometry().width(), 1280);
    EXPECT_LE(editor.frameGeometry().height(), 800);
    QDir().mkpath(QStringLiteral(KV_SHOTS_DIR));
    EXPECT_TRUE(editor.grab().save(QStringLiteral(KV_SHOTS_DIR "/document_editor.png")));
    whenModal<TfmBaseDocPreview>([](TfmBaseDocPreview *preview) {
        EXPECT_EQ(preview->PageLabel->text(), QStringLiteral("Page 1 of 1"));
        preview->SBZoomPage->click();
        QApplication::processEvents();
        EXPECT_TRUE(preview->grab().save(QStringLiteral(KV_SHOTS_DIR "/itinerary_document_preview.png")));
        preview->SBDone->click();
    });
    editor.sbPrintPreview->click();
}

namespace {

// A main window with nothing in it: no window area, no menus and every command disabled. It shows
// that installing the features and opening the editor do not depend on any of these.
class NoDesktop final : public DesktopHost
{
public:
    QMdiArea *MdiArea() const override { return nullptr; }
    QMenu *WindowsMenu() const override { return nullptr; }
    bool CommandEnabled(const QString &) const override { return false; }
    void PostBringProfileToFront(qint64) override {}
    void OpenWebPage(const QString &) override {}
    void CheckForActiveAlarms() override {}
    void ShowAlarmCount(int) override {}
    const std::vector<MenuNode> &MenuTree() const override { return m_menu; }

private:
    // MenuTree() returns a reference, so the empty menu has to be a member and not a temporary.
    std::vector<MenuNode> m_menu;
};

// Gives null for a name that is not registered. The pointer leads into the list of features, so it
// is valid only while that list is unchanged.
const DesktopFeature *registeredFeature(const QString &name)
{
    for (const DesktopFeature &feature : DesktopFeatures::All()) {
        if (feature.name == name)
            return &feature;
    }
    return nullptr;
}

} // namespace

TEST(DocumentEditorRegistration, the_program_opens_the_editor_and_its_print_dialog_through_the_features_registrations)
{
    RegisterDocumentsWindows();
    RegisterReportsWindows();
    const DesktopFeature *documents = registeredFeature(QStringLiteral("documents"));
    const DesktopFeature *reports = registeredFeature(QStringLiteral("reports"));
    ASSERT_TRUE(documents && reports);
    // install, uninstall and login are function objects that may be unset, and calling an unset
    // one throws.
    ASSERT_TRUE(documents->install && documents->uninstall && documents->login);
    NoDesktop desktop;
    // Cleared first, so that finding an instance after install() proves that the feature put it
    // there. The former instance is kept and restored at the end.
    PrintSetupDialogs *previous = PrintSetupDialogs::SetInstance(nullptr);
    documents->install(desktop);
    reports->install(desktop);
    ASSERT_NE(DocumentEditorOpener::Instance(), nullptr);
    EXPECT_NE(PrintSetupDialogs::Instance(), nullptr);

    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    DocumentEditorRequest request;
    request.fileName = dir.filePath(QStringLiteral("RTF1.rtf"));
    QFile file(request.fileName);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("{\\rtf1 Trip Itinerary\\par}");
    // Closed by hand because the QFile lives to the end of the test, while the editor has to find
    // the bytes on disk now.
    file.close();
    request.caption = QStringLiteral("Trip Statement");
    QString title, text;
    bool printable = false;
    // ShowDocumentEditor() returns once the editor has closed, so the handler reads what it needs
    // and then presses the exit button.
    whenModal<TfmBaseDocEditor>([&](TfmBaseDocEditor *editor) {
        title = editor->windowTitle();
        text = editor->rtDocument->toPlainText();
        printable = editor->sbPrint->isEnabled();
        editor->bExit->click();
    });
    DocumentEditorOpener::Instance()->ShowDocumentEditor(request);
    EXPECT_EQ(title, QStringLiteral("Trip Statement"));
    EXPECT_EQ(text, QStringLiteral("Trip Itinerary"));
    EXPECT_TRUE(printable);
    EXPECT_FALSE(QFileInfo::exists(request.fileName)) << "the document made for the editor goes with it";

    // Uninstalling has to clear both process-wide instances, since they belong to features that
    // are going away.
    documents->uninstall();
    reports->uninstall();
    EXPECT_EQ(DocumentEditorOpener::Instance(), nullptr);
    EXPECT_EQ(PrintSetupDialogs::Instance(), nullptr);
    PrintSetupDialogs::SetInstance(previous);
}

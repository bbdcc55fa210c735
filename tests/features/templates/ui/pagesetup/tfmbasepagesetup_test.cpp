/*
 * Exercises the page set-up windows against a real database table and the cached design files,
 * checking that what the user does reaches the stored row and then the matching file. The fixture
 * starts a session and a cache, `open` builds a window over them, and helpers add texts and choose
 * print options as the user's clicks would. Afterwards the tests read the row back by SQL and
 * compare it with the file, the messages and the window's state. The last test covers a dialog
 * that shares the window's design pages but hands its designs back without storing them.
 */
#include "features/templates/ui/pagesetup/tfmbasepagesetup.h"
#include "features/templates/ui/pagesetup/tfmdoctempheaderfooter.h"
#include "features/templates/ui/pagesetup/tfmmarginspagesetup.h"

#include "client/tkscache.h"
#include "features/settings/client/ksglobalsettings.h"
#include "features/settings/client/tdmreportheaderfooterclient.h"
#include "features/templates/client/sections/sectionmodel.h"
#include "features/templates/client/sections/tsdtext.h"
#include "features/templates/ui/sectiondesignerpanes.h"
#include "features/templates/ui/sections/tsectiondesigner.h"
#include "ui/recordingmessagepresenter.h"

#include "features/settings/client/cachesessionfixture.h"

#include <QComboBox>
#include <QDir>
#include <QDoubleSpinBox>
#include <QFile>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace {

// A file that cannot be opened yields a marker text instead of nothing, so a missing file is not
// mistaken for an empty one.
QByteArray contentOf(const QString &fileName)
{
    QFile file(fileName);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(no file)");
}

/// A saved design of one text.
QByteArray designOf(const QString &caption)
{
    SectionModel design;
    // The model owns the new element and the reference lasts only as long as the model does;
    // callers get the saved bytes, which are independent of it.
    auto &text = static_cast<TSDText &>(design.AddElement(ctTextExt));
    text.Caption = caption;
    text.Top = 10;
    return design.SaveToBytes();
}

// Gives the digits for an SQL x'...' literal, which is how binary designs get into the statements
// here.
QString hexOf(const QByteArray &bytes)
{
    return QString::fromLatin1(bytes.toHex());
}

} // namespace

/// The page set-up windows over a real session of agency 1 and the login's cached design files.
class PageSetupTest : public CacheSessionFixture
{
protected:
    void SetUp() override
    {
        SectionDesigner::SetScreenResolution([](bool) { return 96; });
        startSession(1, {QStringLiteral("REPORTHEADERFOOTER")});
        m_cache = makeCache();
    }
    void TearDown() override
    {
        // The window works with pointers into the cache, so it has to be gone before the base
        // class ends the session.
        m_window.reset();
        CacheSessionFixture::TearDown();
        SectionDesigner::SetScreenResolution({});
    }

    /// The invoice row of branch 4: its footer and report designs, the page header `header`.
    static void seedInvoiceRowOfBranch4(const QByteArray &header)
    {
        // The four designs go into one arg() call, which fills all the places in a single pass.
        // Key 40 is fixed because the other helpers and checks look the row up by it. The last two
        // values are the print choices: 0 for the header and 1 for the footer.
        run(QStringLiteral("insert into REPORTHEADERFOOTER (HEADERFOOTERNO, AGENCY_LINKNO, APPTYPE_LINKNO, SETUPIND, "
                           "BRANCH_LINKNO, HEADER, FOOTER, REPORTHEADER, REPORTFOOTER, HEADERPAGEIND, FOOTERPAGEIND) "
                           "values (40, 1, 2000, 0, 4, x'%1', x'%2', x'%3', x'%4', 0, 1)")
                .arg(hexOf(header), hexOf(designOf(QStringLiteral("Page footer"))),
                     hexOf(designOf(QStringLiteral("Report header"))), hexOf(designOf(QStringLiteral("Report footer")))));
    }

    static QByteArray stored(const char *column)
    {
        // The column name is put into the text because SQL cannot bind a name as a parameter; it
        // only ever comes from literals in this test.
        return value(QStringLiteral("select %1 from REPORTHEADERFOOTER where HEADERFOOTERNO = 40").arg(QLatin1String(column)))
            .toByteArray();
    }

    TfmBasePageSetup &open(qint64 branchNo, int setupInd, bool syncCopy = false)
    {
        PageSetupSources sources;
        // Both pointers refer to objects of the cache, and the connection is the one the design
        // files use, so the window and the file service work on the same session.
        sources.designFiles = &m_cache->dmReportHeaderFooter();
        sources.connection = &sources.designFiles->DMAppServerClient();
        sources.syncCopy = syncCopy;
        // Assigning here destroys any window from an earlier call, so a reference returned before
        // is no longer valid once `open` is called again.
        m_window = std::make_unique<TfmBasePageSetup>(std::move(sources));
        // Branch and set-up kind have to be known before Prepare, which uses them to find the row
        // to load.
        m_window->BranchNo = branchNo;
        m_window->SetupInd = setupInd;
        m_window->Prepare();
        m_window->show();
        // An EXPECT and not an ASSERT, since ASSERT can only be used in functions that return
        // nothing.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(m_window.get()));
        return *m_window;
    }

    /// Adds a text showing `caption` on the page of `design`, as Add Text and the Text Designer do.
    static void addText(TfmBasePageSetup &window, TfmBasePageSetup::Design design, const QString &caption)
    {
        // The tab order matches the Design values. Add Text works on the current page, so the page
        // has to be chosen before the click.
        window.PageControl1->setCurrentIndex(design);
        window.bAddText->click();
        TSectionDesigner &designer = *window.Designer(design)->Designer();
        ASSERT_GT(designer.Section().GetSDControlCount(), 0);
        // A newly added element is the last one in the section, so the highest index is the text
        // just made.
        auto &text = static_cast<TSDText &>(*designer.Section().GetSDControls(designer.Section().GetSDControlCount() - 1));
        text.Caption = caption;
        text.OriginalText = caption;
    }

    /// The cached page header file of branch 4's invoices.
    QString branch4HeaderFile() const
    {
        const LookupList &files = m_cache->dmReportHeaderFooter().list(0, HeaderFooterSection::PageHeader);
        // The list carries the branch number with each file name. A branch without an entry gives
        // a negative index and so an empty name.
        const qsizetype entry = files.indexOfObject(4);
        return entry < 0 ? QString() : files.text(entry);
    }

    static void choosePrint(QComboBox *list, const QString &entry)
    {
        // Setting the index from code does not emit activated(), which Qt reserves for the user's
        // own choice, so the signal is sent by hand.
        list->setCurrentIndex(list->findText(entry));
        emit list->activated(list->currentIndex());
    }

    // Declared ahead of m_window and therefore destroyed after it, so a window always has
    // somewhere to send its messages.
    RecordingMessagePresenter m_messages;
    std::unique_ptr<TfmBasePageSetup> m_window;
};

TEST_F(PageSetupTest, a_branchs_page_header_saved_with_skip_first_page_writes_only_the_header_and_then_its_file)
{
    seedInvoiceRowOfBranch4(designOf(QStringLiteral("Old header")));
    // The other three designs are read before the window opens, to be compared byte for byte after
    // the save.
    const QByteArray footer = stored("FOOTER");
    const QByteArray reportHeader = stored("REPORTHEADER");
    const QByteArray reportFooter = stored("REPORTFOOTER");
    TfmBasePageSetup &window = open(4, 0);
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Invoice Page Setup"));
    EXPECT_FALSE(window.IsNewRow());
    // The row's FOOTERPAGEIND of 1 shows as this entry.
    EXPECT_EQ(window.cbFooterPrint->currentText(), QStringLiteral("On first page only"));
    EXPECT_EQ(window.Designer(TfmBasePageSetup::PageFooter)->ElementCount(), 1);
    EXPECT_TRUE(window.MergeFieldList().contains(QStringLiteral("Branch Name")));
    // QPixmap's save() does not create folders, so this one has to exist first.
    QDir().mkpath(QStringLiteral("/tmp/kv-shots"));
    window.grab().save(QStringLiteral("/tmp/kv-shots/invoice_page_setup.png"));

    addText(window, TfmBasePageSetup::PageHeader, QStringLiteral("\u00ABBranch Name\u00BB"));
    choosePrint(window.cbHeaderPrint, QStringLiteral("Skip first page"));
    EXPECT_TRUE(window.RecordChanged());
    window.bOK->click();

    EXPECT_EQ(m_messages.errors, QStringList());
    EXPECT_EQ(window.result(), QDialog::Accepted);
    // Joins the columns into one text to compare them together. In "0:4:2:1:2000" the only new
    // value is the third: "Skip first page" is stored as 2, while the footer's 1 is untouched.
    EXPECT_EQ(value("select SETUPIND || ':' || BRANCH_LINKNO || ':' || HEADERPAGEIND || ':' || FOOTERPAGEIND || ':' "
                    "|| APPTYPE_LINKNO from REPORTHEADERFOOTER where HEADERFOOTERNO = 40")
                  .toString(),
              QStringLiteral("0:4:2:1:2000"));
    const QByteArray header = stored("HEADER");
    SectionModel saved;
    saved.LoadFromBytes(header);
    // The old header's text and the one added; a count of 1 would mean that the stored design had
    // been replaced rather than extended.
    ASSERT_EQ(saved.GetSDControlCount(), 2);
    EXPECT_EQ(static_cast<const TSDText &>(*saved.GetSDControls(1)).Caption, QStringLiteral("\u00ABBranch Name\u00BB"));
    EXPECT_EQ(stored("FOOTER"), footer);
    EXPECT_EQ(stored("REPORTHEADER"), reportHeader);
    EXPECT_EQ(stored("REPORTFOOTER"), reportFooter);
    ASSERT_FALSE(branch4HeaderFile().isEmpty());
    // The cached file has to hold the very bytes of the row, since it is the copy that printing
    // works from.
    EXPECT_EQ(contentOf(branch4HeaderFile()), header);
}

TEST_F(PageSetupTest, a_save_the_database_refuses_says_why_and_leaves_the_printed_design_as_it_was)
{
    const QByteArray oldHeader = designOf(QStringLiteral("Old header"));
    seedInvoiceRowOfBranch4(oldHeader);
    // Puts the old design into the cache the way an earlier save would have, so the test can tell
    // whether the failed save touched it.
    m_cache->dmReportHeaderFooter().SaveDesignFile(0, 4, HeaderFooterSection::PageHeader, oldHeader);
    TfmBasePageSetup &window = open(4, 0);
    addText(window, TfmBasePageSetup::PageHeader, QStringLiteral("New"));
    // Another workstation removes the row meanwhile: the update finds nothing to write.
    run("delete from REPORTHEADERFOOTER where HEADERFOOTERNO = 40");
    window.bOK->click();

    ASSERT_EQ(m_messages.errors.size(), 1);
    // Only the start is compared, because the reason that follows depends on where the failure
    // arose.
    EXPECT_TRUE(m_messages.errors.front().startsWith(QStringLiteral("Error Saving changes.  Reason: ")))
        << m_messages.errors.front().toStdString();
    // The window stays open so that the user's changes are not lost, and the file keeps the old
    // design because it is written only after the row.
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(contentOf(branch4HeaderFile()), oldHeader);
}

TEST_F(PageSetupTest, a_damaged_header_is_reported_the_others_load_and_it_stays_unless_the_user_replaces_it)
{
    // Five bytes that do not load as a design.
    const QByteArray damaged = QByteArray::fromHex("0102030405");
    seedInvoiceRowOfBranch4(damaged);
    const struct
    {
        const char *name;
        bool changeHeader;
        QMessageBox::StandardButton replace;
        bool headerKept;
    } cases[] = {
        {"closed without a change", false, QMessageBox::No, true},
        {"changed, not replaced", true, QMessageBox::No, true},
        {"changed and replaced", true, QMessageBox::Yes, false},
    };
    for (const auto &row : cases) {
        SCOPED_TRACE(row.name);
        // The last case overwrites the header, so every case starts by putting the damaged bytes
        // back.
        run(QStringLiteral("update REPORTHEADERFOOTER set HEADER = x'%1' where HEADERFOOTERNO = 40").arg(hexOf(damaged)));
        m_messages.informations.clear();
        m_messages.questions.clear();
        TfmBasePageSetup &window = open(4, 0);
        // Exactly one message is expected: the damaged header is named, and the remaining designs
        // load without complaint, each with its one text.
        EXPECT_EQ(m_messages.informations,
                  QStringList{QStringLiteral("Error loading Header. Please check for empty text and images.")});
        EXPECT_EQ(window.Designer(TfmBasePageSetup::ReportHeader)->ElementCount(), 1);
        EXPECT_EQ(window.Designer(TfmBasePageSetup::PageFooter)->ElementCount(), 1);
        if (row.changeHeader) {
            addText(window, TfmBasePageSetup::PageHeader, QStringLiteral("New"));
            // The answer has to be set before the click, because the question is asked and
            // answered while the save is running.
            m_messages.answer = row.replace;
            window.bOK->click();
            EXPECT_EQ(m_messages.questions,
                      QStringList{QStringLiteral("The stored design could not be read. Replace it?")});
        } else {
            // A header that failed to load does not count as a change, so Escape closes without
            // asking anything.
            QTest::keyClick(&window, Qt::Key_Escape);
            EXPECT_EQ(m_messages.questions, QStringList());
        }
        EXPECT_FALSE(window.isVisible());
        // Compares two yes/no values: the header must still be the damaged bytes when it is to be
        // kept, and must differ when the user agreed to replace it. Answering No closes the window
        // all the same.
        EXPECT_EQ(stored("HEADER") == damaged, row.headerKept);
    }
}

TEST_F(PageSetupTest, the_agency_wide_document_template_row_is_made_on_ok_and_its_file_named_by_the_settings)
{
    // Branch -1 stands for the whole agency and is stored as a null BRANCH_LINKNO. No row exists
    // yet, so the window starts a new one that is inserted on OK.
    TfmBasePageSetup &window = open(-1, 3);
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Document Template Page Setup"));
    EXPECT_TRUE(window.IsNewRow());
    for (const char *field : {"Branch Name", "Profile Branch Name", "Primary Agent Name", "Date/Time", "Agent"})
        EXPECT_TRUE(window.MergeFieldList().contains(QLatin1String(field))) << field;
    addText(window, TfmBasePageSetup::ReportFooter, QStringLiteral("Thank you"));
    window.bOK->click();

    EXPECT_EQ(m_messages.errors, QStringList());
    EXPECT_EQ(value("select count(*) from REPORTHEADERFOOTER where BRANCH_LINKNO is null and SETUPIND = 3 and "
                    "APPTYPE_LINKNO = 2000 and DOCTEMP_LINKNO is null")
                  .toInt(),
              1);
    const QByteArray footer =
        value("select REPORTFOOTER from REPORTHEADERFOOTER where SETUPIND = 3").toByteArray();
    // For this kind of set-up the file name is found in the global settings instead of in a list
    // by branch.
    const QString file = m_cache->GlobalSettings().DocTempRepFooter;
    ASSERT_FALSE(file.isEmpty());
    EXPECT_EQ(contentOf(file), footer);
}

TEST_F(PageSetupTest, closing_with_changes_asks_first_and_a_synchronised_copy_changes_nothing)
{
    // Each case pairs an answer with its outcome: Cancel keeps the window and writes nothing, No
    // closes and writes nothing, Yes closes and leaves one row.
    const struct
    {
        const char *name;
        QMessageBox::StandardButton answer;
        bool stillOpen;
        int rows;
    } cases[] = {
        {"cancel keeps the window", QMessageBox::Cancel, true, 0},
        {"no leaves unsaved", QMessageBox::No, false, 0},
        {"yes saves", QMessageBox::Yes, false, 1},
    };
    for (const auto &row : cases) {
        SCOPED_TRACE(row.name);
        // Starts every case from an empty table, so the count below can only come from the answer
        // under test.
        run("delete from REPORTHEADERFOOTER");
        m_messages.questions.clear();
        TfmBasePageSetup &window = open(-1, 4);
        EXPECT_EQ(window.windowTitle(), QStringLiteral("Reports Page Setup"));
        // A print choice alone, with no design touched, is enough to count as a change.
        choosePrint(window.cbFooterPrint, QStringLiteral("Skip first page"));
        m_messages.answer = row.answer;
        window.bCancel->click();
        EXPECT_EQ(m_messages.questions, QStringList{QStringLiteral("Save changes before closing?")});
        EXPECT_EQ(window.isVisible(), row.stillOpen);
        EXPECT_EQ(value("select count(*) from REPORTHEADERFOOTER where SETUPIND = 4 and FOOTERPAGEIND = 2").toInt(),
                  row.rows);
    }

    // A synchronised copy locks everything that could alter the row, the print lists included, and
    // leaves only the way out.
    TfmBasePageSetup &copy = open(-1, 4, true);
    for (QWidget *control : std::initializer_list<QWidget *>{copy.bAddText, copy.btnAddBmpFile, copy.btnAddRtf,
                                                             copy.cbHeaderPrint, copy.cbFooterPrint, copy.bOK})
        EXPECT_FALSE(control->isEnabled()) << control->objectName().toStdString();
    EXPECT_FALSE(copy.Designer(TfmBasePageSetup::PageHeader)->isEnabled());
    EXPECT_TRUE(copy.bCancel->isEnabled());
}

TEST_F(PageSetupTest, the_margins_page_setup_reads_and_writes_the_rows_margins_around_the_designs)
{
    seedInvoiceRowOfBranch4(designOf(QStringLiteral("Old header")));
    run("update REPORTHEADERFOOTER set LEFTMARGIN = 0.75, RIGHTMARGIN = 0.5, TOPMARGIN = 1, BOTTOMMARGIN = 1 "
        "where HEADERFOOTERNO = 40");
    PageSetupSources sources;
    sources.designFiles = &m_cache->dmReportHeaderFooter();
    sources.connection = &sources.designFiles->DMAppServerClient();
    // Built as a local because `open` makes the base window; it is destroyed at the end of the
    // test, before TearDown ends the session. It is never shown, which click() and the value
    // checks do not need.
    TfmMarginsPageSetup window(std::move(sources), TCountryCodeType::Ver_US);
    window.BranchNo = 4;
    window.SetupInd = 0;
    window.Prepare();
    EXPECT_DOUBLE_EQ(window.edLeft->value(), 0.75);
    // Filling the margin boxes from the row must not look like a change made by the user.
    EXPECT_FALSE(window.RecordChanged());
    window.edRight->setValue(1.25);
    EXPECT_TRUE(window.RecordChanged());
    window.bOK->click();

    EXPECT_EQ(m_messages.errors, QStringList());
    // The cast to two decimals makes the text independent of how the column stores its numbers.
    // The left margin keeps 0.75 and the right one goes from 0.5 to 1.25.
    EXPECT_EQ(value("select cast(LEFTMARGIN as numeric(9, 2)) || ':' || cast(RIGHTMARGIN as numeric(9, 2)) from "
                    "REPORTHEADERFOOTER where HEADERFOOTERNO = 40")
                  .toString(),
              QStringLiteral("0.75:1.25"));
    // The existing row was updated; a second one would mean that the save had inserted instead.
    EXPECT_EQ(value("select count(*) from REPORTHEADERFOOTER").toInt(), 1);
}

TEST_F(PageSetupTest, the_templates_header_footer_dialog_gives_back_the_designs_and_never_saves)
{
    TfmDocTempHeaderFooter dialog(false);
    dialog.Prepare();
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Document Template Header/Footer"));
    EXPECT_TRUE(dialog.MergeFieldList().contains(QStringLiteral("Profile Branch Name")));
    const QByteArray header = designOf(QStringLiteral("Template header"));
    const QByteArray damaged = QByteArray::fromHex("0102030405");
    // The designs are given in the order report header, report footer, page header, page footer.
    // The damaged one is therefore the report footer, and the page footer is empty, which is no
    // error.
    dialog.SetDesigns({designOf(QStringLiteral("Report header")), damaged, header, QByteArray()});
    EXPECT_EQ(m_messages.informations,
              QStringList{QStringLiteral("Error loading Footer. Please check for empty text and images.")});
    EXPECT_FALSE(dialog.RecordChanged());
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));

    addText(dialog, TfmBasePageSetup::PageHeader, QStringLiteral("Added"));
    EXPECT_TRUE(dialog.RecordChanged());
    // Unlike the page set-up window, this dialog closes on Cancel without a question even though
    // something was changed.
    dialog.bCancel->click();
    EXPECT_EQ(m_messages.questions, QStringList()) << "Cancel only closes";
    EXPECT_EQ(dialog.result(), QDialog::Rejected);

    // The designs can still be fetched after Cancel and include the added text, so it is up to the
    // caller to look at the result before using them.
    const std::array<QByteArray, TfmBasePageSetup::DesignCount> designs = dialog.Designs();
    EXPECT_EQ(designs[TfmBasePageSetup::ReportFooter], damaged) << "unchanged, it goes back as given";
    EXPECT_EQ(designs[TfmBasePageSetup::PageFooter], QByteArray());
    SectionModel pageHeader;
    pageHeader.LoadFromBytes(designs[TfmBasePageSetup::PageHeader]);
    // The template's own header text plus the one added.
    EXPECT_EQ(pageHeader.GetSDControlCount(), 2);
    EXPECT_EQ(value("select count(*) from REPORTHEADERFOOTER").toInt(), 0);

    // The flag locks the designs and OK but, unlike a synchronised page set-up, leaves the print
    // lists usable.
    TfmDocTempHeaderFooter copy(true);
    copy.Prepare();
    EXPECT_FALSE(copy.bAddText->isEnabled());
    EXPECT_FALSE(copy.bOK->isEnabled());
    EXPECT_FALSE(copy.Designer(TfmBasePageSetup::PageHeader)->isEnabled());
    EXPECT_TRUE(copy.cbHeaderPrint->isEnabled()) << "the print lists stay";
    QDir().mkpath(QStringLiteral("/tmp/kv-shots"));
    // Shown again because Cancel closed it above; the picture is only for looking at.
    dialog.show();
    dialog.grab().save(QStringLiteral("/tmp/kv-shots/doctemp_header_footer.png"));
}

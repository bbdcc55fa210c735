/*
 * Runs the header and footer pages of the branch settings window against a database holding branch
 * 3. Each test opens the window, picks a document's page through page(), and then checks the frame
 * itself, the REPORTHEADERFOOTER row or the design file kept for the branch. Conditions such as
 * the edition, the sync-copy flag or a prepared row are set before open(), so that the window
 * loads with them. Tests that save click OK, wait for the window to be freed, and then look at
 * what was stored.
 */
#include "branchsettingsfixture.h"

#include "features/reports/client/reportsclientregistration.h"
#include "features/settings/client/tdmreportheaderfooterclient.h"
#include "features/settings/ui/tfrbaseheaderfooter.h"
#include "features/templates/ui/sectiondesignerpanes.h"
#include "ui/sectiondesignerpane.h"

#include <QComboBox>
#include <QDir>
#include <QDoubleSpinBox>
#include <QFile>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabWidget>

#include <gtest/gtest.h>

/// The program's designer panes and document captions, as the start-up installs them.
class BranchHeaderFooterTest : public BranchSettingsFixture
{
protected:
    void SetUp() override
    {
        BranchSettingsFixture::SetUp();
        // The panes and captions have to be in place before a test calls open(), because the tests
        // read designers and merge fields from the pages it builds.
        InstallSectionDesignerPanes();
        RegisterReportsClient();
    }

    // The code selects the page in the window and the kind picks the frame out of frHeaderFooters,
    // so a caller must pass two values that name the same document. The page is chosen before its
    // frame is looked up. EXPECT is used because a GoogleTest ASSERT cannot stand in a function
    // that returns a value.
    TfrBaseHeaderFooter &page(TfmBranchSettings &window, int code, TdmBranchClient::DocumentKind kind)
    {
        choose(window, code);
        TfrBaseHeaderFooter *frame = window.frHeaderFooters[kind];
        EXPECT_NE(frame, nullptr);
        return *frame;
    }

    // Joins eight columns of branch 3's row into one colon-separated string, so that a single
    // comparison covers the row. The casts fix two decimals, giving 0.50 for a half-inch margin.
    // In SQL a null operand makes the whole concatenation null, hence the coalesce that shows an
    // empty DOCTEMP_LINKNO as '-'.
    static QString storedRow(int setupInd)
    {
        return text(QStringLiteral("select cast(LEFTMARGIN as numeric(9, 2)) || ':' || cast(RIGHTMARGIN as "
                                   "numeric(9, 2)) || ':' || cast(TOPMARGIN as numeric(9, 2)) || ':' || "
                                   "cast(BOTTOMMARGIN as numeric(9, 2)) || ':' || HEADERPAGEIND || ':' || FOOTERPAGEIND || ':' || "
                                   "APPTYPE_LINKNO || ':' || coalesce(DOCTEMP_LINKNO, '-') from REPORTHEADERFOOTER "
                                   "where BRANCH_LINKNO = 3 and SETUPIND = %1")
                        .arg(setupInd));
    }
};

TEST_F(BranchHeaderFooterTest, MarginsOfOneAndOneAndAQuarterInchGiveDesignsSixAndAQuarterInchesWide)
{
    TfmBranchSettings &window = open(3);
    TfrBaseHeaderFooter &frame = page(window, TfmBranchSettings::InvHF, TdmBranchClient::Invoice);
    // The widths match an 8.5 inch sheet less both side margins: the starting 7.25 leaves 1.25 for
    // the two margins together, and after the edits 8.5 - 1.0 - 1.25 gives 6.25. The loop visits
    // each design because one pair of margins serves them all.
    for (int design = 0; design < TfrBaseHeaderFooter::DesignCount; ++design)
        EXPECT_DOUBLE_EQ(frame.Designer(TfrBaseHeaderFooter::Design(design))->PageWidthInch(), 7.25) << design;
    frame.edLeft->setValue(1.0);
    // setValue() does not emit editingFinished, which Qt sends when the user leaves the box or
    // presses Enter, so the test emits it by hand after each change.
    emit frame.edLeft->editingFinished();
    frame.edRight->setValue(1.25);
    emit frame.edRight->editingFinished();
    for (int design = 0; design < TfrBaseHeaderFooter::DesignCount; ++design)
        EXPECT_DOUBLE_EQ(frame.Designer(TfrBaseHeaderFooter::Design(design))->PageWidthInch(), 6.25) << design;
    EXPECT_TRUE(frame.RecordChanged());
    frame.bAddText->click();
    frame.btnAddRtf->click();
    // QPixmap::save() creates no directories and its result is not checked here, so the folder is
    // made first.
    QDir().mkpath(QStringLiteral(KV_SHOTS_DIR));
    window.grab().save(QStringLiteral(KV_SHOTS_DIR "/branchheaderfooter.png"));
}

TEST_F(BranchHeaderFooterTest, ASkipFirstPageFooterReloadsAsSuchAndAnUnknownIndicatorShowsNoSelection)
{
    {
        // A QPointer turns null when its object is destroyed, which lets closedAndFreed() observe
        // the end of the window. The inner scope keeps the reference to the frame from outliving
        // it.
        QPointer<TfmBranchSettings> window = &open(3);
        TfrBaseHeaderFooter &frame = page(*window, TfmBranchSettings::ItinHF, TdmBranchClient::Itinerary);
        EXPECT_EQ(frame.cbFooterPrint->currentText(), "On all pages");
        // findText() gives -1 for a missing caption, and that would clear the selection. The
        // captions expected after reopening would then fail to match.
        frame.cbFooterPrint->setCurrentIndex(frame.cbFooterPrint->findText(QStringLiteral("Skip first page")));
        frame.cbHeaderPrint->setCurrentIndex(frame.cbHeaderPrint->findText(QStringLiteral("On first page only")));
        frame.bAddText->click();
        EXPECT_EQ(frame.Designer(TfrBaseHeaderFooter::ReportHeader)->ElementCount(), 1);
        window->btnOK->click();
        EXPECT_TRUE(closedAndFreed(window));
    }
    // Read in order: left and right margins of 0.50, top and bottom of 1.00, header indicator 1
    // for "On first page only", footer indicator 2 for "Skip first page", application type 2000
    // and a null DOCTEMP_LINKNO.
    EXPECT_EQ(storedRow(1), "0.50:0.50:1.00:1.00:1:2:2000:-");

    TfmBranchSettings &again = open(3);
    TfrBaseHeaderFooter &frame = page(again, TfmBranchSettings::ItinHF, TdmBranchClient::Itinerary);
    EXPECT_EQ(frame.cbFooterPrint->currentText(), "Skip first page");
    EXPECT_EQ(frame.cbHeaderPrint->currentText(), "On first page only");
    EXPECT_EQ(frame.Designer(TfrBaseHeaderFooter::ReportHeader)->ElementCount(), 1);
    // The text was added while the first tab was current, so it must come back in the report
    // header alone and not leak into the page header.
    EXPECT_EQ(frame.Designer(TfrBaseHeaderFooter::PageHeader)->ElementCount(), 0);

    // Indicator 3 corresponds to no entry of the header list. The page has to show index -1 rather
    // than fall back to one of the valid choices.
    run("update REPORTHEADERFOOTER set HEADERPAGEIND = 3 where BRANCH_LINKNO = 3 and SETUPIND = 1");
    TfmBranchSettings &third = open(3);
    EXPECT_EQ(page(third, TfmBranchSettings::ItinHF, TdmBranchClient::Itinerary).cbHeaderPrint->currentIndex(), -1);
}

TEST_F(BranchHeaderFooterTest, ADamagedDesignIsReportedOnceAndTheOthersStillLoad)
{
    // The row is written with SQL because the test needs FOOTER bytes that do not load as a
    // design. SETUPIND 5 makes it the receipt's row, and it is in place before the window opens.
    run("insert into REPORTHEADERFOOTER (HEADERFOOTERNO, BRANCH_LINKNO, SETUPIND, FOOTER, APPTYPE_LINKNO, "
        "AGENCY_LINKNO) values (gen_id(HEADERFOOTERNO_GEN, 1), 3, 5, x'0102030405', 2000, 1)");
    TfmBranchSettings &window = open(3);
    page(window, TfmBranchSettings::RecHF, TdmBranchClient::Receipt);
    // Comparing the whole list checks the count as well as the wording: a second message, or one
    // about another section, would fail.
    EXPECT_EQ(m_messages.informations,
              QStringList{"Error loading Footer. Please check for empty text and images."});
}

TEST_F(BranchHeaderFooterTest, SavingTwiceReusesTheBranchsDesignFiles)
{
    // This runs ahead of the first use of m_cache, which the next line dereferences.
    windows();
    TdmReportHeaderFooterClient &files = m_cache->dmReportHeaderFooter();
    // Looks the entry up again at each call, by branch number 3 in the page footer list of setup
    // 2, the trip statement. A negative index means the branch has no file and gives an empty
    // string, which the assertion after the loop catches.
    const auto fileOfBranch = [&files] {
        const LookupList &list = files.list(2, HeaderFooterSection::PageFooter);
        const qsizetype entry = list.indexOfObject(3);
        return entry < 0 ? QString() : list.text(entry);
    };
    // Two complete cycles of open, edit and save. If the second save registered a new file instead
    // of reusing the first, the count below would be 2.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        QPointer<TfmBranchSettings> window = &open(3);
        TfrBaseHeaderFooter &frame = page(*window, TfmBranchSettings::TripHF, TdmBranchClient::TripStatement);
        // bAddText works on the current design, so the footer tab is selected before the click.
        // Without this the text would land in the report header and the page footer would stay as
        // it was.
        frame.pcHeaderFooter->setCurrentIndex(3);
        frame.bAddText->click();
        window->btnOK->click();
        EXPECT_TRUE(closedAndFreed(window));
    }
    const QString file = fileOfBranch();
    ASSERT_FALSE(file.isEmpty());
    EXPECT_EQ(files.list(2, HeaderFooterSection::PageFooter).count(), 1);
    QFile written(file);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    // The file has to match the FOOTER column byte for byte, so both copies of the design come
    // from the same save.
    EXPECT_EQ(written.readAll(), value("select FOOTER from REPORTHEADERFOOTER where BRANCH_LINKNO = 3 and "
                                       "SETUPIND = 2").toByteArray());
}

TEST_F(BranchHeaderFooterTest, EachDocumentOffersTheBranchFieldsAndItsOwnCaptionsWithTheEditionsVAT)
{
    const QStringList branchFields = {"Branch Name",  "Branch Address", "Branch City/State/Zip", "Branch Phone",
                                      "Branch Email", "Branch Fax",     "Branch Website",        "Page No."};
    const QStringList resCardFields = {"Res Card  Agent",
                                       "Res Card  Agent Address",
                                       "Res Card  Agent City, State Zip",
                                       "Res Card  Agent Primary Phone",
                                       "Res Card  Agent Primary Fax",
                                       "Res Card  Agent Primary Email",
                                       "Res Card  Agent Primary WebSite",
                                       "Res Card  Number",
                                       "Login Agent",
                                       "Login Agent Address",
                                       "Login Agent City, State Zip",
                                       "Login Agent Primary Phone",
                                       "Login Agent Primary Fax",
                                       "Login Agent Primary Email",
                                       "Login Agent Primary WebSite"};
    // Puts an expected list into the form MergeFieldList() returns: sorted and without duplicates.
    // The parameter is taken by value, so the source lists stay unchanged.
    const auto sorted = [](QStringList list) {
        list.sort();
        list.removeDuplicates();
        return list;
    };
    // The edition is set before open(). Under this one the two VAT captions join the branch and
    // reservation card fields.
    m_edition = TCountryCodeType::Ver_AMEA;
    TfmBranchSettings &window = open(3);
    const QStringList vat = {"Branch VAT No", "Client VAT No"};

    const TfrBaseHeaderFooter &itinerary = page(window, TfmBranchSettings::ItinHF, TdmBranchClient::Itinerary);
    EXPECT_EQ(itinerary.MergeFieldList(), sorted(branchFields + resCardFields + vat));
    const TfrBaseHeaderFooter &proposal = page(window, TfmBranchSettings::PropHF, TdmBranchClient::Proposal);
    EXPECT_EQ(proposal.MergeFieldList(), itinerary.MergeFieldList());

    // Receipt and invoice are checked by sample captions, not by the full list. The negative check
    // on "Invoice No." shows that one document's captions do not spill into another's.
    const TfrBaseHeaderFooter &receipt = page(window, TfmBranchSettings::RecHF, TdmBranchClient::Receipt);
    for (const char *field : {"Receipt No.", "Receipt Date", "User Login Agent Name", "Branch VAT No", "Branch Name"})
        EXPECT_TRUE(receipt.MergeFieldList().contains(QLatin1String(field))) << field;
    EXPECT_FALSE(receipt.MergeFieldList().contains(QStringLiteral("Invoice No.")));
    const TfrBaseHeaderFooter &invoice = page(window, TfmBranchSettings::InvHF, TdmBranchClient::Invoice);
    for (const char *field : {"Invoice No.", "Invoice Agent", "Res Card  Number", "Client VAT No", "Page No."})
        EXPECT_TRUE(invoice.MergeFieldList().contains(QLatin1String(field))) << field;
    for (int design = 0; design < TfrBaseHeaderFooter::DesignCount; ++design) {
        const SectionDesignerPane *designer = invoice.Designer(TfrBaseHeaderFooter::Design(design));
        EXPECT_EQ(designer->FieldNames(), invoice.MergeFieldList());
        EXPECT_EQ(designer->ImageFieldNames(), QStringList{"Primary Agent Logo"});
    }
}

TEST_F(BranchHeaderFooterTest, OnASynchronisedCopyTheDesignsAndTheirControlsAreLocked)
{
    m_syncCopy = true;
    TfmBranchSettings &window = open(3);
    TfrBaseHeaderFooter &frame = page(window, TfmBranchSettings::InvHF, TdmBranchClient::Invoice);
    // The controls are of different classes, so the list type is spelled out; a plain braced list
    // could not deduce a common pointer type.
    for (QWidget *control : std::initializer_list<QWidget *>{frame.bAddText, frame.btnAddBmpFile, frame.btnAddRtf,
                                                             frame.cbHeaderPrint, frame.cbFooterPrint, frame.edLeft,
                                                             frame.edRight, frame.edTop, frame.edBottom})
        EXPECT_FALSE(control->isEnabled()) << control->objectName().toStdString();
    EXPECT_TRUE(frame.Designer(TfrBaseHeaderFooter::PageHeader)->IsReadOnly());
}

TEST_F(BranchHeaderFooterTest, ASaveTheDatabaseRefusesLeavesTheBranchsDesignFileAsItWas)
{
    windows();
    TdmReportHeaderFooterClient &files = m_cache->dmReportHeaderFooter();
    {
        // This first save succeeds and leaves both the row and the design file that the refused
        // save must not disturb.
        QPointer<TfmBranchSettings> window = &open(3);
        TfrBaseHeaderFooter &frame = page(*window, TfmBranchSettings::TripHF, TdmBranchClient::TripStatement);
        frame.pcHeaderFooter->setCurrentIndex(3);
        frame.bAddText->click();
        window->btnOK->click();
        EXPECT_TRUE(closedAndFreed(window));
    }
    const LookupList &list = files.list(2, HeaderFooterSection::PageFooter);
    ASSERT_GE(list.indexOfObject(3), 0);
    const QString file = list.text(list.indexOfObject(3));
    // Opens the file anew at each call, so it reports the state on disk at that moment. The marker
    // text keeps a file that has disappeared distinct from one that is empty.
    const auto contentOfFile = [&file] {
        QFile written(file);
        return written.open(QIODevice::ReadOnly) ? written.readAll() : QByteArray("(no file)");
    };
    const QByteArray printed = contentOfFile();
    ASSERT_FALSE(printed.isEmpty());

    TfmBranchSettings &window = open(3);
    TfrBaseHeaderFooter &frame = page(window, TfmBranchSettings::TripHF, TdmBranchClient::TripStatement);
    frame.pcHeaderFooter->setCurrentIndex(3);
    frame.bAddText->click();
    // Another workstation removes the row meanwhile: the update finds nothing to write.
    run("delete from REPORTHEADERFOOTER where BRANCH_LINKNO = 3 and SETUPIND = 2");
    window.btnOK->click();

    EXPECT_FALSE(m_messages.errors.isEmpty());
    // The window held a further text element when OK was clicked, so a file written in spite of
    // the failed update would differ from the bytes read earlier.
    EXPECT_EQ(contentOfFile(), printed);
}

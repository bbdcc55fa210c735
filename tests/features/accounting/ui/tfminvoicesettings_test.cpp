/*
 * Tests the document settings windows: which pages the tree offers, what each page loads, and what
 * OK or Cancel leaves behind. A window gets its settings and remark rows first; preparing it then
 * builds the tree and selects a node, and selecting a node makes that page's frame. Edits stay in
 * the frames until OK carries them into InvSettings and the remark rows, while Cancel leaves both
 * as they were. Most tests therefore compare the window's settings with an expected copy and read
 * the marks back from the rows.
 */
#include "features/accounting/ui/tfminvoicesettings.h"

#include "data/dataset/dataset.h"
#include "data/dataset/field.h"
#include "data/dataset/fielddefs.h"
#include "features/accounting/ui/selectboxcell.h"
#include "features/accounting/ui/tfrresheaderfooter.h"
#include "features/accounting/ui/tfrresinvsettings.h"
#include "features/accounting/ui/tfrresitinsettings.h"
#include "features/accounting/ui/tfrresremarks.h"
#include "ui/tibbranchcombobox.h"
#include "platform/exception.h"
#include "util/lookuplist.h"

#include "common/failureof.h"
#include "remarkrows.h"
#include "ui/screenshot.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <tuple>

namespace {

// Reads the stored marks, not what a grid shows, so it tells whether a toggle has reached the
// rows. The walk leaves the cursor past the last row.
QStringList marks(DataSet &rows)
{
    QStringList values;
    for (rows.first(); !rows.eof(); rows.next())
        values << rows.fieldByName("ALWAYSINCLUDE").asString();
    return values;
}

// Writes each node as text and number, for example "  Remarks:4", in the order the tree shows
// them. The indent only says that a node has a parent, so deeper levels would look the same as the
// second.
QStringList tree(QTreeWidget *view)
{
    QStringList nodes;
    for (QTreeWidgetItemIterator it(view); *it; ++it)
        nodes << QStringLiteral("%1%2:%3")
                     .arg((*it)->parent() ? QStringLiteral("  ") : QString(), (*it)->text(0))
                     .arg((*it)->data(0, Qt::UserRole).toInt());
    return nodes;
}

// Owns the branch list and the four sets of remark rows. Windows get plain pointers to them, so a
// window must not outlive the fixture.
class InvoiceSettingsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Branches 0 and 3 are the whole list; the header and footer test relies on 7 being
        // absent.
        m_branches.add(QStringLiteral("Main"), 0);
        m_branches.add(QStringLiteral("Harbour"), 3);
        m_sources.branches = &m_branches;
        // Each row is number, text and ALWAYSINCLUDE mark. "Pay within 30 days" is the one row
        // marked Y, so it is selected when a remarks page opens with empty settings.
        m_branch = remarkRows({{1, "Pay within 30 days", "Y"}, {2, "Thank you", "N"}});
        m_agent = remarkRows({{11, "Ask Ann", "N"}});
        m_vendor = remarkRows({{21, "Sky rules", "N"}});
        m_client = remarkRows({{31, "VIP", "N"}});
    }

    // Settings and rows have to be in place before PrepareViewSettings, because that call already
    // makes the first page's frame, which loads from them. The settings are copied into the
    // window, so the caller's record stays usable as the expected value.
    std::unique_ptr<TfmInvoiceSettings> form(bool remarksOnly, const TResInvSettings &settings = {})
    {
        auto fm = std::make_unique<TfmInvoiceSettings>(m_sources);
        fm->InvSettings = settings;
        fm->Remarks = {m_branch.get(), m_agent.get(), m_vendor.get(), m_client.get()};
        fm->PrepareViewSettings(remarksOnly);
        return fm;
    }

    LookupList m_branches;
    // Holds a pointer to m_branches, which is declared first and so is destroyed after it.
    PrintSettingsSources m_sources;
    std::unique_ptr<DataSet> m_branch, m_agent, m_vendor, m_client;
};

// The full window opens on the format page although that is the last child node, and the other two
// frames stay null until asked for. In the remarks-only window the root carries the same number as
// its single child, 4.
TEST_F(InvoiceSettingsTest, the_tree_offers_the_pages_and_makes_only_the_shown_pages_frame)
{
    auto full = form(false);
    EXPECT_EQ(tree(full->tvSetting), (QStringList{"Invoice Settings:3", "  Header and Footer:3", "  Remarks:4",
                                                   "  Format Settings:5"}));
    EXPECT_EQ(full->CurrentPage()->objectName(), QStringLiteral("tabInvSetting"));
    EXPECT_NE(full->frInvSettings, nullptr);
    EXPECT_EQ(full->frRemarks, nullptr);
    EXPECT_EQ(full->frHeaderFooter, nullptr);
    // Each page's frame is made once, when its node is first chosen.
    QTreeWidgetItem *remarksNode = full->tvSetting->topLevelItem(0)->child(1);
    full->SelectNode(remarksNode);
    TfrResRemarks *made = full->frRemarks;
    ASSERT_NE(made, nullptr);
    // Going to the format page and back shows that the frame is reused: a second frame would have
    // a different address, and edits made in the first would be lost from view.
    full->SelectNode(full->tvSetting->topLevelItem(0)->child(2));
    full->SelectNode(remarksNode);
    EXPECT_EQ(full->frRemarks, made);
    EXPECT_EQ(full->CurrentPage()->objectName(), QStringLiteral("tabInvRem"));

    auto remarksOnly = form(true);
    EXPECT_EQ(tree(remarksOnly->tvSetting), (QStringList{"Invoice Settings:4", "  Remarks:4"}));
    EXPECT_NE(remarksOnly->frRemarks, nullptr);
    EXPECT_EQ(remarksOnly->frInvSettings, nullptr);
}

// Cancel runs first, then OK, each on a new window loaded from the same settings. InsDeclineMsg is
// not edited here; it is set so that the comparison shows OK keeping a value that the test leaves
// alone.
TEST_F(InvoiceSettingsTest, the_format_page_loads_the_settings_and_ok_writes_them_back_cancel_does_not)
{
    TResInvSettings settings;
    settings.Language = 2;
    settings.InvoiceOnly = true;
    settings.PrintAirLineItem = true;
    settings.SFLabel = QStringLiteral("Fee");
    settings.BranchNo = 3;
    settings.InsDeclineMsg = QStringLiteral("kept");
    for (const bool ok : {false, true}) {
        SCOPED_TRACE(ok ? "OK" : "Cancel");
        auto fm = form(false, settings);
        TfrResInvSettings *page = fm->frInvSettings;
        EXPECT_EQ(page->cbLanguage->currentText(), QStringLiteral("French"));
        EXPECT_EQ(page->cbInvoiceFormat->currentText(), QStringLiteral("Invoice Only"));
        EXPECT_TRUE(page->CheckFor("PrintAirLineItem")->isChecked());
        EXPECT_FALSE(page->CheckFor("PrintHotelLineItem")->isChecked());
        // The list counts from 0 and Language from 1: Language 2 showed French at index 1, so
        // index 2 is written back as 3.
        page->cbLanguage->setCurrentIndex(2);
        QTest::mouseClick(page->CheckFor("PrintHotelLineItem"), Qt::LeftButton);
        QTest::mouseClick(ok ? fm->btnOK : fm->btnCancel, Qt::LeftButton);
        TResInvSettings expected = settings;
        if (ok) {
            expected.Language = 3;
            expected.PrintHotelLineItem = true;
        }
        EXPECT_EQ(fm->InvSettings, expected);
        // No remark was toggled and the remarks page was never opened, so OK must leave the marks
        // alone too.
        EXPECT_EQ(marks(*m_branch), (QStringList{"Y", "N"}));
    }
}

/// A document settings window with the proposal format page, as the trip proposal's settings window builds it.
class ProposalSettingsWindow : public TfmBaseRescardSettings
{
public:
    using TfmBaseRescardSettings::TfmBaseRescardSettings;

    // Selecting the format node is what makes frItinSettings, so the page can be used only after
    // this has run. The root is added first because the child needs it as parent.
    void Prepare()
    {
        QTreeWidgetItem *root = AddSettingNode(nullptr, QStringLiteral("Trip Proposal Settings"), 18);
        SelectNode(AddSettingNode(root, QStringLiteral("Format Settings"), 20));
        tvSetting->expandAll();
    }
};

// The settings are chosen to differ from the page's defaults: graphics off and air items on,
// against boxes that start the other way round.
TEST_F(InvoiceSettingsTest, the_proposal_format_page_shows_the_fee_label_and_ok_writes_every_box_back)
{
    TResInvSettings settings;
    settings.SFLabel = QStringLiteral("Planning fee");
    settings.IncludeSPGraphics = false;
    settings.PrintAirLineItem = true;
    settings.Language = 2;
    for (const bool ok : {false, true}) {
        SCOPED_TRACE(ok ? "OK" : "Cancel");
        ProposalSettingsWindow fm(m_sources);
        fm.InvSettings = settings;
        fm.Remarks = {m_branch.get(), m_agent.get(), m_vendor.get(), m_client.get()};
        fm.Prepare();
        TfrResItinSettings *page = fm.frItinSettings;
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(fm.CurrentPage()->objectName(), QStringLiteral("tabPropSetting"));
        EXPECT_EQ(page->gbInvoiceStyle->title(), QStringLiteral("Client Quote Invoice Style Defaults "));
        EXPECT_EQ(page->cbPrintSFLineItem->text(), QStringLiteral("Print Service Fee as Trip Total Line Item"));
        EXPECT_EQ(page->cbPreviewPrintInDefaultPDF->text(), QStringLiteral("Preview and Print Trip Proposals in PDF"));
        // Only the label is loaded: the boxes show their defaults whatever the settings hold.
        EXPECT_EQ(page->edSFLabel->text(), QStringLiteral("Planning fee"));
        EXPECT_TRUE(page->cbIncludeSPGraphics->isChecked());
        EXPECT_TRUE(page->cbPrintSFLineItem->isChecked());
        EXPECT_FALSE(page->CheckFor("PrintAirLineItem")->isChecked());
        QTest::mouseClick(page->CheckFor("PrintCruiseLineItem"), Qt::LeftButton);
        page->edSFLabel->setText(QStringLiteral("Quote fee"));
        QTest::mouseClick(ok ? fm.btnOK : fm.btnCancel, Qt::LeftButton);
        TResInvSettings expected = settings;
        // OK stores the state of the boxes, so values the page never loaded are replaced by its
        // defaults: PrintAirLineItem goes from true to false without being clicked. Language has
        // no change expected and stays 2.
        if (ok) {
            expected.SFLabel = QStringLiteral("Quote fee");
            expected.IncludeSPGraphics = true;
            expected.PrintSFLineItem = true;
            expected.PrintAirLineItem = false;
            expected.PrintCruiseLineItem = true;
        }
        EXPECT_EQ(fm.InvSettings, expected);
    }
}

// The steps build on one another, each starting from the selection the last one left. The preview
// lists remarks in the order they were selected, not in row order.
TEST_F(InvoiceSettingsTest, remarks_toggle_by_key_and_by_clicks_inside_the_box_and_reach_the_rows_only_on_ok)
{
    auto fm = form(true);
    TfrResRemarks *remarks = fm->frRemarks;
    QTableWidget *grid = remarks->Grids[TfrResRemarks::Branch];
    fm->show();
    // Cell rectangles are taken from the laid-out grid, so the window has to be on screen before
    // they are measured.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(fm.get()));
    EXPECT_EQ(remarks->PreviewLines(TfrResRemarks::Branch), (QStringList{"Pay within 30 days"}));

    // Row 1 is "Thank you", so clicks at these points act on that remark.
    const QRect cell = grid->visualRect(grid->model()->index(1, 0));
    const QPoint inside = SelectBoxCell::BoxRect(cell).center();
    const QPoint outside(cell.right() - 1, cell.bottom() - 1);
    // Makes sure that the corner point really misses the box; otherwise the first step would prove
    // nothing.
    ASSERT_FALSE(SelectBoxCell::Hits(cell, outside));
    struct Step
    {
        const char *what;
        std::function<void()> act;
        QStringList preview;
    };
    const Step steps[] = {
        {"click outside the box", [&] { QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, outside); },
         {"Pay within 30 days"}},
        {"click inside the box", [&] { QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, inside); },
         {"Pay within 30 days", "Thank you"}},
        {"space on the select column", [&] {
             grid->setCurrentCell(0, 0);
             QTest::keyClick(grid, Qt::Key_Space);
         },
         {"Thank you"}},
        {"space on another column", [&] {
             grid->setCurrentCell(0, 1);
             QTest::keyClick(grid, Qt::Key_Space);
         },
         {"Thank you"}},
        {"enter on the select column", [&] {
             // Row 0 was unselected two steps earlier, so selecting it again puts "Pay within 30
             // days" after "Thank you".
             grid->setCurrentCell(0, 0);
             QTest::keyClick(grid, Qt::Key_Return);
         },
         {"Thank you", "Pay within 30 days"}},
        {"double-click inside the box: select, unselect",
         [&] { QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, inside); },
         {"Pay within 30 days"}},
    };
    for (const Step &step : steps) {
        SCOPED_TRACE(step.what);
        step.act();
        EXPECT_EQ(remarks->PreviewLines(TfrResRemarks::Branch), step.preview);
    }
    EXPECT_EQ(grid->item(0, 0)->text(), QStringLiteral("X"));
    EXPECT_EQ(grid->item(1, 0)->text(), QString());
    remarks->ToggleRow(TfrResRemarks::Agent, 0);
    saveScreenshot(fm.get(), QStringLiteral("invoice-settings-remarks"));
    // The agent remark is already toggled in the grid, but its row must still read N until OK.
    EXPECT_EQ(marks(*m_agent), (QStringList{"N"}));

    QTest::mouseClick(fm->btnOK, Qt::LeftButton);
    // The branch selection has come back to where it started, so these marks match the initial
    // ones. The agent row, changed from N to Y, is what proves that OK writes.
    EXPECT_EQ(marks(*m_branch), (QStringList{"Y", "N"}));
    EXPECT_EQ(marks(*m_agent), (QStringList{"Y"}));
    EXPECT_EQ(fm->InvSettings.FRemarks, (QStringList{"Pay within 30 days"}));
    EXPECT_EQ(fm->InvSettings.FAgentRemarks, (QStringList{"Ask Ann"}));
}

// The client preview shows "typed before" although no client row is marked, so text held in the
// settings is shown as it is. One toggle on a page with such text and one without must both be
// dropped by Cancel.
TEST_F(InvoiceSettingsTest, cancel_after_toggles_leaves_the_rows_and_the_settings)
{
    TResInvSettings settings;
    settings.FClientRemarks = {QStringLiteral("typed before")};
    auto fm = form(true, settings);
    EXPECT_EQ(fm->frRemarks->PreviewLines(TfrResRemarks::Client), (QStringList{"typed before"}));
    fm->frRemarks->ToggleRow(TfrResRemarks::Branch, 1);
    fm->frRemarks->ToggleRow(TfrResRemarks::Client, 0);
    QTest::mouseClick(fm->btnCancel, Qt::LeftButton);
    EXPECT_EQ(fm->InvSettings, settings);
    EXPECT_EQ(marks(*m_branch), (QStringList{"Y", "N"}));
    EXPECT_EQ(marks(*m_client), (QStringList{"N"}));
}

// Two separate reasons hide a tab: a reprint hides the branch remarks, and a null row set, as
// given for the receipt's vendor remarks, hides its own tab. The current tab must then be the
// first one still visible.
TEST_F(InvoiceSettingsTest, which_remark_tabs_show_for_reprints_and_receipts)
{
    TResInvSettings reprint;
    reprint.IsReprint = true;
    auto fm = form(true, reprint);
    QTabWidget *tabs = fm->frRemarks->pcRemarks;
    EXPECT_FALSE(tabs->isTabVisible(TfrResRemarks::Branch));
    EXPECT_EQ(tabs->currentIndex(), int(TfrResRemarks::Agent));
    EXPECT_TRUE(fm->frRemarks->Memos[TfrResRemarks::Vendor]->isReadOnly());

    TfmReceiptSettings receipt(m_sources);
    receipt.Remarks = {m_branch.get(), m_agent.get(), nullptr, m_client.get()};
    receipt.PrepareViewSettings();
    EXPECT_EQ(tree(receipt.tvSetting), (QStringList{"Receipt Settings:16", "  Remarks:16"}));
    ASSERT_NE(receipt.frRemarks, nullptr);
    // From here on tabs points at the receipt window's widget, no longer at the reprint's.
    tabs = receipt.frRemarks->pcRemarks;
    EXPECT_TRUE(tabs->isTabVisible(TfrResRemarks::Branch));
    EXPECT_FALSE(tabs->isTabVisible(TfrResRemarks::Vendor));
    EXPECT_EQ(tabs->currentIndex(), int(TfrResRemarks::Branch));
}

TEST_F(InvoiceSettingsTest, the_header_footer_page_writes_its_branch_and_refuses_a_branch_not_permitted)
{
    TResInvSettings settings;
    settings.HeaderFooterBranch = 3;
    auto fm = form(false, settings);
    // The window opens on the format page, so the header and footer frame does not exist until its
    // node is selected.
    fm->SelectNode(fm->tvSetting->topLevelItem(0)->child(0));
    TfrResHeaderFooter *page = fm->frHeaderFooter;
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->cbBranch->CurrentBranchNo(), 3);
    EXPECT_FALSE(page->cbHeaderPrint->isEnabled());
    EXPECT_EQ(page->cbFooterPrint->count(), 3);
    // Branch 0 is a real entry, Main, so writing 0 back is a choice and not an empty value.
    page->cbBranch->SetCurrentBranchNo(0);
    QTest::mouseClick(fm->btnOK, Qt::LeftButton);
    EXPECT_EQ(fm->InvSettings.HeaderFooterBranch, 0);

    // The window itself opens with branch 7, since the format page does not load the branch. The
    // exception comes when the node is selected and the new frame tries to set a branch that its
    // list does not hold.
    settings.HeaderFooterBranch = 7;
    auto denied = form(false, settings);
    EXPECT_EQ(failureOf<Exception>([&] { denied->SelectNode(denied->tvSetting->topLevelItem(0)->child(0)); }),
              QStringLiteral("Could not set value to Branch number 7. Access denied."));
}

} // namespace

/*
 * Opens the header/footer set-up window over a test database and checks what it shows, what it
 * marks as changed and what OK writes. Where a test needs stored margins it first puts a row into
 * REPORTHEADERFOOTER, then calls open(), types margins as keystrokes and reads the window or the
 * table back. The window works through a client taken from the fixture's cache, so the cache has
 * to outlive the window. The width checks rest on one rule: 8.5 inches less the left and right
 * margins.
 */
#include "features/templates/ui/pagesetup/tfmheaderfootersetup.h"

#include "client/tkscache.h"
#include "features/reports/client/reportsclientregistration.h"
#include "features/settings/client/tdmreportheaderfooterclient.h"
#include "features/templates/ui/sectiondesignerpanes.h"
#include "features/templates/ui/sections/tsectiondesigner.h"

#include "features/settings/client/cachesessionfixture.h"
#include "ui/recordingmessagepresenter.h"
#include "ui/screenshot.h"

#include <QDoubleSpinBox>
#include <QGroupBox>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

/// The agency's header/footer set-up of the printed documents over a real session of agency 1.
class HeaderFooterSetupTest : public CacheSessionFixture
{
protected:
    void SetUp() override
    {
        // A fixed 96 pixels per inch keeps the designers' widths independent of the screen the
        // tests run on.
        SectionDesigner::SetScreenResolution([](bool) { return 96; });
        // The documents' merge field captions, as the program registers them.
        RegisterReportsClient();
        startSession(1, {QStringLiteral("REPORTHEADERFOOTER")});
        m_cache = makeCache();
    }
    void TearDown() override
    {
        // The window holds a pointer to a client taken from m_cache, so it goes before the base
        // class ends the session.
        m_window.reset();
        CacheSessionFixture::TearDown();
        SectionDesigner::SetScreenResolution({});
    }

    // The window belongs to m_window, so the next open() destroys it and the reference returned
    // earlier dangles; tests that loop fetch a new reference each time. BranchNo and SetupInd are
    // set before Prepare(), which comes before the window is shown.
    TfmHeaderFooterSetup &open(int setupInd, bool syncCopy = false)
    {
        PageSetupSources sources;
        sources.designFiles = &m_cache->dmReportHeaderFooter();
        sources.connection = &sources.designFiles->DMAppServerClient();
        sources.syncCopy = syncCopy;
        m_window = std::make_unique<TfmHeaderFooterSetup>(std::move(sources), TCountryCodeType::Ver_US);
        // With -1 the set-up is the agency-wide one: the row that OK saves has a null
        // BRANCH_LINKNO.
        m_window->BranchNo = -1;
        m_window->SetupInd = setupInd;
        m_window->Prepare();
        m_window->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(m_window.get()));
        return *m_window;
    }

    /// The agency-wide row of `setupInd` with the margins left, top, right and bottom.
    static void seedAgencyRow(int setupInd, double left, double top, double right, double bottom)
    {
        // The row number follows from the kind, so rows of different kinds differ: kinds 0 and 2
        // become 60 and 62. The null branch and template columns are simply left out of the
        // insert.
        run(QStringLiteral("insert into REPORTHEADERFOOTER (HEADERFOOTERNO, AGENCY_LINKNO, APPTYPE_LINKNO, SETUPIND, "
                           "LEFTMARGIN, TOPMARGIN, RIGHTMARGIN, BOTTOMMARGIN, HEADERPAGEIND, FOOTERPAGEIND) "
                           "values (%1, 1, 2000, %2, %3, %4, %5, %6, 0, 0)")
                .arg(60 + setupInd)
                .arg(setupInd)
                .arg(left)
                .arg(top)
                .arg(right)
                .arg(bottom));
    }

    /// Types `text` into the margin edit and leaves it, as the user does.
    static void typeMargin(QDoubleSpinBox *edit, const QString &text)
    {
        edit->setFocus();
        // Selecting everything makes the typed text replace the shown number instead of being
        // inserted into it.
        edit->selectAll();
        QTest::keyClicks(edit, text);
        // Tab moves the focus on, which ends the editing, so the window has taken the value before
        // the caller checks it.
        QTest::keyClick(edit, Qt::Key_Tab);
    }

    /// The printable width of every designer, or -1 when they differ.
    static double designWidth(const TfmHeaderFooterSetup &window)
    {
        // The widths are compared exactly, and no real width is negative, so one comparison by the
        // caller covers all the designers.
        const double first = window.Designer(TfmBasePageSetup::ReportHeader)->PageWidthInch();
        for (int design = 0; design < TfmBasePageSetup::DesignCount; ++design) {
            if (window.Designer(TfmBasePageSetup::Design(design))->PageWidthInch() != first)
                return -1;
        }
        return first;
    }

    RecordingMessagePresenter m_messages;
    std::unique_ptr<TfmHeaderFooterSetup> m_window;
};

TEST_F(HeaderFooterSetupTest, the_designs_are_as_wide_as_the_letter_page_less_the_left_and_right_margins)
{
    // Widths from 8.5 inches: 8.5 - 1 - 1 = 6.5, 8.5 - 0.5 - 0.75 = 7.25 and 8.5 - 2.25 - 0 =
    // 6.25. The last row also shows that a margin of zero is taken.
    const struct
    {
        const char *left;
        const char *right;
        double width;
    } cases[] = {{"1.00", "1.00", 6.5}, {"0.50", "0.75", 7.25}, {"2.25", "0", 6.25}};
    // One window serves all the rows, so each pair of margins is typed over the pair before it.
    TfmHeaderFooterSetup &window = open(0);
    EXPECT_DOUBLE_EQ(designWidth(window), 7.5) << "the agency defaults: half an inch each side";
    for (const auto &row : cases) {
        SCOPED_TRACE(std::string(row.left) + "/" + row.right);
        typeMargin(window.edLeft, QLatin1String(row.left));
        typeMargin(window.edRight, QLatin1String(row.right));
        EXPECT_DOUBLE_EQ(designWidth(window), row.width);
        EXPECT_TRUE(window.RecordChanged());
    }
}

TEST_F(HeaderFooterSetupTest, a_stored_set_up_shows_its_margins_and_designs_of_their_width_unchanged)
{
    seedAgencyRow(1, 1.0, 0.75, 1.0, 0.5);
    TfmHeaderFooterSetup &window = open(1);
    EXPECT_FALSE(window.IsNewRow());
    EXPECT_DOUBLE_EQ(window.edLeft->value(), 1.0);
    EXPECT_DOUBLE_EQ(window.edTop->value(), 0.75);
    EXPECT_DOUBLE_EQ(window.edBottom->value(), 0.5);
    EXPECT_DOUBLE_EQ(designWidth(window), 6.5);
    // Filling the edits from the stored row must not count as a change by the user.
    EXPECT_FALSE(window.RecordChanged());
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Itinerary Page Setup"));
    saveScreenshot(&window, QStringLiteral("agency_header_footer_setup"));
}

TEST_F(HeaderFooterSetupTest, typing_a_top_margin_only_marks_the_form_changed)
{
    seedAgencyRow(0, 1.0, 1.0, 1.0, 1.0);
    TfmHeaderFooterSetup &window = open(0);
    // The top margin has no part in the width, which stays 8.5 - 1 - 1 = 6.5, yet the form must
    // still count as changed.
    typeMargin(window.edTop, QStringLiteral("2.40"));
    EXPECT_TRUE(window.RecordChanged());
    EXPECT_DOUBLE_EQ(designWidth(window), 6.5);
}

TEST_F(HeaderFooterSetupTest, ok_saves_the_agency_wide_row_of_the_documents_kind_with_its_margins)
{
    const struct
    {
        int setupInd;
        const char *title;
    } kinds[] = {{0, "Invoice Page Setup"},
                 {1, "Itinerary Page Setup"},
                 {2, "Trip Statement Page Setup"},
                 {5, "Receipt Page Setup"},
                 {6, "Trip Proposal Page Setup"}};
    for (const auto &kind : kinds) {
        SCOPED_TRACE(kind.title);
        TfmHeaderFooterSetup &window = open(kind.setupInd);
        EXPECT_EQ(window.windowTitle(), QLatin1String(kind.title));
        // The invoice comes first, and its saved row supplies the starting margins of the later
        // kinds. They therefore already show 1.30 here, and OK must write their row although the
        // typed number equals the shown one.
        typeMargin(window.edBottom, QStringLiteral("1.30"));
        window.bOK->click();
        EXPECT_EQ(m_messages.errors, QStringList());
        EXPECT_FALSE(window.isVisible());
        const QString where = QStringLiteral(" from REPORTHEADERFOOTER where SETUPIND = %1").arg(kind.setupInd);
        EXPECT_EQ(value(QStringLiteral("select count(*)") + where).toInt(), 1);
        EXPECT_TRUE(value(QStringLiteral("select BRANCH_LINKNO") + where).isNull());
        EXPECT_TRUE(value(QStringLiteral("select DOCTEMP_LINKNO") + where).isNull());
        EXPECT_EQ(value(QStringLiteral("select APPTYPE_LINKNO") + where).toLongLong(), 2000);
        // The cast and the joined empty text turn the margin into a string with two decimals, so
        // no floating-point comparison is involved.
        EXPECT_EQ(value(QStringLiteral("select cast(BOTTOMMARGIN as numeric(9, 2)) || ''") + where).toString(),
                  QStringLiteral("1.30"));
    }
    // One row for each of the five kinds; the total also catches a row saved under a kind the loop
    // does not query.
    EXPECT_EQ(value("select count(*) from REPORTHEADERFOOTER").toInt(), 5);
}

TEST_F(HeaderFooterSetupTest, a_new_set_up_starts_with_the_margins_of_the_agencys_invoice_set_up)
{
    const struct
    {
        const char *caseName;
        bool invoiceRow;
        double left, top, right, bottom;
    } cases[] = {{"the invoice's", true, 0.8, 1.2, 0.9, 1.1}, {"the defaults", false, 0.5, 1.0, 0.5, 1.0}};
    for (const auto &row : cases) {
        SCOPED_TRACE(row.caseName);
        // Both cases share one database, so the rows of the first have to go before the second is
        // seeded.
        run("delete from REPORTHEADERFOOTER");
        if (row.invoiceRow)
            seedAgencyRow(0, row.left, row.top, row.right, row.bottom);
        // The receipt's own margins are never taken over: another kind's row does not count.
        seedAgencyRow(2, 3.0, 3.0, 3.0, 3.0);
        TfmHeaderFooterSetup &window = open(5);
        EXPECT_TRUE(window.IsNewRow());
        EXPECT_DOUBLE_EQ(window.edLeft->value(), row.left);
        EXPECT_DOUBLE_EQ(window.edTop->value(), row.top);
        EXPECT_DOUBLE_EQ(window.edRight->value(), row.right);
        EXPECT_DOUBLE_EQ(window.edBottom->value(), row.bottom);
        // 8.5 - 0.8 - 0.9 = 6.8 with the invoice's margins, and 7.5 with the defaults.
        EXPECT_DOUBLE_EQ(designWidth(window), 8.5 - row.left - row.right);
        EXPECT_FALSE(window.RecordChanged()) << "nothing to save yet";
    }
}

TEST_F(HeaderFooterSetupTest, the_designers_offer_the_documents_fields_and_the_page_number)
{
    const struct
    {
        int setupInd;
        // The caption has two blanks before "Number". The list is searched for the whole string,
        // so a single blank would not match.
        const char *field;
    } kinds[] = {{0, "Invoice No."}, {1, "Res Card  Number"}, {5, "Receipt No."}, {6, "Res Card  Number"}};
    for (const auto &kind : kinds) {
        SCOPED_TRACE(kind.setupInd);
        TfmHeaderFooterSetup &window = open(kind.setupInd);
        const QStringList &fields = window.MergeFieldList();
        EXPECT_TRUE(fields.contains(QStringLiteral("Page No.")));
        EXPECT_TRUE(fields.contains(QLatin1String(kind.field))) << fields.join(u',').toStdString();
        EXPECT_TRUE(fields.contains(QStringLiteral("Branch Name")));
    }
}

TEST_F(HeaderFooterSetupTest, on_a_synchronised_copy_the_margins_and_ok_are_locked)
{
    TfmHeaderFooterSetup &window = open(0, true);
    // The group box is found by its object name; if the form renames it, findChild answers null
    // and this line dereferences it.
    EXPECT_FALSE(window.findChild<QGroupBox *>(QStringLiteral("gbMargins"))->isEnabled());
    EXPECT_FALSE(window.edLeft->isEnabled());
    EXPECT_FALSE(window.bOK->isEnabled());
    // Cancel stays enabled so that the locked window can still be closed.
    EXPECT_TRUE(window.bCancel->isEnabled());
}

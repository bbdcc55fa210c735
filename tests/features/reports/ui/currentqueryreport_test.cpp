/*
 * Prints query results through the report form and checks what lands on the pages. The fixture
 * puts 120 rows into a data set, shows them in a grid and hands that grid to the report through a
 * row adapter; `printed()` then saves a PDF and reads it back with the external `pdftotext`
 * program. One test takes a list view through its own adapter instead, with the same save and read
 * steps. The last test goes through the opener and its options dialog to the preview window, and
 * reads the recorded pages rather than a PDF.
 */
#include "features/reports/ui/currentqueryrows.h"
#include "features/reports/ui/tfmcurrentqry.h"
#include "features/reports/ui/currentqueryreportopener.h"
#include "features/reports/ui/reportwindowsources.h"
#include "features/reports/ui/tfmcurrentqrydialog.h"
#include "features/reports/ui/tfmcurrentqryrep.h"
#include "shell/modaldriver.h"

#include "data/dataset/dataset.h"
#include "data/dataset/field.h"
#include "data/dataset/fielddefs.h"
#include "features/query/ui/topdbgrid.h"
#include "ui/cdslistview.h"
#include "ui/datasettablemodel.h"
#include "ui/recordingmessagepresenter.h"

#include <QFile>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

/// A result grid of profiles printed to PDF and read back as text.
class CurrentQueryReportTest : public ::testing::Test
{
protected:
    // Builds the data from the bottom up: field definitions, data set, rows, grid, then the
    // report's settings. The tests change single settings afterwards and call `printed()` or
    // `SaveToPdf` last, because the report is produced during that call.
    void SetUp() override
    {
        FieldDefs defs;
        defs.add("PROFILENO", ftLargeint);
        defs.add("NAME", ftString, 60);
        defs.add("PROFILETYPE_LINKCODE", ftString, 1);
        defs.add("CITY", ftString, 40);
        rows.setFieldDefs(defs);
        rows.createDataSet();
        for (int i = 1; i <= 120; ++i) {
            rows.append();
            rows.fieldByName(QStringLiteral("PROFILENO")).setAsLargeInt(i);
            // The number is padded to three digits, so 1 gives TRAVELER001 and 120 gives
            // TRAVELER120. The tests count rows with a pattern of exactly three digits and depend
            // on this width.
            rows.fieldByName(QStringLiteral("NAME")).setAsString(QStringLiteral("TRAVELER%1").arg(i, 3, 10, QChar(u'0')));
            rows.fieldByName(QStringLiteral("PROFILETYPE_LINKCODE")).setAsString(i % 2 ? QStringLiteral("I") : QStringLiteral("C"));
            rows.fieldByName(QStringLiteral("CITY")).setAsString(QStringLiteral("Miami"));
            rows.post();
        }
        // Appending leaves the data set on its last row; go back to the start before the grid is
        // attached.
        rows.first();
        grid.SetDataSource(&rows);
        grid.resize(900, 400);
        // Section 2 is PROFILETYPE_LINKCODE. The bracket in its caption is there for the heading
        // check in the first test.
        grid.Model()->setHeaderData(2, Qt::Horizontal, QStringLiteral("Type (code)"));
        report.Manager = TManager::mProfile;
        report.RepTitle1 = QStringLiteral("Profiles");
        report.AgentName = QStringLiteral("JSMITH");
        report.Filter = QStringLiteral("Name begins with TRAV");
        report.CurrentGrid = &gridRows;
    }

    /// The PDF's text, blanks and line ends folded to single blanks.
    QString printed()
    {
        // The name is the same for every call, so a second print in one test replaces the first. A
        // failed save returns a marker text, which keeps an earlier PDF from being read as the new
        // result.
        const QString file = dir.filePath(QStringLiteral("report.pdf"));
        if (!report.SaveToPdf(nullptr, file))
            return QStringLiteral("<no report>");
        QProcess process;
        // The final "-" sends the text to standard output, and `-layout` keeps the cells of a row
        // on one line, which the checks for neighbouring values need. If the program can't be
        // started, the output is empty and the checks for expected text fail.
        process.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), file, QStringLiteral("-")});
        process.waitForFinished(30000);
        // Ligatures ("fi") read back as one character: compatibility normalisation splits them.
        return QString::fromUtf8(process.readAllStandardOutput()).normalized(QString::NormalizationForm_KC).simplified();
    }

    // Members are destroyed in reverse order: the report goes before the row adapter it points to,
    // the adapter before its grid, and the grid before its data set. Keep this order when adding
    // members.
    DataSet rows;
    TOPDBGrid grid;
    GridQueryRows gridRows{grid};
    TfmCurrentQry report;
    QTemporaryDir dir;
};

TEST_F(CurrentQueryReportTest, every_row_prints_under_the_first_page_block_with_page_numbers_and_the_count)
{
    const QString text = printed();
    EXPECT_TRUE(text.contains(QStringLiteral("Report: Profiles Current Query Results"))) << qPrintable(text.left(300));
    EXPECT_TRUE(text.contains(QStringLiteral("Agent: JSMITH")));
    EXPECT_TRUE(text.contains(QStringLiteral("Date/Time:")));
    EXPECT_TRUE(text.contains(QStringLiteral("Filter: Name begins with TRAV")));
    EXPECT_EQ(text.count(QRegularExpression(QStringLiteral("TRAVELER\\d{3}"))), 120);
    EXPECT_TRUE(text.contains(QStringLiteral("Record Count: 120")));
    // The heading of a caption with a bracket stops before it; the type reads as the manager shows it.
    EXPECT_FALSE(text.contains(QStringLiteral("(code)")));
    EXPECT_TRUE(text.contains(QStringLiteral("TRAVELER001 L Miami")));

    // The page count is taken from the printed page numbers. Finding each number from 1 up to that
    // count then shows that none is skipped or repeated.
    const int pages = int(text.count(QRegularExpression(QStringLiteral("Page \\d+"))));
    ASSERT_GT(pages, 1);
    for (int page = 1; page <= pages; ++page)
        EXPECT_TRUE(text.contains(QStringLiteral("Page %1").arg(page))) << page;
    EXPECT_EQ(text.count(QStringLiteral("Report:")), 1) << "the report block is on the first page only";
    EXPECT_EQ(report.Count(), 120);
}

TEST_F(CurrentQueryReportTest, the_selection_or_else_the_current_row_is_printed)
{
    report.IsCurrentView = false;
    // Model rows count from zero, so 4, 9 and 14 are TRAVELER005, TRAVELER010 and TRAVELER015.
    for (int row : {4, 9, 14})
        grid.selectionModel()->select(grid.Model()->index(row, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    QString text = printed();
    EXPECT_TRUE(text.contains(QStringLiteral("Record Count: 3")));
    EXPECT_TRUE(text.contains(QStringLiteral("TRAVELER005")) && text.contains(QStringLiteral("TRAVELER015")));

    // With the selection gone the report falls back to the current row. Record numbers count from
    // one, so 42 is TRAVELER042.
    grid.selectionModel()->clearSelection();
    rows.setRecNo(42);
    text = printed();
    EXPECT_TRUE(text.contains(QStringLiteral("Record Count: 1")));
    EXPECT_EQ(text.count(QRegularExpression(QStringLiteral("TRAVELER\\d{3}"))), 1);
    EXPECT_TRUE(text.contains(QStringLiteral("TRAVELER042")));
}

TEST_F(CurrentQueryReportTest, columns_too_narrow_for_the_page_cancel_the_report_with_the_message)
{
    // Collects the messages shown while it exists, so it has to be created before the report is
    // saved.
    RecordingMessagePresenter messages;
    report.FitToPage = false;
    // The minimum section size is the smallest width a header allows. It is lowered first so that
    // the two pixels set for NAME can take effect.
    grid.horizontalHeader()->setMinimumSectionSize(1);
    grid.setColumnWidth(1, 2);
    const QString file = dir.filePath(QStringLiteral("narrow.pdf"));
    EXPECT_FALSE(report.SaveToPdf(nullptr, file));
    EXPECT_EQ(messages.informations, QStringList{QStringLiteral("Too many columns to fit to page width.")});
    // The refusal must come without leaving a file behind.
    EXPECT_FALSE(QFile::exists(file));
}

TEST(CurrentQueryListReportTest, an_edit_history_list_prints_under_its_own_title_with_decoded_values)
{
    FieldDefs defs;
    defs.add("FIELDNAME", ftString, 40);
    defs.add("OLDVALUE", ftString, 60);
    defs.add("NEWVALUE", ftString, 60);
    DataSet history;
    history.setFieldDefs(defs);
    history.createDataSet();
    // One change for each way a value can print. For BASE the text is taken as hundredths with the
    // fraction dropped, so 1234.9 becomes 12.34 and 5000 becomes 50.00. BOOKINGSTATUS codes become
    // words, 1 Quoted and 3 Cancelled. The ENDDATE text is no readable date and prints as it
    // stands, next to an empty new value.
    const std::pair<const char *, std::pair<const char *, const char *>> changes[] = {
        {"BASE", {"1234.9", "5000"}}, {"BOOKINGSTATUS", {"1", "3"}}, {"ENDDATE", {"5-MAR-19x", ""}}};
    for (const auto &[field, values] : changes) {
        history.append();
        history.fieldByName(QStringLiteral("FIELDNAME")).setAsString(QLatin1String(field));
        history.fieldByName(QStringLiteral("OLDVALUE")).setAsString(QLatin1String(values.first));
        history.fieldByName(QStringLiteral("NEWVALUE")).setAsString(QLatin1String(values.second));
        history.post();
    }
    TCDSListView list;
    TCDSListColumns columns;
    columns.Add(QStringLiteral("Field"), QStringLiteral("FIELDNAME")).Width = 150;
    columns.Add(QStringLiteral("Old Value"), QStringLiteral("OLDVALUE")).Width = 150;
    columns.Add(QStringLiteral("New Value"), QStringLiteral("NEWVALUE")).Width = 150;
    list.SetDefinedColumns(columns);
    list.SetDataset(&history);
    ListQueryRows rows(list);

    TfmCurrentQry report;
    report.RepTitle1 = QStringLiteral("Reservation Edit History Report");
    // Without a manager the title stands alone: "Agent:" follows it directly, where the profile
    // report adds "Current Query Results".
    report.Manager = TManager::mNone;
    report.CurrentGrid = &rows;
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("history.pdf"));
    ASSERT_TRUE(report.SaveToPdf(nullptr, file));
    QProcess process;
    process.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), file, QStringLiteral("-")});
    process.waitForFinished(30000);
    const QString text = QString::fromUtf8(process.readAllStandardOutput()).simplified();
    EXPECT_TRUE(text.contains(QStringLiteral("Report: Reservation Edit History Report Agent:"))) << qPrintable(text);
    EXPECT_TRUE(text.contains(QStringLiteral("BASE 12.34 50.00"))) << qPrintable(text);
    EXPECT_TRUE(text.contains(QStringLiteral("BOOKINGSTATUS Quoted Cancelled")));
    EXPECT_TRUE(text.contains(QStringLiteral("ENDDATE 5-MAR-19x")));
    EXPECT_TRUE(text.contains(QStringLiteral("Record Count: 3")));
}

TEST_F(CurrentQueryReportTest, the_manager_results_report_opens_in_the_banded_report_window)
{
    QMdiArea area;
    area.resize(1000, 700);
    area.show();
    QMenu windowsMenu;
    ReportWindowSources sources;
    sources.mdiArea = &area;
    sources.windowsMenu = &windowsMenu;
    // The opener finds the MDI area and menu through this registration, so it comes before the
    // preview. It is withdrawn at the end because `sources` is a local of this test.
    ReportWindowSources::SetCurrent(&sources);
    CurrentQueryReportOpener opener([] { return QStringLiteral("JSMITH"); }, {});
    ManagerResultsReport request;
    request.caption = QStringLiteral("Profiles");
    request.manager = ActiveManagerWindow::Kind::Profile;
    // The options dialog comes up inside `PreviewManagerResults`, so the click on OK has to be
    // arranged before that call.
    whenModal<TfmCurrentQryDialog>([](TfmCurrentQryDialog *options) { options->bOK->click(); });
    opener.PreviewManagerResults(nullptr, &grid, request);

    // A QPointer turns null once its object is deleted, which is how the end of the test sees that
    // Done has closed and destroyed the window.
    QPointer<TfmCurrentQryRep> window = area.findChild<TfmCurrentQryRep *>();
    ASSERT_TRUE(window);
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Profiles Current Query Results Report"));
    EXPECT_TRUE(qobject_cast<QMdiSubWindow *>(window->parentWidget())->isMaximized());
    EXPECT_EQ(window->PageLabel->text(), QStringLiteral("Page 1 of 2"));
    EXPECT_NE(window->btnEmail, nullptr);
    EXPECT_EQ(window->btnEmail->toolTip(), QStringLiteral("E-mail Report"));
    const RecordedReport &pages = *window->ReportFiler1.Stream();
    // The record count closes the report, so the steps of the last page are enough to find it.
    QStringList texts;
    for (const RecordedStep &step : pages.Pages.last())
        texts << step.text;
    EXPECT_TRUE(texts.contains(QStringLiteral("Record Count: 120"))) << texts.join(u'|').toStdString();

    window->SBDone->click();
    QTRY_VERIFY(!window);
    ReportWindowSources::SetCurrent(nullptr);
}

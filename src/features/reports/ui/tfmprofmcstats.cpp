/*
 * Prints a table per marketing category with one row per code, counting the profiles that carry
 * it. ReportBefore lays out the columns, BodyBefore fetches the result total and opens the query,
 * and PrintBody makes a single forward pass over the rows. That pass detects a new category or
 * code by comparing neighbouring rows, so it depends on the query's sort order.
 */
#include "features/reports/ui/tfmprofmcstats.h"

#include "data/dataset/dataset.h"
#include "data/dataset/field.h"

namespace {

const QString CategoryNoColumn = QStringLiteral("CATEGORYNO");
const QString CodeNoColumn = QStringLiteral("CODENO");

} // namespace

TfmProfMCStats::TfmProfMCStats(TDMAppServerClient &connection, QWidget *parent) : TfmBaseProfStats(connection, parent)
{
    setObjectName(QStringLiteral("fmProfMCStats"));
}

QString TfmProfMCStats::CodeText(const DataSet &row)
{
    const QString code = row.fieldByName(QStringLiteral("CODEVALUE")).asString();
    const QString partner = row.fieldByName(QStringLiteral("MERGECODE")).asString().trimmed();
    // A CODEVALUE of "Cruise" with the merge code "CR" reads "Cruise (CR)"; a merge code of blanks
    // alone counts as none.
    return partner.isEmpty() ? code : code + QStringLiteral(" (") + partner + u')';
}

void TfmProfMCStats::ReportBefore(ReportCanvas &report)
{
    // The base goes first, so the tab sets defined below are the ones that stay in force.
    TfmBaseProfStats::ReportBefore(report);
    // The code table has its own columns: a blank, the code, the counts and the percentage.
    DefineTabs(report, HeaderTabs,
               {TabJustify::Center, TabJustify::Left, TabJustify::Left, TabJustify::Left, TabJustify::Left},
               {0.75, 2.25, 1.0, 1.0, 2.5}, HeaderShade, 0);
    const QList<TabJustify> rowJustify{TabJustify::Left,  TabJustify::Left,  TabJustify::Right,
                                       TabJustify::Right, TabJustify::Right, TabJustify::Left};
    // Six cells under five headings: both sets of widths add up to 7.5 inches, so a change in one
    // has to keep that sum.
    const QList<double> rowWidths{0.75, 2.0, 0.9, 0.9, 1.1, 1.85};
    DefineTabs(report, RowTabs, rowJustify, rowWidths, 0, CellMargin);
    DefineTabs(report, ShadedRowTabs, rowJustify, rowWidths, RowShade, CellMargin);
}

void TfmProfMCStats::BodyBefore(ReportCanvas &report)
{
    TfmBaseProfStats::BodyBefore(report);
    m_queryResult = dmProfRep().GetQueryResults();
    dmProfRep().PrepareMarketingStats();
    m_rows = &dmProfRep().OpenQuery(dmProfRep().MainQuery());
}

void TfmProfMCStats::skipUncategorised(DataSet &rows)
{
    while (!rows.eof() && rows.fieldByName(CategoryNoColumn).isNull())
        rows.next();
}

void TfmProfMCStats::printCategoryHeader(ReportCanvas &report, const QString &category)
{
    PrintHeaderRow(report, {QStringLiteral(" "), category, tr("Profile Count"), tr("Matches"),
                            tr("% of Total (Matches/Profile Count)")});
}

void TfmProfMCStats::PrintBody(ReportCanvas &report)
{
    RowFont(report);
    DataSet &rows = *m_rows;
    rows.first();
    skipUncategorised(rows);
    // This header prints even when no row is left, then with an empty category name, so the report
    // never has a blank body.
    printCategoryHeader(report, rows.eof() ? QString() : rows.fieldByName(QStringLiteral("DESCRIPTION")).asString());
    // Leaves before any percentage is worked out, as m_queryResult is the divisor.
    if (m_queryResult <= 0)
        return;
    qint64 category = rows.eof() ? 0 : rows.fieldByName(CategoryNoColumn).asLargeInt();
    while (!rows.eof()) {
        if (rows.fieldByName(CategoryNoColumn).asLargeInt() != category) {
            category = rows.fieldByName(CategoryNoColumn).asLargeInt();
            report.NewLine();
            printCategoryHeader(report, rows.fieldByName(QStringLiteral("DESCRIPTION")).asString());
        }
        const QString code = CodeText(rows);
        const qint64 codeNo = rows.fieldByName(CodeNoColumn).asLargeInt();
        qint64 matches = 0;
        // A category without codes has a null CODENO. The counting loop would not move past such a
        // row, so the cursor is advanced here and the row prints with 0 matches.
        if (rows.fieldByName(CodeNoColumn).isNull()) {
            rows.next();
        } else {
            // One code spans a row per profile: rows with PROFILENO 12 and 15 give 2 matches. A
            // row without a positive profile number keeps the code in the table but adds nothing.
            for (; !rows.eof() && !rows.fieldByName(CodeNoColumn).isNull() && rows.fieldByName(CodeNoColumn).asLargeInt() == codeNo;
                 rows.next())
                if (rows.fieldByName(QStringLiteral("PROFILENO")).asLargeInt() > 0)
                    ++matches;
        }
        PrintRowCells(report, {QStringLiteral(" "), code, QString::number(m_queryResult), QString::number(matches),
                               PercentText(matches, m_queryResult), QString()});
        // Needed after every code too, so that the next pass does not take a row with a null
        // category for a new category.
        skipUncategorised(rows);
    }
}

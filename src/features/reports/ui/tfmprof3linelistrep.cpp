/*
 * Prints a profile list in which each row takes three lines, followed by that profile's marketing
 * codes. ReportBefore saves the numbered tab sets that the page header, the rows and the closing
 * line refer to, so it has to run before any of them print. PrintRow passes the profile number to
 * printMarketing, which runs a further query on DetailQuery1 for that one profile. printCodes then
 * places the codes at computed positions instead of tabs.
 */
#include "features/reports/ui/tfmprof3linelistrep.h"

#include "data/dataset/dataset.h"
#include "data/dataset/field.h"
#include "features/reports/ui/profilelistcells.h"

#include <QLocale>

namespace {

// Inches from the left margin to both the marketing band and the bold category names, so the two
// stay aligned.
constexpr double CategoryStart = 0.5;

// Shared by the heading and the row tab set of the person line, which keeps captions above their
// columns. The eight widths add up to 7.5 and match the eight cells passed to PrintCells.
const QList<double> &personLineWidths()
{
    static const QList<double> widths{0.5, 1, 1.25, 0.25, 1.75, 0.75, 1.1, 0.9};
    return widths;
}

QString columnText(const DataSet &row, const char *column)
{
    return row.fieldByName(QLatin1String(column)).asString();
}

// The creation stamp as the user's short date: its time would not fit the column.
QString creationDate(const DataSet &row)
{
    const Field &created = row.fieldByName(QStringLiteral("CREATIONDATE"));
    return created.isNull() ? QString() : QLocale().toString(created.asDateTime().date(), QLocale::ShortFormat);
}

// Closes the marketing codes after their profile, whatever happened while they printed.
class ClosedAfterward
{
public:
    // Only a reference is kept, so the query must outlive this object.
    explicit ClosedAfterward(ServerQuery &query) : m_query(query) {}
    ~ClosedAfterward() { m_query.close(); }
    ClosedAfterward(const ClosedAfterward &) = delete;
    ClosedAfterward &operator=(const ClosedAfterward &) = delete;

private:
    ServerQuery &m_query;
};

} // namespace

TfmProf3LineListRep::TfmProf3LineListRep(TDMAppServerClient &connection, QWidget *parent)
    : TfmProfListRep(connection, parent)
{
    setObjectName(QStringLiteral("fmProf3LineListRep"));
}

void TfmProf3LineListRep::ReportBefore(ReportCanvas &report)
{
    TfmProfListRep::ReportBefore(report);
    report.ClearTabs();
    // The band starts at 0.5 and is 7 wide, so it ends at 7.5 like the lines above it.
    report.SetTab(report.LeftMargin + CategoryStart, TabJustify::Left, 7, 0, BoxLineNone, HeadingShade);
    report.SaveTabs(MarketingTabs);
    DefineTabs(report, ContactHeadingTabs, ContactWidths(), HeadingShade);
    DefineTabs(report, PersonHeadingTabs, personLineWidths(), HeadingShade);
    DefineTabs(report, AddressHeadingTabs, {0.5, 2, 1.5, 0.5, 1, 1.5, 0.5}, HeadingShade);
    DefineTabs(report, ContactTabs, ContactWidths(), RowShade, BoxLineTop);
    DefineTabs(report, PersonTabs, personLineWidths(), 0);
    // The address row has fewer cells than its heading but shares an edge with it: 0.5 + 5 puts
    // the last cell at 5.5, and the heading widths 0.5 + 2 + 1.5 + 0.5 + 1 put the membership
    // caption at 5.5 too.
    DefineTabs(report, AddressTabs, {0.5, 5, 2}, 0);
}

void TfmProf3LineListRep::PrintPageHeader(ReportCanvas &report)
{
    TfmProfListRep::PrintPageHeader(report);
    HeadingFont(report);
    PrintCells(report, ContactHeadingTabs, {tr("Prof."), QString(), QString(), QString(), QString(), QString()});
    PrintCells(report, ContactHeadingTabs, ContactHeadings());
    PrintCells(report, PersonHeadingTabs,
               {QString(), tr("Courtesy Title"), tr("First Name"), tr("MI"), tr("Last Name"), tr("Create Date"),
                tr("Create By Agent"), tr("Primary Agent")});
    // When the membership ID is off, its caption becomes an empty cell instead of being dropped,
    // so the cell count still fits the tab set.
    PrintCells(report, AddressHeadingTabs,
               {QString(), tr("Address"), QString(), QString(), QString(),
                DisplayMembershipId ? tr("Membership ID") : QString(), QString()});
    // Rows that follow a page break rely on this; without it they would go on in the heading font.
    RowFont(report);
}

void TfmProf3LineListRep::PrepareListQuery()
{
    dmProfRep().Prepare3LineListQuery();
}

void TfmProf3LineListRep::PrintRow(ReportCanvas &report, DataSet &row)
{
    PrintCells(report, ContactTabs, ContactCells(row));
    PrintCells(report, PersonTabs,
               {QString(), columnText(row, "COURTESYTITLE"), columnText(row, "FIRSTNAME"), columnText(row, "MIDDLEINIT").trimmed(),
                columnText(row, "LASTNAME"), creationDate(row), columnText(row, "CREATEBY"), columnText(row, "P_PRIMARYAGENT")});
    PrintCells(report, AddressTabs, AddressCells(row));
    printMarketing(report, row.fieldByName(QStringLiteral("PROFILENO")).asLargeInt());
}

// A profile without codes prints nothing here, not even the band or a blank line.
void TfmProf3LineListRep::printMarketing(ReportCanvas &report, qint64 profileNo)
{
    dmProfRep().PrepareProfileMarketing(profileNo);
    // Declared before the query is opened, so the early return below and an exception while
    // printing both close it before the next profile prepares it again.
    const ClosedAfterward closed(dmProfRep().DetailQuery1());
    DataSet &codes = dmProfRep().OpenQuery(dmProfRep().DetailQuery1());
    if (codes.isEmpty())
        return;
    // Three lines are the blank line, the band and the first line of codes, so the band does not
    // end a page alone.
    KeepLinesTogether(report, 3);
    report.NewLine();
    HeadingFont(report);
    PrintCells(report, MarketingTabs, {tr("Marketing Information")});
    RowFont(report);
    printCodes(report, codes);
    // printCodes leaves its last line open; this ends it.
    report.NewLine();
}

// Expects the rows grouped by category, since a category that returns after another one prints its
// name again. With five codes of category 7 and one of category 9, the first line holds the name
// and four codes at 2.1, 3.5, 4.9 and 6.3, the fifth code starts a second line at 2.1 without a
// name, and category 9 opens a third line with its own name.
void TfmProf3LineListRep::printCodes(ReportCanvas &report, DataSet &codes)
{
    const double left = report.LeftMargin;
    qint64 category = 0;
    double position = 0;
    int onLine = 0;
    for (codes.first(); !codes.eof(); codes.next()) {
        const qint64 codeCategory = codes.fieldByName(QStringLiteral("CATEGORYNO")).asLargeInt();
        // onLine is 0 here only for the first row, because each pass ends by raising it. That test
        // gives the first category its name even if its number equals the initial 0.
        const bool newCategory = onLine == 0 || codeCategory != category;
        // The line is broken before a code that needs a new one, not after a full one, so exactly
        // four codes leave no empty line behind.
        if (onLine > 0 && (newCategory || onLine == CodesPerLine)) {
            report.NewLine();
            KeepLinesTogether(report, 1);
        }
        if (newCategory) {
            report.SetBold(true);
            report.PrintLeft(codes.fieldByName(QStringLiteral("DESCRIPTION")).asString(), left + CategoryStart);
            report.SetBold(false);
            category = codeCategory;
            onLine = 0;
        } else if (onLine == CodesPerLine) {
            onLine = 0;
        }
        if (onLine == 0)
            position = left + CodesStart;
        report.PrintLeft(codes.fieldByName(QStringLiteral("CODEVALUE")).asString(), position);
        position += CodeStep;
        ++onLine;
    }
}

void TfmProf3LineListRep::PrintClosingLine(ReportCanvas &report)
{
    // The cells are empty on purpose: only the top border of the contact tab set matters, which
    // draws the line under the last profile.
    PrintCells(report, ContactTabs, QStringList(int(ContactWidths().size()), QString()));
}

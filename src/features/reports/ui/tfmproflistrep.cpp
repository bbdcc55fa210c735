/*
 * Runs the common course of a profile list: open the query, print one block per record, close the
 * table and print the count. Derived lists supply the query, the height of a block and its content
 * through virtual methods. BodyBefore must run before PrintBody, because it sets the row source
 * and resets the counter.
 */
#include "features/reports/ui/tfmproflistrep.h"

#include "data/dataset/dataset.h"
#include "data/dataset/field.h"
#include "features/reports/ui/profilelistcells.h"

namespace {

constexpr double BodyFontSize = 9;
constexpr double CountFontSize = 10;

} // namespace

void TfmProfListRep::BodyBefore(ReportCanvas &report)
{
    TfmBaseProfileRep::BodyBefore(report);
    m_recCount = 0;
    PrepareListQuery();
    m_rows = &dmProfRep().OpenQuery(dmProfRep().MainQuery());
}

void TfmProfListRep::PrintBody(ReportCanvas &report)
{
    RowFont(report);
    for (m_rows->first(); !m_rows->eof(); m_rows->next()) {
        // Checked before the row prints, so a block of RowLines() lines is not split over two
        // pages.
        KeepLinesTogether(report, RowLines());
        PrintRow(report, *m_rows);
        ++m_recCount;
    }
    PrintClosingLine(report);
    report.SetFont(QStringLiteral("Arial"), CountFontSize);
    report.NewLine();
    report.Println(tr("Result Count: ") + QString::number(m_recCount));
    report.SetFont(QStringLiteral("Arial"), BodyFontSize);
}

void TfmProfListRep::PrintClosingLine(ReportCanvas &) {}

void TfmProfListRep::DefineTabs(ReportCanvas &report, int number, const QList<double> &widths, int shade,
                                int boxLines, TabJustify first)
{
    report.ClearTabs();
    double position = report.LeftMargin;
    bool firstCell = true;
    // Cells lie edge to edge: widths 0.5, 1.75 and 1.25 start at 0, 0.5 and 2.25 inches from the
    // margin. Only the first cell takes the justification passed in; the others are
    // left-justified.
    for (double width : widths) {
        report.SetTab(position, firstCell ? first : TabJustify::Left, width, 0, boxLines, shade);
        position += width;
        firstCell = false;
    }
    report.SaveTabs(number);
}

void TfmProfListRep::HeadingFont(ReportCanvas &report)
{
    report.SetFont(ReportFont{QStringLiteral("Arial"), BodyFontSize, Qt::white, NoStyle});
}

void TfmProfListRep::RowFont(ReportCanvas &report)
{
    report.SetFont(ReportFont{QStringLiteral("Arial"), BodyFontSize, Qt::black, NoStyle});
}

void TfmProfListRep::PrintCells(ReportCanvas &report, int number, const QStringList &texts)
{
    report.RestoreTabs(number);
    for (const QString &text : texts)
        report.PrintTab(text);
    report.NewLine();
}

QStringList TfmProfListRep::ContactHeadings()
{
    return {tr("Type"), tr("Profile Name"), tr("Primary Phone"), tr("Primary Fax"), tr("Primary E-mail"),
            tr("Interface ID")};
}

QStringList TfmProfListRep::ContactCells(const DataSet &row)
{
    // Six cells in the order of ContactHeadings and ContactWidths; a column added or moved in one
    // has to follow in the other two.
    return {ProfileListCells::TypeLetter(row),
            row.fieldByName(QStringLiteral("NAME")).asString(),
            ProfileListCells::CommOrTraveler(row, QStringLiteral("PHONE")),
            ProfileListCells::CommOrTraveler(row, QStringLiteral("FAX")),
            ProfileListCells::CommOrTraveler(row, QStringLiteral("EMAIL")),
            row.fieldByName(QStringLiteral("INTERFACEID")).asString()};
}

QStringList TfmProfListRep::AddressCells(const DataSet &row) const
{
    // Gives two cells, or three with DisplayMembershipId, so the tab set used for this line has to
    // be defined under the same setting.
    QStringList cells{QString(), ProfileListCells::JoinedAddress(row)};
    if (DisplayMembershipId)
        cells << ProfileListCells::Membership(row);
    return cells;
}

/*
 * Prints one line per client below an inventory detail, on top of the shared inventory report.
 * PrepareDetailQuery has the data module prepare the client query for one detail, DefineSubTabs
 * saves the column layouts, and SubRep prints the titles and then walks the rows. The tab numbers
 * tie the last two together: SubRep prints by number under the layouts that DefineSubTabs saved.
 */
#include "features/reports/ui/tfminvclientlist1linerep.h"

#include "data/dataset/dataset.h"
#include "features/reports/ui/profilelistcells.h"

namespace {

constexpr int OneLineHeadingTabs = TfmBaseInventoryRep::FirstSubTabs;
constexpr int OneLineTabs = OneLineHeadingTabs + 1;

const QList<double> &oneLineWidths()
{
    static const QList<double> list{0.6, 1.1, 3, 1.15, 1.15};
    return list;
}

} // namespace

TfmInvClientList1LineRep::TfmInvClientList1LineRep(TDMAppServerClient &connection, QWidget *parent)
    : TfmBaseInventoryRep(connection, parent)
{
    setObjectName(QStringLiteral("fmInvClientList1LineRep"));
    setWindowTitle(Title());
}

QString TfmInvClientList1LineRep::Title()
{
    return tr("Client List - 1 Line Summary");
}

bool TfmInvClientList1LineRep::PrepareDetailQuery(qint64 invDetailNo)
{
    dmInvRep().PrepareProfile1Line(invDetailNo);
    return OpenDetailRows();
}

void TfmInvClientList1LineRep::DefineSubTabs(ReportCanvas &report)
{
    SaveSubTabs(report, OneLineHeadingTabs, CellsOf(oneLineWidths(), ShadedCell(HeadingShade)));
    // A second set of cells for the client lines, so centering its first cell leaves the heading
    // as saved.
    QList<ReportCells::Cell> line = CellsOf(oneLineWidths());
    // The type letter sits in the middle of its column.
    line.first().justify = TabJustify::Center;
    SaveSubTabs(report, OneLineTabs, line);
}

void TfmInvClientList1LineRep::SubRep(ReportCanvas &report, DataSet &details)
{
    PrintSubHeading(report, {{OneLineHeadingTabs,
                              {tr("Prof. Type"), tr("Profile Name"), tr("Address"), tr("Primary Phone"),
                               tr("Primary Fax")}}});
    for (details.first(); !details.eof(); details.next()) {
        ReportCells::KeepLinesTogether(report, 1);
        ReportCells::PrintCells(report, OneLineTabs,
                                {ProfileListCells::TypeLetter(details), ReportCells::Text(details, "NAME"),
                                 ProfileListCells::OneLineAddress(details), ReportCells::Text(details, "PHONE"),
                                 ReportCells::Text(details, "FAX")});
    }
}

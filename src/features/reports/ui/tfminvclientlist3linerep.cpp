/*
 * Builds the three-line client list from the pieces of the two-line one, adding a person line
 * between name and address. It prepares its own query, saves the inherited tab sets plus two of
 * its own, and prints titles and client lines in the same order: name, person, address.
 */
#include "features/reports/ui/tfminvclientlist3linerep.h"

#include "data/dataset/dataset.h"

using ReportCells::Text;

TfmInvClientList3LineRep::TfmInvClientList3LineRep(TDMAppServerClient &connection, QWidget *parent)
    : TfmInvClientList2LineRep(connection, parent)
{
    setObjectName(QStringLiteral("fmInvClientList3LineRep"));
    setWindowTitle(Title());
}

QString TfmInvClientList3LineRep::Title()
{
    return tr("Client List - 3 Line Summary");
}

bool TfmInvClientList3LineRep::PrepareDetailQuery(qint64 invDetailNo)
{
    dmInvRep().PrepareProfile3Line(invDetailNo);
    return OpenDetailRows();
}

void TfmInvClientList3LineRep::DefineSubTabs(ReportCanvas &report)
{
    SaveNameTabs(report);
    SaveAddressTabs(report, {0.5, 1.5, 1.5, 0.5, 1, 0.5, 0.75, 0.75});
    const QList<double> widths{0.5, 1, 1.25, 0.25, 1.25, 0.75, 1, 1};
    SaveSubTabs(report, PersonHeadingTabs, CellsOf(widths, ShadedCell(HeadingShade)));
    SaveSubTabs(report, PersonTabs, CellsOf(widths));
}

void TfmInvClientList3LineRep::SubRep(ReportCanvas &report, DataSet &details)
{
    PrintSubHeading(report, {NameHeading(),
                             {PersonHeadingTabs,
                              {QStringLiteral(" "), tr("Courtesy Title"), tr("First Name"), tr("MI"), tr("Last Name"),
                               tr("Create Date"), tr("Create By Agent"), QStringLiteral(" ")}},
                             AddressHeading()});
    for (details.first(); !details.eof(); details.next()) {
        ReportCells::KeepLinesTogether(report, 3);
        PrintNameLine(report, details);
        // Seven values for eight columns: the last column has a blank title and gets no value. The
        // middle initial is trimmed to fit its 0.25 column.
        ReportCells::PrintCells(report, PersonTabs,
                                {QStringLiteral(" "), Text(details, "COURTESYTITLE"), Text(details, "FIRSTNAME"),
                                 Text(details, "MIDDLEINIT").trimmed(), Text(details, "LASTNAME"),
                                 Text(details, "CREATIONDATE"), Text(details, "CREATEBY")});
        PrintAddressLine(report, details);
    }
}

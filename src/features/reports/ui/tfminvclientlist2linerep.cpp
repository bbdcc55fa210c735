/*
 * Prints two lines per client below an inventory detail: name and communications first, then the
 * address. DefineSubTabs saves four tab sets, a heading and a detail set for each of the two
 * lines, and SubRep prints under them by number. The layouts, titles and lines are kept in small
 * static helpers because the three-line list derives from this class and puts the same pieces
 * together around a line of its own.
 */
#include "features/reports/ui/tfminvclientlist2linerep.h"

#include "data/dataset/dataset.h"
#include "features/reports/ui/profilelistcells.h"

using ReportCells::Text;

TfmInvClientList2LineRep::TfmInvClientList2LineRep(TDMAppServerClient &connection, QWidget *parent)
    : TfmBaseInventoryRep(connection, parent)
{
    setObjectName(QStringLiteral("fmInvClientList2LineRep"));
    setWindowTitle(Title());
}

QString TfmInvClientList2LineRep::Title()
{
    return tr("Client List - 2 Line Summary");
}

bool TfmInvClientList2LineRep::PrepareDetailQuery(qint64 invDetailNo)
{
    dmInvRep().PrepareProfile2Line(invDetailNo);
    return OpenDetailRows();
}

// Heading and detail sets take the same six widths, 7 in all, so titles and values line up.
// NameHeading and PrintNameLine must each keep six entries in this order.
void TfmInvClientList2LineRep::SaveNameTabs(ReportCanvas &report)
{
    const QList<double> widths{0.75, 1.5, 1.25, 1.25, 1.25, 1};
    SaveSubTabs(report, NameHeadingTabs, CellsOf(widths, ShadedCell(HeadingShade)));
    // The line on top marks where a client starts; the address tabs have none, so both lines read
    // as one block.
    SaveSubTabs(report, NameTabs, CellsOf(widths, {0, TabJustify::Left, 0, BoxLineTop}));
}

// The widths are a parameter because the derived list divides the address line differently. Eight
// are expected, to match the eight entries of AddressHeading and PrintAddressLine.
void TfmInvClientList2LineRep::SaveAddressTabs(ReportCanvas &report, const QList<double> &widths)
{
    SaveSubTabs(report, AddressHeadingTabs, CellsOf(widths, ShadedCell(HeadingShade)));
    SaveSubTabs(report, AddressTabs, CellsOf(widths));
}

void TfmInvClientList2LineRep::DefineSubTabs(ReportCanvas &report)
{
    SaveNameTabs(report);
    SaveAddressTabs(report, {0.5, 2, 1, 0.5, 1, 0.5, 0.75, 0.75});
}

TfmBaseInventoryRep::HeadingLine TfmInvClientList2LineRep::NameHeading()
{
    return {NameHeadingTabs,
            {tr("Prof. Type"), tr("Profile Name"), tr("Primary Phone"), tr("Primary Fax"), tr("Primary E-mail"),
             tr("Interface ID")}};
}

TfmBaseInventoryRep::HeadingLine TfmInvClientList2LineRep::AddressHeading()
{
    return {AddressHeadingTabs,
            {QStringLiteral(" "), tr("Address Line 1"), tr("Address Line 2"), tr("Apt/Suite"), tr("City"), tr("State"),
             tr("Zip Code"), tr("Country")}};
}

void TfmInvClientList2LineRep::PrintNameLine(ReportCanvas &report, const DataSet &client)
{
    ReportCells::PrintCells(report, NameTabs,
                            {ProfileListCells::TypeLetter(client), Text(client, "NAME"), Text(client, "PHONE"),
                             Text(client, "FAX"), Text(client, "EMAIL"), Text(client, "INTERFACEID")});
}

void TfmInvClientList2LineRep::PrintAddressLine(ReportCanvas &report, const DataSet &client)
{
    ReportCells::PrintCells(report, AddressTabs,
                            {QStringLiteral(" "), Text(client, "ADDRESS1"), Text(client, "ADDRESS2"),
                             Text(client, "APTSUITE"), Text(client, "CITY"), Text(client, "STATE"), Text(client, "ZIP"),
                             Text(client, "COUNTRY")});
}

void TfmInvClientList2LineRep::SubRep(ReportCanvas &report, DataSet &details)
{
    PrintSubHeading(report, {NameHeading(), AddressHeading()});
    for (details.first(); !details.eof(); details.next()) {
        // Asks for room for both lines at once, so a page break does not part a name from its
        // address.
        ReportCells::KeepLinesTogether(report, 2);
        PrintNameLine(report, details);
        PrintAddressLine(report, details);
    }
}

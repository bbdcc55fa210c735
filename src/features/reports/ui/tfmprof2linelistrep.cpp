/*
 * Prints each profile as a contact line followed by an address line. ReportBefore() has to define
 * the numbered tab sets before the header, rows or closing line use them. The page header resets
 * the counter that shades every second contact line.
 */
#include "features/reports/ui/tfmprof2linelistrep.h"

#include "data/dataset/dataset.h"

namespace {


} // namespace

TfmProf2LineListRep::TfmProf2LineListRep(TDMAppServerClient &connection, QWidget *parent)
    : TfmProfListRep(connection, parent)
{
    setObjectName(QStringLiteral("fmProf2LineListRep"));
}

void TfmProf2LineListRep::ReportBefore(ReportCanvas &report)
{
    TfmProfListRep::ReportBefore(report);
    DefineTabs(report, HeadingTabs, ContactWidths(), HeadingShade);
    DefineTabs(report, ContactTabs, ContactWidths(), 0, BoxLineTop);
    DefineTabs(report, ShadedContactTabs, ContactWidths(), RowShade, BoxLineTop);
    DefineTabs(report, AddressTabs, {0.5, 5, 2}, 0);
    // The four middle cells, 2 + 1.5 + 0.5 + 1, make up the 5 of the address column in
    // AddressTabs, so the last heading stands above the membership ID.
    DefineTabs(report, AddressHeadingTabs, {0.5, 2, 1.5, 0.5, 1, 2}, HeadingShade);
}

void TfmProf2LineListRep::PrintPageHeader(ReportCanvas &report)
{
    TfmProfListRep::PrintPageHeader(report);
    m_pageRowCount = 0;
    HeadingFont(report);
    PrintCells(report, HeadingTabs, {tr("Prof."), QString(), QString(), QString(), QString(), QString()});
    PrintCells(report, HeadingTabs, ContactHeadings());
    PrintCells(report, AddressHeadingTabs,
               {QString(), tr("Address"), QString(), QString(), QString(),
                DisplayMembershipId ? tr("Membership ID") : QString()});
    RowFont(report);
}

void TfmProf2LineListRep::PrepareListQuery()
{
    dmProfRep().Prepare2LineListQuery();
}

void TfmProf2LineListRep::PrintRow(ReportCanvas &report, DataSet &row)
{
    PrintCells(report, m_pageRowCount % 2 == 1 ? ShadedContactTabs : ContactTabs, ContactCells(row));
    PrintCells(report, AddressTabs, AddressCells(row));
    ++m_pageRowCount;
}

void TfmProf2LineListRep::PrintClosingLine(ReportCanvas &report)
{
    // Contact cells have just a top line, so a row of empty ones, one for each width, draws the
    // line under the last profile.
    PrintCells(report, ContactTabs, QStringList(int(ContactWidths().size()), QString()));
}

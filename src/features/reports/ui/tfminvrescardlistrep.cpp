/*
 * Prints two lines per res card below an inventory detail. PrepareDetailQuery has the data module
 * prepare the cards of one detail, DefineSubTabs saves a heading and a line layout for each of the
 * two lines, and SubRep prints both titles and then each card. Most values come straight from the
 * row, but the status number is turned into text and the destination is asked from the data module
 * by card number.
 */
#include "features/reports/ui/tfminvrescardlistrep.h"

#include "data/dataset/dataset.h"
#include "data/dataset/field.h"

using ReportCells::Text;

namespace {

// Four separate numbers, counted from the first one left to sub reports; two sets under one number
// would leave both lines with the same layout.
constexpr int ResFirstHeadingTabs = TfmBaseInventoryRep::FirstSubTabs, ResFirstLineTabs = ResFirstHeadingTabs + 1;
constexpr int ResSecondHeadingTabs = ResFirstHeadingTabs + 2, ResSecondLineTabs = ResFirstHeadingTabs + 3;

} // namespace

TfmInvRescardListRep::TfmInvRescardListRep(TDMAppServerClient &connection, QWidget *parent)
    : TfmBaseInventoryRep(connection, parent)
{
    setObjectName(QStringLiteral("fmInvRescardListRep"));
    setWindowTitle(Title());
}

QString TfmInvRescardListRep::Title()
{
    return tr("Res Card List");
}

QString TfmInvRescardListRep::StatusText(qint64 status)
{
    switch (status) {
    case 1:
        return tr("Departed");
    case 2:
        return tr("Cancelled");
    default:
        return tr("Active");
    }
}

bool TfmInvRescardListRep::PrepareDetailQuery(qint64 invDetailNo)
{
    dmInvRep().PrepareRescardList(invDetailNo);
    return OpenDetailRows();
}

void TfmInvRescardListRep::DefineSubTabs(ReportCanvas &report)
{
    // Seven columns for the first line and eight for the second, each adding up to 7. The titles
    // and values in SubRep follow these lists by position, so a column added here needs an entry
    // in both.
    const QList<double> first{0.75, 0.75, 1.25, 1, 1.1, 1.15, 1};
    const QList<double> second{0.5, 0.5, 1, 1.25, 1, 1.25, 0.75, 0.75};
    SaveSubTabs(report, ResFirstHeadingTabs, CellsOf(first, ShadedCell(HeadingShade)));
    // The line on top sets a card off from the one before; the second line has none and stays
    // joined to the first.
    SaveSubTabs(report, ResFirstLineTabs, CellsOf(first, {0, TabJustify::Left, 0, BoxLineTop}));
    SaveSubTabs(report, ResSecondHeadingTabs, CellsOf(second, ShadedCell(HeadingShade)));
    SaveSubTabs(report, ResSecondLineTabs, CellsOf(second));
}

void TfmInvRescardListRep::SubRep(ReportCanvas &report, DataSet &details)
{
    PrintSubHeading(report, {{ResFirstHeadingTabs,
                              {tr("Res Card No."), tr("Create Date"), tr("Agent"), tr("Status"), tr("Reservation Cycle"),
                               tr("Source of Booking"), tr("Group")}},
                             {ResSecondHeadingTabs,
                              {QStringLiteral(" "), tr("Branch"), tr("Client Name"), tr("Trip Name"), tr("Region"),
                               tr("Destination"), tr("Start Date"), tr("End Date")}}});
    for (details.first(); !details.eof(); details.next()) {
        // Both lines are kept on one page, since the second carries no card number to tell whose
        // it is.
        ReportCells::KeepLinesTogether(report, 2);
        // Read once and used twice: printed on the first line, and the key for the destination on
        // the second.
        const qint64 rescardNo = details.fieldByName(QStringLiteral("RESCARDNO")).asLargeInt();
        ReportCells::PrintCells(report, ResFirstLineTabs,
                                {QString::number(rescardNo), ShortDate(details.fieldByName(QStringLiteral("CREATEDATE"))),
                                 Text(details, "AGENTNAME"),
                                 StatusText(details.fieldByName(QStringLiteral("STATUS")).asLargeInt()),
                                 Text(details, "RESCYCLE"), Text(details, "TRIPSOURCE"), Text(details, "GROUPNAME")});
        // The blank first cell indents the line by 0.5. The destination is looked up for each card
        // while the rows are being walked, so a long list makes as many lookups as it has cards.
        ReportCells::PrintCells(report, ResSecondLineTabs,
                                {QStringLiteral(" "), Text(details, "BRANCH_LINKNO"), Text(details, "CLIENTNAME"),
                                 Text(details, "TRIPTITLE"), Text(details, "REGIONSTR"),
                                 dmInvRep().GetRescardDestination(rescardNo),
                                 ShortDate(details.fieldByName(QStringLiteral("TRIPSTARTDATE"))),
                                 ShortDate(details.fieldByName(QStringLiteral("TRIPENDDATE")))});
    }
}

/*
 * Prints the profile list with one row of five cells for each profile. ReportBefore() defines the
 * numbered tab sets that the page header and the rows then select, so it has to run before either.
 * The header and the rows share m_rowCount, which picks the shading.
 */
#include "features/reports/ui/tfmprof1linelistrep.h"

#include "data/dataset/dataset.h"
#include "data/dataset/field.h"
#include "features/reports/ui/profilelistcells.h"

namespace {


} // namespace

TfmProf1LineListRep::TfmProf1LineListRep(TDMAppServerClient &connection, QWidget *parent)
    : TfmProfListRep(connection, parent)
{
    setObjectName(QStringLiteral("fmProf1LineListRep"));
}

void TfmProf1LineListRep::ReportBefore(ReportCanvas &report)
{
    TfmProfListRep::ReportBefore(report);
    // The three sets repeat the same widths, 7.75 in total, so headings and rows line up; change
    // them together.
    DefineTabs(report, HeadingTabs, {0.5, 1.5, 3.25, 1.25, 1.25}, HeadingShade);
    DefineTabs(report, RowTabs, {0.5, 1.5, 3.25, 1.25, 1.25}, 0, BoxLineNone, TabJustify::Center);
    DefineTabs(report, ShadedRowTabs, {0.5, 1.5, 3.25, 1.25, 1.25}, RowShade, BoxLineNone, TabJustify::Center);
}

void TfmProf1LineListRep::PrintPageHeader(ReportCanvas &report)
{
    TfmProfListRep::PrintPageHeader(report);
    // Restarts the pattern on each page: row 0 is plain, row 1 shaded, row 2 plain.
    m_rowCount = 0;
    HeadingFont(report);
    PrintCells(report, HeadingTabs, {tr("Prof."), QString(), QString(), QString(), QString()});
    PrintCells(report, HeadingTabs,
               {tr("Type"), tr("Profile Name"), tr("ADDRESS"), tr("Primary Phone"), tr("Primary Fax")});
    RowFont(report);
}

void TfmProf1LineListRep::PrepareListQuery()
{
    dmProfRep().Prepare1LineListQuery();
}

void TfmProf1LineListRep::PrintRow(ReportCanvas &report, DataSet &row)
{
    PrintCells(report, m_rowCount % 2 == 1 ? ShadedRowTabs : RowTabs,
               {ProfileListCells::TypeLetter(row), row.fieldByName(QStringLiteral("NAME")).asString(),
                ProfileListCells::OneLineAddress(row), ProfileListCells::CommOrTraveler(row, QStringLiteral("PHONE")),
                ProfileListCells::CommOrTraveler(row, QStringLiteral("FAX"))});
    ++m_rowCount;
}

/*
 * Fills a report's four header and footer sections from one stored row. The client module's query
 * is prepared, given its two parameters and run, and the default row, or else the first, supplies
 * the values. The dataset belongs to the module, so it is read while the module is in scope.
 */
#include "features/reports/client/vqzreprintsections.h"

#include "data/dataset/dataset.h"
#include "data/dataset/field.h"
#include "features/settings/client/tdmreportheaderfooterclient.h"
#include "features/settings/model/settingscolumns.h"
#include "render/tablereport.h"

namespace {

constexpr int BackOfficeAppType = 1;
constexpr int ReprintSetupInd = 1;

QByteArray sectionOf(DataSet &rows, const char *name)
{
    const Field &section = rows.fieldByName(QLatin1String(name));
    return section.isNull() ? QByteArray() : section.value().toByteArray();
}

/// Positions `rows` on the default row, else leaves it on the first.
void chooseDefaultRow(DataSet &rows)
{
    // With flags N, Y, N the loop stops on the second row. With no Y it runs off the end, hence
    // the second first(), which gives the caller a readable row.
    for (rows.first(); !rows.eof(); rows.next()) {
        if (rows.fieldByName(SettingsTables::ReportHeaderFooterCols::IsDefault).asString() == u"Y")
            return;
    }
    rows.first();
}

} // namespace

void LoadVQZReprintSections(TDMAppServerClient *connection, TrmBaseReport &report)
{
    const auto module = CreateClientDM<TdmReportHeaderFooterClient>(connection);
    module->PrepareQuery();
    module->ParamByName(QStringLiteral("APPTYPE_LINKNO")).setValue(qint64(BackOfficeAppType));
    module->ParamByName(QStringLiteral("SETUPIND")).setValue(ReprintSetupInd);
    module->RunQuery();
    DataSet &rows = module->GetMainQueryDataset();
    // The early return leaves the report's number, type and sections as they were.
    if (!rows.isActive() || rows.isEmpty())
        return;
    chooseDefaultRow(rows);
    report.HeaderFooterNo = rows.fieldByName(SettingsTables::ReportHeaderFooterCols::HeaderFooterNo).asLargeInt();
    report.HeaderFooterType = 1;
    report.LoadHeaderFooterSections(sectionOf(rows, "HEADER"), sectionOf(rows, "FOOTER"),
                                    sectionOf(rows, "REPORTHEADER"), sectionOf(rows, "REPORTFOOTER"));
}

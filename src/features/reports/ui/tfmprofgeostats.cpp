/*
 * Prints three tables of match counts, by zip code, city and state, from the module's single main
 * query. BodyBefore stores the number of query results, which PrintBody then uses as the base of
 * every section's rows. Each section prepares, opens, reads and closes that same query, so the
 * sections have to run one after another.
 */
#include "features/reports/ui/tfmprofgeostats.h"

#include "data/dataset/dataset.h"
#include "data/dataset/field.h"
#include "ui/ttranslationmanager.h"

TfmProfGeoStats::TfmProfGeoStats(TDMAppServerClient &connection, QWidget *parent) : TfmBaseProfStats(connection, parent)
{
    setObjectName(QStringLiteral("fmProfGeoStats"));
}

void TfmProfGeoStats::BodyBefore(ReportCanvas &report)
{
    TfmBaseProfStats::BodyBefore(report);
    m_queryResult = dmProfRep().GetQueryResults();
}

void TfmProfGeoStats::PrintBody(ReportCanvas &report)
{
    RowFont(report);
    printSection(report, &TdmProfileReportClient::PrepareProfGeoZipCode, tr("Zip Code"), QStringLiteral("ZIP"),
                 QStringLiteral("GEOZIPCOUNT"));
    printSection(report, &TdmProfileReportClient::PrepareProfGeoCities,
                 TranslationManager().LookupString(QStringLiteral("TEXT_CITY"), QStringLiteral("City")),
                 QStringLiteral("CITY"), QStringLiteral("GEOCITYCOUNT"));
    // The state section counts by the city's column name too.
    printSection(report, &TdmProfileReportClient::PrepareProfGeoState,
                 TranslationManager().LookupString(QStringLiteral("TEXT_STATE"), QStringLiteral("State")),
                 QStringLiteral("STATE"), QStringLiteral("GEOCITYCOUNT"));
}

void TfmProfGeoStats::printSection(ReportCanvas &report, void (TdmProfileReportClient::*prepare)(),
                                   const QString &caption, const QString &column, const QString &countName)
{
    (dmProfRep().*prepare)();
    DataSet &rows = dmProfRep().OpenQuery(dmProfRep().MainQuery());
    // The zip section comes first and starts right under the page header; the later ones need two
    // blank lines to set them apart.
    if (column != QLatin1String("ZIP")) {
        report.NewLine();
        report.NewLine();
    }
    PrintHeaderRow(report, {caption, tr("Query Results"), tr("Matches"), tr("% of Results")});
    if (m_queryResult > 0) {
        rows.first();
        while (!rows.eof()) {
            const QString value = rows.fieldByName(column).asString();
            qint64 matches = 0;
            // Adds up neighbouring rows of equal value: "Austin" with 2 and "Austin" with 3 print
            // as one row with 5 matches. The loop only merges adjacent rows, so the query has to
            // deliver equal values together. It also moves the cursor on for the outer loop.
            for (; !rows.eof() && rows.fieldByName(column).asString() == value; rows.next())
                matches += rows.fieldByName(countName).asLargeInt();
            PrintDataRow(report, value, m_queryResult, matches);
        }
    }
    dmProfRep().MainQuery().close();
}

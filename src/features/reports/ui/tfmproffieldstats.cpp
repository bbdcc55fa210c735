/*
 * Prints a table that sets the count for each of a fixed list of profile fields against the size
 * of the query results. BodyBefore requests all the numbers and keeps them in m_queryResult and
 * m_counts; PrintBody prints from these alone, so BodyBefore has to run first.
 */
#include "features/reports/ui/tfmproffieldstats.h"

#include "ui/ttranslationmanager.h"

TfmProfFieldStats::TfmProfFieldStats(TDMAppServerClient &connection, QWidget *parent)
    : TfmBaseProfStats(connection, parent)
{
    setObjectName(QStringLiteral("fmProfFieldStats"));
}

void TfmProfFieldStats::BodyBefore(ReportCanvas &report)
{
    TfmBaseProfStats::BodyBefore(report);
    TdmProfileReportClient &data = dmProfRep();
    m_queryResult = data.GetQueryResults();
    TTranslationManager &texts = TranslationManager();
    const QString primary = tr("Primary Address ");
    // The order here is the order of the printed rows. Assigning the whole list replaces the
    // counts of an earlier run.
    m_counts = {
        {tr("Primary Address Line 1"), data.GetPrimAddress(QStringLiteral("ADDRESS1"))},
        {tr("Primary Address Line 2"), data.GetPrimAddress(QStringLiteral("ADDRESS2"))},
        {primary + texts.LookupString(QStringLiteral("TEXT_CITY"), QStringLiteral("City")),
         data.GetPrimAddress(QStringLiteral("CITY"))},
        {primary + texts.LookupString(QStringLiteral("TEXT_STATE"), QStringLiteral("State")),
         data.GetPrimAddress(QStringLiteral("STATE"))},
        {primary + texts.LookupString(QStringLiteral("TEXT_ZIPCODE"), QStringLiteral("Zip Code")),
         data.GetPrimAddress(QStringLiteral("ZIP"))},
        {tr("Primary Phone"), data.GetPrimaryPhone()},
        {tr("Primary Fax"), data.GetPrimaryFax()},
        {tr("Primary E-mail"), data.GetPrimaryEMail()},
        {tr("Interface ID"), data.GetInterfaceID()},
        {tr("Salutation"), data.GetSalutation()},
        {tr("Primary Agent"), data.GetPrimaryAgent()},
        {tr("Referred By"), data.GetReferredBy()},
    };
}

void TfmProfFieldStats::PrintBody(ReportCanvas &report)
{
    RowFont(report);
    PrintHeaderRow(report, {QStringLiteral(" "), tr("Query Results"), tr("Matches"), tr("% of Results")});
    // With no results there is nothing to take a percentage of, so only the header row prints.
    if (m_queryResult <= 0)
        return;
    for (const FieldCount &field : std::as_const(m_counts))
        PrintDataRow(report, field.caption, m_queryResult, field.count);
}

/*
 * Serves the conversion rates as a dataset and finds a single rate with a separate read-only
 * query. The constructor writes that query's text once; GetConversionRate binds, opens, reads and
 * closes it on each call while it holds the connection.
 */
#include "features/reference/server/tdmservercurrencyconv.h"

#include "data/dataset/field.h"
#include "features/reference/model/referencecolumns.h"
#include "features/reference/model/referencetables.h"

#include <QDateTime>

namespace ConvRateCols = ReferenceTables::ConvRateCols;

// With rows dated 1 March, 10 March and undated, a call on 5 March gets the 1 March rate; the
// undated row answers only when no dated one is in force.
TdmServerCurrencyConv::TdmServerCurrencyConv()
    : m_rateQuery(CreateQuery(QStringLiteral("ConversionRateQuery"), ServerQuery::TransactionKind::ReadOnly))
{
    // Dated rows of one pair are found by the index on (agency, from, to, date), newest first.
    m_rateQuery.setSql(QStringLiteral(
        "select first 1 RateValue from ConvRate where FromCurr=:FromCurr and ToCurr=:ToCurr "
        "and Agency_LinkNo=:AgencyNo and (RateDate is null or RateDate < :NextDay) "
        "order by RateDate desc nulls last"));
}

void TdmServerCurrencyConv::CreateVelorFieldDefs(TVelorFieldDefs &fieldDefs)
{
    TdmServerBaseUpdateDataset::CreateVelorFieldDefs(fieldDefs);
    addDeclaredFields(fieldDefs, ReferenceTables::ConvRate);
}

QString TdmServerCurrencyConv::PrepareQuery()
{
    TdmServerBaseUpdateDataset::PrepareQuery();
    return BuildRecordSQL() + QStringLiteral(" order by ConvRateNo");
}

double TdmServerCurrencyConv::GetConversionRate(const QString &FromCurrency, const QString &ToCurrency)
{
    const QDate today = QDate::currentDate();
    ConnectionHold hold(*this, Name() + QStringLiteral(":GetConversionRate"));
    m_rateQuery.paramByName(ConvRateCols::FromCurr).setValue(FromCurrency);
    m_rateQuery.paramByName(ConvRateCols::ToCurr).setValue(ToCurrency);
    // The bound is the start of tomorrow, compared with "<", so a rate dated today counts whatever
    // its time: 5 March 18:00 lies before 6 March 00:00.
    m_rateQuery.paramByName(QStringLiteral("NextDay")).setValue(today.addDays(1).startOfDay());
    SetQueryParams(m_rateQuery, nullptr, true);
    LogQueryStart(m_rateQuery);
    LogQueryParams(m_rateQuery);
    m_rateQuery.open(GetDatabaseDM());
    LogQueryTime(m_rateQuery);
    qint64 rate = 0;
    // No row and a null value both leave the rate at 0.
    if (!m_rateQuery.eof() && !m_rateQuery.result().field(0).isNull())
        rate = m_rateQuery.result().field(0).asLargeInt();
    m_rateQuery.close();
    hold.release();
    // Nothing is scaled here: a stored 13456 goes out as 13456.0, not as 1.3456.
    return double(rate);
}

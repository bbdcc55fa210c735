/*
 * Prepares the loaded conversion rates for display, collects the source currencies and picks the
 * rate in force on a given day. LoadConvRates runs the query, sets up the fields and then fills
 * m_currencyCodes, which stays as it is until the next load. GetConversionRate scans the rows on
 * every call, so it has no index to keep in step with them.
 */
#include "features/reference/client/tdmconvrateclient.h"

#include "data/columnname.h"
#include "data/dataset/field.h"
#include "data/numberformat.h"
#include "features/reference/model/referencecolumns.h"

#include <QCoreApplication>

namespace ConvRateCols = ReferenceTables::ConvRateCols;

namespace {

// Sorting and duplicate handling are set while the list is empty, so codes can be added straight
// from the rows and repeats drop out.
void resetCurrencyCodes(LookupList &codes)
{
    codes = LookupList(Qt::CaseInsensitive);
    codes.setSorted(true);
    codes.setDuplicates(LookupList::Duplicates::Ignore);
}

// The context must equal the one in the QT_TRANSLATE_NOOP calls, otherwise the extracted texts are
// not found at run time.
QString convRateText(const char *text)
{
    return QCoreApplication::translate("TdmConvRateClient", text);
}

} // namespace

TdmConvRateClient::TdmConvRateClient(TDMAppServerClient *ParamDMAppServerClient)
    : TDMLocalCurrencyConv(ParamDMAppServerClient)
{
    resetCurrencyCodes(m_currencyCodes);
}

TdmConvRateClient::~TdmConvRateClient() = default;

void TdmConvRateClient::LoadConvRates()
{
    resetCurrencyCodes(m_currencyCodes);
    RunQueryForLookups();
    DataSet &rows = MainCDS();
    for (ColumnName name : {ConvRateCols::RatePeriod, ConvRateCols::ConvRateNo, ConvRateCols::Agency_LinkNo}) {
        // These columns are looked up with findField and a null test, so one may be absent; the
        // columns below go through fieldByName.
        if (Field *field = rows.findField(name))
            field->setVisible(false);
    }
    Field &date = rows.fieldByName(ConvRateCols::RateDate);
    date.setDisplayLabel(convRateText(QT_TRANSLATE_NOOP("TdmConvRateClient", "Effective Date")));
    date.setDisplayWidth(15);
    Field &value = rows.fieldByName(ConvRateCols::RateValue);
    value.setDisplayLabel(convRateText(QT_TRANSLATE_NOOP("TdmConvRateClient", "Rate")));
    value.setOnGetText([](const Field &sender, QString &text, bool) {
        // A null rate shows as blank text, not as zero; a stored 13456 shows as 1.3456.
        text = sender.isNull() ? QString() : FormatScaled(sender.asLargeInt(), 4);
    });
    Field &from = rows.fieldByName(ConvRateCols::FromCurr);
    from.setDisplayLabel(convRateText(QT_TRANSLATE_NOOP("TdmConvRateClient", "From Currency")));
    rows.fieldByName(ConvRateCols::ToCurr)
        .setDisplayLabel(convRateText(QT_TRANSLATE_NOOP("TdmConvRateClient", "To Currency")));
    for (int row = 0; row < rows.recordCount(); ++row)
        m_currencyCodes.add(rows.valueAt(row, from).toString());
}

qint64 TdmConvRateClient::GetConversionRate(const QString &AgencyCurr, const QString &OtherCurrency,
                                            const QDate &today)
{
    const DataSet &rows = MainCDS();
    if (!rows.isActive())
        return 0;
    const Field &from = rows.fieldByName(ConvRateCols::FromCurr);
    const Field &to = rows.fieldByName(ConvRateCols::ToCurr);
    const Field &date = rows.fieldByName(ConvRateCols::RateDate);
    const Field &value = rows.fieldByName(ConvRateCols::RateValue);
    // A handful of rows per agency: a pass over them in memory answers.
    int best = -1;
    QDateTime bestDate;
    for (int row = 0; row < rows.recordCount(); ++row) {
        // Only the direction from OtherCurrency into AgencyCurr counts; a rate stored the other
        // way round is not inverted.
        if (rows.valueAt(row, from).toString() != OtherCurrency || rows.valueAt(row, to).toString() != AgencyCurr)
            continue;
        const QVariant stored = rows.valueAt(row, date);
        const QDateTime rateDate = stored.isNull() ? QDateTime() : stored.toDateTime();
        if (rateDate.isValid() && rateDate.date() > today)
            continue;
        // With an undated row, then 1 March and 1 May, and today 10 April, the undated row is
        // taken first, 1 March replaces it and 1 May was skipped above. The strict comparison
        // keeps the earlier row when two dates are equal.
        if (best < 0 || (rateDate.isValid() && (!bestDate.isValid() || rateDate > bestDate))) {
            best = row;
            bestDate = rateDate;
        }
    }
    return best < 0 ? 0 : rows.valueAt(best, value).toLongLong();
}

qint64 TdmConvRateClient::InsertConvRate()
{
    return AppendRowWithTempKey(MainCDS(), ConvRateCols::ConvRateNo);
}

/*
 * Supplies the 64-bit whole-number value that the filter tabs stream and store as rows, and the
 * helpers that turn tab values into summary text and SQL bounds. The number passes through a
 * double on its way to and from a row, while the stream keeps it an integer. The bound helpers
 * pair the text as typed with its evaluated value.
 */
#include "features/inventory/server/inventorytabvalues.h"

#include "features/query/model/tabbufferfuncs.h"
#include "features/query/model/filerstream.h"

#include <cmath>

namespace TabValues {

void WholeKey::Write(TFilerWriter &writer) const
{
    writer.WriteInteger(value);
}

void WholeKey::Read(TFilerReader &reader)
{
    value = reader.ReadInteger();
}

void WholeKey::SaveRows(DataSet &controls, qint64 dialogLinkNo, int groupBase) const
{
    // A double holds every whole number up to 2^53 exactly, which is the range in which a key is
    // sure to survive the round trip through ReadRows.
    const double number = static_cast<double>(value);
    addRow(controls, dialogLinkNo, groupBase, nullptr, &number);
}

void WholeKey::ReadRows(DataSet &controls, int groupBase)
{
    checkRow(controls, groupBase);
    // Rounding to the nearest whole number reads 41.9999999 as 42, where a plain cast would give
    // 41.
    value = static_cast<qint64>(std::llround(RowNumber(controls)));
}

} // namespace TabValues

namespace InventoryTravelCategory {

QString Caption(qint64 category)
{
    static const char *const captions[] = {"Air",  "Hotel",          "Car",       "Cruise",      "Tour",
                                           "Rail", "Transportation", "Insurance", "Service Fee", "Miscellaneous"};
    // The range test also guards the array index: category 1 reads captions[0] and 10 reads
    // captions[9].
    if (category < 1 || category > 10)
        return {};
    return QString::fromLatin1(captions[category - 1]);
}

} // namespace InventoryTravelCategory

namespace InventoryCriteria {

QString DateText(const TabValues::Date &date)
{
    return TabBufferFuncs::DateValueText(date.text, [](const QString &expression) {
        return TabValues::Date::Resolve(expression);
    });
}

FieldOpSQLFuncs::DateBound BoundOf(const TabValues::Date &date)
{
    return {date.text, date.StartOfDay()};
}

FieldOpSQLFuncs::NumBound BoundOf(const TabValues::Number &number)
{
    return {number.text, number.Amount()};
}

FieldOpSQLFuncs::AmountBound AmountBoundOf(const TabValues::Number &number)
{
    return {number.text, number.Money().toCents()};
}

QString DateRangeLine(const TabValues::Op &op, const QString &caption, const TabValues::Date &from,
                      const TabValues::Date &to)
{
    return op.SummarizeRange(caption, DateText(from), QStringLiteral("to"), DateText(to));
}

QString NumberRangeLine(const TabValues::Op &op, const QString &caption, const TabValues::Number &from,
                        const TabValues::Number &to)
{
    return FieldOpBoxes::SummarizeRangeFloatOp(op.op, caption, from.Amount(), to.Amount(), false);
}

void AddLine(SummaryLines &lines, const QString &text)
{
    if (!text.isEmpty())
        lines.append(text);
}

} // namespace InventoryCriteria

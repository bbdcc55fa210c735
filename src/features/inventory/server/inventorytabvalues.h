#pragma once

#include "features/query/server/fieldopsqlfuncs.h"
#include "features/query/model/tabbuffer.h"
#include "features/query/model/tabvalues.h"

/*
 * The value form of the inventory filter tabs besides those of tabvalues.h:
 * a whole number that may be a record number (an inventory, a detail line,
 * a synchronized database), kept in 64 bits. Stream and CONTROL rows are
 * those of the screens' integer value objects.
 */
namespace TabValues {

/// A whole number in one box; initial while below 1.
class WholeKey : public Value
{
public:
    using Value::Value;
    qint64 value = 0;
    void Reset() override { value = 0; }
    bool IsInitialState() const override { return value < 1; }
    void Write(TFilerWriter &writer) const override;
    void Read(TFilerReader &reader) override;
    void SaveRows(DataSet &controls, qint64 dialogLinkNo, int groupBase) const override;
    void ReadRows(DataSet &controls, int groupBase) override;
};

} // namespace TabValues

/// The inventory tabs' travel category: 0 none, 1 Air, 2 Hotel, 3 Car, 4 Cruise, 5 Tour, 6 Rail,
/// 7 Transportation, 8 Insurance, 9 Service Fee, 10 Miscellaneous.
namespace InventoryTravelCategory {
enum : int { None = 0, Air, Hotel, Car, Cruise, Tour, Rail, Transportation, Insurance, ServiceFee, Miscellaneous };
/// The category's caption ("Air" .. "Miscellaneous"); empty outside 1-10.
QString Caption(qint64 category);
/// The category of a tab's TravelCat link; 0 when unlinked.
inline qint64 Of(const TabValues::WholeKey *travelCat) { return travelCat ? travelCat->value : 0; }
} // namespace InventoryTravelCategory

/// The wording and bounds the inventory tabs share.
namespace InventoryCriteria {
/// A date as the summaries show it (a relative one with the date it gives now).
QString DateText(const TabValues::Date &date);
FieldOpSQLFuncs::DateBound BoundOf(const TabValues::Date &date);
FieldOpSQLFuncs::NumBound BoundOf(const TabValues::Number &number);
/// An amount as typed and in whole hundredths, read without a double.
FieldOpSQLFuncs::AmountBound AmountBoundOf(const TabValues::Number &number);
/// "<caption> Is From <from> to <to>" and its kin; empty for no operator.
QString DateRangeLine(const TabValues::Op &op, const QString &caption, const TabValues::Date &from,
                      const TabValues::Date &to);
/// A number range with zero bounds left out.
QString NumberRangeLine(const TabValues::Op &op, const QString &caption, const TabValues::Number &from,
                        const TabValues::Number &to);
/// Appends a line unless it is empty.
void AddLine(SummaryLines &lines, const QString &text);
} // namespace InventoryCriteria

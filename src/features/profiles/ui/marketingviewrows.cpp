/*
 * Writes the chosen marketing codes as control rows of a saved view and reads them back into a
 * list of codes. The category and state travel in the row's name and the code's text in its value,
 * and loading finds the code again by category and text. Both work row by row on a data set the
 * caller supplies, and loading expects it to stand on the first row of the group.
 */
#include "features/profiles/ui/marketingviewrows.h"

#include "data/dataset/dataset.h"
#include "data/dataset/field.h"
#include "data/debuglog.h"
#include "features/query/client/saveobjviewdatasetfuncs.h"
#include "features/query/model/controlrows.h"
#include "features/query/model/querycolumns.h"
#include "features/query/ui/saveviewdatasetfuncs.h"
#include "features/reference/model/tmarketinglist.h"

#include <optional>

namespace {

// Columns of the CONTROL rows the saved views keep.
const QString kName = QueryTables::ControlCols::ControlName;
const QString kId = QueryTables::ControlCols::ControlId;
const QString kMarketingName = QStringLiteral("MARKETINGLIST");

int controlIdOf(const DataSet &ds)
{
    return ds.fieldByName(kId).asInteger();
}

void logSkipped(const QString &why)
{
    DebugLog().AddPriority(QStringLiteral("Saved view: row skipped: ") + why, 1);
}

} // namespace

namespace SaveViewDatasetFuncs {

void SaveControlToView(const TMarketingList &list, DataSet &controls, qint64 dialogLinkNo, int controlId)
{
    for (int i = 0; i < list.Count(); ++i) {
        const TMarketingCode &code = list.Items(i);
        if (code.IsNotChecked())
            continue;
        // Category 12 at list position 3 gives "MARKETINGLIST.12.3;" followed by the number of the
        // state.
        const QString name = QStringLiteral("%1.%2.%3;%4")
                                 .arg(kMarketingName)
                                 .arg(code.CatID)
                                 .arg(i)
                                 .arg(int(code.Checked));
        SaveObjViewDatasetFuncs::AppendControlRow(controls, name, dialogLinkNo, controlId, code.CodeValue,
                                                  std::nullopt);
    }
}

void LoadControlFromView(TMarketingList &list, DataSet &controls, int groupNo)
{
    // Unchecked codes have no row, so everything is reset before the rows are applied.
    for (int i = 0; i < list.Count(); ++i)
        list.Items(i).Checked = TCheckedState::csNotChecked;
    // For a groupNo of 3000 this takes the ids 3001 to 3999. It ends at the first id outside that
    // range, so the group's rows must follow one another.
    while (!controls.eof() && controlIdOf(controls) > groupNo && controlIdOf(controls) < groupNo + 1000) {
        const QString name = controls.fieldByName(kName).asString();
        const int dot = int(name.indexOf(QLatin1Char('.')));
        if (dot >= 0 && MatchViewControl(controls, kMarketingName, qint64(groupNo) + 1)) {
            // "MARKETINGLIST.12.3;2" leaves "12.3;2" here, then category 12, the tail "3;2" and
            // state 2. The position 3 is not used.
            const QString rest = name.mid(dot + 1, 255);
            const int nextDot = int(rest.indexOf(QLatin1Char('.')));
            bool catOk = false;
            const qint64 catId = rest.left(nextDot < 0 ? rest.size() : nextDot).toLongLong(&catOk);
            const QString tail = nextDot < 0 ? QString() : rest.mid(nextDot + 1);
            const int semicolon = int(tail.indexOf(QLatin1Char(';')));
            bool stateOk = true;
            // A name without a semicolon counts as checked.
            const int state = semicolon < 0 ? int(TCheckedState::csChecked) : tail.mid(semicolon + 1).toInt(&stateOk);
            if (!catOk) {
                logSkipped(QStringLiteral("no marketing category in ") + name);
            } else if (!stateOk || state < int(TCheckedState::csNotChecked) || state > int(TCheckedState::csExcluded)) {
                logSkipped(QStringLiteral("no marketing state in ") + name);
            } else {
                const QString value = ControlRows::Text(controls);
                // The first code with the same category and text, ignoring case, takes the state.
                // If none matches, the row has no effect.
                for (int i = 0; i < list.Count(); ++i) {
                    TMarketingCode &code = list.Items(i);
                    if (code.CatID == catId && code.CodeValue.compare(value, Qt::CaseInsensitive) == 0) {
                        code.Checked = TCheckedState(state);
                        break;
                    }
                }
            }
        }
        // Reached for skipped rows too, so a bad row does not hold up the loop.
        controls.next();
    }
}

} // namespace SaveViewDatasetFuncs

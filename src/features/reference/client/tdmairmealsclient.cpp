/*
 * Loads the airline meals and hands them out as two pick lists, one of names and one of codes,
 * built anew from the loaded rows at each request. Nothing is kept besides the rows, so lists
 * filled earlier do not follow later changes.
 */
#include "features/reference/client/tdmairmealsclient.h"

#include "data/dataset/field.h"
#include "features/reference/model/referencecolumns.h"
#include "features/reference/model/referencetables.h"
#include "features/reference/server/tdmairmealsserver.h"
#include "util/lookuplist.h"

namespace AirMealsCols = ReferenceTables::AirMealsCols;

TdmAirMealsClient::TdmAirMealsClient(TDMAppServerClient *ParamDMAppServerClient)
    : LookupProviderClient(ParamDMAppServerClient, ReferenceTables::AirMeals)
{
}

TdmAirMealsClient::~TdmAirMealsClient() = default;

std::unique_ptr<TdmBaseDataSnap> TdmAirMealsClient::CreateLocalAppServer() const
{
    return std::make_unique<TdmAirMealsServer>();
}

void TdmAirMealsClient::LoadAirMeals()
{
    Load();
}

void TdmAirMealsClient::PopulateAirMeals(LookupList &Meals, LookupList &Codes)
{
    Meals.clear();
    Codes.clear();
    DataSet &rows = GetMainQueryDataset();
    // Both lists are already cleared here, so a closed dataset gives empty lists and not old
    // entries.
    if (!rows.isActive())
        return;
    const Field &number = rows.fieldByName(AirMealsCols::AIRMEALNO);
    const Field &meal = rows.fieldByName(AirMealsCols::AIRMEAL);
    const Field &code = rows.fieldByName(AirMealsCols::AIRMEALCODE);
    for (int row = 0; row < rows.recordCount(); ++row) {
        const qint64 key = rows.valueAt(row, number).toLongLong();
        const QString mealText = rows.valueAt(row, meal).toString();
        const QString codeText = rows.valueAt(row, code).toString();
        // Each text is tested on its own. Meal 7 with a name but no code appears in Meals only, so
        // the lists can differ in length: match entries by number, never by position.
        if (!mealText.isEmpty())
            Meals.add(mealText, key);
        if (!codeText.isEmpty())
            Codes.add(codeText, key);
    }
}

qint64 TdmAirMealsClient::InsertAirMeal()
{
    return InsertRow();
}

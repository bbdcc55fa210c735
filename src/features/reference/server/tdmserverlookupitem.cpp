/*
 * Loads lookup categories and their items with one joined query and folds the result into
 * categories with nested item rows. CreateVelorFieldDefs describes both levels, and
 * ExecuteMainQuery generates its column lists from those definitions. InternalGetData and
 * BeginApplyUpdates both set the agency's cache name before the base goes on, so that loads and
 * saves work on the same entry.
 */
#include "features/reference/server/tdmserverlookupitem.h"

#include "data/tbasedatabasedatamodule.h"
#include "features/reference/model/referencecolumns.h"
#include "features/reference/model/referencetables.h"

namespace KSPLookupItemCols = ReferenceTables::KSPLookupItemCols;
namespace KSPLookupCatCols = ReferenceTables::KSPLookupCatCols;

namespace {

const QString ItemsField = QStringLiteral("KSPLookupItem");
const QString CachedName = QStringLiteral("LookupItemCDS");

} // namespace

TdmServerLookupItem::TdmServerLookupItem()
{
    // A starting name only; nameCacheForAgency replaces it before a load or a save.
    SetCachedDatasetName(CachedName);
}

void TdmServerLookupItem::nameCacheForAgency()
{
    // Agency 7 gives "LookupItemCDS.7". Building from the constant, not from the current name,
    // keeps repeated calls from piling up suffixes.
    SetCachedDatasetName(CachedName + u'.' + QString::number(GetDatabaseDM().AgencyNo()));
}

DataSet &TdmServerLookupItem::InternalGetData(const Params *params, bool noCache)
{
    nameCacheForAgency();
    return TdmServerBaseUpdateDataset::InternalGetData(params, noCache);
}

void TdmServerLookupItem::BeginApplyUpdates()
{
    nameCacheForAgency();
    SettingsDatasetServer::BeginApplyUpdates();
}

void TdmServerLookupItem::CreateVelorFieldDefs(TVelorFieldDefs &fieldDefs)
{
    TdmServerBaseUpdateDataset::CreateVelorFieldDefs(fieldDefs);
    fieldDefs.SetTableAlias(QStringLiteral("C"));
    // A category is added with the first item an agency lists in it.
    fieldDefs.SetFlags(tdfInsert | tdfUpdate);
    addDeclaredFields(fieldDefs, ReferenceTables::KSPLookupCat);

    TVelorFieldDefs &items = fieldDefs.AddChild(ItemsField);
    items.SetTableAlias(QStringLiteral("I"));
    items.SetFlags(tdfInsert | tdfUpdate | tdfDelete);
    addDeclaredFields(items, ReferenceTables::KSPLookupItem);
    // An item belongs to the category it is nested under.
    TVelorFieldDef &category = *items.FindField(KSPLookupItemCols::KSPLookupCat_LinkNo);
    category.SetFlags(category.Flags() | tffRequired | tffInsertOnly | tffFKField | tffNested);
    // The category key must already be declared for FindField to find it, so the parent's fields
    // are added before this point.
    category.SetParentField(fieldDefs.FindField(KSPLookupCatCols::KSPLookupCatNo));
}

void TdmServerLookupItem::ExecuteMainQuery()
{
    ResetFilters();
    const TVelorFieldDefs &items = *VelorFieldDefs().FindField(ItemsField)->ChildDefs();
    // Items live in their category's agency.
    const QString sql =
        QStringLiteral("select %1, %2 from KSPLookupCat C left join KSPLookupItem I "
                       "on I.KSPLookupCat_LinkNo=C.KSPLookupCatNo and I.Agency_LinkNo=C.Agency_LinkNo "
                       "where C.Agency_LinkNo=:Agency_LinkNo order by C.KSPLookupCatNo, I.KSPLookupItemNo")
            .arg(GenerateColumnList(), GenerateColumnList(ItemsField));
    // Null is tested before the value is read, and counts as false.
    const bool allowCancel =
        !ParamIsNull(QStringLiteral("allowCancel")) && GetParamAsBoolean(QStringLiteral("allowCancel"));
    // The join repeats the category columns on every item row, and the sort keeps a category's
    // rows together. Category 1 with items 10 and 11 and category 2 with none arrive as three rows
    // and become two categories; the left join keeps the empty one.
    RunNestedQuery(sql, KSPLookupCatCols::KSPLookupCatNo, false, allowCancel,
                   VelorFieldDefs().GetNonSelectFields() + u',' + VelorFieldDefs().GetHiddenFields() + u','
                       + items.GetNonSelectFields() + u',' + items.GetHiddenFields(),
                   {ItemsField});
}

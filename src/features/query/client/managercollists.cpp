/*
 * Each InitCols adds whole catalogue groups in a starting state and then adjusts single columns by
 * field alias. The order matters: the helpers silently skip an alias that is not in the list yet,
 * and a later state replaces an earlier one. ReinitializeMoreFields runs the same build again and
 * lays the settings of the previous list over the result.
 */
#include "features/query/client/managercollists.h"

namespace {

// The list is taken as const, yet the column changes: ColByFieldAlias hands out a pointer to a
// modifiable item.
void setColState(const TColList &list, const char *alias, TColItemState state)
{
    if (TColItem *item = list.ColByFieldAlias(QLatin1String(alias)))
        item->ColState = state;
}

void showCols(const TColList &list, std::initializer_list<const char *> aliases)
{
    for (const char *alias : aliases)
        setColState(list, alias, cisVisibleToUserAndSelected);
}

void alwaysIncludeCols(const TColList &list, std::initializer_list<const char *> aliases)
{
    for (const char *alias : aliases) {
        if (TColItem *item = list.ColByFieldAlias(QLatin1String(alias)))
            item->SetAlwaysInclude(true);
    }
}

// Always fetched in a given state (the state decides whether the user is offered it).
void alwaysIncludeAs(const TColList &list, const char *alias, TColItemState state)
{
    // The state is written after the flag, so the given state is the one that stands.
    if (TColItem *item = list.ColByFieldAlias(QLatin1String(alias))) {
        item->SetAlwaysInclude(true);
        item->ColState = state;
    }
}

void placeCols(const TColList &list, std::initializer_list<const char *> aliases)
{
    int position = 0;
    for (const char *alias : aliases) {
        if (TColItem *item = list.ColByFieldAlias(QLatin1String(alias)))
            item->SetSortNo(position);
        // Counts on for an absent alias too: with A, B and C given and B missing, A gets 0 and C
        // gets 2.
        ++position;
    }
}

// Shared by both inventory lists, so a group added here is offered in each of them. All columns
// start unselected, and the callers then select their own.
void offerInventoryGroups(TKSPColList &list)
{
    list.AddInventoryCols(cisVisibleToUserAndNotSelected);
    list.AddInventoryDestinationCols(cisVisibleToUserAndNotSelected);
    list.AddInventoryMarketingCols(cisVisibleToUserAndNotSelected);
    list.AddInventoryDetailCols(cisVisibleToUserAndNotSelected);
    list.AddInventoryInstanceCols(cisVisibleToUserAndNotSelected);
}

} // namespace

void TProfManagerColList::InitCols()
{
    TKSPColList::InitCols();
    AddProfileCols(cisVisibleToUserAndSelected, true);
    alwaysIncludeCols(*this, {"PROFILENO", "PROFILETYPE_LINKCODE", "SERVICEPROVIDERONLY", "ISACTIVE", "NAME",
                              "LASTNAME", "FIRSTNAME", "INTERFACEID"});
    alwaysIncludeAs(*this, "KSPLOOKUPITEM_LINKNO", cisIncludedInSQL_NotVisibleToUser);
    alwaysIncludeAs(*this, "SPUNIQUEID", cisIncludedInSQL_NotVisibleToUser);
    AddPrimaryAddressCols(cisVisibleToUserAndNotSelected);
    // Has to follow the group it edits: the address columns arrive unselected, and these three are
    // then switched on.
    showCols(*this, {"CITY_PRIM", "STATE_PRIM", "ZIP_PRIM"});
    AddBillToAddressCols(cisVisibleToUserAndNotSelected);
    AddShipAddressCols(cisVisibleToUserAndNotSelected);
    AddSecondaryAddressCols(cisVisibleToUserAndNotSelected);
    AddAlternateAddressCols(cisVisibleToUserAndNotSelected);
    AddPrimaryPhoneCols(cisVisibleToUserAndNotSelected);
    showCols(*this, {"COMMVALUE_PHONE"});
    AddPrimaryFaxCols(cisVisibleToUserAndNotSelected);
    AddPrimaryEmailCols(cisVisibleToUserAndNotSelected);
    AddPrimaryWebCols(cisVisibleToUserAndNotSelected);
    AddPrimaryTravelerCols(cisVisibleToUserAndNotSelected);
    AddMoreFieldCols(cisVisibleToUserAndNotSelected);
    AddTravelerCols(cisVisibleToUserAndNotSelected);
    // These two are marked through IncludeIfSiblingsIncluded instead of SetAlwaysInclude, so
    // unlike the keys above they are not forced into every query.
    for (const char *alias : {"PASSENGERNO_PASS", "PASSENGER_LINKNO_PASS"}) {
        if (TColItem *item = ColByFieldAlias(QLatin1String(alias)))
            item->IncludeIfSiblingsIncluded = true;
    }
    alwaysIncludeCols(*this, {"MODIFYDATETIME", "CREATIONDATE"});
    AddSpecialDateCols(cisVisibleToUserAndNotSelected);
}

void TProfManagerColList::ReinitializeMoreFields()
{
    // The copy is taken before InitCols runs, because the rebuild sets states, widths and order
    // anew and the user's choices would be lost.
    TProfManagerColList old(nullptr, CatalogueSettings());
    old.CopyFrom(*this);
    InitCols();

    // The user's columns go first, in their old order; the rest follow as rebuilt.
    int position = 0;
    // Walks the old columns and matches each by alias. A column found only in the rebuilt list is
    // not visited, so it keeps what InitCols gave it. `position` advances for surviving columns
    // alone: if A, B and C were listed and B is gone, A gets 0 and C gets 1.
    for (int i = 0; i < old.Count(); ++i) {
        const TColItem *source = old.GetColItems(i);
        TColItem *target = ColByFieldAlias(source->FieldAlias);
        if (!target)
            continue;
        // The caption is the one property that stays with the rebuilt column, so a category
        // renamed in the meantime shows its new name. A property added to the items later must be
        // copied here as well, or it falls back to its default on each rebuild.
        const QString caption = target->DisplayText;
        target->ColState = source->ColState;
        // Carries the old flag over as it was, whether true or false.
        target->ForceAlwaysInclude(source->AlwaysInclude());
        target->TableName = source->TableName;
        target->FieldName = source->FieldName;
        target->FieldAlias = source->FieldAlias;
        target->DisplayWidth = source->DisplayWidth;
        target->CaseSensitive = source->CaseSensitive;
        target->Alignment = source->Alignment;
        target->ID = source->ID;
        target->IncludeIfSiblingsIncluded = source->IncludeIfSiblingsIncluded;
        target->DisplayText = caption;
        target->SetSortNo(position++);
    }
    // Clears the sort order the rebuild may have set, so that only the user's own remains.
    ResetSortCols();
    for (int k = 0; k < 4; ++k) {
        // The sort items of `old` belong to `old`, so each is translated by alias to the item of
        // this list. Slots are not closed up: if the column of slot 1 is gone, slots 0 and 2 are
        // set and slot 1 stays cleared.
        const TColItem *sorted = old.GetSortByColItem(k);
        if (!sorted)
            continue;
        if (TColItem *target = ColByFieldAlias(sorted->FieldAlias)) {
            SetSortByColItem(k, target);
            SetSortColItemAsc(k, old.GetSortColItemAsc(k));
        }
    }
}

void TActManagerColList::InitCols()
{
    TKSPColList::InitCols();
    AddActivityCols(cisVisibleToUserAndNotSelected);
    alwaysIncludeCols(*this, {"ACTIVITYNO", "ISTODO", "ACTTYPE_LINKNO", "PROFILE_LINKNO", "RESCARD_LINKNO"});
    AddActDateTimeCols(cisVisibleToUserAndNotSelected);
    alwaysIncludeAs(*this, "ACTDATETIMENO", cisNotUsed);
    alwaysIncludeCols(*this, {"ACTDATETIME"});
    AddProfileCols(cisVisibleToUserAndNotSelected, true);
    alwaysIncludeCols(*this, {"PROFILENO", "PROFILETYPE_LINKCODE", "SERVICEPROVIDERONLY"});
    // The trip group starts as not used, and just the three columns below are opened to the user.
    // A column added to that group later stays out of this list until it is named here.
    AddResCardCols(cisNotUsed);
    for (const char *alias : {"TRIPTITLE", "TRIPSTARTDATE", "CREATEAGENT_LINKNO"})
        setColState(*this, alias, cisVisibleToUserAndNotSelected);
    // Changes the state alone, so columns such as ISTODO, flagged above as always included, keep
    // that flag even if the user deselects them.
    showCols(*this, {"ACTTYPE_LINKNO", "USERNAME", "NAME", "ACTDATETIME", "SUBJECT", "SUBCATEGORY", "PRIORITY",
                     "DURATION", "INTERFACEID", "ISTODO", "ALARMMINOFFSET", "COMPLETIONDATE"});
    // Places just the first seven of the shown columns; the others keep the sort number they
    // already have.
    placeCols(*this, {"ACTTYPE_LINKNO", "USERNAME", "NAME", "ACTDATETIME", "SUBJECT", "SUBCATEGORY", "PRIORITY"});
}

// Builds its own list instead of extending that of TActManagerColList, so a change made there does
// not reach this one. It offers no trip columns and flags fewer keys as always included.
void TDashActColList::InitCols()
{
    AddActivityCols(cisVisibleToUserAndNotSelected);
    alwaysIncludeCols(*this, {"ACTIVITYNO", "ACTTYPE_LINKNO"});
    AddActDateTimeCols(cisVisibleToUserAndNotSelected);
    alwaysIncludeAs(*this, "ACTDATETIMENO", cisNotUsed);
    AddProfileCols(cisVisibleToUserAndNotSelected, true);
    showCols(*this, {"NAME", "ACTDATETIME", "SUBJECT", "SUBCATEGORY", "PRIORITY", "DURATION", "INTERFACEID",
                     "ISTODO", "ALARMMINOFFSET"});
    // Runs after the groups are added, since the state given by a group would otherwise replace
    // this one. The profile manager, in contrast, always includes this column.
    setColState(*this, "KSPLOOKUPITEM_LINKNO", cisNotUsed);
    placeCols(*this, {"SUBJECT", "NAME", "ACTDATETIME", "SUBCATEGORY", "PRIORITY"});
}

void TResCardManagerColList::InitCols()
{
    TKSPColList::InitCols();
    AddResCardCols(cisVisibleToUserAndNotSelected);
    alwaysIncludeCols(*this, {"RESCARDNO"});
    // Replaces the alignment the group gave this column, for this list only.
    if (TColItem *status = ColByFieldAlias(QStringLiteral("STATUS")))
        status->Alignment = TColAlignment::Left;
    AddReservationCols(cisVisibleToUserAndNotSelected);
    AddResProviderCols(cisVisibleToUserAndNotSelected);
    AddResDestinationCols(cisVisibleToUserAndNotSelected);
    AddProfileCols(cisVisibleToUserAndNotSelected, false);
    alwaysIncludeCols(*this, {"PROFILENO", "PROFILETYPE_LINKCODE", "SERVICEPROVIDERONLY"});
    // Comes after the last group because an alias not yet in the list would be skipped without
    // notice.
    showCols(*this, {"NAME", "TRIPTITLE", "STATUS", "TRIPLOCATOR"});
}

void TInvenManagerColList::InitCols()
{
    offerInventoryGroups(*this);
    alwaysIncludeCols(*this, {"INVENTORYNO"});
    // The detail key is not forced into every query here, while TInvenPullColList always includes
    // it.
    if (TColItem *detail = ColByFieldAlias(QStringLiteral("INVENTORYDETAILNO")))
        detail->IncludeIfSiblingsIncluded = true;
    alwaysIncludeAs(*this, "TRAVELCATEGORY_LINKNO", cisIncludedInSQL_NotVisibleToUser);
    alwaysIncludeAs(*this, "VENDOR_LINKNO", cisIncludedInSQL_NotVisibleToUser);
    setColState(*this, "INVENTORY_LINKNO", cisNotUsed);
    // Sets the state without the always-include flag, unlike the two link columns above.
    setColState(*this, "SERVICEPROVIDER_LINKNO", cisIncludedInSQL_NotVisibleToUser);
    // State, position and width are set together from this table. Positions 6 and 9 are left out,
    // so ENDDATE at 8 is followed by DESCRIPTION at 10, and a new entry must not reuse a number
    // already taken.
    const struct
    {
        const char *alias;
        int position;
        int width;
    } shown[] = {{"TRAVELCATEGORY", 0, 46}, {"QUANTITY", 1, 46},     {"INVDTLUSEDCOUNT", 2, 36},
                 {"INVDTLUNUSEDCOUNT", 3, 48}, {"VENDOR", 4, 104}, {"SERVICEPROVIDERNAME", 5, 100},
                 {"STARTDATE", 7, 55},      {"ENDDATE", 8, 55},      {"DESCRIPTION", 10, 128},
                 {"INVENTORYID", 11, 61}};
    for (const auto &s : shown) {
        if (TColItem *item = ColByFieldAlias(QLatin1String(s.alias))) {
            item->ColState = cisVisibleToUserAndSelected;
            item->DisplayWidth = s.width;
            item->SetSortNo(s.position);
        }
    }
}

void TInvenPullColList::InitCols()
{
    offerInventoryGroups(*this);
    // Both keys are included here whichever columns the user picks, so a row can be traced to its
    // inventory and its detail record.
    alwaysIncludeCols(*this, {"INVENTORYNO", "INVENTORYDETAILNO"});
    alwaysIncludeAs(*this, "TRAVELCATEGORY_LINKNO", cisIncludedInSQL_NotVisibleToUser);
    alwaysIncludeAs(*this, "VENDOR_LINKNO", cisIncludedInSQL_NotVisibleToUser);
    showCols(*this, {"TRAVELCATEGORY", "VENDOR", "SERVICEPROVIDERNAME", "SERVICEPROVIDERCODE", "INVENTORYID",
                     "DESCRIPTION", "DURATION", "STARTDATE", "ENDDATE", "GROUPID"});
    // showCols reaches one column per alias, so the detail table's own DESCRIPTION is looked up by
    // table and field, in addition to the column selected by alias above.
    if (TColItem *detail = ColByTableFieldName(QStringLiteral("INVENTORYDETAIL"), QStringLiteral("DESCRIPTION")))
        detail->ColState = cisVisibleToUserAndSelected;
    showCols(*this, {"CATEGORY", "DECK", "MISC", "UNITBASE", "UNITTAX", "UNITCOMM", "PERPERSONBASE", "PERPERSONTAX",
                     "PERPERSONCOMM", "SINGLESUPPBASE", "SINGLESUPPTAX", "SINGLESUPPCOMM", "ADULTSUPPBASE",
                     "ADULTSUPPTAX", "ADULTSUPPCOMM", "CHILDSUPPBASE", "CHILDSUPPTAX", "CHILDSUPPCOMM",
                     "GROUPRATECODE", "QUANTITY", "INVDTLUSEDCOUNT", "INVDTLUNUSEDCOUNT"});
}

/*
 * Builds the profile manager's columns group by group and can rebuild them without losing the
 * user's layout. InitCols starts from the base list, adds the groups in the order shown, and marks
 * the columns that every query must carry. ReinitializeMoreFields copies the list, runs InitCols
 * again and then carries states, widths, order and sorting over from the copy, matching columns by
 * field alias.
 */
#include "features/profiles/client/profmanagercollist.h"

#include "features/profiles/client/profilecolumngroups.h"
#include "features/query/client/managercolumnrules.h"

void TProfManagerColList::InitCols()
{
    TKSPColList::InitCols();
    AddGroup(ProfileColumnGroups::Profile, cisVisibleToUserAndSelected);
    ManagerColumnRules::AlwaysInclude(*this, {"PROFILENO", "PROFILETYPE_LINKCODE", "SERVICEPROVIDERONLY", "ISACTIVE",
                                              "NAME", "LASTNAME", "FIRSTNAME", "INTERFACEID"});
    ManagerColumnRules::AlwaysIncludeAs(*this, "KSPLOOKUPITEM_LINKNO", cisIncludedInSQL_NotVisibleToUser);
    ManagerColumnRules::AlwaysIncludeAs(*this, "SPUNIQUEID", cisIncludedInSQL_NotVisibleToUser);
    AddGroup(ProfileColumnGroups::PrimaryAddress, cisVisibleToUserAndNotSelected);
    ManagerColumnRules::Show(*this, {"CITY_PRIM", "STATE_PRIM", "ZIP_PRIM"});
    AddGroup(ProfileColumnGroups::BillToAddress, cisVisibleToUserAndNotSelected);
    AddGroup(ProfileColumnGroups::ShipAddress, cisVisibleToUserAndNotSelected);
    AddGroup(ProfileColumnGroups::SecondaryAddress, cisVisibleToUserAndNotSelected);
    AddGroup(ProfileColumnGroups::AlternateAddress, cisVisibleToUserAndNotSelected);
    AddGroup(ProfileColumnGroups::PrimaryPhone, cisVisibleToUserAndNotSelected);
    ManagerColumnRules::Show(*this, {"COMMVALUE_PHONE"});
    AddGroup(ProfileColumnGroups::PrimaryFax, cisVisibleToUserAndNotSelected);
    AddGroup(ProfileColumnGroups::PrimaryEmail, cisVisibleToUserAndNotSelected);
    AddGroup(ProfileColumnGroups::PrimaryWeb, cisVisibleToUserAndNotSelected);
    AddGroup(ProfileColumnGroups::PrimaryTraveler, cisVisibleToUserAndNotSelected);
    AddGroup(ProfileColumnGroups::MoreFields, cisVisibleToUserAndNotSelected);
    AddGroup(ProfileColumnGroups::Traveler, cisVisibleToUserAndNotSelected);
    // An alias that is not in the list is skipped.
    for (const char *alias : {"PASSENGERNO_PASS", "PASSENGER_LINKNO_PASS"}) {
        if (TColItem *item = ColByFieldAlias(QLatin1String(alias)))
            item->IncludeIfSiblingsIncluded = true;
    }
    ManagerColumnRules::AlwaysInclude(*this, {"MODIFYDATETIME", "CREATIONDATE"});
    AddGroup(ProfileColumnGroups::SpecialDate, cisVisibleToUserAndNotSelected);
}

void TProfManagerColList::ReinitializeMoreFields()
{
    // The copy has to be taken before InitCols, which sets this list up afresh; from then on it is
    // the only record of the user's layout.
    TProfManagerColList old(nullptr, CatalogueSettings());
    old.CopyFrom(*this);
    InitCols();

    // The user's columns go first, in their old order; the rest follow as rebuilt.
    int position = 0;
    for (int i = 0; i < old.Count(); ++i) {
        const TColItem *source = old.GetColItems(i);
        // A column that is gone uses up no position: of old columns A, B and C with B gone, A gets
        // 0 and C gets 1.
        TColItem *target = ColByFieldAlias(source->FieldAlias);
        if (!target)
            continue;
        // The rebuilt caption is kept aside and written back after the other properties, so the
        // old caption does not return.
        const QString caption = target->DisplayText;
        target->ColState = source->ColState;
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
    ResetSortCols();
    // Each of the four sort levels goes back to its own number. A level whose column has gone is
    // passed over, and later levels do not move up.
    for (int k = 0; k < 4; ++k) {
        const TColItem *sorted = old.GetSortByColItem(k);
        if (!sorted)
            continue;
        if (TColItem *target = ColByFieldAlias(sorted->FieldAlias)) {
            SetSortByColItem(k, target);
            SetSortColItemAsc(k, old.GetSortColItemAsc(k));
        }
    }
}

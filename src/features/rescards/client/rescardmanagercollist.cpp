/*
 * Builds the res card manager's column list from res card, reservation and profile column groups,
 * then sets the rules for single columns.
 */
#include "features/rescards/client/rescardmanagercollist.h"

#include "features/profiles/client/profilecolumngroups.h"
#include "features/rescards/client/rescardcolumngroups.h"
#include "features/query/client/managercolumnrules.h"

void TResCardManagerColList::InitCols()
{
    TKSPColList::InitCols();
    AddGroup(RescardColumnGroups::ResCard, cisVisibleToUserAndNotSelected);
    ManagerColumnRules::AlwaysInclude(*this, {"RESCARDNO"});
    // The lookup can answer null, so the alignment is set only when the column is there.
    if (TColItem *status = ColByFieldAlias(QStringLiteral("STATUS")))
        status->Alignment = TColAlignment::Left;
    AddGroup(RescardColumnGroups::Reservation, cisVisibleToUserAndNotSelected);
    AddGroup(RescardColumnGroups::ResProvider, cisVisibleToUserAndNotSelected);
    AddGroup(RescardColumnGroups::ResDestination, cisVisibleToUserAndNotSelected);
    AddGroup(ProfileColumnGroups::ProfileWithoutVendor, cisVisibleToUserAndNotSelected);
    // These columns are named after the profile group is added, so that they are in the list to be
    // found.
    ManagerColumnRules::AlwaysInclude(*this, {"PROFILENO", "PROFILETYPE_LINKCODE", "SERVICEPROVIDERONLY"});
    ManagerColumnRules::Show(*this, {"NAME", "TRIPTITLE", "STATUS", "TRIPLOCATOR"});
}

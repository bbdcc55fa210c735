/*
 * Builds the column lists of two activity views by adding whole column groups and then adjusting
 * single columns by alias. Both InitCols methods go the same way: add a group with a default
 * state, mark the columns that must be included, and finally choose which columns are shown and
 * where they are placed. Because single columns are named by alias, the group calls come before
 * the calls that adjust them.
 */
#include "features/activities/client/actmanagercollist.h"

#include "features/activities/client/activitycolumngroups.h"
#include "features/profiles/client/profilecolumngroups.h"
#include "features/rescards/client/rescardcolumngroups.h"
#include "features/query/client/managercolumnrules.h"

void TActManagerColList::InitCols()
{
    TKSPColList::InitCols();
    AddGroup(ActivityColumnGroups::Activity, cisVisibleToUserAndNotSelected);
    ManagerColumnRules::AlwaysInclude(*this,
                                      {"ACTIVITYNO", "ISTODO", "ACTTYPE_LINKNO", "PROFILE_LINKNO", "RESCARD_LINKNO"});
    AddGroup(ActivityColumnGroups::ActDateTime, cisVisibleToUserAndNotSelected);
    ManagerColumnRules::AlwaysIncludeAs(*this, "ACTDATETIMENO", cisNotUsed);
    ManagerColumnRules::AlwaysInclude(*this, {"ACTDATETIME"});
    AddGroup(ProfileColumnGroups::Profile, cisVisibleToUserAndNotSelected);
    ManagerColumnRules::AlwaysInclude(*this, {"PROFILENO", "PROFILETYPE_LINKCODE", "SERVICEPROVIDERONLY"});
    // The group goes in as not used, and the loop below then opens three of its columns for
    // selection. Swapping the two steps would let the group's default state come last.
    AddGroup(RescardColumnGroups::ResCard, cisNotUsed);
    for (const char *alias : {"TRIPTITLE", "TRIPSTARTDATE", "CREATEAGENT_LINKNO"})
        ManagerColumnRules::SetState(*this, alias, cisVisibleToUserAndNotSelected);
    ManagerColumnRules::Show(*this,
                             {"ACTTYPE_LINKNO", "USERNAME", "NAME", "ACTDATETIME", "SUBJECT", "SUBCATEGORY", "PRIORITY",
                              "DURATION", "INTERFACEID", "ISTODO", "ALARMMINOFFSET", "COMPLETIONDATE"});
    ManagerColumnRules::Place(
        *this, {"ACTTYPE_LINKNO", "USERNAME", "NAME", "ACTDATETIME", "SUBJECT", "SUBCATEGORY", "PRIORITY"});
}

// Does not call the inherited InitCols, so a column added to or removed from the manager's list
// does not reach this one; a change meant for both is made twice.
void TDashActColList::InitCols()
{
    AddGroup(ActivityColumnGroups::Activity, cisVisibleToUserAndNotSelected);
    ManagerColumnRules::AlwaysInclude(*this, {"ACTIVITYNO", "ACTTYPE_LINKNO"});
    AddGroup(ActivityColumnGroups::ActDateTime, cisVisibleToUserAndNotSelected);
    ManagerColumnRules::AlwaysIncludeAs(*this, "ACTDATETIMENO", cisNotUsed);
    AddGroup(ProfileColumnGroups::Profile, cisVisibleToUserAndNotSelected);
    ManagerColumnRules::Show(*this, {"NAME", "ACTDATETIME", "SUBJECT", "SUBCATEGORY", "PRIORITY", "DURATION",
                                     "INTERFACEID", "ISTODO", "ALARMMINOFFSET"});
    ManagerColumnRules::SetState(*this, "KSPLOOKUPITEM_LINKNO", cisNotUsed);
    ManagerColumnRules::Place(*this, {"SUBJECT", "NAME", "ACTDATETIME", "SUBCATEGORY", "PRIORITY"});
}

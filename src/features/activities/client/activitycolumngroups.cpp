/*
 * Describes the columns of the two activity tables for column lists and gives each table a
 * caption. Register passes the two adder functions to ColumnGroups by name, so a list gets its
 * columns when an adder runs, not at registration. The state a caller gives an adder goes on
 * unchanged to AddAll.
 */
#include "features/activities/client/activitycolumngroups.h"

#include "features/query/client/cataloguecolumns.h"
#include "features/query/client/cataloguetablerules.h"
#include "features/query/client/columngroups.h"
#include "features/query/client/tkspcollist.h"

namespace {

using namespace CatalogueColumns;

void addActivity(TKSPColList &list, TColItemState S)
{
    AddAll(list, S, QStringLiteral("ACTIVITY"), QStringLiteral("ACTIVITY."),
           {{"ACTIVITYNO", "Activity ID"},
            {"PROFILE_LINKNO", "Profile No"},
            {"RESCARD_LINKNO", "Res Card ID"},
            {"ACTTYPE_LINKNO", "Type", Center},
            {"CREATEDATE", "Create Date"},
            {"CREATEUSER", "Create User"},
            {"USERNAME", "Login Name"},
            {"SUBJECT", "Subject"},
            {"PRIORITY", "Priority", Center},
            {"PRIVATE", "Private"},
            {"SUBCATEGORY", "Reminder/Mailer Type"},
            {"DURATION", "Duration"},
            {"ISTODO", "To Do", Center},
            {"REMARKS", "Remarks"},
            {"MAILERID", "Mailer ID"},
            {"LINKDETAILS", "Link To Details"}});
}

void addActDateTime(TKSPColList &list, TColItemState S)
{
    // The table and its date column are both named ACTDATETIME, so the prefix with its dot is
    // needed to tell the column from the table.
    AddAll(list, S, QStringLiteral("ACTDATETIME"), QStringLiteral("ACTDATETIME."),
           {{"ACTDATETIMENO", "Activity DateTime No"},
            {"ACTDATETIME", "Activity DateTime"},
            {"COMPLETEAGENT", "Completed By"},
            {"COMPLETIONDATE", "Completed Date"},
            {"ALARMMINOFFSET", "Alarm Date"}});
}

/// The words grid titles name the columns of these tables by.
constexpr struct
{
    // QT_TRANSLATE_NOOP only marks a caption for translation in the TKSPColList context; the
    // pointer stored here is still the English text.
    const char *table;
    const char *caption;
} Captions[] = {
    {"ACTIVITY", QT_TRANSLATE_NOOP("TKSPColList", "Activity")},
    {"ACTDATETIME", QT_TRANSLATE_NOOP("TKSPColList", "Activity Date")},
};

} // namespace

namespace ActivityColumnGroups {

void Register()
{
    ColumnGroups::Register(Activity, addActivity);
    ColumnGroups::Register(ActDateTime, addActDateTime);
    // Captions are keyed by table name, not by group constant, so a table added to the groups
    // above needs its own row in Captions.
    for (const auto &c : Captions)
        ColumnGroups::RegisterCaption(c.table, c.caption);
    // Activity remarks may be shown but never sort the query.
    CatalogueTableRules::RegisterUnsortable("ACTIVITY", "REMARKS");
}

} // namespace ActivityColumnGroups

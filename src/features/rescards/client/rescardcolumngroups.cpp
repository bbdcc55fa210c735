/*
 * Feeds the column catalogue with the columns that lists over the res card, its reservations,
 * service providers and destinations can offer. Four functions with the same signature append one
 * table's columns to a list they are given, in the item state they are given. Register() passes
 * these functions to ColumnGroups under the group names of the header, then the table captions. A
 * column is thus described in one place here, and a new table needs a function, a Register() line
 * and a caption row.
 */
#include "features/rescards/client/rescardcolumngroups.h"

#include "features/query/client/cataloguecolumns.h"
#include "features/query/client/columngroups.h"
#include "features/query/client/tkspcollist.h"

namespace {

using namespace CatalogueColumns;

void addResCard(TKSPColList &list, TColItemState S)
{
    // Entries that stop after the title leave flag and type at their defaults; the three totals
    // state Cents themselves.
    AddAll(list, S, QStringLiteral("RESCARD"), QStringLiteral("RESCARD."),
           {{"RESCARDNO", "Res Card No."},
            {"STATUS", "Status"},
            {"TRIPLOCATOR", "Locator#"},
            {"TRIPTITLE", "Trip Name"},
            {"CREATEDATE", "Create Date"},
            {"TRIPSOURCE", "Marketing Source"},
            {"AGENTREMARKS", "Agent Remarks"},
            {"CLIENTFEEDBACK", "Client Feedback"},
            {"GROUPNAME", "Group Name"},
            {"BILLTOADDRESS", "Bill To Address"},
            {"SHIPTOADDRESS", "Ship To Address"},
            {"RESCYCLE", "ResCycle"},
            {"CREATEAGENT_LINKNO", "Create Agent", Left},
            {"BRANCH_LINKNO", "Branch#", Left},
            {"TRIPSTARTDATE", "Trip Start Date"},
            {"TRIPENDDATE", "Trip End Date"},
            {"USEPROFBILLTO", "Use Profile Bill To"},
            {"USEPROFSHIPTO", "Use Profile Ship To"},
            {"REGION_LINKNO", "Region", Left},
            {"RESTOTAL", "Res Total", NoFlag, CatType::Cents},
            {"INVOICEDTOTAL", "Invoiced Total", NoFlag, CatType::Cents},
            {"BALANCE", "Balance", NoFlag, CatType::Cents}});
}

void addReservation(TKSPColList &list, TColItemState S)
{
    // The prefix is the translated word RESERVATION, not the table name RESCARDRESERVATION, so it
    // can differ by language, unlike the literal prefix of the res card.
    AddAll(list, S, QStringLiteral("RESCARDRESERVATION"), Dotted(Tr("RESERVATION")),
           {{"RESDATE", "Date Reserved"},
            {"RESCONFSTATUS_LINKNO", "Booking Status"},
            {"VENDOR", "Vendor", NoFlag, CatType::Text},
            {"TRAVELCATEGORY", "Travel Category", NoFlag, CatType::Text},
            {"CONFIRMATIONNUMBER", "Conf #"},
            {"CALCTOTALBASE", "Base"},
            {"CALCTOTALTAX", "Tax"},
            {"CALCTOTALCOMM", "Commission"},
            {"CALCTOTALFARE", "Total"},
            {"DEPOSITDUEDATE", "Deposit Due"},
            {"FINALPYMNTDUEDATE", "Final Pay Due"}});
}

void addResProvider(TKSPColList &list, TColItemState S)
{
    // Here too the prefix is a translated word and differs from the table name.
    AddAll(list, S, QStringLiteral("RESCARDPROVIDER"), Dotted(Tr("SERVICEPROVIDER")),
           {{"SERVICEPROVIDERNAME", "Name"},
            {"TRAVELCATEGORY", "Travel Category", NoFlag, CatType::Text},
            {"STARTDATE", "Start Date"},
            {"ENDDATE", "End Date"},
            {"ALLOCATEDTOTALFARE", "Allocated Total Fare", NoFlag, CatType::Cents}});
}

void addResDestination(TKSPColList &list, TColItemState S)
{
    AddAll(list, S, QStringLiteral("RESCARDDESTINATION"), QStringLiteral("RESCARDDESTINATION."),
           {{"DESTINATION", "Destination"}});
}

/// The words grid titles name the columns of these tables by.
constexpr struct
{
    // Has to be spelled like the table name passed to AddAll above, or the caption belongs to no
    // table listed here.
    const char *table;
    // QT_TRANSLATE_NOOP marks the text for translation but leaves it in the source language, so
    // whoever shows it must translate it in the context TKSPColList.
    const char *caption;
} Captions[] = {
    {"RESCARD", QT_TRANSLATE_NOOP("TKSPColList", "Res Card")},
    {"RESCARDRESERVATION", QT_TRANSLATE_NOOP("TKSPColList", "Reservation")},
    {"RESCARDPROVIDER", QT_TRANSLATE_NOOP("TKSPColList", "Service Provider")},
    {"RESCARDDESTINATION", QT_TRANSLATE_NOOP("TKSPColList", "Res Card Destination")},
};

} // namespace

namespace RescardColumnGroups {

void Register()
{
    ColumnGroups::Register(ResCard, addResCard);
    ColumnGroups::Register(Reservation, addReservation);
    ColumnGroups::Register(ResProvider, addResProvider);
    ColumnGroups::Register(ResDestination, addResDestination);
    for (const auto &c : Captions)
        ColumnGroups::RegisterCaption(c.table, c.caption);
}

} // namespace RescardColumnGroups

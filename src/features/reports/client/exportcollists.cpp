/*
 * Fills the column lists that the profile export offers. Each InitCols first runs the base one,
 * then adds catalogue groups with a starting state and adjusts single columns that it looks up by
 * table, field or alias. A lookup finds just what has been added so far, so an adjustment must
 * come after the group that brings its column. The general list also adds two columns one by one,
 * from tables joined under names of their own.
 */
#include "features/reports/client/exportcollists.h"

#include "features/profiles/model/profilescolumns.h"
#include "features/query/model/cataloguedeclarations.h"
#include "features/settings/model/settingscolumns.h"
#include "features/profiles/client/profilecolumngroups.h"

#include <QCoreApplication>

namespace {

QString exportListTr(const char *text)
{
    return QCoreApplication::translate("TExportProfileGenColList", text);
}

/// The columns every profile-based list always fetches.
void alwaysIncludeProfileKeys(const TKSPColList &list)
{
    // A key the list does not hold is skipped without notice, so the call must follow the group
    // that adds the profile columns.
    for (const char *field : {"PROFILENO", "PROFILETYPE_LINKCODE", "SERVICEPROVIDERONLY"}) {
        if (TColItem *item = list.ColByTableFieldName(QStringLiteral("PROFILE"), QLatin1String(field)))
            item->SetAlwaysInclude(true);
    }
}

/// A column of a table joined under a role of its own, typed as its declared column.
TColItem *addDeclaredCol(TKSPColList &list, TColItemState s, const QString &table, const QString &alias,
                         const QString &caption, const ColumnDecl &column)
{
    // The state is split into three flags for Add: used, visible and selected.
    // cisVisibleToUserAndSelected gives true, true, true, and cisVisibleToUserAndNotSelected gives
    // true, true, false.
    const QMetaType::Type type = CatalogueDeclarations::MetaTypeOf(column);
    TColItem *item = list.Add(table, QString::fromLatin1(column.name).toUpper(), alias, caption, -1,
                              column.fieldType() == ftString, type, citStandard, s != cisNotUsed,
                              s == cisVisibleToUserAndNotSelected || s == cisVisibleToUserAndSelected,
                              s == cisVisibleToUserAndSelected, TKSPColList::AlignmentForFieldType(type), column.size);
    // Add is told only whether the column is a string and its meta type, so the declared field
    // type and the unit are set on the item afterwards.
    item->DataType = column.fieldType();
    item->Unit = column.unit;
    return item;
}

/// The caption of a column: its table, a point and its field name (as the marketing export names them).
void captionByFieldName(const TKSPColList &list, const QString &table)
{
    // Only columns already in the list are renamed, so this runs after the table's group is added;
    // PROFILE_LINKNO of PROFILEMARKETING becomes "PROFILEMARKETING.PROFILE_LINKNO".
    for (int i = 0; i < list.Count(); ++i) {
        TColItem *item = list.GetColItems(i);
        if (item->TableName == table)
            item->DisplayText = table + u'.' + item->FieldName;
    }
}

} // namespace

void TExportProfileGenColList::InitCols()
{
    TKSPColList::InitCols();
    AddGroup(ProfileColumnGroups::Profile, cisVisibleToUserAndSelected);
    // The sort column is looked up here, before AddPrimaryAgentNameCol adds a column with the
    // alias NAME, so that the lookup cannot land on the agent's name.
    SetSortByColItem(0, ColByFieldAlias(QStringLiteral("NAME")));
    alwaysIncludeProfileKeys(*this);
    AddGroup(ProfileColumnGroups::MainAddress, cisVisibleToUserAndNotSelected);
    AddGroup(ProfileColumnGroups::PrimaryPhone, cisVisibleToUserAndNotSelected);
    // The phone group comes in unselected; this one column of it is then selected from the start.
    if (TColItem *phone = ColByFieldAlias(QStringLiteral("COMMVALUE_PHONE")))
        phone->ColState = cisVisibleToUserAndSelected;
    AddGroup(ProfileColumnGroups::PrimaryTraveler, cisVisibleToUserAndNotSelected);
    AddGroup(ProfileColumnGroups::PrimaryFax, cisVisibleToUserAndNotSelected);
    AddGroup(ProfileColumnGroups::PrimaryEmail, cisVisibleToUserAndNotSelected);
    AddGroup(ProfileColumnGroups::PrimaryWeb, cisVisibleToUserAndNotSelected);
    AddPrimaryAgentNameCol(cisVisibleToUserAndSelected);
    AddBranchIdCol(cisVisibleToUserAndSelected);
    AddGroup(ProfileColumnGroups::MoreFields, cisVisibleToUserAndSelected);
}

void TExportProfileGenColList::AddPrimaryAgentNameCol(TColItemState S)
{
    addDeclaredCol(*this, S, QStringLiteral("PROFILEAGENTTABLE"), QStringLiteral("NAME"),
                   QStringLiteral("PROFILE.") + exportListTr("Primary Agent") + u' ' + exportListTr("Name"),
                   ProfilesTables::ProfileCols::Name.declaration());
    // The link column stays in the query but is hidden from the user. This replaces the state its
    // group gave it, so the column must be in the list before this method runs.
    if (TColItem *link = ColByTableFieldName(QStringLiteral("PROFILE"), QStringLiteral("PRIMARYAGENT_LINKNO")))
        link->ColState = cisIncludedInSQL_NotVisibleToUser;
}

void TExportProfileGenColList::AddBranchIdCol(TColItemState S)
{
    addDeclaredCol(*this, S, QStringLiteral("PROFILEBRANCHTABLE"), QStringLiteral("BRANCHID"),
                   QStringLiteral("PROFILEBRANCHTABLE.") + exportListTr("Branch ID"),
                   SettingsTables::BranchCols::BranchID.declaration());
}

void TProfPassengerColList::InitCols()
{
    TKSPColList::InitCols();
    AddGroup(ProfileColumnGroups::Profile, cisVisibleToUserAndNotSelected);
    alwaysIncludeProfileKeys(*this);
    AddGroup(ProfileColumnGroups::Traveler, cisVisibleToUserAndNotSelected);
}

void TProfCardsColList::InitCols()
{
    TKSPColList::InitCols();
    AddGroup(ProfileColumnGroups::Profile, cisVisibleToUserAndNotSelected);
    alwaysIncludeProfileKeys(*this);
    AddGroup(ProfileColumnGroups::Card, cisVisibleToUserAndNotSelected);
    // The export offers the card's traveler under its own name.
    if (TColItem *traveler = ColByTableFieldName(QStringLiteral("CC"), QStringLiteral("PASSENGER_LINKNO")))
        traveler->DisplayText = QStringLiteral("CC.PASSENGER_LINKNO");
    AddGroup(ProfileColumnGroups::CardType, cisVisibleToUserAndNotSelected);
}

void TProfMarketingColList::InitCols()
{
    TKSPColList::InitCols();
    AddGroup(ProfileColumnGroups::ProfileMarketing, cisVisibleToUserAndNotSelected);
    captionByFieldName(*this, QStringLiteral("PROFILEMARKETING"));
    // This list adds no Profile group and does not call alwaysIncludeProfileKeys; the marketing
    // row's own profile link is the column marked to be fetched whatever the user selects.
    if (TColItem *profile = ColByTableFieldName(QStringLiteral("PROFILEMARKETING"), QStringLiteral("PROFILE_LINKNO")))
        profile->SetAlwaysInclude(true);
    AddGroup(ProfileColumnGroups::MarketingCategory, cisVisibleToUserAndNotSelected);
    AddGroup(ProfileColumnGroups::MarketingCode, cisVisibleToUserAndNotSelected);
    captionByFieldName(*this, QStringLiteral("MARKETINGCODE"));
}

#include "features/reports/client/exportcollists.h"

#include "features/profiles/model/profilescolumns.h"
#include "features/query/model/cataloguedeclarations.h"
#include "features/settings/model/settingscolumns.h"

#include <QCoreApplication>

namespace {

QString exportListTr(const char *text)
{
    return QCoreApplication::translate("TExportProfileGenColList", text);
}

/// The columns every profile-based list always fetches.
void alwaysIncludeProfileKeys(const TKSPColList &list)
{
    for (const char *field : {"PROFILENO", "PROFILETYPE_LINKCODE", "SERVICEPROVIDERONLY"}) {
        if (TColItem *item = list.ColByTableFieldName(QStringLiteral("PROFILE"), QLatin1String(field)))
            item->SetAlwaysInclude(true);
    }
}

/// A column of a table joined under a role of its own, typed as its declared column.
TColItem *addDeclaredCol(TKSPColList &list, TColItemState s, const QString &table, const QString &alias,
                         const QString &caption, const ColumnDecl &column)
{
    const QMetaType::Type type = CatalogueDeclarations::MetaTypeOf(column);
    TColItem *item = list.Add(table, QString::fromLatin1(column.name).toUpper(), alias, caption, -1,
                              column.fieldType() == ftString, type, citStandard, s != cisNotUsed,
                              s == cisVisibleToUserAndNotSelected || s == cisVisibleToUserAndSelected,
                              s == cisVisibleToUserAndSelected, TKSPColList::AlignmentForFieldType(type), column.size);
    item->DataType = column.fieldType();
    item->Unit = column.unit;
    return item;
}

/// The caption of a column: its table, a point and its field name (as the marketing export names them).
void captionByFieldName(const TKSPColList &list, const QString &table)
{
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
    AddProfileCols(cisVisibleToUserAndSelected, true);
    SetSortByColItem(0, ColByFieldAlias(QStringLiteral("NAME")));
    alwaysIncludeProfileKeys(*this);
    AddMainAddressCols(cisVisibleToUserAndNotSelected);
    AddPrimaryPhoneCols(cisVisibleToUserAndNotSelected);
    if (TColItem *phone = ColByFieldAlias(QStringLiteral("COMMVALUE_PHONE")))
        phone->ColState = cisVisibleToUserAndSelected;
    AddPrimaryTravelerCols(cisVisibleToUserAndNotSelected);
    AddPrimaryFaxCols(cisVisibleToUserAndNotSelected);
    AddPrimaryEmailCols(cisVisibleToUserAndNotSelected);
    AddPrimaryWebCols(cisVisibleToUserAndNotSelected);
    AddPrimaryAgentNameCol(cisVisibleToUserAndSelected);
    AddBranchIdCol(cisVisibleToUserAndSelected);
    AddMoreFieldCols(cisVisibleToUserAndSelected);
}

void TExportProfileGenColList::AddPrimaryAgentNameCol(TColItemState S)
{
    addDeclaredCol(*this, S, QStringLiteral("PROFILEAGENTTABLE"), QStringLiteral("NAME"),
                   QStringLiteral("PROFILE.") + exportListTr("Primary Agent") + u' ' + exportListTr("Name"),
                   ProfilesTables::ProfileCols::Name.declaration());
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
    AddProfileCols(cisVisibleToUserAndNotSelected, true);
    alwaysIncludeProfileKeys(*this);
    AddTravelerCols(cisVisibleToUserAndNotSelected);
}

void TProfCardsColList::InitCols()
{
    TKSPColList::InitCols();
    AddProfileCols(cisVisibleToUserAndNotSelected, true);
    alwaysIncludeProfileKeys(*this);
    AddCardCols(cisVisibleToUserAndNotSelected);
    // The export offers the card's traveler under its own name.
    if (TColItem *traveler = ColByTableFieldName(QStringLiteral("CC"), QStringLiteral("PASSENGER_LINKNO")))
        traveler->DisplayText = QStringLiteral("CC.PASSENGER_LINKNO");
    AddCardTypeCols(cisVisibleToUserAndNotSelected);
}

void TProfMarketingColList::InitCols()
{
    TKSPColList::InitCols();
    AddProfileMarketingCols(cisVisibleToUserAndNotSelected);
    captionByFieldName(*this, QStringLiteral("PROFILEMARKETING"));
    if (TColItem *profile = ColByTableFieldName(QStringLiteral("PROFILEMARKETING"), QStringLiteral("PROFILE_LINKNO")))
        profile->SetAlwaysInclude(true);
    AddMarketingCategoryCols(cisVisibleToUserAndNotSelected);
    AddMarketingCodeCols(cisVisibleToUserAndNotSelected);
    captionByFieldName(*this, QStringLiteral("MARKETINGCODE"));
}

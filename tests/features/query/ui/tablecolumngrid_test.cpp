#include "features/query/ui/tablecolumngrid.h"

#include "data/dataset/dataset.h"
#include "features/query/client/tkspcollist.h"
#include "ui/datasettablemodel.h"

#include <QHeaderView>
#include <QTableView>

#include <gtest/gtest.h>

namespace {

class GridColList : public TColList
{
public:
    QString GetPrefixForTable(const QString &) const override { return QStringLiteral("P"); }
};

} // namespace

TEST(TableColumnGridTest, a_column_list_drives_a_table_view_and_reads_back_what_the_user_changed)
{
    DataSet rows;
    FieldDefs defs;
    defs.add("PROFILENO", ftLargeint);
    defs.add("NAME", ftString, 40);
    defs.add("CITY", ftString, 40);
    rows.setFieldDefs(defs);
    rows.createDataSet();
    DataSetTableModel model;
    model.setDataSet(&rows);
    QTableView view;
    view.setModel(&model);
    view.resize(600, 300);

    GridColList list;
    TColItem *key = list.Add("PROFILE", "PROFILENO", "PROFILENO", "Profile.Key", 0, false, QMetaType::LongLong,
                             citStandard, true, false, false);
    TColItem *name = list.Add("PROFILE", "NAME", "NAME", "Profile.Name", 150, true, QMetaType::QString, citStandard,
                              true, true, true);
    TColItem *city = list.Add("ADDRESS", "CITY", "CITY", "City", 90, false, QMetaType::QString, citStandard, true,
                              true, true, TColAlignment::Right);
    city->SetSortNo(0);
    key->SetSortNo(99);

    TableColumnGrid grid(view);
    list.LinkToGridColsByName(grid);
    EXPECT_EQ(key->ID, 0);
    EXPECT_EQ(name->ID, 1);
    EXPECT_EQ(city->ID, 2);
    list.ApplyToGridCols(grid);

    QHeaderView *header = view.horizontalHeader();
    EXPECT_EQ(model.headerData(1, Qt::Horizontal).toString(), "Profile.Name  (Profile)");
    EXPECT_EQ(model.headerData(2, Qt::Horizontal).toString(), "City  (ADDRESS)");
    EXPECT_EQ(header->visualIndex(2), 0);
    EXPECT_EQ(header->visualIndex(1), 1);
    EXPECT_TRUE(view.isColumnHidden(0));
    EXPECT_EQ(view.columnWidth(1), 150);
    EXPECT_EQ(view.columnWidth(2), 90);

    // The user drags Name in front and widens City.
    header->moveSection(header->visualIndex(1), 0);
    view.setColumnWidth(2, 120);
    list.ExtractFromGridCols(grid);
    EXPECT_EQ(name->SortNo(), 0);
    EXPECT_EQ(city->SortNo(), 1);
    EXPECT_EQ(city->DisplayWidth, 120);

    // Without an open dataset nothing is applied.
    rows.close();
    city->DisplayWidth = 0;
    list.ApplyToGridCols(grid);
    EXPECT_EQ(city->DisplayWidth, 0);
}

namespace {

/// A profile manager's first columns: profile type, name and interface ID selected.
class ProfileManagerColList : public TKSPColList
{
public:
    void InitCols() override
    {
        TKSPColList::InitCols();
        AddProfileCols(cisVisibleToUserAndSelected, false);
        AddPrimaryPhoneCols(cisVisibleToUserAndNotSelected);
    }
};

} // namespace

TEST(TableColumnGridTest, a_catalogue_list_titles_the_grid_with_caption_and_group)
{
    auto list = TKSPColList::Make<ProfileManagerColList>();
    // The query fetched what the list includes, in its display order.
    DataSet rows;
    FieldDefs defs;
    for (int i = 0; i < list->Count(); ++i) {
        const TColItem &item = *list->GetColItems(i);
        if (item.IsIncludedInSql())
            defs.add(item.FieldAlias, item.FieldType == QMetaType::QString ? ftString : ftLargeint, 40);
    }
    rows.setFieldDefs(defs);
    rows.createDataSet();
    DataSetTableModel model;
    model.setDataSet(&rows);
    QTableView view;
    view.setModel(&model);
    view.resize(800, 300);

    TableColumnGrid grid(view);
    list->LinkToGridColsByName(grid);
    list->ApplyToGridColsByName(grid);
    QStringList shown;
    for (int visual = 0; visual < model.columnCount(); ++visual) {
        const int column = view.horizontalHeader()->logicalIndex(visual);
        if (!view.isColumnHidden(column))
            shown << model.headerData(column, Qt::Horizontal).toString();
    }
    EXPECT_EQ(shown, QStringList({"Profile Type  (PROFILE)", "Name  (PROFILE)", "Interface ID  (PROFILE)"}));
}

/*
 * Runs column lists against a real table view over an in-memory dataset and checks the titles,
 * order, widths and visibility that result. Field definitions make the dataset, a table model
 * shows it, and a grid object wraps the view for the list. The list has to be linked to the grid
 * first, which matches its items to the model's columns by name, and is applied after that.
 * Extraction goes the other way and writes what the user changed back into the items.
 */
#include "features/query/ui/tablecolumngrid.h"
#include "features/profiles/client/profilecolumngroups.h"
#include "features/profiles/client/profilesclientregistration.h"

#include "data/dataset/dataset.h"
#include "features/query/client/tkspcollist.h"
#include "ui/datasettablemodel.h"

#include <QCoreApplication>
#include <QHeaderView>
#include <QScrollBar>
#include <QTableView>

#include <gtest/gtest.h>

namespace {

class GridColList : public TColList
{
public:
    // Gives the same prefix whatever table is asked for, so PROFILE and ADDRESS are not told apart
    // by it.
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
    // Sort numbers decide the visual order: City gets 0 and is drawn first, Name keeps the number
    // Add gave it, and 99 puts the key behind both.
    city->SetSortNo(0);
    key->SetSortNo(99);

    TableColumnGrid grid(view);
    list.LinkToGridColsByName(grid);
    // After linking, an ID is the logical column number in the model, here the same as the order
    // of the fields and of the Add calls.
    EXPECT_EQ(key->ID, 0);
    EXPECT_EQ(name->ID, 1);
    EXPECT_EQ(city->ID, 2);
    list.ApplyToGridCols(grid);

    QHeaderView *header = view.horizontalHeader();
    // Titles are read from the model and join the caption with a group in brackets. PROFILE
    // appears there as Profile, while ADDRESS stays as it was passed in.
    EXPECT_EQ(model.headerData(1, Qt::Horizontal).toString(), "Profile.Name  (Profile)");
    EXPECT_EQ(model.headerData(2, Qt::Horizontal).toString(), "City  (ADDRESS)");
    EXPECT_EQ(header->visualIndex(2), 0);
    EXPECT_EQ(header->visualIndex(1), 1);
    EXPECT_TRUE(view.isColumnHidden(0));
    EXPECT_EQ(view.columnWidth(1), 150);
    EXPECT_EQ(view.columnWidth(2), 90);

    // The user drags Name in front and widens City.
    header->moveSection(header->visualIndex(1), 0);
    // The width is set by logical number, so 2 still means City after the move.
    view.setColumnWidth(2, 120);
    list.ExtractFromGridCols(grid);
    // The visual order was City, Name, key. Moving Name from place 1 to place 0 gives Name, City,
    // key, hence the sort numbers 0 and 1.
    EXPECT_EQ(name->SortNo(), 0);
    EXPECT_EQ(city->SortNo(), 1);
    EXPECT_EQ(city->DisplayWidth, 120);

    // Without an open dataset nothing is applied.
    rows.close();
    // Zero serves as a marker: if the call wrote the view's width of 120 or a default into the
    // item, the check below would see it.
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
        // Both groups are visible to the user, but only this one is selected. The phone columns
        // must therefore be missing from the titles shown in the test below.
        AddGroup(ProfileColumnGroups::ProfileWithoutVendor, cisVisibleToUserAndSelected);
        AddGroup(ProfileColumnGroups::PrimaryPhone, cisVisibleToUserAndNotSelected);
    }
};

} // namespace

TEST(TableColumnGridTest, a_catalogue_list_titles_the_grid_with_caption_and_group)
{
    // The columns are the groups the profiles feature registers at start-up.
    RegisterProfilesClient();
    auto list = TKSPColList::Make<ProfileManagerColList>();
    // The query fetched what the list includes, in its display order.
    DataSet rows;
    FieldDefs defs;
    for (int i = 0; i < list->Count(); ++i) {
        // The alias becomes the field name, which linking by name depends on. An item left out of
        // the SQL gets no field and so no column in the model.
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
    // Goes through the places on screen and turns each into a logical column, because the hidden
    // state and the title are asked for by logical number. The titles so come out in the order the
    // user sees.
    for (int visual = 0; visual < model.columnCount(); ++visual) {
        const int column = view.horizontalHeader()->logicalIndex(visual);
        if (!view.isColumnHidden(column))
            shown << model.headerData(column, Qt::Horizontal).toString();
    }
    EXPECT_EQ(shown, QStringList({"Profile Type  (Profile)", "Name  (Profile)", "Interface ID  (Profile)"}));

    // The titles stay when the view reads the columns again: a count walking the rows, a refresh, another
    // result shown in between.
    rows.disableControls();
    rows.enableControls();
    model.refresh();
    DataSet other;
    model.setDataSet(&other);
    model.setDataSet(&rows);
    // Collected in logical order this time, so the titles are compared by membership and not by
    // position.
    QStringList again;
    for (int column = 0; column < model.columnCount(); ++column)
        if (!view.isColumnHidden(column))
            again << model.headerData(column, Qt::Horizontal).toString();
    for (const QString &title : shown)
        EXPECT_TRUE(again.contains(title)) << title.toStdString() << " in " << again.join(u'|').toStdString();
    // Hidden columns count here too: the blanks and bracket before the group tell a title set by
    // the list from a bare field name.
    for (int column = 0; column < model.columnCount(); ++column)
        EXPECT_TRUE(model.headerData(column, Qt::Horizontal).toString().contains(QStringLiteral("  (")))
            << model.headerData(column, Qt::Horizontal).toString().toStdString();
}

// Item views tend to put off their layout to a later event. The checks therefore run once straight
// after applying and once after the events, and both must agree.
TEST(TableColumnGridTest, the_view_is_laid_out_for_the_applied_columns_before_the_event_loop_runs_again)
{
    DataSet rows;
    FieldDefs defs;
    for (int i = 0; i < 12; ++i)
        defs.add(QStringLiteral("F%1").arg(i), ftString, 40);
    rows.setFieldDefs(defs);
    rows.createDataSet();
    for (int i = 0; i < 40; ++i) {
        rows.append();
        rows.field(0).setValue(QStringLiteral("row %1").arg(i));
        rows.post();
    }
    DataSetTableModel model;
    QTableView view;
    view.setModel(&model);
    view.resize(700, 300);
    view.show();
    // A scroll bar reports itself visible only when its window is shown, so the view has to be up
    // before the bar is checked.
    QCoreApplication::processEvents();
    // A new result: twelve columns of the default width, wider than the view.
    model.setDataSet(&rows);
    QCoreApplication::processEvents();
    ASSERT_TRUE(view.horizontalScrollBar()->isVisible());

    GridColList list;
    std::vector<TColItem *> items;
    for (int i = 0; i < 12; ++i) {
        const QString alias = QStringLiteral("F%1").arg(i);
        items.push_back(list.Add("PROFILE", alias, alias, alias, 40, false, QMetaType::QString, citStandard, true, true,
                                 i < 4));
    }
    struct Case
    {
        const char *name;
        int width;
        bool scrollBar;
    };
    // Four narrow columns fit; four wide ones do not. Each time the scroll bar is right without a turn of the
    // event loop, as the first paint after a new result sees the grid.
    for (const Case &c : {Case{"narrow", 40, false}, Case{"wide", 300, true}, Case{"narrow again", 40, false}}) {
        SCOPED_TRACE(c.name);
        // Narrow needs 4 x 40 = 160 in a view 700 wide, wide needs 4 x 300 = 1200, so only the
        // wide case calls for the bar.
        for (int i = 0; i < 4; ++i)
            items[size_t(i)]->DisplayWidth = c.width;
        model.setDataSet(nullptr);
        model.setDataSet(&rows);
        {
            // The grid lives only in this block, so the checks below see the view after its
            // destructor has run.
            TableColumnGrid grid(view);
            list.LinkToGridColsByName(grid);
            list.ApplyToGridCols(grid);
        }
        EXPECT_EQ(view.horizontalScrollBar()->isVisible(), c.scrollBar);
        EXPECT_EQ(view.horizontalScrollBar()->maximum() > 0, c.scrollBar);
        // Column 3 starts behind three equal columns, at 120 for width 40 and at 900 for width
        // 300, as long as the view is not scrolled.
        EXPECT_EQ(view.columnViewportPosition(3), 3 * view.columnWidth(0));
        EXPECT_TRUE(view.isColumnHidden(4));
        EXPECT_EQ(view.horizontalHeader()->length(), 4 * c.width) << "the hidden columns take no room";
        QCoreApplication::processEvents();
        EXPECT_EQ(view.horizontalScrollBar()->isVisible(), c.scrollBar) << "the next turn changes nothing";
    }
}

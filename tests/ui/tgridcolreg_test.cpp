#include "ui/tgridcolreg.h"

#include "common/settingssandbox.h"
#include "data/dataset/dataset.h"
#include "platform/registry.h"
#include "ui/datasettablemodel.h"

#include <QHeaderView>
#include <QStandardItemModel>
#include <QTableView>

#include <gtest/gtest.h>

namespace {

const QString GridKey = QStringLiteral("SOFTWARE\\VELOR\\KSPLUS\\LOGINNAME\\TESTER\\GRIDS\\USERS");
const QString OlderGridKey = QStringLiteral("SOFTWARE\\VELOR\\KSPLUS\\GRIDS\\USERS");

FieldDefs gridColRegDefs(const QStringList &names)
{
    FieldDefs defs;
    for (const QString &name : names)
        defs.add(name, ftString, 20);
    return defs;
}

} // namespace

class GridColRegTest : public ::testing::Test
{
protected:
    /// A grid over an open dataset of `names`, each column 60 wide.
    void makeGrid(const QStringList &names)
    {
        m_grid.reset(); // its model watches the old rows
        m_rows = std::make_unique<DataSet>();
        m_rows->setFieldDefs(gridColRegDefs(names));
        m_rows->createDataSet();
        m_grid = std::make_unique<QTableView>();
        m_model = new DataSetTableModel(m_grid.get());
        m_model->setDataSet(m_rows.get());
        m_grid->setModel(m_model);
        // Narrow kept widths are seen as kept, not as the style's smallest title.
        m_grid->horizontalHeader()->setMinimumSectionSize(1);
        for (int column = 0; column < names.size(); ++column)
            m_grid->setColumnWidth(column, 60);
    }

    /// The shown columns in screen order, "FIELD/width" each.
    QStringList shownLayout() const
    {
        QStringList layout;
        const QHeaderView *header = m_grid->horizontalHeader();
        for (int visual = 0; visual < header->count(); ++visual) {
            const int column = header->logicalIndex(visual);
            if (!m_grid->isColumnHidden(column))
                layout << m_model->field(column)->fieldName() + u'/' + QString::number(m_grid->columnWidth(column));
        }
        return layout;
    }

    static void store(const QString &key, const QString &fields, const QString &widths)
    {
        Registry::writeString(HKEY_CURRENT_USER, key, QStringLiteral("FIELDS"), fields);
        Registry::writeString(HKEY_CURRENT_USER, key, QStringLiteral("WIDTHS"), widths);
    }

    void TearDown() override
    {
        m_grid.reset();
        m_rows.reset();
    }

    SettingsSandbox m_settings;
    std::unique_ptr<DataSet> m_rows;
    std::unique_ptr<QTableView> m_grid;
    DataSetTableModel *m_model = nullptr;
};

TEST_F(GridColRegTest, a_kept_layout_orders_and_sizes_the_shown_columns)
{
    const struct
    {
        const char *what;
        QStringList columns;
        QString fields;
        QString widths;
        QStringList layout;
    } cases[] = {
        {"kept order and widths first, the rest after in own order", {"A", "B", "C", "D"}, "C;a;", "120;90;",
         {"C/120", "A/90", "B/60", "D/60"}},
        {"a width below four is four", {"A", "B"}, "B;A;", "2;0;", {"B/4", "A/4"}},
        {"a missing or unreadable width is four", {"A", "B", "C"}, "C;B;A;", "x;77;", {"C/4", "B/77", "A/4"}},
        {"NAME lands on TRAVELERNAME", {"ID", "TRAVELERNAME", "CITY"}, "NAME;ID;", "150;30;",
         {"TRAVELERNAME/150", "ID/30", "CITY/60"}},
        {"NAME stays on NAME where the grid has one", {"TRAVELERNAME", "NAME"}, "NAME;", "99;",
         {"NAME/99", "TRAVELERNAME/60"}},
        {"names without a column and empty names take no place", {"A", "B"}, ";GONE;B;", "11;22;", {"B/22", "A/60"}},
        {"text after the last separator is no name", {"A", "B"}, "B;A", "50;50;", {"B/50", "A/60"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        makeGrid(c.columns);
        store(GridKey, c.fields, c.widths);
        TGridColReg reg(m_grid.get());
        reg.SetRegPath(GridKey);
        reg.LoadGridLayout();
        EXPECT_EQ(shownLayout(), c.layout);
    }
}

TEST_F(GridColRegTest, a_saved_layout_is_stored_as_text_and_comes_back_on_a_new_grid)
{
    makeGrid({"ID", "NAME", "CITY", "PHONE"});
    m_grid->horizontalHeader()->moveSection(2, 0);
    m_grid->setColumnWidth(2, 140);
    m_grid->setColumnWidth(0, 35);
    m_grid->setColumnHidden(3, true);
    TGridColReg saver(m_grid.get());
    saver.SetRegPath(GridKey);
    saver.SaveGridLayout();
    EXPECT_EQ(Registry::readString(HKEY_CURRENT_USER, GridKey, QStringLiteral("FIELDS")),
              QStringLiteral("CITY;ID;NAME;"));
    EXPECT_EQ(Registry::readString(HKEY_CURRENT_USER, GridKey, QStringLiteral("WIDTHS")), QStringLiteral("140;35;60;"));
    ASSERT_EQ(saver.ColCount(), 3);
    EXPECT_EQ(saver.IndexOf(QStringLiteral("name")), 2);
    EXPECT_EQ(saver.IndexOf(QStringLiteral("PHONE")), -1);

    makeGrid({"ID", "NAME", "CITY", "PHONE"});
    TGridColReg loader(m_grid.get());
    loader.SetRegPath(GridKey);
    loader.LoadGridLayout();
    EXPECT_EQ(shownLayout(), QStringList({"CITY/140", "ID/35", "NAME/60", "PHONE/60"}));
}

TEST_F(GridColRegTest, without_a_per_user_layout_only_the_program_s_own_grids_read_the_older_place)
{
    store(OlderGridKey, QStringLiteral("B;A;"), QStringLiteral("70;80;"));
    const struct
    {
        const char *what;
        TVELORAppType type;
        bool perUserLayout;
        QStringList layout;
    } cases[] = {
        {"atKSP imports the older layout", TVELORAppType::atKSP, false, {"B/70", "A/80"}},
        {"atCustom reads nothing", TVELORAppType::atCustom, false, {"A/60", "B/60"}},
        {"a per-user layout wins", TVELORAppType::atKSP, true, {"A/10", "B/60"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        Registry::deleteKey(HKEY_CURRENT_USER, GridKey);
        if (c.perUserLayout)
            store(GridKey, QStringLiteral("A;"), QStringLiteral("10;"));
        makeGrid({"A", "B"});
        TGridColReg reg(m_grid.get());
        reg.SetAppType(c.type);
        reg.SetRegPath(GridKey);
        reg.LoadGridLayout();
        EXPECT_EQ(shownLayout(), c.layout);
    }

    const struct
    {
        QString path;
        QString older;
    } paths[] = {
        {GridKey, OlderGridKey},
        {QStringLiteral("ONE"), QStringLiteral("SOFTWARE\\VELOR\\KSPLUSONE")},
        {QStringLiteral("ONE\\TWO"), QStringLiteral("SOFTWARE\\VELOR\\KSPLUS")},
    };
    for (const auto &p : paths)
        EXPECT_EQ(TGridColReg::OlderRegPath(p.path), p.older) << p.path.toStdString();
}

TEST_F(GridColRegTest, a_grid_of_one_column_is_kept_only_while_its_dataset_is_open)
{
    // One column with no dataset behind it: nothing is read or written.
    QTableView bare;
    QStandardItemModel single(0, 1);
    bare.setModel(&single);
    bare.setColumnWidth(0, 60);
    TGridColReg reg(&bare);
    reg.SetFieldNameOf([](int) { return QStringLiteral("A"); });
    reg.SetRegPath(GridKey);
    reg.SaveGridLayout();
    EXPECT_FALSE(Registry::keyExists(HKEY_CURRENT_USER, GridKey));
    store(GridKey, QStringLiteral("A;"), QStringLiteral("200;"));
    reg.LoadGridLayout();
    EXPECT_EQ(bare.columnWidth(0), 60);
    EXPECT_EQ(reg.ColCount(), 0);

    // The same single column over an open dataset is.
    makeGrid({"A"});
    TGridColReg open(m_grid.get());
    open.SetRegPath(GridKey);
    open.LoadGridLayout();
    EXPECT_EQ(shownLayout(), QStringList({"A/200"}));
    m_grid->setColumnWidth(0, 45);
    open.SaveGridLayout();
    EXPECT_EQ(Registry::readString(HKEY_CURRENT_USER, GridKey, QStringLiteral("WIDTHS")), QStringLiteral("45;"));

    // No key, no grid: nothing happens.
    TGridColReg noKey(m_grid.get());
    noKey.SaveGridLayout();
    TGridColReg noGrid(nullptr);
    noGrid.SetRegPath(GridKey);
    noGrid.LoadGridLayout();
    noGrid.SaveGridLayout();
    EXPECT_EQ(Registry::readString(HKEY_CURRENT_USER, GridKey, QStringLiteral("WIDTHS")), QStringLiteral("45;"));
}

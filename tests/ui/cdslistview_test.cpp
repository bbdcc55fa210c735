/*
 * Checks a table view that shows the records of a DataSet through a model: how many rows it
 * reports while records are still being fetched, how header clicks and sort keys become dataset
 * indexes, and how typed letters choose a row. It also covers column layouts kept in the registry,
 * column texts, export and selection. The fixture prepares a view with three columns but does not
 * attach the dataset, so a test can fill rows and add columns first and then call SetDataset.
 */
#include "ui/cdslistview.h"

#include "common/settingssandbox.h"
#include "data/dataset/dataset.h"
#include "data/dataset/rowsource.h"
#include "platform/exception.h"
#include "platform/registry.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <iostream>
#include <memory>

#include <gtest/gtest.h>

namespace {

// Rows handed out in packets, as a query's cursor does.
class PacketRows : public RowSource
{
public:
    explicit PacketRows(std::vector<QVariantList> rows) : m_rows(std::move(rows)) {}
    // Appends up to maxRows rows from where the last call stopped and tells whether more remain; a
    // negative maxRows takes all the rest. With 120 rows and packets of 50, three calls give 50,
    // 50 and 20, and the last answers false. The sign is tested before the conversion to size_t,
    // which would turn -1 into a huge number.
    bool fetch(int maxRows, std::vector<QVariantList> &rows) override
    {
        const size_t end = maxRows < 0 ? m_rows.size() : std::min(m_rows.size(), m_next + size_t(maxRows));
        for (; m_next < end; ++m_next)
            rows.push_back(m_rows[m_next]);
        return m_next < m_rows.size();
    }

private:
    std::vector<QVariantList> m_rows;
    // Index of the next row to hand out; it does not pass the number of rows.
    size_t m_next = 0;
};

FieldDefs listPeopleDefs()
{
    FieldDefs defs;
    defs.add("ID", ftLargeint);
    defs.add("NAME", ftString, 40);
    defs.add("CITY", ftString, 40);
    defs.add("PRIORITY", ftInteger);
    return defs;
}

} // namespace

class ListView : public ::testing::Test
{
protected:
    void SetUp() override
    {
        people.setFieldDefs(listPeopleDefs());
        people.createDataSet();
        view.resize(500, 300);
        // Tags follow the order of adding: Name is 0, City 1 and Id 2. The layout tests below rely
        // on these numbers.
        view.DefinedColumns().Add("Name", "NAME");
        view.DefinedColumns().Add("City", "CITY");
        view.DefinedColumns().Add("Id", "ID").Width = 40;
    }

    void fill(const QStringList &names)
    {
        qint64 id = 1;
        for (const QString &name : names) {
            people.append();
            // The id goes up within this line, before CITY and PRIORITY are worked out. The first
            // row therefore has ID 1 but CITY C2 and PRIORITY 2, and the second has ID 2, C3 and
            // 0.
            people.fieldByName("ID").setAsLargeInt(id++);
            people.fieldByName("NAME").setAsString(name);
            people.fieldByName("CITY").setAsString(QStringLiteral("C%1").arg(id));
            people.fieldByName("PRIORITY").setAsInteger(int(id % 3));
            people.post();
        }
        // Folds the added rows into the base data, so the tests start from records without pending
        // inserts.
        people.mergeChangeLog();
        people.first();
    }

    // Row and column are positions in the model, thus in the order shown and not in the order of
    // insertion or definition.
    QString cell(int row, int column) { return view.model()->index(row, column).data().toString(); }

    // Members are destroyed in reverse order: the view goes first, then the dataset it shows, and
    // the settings last.
    SettingsSandbox settings;
    DataSet people;
    TCDSListView view;
};

namespace {

std::vector<QVariantList> listNumberedRows(int count)
{
    std::vector<QVariantList> rows;
    for (int i = 1; i <= count; ++i)
        rows.push_back({qint64(i), QStringLiteral("Name %1").arg(i), QStringLiteral("City"), 1});
    return rows;
}

} // namespace

TEST_F(ListView, item_count_is_the_record_count_when_all_rows_are_held_else_grows_by_steps)
{
    // With more packets to come the list cannot know the final count, so on opening it reports one
    // ItemStep; when the source has nothing left it reports the exact number. A packet of 50 over
    // 30 rows is complete after the first fetch.
    struct Case { const char *name; int packet; int rows; int itemsOnOpen; int itemsAfterFetch; };
    const Case cases[] = {
        {"all at once", -1, 37, 37, 37},
        {"packets of 50, more remain", 50, 120, TCDSListView::ItemStep, 120},
        {"one packet larger than the rows", 50, 30, 30, 30},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        DataSet rows;
        rows.setFieldDefs(listPeopleDefs());
        rows.setPacketRecords(c.packet);
        rows.setRowSource(std::make_unique<PacketRows>(listNumberedRows(c.rows)));
        TCDSListView list;
        list.DefinedColumns().Add("Name", "NAME");
        rows.open();
        list.SetDataset(&rows);
        EXPECT_EQ(list.ItemCount(), c.itemsOnOpen);
        // Plays the part of a view that scrolls on: the model is asked for more until it says
        // there is no more.
        while (list.model()->canFetchMore({}))
            list.model()->fetchMore({});
        EXPECT_EQ(list.ItemCount(), c.itemsAfterFetch);
        EXPECT_EQ(list.model()->index(c.rows - 1, 0).data().toString(), QStringLiteral("Name %1").arg(c.rows));
        // Closing the dataset must reach the attached list by itself: no rows remain and the list
        // is disabled.
        rows.close();
        EXPECT_EQ(list.ItemCount(), 0);
        EXPECT_FALSE(list.isEnabled());
    }
}

TEST_F(ListView, rows_beyond_the_fetched_ones_are_fetched_when_painted)
{
    DataSet rows;
    rows.setFieldDefs(listPeopleDefs());
    rows.setPacketRecords(50);
    rows.setRowSource(std::make_unique<PacketRows>(listNumberedRows(130)));
    TCDSListView list;
    list.DefinedColumns().Add("Name", "NAME");
    list.resize(300, 200);
    rows.open();
    list.SetDataset(&rows);
    list.show();
    // Scrolling down shows rows that have not been fetched yet. The fetching goes on while events
    // are handled, so the count is awaited on the next line and not read at once.
    list.scrollToBottom();
    QTRY_COMPARE(list.ItemCount(), 130);
    // All three packets, 50, 50 and 30, have arrived in the dataset too.
    EXPECT_EQ(rows.recordCount(), 130);
}

TEST_F(ListView, header_clicks_sort_up_down_up_and_two_keys_make_one_named_index)
{
    fill({"bob", "Ann", "cy"});
    view.SetDataset(&people);
    view.show();
    const int namePos = view.horizontalHeader()->sectionViewportPosition(0) + 5;
    const QString expected[] = {"Ann", "cy", "Ann"};
    // A sort key is the column's number counted from 1, negative for descending, and 0 for none.
    // Clicking the same header turns 1 into -1 and back, so bob, Ann, cy shows Ann first, then cy,
    // then Ann again.
    const int keys[] = {1, -1, 1};
    for (int click = 0; click < 3; ++click) {
        QTest::mouseClick(view.horizontalHeader()->viewport(), Qt::LeftButton, {}, QPoint(namePos, 5));
        EXPECT_EQ(view.SortBy[0], keys[click]);
        EXPECT_EQ(cell(0, 0), expected[click]) << "click " << click + 1;
    }

    // City ascending, then name descending. The keys before the first 0 make up the index name
    // "2,-1,"; both fields are listed in key order, and only NAME is descending.
    view.SortBy = {2, -1, 0, 0, 0};
    view.SortCDS();
    EXPECT_EQ(people.indexName(), QStringLiteral("2,-1,"));
    const IndexDef *index = people.indexDefs().find(QStringLiteral("2,-1,"));
    ASSERT_NE(index, nullptr);
    EXPECT_EQ(index->fields, QStringLiteral("CITY;NAME"));
    EXPECT_EQ(index->descFields, QStringLiteral("NAME"));
    EXPECT_TRUE(index->options.testFlag(IndexOption::CaseInsensitive));

    view.horizontalHeader()->resize(500, 30);
    const QString folder = QCoreApplication::applicationDirPath() + "/screenshots";
    ASSERT_TRUE(QDir().mkpath(folder));
    // The picture is saved for people to look at; the test checks only that it could be written.
    ASSERT_TRUE(view.grab().save(folder + "/listview_two_sort_keys.png"));
}

TEST_F(ListView, type_ahead_selects_by_sort_order_and_keeps_the_key_only_on_a_prefix)
{
    struct Case
    {
        const char *name;
        int sortKey;      // first sort key, 0 unsorted
        int selectedRow;  // -1: none
        const char *typed;
        const char *selectedName;
        bool found;
        const char *searchKey;
    };
    // Rows in insertion order: Taylor, Smith, Adams, Small, Snow, Baker.
    const Case cases[] = {
        {"sorted up, at the first prefix", 1, -1, "SM", "Small", true, "SM"},
        {"sorted up, at the next name after", 1, -1, "SMO", "Snow", false, ""},
        {"sorted down, equal prefix from the top", -1, -1, "SM", "Smith", true, "SM"},
        {"unsorted, no selection finds the first row", 0, -1, "TA", "Taylor", true, "TA"},
        {"unsorted, after the selected row", 0, 1, "SM", "Small", true, "SM"},
        {"unsorted, no match keeps the selection", 0, 1, "ZZ", "Smith", false, ""},
    };
    fill({"Taylor", "Smith", "Adams", "Small", "Snow", "Baker"});
    view.SetDataset(&people);
    view.show();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        view.SortBy = {c.sortKey, 0, 0, 0, 0};
        view.SortCDS();
        view.clearSelection();
        if (c.selectedRow >= 0)
            view.SelectRow(c.selectedRow);
        // A leftover value, so that FindKey is seen to replace or empty it in every case.
        view.SearchKey = "old";
        // Passed in small letters although the expected key is in capitals: FindKey converts it
        // itself.
        EXPECT_EQ(view.FindKey(QString::fromLatin1(c.typed).toLower()), c.found);
        const QList<int> selected = view.SelectedRows();
        ASSERT_EQ(selected.size(), 1);
        EXPECT_EQ(cell(selected.first(), 0), QString::fromLatin1(c.selectedName));
        EXPECT_EQ(view.SearchKey, QString::fromLatin1(c.searchKey));
    }

    // Typed keys build the search text; backspace starts again.
    view.SortBy = {1, 0, 0, 0, 0};
    view.SortCDS();
    view.clearSelection();
    view.SearchKey.clear();
    QTest::keyClicks(&view, "sm");
    EXPECT_EQ(view.SearchKey, QStringLiteral("SM"));
    EXPECT_EQ(cell(view.SelectedRows().value(0), 0), QStringLiteral("Small"));
    QTest::keyClick(&view, Qt::Key_Backspace);
    EXPECT_TRUE(view.SearchKey.isEmpty());
    // Were SM still held, the key would now be SMT and lead to Snow, the first name after it.
    // Landing on Taylor shows that backspace dropped all of the typed text.
    QTest::keyClicks(&view, "t");
    EXPECT_EQ(cell(view.SelectedRows().value(0), 0), QStringLiteral("Taylor"));
}

TEST_F(ListView, type_ahead_lands_on_the_same_row_through_the_stored_text_and_through_a_handler)
{
    struct Case
    {
        const char *name;
        int sortKey;              // first sort key, 0 unsorted
        int selectedRow;          // in the order shown; -1: none
        const char *typed;        // UTF-8
        const char *selectedName; // nullptr: nothing selected
        bool found;
    };
    // Sorted up on the stored text, capitals before small letters and letters
    // with accents last: B, Baker, Bell, Carter, Zed, adams, bishop, van Dyke, Ängel.
    const Case cases[] = {
        {"sorted, equal to a whole short name", 1, -1, "b", "B", true},
        {"sorted, second letter past the first names", 1, -1, "be", "Bell", true},
        {"sorted, the next name in capitals before a small-letter match", 1, -1, "bi", "Carter", false},
        {"sorted, a key past every capital lands on the accented name", 1, -1, "zz", "Ängel", false},
        {"sorted, a small-letter name read in capitals", 1, 2, "van d", "Zed", false},
        {"sorted, an accented key walks to its name", 1, -1, "Än", "Ängel", true},
        {"sorted, a key after every name selects nothing", 1, -1, "Ö", nullptr, false},
        {"unsorted, no selection finds the first row", 0, -1, "b", "Baker", true},
        {"unsorted, after the selected row, small letters match", 0, 1, "b", "bishop", true},
        {"unsorted, after a small-letter match", 0, 4, "b", "B", true},
        {"unsorted, a name with a space", 0, -1, "van d", "van Dyke", true},
        {"unsorted, no match keeps the selection", 0, 0, "zz", "Baker", false},
        {"unsorted, the last row selected does not wrap", 0, 8, "b", "Carter", false},
    };
    fill({"Baker", "Bell", "Zed", "adams", "bishop", "van Dyke", "Ängel", "B", "Carter"});
    view.SetDataset(&people);
    view.show();
    // Runs the whole table once for each way of reading the names; the path goes into the trace so
    // that a failure tells which one it was.
    auto check = [&](const char *path) {
        for (const Case &c : cases) {
            SCOPED_TRACE(std::string(path) + ": " + c.name);
            view.SortBy = {c.sortKey, 0, 0, 0, 0};
            view.SortCDS();
            view.clearSelection();
            if (c.selectedRow >= 0)
                view.SelectRow(c.selectedRow);
            EXPECT_EQ(view.FindKey(QString::fromUtf8(c.typed)), c.found);
            const QList<int> selected = view.SelectedRows();
            if (!c.selectedName) {
                // A key beyond every name must leave the cleared selection empty, and the check of
                // the selected row does not apply.
                EXPECT_TRUE(selected.isEmpty());
                continue;
            }
            ASSERT_EQ(selected.size(), 1);
            EXPECT_EQ(cell(selected.first(), 0), QString::fromUtf8(c.selectedName));
        }
    };
    check("stored text");
    // A handler makes every row's text read at the row: the walk over every row.
    view.DefinedColumns().Items(0).OnGetText = [&](const TCDSListColumn &, QString &text, int) {
        // Reads the dataset's current record and ignores the row number it is given, so the
        // answers are right only if the view moves the dataset to each row before asking.
        text = people.fieldByName("NAME").asString();
    };
    check("handler");
}

TEST_F(ListView, saved_layouts_come_back_with_missing_and_repeated_columns_handled)
{
    fill({"Ann"});
    const QString key = QStringLiteral("SOFTWARE\\TEST\\LIST");
    // Writes one saved column, its tag and its width, under ColN.
    auto col = [&](int n, int tag, int width) {
        Registry::writeDWord(HKEY_CURRENT_USER, key + "\\Col" + QString::number(n), "Tag", quint32(tag));
        Registry::writeDWord(HKEY_CURRENT_USER, key + "\\Col" + QString::number(n), "Width", quint32(width));
    };
    // Reads the layout as pairs of tag and width, in the order shown.
    auto shown = [](TCDSListView &list) {
        std::vector<std::pair<int, int>> columns;
        for (int c = 0; c < list.VisibleColumnCount(); ++c)
            columns.emplace_back(list.ColumnTag(c), list.VisibleColumnWidth(c));
        return columns;
    };
    using Columns = std::vector<std::pair<int, int>>;

    // Three columns are announced but only Col0 and Col1 are written, so loading must pass over
    // the gap.
    Registry::writeDWord(HKEY_CURRENT_USER, key, "ColCount", 3);
    col(0, 2, 60);
    col(1, 0, 120); // Col2 missing
    {
        TCDSListView list;
        list.SetDefinedColumns(view.QueryColFields());
        list.LoadColumnSettings(key);
        EXPECT_EQ(shown(list), (Columns{{2, 60}, {0, 120}}));
        list.AddMissingColumns = true;
        // City has no saved entry. With AddMissingColumns it is put after the saved columns at
        // this defined width, 77; the load before left it out.
        list.DefinedColumns().Items(1).Width = 77;
        list.LoadColumnSettings(key);
        EXPECT_EQ(shown(list), (Columns{{2, 60}, {0, 120}, {1, 77}}));
    }
    // Id is now saved twice, with 60 and with 90. The first entry counts and the repeated one is
    // dropped.
    col(2, 2, 90); // the same tag again
    {
        TCDSListView list;
        list.SetDefinedColumns(view.QueryColFields());
        list.LoadColumnSettings(key);
        EXPECT_EQ(shown(list), (Columns{{2, 60}, {0, 120}}));
        list.setColumnWidth(1, 133);
        // Swaps the two columns after the first has been widened, so the save must follow the
        // order on screen. A fresh view then reads {0, 133} and {2, 60}, which can come only from
        // what was saved.
        list.horizontalHeader()->moveSection(1, 0);
        list.SaveColumnSettings(key);
        TCDSListView again;
        again.SetDefinedColumns(view.QueryColFields());
        again.LoadColumnSettings(key);
        EXPECT_EQ(shown(again), (Columns{{0, 133}, {2, 60}}));
    }
    const QString legacy = QStringLiteral("SOFTWARE\\TEST\\LEGACY");
    Registry::writeString(HKEY_CURRENT_USER, legacy, "FIELDS", "id;name;");
    // The second width is no number, so Name keeps its defined 100. The field names are in small
    // letters and still find ID and NAME.
    Registry::writeString(HKEY_CURRENT_USER, legacy, "WIDTHS", "55;x;");
    {
        TCDSListView list;
        list.SetDefinedColumns(view.QueryColFields());
        list.DefinedColumns().Items(0).Width = 100;
        list.DefinedColumns().Items(1).Width = 80;
        list.LoadColumnSettings(legacy);
        // Named columns fill the places of the named ones in list order; CITY keeps its place.
        EXPECT_EQ(shown(list), (Columns{{2, 55}, {1, 80}, {0, 100}}));
    }
}

TEST_F(ListView, column_texts_follow_handlers_lookup_lines_and_fields)
{
    fill({"Ann", "Bob"});
    view.DefinedColumns().Items(1).OnGetText = [this](const TCDSListColumn &, QString &text, int index) {
        text = people.fieldByName("NAME").asString() + "#" + QString::number(index);
    };
    TCDSListColumn &priority = view.DefinedColumns().Add("Priority", "PRIORITY");
    priority.SetLookupString("High\nMedium\nLow");
    EXPECT_EQ(priority.LookupStringIndex, 1);
    // The index is the value that the first line stands for, 1 unless changed. With 0, the lines
    // High, Medium and Low belong to 0, 1 and 2.
    priority.LookupStringIndex = 0;
    view.SetDataset(&people);
    EXPECT_EQ(cell(1, 1), QStringLiteral("Bob#1"));
    EXPECT_EQ(cell(0, 3), QStringLiteral("Low"));     // 2 % 3
    EXPECT_EQ(cell(1, 3), QStringLiteral("High"));    // 3 % 3
    EXPECT_EQ(view.QueryColFields().CommaList(), QStringLiteral("NAME,CITY,ID,PRIORITY,"));

    people.first();
    people.edit();
    people.fieldByName("PRIORITY").clear();
    people.post();
    // GetFieldText reads the current record, so the dataset must stand on the row whose PRIORITY
    // was just cleared.
    people.first();
    QString text;
    try {
        view.GetFieldText(3, text);
        FAIL() << "an empty lookup field must fail";
    } catch (const Exception &error) {
        EXPECT_EQ(error.message(), QStringLiteral("Invalid Integer Field: PRIORITY"));
    }
}

TEST_F(ListView, export_writes_what_the_list_shows_and_csv_reads_it_back)
{
    // One awkward text per row: empty, with quotes, with a carriage return, and with a letter
    // outside ASCII. The export cuts the third at the carriage return, so it comes back as "a".
    fill({"", "say \"hi\"", "a\rb", "Zoë"});
    view.SetDataset(&people);
    QTemporaryDir dir;
    const QString csv = dir.filePath("out.csv");
    view.ExportToFile(csv, false, true, ",");

    QProcess python;
    // An independent reader shows that the quoting is valid CSV. newline='' leaves the line
    // endings to the csv module, and json.dumps writes ë as an escape, so the output can be
    // compared as ASCII.
    python.start("python3", {"-c", "import csv,sys,json\n"
                                   "rows=list(csv.reader(open(sys.argv[1],encoding='utf-8',newline='')))\n"
                                   "print(json.dumps(rows))",
                             csv});
    ASSERT_TRUE(python.waitForFinished(30000));
    const QByteArray read = python.readAllStandardOutput().trimmed();
    EXPECT_EQ(read, QByteArray(R"([["Name", "City", "Id"], ["", "C2", "1"], ["say \"hi\"", "C3", "2"], )"
                               R"(["a", "C4", "3"], ["Zo\u00eb", "C5", "4"]])"));
    QFile raw(csv);
    ASSERT_TRUE(raw.open(QIODevice::ReadOnly));
    // A CSV reader gives the same for "" and for nothing between commas, so the raw bytes must
    // show that empty text is quoted and that lines end in CR LF.
    EXPECT_TRUE(raw.readAll().contains("\r\n\"\",\"C2\""));

    const QString tabbed = dir.filePath("out.txt");
    view.SelectRow(0);
    view.ExportToFile(tabbed, true, false, "\t");
    QFile tabs(tabbed);
    ASSERT_TRUE(tabs.open(QIODevice::ReadOnly));
    // Just the selected row, without header or quotes: its empty name leaves the line starting
    // with a tab.
    EXPECT_EQ(tabs.readAll(), QByteArray("\tC2\t1\r\n"));
}

TEST_F(ListView, record_number_lists_keep_keys_above_32_bits)
{
    fill({"Ann", "Bob", "Cy"});
    people.setRecNo(2);
    people.edit();
    // The low 32 bits of this number are all zero, so a key squeezed through a 32-bit integer
    // would come out as 0. Record numbers count from 1, which makes this Bob's record.
    people.fieldByName("ID").setAsLargeInt(qint64(1) << 33);
    people.post();
    view.SetMultiSelect(true);
    view.SetDataset(&people);
    std::vector<qint64> all;
    view.BuildRecNoList(false, "ID", all);
    EXPECT_EQ(all, (std::vector<qint64>{1, qint64(1) << 33, 3}));
    // Select adds to the selection without clearing it, so this row and the next end up selected
    // together.
    view.selectionModel()->select(view.model()->index(1, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    view.selectionModel()->select(view.model()->index(2, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    std::vector<qint64> selected;
    view.BuildRecNoList(true, "ID", selected);
    EXPECT_EQ(selected, (std::vector<qint64>{qint64(1) << 33, 3}));
}

TEST_F(ListView, deleting_a_row_keeps_a_selection_and_the_count)
{
    fill({"Ann", "Bob", "Cy"});
    view.SetDataset(&people);
    view.DeleteFromDataset(1);
    EXPECT_EQ(view.ItemCount(), 2);
    // Cy has moved up into the deleted row's place and is selected there. It is now the last row,
    // so SelectNext has nowhere to go and answers false.
    EXPECT_EQ(view.SelectedRows(), QList<int>{1});
    EXPECT_EQ(cell(1, 0), QStringLiteral("Cy"));
    EXPECT_TRUE(view.SelectNext() == false);
    view.SelectPrev();
    EXPECT_EQ(view.SelectedRows(), QList<int>{0});
}

TEST_F(ListView, a_field_that_cannot_be_read_names_the_column_and_the_first_row_can_be_selected_on_open)
{
    fill({"Ann", "Bob"});
    view.DefinedColumns().Add("Gone", "NOSUCHFIELD");
    // Has to be set before SetDataset, since the first row is selected when the open dataset is
    // attached.
    view.SelectFirstRowOnOpen = true;
    view.SetDataset(&people);
    EXPECT_EQ(view.SelectedRows(), QList<int>{0});
    QString text;
    try {
        view.GetFieldText(3, text);
        FAIL() << "a missing field must fail";
    } catch (const Exception &error) {
        // Only the beginning and end are compared; the part between them is left open. The added
        // column is the fourth, so both its tag and its index are 3.
        EXPECT_TRUE(error.message().startsWith("TCDSListView.GetFieldText Error ")) << error.message().toStdString();
        EXPECT_TRUE(error.message().endsWith(", Column.FieldName = NOSUCHFIELD, Column.Tag = 3, Column Index = 3, "
                                             "QueryColFields.FieldName = NOSUCHFIELD"))
            << error.message().toStdString();
    }
    EXPECT_EQ(cell(0, 3), QString()) << "painting goes on";
}

TEST_F(ListView, a_dragged_column_keeps_its_new_place_and_width_in_the_definitions)
{
    fill({"Ann"});
    view.SetDataset(&people);
    view.setColumnWidth(2, 66);
    view.horizontalHeader()->moveSection(2, 0);
    // The new order is taken over after the drag, so it is awaited. The columns themselves are
    // then rearranged and the header's own shift is undone, which is why logical column 0 is again
    // at visual place 0.
    QTRY_COMPARE(view.ColumnTag(0), 2);
    EXPECT_EQ(view.ColumnTag(1), 0);
    EXPECT_EQ(view.horizontalHeader()->visualIndex(0), 0) << "the model's order is the order shown";
    // The definitions keep their order: Id is still item 2, and ColSeq 0 records its place at the
    // front.
    EXPECT_EQ(view.QueryColFields().Items(2).Width, 66);
    EXPECT_EQ(view.QueryColFields().Items(2).ColSeq, 0);
    EXPECT_EQ(cell(0, 0), QStringLiteral("1"));
}

TEST(ListViewLifetime, a_view_whose_dataset_went_first_goes_without_touching_it)
{
    // A record window's dataset goes before the lists that show it: the list must not reach back into its
    // memory, which here holds nothing but a fill pattern by then.
    alignas(DataSet) unsigned char memory[sizeof(DataSet)];
    // Built in the test's own buffer, so the memory stays valid to access after the destructor and
    // can be overwritten. A deleted heap object would not allow that.
    auto *rows = new (memory) DataSet;
    rows->setFieldDefs(listPeopleDefs());
    rows->createDataSet();
    auto view = std::make_unique<TCDSListView>();
    view->DefinedColumns().Add("Name", "NAME");
    view->SetDataset(rows);
    // Ends the dataset while the view is still attached; the view has to let go of it at this
    // moment, before the bytes change.
    rows->~DataSet();
    for (size_t i = 0; i < sizeof memory; ++i)
        memory[i] = static_cast<unsigned char>(0x41 + i * 7);
    // The step under test: a view that still used its old pointer would work on the pattern. There
    // is no value to compare afterwards, so getting past this line is the result.
    view.reset();
    SUCCEED();
}

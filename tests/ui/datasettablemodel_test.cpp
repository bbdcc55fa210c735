#include "ui/datasettablemodel.h"

#include "data/dataset/dataset.h"

#include <QAbstractItemModelTester>
#include <QLocale>
#include <QScrollBar>
#include <QSignalSpy>
#include <QSortFilterProxyModel>
#include <QTableView>
#include <QTest>

#include <functional>
#include <memory>
#include <utility>

#include <gtest/gtest.h>

namespace {

// Collects what QAbstractItemModelTester reports, so a broken model contract
// fails the test instead of scrolling by in the output.
class ModelTestWarnings
{
public:
    ModelTestWarnings()
    {
        s_messages.clear();
        m_previous = qInstallMessageHandler(&ModelTestWarnings::handle);
    }
    ~ModelTestWarnings() { qInstallMessageHandler(m_previous); }
    const QStringList &messages() const { return s_messages; }

private:
    static void handle(QtMsgType, const QMessageLogContext &context, const QString &message)
    {
        if (QByteArray(context.category) == "qt.modeltest")
            s_messages << message;
    }

    static inline QStringList s_messages;
    QtMessageHandler m_previous;
};

class Model : public ::testing::Test
{
protected:
    void SetUp() override
    {
        QLocale::setDefault(QLocale::c());
        FieldDefs defs;
        defs.add("ID", ftLargeint);
        defs.add("NAME", ftString, 20);
        defs.add("AMOUNT", ftCurrency);
        defs.add("BORN", ftDate);
        people.setFieldDefs(defs);
        people.createDataSet();
        add(1, "Ann", "100", QDate(1990, 5, 1));
        add(2, "Bob", "9.5", QDate(1985, 12, 24));
        add(3, "Cy", "10", QDate(2001, 1, 2));
        people.mergeChangeLog();
        people.first();
    }
    void TearDown() override { QLocale::setDefault(QLocale::c()); }

    void add(qint64 id, const QString &name, const QString &amount, const QDate &born)
    {
        people.append();
        people.fieldByName("ID").setAsLargeInt(id);
        people.fieldByName("NAME").setAsString(name);
        people.fieldByName("AMOUNT").setAsString(amount);
        people.fieldByName("BORN").setValue(born);
        people.post();
    }

    QString cell(const QAbstractItemModel &model, int row, int column, int role = Qt::DisplayRole)
    {
        return model.data(model.index(row, column), role).toString();
    }

    DataSet people;
};

} // namespace

TEST_F(Model, keeps_the_item_model_contract_through_a_dataset_life)
{
    DataSetTableModel model;
    ModelTestWarnings warnings;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Warning);

    DataSet closed;
    model.setDataSet(&closed);
    EXPECT_EQ(model.rowCount(), 0);
    EXPECT_EQ(model.columnCount(), 0);
    model.setDataSet(&people);
    EXPECT_EQ(model.rowCount(), 3);

    add(4, "Di", "1", QDate(1970, 1, 1));
    people.setRecNo(2);
    people.edit();
    people.fieldByName("NAME").setAsString("Bo");
    people.post();
    people.deleteRow();
    people.setIndexFieldNames("NAME");
    people.setFilter("ID>1");
    people.setFiltered(true);
    EXPECT_TRUE(model.setData(model.index(0, 1), "Cyd"));
    people.disableControls();
    add(5, "Ed", "2", QDate(1999, 9, 9));
    EXPECT_FALSE(model.data(model.index(0, 0)).isValid());
    people.enableControls();
    people.restoreSavePoint(0);
    people.close();
    EXPECT_EQ(model.rowCount(), 0);
    people.createDataSet();
    model.setDataSet(nullptr);

    EXPECT_EQ(warnings.messages(), QStringList());
}

TEST_F(Model, shows_visible_fields_in_field_order_with_labels_and_display_texts)
{
    people.fieldByName("ID").setVisible(false);
    people.fieldByName("BORN").setIndex(0);
    people.fieldByName("NAME").setDisplayLabel("Traveler");
    people.fieldByName("NAME").setOnGetText([](const Field &field, QString &text, bool display) {
        text = display ? field.asString().toUpper() : field.asString();
    });
    DataSetTableModel model;
    model.setDataSet(&people);
    people.setRecNo(3);

    ASSERT_EQ(model.columnCount(), 3);
    EXPECT_EQ(model.headerData(0, Qt::Horizontal).toString(), "BORN");
    EXPECT_EQ(model.headerData(1, Qt::Horizontal).toString(), "Traveler");
    EXPECT_EQ(model.field(2)->fieldName(), "AMOUNT");
    EXPECT_EQ(cell(model, 0, 1), "ANN");
    EXPECT_EQ(cell(model, 1, 1, Qt::EditRole), "Bob");
    EXPECT_EQ(cell(model, 1, 0), QLocale().toString(QDate(1985, 12, 24), QLocale::ShortFormat));
    EXPECT_EQ(model.data(model.index(1, 2), Qt::TextAlignmentRole).value<Qt::Alignment>(),
              Qt::AlignRight | Qt::AlignVCenter);
    EXPECT_EQ(people.recNo(), 3) << "reading rows leaves the business cursor alone";

    // Hiding fields sends no notice; refresh() takes the new layout.
    people.fieldByName("BORN").setVisible(false);
    model.refresh();
    EXPECT_EQ(model.columnCount(), 2);
}

TEST_F(Model, set_data_edits_and_posts_into_the_dataset_and_its_change_log)
{
    DataSetTableModel model;
    model.setDataSet(&people);
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    QSignalSpy failed(&model, &DataSetTableModel::editFailed);

    EXPECT_TRUE(model.flags(model.index(1, 2)).testFlag(Qt::ItemIsEditable));
    EXPECT_TRUE(model.setData(model.index(1, 2), "12.25"));
    EXPECT_EQ(people.recNo(), 2);
    EXPECT_EQ(people.state(), DataSetState::Browse);
    EXPECT_EQ(people.fieldByName("AMOUNT").asCurrency(), Currency::fromRaw(122500));
    EXPECT_EQ(people.updateStatus(), UpdateStatus::Modified);
    EXPECT_EQ(people.fieldByName("AMOUNT").oldValue().value<Currency>(), Currency::fromRaw(95000));
    EXPECT_EQ(people.changeCount(), 1);
    ASSERT_FALSE(changed.isEmpty());
    EXPECT_EQ(changed.last().at(0).toModelIndex().row(), 1);
    EXPECT_EQ(cell(model, 1, 2, Qt::EditRole), people.fieldByName("AMOUNT").asString());

    // A value the field cannot take is reported and the edit cancelled.
    EXPECT_FALSE(model.setData(model.index(0, 2), "lots"));
    EXPECT_EQ(failed.size(), 1);
    EXPECT_EQ(people.state(), DataSetState::Browse);
    EXPECT_EQ(people.changeCount(), 1);
    EXPECT_EQ(cell(model, 0, 0), "1");

    people.fieldByName("NAME").setReadOnly(true);
    EXPECT_FALSE(model.flags(model.index(0, 1)).testFlag(Qt::ItemIsEditable));
    EXPECT_FALSE(model.setData(model.index(0, 1), "X"));
    EXPECT_EQ(people.changeCount(), 1);
}

TEST_F(Model, resets_when_the_filter_or_index_changes)
{
    DataSetTableModel model;
    model.setDataSet(&people);
    QSignalSpy resets(&model, &QAbstractItemModel::modelReset);

    people.setFilter("AMOUNT<50");
    people.setFiltered(true);
    EXPECT_GE(resets.size(), 1);
    EXPECT_EQ(model.rowCount(), 2);
    EXPECT_EQ(cell(model, 0, 1), "Bob");

    resets.clear();
    people.setIndexFieldNames("AMOUNT");
    EXPECT_EQ(resets.size(), 1);
    EXPECT_EQ(cell(model, 0, 1), "Bob");
    EXPECT_EQ(cell(model, 1, 1), "Cy");
}

TEST_F(Model, sort_role_orders_money_and_dates_as_values)
{
    DataSetTableModel model;
    model.setDataSet(&people);
    QSortFilterProxyModel proxy;
    proxy.setSourceModel(&model);
    struct Case
    {
        const char *name;
        int column;
        int role;
        QStringList ids;
    };
    const Case cases[] = {
        {"money as text", 2, Qt::DisplayRole, {"3", "1", "2"}},
        {"money as value", 2, DataSetTableModel::RawValueRole, {"2", "3", "1"}},
        {"dates as values", 3, DataSetTableModel::RawValueRole, {"2", "1", "3"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        proxy.setSortRole(c.role);
        proxy.sort(c.column);
        QStringList ids;
        for (int row = 0; row < proxy.rowCount(); ++row)
            ids << cell(proxy, row, 0);
        EXPECT_EQ(ids, c.ids);
    }
    EXPECT_EQ(model.data(model.index(0, 2), DataSetTableModel::RawValueRole), QVariant(qlonglong(1000000)));
}

TEST_F(Model, reads_nothing_while_controls_are_disabled_and_refreshes_once_after)
{
    int textsMade = 0;
    people.fieldByName("NAME").setOnGetText([&textsMade](const Field &field, QString &text, bool) {
        ++textsMade;
        text = field.asString();
    });
    DataSetTableModel model;
    model.setDataSet(&people);
    QSignalSpy resets(&model, &QAbstractItemModel::modelReset);

    people.disableControls();
    add(4, "Di", "1", QDate(1970, 1, 1));
    people.first();
    textsMade = 0;
    EXPECT_FALSE(model.data(model.index(0, 1)).isValid());
    EXPECT_EQ(textsMade, 0);
    EXPECT_EQ(model.rowCount(), 3);
    EXPECT_EQ(model.field(0), nullptr);
    EXPECT_EQ(model.headerData(1, Qt::Horizontal).toString(), "NAME");
    EXPECT_TRUE(resets.isEmpty());

    people.enableControls();
    EXPECT_EQ(resets.size(), 1);
    EXPECT_EQ(model.rowCount(), 4);
    EXPECT_EQ(cell(model, 3, 1), "Di");
}

namespace {

// A long list in a view of a few rows, the view scrolled into the middle with
// a row picked there.
class ModelInView : public ::testing::Test
{
protected:
    void SetUp() override
    {
        FieldDefs defs;
        defs.add("ID", ftLargeint);
        defs.add("NAME", ftString, 20);
        list.setFieldDefs(defs);
        list.createDataSet();
        for (int id = 1; id <= 200; ++id)
            add(id * 10, QStringLiteral("N%1").arg(id * 10, 4, 10, QLatin1Char('0')));
        list.mergeChangeLog();
        list.setIndexFieldNames("ID");
        list.first();
        model.setDataSet(&list);
        view.setModel(&model);
        view.resize(300, 200);
        view.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
        view.setCurrentIndex(model.index(100, 1));
        view.scrollTo(model.index(90, 0), QAbstractItemView::PositionAtTop);
        scroll = view.verticalScrollBar()->value();
        ASSERT_GT(scroll, 0);
    }

    void add(qint64 id, const QString &name)
    {
        list.append();
        list.fieldByName("ID").setAsLargeInt(id);
        list.fieldByName("NAME").setAsString(name);
        list.post();
    }
    QString currentId() const { return view.currentIndex().siblingAtColumn(0).data().toString(); }

    DataSet list;
    DataSetTableModel model;
    QTableView view;
    int scroll = 0;
};

} // namespace

TEST_F(ModelInView, appends_inserts_moves_and_deletes_keep_the_current_row_and_scroll_position)
{
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    QSignalSpy resets(&model, &QAbstractItemModel::modelReset);
    struct Case
    {
        const char *name;
        std::function<void()> change;
        int rows;       // rows the model shows after the change
        int currentRow; // where the picked row stands then
    };
    const Case cases[] = {
        {"append", [&] { add(5000, "N5000"); }, 201, 100},
        {"insert above", [&] {
             list.setRecNo(3);
             list.insert();
             list.fieldByName("ID").setAsLargeInt(25);
             list.post();
         }, 202, 101},
        {"delete above", [&] { list.setRecNo(1); list.deleteRow(); }, 201, 100},
        {"delete below", [&] { list.setRecNo(150); list.deleteRow(); }, 200, 100},
        {"row moved across by its key", [&] {
             list.setRecNo(5);
             list.edit();
             list.fieldByName("ID").setAsLargeInt(99999);
             list.post();
         }, 200, 99},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        resets.clear();
        const QString picked = currentId();
        c.change();
        EXPECT_EQ(model.rowCount(), c.rows);
        EXPECT_EQ(view.currentIndex().row(), c.currentRow);
        EXPECT_EQ(currentId(), picked);
        EXPECT_EQ(view.verticalScrollBar()->value(), scroll);
        EXPECT_EQ(resets.size(), 0);
    }
    EXPECT_EQ(model.index(199, 0).data(DataSetTableModel::RawValueRole).toLongLong(), 99999) << "the moved row went to its place";

    // A reload starts over.
    list.close();
    EXPECT_EQ(model.rowCount(), 0);
}

TEST_F(ModelInView, fetches_on_demand_from_a_source_reading_elsewhere)
{
    // Rows that come when the test lets them, as from a worker thread.
    class Trickle : public RowSource
    {
    public:
        explicit Trickle(int total)
            : m_total(total)
        {
        }
        bool fetch(int maxRows, std::vector<QVariantList> &rows) override
        {
            const int take = maxRows < 0 ? m_ready : std::min(m_ready, maxRows);
            for (int i = 0; i < take; ++i, ++m_next)
                rows.push_back({qint64(m_next), QStringLiteral("R%1").arg(m_next)});
            m_ready -= take;
            return m_next <= m_total;
        }
        bool wouldWait() const override { return m_ready == 0 && m_next <= m_total; }
        void setReadyHandler(std::function<void()> handler) override { m_handler = std::move(handler); }
        void release(int rows)
        {
            m_ready += std::min(rows, m_total - m_next + 1 - m_ready);
            if (auto handler = std::exchange(m_handler, nullptr))
                handler();
        }
        bool waitedOn() const { return bool(m_handler); }

    private:
        int m_total;
        int m_next = 1;
        int m_ready = 30;
        std::function<void()> m_handler;
    };

    view.setModel(nullptr);
    list.close();
    list.setIndexFieldNames(QString());
    auto owned = std::make_unique<Trickle>(1000);
    Trickle &source = *owned;
    list.setRowSource(std::move(owned));
    list.setPacketRecords(20);
    list.open();
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    QSignalSpy resets(&model, &QAbstractItemModel::modelReset);
    view.setModel(&model);
    view.setCurrentIndex(model.index(3, 0));

    // The view asks for rows while its viewport is not full; the source has 30.
    QTRY_COMPARE(model.rowCount(), 30);
    QTRY_VERIFY(source.waitedOn());
    EXPECT_TRUE(model.canFetchMore(QModelIndex()));
    source.release(500);
    view.scrollToBottom();
    QTRY_VERIFY(model.rowCount() >= 60);
    EXPECT_EQ(view.currentIndex().row(), 3) << "rows fetched keep the current row";

    // Scrolling to the end fetches on until every row is there.
    for (int round = 0; round < 100 && model.canFetchMore(QModelIndex()); ++round) {
        source.release(500);
        view.scrollToBottom();
        QCoreApplication::processEvents();
    }
    EXPECT_FALSE(model.canFetchMore(QModelIndex()));
    EXPECT_EQ(model.rowCount(), 1000);
    EXPECT_EQ(model.index(999, 1).data().toString(), "R1000");
    EXPECT_EQ(resets.size(), 0);
    EXPECT_EQ(view.currentIndex().row(), 3);
}

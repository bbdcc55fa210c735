#include "ui/datasettablemodel.h"

#include "data/dataset/dataset.h"

#include <QAbstractItemModelTester>
#include <QLocale>
#include <QSignalSpy>
#include <QSortFilterProxyModel>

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

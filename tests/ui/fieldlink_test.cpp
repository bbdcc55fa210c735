#include "ui/fieldlink.h"

#include "data/dataset/dataset.h"
#include "platform/exception.h"
#include "ui/datagrid.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTableView>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace {

class FieldLinks : public ::testing::Test
{
protected:
    void SetUp() override
    {
        FieldDefs defs;
        defs.add("NAME", ftString, 8);
        defs.add("VIP", ftString, 1);
        defs.add("ACTIVE", ftBoolean);
        defs.add("KIND", ftString, 1);
        defs.add("BORN", ftDate);
        defs.add("NIGHTS", ftInteger);
        defs.add("NOTES", ftMemo);
        people.setFieldDefs(defs);
        people.createDataSet();
        add("Ann", "Y", true, "C", QDate(1980, 4, 12), 3, "aisle");
        add("Bob", "N", false, "V", QDate(), 0, {});
        people.mergeChangeLog();
        people.first();
        new QVBoxLayout(&window);
    }

    // Shows the window with the editors bound so far, ready for typing.
    void showWindow()
    {
        window.show();
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    }

    void add(const QString &name, const QString &vip, bool active, const QString &kind,
             const QDate &born, int nights, const QString &notes)
    {
        people.append();
        people.fieldByName("NAME").setAsString(name);
        people.fieldByName("VIP").setAsString(vip);
        people.fieldByName("ACTIVE").setAsBoolean(active);
        people.fieldByName("KIND").setAsString(kind);
        if (born.isValid())
            people.fieldByName("BORN").setValue(born);
        people.fieldByName("NIGHTS").setAsInteger(nights);
        people.fieldByName("NOTES").setAsString(notes);
        people.post();
    }

    template <class Editor>
    Editor *bind(Editor *editor, const QString &fieldName)
    {
        window.layout()->addWidget(editor);
        new FieldLink(editor, people, fieldName);
        return editor;
    }

    DataSet people;
    QWidget window;
};

} // namespace

TEST_F(FieldLinks, editors_show_the_current_row_and_write_what_the_user_changes)
{
    auto *name = bind(new QLineEdit, "NAME");
    auto *vip = bind(new QCheckBox, "VIP");
    auto *active = bind(new QCheckBox, "ACTIVE");
    auto *kind = new QComboBox;
    kind->addItem("Client", "C");
    kind->addItem("Vendor", "V");
    bind(kind, "KIND");
    auto *born = new QDateEdit;
    born->setMinimumDate(QDate(1900, 1, 1));
    bind(born, "BORN");
    auto *nights = bind(new QSpinBox, "NIGHTS");
    auto *notes = bind(new QPlainTextEdit, "NOTES");
    auto *other = bind(new QLineEdit, "NAME"); // somewhere to move the focus to
    showWindow();

    struct Case
    {
        const char *name;
        std::function<QString()> shown;
        const char *first;
        const char *second;
        std::function<void()> userChange;
        const char *field;
        const char *written;
    };
    const Case cases[] = {
        {"line edit", [&] { return name->text(); }, "Ann", "Bob",
         [&] { name->setFocus(); name->selectAll(); QTest::keyClicks(name, "Cy"); other->setFocus(); },
         "NAME", "Cy"},
        {"check box on a Y/N text", [&] { return QString::number(vip->isChecked()); }, "1", "0",
         [&] { vip->setFocus(); QTest::keyClick(vip, Qt::Key_Space); }, "VIP", "Y"},
        {"check box on a boolean", [&] { return QString::number(active->isChecked()); }, "1", "0",
         [&] { active->setFocus(); QTest::keyClick(active, Qt::Key_Space); }, "ACTIVE",
         "True"},
        {"combo box by item data", [&] { return kind->currentText(); }, "Client", "Vendor",
         [&] { kind->setCurrentIndex(0); }, "KIND", "C"},
        {"date edit, NULL as blank", [&] { return born->date() == born->minimumDate() ? QString("blank") : born->date().toString(Qt::ISODate); },
         "1980-04-12", "blank", [&] { born->setDate(QDate(2001, 2, 3)); }, "BORN", "2001-02-03"},
        {"spin box", [&] { return QString::number(nights->value()); }, "3", "0",
         [&] { nights->setValue(5); }, "NIGHTS", "5"},
        {"memo, written when left", [&] { return notes->toPlainText(); }, "aisle", "",
         [&] { notes->setFocus(); QTest::keyClicks(notes, "window"); other->setFocus(); }, "NOTES",
         "window"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        people.first();
        EXPECT_EQ(c.shown(), c.first);
        people.next();
        EXPECT_EQ(c.shown(), c.second);

        c.userChange();

        EXPECT_EQ(people.state(), DataSetState::Edit);
        EXPECT_EQ(people.fieldByName(c.field).asString(), c.written);
        people.cancel();
        EXPECT_EQ(c.shown(), c.second);
    }
}

TEST_F(FieldLinks, a_value_the_field_refuses_stays_pending_and_is_reported)
{
    auto *nights = bind(new QLineEdit, "NIGHTS");
    auto *other = bind(new QLineEdit, "NAME");
    showWindow();
    FieldLink *link = FieldLink::of(nights);
    ASSERT_NE(link, nullptr);
    QSignalSpy failures(link, &FieldLink::writeFailed);
    QSignalSpy edits(link, &FieldLink::edited);

    nights->setFocus();
    nights->selectAll();
    QTest::keyClicks(nights, "12x");
    other->setFocus();

    EXPECT_EQ(failures.count(), 1);
    EXPECT_GE(edits.count(), 1);
    EXPECT_TRUE(link->isModified());
    EXPECT_EQ(nights->text(), "12x");
    EXPECT_EQ(people.fieldByName("NIGHTS").asInteger(), 3);
    EXPECT_THROW(FieldLink::updateRecords(&window), ConversionError);

    nights->setText("14");
    FieldLink::updateRecords(&window);
    people.post();
    EXPECT_EQ(people.fieldByName("NIGHTS").asInteger(), 14);
    EXPECT_FALSE(link->isModified());
}

TEST_F(FieldLinks, a_text_longer_than_the_field_cannot_be_typed)
{
    auto *name = bind(new QLineEdit, "NAME");
    showWindow();

    name->setFocus();
    name->selectAll();
    QTest::keyClicks(name, "Maximilian");
    FieldLink::updateRecords(&window);

    EXPECT_EQ(people.fieldByName("NAME").asString(), "Maximili");
}

TEST_F(FieldLinks, a_grid_and_edits_on_one_dataset_follow_each_other)
{
    QTableView *grid = CreateDataGrid(people, &window);
    window.layout()->addWidget(grid);
    auto *name = bind(new QLineEdit, "NAME");

    grid->setCurrentIndex(grid->model()->index(1, 0));
    EXPECT_EQ(people.recNo(), 2);
    EXPECT_EQ(name->text(), "Bob");

    people.first();
    EXPECT_EQ(grid->currentIndex().row(), 0);
    EXPECT_EQ(name->text(), "Ann");
}

TEST_F(FieldLinks, editors_empty_while_the_dataset_is_closed_and_a_link_may_outlive_it)
{
    auto *name = bind(new QLineEdit, "NAME");
    {
        DataSet temporary;
        FieldDefs defs;
        defs.add("NAME", ftString, 8);
        temporary.setFieldDefs(defs);
        temporary.createDataSet();
        auto *shortLived = bind(new QLineEdit, "NAME");
        delete FieldLink::of(shortLived);
        new FieldLink(shortLived, temporary, "NAME");
    }
    people.close();

    EXPECT_EQ(name->text(), "");
    QTest::keyClicks(name, "x"); // nothing to write into
    EXPECT_NO_THROW(FieldLink::updateRecords(&window));
}

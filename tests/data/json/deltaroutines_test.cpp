/*
 * Checks the helpers that decide which fields of an edited row count as changed, read the values a
 * delta row will hold, and put real keys into newly inserted rows. The fixtures first build rows,
 * then merge the change log so that those rows count as loaded, and only afterwards make the edits
 * or inserts under test. The key tests depend on sorted parent and nested cursors, because some
 * helpers start from the current row and others leave the cursor on the first one. Expected keys
 * are written as "order:line,line", one string per order.
 */
#include "data/json/deltaroutines.h"

#include "data/dataset/dataset.h"
#include "data/json/datasetjsonconverter.h"

#include <gtest/gtest.h>

namespace {

// One loaded row (ID 1, NAME "Ann", NOTE NULL, MEMO NULL, PHOTO NULL, QTY 0)
// with nested ITEMS, changes logged from here on.
struct Loaded
{
    DataSet data;

    Loaded()
    {
        FieldDefs defs;
        defs.add("ID", ftLargeint);
        defs.add("NAME", ftString, 20);
        defs.add("NOTE", ftString, 20);
        defs.add("MEMO", ftMemo);
        defs.add("PHOTO", ftBlob);
        defs.add("QTY", ftInteger);
        FieldDefs &items = *defs.add("ITEMS", ftDataSet).childDefs;
        items.add("ID", ftLargeint);
        items.add("SKU", ftString, 5);
        data.setFieldDefs(defs);
        data.createDataSet();
        data.append();
        data.fieldByName("ID").setAsLargeInt(1);
        data.fieldByName("NAME").setAsString("Ann");
        data.fieldByName("QTY").setAsInteger(0);
        data.post();
        // Clears the logged insert so that the row becomes the original later edits are compared
        // with. Without it the row would still count as inserted, and every filled field would be
        // reported as changed.
        data.mergeChangeLog();
    }

    void edit(const std::function<void(DataSet &)> &change)
    {
        data.edit();
        change(data);
        data.post();
    }
};

TEST(DeltaRoutinesTest, WhichFieldsCountAsChanged)
{
    struct Case
    {
        const char *name;
        std::function<void(DataSet &)> change;
        const char *changed; // fields DeltaFieldChanged reports, in order
    };
    // Empty text and NULL count as the same for strings and memos, so setting "" on a NULL field
    // is no change. Numbers are stricter: QTY goes from 0 to NULL and is reported. Assigning "Ann"
    // over "Ann" is not a change either, so values are compared and the assignment alone does not
    // count.
    const Case cases[] = {
        {"text edited", [](DataSet &d) { d.fieldByName("NAME").setAsString("Bo"); }, "NAME"},
        {"empty text for NULL", [](DataSet &d) { d.fieldByName("NOTE").setAsString(""); }, ""},
        {"empty memo for NULL", [](DataSet &d) { d.fieldByName("MEMO").setAsString(""); }, ""},
        {"text cleared to NULL", [](DataSet &d) { d.fieldByName("NAME").clear(); }, "NAME"},
        {"number cleared to NULL", [](DataSet &d) { d.fieldByName("QTY").clear(); }, "QTY"},
        {"blob filled", [](DataSet &d) { d.fieldByName("PHOTO").setValue(QByteArray("x")); }, "PHOTO"},
        {"same value again", [](DataSet &d) { d.fieldByName("NAME").setAsString("Ann"); }, ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Loaded loaded;
        // A second edit keeps the row modified whatever the case does.
        loaded.edit([](DataSet &d) { d.fieldByName("ID").setAsLargeInt(2); });
        loaded.edit(c.change);
        QStringList changed;
        // ID is left out because the first edit changes it in every case. ITEMS is asked about as
        // well and must never be reported, as no case touches the nested rows.
        for (const char *field : {"NAME", "NOTE", "MEMO", "PHOTO", "QTY", "ITEMS"}) {
            if (DeltaFieldChanged(loaded.data, field))
                changed << field;
        }
        EXPECT_EQ(changed.join(u','), QString::fromLatin1(c.changed));
        EXPECT_TRUE(TDatasetJSONConverter::DatasetFieldsModified(loaded.data)); // the ID
    }
}

TEST(DeltaRoutinesTest, InsertedRowsChangeEveryFieldThatHoldsSomething)
{
    Loaded loaded;
    loaded.data.append();
    loaded.data.fieldByName("NAME").setAsString("New");
    loaded.data.fieldByName("NOTE").setAsString("");
    loaded.data.post();
    // An inserted row has no old values, so a field counts as changed when it holds something.
    // PHOTO was never assigned and NOTE holds empty text; both are treated as NULL.
    EXPECT_TRUE(DeltaFieldChanged(loaded.data, "NAME"));
    EXPECT_FALSE(DeltaFieldChanged(loaded.data, "NOTE")); // empty text counts as NULL
    EXPECT_FALSE(DeltaFieldChanged(loaded.data, "PHOTO"));

    loaded.data.first(); // the loaded row, untouched
    EXPECT_FALSE(TDatasetJSONConverter::DatasetFieldsModified(loaded.data));
}

TEST(DeltaRoutinesTest, DeltaValuesAreWhatTheRowWillHold)
{
    Loaded loaded;
    loaded.edit([](DataSet &d) {
        d.fieldByName("NAME").setAsString("Bo");
        d.fieldByName("QTY").clear();
    });
    DataSet delta;
    delta.loadDelta(loaded.data);
    // NAME was assigned and gives its new value, while ID falls back to the old one. NULL reads as
    // an empty string from the text helper and as 0 from the integer helper, so a result of 0 does
    // not tell NULL from zero.
    EXPECT_EQ(GetDeltaValueAsString(delta, "NAME"), "Bo");
    EXPECT_EQ(GetDeltaValueAsString(delta, "ID"), "1"); // not assigned: the old value
    EXPECT_EQ(GetDeltaValueAsString(delta, "NOTE"), "");
    EXPECT_EQ(GetDeltaValueAsInteger(delta, "ID"), 1);
    EXPECT_EQ(GetDeltaValueAsInteger(delta, "QTY"), 0);
}

// A new order with two new lines and a line loaded with key 9.
struct NewOrder
{
    DataSet orders;
    DataSet lines;

    NewOrder()
    {
        FieldDefs defs;
        defs.add("ORDERNO", ftLargeint);
        FieldDefs &lineDefs = *defs.add("LINES", ftDataSet).childDefs;
        lineDefs.add("LINENO", ftLargeint);
        lineDefs.add("ORDERNO", ftLargeint);
        orders.setFieldDefs(defs);
        orders.createDataSet();
        // Binds the cursor to the lines of whichever order is current, so addOrder can append
        // lines straight after posting their order.
        lines.setDataSetField(&orders.fieldByName("LINES"));
        addOrder(100, {9});
        orders.mergeChangeLog();
        addOrder(-1, {-2, 0});
        orders.setIndexFieldNames("ORDERNO");
        lines.setIndexFieldNames("ORDERNO;LINENO");
    }

    void addOrder(qint64 number, const QList<qint64> &lineNumbers)
    {
        orders.append();
        orders.fieldByName("ORDERNO").setAsLargeInt(number);
        orders.post();
        for (qint64 lineNumber : lineNumbers) {
            lines.append();
            lines.fieldByName("LINENO").setAsLargeInt(lineNumber);
            // Lines of a new order keep ORDERNO NULL, which gives the tests a link field to fill
            // in.
            if (number > 0)
                lines.fieldByName("ORDERNO").setAsLargeInt(number);
            lines.post();
        }
    }

    // Walks both cursors and leaves the orders past the end, so a test that needs a current order
    // must position it again afterwards. A NULL key shows as nothing between the commas: two lines
    // without a key read "500:,".
    QStringList keys(const QString &field)
    {
        QStringList values;
        for (orders.first(); !orders.eof(); orders.next()) {
            QStringList nested;
            for (lines.first(); !lines.eof(); lines.next())
                nested << lines.fieldByName(field).asString();
            values << orders.fieldByName("ORDERNO").asString() + ":" + nested.join(u',');
        }
        return values;
    }
};

TEST(DeltaRoutinesTest, ReplaceInsertedKeysFillsNewRowsOnly)
{
    NewOrder order;
    ReplaceInsertedKeys(order.orders, "ORDERNO", false, 500);
    EXPECT_EQ(order.orders.recNo(), 1);
    // With the flag off, only the order's own key is replaced. Order 100 was loaded and keeps its
    // number, and the two new lines still have no ORDERNO; with the flag on, the next call fills
    // those too.
    EXPECT_EQ(order.keys("ORDERNO"), (QStringList{"100:100", "500:,"}));

    ReplaceInsertedKeys(order.orders, "ORDERNO", true, 500);
    EXPECT_EQ(order.keys("ORDERNO"), (QStringList{"100:100", "500:500,500"}));
    // A field a level lacks is passed over.
    ReplaceInsertedKeys(order.orders, "LINENO", true, 7);
    EXPECT_EQ(order.keys("LINENO"), (QStringList{"100:9", "500:7,7"}));
}

TEST(DeltaRoutinesTest, ReplaceInsertedKeysReachesTheNestedRowsOfALaterRowWhenTheFirstHasNone)
{
    NewOrder order;
    order.addOrder(-5, {}); // sorts first, with no lines
    ReplaceInsertedKeys(order.orders, "LINENO", true, 7);
    EXPECT_EQ(order.keys("LINENO"), (QStringList{"-5:", "-1:7,7", "100:9"}));
}

TEST(DeltaRoutinesTest, FillNestedNewKeysStartsAtTheNestedCurrentRow)
{
    NewOrder order;
    order.orders.first(); // the new order (-1 sorts first)
    ASSERT_TRUE(order.lines.locate("LINENO", {0})); // its line holding 0, the last
    FillNestedNewKeys(order.orders, "LINES", "LINENO", 77);
    EXPECT_EQ(order.lines.recNo(), 1);
    // The walk began at the line holding 0, so that one became 77 and the earlier -2 was passed
    // by, although it is a placeholder as well. The nested cursor ends on the first line.
    EXPECT_EQ(order.keys("LINENO"), (QStringList{"-1:-2,77", "100:9"}));

    // Without a bound nested cursor the rows of the current parent are walked from the first.
    order.lines.setDataSetField(nullptr);
    order.orders.first();
    FillNestedNewKeys(order.orders, "LINES", "LINENO", 88);
    order.lines.setDataSetField(&order.orders.fieldByName("LINES"));
    // The remaining -2 is now reached and becomes 88, while 77 is already a real key and is kept;
    // sorting then puts 77 first. Order 100 is untouched because only the current order's lines
    // are walked. The cursor had to be bound again before the keys could be read.
    EXPECT_EQ(order.keys("LINENO"), (QStringList{"-1:77,88", "100:9"}));
}

} // namespace

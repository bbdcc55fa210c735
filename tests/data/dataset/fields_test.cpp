/*
 * Tests how fields convert, keep, refuse and display values, and how field definitions, dataset
 * options and parameters behave around them. AllTypes supplies one row in insert state with a
 * column per type; its tests write through one accessor and compare the held value, the text or
 * the exact error message. The remaining tests build small datasets of their own for lookup,
 * display, read-only fields, required values and structure copies. Writing needs edit or insert
 * state, so the tests open a row before they touch its fields.
 */
#include "data/dataset/dataseterror.h"
#include "datasettesthelpers.h"

#include "platform/exception.h"

#include <QLocale>
#include <QTimeZone>

#include <gtest/gtest.h>

#include <functional>

using namespace DataSetTest;

namespace {

// An open dataset with one column of every type and one row in insert state.
class AllTypes : public ::testing::Test
{
protected:
    void SetUp() override
    {
        FieldDefs defs;
        // The sizes matter to the length tests: S holds at most 5 characters and W at most 10.
        defs.add("S", ftString, 5);
        defs.add("W", ftWideString, 10);
        defs.add("SI", ftSmallint);
        defs.add("I", ftInteger);
        defs.add("L", ftLargeint);
        defs.add("B", ftBoolean);
        defs.add("F", ftFloat);
        defs.add("C", ftCurrency);
        defs.add("BCD", ftFMTBcd);
        defs.add("D", ftDate);
        defs.add("T", ftTime);
        defs.add("DT", ftDateTime);
        defs.add("TS", ftTimeStamp);
        defs.add("M", ftMemo);
        defs.add("WM", ftWideMemo);
        defs.add("CLOB", ftOraClob);
        defs.add("BL", ftBlob);
        dataSet.setFieldDefs(defs);
        dataSet.createDataSet();
        // Fields accept writes only while a row is being edited or added, so the tests start with
        // an open row.
        dataSet.append();
    }

    // The reference is to the dataset's own field object, so a test may keep it across writes. An
    // unknown name throws.
    Field &f(const char *name) { return dataSet.fieldByName(name); }

    DataSet dataSet;
};

} // namespace

TEST_F(AllTypes, reads_back_what_typed_writers_store)
{
    // Wall-clock values: written with any zone, read back with the same fields.
    const QDateTime stamp(QDate(2024, 3, 5), QTime(14, 7, 9, 31));
    const QDateTime held(QDate(2024, 3, 5), QTime(14, 7, 9, 31), Qt::UTC);
    // Same clock reading, five hours behind UTC. Converting it to UTC would give 19:07:09.031, so
    // a match with the held value shows that the clock fields are taken over and the zone is
    // dropped.
    const QDateTime offset(QDate(2024, 3, 5), QTime(14, 7, 9, 31), QTimeZone(-5 * 3600));
    struct Case
    {
        const char *name;
        const char *field;
        std::function<void(Field &)> write;
        QVariant expected;
        QString text;
    };
    // Halves go to the even neighbour: 2.5 gives 2, 3.5 gives 4, and money of -2.5 gives -2. Money
    // is held in ten-thousandths, so 12.50 is raw 125000, and 1.00005 becomes raw 10001. As text,
    // money loses its trailing zeros: 12.50 reads "12.5". The value 1 << 40 needs more than 32
    // bits and so proves that a large integer is not narrowed on the way.
    const Case cases[] = {
        {"string", "S", [](Field &x) { x.setAsString("abc"); }, QString("abc"), "abc"},
        {"string as long as its size", "S", [](Field &x) { x.setAsString("ABCDE"); }, QString("ABCDE"), "ABCDE"},
        {"wide string", "W", [](Field &x) { x.setAsString(QString::fromUtf8("Zürich")); },
         QString::fromUtf8("Zürich"), QString::fromUtf8("Zürich")},
        {"smallint from text", "SI", [](Field &x) { x.setAsString(" -42 "); }, -42, "-42"},
        {"integer from float halves to even", "I", [](Field &x) { x.setAsFloat(2.5); }, 2, "2"},
        {"integer from float 3.5", "I", [](Field &x) { x.setAsFloat(3.5); }, 4, "4"},
        {"integer from money halves to even", "I", [](Field &x) { x.setAsCurrency(Currency::fromString("-2.5")); }, -2, "-2"},
        {"largeint keeps 64 bits", "L", [](Field &x) { x.setAsLargeInt(Q_INT64_C(1) << 40); },
         QVariant::fromValue<qlonglong>(Q_INT64_C(1) << 40), "1099511627776"},
        {"boolean from T", "B", [](Field &x) { x.setAsString("T"); }, true, "True"},
        {"boolean from integer", "B", [](Field &x) { x.setAsInteger(0); }, false, "False"},
        {"float", "F", [](Field &x) { x.setAsFloat(12.5); }, 12.5, "12.5"},
        {"money from double rounds decimally", "C", [](Field &x) { x.setAsFloat(1.00005); },
         QVariant::fromValue(Currency::fromRaw(10001)), "1.0001"},
        {"money from text", "C", [](Field &x) { x.setAsString("12.50"); },
         QVariant::fromValue(Currency::fromRaw(125000)), "12.5"},
        {"bcd from whole number", "BCD", [](Field &x) { x.setAsLargeInt(7); },
         QVariant::fromValue(Currency::fromUnits(7)), "7"},
        {"date drops the time", "D", [&](Field &x) { x.setAsDateTime(stamp); }, QDate(2024, 3, 5), "2024-03-05"},
        {"time keeps milliseconds", "T", [&](Field &x) { x.setAsDateTime(stamp); }, QTime(14, 7, 9, 31), "14:07:09.031"},
        {"local date-time as written", "DT", [&](Field &x) { x.setAsDateTime(stamp); }, held, "2024-03-05 14:07:09.031"},
        {"offset date-time as written", "DT", [&](Field &x) { x.setValue(offset); }, held, "2024-03-05 14:07:09.031"},
        {"wall-clock date-time as it comes", "DT", [&](Field &x) { x.setValue(held); }, held, "2024-03-05 14:07:09.031"},
        {"time stamp from ISO text", "TS", [](Field &x) { x.setAsString("2024-03-05T14:07:09Z"); },
         QDateTime(QDate(2024, 3, 5), QTime(14, 7, 9), Qt::UTC), "2024-03-05 14:07:09"},
        {"memo is not cut", "M", [](Field &x) { x.setAsString(QString(300, u'x')); }, QString(300, u'x'), QString(300, u'x')},
        {"wide memo", "WM", [](Field &x) { x.setValue(QString("line\nline")); }, QString("line\nline"), "line\nline"},
        {"character large object", "CLOB", [](Field &x) { x.setAsString("text"); }, QString("text"), "text"},
        {"blob bytes", "BL", [](Field &x) { x.setValue(QByteArray("\x00\xff", 2)); }, QByteArray("\x00\xff", 2),
         QString::fromLatin1(QByteArray("\x00\xff", 2))},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Field &field = f(c.field);
        // The cases share one row that is never posted; a later case on the same column simply
        // overwrites the earlier value.
        c.write(field);
        EXPECT_EQ(field.value(), c.expected);
        EXPECT_EQ(field.asString(), c.text);
        EXPECT_FALSE(field.isNull());
    }
}

TEST_F(AllTypes, keeps_null_apart_from_empty_and_zero)
{
    Field &text = f("S");
    EXPECT_TRUE(text.isNull());
    // In a text field the empty string is a value of its own; clear() is what makes it NULL.
    // Fields of other types behave differently, as below.
    text.setAsString("");
    EXPECT_FALSE(text.isNull());
    EXPECT_EQ(text.value(), QVariant(QString("")));
    text.clear();
    EXPECT_TRUE(text.isNull());

    // An empty text clears a typed field; a NULL reads as zero values.
    f("I").setAsInteger(5);
    f("I").setAsString("");
    EXPECT_TRUE(f("I").isNull());
    // Reading NULL through a typed getter does not throw, so callers that must tell NULL from zero
    // have to ask isNull().
    EXPECT_EQ(f("I").asInteger(), 0);
    EXPECT_EQ(f("C").asCurrency(), Currency());
    EXPECT_FALSE(f("DT").asDateTime().isValid());
    EXPECT_EQ(f("S").asString(), "");
    // A written zero is a value, not NULL, and the distinction has to survive the post below.
    f("F").setAsFloat(0.0);
    EXPECT_FALSE(f("F").isNull());

    dataSet.post();
    EXPECT_TRUE(f("S").isNull());
    EXPECT_FALSE(f("F").isNull());
}

TEST_F(AllTypes, refuses_values_that_do_not_fit)
{
    struct Case
    {
        const char *name;
        std::function<void()> write;
        QString message;
    };
    // Two kinds of refusal appear here: texts that do not parse, and values that parse but do not
    // suit the field. The second kind names the field; a range error also gives the limits, as for
    // 40000 against the smallint maximum of 32767. Number texts use a point, so "1,5" is refused.
    const Case cases[] = {
        {"integer text", [&] { f("I").setAsString("12a"); }, "'12a' is not a valid integer value"},
        {"integer range", [&] { f("I").setAsLargeInt(Q_INT64_C(3000000000)); },
         "3000000000 is not a valid value for field 'I'. The allowed range is -2147483648 to 2147483647"},
        {"smallint range", [&] { f("SI").setAsInteger(40000); },
         "40000 is not a valid value for field 'SI'. The allowed range is -32768 to 32767"},
        {"float text", [&] { f("F").setAsString("1,5"); }, "'1,5' is not a valid floating point value"},
        {"money text", [&] { f("C").setAsString("12.5.1"); }, "'12.5.1' is not a valid money value"},
        {"boolean text", [&] { f("B").setAsString("maybe"); }, "'maybe' is not a valid boolean value"},
        {"date text", [&] { f("D").setAsString("5/3/2024"); }, "'5/3/2024' is not a valid date"},
        {"date as money", [&] { f("D").setAsCurrency(Currency()); }, "Cannot convert field 'D' of type Date to Currency"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        try {
            c.write();
            ADD_FAILURE() << "no error";
        } catch (const ConversionError &error) {
            EXPECT_EQ(error.message(), c.message);
        }
    }
    // Reads are checked by type as well: L is still NULL here, yet asking it for a date-time
    // throws and does not return an invalid one.
    EXPECT_THROW(f("L").asDateTime(), ConversionError);
}

TEST_F(AllTypes, refuses_a_text_longer_than_its_field_naming_the_field_and_keeps_the_value)
{
    f("S").setAsString("abc");
    f("W").setAsString("wide");
    // The posted row with "abc" and "wide" is what the editing cases below start from and return
    // to.
    dataSet.post();
    dataSet.setTrimTrailingBlanks(true);
    struct Case
    {
        const char *name;
        bool inserting;
        std::function<void()> write;
        QString message;
    };
    // The limit holds for typed and variant writes, for edited and new rows, and for numbers
    // turned into text: 123456 becomes six characters, one more than S can hold.
    const Case cases[] = {
        {"typed write while editing", false, [&] { f("S").setAsString("ABCDEFG"); },
         "A text of 7 characters is too long for field 'S', which holds at most 5"},
        {"variant write while editing", false, [&] { f("W").setValue(QString(11, u'w')); },
         "A text of 11 characters is too long for field 'W', which holds at most 10"},
        {"typed write of a row being added", true, [&] { f("S").setAsString("ABCDEF"); },
         "A text of 6 characters is too long for field 'S', which holds at most 5"},
        {"number written as text", false, [&] { f("S").setAsLargeInt(123456); },
         "A text of 6 characters is too long for field 'S', which holds at most 5"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // A new row starts with S as NULL, which reads as an empty text; an edited row starts with
        // "abc". The expected leftover after the refusal depends on this.
        if (c.inserting)
            dataSet.append();
        else
            dataSet.edit();
        try {
            c.write();
            ADD_FAILURE() << "no error";
        } catch (const ConversionError &error) {
            EXPECT_EQ(error.message(), c.message);
        }
        // The refused text leaves what the field held; blanks the dataset trims do not count.
        EXPECT_EQ(f("S").asString(), c.inserting ? QString() : QStringLiteral("abc"));
        // Eight characters, three of them trailing blanks. Trimming comes before the length check,
        // so the five that remain fit; the write also shows that the row is still open after the
        // refusal.
        f("S").setAsString(QStringLiteral("ABCDE   "));
        EXPECT_EQ(f("S").asString(), "ABCDE");
        // Discards the accepted "ABCDE" or the new row, so the next case finds the posted row
        // again.
        dataSet.cancel();
    }
    // The refused 11-character text left the posted value of W alone.
    EXPECT_EQ(f("W").asString(), "wide");
}

TEST_F(AllTypes, stores_flags_in_text_as_T_or_F_and_reads_T_or_Y_as_true)
{
    f("S").setAsBoolean(true);
    EXPECT_EQ(f("S").asString(), "T");
    f("S").setAsBoolean(false);
    EXPECT_EQ(f("S").asString(), "F");

    struct Case
    {
        QVariant text;
        bool expected;
    };
    // Texts are matched as words, not as numbers: "1" reads as false, and so do the empty text and
    // NULL.
    const Case cases[] = {
        {QString("T"), true}, {QString("true"), true}, {QString("Y"), true}, {QString("yes"), true},
        {QString("F"), false}, {QString("N"), false}, {QString("1"), false}, {QString(""), false},
        {QVariant(), false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text.toString().toStdString());
        f("S").setValue(c.text);
        EXPECT_EQ(f("S").asBoolean(), c.expected);
    }
}

TEST(DataSetFields, finds_fields_by_name_ignoring_case_and_by_position)
{
    DataSet people;
    createPeople(people);
    // Addresses are compared: lookup by name and by position yields the same field object, not two
    // that look alike.
    EXPECT_EQ(&people.fieldByName("name"), &people.field(1));
    EXPECT_EQ(people.findField("Amount"), &people.field(2));
    // findField() answers a missing name with null where fieldByName() throws, so its result has
    // to be checked before use.
    EXPECT_EQ(people.findField("MISSING"), nullptr);
    try {
        people.fieldByName("Missing");
        ADD_FAILURE() << "no error";
    } catch (const DataSetError &error) {
        EXPECT_EQ(error.message(), "Field 'Missing' not found");
    }
    // The dataset has three fields, so 2 is the last valid position.
    EXPECT_THROW(people.field(3), DataSetError);

    // Moving a field changes the order shown, not the field's column.
    people.fieldByName("AMOUNT").setIndex(0);
    EXPECT_EQ(people.field(0).fieldName(), "AMOUNT");
    EXPECT_EQ(people.field(1).fieldName(), "ID");
    EXPECT_EQ(people.fieldByName("AMOUNT").index(), 0);
    EXPECT_EQ(people.fieldByName("AMOUNT").column(), 2);
}

TEST(DataSetFields, give_display_settings_and_let_a_handler_supply_texts)
{
    // The default locale holds for the whole process and is set to C at the end of the test, so
    // later tests are not left with German formats.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    DataSet people;
    createPeople(people);
    appendPerson(people, 1, "Ann");
    appendPerson(people, 2, "Bob");
    Field &name = people.fieldByName("NAME");
    Field &amount = people.fieldByName("AMOUNT");
    EXPECT_EQ(name.displayLabel(), "NAME");
    // The width comes from the size of 20 the field was defined with.
    EXPECT_EQ(name.displayWidth(), 20);
    EXPECT_EQ(amount.alignment(), Qt::AlignRight);
    EXPECT_TRUE(name.isVisible());

    people.first();
    people.edit();
    amount.setAsString("1234.5");
    people.post();
    // displayText() follows the locale, with grouping and two decimals, while text() gives the
    // plain form without either.
    EXPECT_EQ(amount.displayText(), "1.234,50");
    EXPECT_EQ(amount.text(), "1234.5");

    // The handler reads another field of the row it is asked about.
    std::vector<bool> displayFlags;
    // The flag tells the two callers apart: text() passes false and displayText() passes true. The
    // handler may call asString() on its own field, since that reads the held value and does not
    // come back to the handler.
    name.setOnGetText([&](const Field &sender, QString &text, bool displayText) {
        displayFlags.push_back(displayText);
        text = sender.asString().toUpper() + '#' + sender.dataSet().fieldByName("ID").asString();
    });
    EXPECT_EQ(name.text(), "ANN#1");
    EXPECT_EQ(name.displayText(), "ANN#1");
    EXPECT_EQ(displayFlags, (std::vector<bool>{false, true}));
    // Rows count from 0 here, so 1 is Bob. The handler is given that row for its own field and for
    // ID alike, which is why it yields "BOB#2" although the cursor stays on record 1.
    EXPECT_EQ(people.displayTextAt(1, name), "BOB#2");
    EXPECT_EQ(people.valueAt(1, people.fieldByName("ID")).toLongLong(), 2);
    EXPECT_EQ(people.recNo(), 1);
    // Two rows make 1 the last valid position.
    EXPECT_THROW(people.valueAt(2, name), DataSetError);
    QLocale::setDefault(QLocale::c());
}

TEST(DataSetFields, writes_only_in_edit_state_and_never_into_read_only_fields)
{
    DataSet people;
    createPeople(people);
    appendPerson(people, 1, "Ann");
    try {
        people.fieldByName("NAME").setAsString("x");
        ADD_FAILURE() << "no error";
    } catch (const DataSetError &error) {
        EXPECT_EQ(error.message(), "Dataset not in edit or insert mode");
    }
    people.fieldByName("ID").setReadOnly(true);
    people.edit();
    // Edit state does not lift the read-only mark. The refusal leaves the edit open, so NAME can
    // still be written and the row posted.
    EXPECT_THROW(people.fieldByName("ID").setAsLargeInt(2), DataSetError);
    people.fieldByName("NAME").setAsString("Eve");
    people.post();
    EXPECT_EQ(people.fieldByName("NAME").asString(), "Eve");
}

TEST(DataSetStructure, is_built_at_run_time_or_copied_without_nested_fields)
{
    FieldDefs defs;
    defs.add("ProfileNo", ftLargeint);
    try {
        // Names are compared without regard to case, so this one clashes with ProfileNo. The
        // definition is refused before it is added, and the count stays 1.
        defs.add("PROFILENO", ftInteger);
        ADD_FAILURE() << "no error";
    } catch (const DataSetError &error) {
        EXPECT_EQ(error.message(), "Duplicate field name 'PROFILENO'");
    }
    EXPECT_EQ(defs.count(), 1);

    DataSet rescard;
    rescard.setFieldDefs(rescardDefs());
    rescard.createDataSet();
    // Once created, the dataset is open, and its structure can be neither replaced nor created a
    // second time.
    EXPECT_THROW(rescard.setFieldDefs(defs), DataSetError);
    EXPECT_THROW(rescard.createDataSet(), DataSetError);

    // A one-row scratch copy of the structure, nested fields left out.
    FieldDefs flat;
    // The source has two plain fields and a nested one at position 2; skipping the nested one
    // leaves the two.
    flat.assign(rescard.fieldDefs(), FieldDefs::NestedFields::Skip);
    DataSet scratch;
    scratch.setFieldDefs(flat);
    scratch.createDataSet();
    EXPECT_EQ(scratch.fieldCount(), 2);
    EXPECT_EQ(scratch.field(1).fieldName(), "NAME");
    scratch.append();
    scratch.post(); // fields are not required
    EXPECT_EQ(scratch.recordCount(), 1);

    // A deep copy keeps the nested structure and is independent of its source.
    FieldDefs copy = rescard.fieldDefs();
    copy.childDefs(2)->add("EXTRA", ftInteger);
    // Had the copy shared its child definitions with the source, EXTRA would turn up here as well.
    EXPECT_EQ(rescard.fieldDefs().childDefs(2)->indexOf("EXTRA"), -1);

    DataSet empty;
    // Neither way of opening works without field definitions.
    EXPECT_THROW(empty.createDataSet(), DataSetError);
    EXPECT_THROW(empty.open(), DataSetError);
}

TEST(DataSetStructure, refuses_to_post_a_row_without_a_required_value)
{
    FieldDefs defs;
    // The last argument makes the field required.
    defs.add("KEY", ftLargeint, 0, true);
    defs.add("NOTE", ftString, 10);
    DataSet dataSet;
    dataSet.setFieldDefs(defs);
    dataSet.createDataSet();
    dataSet.append();
    dataSet.fieldByName("NOTE").setAsString("x");
    try {
        // Required values are checked when the row is posted, not while fields are written, so
        // they can be filled in any order.
        dataSet.post();
        ADD_FAILURE() << "no error";
    } catch (const DataSetError &error) {
        EXPECT_EQ(error.message(), "Field 'KEY' must have a value");
    }
    // The refused row stays open: the caller may supply the value and post again, or cancel as
    // here, which leaves no row behind.
    EXPECT_EQ(dataSet.state(), DataSetState::Insert);
    dataSet.cancel();
    EXPECT_TRUE(dataSet.isEmpty());
}

TEST(DataSetOptions, trim_blanks_turn_the_log_off_and_hold_name_tag_and_parameters)
{
    DataSet people;
    people.setName("cdsPeople");
    // The value is above the 32-bit range, so it comes back intact only if the tag is held in 64
    // bits.
    people.setTag(Q_INT64_C(5000000000));
    people.setTrimTrailingBlanks(true);
    // Set before the rows are added, so that the append below is not logged.
    people.setLogChanges(false);
    createPeople(people);
    appendPerson(people, 1, "Ann   ");
    EXPECT_EQ(people.fieldByName("NAME").asString(), "Ann");
    EXPECT_EQ(people.name(), "cdsPeople");
    EXPECT_EQ(people.tag(), Q_INT64_C(5000000000));

    // Without a log, rows stay unmodified and a delete is final.
    EXPECT_EQ(people.updateStatus(), UpdateStatus::Unmodified);
    EXPECT_EQ(people.changeCount(), 0);
    people.deleteRow();
    EXPECT_EQ(people.changeCount(), 0);
    // With no changes recorded, the save point is 0 even after a row was added and deleted.
    EXPECT_EQ(people.savePoint(), 0);

    Params &params = people.params();
    // createParam() returns the new parameter, which lets the value be written in the same
    // statement.
    params.createParam(ftLargeint, "RESCARDNO").setAsLargeInt(Q_INT64_C(9000000000));
    EXPECT_EQ(params.paramByName("rescardno").asLargeInt(), Q_INT64_C(9000000000));
    EXPECT_EQ(params.paramByName("RescardNo").asString(), "9000000000");
    EXPECT_EQ(params.findParam("OTHER"), nullptr);
    EXPECT_THROW(params.paramByName("OTHER"), DataSetError);
    // Empties the values but keeps the parameters, so the name is still found. clear() at the end
    // removes the parameters themselves.
    params.clearValues();
    EXPECT_TRUE(params.paramByName("RESCARDNO").isNull());
    // A second parameter of a name already taken is found only by position; the first keeps the name.
    params.createParam(ftString, "RescardNo").setAsString("second");
    EXPECT_EQ(&params.paramByName("rescardNO"), &params.at(0));
    EXPECT_EQ(params.at(1).asString(), "second");
    params.clear();
    EXPECT_EQ(params.findParam("RESCARDNO"), nullptr);
}

TEST(DataSetParams, find_each_of_a_request_s_many_names_ignoring_case_after_a_duplicate)
{
    // A request declares hundreds of parameters; names differ only in case from how they are asked for.
    Params params;
    QStringList names;
    for (int i = 0; i < 300; ++i)
        names << QStringLiteral("param%1Name").arg(i);
    names << QStringLiteral("Ärger") << QStringLiteral("tripStartDateFrom");
    for (const QString &name : names) {
        // Slips in a duplicate of param3Name, in capitals, after the original was added and before
        // most other names. Names added later must still be found, and the duplicate must not take
        // over the original's name.
        if (name == QStringLiteral("param7Name"))
            params.createParam(ftString, QStringLiteral("PARAM3NAME"));
        params.createParam(ftString, name);
    }
    for (const QString &name : names) {
        SCOPED_TRACE(name.toStdString());
        // Asks in three spellings; for Ärger this needs folding beyond ASCII, since its capital
        // form is ÄRGER and its small one ärger.
        for (const QString &asked : {name, name.toUpper(), name.toLower()}) {
            const Param *found = params.findParam(asked);
            ASSERT_NE(found, nullptr);
            // The comparison here is exact in case, so finding PARAM3NAME in place of param3Name
            // would fail.
            EXPECT_EQ(found->name(), name);
        }
    }
    // The numbers run from 0 to 299, so this name is one past the last.
    EXPECT_EQ(params.findParam(QStringLiteral("param300Name")), nullptr);
    // Case is ignored, accents are not: A and Ä remain different letters.
    EXPECT_EQ(params.findParam(QStringLiteral("Arger")), nullptr);
}

TEST(DataSetFields, show_texts_and_whole_numbers_as_held_in_every_state)
{
    FieldDefs defs;
    defs.add("SI", ftSmallint);
    defs.add("I", ftInteger);
    defs.add("L", ftLargeint);
    defs.add("S", ftString, 20);
    defs.add("M", ftMemo);
    DataSet rows;
    rows.setFieldDefs(defs);
    rows.createDataSet();
    // Adds and posts one row. The memo repeats the text with a line break and a second line, so
    // display must keep line breaks as they are held.
    const auto append = [&](qint16 small, qint32 whole, qint64 large, const QString &text) {
        rows.append();
        rows.field(0).setAsInteger(small);
        rows.field(1).setAsInteger(whole);
        rows.field(2).setAsLargeInt(large);
        rows.field(3).setAsString(text);
        rows.field(4).setAsString(text + "\r\nmore");
        rows.post();
    };
    // Values at or next to the limits of their types: the smallint is at its lowest, the other two
    // are one above theirs. A detour through a narrower type or a double would change the digits.
    append(-32768, -2147483647, -9223372036854775807LL, "Ann");
    append(7, 0, 9223372036854775807LL, "");
    rows.append();
    rows.post(); // every column NULL
    struct Case
    {
        int row;
        QStringList texts;
    };
    const Case cases[] = {
        {0, {"-32768", "-2147483647", "-9223372036854775807", "Ann", "Ann\r\nmore"}},
        {1, {"7", "0", "9223372036854775807", "", "\r\nmore"}},
        {2, {"", "", "", "", ""}},
    };
    // Compares two ways to the same text: by row position, which ignores the cursor, and through
    // the field, which reads the current row. The caller therefore has to place the cursor on the
    // row first.
    const auto expectRow = [&](const Case &c, const QStringList &current) {
        for (int column = 0; column < rows.fieldCount(); ++column) {
            SCOPED_TRACE(rows.field(column).fieldName().toStdString());
            EXPECT_EQ(rows.displayTextAt(c.row, rows.field(column)), c.texts[column]);
            EXPECT_EQ(rows.field(column).displayText(), current[column]);
        }
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.row);
        // Record numbers count from 1, row positions from 0.
        rows.setRecNo(c.row + 1);
        expectRow(c, c.texts);
        // Checked on a number column, where an empty text can only mean NULL. In the text column
        // it would not hold: the second row has an empty text that is a value.
        EXPECT_TRUE(rows.field(2).isNull() == c.texts[2].isEmpty());
    }

    // The row being edited shows its edit, to the cursor and to a view of it; other rows stay as stored.
    rows.first();
    rows.edit();
    rows.field(1).setAsInteger(42);
    rows.field(3).setAsString("Bea");
    // Columns not written during the edit keep showing the stored values, among them the memo that
    // still begins with Ann.
    const QStringList edited{"-32768", "42", "-9223372036854775807", "Bea", "Ann\r\nmore"};
    EXPECT_EQ(rows.displayTextAt(0, rows.field(3)), "Bea");
    // Row 1 has an empty text stored; "Bea" here would mean the edit leaked into another row.
    EXPECT_EQ(rows.displayTextAt(1, rows.field(3)), "");
    EXPECT_EQ(rows.displayTextAt(1, rows.field(2)), "9223372036854775807");
    for (int column = 0; column < rows.fieldCount(); ++column)
        EXPECT_EQ(rows.field(column).displayText(), edited[column]);
    rows.cancel();
    // Cancelling brings back the stored text at once, so nothing of the edit may linger in what is
    // displayed.
    EXPECT_EQ(rows.field(3).displayText(), "Ann");

    // A row being inserted shows what was typed so far.
    rows.append();
    rows.field(2).setAsLargeInt(12);
    rows.field(3).setAsString("Cy");
    EXPECT_EQ(rows.field(2).displayText(), "12");
    EXPECT_EQ(rows.field(3).displayText(), "Cy");
    // A number column not yet written in the new row shows as empty and not as 0.
    EXPECT_EQ(rows.field(1).displayText(), "");
    rows.cancel();
}

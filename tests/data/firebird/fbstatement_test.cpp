/*
 * Runs FbStatement against a real database, from preparing and binding to execution and the
 * reading of rows, columns and errors. The tests share one schema, created once for the suite, and
 * rows that are written take their keys from one counter. The usual order is to construct the
 * statement, bind, execute, and call next() before reading a value. Two helpers cover the common
 * cases: roundTrip() writes a value and reads it back in a second transaction, and selectOne()
 * returns the first value of a query. The remaining tests drive the statement directly where
 * parameters, repeated runs or failures matter.
 */
#include "data/currency.h"
#include "data/firebird/evelordatabaseexception.h"
#include "data/firebird/fbstatement.h"
#include "data/firebird/fbtransaction.h"

#include "data/firebirdtestfixture.h"

#include <firebird/Interface.h>

namespace {

// The procedure bodies contain semicolons, so the terminator changes to ^ around them and back
// afterwards. DOUBLE_IT has no suspend and is called with "execute procedure"; COUNT_TO suspends
// once per row and is read with a select. The numeric columns differ in scale and precision
// because these decide how a value is stored and which Qt type it comes back as.
const char Schema[] = R"(
create table ROUNDTRIP (
    ID bigint not null primary key,
    SMALL_VALUE smallint,
    INT_VALUE integer,
    BIG_VALUE bigint,
    MONEY numeric(18,4),
    CENTS numeric(18,2),
    SHORT_CENTS numeric(4,2),
    RATE numeric(18,6),
    DBL double precision,
    FLT float,
    CODE char(5),
    NAME varchar(40),
    BYTES char(4) character set octets,
    DAY_VALUE date,
    CLOCK time,
    STAMP timestamp,
    NOTES blob sub_type text,
    DATA blob sub_type binary,
    FLAG boolean
);
create generator ROUNDTRIP_GEN;

set term ^ ;
create procedure DOUBLE_IT (X bigint) returns (Y bigint) as
begin
    Y = :X * 2;
end^
create procedure COUNT_TO (N integer) returns (I integer) as
begin
    I = 1;
    while (I <= :N) do
    begin
        suspend;
        I = I + 1;
    end
end^
set term ; ^
)";

// Every test writes its own rows; keys come from here so they never collide.
qint64 nextKey()
{
    static qint64 key = 0;
    return ++key;
}

QString repeated(const QString &chunk, int times)
{
    QString text;
    for (int i = 0; i < times; ++i)
        text += chunk;
    return text;
}

QByteArray everyByte(int size)
{
    QByteArray data(size, Qt::Uninitialized);
    // 7 and 256 share no factor, so each run of 256 bytes holds every byte value once, zero
    // included: 0, 7, 14 and so on, with index 37 giving 259 % 256 = 3.
    for (int i = 0; i < size; ++i)
        data[i] = char(i * 7 % 256);
    return data;
}

} // namespace

class FbStatementTest : public FirebirdTestFixture
{
protected:
    static void SetUpTestSuite() { createDatabase({QString::fromUtf8(Schema)}); }

    // Writes `value` into `column` of a new row and reads it back.
    static QVariant roundTrip(const QString &column, const QVariant &value)
    {
        const qint64 key = nextKey();
        FbTransaction transaction(database());
        // The column name becomes part of the text because only values can be parameters; the
        // value itself is always bound.
        FbStatement insert(database(), transaction,
                           QStringLiteral("insert into ROUNDTRIP (ID, %1) values (:Id, :Value)").arg(column));
        insert.bindValue("Id", key);
        insert.bindValue("Value", value);
        insert.execute(transaction);
        transaction.commit();

        // Reading in a second transaction after the commit shows the value as it was stored, not
        // as the writing transaction held it.
        FbTransaction reading(database(), {.readOnly = true});
        FbStatement select(database(), reading, QStringLiteral("select %1 from ROUNDTRIP where ID = :Id").arg(column));
        select.bindValue("Id", key);
        select.execute(reading);
        EXPECT_TRUE(select.next());
        const QVariant result = select.value(0);
        // The key belongs to one row, so a second next() has to report the end.
        EXPECT_FALSE(select.next());
        return result;
    }

    // An empty name means that nothing is bound. The transaction is never committed and is rolled
    // back when it goes out of scope, so row changes made by the SQL would be lost.
    static QVariant selectOne(const QString &sql, const QString &name = {}, const QVariant &value = {})
    {
        FbTransaction transaction(database());
        FbStatement statement(database(), transaction, sql);
        if (!name.isEmpty())
            statement.bindValue(name, value);
        statement.execute(transaction);
        EXPECT_TRUE(statement.next());
        return statement.value(0);
    }
};

TEST_F(FbStatementTest, EveryColumnTypeRoundTripsToItsQtType)
{
    struct Case
    {
        const char *name;
        QString column;
        QVariant value;
        // Kept apart from the written value because the column may change it: a char pads it, a
        // smaller scale rounds it, and a date put into a timestamp gains midnight.
        QVariant expected;
    };
    // The text and the binary data are both far longer than 65535 bytes, the most that one
    // Firebird blob segment holds, so they have to travel in several pieces. A character of more
    // than one byte can then fall across two of them.
    const QString longText = repeated(QStringLiteral("Ünïcödé tëxt, 東京 😀 "), 12000);
    const QByteArray longData = everyByte(300000);
    const QDateTime stamp(QDate(2024, 2, 29), QTime(23, 59, 58, 123));
    // Currency counts raw units of a ten-thousandth, so fromRaw(-123450) is -12.345 and CENTS
    // rounds it to -12.35, or -1235 cents. The double 0.29 times 100 is slightly below 29, so
    // cutting off instead of rounding would give 28. 9007199254740993 is 2^53 + 1, which a double
    // cannot hold, so a detour through one would show. RATE has six decimals, more than Currency's
    // four, and comes back as a double.
    const Case cases[] = {
        {"smallint", "SMALL_VALUE", -32768, -32768},
        {"integer", "INT_VALUE", 2147483647, 2147483647},
        {"bigint above 2^53", "BIG_VALUE", qint64(9007199254740993), qlonglong(9007199254740993)},
        {"bigint minimum", "BIG_VALUE", std::numeric_limits<qint64>::min(),
         qlonglong(std::numeric_limits<qint64>::min())},
        {"numeric(18,4) exact", "MONEY", QVariant::fromValue(Currency::fromRaw(123456789012345678)),
         QVariant::fromValue(Currency::fromRaw(123456789012345678))},
        {"numeric(18,2) rounds halves away from zero", "CENTS", QVariant::fromValue(Currency::fromRaw(-123450)),
         QVariant::fromValue(Currency::fromCents(-1235))},
        {"numeric from decimal text", "CENTS", QStringLiteral("19.99"), QVariant::fromValue(Currency::fromCents(1999))},
        {"numeric from double", "CENTS", 0.29, QVariant::fromValue(Currency::fromCents(29))},
        {"numeric text rounds halves away from zero", "CENTS", QStringLiteral("-0.005"),
         QVariant::fromValue(Currency::fromCents(-1))},
        {"whole number into numeric", "MONEY", 5, QVariant::fromValue(Currency::fromUnits(5))},
        {"numeric(4,2) held in a smallint", "SHORT_CENTS", QStringLiteral("-99.99"),
         QVariant::fromValue(Currency::fromCents(-9999))},
        {"numeric with six decimals", "RATE", 1.234567, 1.234567},
        {"double", "DBL", 3.141592653589793, 3.141592653589793},
        {"float", "FLT", 0.5, 0.5},
        {"char keeps its trailing blanks", "CODE", QStringLiteral("ab"), QStringLiteral("ab   ")},
        {"char with accents", "CODE", QStringLiteral("Été"), QStringLiteral("Été  ")},
        {"varchar with accents and emoji", "NAME", QStringLiteral("Zoë Ñúñez – 東京 😀  "),
         QStringLiteral("Zoë Ñúñez – 東京 😀  ")},
        {"empty varchar is not NULL", "NAME", QStringLiteral(""), QStringLiteral("")},
        {"octets", "BYTES", QByteArray("\x00\xff\x10\x7f", 4), QByteArray("\x00\xff\x10\x7f", 4)},
        {"text fills a char exactly", "CODE", QStringLiteral("abcde"), QStringLiteral("abcde")},
        {"text into octets is padded with zero bytes", "BYTES", QStringLiteral("ab"), QByteArray("ab\x00\x00", 4)},
        {"date", "DAY_VALUE", QDate(2024, 2, 29), QDate(2024, 2, 29)},
        {"first date", "DAY_VALUE", QDate(1, 1, 1), QDate(1, 1, 1)},
        {"last date", "DAY_VALUE", QDate(9999, 12, 31), QDate(9999, 12, 31)},
        {"time", "CLOCK", QTime(23, 59, 59, 999), QTime(23, 59, 59, 999)},
        {"timestamp", "STAMP", stamp, stamp},
        {"timestamp from a date", "STAMP", QDate(2024, 1, 2), QDateTime(QDate(2024, 1, 2), QTime(0, 0))},
        {"large text blob", "NOTES", longText, longText},
        {"empty text blob", "NOTES", QStringLiteral(""), QStringLiteral("")},
        {"large binary blob", "DATA", longData, longData},
        {"boolean true", "FLAG", true, true},
        {"boolean false", "FLAG", false, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QVariant result = roundTrip(c.column, c.value);
        // QVariant compares numbers across types, so equality alone would also accept an int where
        // a qlonglong is expected.
        EXPECT_EQ(result.typeId(), c.expected.typeId());
        EXPECT_EQ(result, c.expected);
    }
}

TEST_F(FbStatementTest, NullTravelsBothWaysForEveryType)
{
    const qint64 key = nextKey();
    const QStringList columns = {"SMALL_VALUE", "INT_VALUE", "BIG_VALUE", "MONEY", "RATE", "DBL", "FLT", "CODE",
                                 "NAME", "BYTES", "DAY_VALUE", "CLOCK", "STAMP", "NOTES", "DATA", "FLAG"};
    FbTransaction transaction(database());
    // Each parameter is named after its column, which lets the loop below bind by column name. The
    // colon before %2 belongs to the first name and the join supplies the others: "values (:Id,
    // :SMALL_VALUE, :INT_VALUE, ...)".
    FbStatement insert(database(), transaction,
                       QStringLiteral("insert into ROUNDTRIP (ID, %1) values (:Id, :%2)")
                           .arg(columns.join(u','), columns.join(QStringLiteral(", :"))));
    insert.bindValue("Id", key);
    for (const QString &column : columns)
        insert.bindValue(column, QVariant());
    insert.execute(transaction);

    // Prepared in the inserting transaction, which sees its own row before any commit.
    FbStatement select(database(), transaction,
                       QStringLiteral("select %1 from ROUNDTRIP where ID = :Id").arg(columns.join(u',')));
    select.bindValue("Id", key);
    select.execute(transaction);
    ASSERT_TRUE(select.next());
    for (int i = 0; i < columns.size(); ++i) {
        SCOPED_TRACE(columns.at(i).toStdString());
        EXPECT_TRUE(select.isNull(i));
        // NULL comes back as an invalid QVariant, which keeps it apart from an empty string or a
        // zero, both of which are valid.
        EXPECT_FALSE(select.value(i).isValid());
    }
}

TEST_F(FbStatementTest, NamedParametersBindEveryUseAndIgnoreCase)
{
    // One bind fills both markers although they are written :X and :x, so the sum is 21 + 21.
    EXPECT_EQ(selectOne("select cast(:X as integer) + cast(:x as integer) from RDB$DATABASE", "X", 21), 42);
    // The colon inside the quotes is plain text and stays; only the second :Name is a parameter,
    // and binding it as "name" reaches it.
    EXPECT_EQ(selectOne("select ':Name' || cast(:Name as varchar(10)) from RDB$DATABASE", "name", "x"),
              QStringLiteral(":Namex"));
}

TEST_F(FbStatementTest, UnboundParameterIsNullAndUnknownNameIsRefused)
{
    FbTransaction transaction(database());
    FbStatement statement(database(), transaction,
                          "select coalesce(cast(:A as integer), -1) from RDB$DATABASE where 1 = :One");
    EXPECT_EQ(statement.parameterNames(), QStringList({"A", "One"}));
    EXPECT_TRUE(statement.hasParameter("one"));
    EXPECT_FALSE(statement.hasParameter("Two"));
    // An unknown name is refused when it is bound, before the server is involved, and the
    // statement can still be used afterwards.
    EXPECT_THROW(statement.bindValue("Two", 2), EVelorDatabaseException);

    // A is left unbound on purpose: it travels as NULL, and coalesce turns that into -1.
    statement.bindValue("One", 1);
    statement.execute(transaction);
    ASSERT_TRUE(statement.next());
    EXPECT_EQ(statement.value(0), -1);
}

TEST_F(FbStatementTest, GeneratorValuesAboveTwoToThe32AreWholeQint64)
{
    FbTransaction transaction(database());
    FbStatement set(database(), transaction, "set generator ROUNDTRIP_GEN to 4294967290");
    set.execute(transaction);
    transaction.commit();

    const QVariant value = selectOne("select gen_id(ROUNDTRIP_GEN, 10) from RDB$DATABASE");
    EXPECT_EQ(value.typeId(), QMetaType::LongLong);
    // 4294967290 + 10 goes past 2^32, which is 4294967296, so a value cut to 32 bits would read as
    // 4.
    EXPECT_EQ(value.toLongLong(), qint64(4294967300));
}

TEST_F(FbStatementTest, ReturningClauseGivesOneRow)
{
    const qint64 key = nextKey();
    FbTransaction transaction(database());
    FbStatement insert(database(), transaction,
                       "insert into ROUNDTRIP (ID, NAME) values (:Id, :Name) returning ID, upper(NAME) as UPPER_NAME");
    insert.bindValue("Id", key);
    insert.bindValue("Name", "émile");
    insert.execute(transaction);
    // A returning clause is read like a result of one row: next() succeeds once and then reports
    // the end.
    ASSERT_TRUE(insert.next());
    EXPECT_EQ(insert.value("ID"), qlonglong(key));
    // The column is found by its alias without regard to case.
    EXPECT_EQ(insert.value("upper_name"), QStringLiteral("ÉMILE"));
    EXPECT_FALSE(insert.next());
}

TEST_F(FbStatementTest, ProceduresAndExecuteBlockReturnTheirValues)
{
    // Neither the argument nor the doubled result fits in 32 bits, so both directions must carry
    // the whole qint64.
    EXPECT_EQ(selectOne("execute procedure DOUBLE_IT(:X)", "X", qint64(3000000000)), qlonglong(6000000000));

    FbTransaction transaction(database());
    FbStatement selectable(database(), transaction, "select I from COUNT_TO(:N)");
    selectable.bindValue("N", 3);
    selectable.execute(transaction);
    QList<int> counted;
    while (selectable.next())
        counted << selectable.value(0).toInt();
    EXPECT_EQ(counted, QList<int>({1, 2, 3}));

    FbStatement block(database(), transaction,
                      "execute block (BASE bigint = :Base) returns (V bigint) as "
                      "begin V = :BASE; suspend; V = :BASE + 1; suspend; end");
    // Only :Base in the header is a parameter. :BASE in the body is the block's own variable and
    // must reach the server unchanged, otherwise a second name would appear here.
    EXPECT_EQ(block.parameterNames(), QStringList({"Base"}));
    block.bindValue("Base", qint64(5000000000));
    block.execute(transaction);
    QList<qlonglong> values;
    while (block.next())
        values << block.value("V").toLongLong();
    EXPECT_EQ(values, QList<qlonglong>({5000000000, 5000000001}));
}

TEST_F(FbStatementTest, RunsAgainAfterTheTransactionOfAnUnfinishedResultEnded)
{
    FbTransaction first(database());
    FbStatement select(database(), first, "select I from COUNT_TO(:N)");
    select.bindValue("N", 5);
    select.execute(first);
    ASSERT_TRUE(select.next());
    // One of five rows has been read, so the result is still open when its transaction ends.
    first.commit();

    FbTransaction second(database());
    select.bindValue("N", 2);
    // The statement keeps its preparation but must let go of the old result: two rows are
    // expected, and none of the four left unread.
    select.execute(second);
    int rows = 0;
    while (select.next())
        ++rows;
    EXPECT_EQ(rows, 2);
}

TEST_F(FbStatementTest, RowsAffectedCountsChangedRows)
{
    const qint64 first = nextKey();
    const qint64 second = nextKey();
    FbTransaction transaction(database());
    // The value 77 marks these two rows for the update below. The transaction is never committed,
    // so they are gone when the test ends.
    FbStatement insert(database(), transaction, "insert into ROUNDTRIP (ID, INT_VALUE) values (:Id, 77)");
    for (qint64 key : {first, second}) {
        insert.bindValue("Id", key);
        insert.execute(transaction);
        // The count is that of the latest execution and does not add up: the second insert gives 1
        // again, not 2.
        EXPECT_EQ(insert.rowsAffected(), 1);
    }
    FbStatement update(database(), transaction, "update ROUNDTRIP set INT_VALUE = 78 where INT_VALUE = 77");
    update.execute(transaction);
    EXPECT_EQ(update.rowsAffected(), 2);
}

TEST_F(FbStatementTest, ColumnsDescribeTypesSizesScaleAndNullability)
{
    FbTransaction transaction(database());
    // Never executed: the column descriptions are already there once the statement is prepared.
    FbStatement select(database(), transaction,
                       "select ID, MONEY, CENTS, CODE, NAME as FULL_NAME, NOTES, DATA, ID + 1 as NEXT_ID "
                       "from ROUNDTRIP");
    const QList<FbColumn> &columns = select.columns();
    ASSERT_EQ(columns.size(), 8);
    EXPECT_EQ(columns[0].type, FbType::Bigint);
    EXPECT_FALSE(columns[0].nullable);
    EXPECT_EQ(columns[0].relation, "ROUNDTRIP");
    // A numeric(18,4) is stored as a 64-bit whole number, so it is described as Bigint and only
    // the scale of 4 sets it apart from a plain one.
    EXPECT_EQ(columns[1].type, FbType::Bigint);
    EXPECT_EQ(columns[1].scale, 4);
    EXPECT_EQ(columns[2].scale, 2);
    EXPECT_TRUE(columns[1].nullable);
    EXPECT_EQ(columns[3].type, FbType::Char);
    // The length is counted in characters, as declared, and not in bytes.
    EXPECT_EQ(columns[3].charLength, 5);
    EXPECT_EQ(columns[4].type, FbType::Varchar);
    EXPECT_EQ(columns[4].charLength, 40);
    // The name is that of the table's column, while the alias is the one the query gives it;
    // columnIndex() finds the column by the alias.
    EXPECT_EQ(columns[4].name, "NAME");
    EXPECT_EQ(columns[4].alias, "FULL_NAME");
    EXPECT_EQ(columns[5].type, FbType::TextBlob);
    EXPECT_EQ(columns[6].type, FbType::BinaryBlob);
    EXPECT_EQ(select.columnIndex("full_name"), 4);
    EXPECT_EQ(select.columnIndex("NEXT_ID"), 7);
    // A name that is not in the result gives -1 and does not throw.
    EXPECT_EQ(select.columnIndex("MISSING"), -1);
}

TEST_F(FbStatementTest, DuplicateKeyRaisesUniqueKeyError)
{
    const qint64 key = nextKey();
    FbTransaction transaction(database());
    FbStatement insert(database(), transaction, "insert into ROUNDTRIP (ID) values (:Id)");
    insert.bindValue("Id", key);
    insert.execute(transaction);
    try {
        // Bound values stay after an execution, so running the statement again sends the same key.
        insert.execute(transaction);
        FAIL() << "a duplicate key was accepted";
    } catch (const DatabaseUniqueKeyError &error) {
        EXPECT_TRUE(error.hasGdsCode(isc_unique_key_violation));
        EXPECT_EQ(error.sqlCode(), -803);
        EXPECT_TRUE(error.message().contains("ROUNDTRIP")) << error.message().toStdString();
        EXPECT_TRUE(error.detail().contains("335544665")) << error.detail().toStdString();
    }
}

TEST_F(FbStatementTest, ValuesThatDoNotFitTheirParameterAreRefusedWithoutShowingThem)
{
    struct Case
    {
        const char *name;
        QString column;
        QVariant value;
    };
    // Each value misses its column in a different way: 40000 is above the smallint limit of 32767,
    // and 1e20 is above the bigint limit of about 9.2e18. The texts contain "secret" so that the
    // check below can tell whether a message repeats the value.
    const Case cases[] = {
        {"text for a number", "BIG_VALUE", QStringLiteral("secret-abc")},
        {"smallint overflow", "SMALL_VALUE", 40000},
        {"double beyond bigint", "BIG_VALUE", 1e20},
        {"text too long", "CODE", QStringLiteral("secret-too-long-for-five")},
        {"not a date", "DAY_VALUE", QStringLiteral("secret-day")},
        {"boolean from text", "FLAG", QStringLiteral("secret-maybe")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        FbTransaction transaction(database());
        FbStatement insert(database(), transaction,
                           QStringLiteral("insert into ROUNDTRIP (ID, %1) values (:Id, :Value)").arg(c.column));
        insert.bindValue("Id", nextKey());
        // Binding stands outside the try block, so a value that does not fit has to be refused by
        // execute(), unlike an unknown name, which bindValue() refuses itself.
        insert.bindValue("Value", c.value);
        try {
            insert.execute(transaction);
            // Unlike FAIL(), this does not leave the test, so the remaining cases still run.
            ADD_FAILURE() << "the value was accepted";
        } catch (const EVelorDatabaseException &error) {
            // The message names the parameter, here Value, so the fault can be found without the
            // data being shown.
            EXPECT_TRUE(error.message().contains("Value")) << error.message().toStdString();
            EXPECT_FALSE(error.message().contains("secret")) << error.message().toStdString();
        }
    }
}

TEST_F(FbStatementTest, ServerTimeReadsAsLocalDateTime)
{
    const QVariant now = selectOne("select cast('NOW' as timestamp) from RDB$DATABASE");
    ASSERT_EQ(now.typeId(), QMetaType::QDateTime);
    // The timestamp carries no zone and has to be taken as local time. Taken as UTC it would be
    // off by the zone's offset, 7200 seconds at two hours, which is beyond the margin.
    EXPECT_LT(std::abs(now.toDateTime().secsTo(QDateTime::currentDateTime())), 3600);
}

TEST_F(FbStatementTest, BadSqlRaisesTheServersMessage)
{
    FbTransaction transaction(database());
    try {
        // Preparing happens in the constructor, so the server's refusal arrives before anything is
        // executed.
        FbStatement statement(database(), transaction, "select NO_SUCH_COLUMN from ROUNDTRIP");
        FAIL() << "the statement was prepared";
    } catch (const EVelorDatabaseException &error) {
        EXPECT_TRUE(error.message().contains("NO_SUCH_COLUMN")) << error.message().toStdString();
        EXPECT_EQ(error.sqlCode(), -206);
    }
}

/*
 * Tests that money fields keep amounts exact to a ten-thousandth while they are written, shown,
 * converted for storage, summed and copied. The first test sends a table of edge amounts through
 * one field and checks both its readings and the FieldValue conversions. The second copies a query
 * by two routes and expects the same result from both.
 */
#include "data/dataset/datasetcopy.h"
#include "data/dataset/fieldhandle.h"
#include "data/dataset/fieldvalue.h"
#include "datasettesthelpers.h"

#include <QLocale>

#include <gtest/gtest.h>

#include <optional>

namespace {

struct MoneyCase
{
    const char *name;
    std::optional<Currency> value; // nullopt is NULL
    const char *text;
    const char *display; // English locale
    QVariant cents;      // as a column of hundredths stores it
};

// Raw values count ten-thousandths: 50 is 0.005, or half a hundredth, which becomes 1 in cents and
// -1 when negative. A raw -1 is far below half, so it stores as 0 and shows as 0.00 without a
// sign, though its text keeps -0.0001.
const MoneyCase moneyCases[] = {
    {"largest amount", Currency::fromRaw(922337203685400), "92233720368.54", "92,233,720,368.54",
     QVariant::fromValue<qlonglong>(9223372036854)},
    {"one ten-thousandth below zero", Currency::fromRaw(-1), "-0.0001", "0.00", QVariant::fromValue<qlonglong>(0)},
    {"half a hundredth rounds away from zero", Currency::fromRaw(50), "0.005", "0.01",
     QVariant::fromValue<qlonglong>(1)},
    {"half a hundredth below zero", Currency::fromRaw(-50), "-0.005", "-0.01", QVariant::fromValue<qlonglong>(-1)},
    {"NULL", std::nullopt, "", "", QVariant()},
};

} // namespace

TEST(MoneyField, holds_reads_shows_and_stores_amounts_exactly)
{
    // displayText formats by the default locale, which is shared by the whole process; the last
    // line of the test sets it back to C.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    FieldDefs defs;
    defs.addMoney("AMOUNT", MoneyUnit::Cents);
    DataSet rows;
    rows.setFieldDefs(defs);
    rows.createDataSet();
    Field &amount = rows.fieldByName("AMOUNT");
    EXPECT_TRUE(amount.isMoney());
    EXPECT_EQ(amount.moneyUnit(), MoneyUnit::Cents);

    for (const MoneyCase &c : moneyCases) {
        SCOPED_TRACE(c.name);
        // Written while adding and again through an edit: both paths keep it exact.
        rows.append();
        // The NULL case writes nothing, so the field is posted as null. Its asCurrency then reads
        // as zero, and only isNull tells the two apart.
        if (c.value)
            amount.setAsCurrency(*c.value);
        rows.post();
        EXPECT_EQ(amount.isNull(), !c.value);
        EXPECT_EQ(amount.asCurrency(), c.value.value_or(Currency()));
        rows.edit();
        // For the NULL case the text is empty, and writing it must leave the field null rather
        // than zero.
        amount.setAsString(QString::fromLatin1(c.text));
        EXPECT_EQ(amount.asCurrency(), c.value.value_or(Currency()));
        rows.post();
        EXPECT_EQ(amount.asString(), QString::fromLatin1(c.text));
        EXPECT_EQ(amount.displayText(), QString::fromLatin1(c.display));
        EXPECT_EQ(FieldValue::toStoredMoney(MoneyUnit::Cents, amount.value()), c.cents);
        // A column of ten-thousandths takes the Currency itself.
        EXPECT_EQ(FieldValue::toStoredMoney(MoneyUnit::TenThousandths, amount.value()), amount.value());
    }

    // Reading a stored hundredths count back, and adding up, stay exact.
    EXPECT_EQ(FieldValue::fromStoredMoney(MoneyUnit::Cents, QVariant::fromValue<qlonglong>(9223372036854), "AMOUNT")
                  .value<Currency>(),
              Currency::fromString("92233720368.54"));
    EXPECT_FALSE(FieldValue::fromStoredMoney(MoneyUnit::Cents, QVariant(), "AMOUNT").isValid());
    // Reads amounts by row number, without moving the cursor. A null adds zero, and the two halves
    // cancel out: 922337203685400 - 1 + 50 - 50 = 922337203685399 raw.
    const FieldHandle::Values values = rows.fieldHandle("AMOUNT").values();
    Currency total;
    for (int row = 0; row < values.count(); ++row)
        total += values.asCurrency(row);
    EXPECT_EQ(total, Currency::fromString("92233720368.5399"));
    QLocale::setDefault(QLocale::c());
}

TEST(MoneyField, copied_rows_take_a_whole_number_source_as_hundredths)
{
    FieldDefs queryDefs;
    queryDefs.add("BASE", ftLargeint);
    queryDefs.add("EXACT", ftFMTBcd);
    DataSet query;
    query.setFieldDefs(queryDefs);
    query.createDataSet();
    query.append();
    // A whole number bound for a Cents field is taken as a count of hundredths, so -1234 becomes
    // -12.34, not -1234.00.
    query.fieldByName("BASE").setAsLargeInt(-1234);
    // Already an amount, not a count, so it must arrive unscaled. It needs the finer unit: as
    // hundredths it would round to 0.
    query.fieldByName("EXACT").setAsCurrency(Currency::fromRaw(-1));
    query.post();
    // A second row with nothing set checks that nulls are copied as nulls, not as zero amounts.
    query.append();
    query.post();

    FieldDefs declared;
    declared.addMoney("BASE", MoneyUnit::Cents);
    declared.addMoney("EXACT", MoneyUnit::TenThousandths);
    DataSet byRecord;
    byRecord.setFieldDefs(declared);
    byRecord.createDataSet();
    // The loop moves only the source; adding the row to byRecord is left to CopyDatasetRecord.
    for (query.first(); !query.eof(); query.next())
        CopyDatasetRecord(query, byRecord, nullptr, {}, true);
    DataSet byQuery;
    // Here the target has no declared fields: they come from the query, and the callback turns
    // each into money and gives it the unit that byRecord declares above.
    copyQueryToDataSet(query, byQuery, [](FieldDef &def) {
        def.type = ftCurrency;
        def.moneyUnit = def.name == u"BASE" ? MoneyUnit::Cents : MoneyUnit::TenThousandths;
    });

    for (DataSet *copy : {&byRecord, &byQuery}) {
        SCOPED_TRACE(copy == &byRecord ? "CopyDatasetRecord" : "copyQueryToDataSet");
        copy->first();
        EXPECT_EQ(copy->fieldByName("BASE").asCurrency(), Currency::fromString("-12.34"));
        EXPECT_EQ(copy->fieldByName("EXACT").asCurrency(), Currency::fromRaw(-1));
        copy->next();
        EXPECT_TRUE(copy->fieldByName("BASE").isNull());
        EXPECT_TRUE(copy->fieldByName("EXACT").isNull());
    }
}

/*
 * Checks that money amounts keep their exact value between database columns and currency fields,
 * in both directions. A probe module over its own table holds one amount as whole hundredths and
 * one with four decimals. The load test inserts rows by SQL and reads them back as a dataset and
 * through JSON. The write test sends an inserted row as a dataset delta or a JSON delta, then
 * reads the stored numbers by SQL. The fixture attaches the module to a session before a test body
 * runs.
 */
#include "server/tdmserverbaseupdatedataset.h"

#include "data/dataset/datasetcopy.h"
#include "data/json/datasetjsonconverter.h"
#include "data/json/jsonvalue.h"
#include "data/schemascripts.h"

#include "servermodulefixture.h"

#include <optional>

namespace {

// Used both for the session and for the inserted rows, because the probe's query filters on
// AGENCY_LINKNO.
const qint64 MoneyAgency = 1;

const char *moneyProbeScript = R"(
CREATE TABLE MONEYPROBE (
    PROBENO         BIGINT NOT NULL PRIMARY KEY,
    CENTS           BIGINT,
    EXACT           NUMERIC(18,4),
    AGENCY_LINKNO   BIGINT
);
CREATE GENERATOR MONEYPROBENO_GEN;
COMMIT;
)";

// A null text stands for SQL NULL throughout the case tables and gives an empty optional, which
// keeps it apart from a zero amount.
std::optional<Currency> amount(const char *text)
{
    if (!text)
        return std::nullopt;
    return Currency::fromString(QString::fromLatin1(text));
}

void setAmount(Field &field, const char *text)
{
    // The dereference holds because amount() is empty only for a null text, which this branch
    // excludes.
    if (text)
        field.setAsCurrency(*amount(text));
    else
        field.clear();
}

// The text goes into the insert unquoted, as a number in the column's own unit: "-1" for CENTS
// means minus one hundredth.
QString sqlAmount(const char *text)
{
    return text ? QString::fromLatin1(text) : QStringLiteral("NULL");
}

} // namespace

/// A table with an amount kept in hundredths and one kept to four decimals.
class TdmServerMoneyProbe : public TdmServerBaseUpdateDataset
{
public:
    void CreateVelorFieldDefs(TVelorFieldDefs &defs) override
    {
        TdmServerBaseUpdateDataset::CreateVelorFieldDefs(defs);
        defs.SetTableName(QStringLiteral("MONEYPROBE"));
        defs.AddGeneratorField(QStringLiteral("PROBENO"), QStringLiteral("MONEYPROBENO_GEN"));
        // The unit tells how the stored integer scales: 9223372036854 in CENTS is the amount
        // 92233720368.54.
        defs.Add(QStringLiteral("CENTS"), ftCurrency).setMoneyUnit(MoneyUnit::Cents);
        defs.Add(QStringLiteral("EXACT"), ftCurrency).setMoneyUnit(MoneyUnit::TenThousandths);
        defs.AddAgencyLinkNo();
    }

    QString PrepareQuery() override
    {
        // The base's returned text is dropped; the statement is built below, once both conditions
        // have been added.
        TdmServerBaseUpdateDataset::PrepareQuery();
        Where().add(QStringLiteral("AGENCY_LINKNO=:AGENCY_LINKNO"));
        Where().addIntParam(QStringLiteral("PROBENO"), QStringLiteral("recNo"), 1);
        // The load test compares rows with its cases by position, so the order has to be fixed.
        return BuildSelectSQL() + QStringLiteral(" order by PROBENO");
    }
};

class MoneyColumnsTest : public ServerModuleFixture
{
public:
    static void SetUpTestSuite() { createDatabase(schemaScripts() << QString::fromUtf8(moneyProbeScript)); }

protected:
    void SetUp() override
    {
        ServerModuleFixture::SetUp();
        // The database is created once for the suite, so rows of an earlier test would still be
        // there.
        run("delete from MONEYPROBE");
        m_session = makeSession(MoneyAgency);
        m_module.SetDatabaseDM(m_session.get());
    }
    // Detaches the module while the session still exists; the fixture's members are destroyed
    // after TearDown.
    void TearDown() override { m_module.SetDatabaseDM(nullptr); }

    // Owns the session; the module is handed a plain pointer to it.
    std::unique_ptr<TBaseDatabaseDataModule> m_session;
    TdmServerMoneyProbe m_module;
};

TEST_F(MoneyColumnsTest, amounts_load_from_hundredths_and_ten_thousandths_exactly)
{
    const struct
    {
        qint64 key;
        const char *cents; // as stored in the BIGINT column
        const char *exact;
        const char *centsAmount;
    } cases[] = {
        {1, "9223372036854", "92233720368.54", "92233720368.54"},
        {2, "-1", "-0.0001", "-0.01"},
        {3, nullptr, nullptr, nullptr},
    };
    for (const auto &c : cases) {
        run(QStringLiteral("insert into MONEYPROBE values (%1, %2, %3, %4)")
                .arg(c.key)
                .arg(sqlAmount(c.cents), sqlAmount(c.exact))
                .arg(MoneyAgency));
    }

    DataSet loaded;
    CopyToClientDataset(m_module.GetData(nullptr), loaded);
    ASSERT_EQ(loaded.recordCount(), 3);
    EXPECT_EQ(loaded.fieldByName("CENTS").moneyUnit(), MoneyUnit::Cents);
    // The same rows reach a client as JSON, which rebuilds them as money fields.
    DataSet fromJson;
    TDatasetJSONConverter::JSONToDataset(m_module.GetDataJSON({}), fromJson);
    for (DataSet *rows : {&loaded, &fromJson}) {
        SCOPED_TRACE(rows == &loaded ? "server dataset" : "through JSON");
        rows->first();
        for (const auto &c : cases) {
            SCOPED_TRACE(c.key);
            const Field &cents = rows->fieldByName("CENTS");
            const Field &exact = rows->fieldByName("EXACT");
            EXPECT_EQ(cents.dataType(), ftCurrency);
            // The NULL row is also compared with a zero amount below, so this check is what tells
            // NULL from zero.
            EXPECT_EQ(cents.isNull(), c.centsAmount == nullptr);
            EXPECT_EQ(cents.asCurrency(), amount(c.centsAmount).value_or(Currency()));
            EXPECT_EQ(exact.isNull(), c.exact == nullptr);
            EXPECT_EQ(exact.asCurrency(), amount(c.exact).value_or(Currency()));
            rows->next();
        }
    }
}

TEST_F(MoneyColumnsTest, amounts_are_written_in_the_unit_of_their_column)
{
    // The first text is written to CENTS and the last to EXACT, so they may differ, as in the
    // third case.
    const struct
    {
        const char *written;
        QVariant cents; // what the BIGINT column gets
        const char *exact;
    } cases[] = {
        {"92233720368.54", qlonglong(9223372036854), "92233720368.54"},
        {"0.005", qlonglong(1), "0.005"},   // half a hundredth rounds away from zero
        {"-0.005", qlonglong(-1), "-0.0001"},
        {nullptr, QVariant(), nullptr},
    };
    for (const bool json : {false, true}) {
        for (const auto &c : cases) {
            SCOPED_TRACE(std::string(json ? "JSON delta " : "dataset delta ") + (c.written ? c.written : "NULL"));
            run("delete from MONEYPROBE");
            m_module.CreateMainDataset();
            DataSet client;
            CopyToClientDataset(m_module.MainCDSQuery(), client);
            // Logging has to be on before the append, as the delta is made from logged changes.
            client.setLogChanges(true);
            client.append();
            // A placeholder key; the row is later looked up by the positive key that applying the
            // delta returns.
            client.fieldByName("PROBENO").setAsLargeInt(-1);
            setAmount(client.fieldByName("CENTS"), c.written);
            setAmount(client.fieldByName("EXACT"), c.exact);
            client.post();

            qint64 key = 0;
            if (json) {
                const std::optional<JsonMember> delta = TDatasetJSONConverter::DeltaDatasetToJSON(client);
                ASSERT_TRUE(delta.has_value());
                JsonObject document;
                document.append(*delta);
                key = m_module.ApplyUpdatesJSON(document.toJson());
            } else {
                DataSet delta;
                delta.loadDelta(client);
                key = m_module.ApplyUpdates(delta);
            }

            ASSERT_GT(key, 0);
            const QVariant cents = value(QStringLiteral("select CENTS from MONEYPROBE where PROBENO = %1").arg(key));
            // An invalid variant stands for NULL and is kept as it is, since toLongLong() would
            // turn it into 0.
            EXPECT_EQ(cents.isValid() ? QVariant(cents.toLongLong()) : QVariant(), c.cents);
            // Scaling by 10000 gives a whole number to compare with raw(), which counts
            // ten-thousandths: 0.005 becomes 50.
            const QVariant exact =
                value(QStringLiteral("select cast(EXACT * 10000 as bigint) from MONEYPROBE where PROBENO = %1").arg(key));
            EXPECT_EQ(exact.isValid() ? QVariant(exact.toLongLong()) : QVariant(),
                      c.exact ? QVariant(amount(c.exact)->raw()) : QVariant());
        }
    }
}

/*
 * Checks how a paged provider cuts a window of rows out of a query. A small module supplies an
 * ordered select over one agency's cities, and the tests request pages through the StartingRow and
 * RowCount parameters. City keys follow a fixed pattern, so the expected keys of a window can be
 * computed from its row numbers.
 */
#include "server/tdmbasedsqueryprovider.h"

#include "data/dataset/dataset.h"
#include "data/dataset/field.h"
#include "data/dataset/fielddefs.h"
#include "data/dataset/params.h"

#include "server/sessiontestfixture.h"

#include <QList>

namespace {

const qint64 PagedAgency = 1;

QList<qint64> pagedKeysOf(DataSet &rows)
{
    QList<qint64> keys;
    for (rows.first(); !rows.eof(); rows.next())
        keys << rows.fieldByName(QStringLiteral("CITYNO")).asLargeInt();
    return keys;
}

/// The keys of the agency's rows `first` to `last` (1-based): the agency's cities have the even keys.
QList<qint64> windowRows(qint64 first, qint64 last)
{
    // Row n has key 2 * n, so rows 21 to 25 are the keys 42 to 50.
    QList<qint64> keys;
    for (qint64 row = first; row <= last; ++row)
        keys << 2 * row;
    return keys;
}

} // namespace

/// The paged base over the agency's cities in key order.
class CityPages : public TdmBaseDSQueryProvider
{
public:
    QString ClassName() const override { return QStringLiteral("CityPages"); }
    /// The text of the last statement run.
    QString lastStatement() { return MainQuery().sql(); }

protected:
    void CreateFieldDefs(FieldDefs &fieldDefs) override { fieldDefs.add(QStringLiteral("CITYNO"), ftLargeint); }

    QString BuildQuerySQL() override
    {
        // The base version is run for its effects only; its text is dropped in favour of the
        // select below.
        TdmBaseDSQueryProvider::BuildQuerySQL();
        // The text has no window of its own, and its order by is what gives row numbers a fixed
        // meaning.
        return QStringLiteral("select C.CITYNO from CITY C where C.AGENCY_LINKNO=:AGENCY_LINKNO order by C.CITYNO");
    }
};

class TdmBaseDSQueryProviderTest : public SessionTestFixture
{
protected:
    static void SetUpTestSuite()
    {
        SessionTestFixture::SetUpTestSuite();
        // 25 cities of the agency (keys 2 to 50) and, between them in key order, 5 of another agency.
        run("execute block as declare n bigint = 1; begin while (n <= 25) do begin "
            "insert into CITY (CITYNO, CITY, AGENCY_LINKNO) values (2 * :n, 'C', 1); n = n + 1; end end");
        // These get the odd keys 1 to 9. If rows were counted before the agency filter, the first
        // page would come out wrong.
        run("execute block as declare n bigint = 0; begin while (n < 5) do begin "
            "insert into CITY (CITYNO, CITY, AGENCY_LINKNO) values (2 * :n + 1, 'X', 2); n = n + 1; end end");
    }

    static void TearDownTestSuite()
    {
        // The cities are shared by the whole suite, so they are removed once, while the fixture is
        // still set up.
        run("delete from CITY");
        SessionTestFixture::TearDownTestSuite();
    }

    void SetUp() override
    {
        SessionTestFixture::SetUp();
        m_session = makeSession(PagedAgency);
        m_module.SetDatabaseDM(m_session.get());
    }

    QList<qint64> page(const QVariant &startingRow, const QVariant &rowCount)
    {
        Params params = m_module.GetProviderParams();
        params.paramByName(QStringLiteral("StartingRow")).setValue(startingRow);
        params.paramByName(QStringLiteral("RowCount")).setValue(rowCount);
        DataSet rows;
        m_module.GetRecords(params, rows);
        return pagedKeysOf(rows);
    }

    // Declared before m_module so that it is destroyed after it, as the module was given a pointer
    // to it.
    Session m_session;
    CityPages m_module;
};

TEST_F(TdmBaseDSQueryProviderTest, StartingRowAndRowCountChooseTheWindowOfTheAgencysRows)
{
    // Starts of 0 and 1 both mean the first row, and a count of 0 means no upper end. A window of
    // 10 from row 21 yields just five rows.
    const struct
    {
        const char *name;
        QVariant startingRow;
        QVariant rowCount;
        QList<qint64> expected;
    } cases[] = {
        {"0 and 0: every row", 0, 0, windowRows(1, 25)},
        {"nothing given: every row", {}, {}, windowRows(1, 25)},
        {"11 and 10: rows 11 to 20", 11, 10, windowRows(11, 20)},
        {"0 and 10: rows 1 to 10", 0, 10, windowRows(1, 10)},
        {"1 and 10: rows 1 to 10", 1, 10, windowRows(1, 10)},
        {"a window over the end stops at it", 21, 10, windowRows(21, 25)},
        {"from 5 with no count: to the end", 5, 0, windowRows(5, 25)},
        {"past the end: none", 26, 10, {}},
        {"far past the end with no count: none", 1000, 0, {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(page(c.startingRow, c.rowCount), c.expected);
    }
}

TEST_F(TdmBaseDSQueryProviderTest, TheDatabaseCutsTheWindowInsideTheStatement)
{
    page(11, 10);
    // A rows clause with parameters proves that the database does the cutting, not a loop over all
    // fetched rows.
    EXPECT_TRUE(m_module.lastStatement().contains(QStringLiteral(" rows :"), Qt::CaseInsensitive))
        << m_module.lastStatement().toStdString();
    // Without a window the statement must stay free of such a clause.
    page(0, 0);
    EXPECT_FALSE(m_module.lastStatement().contains(QStringLiteral(" rows "), Qt::CaseInsensitive))
        << m_module.lastStatement().toStdString();
}

/*
 * Turns one set of address criteria into WHERE predicates on a given ADDRESS alias. It first
 * settles whether an address row must exist, then picks which of city, state and zip stays a bare
 * column, and then adds the predicates one by one. Equality and list tests on those three are
 * gathered on the way and appended to the alias's LEFT JOIN line, which therefore has to be in the
 * FROM clause before the call.
 */
#include "features/profiles/server/addresscriteriasql.h"

#include "features/query/sql/sqlgenerator.h"

namespace TabBufferFuncs {

namespace {

// Counts one-sided comparisons only. A zip with foInRange is not one of them, so it loses to a
// city list in indexedAddressColumn.
bool isRangeOp(TFieldOperation op)
{
    return op == foLessEqual || op == foGreaterEqual || op == foLess || op == foGreater;
}

bool isBlankTest(TFieldOperation op)
{
    return op == foIsBlank || op == foIsNotBlank;
}

enum class IndexedColumn { None, City, State, Zip };

// With two or three of city, state and zip set, the one the database is
// best served by keeps its index: an equality before a range before a list,
// and zip (the most selective) first within each kind.
IndexedColumn indexedAddressColumn(const AddressCriteria &c)
{
    const int set = (c.cityOp != foNoOp) + (c.stateOp != foNoOp) + (c.zipOp != foNoOp);
    // With a single column set there is no rival index to switch off, so None leaves the column as
    // it is.
    if (set < 2)
        return IndexedColumn::None;
    if (c.zipOp == foEqual)
        return IndexedColumn::Zip;
    // The first match wins: city foEqual with zip foGreaterEqual stops here and gives City,
    // although zip comes first among equalities.
    if (c.cityOp == foEqual)
        return IndexedColumn::City;
    if (c.stateOp == foEqual)
        return IndexedColumn::State;
    if (isRangeOp(c.zipOp))
        return IndexedColumn::Zip;
    if (c.zipOp == foInAny)
        return IndexedColumn::Zip;
    if (c.cityOp == foInAny)
        return IndexedColumn::City;
    if (c.stateOp == foInAny)
        return IndexedColumn::State;
    // From here on city goes before zip: if both are tested for blank, City is returned.
    if (isBlankTest(c.cityOp))
        return IndexedColumn::City;
    if (isBlankTest(c.zipOp))
        return IndexedColumn::Zip;
    if (isBlankTest(c.stateOp))
        return IndexedColumn::State;
    if (c.cityOp != foNoOp)
        return IndexedColumn::City;
    if (c.zipOp != foNoOp)
        return IndexedColumn::Zip;
    return IndexedColumn::State;
}

// An equality or list test can stand in both the ON and the WHERE clause without changing the
// result. A blank test could not: in the ON clause it would drop a filled-in address from the
// outer join, and the null column left behind could then pass the WHERE test.
bool copiedToJoin(TFieldOperation op)
{
    return op == foEqual || op == foInAny;
}

} // namespace

bool AddAddressCriteria(TKSPlusSQLGenerator &g, const QString &addrPrefix, const AddressCriteria &c,
                        TCountryCodeType edition)
{
    const TFieldOperation ops[] = {c.address1Op, c.address2Op, c.aptSuiteOp, c.cityOp,
                                   c.stateOp,    c.zipOp,      c.countryOp};
    bool anyOp = false;
    bool needsAddress = c.marketPermit >= 1 || c.invalidOnly;
    for (TFieldOperation op : ops) {
        anyOp = anyOp || op != foNoOp;
        // A blank test must also accept profiles without an address row, so foIsBlank alone does
        // not demand one. City foIsBlank together with zip foEqual does, because of the zip.
        needsAddress = needsAddress || (op != foNoOp && op != foIsBlank);
    }
    const bool result = anyOp || c.marketPermit > 0 || c.invalidOnly;

    TWhereClause &where = g.Where();
    const QString a = addrPrefix + u'.';
    // The join is outer: this keeps the rows that have an address, without using the key's index.
    if (needsAddress)
        where.Add(a + QStringLiteral("ADDRESSNO+0>0"));

    where.BuildExpStr(c.address1Op, a + QStringLiteral("ADDRESS1UPPER"), c.address1.toUpper(),
                      c.address1Op != foNoOp, false, true);
    where.BuildExpStr(c.address2Op, a + QStringLiteral("ADDRESS2"), c.address2, c.address2Op != foNoOp, true, true);
    where.BuildExpStr(c.aptSuiteOp, a + QStringLiteral("APTSUITE"), c.aptSuite, c.aptSuiteOp != foNoOp, true, true);

    const IndexedColumn indexed = indexedAddressColumn(c);
    // The suffix makes the column an expression, which a plain index on that column cannot serve.
    // With alias A and both city and zip foEqual, zip stays A.ZIP and city becomes A.CITY with the
    // suffix.
    const auto column = [&](const char *name, IndexedColumn which) {
        QString text = a + QLatin1String(name);
        if (indexed != IndexedColumn::None && indexed != which)
            text += QStringLiteral("||''");
        return text;
    };

    QString joinText;
    // Takes the predicate text back from the WHERE clause, so the join repeats it exactly, suffix
    // included. A negative index means there is no predicate to copy.
    const auto collect = [&](TFieldOperation op, int index) {
        if (index >= 0 && copiedToJoin(op))
            joinText += QStringLiteral(" AND ") + where.Item(index);
    };

    if (c.cityOp != foNoOp)
        collect(c.cityOp, where.BuildExpStr(c.cityOp, column("CITY", IndexedColumn::City), c.city, true, true, true));
    if (c.zipOp != foNoOp) {
        const QString zipColumn = column("ZIP", IndexedColumn::Zip);
        // This branch passes both ends, zip and zipTo. A range is not copied to the join, so the
        // result is not collected.
        if (edition == TCountryCodeType::Ver_US && (c.zipOp == foInRange || c.zipOp == foNotInRange))
            where.BuildExpStrRange(c.zipOp, zipColumn, c.zip, c.zipTo, true, false, false);
        else
            collect(c.zipOp, where.BuildExpStr(c.zipOp, zipColumn, c.zip, true, false, true));
    }
    if (c.stateOp != foNoOp)
        collect(c.stateOp,
                where.BuildExpStr(c.stateOp, column("STATE", IndexedColumn::State), c.state, true, false, true));

    if (!joinText.isEmpty()) {
        TFromClause &from = g.From();
        // The prefix runs through the word ON, so alias A does not match a join line for A2. If no
        // line matches, the predicates stand in the WHERE clause alone.
        const int index = from.IndexOfStartsWith(1, QStringLiteral("LEFT JOIN ADDRESS ") + addrPrefix +
                                                        QStringLiteral(" ON "));
        if (index >= 0)
            from.SetItem(index, from.Item(index) + joinText);
    }

    where.BuildExpStr(c.countryOp, a + QStringLiteral("COUNTRY"), c.country, c.countryOp != foNoOp, true, true);
    // 1 asks for Y and 2 for N; 0 adds no test.
    if (c.marketPermit == 1 || c.marketPermit == 2)
        where.FieldEqualStr(a + QStringLiteral("PERMITMARKET"), c.marketPermit == 1 ? QStringLiteral("Y")
                                                                                     : QStringLiteral("N"),
                            true, false, false);
    if (c.invalidOnly)
        where.FieldEqualStr(a + QStringLiteral("ISVALID"), QStringLiteral("N"), true, false, false);
    return result;
}

} // namespace TabBufferFuncs

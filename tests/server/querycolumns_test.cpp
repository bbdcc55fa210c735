/*
 * Checks how a query's column list becomes field definitions: a column that refers to a declared
 * table gets its type, size and money unit from the declaration, while a computed one states its
 * own type and size. The test builds definitions over a small made-up table, compares them with a
 * list of expectations, then tries a column the table does not declare.
 */
#include "data/velorfielddefs.h"
#include "platform/exception.h"
#include "server/querycolumns.h"

#include <gtest/gtest.h>

namespace {

constexpr ColumnDecl VoyageColumns[] = {
    Col::key("VoyageNo"),
    Col::link("Branch_LinkNo"),
    Col::text("Title", 30),
    Col::money("Fare", MoneyUnit::Cents),
    Col::date("Sails"),
    Col::memo("Notes"),
    Col::agency(),
};
constexpr TableDecl Voyage{"Voyage", VoyageColumns};

QString noDisplayName(const QString &)
{
    return {};
}

} // namespace

TEST(QueryColumnsTest, AColumnOfADeclaredTableTakesTheDeclaredTypeSizeAndUnit)
{
    // V.title is spelled unlike the declared Title: the match ignores letter case, and the
    // definition keeps the query's spelling, as the expected column shows.
    const QueryColumns::Column columns[] = {
        {"vo_branch", Voyage, "V.Branch_LinkNo"},
        {"vo_title", Voyage, "V.title"},
        {"vo_fare", Voyage, "V.Fare"},
        {"vo_sails", Voyage, "V.Sails"},
        {"vo_notes", Voyage, "V.Notes"},
        {"vo_count", ftInteger, 0, "(select count(*) from Voyage)"},
    };
    TVelorFieldDefs defs;
    QueryColumns::addColumns(defs, columns, noDisplayName);
    const struct
    {
        const char *name;
        FieldType type;
        int size;
        MoneyUnit unit;
        const char *column;
    } expected[] = {
        {"vo_branch", ftLargeint, 0, MoneyUnit::None, "Branch_LinkNo"},
        {"vo_title", ftString, 30, MoneyUnit::None, "title"},
        {"vo_fare", ftCurrency, 0, MoneyUnit::Cents, "Fare"},
        {"vo_sails", ftDate, 0, MoneyUnit::None, "Sails"},
        {"vo_notes", ftWideMemo, 0, MoneyUnit::None, "Notes"},
        {"vo_count", ftInteger, 0, MoneyUnit::None, ""},
    };
    for (const auto &e : expected) {
        SCOPED_TRACE(e.name);
        const TVelorFieldDef *def = defs.FindField(QLatin1String(e.name));
        ASSERT_TRUE(def);
        EXPECT_EQ(def->DataType(), e.type);
        EXPECT_EQ(def->Size(), e.size);
        EXPECT_EQ(def->moneyUnit(), e.unit);
        EXPECT_EQ(def->DBFieldName(), QLatin1String(e.column));
        // A computed column has no source column, so its empty name here also means an empty
        // alias.
        EXPECT_EQ(def->TableAlias(), QLatin1String(*e.column ? "V" : ""));
    }

    const QueryColumns::Column undeclared[] = {{"vo_crew", Voyage, "V.Crew"}};
    EXPECT_THROW(QueryColumns::addColumns(defs, undeclared, noDisplayName), Exception);
}

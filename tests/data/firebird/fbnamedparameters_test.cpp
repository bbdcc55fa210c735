/*
 * Checks how named parameters in SQL text become question-mark markers, working on text alone with
 * no database. One test runs a table of SQL texts through parse() and compares both the translated
 * text and the names of its markers. The other looks at the shorter list in which a repeated name
 * appears once.
 */
#include "data/firebird/fbnamedparameters.h"

#include <gtest/gtest.h>

TEST(FbNamedParameters, ReplacesNamesOutsideLiteralsAndComments)
{
    struct Case
    {
        const char *name;
        QString sql;
        QString translated;
        // One entry per marker of the translated text, in order. A marker that was already a
        // question mark has an empty name, so "A = ? and B = :B" gives "" and "B".
        QStringList markers;
    };
    const Case cases[] = {
        {"plain names", "select * from T where A = :A and B = :Bee_2",
         "select * from T where A = ? and B = ?", {"A", "Bee_2"}},
        {"repeated name gives two markers", "update T set X = :V where Y = :v or Z = :V",
         "update T set X = ? where Y = ? or Z = ?", {"V", "v", "V"}},
        {"colon in a string literal", "select ':Not' || 'it''s :x' from T where A = :A",
         "select ':Not' || 'it''s :x' from T where A = ?", {"A"}},
        {"q literal", "select q'{a ':b' }' from T where A=:A", "select q'{a ':b' }' from T where A=?", {"A"}},
        {"quoted identifier", "select \"a:b\" from T where A=:A", "select \"a:b\" from T where A=?", {"A"}},
        {"line comment", "select 1 -- :no\nfrom T where A=:A", "select 1 -- :no\nfrom T where A=?", {"A"}},
        {"block comment", "select /* :no */ 1 from T where A=:A", "select /* :no */ 1 from T where A=?", {"A"}},
        {"time literal", "select cast('12:30:00' as time) from T", "select cast('12:30:00' as time) from T", {}},
        {"positional marker", "select * from T where A = ? and B = :B", "select * from T where A = ? and B = ?",
         {"", "B"}},
        {"array slice is no parameter", "select A[1:2] from T", "select A[1:2] from T", {}},
        {"execute block body keeps variables",
         "execute block (X bigint = :X) returns (Y bigint) as begin Y = :X * 2; suspend; end",
         "execute block (X bigint = ?) returns (Y bigint) as begin Y = :X * 2; suspend; end", {"X"}},
        {"procedure text is left alone",
         "create procedure P (A int) returns (B int) as begin B = :A; suspend; end",
         "create procedure P (A int) returns (B int) as begin B = :A; suspend; end", {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const FbNamedParameters parsed = FbNamedParameters::parse(c.sql);
        EXPECT_EQ(parsed.sql(), c.translated);
        EXPECT_EQ(parsed.markerNames(), c.markers);
    }
}

TEST(FbNamedParameters, NamesListsEachNameOnceInOrderOfFirstUse)
{
    // Names match without regard to case and keep their first spelling: the text has five markers,
    // but :b repeats :B, :A repeats :a and the bare question mark has no name, which leaves two.
    const FbNamedParameters parsed = FbNamedParameters::parse("select :B, :a, :b, ?, :A from T");
    EXPECT_EQ(parsed.names(), QStringList({"B", "a"}));
}

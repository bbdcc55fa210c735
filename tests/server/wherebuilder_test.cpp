/*
 * Checks the SQL conditions a WhereBuilder makes from request parameters, without a database. A
 * builder is started with a request, one of its add methods is called, and the condition text, the
 * returned flag and the separately bound values are compared. Tables of cases cover what is added,
 * what is left out and what is refused. The builder reads the request through the pointer given to
 * start, so the request has to live as long as the builder uses it.
 */
#include "server/wherebuilder.h"

#include "data/dataset/params.h"
#include "data/textroutines.h"
#include "platform/exception.h"

#include "common/failureof.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

/// The request every case reads: one parameter per state a builder tells apart.
Params whereRequest()
{
    Params request;
    request.createParam(ftLargeint, "recNo").setAsLargeInt(5);
    request.createParam(ftLargeint, "zeroNo").setAsLargeInt(0);
    // Created without a value and therefore null, which the builder has to tell apart from the 0
    // in "zeroNo". "nullFlag" and "nullText" do the same for flags and texts.
    request.createParam(ftLargeint, "nullNo");
    request.createParam(ftBoolean, "active").setAsBoolean(true);
    request.createParam(ftBoolean, "inactive").setAsBoolean(false);
    request.createParam(ftBoolean, "nullFlag");
    request.createParam(ftString, "name").setAsString("smith");
    request.createParam(ftString, "blank").setAsString("");
    request.createParam(ftString, "nullText");
    request.createParam(ftString, "names").setAsString("ab,cd");
    // The blank after the comma is deliberate: items are trimmed, so the second one is bound as 4.
    request.createParam(ftString, "keys").setAsString("3, 4");
    request.createParam(ftString, "oneKey").setAsString("7");
    // The first item is a valid number, so the failure comes only when the list is already partly
    // read.
    request.createParam(ftString, "badKeys").setAsString("3,x");
    request.createParam(ftInteger, "startMode").setAsLargeInt(scmStartingWith);
    request.createParam(ftInteger, "ignoreMode").setAsLargeInt(scmIgnore);
    return request;
}

// Writes the values as name=value in the order they were bound, for example "keys_1=3,keys_2=4",
// so one comparison covers names, values and order.
QString boundValuesText(const SqlBoundValues &values)
{
    QStringList entries;
    for (const TQueryParam &param : values.params())
        entries << param.name + u'=' + param.value.toString();
    return entries.join(u',');
}

} // namespace

TEST(WhereBuilderTest, AddsAConditionOnlyWhenTheRequestAsksAndBindsWhatItDoesNotReferToByName)
{
    struct Case
    {
        const char *name;
        std::function<bool(WhereBuilder &where)> build;
        const char *condition; ///< empty: nothing added
        // Stays empty where the condition refers to a request parameter by its own name, as in
        // B.BookingNo=:recNo; the builder then has nothing to bind itself.
        const char *values = "";
        // Matters only where the SQL differs between databases: a "starting with" comparison
        // becomes a like with '%' for Oracle.
        int databaseType = TDatabaseInfo::DBTypeInterbase;
    };
    // The minimum of addIntParam is inclusive: 5 passes a minimum of 5, and 0 passes 0 but not 1.
    // A null parameter adds nothing even where 0 is allowed. A cleared flag is not a missing one:
    // false asks for 'N', null asks for nothing. Items of a text list are upper-cased by the
    // builder before binding, while a single text is upper-cased in SQL.
    const Case cases[] = {
        {"key at the minimum", [](WhereBuilder &w) { return w.addIntParam("B.BookingNo", "recNo", 5); },
         "B.BookingNo=:recNo"},
        {"key below the minimum", [](WhereBuilder &w) { return w.addIntParam("B.BookingNo", "zeroNo", 1); }, ""},
        {"key of 0 allowed", [](WhereBuilder &w) { return w.addIntParam("BRANCHNO", "zeroNo", 0); }, "BRANCHNO=:zeroNo"},
        {"key not given", [](WhereBuilder &w) { return w.addIntParam("BRANCHNO", "nullNo", 0); }, ""},
        {"flag set", [](WhereBuilder &w) { return w.addYNParam("P.IsActive", "active"); }, "P.IsActive='Y'"},
        {"flag cleared", [](WhereBuilder &w) { return w.addYNParam("P.IsActive", "inactive"); }, "P.IsActive='N'"},
        {"flag not given", [](WhereBuilder &w) { return w.addYNParam("P.IsActive", "nullFlag"); }, ""},
        {"compare upper-cased", [](WhereBuilder &w) { return w.addParamCompare("UserID", "name", "=", true); },
         "UserID = Upper(:name)"},
        {"compare as given", [](WhereBuilder &w) { return w.addParamCompare("A.Code", "name", "<>", false); },
         "A.Code <> :name"},
        {"compare with an empty text", [](WhereBuilder &w) { return w.addParamCompare("UserID", "blank", "=", true); },
         ""},
        {"list of keys", [](WhereBuilder &w) { return w.addInList("GROUPNO", "keys"); }, "GROUPNO in (:keys_1,:keys_2)",
         "keys_1=3,keys_2=4"},
        {"list of one key", [](WhereBuilder &w) { return w.addInList("GROUPNO", "oneKey"); }, "GROUPNO=:oneKey_1",
         "oneKey_1=7"},
        {"empty list", [](WhereBuilder &w) { return w.addInList("GROUPNO", "blank"); }, ""},
        {"text equal without a mode parameter",
         [](WhereBuilder &w) { return w.addStringCompare("GROUPS", "name", {}); }, "Upper(GROUPS) = Upper(:name)"},
        {"text in the mode the request gives",
         [](WhereBuilder &w) { return w.addStringCompare("P.NameUpper", "name", "startMode", false, true, true); },
         "P.NameUpper starting with Upper(:name)"},
        {"the mode in the dialect of the database",
         [](WhereBuilder &w) { return w.addStringCompare("P.NameUpper", "name", "startMode", false, true, true); },
         "P.NameUpper like Upper(Upper(:name))||'%'", "", TDatabaseInfo::DBTypeOracle},
        {"text compare ignored by the request",
         [](WhereBuilder &w) { return w.addStringCompare("GROUPS", "name", "ignoreMode"); }, ""},
        {"a list of texts binds each item", [](WhereBuilder &w) { return w.addStringCompare("GROUPS", "names", {}); },
         "Upper(GROUPS) in (:Value_1,:Value_2)", "Value_1=AB,Value_2=CD"},
        {"blank needs no value",
         [](WhereBuilder &w) { return w.addStringCompareMode("GROUPS", "nullText", false, true, true, scmBlank); },
         "(GROUPS is NULL or GROUPS='')"},
        {"starting with nothing",
         [](WhereBuilder &w) { return w.addStringCompareMode("GROUPS", "nullText", false, true, true, 5); }, ""},
        {"mode 0", [](WhereBuilder &w) { return w.addStringCompareMode("GROUPS", "name", false, true, true, 0); }, ""},
        {"a written condition", [](WhereBuilder &w) { return w.add("AGENCY_LINKNO=:AGENCY_LINKNO"); },
         "AGENCY_LINKNO=:AGENCY_LINKNO"},
        {"an empty written condition", [](WhereBuilder &w) { return w.add({}); }, ""},
    };
    const Params request = whereRequest();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // A new builder for each case, so conditions do not pile up and the numbered names begin
        // at _1.
        WhereBuilder where;
        where.start(&request, c.databaseType);
        const bool added = c.build(where);
        const QString expected = QString::fromUtf8(c.condition);
        // The returned flag has to agree with the list of conditions, as callers may rely on it to
        // know whether a filter was applied.
        EXPECT_EQ(added, !expected.isEmpty());
        EXPECT_EQ(where.conditions(), expected.isEmpty() ? QStringList() : QStringList{expected});
        EXPECT_EQ(boundValuesText(where.values()), QString::fromUtf8(c.values));
    }
}

TEST(WhereBuilderTest, StartingAnewDropsTheConditionsAndValuesOfTheLastStatement)
{
    const Params request = whereRequest();
    WhereBuilder where;
    where.start(&request);
    where.addInList("GROUPNO", "keys");
    where.add("A=B");
    // Removes the last condition and hands it back, leaving the earlier one in place.
    EXPECT_EQ(where.takeLast(), "A=B");
    EXPECT_EQ(where.count(), 1);

    where.start(&request);
    EXPECT_EQ(where.count(), 0);
    // Values have to go along with their conditions; a leftover keys_1 would be bound to a
    // statement that has no such placeholder.
    EXPECT_TRUE(where.values().isEmpty());
    where.addInList("GROUPNO", "oneKey");
    EXPECT_EQ(boundValuesText(where.values()), "oneKey_1=7") << "the numbering starts again";
}

// Column names, parameter names and operators become part of the SQL text itself and cannot be
// bound like values, so anything but a plain name of at most two parts or a known comparison
// raises an exception.
TEST(WhereBuilderTest, RefusesTextsThatAreNoNamesAndRequestsItCannotRead)
{
    struct Case
    {
        const char *name;
        std::function<void(WhereBuilder &where)> build;
        const char *failure;
    };
    const Case cases[] = {
        {"column with a condition", [](WhereBuilder &w) { w.addIntParam("ID=1 or ID", "recNo", 1); },
         "WhereBuilder: Invalid column name: ID=1 or ID"},
        {"column of three parts", [](WhereBuilder &w) { w.addYNParam("A.B.C", "active"); },
         "WhereBuilder: Invalid column name: A.B.C"},
        {"parameter name with a blank", [](WhereBuilder &w) { w.addInList("GROUPNO", "keys x"); },
         "WhereBuilder: Invalid parameter name: keys x"},
        {"operator that is no comparison", [](WhereBuilder &w) { w.addParamCompare("UserID", "name", "= 1 or", true); },
         "WhereBuilder: Invalid comparison: = 1 or"},
        {"parameter the request lacks", [](WhereBuilder &w) { w.addIntParam("ID", "missing", 1); },
         "Parameter 'missing' not found"},
        {"a list item that is no number", [](WhereBuilder &w) { w.addInList("GROUPNO", "badKeys"); },
         "Invalid Int64 Format: x"},
    };
    const Params request = whereRequest();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        WhereBuilder where;
        where.start(&request);
        EXPECT_EQ(failureOf<Exception>([&] { c.build(where); }), QString::fromUtf8(c.failure));
        // A refused call leaves no condition behind, not even for "3,x", whose first item could be
        // read.
        EXPECT_EQ(where.count(), 0);
    }
    // Without start there is no request to look the parameter up in, so the call has to fail
    // rather than skip the condition.
    WhereBuilder unstarted;
    EXPECT_THROW(unstarted.addIntParam("ID", "recNo", 1), Exception) << "no request to read";
}

// Turns a comma-separated list of key columns into a condition in which each column is compared
// with a parameter of the same name.
TEST(WhereBuilderTest, KeyConditionAddsTheAgencyOnceAndRefusesNamesThatAreNoIdentifiers)
{
    struct Case
    {
        const char *name;
        const char *keys;
        bool addAgency;
        const char *where;
    };
    // When AGENCY_LINKNO is already listed it keeps its place and is not appended a second time,
    // even with addAgency set. Blanks and line breaks around the names are dropped, so a list may
    // run over several lines.
    const Case cases[] = {
        {"one key", "GROUPNO", false, "GROUPNO=:GROUPNO"},
        {"agency added", "GROUPNO", true, "GROUPNO=:GROUPNO and AGENCY_LINKNO=:AGENCY_LINKNO"},
        {"agency listed", "AGENCY_LINKNO, BANKNO", true, "AGENCY_LINKNO=:AGENCY_LINKNO and BANKNO=:BANKNO"},
        {"blanks and line breaks", " A ,\r\nB", false, "A=:A and B=:B"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(WhereBuilder::keyCondition(c.keys, c.addAgency), c.where);
    }
    // The text would otherwise appear unchanged in the condition and match every row.
    EXPECT_THROW(WhereBuilder::keyCondition("ID=1 or 1", false), Exception);
}

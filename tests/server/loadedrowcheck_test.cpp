/*
 * Checks how LoadedRowCheck rewrites an update so that it matches a row only while the row still
 * holds the values it was loaded with. A small delta supplies those loaded values, and a table of
 * statements gives for each one either the rewritten text or an empty string. The comparison is on
 * exact text, so spacing, brackets and parameter names belong to what is fixed here.
 */
#include "server/loadedrowcheck.h"

#include "data/dataset/dataset.h"
#include "data/dataset/fielddefs.h"

#include <gtest/gtest.h>

namespace loadedrowchecktest {

// The plain form the rewrite accepts. Several cases reuse it and alter one thing, such as a clause
// added at the end, so that this one thing is the reason for the refusal.
const QString GroupsUpdate =
    QStringLiteral("Update GROUPS set GROUPS=:GROUPS, GROUPTYPE_LINKNO=:GROUPTYPE_LINKNO where GROUPNO=:GROUPNO and "
                   "AGENCY_LINKNO=:AGENCY_LINKNO");

/// The delta of group 11, loaded as West of type 10 and renamed West 2.
void renamedGroup(DataSet &delta)
{
    FieldDefs defs;
    defs.add(QStringLiteral("GROUPNO"), ftLargeint);
    defs.add(QStringLiteral("GROUPS"), ftString, 40);
    defs.add(QStringLiteral("GROUPTYPE_LINKNO"), ftLargeint);
    DataSet rows;
    rows.setFieldDefs(defs);
    rows.createDataSet();
    rows.append();
    rows.fieldByName(QStringLiteral("GROUPNO")).setAsLargeInt(11);
    rows.fieldByName(QStringLiteral("GROUPS")).setAsString(QStringLiteral("West"));
    rows.fieldByName(QStringLiteral("GROUPTYPE_LINKNO")).setAsLargeInt(10);
    rows.post();
    // Makes the appended row the loaded state. Without it the edit below would belong to a newly
    // inserted row, and there would be no earlier value West to compare with.
    rows.mergeChangeLog();
    rows.edit();
    rows.fieldByName(QStringLiteral("GROUPS")).setAsString(QStringLiteral("West 2"));
    rows.post();
    delta.loadDelta(rows);
    // The delta is handed over standing on its first row, the changed group.
    delta.first();
}

} // namespace loadedrowchecktest

/*
 * The update a save runs with the loaded-row conditions in its own WHERE:
 * made only from an update whose parts it can tell apart, so that the
 * conditions bind to the whole of the update's own condition.
 */
TEST(LoadedRowCheckTest, AnUpdateTakesTheLoadedRowConditionsOnlyWhereItsWhereCanBeToldApart)
{
    using loadedrowchecktest::GroupsUpdate;
    DataSet delta;
    loadedrowchecktest::renamedGroup(delta);
    // GROUPTYPE_LINKNO was not changed in the delta, yet the first case expects a condition for it
    // too: the columns written decide, not the columns changed.
    const QStringList written{QStringLiteral("GROUPS"), QStringLiteral("GROUPTYPE_LINKNO")};
    const struct
    {
        const char *name;
        QString sql;
        QString table;
        QStringList written;
        // Empty means that no checked update is made from the statement. Where there is one, "is
        // not distinct from" is used because it also matches null with null, which "=" does not.
        // In the OR case the brackets matter because AND binds tighter: without them the
        // loaded-row condition would apply to GROUPNO=-1 alone.
        QString expected;
    } cases[] = {
        {"the generated update", GroupsUpdate, QStringLiteral("GROUPS"), written,
         QStringLiteral("Update GROUPS set GROUPS=:GROUPS, GROUPTYPE_LINKNO=:GROUPTYPE_LINKNO where (GROUPNO=:GROUPNO "
                        "and AGENCY_LINKNO=:AGENCY_LINKNO) and GROUPS is not distinct from :LOADED_GROUPS and "
                        "GROUPTYPE_LINKNO is not distinct from :LOADED_GROUPTYPE_LINKNO")},
        {"a condition with OR, kept whole",
         QStringLiteral("update GROUPS set GROUPS=:GROUPS where GROUPNO=:GROUPNO or GROUPNO=-1"),
         QStringLiteral("GROUPS"), {QStringLiteral("GROUPS")},
         QStringLiteral("update GROUPS set GROUPS=:GROUPS where (GROUPNO=:GROUPNO or GROUPNO=-1) and GROUPS is not "
                        "distinct from :LOADED_GROUPS")},
        {"a SET with an expression",
         QStringLiteral("update GROUPS set GROUPS=upper(:GROUPS) where GROUPNO=:GROUPNO"), QStringLiteral("GROUPS"),
         written, {}},
        {"a RETURNING", GroupsUpdate + QStringLiteral(" returning GROUPNO"), QStringLiteral("GROUPS"), written, {}},
        {"ROWS", GroupsUpdate + QStringLiteral(" rows 1"), QStringLiteral("GROUPS"), written, {}},
        {"another table", GroupsUpdate, QStringLiteral("BRANCHGROUPS"), written, {}},
        {"not an update", QStringLiteral("delete from GROUPS where GROUPNO=:GROUPNO"), QStringLiteral("GROUPS"),
         written, {}},
        {"nothing to compare", GroupsUpdate, QStringLiteral("GROUPS"), {QStringLiteral("GROUPNO")}, {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // The key columns are passed separately and get no loaded-row condition. That is why the
        // last case, which writes GROUPNO alone, has nothing left to compare and expects an empty
        // result.
        EXPECT_EQ(LoadedRowCheck::checkedUpdate(c.sql, c.table, QStringLiteral("GROUPNO,AGENCY_LINKNO"), c.written,
                                                delta),
                  c.expected);
    }
}

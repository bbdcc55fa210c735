/*
 * Checks when GeneratedWriteTexts makes its insert and update texts anew and when it keeps those
 * it has. A table of changes drives one loop: a fresh set of CLIENT definitions is refreshed,
 * refreshed again unchanged, altered in one property and refreshed once more. refresh answers true
 * when it made the texts and false when it kept them, and a fragment looked up in the texts shows
 * that they fit the changed definitions.
 */
#include "server/writestatements.h"

#include "data/velorfielddefs.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

// Built anew for each row of the table, so a change made by one row does not reach the next. The
// order of the fields matters: at(2) in the changes is CITY, after CLIENTNO at 0 and NAME at 1.
std::unique_ptr<TVelorFieldDefs> clientDefs()
{
    auto defs = std::make_unique<TVelorFieldDefs>();
    defs->SetTableName(QStringLiteral("CLIENT"));
    defs->SetFlags(TVelorDatasetFlagsSet(tdfInsert | tdfUpdate | tdfDelete));
    defs->Add(QStringLiteral("CLIENTNO"), ftLargeint, tffPKField);
    defs->AddString(QStringLiteral("NAME"), 40);
    defs->AddString(QStringLiteral("CITY"), 30);
    return defs;
}

struct ShapeChange
{
    const char *what;
    std::function<void(TVelorFieldDefs &)> change;
    const char *insertHas; // in the insert made after the change; empty when the insert is not asked for
    const char *updateHas;
};

} // namespace

TEST(GeneratedWriteTexts, texts_are_made_once_and_again_after_any_change_of_the_definitions_shape)
{
    const ShapeChange changes[] = {
        {"a field added", [](TVelorFieldDefs &d) { d.AddString(QStringLiteral("ZIP"), 10); }, "ZIP", "ZIP=:ZIP"},
        {"a field's column", [](TVelorFieldDefs &d) { d.at(2).SetDBFieldName(QStringLiteral("TOWN")); }, "NAME",
         "NAME=:NAME"},
        {"a field's flags", [](TVelorFieldDefs &d) { d.at(2).SetFlags(tffInsertOnly); }, "CITY", "NAME=:NAME"},
        {"a field's type", [](TVelorFieldDefs &d) { d.at(2).SetDataType(ftInteger); }, "CITY", "CITY=:CITY"},
        {"the table", [](TVelorFieldDefs &d) { d.SetTableName(QStringLiteral("CUSTOMER")); }, "Insert Into CUSTOMER",
         "CUSTOMER"},
        {"the update's condition", [](TVelorFieldDefs &d) { d.SetUpdateAppendWhereSQL(QStringLiteral("ISACTIVE = 'Y'")); },
         "CITY", "ISACTIVE = 'Y'"},
        {"the table's flags", [](TVelorFieldDefs &d) { d.SetFlags(TVelorDatasetFlagsSet(tdfUpdate)); }, "", "CITY"},
        {"a field's name", [](TVelorFieldDefs &d) { d.at(2).SetName(QStringLiteral("TOWN")); }, "TOWN", "TOWN=:TOWN"},
        {"a field's alias", [](TVelorFieldDefs &d) { d.at(2).SetTableAlias(QStringLiteral("C")); }, "CITY", "CITY"},
        {"the table's alias", [](TVelorFieldDefs &d) { d.SetTableAlias(QStringLiteral("C")); }, "CITY", "CITY"},
        {"the update's own condition", [](TVelorFieldDefs &d) { d.SetUpdateWhereSQL(QStringLiteral("CLIENTNO = :CLIENTNO")); },
         "CITY", "where CLIENTNO = :CLIENTNO"},
    };
    for (const ShapeChange &change : changes) {
        SCOPED_TRACE(change.what);
        std::unique_ptr<TVelorFieldDefs> defs = clientDefs();
        GeneratedWriteTexts texts;
        EXPECT_TRUE(texts.refresh(*defs, QStringLiteral("Test")));
        EXPECT_FALSE(texts.refresh(*defs, QStringLiteral("Test")));
        // Definitions made alike elsewhere have the same shape.
        EXPECT_FALSE(texts.refresh(*clientDefs(), QStringLiteral("Test")));
        // The look at the twin must not have disturbed what texts remembers: the first definitions
        // still count as unchanged.
        EXPECT_FALSE(texts.refresh(*defs, QStringLiteral("Test")));

        // Found unchanged just now: the change itself must tell.
        change.change(*defs);
        EXPECT_TRUE(texts.refresh(*defs, QStringLiteral("Test")));
        // An empty insertHas marks the row that leaves the table with tdfUpdate alone; its insert
        // text must then be empty, not one left from before the change.
        if (*change.insertHas)
            EXPECT_TRUE(texts.insert().contains(QLatin1String(change.insertHas))) << texts.insert().toStdString();
        else
            EXPECT_TRUE(texts.insert().isEmpty());
        EXPECT_TRUE(texts.update().contains(QLatin1String(change.updateHas))) << texts.update().toStdString();
        EXPECT_FALSE(texts.refresh(*defs, QStringLiteral("Test")));
    }
}

/*
 * Checks the look-up module, whose categories each carry their items as a nested dataset. One test
 * compares the columns it declares with those of the created tables, for both levels. The other
 * loads seeded rows of two agencies and walks the categories, opening the nested items of each in
 * turn.
 */
#include "features/reference/server/tdmserverlookupitem.h"

#include "data/dataset/dataset.h"
#include "data/dataset/field.h"

#include "server/sessiontestfixture.h"

#include <QSet>

namespace {

// Leaves out definitions with children, since a nested dataset is no column of its parent's table.
// Names are put in upper case to match the database's, so "Description" becomes "DESCRIPTION".
QSet<QString> declaredColumns(const TVelorFieldDefs &defs)
{
    QSet<QString> names;
    for (int i = 0; i < defs.count(); ++i) {
        if (!defs.at(i).ChildDefs())
            names.insert(defs.at(i).Name().toUpper());
    }
    return names;
}

} // namespace

class TdmServerLookupItemTest : public SessionTestFixture
{
};

TEST_F(TdmServerLookupItemTest, TheDeclaredColumnsAreThoseOfTheCreatedTables)
{
    TdmServerLookupItem module;
    // The definitions are built without a session; only the load below needs one.
    module.BuildVelorFieldDefs();
    const TVelorFieldDefs &categories = module.VelorFieldDefs();
    const TVelorFieldDef *nested = categories.FindField(QStringLiteral("KSPLookupItem"));
    // Both pointers are followed when the cases are built, so a missing one has to end the test
    // here.
    ASSERT_NE(nested, nullptr);
    ASSERT_NE(nested->ChildDefs(), nullptr);
    struct Case
    {
        const char *table;
        const TVelorFieldDefs &defs;
    };
    // The cases hold references into the module's own definitions, so the module must stay alive
    // through the loop.
    const Case cases[] = {{"KSPLOOKUPCAT", categories}, {"KSPLOOKUPITEM", *nested->ChildDefs()}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.table);
        const QStringList created = columns(QString::fromLatin1(c.table)).keys();
        // Compared as sets: the order of the columns doesn't matter, but one missing or extra on
        // either side fails.
        EXPECT_EQ(declaredColumns(c.defs), QSet<QString>(created.begin(), created.end()));
    }
}

// Categories and items are inserted with the higher key first, while the expected text has the
// lower first, so the load must sort both levels. Category 6 exists in both agencies: item 63 has
// the right category number but belongs to agency 2 and must not appear under 'Prefixes'.
TEST_F(TdmServerLookupItemTest, ALoadNestsEachCategorysItemsAndLeavesOtherAgenciesOut)
{
    run("insert into KSPLOOKUPCAT (KSPLOOKUPCATNO, DESCRIPTION, MAXLEN, ISFREEFLOW, AGENCY_LINKNO) "
        "values (9, 'Positions', 20, 'N', 1)");
    run("insert into KSPLOOKUPCAT (KSPLOOKUPCATNO, DESCRIPTION, MAXLEN, ISFREEFLOW, AGENCY_LINKNO) "
        "values (6, 'Prefixes', 10, 'Y', 1)");
    run("insert into KSPLOOKUPCAT (KSPLOOKUPCATNO, DESCRIPTION, MAXLEN, ISFREEFLOW, AGENCY_LINKNO) "
        "values (6, 'Anreden', 10, 'Y', 2)");
    run("insert into KSPLOOKUPITEM (KSPLOOKUPITEMNO, KSPLOOKUPCAT_LINKNO, ITEMVALUE, AGENCY_LINKNO) "
        "values (62, 6, 'Dr', 1)");
    run("insert into KSPLOOKUPITEM (KSPLOOKUPITEMNO, KSPLOOKUPCAT_LINKNO, ITEMVALUE, AGENCY_LINKNO) "
        "values (61, 6, 'Mr', 1)");
    run("insert into KSPLOOKUPITEM (KSPLOOKUPITEMNO, KSPLOOKUPCAT_LINKNO, ITEMVALUE, AGENCY_LINKNO) "
        "values (63, 6, 'Herr', 2)");
    auto session = makeSession(1);
    TdmServerLookupItem module;
    module.SetDatabaseDM(session.get());

    // A reference to data that the module holds, so the module must outlive its use.
    DataSet &categories = module.GetData();

    QStringList seen;
    for (categories.first(); !categories.eof(); categories.next()) {
        DataSet items;
        // Binds to the nested field of the current category, which is why a new dataset is made
        // for each row.
        items.setDataSetField(&categories.fieldByName(QStringLiteral("KSPLookupItem")));
        QStringList texts;
        for (items.first(); !items.eof(); items.next())
            texts << items.fieldByName(QStringLiteral("KSPLookupItemNo")).asString() + u'='
                    + items.fieldByName(QStringLiteral("ItemValue")).asString();
        seen << categories.fieldByName(QStringLiteral("Description")).asString() + u':' + texts.join(u',');
    }
    // Category 9 has no items; it must still be listed, with nothing after its colon.
    EXPECT_EQ(seen, (QStringList{QStringLiteral("Prefixes:61=Mr,62=Dr"), QStringLiteral("Positions:")}));
}

/*
 * Compares the field lists that client modules build in code with the declared tables they stand
 * for. The first test has start-up register the builders, calls each one and gathers all
 * differences into one list, so a single run names them all. The second changes one field at a
 * time in a known structure and requires the same comparison to report exactly that change, which
 * shows that an empty result in the first test means something.
 */
#include "client/mirroredstructures.h"
#include "data/declaredtablecheck.h"
#include "data/tabledeclaration.h"
#include "features/accounting/client/tdmselectinvoiceclient.h"
#include "shell/featureregistration.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

/// Every difference of `structure` and its nested structures from the table it names.
QStringList differencesOf(const QString &name, const MirroredStructure &structure)
{
    // A missing table counts as a difference of its own, and returning here keeps the null pointer
    // from being dereferenced below.
    if (!structure.table)
        return {name + QStringLiteral(": names no declared table")};
    QStringList differences;
    for (const QString &difference : declaredFieldDifferences(structure.fields, *structure.table))
        differences << name + QStringLiteral(": ") + difference;
    return differences;
}

} // namespace

// The structures are the ones the program's own start-up registers.
TEST(MirroredStructuresTest, EveryStructureAClientModuleBuildsMatchesTheTableItMirrors)
{
    RegisterFeatureClients();
    const auto builders = MirroredStructures::all();
    // With no builders the loop would compare nothing and the test would pass.
    ASSERT_FALSE(builders.empty());
    QStringList differences;
    QStringList names;
    for (const auto &[name, build] : builders) {
        names << name;
        differences << differencesOf(name, build());
    }
    // One structure known to be registered must be among the names, so a list that lacks it is
    // noticed too.
    EXPECT_TRUE(names.contains(QStringLiteral("TdmSelectInvoiceClient::AgentStructure")))
        << names.join(u' ').toStdString();
    EXPECT_EQ(differences, QStringList());
}

TEST(MirroredStructuresTest, APlantedDifferenceInAClientStructureIsNamed)
{
    // `plant` makes one change, and `named` is how the message must begin. Cutting REMARKS to 30,
    // for instance, must give "declared text of 50 characters, the field holds 30".
    struct Case
    {
        const char *name;
        std::function<void(FieldDefs &)> plant;
        const char *named;
    };
    // Returns a reference into the list, so an assignment through it changes the structure under
    // test. The name has to exist, as the index is used unchecked.
    const auto field = [](FieldDefs &defs, const char *name) -> FieldDef & {
        return defs.at(defs.indexOf(QString::fromLatin1(name)));
    };
    const Case cases[] = {
        {"money through a double", [&](FieldDefs &defs) { field(defs, "AMOUNT").type = ftFloat; },
         "AGENTBKG.Amount: money through a floating-point field"},
        {"money in another unit",
         [&](FieldDefs &defs) { field(defs, "AMOUNT").moneyUnit = MoneyUnit::TenThousandths; },
         "AGENTBKG.Amount: money in another unit"},
        {"a 32-bit key", [&](FieldDefs &defs) { field(defs, "AGENTBKGNO").type = ftInteger; },
         "AGENTBKG.AgentBkgNo: a key or link field narrower than 64 bits"},
        {"a shorter text", [&](FieldDefs &defs) { field(defs, "REMARKS").size = 30; },
         "AGENTBKG.Remarks: declared text of 50 characters, the field holds 30"},
        {"a date as text", [&](FieldDefs &defs) { field(defs, "DATEPAID").type = ftString; },
         "AGENTBKG.DatePaid: declared a date"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Built anew for each case, so changes do not add up; the next line proves that it starts
        // without differences.
        MirroredStructure agents = TdmSelectInvoiceClient::AgentStructure();
        ASSERT_EQ(differencesOf(QStringLiteral("agents"), agents), QStringList());
        c.plant(agents.fields);
        const QStringList differences = declaredFieldDifferences(agents.fields, *agents.table);
        // Exactly one: a change must not set off a second rule as well.
        ASSERT_EQ(differences.size(), 1) << differences.join(u'\n').toStdString();
        EXPECT_TRUE(differences.first().startsWith(QLatin1String(c.named))) << differences.first().toStdString();
    }
}

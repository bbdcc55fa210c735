/*
 * Compares the fields that the served modules build in code with the declarations of the tables
 * behind them. The first test builds the field definitions of each module, walks them with their
 * nested tables and gathers the differences wherever a declaration is found. The second proves
 * that the comparison notices something: it starts from matching fields, plants one difference and
 * expects exactly that one to be named.
 */
#include "appserver/servedfeatures.h"
#include "data/declaredtablecheck.h"
#include "data/velorfielddefs.h"
#include "declaredtablelist.h"
#include "server/serverregistry.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// Finds the declaration behind a set of fields: the one attached to it if there is one, otherwise
// a table of the same name in any letter case. Null means no declared table matches, and the
// caller then skips that set.
const TableDecl *declarationOf(const TVelorFieldDefs &defs)
{
    if (defs.DeclaredTable())
        return defs.DeclaredTable();
    for (const TableDecl *table : declaredTables()) {
        if (defs.TableName().compare(table->tableName(), Qt::CaseInsensitive) == 0)
            return table;
    }
    return nullptr;
}

/// Every table of `defs` and its nested tables, each with where it was found.
void forEachTable(const TVelorFieldDefs &defs, const QString &where,
                  const std::function<void(const TVelorFieldDefs &, const QString &)> &visit)
{
    // The parent is visited before its children. The path grows by a slash and the field's name at
    // each level, so a difference deep inside can be traced back to its module.
    visit(defs, where);
    for (int i = 0; i < defs.count(); ++i) {
        // A field without a nested table has no child definitions and ends the descent here.
        if (const TVelorFieldDefs *child = defs.at(i).ChildDefs())
            forEachTable(*child, where + u'/' + defs.at(i).Name(), visit);
    }
}

} // namespace

TEST(ModuleFieldsTest, EveryServedModulesFieldsMatchTheDeclarationsOfTheTablesTheyUse)
{
    QStringList differences;
    QStringList unbuilt;
    // Counts the tables really compared, since a run that matched no declaration would otherwise
    // pass with empty lists.
    int compared = 0;
    for (const ServedModule &served : servedFeatures().modules()) {
        std::unique_ptr<TdmBaseDataSnap> module = served.create();
        try {
            // The definitions are read below, so they have to be built first. A module that throws
            // is noted by name and skipped, so the others are still compared.
            module->BuildVelorFieldDefs();
        } catch (const std::exception &error) {
            unbuilt << served.className + QStringLiteral(": ") + QString::fromUtf8(error.what());
            continue;
        }
        forEachTable(module->VelorFieldDefs(), served.className, [&](const TVelorFieldDefs &defs, const QString &where) {
            if (const TableDecl *table = declarationOf(defs)) {
                ++compared;
                for (const QString &difference : declaredFieldDifferences(defs, *table))
                    differences << where + QStringLiteral(": ") + difference;
            }
        });
    }
    EXPECT_GT(compared, 0);
    EXPECT_EQ(unbuilt, QStringList());
    EXPECT_EQ(differences, QStringList());
}

TEST(ModuleFieldsTest, APlantedDifferenceFromTheDeclarationIsNamed)
{
    struct Case
    {
        const char *name;
        std::function<void(TVelorFieldDefs &)> plant;
        // The expected beginning of the message; more text may follow it.
        const char *named;
    };
    const Case cases[] = {
        {"money through a double",
         [](TVelorFieldDefs &defs) { defs.FindField(QStringLiteral("CardLimit"))->SetDataType(ftFloat); },
         "CC.CardLimit: money through a floating-point field"},
        {"money in hundredths",
         [](TVelorFieldDefs &defs) { defs.FindField(QStringLiteral("CardLimit"))->setMoneyUnit(MoneyUnit::Cents); },
         "CC.CardLimit: money in another unit"},
        {"a 32-bit link",
         [](TVelorFieldDefs &defs) { defs.FindField(QStringLiteral("CardType_LinkNo"))->SetDataType(ftInteger); },
         "CC.CardType_LinkNo: a key or link field narrower than 64 bits"},
        {"a text of another size",
         [](TVelorFieldDefs &defs) { defs.FindField(QStringLiteral("NameOnAcct"))->SetSize(30); },
         "CC.NameOnAcct: declared text of 40 characters, the field holds 30"},
        {"a date as text",
         [](TVelorFieldDefs &defs) { defs.FindField(QStringLiteral("ExpDate"))->SetDataType(ftString); },
         "CC.ExpDate: declared a date"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Fresh definitions for each case, so the planted differences do not add up.
        TVelorFieldDefs defs;
        addDeclaredFields(defs, ProfilesTables::Card);
        // The fields must match before planting; only then does a difference found afterwards come
        // from the plant.
        ASSERT_EQ(declaredFieldDifferences(defs, ProfilesTables::Card), QStringList());
        c.plant(defs);
        const QStringList differences = declaredFieldDifferences(defs, ProfilesTables::Card);
        // One planted fault must give one message. For example, NameOnAcct cut to 30 against the
        // declared 40 may be reported for its size and for nothing else.
        ASSERT_EQ(differences.size(), 1) << differences.join(u'\n').toStdString();
        EXPECT_TRUE(differences.first().startsWith(QLatin1String(c.named))) << differences.first().toStdString();
    }
}

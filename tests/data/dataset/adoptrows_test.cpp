/*
 * Exercises handing a separately built set of rows to an open DataSet. The helpers build column
 * definitions and fill a LoadedRows directly through its Table, and the tests move the result into
 * adoptRows, which demands a matching structure, or adoptStructureAndRows, which replaces the
 * structure too.
 */
#include "data/dataset/dataseterror.h"
#include "data/dataset/loadedrows.h"
#include "data/dataset/table.h"
#include "datasettesthelpers.h"

#include <gtest/gtest.h>

using namespace DataSetTest;

namespace {

FieldDefs peopleDefs(int nameSize = 20)
{
    FieldDefs defs;
    defs.add("id", ftLargeint);
    defs.add("name", ftString, nameSize);
    defs.add("amount", ftCurrency);
    return defs;
}

// Ids become rows in the order given, so 3, 2 yields P3 then P2. The amount column is left unset.
LoadedRows loadedPeople(const FieldDefs &defs, std::initializer_list<qint64> ids)
{
    LoadedRows rows(defs);
    Table &table = rows.rows();
    for (qint64 id : ids) {
        // Unmodified rows are what lets the change count be 0 after adoption.
        const quint32 slot = table.allocate(RowState::Unmodified);
        table.append(slot);
        table.setWhole(slot, 0, id);
        table.setValue(slot, 1, QVariant(QStringLiteral("P%1").arg(id)));
    }
    return rows;
}

} // namespace

TEST(AdoptRows, takes_loaded_rows_as_a_reload_with_one_notice_and_an_empty_change_log)
{
    DataSet people;
    createPeople(people);
    appendPerson(people, 1, "Edited");
    people.setIndexFieldNames("ID");
    DataSet clone;
    clone.cloneCursor(people, true);
    RecordingObserver observer;
    // Observer and handler are attached after the setup edits, so they record only what adoptRows
    // triggers.
    people.addObserver(&observer);
    int opened = 0;
    people.setAfterOpen([&opened](DataSet &) { ++opened; });

    // Ids go in descending, so reading back 2, 3 shows the index ordering them rather than load
    // order.
    people.adoptRows(loadedPeople(peopleDefs(), {3, 2}));

    EXPECT_EQ(observer.notices, QStringList{"data"});
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(people.changeCount(), 0);
    EXPECT_EQ(column(people, "ID"), (QStringList{"2", "3"})) << "the index stays";
    EXPECT_FALSE(clone.isActive());
}

TEST(AdoptRows, refuses_rows_of_another_structure_and_keeps_its_own)
{
    DataSet people;
    createPeople(people);
    appendPerson(people, 1, "Kept");
    FieldDefs nested = peopleDefs();
    nested.add("CHILDREN", ftDataSet).childDefs->add("X", ftInteger);

    const struct
    {
        const char *name;
        FieldDefs defs;
    } mismatches[] = {
        {"a longer text column", peopleDefs(30)},
        {"amounts kept in another unit", [] {
             FieldDefs defs = peopleDefs();
             defs.at(2).moneyUnit = MoneyUnit::Cents;
             return defs;
         }()},
        {"a column more", nested},
        {"a column less", [] {
             FieldDefs defs;
             defs.add("ID", ftLargeint);
             defs.add("NAME", ftString, 20);
             return defs;
         }()},
    };
    for (const auto &mismatch : mismatches) {
        SCOPED_TRACE(mismatch.name);
        // These LoadedRows hold no rows, so the structure alone must cause the refusal.
        EXPECT_THROW(people.adoptRows(LoadedRows(mismatch.defs)), DataSetError);
        EXPECT_EQ(column(people, "NAME"), QStringList{"Kept"});
    }

    // Taking the structure along is the way to load another shape.
    people.adoptStructureAndRows(loadedPeople(peopleDefs(30), {5}));
    EXPECT_EQ(people.fieldByName("NAME").size(), 30);
    EXPECT_EQ(column(people, "ID"), QStringList{"5"});

    LoadedRows spent = loadedPeople(peopleDefs(30), {6});
    // The width of 30 matches the structure just adopted, so the second call throws because the
    // rows were already moved out, not over a mismatch.
    people.adoptRows(std::move(spent));
    EXPECT_THROW(people.adoptRows(std::move(spent)), DataSetError);
}

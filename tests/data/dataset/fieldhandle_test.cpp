/*
 * Tests finding fields by name without regard to case, and reading them through a FieldHandle. A
 * handle is taken once from a cursor and then follows that cursor's current row through moves,
 * edits, filters and reloads. It also reads by row position, singly or through values(), which
 * covers the rows shown. Errors arise when the cursor is closed, a position is out of range or the
 * column type does not suit.
 */
#include "data/dataset/datasetcopy.h"
#include "data/dataset/dataseterror.h"
#include "data/dataset/fieldhandle.h"
#include "datasettesthelpers.h"

#include <gtest/gtest.h>

using namespace DataSetTest;

TEST(FieldByName, ignores_case_as_string_comparison_does_beyond_ascii)
{
    FieldDefs defs;
    // A field's column is its position in this list, from 0; the cases below refer to it.
    for (const char16_t *name : {u"ID", u"Prénom", u"STRASSE", u"ΣΟΦΙΑΣ", u"KEY", u"\U00010400X", u"A@B[", u"CUSTOMER_ACCOUNT_NO",
                                 u"ABCDKELVIN"})
        defs.add(QString::fromUtf16(name), ftString, 10);
    DataSet rows;
    rows.setFieldDefs(defs);
    rows.createDataSet();

    const struct
    {
        const char16_t *name;
        int column; // -1: no such field
    } cases[] = {
        {u"id", 0},
        {u"PRÉNOM", 1},
        {u"prénom", 1},
        {u"Strasse", 2},
        {u"straße", -1}, // ß is not "ss" to a character-by-character comparison
        {u"σοφιας", 3},  // both sigmas fold to the same letter
        {u"\u212Aey", 4}, // the Kelvin sign folds to k
        {u"\U00010428x", 5},
        {u"ID ", -1},
        {u"a@b[", 6},
        {u"A`B{", -1}, // these differ from @ and [ in the bit that tells the case of a letter
        {u"customer_account_no", 7},
        {u"CUSTOMER_ACCOUNT_N", -1},
        {u"abcd\u212Aelvin", 8},
        {u"", -1},
    };
    for (const auto &c : cases) {
        const QString name = QString::fromUtf16(c.name);
        SCOPED_TRACE(name.toStdString());
        const Field *found = rows.findField(name);
        EXPECT_EQ(found ? found->column() : -1, c.column);
        if (found) {
            // A hit must also be equal by Qt's own case-insensitive comparison, so the lookup
            // cannot accept a name that Qt would tell apart.
            EXPECT_EQ(name.compare(found->fieldName(), Qt::CaseInsensitive), 0);
        }
    }
}

TEST(FieldHandle, reads_the_current_row_across_moves_edits_and_filters)
{
    DataSet people;
    createPeople(people);
    for (int id = 1; id <= 3; ++id)
        appendPerson(people, id, QStringLiteral("P%1").arg(id));
    const FieldHandle id = people.fieldHandle("id");
    const FieldHandle amount = people.fieldHandle("AMOUNT");

    people.first();
    EXPECT_EQ(id.asLargeInt(), 1);
    people.next();
    EXPECT_EQ(id.asLargeInt(), 2);
    people.edit();
    id.field().setAsLargeInt(20);
    amount.field().setAsCurrency(Currency::fromString("1.5"));
    // During an edit the handle reads the unposted values, not the stored row; after cancel() it
    // reads 1 row back as stored, ID 2 and a NULL amount.
    EXPECT_EQ(id.asLargeInt(), 20);
    EXPECT_EQ(amount.asCurrency(), Currency::fromString("1.5"));
    people.cancel();
    EXPECT_EQ(id.asLargeInt(), 2);
    EXPECT_TRUE(amount.isNull());
    people.append();
    EXPECT_TRUE(id.isNull());
    id.field().setAsLargeInt(4);
    EXPECT_EQ(id.asLargeInt(), 4);
    people.post();

    // Rows 3 and 4 pass the filter. Positions count the rows shown, from 0, so position 1 is ID 4
    // and position 2 is out of range although the dataset holds four rows.
    people.setFilter("ID > 2");
    people.setFiltered(true);
    EXPECT_EQ(id.asLargeInt(), 3);
    EXPECT_EQ(people.recordCount(), 2);
    EXPECT_EQ(id.asLargeIntAt(1), 4);
    const FieldHandle::Values values = id.values();
    ASSERT_EQ(values.count(), 2);
    EXPECT_EQ(values.asLargeInt(0) + values.asLargeInt(1), 7);
    EXPECT_THROW(id.asLargeIntAt(2), DataSetError);
    // NAME is a text column, and values() refuses it.
    EXPECT_THROW(people.fieldHandle("NAME").values(), DataSetError);
}

TEST(FieldHandle, belongs_to_its_cursor_and_finds_its_field_again_after_a_reload)
{
    DataSet people;
    createPeople(people);
    appendPerson(people, 1, "A");
    appendPerson(people, 2, "B");
    people.first();
    DataSet clone;
    clone.cloneCursor(people, true);
    const FieldHandle own = people.fieldHandle("ID");
    const FieldHandle cloned = clone.fieldHandle("ID");
    // Moving the clone leaves the first handle on row 1: a handle follows the cursor it was taken
    // from, even where two cursors share rows.
    clone.last();
    EXPECT_EQ(own.asLargeInt(), 1);
    EXPECT_EQ(cloned.asLargeInt(), 2);

    // A reload with ID in another column: the handle finds it by name.
    FieldDefs defs;
    defs.add("NAME", ftString, 20);
    defs.add("ID", ftLargeint);
    DataSet other;
    other.setFieldDefs(defs);
    other.createDataSet();
    other.append();
    other.fieldByName("ID").setAsLargeInt(9);
    other.post();
    // Replaces structure and rows of people. ID moves from column 0 to column 1, so a handle that
    // kept the old column number would read NAME.
    CopyToClientDataset(other, people);
    EXPECT_EQ(own.asLargeInt(), 9);
    EXPECT_EQ(own.field().column(), 1);
    EXPECT_THROW(cloned.asLargeInt(), DataSetError) << "the reload closed the clone";
    people.close();
    EXPECT_THROW(own.asLargeInt(), DataSetError);
}

TEST(FieldHandle, of_a_nested_cursor_follows_the_parent_row)
{
    Rescard card;
    card.addReservation(1);
    card.addReservation(2);
    const FieldHandle reservationNo = card.reservations.fieldHandle("RESERVATIONNO");
    const FieldHandle providerNo = card.providers.fieldHandle("PROVIDERNO");
    card.reservations.first();
    // The provider goes under the reservation the parent cursor stands on, so the cursor is placed
    // first: 10 belongs to reservation 1 and 20 to reservation 2.
    card.addProvider(10, "First");
    card.reservations.last();
    card.addProvider(20, "Second");
    card.reservations.first();
    EXPECT_EQ(reservationNo.asLargeInt(), 1);
    EXPECT_EQ(providerNo.asLargeInt(), 10);
    // Moving the parent alone is enough to change what the provider handle reads.
    card.reservations.next();
    EXPECT_EQ(providerNo.asLargeInt(), 20);
}

TEST(FieldHandle, values_follow_the_shown_order_and_read_cleared_cells_as_zero)
{
    DataSet people;
    createPeople(people);
    for (int id = 1; id <= 4; ++id)
        appendPerson(people, id, QStringLiteral("P%1").arg(id));
    const FieldHandle id = people.fieldHandle("ID");
    // Maps NULL to -1, because asLargeInt() reads a cleared cell as 0 and could not tell it from a
    // stored zero. values() is taken anew on each call, so it reflects the rows as they are by
    // then.
    const auto shown = [&] {
        const FieldHandle::Values values = id.values();
        std::vector<qint64> read;
        for (int row = 0; row < values.count(); ++row)
            read.push_back(values.isNull(row) ? -1 : values.asLargeInt(row));
        return read;
    };
    EXPECT_EQ(shown(), (std::vector<qint64>{1, 2, 3, 4}));

    people.first(); // a row removed from the middle: positions and slots part
    people.deleteRow();
    people.last();
    people.edit();
    // Clears ID 4 on the last row, which leaves 2, 3 and a NULL.
    id.field().clear();
    people.post();
    EXPECT_EQ(shown(), (std::vector<qint64>{2, 3, -1}));
    const FieldHandle::Values values = id.values();
    EXPECT_EQ(values.asLargeInt(2), 0);

    people.insert(); // a row placed before others
    id.field().setAsLargeInt(9);
    people.post();
    std::vector<qint64> read = shown();
    // After sorting, the -1 of the cleared cell comes first, then 2, 3 and 9; the place of the new
    // row is not compared.
    std::sort(read.begin(), read.end());
    EXPECT_EQ(read, (std::vector<qint64>{-1, 2, 3, 9}));
}

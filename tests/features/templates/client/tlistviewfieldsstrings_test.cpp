/*
 * Checks a list of list-view fields that is kept as text lines of the form
 * table;field;caption;width;flag. The tests fill such a list with Add and Insert, ask it for
 * names, captions and widths per table, and then let UpdateAsSelected reorder and re-flag the
 * lines of one table. The query and update tests share a sample list whose near-duplicates and
 * blank line show how names are matched and what an update may move.
 */
#include "features/templates/client/sections/tlistviewfieldsstrings.h"

#include "platform/exception.h"

#include <gtest/gtest.h>

namespace {

// Returns a new list on each call, so a test may change its own and still compare it with an
// untouched one.
TListViewFieldsStrings travelersAndCards()
{
    TListViewFieldsStrings fields;
    fields.Add(QStringLiteral("Passengers"), QStringLiteral("NAME"), QStringLiteral("Name"), 130, true);
    fields.Add(QStringLiteral("Passengers"), QStringLiteral("SALUTATION"), QStringLiteral("Salutation"), 80, true);
    fields.Add(QStringLiteral("Passengers"), QStringLiteral("LASTNAME"), QStringLiteral("Last Name"), 90, true);
    // A line without any parts: the queries must not report a table name for it, and an update of
    // Passengers must leave it behind that table's lines.
    fields.Lines.append(QStringLiteral("  "));
    fields.Add(QStringLiteral("Cards"), QStringLiteral("CCNO"), QStringLiteral("CCNo"), 20, false);
    // Differs from the field name above in case only. The two count as one field, under the first
    // spelling, while their captions CCNo and Number remain two.
    fields.Add(QStringLiteral("Cards"), QStringLiteral("ccno"), QStringLiteral("Number"), 30, false);
    fields.Add(QStringLiteral("Cards"), QStringLiteral("EXPIRY"), QStringLiteral("CCNo"), 40, true);
    return fields;
}

} // namespace

TEST(ListViewFields, lines_are_written_with_a_width_of_at_least_zero_and_a_y_or_n_flag)
{
    TListViewFieldsStrings fields;
    fields.Add(QStringLiteral("Cards"), QStringLiteral("CCNO"), QStringLiteral("CCNo"), -5, false);
    fields.Insert(0, QStringLiteral("Passengers"), QStringLiteral("NAME"), QStringLiteral("Name"), 160, true);
    EXPECT_EQ(fields.Lines, (QStringList{QStringLiteral("Passengers;NAME;Name;160;Y"), QStringLiteral("Cards;CCNO;CCNo;0;N")}));
}

TEST(ListViewFields, queries_take_each_name_once_in_line_order)
{
    const TListViewFieldsStrings fields = travelersAndCards();
    EXPECT_EQ(fields.GetTableNames(), (QStringList{QStringLiteral("Passengers"), QStringLiteral("Cards")}));
    EXPECT_EQ(fields.GetAllFieldNamesForTableName(QStringLiteral("Cards")),
              (QStringList{QStringLiteral("CCNO"), QStringLiteral("EXPIRY")}));
    EXPECT_EQ(fields.GetNonSelectedFieldNamesForTableName(QStringLiteral("Cards")), QStringList{QStringLiteral("CCNO")});
    // EXPIRY is a shown field of Cards, yet nothing is found here: table names are matched with
    // their case, unlike field names.
    EXPECT_EQ(fields.GetSelectedFieldNamesForTableName(QStringLiteral("cards")), QStringList());

    QStringList names;
    QStringList widths;
    fields.GetSelectedFieldNamesAndWidthsForTableName(QStringLiteral("Passengers"), names, widths);
    EXPECT_EQ(names, (QStringList{QStringLiteral("NAME"), QStringLiteral("SALUTATION"), QStringLiteral("LASTNAME")}));
    EXPECT_EQ(widths, (QStringList{QStringLiteral("130"), QStringLiteral("80"), QStringLiteral("90")}));
    // The caption CCNo is shown once, with the width of its first line among the shown ones.
    fields.GetNonSelectedDisplayNamesAndWidthsForTableName(QStringLiteral("Cards"), names, widths);
    EXPECT_EQ(names, (QStringList{QStringLiteral("CCNo"), QStringLiteral("Number")}));
    EXPECT_EQ(widths, (QStringList{QStringLiteral("20"), QStringLiteral("30")}));
    // Both lists still hold the answer of the call before and must come back with the new one
    // alone.
    fields.GetSelectedDisplayNamesAndWidthsForTableName(QStringLiteral("Cards"), names, widths);
    EXPECT_EQ(names, QStringList{QStringLiteral("CCNo")});
    EXPECT_EQ(widths, QStringList{QStringLiteral("40")});

    TListViewFieldsStrings twice;
    twice.Add(QStringLiteral("T"), QStringLiteral("A"), QStringLiteral("First"), 10, true);
    twice.Add(QStringLiteral("T"), QStringLiteral("A"), QStringLiteral("Second"), 20, true);
    EXPECT_EQ(twice.GetSelectedAllForTableName(QStringLiteral("T")), QStringList{QStringLiteral("T;A;First;10;Y")});
}

TEST(ListViewFields, update_as_selected_puts_the_shown_fields_first_in_the_order_given)
{
    TListViewFieldsStrings fields = travelersAndCards();
    fields.SelectedTableName = QStringLiteral("Passengers");
    // LASTNAME and NAME lead with their new widths and Y. MISSING matches no line and adds none.
    // SALUTATION is not named, so it follows with N but keeps its width of 80.
    fields.UpdateAsSelected(QStringLiteral("Passengers"),
                            {QStringLiteral("LASTNAME=70"), QStringLiteral("MISSING=5"), QStringLiteral("NAME=160")});
    EXPECT_EQ(fields.Lines.mid(0, 4),
              (QStringList{QStringLiteral("Passengers;LASTNAME;Last Name;70;Y"), QStringLiteral("Passengers;NAME;Name;160;Y"),
                           QStringLiteral("Passengers;SALUTATION;Salutation;80;N"), QStringLiteral("  ")}));
    EXPECT_EQ(fields.Lines.mid(4), travelersAndCards().Lines.mid(4));

    const QStringList before = fields.Lines;
    fields.UpdateAsSelected(QStringLiteral("Groups"), {QStringLiteral("NAME=10")});
    EXPECT_EQ(fields.Lines, before);
    // A width that is no number throws, and the lines must then be as they were, not half updated.
    EXPECT_THROW(fields.UpdateAsSelected(QStringLiteral("Passengers"), {QStringLiteral("NAME=wide")}), ConversionError);
    EXPECT_EQ(fields.Lines, before);

    TListViewFieldsStrings copy;
    copy.Assign(fields);
    EXPECT_EQ(copy.SelectedTableName, QStringLiteral("Passengers"));
    EXPECT_EQ(copy.Lines, before);
}

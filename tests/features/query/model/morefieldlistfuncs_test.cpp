/*
 * Checks the character, length and naming rules for the values of a More Field. The format type
 * decides which characters are allowed, and a maximum length limits each value, with 0 meaning no
 * limit. The same rules are tested in two places: when finished text is repaired, and when a
 * single key is accepted or refused in a control.
 */
#include "features/query/model/morefieldlistfuncs.h"

#include "features/query/model/tmorefieldscat.h"
#include "platform/exception.h"

#include <gtest/gtest.h>

namespace {

TEST(MoreFieldListFuncs, each_format_type_admits_its_characters)
{
    // Columns: types 1 (None), 2 (Letters), 3 (Numbers), 4 (Letters and Numbers), 7 (unknown).
    const struct
    {
        const char *name;
        QChar ch;
        bool admitted[5];
    } cases[] = {
        {"letter", u'q', {true, true, false, true, true}},
        {"capital", u'Z', {true, true, false, true, true}},
        {"digit", u'7', {true, false, true, true, true}},
        {"blank", u' ', {true, true, true, true, true}},
        {"backspace", QChar(8), {true, true, true, true, true}},
        {"control-V", QChar(22), {true, true, true, true, true}},
        {"Enter", QChar(13), {true, false, false, false, true}},
        {"hyphen", u'-', {true, false, false, false, true}},
        {"e acute", QChar(0xE9), {true, false, false, false, true}},
        {"U+0100", QChar(0x100), {true, false, false, false, true}},
    };
    // The order must match the columns of admitted, because t indexes both. Type 7 is unknown and
    // admits everything, just like type 1. Letters means the plain A to Z: an accented e is
    // refused by types 2 to 4.
    const int types[] = {1, 2, 3, 4, 7};
    for (const auto &c : cases) {
        for (int t = 0; t < 5; ++t) {
            SCOPED_TRACE(std::string(c.name) + " in type " + std::to_string(types[t]));
            EXPECT_EQ(IsMoreFieldCharValid(types[t], c.ch), c.admitted[t]);
        }
    }
    // Empty text has no character to refuse, so it is valid even for Numbers Only.
    EXPECT_TRUE(IsMoreFieldTextValid(3, QString()));
    EXPECT_TRUE(IsMoreFieldTextValid(4, QStringLiteral("AB 12")));
    EXPECT_FALSE(IsMoreFieldTextValid(2, QStringLiteral("Ab1")));
}

TEST(MoreFieldListFuncs, names_the_four_format_types_and_refuses_any_other)
{
    EXPECT_EQ(MoreFieldFormatTypeName(1), QStringLiteral("None"));
    EXPECT_EQ(MoreFieldFormatTypeName(2), QStringLiteral("Letters Only"));
    EXPECT_EQ(MoreFieldFormatTypeName(3), QStringLiteral("Numbers Only"));
    EXPECT_EQ(MoreFieldFormatTypeName(4), QStringLiteral("Letters and Numbers Only"));
    // Unlike the character check, which lets an unknown type pass, asking for its name throws.
    for (int type : {0, 7}) {
        try {
            MoreFieldFormatTypeName(type);
            ADD_FAILURE() << "no exception for " << type;
        } catch (const Exception &e) {
            EXPECT_EQ(e.message(), QString::number(type) + QStringLiteral(" is an invalid More Field Format Type."));
        }
    }
}

TEST(MoreFieldListFuncs, a_value_list_keeps_the_place_of_a_refused_value_and_cuts_long_ones)
{
    // With type 3 and a maximum of 3, x4 is refused and leaves an empty place, so the values after
    // it keep their positions; 12345 is cut to 123. In the next check, maximum 0 cuts nothing.
    EXPECT_EQ(RepairMoreFieldValueList(3, QStringLiteral("12,x4,12345"), 3), QStringLiteral("12,,123"));
    EXPECT_EQ(RepairMoreFieldValueList(1, QStringLiteral("abcdef,g-h"), 0), QStringLiteral("abcdef,g-h"));
}

TEST(MoreFieldListFuncs, a_single_value_is_emptied_when_refused_then_cut_to_the_maximum)
{
    // A forbidden character empties the whole value: AB-12 becomes "", not AB12. Cutting also
    // counts as refused, as with abcdefg cut to abcd, while 1234 with a maximum of 4 just fits and
    // passes unchanged.
    const struct
    {
        int type;
        const char *text;
        int maxLength;
        const char *repaired;
        bool refused;
    } cases[] = {
        {4, "AB-12", 10, "", true},
        {2, "abcdefg", 4, "abcd", true},
        {2, "abcdefg", 0, "abcdefg", false},
        {3, "1234", 4, "1234", false},
        {1, "a-b", 5, "a-b", false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        const MoreFieldRepair repair = RepairMoreFieldText(c.type, QString::fromUtf8(c.text), c.maxLength);
        EXPECT_EQ(repair.text, QString::fromUtf8(c.repaired));
        EXPECT_EQ(repair.refused, c.refused);
    }
}

TEST(MoreFieldListFuncs, a_full_control_takes_control_characters_but_no_further_printable_one)
{
    using Kind = MoreFieldControlState::Kind;
    // Letters only, at most 3 characters. The list cases measure their values against this 3,
    // while the single-value cases go by the 5 or 0 in their own state.
    TMoreFieldsCat cat(1);
    cat.SetFormatType(2);
    cat.SetMaxLength(3);
    const struct
    {
        const char *name;
        MoreFieldControlState state;
        QChar key;
        bool accepted;
    } cases[] = {
        {"room left", {Kind::SingleValue, "abcd", false, 5}, u'e', true},
        {"full", {Kind::SingleValue, "abcde", false, 5}, u'f', false},
        {"full, part selected", {Kind::SingleValue, "abcde", true, 5}, u'f', true},
        {"full, backspace", {Kind::SingleValue, "abcde", false, 5}, QChar(8), true},
        {"no maximum", {Kind::SingleValue, "abcde", false, 0}, u'f', true},
        {"list with a full value", {Kind::ValueList, "ab,cde", false, 0}, u'x', false},
        {"list comma in letters only", {Kind::ValueList, "ab,cde", false, 0}, u',', true},
        {"list without a full value", {Kind::ValueList, "ab,cd", false, 0}, u'x', true},
        {"comma outside a list", {Kind::SingleValue, "ab", false, 5}, u',', false},
        {"digit", {Kind::SingleValue, "", false, 5}, u'1', false},
        {"other control", {Kind::Other, "abcdefgh", false, 1}, u'x', true},
    };
    // A list is full as soon as one value is: in "ab,cde" cde has 3 characters, so x is refused
    // although ab has room. The comma still passes there as the separator, but in a single value
    // it is an ordinary forbidden character. Selected text makes room, since typing replaces it. A
    // control of kind Other accepts the key even past its maximum.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(IsMoreFieldKeyAccepted(cat, c.state, c.key), c.accepted);
    }
}

} // namespace

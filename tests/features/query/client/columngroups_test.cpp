/*
 * Checks the registry through which features contribute columns: a function is registered under a
 * group name and a caption under a table name, and a column list later asks for the group by name
 * and has the function fill it in. Registrations are static and nothing here removes them, so they
 * outlast the test that made them. Tests therefore use group names of their own and repeat a
 * shared caption only with the same text.
 */
#include "features/query/client/columngroups.h"

#include "features/query/client/cataloguecolumns.h"
#include "features/query/client/tkspcollist.h"
#include "platform/exception.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// The table name and a dot go before each caption, so "Note" is displayed as "GROUPTESTNOTE.Note".
void addNotes(TKSPColList &list, TColItemState state)
{
    CatalogueColumns::AddAll(list, state, QStringLiteral("GROUPTESTNOTE"), QStringLiteral("GROUPTESTNOTE."),
                             {{"NOTETEXT", "Note"}, {"NOTEDATE", "Noted On"}});
}

// Differs from addNotes in its caption, so the display text shows which of the two functions a
// group really runs.
void addOtherNotes(TKSPColList &list, TColItemState state)
{
    CatalogueColumns::AddAll(list, state, QStringLiteral("GROUPTESTNOTE"), QStringLiteral("GROUPTESTNOTE."),
                             {{"NOTETEXT", "Other Note"}});
}

// Returns the message of the exception thrown, or a null string if there was none, which then
// fails the comparison with an expected message. Other exception types pass through to the test
// framework.
QString messageOfCall(const std::function<void()> &call)
{
    try {
        call();
    } catch (const Exception &error) {
        return error.message();
    }
    return {};
}

} // namespace

TEST(ColumnGroupsTest, a_registered_group_adds_its_columns_in_the_state_asked_with_its_tables_caption)
{
    ColumnGroups::Register("GROUPTEST NOTES", addNotes);
    ColumnGroups::RegisterCaption("GROUPTESTNOTE", "Notes");
    TKSPColList list;
    list.AddGroup("GROUPTEST NOTES", cisVisibleToUserAndSelected);
    ASSERT_EQ(list.Count(), 2);
    const TColItem &note = *list.GetColItems(0);
    EXPECT_EQ(note.FieldAlias, QStringLiteral("NOTETEXT"));
    EXPECT_EQ(note.DisplayText, QStringLiteral("GROUPTESTNOTE.Note"));
    EXPECT_EQ(note.GroupCaption, QStringLiteral("Notes"));
    EXPECT_EQ(note.ColState, cisVisibleToUserAndSelected);
    // A table no feature captioned has no group caption; the categories' tables have their own.
    EXPECT_EQ(ColumnGroups::CaptionOf(QStringLiteral("GROUPTESTNOBODY")), QString());
    EXPECT_EQ(ColumnGroups::CaptionOf(QStringLiteral("MOREFIELDSTABLE3")), QStringLiteral("More Fields"));
}

TEST(ColumnGroupsTest, a_registration_run_twice_keeps_one_group_and_one_caption)
{
    ColumnGroups::Register("GROUPTEST TWICE", addNotes);
    // Repeating a name with the same function is accepted. The list then holds two columns and not
    // four, so the function ran once.
    ColumnGroups::Register("GROUPTEST TWICE", addNotes);
    ColumnGroups::RegisterCaption("GROUPTESTNOTE", "Notes");
    ColumnGroups::RegisterCaption("GROUPTESTNOTE", "Notes");
    TKSPColList list;
    list.AddGroup("GROUPTEST TWICE", cisVisibleToUserAndNotSelected);
    EXPECT_EQ(list.Count(), 2);
}

TEST(ColumnGroupsTest, two_features_claiming_one_name_or_an_unregistered_name_raise_an_error_naming_it)
{
    ColumnGroups::Register("GROUPTEST CLAIMED", addNotes);
    ColumnGroups::RegisterCaption("GROUPTESTCLAIMED", "Claimed");
    TKSPColList list;
    // The calls are kept as std::function because the last one captures the list, which a plain
    // function pointer could not do.
    const struct
    {
        const char *what;
        std::function<void()> call;
        const char *message;
    } cases[] = {
        {"another group under a registered name", [] { ColumnGroups::Register("GROUPTEST CLAIMED", addOtherNotes); },
         "The column group GROUPTEST CLAIMED is registered twice."},
        {"another caption for a captioned table", [] { ColumnGroups::RegisterCaption("GROUPTESTCLAIMED", "Other"); },
         "The column group caption of GROUPTESTCLAIMED is registered twice."},
        {"a group nobody registered", [&list] { list.AddGroup("GROUPTEST NOBODY", cisVisibleToUserAndSelected); },
         "No feature registered the column group GROUPTEST NOBODY."},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(messageOfCall(c.call), QLatin1String(c.message));
    }
    // The first registration stands, and the list that asked for an unknown group is left as it was.
    EXPECT_TRUE(ColumnGroups::IsRegistered("GROUPTEST CLAIMED"));
    EXPECT_FALSE(ColumnGroups::IsRegistered("GROUPTEST NOBODY"));
    EXPECT_EQ(list.Count(), 0);
    list.AddGroup("GROUPTEST CLAIMED", cisVisibleToUserAndNotSelected);
    // "Note" and not "Other Note" proves that the rejected registration did not replace addNotes.
    EXPECT_EQ(list.GetColItems(0)->DisplayText, QStringLiteral("GROUPTESTNOTE.Note"));
}

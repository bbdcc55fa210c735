/*
 * Exercises the manager query buffer and its tabs through stub classes: summary text, control
 * rows, the byte stream and the forking of one filter into several. A buffer passes each of these
 * jobs on to its tabs, and the stream form serves as the common currency: tests compare whole
 * filters by their saved bytes, and forks work on lists of streams. The stub's loginRuns counter
 * shows how often a load applied the login.
 */
#include "stubmanagervalues.h"

#include "platform/exception.h"

#include <gtest/gtest.h>

using namespace stubmanager;
using StubBuffer = StubValues<>;

namespace {

// Taking int values lets the lists hold bytes above 127, such as 0xD0, without a narrowing error
// where char is signed.
QByteArray bytes(std::initializer_list<int> values)
{
    QByteArray result;
    for (int v : values)
        result.append(static_cast<char>(v));
    return result;
}

} // namespace

TEST(TabBufferTest, filters_to_strings_follows_the_filter_type_and_caption)
{
    StubBuffer owner;
    StubTab secondary(&owner, QStringLiteral("TStubSecondTab"), 21000, false);
    StubTab captioned(&owner, QStringLiteral("TInvAddress"), 24000, false, QStringLiteral("Address"));
    StubTab mainNotAlways(&owner, QStringLiteral("TStubMainTab"), 13000, true);
    const struct
    {
        const char *label;
        std::function<void()> setUp;
        const StubTab *tab;
        QStringList expected;
    } cases[] = {
        {"main tab without criteria adds nothing", [&] { owner.main->Reset(); }, owner.main.get(), {}},
        {"main tab criteria are not indented", [&] { owner.main->name = "Smith"; }, owner.main.get(),
         {"Name Is Equal to \"Smith\""}},
        {"main tab class not always included is indented",
         [&] {
             mainNotAlways.typeChosen = true;
             mainNotAlways.key = 7;
         },
         &mainNotAlways, {"        Key Is Equal to 7"}},
        {"unset filter type adds nothing", [&] { secondary.name = "x"; }, &secondary, {}},
        {"type with criteria",
         [&] {
             secondary.typeChosen = true;
             secondary.key = 4;
         },
         &secondary,
         {"Has TStubSecondTab with the following criteria", "        Name Is Equal to \"x\"",
          "        Key Is Equal to 4"}},
        {"type alone keeps its text",
         [&] {
             secondary.name.clear();
             secondary.key = 0;
         },
         &secondary, {"Has TStubSecondTab"}},
        {"captioned tab gets a header",
         [&] {
             captioned.typeChosen = true;
             captioned.name = "Main St";
         },
         &captioned,
         {"** Address ---------------------", "Has TInvAddress with the following criteria",
          "        Name Is Equal to \"Main St\""}},
    };
    // The cases share their tabs and must run in this order: each set-up builds on what the
    // earlier ones left. "type alone keeps its text", for example, clears the name and key but
    // relies on typeChosen from the case before it.
    for (const auto &c : cases) {
        c.setUp();
        SummaryLines lines;
        // A line already in the list shows that FiltersToStrings appends and doesn't clear.
        lines.append("before");
        c.tab->FiltersToStrings(lines, true);
        QStringList expected{"before"};
        expected += c.expected;
        EXPECT_EQ(lines.texts(), expected) << c.label;
        // Index 1 is the header, right after "before"; it must carry the object value 1.
        if (c.tab == &captioned) {
            EXPECT_EQ(lines.object(1), 1) << c.label;
        }
    }
    // Without the header, the type line and the one indented criterion remain.
    SummaryLines noHeader;
    captioned.FiltersToStrings(noHeader, false);
    EXPECT_EQ(noHeader.count(), 2);
}

TEST(TabBufferTest, control_rows_step_over_unknown_tags_and_stop_at_the_next_group)
{
    DataSet controls;
    CreateControls(controls);
    AddControl(controls, "EDNAME", 13001, "Smith", 0);
    AddControl(controls, "NOTHING", 13000, "", 0);  // tag 0: no such value
    AddControl(controls, "FUTURE", 13777, "?", 0);  // a tag this version lacks
    AddControl(controls, "EDKEY", 13003, "3000000001", 0);
    AddControl(controls, "OTHER", 99005, "", 0);    // no tab of the manager
    AddControl(controls, "EDNAME", 21001, "Oslo", 0);
    AddControl(controls, "CHTYPE", 21002, "X", 0);

    StubBuffer buffer;
    // A tab reads from the current row onwards, so the cursor has to be put on the first row. It
    // passes 13777, which still counts as the main tab's, and stops on 99005.
    controls.first();
    buffer.main->ReadControlsFromDataSet(controls);
    EXPECT_EQ(controls.fieldByName("CONTROLID").asInteger(), 99005);

    // The whole-buffer read has to get past 99005, which no tab claims, to reach the 21001 and
    // 21002 rows of the second tab.
    buffer.ReadControlsFromDataset(controls);
    EXPECT_EQ(buffer.main->name, "Smith");
    EXPECT_EQ(buffer.main->key, 3000000001LL);
    EXPECT_EQ(buffer.second->name, "Oslo");
    EXPECT_TRUE(buffer.second->typeChosen);
    EXPECT_EQ(buffer.loginRuns, 1);

    DataSet written;
    CreateControls(written);
    buffer.WriteControlsToDataset(written, 42);
    StubBuffer again;
    again.ReadControlsFromDataset(written);
    // Equal streams stand for equal filters, so this compares all saved values of both tabs at
    // once.
    EXPECT_EQ(again.SaveToStream(), buffer.SaveToStream());
    // The read moved the cursor, so go back to the first row before looking at its DIALOG_LINKNO.
    written.first();
    EXPECT_EQ(written.fieldByName("DIALOG_LINKNO").asLargeInt(), 42);
}

TEST(ManagerQueryBufferTest, stream_bytes_match_the_golden_form_and_read_back)
{
    StubBuffer buffer;
    buffer.main->name = "ab";
    buffer.main->typeChosen = true;
    buffer.main->key = 5;
    buffer.second->key = 3000000000LL;
    // 3000000000 is above 2147483647, the largest signed 32-bit number, so it is stored with tag
    // 19 and eight bytes, low byte first: 00 5E D0 B2 00 00 00 00. The leading 9 of a tab is a
    // Boolean meaning present; an absent tab class is a lone 8.
    const QByteArray golden = bytes({
        9, 6, 2, 'a', 'b', 9, 2, 5,                        // main tab: present, "ab", True, 5
        9, 18, 0, 0, 0, 0, 8, 19, 0, 0x5E, 0xD0, 0xB2, 0, 0, 0, 0, // second: "", False, 3000000000
        8,                                                 // the absent tab class
    });
    EXPECT_EQ(buffer.SaveToStream(), golden);

    StubBuffer loaded;
    loaded.LoadFromStream(golden);
    EXPECT_EQ(loaded.main->name, "ab");
    EXPECT_TRUE(loaded.main->typeChosen);
    EXPECT_EQ(loaded.second->key, 3000000000LL);
    EXPECT_EQ(loaded.loginRuns, 1);

    // An empty filter still writes every tab the manager has.
    StubBuffer empty;
    EXPECT_EQ(empty.SaveToStream(), bytes({9, 18, 0, 0, 0, 0, 8, 2, 0, 9, 18, 0, 0, 0, 0, 8, 2, 0, 8}));

    // Written over a longer stream, the tail stays and the reader stops before it.
    QByteArray longer = golden + QByteArray("tail");
    // The empty filter takes 19 bytes and the golden one 25, so six old bytes and "tail" stay
    // behind it. Reading still works because the loader stops after the last tab's marker and
    // never asks for the array's end.
    empty.SaveToStream(longer);
    EXPECT_TRUE(longer.endsWith("tail"));
    loaded.LoadFromStream(longer);
    // loaded held "ab" and a key before, so this also shows that a load replaces the earlier
    // values.
    EXPECT_TRUE(loaded.IsInitialState());
}

TEST(ManagerQueryBufferTest, loading_resets_and_always_applies_the_login)
{
    StubBuffer buffer;
    buffer.main->name = "kept?";
    // An empty array counts as a filter without criteria: the old name is dropped and the login
    // still runs.
    buffer.LoadFromStream(QByteArray());
    EXPECT_TRUE(buffer.IsInitialState());
    EXPECT_EQ(buffer.loginRuns, 1);

    EXPECT_THROW(buffer.LoadFromStream(bytes({7})), Exception); // no Boolean where one is expected
    EXPECT_THROW(buffer.LoadFromStream(bytes({9, 6, 2, 'a'})), Exception); // cut short
    // Both failed loads threw before the login step, so the count stays at 1.
    EXPECT_EQ(buffer.loginRuns, 1);
}

TEST(ManagerQueryBufferTest, a_stream_that_cannot_be_read_leaves_the_filter_as_it_was)
{
    // In the last case the main tab reads completely, with name "x", before the second tab
    // promises five characters and has one. Even then nothing of the new stream may show up in the
    // buffer.
    const struct
    {
        const char *name;
        QByteArray stream;
    } refused[] = {
        {"no Boolean where one is expected", bytes({7})},
        {"cut short in the first tab", bytes({9, 6, 2, 'a'})},
        {"cut short after a whole tab", bytes({9, 6, 1, 'x', 8, 2, 0, 9, 6, 5, 'a'})},
    };
    for (const auto &c : refused) {
        SCOPED_TRACE(c.name);
        StubBuffer buffer;
        buffer.main->name = "kept";
        buffer.main->typeChosen = true;
        buffer.second->key = 3000000000LL;
        const QByteArray before = buffer.SaveToStream();
        EXPECT_THROW(buffer.LoadFromStream(c.stream), Exception);
        EXPECT_EQ(buffer.SaveToStream(), before);
        // Checks a value directly too, so the result doesn't rest on SaveToStream alone.
        EXPECT_EQ(buffer.main->name, "kept");
    }
}

TEST(ManagerQueryBufferTest, summaries_bracket_and_join_lines)
{
    StubBuffer buffer;
    // A filter without criteria has its own text instead of an empty string.
    EXPECT_EQ(buffer.SummarizeStr(true), "All Profiles");

    buffer.main->name = "Smith";
    buffer.second->typeChosen = true;
    buffer.second->name = "Oslo";
    buffer.second->key = 9;
    SummaryLines comments;
    // Each line gets its own brackets, and AND goes before every line but the first of its level.
    // So Name, the first indented line, has none and Key has one.
    buffer.GenComments(comments, true);
    EXPECT_EQ(comments.texts(), QStringList({"(Name Is Equal to \"Smith\")",
                                             "AND (Has TStubSecondTab with the following criteria)",
                                             "        (Name Is Equal to \"Oslo\")",
                                             "        AND (Key Is Equal to 9)"}));
    // The one-line form differs from the list: Name also gets an AND here, and the eight blanks of
    // indent shrink to three.
    EXPECT_EQ(buffer.SummarizeStr(true),
              "(Name Is Equal to \"Smith\") AND (Has TStubSecondTab with the following criteria)   AND (Name Is "
              "Equal to \"Oslo\")   AND (Key Is Equal to 9)");

    // Starting with an indented line, the second line gets no AND either.
    buffer.main->name.clear();
    // A main tab that isn't always included has its criteria indented like those of any other tab.
    buffer.main->SetAlwaysInclude(false);
    buffer.main->typeChosen = true;
    buffer.main->key = 1;
    buffer.second->Reset();
    // The list still holds the four lines from above, yet only one is expected: GenComments
    // replaces the contents, unlike FiltersToStrings.
    buffer.GenComments(comments, true);
    EXPECT_EQ(comments.texts(), QStringList({"        (Key Is Equal to 1)"}));
}

TEST(ManagerQueryBufferTest, flags_and_tab_lookup)
{
    StubBuffer buffer;
    EXPECT_FALSE(buffer.HasAnyExcludes());
    // Each flag is set on a single tab, a different one for each, and that is enough for the whole
    // buffer to report it.
    buffer.second->exclude = true;
    buffer.main->invalidOp = true;
    EXPECT_TRUE(buffer.HasAnyExcludes());
    EXPECT_TRUE(buffer.HasSetInvalidFieldOp());
    // The lookup ignores case and gives null for a class the manager lacks.
    EXPECT_EQ(buffer.GetTabBufferByClass("tstubsecondtab"), buffer.second.get());
    EXPECT_EQ(buffer.GetTabBufferByClass("TStubAbsentTab"), nullptr);
}

namespace {

// Splits a tab's comma list of names: the first name stays, the rest go to the copy.
class NameListFork : public TQueryFork
{
public:
    // Give the class name in its exact case: the lookup ignores case, but the comparison in
    // TabNeedsFork does not.
    explicit NameListFork(QString tabClass) : m_tabClass(std::move(tabClass)) {}
    bool TabNeedsFork(const TManagerTabBuffer &tab) const override
    {
        // The class test must come first, since the cast is only valid for a StubTab.
        return tab.ClassName() == m_tabClass && static_cast<const StubTab &>(tab).name.contains(',');
    }
    // Both buffers must have a tab of this class, and the list is taken from q1. With "a,b,c", q1
    // keeps "a" and q2 gets "b,c".
    void ForkBuffers(TManagerQueryBuffer &q1, TManagerQueryBuffer &q2) const override
    {
        auto *t1 = static_cast<StubTab *>(q1.GetTabBufferByClass(m_tabClass));
        auto *t2 = static_cast<StubTab *>(q2.GetTabBufferByClass(m_tabClass));
        // Keep the full list before the next line cuts it down to the first name.
        const QString all = t1->name;
        t1->name = all.section(',', 0, 0);
        t2->name = all.section(',', 1);
    }

private:
    QString m_tabClass;
};

} // namespace

TEST(QueryForkTest, forks_split_streams_up_to_two_to_the_n)
{
    const NameListFork onMain("TStubMainTab");
    const NameListFork onSecond("TStubSecondTab");
    StubBuffer nothing;
    // A missing buffer on either side means there is nothing to unite, so the answer is false
    // rather than a crash.
    EXPECT_FALSE(onMain.UnionNeeded(nullptr, &nothing));
    EXPECT_FALSE(onMain.UnionNeeded(&nothing, nullptr));

    StubBuffer filter;
    filter.main->name = "a,b";
    filter.second->typeChosen = true;
    filter.second->name = "c,d";
    QList<QByteArray> streams{filter.SaveToStream()};
    // Forks run one after another over all streams so far, and the list is changed in place. The
    // first turns "a,b" with "c,d" into two streams; the second splits both, which makes four.
    ApplyQueryForks({&onMain, &onSecond}, streams, [] { return std::make_unique<StubBuffer>(); });

    QStringList parts;
    for (const QByteArray &stream : streams) {
        StubBuffer part;
        part.LoadFromStream(stream);
        parts << part.main->name + '/' + part.second->name;
    }
    // The order matters: the second fork's copies come after all the streams that were there, so
    // a/d follows b/c and not a/c.
    EXPECT_EQ(parts, QStringList({"a/c", "b/c", "a/d", "b/d"}));

    // No tab holds a comma, so neither fork applies and the list keeps its one stream.
    StubBuffer plainFilter;
    plainFilter.main->name = "a";
    QList<QByteArray> single{plainFilter.SaveToStream()};
    ApplyQueryForks({&onMain, &onSecond}, single, [] { return std::make_unique<StubBuffer>(); });
    EXPECT_EQ(single.size(), 1);
}

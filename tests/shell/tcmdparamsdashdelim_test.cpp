/*
 * Pins down how a command line becomes a list of switches with values, and how that list is
 * written back as text. The parser takes one string, so process arguments first go through
 * ProcessCommandLine, which must quote them in a way the parser undoes. ParseStartupSwitches then
 * picks the update and debug options out of such a line. Most checks compare flattened lists from
 * switchesOf, so a wrong order, a lost duplicate or a stray value shows up in one comparison.
 */
#include "shell/startupswitches.h"
#include "shell/tcmdparamsdashdelim.h"

#include <gtest/gtest.h>

namespace {

// Each switch as "NAME:value|value".
QStringList switchesOf(const TCmdParamsDashDelim &params)
{
    // The colon is written even without values, so -DEBUG gives "DEBUG:" and a switch without
    // values still takes its place in the list.
    QStringList lines;
    for (int index = 0; index < params.count(); ++index) {
        const TCmdParam &param = params.GetParam(index);
        lines << param.ParamName() + u':' + param.values().join(u'|');
    }
    return lines;
}

} // namespace

TEST(CmdParamsDashDelim, splits_a_command_line_into_switches_and_values)
{
    // Quotes decide whether a dash starts a switch: "-abc" in quotes is a value of PASSWORD, while
    // a bare -abc ends PASSWORD without a value and opens a switch ABC.
    const struct
    {
        const char *name;
        QString commandLine;
        QStringList expected;
    } cases[] = {
        {"quoted program path, quoted value with a blank",
         R"("C:\Program Files\Kv\kv.exe" -username Agent1 -alias 'My Alias')",
         {"USERNAME:Agent1", "ALIAS:My Alias"}},
        {"plain program path", "/opt/kestrovane/kestrovane -debug", {"DEBUG:"}},
        {"a line starting with a switch keeps it", "-DEBUG -alias x", {"DEBUG:", "ALIAS:x"}},
        {"quoted value may begin with a dash", R"(kv -PASSWORD "-abc")", {"PASSWORD:-abc"}},
        {"unquoted dash starts a switch", "kv -PASSWORD -abc", {"PASSWORD:", "ABC:"}},
        {"empty quoted value adds nothing", R"(kv -A "" -B x)", {"A:", "B:x"}},
        {"several values, stray tokens dropped", "kv stray words -X 1 two 3", {"X:1|two|3"}},
        {"repeated switch listed twice", "kv -X 1 -x 2", {"X:1", "X:2"}},
        {"unterminated quote runs to the end", "kv -ALIAS 'My Alias -DEBUG", {"ALIAS:My Alias -DEBUG"}},
        {"values trimmed, case kept", R"(kv   -Alias  "  Mixed Case  "   )", {"ALIAS:Mixed Case"}},
        {"control characters at the ends", "\t kv -X 1\r\n", {"X:1"}},
        {"program path only", "kv", {}},
        {"empty line", "", {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(switchesOf(TCmdParamsDashDelim(c.commandLine)), c.expected);
    }
}

TEST(CmdParamsDashDelim, values_and_filter_follow_the_switch_list)
{
    // The name is trimmed and put in upper case when the switch is made, so "  alias " is ALIAS
    // from then on.
    TCmdParam param("  alias ");
    EXPECT_EQ(param.ParamName(), "ALIAS");
    EXPECT_EQ(param.ParamValue(), "");
    // The result is the index of the stored value, or -1 for a blank one. The blank takes no
    // place, so " first " still gets index 0.
    EXPECT_EQ(param.AddParamValue("  "), -1);
    EXPECT_EQ(param.AddParamValue(" first "), 0);
    EXPECT_EQ(param.AddParamValue("second"), 1);
    EXPECT_EQ(param.ParamValue(), "first");
    EXPECT_EQ(param.GetParamValues(1), "second");
    // An index past the last value answers an empty string, as ParamValue does for a switch
    // without values.
    EXPECT_EQ(param.GetParamValues(2), "");

    TCmdParamsDashDelim params("kv -USERNAME a -ALIAS b -DEBUG -alias c");
    // An empty filter keeps the whole list instead of emptying it.
    params.Filter({});
    EXPECT_EQ(params.count(), 4);
    // The filter names the switches to keep, in upper case as they are stored: "username" does not
    // match USERNAME, so that switch goes along with DEBUG, and both ALIAS entries stay in their
    // order.
    params.Filter({"ALIAS", "username"});
    EXPECT_EQ(switchesOf(params), (QStringList{"ALIAS:b", "ALIAS:c"}));

    // Parsing again starts from an empty list.
    params.AddParams("kv -X");
    EXPECT_EQ(switchesOf(params), QStringList{"X:"});
}

TEST(CmdParamsDashDelim, command_line_reads_back_to_the_same_switches)
{
    TCmdParamsDashDelim params;
    params.AddParam("-alias", TArrayOfString{"My Alias", "plain"});
    params.AddParam("PASSWORD", "-abc");
    // The quote sign depends on the value: one holding double quotes is wrapped in single quotes,
    // one starting with a single quote in double quotes. The empty third value is left out.
    params.AddParam("QUOTES", TArrayOfString{R"(say "hi" now)", "'single", ""});
    params.AddParam("DEBUG", TArrayOfString{});
    EXPECT_EQ(params.GetParam(0).GetCommandLine(), R"(-ALIAS "My Alias" plain)");

    const QString line = params.GetCommandLine();
    const QString switches =
        R"( -ALIAS "My Alias" plain -PASSWORD "-abc" -QUOTES 'say "hi" now' "'single" -DEBUG)";
    // Only the end of the line is compared, because the switches follow a leading part that this
    // test leaves open.
    EXPECT_TRUE(line.endsWith(switches)) << qPrintable(line);
    EXPECT_EQ(switchesOf(TCmdParamsDashDelim(line)), switchesOf(params));
}

TEST(CmdParamsDashDelim, process_arguments_become_a_command_line_the_parser_reads)
{
    // The path with a blank must not break into stray words, an empty argument must not become a
    // value, and arguments that already carry quotes must not be quoted twice: '-abc' reads back
    // as the value -abc.
    const QStringList arguments{"/opt/My Apps/kestrovane", "-ALIAS", "My Alias", "-PASSWORD", "'-abc'",
                                "-EMPTY", "", "-QUOTED", "'Already quoted'"};
    EXPECT_EQ(switchesOf(TCmdParamsDashDelim(ProcessCommandLine(arguments))),
              (QStringList{"ALIAS:My Alias", "PASSWORD:-abc", "EMPTY:", "QUOTED:Already quoted"}));
}

TEST(StartupSwitches, update_and_debug_switches_are_read)
{
    // The parser itself keeps a quoted "-x" as a value, so it is ParseStartupSwitches that turns
    // it down as an address. SHOWDEBUG sets both debug flags, DEBUG only the first.
    const struct
    {
        const char *name;
        const char *commandLine;
        const char *address;
        bool force;
        bool skip;
        bool debug;
        bool showDebug;
    } cases[] = {
        {"address gets its slash", "kv -UPDATECHECKURL http://updates.example/kv",
         "http://updates.example/kv/", false, false, false, false},
        {"address keeps its slash", "kv -updatecheckurl http://updates.example/", "http://updates.example/",
         false, false, false, false},
        {"no address before a switch", "kv -UPDATECHECKURL -DEBUG", "", false, false, true, false},
        {"quoted dash value is no address", R"(kv -UPDATECHECKURL "-x")", "", false, false, false, false},
        {"force and skip", "kv -FORCEUPDATECHECK -SKIPUPDATECHECK", "", true, true, false, false},
        {"show debug switches the log on", "kv -SHOWDEBUG", "", false, false, true, true},
        {"login switches are left alone", "kv -USERNAME a -LANG FR", "", false, false, false, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const StartupSwitches switches = ParseStartupSwitches(c.commandLine);
        EXPECT_EQ(switches.updateCheckAddress, c.address);
        EXPECT_EQ(switches.forceUpdateCheck, c.force);
        EXPECT_EQ(switches.skipUpdateCheck, c.skip);
        EXPECT_EQ(switches.debug, c.debug);
        EXPECT_EQ(switches.showDebug, c.showDebug);
    }
}

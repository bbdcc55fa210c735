/*
 * Checks a list of parameter definitions: how its builders fill it, how CreateParams() turns it
 * into a parameter list, and how values are found, tested and reset. A definition may hold a
 * nested list, its child group, which has a parameter list of its own. The usual path is to add
 * definitions, call CreateParams(), set values through Params(), then ask HasValues() or call
 * ResetValues(). Calling CreateParams() again drops the values, so that order matters. Definition
 * names are matched without regard to case.
 */
#include "data/velorparamdefs.h"

#include "platform/exception.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>

// Flag sets print as their bits on failure.
static void PrintTo(TVelorParamFlagsSet flags, std::ostream *os)
{
    *os << "flags 0x" << std::hex << flags.toInt() << std::dec;
}

namespace {

// Turns an expected refusal into text that can be compared in one line. Only Exception is caught,
// so anything else thrown passes through and fails the test. When nothing is thrown, the
// placeholder comes back and matches no expected message.
QString thrownMessage(const std::function<void()> &action)
{
    try {
        action();
    } catch (const Exception &error) {
        return error.message();
    }
    return QStringLiteral("(nothing thrown)");
}

} // namespace

TEST(VelorParamDefs, builders_give_type_flags_and_texts)
{
    TVelorParamDefs defs;
    // The boolean after the value list sets tpfValueList: "priority" passes false and gets no
    // flag, "profileType" passes true and gets it. The list is kept as one text joined by commas,
    // so {"0", "1", "2"} reads back as "0,1,2".
    defs.Add("priority", ftInteger, {"0", "1", "2"}, false, "0");
    defs.Add("profileType", ftString, {"I", "C", "V"}, true);
    defs.AddString("lastName", false, "Smith");
    defs.AddBoolean("logView", false, "False");
    defs.AddDate("fromDate", true);
    defs.AddInteger("days", "1", "31", false, "7");
    defs.AddLargeInt("recNo", "", "", true);
    // This parameter is an integer, not a string: the builder itself fixes the range at 0 to 10
    // and puts the meaning of the modes in the description, while the caller gives just the
    // default.
    defs.AddStringCompare("nameCompare", "1");
    defs.CreateParam(ftFloat, "rate", Param::Direction::Output);
    const QString compareModes = QStringLiteral(
        "0=Ignore, 1=Equal, 2=Not Equal, 3=Blank, 4=Not Blank, 5=Starting With, 6=Contains, "
        "7=In, 8=Not In, 9=Not Starting With, 10=Not Containing");

    struct Case
    {
        const char *name;
        FieldType type;
        TVelorParamFlagsSet flags;
        QString checkValues;
        QString defaultValue;
        QString min;
        QString max;
        QString description;
    };
    // Rows stand in the order of the builder calls, because the loop pairs them with the
    // definitions by index. A new builder call needs its row at the same place.
    const Case cases[] = {
        {"priority", ftInteger, {}, "0,1,2", "0", "", "", ""},
        {"profileType", ftString, tpfValueList, "I,C,V", "", "", "", ""},
        {"lastName", ftString, {}, "", "Smith", "", "", ""},
        {"logView", ftBoolean, {}, "", "False", "", "", ""},
        {"fromDate", ftDateTime, tpfValueList, "", "", "", "", ""},
        {"days", ftInteger, {}, "", "7", "1", "31", ""},
        {"recNo", ftLargeint, tpfValueList, "", "", "", "", ""},
        {"nameCompare", ftInteger, {}, "", "1", "0", "10", compareModes},
        {"rate", ftFloat, {}, "", "", "", "", ""},
    };
    ASSERT_EQ(defs.count(), int(std::size(cases)));
    for (int i = 0; i < defs.count(); ++i) {
        const Case &c = cases[i];
        SCOPED_TRACE(c.name);
        const TVelorParamDef &def = defs.at(i);
        EXPECT_EQ(def.Name(), c.name);
        EXPECT_EQ(def.FieldType(), c.type);
        EXPECT_EQ(def.Flags(), c.flags);
        EXPECT_EQ(def.CheckValueList(), c.checkValues);
        EXPECT_EQ(def.DefaultValue(), c.defaultValue);
        EXPECT_EQ(def.MinValue(), c.min);
        EXPECT_EQ(def.MaxValue(), c.max);
        EXPECT_EQ(def.Description(), c.description);
        EXPECT_EQ(def.ChildDefs(), nullptr);
    }
}

TEST(VelorParamDefs, refuses_a_duplicate_name_in_any_case)
{
    TVelorParamDefs defs;
    defs.AddString("includeCols");
    struct Case
    {
        QString name;
        std::function<void(const QString &name)> add;
    };
    // Each row goes through a different builder, so a check made in just one of them would not do.
    // AddChild() is included because a group shares its names with the plain parameters at its
    // level.
    const Case cases[] = {
        {"INCLUDECOLS", [&](const QString &name) { defs.AddInteger(name); }},
        {"IncludeCols", [&](const QString &name) { defs.AddChild(name); }},
        {"includecols", [&](const QString &name) { defs.CreateParam(ftString, name); }},
        {"IncludeCOLS", [&](const QString &name) { defs.AddBoolean(name); }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        EXPECT_EQ(thrownMessage([&] { c.add(c.name); }), "Duplicate Parameter Name: " + c.name);
        EXPECT_EQ(defs.count(), 1);
    }
}

TEST(VelorParamDefs, creates_input_parameters_per_definition_and_group)
{
    TVelorParamDefs defs;
    defs.AddLargeInt("recNo");
    // The last argument sets the value-list flag, which makes CreateParams() declare this
    // parameter as ftString although it was defined as an integer.
    defs.AddInteger("profileType", "", "", true);
    defs.AddDate("fromDate");
    TVelorParamDefs &history = *defs.AddChild("History").ChildDefs();
    history.AddBoolean("includeDeleted");

    defs.CreateParams();

    const Params &params = defs.Params();
    // Four definitions give three parameters here, as the group itself becomes none. The same
    // CreateParams() call has filled the group's own list, where its boolean is found.
    ASSERT_EQ(params.count(), 3);
    struct Expected
    {
        const char *name;
        FieldType type;
    };
    const Expected expected[] = {
        {"recNo", ftLargeint},
        {"profileType", ftString}, // a value list travels as text
        {"fromDate", ftDateTime},
    };
    for (int i = 0; i < params.count(); ++i) {
        SCOPED_TRACE(expected[i].name);
        EXPECT_EQ(params.at(i).name(), expected[i].name);
        EXPECT_EQ(params.at(i).dataType(), expected[i].type);
        EXPECT_EQ(params.at(i).direction(), Param::Direction::Input);
        EXPECT_TRUE(params.at(i).isNull());
    }
    ASSERT_EQ(history.Params().count(), 1);
    EXPECT_EQ(history.Params().at(0).dataType(), ftBoolean);
    EXPECT_EQ(params.findParam("History"), nullptr);
}

TEST(VelorParamDefs, declaring_again_keeps_one_parameter_each_and_clears_values)
{
    TVelorParamDefs defs;
    defs.AddString("lastName");
    TVelorParamDefs &history = *defs.AddChild("History").ChildDefs();
    history.AddLargeInt("recNo");
    defs.CreateParams();
    defs.Params().paramByName("lastName").setAsString("Smith");
    history.Params().paramByName("recNo").setAsLargeInt(42);

    // The second call starts over at both levels: the counts stay at one instead of growing to
    // two, and Smith and 42 are gone. Values must therefore be set after the last CreateParams().
    defs.CreateParams();

    EXPECT_EQ(defs.Params().count(), 1);
    EXPECT_EQ(history.Params().count(), 1);
    EXPECT_TRUE(defs.Params().paramByName("lastName").isNull());
    EXPECT_TRUE(history.Params().paramByName("recNo").isNull());
}

TEST(VelorParamDefs, has_values_and_resets_them_with_or_without_cascade)
{
    TVelorParamDefs defs;
    defs.AddString("lastName");
    defs.AddInteger("days");
    TVelorParamDefs &history = *defs.AddChild("History").ChildDefs();
    history.AddLargeInt("recNo");
    defs.CreateParams();
    EXPECT_FALSE(defs.HasValues());

    // A value inside a nested group does not count for the parent.
    history.Params().paramByName("recNo").setAsLargeInt(7);
    EXPECT_FALSE(defs.HasValues());
    EXPECT_TRUE(history.HasValues());

    defs.Params().paramByName("days").setAsLargeInt(3);
    EXPECT_TRUE(defs.HasValues());

    defs.ResetValues(false);
    EXPECT_FALSE(defs.HasValues());
    EXPECT_TRUE(history.HasValues());

    defs.ResetValues(true);
    EXPECT_FALSE(history.HasValues());
}

// A reset may leave a group alone that has stayed empty since the last one, so each way of giving
// it a value has to be noticed. Missing one would leave the 7 in place after the final
// ResetValues(true).
TEST(VelorParamDefs, a_cleared_group_sees_and_clears_a_value_given_it_in_any_way)
{
    struct Case
    {
        const char *name;
        std::function<void(::Params &)> give;
    };
    const Case cases[] = {
        {"by name", [](::Params &params) { params.paramByName("recNo").setAsLargeInt(7); }},
        {"found", [](::Params &params) { params.findParam("RECNO")->setAsLargeInt(7); }},
        {"by position", [](::Params &params) { params.at(0).setAsLargeInt(7); }},
        {"replaced by a copy", [](::Params &params) {
             ::Params copy = params;
             // The value is set in the copy, before the assignment, so no setter runs on a
             // parameter that history holds. The change arrives just by replacing the list.
             copy.at(0).setAsLargeInt(7);
             params = copy;
         }},
        {"replaced by a moved list", [](::Params &params) {
             ::Params copy = params;
             copy.at(0).setAsLargeInt(7);
             params = std::move(copy);
         }},
    };
    for (const Case &test : cases) {
        SCOPED_TRACE(test.name);
        TVelorParamDefs defs;
        defs.AddString("lastName");
        TVelorParamDefs &history = *defs.AddChild("History").ChildDefs();
        history.AddLargeInt("recNo");
        defs.CreateParams();
        // Cleared twice: the second time it was left alone since the first.
        defs.ResetValues(true);
        defs.ResetValues(true);
        EXPECT_FALSE(history.HasValues());

        test.give(history.Params());
        EXPECT_TRUE(history.HasValues());
        defs.ResetValues(true);
        EXPECT_FALSE(history.HasValues());
        EXPECT_TRUE(history.Params().at(0).isNull());
    }
}

TEST(VelorParamDefs, finds_definitions_by_name_parent_and_nested_groups)
{
    TVelorParamDefs defs;
    // The returned references are compared by address further down, after more definitions were
    // added, so the test also depends on a definition keeping its place in memory while its list
    // grows.
    const TVelorParamDef &topName = defs.AddString("name");
    TVelorParamDefs &first = *defs.AddChild("ResCardHistory").ChildDefs();
    const TVelorParamDef &firstName = first.AddString("Name");
    first.AddDate("fromDate");
    TVelorParamDefs &second = *defs.AddChild("ReservationHistory").ChildDefs();
    const TVelorParamDef &secondOnly = second.AddLargeInt("reservationNo");
    const TVelorParamDef &secondDate = second.AddDate("FROMDATE");

    struct Case
    {
        const char *name;
        QString param;
        QString parent;
        bool children;
        const TVelorParamDef *expected;
    };
    // The list's own level is searched first, so "name" gives topName even when nested groups may
    // be searched. A parent name limits the search to that group: "fromdate" exists in both
    // groups, and "reservationhistory" picks secondDate. Without the children flag a nested name
    // is not found. at(2) is the third top-level definition, after "name" and "ResCardHistory".
    const Case cases[] = {
        {"top level, any case", "NAME", "", false, &topName},
        {"top level before nested", "name", "", true, &topName},
        {"only the second group holds it", "ReservationNo", "", true, &secondOnly},
        {"parent names the group", "fromdate", "reservationhistory", true, &secondDate},
        {"parent names the first group", "Name", "ResCardHistory", true, &firstName},
        {"nested ones need the children", "reservationNo", "", false, nullptr},
        {"field not in the named group", "reservationNo", "ResCardHistory", true, nullptr},
        {"unknown", "city", "", true, nullptr},
        {"a group is a definition too", "ReservationHistory", "", false, &defs.at(2)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(TVelorParamDefs::FindParam(&defs, c.param, c.parent, c.children), c.expected);
        if (c.expected) {
            EXPECT_EQ(&defs.ParamDefByName(c.param, c.parent, c.children), c.expected);
        } else {
            EXPECT_EQ(thrownMessage([&] { defs.ParamDefByName(c.param, c.parent, c.children); }),
                      "Param Not Found: " + c.param);
        }
    }
    EXPECT_EQ(TVelorParamDefs::FindParam(nullptr, "name"), nullptr);
}

TEST(VelorParamDefs, attached_group_stays_with_its_owner)
{
    TVelorParamDefs shared;
    shared.AddLargeInt("recNo");
    {
        auto defs = std::make_unique<TVelorParamDefs>();
        // A list passed to AddChild() is linked, not taken over. If it were owned, destroying defs
        // at the end of the block would delete an object on the stack. Without a list, as for
        // "Extra", an empty one is made and owned.
        const TVelorParamDef &attached = defs->AddChild("History", &shared);
        const TVelorParamDef &own = defs->AddChild("Extra");
        EXPECT_EQ(attached.FieldType(), ftDataSet);
        EXPECT_EQ(attached.ChildDefs(), &shared);
        EXPECT_FALSE(attached.ChildDefsOwned());
        ASSERT_NE(own.ChildDefs(), nullptr);
        EXPECT_TRUE(own.ChildDefsOwned());
        EXPECT_EQ(own.ChildDefs()->count(), 0);
        // This also declares the parameters of shared, which is why one is expected there after
        // the block.
        defs->CreateParams();
    }
    EXPECT_EQ(shared.count(), 1);
    EXPECT_EQ(shared.Params().count(), 1);
}

// The definitions remember where their parameters are; a list rebuilt in another order, replaced by a
// copy, moved away or given a parameter it lacked must still be read and reset by name, and a parameter
// no definition names is neither read nor reset.
TEST(VelorParamDefs, reads_and_resets_the_right_parameters_after_the_list_changes)
{
    TVelorParamDefs defs;
    defs.AddString("lastName");
    defs.AddInteger("days");
    defs.CreateParams();
    defs.Params().paramByName("days").setAsLargeInt(3);
    EXPECT_TRUE(defs.HasValues());

    struct Change
    {
        const char *name;
        std::function<void(::Params &)> apply;
        bool valueExpected;
        QStringList keptAfterReset;
    };
    // The rows are steps on one list, not separate cases: each starts from what the one before
    // left, so their order matters. After the move nothing is left, and the last row adds just
    // lastName, so days stays without a parameter.
    const Change changes[] = {
        {"rebuilt in another order with an extra value first",
         [](::Params &params) {
             params.clear();
             // extra takes position 0, where lastName stood before. A remembered position would
             // read its 1 as the value of lastName, yet no value is expected, since both defined
             // parameters are null.
             params.createParam(ftInteger, QStringLiteral("extra")).setAsLargeInt(1);
             params.createParam(ftInteger, QStringLiteral("days"));
             params.createParam(ftString, QStringLiteral("lastName"));
         },
         false,
         {QStringLiteral("extra")}},
        {"replaced by a copy in yet another order",
         [](::Params &params) {
             ::Params other;
             other.createParam(ftString, QStringLiteral("lastName"));
             other.createParam(ftInteger, QStringLiteral("unrelated")).setAsLargeInt(5);
             other.createParam(ftInteger, QStringLiteral("days")).setAsLargeInt(7);
             // Both lists hold three parameters, so the count cannot reveal the swap. The old
             // positions were 1 for days and 2 for lastName; resetting by them would clear
             // unrelated, now at 1, whose 5 must survive.
             params = other;
         },
         true,
         {QStringLiteral("unrelated")}},
        {"moved away",
         [](::Params &params) {
             ::Params taken = std::move(params);
             EXPECT_EQ(taken.count(), 3);
         },
         false,
         {}},
        {"given the parameter it lacked",
         [](::Params &params) {
             // lastName had no parameter when it was last looked up, so a remembered miss must not
             // last either.
             params.createParam(ftString, QStringLiteral("lastName")).setAsString(QStringLiteral("Smith"));
         },
         true,
         {}},
    };
    for (const Change &change : changes) {
        SCOPED_TRACE(change.name);
        // Positions found before the change.
        defs.HasValues();
        change.apply(defs.Params());
        EXPECT_EQ(defs.HasValues(), change.valueExpected);
        defs.ResetValues(false);
        EXPECT_FALSE(defs.HasValues());
        QStringList kept;
        for (int i = 0; i < defs.Params().count(); ++i) {
            if (!defs.Params().at(i).isNull())
                kept << defs.Params().at(i).name();
        }
        EXPECT_EQ(kept, change.keptAfterReset);
    }
}

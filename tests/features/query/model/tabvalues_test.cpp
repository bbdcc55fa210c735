/*
 * Takes one value of each kind through both storage forms, the stream and the control rows, and
 * checks that the same values come back. The values sit in one list: the stream depends on the
 * list's order, while a row finds its value by tag. Whole sets are compared by their stream bytes,
 * and some fields are also checked singly, since bytes alone would not show something the stream
 * leaves out. Further tests cover empty values and rows given to the wrong value.
 */
#include "features/query/model/tabvalues.h"

#include "data/dataset/field.h"
#include "features/query/model/controlsdataset.h"
#include "features/query/model/filerstream.h"
#include "platform/exception.h"

#include <gtest/gtest.h>

using namespace TabValues;

namespace {

constexpr int GroupBase = 12000;

/// One value of every kind, in one fixed order, as a filter tab holds them.
struct AllKinds
{
    // Must stay the first member: members are initialised in order of declaration, and each
    // reference below is bound to the result of list.add.
    ValueList list;
    // The number after the name is the tag. readRows subtracts GroupBase from CONTROLID, so a row
    // numbered 12005 goes to tag 5, edLimit.
    Text &name = list.add<Text>(QStringLiteral("edName"), 1);
    Index &type = list.add<Index>(QStringLiteral("cbType"), 2);
    Check &active = list.add<Check>(QStringLiteral("chActive"), 3);
    Op &nameOp = list.add<Op>(QStringLiteral("fbName"), 4);
    Number &limit = list.add<Number>(QStringLiteral("edLimit"), 5, 2);
    Date &created = list.add<Date>(QStringLiteral("deCreated"), 6);
    Interval &lead = list.add<Interval>(QStringLiteral("edLead"), 7);
    RecordNo &agent = list.add<RecordNo>(QStringLiteral("cbAgent"), 8);
    CheckList &priority = list.add<CheckList>(QStringLiteral("clPriority"), 9,
                                              QStringList{QStringLiteral("High"), QStringLiteral("Normal"),
                                                          QStringLiteral("Low")});
    OpCombo &codes = list.add<OpCombo>(QStringLiteral("cbCodes"), 10);

    // Puts each value in its reset state, which is the state the blank set in the tests below is
    // compared in.
    AllKinds() { list.ResetAll(); }

    void fill()
    {
        name.text = QStringLiteral("Smith");
        type.value = 2;
        active.checked = true;
        nameOp.op = foStartsWith;
        limit.text = QStringLiteral("12.50");
        created.SetDate(QDate(2024, 3, 5));
        lead.text = QStringLiteral("2 hours");
        agent.recordNo = 42;
        agent.text = QStringLiteral("Agent Smith");
        priority.checked[0] = true;
        priority.checked[2] = true;
        codes.Add(QStringLiteral("AB"), 7);
        codes.Add(QStringLiteral("C,D"), 9);
    }

    // Neither this loop nor the one in readStream passes a name or tag, so both must walk the list
    // in the same order.
    QByteArray stream() const
    {
        QByteArray bytes;
        TFilerWriter writer(bytes);
        for (const auto &value : list.values())
            value->Write(writer);
        return bytes;
    }

    void readStream(const QByteArray &bytes)
    {
        TFilerReader reader(bytes);
        for (const auto &value : list.values())
            value->Read(reader);
    }

    void saveRows(DataSet &controls) const
    {
        for (const auto &value : list.values())
            value->SaveRows(controls, 5, GroupBase);
    }

    /// The tab's walk over its CONTROL rows: each row goes to the value its tag names.
    void readRows(DataSet &controls)
    {
        // An empty value may have no row at all, so without this reset it would keep what it held
        // before.
        list.ResetAll();
        controls.first();
        while (!controls.eof()) {
            const int tag = controls.fieldByName(QStringLiteral("CONTROLID")).asInteger() - GroupBase;
            Value *value = list.byTag(tag);
            // ASSERT_NE returns from this helper only, not from the calling test, and it requires
            // the helper to return void. It also keeps the next line from using a null pointer.
            ASSERT_NE(value, nullptr) << tag;
            value->ReadRows(controls, GroupBase);
            controls.next();
        }
    }
};

} // namespace

TEST(TabValuesTest, every_kind_reads_back_what_the_stream_and_the_control_rows_hold)
{
    AllKinds written;
    written.fill();
    // Guards fill(): a value still in its initial state would come back equal without proving that
    // anything was stored.
    for (const auto &value : written.list.values())
        EXPECT_FALSE(value->IsInitialState()) << value->Name().toStdString();

    AllKinds fromStream;
    fromStream.readStream(written.stream());
    EXPECT_EQ(fromStream.stream(), written.stream());

    DataSet controls;
    controlsdataset::Create(controls);
    written.saveRows(controls);
    AllKinds fromRows;
    fromRows.readRows(controls);
    EXPECT_EQ(fromRows.stream(), written.stream());

    // Checks the meaning behind the bytes: "2 hours" gives 120 minutes, "12.50" gives 1250 cents,
    // and the unchecked "Normal" is missing from the slash text. The joined text "AB,C,D" cannot
    // show where the entry "C,D" begins; the stream comparison above covers that.
    EXPECT_EQ(fromRows.name.text, QStringLiteral("Smith"));
    EXPECT_EQ(fromRows.created.DateValue(), QDate(2024, 3, 5));
    EXPECT_EQ(fromRows.lead.Minutes(), 120);
    EXPECT_EQ(fromRows.agent.recordNo, 42);
    EXPECT_EQ(fromRows.priority.SlashText(), QStringLiteral("[High,Low]"));
    EXPECT_EQ(fromRows.codes.Text(), QStringLiteral("AB,C,D"));
    EXPECT_EQ(fromRows.limit.Money(), Currency::fromCents(1250));
}

TEST(TabValuesTest, empty_values_write_no_control_rows_and_reset_to_their_initial_state)
{
    AllKinds blank;
    DataSet controls;
    controlsdataset::Create(controls);
    blank.saveRows(controls);
    QStringList names;
    for (controls.first(); !controls.eof(); controls.next())
        names << controls.fieldByName(QStringLiteral("CONTROLNAME")).asString();
    // The index, the chosen record (-1 for none) and the picked entries are written even when
    // empty; nothing else is.
    EXPECT_EQ(names, QStringList({QStringLiteral("CBTYPE"), QStringLiteral("CBAGENT"), QStringLiteral("CBCODES")}));

    // Fills every kind and resets it, then compares with a set that was never filled, so a
    // leftover that IsInitialState overlooks but the stream writes would still show.
    AllKinds filled;
    filled.fill();
    filled.list.ResetAll();
    for (const auto &value : filled.list.values())
        EXPECT_TRUE(value->IsInitialState()) << value->Name().toStdString();
    EXPECT_EQ(filled.stream(), blank.stream());
}

TEST(TabValuesTest, a_row_of_another_control_is_refused)
{
    AllKinds written;
    written.fill();
    DataSet controls;
    controlsdataset::Create(controls);
    written.name.SaveRows(controls, 5, GroupBase);
    controls.first();
    AllKinds reader;
    // The row belongs to edName with tag 1, so the value with tag 2 must refuse it. In the next
    // call the value is right but the base is 13000, while the row was saved under 12000.
    EXPECT_THROW(reader.type.ReadRows(controls, GroupBase), Exception);
    EXPECT_THROW(reader.name.ReadRows(controls, GroupBase + 1000), Exception);
}

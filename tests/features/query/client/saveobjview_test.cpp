/*
 * Checks how each kind of query value is saved and restored, both through a byte stream and
 * through rows of a control table. A table of cases supplies, per class, a way to make, fill and
 * describe an object, and one test runs them all through both routes. The other tests cover empty
 * values, the dataset position after a multi-row read, older row forms, rounding, size limits and
 * refusals. Row identity rests on the upper-cased control name plus a number made of a group's
 * thousand and the object's tag.
 */
#include "features/query/client/bufferobjs.h"
#include "features/query/client/saveobjviewdatasetfuncs.h"
#include "features/query/client/saveobjviewstreamfuncs.h"

#include "data/dataset/dataset.h"
#include "data/dataset/field.h"
#include "data/dataset/fielddefs.h"
#include "platform/exception.h"

#include <gtest/gtest.h>

#include <QLocale>

#include <functional>
#include <limits>
#include <memory>

namespace {

// Base of a group of control numbers; an object with tag 7 gets 13007.
constexpr int GroupBase = 13000;

void createControls(DataSet &ds)
{
    FieldDefs defs;
    defs.add(QStringLiteral("CONTROLNO"), ftLargeint);
    defs.add(QStringLiteral("CONTROLNAME"), ftString, 40);
    defs.add(QStringLiteral("DIALOG_LINKNO"), ftLargeint);
    defs.add(QStringLiteral("TEXTVALUE"), ftString, 1024);
    defs.add(QStringLiteral("NUMERICVALUE"), ftFloat);
    defs.add(QStringLiteral("CONTROLID"), ftInteger);
    defs.add(QStringLiteral("BLOBVALUE"), ftBlob);
    ds.setFieldDefs(defs);
    // The "str" case stores "Smith  " and compares it with its blanks, which trimming would
    // remove.
    ds.setTrimTrailingBlanks(false);
    ds.createDataSet();
}

/// A row as an older program or another hand wrote it.
void insertRow(DataSet &ds, const QString &name, const QString &text, double number, int controlId)
{
    ds.insert();
    ds.fieldByName(QStringLiteral("CONTROLNAME")).setAsString(name);
    ds.fieldByName(QStringLiteral("TEXTVALUE")).setAsString(text);
    ds.fieldByName(QStringLiteral("NUMERICVALUE")).setAsFloat(number);
    ds.fieldByName(QStringLiteral("CONTROLID")).setAsInteger(controlId);
    ds.post();
}

// A value class's state, written and compared as a text the test can read.
struct ObjCase
{
    const char *label;
    // Gives a new object in its initial state, so the source and both targets of a case share
    // nothing.
    std::function<std::unique_ptr<TCompObj>()> make;
    std::function<void(TCompObj &)> fill;
    // Only what this text includes is compared, so a property left out of it is not covered by the
    // round trip.
    std::function<QString(const TCompObj &)> state;
    int rows; // CONTROL rows written for the filled state
};

// Returns a factory, not an object. The control name is the same in each object made, which the
// row reader requires, and Reset gives a defined starting state.
template<typename T>
std::function<std::unique_ptr<TCompObj>()> maker(int tag = 7)
{
    return [tag] {
        auto obj = std::make_unique<T>(QStringLiteral("ctl"), tag);
        obj->Reset();
        return obj;
    };
}

// The cast is to a reference, so a wrong type throws std::bad_cast instead of giving a null
// pointer.
template<typename T>
const T &as(const TCompObj &o)
{
    return dynamic_cast<const T &>(o);
}
template<typename T>
T &as(TCompObj &o)
{
    return dynamic_cast<T &>(o);
}

QString opComboState(const TCompObj &o)
{
    const auto &c = as<TOpComboCheckObj>(o);
    return QString::number(c.Mode()) + QLatin1Char('|') + c.Text() + QLatin1Char('|') + c.RecNoStr();
}

std::vector<ObjCase> objCases()
{
    return {
        {"str", maker<TStrObj>(), [](TCompObj &o) { as<TStrObj>(o).SetText(QStringLiteral("Smith  ")); },
         [](const TCompObj &o) { return as<TStrObj>(o).Text(); }, 1},
        {"strlist", maker<TStrListObj>(),
         [](TCompObj &o) { as<TStrListObj>(o).SetLines({QStringLiteral("a"), QStringLiteral("b\u00e9")}); },
         [](const TCompObj &o) { return as<TStrListObj>(o).Lines().join(QLatin1Char('/')); }, 1},
        {"num", maker<TNumObj>(), [](TCompObj &o) { as<TNumObj>(o).SetValue(-1234.5); },
         [](const TCompObj &o) { return as<TNumObj>(o).Text(); }, 1},
        {"int", maker<TIntObj>(), [](TCompObj &o) { as<TIntObj>(o).SetText(QStringLiteral("42")); },
         [](const TCompObj &o) { return as<TIntObj>(o).Text(); }, 1},
        {"checked", maker<TCheckedObj>(), [](TCompObj &o) { as<TCheckedObj>(o).SetChecked(true); },
         [](const TCompObj &o) { return QString::number(as<TCheckedObj>(o).Checked()); }, 1},
        {"intval", maker<TIntegerObj>(), [](TCompObj &o) { as<TIntegerObj>(o).SetValue(40000); },
         [](const TCompObj &o) { return QString::number(as<TIntegerObj>(o).Value()); }, 1},
        {"itemindex", maker<TItemIndexObj>(), [](TCompObj &o) { as<TItemIndexObj>(o).SetItemIndex(3); },
         [](const TCompObj &o) { return QString::number(as<TItemIndexObj>(o).ItemIndex()); }, 1},
        {"recordno", maker<TProfileNoObj>(),
         [](TCompObj &o) { as<TProfileNoObj>(o).Assign(5000000001LL, QStringLiteral("SMITH/JOHN")); },
         [](const TCompObj &o) {
             return as<TRecordNoObj>(o).Text() + QLatin1Char('#') + QString::number(as<TRecordNoObj>(o).RecordNo());
         },
         1},
        {"fieldop", maker<TFieldOpObj>(), [](TCompObj &o) { as<TFieldOpObj>(o).SetFieldOp(foContains); },
         [](const TCompObj &o) { return QString::number(as<TFieldOpObj>(o).FieldOp()); }, 1},
        {"checklist",
         [] {
             // Built by hand because a check list needs its size and captions before entries can
             // be ticked.
             auto list = std::make_unique<TCheckListObj>(QStringLiteral("ctl"), 7);
             list->SetCount(3);
             for (int i = 0; i < 3; ++i)
                 list->SetItems(i, QString(QLatin1Char(char('A' + i))));
             return std::unique_ptr<TCompObj>(std::move(list));
         },
         [](TCompObj &o) {
             auto &c = as<TCheckListObj>(o);
             // Entries 0 and 2 of three are ticked with a gap between them, which gives two rows
             // and shows whether positions are kept.
             c.SetChecked(0, true);
             c.SetChecked(2, true);
         },
         [](const TCompObj &o) { return as<TCheckListObj>(o).Text(); }, 2},
        {"date", maker<TDateObj>(),
         [](TCompObj &o) {
             auto &d = as<TDateObj>(o);
             const QDate date(2026, 3, 5);
             // Sets the day number as well as the text, the latter in the default locale's short
             // format, because the state joins both.
             d.SetDate(TDateObj::DateToDayNumber(date));
             d.SetText(QLocale().toString(date, QLocale::ShortFormat));
         },
         [](const TCompObj &o) { return as<TDateObj>(o).Text() + QString::number(as<TDateObj>(o).Date()); }, 1},
        {"dateformula", maker<TDateObj>(), [](TCompObj &o) { as<TDateObj>(o).SetText(QStringLiteral("=T+1")); },
         [](const TCompObj &o) { return as<TDateObj>(o).Text(); }, 1},
        {"interval", maker<TIntervalObj>(), [](TCompObj &o) { as<TIntervalObj>(o).SetAsMinutes(90); },
         [](const TCompObj &o) { return as<TIntervalObj>(o).Text(); }, 1},
        {"lookup", maker<TLookupObj>(),
         [](TCompObj &o) { as<TLookupObj>(o).Assign(5000000002LL, QStringLiteral("Paris")); },
         [](const TCompObj &o) {
             return as<TLookupObj>(o).Text() + QLatin1Char('#') + QString::number(as<TLookupObj>(o).ObjectNo());
         },
         1},
        {"morefield", maker<TProfMoreFieldObj>(),
         [](TCompObj &o) {
             auto &m = as<TProfMoreFieldObj>(o);
             // Slot 1 stays blank, so three slots give two rows.
             m.SetCount(3);
             m.SetComboText(0, QStringLiteral("x"));
             m.SetFieldOp(0, foStartsWith);
             m.SetComboText(2, QStringLiteral("z"));
             m.SetFieldOp(2, foContains);
         },
         [](const TCompObj &o) {
             const auto &m = as<TProfMoreFieldObj>(o);
             QString s;
             // Blank slots are included, so a value restored to the wrong slot changes the text.
             for (int i = 0; i < m.Count(); ++i)
                 s += m.GetComboText(i) + QLatin1Char(':') + QString::number(m.GetFieldOp(i)) + QLatin1Char(';');
             return s;
         },
         2},
        {"opcombo", maker<TOpComboCheckObj>(),
         [](TCompObj &o) {
             auto &c = as<TOpComboCheckObj>(o);
             c.SetMode(1);
             // The comma inside the name and a record number beyond 32 bits must both survive,
             // although the two entries share one row.
             c.Add(QStringLiteral("Smith, John"), 0);
             c.Add(QStringLiteral("Jones"), 5000000001LL);
         },
         opComboState, 1},
    };
}

// Installs a date parser for the lifetime of the object. The parser is static and shared by all
// date objects, so it must not outlast the test.
class DateParserScope
{
public:
    DateParserScope()
    {
        // Any text gives the same fixed date, which keeps the cases independent of the real
        // parser.
        TDateObj::SetDateParser([](const QString &) { return QDate(2026, 3, 2); });
    }
    // Also runs when an ASSERT leaves the test early.
    ~DateParserScope() { TDateObj::SetDateParser({}); }
};

} // namespace

TEST(SaveObjViewTest, each_class_survives_the_stream_and_control_rows)
{
    const DateParserScope parser;
    for (const ObjCase &c : objCases()) {
        SCOPED_TRACE(c.label);
        auto written = c.make();
        c.fill(*written);
        // Taken before saving, so a save that altered its object could not alter the expected
        // value too.
        const QString expected = c.state(*written);

        QByteArray stream;
        TFilerWriter writer(stream);
        written->SaveToWriter(writer);
        auto fromStream = c.make();
        // The factory does not set the number of slots, so it is set here to match the filled
        // object before anything is read.
        if (auto *more = dynamic_cast<TProfMoreFieldObj *>(fromStream.get()))
            more->SetCount(3);
        TFilerReader reader(stream);
        fromStream->LoadFromReader(reader);
        // The reader must consume exactly what was written; leftover bytes would shift whatever
        // follows in a larger stream.
        EXPECT_TRUE(reader.AtEnd());
        EXPECT_EQ(c.state(*fromStream), expected);

        DataSet ds;
        createControls(ds);
        // The group argument is reduced to its thousand: 13005 gives 13000, and tag 7 makes the
        // control number 13007 checked below.
        SaveObjViewDatasetFuncs::SaveObjToDataset(*written, ds, 5000000003LL, GroupBase + 5);
        ASSERT_EQ(ds.recordCount(), c.rows);
        ds.first();
        EXPECT_EQ(ds.fieldByName(QStringLiteral("CONTROLID")).asInteger(), GroupBase + 7);
        EXPECT_EQ(ds.fieldByName(QStringLiteral("DIALOG_LINKNO")).asLargeInt(), 5000000003LL);
        auto fromRows = c.make();
        if (auto *more = dynamic_cast<TProfMoreFieldObj *>(fromRows.get()))
            more->SetCount(3);
        // Multi-row objects other than check lists take one row per call.
        const bool perRow = dynamic_cast<TCustomMoreFieldObj *>(fromRows.get()) != nullptr;
        // A check list collects its whole run of rows in a single call, so the loop ends after the
        // first pass. More-field objects need one call for each row.
        for (ds.first(); !ds.eof(); ds.next()) {
            // 13999 still belongs to group 13000, so the rows match.
            SaveObjViewDatasetFuncs::ReadObjFromDataset(*fromRows, ds, GroupBase + 999);
            if (!perRow)
                break;
        }
        EXPECT_EQ(c.state(*fromRows), expected);
    }
}

TEST(SaveObjViewTest, empty_states_write_no_row_or_one_row)
{
    // Blank texts, dates and operators leave no row, whereas numeric values write one even at 0 or
    // -1.
    const struct
    {
        const char *label;
        std::function<std::unique_ptr<TCompObj>()> make;
        int rows;
    } cases[] = {
        {"unchecked", maker<TCheckedObj>(), 0},  {"empty str", maker<TStrObj>(), 0},
        {"blank num", maker<TNumObj>(), 0},      {"no op", maker<TFieldOpObj>(), 0},
        {"no date", maker<TDateObj>(), 0},       {"int 0", maker<TIntValObj>(), 1},
        {"recno -1", maker<TRecordNoObj>(), 1},  {"lookup -1", maker<TLookupObj>(), 1},
        {"no entries", maker<TOpComboCheckObj>(), 1},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.label);
        DataSet ds;
        createControls(ds);
        SaveObjViewDatasetFuncs::SaveObjToDataset(*c.make(), ds, 1, GroupBase);
        EXPECT_EQ(ds.recordCount(), c.rows);
    }
    // An empty drop-down's row reads back as no entries and keeps the mode.
    DataSet ds;
    createControls(ds);
    // The first call makes the factory and the second the object, which lives until the end of
    // this statement.
    SaveObjViewDatasetFuncs::SaveObjToDataset(*maker<TOpComboCheckObj>()(), ds, 1, GroupBase);
    TOpComboCheckObj combo(QStringLiteral("ctl"), 7);
    // Mode and entry are set before the read, to show that the old entry is dropped while mode 1
    // stays.
    combo.SetMode(1);
    combo.Add(QStringLiteral("old"), 3);
    ds.first();
    SaveObjViewDatasetFuncs::ReadObjFromDataset(combo, ds, GroupBase);
    EXPECT_EQ(combo.Count(), 0);
    EXPECT_EQ(combo.Mode(), 1);
}

TEST(SaveObjViewTest, a_check_list_run_stops_on_its_second_row_and_foreign_rows_are_refused)
{
    DataSet ds;
    createControls(ds);
    TCheckListObj list(QStringLiteral("types"), 4);
    list.SetCount(3);
    list.SetChecked(0, true);
    list.SetChecked(2, true);
    // Writes two rows, for entries 0 and 2; the text object saved next becomes the third.
    SaveObjViewDatasetFuncs::SaveObjToDataset(list, ds, 1, GroupBase);
    TStrObj other(QStringLiteral("other"), 5);
    other.SetText(QStringLiteral("x"));
    SaveObjViewDatasetFuncs::SaveObjToDataset(other, ds, 1, GroupBase);
    ds.first();
    // Each row's name is the control name in capitals, a dot and the entry's index.
    EXPECT_EQ(ds.fieldByName(QStringLiteral("CONTROLNAME")).asString(), QStringLiteral("TYPES.0"));

    TCheckListObj read(QStringLiteral("types"), 4);
    read.SetCount(3);
    SaveObjViewDatasetFuncs::ReadObjFromDataset(read, ds, GroupBase);
    // The read stops on the last row of its own run, so a caller's usual next() reaches the
    // following control without skipping it.
    EXPECT_EQ(ds.recNo(), 2);
    EXPECT_TRUE(read.GetChecked(0));
    EXPECT_FALSE(read.GetChecked(1));
    EXPECT_TRUE(read.GetChecked(2));

    ds.next();
    // Has the same tag as the stored row, 5, so only the name differs and that alone must be
    // enough for a refusal.
    TStrObj wrong(QStringLiteral("wrong"), 5);
    try {
        SaveObjViewDatasetFuncs::ReadObjFromDataset(wrong, ds, GroupBase);
        ADD_FAILURE() << "no error";
    } catch (const Exception &error) {
        EXPECT_EQ(error.message(),
                  QStringLiteral("PROGRAMMER'S NOTE: Invalid ControlName or ControlID for Control WRONG"));
    }
}

TEST(SaveObjViewTest, older_forms_rounding_and_limits)
{
    DataSet ds;
    createControls(ds);
    // The older one-entry drop-down row carries TEXTVALUE and NUMERICVALUE.
    insertRow(ds, QStringLiteral("CTL"), QStringLiteral("Paris"), 2.5, GroupBase + 7);
    TOpComboCheckObj combo(QStringLiteral("ctl"), 7);
    SaveObjViewDatasetFuncs::ReadObjFromDataset(combo, ds, GroupBase);
    ASSERT_EQ(combo.Count(), 1);
    EXPECT_EQ(combo.GetComboText(0), QStringLiteral("Paris"));
    // The record number sits in a floating-point column, so 2.5 has to be rounded and becomes 2.
    EXPECT_EQ(combo.GetRecNo(0), 2); // halves go to the even neighbour

    // nearbyint follows the current rounding mode, by default ties to even: 0.5 gives 0, 1.5 gives
    // 2, -2.5 gives -2 and 3.49 gives 3.
    for (double v : {0.5, 1.5, -2.5, 3.49})
        EXPECT_EQ(SaveObjViewDatasetFuncs::RoundedNumber(v), qint64(std::nearbyint(v)));
    EXPECT_EQ(SaveObjViewDatasetFuncs::RoundedNumber(3.5), 4);
    EXPECT_EQ(SaveObjViewDatasetFuncs::RoundedNumber(2.5), 2);
    // None of these fits a 64-bit integer, whose largest value is about 9.2e18, so an exception
    // has to replace the conversion.
    for (double damaged : {7.77778e98, -1e19, std::numeric_limits<double>::quiet_NaN(),
                           std::numeric_limits<double>::infinity()})
        EXPECT_THROW(SaveObjViewDatasetFuncs::RoundedNumber(damaged), Exception) << damaged;

    // One character more than the 40 that CONTROLNAME holds.
    TStrObj longName(QString(41, QLatin1Char('N')), 1);
    longName.SetText(QStringLiteral("x"));
    EXPECT_THROW(SaveObjViewDatasetFuncs::SaveObjToDataset(longName, ds, 1, GroupBase), Exception);
    TStrObj longText(QStringLiteral("memo"), 1);
    // One character more than the 1024 that TEXTVALUE holds; the error has to name the control.
    longText.SetText(QString(1025, QLatin1Char('x')));
    try {
        SaveObjViewDatasetFuncs::SaveObjToDataset(longText, ds, 1, GroupBase);
        ADD_FAILURE() << "no error";
    } catch (const Exception &error) {
        EXPECT_TRUE(error.message().contains(QStringLiteral("MEMO")));
    }
    // Only the row inserted at the start remains, so neither refused save left a partial row
    // behind.
    EXPECT_EQ(ds.recordCount(), 1);
}

TEST(SaveObjViewTest, unknown_classes_are_refused_by_every_routine)
{
    // Derives directly from TCompObj, so it matches none of the known value classes.
    class Foreign : public TCompObj
    {
    public:
        using TCompObj::TCompObj;
        // Even an object in its initial state must be refused, so the class check may not be
        // skipped for empty values.
        bool IsInitialState() const override { return true; }
    } foreign(QStringLiteral("f"), 1);
    DataSet ds;
    createControls(ds);
    QByteArray bytes;
    TFilerWriter writer(bytes);
    // The buffer is empty, but the expected error is about the class and not about missing data.
    TFilerReader reader(bytes);
    const struct
    {
        std::function<void()> run;
        const char *message;
    } cases[] = {
        {[&] { SaveObjViewDatasetFuncs::SaveObjToDataset(foreign, ds, 1, GroupBase); },
         "Error: Unknown object. Cannot save object to dataset"},
        {[&] { SaveObjViewDatasetFuncs::ReadObjFromDataset(foreign, ds, GroupBase); },
         "Error: Unknown object. Cannot read object from dataset"},
        {[&] { foreign.SaveToWriter(writer); }, "Error: Unknown object. Cannot write object to stream"},
        {[&] { foreign.LoadFromReader(reader); }, "Error: Unknown object. Cannot read object from stream"},
    };
    for (const auto &c : cases) {
        try {
            c.run();
            // Reached only when the call did not throw.
            ADD_FAILURE() << c.message;
        } catch (const Exception &error) {
            EXPECT_EQ(error.message(), QLatin1String(c.message));
        }
    }
}

TEST(SaveObjViewTest, a_more_field_row_with_a_negative_index_is_refused)
{
    DataSet ds;
    createControls(ds);
    // The part after the dot is the slot index, here -1, and the numeric column carries the
    // operator. The index must be rejected before it is used to reach a slot.
    insertRow(ds, QStringLiteral("CTL.-1"), QStringLiteral("Aisle"), foEqual, GroupBase + 7);
    TProfMoreFieldObj more(QStringLiteral("ctl"), 7);
    more.Reset();
    EXPECT_THROW(SaveObjViewDatasetFuncs::ReadObjFromDataset(more, ds, GroupBase), ConversionError);
}

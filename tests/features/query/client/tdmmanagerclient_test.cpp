/*
 * Checks how the manager client modules run their level queries and turn stored codes, keys,
 * amounts and memos into display text. Some tests attach a module's events to a dataset built by
 * hand, to try a rule on a chosen value; others run the real query over rows inserted once for the
 * suite. In both, the events must be attached before the dataset opens, because the texts are
 * installed on its fields at that moment. Lookup texts come from lists that the fixture owns and
 * lends to the modules. Further tests cover the scroll cursor, the merge statement, the remote
 * connection and the pull list's copy.
 */
#include "features/activities/client/tdmactivitymanagerclient.h"
#include "features/activities/client/activitiesclientregistration.h"
#include "features/inventory/client/inventoryclientregistration.h"
#include "features/profiles/client/profilesclientregistration.h"
#include "features/rescards/client/rescardsclientregistration.h"
#include "features/dashboard/client/tdmdashmanagerclients.h"
#include "features/inventory/client/tdminventorymanagerclient.h"
#include "features/rescards/client/tdmrescardmanagerclient.h"
#include "features/profiles/client/tdmprofilemanagerclient.h"
#include "features/profiles/server/profilemanagersql.h"

#include "data/dataset/field.h"
#include "data/dataset/fielddefs.h"
#include "features/query/client/managermemotext.h"
#include "features/query/sql/sqlgenerator.h"
#include "features/query/sql/tcollist.h"
#include "util/lookuplist.h"

#include "client/clientmodulefixture.h"
#include "common/failureof.h"
#include "platform/exception.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

using namespace Qt::StringLiterals;

// Named, not anonymous: the fixture holds the lists, and the suite is built as one unit with others.
namespace mgrclient {

// Lookup lists whose addresses are lent to the modules, so they have to outlive them: the fixture
// owns the lists, and the modules are locals of the test bodies.
struct Lists
{
    LookupList branches;
    LookupList segmentNumbers;
    LookupList segmentNames;
    LookupList regions;
    LookupList specialDateTypes;
    Lists()
    {
        // Branch 7 is missing from this list, although a vendor row and a display case use it, to
        // show that an unknown key gives an empty text.
        branches.add(u"Main"_s, 1);
        branches.add(u"Harbour"_s, 2);
        // Number and name of the segment share the key 12, because the module looks up both and
        // joins them into one text.
        segmentNumbers.add(u"12"_s, 12);
        segmentNames.add(u"Golfers"_s, 12);
        regions.add(u"Europe"_s, 3);
        specialDateTypes.add(u"Anniversary"_s, 4);
    }
    void handTo(TdmManagerClient &module) const
    {
        module.SetBranches(&branches);
        module.SetLumrSegNoItemList(&segmentNumbers);
        module.SetLumrSegItemList(&segmentNames);
        module.SetRegionsList(&regions);
    }
};

/// A result dataset of the given columns, opened with the module's events installed.
void openResult(TdmManagerClient &module, DataSet &rows, const FieldDefs &defs)
{
    rows.setFieldDefs(defs);
    // The texts are installed by the after-open event, so the module's events have to be in place
    // before the dataset opens.
    module.AttachQueryEvents(rows);
    rows.createDataSet();
}

/// Appends one row of column name to value.
void addRow(DataSet &rows, const QVariantMap &values)
{
    // Columns that values does not name stay null, and the new row stays current after the post,
    // which shown() relies on.
    rows.append();
    for (auto it = values.cbegin(); it != values.cend(); ++it)
        rows.fieldByName(it.key()).setValue(it.value());
    rows.post();
}

QString shown(DataSet &rows, const QString &field)
{
    return rows.fieldByName(field).displayText();
}

} // namespace mgrclient

using namespace mgrclient;

class TdmManagerClientTest : public ClientModuleFixture
{
protected:
    static void SetUpTestSuite()
    {
        ClientModuleFixture::SetUpTestSuite();
        // The managers' columns are the groups their features register at start-up.
        RegisterActivitiesClient();
        RegisterProfilesClient();
        RegisterRescardsClient();
        RegisterInventoryClient();
        run(u"insert into PROFILE (PROFILENO, PROFILETYPE_LINKCODE, NAME, NAMEUPPER, BRANCH_LINKNO, AGENCY_LINKNO) "
            "values (900, 'A', 'ann lee', 'ANN LEE', 1, 1)"_s);
        run(u"insert into PROFILE (PROFILENO, PROFILETYPE_LINKCODE, NAME, PRIMARYAGENT_LINKNO, BRANCH_LINKNO, "
            "AGENCY_LINKNO) values (101, 'I', 'Adams', 900, 1, 1)"_s);
        // A vendor that SERVICEPROVIDERONLY marks with S, so its profile type is shown as S where
        // a vendor without the mark shows V.
        run(u"insert into PROFILE (PROFILENO, PROFILETYPE_LINKCODE, NAME, SERVICEPROVIDERONLY, BRANCH_LINKNO, "
            "AGENCY_LINKNO) values (102, 'V', 'Blue Line', 'S', 7, 1)"_s);
        // Number 201 belongs to agency 2 here and again in the inventory below, so the level 1
        // test can look for the same foreign key in the result.
        run(u"insert into PROFILE (PROFILENO, PROFILETYPE_LINKCODE, NAME, BRANCH_LINKNO, AGENCY_LINKNO) "
            "values (201, 'I', 'Elsewhere', 1, 2)"_s);
        run(u"insert into ACTIVITY (ACTIVITYNO, ACTTYPE_LINKNO, PROFILE_LINKNO, USERNAME, PRIVATE, ISTODO, SUBJECT, "
            "PRIORITY, AGENCY_LINKNO) values (1, 1, 101, 'AGENT1', '0', 'N', 'Call', 0, 1)"_s);
        run(u"insert into ACTDATETIME (ACTDATETIMENO, ACTIVITY_LINKNO, ACTDATETIME, AGENCY_LINKNO) "
            "values (1, 1, '2026-03-02 10:00', 1)"_s);
        run(u"insert into RESCARD (RESCARDNO, PROFILE_LINKNO, CREATEAGENT_LINKNO, BRANCH_LINKNO, TRIPTITLE, "
            "TRIPSTARTDATE, AGENCY_LINKNO) values (7001, 101, 900, 2, 'Rome', '2026-05-01', 1)"_s);
        run(u"insert into TRAVELCATEGORY (TRAVELCATEGORYNO, TRAVELCATEGORY) values (1, 'Air')"_s);
        run(u"insert into TRAVELCATEGORY (TRAVELCATEGORYNO, TRAVELCATEGORY) values (10, 'Other')"_s);
        // Each arg() call fills the lowest placeholder number left, in all its places, whatever
        // the order in the text. For (1, 10, 1) the number 1 goes to %1, the category 10 to %2 and
        // the agency 1 to %3, which makes the values 1, 102, 1, 10, 'INV1'.
        const auto inventory = [](qint64 no, int category, qint64 agency) {
            run(u"insert into INVENTORY (INVENTORYNO, VENDOR_LINKNO, AGENCY_LINKNO, TRAVELCATEGORY_LINKNO, INVENTORYID) "
                "values (%1, 102, %3, %2, 'INV%1')"_s.arg(no).arg(category).arg(agency));
            // The detail row takes the number of its inventory row. The price is held in
            // hundredths, so 123456 is shown as 1,234.56.
            run(u"insert into INVENTORYDETAIL (INVENTORYDETAILNO, INVENTORY_LINKNO, QUANTITY, DESCRIPTION, UNITBASE, "
                "UNITTAX, PERPERSONBASE, PERPERSONTAX, AGENCY_LINKNO) values (%1, %1, 4, 'Seat', 123456, 0, 0, 0, %2)"_s
                    .arg(no)
                    .arg(agency));
        };
        inventory(1, 10, 1);
        inventory(2, 1, 1);
        inventory(201, 1, 2);
    }

    void SetUp() override
    {
        ClientModuleFixture::SetUp();
        connectClient(1);
    }
    void TearDown() override { disconnectClient(); }

    Lists lists;
};

TEST_F(TdmManagerClientTest, display_texts_per_field_and_value)
{
    auto module = CreateClientDM<TdmProfileManagerClient>(m_manager.get());
    lists.handTo(*module);
    module->SetSpecialDateTypesItemList(&lists.specialDateTypes);
    module->SetMemoTextConverter(ManagerMemoText::PlainText);

    // Two of these columns only help another one: SERVICEPROVIDERONLY decides the text of the
    // profile type, and PRIMAGT1_NAMEUPPER supplies the name shown for the agent's number.
    FieldDefs defs;
    defs.add(u"PROFILETYPE_LINKCODE"_s, ftString, 1);
    defs.add(u"SERVICEPROVIDERONLY"_s, ftString, 1);
    defs.add(u"PRIMARYAGENT_LINKNO"_s, ftLargeint);
    defs.add(u"PRIMAGT1_NAMEUPPER"_s, ftString, 60);
    defs.add(u"BRANCH_LINKNO"_s, ftLargeint);
    defs.add(u"SEG_LINKNO1"_s, ftLargeint);
    defs.add(u"SPECIALDATETYPE_LINKNO"_s, ftLargeint);
    defs.add(u"AIRCLASS_PASS"_s, ftInteger);
    defs.add(u"CARTYPE_PASS"_s, ftInteger);
    defs.add(u"ESCORTPREFID_PASS"_s, ftInteger);
    defs.add(u"AIRSEATS_PASS"_s, ftInteger);
    defs.add(u"SMOKING_PASS"_s, ftString, 1);
    defs.add(u"REMARKS"_s, ftMemo);
    DataSet rows;
    openResult(*module, rows, defs);

    // A memo text may take 80 characters: 80 pass whole, while 100 are cut to 77 and three dots.
    const QString hundred = QString(100, u'm');
    const QString eighty = QString(80, u'e');
    // The member others holds further columns of the same row. Memo lines are trimmed, empty ones
    // skipped, and the rest joined by two spaces. In the case with 70 letters, 70 + 2 + 15 makes
    // 87, which is too long, so the first 77 characters, up to the space after "more", are kept
    // and three dots added. After 79 letters the two spaces would already reach 81, and the text
    // ends with the first line, without dots.
    const struct
    {
        const char *field;
        QVariant value;
        QVariantMap others;
        QString expected;
    } cases[] = {
        {"PROFILETYPE_LINKCODE", u"I"_s, {}, u"L"_s},
        {"PROFILETYPE_LINKCODE", u"V"_s, {{u"SERVICEPROVIDERONLY"_s, u"S"_s}}, u"S"_s},
        {"PROFILETYPE_LINKCODE", u"V"_s, {{u"SERVICEPROVIDERONLY"_s, u"N"_s}}, u"V"_s},
        {"PROFILETYPE_LINKCODE", u"A"_s, {}, u"A"_s},
        {"PRIMARYAGENT_LINKNO", 900, {{u"PRIMAGT1_NAMEUPPER"_s, u"ANN LEE"_s}}, u"Ann Lee"_s},
        {"PRIMARYAGENT_LINKNO", {}, {{u"PRIMAGT1_NAMEUPPER"_s, u"ANN LEE"_s}}, {}},
        {"BRANCH_LINKNO", 2, {}, u"[2] Harbour"_s},
        {"BRANCH_LINKNO", 7, {}, {}},
        {"BRANCH_LINKNO", {}, {}, {}},
        {"SEG_LINKNO1", 12, {}, u"[12]  Golfers"_s},
        {"SEG_LINKNO1", 13, {}, {}},
        {"SPECIALDATETYPE_LINKNO", 4, {}, u"Anniversary"_s},
        {"SPECIALDATETYPE_LINKNO", 0, {}, {}},
        {"AIRCLASS_PASS", 0, {}, u"No Preference"_s},
        {"AIRCLASS_PASS", 4, {}, u"Premium Economy"_s},
        {"AIRCLASS_PASS", 5, {}, {}},
        {"AIRCLASS_PASS", {}, {}, {}},
        {"CARTYPE_PASS", 7, {}, u"Utility Vehicle"_s},
        {"ESCORTPREFID_PASS", 2, {}, u"Non-Escorted"_s},
        {"AIRSEATS_PASS", 1, {}, u"Aisle"_s},
        {"SMOKING_PASS", u"X"_s, {}, u"Yes"_s},
        {"SMOKING_PASS", {}, {}, u"No"_s},
        {"REMARKS", hundred, {}, QString(77, u'm') + u"..."_s},
        {"REMARKS", eighty, {}, eighty},
        {"REMARKS", u"  first line \r\n second\nthird  "_s, {}, u"first line  second  third"_s},
        {"REMARKS", u"carriage\rreturn\r\rend"_s, {}, u"carriage  return  end"_s},
        {"REMARKS", u"\n\n \n\nlast\n\n"_s, {}, u"last"_s},
        {"REMARKS", QString(79, u'x') + u"\nmore"_s, {}, QString(79, u'x')},
        {"REMARKS", QString(70, u'y') + u"\n\n\nmore words here"_s, {}, QString(70, u'y') + u"  more ..."_s},
        {"REMARKS", {}, {}, {}},
    };
    // Null and zero are kept apart for the coded numbers: AIRCLASS_PASS 0 reads No Preference,
    // while null reads as nothing, and so does 5, a code without a text.
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.field) + " = " + c.value.toString().left(20).toStdString());
        QVariantMap values = c.others;
        values.insert(QString::fromLatin1(c.field), c.value);
        addRow(rows, values);
        EXPECT_EQ(shown(rows, QString::fromLatin1(c.field)), c.expected);
    }

    // Without the service-provider column a vendor stays "V".
    FieldDefs typeOnly;
    typeOnly.add(u"PROFILETYPE_LINKCODE"_s, ftString, 1);
    DataSet vendors;
    openResult(*module, vendors, typeOnly);
    addRow(vendors, {{u"PROFILETYPE_LINKCODE"_s, u"V"_s}});
    EXPECT_EQ(shown(vendors, u"PROFILETYPE_LINKCODE"_s), u"V"_s);
}

TEST_F(TdmManagerClientTest, activity_columns_and_amounts_read_as_words)
{
    auto activities = CreateClientDM<TdmActivityManagerClient>(m_manager.get());
    lists.handTo(*activities);
    FieldDefs defs;
    defs.add(u"ACTTYPE_LINKNO"_s, ftInteger);
    defs.add(u"PRIORITY"_s, ftInteger);
    defs.add(u"PRIVATE"_s, ftString, 1);
    defs.add(u"CREATEAGENT_LINKNO"_s, ftLargeint);
    defs.add(u"CREATEAGT1_NAME"_s, ftString, 60);
    defs.add(u"PRIVLABEL_LINKNO2"_s, ftLargeint);
    defs.add(u"NOTES"_s, ftMemo);
    defs.add(u"UNITBASE"_s, ftLargeint);
    defs.add(u"UNITTAX"_s, ftLargeint);
    DataSet rows;
    openResult(*activities, rows, defs);
    // Amount formatting is asked for field by field, and after opening, when the dataset has its
    // fields.
    activities->AmountText(rows, u"UNITBASE"_s);
    activities->AmountText(rows, u"UNITTAX"_s);
    // UNITTAX is left out and stays null, which must give an empty text and not 0.00.
    addRow(rows, {{u"ACTTYPE_LINKNO"_s, 2},
                  {u"PRIORITY"_s, 1},
                  {u"PRIVATE"_s, u"1"_s},
                  {u"CREATEAGENT_LINKNO"_s, 900},
                  {u"CREATEAGT1_NAME"_s, u"Ann Lee"_s},
                  {u"PRIVLABEL_LINKNO2"_s, 12},
                  {u"NOTES"_s, QString(100, u'n')},
                  {u"UNITBASE"_s, 123456}});
    // The agent's number 900 is shown as the name from CREATEAGT1_NAME in the same row, and the
    // segment key 12 is looked up in two lists.
    const struct
    {
        const char *field;
        QString expected;
    } cases[] = {
        {"ACTTYPE_LINKNO", u"M"_s},          {"PRIORITY", u"Medium"_s},
        {"PRIVATE", u"Yes"_s},               {"CREATEAGENT_LINKNO", u"Ann Lee"_s},
        {"PRIVLABEL_LINKNO2", u"[12]  Golfers"_s}, {"NOTES", QString(77, u'n') + u"..."_s},
        {"UNITBASE", u"1,234.56"_s},         {"UNITTAX", QString()},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.field);
        EXPECT_EQ(shown(rows, QString::fromLatin1(c.field)), c.expected);
    }
}

TEST_F(TdmManagerClientTest, rich_text_memos_go_through_the_converter)
{
    auto module = CreateClientDM<TdmProfileManagerClient>(m_manager.get());
    // A small converter for this one sample: it strips the markup and turns each paragraph mark
    // into a line break, which the module then replaces by two spaces as it does for plain memos.
    module->SetMemoTextConverter([](const QByteArray &stored) {
        QString text = QString::fromUtf8(stored);
        return text.remove(u"{\\rtf1 "_s).remove(u'}').replace(u"\\par "_s, u"\n"_s);
    });
    FieldDefs defs;
    defs.add(u"REMARKS"_s, ftBlob);
    DataSet rows;
    openResult(*module, rows, defs);
    addRow(rows, {{u"REMARKS"_s, QByteArray("{\\rtf1 Window seat\\par Vegetarian meal}")}});
    EXPECT_EQ(shown(rows, u"REMARKS"_s), u"Window seat  Vegetarian meal"_s);
}

TEST_F(TdmManagerClientTest, an_after_open_event_already_set_is_kept_and_gets_no_texts)
{
    auto module = CreateClientDM<TdmProfileManagerClient>(m_manager.get());
    module->SetMemoTextConverter(ManagerMemoText::PlainText);
    FieldDefs defs;
    defs.add(u"PROFILETYPE_LINKCODE"_s, ftString, 1);
    DataSet rows;
    rows.setFieldDefs(defs);
    int ownOpens = 0;
    rows.setAfterOpen([&ownOpens](DataSet &) { ++ownOpens; });
    module->AttachQueryEvents(rows);
    // The before-open event goes with the after-open one; the cursor events are the module's all the same.
    EXPECT_FALSE(rows.beforeOpen());
    EXPECT_TRUE(rows.beforeScroll());
    EXPECT_TRUE(rows.afterScroll());
    rows.createDataSet();
    addRow(rows, {{u"PROFILETYPE_LINKCODE"_s, u"I"_s}});
    EXPECT_EQ(ownOpens, 1);
    EXPECT_EQ(shown(rows, u"PROFILETYPE_LINKCODE"_s), u"I"_s);
}

namespace mgrclient {

/// A profile manager's client module that notes its open events in turn.
class OpenNotingClient : public TdmProfileManagerClient
{
public:
    using TdmProfileManagerClient::TdmProfileManagerClient;

    void BeforeQueryOpen(DataSet &dataset) override
    {
        TdmProfileManagerClient::BeforeQueryOpen(dataset);
        events << (dataset.isActive() ? u"before, open"_s : u"before, closed"_s);
    }
    void AfterQueryOpen(DataSet &dataset) override
    {
        TdmProfileManagerClient::AfterQueryOpen(dataset);
        events << u"after, %1 done"_s.arg(IsQueryDone() ? u"query"_s : u"nothing"_s);
    }

    QStringList events;
};

} // namespace mgrclient

TEST_F(TdmManagerClientTest, a_result_hears_before_open_then_after_open_on_every_run)
{
    auto module = CreateClientDM<OpenNotingClient>(m_manager.get());
    module->SetMemoTextConverter(ManagerMemoText::PlainText);
    lists.handTo(*module);
    // Reading dsLevel1() installs the events on the dataset, so it comes before the run. The same
    // reference serves for the later run.
    DataSet &rows = module->dsLevel1();
    module->RunLevel1Query();
    ASSERT_TRUE(rows.isActive());
    EXPECT_EQ(module->events, (QStringList{u"before, closed"_s, u"after, query done"_s}));
    // Reading the dataset again installs nothing twice.
    module->dsLevel1();
    module->RunLevel1Query();
    // Two events per run make four; events installed twice would give more. The third one finding
    // the dataset closed shows that the second run closes it before opening it again.
    EXPECT_EQ(module->events.size(), 4);
    EXPECT_EQ(module->events.at(2), u"before, closed"_s);
}

TEST_F(TdmManagerClientTest, a_result_shows_the_busy_cursor_only_for_moves_from_a_row_inside_it)
{
    QStringList cursor;
    // The callback belongs to the class and not to one module, and it captures a local of this
    // test, so it must not stay behind when the test ends.
    TdmManagerClient::SetScrollCursor([&cursor](bool busy) { cursor << (busy ? u"busy"_s : u"plain"_s); });
    // Takes the callback away however the test is left. It is declared after cursor and therefore
    // destroyed before it.
    const struct CursorReset
    {
        ~CursorReset() { TdmManagerClient::SetScrollCursor({}); }
    } reset;

    auto module = CreateClientDM<TdmProfileManagerClient>(m_manager.get());
    FieldDefs defs;
    defs.add(u"PROFILENO"_s, ftLargeint);
    DataSet rows;
    openResult(*module, rows, defs);
    for (qint64 no : {1, 2, 3, 4})
        addRow(rows, {{u"PROFILENO"_s, no}});

    // A move ends with plain, and busy comes before it only when the row left is neither the first
    // nor the last. The middle case starts at row 1: setRecNo(2) leaves the first row and gives
    // plain, then next() leaves row 2 and gives busy and plain. With the controls disabled nothing
    // is reported.
    const struct
    {
        const char *name;
        std::function<void(DataSet &)> move;
        QStringList expected;
    } cases[] = {
        {"from the first row", [](DataSet &d) { d.first(); d.next(); }, {u"plain"_s, u"plain"_s}},
        {"from a middle row", [](DataSet &d) { d.setRecNo(2); d.next(); }, {u"plain"_s, u"busy"_s, u"plain"_s}},
        {"from the last row", [](DataSet &d) { d.last(); d.prior(); }, {u"plain"_s, u"plain"_s}},
        {"a search from a middle row", [](DataSet &d) { d.setRecNo(2); d.locate(u"PROFILENO"_s, {4}); },
         {u"plain"_s, u"busy"_s, u"plain"_s}},
        {"while its controls are disabled",
         [](DataSet &d) {
             d.disableControls();
             d.setRecNo(2);
             d.next();
             d.enableControls();
         },
         {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Puts each case on the first row and forgets that move, so the list holds only what the
        // case itself does.
        rows.first();
        cursor.clear();
        c.move(rows);
        EXPECT_EQ(cursor, c.expected);
    }

    // A dataset that brings its own scroll events keeps them.
    DataSet own;
    int ownMoves = 0;
    // Only the before-scroll event is the dataset's own, so the busy signal is lost, while the
    // module's after-scroll event still reports plain for both moves.
    own.setBeforeScroll([&ownMoves](DataSet &) { ++ownMoves; });
    openResult(*module, own, defs);
    addRow(own, {{u"PROFILENO"_s, 1}});
    addRow(own, {{u"PROFILENO"_s, 2}});
    addRow(own, {{u"PROFILENO"_s, 3}});
    cursor.clear();
    own.setRecNo(2);
    own.next();
    EXPECT_EQ(ownMoves, 2);
    EXPECT_EQ(cursor, (QStringList{u"plain"_s, u"plain"_s}));
}

TEST_F(TdmManagerClientTest, each_module_runs_level_1_in_process_and_shows_its_texts)
{
    // Each case names the row to find by key, the column to read in it and the text expected
    // there. Profiles and inventory have two cases because the text depends on the row: category
    // 10 is stored as Other but shown as Miscellaneous, while Air keeps its name.
    const struct
    {
        const char *name;
        std::function<std::unique_ptr<TdmManagerClient>(TDMAppServerClient *)> make;
        QString key;
        qint64 row;
        QString field;
        QString expected;
    } cases[] = {
        {"profile", [](auto *m) { return CreateClientDM<TdmProfileManagerClient>(m); }, u"PROFILENO"_s, 101,
         u"PROFILETYPE_LINKCODE"_s, u"L"_s},
        {"profile, service provider", [](auto *m) { return CreateClientDM<TdmProfileManagerClient>(m); },
         u"PROFILENO"_s, 102, u"PROFILETYPE_LINKCODE"_s, u"S"_s},
        {"dashboard profile", [](auto *m) { return CreateClientDM<TdmDashProfileManagerClient>(m); }, u"PROFILENO"_s,
         101, u"PROFILETYPE_LINKCODE"_s, u"L"_s},
        {"activity", [](auto *m) { return CreateClientDM<TdmActivityManagerClient>(m); }, u"ACTIVITYNO"_s, 1,
         u"ACTTYPE_LINKNO"_s, u"N"_s},
        {"dashboard activity", [](auto *m) { return CreateClientDM<TdmDashActivityManagerClient>(m); },
         u"ACTIVITYNO"_s, 1, u"ACTTYPE_LINKNO"_s, u"N"_s},
        {"res card", [](auto *m) { return CreateClientDM<TdmRescardManagerClient>(m); }, u"RESCARDNO"_s, 7001,
         u"RESCARDNO"_s, u"7001"_s},
        {"inventory", [](auto *m) { return CreateClientDM<TdmInventoryManagerClient>(m); }, u"INVENTORYNO"_s, 1,
         u"TRAVELCATEGORY"_s, u"Miscellaneous"_s},
        {"inventory, air", [](auto *m) { return CreateClientDM<TdmInventoryManagerClient>(m); }, u"INVENTORYNO"_s, 2,
         u"TRAVELCATEGORY"_s, u"Air"_s},
        {"inventory pull", [](auto *m) { return CreateClientDM<TdmInventoryPullManagerClient>(m); }, u"INVENTORYNO"_s,
         1, u"UNITBASE"_s, u"1,234.56"_s},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<TdmManagerClient> module = c.make(m_manager.get());
        lists.handTo(*module);
        // The unit price is selected where a module offers it, and before the run, because the
        // query is built from the selected columns.
        if (TColItem *amount = module->ColumnList()->ColByFieldAlias(u"UNITBASE"_s))
            amount->ColState = cisVisibleToUserAndSelected;
        DataSet &rows = module->dsLevel1();
        module->RunLevel1Query();
        EXPECT_TRUE(module->IsQueryDone());
        EXPECT_FALSE(module->IsTopXInUse());
        ASSERT_TRUE(rows.isActive());
        EXPECT_FALSE(module->GetSQL(rows).isEmpty());
        QStringList names;
        for (int i = 0; i < rows.fieldCount(); ++i)
            names << rows.field(i).fieldName();
        // The text belongs to the current row, so the search has to land on the row before shown()
        // reads it.
        ASSERT_TRUE(rows.locate(c.key, {c.row}, {})) << names.join(u',').toStdString();
        ASSERT_NE(rows.findField(c.field), nullptr) << names.join(u',').toStdString();
        EXPECT_EQ(shown(rows, c.field), c.expected);
        // Only the session's agency.
        EXPECT_FALSE(rows.locate(c.key, {201}, {}));
    }
}

TEST_F(TdmManagerClientTest, the_merge_query_takes_the_statement_of_the_profile_windows_filter)
{
    // The profile window's filter holds values only: the client module builds its statement.
    auto module = CreateClientDM<TdmProfileManagerClient>(m_manager.get());
    lists.handTo(*module);
    TProfManagerQueryL3Buffer filter;
    TabValues::OpComboList city;
    city.entries.append({u"Miami"_s, 0});
    filter.tabGenInfo().city = {city, foEqual};
    filter.tabTravelers().cbMainFilterType.value = 1;
    filter.tabTravelers().fbTravelerLastName.op = foEqual;
    filter.tabTravelers().edTravelerLastName.text = u"Smith"_s;

    ASSERT_TRUE(module->AppendToMergeQuery(filter, module->ColumnList()));
    ASSERT_NE(module->MergeToQuery(), nullptr);
    // The expected statement is built from the same filter and columns by the SQL builder itself,
    // so the test follows changes in the generated SQL.
    TKSPlusSQLGenerator g;
    g.OriginalManagerType = filter.GetMyManagerType();
    QStringList expected;
    ProfileManagerSqlBuffer(filter).BuildSQL(g, &expected, false, module->ColumnList(), false);
    EXPECT_EQ(*module->MergeToQuery(), expected);
    // Two fixed fragments are looked for as well, since the comparison alone would also accept a
    // statement without the filter's values. Miami and Smith are given in mixed case and must
    // arrive in upper case.
    const QString merged = module->MergeToQuery()->join(u' ');
    EXPECT_TRUE(merged.contains(u"'MIAMI'"_s)) << qPrintable(merged);
    EXPECT_TRUE(merged.contains(u"T.LASTNAMEUPPER='SMITH'"_s)) << qPrintable(merged);
}

TEST_F(TdmManagerClientTest, the_remote_path_answers_not_served_and_runs_nothing)
{
    auto module = CreateClientDM<TdmActivityManagerClient>(m_manager.get());
    module->ConnectRemote(nullptr, u"http://127.0.0.1:9/"_s);
    ASSERT_EQ(module->ManagerServer(), nullptr);
    // Raised once, before the loop: the first failing call has to lower it, and the later ones
    // must leave it lowered.
    module->SetIsTopXInUse(true);

    const QString notServed = u"Method TdmActivityManagerServer.%1 is not served by the application server."_s;
    DataSet &rows = module->dsLevel3();
    // Without a server module in process there is no level 3 dataset to hand out, and the main
    // query dataset takes its place.
    EXPECT_EQ(&rows, &module->GetMainQueryDataset());
    const struct
    {
        const char *method;
        std::function<void()> call;
    } cases[] = {
        {"RunLevel1Query", [&] { module->RunLevel1Query(); }},
        {"RunLevel2Query", [&] { module->RunLevel2Query(); }},
        {"RunLevel3Query", [&] { module->RunLevel3Query(); }},
        {"BuildAndRunDataset", [&] { module->BuildAndRunDataset(rows, nullptr); }},
        {"ProcessCount", [&] { module->ProcessCount(rows, ptLevel3); }},
        {"GetSQL", [&] { module->GetSQL(rows); }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.method);
        // The method's name is part of the message, so each call has to fail under its own name.
        EXPECT_EQ(failureOf<Exception>(c.call), notServed.arg(QLatin1String(c.method)));
        EXPECT_FALSE(module->IsTopXInUse());
    }
    EXPECT_TRUE(module->IsQueryDone());
    EXPECT_NO_THROW(module->CancelQuery());
    // These accessors give null on the remote path, so callers have to test the result before
    // using it.
    EXPECT_EQ(module->FilesLevel1(), nullptr);
    EXPECT_EQ(module->ColumnList(), nullptr);
    EXPECT_TRUE(module->Level1Filter().isEmpty());
    EXPECT_FALSE(rows.isActive());
}

TEST_F(TdmManagerClientTest, the_pull_list_level_2_always_returns_the_in_memory_copy)
{
    auto pull = CreateClientDM<TdmInventoryPullManagerClient>(m_manager.get());
    auto manager = CreateClientDM<TdmInventoryManagerClient>(m_manager.get());
    for (TdmManagerClient *module : {static_cast<TdmManagerClient *>(pull.get()), static_cast<TdmManagerClient *>(manager.get())}) {
        module->FilesLevel2()->clear();
        module->RunLevel2Query();
        EXPECT_FALSE(module->IsTopXInUse());
    }
    TdmManagerServer &pullServer = *pull->ManagerServer();
    DataSet &copy = pull->dsLevel2();
    EXPECT_EQ(&copy, &pullServer.cdsLevel2());
    EXPECT_FALSE(pullServer.qLevel2().IsOpen()) << "the statement's rows were copied and closed";
    QList<qint64> keys;
    for (copy.first(); !copy.eof(); copy.next())
        keys << copy.fieldByName(u"INVENTORYNO"_s).asLargeInt();
    // Sorted because the order of the rows is not what is checked here. Key 201 of agency 2 must
    // be missing.
    std::sort(keys.begin(), keys.end());
    EXPECT_EQ(keys, (QList<qint64>{1, 2}));
    EXPECT_EQ(copy.tag(), 2);

    // The inventory manager itself reads level 2 straight from its statement.
    EXPECT_EQ(&manager->dsLevel2(), &manager->ManagerServer()->qLevel2().Rows());
    EXPECT_EQ(manager->dsLevel2().recordCount(), 2);
}

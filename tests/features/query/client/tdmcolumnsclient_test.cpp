/*
 * Takes saved column layouts through a full round trip: a group and its fields are edited in the
 * client module's datasets, applied to the COLUMNGROUP and COLUMNFIELD tables, and read back into
 * datasets or column lists. Plain SQL checks what was stored, apart from what the module itself
 * reports. The fixture gives each test a session of agency 1 and a new module on its connection. A
 * group is created or loaded first, then edited, posted and applied, in that order. The
 * cross-agency test adds server modules of two sessions, and the cache test reaches the module
 * through the cache.
 */
#include "features/query/client/tdmcolumnsclient.h"
#include "features/profiles/client/profilecolumngroups.h"
#include "features/profiles/client/profilesclientregistration.h"

#include "data/dataset/field.h"
#include "features/query/client/tkspcollist.h"
#include "features/query/server/tdmcolumnsserver.h"
#include "platform/exception.h"

#include "features/settings/client/cachesessionfixture.h"
#include "selectedcolumns.h"

#include <functional>
#include <memory>

namespace {

/// Profile columns (type, name and interface ID selected) and the offered primary phone.
class LayoutColList : public TKSPColList
{
public:
    void InitCols() override
    {
        TKSPColList::InitCols();
        // These three columns are selected from the start, which is why a layout saved from an
        // untouched list stores three fields in the delete and cache tests.
        AddGroup(ProfileColumnGroups::ProfileWithoutVendor, cisVisibleToUserAndSelected);
        AddGroup(ProfileColumnGroups::PrimaryPhone, cisVisibleToUserAndNotSelected);
        AddGroup(ProfileColumnGroups::Traveler, cisVisibleToUserAndNotSelected);
    }
};

} // namespace

class TdmColumnsClientTest : public CacheSessionFixture
{
protected:
    static void SetUpTestSuite()
    {
        CacheSessionFixture::SetUpTestSuite();
        RegisterProfilesClient();
    }
    void SetUp() override
    {
        CacheSessionFixture::SetUp();
        startSession(1, {QStringLiteral("COLUMNGROUP")});
        m_columns = CreateClientDM<TdmColumnsClient>(m_factory->dmDBConnection());
    }

    void TearDown() override
    {
        // The module works on a connection that the base fixture holds, so it has to go before the
        // base takes the session down.
        m_columns.reset();
        CacheSessionFixture::TearDown();
    }

    // Adds one visible field to the module's current group. The two key columns are not set here:
    // the module fills in a temporary COLUMNFIELDNO and the link to the group. A group has to be
    // created or loaded first.
    void appendField(const char *table, const char *field, int width)
    {
        DataSet &fields = m_columns->cdsColumnFields();
        fields.append();
        fields.fieldByName("TABLENAME").setAsString(QLatin1String(table));
        fields.fieldByName("FIELDNAME").setAsString(QLatin1String(field));
        fields.fieldByName("DISPLAYWIDTH").setAsInteger(width);
        fields.fieldByName("VISIBLE").setAsString(QStringLiteral("Y"));
        fields.post();
    }

    static qint64 count(const QString &sql) { return value(sql).toLongLong(); }

    /// The stored fields of a group in key order: "TABLENAME.FIELDNAME/width/alignment/sort/visible".
    static QString storedFields(qint64 group)
    {
        // The inner select puts the rows in key order before list() joins them, as list() sets no
        // order of its own. A null in one of the columns makes the whole entry null and drops it,
        // so a value that was not stored shows up as a missing entry.
        return value(QStringLiteral("select list(TABLENAME || '.' || FIELDNAME || '/' || DISPLAYWIDTH || '/' || ALIGNMENT "
                                    "|| '/' || SORTNO || '/' || VISIBLE, ' ') from (select * from COLUMNFIELD where "
                                    "COLUMNGROUP_LINKNO=%1 order by COLUMNFIELDNO)")
                         .arg(group))
            .toString();
    }


    std::unique_ptr<TdmColumnsClient> m_columns;
};

TEST_F(TdmColumnsClientTest, ANewGroupAndItsFieldsOnTemporaryKeysComeBackWithGeneratorKeys)
{
    // With false the key is a temporary negative one that is replaced on applying; with true, as
    // in the next test, the generator's key is there at once.
    const qint64 temporary = m_columns->NewColumnGroup(false);
    EXPECT_LT(temporary, 0);
    DataSet &main = m_columns->GetMainQueryDataset();
    main.fieldByName("GROUPNAME").setAsString(QStringLiteral("Two columns"));
    main.fieldByName("ORDERBYINDEX").setAsInteger(-1);
    main.post();
    appendField("PROFILE", "NAME", 120);
    appendField("PRIMARYPHONETABLE", "COMMVALUE", 80);
    EXPECT_EQ(m_columns->cdsColumnFields().fieldByName("COLUMNGROUP_LINKNO").asLargeInt(), temporary);
    EXPECT_LT(m_columns->cdsColumnFields().fieldByName("COLUMNFIELDNO").asLargeInt(), 0);

    m_columns->ApplyUpdates(QStringLiteral("Two columns"));
    // recNo() has followed the group from its temporary key to the generated one, so it serves to
    // load the group again.
    const qint64 key = m_columns->recNo();
    EXPECT_GT(key, 0);
    EXPECT_EQ(value(QStringLiteral("select GROUPNAME || '/' || AGENCY_LINKNO from COLUMNGROUP where COLUMNGROUPNO=%1")
                        .arg(key))
                  .toString(),
              QStringLiteral("Two columns/1"));
    // A field still linked to the temporary group key, or still carrying a negative key of its
    // own, would not be counted.
    EXPECT_EQ(count(QStringLiteral("select count(*) from COLUMNFIELD where COLUMNGROUP_LINKNO=%1 and COLUMNFIELDNO>0")
                        .arg(key)),
              2);

    m_columns->LoadColumnGroup(key);
    EXPECT_EQ(main.recordCount(), 1);
    DataSet &fields = m_columns->cdsColumnFields();
    QStringList read;
    // Starting from 0 demands positive keys as well as rising ones, and rising keys keep the
    // fields in the order in which they were appended.
    qint64 previous = 0;
    for (fields.first(); !fields.eof(); fields.next()) {
        EXPECT_GT(fields.fieldByName("COLUMNFIELDNO").asLargeInt(), previous);
        previous = fields.fieldByName("COLUMNFIELDNO").asLargeInt();
        EXPECT_EQ(fields.fieldByName("COLUMNGROUP_LINKNO").asLargeInt(), key);
        read << fields.fieldByName("FIELDNAME").asString();
    }
    EXPECT_EQ(read, QStringList({"NAME", "COMMVALUE"}));
}

TEST_F(TdmColumnsClientTest, AGroupWithoutFieldsAndNoGroupNumberAreReadAsSuch)
{
    const qint64 key = m_columns->NewColumnGroup(true);
    EXPECT_GT(key, 0);
    m_columns->GetMainQueryDataset().fieldByName("GROUPNAME").setAsString(QStringLiteral("Empty"));
    m_columns->GetMainQueryDataset().post();
    m_columns->ApplyUpdates(QStringLiteral("Empty"));

    m_columns->LoadColumnGroup(key);
    EXPECT_EQ(m_columns->GetMainQueryDataset().recordCount(), 1);
    EXPECT_TRUE(m_columns->cdsColumnFields().isActive());
    EXPECT_EQ(m_columns->cdsColumnFields().recordCount(), 0);

    // PrepareQuery leaves the module without a group number. Loading then opens the main dataset
    // with no row, although the group saved above is in the table.
    m_columns->PrepareQuery();
    m_columns->LoadColumnGroups();
    EXPECT_TRUE(m_columns->GetMainQueryDataset().isActive());
    EXPECT_EQ(m_columns->GetMainQueryDataset().recordCount(), 0);
}

TEST_F(TdmColumnsClientTest, ALayoutIsSavedAsAGroupAndAppliedBack)
{
    auto list = TKSPColList::Make<LayoutColList>();
    TColItem *name = list->ColByTableFieldName(QStringLiteral("PROFILE"), QStringLiteral("NAME"));
    // The sort numbers give the display order, which is also the order in which the fields are
    // stored and the position the group's sort indexes refer to.
    name->SetSortNo(0);
    TColItem *phone = list->ColByFieldAlias(QStringLiteral("COMMVALUE_PHONE"));
    list->SelectColItem(phone);
    phone->SetSortNo(1);
    phone->DisplayWidth = 95;
    TColItem *type = list->ColByTableFieldName(QStringLiteral("PROFILE"), QStringLiteral("PROFILETYPE_LINKCODE"));
    type->SetSortNo(2);
    TColItem *interface = list->ColByTableFieldName(QStringLiteral("PROFILE"), QStringLiteral("INTERFACEID"));
    interface->SetSortNo(3);
    list->SetSortByColItem(0, phone);
    list->SetSortColItemAsc(0, false);
    list->SetSortByColItem(1, name);
    const qint64 key = m_columns->SaveLayout(*list, -1, QStringLiteral("My view"));
    EXPECT_GT(key, 0);
    // The phone has sort number 1 and sorts descending, which gives 1N; the name has 0 and
    // ascends, which gives 0Y; the unused third sort is stored as -1.
    EXPECT_EQ(value(QStringLiteral("select GROUPNAME || '/' || ORDERBYINDEX || ASCENDORDERBY || '/' || ORDERBYINDEX2 "
                                   "|| ASCENDORDERBY2 || '/' || ORDERBYINDEX3 from COLUMNGROUP where COLUMNGROUPNO=%1")
                        .arg(key))
                  .toString(),
              QStringLiteral("My view/1N/0Y/-1"));
    EXPECT_EQ(storedFields(key),
              QStringLiteral("PROFILE.NAME/-1/0/0/Y PRIMARYPHONETABLE.COMMVALUE/95/0/1/Y "
                             "PROFILE.PROFILETYPE_LINKCODE/-1/2/2/Y PROFILE.INTERFACEID/-1/0/3/Y"));

    // Saving again under the same number rewrites the fields.
    list->SetSortByColItem(1, nullptr);
    // Deselecting one of the four columns leaves three, so the count of 3 below also shows that
    // the old rows are gone; adding without deleting would give 7.
    interface->ColState = cisVisibleToUserAndNotSelected;
    EXPECT_EQ(m_columns->SaveLayout(*list, key, QStringLiteral("My view")), key);
    EXPECT_EQ(count(QStringLiteral("select count(*) from COLUMNFIELD where COLUMNGROUP_LINKNO=%1").arg(key)), 3);
    EXPECT_EQ(count(QStringLiteral("select ORDERBYINDEX2 from COLUMNGROUP where COLUMNGROUPNO=%1").arg(key)), -1);

    auto applied = TKSPColList::Make<LayoutColList>();
    // A column that the layout does not hold is selected first, to show that applying replaces the
    // selection instead of adding to it.
    applied->SelectColItem(applied->ColByFieldAlias(QStringLiteral("NAME_PASS")));
    m_columns->ApplyLayout(*applied, key);
    EXPECT_EQ(selectedColumns(*applied), QStringLiteral("PROFILE.NAME PRIMARYPHONETABLE.COMMVALUE PROFILE.PROFILETYPE_LINKCODE"));
    EXPECT_EQ(applied->ColByFieldAlias(QStringLiteral("COMMVALUE_PHONE"))->DisplayWidth, 95);
    EXPECT_EQ(applied->GetSortByColItem(0), applied->ColByFieldAlias(QStringLiteral("COMMVALUE_PHONE")));
    EXPECT_FALSE(applied->GetSortColItemAsc(0));
    EXPECT_EQ(applied->GetSortByColItem(1), nullptr);
    EXPECT_FALSE(m_columns->GetMainQueryDataset().isActive());
}

TEST_F(TdmColumnsClientTest, ASortIndexOutsideTheListLeavesThatSortEmpty)
{
    // The first index is -1 for no sort, the second lies past the end of the list, and the third
    // points at display position 0, descending, which is the field inserted next.
    run("insert into COLUMNGROUP (COLUMNGROUPNO, GROUPNAME, ORDERBYINDEX, ASCENDORDERBY, ORDERBYINDEX2, ASCENDORDERBY2, "
        "ORDERBYINDEX3, ASCENDORDERBY3, AGENCY_LINKNO) values (7001, 'Odd', -1, 'Y', 5000, 'Y', 0, 'N', 1)");
    // The stored table name lacks the ending TABLE that the column's own table name has, and must
    // still find it. With the ending it would take 33 characters, more than the 30 that TABLENAME
    // holds.
    run("insert into COLUMNFIELD (COLUMNFIELDNO, COLUMNGROUP_LINKNO, TABLENAME, FIELDNAME, DISPLAYWIDTH, ALIGNMENT, "
        "SORTNO, VISIBLE) values (7101, 7001, 'TRAVELER/CONTACTPRIMARYEMAIL', 'COMMVALUE', 70, 1, 0, 'Y')");
    auto list = TKSPColList::Make<LayoutColList>();
    // Both sorts are filled beforehand, so null afterwards is the work of ApplyLayout and not the
    // list's starting state.
    list->SetSortByColItem(0, list->GetColItems(3));
    list->SetSortByColItem(1, list->GetColItems(3));
    m_columns->ApplyLayout(*list, 7001);
    EXPECT_EQ(list->GetSortByColItem(0), nullptr);
    EXPECT_EQ(list->GetSortByColItem(1), nullptr);
    TColItem *email = list->ColByFieldAlias(QStringLiteral("COMMVALUE_PASSPRIMEMAIL"));
    EXPECT_EQ(list->GetSortByColItem(2), email);
    EXPECT_FALSE(list->GetSortColItemAsc(2));
    EXPECT_EQ(selectedColumns(*list), QStringLiteral("TRAVELER/CONTACTPRIMARYEMAILTABLE.COMMVALUE"));
    EXPECT_EQ(email->Alignment, TColAlignment::Left);
    EXPECT_EQ(email->DisplayWidth, 70);

    // -1 is "no layout": the list is left as it is.
    list->SelectColItem(list->GetColItems(5));
    m_columns->ApplyLayout(*list, -1);
    EXPECT_TRUE(list->GetColItems(5)->IsSelected());
}

TEST_F(TdmColumnsClientTest, NamesTooLongForTheirColumnsLeaveTheRowUnapplied)
{
    const qint64 key = m_columns->NewColumnGroup(true);
    m_columns->GetMainQueryDataset().post();
    m_columns->ApplyUpdates(QStringLiteral("Long"));
    // Each case breaks one limit by a single character: 31 for the table beside a short field
    // name, then 41 for the field beside a short table name.
    const std::pair<QString, QString> cases[] = {
        {QString(31, u'T'), QStringLiteral("TABLENAME length cannot be greater than 30.")},
        {QStringLiteral("PROFILE"), QStringLiteral("FIELDNAME length cannot be greater than 40.")},
    };
    for (const auto &[table, message] : cases) {
        SCOPED_TRACE(message.toStdString());
        m_columns->LoadColumnGroup(key);
        TKSPColList list;
        list.Add(table, table == u"PROFILE" ? QString(41, u'F') : QStringLiteral("NAME"), QStringLiteral("X"),
                 QStringLiteral("X"), 0, true, QMetaType::QString, citStandard, true, true, true);
        try {
            list.SaveToDataset(m_columns->cdsColumnFields());
            FAIL() << "the name was written";
        } catch (const Exception &error) {
            EXPECT_EQ(error.message(), message);
        }
        // The exception comes after the row was appended and before it was posted, so the caller
        // is left in insert state and has to cancel to drop the row.
        EXPECT_EQ(m_columns->cdsColumnFields().state(), DataSetState::Insert);
        m_columns->cdsColumnFields().cancel();
        EXPECT_EQ(count(QStringLiteral("select count(*) from COLUMNFIELD where COLUMNGROUP_LINKNO=%1").arg(key)), 0);
    }

    DataSet closed;
    TKSPColList list;
    EXPECT_FALSE(list.SaveToDataset(closed));
    EXPECT_FALSE(list.LoadFromDataset(key, closed));
}

TEST_F(TdmColumnsClientTest, DeletingAGroupDeletesItsFields)
{
    auto list = TKSPColList::Make<LayoutColList>();
    const qint64 key = m_columns->SaveLayout(*list, -1, QStringLiteral("Doomed"));
    ASSERT_EQ(count(QStringLiteral("select count(*) from COLUMNFIELD where COLUMNGROUP_LINKNO=%1").arg(key)), 3);
    m_columns->DeleteColumnGroup(key);
    EXPECT_EQ(count(QStringLiteral("select count(*) from COLUMNGROUP where COLUMNGROUPNO=%1").arg(key)), 0);
    EXPECT_EQ(count(QStringLiteral("select count(*) from COLUMNFIELD where COLUMNGROUP_LINKNO=%1").arg(key)), 0);
    m_columns->DeleteColumnGroup(key); // gone: nothing to delete
}

TEST_F(TdmColumnsClientTest, AnotherAgencysGroupIsNeverLoadedOrChanged)
{
    // Inserted by plain SQL, because a save through this session's module would put agency 1 on
    // the group. The field gets no DISPLAYWIDTH, which the last check relies on.
    run("insert into COLUMNGROUP (COLUMNGROUPNO, GROUPNAME, ORDERBYINDEX, AGENCY_LINKNO) values (9001, 'Theirs', -1, 2)");
    run("insert into COLUMNFIELD (COLUMNFIELDNO, COLUMNGROUP_LINKNO, TABLENAME, FIELDNAME, VISIBLE) values "
        "(9101, 9001, 'PROFILE', 'NAME', 'Y')");
    m_columns->LoadColumnGroup(9001);
    EXPECT_TRUE(m_columns->GetMainQueryDataset().isEmpty());
    auto list = TKSPColList::Make<LayoutColList>();
    m_columns->DeleteColumnGroup(9001);
    // Saving a layout under their number makes a group of our own.
    const qint64 own = m_columns->SaveLayout(*list, 9001, QStringLiteral("Own"));
    EXPECT_NE(own, 9001);

    // Changes sent by a session of agency 1 to a packet read by agency 2's own session.
    std::unique_ptr<TBaseDatabaseDataModule> other = makeSession(2, testAlias() + QStringLiteral("/2"));
    TdmColumnsServer foreign;
    foreign.SetDatabaseDM(other.get());
    TdmColumnsServer mine;
    mine.SetDatabaseDM(m_session.get());
    using Change = std::function<void(DataSet &, DataSet &)>;
    // Agency 2's server module reads the group as its owner, the change is made in that packet,
    // and the delta is handed to agency 1's server module. A failed assertion leaves only this
    // lambda, so the other attempts still run.
    const auto attempt = [&](const char *what, const Change &change) {
        SCOPED_TRACE(what);
        Params params = foreign.GetProviderParams();
        params.paramByName("COLUMNGROUPNO").setValue(9001);
        DataSet packet;
        foreign.GetRecords(params, packet);
        ASSERT_EQ(packet.recordCount(), 1);
        DataSet fields;
        // The fields are nested in the group's packet, so edits made here travel in the same delta
        // as edits of the group.
        fields.setDataSetField(&packet.fieldByName(TdmColumnsServer::ColumnFieldsField()));
        ASSERT_EQ(fields.recordCount(), 1);
        change(packet, fields);
        DataSet delta;
        delta.loadDelta(packet);
        EXPECT_THROW(mine.ApplyUpdates(delta), EApplyUpdatesError);
    };
    attempt("rename the group", [](DataSet &group, DataSet &) {
        group.edit();
        group.fieldByName("GROUPNAME").setAsString(QStringLiteral("Taken"));
        group.post();
    });
    attempt("delete the group", [](DataSet &group, DataSet &) { group.deleteRow(); });
    attempt("change a field", [](DataSet &, DataSet &fields) {
        fields.edit();
        fields.fieldByName("DISPLAYWIDTH").setAsInteger(5);
        fields.post();
    });
    attempt("move a field under an own group", [own](DataSet &, DataSet &fields) {
        fields.edit();
        // The new link names a group that agency 1 owns, so the refusal cannot rest on the new
        // link alone.
        fields.fieldByName("COLUMNGROUP_LINKNO").setAsLargeInt(own);
        fields.post();
    });
    attempt("delete a field", [](DataSet &, DataSet &fields) { fields.deleteRow(); });
    attempt("add a field", [](DataSet &, DataSet &fields) {
        fields.append();
        fields.fieldByName("COLUMNFIELDNO").setAsLargeInt(-5);
        fields.fieldByName("COLUMNGROUP_LINKNO").setAsLargeInt(9001);
        fields.fieldByName("FIELDNAME").setAsString(QStringLiteral("CITY"));
        fields.post();
    });
    EXPECT_EQ(value("select GROUPNAME || AGENCY_LINKNO from COLUMNGROUP where COLUMNGROUPNO=9001").toString(),
              QStringLiteral("Theirs2"));
    // One entry must be left: no width was stored, so coalesce gives 0, and the group number 9001
    // follows directly, which reads 09001. An added, moved or deleted field would change this
    // text.
    EXPECT_EQ(value("select list(TABLENAME || '.' || FIELDNAME || '/' || coalesce(DISPLAYWIDTH, 0) || COLUMNGROUP_LINKNO) "
                    "from COLUMNFIELD where COLUMNGROUP_LINKNO=9001")
                  .toString(),
              QStringLiteral("PROFILE.NAME/09001"));
    run("delete from COLUMNGROUP where COLUMNGROUPNO=9001");
}

TEST_F(TdmColumnsClientTest, TheCacheMakesTheModuleLoadedOnFirstReadAndAnewAfterClearCache)
{
    m_cache = makeCache({{TKSCache::Item::Columns, MakeCachedColumns}});
    EXPECT_FALSE(m_cache->IsCreated(TKSCache::Item::Columns));
    TdmColumnsClient &first = m_cache->dmColumns();
    EXPECT_TRUE(m_cache->IsCreated(TKSCache::Item::Columns));
    EXPECT_TRUE(first.GetMainQueryDataset().isActive());
    EXPECT_EQ(first.GetMainQueryDataset().recordCount(), 0);
    EXPECT_EQ(&m_cache->dmColumns(), &first);
    auto list = TKSPColList::Make<LayoutColList>();
    // Only the key is carried past ClearCache; the reference first must not be used after it.
    const qint64 key = first.SaveLayout(*list, -1, QStringLiteral("Cached"));

    m_cache->ClearCache();
    EXPECT_FALSE(m_cache->IsCreated(TKSCache::Item::Columns));
    TdmColumnsClient &second = m_cache->dmColumns();
    EXPECT_TRUE(second.GetMainQueryDataset().isActive());
    // The layout lives in the database, so the new module finds its three fields.
    second.LoadColumnGroup(key);
    EXPECT_EQ(second.cdsColumnFields().recordCount(), 3);

    // Without the module's creator the cache still says so.
    m_cache.reset();
    m_cache = makeCache();
    try {
        m_cache->dmColumns();
        FAIL() << "made without its module";
    } catch (const Exception &error) {
        EXPECT_EQ(error.message(), QStringLiteral("The Column group list is not available in this version."));
    }
}

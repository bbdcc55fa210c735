/*
 * Runs the views client end to end against a database: tests build a view with nested dialogs and
 * controls in client datasets, save it, then read the tables with SQL to see what was stored. The
 * three levels are linked by key (VIEWNO to VIEW_LINKNO, DIALOGNO to DIALOG_LINKNO), so a view
 * must exist before its dialogs and a dialog before its controls. The test on another agency's
 * rows also drives two server objects directly, one per session, with hand-built change packets.
 * The last test reaches the client through the cache instead of the fixture's own instance.
 */
#include "features/query/client/tdmviewsclient.h"

#include "data/dataset/field.h"
#include "features/query/server/tdmviewsserver.h"
#include "platform/exception.h"

#include "features/settings/client/cachesessionfixture.h"

#include <functional>
#include <memory>

class TdmViewsClientTest : public CacheSessionFixture
{
protected:
    void SetUp() override
    {
        // The base goes first because the session and m_factory, both used just below, belong to
        // it.
        CacheSessionFixture::SetUp();
        startSession(1, {QStringLiteral("VIEWS")});
        m_views = CreateClientDM<TdmViewsClient>(m_factory->dmDBConnection());
    }

    void TearDown() override
    {
        // The client was created on the factory's connection, so it is released before the base
        // takes its session down.
        m_views.reset();
        CacheSessionFixture::TearDown();
    }

    /// Appends a dialog of `manager` with one control per name to the loaded view.
    void appendDialog(int manager, std::initializer_list<const char *> controls)
    {
        // Needs a current view row, which NewView or LoadView provides. The dialog is posted
        // before any control is appended, so the controls land under this dialog. Each text is the
        // name plus " value", for example "NAME value", and the length test relies on those 10
        // characters.
        DataSet &dialogs = m_views->cdsDialogs();
        dialogs.append();
        dialogs.fieldByName("MANAGERID").setAsInteger(manager);
        dialogs.fieldByName("DIALOGID").setAsInteger(15);
        dialogs.post();
        for (const char *name : controls) {
            DataSet &rows = m_views->cdsControls();
            rows.append();
            rows.fieldByName("CONTROLNAME").setAsString(QLatin1String(name));
            rows.fieldByName("TEXTVALUE").setAsString(QLatin1String(name) + QStringLiteral(" value"));
            rows.fieldByName("CONTROLID").setAsInteger(13000);
            rows.post();
        }
    }

    /// A stored view with one profile dialog holding NAME (blob "old") and CITY; answers its key.
    qint64 storeView(const QString &title)
    {
        // Asks for a real key at once, so the key is positive even before the save. The view row
        // is posted before appendDialog hangs a dialog on it.
        m_views->NewView(true);
        m_views->GetMainQueryDataset().fieldByName("TITLE").setAsString(title);
        m_views->GetMainQueryDataset().fieldByName("TYPEID").setAsInteger(100);
        m_views->GetMainQueryDataset().fieldByName("APPTYPE_LINKNO").setAsLargeInt(2000);
        m_views->GetMainQueryDataset().post();
        appendDialog(0, {"NAME", "CITY"});
        // After the appends the cursor stands on CITY, the last control, so it must go back to the
        // first row for the blob to land on NAME.
        m_views->cdsControls().first();
        m_views->cdsControls().edit();
        m_views->cdsControls().fieldByName("BLOBVALUE").setValue(QByteArrayLiteral("old"));
        m_views->cdsControls().post();
        return m_views->SaveViews(QStringLiteral("Views"));
    }

    // Reads any single integer, keys and sort numbers as well as counts. A null result also comes
    // out as 0.
    static qint64 count(const QString &sql) { return value(sql).toLongLong(); }

    std::unique_ptr<TdmViewsClient> m_views;
};

TEST_F(TdmViewsClientTest, ANewViewOnTemporaryKeysComesBackWithGeneratorKeysRelinked)
{
    // With false the view gets a negative placeholder key, and its SORTNO starts out equal to that
    // key.
    const qint64 temporary = m_views->NewView(false);
    EXPECT_LT(temporary, 0);
    DataSet &main = m_views->GetMainQueryDataset();
    EXPECT_EQ(main.fieldByName("SORTNO").asLargeInt(), temporary);
    main.fieldByName("TITLE").setAsString(QStringLiteral("Two dialogs"));
    main.fieldByName("APPTYPE_LINKNO").setAsLargeInt(2000);
    main.post();
    appendDialog(0, {"NAME", "CITY"});
    appendDialog(1, {"TYPE"});
    // The cursor is on the second dialog here, so this checks the link of the row appended last.
    EXPECT_EQ(m_views->cdsDialogs().fieldByName("VIEW_LINKNO").asLargeInt(), temporary);
    EXPECT_LT(m_views->cdsControls().fieldByName("CONTROLNO").asLargeInt(), 0);

    const qint64 key = m_views->SaveViews(QStringLiteral("Views"));
    EXPECT_GT(key, 0);
    // recNo() answers the key of the view, not a row position.
    EXPECT_EQ(m_views->recNo(), key);
    EXPECT_EQ(main.fieldByName("VIEWNO").asLargeInt(), key);
    // SORTNO held the temporary key, so the save has to replace it along with VIEWNO; otherwise a
    // negative sort number would remain.
    EXPECT_EQ(main.fieldByName("SORTNO").asLargeInt(), key);
    int dialogs = 0;
    int controls = 0;
    // Moving to another dialog changes which rows cdsControls() shows, so the inner loop restarts
    // with first() for each dialog. The first dialog gives 2 controls and the second 1, which
    // makes the 3 expected below.
    for (m_views->cdsDialogs().first(); !m_views->cdsDialogs().eof(); m_views->cdsDialogs().next(), ++dialogs) {
        const qint64 dialog = m_views->cdsDialogs().fieldByName("DIALOGNO").asLargeInt();
        EXPECT_GT(dialog, 0);
        EXPECT_EQ(m_views->cdsDialogs().fieldByName("VIEW_LINKNO").asLargeInt(), key);
        DataSet &rows = m_views->cdsControls();
        for (rows.first(); !rows.eof(); rows.next(), ++controls) {
            EXPECT_GT(rows.fieldByName("CONTROLNO").asLargeInt(), 0);
            EXPECT_EQ(rows.fieldByName("DIALOG_LINKNO").asLargeInt(), dialog);
        }
    }
    EXPECT_EQ(dialogs, 2);
    EXPECT_EQ(controls, 3);
    // The test never sets AGENCY_LINKNO; the value 1 is filled in on the way to the table.
    EXPECT_EQ(count(QStringLiteral("select AGENCY_LINKNO from VIEWS where VIEWNO=%1").arg(key)), 1);
}

TEST_F(TdmViewsClientTest, AViewMadeWithARealKeyKeepsIt)
{
    const qint64 key = m_views->NewView(true);
    EXPECT_GT(key, 0);
    m_views->GetMainQueryDataset().fieldByName("TITLE").setAsString(QStringLiteral("Real key"));
    m_views->GetMainQueryDataset().fieldByName("APPTYPE_LINKNO").setAsLargeInt(2000);
    // The view row is not posted here, unlike in the other tests, so the save has to take in a row
    // that is still being edited. The key it returns must be the one NewView gave.
    EXPECT_EQ(m_views->SaveViews(QStringLiteral("Views")), key);
    EXPECT_EQ(count(QStringLiteral("select SORTNO from VIEWS where VIEWNO=%1").arg(key)), key);
}

TEST_F(TdmViewsClientTest, AControlUpdateWritesTheBlobOnlyWhenItChangedIt)
{
    const qint64 key = storeView(QStringLiteral("Blob"));
    const QString blobOfName =
        QStringLiteral("select BLOBVALUE from CONTROL where CONTROLNAME='NAME' and DIALOG_LINKNO in "
                       "(select DIALOGNO from DIALOG where VIEW_LINKNO=%1)")
            .arg(key);
    // Reloading starts from the stored row, so the text is the only change the next save carries.
    m_views->LoadView(key);
    DataSet &controls = m_views->cdsControls();
    controls.first();
    // An assertion rather than an expectation, because the edits below would prove nothing on the
    // CITY row.
    ASSERT_EQ(controls.fieldByName("CONTROLNAME").asString(), QStringLiteral("NAME"));
    controls.edit();
    controls.fieldByName("TEXTVALUE").setAsString(QStringLiteral("changed"));
    controls.post();
    m_views->SaveViews(QStringLiteral("Views"));
    // A text-only update must leave the stored bytes alone; writing an empty blob along with the
    // text would lose "old".
    EXPECT_EQ(value(blobOfName).toByteArray(), QByteArrayLiteral("old"));
    // replace() alters the string in place, so it works on a copy and blobOfName stays usable for
    // the check at the end.
    EXPECT_EQ(value(QString(blobOfName).replace(QStringLiteral("BLOBVALUE"), QStringLiteral("TEXTVALUE"))).toString(),
              QStringLiteral("changed"));

    m_views->LoadView(key);
    controls.first();
    controls.edit();
    controls.fieldByName("BLOBVALUE").setValue(QByteArrayLiteral("new"));
    controls.post();
    m_views->SaveViews(QStringLiteral("Views"));
    EXPECT_EQ(value(blobOfName).toByteArray(), QByteArrayLiteral("new"));
}

TEST_F(TdmViewsClientTest, DeletingAViewDeletesItsDialogsAndControls)
{
    const qint64 key = storeView(QStringLiteral("Doomed"));
    // Read before the deletion: afterwards no dialog row links to the view any more, and the count
    // of leftover controls needs this key. storeView makes one dialog, so the query gives a single
    // value.
    const qint64 dialog = count(QStringLiteral("select DIALOGNO from DIALOG where VIEW_LINKNO=%1").arg(key));
    m_views->LoadView(key);
    // Only the view row is deleted on the client; its dialog and controls have to disappear as a
    // consequence.
    m_views->GetMainQueryDataset().deleteRow();
    m_views->SaveViews(QStringLiteral("Views"));
    EXPECT_EQ(count(QStringLiteral("select count(*) from VIEWS where VIEWNO=%1").arg(key)), 0);
    EXPECT_EQ(count(QStringLiteral("select count(*) from DIALOG where DIALOGNO=%1").arg(dialog)), 0);
    EXPECT_EQ(count(QStringLiteral("select count(*) from CONTROL where DIALOG_LINKNO=%1").arg(dialog)), 0);
}

TEST_F(TdmViewsClientTest, ChangeSortNoStoresThePositionAndClosesTheViews)
{
    const qint64 key = storeView(QStringLiteral("Moved"));
    // Works by key and stores the position itself, with no SaveViews call after it.
    m_views->ChangeSortNo(key, 42);
    EXPECT_EQ(count(QStringLiteral("select SORTNO from VIEWS where VIEWNO=%1").arg(key)), 42);
    EXPECT_FALSE(m_views->GetMainQueryDataset().isActive());
    m_views->ChangeSortNo(key + 1000, 7); // no such view: nothing to store
    EXPECT_FALSE(m_views->GetMainQueryDataset().isActive());
}

TEST_F(TdmViewsClientTest, AValueTooLongForItsColumnIsRefusedNamingTheControl)
{
    const qint64 key = storeView(QStringLiteral("Long"));
    m_views->LoadView(key);
    DataSet &controls = m_views->cdsControls();
    controls.first();
    controls.edit();
    // One character over the limit of 1024, the smallest length that must be refused.
    controls.fieldByName("TEXTVALUE").setAsString(QString(1025, u'x'));
    controls.post();
    // The exception is caught by hand because its message has to be inspected: it must name the
    // control, so that the user can find the field.
    try {
        m_views->SaveViews(QStringLiteral("Views"));
        FAIL() << "a text over 1024 characters was stored";
    } catch (const Exception &error) {
        EXPECT_TRUE(error.message().contains(QStringLiteral("NAME"))) << error.message().toStdString();
    }
    // "NAME value" and "CITY value" are 10 characters each, so a maximum of 10 shows that the
    // refused text left nothing behind.
    EXPECT_EQ(count(QStringLiteral("select max(char_length(TEXTVALUE)) from CONTROL where DIALOG_LINKNO in "
                                   "(select DIALOGNO from DIALOG where VIEW_LINKNO=%1)")
                        .arg(key)),
              10);
}

TEST_F(TdmViewsClientTest, AnotherAgencysViewsAreNeverListedLoadedOrChanged)
{
    // Agency 2's rows are inserted with SQL and fixed keys, forming one chain: view 9001, dialog
    // 9101, control 9201.
    run("insert into VIEWS (VIEWNO, TYPEID, TITLE, SORTNO, APPTYPE_LINKNO, AGENCY_LINKNO) values "
        "(9001, 100, 'Elsewhere', 1, 2000, 2)");
    run("insert into DIALOG (DIALOGNO, VIEW_LINKNO, MANAGERID, TITLE) values (9101, 9001, 0, 'Theirs')");
    run("insert into CONTROL (CONTROLNO, DIALOG_LINKNO, CONTROLNAME, TEXTVALUE) values (9201, 9101, 'NAME', 'x')");
    const qint64 own = storeView(QStringLiteral("Own"));

    m_views->PrepareQuery();
    m_views->LoadViews();
    // Two views are stored at this point, and only the one made by this session's agency may be
    // listed.
    EXPECT_EQ(m_views->GetMainQueryDataset().recordCount(), 1);
    m_views->LoadView(9001);
    EXPECT_TRUE(m_views->GetMainQueryDataset().isEmpty());
    // This call is expected to change nothing; its result is checked at the end, where SORTNO must
    // still be 1 and not 5.
    m_views->ChangeSortNo(9001, 5);

    // Changes sent by a session of agency 1: agency 2's view as its own session reads it, and a
    // forged packet that shows agency 2's dialog and control under a view of agency 1.
    std::unique_ptr<TBaseDatabaseDataModule> other = makeSession(2, testAlias() + QStringLiteral("/2"));
    TdmViewsServer foreign;
    foreign.SetDatabaseDM(other.get());
    TdmViewsServer mine;
    mine.SetDatabaseDM(m_session.get());
    using Change = std::function<void(DataSet &, DataSet &, DataSet &)>;
    // Builds a packet, lets `change` edit it, and sends the resulting delta through agency 1's
    // server, which must throw. A failed ASSERT leaves only this lambda, so the remaining attempts
    // still run.
    const auto attempt = [&](const char *what, bool forged, const Change &change) {
        SCOPED_TRACE(what);
        DataSet packet;
        if (forged) {
            mine.EnsureCreated();
            packet.setFieldDefs(mine.MainCDSQuery().fieldDefs());
            packet.createDataSet();
            packet.append();
            // The top row is a view that agency 1 does own, so a check of the view row alone would
            // let the nested rows below through.
            packet.fieldByName("VIEWNO").setAsLargeInt(own);
            packet.post();
        } else {
            Params params = foreign.GetProviderParams();
            params.paramByName("VIEWNO").setValue(9001);
            foreign.GetRecords(params, packet);
            // Without the row there would be nothing to change, and the attempt would say nothing
            // about the refusal.
            ASSERT_EQ(packet.recordCount(), 1);
        }
        DataSet dialogs;
        // The nested datasets are bound from the outside in: dialogs to the packet's field, then
        // controls to the dialogs' field.
        dialogs.setDataSetField(&packet.fieldByName(TdmViewsServer::DialogsField()));
        DataSet controls;
        controls.setDataSetField(&dialogs.fieldByName(TdmViewsServer::ControlsField()));
        if (forged) {
            dialogs.append();
            dialogs.fieldByName("DIALOGNO").setAsLargeInt(9101);
            dialogs.fieldByName("VIEW_LINKNO").setAsLargeInt(9001);
            dialogs.post();
            controls.append();
            controls.fieldByName("CONTROLNO").setAsLargeInt(9201);
            controls.fieldByName("DIALOG_LINKNO").setAsLargeInt(9101);
            controls.post();
            // Makes the appended rows count as already existing. Otherwise the delta would carry
            // them as inserts, and the attempts to change or delete them would not be tested as
            // such.
            packet.mergeChangeLog();
        }
        change(packet, dialogs, controls);
        DataSet delta;
        delta.loadDelta(packet);
        EXPECT_THROW(mine.ApplyUpdates(delta), EApplyUpdatesError);
    };
    attempt("rename the view", false, [](DataSet &view, DataSet &, DataSet &) {
        view.edit();
        view.fieldByName("TITLE").setAsString(QStringLiteral("Taken"));
        view.post();
    });
    attempt("delete the view", false, [](DataSet &view, DataSet &, DataSet &) { view.deleteRow(); });
    attempt("add a dialog to the view", false, [](DataSet &, DataSet &dialogs, DataSet &) {
        dialogs.append();
        dialogs.fieldByName("VIEW_LINKNO").setAsLargeInt(9001);
        dialogs.post();
    });
    attempt("change the dialog", true, [](DataSet &, DataSet &dialogs, DataSet &) {
        dialogs.edit();
        dialogs.fieldByName("TITLE").setAsString(QStringLiteral("Taken"));
        dialogs.post();
    });
    // The new link names a view agency 1 owns, so checking the new value is not enough; the
    // dialog's stored owner has to be checked.
    attempt("move the dialog under an own view", true, [own](DataSet &, DataSet &dialogs, DataSet &) {
        dialogs.edit();
        dialogs.fieldByName("VIEW_LINKNO").setAsLargeInt(own);
        dialogs.post();
    });
    attempt("delete the dialog", true, [](DataSet &, DataSet &dialogs, DataSet &) { dialogs.deleteRow(); });
    attempt("change the control", true, [](DataSet &, DataSet &, DataSet &controls) {
        controls.edit();
        controls.fieldByName("TEXTVALUE").setAsString(QStringLiteral("taken"));
        controls.post();
    });
    attempt("delete the control", true, [](DataSet &, DataSet &, DataSet &controls) { controls.deleteRow(); });
    attempt("add a control to the dialog", true, [](DataSet &, DataSet &, DataSet &controls) {
        controls.append();
        controls.fieldByName("CONTROLNAME").setAsString(QStringLiteral("ADDED"));
        controls.fieldByName("DIALOG_LINKNO").setAsLargeInt(9101);
        controls.post();
    });
    // Joins two columns to check both at once: title "Elsewhere" and SORTNO 1 give "Elsewhere1".
    EXPECT_EQ(value("select TITLE || SORTNO from VIEWS where VIEWNO=9001").toString(), QStringLiteral("Elsewhere1"));
    EXPECT_EQ(value("select TITLE || VIEW_LINKNO from DIALOG where DIALOGNO=9101").toString(),
              QStringLiteral("Theirs9001"));
    EXPECT_EQ(count("select count(*) from DIALOG where VIEW_LINKNO=9001"), 1);
    // list() joins the texts of all the dialog's controls, so both a changed text and a deleted
    // control would show up here.
    EXPECT_EQ(value("select list(TEXTVALUE) from CONTROL where DIALOG_LINKNO=9101").toString(), QStringLiteral("x"));
    run("delete from VIEWS where VIEWNO=9001");
}

TEST_F(TdmViewsClientTest, TheCacheMakesTheModuleOnFirstReadAndAnewAfterClearCache)
{
    // The cache is given a maker function for the item and must not call it until dmViews() is
    // first asked for.
    m_cache = makeCache({{TKSCache::Item::Views, MakeCachedViews}});
    EXPECT_FALSE(m_cache->IsCreated(TKSCache::Item::Views));
    TdmViewsClient &first = m_cache->dmViews();
    EXPECT_TRUE(m_cache->IsCreated(TKSCache::Item::Views));
    EXPECT_EQ(&m_cache->dmViews(), &first);
    // Saved through the fixture's own client, so the cached module can only learn of the view by
    // reading the database.
    storeView(QStringLiteral("Cached"));
    first.PrepareQuery();
    first.LoadViews();
    EXPECT_EQ(first.GetMainQueryDataset().recordCount(), 1);

    // The reference `first` is not used after this call, because the cache no longer holds that
    // module.
    m_cache->ClearCache();
    EXPECT_FALSE(m_cache->IsCreated(TKSCache::Item::Views));
    TdmViewsClient &second = m_cache->dmViews();
    EXPECT_TRUE(m_cache->IsCreated(TKSCache::Item::Views));
    second.PrepareQuery();
    second.LoadViews();
    // The new module starts without data and has to be prepared and loaded again before it lists
    // the stored view.
    EXPECT_EQ(second.GetMainQueryDataset().recordCount(), 1);
}

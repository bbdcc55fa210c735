/*
 * Runs the batch module against a test database and checks that reading and writing stay within
 * the session's agency. The tests start from the three batches the fixture seeds, open a session,
 * fill a client DataSet through GetRecords, and, for writes, pass its logged changes to
 * ApplyUpdates as a delta. Templates and their values are nested rows, reached by attaching
 * further DataSets to dataset fields of the parent. A refused write is proved by comparing a text
 * snapshot of the three tables before and after.
 */
#include "features/activities/server/tdmbatchserver.h"

#include "data/dataset/dataset.h"
#include "data/dataset/field.h"

#include "server/sessiontestfixture.h"

#include <gmock/gmock.h>

#include <functional>

class TdmBatchServerTest : public SessionTestFixture
{
protected:
    void SetUp() override
    {
        SessionTestFixture::SetUp();
        // Values go before templates and templates before batches, since each row points to its
        // parent by a LINKNO column.
        run("delete from CONTROL");
        run("delete from DIALOG");
        run("delete from BATCH");
        // Agency 1: a batch with a template and one without; agency 2: a batch with a template.
        run("insert into BATCH (BATCHNO, NAME, APPTYPE_LINKNO, AGENCY_LINKNO) values (100, 'Ours', 2000, 1)");
        run("insert into BATCH (BATCHNO, NAME, APPTYPE_LINKNO, AGENCY_LINKNO) values (101, 'Bare', 2000, 1)");
        run("insert into BATCH (BATCHNO, NAME, APPTYPE_LINKNO, AGENCY_LINKNO) values (200, 'Theirs', 2000, 2)");
        // Both templates use the DIALOGID that load() sends, 1000000. Batch 101 gets no row here,
        // so it must drop out of the listing by templates.
        run("insert into DIALOG (DIALOGNO, BATCH_LINKNO, DIALOGID, INDEXNO) values (110, 100, 1000000, 1)");
        run("insert into DIALOG (DIALOGNO, BATCH_LINKNO, DIALOGID, INDEXNO) values (210, 200, 1000000, 1)");
        run("insert into CONTROL (CONTROLNO, CONTROLNAME, DIALOG_LINKNO, TEXTVALUE, CONTROLID) values "
            "(120, '6', 110, 'our subject', 6)");
        run("insert into CONTROL (CONTROLNO, CONTROLNAME, DIALOG_LINKNO, TEXTVALUE, CONTROLID) values "
            "(220, '6', 210, 'their subject', 6)");
    }

    /// The batches `module` lists, loaded into `client` with its changes logged.
    static void load(TdmBatchServer &module, DataSet &client, bool byTemplates)
    {
        Params params;
        // The parameter is left out altogether, not sent as null, when batches without templates
        // are wanted too.
        if (byTemplates)
            params.createParam(ftInteger, "DIALOGID").setAsLargeInt(1000000);
        params.createParam(ftLargeint, "APPTYPE_LINKNO").setAsLargeInt(2000);
        module.GetRecords(params, client);
    }

    // Leaves the cursor past the last row, so a caller must go back with first() before it reads
    // fields or nested rows.
    static QString names(DataSet &client)
    {
        QStringList found;
        for (client.first(); !client.eof(); client.next())
            found << client.fieldByName("NAME").asString();
        return found.join(u',');
    }

    // Flattens both agencies' rows into one sorted string: batch 100 gives "100/Ours/1", its
    // template "110/100" and its value "120/our subject". Columns left out, such as INDEXNO, can
    // change without the comparison noticing.
    static QString stored()
    {
        return value("select list(r, ';') from (select BATCHNO || '/' || NAME || '/' || AGENCY_LINKNO r from BATCH "
                     "union all select DIALOGNO || '/' || BATCH_LINKNO from DIALOG union all select CONTROLNO || "
                     "'/' || TEXTVALUE from CONTROL order by 1)")
            .toString();
    }
};

TEST_F(TdmBatchServerTest, only_the_sessions_agency_is_listed_and_by_template_only_batches_with_templates)
{
    auto ours = makeSession(1);
    TdmBatchServer module;
    module.SetDatabaseDM(ours.get());
    DataSet all;
    load(module, all, false);
    EXPECT_EQ(names(all), QStringLiteral("Ours,Bare"));
    DataSet withTemplates;
    load(module, withTemplates, true);
    EXPECT_EQ(names(withTemplates), QStringLiteral("Ours"));
    withTemplates.first();
    DataSet dialogs;
    dialogs.setDataSetField(&withTemplates.fieldByName(TdmBatchServer::DialogsField()));
    DataSet controls;
    controls.setDataSetField(&dialogs.fieldByName(TdmBatchServer::ControlsField()));
    ASSERT_EQ(dialogs.recordCount(), 1);
    ASSERT_EQ(controls.recordCount(), 1);
    EXPECT_EQ(controls.fieldByName("TEXTVALUE").asString(), QStringLiteral("our subject"));
}

TEST_F(TdmBatchServerTest, changes_loaded_in_another_agency_are_refused_and_write_nothing)
{
    // Agency 2 loads and changes its batch, its template and its value; agency 1's session is sent the rows.
    auto theirs = makeSession(2);
    // The last test shows that level 0 may write and level 3 may not. With 0 on both sessions, a
    // refusal here comes from the agency and not from the login.
    theirs->SetUserAuthorization(0);
    TdmBatchServer reader;
    reader.SetDatabaseDM(theirs.get());
    DataSet client;
    load(reader, client, true);
    ASSERT_EQ(names(client), QStringLiteral("Theirs"));
    DataSet dialogs;
    dialogs.setDataSetField(&client.fieldByName(TdmBatchServer::DialogsField()));
    DataSet controls;
    controls.setDataSetField(&dialogs.fieldByName(TdmBatchServer::ControlsField()));
    const struct
    {
        const char *name;
        std::function<void()> change;
    } cases[] = {
        {"the batch renamed", [&] {
             client.edit();
             client.fieldByName("NAME").setAsString(QStringLiteral("Taken"));
             client.post();
         }},
        {"the value changed", [&] {
             controls.edit();
             controls.fieldByName("TEXTVALUE").setAsString(QStringLiteral("taken"));
             controls.post();
         }},
        {"the template deleted", [&] { dialogs.deleteRow(); }},
        {"the batch deleted", [&] { client.deleteRow(); }},
        {"a template added to it", [&] {
             dialogs.append();
             // A placeholder key that matches no stored row, so the foreign parent, batch 200, is
             // what ties this insert to agency 2.
             dialogs.fieldByName("DIALOGNO").setAsLargeInt(-5);
             dialogs.fieldByName("BATCH_LINKNO").setAsLargeInt(200);
             dialogs.fieldByName("DIALOGID").setAsInteger(1000000);
             dialogs.post();
         }},
    };
    auto ours = makeSession(1);
    ours->SetUserAuthorization(0);
    const QString before = stored();
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one client, so the previous change is undone first and the delta carries
        // a single change.
        client.cancelUpdates();
        client.first();
        c.change();
        DataSet delta;
        delta.loadDelta(client);
        TdmBatchServer writer;
        writer.SetDatabaseDM(ours.get());
        EXPECT_THROW(writer.ApplyUpdates(delta), Exception);
        EXPECT_EQ(stored(), before);
    }
}

TEST_F(TdmBatchServerTest, a_new_batch_takes_the_sessions_agency_and_a_login_without_the_settings_right_writes_nothing)
{
    auto ours = makeSession(1);
    TdmBatchServer module;
    module.SetDatabaseDM(ours.get());
    DataSet client;
    load(module, client, true);
    client.append();
    // A negative key stands in until the server assigns one. AGENCY_LINKNO is not set, so the 1 in
    // "New/1" has to come from the session.
    client.fieldByName("BATCHNO").setAsLargeInt(-1);
    client.fieldByName("NAME").setAsString(QStringLiteral("New"));
    client.fieldByName("APPTYPE_LINKNO").setAsLargeInt(2000);
    client.post();
    DataSet delta;
    delta.loadDelta(client);

    ours->SetUserAuthorization(3);
    const QString before = stored();
    EXPECT_THROW(module.ApplyUpdates(delta), Exception);
    EXPECT_EQ(stored(), before);

    ours->SetUserAuthorization(0);
    // The refused attempt leaves the insert in the client's change log, so a second delta can be
    // built from the same rows.
    DataSet again;
    again.loadDelta(client);
    const qint64 key = module.ApplyUpdates(again);
    EXPECT_GT(key, 0);
    EXPECT_EQ(value(QStringLiteral("select NAME || '/' || AGENCY_LINKNO from BATCH where BATCHNO = %1").arg(key)).toString(),
              QStringLiteral("New/1"));
}

/*
 * Runs mailer rows through a MergeToActivityPass against a test database and reads the ACTIVITY
 * table back to see what each batch left there. The fixture builds a session, a connected manager
 * using that session and a client module on top, and every pass writes through that module. The
 * first test withdraws the write right between two batches; the second needs no pass object and
 * feeds one-row datasets to the static key lookup.
 */
#include "features/activities/client/mergetoactivitypass.h"

#include "client/tdmappserverclient.h"
#include "data/dataset/dataset.h"
#include "data/dataset/field.h"
#include "data/tbasedatabasedatamodule.h"
#include "data/userpermissions.h"
#include "features/activities/client/tdmactivityclient.h"
#include "platform/exception.h"

#include "server/servermodulefixture.h"

#include <gtest/gtest.h>

/// Passes of mailers for profile 100 by login AMY, saved through the in-process activity module.
class MergeToActivityPassTest : public ServerModuleFixture
{
protected:
    void SetUp() override
    {
        ServerModuleFixture::SetUp();
        run("delete from ACTDATETIME");
        run("delete from ACTIVITY");
        run("update or insert into PROFILE (PROFILENO, PROFILETYPE_LINKCODE, NAME, AGENCY_LINKNO) "
            "values (100, 'I', 'SMITH/ANN', 1) matching (PROFILENO)");
        m_session = makeSession(1);
        m_session->KSUserPermissions().SetMailerAccessRights(TSecAccessType::atRead | TSecAccessType::atWrite);
        m_manager = std::make_unique<TDMAppServerClient>();
        m_manager->Connect();
        m_manager->SetLocalDatabaseConnection(m_session.get());
        m_module = CreateClientDM<TdmActivityClient>(m_manager.get());
        values.kind = TMergeActType::mgaMailer;
        values.date = QDate(2026, 3, 10);
        values.time = QTime(9, 0);
        values.subject = QStringLiteral("Spring offers");
        // Differs from currentLogin in case only; the first test expects the rows to carry AMY,
        // not amy.
        values.loginName = QStringLiteral("amy");
        values.currentLogin = QStringLiteral("AMY");
    }

    // Released in reverse order of creation: the module was made from the manager, and the manager
    // was handed a bare pointer to the session.
    void TearDown() override
    {
        m_module.reset();
        m_manager.reset();
        m_session.reset();
    }

    MergeActivityValues values;
    std::unique_ptr<TBaseDatabaseDataModule> m_session;
    std::unique_ptr<TDMAppServerClient> m_manager;
    std::unique_ptr<TdmActivityClient> m_module;
};

TEST_F(MergeToActivityPassTest, a_refused_batch_ends_the_pass_uncounted_and_the_batches_saved_before_stay)
{
    MergeToActivityPass pass(*m_module, values);
    // One row per res card key, so that no row repeats a pair; the first batch is saved as it fills.
    for (int row = 0; row < MergeToActivityPass::BatchSize; ++row)
        pass.AddRow({100, -1 - row});
    // Finish() has not been called yet, so these rows can only come from the save that the last
    // AddRow set off.
    EXPECT_EQ(value("select count(*) from ACTIVITY where ACTTYPE_LINKNO = 2").toInt(), MergeToActivityPass::BatchSize);
    // The right is taken away on the server before the next batch.
    m_session->KSUserPermissions().SetMailerAccessRights(TSecAccessType::atRead);
    // The full batch used res card keys from -1 down to -BatchSize, so 0 and 1 form new pairs. Two
    // rows must stay below BatchSize, or AddRow itself would already try to save them.
    pass.AddRow({100, 0});
    pass.AddRow({100, 1});
    // Rows are counted when added, before they are saved; the failed Finish() has to take these
    // two off again.
    EXPECT_EQ(pass.Counts().actual, MergeToActivityPass::BatchSize + 2);
    try {
        // A try block rather than a throw assertion, because the message is examined too.
        // ADD_FAILURE doesn't leave the test, so the counts below are still checked.
        pass.Finish();
        ADD_FAILURE() << "the refused batch raised nothing";
    } catch (const std::exception &error) {
        EXPECT_TRUE(messageOf(error).contains(QStringLiteral("ACTIVITY insert/update permissions denied")))
            << messageOf(error).toStdString();
    }
    EXPECT_EQ(pass.Counts().actual, MergeToActivityPass::BatchSize);
    EXPECT_EQ(value("select count(*) from ACTIVITY where ACTTYPE_LINKNO = 2").toInt(), MergeToActivityPass::BatchSize);
    // One distinct value means every row has the same user and creator; the next check then needs
    // only one of them.
    EXPECT_EQ(value("select count(distinct USERNAME || CREATEUSER) from ACTIVITY").toInt(), 1);
    EXPECT_EQ(value("select max(USERNAME) from ACTIVITY").toString(), QStringLiteral("AMY"));
}

TEST_F(MergeToActivityPassTest, the_keys_of_a_row_come_from_its_own_or_its_link_columns_and_a_single_res_card_wins)
{
    // A null column name leaves that column out of the dataset altogether, which differs from a
    // column holding null.
    struct Case
    {
        const char *name;
        const char *profileColumn;
        const char *rescardColumn;
        // -1 stands for no single res card, and KeysOfRow also returns -1 for a key whose column
        // is absent. With 700 here, the row's own 500 is ignored.
        qint64 singleResNo;
        qint64 profileNo;
        qint64 rescardNo;
    };
    const Case cases[] = {
        {"own key columns", "PROFILENO", "RESCARDNO", -1, 10, 500},
        {"link columns", "PROFILE_LINKNO", "RESCARD_LINKNO", -1, 10, 500},
        {"no res card column", "PROFILE_LINKNO", nullptr, -1, 10, -1},
        {"a single res card for every row", "PROFILENO", "RESCARDNO", 700, 10, 700},
        {"no profile column", nullptr, "RESCARDNO", -1, -1, 500},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        FieldDefs defs;
        for (const char *column : {c.profileColumn, c.rescardColumn})
            if (column)
                defs.add(QLatin1String(column), ftLargeint);
        defs.add(QStringLiteral("SUBJECT"), ftString, 20);
        DataSet rows;
        rows.setFieldDefs(defs);
        rows.createDataSet();
        rows.append();
        // The row always holds 10 and 500 where the columns exist, so the expected keys differ
        // from these only by the lookup's own choice.
        if (c.profileColumn)
            rows.fieldByName(QLatin1String(c.profileColumn)).setAsLargeInt(10);
        if (c.rescardColumn)
            rows.fieldByName(QLatin1String(c.rescardColumn)).setAsLargeInt(500);
        rows.post();
        const TMergeKeys keys = MergeToActivityPass::KeysOfRow(rows, c.singleResNo);
        EXPECT_EQ(keys.ProfileNo, c.profileNo);
        EXPECT_EQ(keys.RescardNo, c.rescardNo);
    }
}

/*
 * Runs LookupProviderClient against the fixture's database through a small subclass that supplies
 * the server provider and turns the loaded rows into a pick list. SetUp seeds rows for two
 * agencies, connects as agency 1 and creates the module without loading it, so the tests call
 * Load() themselves. Load() fills the main dataset and the pick list, edits stay in that dataset,
 * and ApplyUpdates() writes them to the table, where SQL queries check the outcome.
 */
#include "features/reference/client/lookupproviderclient.h"

#include "client/tdmappserverclient.h"
#include "data/dataset/field.h"
#include "data/tbasedatabasedatamodule.h"
#include "util/lookuplist.h"

#include "client/clientmodulefixture.h"
#include "server/testlookupproviders.h"
#include "common/failureof.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

const qint64 Agency = 1;

/// Special-date types with a numbered pick list of their descriptions.
class DateTypeClient : public LookupProviderClient
{
public:
    explicit DateTypeClient(TDMAppServerClient *manager)
        : LookupProviderClient(manager, ReferenceTables::SpecialDateType)
    {
    }

    QString ClassName() const override { return QStringLiteral("DateTypeClient"); }
    std::unique_ptr<TdmBaseDataSnap> CreateLocalAppServer() const override
    {
        return std::make_unique<DateTypeLookup>();
    }

    const LookupList &Descriptions() const { return m_descriptions; }

protected:
    // Load() leads here: no test calls this method, yet Descriptions() is filled after a load.
    // Texts are stored with their key as the attached number, so a caller can go from a
    // description back to its row.
    void RebuildLists() override
    {
        // Cleared before the active check, so a second load does not double the entries and a
        // closed dataset leaves the list empty.
        m_descriptions.clear();
        DataSet &rows = GetMainQueryDataset();
        if (!rows.isActive())
            return;
        // The fields are looked up once, and valueAt() reads by row index, so filling the list
        // does not depend on the dataset's current row.
        const Field &key = rows.fieldByName(QStringLiteral("SPECIALDATETYPENO"));
        const Field &description = rows.fieldByName(QStringLiteral("DESCRIPTION"));
        for (int row = 0; row < rows.recordCount(); ++row)
            m_descriptions.add(rows.valueAt(row, description).toString(), rows.valueAt(row, key).toLongLong());
    }

private:
    LookupList m_descriptions;
};

} // namespace

class LookupProviderClientTest : public ClientModuleFixture
{
protected:
    void SetUp() override
    {
        ClientModuleFixture::SetUp();
        run("delete from SPECIALDATETYPE");
        run("insert into SPECIALDATETYPE (SPECIALDATETYPENO, DESCRIPTION, AGENCY_LINKNO) values (11, 'Wedding', 1)");
        run("insert into SPECIALDATETYPE (SPECIALDATETYPENO, DESCRIPTION, AGENCY_LINKNO) values (12, 'Birthday', 1)");
        // A row of agency 2, which must stay out of reach for a client connected as agency 1.
        run("insert into SPECIALDATETYPE (SPECIALDATETYPENO, DESCRIPTION, AGENCY_LINKNO) values (21, 'Anniversary', 2)");
        connectClient(Agency);
        m_module = CreateClientDM<DateTypeClient>(m_manager.get());
    }

    void TearDown() override
    {
        // The module was created with the fixture's manager, so it is released before the
        // connection is taken down.
        m_module.reset();
        disconnectClient();
    }

    static QString stored()
    {
        return value("select list(DESCRIPTION, '|') from (select DESCRIPTION from SPECIALDATETYPE "
                     "where AGENCY_LINKNO = 1 order by DESCRIPTION)")
            .toString();
    }

    std::unique_ptr<DateTypeClient> m_module;
};

TEST_F(LookupProviderClientTest, LookupsByKeyAnswerFromTheLoadedRowsWithoutMovingTheCursor)
{
    // Nothing is loaded yet: a key lookup gives -1 and a value lookup an invalid QVariant instead
    // of an error, even though key 11 is in the table.
    EXPECT_EQ(m_module->FindRow(11), -1);
    EXPECT_FALSE(m_module->LookupValue(11, QStringLiteral("DESCRIPTION")).isValid());

    m_module->Load();
    DataSet &rows = m_module->GetMainQueryDataset();
    // Puts the cursor on row 2 of 2. The lookups below also ask for the first row and for missing
    // keys, so the later recNo() check would catch one that moved the cursor.
    rows.last();
    struct Case
    {
        const char *name;
        qint64 key;
        QVariant description;
    };
    // Rows come in order of description, so Birthday (12) is first and Wedding (11) last although
    // 11 is the lower key.
    const Case cases[] = {
        {"first row", 12, QStringLiteral("Birthday")},
        {"last row", 11, QStringLiteral("Wedding")},
        {"another agency's key", 21, QVariant()},
        {"unknown key", 99, QVariant()},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(m_module->LookupValue(c.key, QStringLiteral("DESCRIPTION")), c.description);
    }
    EXPECT_EQ(rows.recNo(), 2);
    EXPECT_EQ(m_module->Descriptions().texts(), (QStringList{QStringLiteral("Birthday"), QStringLiteral("Wedding")}));
}

TEST_F(LookupProviderClientTest, InsertedRowsAreFoundByTheirTemporaryKeysThenSavedWithGeneratorKeys)
{
    m_module->Load();
    const qint64 first = m_module->InsertRow();
    DataSet &rows = m_module->GetMainQueryDataset();
    rows.fieldByName(QStringLiteral("DESCRIPTION")).setAsString(QStringLiteral("Retirement"));
    rows.post();
    const qint64 second = m_module->InsertRow();
    rows.fieldByName(QStringLiteral("DESCRIPTION")).setAsString(QStringLiteral("Graduation"));
    rows.post();
    EXPECT_LT(first, 0);
    // Temporary keys are negative and count downwards, so several unsaved rows can be told apart
    // and none meets a stored key.
    EXPECT_LT(second, first);
    EXPECT_EQ(m_module->LookupValue(first, QStringLiteral("DESCRIPTION")).toString(), QStringLiteral("Retirement"));

    m_module->ApplyUpdates(QStringLiteral("Special Date Types"));
    EXPECT_EQ(stored(), QStringLiteral("Birthday|Graduation|Retirement|Wedding"));
    // No temporary key may reach the table: the save has to replace both with positive numbers.
    EXPECT_EQ(value("select count(*) from SPECIALDATETYPE where SPECIALDATETYPENO <= 0").toLongLong(), 0);

    // Loads again so that the lookups below use the stored key rather than the temporary one.
    m_module->Load();
    const qint64 saved =
        value("select SPECIALDATETYPENO from SPECIALDATETYPE where DESCRIPTION = 'Graduation'").toLongLong();
    EXPECT_EQ(m_module->LookupValue(saved, QStringLiteral("DESCRIPTION")).toString(), QStringLiteral("Graduation"));
    EXPECT_EQ(m_module->Descriptions().object(m_module->Descriptions().indexOf(QStringLiteral("Graduation"))), saved);
}

TEST_F(LookupProviderClientTest, AFailedSaveNamesTheFormAndTheRowAndWritesNothing)
{
    m_module->Load();
    m_module->InsertRow();
    DataSet &rows = m_module->GetMainQueryDataset();
    rows.fieldByName(QStringLiteral("DESCRIPTION")).setAsString(QStringLiteral("Retirement"));
    rows.post();
    ASSERT_TRUE(rows.locate(QStringLiteral("SPECIALDATETYPENO"), {qlonglong(11)}));
    rows.edit();
    rows.fieldByName(QStringLiteral("DESCRIPTION")).setAsString(QStringLiteral("Marriage"));
    rows.post();
    // Another workstation removes the row meanwhile.
    run("delete from SPECIALDATETYPE where SPECIALDATETYPENO = 11");

    // The message is built in layers: the form name passed in, then the table and key of the
    // failing row, then the cause. The update of row 11 fails because that row no longer exists.
    EXPECT_EQ(failureOf<Exception>([&] { m_module->ApplyUpdates(QStringLiteral("Special Date Types")); }),
              QStringLiteral("Error Saving Special Date Types: Error Updating SPECIALDATETYPE SPECIALDATETYPENO=11: "
                             "Error Updating record"));
    // Wedding was removed by the statement above, and the insert of Retirement must not survive
    // the failed update, which leaves only Birthday.
    EXPECT_EQ(stored(), QStringLiteral("Birthday"));
    // The insert and the edit both stay pending in the dataset after the failure, so the user's
    // input is not lost.
    EXPECT_EQ(rows.changeCount(), 2);
}

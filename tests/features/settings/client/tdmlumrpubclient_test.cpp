/*
 * Checks the client module by changing rows in its dataset, saving them through ApplyUpdates and
 * then reading the table back with plain SQL, so the verdict rests on the database and not on what
 * the client believes. The fixture seeds LUMRPUB before it connects and loads, since the dataset
 * holds the rows as they were at the load. SQL that runs after the load therefore plays the part
 * of another user. A refused save comes back as the text of its exception, which the tests compare
 * with the expected wording.
 */
#include "features/settings/client/tdmlumrpubclient.h"

#include "data/dataset/dataset.h"
#include "data/dataset/field.h"
#include "platform/exception.h"

#include "client/clientmodulefixture.h"

#include <gtest/gtest.h>

#include <functional>

/*
 * The partner publications of two agencies in one database, read and written
 * through the client module and its server module in process: each agency
 * sees and changes only its own imprints, and each write must meet exactly
 * one row.
 */
class TdmLumrPubClientTest : public ClientModuleFixture
{
public:
    // The cases of a table change the rows through these.
    using ClientModuleFixture::run;

    void SetUp() override
    {
        ClientModuleFixture::SetUp();
        // stored() lists the whole table, so any row left over here would appear in every expected
        // string.
        run("delete from LUMRPUB");
        // Both agencies imprint branch 5's default on publication 1.
        run("insert into LUMRPUB (BRANCH_LINKNO, PSEUDOAGENT_LINKNO, LUMRPUBNAME_LINKNO, AGENCYNAME, PHONE1, "
            "CHANGESERVREQ, AGENCY_LINKNO) values (5, 0, 1, 'North Office', '555-0100', 'N', 1)");
        // Same branch, agent and publication as the row above, only the agency differs. A
        // statement that matched on those three keys alone would meet two rows.
        run("insert into LUMRPUB (BRANCH_LINKNO, PSEUDOAGENT_LINKNO, LUMRPUBNAME_LINKNO, AGENCYNAME, AGENCY_LINKNO) "
            "values (5, 0, 1, 'Other Agency', 2)");
        connectClient(1);
        m_publications = CreateClientDM<TdmLumrPubClient>(m_manager.get());
        load();
    }

    // The module was created on the manager's raw pointer, so it is released before the client
    // disconnects.
    void TearDown() override
    {
        m_publications.reset();
        disconnectClient();
    }

    // Also called again after SQL has reset the table, so that the dataset starts each case from
    // the rows now stored.
    void load()
    {
        m_publications->PrepareQuery();
        m_publications->RunQuery();
    }

    DataSet &rows() { return m_publications->GetMainQueryDataset(); }

    // Posts the row to the dataset only; the table is untouched until save(). No agency is given
    // because the dataset has no such column, yet the stored row must end up under the session's
    // agency.
    void append(qint64 branch, qint64 agent, qint64 publication, const QString &agencyName)
    {
        rows().append();
        rows().fieldByName(QStringLiteral("BRANCH_LINKNO")).setAsLargeInt(branch);
        rows().fieldByName(QStringLiteral("PSEUDOAGENT_LINKNO")).setAsLargeInt(agent);
        rows().fieldByName(QStringLiteral("LUMRPUBNAME_LINKNO")).setAsLargeInt(publication);
        rows().fieldByName(QStringLiteral("AGENCYNAME")).setAsString(agencyName);
        rows().post();
    }

    // Edits whichever row comes first. That is the seeded North Office row, because the session's
    // list holds just one row after a load.
    void setAgencyName(const QString &name)
    {
        rows().first();
        rows().edit();
        rows().fieldByName(QStringLiteral("AGENCYNAME")).setAsString(name);
        rows().post();
    }

    /// Every row as agency:branch/agent/publication=name, in key order.
    static QString stored()
    {
        // The inner select does the sorting, as list() promises no order of its own. Without
        // coalesce a null name would turn the whole concatenation null and the row would vanish
        // from the text; with it, such a row reads "1:6/0/3=".
        return value("select list(AGENCY_LINKNO || ':' || BRANCH_LINKNO || '/' || PSEUDOAGENT_LINKNO || '/' || "
                     "LUMRPUBNAME_LINKNO || '=' || coalesce(AGENCYNAME, ''), '|') from (select * from LUMRPUB order by "
                     "AGENCY_LINKNO, BRANCH_LINKNO, PSEUDOAGENT_LINKNO, LUMRPUBNAME_LINKNO)")
            .toString();
    }

    /// The message of the save, empty when it succeeded.
    QString save()
    {
        // Only Exception is turned into text; anything else thrown escapes and fails the test.
        try {
            m_publications->ApplyUpdates(QStringLiteral("Publications"));
        } catch (const Exception &error) {
            return error.message();
        }
        return {};
    }

    std::unique_ptr<TdmLumrPubClient> m_publications;
};

TEST_F(TdmLumrPubClientTest, TheListHoldsOnlyTheSessionsAgencysImprintsWithEveryColumn)
{
    // The table holds two rows with these keys, so a count of 1 shows that agency 2's row was
    // filtered out.
    ASSERT_EQ(rows().recordCount(), 1);
    EXPECT_EQ(rows().fieldByName(QStringLiteral("AGENCYNAME")).asString(), QStringLiteral("North Office"));
    EXPECT_EQ(rows().fieldByName(QStringLiteral("PHONE1")).asString(), QStringLiteral("555-0100"));
    EXPECT_EQ(rows().findField(QStringLiteral("AGENCY_LINKNO")), nullptr) << "the agency is the session's";
    // Only the presence of these columns is checked, since most of them are null in the seeded
    // row.
    for (const char *column : {"BRANCH_LINKNO", "PSEUDOAGENT_LINKNO", "LUMRPUBNAME_LINKNO", "AGENT_LINKNO",
                               "COVERAGETAG", "SIGNATURE", "CONSULTANTNAME", "AGENTTYPE", "DBANAME", "PHONE2", "FAX",
                               "WEBADDR", "EMAIL", "STATEID", "BUSINESSTYPE", "CHANGESERVREQ"})
        EXPECT_NE(rows().findField(QLatin1String(column)), nullptr) << column;
}

// Each change is made in the loaded rows and saved; what the table then holds (both agencies' rows) and the
// message of the save are what the case says.
TEST_F(TdmLumrPubClientTest, EachWriteMeetsExactlyTheAgencysOwnRow)
{
    // `message` is a fragment to be found in the save's message, empty when the save must succeed;
    // `stored` is the complete table afterwards in the format of stored().
    struct Case
    {
        const char *name;
        // The lambdas capture nothing and get the fixture as an argument, so they can use only its
        // public members.
        std::function<void(TdmLumrPubClientTest &)> change;
        const char *message;
        const char *stored;
    };
    const Case cases[] = {
        {"a new imprint of another publication is inserted for the session's agency",
         [](TdmLumrPubClientTest &t) { t.append(5, 0, 2, QStringLiteral("Second")); }, "",
         "1:5/0/1=North Office|1:5/0/2=Second|2:5/0/1=Other Agency"},
        {"a second imprint of the same combination is refused with the duplicate text",
         [](TdmLumrPubClientTest &t) {
             // Inserted after the load, so the client's dataset does not know this row and the
             // clash can only come to light during the save.
             t.run("insert into LUMRPUB (BRANCH_LINKNO, PSEUDOAGENT_LINKNO, LUMRPUBNAME_LINKNO, AGENCY_LINKNO) "
                   "values (6, 0, 3, 1)");
             t.append(6, 0, 3, QStringLiteral("Late"));
         },
         "This Lumerra Custom Publication (Branch/Agent/Publication combination) already exists.",
         "1:5/0/1=North Office|1:6/0/3=|2:5/0/1=Other Agency"},
        {"a changed text reaches the agency's row only",
         [](TdmLumrPubClientTest &t) { t.setAgencyName(QStringLiteral("Renamed")); }, "",
         "1:5/0/1=Renamed|2:5/0/1=Other Agency"},
        {"an update of a row another user deleted fails",
         [](TdmLumrPubClientTest &t) {
             // The loaded dataset still holds the row, so the edit itself works and the update
             // then meets no row in the table.
             t.run("delete from LUMRPUB where AGENCY_LINKNO = 1");
             t.setAgencyName(QStringLiteral("Gone"));
         },
         "Error Updating record", "2:5/0/1=Other Agency"},
        {"an update that changes a key is refused",
         [](TdmLumrPubClientTest &t) {
             // Publication 1 becomes 4 in the dataset, but the stored row must keep its old key,
             // and no row with key 4 may appear.
             t.rows().first();
             t.rows().edit();
             t.rows().fieldByName(QStringLiteral("LUMRPUBNAME_LINKNO")).setAsLargeInt(4);
             t.rows().post();
         },
         "Error Updating record", "1:5/0/1=North Office|2:5/0/1=Other Agency"},
        {"a delete takes the agency's row, not the other agency's of the same keys",
         [](TdmLumrPubClientTest &t) {
             t.rows().first();
             t.rows().deleteRow();
         },
         "", "2:5/0/1=Other Agency"},
        {"a delete of a row another user deleted fails",
         [](TdmLumrPubClientTest &t) {
             t.run("delete from LUMRPUB where AGENCY_LINKNO = 1");
             t.rows().first();
             t.rows().deleteRow();
         },
         "Error Deleting record", "2:5/0/1=Other Agency"},
    };
    for (const Case &entry : cases) {
        SCOPED_TRACE(entry.name);
        // Only agency 1's rows are put back. Agency 2's row is left alone, so damage done to it by
        // one case would still show in the cases that follow.
        run("delete from LUMRPUB where AGENCY_LINKNO = 1 and not (BRANCH_LINKNO = 5 and LUMRPUBNAME_LINKNO = 1)");
        // The case before may have renamed, deleted or kept this row; update or insert restores it
        // from each of these states.
        run("update or insert into LUMRPUB (BRANCH_LINKNO, PSEUDOAGENT_LINKNO, LUMRPUBNAME_LINKNO, AGENCYNAME, "
            "AGENCY_LINKNO) values (5, 0, 1, 'North Office', 1) matching (AGENCY_LINKNO, BRANCH_LINKNO, "
            "PSEUDOAGENT_LINKNO, LUMRPUBNAME_LINKNO)");
        load();
        entry.change(*this);
        const QString message = save();
        // Every string contains the empty string, so this check alone would pass for an unexpected
        // error. The next one closes that gap by requiring the message to be empty exactly when
        // the case expects none.
        EXPECT_TRUE(message.contains(QString::fromUtf8(entry.message))) << message.toStdString();
        EXPECT_EQ(message.isEmpty(), QByteArray(entry.message).isEmpty()) << message.toStdString();
        EXPECT_EQ(stored(), QString::fromUtf8(entry.stored));
    }
}

TEST_F(TdmLumrPubClientTest, ALoginThatIsNoAdministratorHasItsWritesRefused)
{
    // Set after SetUp has loaded the rows, so the test covers the write and not the reading.
    m_session->SetUserAuthorization(1);
    append(7, 0, 1, QStringLiteral("Not allowed"));
    EXPECT_TRUE(save().contains(QStringLiteral("No permission to change settings.")));
    EXPECT_EQ(stored(), QStringLiteral("1:5/0/1=North Office|2:5/0/1=Other Agency"));
}

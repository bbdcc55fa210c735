/*
 * Runs the PNR entry select module against a database session and checks which entries a profile
 * gets, in what order and with which columns. The suite setup inserts the rows once and the tests
 * only read them, so both tests share the same data. Both go through load(), which opens a session
 * for an agency, hands over the profile number as a parameter and turns the result into short
 * strings. The full rows stay in m_rows for a test that needs further columns.
 */
#include "data/dataset/dataset.h"
#include "features/profiles/server/tselectpnrentryserver.h"

#include "server/sessiontestfixture.h"

#include <QStringList>

namespace {

const qint64 Agency = 1;
const qint64 OtherAgency = 2;

} // namespace

class TSelectPNREntryServerTest : public SessionTestFixture
{
protected:
    static void SetUpTestSuite()
    {
        SessionTestFixture::SetUpTestSuite();
        // Entry 12 goes in before 11, so a result in insertion order would put S2 ahead of S1.
        // Entries 14 to 17 are those that agency 1 must not get for profile 1: a passenger's,
        // another profile's, one filed under agency 2, and one of agency 2's own profile.
        for (const char *sql : {
                 "insert into PROFILE (PROFILENO, PROFILETYPE_LINKCODE, NAME, AGENCY_LINKNO) values (1, 'A', 'Agent Ann', 1)",
                 "insert into PROFILE (PROFILENO, PROFILETYPE_LINKCODE, NAME, AGENCY_LINKNO) values (2, 'A', 'Agent Bob', 1)",
                 "insert into PROFILE (PROFILENO, PROFILETYPE_LINKCODE, NAME, AGENCY_LINKNO) values (9, 'A', 'Elsewhere', 2)",
                 "insert into PASSENGER (PASSENGERNO, NAME, AGENCY_LINKNO) values (51, 'Traveler', 1)",
                 "insert into PNRENTRY (ENTRYNO, PROFILE_LINKNO, CRS, ENTRY, ASSIGNPOSITION, DISPLAYONSCREEN, ALWAYSMOVE, "
                 "AGENCY_LINKNO) values (12, 1, 'SABRE', 'S2', 'Y', 'N', 'Y', 1)",
                 "insert into PNRENTRY (ENTRYNO, PROFILE_LINKNO, CRS, ENTRY, AGENCY_LINKNO) values (11, 1, 'SABRE', 'S1', 1)",
                 "insert into PNRENTRY (ENTRYNO, PROFILE_LINKNO, CRS, ENTRY, AGENCY_LINKNO) values (13, 1, 'AMADEUS', 'A1', 1)",
                 "insert into PNRENTRY (ENTRYNO, PROFILE_LINKNO, PASSENGER_LINKNO, CRS, ENTRY, AGENCY_LINKNO) "
                 "values (14, 1, 51, 'AMADEUS', 'traveler', 1)",
                 "insert into PNRENTRY (ENTRYNO, PROFILE_LINKNO, CRS, ENTRY, AGENCY_LINKNO) values (15, 2, 'SABRE', 'Bob', 1)",
                 "insert into PNRENTRY (ENTRYNO, PROFILE_LINKNO, CRS, ENTRY, AGENCY_LINKNO) values (16, 1, 'SABRE', 'stray', 2)",
                 "insert into PNRENTRY (ENTRYNO, PROFILE_LINKNO, CRS, ENTRY, AGENCY_LINKNO) values (17, 9, 'SABRE', 'Nine', 2)",
             })
            run(QLatin1String(sql));
    }

    QStringList load(const QVariant &profileNo, qint64 agency = Agency)
    {
        Session session = makeSession(agency);
        // With all rights granted, an empty result comes from the selection and not from a refused
        // read.
        grantEveryRecordRight(*session);
        TSelectPNREntryServer module;
        module.SetDatabaseDM(session.get());
        Params params = module.GetProviderParams();
        params.paramByName(QStringLiteral("PROFILENO")).setValue(profileNo);
        module.GetRecords(params, m_rows);
        // The module lets go of the session before both go out of scope.
        module.SetDatabaseDM(nullptr);
        QStringList values;
        for (m_rows.first(); !m_rows.eof(); m_rows.next())
            values << m_rows.fieldByName(QStringLiteral("CRS")).asString() + u' '
                    + m_rows.fieldByName(QStringLiteral("ENTRY")).asString();
        return values;
    }

    DataSet m_rows;
};

TEST_F(TSelectPNREntryServerTest, GivesTheProfilesOwnEntriesOfTheSessionsAgencyInSystemAndEntryOrder)
{
    // For profile 1, agency 1 gets entries 13, 11 and 12 in that order: AMADEUS sorts before SABRE
    // although 13 is the highest number. A null profile number gives no rows, not the rows of all
    // profiles.
    const struct
    {
        const char *name;
        QVariant profileNo;
        qint64 agency;
        QStringList expected;
    } cases[] = {
        {"profile with traveler entries", qint64(1), Agency, {"AMADEUS A1", "SABRE S1", "SABRE S2"}},
        {"another profile", qint64(2), Agency, {"SABRE Bob"}},
        {"other agency's profile", qint64(9), Agency, {}},
        {"the other agency reads its own", qint64(9), OtherAgency, {"SABRE Nine"}},
        {"the other agency's stray row only", qint64(1), OtherAgency, {"SABRE stray"}},
        {"no profile number", QVariant(), Agency, {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(load(c.profileNo, c.agency), c.expected);
    }
}

TEST_F(TSelectPNREntryServerTest, AnEntryCarriesItsPositionAndDisplayFlags)
{
    load(qint64(1));
    ASSERT_TRUE(m_rows.locate(QStringLiteral("ENTRY"), {QStringLiteral("S2")}));
    // The five are CRS, ENTRY and the three flags, so the key numbers are not among the columns.
    EXPECT_EQ(m_rows.fieldCount(), 5);
    EXPECT_EQ(m_rows.fieldByName(QStringLiteral("ASSIGNPOSITION")).asString(), QStringLiteral("Y"));
    EXPECT_EQ(m_rows.fieldByName(QStringLiteral("DISPLAYONSCREEN")).asString(), QStringLiteral("N"));
    EXPECT_EQ(m_rows.fieldByName(QStringLiteral("ALWAYSMOVE")).asString(), QStringLiteral("Y"));
}

/*
 * Tests that link columns cannot tie a record to another agency's rows, and that reading a record
 * does not reveal names through such a link. SetUp stores matching rows for two agencies and gives
 * one session of the first agency to four server modules. The tests then write through the
 * modules, or plant foreign links by direct SQL and read or update them. Refused writes are judged
 * by the failure message and by a dump of the touched tables before and after. The last test needs
 * no database and checks how the links that find an update's row are read from its SQL.
 */
#include "data/dataset/dataset.h"
#include "data/firebird/fbstatement.h"
#include "data/firebird/fbtransaction.h"
#include "features/activities/model/activitiestables.h"
#include "features/activities/server/tdmserveractivity.h"
#include "features/profiles/model/profilestables.h"
#include "features/profiles/server/tdmserverprofile.h"
#include "features/rescards/model/rescardstables.h"
#include "features/rescards/server/tdmserverrescard.h"
#include "features/security/model/securitytables.h"
#include "features/suppliers/server/tdmusertidewireserver.h"
#include "server/linkedrows.h"
#include "server/serverquery.h"

#include "server/recordmoduletest.h"

#include <gmock/gmock.h>

#include <functional>
#include <tuple>

namespace {

// The agency the session under test works for; rows marked as own belong to it.
const qint64 Agency = 1;
const qint64 OtherAgency = 2;

/// The rows of one agency's records each kind of link may name: the own one and the other agency's.
struct Target
{
    qint64 own;
    qint64 foreign;
};
// The hundreds digit is the agency and the rest is shared: 111 and 211 are travelers of agencies 1
// and 2. A key seen in a failure thus tells whose row it is.
const Target Profiles{101, 201};
const Target Travelers{111, 211};
const Target Rescards{121, 221};
const Target Users{131, 231};

/// Every table the writes below may touch, dumped whole to see that a refused write left them alone.
const TableDecl *const Touched[] = {&ProfilesTables::Profile,         &ProfilesTables::ClientAgent,
                                    &ProfilesTables::ProfProvLink,    &RescardsTables::Rescard,
                                    &RescardsTables::RescardReservation, &RescardsTables::RescardPassengers,
                                    &ActivitiesTables::Activity,      &ActivitiesTables::ActDateTime,
                                    &SecurityTables::UserTidewire};

// Sends the pending changes of `rows` the way a client would: they are extracted into a delta and
// the module applies that. A refusal reaches the caller as an exception, which is why the cases
// ignore the returned number.
template<class Module>
qint64 applyThrough(Module &module, DataSet &rows)
{
    DataSet delta;
    delta.loadDelta(rows);
    return module.ApplyUpdates(delta);
}

/// The empty shape of a new record of `module`.
template<class Module>
void newRecord(Module &module, DataSet &rows)
{
    // RecNo is left without a value, unlike in the tests that load a stored record. The result
    // also brings the nested data sets that the cases fill.
    module.GetRecords(module.GetProviderParams(), rows);
}

} // namespace

/*
 * A link column names a row of the writer's own agency or nothing: whichever
 * module writes it, the key of another agency's profile, traveler or res card
 * is refused in the write's transaction and nothing of the write stays, while
 * the same write naming the agency's own row is stored.
 */
class LinkColumnsTest : public SessionTestFixture
{
protected:
    void SetUp() override
    {
        SessionTestFixture::SetUp();
        // Rows that hold links go before the rows they name, for example CLIENTAGENT before
        // PROFILE and RESCARDRESERVATION before RESCARD. In another order a link could be left
        // naming a deleted row.
        for (const char *table : {"ACTDATETIME", "ACTIVITY", "RESCARDPASSENGERS", "RESCARDRESERVATION", "RESCARD",
                                  "PROFPROVLINK", "CLIENTAGENT", "PASSENGER", "PROFILE", "USERTIDEWIRE"})
            run(QStringLiteral("delete from ") + QLatin1String(table));
        // Deletes just the two users this fixture inserts, so other users in the database stay. It
        // follows the emptying of USERTIDEWIRE, whose rows link to users.
        run(QStringLiteral("delete from USERPROFILE where USERPROFILENO in (%1, %2)").arg(Users.own).arg(Users.foreign));
        for (const auto &[agency, user, login] :
             {std::tuple{Agency, Users.own, "A1AGENT"}, std::tuple{OtherAgency, Users.foreign, "A2AGENT"}})
            run(QStringLiteral("insert into USERPROFILE (USERPROFILENO, LOGINNAME, AUTHORIZATION, AGENCY_LINKNO) "
                               "values (%1, '%2', 1, %3)")
                    .arg(user)
                    .arg(QLatin1String(login))
                    .arg(agency));
        for (const auto &[agency, target, name] :
             {std::tuple{Agency, Profiles.own, "A1 Client"}, std::tuple{OtherAgency, Profiles.foreign, "A2 Secret Client 1"}}) {
            run(QStringLiteral("insert into PROFILE (PROFILENO, PROFILETYPE_LINKCODE, NAME, AGENCY_LINKNO) values "
                               "(%1, 'C', '%2', %3)")
                    .arg(target)
                    .arg(QLatin1String(name))
                    .arg(agency));
        }
        run(QStringLiteral("insert into PASSENGER (PASSENGERNO, NAME, AGENCY_LINKNO) values (%1, 'A1/TRAVELER', 1)")
                .arg(Travelers.own));
        // The last name is stored here so that the name lookup test has something that could show
        // through: without it a null LASTNAME would prove nothing.
        run(QStringLiteral("insert into PASSENGER (PASSENGERNO, NAME, LASTNAME, AGENCY_LINKNO) values (%1, 'A2/SECRET', "
                           "'SECRET', 2)")
                .arg(Travelers.foreign));
        run(QStringLiteral("insert into RESCARD (RESCARDNO, TRIPTITLE, AGENCY_LINKNO) values (%1, 'A1 trip', 1)")
                .arg(Rescards.own));
        run(QStringLiteral("insert into RESCARD (RESCARDNO, TRIPTITLE, AGENCY_LINKNO) values (%1, 'A2 trip', 2)")
                .arg(Rescards.foreign));
        m_session = makeSession(Agency);
        // With the record rights granted, a refused write in these tests points to the link and
        // not to a missing right.
        grantEveryRecordRight(*m_session);
        // The modules share one session, so a change made to it by one case is seen by the others.
        m_profiles.SetDatabaseDM(m_session.get());
        m_rescards.SetDatabaseDM(m_session.get());
        m_activities.SetDatabaseDM(m_session.get());
        m_supplierLogins.SetDatabaseDM(m_session.get());
    }

    /// Every row of the touched tables, in key order.
    static QStringList snapshot()
    {
        QStringList rows;
        // Begun anew on each call, so the dump sees what the writes before it committed.
        FbTransaction transaction(database(), {.readOnly = true});
        for (const TableDecl *table : Touched) {
            // Sorting by the first selected column keeps the row order stable, so two dumps differ
            // only when the data does.
            FbStatement query(database(), transaction,
                              QStringLiteral("select %1 from %2 order by 1")
                                  .arg(TableStatements::selectList(*table), table->tableName()));
            query.execute(transaction);
            while (query.next()) {
                QStringList values;
                // Values are compared as text, in which a null becomes an empty string.
                for (int i = 0; i < query.columnCount(); ++i)
                    values << query.value(i).toString();
                // The table name in front keeps equal values in two tables apart and shows in a
                // failure where a row appeared, as in "Table:1|2|3".
                rows << table->tableName() + u':' + values.join(u'|');
            }
        }
        return rows;
    }

public:
    // Reached by the cases' writes.
    Session m_session;
    // Declared after the session whose pointer they were given, so the modules are destroyed
    // before it.
    TdmServerProfile m_profiles;
    TdmServerRescard m_rescards;
    TdmServerActivity m_activities;
    TdmUserTidewireServer m_supplierLogins;
};

TEST_F(LinkColumnsTest, ALinkToAnotherAgencysRowIsRefusedAndOnlyTheOwnAgencysRowIsStored)
{
    struct Case
    {
        const char *name;
        // Supplies both keys for the link: the foreign one must be refused, the own one stored.
        Target target;
        /// Writes a record whose link under test names `linked`.
        std::function<void(LinkColumnsTest &test, qint64 linked)> write;
    };
    // New records carry negative keys, and a nested row names its new master by the same number,
    // as RESCARD_LINKNO -1 does. Three cases store a res card sent as -1 with no clean-up between
    // them, so the key sent cannot be the key kept.
    const Case cases[] = {
        {"res card vendor", Profiles,
         [](LinkColumnsTest &t, qint64 linked) {
             DataSet rows;
             newRecord(t.m_rescards, rows);
             add(rows, {{"RESCARDNO", -1}, {"TRIPTITLE", "Vendor trip"}});
             // The foreign link sits in a nested row while the master row is valid. A refusal must
             // therefore also undo the res card itself, which the comparison of dumps would
             // reveal.
             add(*nested(rows, "ResvtnQuery"), {{"RESERVATIONNO", -2}, {"RESCARD_LINKNO", -1}, {"VENDOR_LINKNO", linked}});
             applyThrough(t.m_rescards, rows);
         }},
        {"res card traveler", Travelers,
         [](LinkColumnsTest &t, qint64 linked) {
             DataSet rows;
             newRecord(t.m_rescards, rows);
             add(rows, {{"RESCARDNO", -1}, {"TRIPTITLE", "Traveler trip"}});
             add(*nested(rows, "RespassQuery"),
                 {{"RESCARDPASSENGERNO", -2}, {"RESCARD_LINKNO", -1}, {"PASSENGER_LINKNO", linked}, {"PASSNAME", "X"}});
             applyThrough(t.m_rescards, rows);
         }},
        {"res card client", Profiles,
         [](LinkColumnsTest &t, qint64 linked) {
             DataSet rows;
             newRecord(t.m_rescards, rows);
             // Here the link is on the master row itself, so the check has to cover more than the
             // nested rows.
             add(rows, {{"RESCARDNO", -1}, {"TRIPTITLE", "Client trip"}, {"PROFILE_LINKNO", linked}});
             applyThrough(t.m_rescards, rows);
         }},
        {"activity profile", Profiles,
         [](LinkColumnsTest &t, qint64 linked) {
             DataSet rows;
             newRecord(t.m_activities, rows);
             add(rows, {{"ActivityNo", -1}, {"ActType_LinkNo", 1}, {"UserName", "AGENT1"}, {"Subject", "Call"},
                        {"Private", "0"}, {"Profile_LinkNo", linked}});
             applyThrough(t.m_activities, rows);
         }},
        {"activity res card", Rescards,
         [](LinkColumnsTest &t, qint64 linked) {
             DataSet rows;
             newRecord(t.m_activities, rows);
             add(rows, {{"ActivityNo", -1}, {"ActType_LinkNo", 1}, {"UserName", "AGENT1"}, {"Subject", "Trip"},
                        {"Private", "0"}, {"ResCard_LinkNo", linked}});
             applyThrough(t.m_activities, rows);
         }},
        {"profile primary agent", Profiles,
         [](LinkColumnsTest &t, qint64 linked) {
             DataSet rows;
             newRecord(t.m_profiles, rows);
             // A primary agent is itself a profile, which is why this case draws its keys from
             // Profiles.
             add(rows, {{"ProfileNo", -1}, {"ProfileType_LinkCode", "I"}, {"Name", "New client"},
                        {"PrimaryAgent_LinkNo", linked}});
             applyThrough(t.m_profiles, rows);
         }},
        {"profile client agent", Profiles,
         [](LinkColumnsTest &t, qint64 linked) {
             DataSet rows;
             newRecord(t.m_profiles, rows);
             add(rows, {{"ProfileNo", -1}, {"ProfileType_LinkCode", "C"}, {"Name", "Agent's client"}});
             // Client_LinkNo names the new profile by its temporary key -1, which belongs to no
             // stored row yet and must not be taken for a foreign link. Agent_LinkNo is the link
             // under test.
             add(*nested(rows, "AgentQuery"), {{"RecNo", -2}, {"Client_LinkNo", -1}, {"Agent_LinkNo", linked}});
             applyThrough(t.m_profiles, rows);
         }},
        {"profile service provider", Profiles,
         [](LinkColumnsTest &t, qint64 linked) {
             DataSet rows;
             newRecord(t.m_profiles, rows);
             add(rows, {{"ProfileNo", -1}, {"ProfileType_LinkCode", "V"}, {"Name", "Vendor"}});
             // This row is sent with its two links and no number of its own: the first names the
             // new master, the second is under test.
             add(*nested(rows, "ProfProvLinkQuery"), {{"Profile_LinkNo", -1}, {"Provider_LinkNo", linked}});
             applyThrough(t.m_profiles, rows);
         }},
        {"supplier login's user", Users,
         [](LinkColumnsTest &t, qint64 linked) {
             // An administrator, who keeps the supplier logins of every user of the agency.
             t.m_session->SetUserAuthorization(0);
             // The authorization set above stays on the shared session, so the case after this one
             // runs with it as well.
             DataSet rows;
             newRecord(t.m_supplierLogins, rows);
             add(rows, {{"USERTIDEWIRENO", -1}, {"USERPROFILE_LINKNO", linked}, {"TIDEWIRE_LINKNO", 1},
                        {"MISC", "Desk"}});
             applyThrough(t.m_supplierLogins, rows);
         }},
        {"existing profile's primary agent changed", Profiles,
         [](LinkColumnsTest &t, qint64 linked) {
             DataSet rows;
             // Loads the stored profile 101 by its key, so this case tests a change to an existing
             // row where the others insert new ones.
             Params request = t.m_profiles.GetProviderParams();
             request.paramByName(QStringLiteral("RecNo")).setValue(Profiles.own);
             t.m_profiles.GetRecords(request, rows);
             // Leaves only this lambda when it fails. The caller goes on, and its own checks then
             // fail because nothing was written.
             ASSERT_EQ(rows.recordCount(), 1);
             // Editing the loaded row in place makes the delta carry a modification and not an
             // insertion.
             rows.edit();
             set(rows, "PrimaryAgent_LinkNo", linked);
             rows.post();
             applyThrough(t.m_profiles, rows);
         }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Taken anew for each case, because rows stored by the earlier cases remain in the tables.
        const QStringList before = snapshot();
        // The foreign key is tried first: since that write must leave nothing behind, the same
        // dump serves as the starting point for the accepted write too. Matching a part of the
        // message allows the module to add text around it.
        EXPECT_THAT(failureOf<Exception>([&] { c.write(*this, c.target.foreign); }).toStdString(),
                    ::testing::HasSubstr("The linked record does not exist."));
        EXPECT_EQ(snapshot(), before);

        // Not wrapped in failureOf, so an exception from the permitted write fails the test.
        c.write(*this, c.target.own);
        EXPECT_NE(snapshot(), before) << "the agency's own row may be linked";
    }
}

TEST_F(LinkColumnsTest, ANameIsLookedUpOnlyAmongTheAgencysOwnRows)
{
    // Links stored before the rule (or by other means) that name another agency's rows.
    run(QStringLiteral("insert into RESCARDRESERVATION (RESERVATIONNO, RESCARD_LINKNO, VENDOR_LINKNO, AGENCY_LINKNO) "
                       "values (131, %1, %2, 1)")
            .arg(Rescards.own)
            .arg(Profiles.foreign));
    // The link rows themselves belong to agency 1 and hang on its own res card; just the traveler
    // they name, 211, is foreign. Direct SQL is used because the modules would refuse to store
    // such a link.
    run(QStringLiteral("insert into RESCARDPASSENGERS (RESCARDPASSENGERNO, RESCARD_LINKNO, PASSENGER_LINKNO, "
                       "PASSNAME, AGENCY_LINKNO) values (132, %1, %2, 'STORED', 1)")
            .arg(Rescards.own)
            .arg(Travelers.foreign));
    run(QStringLiteral("insert into CLIENTAGENT (RECNO, CLIENT_LINKNO, AGENT_LINKNO, AGENCY_LINKNO) values (133, %1, "
                       "%2, 1)")
            .arg(Profiles.own)
            .arg(Profiles.foreign));

    DataSet rescard;
    Params request = m_rescards.GetProviderParams();
    request.paramByName(QStringLiteral("RecNo")).setValue(Rescards.own);
    m_rescards.GetRecords(request, rescard);
    // The nested rows are read from this record later, so going on without it would make no sense.
    ASSERT_EQ(rescard.recordCount(), 1);
    DataSet profile;
    request = m_profiles.GetProviderParams();
    request.paramByName(QStringLiteral("RecNo")).setValue(Profiles.own);
    m_profiles.GetRecords(request, profile);
    ASSERT_EQ(profile.recordCount(), 1);

    // Pairs a nested data set with the field in it that is filled from the linked row and not from
    // the link row itself.
    const struct
    {
        const char *name;
        DataSet &record;
        const char *nestedRows;
        const char *field;
    } lookups[] = {
        {"res card vendor", rescard, "ResvtnQuery", "VENDORNAME"},
        {"res card traveler", rescard, "RespassQuery", "LASTNAME"},
        {"client agent", profile, "AgentQuery", "Name"},
    };
    for (const auto &lookup : lookups) {
        SCOPED_TRACE(lookup.name);
        auto rows = nested(lookup.record, lookup.nestedRows);
        // The row with the foreign link must still be returned. A lookup that dropped it would
        // hide stored data instead of just the name.
        ASSERT_EQ(rows->recordCount(), 1);
        // A lookup by key alone would give "A2 Secret Client 1" as the vendor name and SECRET as
        // the last name. Limited to the agency's own rows it finds none, which leaves the field
        // null.
        EXPECT_TRUE(rows->fieldByName(QLatin1String(lookup.field)).isNull())
            << text(*rows, lookup.field).toStdString();
    }
}

TEST_F(LinkColumnsTest, AnUpdateFoundByItsLinkIsRefusedOnlyWhenNoRowHoldsTheLinkAndItNamesNoOwnRow)
{
    // Another agency's traveler linked to the own profile before the rule: the row may keep it.
    run(QStringLiteral("insert into PROFILEPASSENGER (PROFILE_LINKNO, PASSENGER_LINKNO, DEPT, AGENCY_LINKNO) values "
                       "(%1, %2, 'Stored', 1)")
            .arg(Profiles.own)
            .arg(Travelers.foreign));
    // A row of this table is found by its links, so an update carries link values merely to locate
    // it, without setting them.
    const TableDecl &table = ProfilesTables::ProfilePassenger;
    ServerQuery update(QStringLiteral("UpdateTraveler"), ServerQuery::TransactionKind::ReadWrite);
    update.setSql(TableStatements::updateStatement(table));
    update.setWrites(table);
    // The stored row is profile 101 with traveler 211. The first case finds it and changes one
    // row, although 211 is foreign. The second looks for 201 with 111 and finds none, but 111 is
    // an own traveler, so it ends quietly with 0 rows. The third looks for 201 with 211: no row
    // holds that link and the traveler is foreign, so it is refused.
    const struct
    {
        const char *name;
        qint64 profile;
        qint64 traveler;
        qint64 rows;
        // The text "(no failure)" is what failureOf returns when nothing was thrown, so one
        // comparison covers both outcomes.
        const char *failure;
    } cases[] = {
        {"the stored row keeps its link", Profiles.own, Travelers.foreign, 1, "(no failure)"},
        {"no row, the own traveler", Profiles.foreign, Travelers.own, 0, "(no failure)"},
        {"no row, another agency's traveler", Profiles.foreign, Travelers.foreign, 0,
         "The linked record does not exist."},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // One query object serves the three cases; clearing it keeps a value of the previous case
        // from being used again.
        update.params().clearValues();
        update.paramByName(QStringLiteral("Profile_LinkNo")).setValue(c.profile);
        update.paramByName(QStringLiteral("Passenger_LinkNo")).setValue(c.traveler);
        update.paramByName(QStringLiteral("Agency_LinkNo")).setValue(Agency);
        update.paramByName(QStringLiteral("Dept")).setValue(QStringLiteral("Changed"));
        m_session->StartDBTransaction(false);
        EXPECT_EQ(failureOf<Exception>([&] { update.execute(*m_session); }), QLatin1String(c.failure));
        EXPECT_EQ(update.rowsAffected(), c.rows);
        // Undoes the change to Dept, so the next case starts from the row as it was inserted.
        m_session->RollbackDBTransaction();
    }
    update.unbind();
}

TEST(LinksFoundBy, AreTheKeyLinksAnUpdateFindsItsRowByAndDoesNotSet)
{
    const TableDecl &table = ProfilesTables::ProfilePassenger;
    const struct
    {
        const char *sql;
        // The links that merely find the row; an empty list means the statement does not qualify.
        // In the second case the link is also assigned in SET, so it is a written value. Among the
        // later ones, an "or" lets rows through that do not match, the parameter :Other does not
        // bear the column's name, and the coalesce mentions the link inside an assigned
        // expression.
        QStringList links;
    } cases[] = {
        {"update ProfilePassenger set Dept=:Dept where Profile_LinkNo=:Profile_LinkNo and "
         "Passenger_LinkNo=:Passenger_LinkNo and Agency_LinkNo=:Agency_LinkNo",
         {QStringLiteral("Passenger_LinkNo")}},
        {"UPDATE PROFILEPASSENGER SET DEPT=:DEPT, PASSENGER_LINKNO=:PASSENGER_LINKNO WHERE "
         "PROFILE_LINKNO=:PROFILE_LINKNO AND PASSENGER_LINKNO=:PASSENGER_LINKNO AND AGENCY_LINKNO=:AGENCY_LINKNO",
         {}},
        // Not found by the agency, by every key, by equal values only, or with a SET that may hide one.
        {"update ProfilePassenger set Dept=:Dept where Profile_LinkNo=:Profile_LinkNo and "
         "Passenger_LinkNo=:Passenger_LinkNo",
         {}},
        {"update ProfilePassenger set Dept=:Dept where Passenger_LinkNo=:Passenger_LinkNo and "
         "Agency_LinkNo=:Agency_LinkNo",
         {}},
        {"update ProfilePassenger set Dept=:Dept where Profile_LinkNo=:Profile_LinkNo and "
         "Passenger_LinkNo=:Passenger_LinkNo or Agency_LinkNo=:Agency_LinkNo",
         {}},
        {"update ProfilePassenger set Dept=:Dept where Profile_LinkNo=:Profile_LinkNo and "
         "Passenger_LinkNo=:Other and Agency_LinkNo=:Agency_LinkNo",
         {}},
        {"update ProfilePassenger set Dept=coalesce(:Dept, Passenger_LinkNo) where Profile_LinkNo=:Profile_LinkNo "
         "and Passenger_LinkNo=:Passenger_LinkNo and Agency_LinkNo=:Agency_LinkNo",
         {}},
        {"insert into ProfilePassenger (Profile_LinkNo, Passenger_LinkNo) values (:Profile_LinkNo, :Passenger_LinkNo)",
         {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.sql);
        // The second statement is entirely in upper case, so recognition must not depend on how
        // names are spelled.
        EXPECT_EQ(LinkedRows::linksFoundBy(table, QLatin1String(c.sql)), c.links);
    }
}

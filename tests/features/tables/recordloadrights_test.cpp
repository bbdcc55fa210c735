/*
 * Checks who is given a record asked for by its key or by a few other request values. The fixture
 * stores a small web of linked rows for agency 1, and helper functions turn a module's answer into
 * a number: a row count, or 1 and 0 for a yes-or-no question. The first test runs a table of loads
 * against three logins, the second varies the rights by kind, and the third limits an agent to its
 * own clients. A refusal is an exception whose text is compared, so the helpers let it through,
 * while another agency's record simply answers 0.
 */
#include "data/dataset/dataset.h"
#include "features/activities/server/tdmserveractivity.h"
#include "features/inventory/server/tdmselectinventoryserver.h"
#include "features/inventory/server/tdmserverinventory.h"
#include "features/profiles/server/tdmserverairlineprofile.h"
#include "features/profiles/server/tdmserverattachment.h"
#include "features/profiles/server/tdmserverattachmentdata.h"
#include "features/profiles/server/tdmserverprofile.h"
#include "features/profiles/server/tselectpnrentryserver.h"
#include "features/profiles/server/tdmserverhistory.h"
#include "features/rescards/server/tdmpnrmergeserver.h"
#include "features/rescards/server/tdmselectpaymentserver.h"
#include "features/rescards/server/tdmserverrescard.h"

#include "server/recordmoduletest.h"

#include <functional>

namespace {

// The fixture's inserts write the agency as a literal 1, so this constant has to stay 1. The
// record numbers below differ from one another, so that a number handed to the wrong module does
// not hit a row by chance; 305 is taken by the PNR entry.
const qint64 ReadersAgency = 1;
const qint64 ReadersOtherAgency = 2;
const qint64 ClientNo = 301;
const qint64 AttachNo = 302;
const qint64 RescardNo = 303;
const qint64 NoteNo = 304;
const qint64 AirlineNo = 306;
const qint64 ReservationNo = 307;
const qint64 InventoryNo = 308;
const qint64 InventoryDetailNo = 309;

/// Loads record `recNo` (the request parameter `keyParam`) through a provider module of the record kind.
template<class Module>
int loadByKey(TBaseDatabaseDataModule &session, qint64 recNo, const char *keyParam = "RecNo")
{
    // The request starts from the module's own provider parameters, so keyParam has to name one of
    // them. A refusal leaves as an exception before the count is taken.
    Module module;
    module.SetDatabaseDM(&session);
    Params request = module.GetProviderParams();
    request.paramByName(QLatin1String(keyParam)).setValue(recNo);
    DataSet rows;
    module.GetRecords(request, rows);
    return rows.recordCount();
}

/// Loads through a dataset module the rows its request `name` = `value` (and `more`) names.
template<class Module>
int loadByRequest(TBaseDatabaseDataModule &session, const char *name, const QVariant &value,
                  const QList<std::pair<const char *, QVariant>> &more = {})
{
    Module module;
    module.SetDatabaseDM(&session);
    // The reset comes before the values are set, so that it cannot undo them.
    module.GetParamDefs().ResetValues(true);
    module.GetParams().paramByName(QLatin1String(name)).setValue(value);
    for (const auto &[other, otherValue] : more)
        module.GetParams().paramByName(QLatin1String(other)).setValue(otherValue);
    // The module is handed its own parameter set, the one just filled, not a copy.
    return module.GetData(&module.GetParams()).recordCount();
}

/// Asks a profile question by key; 1 when the answer carries the profile's data.
int askProfile(TBaseDatabaseDataModule &session, const std::function<bool(TdmServerProfile &)> &question)
{
    // The module lives for this one question, so the callback must not keep the reference. An
    // exception thrown by the question passes through, which the refusal check relies on.
    TdmServerProfile module;
    module.SetDatabaseDM(&session);
    return question(module) ? 1 : 0;
}

/// Asks the inventory module a question by key; 1 when the answer tells of the stored inventory.
int askInventory(TBaseDatabaseDataModule &session, const std::function<bool(TdmServerInventory &)> &question)
{
    TdmServerInventory module;
    module.SetDatabaseDM(&session);
    return question(module) ? 1 : 0;
}

// Builds the request by hand with a 64-bit AttachNo instead of starting from the module's
// parameters, and counts the rows GetData returns.
int loadAttachmentData(TBaseDatabaseDataModule &session, qint64 attachNo)
{
    TdmServerAttachmentData module;
    module.SetDatabaseDM(&session);
    Params request;
    request.createParam(ftLargeint, QStringLiteral("AttachNo")).setValue(attachNo);
    return module.GetData(&request).recordCount();
}

} // namespace

/*
 * A record loaded by its key is answered only to a login that may read
 * that kind of record: a login of the agency without rights gets the view
 * refusal of the kind, an agent of the agency gets the record, and another
 * agency's agent gets nothing.
 */
class RecordLoadRightsTest : public SessionTestFixture
{
protected:
    // Rows are inserted after the rows they link to, for example the client before its address and
    // the inventory before its detail. The names, rate, state and numbers stored here are what the
    // load table compares with, so a change here has to be made there too.
    void SetUp() override
    {
        SessionTestFixture::SetUp();
        // Linking tables come before the tables they point to: ACTDATETIME before ACTIVITY,
        // ATTACHMENTPROFILE before ATTACHMENT, RESCARDRESERVATION before RESCARD. PROFILE is last
        // because addresses, PNR entries and inventory link to it.
        for (const char *table :
             {"CHANGELOG", "ACTDATETIME", "ACTIVITY", "ATTACHMENTPROFILE", "ATTACHMENT", "PNRENTRY",
             "RESCARDRESERVATION", "RESCARD", "INVENTORY", "ADDRESS", "PROFILE"})
            run(QStringLiteral("delete from ") + QLatin1String(table));
        // RATE1 of 5 is the value that tells a real answer from the rate variable's starting 0.
        // The type 'C' matters to the second test, where rights on another kind of profile must
        // not open this client.
        run(QStringLiteral("insert into PROFILE (PROFILENO, PROFILETYPE_LINKCODE, NAME, RATE1, AGENCY_LINKNO) values "
                           "(%1, 'C', 'A1 Client', 5, 1)")
                .arg(ClientNo));
        // A single arg call fills both places marked %1, so the address takes the client's number
        // as its own key too.
        run(QStringLiteral("insert into ADDRESS (ADDRESSNO, PROFILE_LINKNO, STATE, AGENCY_LINKNO) values (%1, %1, "
                           "'ON', 1)")
                .arg(ClientNo));
        // This profile is found by its interface ID in one load and serves as the vendor of the
        // inventory row in another.
        run(QStringLiteral("insert into PROFILE (PROFILENO, PROFILETYPE_LINKCODE, NAME, INTERFACEID, AIRLINENO, "
                           "AGENCY_LINKNO) values (%1, 'V', 'A1 Airline', 'A1', 125, 1)")
                .arg(AirlineNo));
        // The history load names the table and the record number, so these two columns must match
        // PROFILE and the client.
        run(QStringLiteral("insert into CHANGELOG (TABLENAME, TIME_STAMP, LOGACTION, RECNO, FIELDNAME, OLDVALUE, "
                           "NEWVALUE, USERID, AGENCY_LINKNO) values ('PROFILE', current_timestamp, 'Update', %1, "
                           "'NAME', 'Old name', 'A1 Client', 'AGENT1', 1)")
                .arg(ClientNo));
        run(QStringLiteral("insert into ATTACHMENT (ATTACHNO, FILENAME, AGENCY_LINKNO) values (%1, 'visa.pdf', 1)")
                .arg(AttachNo));
        // Ties the file to the client. The loads of the attachment and of its file expect the
        // refusal text for profiles, not one of their own.
        run(QStringLiteral("insert into ATTACHMENTPROFILE (ATTACHMENT_LINKNO, PROFILE_LINKNO, AGENCY_LINKNO) values "
                           "(%1, %2, 1)")
                .arg(AttachNo)
                .arg(ClientNo));
        run(QStringLiteral("insert into PNRENTRY (ENTRYNO, PROFILE_LINKNO, CRS, ENTRY, AGENCY_LINKNO) values (305, %1, "
                           "'1A', 'RM A1', 1)")
                .arg(ClientNo));
        run(QStringLiteral("insert into RESCARD (RESCARDNO, TRIPTITLE, AGENCY_LINKNO) values (%1, 'A1 trip', 1)")
                .arg(RescardNo));
        // Gives the lookup from reservation to res card something to follow: 307 leads to 303.
        run(QStringLiteral("insert into RESCARDRESERVATION (RESERVATIONNO, RESCARD_LINKNO, AGENCY_LINKNO) values "
                           "(%1, %2, 1)")
                .arg(ReservationNo)
                .arg(RescardNo));
        run(QStringLiteral("insert into INVENTORY (INVENTORYNO, VENDOR_LINKNO, GROUPID, AGENCY_LINKNO) values (%1, "
                           "%2, 'A1-GROUP', 1)")
                .arg(InventoryNo)
                .arg(AirlineNo));
        // One detail row with a quantity of 1, so the detail count expected below is 1.
        run(QStringLiteral("insert into INVENTORYDETAIL (INVENTORYDETAILNO, INVENTORY_LINKNO, QUANTITY, CATEGORY, "
                           "AGENCY_LINKNO) values (%1, %2, 1, 'A', 1)")
                .arg(InventoryDetailNo)
                .arg(InventoryNo));
        // The second test expects the notes right to open this activity and the reminder right not
        // to, so the activity type has to stay one that the notes right covers.
        run(QStringLiteral("insert into ACTIVITY (ACTIVITYNO, ACTTYPE_LINKNO, SUBJECT, PRIVATE, AGENCY_LINKNO) values "
                           "(%1, 1, 'A1 note', '0', 1)")
                .arg(NoteNo));
        run(QStringLiteral("insert into ACTDATETIME (ACTDATETIMENO, ACTIVITY_LINKNO, AGENCY_LINKNO) values (%1, %1, 1)")
                .arg(NoteNo));
    }
};

// Each entry is loaded three times: without rights, where the exact refusal is expected; with full
// rights in the owning agency; and with full rights in another agency. To cover a new kind, add an
// entry whose load gives a number above 0 when the record is found, or set agentRows to 0.
TEST_F(RecordLoadRightsTest, OnlyALoginWithTheReadRightOfTheKindLoadsARecordByKey)
{
    const struct
    {
        const char *name;
        std::function<int(TBaseDatabaseDataModule &session)> load;
        QString refusal;
        // Stays 1 for loads that find their row. The three entries that set 0 have nothing stored
        // to find, so for them the agent's check shows just that a login with rights is answered
        // without an exception.
        int agentRows = 1;
    } kinds[] = {
        {"profile", [](TBaseDatabaseDataModule &s) { return loadByKey<TdmServerProfile>(s, ClientNo); },
         QStringLiteral("No permission to view profiles.")},
        {"attachment", [](TBaseDatabaseDataModule &s) { return loadByKey<TdmServerAttachment>(s, AttachNo); },
         QStringLiteral("No permission to view profiles.")},
        {"attachment file", [](TBaseDatabaseDataModule &s) { return loadAttachmentData(s, AttachNo); },
         QStringLiteral("No permission to view profiles.")},
        {"profile for a PNR",
         [](TBaseDatabaseDataModule &s) { return loadByKey<TdmPNRMergeServer>(s, ClientNo, "PROFILENO"); },
         QStringLiteral("No permission to view profiles.")},
        {"profile's PNR entries",
         [](TBaseDatabaseDataModule &s) { return loadByKey<TSelectPNREntryServer>(s, ClientNo, "PROFILENO"); },
         QStringLiteral("No permission to view profiles.")},
        {"res card", [](TBaseDatabaseDataModule &s) { return loadByKey<TdmServerRescard>(s, RescardNo); },
         QStringLiteral("No permission to view res cards.")},
        {"res card's payments (none recorded)",
         [](TBaseDatabaseDataModule &s) { return loadByKey<TdmSelectPaymentServer>(s, RescardNo, "RESCARD_LINKNO"); },
         QStringLiteral("No permission to view res cards."), 0},
        {"activity", [](TBaseDatabaseDataModule &s) { return loadByKey<TdmServerActivity>(s, NoteNo); },
         QStringLiteral("No permission to view activities.")},
        {"profile's rates",
         [](TBaseDatabaseDataModule &s) {
             // The rate variables start at 0, so an answer that leaves them alone gives 0 and the
             // stored rate of 5 gives 1.
             return askProfile(s, [](TdmServerProfile &m) {
                 int rate1 = 0;
                 int rate2 = 0;
                 QString id;
                 m.GetRateInfo(ClientNo, rate1, rate2, id, 0);
                 return rate1 == 5;
             });
         },
         QStringLiteral("No permission to view profiles.")},
        {"profile's province and name",
         [](TBaseDatabaseDataModule &s) {
             return askProfile(s, [](TdmServerProfile &m) {
                 QString name;
                 // Both the returned province and the name filled in through the reference must
                 // match; either one missing makes the answer 0.
                 return m.GetProfileProvince(ClientNo, name) == u"ON" && name == u"A1 Client";
             });
         },
         QStringLiteral("No permission to view profiles.")},
        {"profile's open balance (none owed)",
         [](TBaseDatabaseDataModule &s) {
             // Nothing is owed, so the comparison is false and gives 0 for the agent as well; what
             // sets the login without rights apart is the exception.
             return askProfile(s, [](TdmServerProfile &m) { return m.GetProfileOpenBalance(ClientNo) != 0; });
         },
         QStringLiteral("No permission to view profiles."), 0},
        {"profile's card numbers (none kept)",
         [](TBaseDatabaseDataModule &s) {
             return askProfile(s, [](TdmServerProfile &m) { return !m.GetCCNumbers(ClientNo, 0).isEmpty(); });
         },
         QStringLiteral("No permission to view profiles."), 0},
        {"airline by its interface ID",
         [](TBaseDatabaseDataModule &s) {
             return loadByRequest<TdmServerAirlineProfile>(s, "InterfaceID", QStringLiteral("A1"));
         },
         QStringLiteral("No permission to view profiles.")},
        {"profile's history",
         [](TBaseDatabaseDataModule &s) {
             // The history needs the table name beside the record number, since a number alone
             // does not say which table it belongs to.
             return loadByRequest<TdmServerHistory>(s, "recNo", ClientNo, {{"tableName", QStringLiteral("PROFILE")}});
         },
         QStringLiteral("No permission to view profiles.")},
        {"res card of a reservation",
         [](TBaseDatabaseDataModule &s) {
             TdmServerRescard module;
             module.SetDatabaseDM(&s);
             return module.GetRescardLinkNoFromReservation(ReservationNo) == RescardNo ? 1 : 0;
         },
         QStringLiteral("No permission to view res cards.")},
        {"inventory", [](TBaseDatabaseDataModule &s) { return loadByKey<TdmServerInventory>(s, InventoryNo); },
         QStringLiteral("No permission to view inventory.")},
        {"inventory's delete check",
         [](TBaseDatabaseDataModule &s) {
             return askInventory(s, [](TdmServerInventory &m) { return m.OkToDeleteInventory(InventoryNo) == 1; });
         },
         QStringLiteral("No permission to view inventory.")},
        {"inventory's detail count",
         [](TBaseDatabaseDataModule &s) {
             // Takes the inventory's number, not the detail's, and expects the one detail row of
             // the fixture to be counted.
             return askInventory(s, [](TdmServerInventory &m) { return m.OkToDeleteInvDetail(InventoryNo) == 1; });
         },
         QStringLiteral("No permission to view inventory.")},
        {"inventory of a unit",
         [](TBaseDatabaseDataModule &s) {
             // The fixture inserts no unit itself, so its number is looked up from the detail. The
             // lookup goes through the fixture and not through the session under test, so it does
             // not depend on that login's rights. It can be called here without an object because
             // value is static; the lambda captures nothing.
             const qint64 unit = SessionTestFixture::value(
                                     QStringLiteral("select min(INVENTORYINSTANCENO) from INVENTORYINSTANCE where "
                                                    "INVENTORYDETAIL_LINKNO=%1")
                                         .arg(InventoryDetailNo))
                                     .toLongLong();
             return askInventory(s, [unit](TdmServerInventory &m) {
                 return m.GetInstanceInventoyNo(unit) == InventoryNo;
             });
         },
         QStringLiteral("No permission to view inventory.")},
        {"inventory by its vendor and group ID",
         [](TBaseDatabaseDataModule &s) {
             TdmSelectInventoryServer module;
             module.SetDatabaseDM(&s);
             Params request = module.GetProviderParams();
             request.paramByName(QStringLiteral("VENDOR_LINKNO")).setValue(AirlineNo);
             // The stored group ID is A1-GROUP; asking in lower case also checks that the match
             // ignores case.
             request.paramByName(QStringLiteral("GROUPID")).setValue(QStringLiteral("a1-group"));
             DataSet rows;
             module.GetRecords(request, rows);
             return rows.recordCount();
         },
         QStringLiteral("No permission to view inventory.")},
    };
    // This login belongs to the agency that owns the rows but is granted nothing, so a refusal
    // here comes from the missing right and not from the agency.
    Session noRights = makeSession(ReadersAgency);
    Session agent = makeSession(ReadersAgency);
    grantEveryRecordRight(*agent);
    Session othersAgent = makeSession(ReadersOtherAgency);
    grantEveryRecordRight(*othersAgent);
    for (const auto &kind : kinds) {
        SCOPED_TRACE(kind.name);
        // The whole message is compared, so a refusal worded for another kind fails too.
        EXPECT_EQ(failureOf<Exception>([&] { kind.load(*noRights); }), kind.refusal);
        EXPECT_EQ(kind.load(*agent), kind.agentRows);
        // Having the rights, this login must not be refused; it gets 0 because the rows belong to
        // agency 1. An exception here would fail the test.
        EXPECT_EQ(kind.load(*othersAgent), 0);
    }
}

// Starts with rights that lie close to the needed ones but do not cover them, then adds the
// fitting read rights to the same session and loads the same three records again.
TEST_F(RecordLoadRightsTest, ARightOnOtherKindsOfProfileOrActivityDoesNotOpenThisOne)
{
    Session session = makeSession(ReadersAgency);
    // A reference into the session, so each change below applies to the next load without a new
    // session.
    TKSUserPermissions &rights = session->KSUserPermissions();
    const TSecAccessTypes all = TSecAccessType::atRead | TSecAccessType::atWrite | TSecAccessType::atDelete;
    rights.SetIndProfileAccessRights(all);
    rights.SetReminderAccessRights(all);
    rights.SetMailerAccessRights(all);
    // Writing without reading: the res card must still be refused, as the write right does not
    // include the read right.
    rights.SetResCardAccessRights(TSecAccessType::atWrite);
    EXPECT_EQ(failureOf<Exception>([&] { loadByKey<TdmServerProfile>(*session, ClientNo); }),
              QStringLiteral("No permission to view profiles."));
    EXPECT_EQ(failureOf<Exception>([&] { loadByKey<TdmServerActivity>(*session, NoteNo); }),
              QStringLiteral("No permission to view activities."));
    EXPECT_EQ(failureOf<Exception>([&] { loadByKey<TdmServerRescard>(*session, RescardNo); }),
              QStringLiteral("No permission to view res cards."));

    // Read alone is enough. The rights set above stay in place, so the loads now succeed because
    // of these three lines.
    rights.SetComProfileAccessRights(TSecAccessType::atRead);
    rights.SetNotesAccessRights(TSecAccessType::atRead);
    rights.SetResCardAccessRights(TSecAccessType::atRead);
    EXPECT_EQ(loadByKey<TdmServerProfile>(*session, ClientNo), 1);
    EXPECT_EQ(loadByKey<TdmServerActivity>(*session, NoteNo), 1);
    EXPECT_EQ(loadByKey<TdmServerRescard>(*session, RescardNo), 1);
}

// The agent holds the rights on the kind, so the check under test is the one on the single record,
// with a refusal text of its own.
TEST_F(RecordLoadRightsTest, AnAgentLimitedToOwnProfilesLoadsOnlyClientsOfItsAgents)
{
    run(QStringLiteral("update PROFILE set PRIMARYAGENT_LINKNO = 77 where PROFILENO = %1").arg(ClientNo));
    Session session = makeSession(ReadersAgency);
    grantEveryRecordRight(*session);
    TKSUserPermissions &rights = session->KSUserPermissions();
    rights.SetViewOwnProfilesOnly(true);
    // The client's primary agent is 77, so agent 78 is refused; with 77 set below, the same
    // session gets the one row.
    rights.SetDefAgentProfile_LinkNo(78);
    EXPECT_EQ(failureOf<Exception>([&] { loadByKey<TdmServerProfile>(*session, ClientNo); }),
              QStringLiteral("You do not have permission to view this Profile."));
    rights.SetDefAgentProfile_LinkNo(77);
    EXPECT_EQ(loadByKey<TdmServerProfile>(*session, ClientNo), 1);
}

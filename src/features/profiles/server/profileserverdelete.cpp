// Deleting a whole profile: who may, what must not refer to it any more, and what goes with it.

#include "features/profiles/server/profileserverdelete.h"

#include "features/profiles/server/tdmserverprofile.h"

#include "features/profiles/model/profilescolumns.h"
#include "platform/exception.h"

#include "data/firebird/evelordatabaseexception.h"
#include "data/formattabargs.h"
#include "data/tbasedatabasedatamodule.h"
#include "data/userpermissions.h"
#include "remote/serverexceptions.h"

#include <QCoreApplication>

#include <utility>
#include <vector>

namespace AddressCols = ProfilesTables::AddressCols;
namespace PassengerCols = ProfilesTables::PassengerCols;
namespace ProfilePassengerCols = ProfilesTables::ProfilePassengerCols;

namespace {

constexpr int BackOfficeProgram = 1;
// The level of the back-office profile permission and of the user's authorization that allows deleting.
constexpr int DeleteLevel = 2;

// Has to match the context in the QT_TRANSLATE_NOOP marks below: Qt looks a text up by context and
// source, and gives back the source text when it finds no match.
const char *const Context = "TdmServerProfile";

QString tr(const char *text)
{
    return QCoreApplication::translate(Context, text);
}

const QString KeyParam = QStringLiteral("ProfileNo");
// Appended to the reference checks that do not name the agency themselves.
const QString AgencyCondition = QStringLiteral(" and agency_linkno=:AGENCYNO");

// checkDeleteRight reads these columns by position: 0 is the type, 1 the primary agent, 2 the
// service provider flag. Change the two together.
const QString ReadTypeSql =
    QStringLiteral("Select ProfileType_LinkCode, PrimaryAgent_LinkNo, ServiceProviderOnly from PROFILE WHERE "
                   "AGENCY_LINKNO=:AgencyNo AND ProfileNo=:ProfileNo");
const QString PublicationSql = QStringLiteral("select AGENT_LINKNO From LUMRPUB where AGENT_LINKNO=:ProfileNo");
const QString PrimaryAgentSql = QStringLiteral("Select PROFILENO FROM PROFILE WHERE PRIMARYAGENT_LINKNO=:ProfileNo");
// Filters by agency itself, so it is opened without AgencyCondition, unlike the two statements
// above.
const QString DefaultAgentSql = QStringLiteral("Select LOGINNAME FROM USERPROFILE WHERE AGENCY_LINKNO=:AgencyNo AND "
                                               "KSPDEFAGENTPROFILE_LINKNO=:ProfileNo");

const QString DeleteClientAgentsSql =
    QStringLiteral("Delete From ClientAgent Where agency_linkno=:AGENCY_LINKNO and Client_LinkNo=:ProfileNo");
// Finds travelers linked to this profile and to no other. When profile 5 is deleted, passenger 11
// linked only to 5 is returned, while passenger 10 linked to 5 and 7 is not. The left join yields
// a null passenger number when no passenger row matches in the agency; the reader skips those.
const QString OwnTravelersSql = QStringLiteral(
    "select p.passengerno, p.address_linkno from PROFILEPASSENGER pp left join PASSENGER p on "
    "p.PASSENGERNO=pp.PASSENGER_LINKNO and p.AGENCY_LINKNO=pp.AGENCY_LINKNO where pp.AGENCY_LINKNO=:AGENCY_LINKNO and "
    "pp.profile_linkno=:ProfileNo and not exists (select 1 from PROFILEPASSENGER o where "
    "o.PASSENGER_LINKNO=pp.PASSENGER_LINKNO and o.PROFILE_LINKNO<>pp.PROFILE_LINKNO)");
// Only a traveler's own address: an address with a profile link belongs to that profile.
const QString DeleteTravelerAddressSql = QStringLiteral(
    "delete from ADDRESS where ADDRESSNO=:AddressNo and PROFILE_LINKNO is null and AGENCY_LINKNO=:AGENCY_LINKNO");
// The cascade takes the profile's attachment links; a file no other record links would be left behind.
const QString DeleteOwnAttachmentsSql = QStringLiteral(
    "delete from ATTACHMENT a where a.AGENCY_LINKNO=:AGENCY_LINKNO and a.ATTACHNO in (select ap.ATTACHMENT_LINKNO "
    "from ATTACHMENTPROFILE ap where ap.PROFILE_LINKNO=:ProfileNo and ap.AGENCY_LINKNO=:AGENCY_LINKNO) and not "
    "exists (select 1 from ATTACHMENTPROFILE o where o.ATTACHMENT_LINKNO=a.ATTACHNO and o.PROFILE_LINKNO<>:ProfileNo) "
    "and not exists (select 1 from ATTACHMENTRESCARD r where r.ATTACHMENT_LINKNO=a.ATTACHNO) and not exists (select "
    "1 from ATTACHMENTINVOICE i where i.ATTACHMENT_LINKNO=a.ATTACHNO) and not exists (select 1 from "
    "ATTACHMENTPAYMENT p where p.ATTACHMENT_LINKNO=a.ATTACHNO)");
const QString RecordNotFound = QStringLiteral("Record not found or changed by another user");

/// The kind a refusal names for each profile type.
struct ProfileKind
{
    const char *type;
    const char *kind;
    // A getter and not a value, so the table can be constant while the rights are read from the
    // session at the time of the check.
    TSecAccessTypes (TKSUserPermissions::*rights)() const;
};

// The texts are only marked for translation here; tr translates them when a refusal is built, in
// the language then active.
constexpr ProfileKind ProfileKinds[] = {
    {"I", QT_TRANSLATE_NOOP("TdmServerProfile", "Leisure"), &TKSUserPermissions::IndProfileAccessRights},
    {"C", QT_TRANSLATE_NOOP("TdmServerProfile", "Corporate"), &TKSUserPermissions::ComProfileAccessRights},
    {"V", QT_TRANSLATE_NOOP("TdmServerProfile", "Vendor"), &TKSUserPermissions::VenProfileAccessRights},
    {"S", QT_TRANSLATE_NOOP("TdmServerProfile", "ServiceProvider"), &TKSUserPermissions::VenProvProfileAccessRights},
    {"A", QT_TRANSLATE_NOOP("TdmServerProfile", "Agent"), &TKSUserPermissions::AgentProfileAccessRights},
    {"O", QT_TRANSLATE_NOOP("TdmServerProfile", "Other"), &TKSUserPermissions::OthProfileAccessRights},
};

/// Records that keep a profile from being deleted while they refer to it, in the order they are asked.
struct ReferenceCheck
{
    // Must end inside its WHERE clause, because AgencyCondition is appended to it.
    const char *sql;
    const char *records;
    const char *role; ///< how the profile stands to them, with its space; empty for any profile
};

// The first check that finds a row ends the deletion, so the order decides what the user is told.
// A profile that is the client of both res cards and invoices is reported for its res cards.
constexpr ReferenceCheck ReferenceChecks[] = {
    {"Select RESCARDNO FROM RESCARD WHERE CREATEAGENT_LINKNO=:ProfileNo",
     QT_TRANSLATE_NOOP("TdmServerProfile", "ResCards"), QT_TRANSLATE_NOOP("TdmServerProfile", "Agent ")},
    {"SELECT RESCARDNO FROM RESCARD WHERE PROFILE_LINKNO=:ProfileNo", QT_TRANSLATE_NOOP("TdmServerProfile", "ResCards"),
     QT_TRANSLATE_NOOP("TdmServerProfile", "Client ")},
    {"SELECT RESERVATIONNO FROM RESCARDRESERVATION WHERE VENDOR_LINKNO=:ProfileNo",
     QT_TRANSLATE_NOOP("TdmServerProfile", "Reservations"), QT_TRANSLATE_NOOP("TdmServerProfile", "Vendor ")},
    {"SELECT INVENTORYNO FROM INVENTORY WHERE VENDOR_LINKNO=:ProfileNo",
     QT_TRANSLATE_NOOP("TdmServerProfile", "Inventories"), QT_TRANSLATE_NOOP("TdmServerProfile", "Vendor ")},
    {"SELECT PAYMENTNO FROM PAYMENT WHERE PROFILE_LINKNO=:ProfileNo", QT_TRANSLATE_NOOP("TdmServerProfile", "Payments"),
     ""},
    {"SELECT INVOICENO FROM INVOICE WHERE CLIENT_LINKNO=:ProfileNo", QT_TRANSLATE_NOOP("TdmServerProfile", "Invoices"),
     QT_TRANSLATE_NOOP("TdmServerProfile", "Client ")},
    {"SELECT BOOKINGNO FROM BOOKING WHERE VENDOR_LINKNO=:ProfileNo",
     QT_TRANSLATE_NOOP("TdmServerProfile", "Invoice Bookings"), QT_TRANSLATE_NOOP("TdmServerProfile", "Vendor ")},
    {"SELECT AGENTBKGNO FROM AGENTBKG WHERE AGENT_LINKNO=:ProfileNo",
     QT_TRANSLATE_NOOP("TdmServerProfile", "Invoice Bookings"), QT_TRANSLATE_NOOP("TdmServerProfile", "Agent ")},
};

// The kind is either empty or ends in a space, since the text has none after %1. "Vendor " gives
// "No permission to delete Vendor profiles", and an empty kind gives "No permission to delete
// profiles".
[[noreturn]] void refuseDelete(const QString &kind)
{
    throw EDeletePermissionException(FormatTabArgs(tr("No permission to delete %1profiles"), kind));
}

void bindKey(ServerQuery &query, const QString &name, qint64 value)
{
    Param &param = query.paramByName(name);
    param.setDataType(ftLargeint);
    param.setValue(value);
}

} // namespace

// Works in two phases: checks that change nothing, then the deletes inside one transaction. A
// failure in either is recorded on the module and rethrown as the same exception.
void ProfileServerDelete::InternalDeleteRecord(qint64 recNo)
{
    const QString action = QStringLiteral("InternalDeleteRecord");
    // The checks read before the delete's transaction starts, on the same connection.
    TdmServerProfile::ConnectionHold hold(m_w, m_w.Name() + u':' + action);
    // No transaction of this method is open yet, so a refusal has nothing to roll back.
    try {
        checkProfileDeletable(recNo);
    } catch (const std::exception &error) {
        m_w.SetExceptionMsg(messageOf(error));
        throw;
    }
    m_w.StartTransaction(action);
    try {
        deleteProfileRows(recNo);
    } catch (const std::exception &error) {
        // The message is stored and logged before the rollback, so the cause is kept even if the
        // rollback fails as well.
        m_w.SetExceptionMsg(messageOf(error));
        m_w.LogDebug(m_w.ClassName() + QStringLiteral(".InternalDeleteRecord Error: ") + messageOf(error), 2);
        m_w.RollbackTransaction(action);
        throw;
    }
    m_w.CommitTransaction(action);
    hold.release();
}

// Runs the module's ordinary DeleteRecord with the check query switched to the read-write kind.
// That query is a member reused by later checks, so the switch has to be undone on both ways out.
void ProfileServerDelete::DeleteInOpenTransaction(qint64 recNo)
{
    m_w.m_deleteCheckQuery.setTransactionKind(ServerQuery::TransactionKind::ReadWrite);
    try {
        m_w.DeleteRecord(recNo);
    } catch (...) {
        // Sets the fixed read-only kind, not the one found on entry; a caller's own setting would
        // not survive this method.
        m_w.m_deleteCheckQuery.setTransactionKind(ServerQuery::TransactionKind::ReadOnly);
        throw;
    }
    m_w.m_deleteCheckQuery.setTransactionKind(ServerQuery::TransactionKind::ReadOnly);
}

// The right is checked first, so a user without it gets the permission refusal and learns nothing
// about the records or logins that refer to the profile.
void ProfileServerDelete::checkProfileDeletable(qint64 profileNo)
{
    checkDeleteRight(profileNo);
    checkProfileReferences(profileNo);
}

// Leaves the shared check query open on its result. The caller has to take what it needs and close
// the query before the next check sets another statement on it.
void ProfileServerDelete::openDeleteCheck(const QString &sql, qint64 profileNo)
{
    m_w.m_deleteCheckQuery.setSql(sql);
    m_w.SetQueryParams(m_w.m_deleteCheckQuery, nullptr, true);
    // Bound after SetQueryParams, so the key passed in is the value the query runs with.
    bindKey(m_w.m_deleteCheckQuery, KeyParam, profileNo);
    m_w.LogQueryStart(m_w.m_deleteCheckQuery);
    m_w.LogQueryParams(m_w.m_deleteCheckQuery);
    m_w.m_deleteCheckQuery.open(m_w.GetDatabaseDM());
}

// Takes one of three routes by program: the back office goes by its profile permission, other
// programs by the user's authorization, and this program by rights for each profile type and by
// primary agent. The first two never read the profile, so a missing one is not noticed there.
void ProfileServerDelete::checkDeleteRight(qint64 profileNo)
{
    TBaseDatabaseDataModule &session = m_w.GetDatabaseDM();
    if (session.AppType() == BackOfficeProgram) {
        // The level has to equal 2 exactly; 1 and 3 are both refused.
        if (session.VQZUserPermissions().ProfilePermissions() != DeleteLevel)
            refuseDelete({});
        return;
    }
    if (session.AppType() != LoginProgram::ThisProgram) {
        if (session.UserAuthorization() != DeleteLevel)
            refuseDelete({});
        return;
    }

    openDeleteCheck(ReadTypeSql, profileNo);
    // A missing profile is reported as such before any right is judged, since the rights depend on
    // its type.
    if (m_w.m_deleteCheckQuery.eof()) {
        m_w.m_deleteCheckQuery.close();
        throw ERecordNotExist(tr("Profile Not Found"));
    }
    DataSet &row = m_w.m_deleteCheckQuery.result();
    // The rights type is worked out from the type code together with the service provider flag, so
    // the stored code alone does not decide which row of ProfileKinds applies.
    const QString type = TKSUserPermissions::ProfileRightsType(row.field(0).asString(), row.field(2).asString());
    // A flag separate from the number keeps a null agent distinct from agent 0. Everything is
    // copied out of the row before the query is closed.
    const bool hasPrimaryAgent = !row.field(1).isNull();
    const qint64 primaryAgent = hasPrimaryAgent ? row.field(1).asLargeInt() : 0;
    m_w.m_deleteCheckQuery.close();

    const TKSUserPermissions &rights = session.KSUserPermissions();
    for (const ProfileKind &kind : ProfileKinds) {
        if (type == QLatin1String(kind.type) && !(rights.*kind.rights)().testFlag(TSecAccessType::atDelete))
            refuseDelete(tr(kind.kind) + u' ');
    }
    // A user limited to own profiles may delete only those whose primary agent is in the allowed
    // list; a profile without a primary agent is refused.
    if (rights.ViewOwnProfilesOnly()) {
        bool allowed = false;
        if (hasPrimaryAgent) {
            for (const QString &agent : rights.AgentsAllowedCommaText().split(u',', Qt::SkipEmptyParts)) {
                bool isNumber = false;
                // With the list "12, 40" and primary agent 40, the second part is trimmed and
                // matches. Text that is not a number converts to 0, so isNumber is tested too, or
                // it would pass for agent 0. The conversion stands left of && because it sets the
                // flag.
                if (agent.trimmed().toLongLong(&isNumber) == primaryAgent && isNumber) {
                    allowed = true;
                    break;
                }
            }
        }
        if (!allowed)
            refuseDelete({});
    }
}

// Stops at the first kind of reference found, except that the logins naming this agent as their
// default are all gathered into one message.
void ProfileServerDelete::checkProfileReferences(qint64 profileNo)
{
    auto refuseIfReferenced = [&](const QString &sql, const QString &message) {
        openDeleteCheck(sql, profileNo);
        const bool referenced = !m_w.m_deleteCheckQuery.eof();
        // Closed before the throw, so the shared query is free again whichever way the check ends.
        m_w.m_deleteCheckQuery.close();
        if (referenced)
            throw Exception(message);
    };
    refuseIfReferenced(PublicationSql + AgencyCondition,
                       tr("Cannot delete Agent profile because Lumerra Publication references it."));
    refuseIfReferenced(PrimaryAgentSql + AgencyCondition,
                       tr("Cannot delete Agent because it is listed as the Primary Agent in some client profiles."));

    openDeleteCheck(DefaultAgentSql, profileNo);
    QStringList logins;
    DataSet &users = m_w.m_deleteCheckQuery.result();
    // Collects every login so the user can clear them in one go instead of meeting them one per
    // attempt.
    for (users.first(); !users.eof(); users.next())
        logins << users.field(0).asString();
    m_w.m_deleteCheckQuery.close();
    if (!logins.isEmpty()) {
        // Sorting without regard to case gives a stable order: adam, Bella, carl.
        logins.sort(Qt::CaseInsensitive);
        QStringList lines;
        for (const QString &login : std::as_const(logins))
            lines << FormatTabArgs(
                tr("You must clear the Primary Agent field for USER PROFILE %1 in order to delete this agent profile"),
                login);
        throw Exception(lines.join(u'\n'));
    }

    // The two arguments are joined by a tab. "Invoices" and "Client " give "Invoices exist for
    // this Client Profile. Delete those Invoices before deleting this Client Profile."; the
    // payments check has no role, so its text says just "this Profile".
    for (const ReferenceCheck &check : ReferenceChecks) {
        refuseIfReferenced(QLatin1String(check.sql) + AgencyCondition,
                           FormatTabArgs(tr("%1 exist for this %2Profile. Delete those %1 before deleting this "
                                            "%2Profile."),
                                         tr(check.records) + u'\t' + (*check.role ? tr(check.role) : QString())));
    }
}

// Returns the number of rows and does not judge it. None is normal for client agents and
// attachments; only the delete of the profile itself treats it as an error.
qint64 ProfileServerDelete::executeDeleteStep(ServerQuery &query, qint64 profileNo)
{
    bindKey(query, KeyParam, profileNo);
    const qint64 rows = m_w.ExecuteWrite(query);
    m_w.LogDebug(QStringLiteral("Rows Deleted=") + QString::number(rows), 0);
    return rows;
}

// The profile row has to go last: the travelers and attachments are found through link rows that
// disappear with it. If that last delete hits no row, the exception makes InternalDeleteRecord
// roll back the earlier steps as well.
void ProfileServerDelete::deleteProfileRows(qint64 profileNo)
{
    m_w.m_deleteClientAgents.setSql(DeleteClientAgentsSql);
    executeDeleteStep(m_w.m_deleteClientAgents, profileNo);

    m_w.m_ownTravelers.setSql(OwnTravelersSql);
    bindKey(m_w.m_ownTravelers, KeyParam, profileNo);
    m_w.Binder().bindAgency(m_w.m_ownTravelers.params());
    m_w.LogQueryStart(m_w.m_ownTravelers);
    m_w.LogQueryParams(m_w.m_ownTravelers);
    m_w.m_ownTravelers.open(m_w.GetDatabaseDM());
    // The list is read to its end and the query closed before the first traveler is deleted, so
    // the deletes cannot disturb the rows being read.
    std::vector<std::pair<qint64, qint64>> travelers;
    DataSet &rows = m_w.m_ownTravelers.result();
    for (rows.first(); !rows.eof(); rows.next()) {
        // A null address becomes 0, which deleteOwnTraveler takes to mean that there is no address
        // to delete.
        if (!rows.field(0).isNull())
            travelers.emplace_back(rows.field(0).asLargeInt(), rows.field(1).isNull() ? 0 : rows.field(1).asLargeInt());
    }
    m_w.m_ownTravelers.close();
    for (const auto &[passengerNo, addressNo] : travelers)
        deleteOwnTraveler(profileNo, passengerNo, addressNo);

    m_w.m_deleteOwnAttachments.setSql(DeleteOwnAttachmentsSql);
    executeDeleteStep(m_w.m_deleteOwnAttachments, profileNo);

    // The rest of the profile's rows go with it (cascading keys).
    if (executeDeleteStep(m_w.DeleteQuery(), profileNo) < 1)
        throw Exception(QStringLiteral("Error Deleting PROFILE PROFILENO=") + QString::number(profileNo)
                        + QStringLiteral(": ") + RecordNotFound);
}

// Goes from the referring row to the one referred to: link, passenger, address. The link is
// removed outside the tolerant helper below, so a failure there ends the whole deletion.
void ProfileServerDelete::deleteOwnTraveler(qint64 profileNo, qint64 passengerNo, qint64 addressNo)
{
    bindKey(m_w.m_deleteProfilePassenger, ProfilePassengerCols::Profile_LinkNo, profileNo);
    bindKey(m_w.m_deleteProfilePassenger, ProfilePassengerCols::Passenger_LinkNo, passengerNo);
    m_w.LogDebug(QStringLiteral("Rows Deleted=") + QString::number(m_w.ExecuteWrite(m_w.m_deleteProfilePassenger)), 0);

    // A traveler or address that other records still name stays: the database refuses that one
    // statement and the deletion goes on.
    auto deletedUnlessRefused = [&](ServerQuery &query, const QString &what) {
        // A failed connection and a cancelled statement are rethrown ahead of the general database
        // handler. Otherwise they would be logged as a record that was kept, and the deletion
        // would carry on.
        try {
            m_w.LogDebug(QStringLiteral("Rows Deleted=") + QString::number(m_w.ExecuteWrite(query)), 0);
            // True means that the statement ran, even if it removed no row.
            return true;
        } catch (const EVelorDatabaseConnectException &) {
            throw;
        } catch (const DatabaseCancelledError &) {
            throw;
        } catch (const EVelorDatabaseException &error) {
            m_w.LogDebug(what + QStringLiteral(" kept: ") + error.message(), 1);
            return false;
        }
    };
    // If the passenger is refused, its address stays too, because the remaining passenger row
    // still points to it.
    bindKey(m_w.m_deletePassenger, PassengerCols::PassengerNo, passengerNo);
    if (!deletedUnlessRefused(m_w.m_deletePassenger, QStringLiteral("Passenger ") + QString::number(passengerNo))
        || addressNo <= 0)
        return;
    m_w.m_deleteTravelerAddress.setSql(DeleteTravelerAddressSql);
    bindKey(m_w.m_deleteTravelerAddress, AddressCols::AddressNo, addressNo);
    // The result is ignored because nothing after this depends on the address being gone.
    deletedUnlessRefused(m_w.m_deleteTravelerAddress, QStringLiteral("Address ") + QString::number(addressNo));
}

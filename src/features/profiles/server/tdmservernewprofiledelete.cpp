// Whether a profile may be deleted: the reasons that forbid it and the warnings the user confirms.

#include "features/profiles/server/tdmservernewprofile.h"

#include "features/profiles/model/profilescolumns.h"
#include "platform/exception.h"

#include "data/formattabargs.h"
#include "data/sessionidentity.h"
#include "data/tbasedatabasedatamodule.h"
#include "data/userpermissions.h"
#include "remote/serverexceptions.h"

#include <QCoreApplication>

namespace ProfileCols = ProfilesTables::ProfileCols;

namespace {

// Compared with the session's AppType; a session of this type is judged by its VQZ permission
// level in gatherDeleteCheck and by nothing else.
constexpr int CheckBackOfficeApp = 1;
// The back-office profile permission level and the authorization that delete.
constexpr int CheckDeleteLevel = 2;

const QString CheckCrLf = QStringLiteral("\r\n");
const QString CheckParagraph = CheckCrLf + CheckCrLf;

// The context string has to equal the one in the QT_TRANSLATE_NOOP marks below, or the lookup
// misses and the source text is shown untranslated.
QString trNew(const char *text)
{
    return QCoreApplication::translate("TdmServerNewProfile", text);
}

// gatherDeleteCheck reads these columns by position, 0 to 4, so a column added or moved here must
// be matched there. The agency condition is already in the text, which is why the call passes
// false for appendAgency.
const QString ReadProfileSql = QStringLiteral(
    "Select Name, ProfileType_LinkCode, PrimaryAgent_LinkNo, SPUniqueID, ServiceProviderOnly from PROFILE WHERE "
    "AGENCY_LINKNO=:AgencyNo AND ProfileNo=:ProfileNo");
const QString DefaultAgentLoginsSql = QStringLiteral(
    "Select LOGINNAME FROM USERPROFILE WHERE AGENCY_LINKNO=:AgencyNo AND KSPDEFAGENTPROFILE_LINKNO=:ProfileNo");

/// A record kind whose rows keep a profile from being deleted: "<kind> exist for <role><name>."
struct BlockingRecords
{
    // Has to end inside a WHERE condition and use :ProfileNo, because deleteCheckFinds appends "
    // and agency_linkno=:AGENCYNO" to the text and binds that parameter by name.
    const char *sql;
    const char *kind;
    // Carries its own trailing space, since the message sets role and name side by side. Use ""
    // for no role, never null: the first character is read to decide whether to translate it.
    const char *role;
};

constexpr BlockingRecords AgentResCards{"Select RESCARDNO FROM RESCARD WHERE CREATEAGENT_LINKNO=:ProfileNo",
                                        QT_TRANSLATE_NOOP("TdmServerNewProfile", "Res Cards"),
                                        QT_TRANSLATE_NOOP("TdmServerNewProfile", "Agent ")};
constexpr BlockingRecords AgentBookings{"SELECT AGENTBKGNO FROM AGENTBKG WHERE AGENT_LINKNO=:ProfileNo",
                                        QT_TRANSLATE_NOOP("TdmServerNewProfile", "Invoice Bookings"),
                                        QT_TRANSLATE_NOOP("TdmServerNewProfile", "Agent ")};
constexpr BlockingRecords VendorRecords[] = {
    {"SELECT INVENTORYNO FROM INVENTORY WHERE VENDOR_LINKNO=:ProfileNo",
     QT_TRANSLATE_NOOP("TdmServerNewProfile", "Inventories"), QT_TRANSLATE_NOOP("TdmServerNewProfile", "Vendor ")},
    {"SELECT RESERVATIONNO FROM RESCARDRESERVATION WHERE VENDOR_LINKNO=:ProfileNo",
     QT_TRANSLATE_NOOP("TdmServerNewProfile", "Reservations"), QT_TRANSLATE_NOOP("TdmServerNewProfile", "Vendor ")},
    {"SELECT BOOKINGNO FROM BOOKING WHERE VENDOR_LINKNO=:ProfileNo",
     QT_TRANSLATE_NOOP("TdmServerNewProfile", "Invoice Bookings"), QT_TRANSLATE_NOOP("TdmServerNewProfile", "Vendor ")},
};
constexpr BlockingRecords ClientRecords[] = {
    {"SELECT RESCARDNO FROM RESCARD WHERE PROFILE_LINKNO=:ProfileNo",
     QT_TRANSLATE_NOOP("TdmServerNewProfile", "Res Cards"), QT_TRANSLATE_NOOP("TdmServerNewProfile", "Client ")},
    {"SELECT INVOICENO FROM INVOICE WHERE CLIENT_LINKNO=:ProfileNo",
     QT_TRANSLATE_NOOP("TdmServerNewProfile", "Invoices"), QT_TRANSLATE_NOOP("TdmServerNewProfile", "Client ")},
};
constexpr BlockingRecords Payments{"SELECT PAYMENTNO FROM PAYMENT WHERE PROFILE_LINKNO=:ProfileNo",
                                   QT_TRANSLATE_NOOP("TdmServerNewProfile", "Payments"), ""};
constexpr BlockingRecords Activities{"SELECT ActivityNo FROM Activity WHERE PROFILE_LINKNO=:ProfileNo",
                                     QT_TRANSLATE_NOOP("TdmServerNewProfile", "Activities"), ""};

/// Appends `text` to `gathered`, a blank line before it when something is there already.
void appendParagraph(QString &gathered, const QString &text)
{
    if (!gathered.isEmpty())
        gathered += CheckParagraph;
    gathered += text;
}

// Reaches the caller of CheckDeleteProfile as error text, not as an exception, because the check
// catches it there.
[[noreturn]] void refuseProfileDelete()
{
    throw EDeletePermissionException::forRecords(QStringLiteral("profiles"));
}

} // namespace

// The outcome travels in the two strings alone: an empty errorMsg means the profile may be
// deleted, and warningMsg holds what the user is asked to confirm. Exceptions derived from
// std::exception end here, a missing right or record included, and their message replaces any
// reasons gathered so far.
void TdmServerNewProfile::CheckDeleteProfile(qint64 profileNo, QString &errorMsg, QString &warningMsg)
{
    // Cleared first because the reasons are appended; text left from an earlier check would
    // otherwise read as a reason of this one.
    errorMsg.clear();
    warningMsg.clear();
    try {
        // One hold spans all the queries of the check and ends with the try block.
        ConnectionHold hold(*this, Name() + QStringLiteral(":CheckDeleteProfile"));
        gatherDeleteCheck(profileNo, errorMsg, warningMsg);
    } catch (const std::exception &error) {
        // deleteCheckFinds leaves the shared query open after a hit, so an exception thrown before
        // the matching close would leave it open for the next user of m_readQuery.
        if (m_readQuery.isOpen())
            m_readQuery.close();
        // The caller treats any failure as one more reason not to delete.
        errorMsg = messageOf(error);
    }
}

// Runs one query for the profile and tells whether it yields a row. On true, m_readQuery stays
// open on the result and the caller must close it before the next check; on false it is already
// closed. Pass false for appendAgency when the text has its own agency condition.
bool TdmServerNewProfile::deleteCheckFinds(const QString &sql, qint64 profileNo, bool appendAgency)
{
    m_readQuery.setSql(appendAgency ? sql + QStringLiteral(" and agency_linkno=:AGENCYNO") : sql);
    // The agency number is not set in this method, so it has to come from this call. The profile
    // number is set afterwards, so the value passed in is the one the query opens with.
    SetQueryParams(m_readQuery, nullptr, true);
    Param &key = m_readQuery.paramByName(ProfileCols::ProfileNo);
    key.setDataType(ftLargeint);
    key.setValue(profileNo);
    LogQueryStart(m_readQuery);
    LogQueryParams(m_readQuery);
    m_readQuery.open(GetDatabaseDM());
    const bool found = !m_readQuery.eof();
    if (!found)
        m_readQuery.close();
    return found;
}

// Works in a fixed order: read the profile, test the rights, gather every blocking reason, build
// the warnings, then frame the reasons. A missing record or right throws at once, while blocking
// records are collected so the user sees them all together.
void TdmServerNewProfile::gatherDeleteCheck(qint64 profileNo, QString &errorMsg, QString &warningMsg)
{
    if (!deleteCheckFinds(ReadProfileSql, profileNo, false))
        throw ERecordNotExist(trNew("Record Not Found."));
    DataSet &row = m_readQuery.result();
    // Everything needed from the row is copied out before the close, because each later check
    // reuses m_readQuery and replaces this result.
    const QString name = row.field(0).asString();
    // Trimmed because the type is later compared with one-letter codes; "A " with a padding blank
    // would match no branch and skip the agent checks.
    const QString type = row.field(1).asString().trimmed();
    // A profile without a primary agent is passed to the own-profile check as -1.
    const qint64 primaryAgent = row.field(2).isNull() ? -1 : row.field(2).asLargeInt();
    const bool synced = !row.field(3).asString().isEmpty();
    const QString rightsType = TKSUserPermissions::ProfileRightsType(type, row.field(4).asString());
    m_readQuery.close();

    TBaseDatabaseDataModule &session = GetDatabaseDM();
    const TKSUserPermissions &rights = session.KSUserPermissions();
    // The constant serves two scales: here the login's authorization, below the back-office
    // permission level.
    const bool administrator = session.UserAuthorization() == CheckDeleteLevel;
    // True for a login of this program that is not an administrator. It selects the detailed
    // rights test here and the activity check further down.
    const bool limitedUser = session.AppType() == LoginProgram::ThisProgram && !administrator;
    // Three cases. In the back-office program the permission level alone decides, so authorization
    // 2 does not help there. A limited user needs both the delete right for this kind of profile
    // and the right to see it under its primary agent. Any other program requires an
    // administrator.
    if (session.AppType() == CheckBackOfficeApp) {
        if (session.VQZUserPermissions().ProfilePermissions() != CheckDeleteLevel)
            refuseProfileDelete();
    } else if (limitedUser) {
        if (!rights.CheckProfilePermission(rightsType, TSecAccessType::atDelete)
            || !rights.CheckViewOwnProfilePermission(primaryAgent))
            refuseProfileDelete();
    } else if (!administrator) {
        refuseProfileDelete();
    }

    // Adds one paragraph if any such row exists, however many there are. The arguments are joined
    // by tabs in the order of the placeholders: "Res Cards", "Agent " and "Smith" give "Res Cards
    // exist for Agent Smith.", and Payments with its empty role gives "Payments exist for Smith."
    const auto block = [&](const BlockingRecords &records) {
        if (deleteCheckFinds(QLatin1String(records.sql), profileNo)) {
            m_readQuery.close();
            appendParagraph(errorMsg, FormatTabArgs(trNew("%1 exist for %2%3."),
                                                    trNew(records.kind) + u'\t'
                                                        + (*records.role ? trNew(records.role) : QString()) + u'\t'
                                                        + name));
        }
    };
    // For reasons with a sentence of their own, in which the profile's name is the only argument.
    const auto blockWith = [&](const char *sql, const char *message) {
        if (deleteCheckFinds(QLatin1String(sql), profileNo)) {
            m_readQuery.close();
            appendParagraph(errorMsg, FormatTabArgs(trNew(message), name));
        }
    };

    if (type == QLatin1String("A")) {
        blockWith("select AGENT_LINKNO From LUMRPUB where AGENT_LINKNO=:ProfileNo",
                  QT_TRANSLATE_NOOP("TdmServerNewProfile", "Lumerra publication references %1."));
        blockWith("Select PROFILENO FROM PROFILE WHERE PRIMARYAGENT_LINKNO=:ProfileNo",
                  QT_TRANSLATE_NOOP("TdmServerNewProfile",
                                    "%1 is listed as the primary agent in one or more client profiles."));
        // Gives one paragraph per login rather than one for all, so the result is walked while the
        // query is still open and closed after the loop.
        if (deleteCheckFinds(DefaultAgentLoginsSql, profileNo, false)) {
            DataSet &logins = m_readQuery.result();
            for (logins.first(); !logins.eof(); logins.next())
                appendParagraph(errorMsg, FormatTabArgs(trNew("%1 is currently assigned to user %2."),
                                                        name + u'\t' + logins.field(0).asString()));
            m_readQuery.close();
        }
        block(AgentResCards);
        block(AgentBookings);
    } else if (type == QLatin1String("V")) {
        for (const BlockingRecords &records : VendorRecords)
            block(records);
    } else if (type == QLatin1String("I") || type == QLatin1String("C")) {
        for (const BlockingRecords &records : ClientRecords)
            block(records);
        // Syncing only warns; it never blocks the delete.
        if (synced)
            appendParagraph(warningMsg, FormatTabArgs(trNew("%1 is syncing with Teskar Profiles."), name));
    }
    // Asked for every profile type.
    block(Payments);
    // Activities normally go with the profile, as the closing warning says. They block only a
    // limited user who lacks the delete right for at least one of mailers, notes and reminders.
    if (limitedUser
        && (!rights.MailerAccessRights().testFlag(TSecAccessType::atDelete)
            || !rights.NotesAccessRights().testFlag(TSecAccessType::atDelete)
            || !rights.ReminderAccessRights().testFlag(TSecAccessType::atDelete)))
        block(Activities);

    if (session.AgencySettings().SyncGUIDNo > 0)
        appendParagraph(warningMsg, trNew("This database is syncing with other Kestrovane databases."));
    // Must stay ahead of the closing question: here a non-empty warningMsg means that a sync
    // warning was added, while after the next append it is never empty.
    if (!warningMsg.isEmpty())
        appendParagraph(warningMsg, FormatTabArgs(trNew("We recommend that you set %1 to inactive status."), name));
    appendParagraph(warningMsg, trNew("Associated activities will be deleted with the profile. Linked "
                                      "travelers/contacts will be unlinked.")
                                    + CheckParagraph + FormatTabArgs(trNew("Delete profile %1?"), name));

    // No reason was found, so errorMsg stays empty and the delete may go ahead once the user
    // confirms. With reasons present, warningMsg is filled all the same.
    if (errorMsg.isEmpty())
        return;
    const QString advice =
        type == QLatin1String("I") || type == QLatin1String("C")
            ? trNew("Consider making this profile \"anonymous\" to remove personally identifiable information or "
                    "resolve conditions above to delete.")
            : trNew("Resolve conditions above to delete.");
    // The heading can only be put on now, since appendParagraph and the test above rely on
    // errorMsg being empty until a first reason arrives.
    errorMsg = FormatTabArgs(trNew("%1 cannot be deleted for the following reasons: "), name) + CheckParagraph + errorMsg
               + CheckParagraph + advice;
}

// Merging a duplicate profile into its master: what moves for each master type, in one transaction.

#include "features/profiles/server/tdmprofiledupecheckserver.h"

#include "data/currency.h"
#include "data/dataset/dataset.h"
#include "data/dataset/field.h"
#include "data/formattabargs.h"
#include "data/sessionidentity.h"
#include "data/tbasedatabasedatamodule.h"
#include "data/userpermissions.h"
#include "features/profiles/model/profilescolumns.h"
#include "features/profiles/model/profilestables.h"
#include "features/profiles/server/tdmserverprofile.h"
#include "platform/exception.h"
#include "server/loadedrowcheck.h"

#include <QCoreApplication>
#include <QDateTime>

namespace AddressCols = ProfilesTables::AddressCols;
namespace ProfileCols = ProfilesTables::ProfileCols;

namespace dupemerge {

// These helpers sit outside the class, so the translation context is named by hand.
// QCoreApplication::translate looks a text up under exactly this context and returns the source
// text when nothing matches, so a changed context name would silently leave the messages
// untranslated.
QString mergeTr(const char *text)
{
    return QCoreApplication::translate("TdmProfileDupeCheckServer", text);
}

constexpr int BackOfficeProgram = 1;
// The user authorization of an administrator, and the back-office profile permission levels.
constexpr int AdministratorLevel = 2;
// The delete level is also one of the write levels below, so level 2 passes both checks in
// checkMergeRights. Level 1 or 4 may merge and inactivate the slave but not delete it, and level 3
// is refused either way.
constexpr int BackOfficeDeleteLevel = 2;
constexpr int BackOfficeWriteLevels[] = {1, 2, 4};

// These names must match the placeholders in the SQL texts letter for letter apart from case,
// because bindKey passes over a name the statement does not have and a misspelling would leave the
// value unbound without an error here.
const QString MasterNo = QStringLiteral("MASTERNO");
const QString SlaveNo = QStringLiteral("SLAVENO");

/// What a merge moves; each master type runs its list of them in order.
enum Step : int {
    // The numeric order of the steps carries no meaning; the order of execution comes from the
    // plan arrays. The values serve as keys in statementsOf and as the int that runMergeStep
    // takes.
    Activities,
    MarketingCodes,
    ResCards,
    ResCardsCreated,
    Invoices,
    Payments,
    Bookings,
    Reservations,
    Inventory,
    PartnerPublications,
    UnappliedBalance,
    TeskarLink,
    Passengers,
    Cards,
    Communications,
    SpecialDates,
    PNREntries,
    Remarks,
    Addresses,
    Groups,
    Attachments,
    TidewireProviders,
};

/// One step of a master type: always, or only when its flag of the merge sections is set.
struct PlanStep
{
    Step step;
    // A null pointer means the step is unconditional. {Activities} leaves it null and runs in each
    // merge that uses the plan, while {Cards, &TMergeSection::Cards} runs only when the caller's
    // section object has Cards set to true.
    bool TMergeSection::*flag = nullptr;
};

// Serves master types "I" and "C". The Teskar link step can refuse the merge with an exception;
// standing before the optional sections, it does so before their work is done, and the rollback in
// MergeRecord undoes the steps ahead of it.
constexpr PlanStep ClientPlan[] = {
    {Activities},
    {MarketingCodes},
    {ResCards},
    {Invoices},
    {Payments},
    {UnappliedBalance},
    {TeskarLink},
    {Passengers, &TMergeSection::Passengers},
    {Communications, &TMergeSection::Communications},
    {SpecialDates, &TMergeSection::SpecialDates},
    {PNREntries, &TMergeSection::PNREntries},
    {Cards, &TMergeSection::Cards},
    {Remarks, &TMergeSection::Remarks},
    {Addresses, &TMergeSection::Addresses},
    {Groups, &TMergeSection::Groups},
    {Attachments, &TMergeSection::Attachments},
};
// Vendors are referenced through VENDOR_LINKNO in bookings, reservations and inventory, so these
// steps take the place of the res cards and invoices of a client. The plan has no step of its own
// for cards, special dates or PNR entries, yet they move when Passengers is set, because
// runMergeStep pulls them along.
constexpr PlanStep VendorPlan[] = {
    {Activities},
    {Bookings},
    {Reservations},
    {Inventory},
    {Payments},
    {UnappliedBalance},
    {Passengers, &TMergeSection::Passengers},
    {Communications, &TMergeSection::Communications},
    {Addresses, &TMergeSection::Addresses},
    {TidewireProviders, &TMergeSection::TidewireProviders},
    {Remarks, &TMergeSection::Remarks},
    {Groups, &TMergeSection::Groups},
    {Attachments, &TMergeSection::Attachments},
};
// An agent is tied to a res card as its creator, so this plan uses ResCardsCreated, which rewrites
// CREATEAGENT_LINKNO, and not ResCards, which rewrites PROFILE_LINKNO.
constexpr PlanStep AgentPlan[] = {
    {Activities},
    {MarketingCodes},
    {ResCardsCreated},
    {Payments},
    {PartnerPublications},
    {Passengers, &TMergeSection::Passengers},
    {Communications, &TMergeSection::Communications},
    {SpecialDates, &TMergeSection::SpecialDates},
    {PNREntries, &TMergeSection::PNREntries},
    {Cards, &TMergeSection::Cards},
    {Addresses, &TMergeSection::Addresses},
    {Remarks, &TMergeSection::Remarks},
    {Groups, &TMergeSection::Groups},
    {Attachments, &TMergeSection::Attachments},
};
constexpr PlanStep OtherPlan[] = {
    {Activities},
    {Payments},
    {Passengers, &TMergeSection::Passengers},
    {Communications, &TMergeSection::Communications},
    {SpecialDates, &TMergeSection::SpecialDates},
    {Addresses, &TMergeSection::Addresses},
    {Remarks, &TMergeSection::Remarks},
    {Groups, &TMergeSection::Groups},
    {Attachments, &TMergeSection::Attachments},
};

// The returned span points into the constexpr arrays above, which live as long as the program, so
// it may be kept. Types are compared exactly: one letter, upper case, without padding. A type that
// has no plan gives an empty span, and the loop in MergeRecord then runs no step.
std::span<const PlanStep> planOf(const QString &masterType)
{
    if (masterType == u"I" || masterType == u"C")
        return ClientPlan;
    if (masterType == u"V")
        return VendorPlan;
    if (masterType == u"A")
        return AgentPlan;
    if (masterType == u"O")
        return OtherPlan;
    return {};
}

/// The statements of the steps that are plain statements, in order; every one binds the session's agency.
const QStringList &statementsOf(Step step)
{
    // Built once on first use and shared by later calls. Where a step has several statements their
    // order matters: the slave's rows are deleted last, because the statements before still read
    // them. The CAST around :MASTERNO gives the parameter a type, since in a select list there is
    // no column beside it to take one from.
    static const QHash<int, QStringList> statements{
        {Activities,
         {"UPDATE ACTIVITY SET PROFILE_LINKNO=:MASTERNO WHERE PROFILE_LINKNO=:SLAVENO AND AGENCY_LINKNO=:AGENCY_LINKNO"}},
        {MarketingCodes,
         {// The master's unticked codes that the slave has ticked become ticked,
          "UPDATE PROFILEMARKETING M SET M.CHECKED='Y' WHERE M.PROFILE_LINKNO=:MASTERNO AND "
          "M.AGENCY_LINKNO=:AGENCY_LINKNO AND M.CHECKED='N' AND EXISTS (SELECT 1 FROM PROFILEMARKETING S WHERE "
          "S.PROFILE_LINKNO=:SLAVENO AND S.AGENCY_LINKNO=:AGENCY_LINKNO AND S.CODE_LINKNO=M.CODE_LINKNO AND "
          "S.CHECKED='Y')",
          // the slave's ticked codes the master lacks are added ticked,
          "INSERT INTO PROFILEMARKETING (PROFILE_LINKNO, CODE_LINKNO, CHECKED, AGENCY_LINKNO) SELECT "
          "CAST(:MASTERNO AS BIGINT), S.CODE_LINKNO, 'Y', S.AGENCY_LINKNO FROM PROFILEMARKETING S WHERE "
          "S.PROFILE_LINKNO=:SLAVENO AND S.AGENCY_LINKNO=:AGENCY_LINKNO AND S.CHECKED='Y' AND NOT EXISTS (SELECT 1 "
          "FROM PROFILEMARKETING M WHERE M.PROFILE_LINKNO=:MASTERNO AND M.AGENCY_LINKNO=:AGENCY_LINKNO AND "
          "M.CODE_LINKNO=S.CODE_LINKNO AND M.CHECKED='Y')",
          // and the slave keeps none.
          "DELETE FROM PROFILEMARKETING WHERE PROFILE_LINKNO=:SLAVENO AND AGENCY_LINKNO=:AGENCY_LINKNO"}},
        {ResCards,
         {"UPDATE RESCARD SET PROFILE_LINKNO=:MASTERNO WHERE PROFILE_LINKNO=:SLAVENO AND AGENCY_LINKNO=:AGENCY_LINKNO"}},
        {ResCardsCreated,
         {"UPDATE RESCARD SET CREATEAGENT_LINKNO=:MASTERNO WHERE CREATEAGENT_LINKNO=:SLAVENO AND "
          "AGENCY_LINKNO=:AGENCY_LINKNO"}},
        {Invoices,
         {"UPDATE INVOICE SET CLIENT_LINKNO=:MASTERNO WHERE CLIENT_LINKNO=:SLAVENO AND AGENCY_LINKNO=:AGENCY_LINKNO"}},
        {Payments,
         {"UPDATE PAYMENT SET PROFILE_LINKNO=:MASTERNO WHERE PROFILE_LINKNO=:SLAVENO AND AGENCY_LINKNO=:AGENCY_LINKNO"}},
        {Bookings,
         {"UPDATE BOOKING SET VENDOR_LINKNO=:MASTERNO WHERE VENDOR_LINKNO=:SLAVENO AND AGENCY_LINKNO=:AGENCY_LINKNO"}},
        {Reservations,
         {"UPDATE RESCARDRESERVATION SET VENDOR_LINKNO=:MASTERNO WHERE VENDOR_LINKNO=:SLAVENO AND "
          "AGENCY_LINKNO=:AGENCY_LINKNO"}},
        {Inventory,
         {"UPDATE INVENTORY SET VENDOR_LINKNO=:MASTERNO WHERE VENDOR_LINKNO=:SLAVENO AND AGENCY_LINKNO=:AGENCY_LINKNO"}},
        {PartnerPublications,
         {"UPDATE LUMRPUB SET AGENT_LINKNO=:MASTERNO WHERE AGENT_LINKNO=:SLAVENO AND AGENCY_LINKNO=:AGENCY_LINKNO"}},
        {Passengers,
         {// The slave's travelers not linked to the master yet are linked to it, never as its primary.
          "INSERT INTO PROFILEPASSENGER (PROFILE_LINKNO, PASSENGER_LINKNO, RELATIONSHIP, DEPT, SORTNO, ISPRIMARY, "
          "AGENCY_LINKNO) SELECT CAST(:MASTERNO AS BIGINT), S.PASSENGER_LINKNO, S.RELATIONSHIP, S.DEPT, S.SORTNO, "
          "'N', S.AGENCY_LINKNO FROM PROFILEPASSENGER S WHERE S.PROFILE_LINKNO=:SLAVENO AND "
          "S.AGENCY_LINKNO=:AGENCY_LINKNO AND NOT EXISTS (SELECT 1 FROM PROFILEPASSENGER M WHERE "
          "M.PROFILE_LINKNO=:MASTERNO AND M.PASSENGER_LINKNO=S.PASSENGER_LINKNO)",
          "DELETE FROM PROFILEPASSENGER WHERE PROFILE_LINKNO=:SLAVENO AND AGENCY_LINKNO=:AGENCY_LINKNO"}},
        {Cards, {"UPDATE CC SET PROFILE_LINKNO=:MASTERNO WHERE PROFILE_LINKNO=:SLAVENO AND AGENCY_LINKNO=:AGENCY_LINKNO"}},
        {Communications,
         {"UPDATE COMMUNICATION SET PROFILE_LINKNO=:MASTERNO, ISPRIMARY='N' WHERE PROFILE_LINKNO=:SLAVENO AND "
          "AGENCY_LINKNO=:AGENCY_LINKNO"}},
        {SpecialDates,
         {"UPDATE SPECIALDATE SET PROFILE_LINKNO=:MASTERNO WHERE PROFILE_LINKNO=:SLAVENO AND "
          "AGENCY_LINKNO=:AGENCY_LINKNO"}},
        {PNREntries,
         {"UPDATE PNRENTRY SET PROFILE_LINKNO=:MASTERNO WHERE PROFILE_LINKNO=:SLAVENO AND AGENCY_LINKNO=:AGENCY_LINKNO"}},
        {Groups,
         {// Group rows whose value the master has already stay with the slave.
          "UPDATE MARKETING S SET S.PROFILE_LINKNO=:MASTERNO WHERE S.PROFILE_LINKNO=:SLAVENO AND "
          "S.AGENCY_LINKNO=:AGENCY_LINKNO AND NOT EXISTS (SELECT 1 FROM MARKETING M WHERE "
          "M.PROFILE_LINKNO=:MASTERNO AND M.AGENCY_LINKNO=:AGENCY_LINKNO AND M.MARKETINGVALUE=S.MARKETINGVALUE)"}},
        {Attachments,
         {// An attachment linked to both stays linked to the master once.
          "UPDATE ATTACHMENTPROFILE S SET S.PROFILE_LINKNO=:MASTERNO WHERE S.PROFILE_LINKNO=:SLAVENO AND "
          "S.AGENCY_LINKNO=:AGENCY_LINKNO AND NOT EXISTS (SELECT 1 FROM ATTACHMENTPROFILE M WHERE "
          "M.PROFILE_LINKNO=:MASTERNO AND M.ATTACHMENT_LINKNO=S.ATTACHMENT_LINKNO)"}},
        {TidewireProviders,
         {"INSERT INTO VENDORTIDEWIRE (PROFILE_LINKNO, TIDEWIRE_LINKNO, VENDORCODE, AGENCY_LINKNO) SELECT "
          "CAST(:MASTERNO AS BIGINT), S.TIDEWIRE_LINKNO, S.VENDORCODE, S.AGENCY_LINKNO FROM VENDORTIDEWIRE S WHERE "
          "S.PROFILE_LINKNO=:SLAVENO AND S.AGENCY_LINKNO=:AGENCY_LINKNO AND NOT EXISTS (SELECT 1 FROM VENDORTIDEWIRE "
          "M WHERE M.PROFILE_LINKNO=:MASTERNO AND M.TIDEWIRE_LINKNO=S.TIDEWIRE_LINKNO)",
          "DELETE FROM VENDORTIDEWIRE WHERE PROFILE_LINKNO=:SLAVENO AND AGENCY_LINKNO=:AGENCY_LINKNO"}},
    };
    // The function returns a reference, so a step without an entry needs a list that outlives the
    // call. The unapplied balance, the Teskar link and the addresses have no entry because
    // runMergeStep hands them to their own methods.
    static const QStringList none;
    const auto found = statements.constFind(step);
    return found == statements.cend() ? none : *found;
}

// The agency placeholder here is AGENCYNO, unlike AGENCY_LINKNO in the other statements, so
// VerifyMasterExists binds it by hand.
const QString VerifyMasterSql =
    QStringLiteral("SELECT PROFILENO FROM PROFILE WHERE AGENCY_LINKNO=:AGENCYNO AND PROFILENO=:PROFILENO");
// Readers take these columns by position: 0 the number, 1 the type, 2 PCC, 3 SPUNIQUEID. A new
// column belongs at the end. The rows come in no fixed order, so each reader tells master from
// slave by the number.
const QString ReadPairSql =
    QStringLiteral("SELECT PROFILENO, PROFILETYPE_LINKCODE, PCC, SPUNIQUEID FROM PROFILE WHERE "
                   "AGENCY_LINKNO=:AGENCY_LINKNO AND PROFILENO IN (:MASTERNO, :SLAVENO)");
const QString ReadBalanceSql = QStringLiteral(
    "SELECT UNAPPLIEDBALANCE FROM PROFILE WHERE PROFILENO=:SLAVENO AND AGENCY_LINKNO=:AGENCY_LINKNO");
// A master without a balance yet takes the slave's.
const QString AddBalanceSql =
    QStringLiteral("UPDATE PROFILE SET UNAPPLIEDBALANCE=COALESCE(UNAPPLIEDBALANCE,0)+:BALANCE WHERE "
                   "PROFILENO=:MASTERNO AND AGENCY_LINKNO=:AGENCY_LINKNO");
// Run after the balance was read and added to the master; run earlier, it would wipe out the
// amount to be moved.
const QString ClearBalanceSql = QStringLiteral(
    "UPDATE PROFILE SET UNAPPLIEDBALANCE=0 WHERE PROFILENO=:SLAVENO AND AGENCY_LINKNO=:AGENCY_LINKNO");
const QString MoveTeskarLinkSql = QStringLiteral(
    "UPDATE PROFILE SET PCC=:PCC, SPUNIQUEID=:SPUNIQUEID WHERE AGENCY_LINKNO=:AGENCY_LINKNO AND PROFILENO=:PROFILENO");
const QString StampSql = QStringLiteral("UPDATE PROFILE SET MODIFYBY=:MODIFYBY, MODIFYDATETIME=:MODIFYDATETIME WHERE "
                                        "PROFILENO=:PROFILENO AND AGENCY_LINKNO=:AGENCY_LINKNO");
const QString InactivateSql =
    QStringLiteral("UPDATE PROFILE SET ISACTIVE='N' WHERE PROFILENO=:SLAVENO AND AGENCY_LINKNO=:AGENCY_LINKNO");
// Removes only the role rows that tie an address to its kind; the address rows themselves remain
// for the copy that follows.
const QString DeleteAddressUsesSql =
    QStringLiteral("DELETE FROM ADDRINSTANCE WHERE PROFILE_LINKNO=:SLAVENO AND AGENCY_LINKNO=:AGENCY_LINKNO");
const QString DeleteAddressesSql =
    QStringLiteral("DELETE FROM ADDRESS WHERE PROFILE_LINKNO=:SLAVENO AND AGENCY_LINKNO=:AGENCY_LINKNO");
// Only the key and the two links are filled; the statement names no other column, so those take
// their defaults.
const QString EmptyAddressSql = QStringLiteral(
    "INSERT INTO ADDRESS (ADDRESSNO, PROFILE_LINKNO, AGENCY_LINKNO) VALUES (:ADDRESSNO, :SLAVENO, :AGENCY_LINKNO)");
const QString EmptyAddressUseSql =
    QStringLiteral("INSERT INTO ADDRINSTANCE (PROFILE_LINKNO, ADDRESS_LINKNO, ADDRTYPE_LINKNO, AGENCY_LINKNO) VALUES "
                   "(:SLAVENO, :ADDRESSNO, :ADDRTYPE, :AGENCY_LINKNO)");

/// The address columns a copy takes from the slave's row: every declared one but the key, the
/// profile link and the synchronisation marks.
const QString &copiedAddressColumns()
{
    // Assembled once from the table declaration, so a column newly declared there is copied
    // without a change here. Names are raised to upper case first, which lets the exclusions match
    // whatever case the declaration uses.
    static const QString columns = [] {
        QStringList names;
        for (const ColumnDecl &column : ProfilesTables::Address.columns) {
            const QString name = QString::fromLatin1(column.name).toUpper();
            // The key is left out because each copy draws a new one, and the profile link because
            // it becomes the master's. CREATE_RECNO is matched as a part of the name, so columns
            // with a prefix or suffix around it are skipped as well.
            if (name == u"ADDRESSNO" || name == u"PROFILE_LINKNO" || name == u"CREATE_DBGUIDNO"
                || name == u"SYNCMODDATETIME" || name.contains(u"CREATE_RECNO"))
                continue;
            names << name;
        }
        return names.join(u',');
    }();
    return columns;
}

// The same column list is inserted twice, as target and as source, which keeps both sides in step
// by position. The key and the profile link stand in front of it on both sides: the generator
// yields a new ADDRESSNO for each copied row, and the master's number replaces the slave's.
const QString &copyAddressesSql()
{
    static const QString sql = QStringLiteral("INSERT INTO ADDRESS (ADDRESSNO, PROFILE_LINKNO, ") + copiedAddressColumns()
                               + QStringLiteral(") SELECT NEXT VALUE FOR ADDRESSNO_GENERATOR, CAST(:MASTERNO AS "
                                                "BIGINT), ")
                               + copiedAddressColumns()
                               + QStringLiteral(" FROM ADDRESS WHERE PROFILE_LINKNO=:SLAVENO AND "
                                                "AGENCY_LINKNO=:AGENCY_LINKNO");
    return sql;
}

// A placeholder the statement lacks is passed over. This lets runMerge offer both numbers to any
// statement: the one that clears the balance, for example, names only :SLAVENO.
void bindKey(ServerQuery &query, const QString &name, qint64 value)
{
    if (Param *param = query.findParam(name)) {
        param->setDataType(ftLargeint);
        param->setValue(value);
    }
}

// Empty text is bound as a null value and not as an empty string. moveTeskarLink relies on this to
// clear the slave's link. The type is set first so that a null parameter has one too.
void bindText(ServerQuery &query, const QString &name, const QString &value)
{
    Param &param = query.paramByName(name);
    param.setDataType(ftString);
    param.setValue(value.isEmpty() ? QVariant() : QVariant(value));
}

/// The access rights the merge asks of a profile type; vendors and service providers share theirs.
TSecAccessTypes mergeRightsOf(const TKSUserPermissions &rights, const QString &type)
{
    if (type == u"I")
        return rights.IndProfileAccessRights();
    if (type == u"C")
        return rights.ComProfileAccessRights();
    if (type == u"V" || type == u"S")
        return rights.VenProfileAccessRights();
    if (type == u"A")
        return rights.AgentProfileAccessRights();
    if (type == u"O")
        return rights.OthProfileAccessRights();
    // An unknown or empty type yields no rights at all, so the testFlag checks in checkMergeRights
    // refuse it.
    return {};
}

} // namespace dupemerge

/// Master and slave as the merge reads them before it starts.
struct TdmProfileDupeCheckServer::MergePair
{
    // Stays empty when the query returned no row for the master; only a missing slave raises an
    // error in readMergePair.
    QString masterType;
    QString slaveType;
};

// Looks for the master within the session's agency only, so a profile of another agency counts as
// missing. The answer is kept in a local first, so that the query is closed and the connection
// released before the exception is thrown.
void TdmProfileDupeCheckServer::VerifyMasterExists(qint64 MasterProfileNo)
{
    ConnectionHold hold(*this, Name() + QStringLiteral(":VerifyMasterExists"));
    ServerQuery &query = mergeReadStatement(dupemerge::VerifyMasterSql);
    dupemerge::bindKey(query, ProfileCols::ProfileNo, MasterProfileNo);
    dupemerge::bindKey(query, QStringLiteral("AGENCYNO"), Binder().agencyNo());
    LogQueryStart(query);
    LogQueryParams(query);
    query.open(GetDatabaseDM());
    const bool exists = !query.eof();
    query.close();
    hold.release();
    if (!exists)
        throw Exception(dupemerge::mergeTr("MASTER Profile no longer exists."));
}

// Runs in a fixed order: check that the master exists, read both types, check the rights, then
// open the transaction, run the plan, stamp the master and retire the slave. The plan follows the
// type the caller passes, while the rights are judged by the types read from the database.
void TdmProfileDupeCheckServer::MergeRecord(qint64 MasterProfileNo, qint64 SlaveProfileNo,
                                            const QString &MasterProfileType, TAfterMerge AfterMerge,
                                            const TMergeSection &MergeSection)
{
    // Merging a profile into itself, or into number -1, is a silent no-op and not an error.
    // Without the first test the closing step would delete or inactivate the very profile that is
    // to be kept.
    if (SlaveProfileNo == MasterProfileNo || MasterProfileNo == -1)
        return;
    VerifyMasterExists(MasterProfileNo);
    const QString action = QStringLiteral("MergeRecord");
    ConnectionHold hold(*this, Name() + u':' + action);
    // Reading and checking come before StartTransaction, so a refusal here has changed nothing and
    // needs no rollback.
    const MergePair pair = readMergePair(MasterProfileNo, SlaveProfileNo);
    checkMergeRights(pair, AfterMerge);

    StartTransaction(action);
    try {
        for (const dupemerge::PlanStep &planned : dupemerge::planOf(MasterProfileType)) {
            // The flag is a pointer to a member, so MergeSection.*planned.flag reads the bool the
            // plan entry names. The null test has to come first, since reading through a null
            // member pointer is undefined.
            if (!planned.flag || MergeSection.*planned.flag)
                runMergeStep(planned.step, MasterProfileNo, SlaveProfileNo, MergeSection);
        }
        stampProfile(MasterProfileNo);
        // Retiring the slave comes after the plan, when the records to be kept already belong to
        // the master. An inactivated slave is stamped as a modified profile too; a deleted one has
        // no row left to stamp.
        if (AfterMerge == amInactive) {
            runMerge(dupemerge::InactivateSql, MasterProfileNo, SlaveProfileNo);
            stampProfile(SlaveProfileNo);
        } else {
            // The slave goes through the profile delete check, whose refusal undoes the whole merge.
            if (!m_profileDelete) {
                m_profileDelete = std::make_unique<TdmServerProfile>();
                // It holds the session's connection only while it deletes.
                m_profileDelete->SetAutoConnectDatabase(false);
            }
            // The delete helper is kept between merges, so its session is compared on each run and
            // replaced if this module has moved to another one. It must share the session to work
            // in the transaction opened above.
            if (m_profileDelete->DatabaseDM() != &GetDatabaseDM())
                m_profileDelete->SetDatabaseDM(&GetDatabaseDM());
            m_profileDelete->DeleteInOpenTransaction(SlaveProfileNo);
        }
    } catch (const std::exception &error) {
        LogDebug(ClassName() + QStringLiteral(".MergeRecord Error: ") + messageOf(error), 2);
        // Undoes the steps already run, so master and slave are not left half merged. The bare
        // throw then passes the original exception on with its own type, which rethrowing the
        // caught reference by name would cut down to std::exception.
        RollbackTransaction(action);
        throw;
    }
    CommitTransaction(action);
    hold.release();
}

TdmProfileDupeCheckServer::MergePair TdmProfileDupeCheckServer::readMergePair(qint64 masterNo, qint64 slaveNo)
{
    ServerQuery &query = mergeReadStatement(dupemerge::ReadPairSql);
    dupemerge::bindKey(query, dupemerge::MasterNo, masterNo);
    dupemerge::bindKey(query, dupemerge::SlaveNo, slaveNo);
    Binder().bindAgency(query.params());
    LogQueryStart(query);
    LogQueryParams(query);
    query.open(GetDatabaseDM());
    MergePair pair;
    bool slaveFound = false;
    DataSet &rows = query.result();
    for (rows.first(); !rows.eof(); rows.next()) {
        // Later comparisons with "I", "C" and the like are exact, so padding around the stored
        // code must go first.
        const QString type = rows.field(1).asString().trimmed();
        // At most two rows arrive, and any row that is not the master's must be the slave's. This
        // holds because MergeRecord has already turned away equal numbers.
        if (rows.field(0).asLargeInt() == masterNo) {
            pair.masterType = type;
        } else {
            pair.slaveType = type;
            slaveFound = true;
        }
    }
    query.close();
    // A profile of another agency is not there for this session.
    if (!slaveFound)
        throw Exception(FormatTabArgs(dupemerge::mergeTr("The profile to merge (%1) no longer exists."),
                                      QString::number(slaveNo)));
    return pair;
}

// Checks in three branches by program: the back office uses numeric permission levels, another
// program needs an administrator, and this program uses the access rights of each profile type.
// The first two return early, so the type rights count only in the last.
void TdmProfileDupeCheckServer::checkMergeRights(const MergePair &pair, TAfterMerge afterMerge)
{
    // Comes first so that the tests below may take the value to be one of just these two.
    if (afterMerge != amDelete && afterMerge != amInactive)
        throw Exception(dupemerge::mergeTr("Unknown AfterMerge Type"));
    TBaseDatabaseDataModule &session = GetDatabaseDM();
    const QString modifyMaster = dupemerge::mergeTr("You do not have adequate rights to modify this profile's master.");
    const QString deleteSlave = dupemerge::mergeTr("You do not have adequate rights to delete this record.");
    // Applies to every program, as it stands before the branches. It bars only deletion;
    // inactivating the slave stays possible in a synchronised database.
    if (afterMerge == amDelete && session.SyncGUIDNo() > 0)
        throw Exception(dupemerge::mergeTr("Sync activated database.  Unable to delete profile(s)."));
    if (session.AppType() == dupemerge::BackOfficeProgram) {
        const int level = session.VQZUserPermissions().ProfilePermissions();
        if (std::find(std::begin(dupemerge::BackOfficeWriteLevels), std::end(dupemerge::BackOfficeWriteLevels),
                      level)
            == std::end(dupemerge::BackOfficeWriteLevels))
            throw Exception(modifyMaster);
        if (afterMerge == amDelete && level != dupemerge::BackOfficeDeleteLevel)
            throw Exception(deleteSlave);
        return;
    }
    if (session.AppType() != LoginProgram::ThisProgram) {
        if (session.UserAuthorization() != dupemerge::AdministratorLevel)
            throw Exception(modifyMaster);
        return;
    }
    const TKSUserPermissions &rights = session.KSUserPermissions();
    if (afterMerge == amInactive && rights.DisableProfileStatus())
        throw Exception(dupemerge::mergeTr("You do not have adequate rights to inactivate profile(s)."));
    // The master needs the write right in either case. What the slave needs depends on its fate:
    // the delete right to be deleted, the write right to be inactivated. Merging "C" into "I"
    // therefore asks for rights on two different profile types.
    if (!dupemerge::mergeRightsOf(rights, pair.masterType).testFlag(TSecAccessType::atWrite))
        throw Exception(modifyMaster);
    const TSecAccessTypes slaveRights = dupemerge::mergeRightsOf(rights, pair.slaveType);
    if (afterMerge == amDelete && !slaveRights.testFlag(TSecAccessType::atDelete))
        throw Exception(deleteSlave);
    if (afterMerge == amInactive && !slaveRights.testFlag(TSecAccessType::atWrite))
        throw Exception(dupemerge::mergeTr("You do not have adequate rights to modify this record."));
}

void TdmProfileDupeCheckServer::runMergeStep(int step, qint64 masterNo, qint64 slaveNo,
                                             const TMergeSection &section)
{
    using namespace dupemerge;
    switch (static_cast<Step>(step)) {
    case UnappliedBalance:
        moveUnappliedBalance(masterNo, slaveNo);
        return;
    case TeskarLink:
        moveTeskarLink(masterNo, slaveNo);
        return;
    case Addresses:
        // The address step learns the slave's fate from the section object, while MergeRecord
        // takes it from its own parameter, so a caller has to set both to the same value.
        moveAddresses(masterNo, slaveNo, section.AfterMerge);
        return;
    case Passengers:
        // Each of the four steps in the second loop ends in the default branch, so the recursion
        // goes one level deep. When such a step also has its flag set, the plan runs it again
        // later; by then no row carries the slave's number, and the second run changes nothing.
        for (const QString &sql : statementsOf(Passengers))
            runMerge(sql, masterNo, slaveNo);
        // What hangs from the travelers moves with them, whatever its own flag.
        for (const Step with : {Cards, Communications, SpecialDates, PNREntries})
            runMergeStep(with, masterNo, slaveNo, section);
        return;
    default:
        for (const QString &sql : statementsOf(static_cast<Step>(step)))
            runMerge(sql, masterNo, slaveNo);
        return;
    }
}

void TdmProfileDupeCheckServer::moveUnappliedBalance(qint64 masterNo, qint64 slaveNo)
{
    // Takes its query from mergeStatement and not from the read-only set used before the
    // transaction began, because the read belongs to the merge's own work. A null balance or a
    // missing row counts as zero.
    ServerQuery &read = mergeStatement(dupemerge::ReadBalanceSql);
    dupemerge::bindKey(read, dupemerge::SlaveNo, slaveNo);
    Binder().bindAgency(read.params());
    LogQueryStart(read);
    LogQueryParams(read);
    read.open(GetDatabaseDM());
    // The column keeps whole hundredths.
    const Currency balance =
        read.eof() || read.result().field(0).isNull() ? Currency() : Currency::fromCents(read.result().field(0).asLargeInt());
    read.close();
    // Negative balances move as well; only zero is skipped. With 12550 stored for the slave the
    // balance is 125.50 and toCents gives 12550 again; a master holding -2550 ends at 10000, and
    // one holding null ends at 12550.
    if (balance != Currency()) {
        ServerQuery &add = mergeStatement(dupemerge::AddBalanceSql);
        dupemerge::bindKey(add, QStringLiteral("BALANCE"), balance.toCents());
        dupemerge::bindKey(add, dupemerge::MasterNo, masterNo);
        ExecuteWrite(add);
    }
    runMerge(dupemerge::ClearBalanceSql, masterNo, slaveNo);
}

// Moves the link only into a master that has none. Both values are read before either row is
// written, since the slave's are needed for the master's update and are then cleared.
void TdmProfileDupeCheckServer::moveTeskarLink(qint64 masterNo, qint64 slaveNo)
{
    ServerQuery &read = mergeStatement(dupemerge::ReadPairSql);
    dupemerge::bindKey(read, dupemerge::MasterNo, masterNo);
    dupemerge::bindKey(read, dupemerge::SlaveNo, slaveNo);
    Binder().bindAgency(read.params());
    LogQueryStart(read);
    LogQueryParams(read);
    read.open(GetDatabaseDM());
    QString masterPcc, masterUnique, slavePcc, slaveUnique;
    DataSet &rows = read.result();
    for (rows.first(); !rows.eof(); rows.next()) {
        const bool master = rows.field(0).asLargeInt() == masterNo;
        (master ? masterPcc : slavePcc) = rows.field(2).asString().trimmed();
        (master ? masterUnique : slaveUnique) = rows.field(3).asString().trimmed();
    }
    read.close();
    // Two profiles that each have a unique id cannot share one row, so the merge stops. The
    // exception passes through MergeRecord, which rolls back the steps already done.
    if (!masterUnique.isEmpty() && !slaveUnique.isEmpty())
        throw Exception(FormatTabArgs(dupemerge::mergeTr("Some profiles selected for merge (%1) are unique profiles in "
                                                         "Teskar Profiles and cannot be merged."),
                                      QString::number(masterNo) + u',' + QString::number(slaveNo)));
    // PCC and unique id travel as a pair. A master with only a PCC keeps it and takes nothing,
    // even if the slave has a unique id, as mixing halves of two links would make a pair neither
    // profile had. A slave with neither value has nothing to give.
    if (!masterPcc.isEmpty() || !masterUnique.isEmpty() || (slavePcc.isEmpty() && slaveUnique.isEmpty()))
        return;
    ServerQuery &move = mergeStatement(dupemerge::MoveTeskarLinkSql);
    // The first entry gives the master the slave's values. The second carries two empty strings,
    // which bindText turns into nulls, so the link remains on one profile only.
    const std::pair<qint64, std::pair<QString, QString>> writes[] = {{masterNo, {slavePcc, slaveUnique}},
                                                                     {slaveNo, {}}};
    for (const auto &[profileNo, link] : writes) {
        dupemerge::bindText(move, QStringLiteral("PCC"), link.first);
        dupemerge::bindText(move, QStringLiteral("SPUNIQUEID"), link.second);
        dupemerge::bindKey(move, ProfileCols::ProfileNo, profileNo);
        ExecuteWrite(move);
    }
}

void TdmProfileDupeCheckServer::moveAddresses(qint64 masterNo, qint64 slaveNo, TAfterMerge afterMerge)
{
    // The slave's addresses lose their roles and become further addresses of the master.
    runMerge(dupemerge::DeleteAddressUsesSql, masterNo, slaveNo);
    // Must run before the next statement, which deletes the rows this one reads. The copies get
    // new numbers and no role rows, so the addresses the master already uses keep their roles.
    runMerge(dupemerge::copyAddressesSql(), masterNo, slaveNo);
    runMerge(dupemerge::DeleteAddressesSql, masterNo, slaveNo);
    if (afterMerge != amInactive)
        return;
    // An inactive slave keeps one empty address as its primary, bill-to and ship-to address.
    const qint64 addressNo = GetDatabaseDM().GetGeneratorValue(QStringLiteral("ADDRESSNO_GENERATOR"));
    // Comes after the slave's old addresses are gone, or the empty one would be copied and deleted
    // with them. Its number is drawn beforehand because the role rows below must name the same
    // address; the address row is written before them so that they refer to one that exists.
    ServerQuery &address = mergeStatement(dupemerge::EmptyAddressSql);
    dupemerge::bindKey(address, AddressCols::AddressNo, addressNo);
    dupemerge::bindKey(address, dupemerge::SlaveNo, slaveNo);
    ExecuteWrite(address);
    ServerQuery &use = mergeStatement(dupemerge::EmptyAddressUseSql);
    // One address serves three roles, so the same number is written three times and only ADDRTYPE
    // changes.
    for (const qint64 type : {1, 2, 3}) {
        dupemerge::bindKey(use, dupemerge::SlaveNo, slaveNo);
        dupemerge::bindKey(use, AddressCols::AddressNo, addressNo);
        dupemerge::bindKey(use, QStringLiteral("ADDRTYPE"), type);
        ExecuteWrite(use);
    }
}

void TdmProfileDupeCheckServer::stampProfile(qint64 profileNo)
{
    ServerQuery &stamp = mergeStatement(dupemerge::StampSql);
    Param &by = stamp.paramByName(ProfileCols::ModifyBy);
    by.setDataType(ftString);
    by.setValue(GetDatabaseDM().AppUserName());
    Param &at = stamp.paramByName(ProfileCols::ModifyDateTime);
    at.setDataType(ftDateTime);
    // The time is taken anew on each call, so the stamps of master and slave in one merge may
    // differ slightly.
    at.setValue(LoadedRowCheck::stampNow());
    dupemerge::bindKey(stamp, ProfileCols::ProfileNo, profileNo);
    ExecuteWrite(stamp);
}

// Keeps one write query per SQL text and hands out the same object each time. Its parameters keep
// the values of the last run, so callers must bind theirs again before executing.
ServerQuery &TdmProfileDupeCheckServer::mergeStatement(const QString &sql)
{
    ServerQuery *&query = m_mergeStatements[sql];
    if (!query) {
        // The lookup above has already added the entry, so size() counts it and the first query is
        // named MergeQuery1. Should creation throw, the entry stays null and the next call tries
        // again.
        query = &CreateWriteQuery(QStringLiteral("MergeQuery") + QString::number(m_mergeStatements.size()));
        query->setSql(sql);
    }
    return *query;
}

ServerQuery &TdmProfileDupeCheckServer::mergeReadStatement(const QString &sql)
{
    // A map apart from the write queries, because the same text can be needed in both kinds:
    // ReadPairSql runs read-only in readMergePair and again inside the transaction in
    // moveTeskarLink.
    ServerQuery *&query = m_mergeReadStatements[sql];
    if (!query) {
        query = &CreateQuery(QStringLiteral("MergeReadQuery") + QString::number(m_mergeReadStatements.size()),
                             ServerQuery::TransactionKind::ReadOnly);
        query->setSql(sql);
    }
    return *query;
}

// Returns what ExecuteWrite reports, but the merge steps do not look at it: a statement that finds
// no rows of the slave is normal and does not stop the merge.
qint64 TdmProfileDupeCheckServer::runMerge(const QString &sql, qint64 masterNo, qint64 slaveNo)
{
    ServerQuery &query = mergeStatement(sql);
    dupemerge::bindKey(query, dupemerge::MasterNo, masterNo);
    dupemerge::bindKey(query, dupemerge::SlaveNo, slaveNo);
    return ExecuteWrite(query);
}

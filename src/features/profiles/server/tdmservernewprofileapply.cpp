// Saving a profile record: the rules of each table beyond its generated statements, and the whole delete.

#include "features/profiles/server/tdmservernewprofile.h"

#include "data/columnname.h"
#include "features/profiles/model/profilescolumns.h"
#include "features/profiles/model/profilestables.h"
#include "features/profiles/server/attachmentreadright.h"
#include "features/profiles/server/profilewebpassword.h"
#include "platform/exception.h"

#include "data/json/deltaroutines.h"
#include "data/sessionidentity.h"
#include "data/tbasedatabasedatamodule.h"
#include "data/userpermissions.h"
#include "data/velorfielddefs.h"
#include "server/encipheredparam.h"
#include "server/parameterbinder.h"
#include "server/recordstamps.h"

#include <QDateTime>

namespace AddrInstanceCols = ProfilesTables::AddrInstanceCols;
namespace AddressCols = ProfilesTables::AddressCols;
namespace AttachmentCols = ProfilesTables::AttachmentCols;
namespace CardCols = ProfilesTables::CardCols;
namespace CommunicationCols = ProfilesTables::CommunicationCols;
namespace PassengerCols = ProfilesTables::PassengerCols;
namespace ProfileCols = ProfilesTables::ProfileCols;
namespace ProfileMarketingCols = ProfilesTables::ProfileMarketingCols;
namespace ProfilePassengerCols = ProfilesTables::ProfilePassengerCols;
namespace SpecialDateCols = ProfilesTables::SpecialDateCols;

namespace {

constexpr int ApplyBackOfficeProgram = 1;
constexpr int ApplyAdministratorLevel = 2;

// The callers never set Agency_LinkNo themselves; write() binds it from the session, so a link row
// cannot be stored under another agency by what the delta holds.
const QString InsertProfilePassengerSql = QStringLiteral(
    "insert into ProfilePassenger (Profile_LinkNo, Passenger_LinkNo, Relationship, Dept, SortNo, IsPrimary, "
    "Agency_LinkNo) values (:Profile_LinkNo, :Passenger_LinkNo, :Relationship, :Dept, :SortNo, :IsPrimary, "
    ":Agency_LinkNo)");
const QString UpdateProfilePassengerSql = QStringLiteral(
    "update ProfilePassenger set Relationship=:Relationship, Dept=:Dept, SortNo=:SortNo, IsPrimary=:IsPrimary where "
    "Profile_LinkNo=:Profile_LinkNo and Passenger_LinkNo=:Passenger_LinkNo and Agency_LinkNo=:Agency_LinkNo");
const QString DeleteProfilePassengerSql =
    QStringLiteral("delete from profilepassenger where profile_linkno=:profile_linkno and "
                   "Passenger_LinkNo=:Passenger_LinkNo and Agency_LinkNo=:Agency_LinkNo");
// The traveler being saved is left out, so its own flag is not cleared here. By SQL's null rules,
// ISPRIMARY<>'N' passes over rows holding null as well as those already at N.
const QString ProfPassIsPrimaryToNSql = QStringLiteral(
    "UPDATE PROFILEPASSENGER SET ISPRIMARY='N' WHERE PROFILE_LINKNO=:PROFILE_LINKNO AND ISPRIMARY<>'N' AND "
    "AGENCY_LINKNO=:AGENCY_LINKNO AND PASSENGER_LINKNO<>:PASSENGER_LINKNO");
// Works within one communication type: when communication 12 of type 3 becomes primary, number 8
// of type 3 goes to N, while a primary one of type 4 keeps its flag.
const QString PassCommIsPrimaryToNSql = QStringLiteral(
    "UPDATE COMMUNICATION SET ISPRIMARY='N' WHERE PASSENGER_LINKNO=:PASSENGER_LINKNO AND "
    "COMMTYPE_LINKNO=:COMMTYPE_LINKNO AND ISPRIMARY<>'N' AND AGENCY_LINKNO=:AGENCY_LINKNO AND COMMNO<>:COMMNO");
const QString ProfCommIsPrimaryToNSql = QStringLiteral(
    "UPDATE COMMUNICATION SET ISPRIMARY='N' WHERE PROFILE_LINKNO=:PROFILE_LINKNO AND "
    "COMMTYPE_LINKNO=:COMMTYPE_LINKNO AND ISPRIMARY<>'N' AND AGENCY_LINKNO=:AGENCY_LINKNO AND COMMNO<>:COMMNO");
// Removes one exact use: this address, for this type, on this profile. DeleteAddrUseOfTypeSql
// below leaves out the address and so clears the type whichever address holds it.
const QString DeleteAddrInstanceSql = QStringLiteral(
    "DELETE FROM ADDRINSTANCE WHERE AGENCY_LINKNO=:AGENCY_LINKNO AND PROFILE_LINKNO=:PROFILE_LINKNO AND "
    "ADDRESS_LINKNO=:ADDRESS_LINKNO AND ADDRTYPE_LINKNO=:ADDRTYPE_LINKNO");
const QString DeleteAddrUseOfTypeSql =
    QStringLiteral("DELETE FROM ADDRINSTANCE WHERE AGENCY_LINKNO=:AGENCY_LINKNO AND PROFILE_LINKNO=:PROFILE_LINKNO "
                   "AND ADDRTYPE_LINKNO=:ADDRTYPE_LINKNO");
const QString UpdatePassengerAddressSql = QStringLiteral(
    "update passenger set address_linkno=:addressno where passengerno=:passengerno and agency_linkno=:AGENCY_LINKNO");
const QString InsertAttachmentProfileSql =
    QStringLiteral("insert into AttachmentProfile (attachment_linkno, Profile_linkno, agency_linkno) values "
                   "(:Attachment_LinkNo, :Profile_LinkNo, :agency_linkno)");
const QString DeleteAttachmentProfileSql =
    QStringLiteral("delete from AttachmentProfile where attachment_linkno=:Attachment_LinkNo and "
                   "Profile_linkno=:Profile_LinkNo and agency_linkno=:agency_linkno");
const QString DeleteClientAgentSql =
    QStringLiteral("Delete From ClientAgent Where agency_linkno=:AGENCY_LINKNO and Client_LinkNo=:ProfileNo");
// The profile's travelers that no other profile links.
const QString SoleTravelersSql = QStringLiteral(
    "select pp.passenger_linkno, p.address_linkno from profilepassenger pp left join passenger p on "
    "p.passengerno=pp.passenger_linkno and p.agency_linkno=pp.agency_linkno where pp.agency_linkno=:AGENCY_LINKNO and "
    "pp.profile_linkno=:profileno and not exists (select 1 from profilepassenger o where "
    "o.passenger_linkno=pp.passenger_linkno and o.profile_linkno<>pp.profile_linkno and "
    "o.agency_linkno=pp.agency_linkno)");
const QString ProfileAttachmentsSql = QStringLiteral(
    "select Attachment_LinkNo from AttachmentProfile Where agency_linkno=:AGENCY_LINKNO and profile_LinkNo=:ProfileNo");
// A traveler other records still name stays: another profile's link row or a res card's traveler.
const QString TravelerInUseSql = QStringLiteral(
    "select 1 from rdb$database where exists (select 1 from profilepassenger where passenger_linkno=:PassengerNo and "
    "agency_linkno=:AGENCY_LINKNO) or exists (select 1 from rescardpassengers where passenger_linkno=:PassengerNo)");
// An address stays while it belongs to a profile or another traveler names it.
const QString AddressInUseSql = QStringLiteral(
    "select 1 from address a where a.addressno=:AddressNo and a.agency_linkno=:AGENCY_LINKNO and "
    "(a.profile_linkno is not null or exists (select 1 from passenger p where p.address_linkno=a.addressno))");
// The one-row system table rdb$database makes this answer one row or none, however many links
// exist. Profile links count too, so the caller must remove its own link first or the attachment
// would always look used.
const QString AttachmentInUseSql = QStringLiteral(
    "select 1 from rdb$database where exists (select 1 from attachmentprofile where attachment_linkno=:AttachNo) or "
    "exists (select 1 from attachmentrescard where attachment_linkno=:AttachNo) or exists (select 1 from "
    "attachmentinvoice where attachment_linkno=:AttachNo) or exists (select 1 from attachmentpayment where "
    "attachment_linkno=:AttachNo)");
// checkWriteRight reads these three columns by position (0 type, 1 agent, 2 service provider
// flag), so their order here must match it.
const QString StoredProfileSql = QStringLiteral(
    "select ProfileType_LinkCode, PrimaryAgent_LinkNo, ServiceProviderOnly from Profile where ProfileNo=:ProfileNo "
    "and Agency_LinkNo=:AGENCY_LINKNO");
const QString DeletedText = QStringLiteral(
    "The profile was successfully deleted.\r\n\r\nProfiles may still exist in local backup files. Travelers/contacts "
    "may be linked to other profiles.");
// Never shown in the statement log.
const QString SecretColumns = QStringLiteral("webPassword,securityCode,numberEncrypt,bankAccountNoEncrypt");

/// The row's value as it is to be stored: the new value when changed, else the one the row had.
QVariant effective(const DataSet &delta, const QString &name)
{
    // The result may be null, both when the user cleared the value and when the row never had one;
    // callers that need a number go through effectiveKey.
    return ParameterBinder::deltaValue(delta, name);
}

// A deleted row has no new values to speak of, so its key is taken from the old ones. Null or
// invalid becomes 0, which callers read as "none": removeTraveler skips the address step when it
// is given 0.
qint64 effectiveKey(const DataSet &delta, const QString &name)
{
    const QVariant value = delta.updateStatus() == UpdateStatus::Deleted ? delta.fieldByName(name).oldValue()
                                                                         : effective(delta, name);
    return value.isValid() && !value.isNull() ? value.toLongLong() : 0;
}

void setParam(ServerQuery &query, const QString &name, const QVariant &value)
{
    query.paramByName(name).setValue(value);
}

[[noreturn]] void refuseWrite()
{
    throw EInsertUpdatePermissionException::forRecords(QStringLiteral("profiles"));
}

} // namespace

// Statements are shared by text, so a caller must finish with one, and close it after a read,
// before anything asks for the same text again. Callers hold several at once only because their
// texts differ.
ServerQuery &TdmServerNewProfile::statement(const QString &sql)
{
    ServerQuery *&query = m_statements[sql];
    // The lookup above has already added the empty entry, so size() counts it: the first statement
    // is named NewProfileStatement1, the next NewProfileStatement2, and no two share a name.
    if (!query)
        query = &CreateWriteQuery(QStringLiteral("NewProfileStatement%1").arg(m_statements.size()));
    query->setSql(sql);
    return *query;
}

qint64 TdmServerNewProfile::write(ServerQuery &query)
{
    return ExecuteWrite(query, SecretColumns);
}

// Callers set every parameter except the agency before calling. The statement stays open even when
// the answer is false, so each path, including one that throws, has to close it.
bool TdmServerNewProfile::finds(ServerQuery &query)
{
    // Unlike FindsRow, the rows stay for the caller, who closes the statement.
    Binder().bindAgency(query.params());
    // Logged after the agency is bound, so that the log shows the parameters the statement really
    // runs with.
    LogQueryStart(query);
    LogQueryParams(query);
    query.open(GetDatabaseDM());
    return !query.eof();
}

// Ties each table's rules to its node in the definition tree. Some hooks prepare the row's values
// (stamps, enciphering, filling a link), others write it in place of the generated statements and
// set applied to say so. The handlers capture only this module, not the tree, and receive the
// definitions they need as an argument.
void TdmServerNewProfile::attachApplyHooks(TVelorFieldDefs &root)
{
    // Neither lookup is tested, so every name passed here must exist in the tree and have child
    // definitions; renaming a node in CreateVelorFieldDefs means renaming it here too.
    const auto child = [&root](const char *name) -> TVelorFieldDefs & {
        return *root.FindField(QLatin1String(name))->ChildDefs();
    };
    // Deletes are passed over because they reach DoDeleteRecord below, which runs the delete check
    // with its own test of rights.
    root.SetOnBeforeProcessUpdates([this](DataSet &delta, UpdateKind kind, TVelorFieldDefs &, bool &) {
        if (kind != UpdateKind::Delete)
            checkWriteRight(delta);
    });
    root.SetOnAfterUpdateDataRow([this](DataSet &delta) { stampProfileRow(delta); });
    root.SetOnProcessUpdates([this](DataSet &delta, UpdateKind kind, TVelorFieldDefs &defs, bool &applied) {
        // Deleting the root row takes the same route as a direct delete, so the blocking reasons,
        // the travelers and the attachments are handled alike. An exception from there stops this
        // row before applied is set.
        if (kind == UpdateKind::Delete) {
            DoDeleteRecord(effectiveKey(delta, ProfileCols::ProfileNo));
        } else {
            ProcessDeltasFromFieldDefs(delta, kind, defs);
            if (kind == UpdateKind::Modify)
                writeWebPassword(delta);
        }
        applied = true;
    });
    // Profile cards and traveler cards follow the same masking rules; only the way they are
    // written differs, the traveler's going through insertOrUpdate further down.
    for (const char *cards : {"card", "passengerCard"})
        child(cards).SetOnAfterUpdateDataRow([this](DataSet &delta) { encipherCard(delta); });

    // The other primaries are cleared before the row itself is written, so the new primary is
    // never stored beside an old one of the same type.
    child("comm").SetOnProcessUpdates([this](DataSet &delta, UpdateKind kind, TVelorFieldDefs &defs, bool &applied) {
        clearOtherPrimaryComms(delta, kind, ProfCommIsPrimaryToNSql, QStringLiteral("PROFILE_LINKNO"),
                               QStringLiteral("profile_LinkNo"));
        ProcessDeltasFromFieldDefs(delta, kind, defs);
        applied = true;
    });
    // Unlike the profile's own communications, these may be stored already when a traveler is
    // linked from another profile, so an insert can become an update.
    child("passengerComm")
        .SetOnProcessUpdates([this](DataSet &delta, UpdateKind kind, TVelorFieldDefs &defs, bool &applied) {
            clearOtherPrimaryComms(delta, kind, PassCommIsPrimaryToNSql, QStringLiteral("PASSENGER_LINKNO"),
                                   QStringLiteral("passenger_LinkNo"));
            insertOrUpdate(delta, kind, defs);
            applied = true;
        });
    child("addressInstance")
        .SetOnProcessUpdates([this](DataSet &delta, UpdateKind kind, TVelorFieldDefs &defs, bool &applied) {
            applyAddressUse(delta, kind, defs);
            applied = true;
        });
    child("attachment")
        .SetOnProcessUpdates([this](DataSet &delta, UpdateKind kind, TVelorFieldDefs &defs, bool &applied) {
            applyAttachment(delta, kind, defs);
            applied = true;
        });
    TVelorFieldDefs &travelers = child("passenger");
    travelers.SetOnAfterUpdateDataRow([](DataSet &delta) {
        // The traveler's row carries its number twice: as its own key and as the key of the link
        // row. A link that is null, zero or negative is filled from the key: with PassengerNo 57
        // and link 0, the link becomes 57, while a positive link is left as it is.
        Field &link = delta.fieldByName(CommunicationCols::Passenger_LinkNo);
        if (link.isNull() || link.asLargeInt() <= 0) {
            delta.edit();
            link.setValue(delta.fieldByName(PassengerCols::PassengerNo).value());
            delta.post();
        }
    });
    travelers.SetOnProcessUpdates([this](DataSet &delta, UpdateKind kind, TVelorFieldDefs &defs, bool &applied) {
        applyTraveler(delta, kind, defs);
        applied = true;
    });
    child("passengerAddr")
        .SetOnProcessUpdates([this](DataSet &delta, UpdateKind kind, TVelorFieldDefs &defs, bool &applied) {
            const bool inserted = insertOrUpdate(delta, kind, defs);
            // Only an address row that was really inserted is written into the traveler's row. One
            // that was stored already, as with a traveler linked from another profile, leaves the
            // traveler's address number untouched.
            if (inserted) {
                ServerQuery &link = statement(UpdatePassengerAddressSql);
                setParam(link, PassengerCols::PassengerNo, effective(delta, ProfilePassengerCols::Passenger_LinkNo));
                setParam(link, AddressCols::AddressNo, effective(delta, AddressCols::AddressNo));
                write(link);
            }
            applied = true;
        });
    for (const char *name : {"passengerCard", "pasPrefVendor", "passengerPNREntry"})
        child(name).SetOnProcessUpdates([this](DataSet &delta, UpdateKind kind, TVelorFieldDefs &defs, bool &applied) {
            insertOrUpdate(delta, kind, defs);
            applied = true;
        });
    child("profileMarketing")
        .SetOnProcessUpdates([this](DataSet &delta, UpdateKind kind, TVelorFieldDefs &defs, bool &applied) {
            // Checked follows from the kind of change, not from the value sent: an insert means
            // ticked, a modification means unticked.
            if (kind != UpdateKind::Delete) {
                // A ticked code is stored checked, an unticked one kept unchecked rather than deleted.
                delta.edit();
                delta.fieldByName(ProfileMarketingCols::Checked)
                    .setAsString(kind == UpdateKind::Insert ? QStringLiteral("Y") : QStringLiteral("N"));
                delta.post();
            }
            // Ticking a code again arrives as an insert of a row that was kept unchecked. It is
            // found stored and updated instead, with the Y set above, so the key is not inserted
            // twice.
            insertOrUpdate(delta, kind, defs);
            applied = true;
        });
}

// Three kinds of login are judged in turn: the back office by its profile permission level, other
// programs by the user's authorization level, and this program by rights per profile type.
// Returning means the write may go on; refusal is by exception, before the row is written.
void TdmServerNewProfile::checkWriteRight(DataSet &delta)
{
    TBaseDatabaseDataModule &session = GetDatabaseDM();
    if (session.AppType() == ApplyBackOfficeProgram) {
        const int level = session.VQZUserPermissions().ProfilePermissions();
        if (level != 1 && level != 2 && level != 4)
            refuseWrite();
        return;
    }
    if (session.AppType() != LoginProgram::ThisProgram) {
        if (session.UserAuthorization() != ApplyAdministratorLevel)
            refuseWrite();
        return;
    }
    const TKSUserPermissions &rights = session.KSUserPermissions();
    // The rights type comes from the values the row will have after saving. The service provider
    // flag may be absent from the delta and then counts as empty.
    const QString newType
        = TKSUserPermissions::ProfileRightsType(effective(delta, ProfileCols::ProfileType_LinkCode).toString(),
            delta.findField(ProfileCols::ServiceProviderOnly)
                ? effective(delta, ProfileCols::ServiceProviderOnly).toString()
                : QString());
    if (!rights.CheckProfilePermission(newType, TSecAccessType::atWrite))
        refuseWrite();
    // A new profile has no stored row to compare with, so the right on its type decides alone.
    if (delta.updateStatus() == UpdateStatus::Inserted)
        return;
    // The stored row decides too: a type change must not move a profile out of reach of the rights.
    ServerQuery &stored = statement(StoredProfileSql);
    setParam(stored, ProfileCols::ProfileNo, effectiveKey(delta, ProfileCols::ProfileNo));
    // Without a stored row under this agency there is nothing more to judge, and the check ends
    // without refusing.
    if (!finds(stored)) {
        stored.close();
        return;
    }
    // Everything needed is copied out before the statement is closed, because the checks below may
    // throw. A profile without a primary agent gets -1, which keeps it apart from agent number 0.
    const QString storedType = stored.result().field(0).asString().trimmed();
    const qint64 agent = stored.result().field(1).isNull() ? -1 : stored.result().field(1).asLargeInt();
    const QString storedRightsType = TKSUserPermissions::ProfileRightsType(storedType, stored.result().field(2).asString());
    stored.close();
    if (!rights.CheckProfilePermission(storedRightsType, TSecAccessType::atWrite))
        refuseWrite();
    // Ownership matters only to users limited to their own profiles, and administrators are exempt
    // even then.
    if (session.UserAuthorization() == ApplyAdministratorLevel || !rights.ViewOwnProfilesOnly())
        return;
    const bool client = storedType == QLatin1String("I") || storedType == QLatin1String("C");
    if ((client && !rights.CheckViewOwnProfilePermission(agent))
        || (storedType == QLatin1String("A")
            && !rights.CheckViewOwnProfilePermission(effectiveKey(delta, ProfileCols::ProfileNo))))
        refuseWrite();
}

// Sets the values the server decides itself, overriding what came in the delta. Rows that are
// neither inserted nor modified are left alone.
void TdmServerNewProfile::stampProfileRow(DataSet &delta)
{
    const UpdateStatus status = delta.updateStatus();
    if (status != UpdateStatus::Inserted && status != UpdateStatus::Modified)
        return;
    TBaseDatabaseDataModule &session = GetDatabaseDM();
    // The application user's name is preferred; the database login stands in when it is empty, so
    // that the stamps still name someone.
    QString user = session.AppUserName();
    if (user.isEmpty())
        user = session.Identity().DBUsername();
    // Only a login that may change the creation stamps keeps the ones its user typed.
    const bool typedKept = session.AppType() == LoginProgram::BackOffice
                           || !session.KSUserPermissions().DisableChangeProfCreateDateCreateUser();
    delta.edit();
    RecordStamps(user).write(delta, ProfilesTables::Profile,
                             status == UpdateStatus::Inserted ? UpdateKind::Insert : UpdateKind::Modify,
                             typedKept ? TypedCreation::Kept : TypedCreation::Replaced);
    // A new profile starts with a balance of zero whatever was sent. A modified one loses its
    // SPUniqueID once it has no PCC: clearing PCC while SPUniqueID holds "X1" stores null for
    // both. Effective values are compared, so the rule also applies when neither field was touched
    // in this save.
    if (status == UpdateStatus::Inserted) {
        delta.fieldByName(ProfileCols::UnappliedBalance).setAsLargeInt(0);
    } else if (effective(delta, ProfileCols::PCC).toString().isEmpty()
               && !effective(delta, ProfileCols::SPUniqueID).toString().isEmpty()) {
        delta.fieldByName(ProfileCols::SPUniqueID).setValue(QVariant());
    }
    delta.post();
    // The account number travels masked; the full number only enciphered.
    EncryptCardField(delta, QStringLiteral("bankAccountNo"), false, false, true, QStringLiteral("bankAccountNoEncrypt"));
}

// The generated statements do not carry the password, so a change to it needs its own update, made
// after the row has been saved.
void TdmServerNewProfile::writeWebPassword(DataSet &delta)
{
    if (!DeltaFieldChanged(delta, ProfileCols::WebPassword))
        return;
    ServerQuery &query = statement(QStringLiteral(
        "update profile set webPassword=:webPassword where profileNo=:profileNo and agency_linkno=:AGENCY_LINKNO"));
    const QVariant typed = effective(delta, ProfileCols::WebPassword);
    // Null is passed on as null, which clears the password; enciphering it would store a value
    // that looks like one. Anything else is enciphered with the session's 128-bit key before it
    // becomes a parameter.
    setParam(query, ProfileCols::WebPassword,
        typed.isNull() ? typed
                       : QVariant(ProfileWebPassword::encipher(typed.toString(), GetDatabaseDM().CipherKey128())));
    setParam(query, ProfileCols::ProfileNo, effectiveKey(delta, ProfileCols::ProfileNo));
    write(query);
}

// Fills the enciphered column beside the card number before the row is written. What happens to
// the readable number depends on the card type.
void TdmServerNewProfile::encipherCard(DataSet &delta)
{
    const UpdateStatus status = delta.updateStatus();
    if (status != UpdateStatus::Inserted && status != UpdateStatus::Modified)
        return;
    // A null type converts to 0, so a card without a type is treated like type 0 and does not stay
    // readable.
    const int type = effective(delta, CardCols::CardType_LinkNo).toInt();
    if (type == 0 || type == 6) {
        // A card turned into a bank account (or back) is masked anew.
        const bool typeChanged
            = status == UpdateStatus::Modified && DeltaFieldChanged(delta, CardCols::CardType_LinkNo);
        EncryptCardField(delta, QStringLiteral("CCNumber"), typeChanged, type == 0, true,
                         QStringLiteral("numberEncrypt"));
        return;
    }
    // Other cards (memberships, loyalty numbers) stay readable; their number is enciphered all the same.
    if (status == UpdateStatus::Modified && !DeltaFieldChanged(delta, CardCols::CCNumber))
        return;
    delta.edit();
    GetDatabaseDM().EncryptField(
        delta.fieldByName(CardCols::CCNumber).asString(), delta.fieldByName(CardCols::NumberEncrypt));
    delta.post();
}

// Serves profiles and travelers alike: the caller passes the statement, the name of its owner
// parameter and the delta field that holds the owner. Nothing happens for a delete or for a row
// that is not primary after the change, so removing the last primary appoints no other.
void TdmServerNewProfile::clearOtherPrimaryComms(DataSet &delta, UpdateKind kind, const QString &sql,
                                                 const QString &ownerParam, const QString &ownerField)
{
    if (kind == UpdateKind::Delete || effective(delta, CommunicationCols::IsPrimary).toString() != QLatin1String("Y"))
        return;
    ServerQuery &query = statement(sql);
    setParam(query, ownerParam, effective(delta, ownerField));
    setParam(query, CommunicationCols::CommType_LinkNo, effective(delta, CommunicationCols::CommType_LinkNo));
    setParam(query, CommunicationCols::CommNo, effective(delta, CommunicationCols::CommNo));
    write(query);
}

// Builds its query from the table's key definition. A key list of "commNo,agency_LinkNo", for
// instance, gives the condition "commNo=:commNo", followed by the fixed agency condition.
bool TdmServerNewProfile::storedAlready(const DataSet &delta, const TVelorFieldDefs &defs)
{
    QStringList conditions;
    QList<QPair<QString, QVariant>> keys;
    for (const QString &name : defs.GetPrimaryKeyFields().split(u',', Qt::SkipEmptyParts)) {
        const QString key = name.trimmed();
        // The agency is skipped because finds() binds it from the session; taking it from the
        // delta would let the row's own value decide.
        if (key.compare(QLatin1String("agency_LinkNo"), Qt::CaseInsensitive) == 0)
            continue;
        conditions << key + QStringLiteral("=:") + key;
        keys << qMakePair(key, effective(delta, key));
    }
    // With no key besides the agency, the query would match any row of the agency, so the row is
    // taken as new instead.
    if (conditions.isEmpty())
        return false;
    ServerQuery &query = statement(QStringLiteral("select 1 from ") + defs.TableName() + QStringLiteral(" where ")
                                   + conditions.join(QStringLiteral(" and "))
                                   + QStringLiteral(" and agency_linkno=:AGENCY_LINKNO"));
    for (const auto &[name, value] : keys)
        setParam(query, name, value);
    const bool found = finds(query);
    query.close();
    return found;
}

// The answer tells whether a new row came into being, not whether anything was written: an insert
// turned into an update answers false, as do modifications and deletes.
bool TdmServerNewProfile::insertOrUpdate(DataSet &delta, UpdateKind kind, TVelorFieldDefs &defs)
{
    if (kind == UpdateKind::Delete) {
        ProcessDeltasFromFieldDefs(delta, kind, defs);
        return false;
    }
    // A traveler linked from another profile arrives as new rows that are stored already.
    const bool exists = kind == UpdateKind::Insert && storedAlready(delta, defs);
    const UpdateKind written = exists ? UpdateKind::Modify : kind;
    ProcessDeltasFromFieldDefs(delta, written, defs);
    return written == UpdateKind::Insert;
}

// A delete identifies its row by the old values, since these are what the database still holds.
void TdmServerNewProfile::applyAddressUse(DataSet &delta, UpdateKind kind, TVelorFieldDefs &defs)
{
    const QVariant profile = kind == UpdateKind::Delete ? delta.fieldByName(SpecialDateCols::Profile_LinkNo).oldValue()
                                                        : effective(delta, AddressCols::Profile_LinkNo);
    if (kind == UpdateKind::Delete) {
        ServerQuery &query = statement(DeleteAddrInstanceSql);
        setParam(query, AddressCols::Profile_LinkNo, profile);
        setParam(query, PassengerCols::Address_LinkNo, delta.fieldByName(AddrInstanceCols::Address_LinkNo).oldValue());
        setParam(
            query, AddrInstanceCols::AddrType_LinkNo, delta.fieldByName(AddrInstanceCols::AddrType_LinkNo).oldValue());
        write(query);
        return;
    }
    if (kind == UpdateKind::Insert) {
        // One address per use: a new bill-to address replaces the old one.
        ServerQuery &query = statement(DeleteAddrUseOfTypeSql);
        setParam(query, AddressCols::Profile_LinkNo, profile);
        setParam(query, AddrInstanceCols::AddrType_LinkNo, effective(delta, AddrInstanceCols::AddrType_LinkNo));
        write(query);
    }
    // Reached by inserts, after the type has been cleared, and by modifications, which clear
    // nothing beforehand.
    ProcessDeltasFromFieldDefs(delta, kind, defs);
}

// Keeps the attachment and its link to the profile in step. A modification changes only the
// attachment row and leaves the link alone.
void TdmServerNewProfile::applyAttachment(DataSet &delta, UpdateKind kind, TVelorFieldDefs &defs)
{
    if (kind == UpdateKind::Delete) {
        const qint64 attachNo = effectiveKey(delta, AttachmentCols::AttachNo);
        ServerQuery &link = statement(DeleteAttachmentProfileSql);
        setParam(link, QStringLiteral("Attachment_LinkNo"), attachNo);
        setParam(link, AddressCols::Profile_LinkNo, effectiveKey(delta, AddressCols::Profile_LinkNo));
        // The link goes before the usage test, which counts profile links and would otherwise find
        // this very one and keep the attachment.
        write(link);
        deleteAttachmentUnlessLinked(attachNo);
        return;
    }
    if (kind == UpdateKind::Insert) {
        // Records which program added the attachment. It is set before the row is written so that
        // it becomes part of the generated insert.
        delta.edit();
        delta.fieldByName(AttachmentCols::AppType_Owner).setAsInteger(GetDatabaseDM().AppType());
        delta.post();
    }
    ProcessDeltasFromFieldDefs(delta, kind, defs);
    if (kind != UpdateKind::Insert)
        return;
    // The link follows the attachment row because it refers to that row by number.
    ServerQuery &link = statement(InsertAttachmentProfileSql);
    setParam(link, QStringLiteral("Attachment_LinkNo"), effective(delta, AttachmentCols::AttachNo));
    setParam(link, AddressCols::Profile_LinkNo, effective(delta, AddressCols::Profile_LinkNo));
    write(link);
}

void TdmServerNewProfile::deleteAttachmentUnlessLinked(qint64 attachNo)
{
    ServerQuery &inUse = statement(AttachmentInUseSql);
    setParam(inUse, AttachmentCols::AttachNo, attachNo);
    const bool linked = finds(inUse);
    inUse.close();
    if (linked)
        return;
    ServerQuery &remove =
        statement(QStringLiteral("delete from attachment where attachno=:AttachNo and agency_linkno=:AGENCY_LINKNO"));
    setParam(remove, AttachmentCols::AttachNo, attachNo);
    write(remove);
}

// Saves two rows for one delta: the traveler through the generated statements, then its link to
// the profile, whose columns those statements leave out.
void TdmServerNewProfile::applyTraveler(DataSet &delta, UpdateKind kind, TVelorFieldDefs &defs)
{
    if (kind == UpdateKind::Delete) {
        removeTraveler(effectiveKey(delta, ProfilePassengerCols::Profile_LinkNo),
            effectiveKey(delta, PassengerCols::PassengerNo), effectiveKey(delta, PassengerCols::Address_LinkNo));
        return;
    }
    insertOrUpdate(delta, kind, defs);
    const QVariant profile = effective(delta, AddressCols::Profile_LinkNo);
    const QVariant traveler = effective(delta, PassengerCols::PassengerNo);
    // Makes room for the new primary before its link is written. Only links of this profile
    // change, so the traveler's flag on other profiles stays.
    if (effective(delta, CommunicationCols::IsPrimary).toString() == QLatin1String("Y")) {
        ServerQuery &others = statement(ProfPassIsPrimaryToNSql);
        setParam(others, AddressCols::Profile_LinkNo, profile);
        setParam(others, CommunicationCols::Passenger_LinkNo, traveler);
        write(others);
    }
    // Taken from the incoming kind, not from what insertOrUpdate did. A traveler already stored
    // for another profile is updated, but its link to this profile is new and must still be
    // inserted.
    const bool inserted = kind == UpdateKind::Insert;
    ServerQuery &link = statement(inserted ? InsertProfilePassengerSql : UpdateProfilePassengerSql);
    setParam(link, AddressCols::Profile_LinkNo, profile);
    setParam(link, CommunicationCols::Passenger_LinkNo, traveler);
    for (ColumnName column : {ProfilePassengerCols::Relationship, ProfilePassengerCols::Dept,
                              ProfilePassengerCols::SortNo, ProfilePassengerCols::IsPrimary})
        setParam(link, column, effective(delta, column));
    // Exactly one link row must be touched. An update that finds no link answers 0 and raises
    // instead of silently losing the relationship, department and sort order.
    if (write(link) != 1)
        throw Exception(inserted ? QStringLiteral("Error Inserting ProfilePassenger")
                                 : QStringLiteral("Error Updating ProfilePassenger"));
}

// Works from the outside in: link, traveler, address. Each usage test counts the rows removed in
// the step before it, so changing the order would make a traveler or an address appear to be in
// use by itself.
void TdmServerNewProfile::removeTraveler(qint64 profileNo, qint64 passengerNo, qint64 addressNo)
{
    ServerQuery &link = statement(DeleteProfilePassengerSql);
    setParam(link, AddressCols::Profile_LinkNo, profileNo);
    setParam(link, CommunicationCols::Passenger_LinkNo, passengerNo);
    write(link);

    ServerQuery &travelerInUse = statement(TravelerInUseSql);
    setParam(travelerInUse, PassengerCols::PassengerNo, passengerNo);
    const bool keepTraveler = finds(travelerInUse);
    travelerInUse.close();
    // Ends the whole removal, so a traveler that stays keeps its address too.
    if (keepTraveler)
        return;
    ServerQuery &traveler =
        statement(QStringLiteral("delete from passenger where passengerno=:PassengerNo and agency_linkno=:AGENCY_LINKNO"));
    setParam(traveler, PassengerCols::PassengerNo, passengerNo);
    write(traveler);
    if (addressNo == 0)
        return;
    // By now the traveler is gone, so a match means that a profile owns the address or that
    // another traveler shares it.
    ServerQuery &addressInUse = statement(AddressInUseSql);
    setParam(addressInUse, AddressCols::AddressNo, addressNo);
    const bool keepAddress = finds(addressInUse);
    addressInUse.close();
    if (keepAddress)
        return;
    ServerQuery &address =
        statement(QStringLiteral("delete from address where addressno=:AddressNo and agency_linkno=:AGENCY_LINKNO"));
    setParam(address, AddressCols::AddressNo, addressNo);
    write(address);
}

QString TdmServerNewProfile::DoDeleteRecord(qint64 recNo)
{
    QString error;
    QString warning;
    // The check runs before any write, so a refused delete changes nothing. Only the error text
    // stops it; warnings are not acted on here.
    CheckDeleteProfile(recNo, error, warning);
    if (!error.isEmpty())
        throw Exception(error);

    ServerQuery &agents = statement(DeleteClientAgentSql);
    setParam(agents, ProfileCols::ProfileNo, recNo);
    write(agents);

    // Collected while the profile's links still exist, since the query starts from them. Travelers
    // shared with other profiles are not in the list and lose only their link, together with the
    // profile row.
    ServerQuery &sole = statement(SoleTravelersSql);
    setParam(sole, ProfileCols::ProfileNo, recNo);
    QList<QPair<qint64, qint64>> travelers;
    if (finds(sole)) {
        DataSet &rows = sole.result();
        // The rows are copied into a list and the statement closed before anything is removed,
        // because removeTraveler deletes from the tables this query reads. The left join gives a
        // null address when a traveler has none, stored here as 0.
        for (rows.first(); !rows.eof(); rows.next())
            travelers << qMakePair(rows.field(0).asLargeInt(), rows.field(1).isNull() ? 0 : rows.field(1).asLargeInt());
    }
    sole.close();
    // Each traveler is tested again inside, so one that no other profile links is still kept when
    // a res card names it.
    for (const auto &[passengerNo, addressNo] : travelers)
        removeTraveler(recNo, passengerNo, addressNo);

    // The numbers must be read before the profile goes, as its attachment links disappear with it.
    ServerQuery &attachments = statement(ProfileAttachmentsSql);
    setParam(attachments, ProfileCols::ProfileNo, recNo);
    QList<qint64> attachNos;
    if (finds(attachments)) {
        DataSet &rows = attachments.result();
        for (rows.first(); !rows.eof(); rows.next())
            attachNos << rows.field(0).asLargeInt();
    }
    attachments.close();

    // The remaining child rows go with the profile row (the schema cascades them), the attachment links too.
    ServerQuery &profile =
        statement(QStringLiteral("delete from profile where profileno=:ProfileNo and agency_linkno=:AGENCY_LINKNO"));
    setParam(profile, ProfileCols::ProfileNo, recNo);
    // Anything but one deleted row, such as a number that is not in this agency, ends the delete
    // with an exception before any attachment is touched.
    if (write(profile) != 1)
        throw Exception(QStringLiteral("Record Not Found."));
    // Runs after the profile's links are gone, so only foreign links still count. With attachments
    // 5 and 9, where 9 also hangs from an invoice, 5 is deleted and 9 stays.
    for (const qint64 attachNo : attachNos)
        deleteAttachmentUnlessLinked(attachNo);
    return DeletedText;
}

// The table and column names in the request are ignored: the method reads only the card table,
// whatever it is asked for.
QString TdmServerNewProfile::ViewEncryptedField(const QString &tableName, const QString &encryptedField, qint64 recNo,
                                                qint64 parentRecNo, const QString &description, const QString &caption)
{
    Q_UNUSED(tableName);
    Q_UNUSED(encryptedField);
    Q_UNUSED(description);
    Q_UNUSED(caption);
    TBaseDatabaseDataModule &session = GetDatabaseDM();
    if (!MayViewFullCardNumbers(session))
        throw Exception(QStringLiteral("No Permission To View Full CC Number"));
    // Read outside any apply: the read-only statement.
    ServerQuery &card = m_readQuery;
    card.setSql(QStringLiteral("select CCNumber, NumberEncrypt, Profile_LinkNo, Passenger_LinkNo from CC where "
                               "CCNo=:RecNo and Agency_LinkNo=:AGENCY_LINKNO"));
    setParam(card, QStringLiteral("RecNo"), recNo);
    if (!finds(card)) {
        card.close();
        throw Exception(QStringLiteral("Record Not Found."));
    }
    DataSet &row = card.result();
    // Masked text, decrypted number and owners are copied out before close, because the same
    // statement object is given a new text below.
    const QString masked = row.field(0).asString();
    const QString number = session.DecryptField(row.field(1));
    const qint64 passengerNo = row.field(3).isNull() ? 0 : row.field(3).asLargeInt();
    // A profile's card names its owner itself, and parentRecNo is ignored. A traveler's card may
    // belong to several profiles, so the caller says which one; the query below then confirms that
    // the traveler is linked to it.
    const qint64 ownerNo = passengerNo == 0 ? row.field(2).asLargeInt() : parentRecNo;
    card.close();
    // The number is seen as part of its profile: one the traveler belongs to, read with the login's right on it.
    if (passengerNo != 0) {
        card.setSql(QStringLiteral("select 1 from ProfilePassenger where Profile_LinkNo=:ProfileNo and "
                                   "Passenger_LinkNo=:PassengerNo and Agency_LinkNo=:AGENCY_LINKNO"));
        setParam(card, ProfileCols::ProfileNo, ownerNo);
        setParam(card, PassengerCols::PassengerNo, passengerNo);
        const bool linked = finds(card);
        card.close();
        // Answers with the same text as a missing card, so the message does not tell the two cases
        // apart.
        if (!linked)
            throw Exception(QStringLiteral("Record Not Found."));
    }
    // Comes before the log entries and the return, so a login without the right on the owning
    // profile gets an exception and no number.
    ProfileReadRight::require(session, ownerNo);
    // Who saw which number, from the profile's, the card's and the traveler's side.
    const QString action = QStringLiteral("View Encrypted Field");
    const QString field = QStringLiteral("CC No");
    // The log receives the masked number only. The traveler's entry is added just for a traveler's
    // card, which makes three entries instead of two.
    session.LogMsg(QStringLiteral("PROFILE"), action, ownerNo, {}, field, masked, {});
    session.LogMsg(QStringLiteral("CC"), action, recNo, {}, field, masked, {});
    if (passengerNo != 0)
        session.LogMsg(QStringLiteral("PASSENGER"), action, passengerNo, {}, field, masked, {});
    return number;
}

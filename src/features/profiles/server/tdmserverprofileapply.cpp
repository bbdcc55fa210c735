// Applying a changed profile record: the write rules of each nested dataset.

#include "features/profiles/server/tdmserverprofile.h"

#include "features/profiles/server/profileapplyrows.h"
#include "features/profiles/server/profileapplyrules.h"
#include "features/profiles/server/profileapplystatements.h"
#include "features/profiles/server/profileserverdelete.h"

#include "data/cardnumbers.h"
#include "data/dataset/fielddefs.h"
#include "data/firebird/evelordatabaseexception.h"
#include "data/json/deltaroutines.h"
#include "data/tbasedatabasedatamodule.h"
#include "data/textroutines.h"
#include "data/userpermissions.h"
#include "features/profiles/model/profilescolumns.h"
#include "features/profiles/model/profilestables.h"
#include "features/profiles/server/profilerecordcolumns.h"
#include "features/profiles/server/profilewebpassword.h"
#include "features/reference/model/referencecolumns.h"
#include "features/settings/model/settingscolumns.h"
#include "server/encipheredparam.h"
#include "server/loadedrowcheck.h"

#include <QDateTime>
#include <QHash>

#include <exception>
#include <mutex>
#include <utility>

using namespace ProfileApplyRules;

// ---------------------------------------------------------------------------
// One apply

void TdmServerProfile::BeforeApplyUpdates()
{
    // The base class resets first, then the fields below drop what an earlier apply on the same
    // module left behind. Each of them is trusted by a later step without being worked out again,
    // so a leftover value would decide something in the wrong save.
    TdmBaseDSUpdateProvider::BeforeApplyUpdates();
    // checkWriteRight returns at once while this is true, so it has to be false here or the next
    // save would run on the rights answer of the previous profile.
    m_rightChecked = false;
    // Key and failure belong together: refuseChangedMeanwhile raises the kept failure when the key
    // matches. Clearing both makes a second save of the same profile take the row afresh instead
    // of repeating an old conflict or relying on a lock that has ended.
    m_claimedProfile = QVariant();
    m_claimFailure = nullptr;
    // The set holds keys for one apply only; entries kept from the last save would make its
    // preferred vendors look already written in this one.
    m_prefVendorsWritten.clear();
    // Zero means not known yet: checkWriteRight then fills it from the top row of the delta.
    fProviderRecNo = 0;
}

namespace {

// The back office has its own profile levels; every other program a session
// may run under is held to this program's rights, so no app type goes unchecked.
// `storedType` is the rights code of the row as the database holds it (empty for a new profile).
bool mayWriteProfile(TBaseDatabaseDataModule &session, const DataSet &top, const QString &storedType)
{
    // This branch ignores `storedType` and the row's own type, because the back office level
    // applies to all profile types alike.
    if (session.AppType() == LoginProgram::BackOffice) {
        // Levels 1, 2 and 4 write profiles.
        const int level = session.VQZUserPermissions().ProfilePermissions();
        return level == 1 || level == 2 || level == 4;
    }
    const TKSUserPermissions &rights = session.KSUserPermissions();
    const Field &type = top.fieldByName(ProfileCols::ProfileType_LinkCode);
    const Field *provider = top.findField(ProfileCols::ServiceProviderOnly);
    // The rights type comes from two columns, the type code and the service-provider flag, taken
    // as the save would leave them. A delta without the flag column counts as an empty flag.
    const QString current = TKSUserPermissions::ProfileRightsType(
        ParameterBinder::deltaValue(type).toString(),
        provider ? ParameterBinder::deltaValue(*provider).toString() : QString());
    // Both the type being written and the type already stored must be open to the user. With write
    // right on type A only, changing a stored B profile to A fails on the second test, and
    // changing A to B fails on the first. An empty stored type drops the second test.
    return rights.CheckProfilePermission(current, TSecAccessType::atWrite)
           && (storedType.isEmpty() || rights.CheckProfilePermission(storedType, TSecAccessType::atWrite));
}

} // namespace

// Runs ahead of each row's write but does its work once per apply, on whichever row comes first.
// That may be a nested row, so the profile it belongs to is looked up from there.
void TdmServerProfile::checkWriteRight(DataSet &delta)
{
    if (m_rightChecked)
        return;
    // Climbs from the current row to the one without a parent, which is the profile row. A card of
    // a traveler takes two steps: card to traveler, traveler to profile.
    DataSet *top = &delta;
    while (DataSet *parent = parentRow(*top))
        top = parent;
    // A key that is already set is left alone; otherwise the top row supplies it, and the deletion
    // check below relies on it.
    if (fProviderRecNo == 0)
        fProviderRecNo = effectiveKey(*top, GetPrimaryKeyFields());
    TBaseDatabaseDataModule &session = GetDatabaseDM();
    // Removing the profile is judged by the deletion rules instead of the write right. The profile
    // row's status decides this, so a deleted nested row under a kept profile still goes through
    // the write check.
    if (top->updateStatus() == UpdateStatus::Deleted) {
        m_delete->checkProfileDeletable(fProviderRecNo);
    } else if (!mayWriteProfile(session, *top, storedRightsType(*top))) {
        throw EInsertUpdatePermissionException::forRecords(QStringLiteral("profiles"));
    }
    // Set only after the check has passed; a refusal leaves by exception and the flag stays false.
    m_rightChecked = true;
}

// Answers an empty string for a new profile. For a changed one it uses the claim, which locks the
// row and returns its type in one statement. An unchanged or deleted profile row, or a claim that
// failed, falls through to the plain read below, so the rights can still be judged before any
// conflict is reported.
QString TdmServerProfile::storedRightsType(const DataSet &top)
{
    // The stored row, not the type the workstation says it loaded, decides which rights guard it.
    if (top.updateStatus() == UpdateStatus::Inserted)
        return {};
    // The row the save takes anyway tells its type.
    if (QString type; top.updateStatus() == UpdateStatus::Modified && claimProfile(top, type))
        return type;
    ServerQuery &read = m_statements->statementFor(QStringLiteral("StoredTypeQuery"),
                                     QStringLiteral("select PROFILETYPE_LINKCODE, SERVICEPROVIDERONLY from PROFILE "
                                                    "where PROFILENO=:PROFILENO and AGENCY_LINKNO=:AGENCY_LINKNO"));
    Param &key = read.paramByName(ProfileCols::ProfileNo);
    key.setDataType(ftLargeint);
    // The key as loaded is used, since that is the one the stored row is found by.
    key.setValue(loadedValue(top.fieldByName(GetPrimaryKeyFields())));
    // Limits the read to the session's agency, as the claim and the stamping statement also do.
    Binder().bindAgency(read.params());
    read.open(GetDatabaseDM());
    const QString type = read.eof() ? QString()
                                    : TKSUserPermissions::ProfileRightsType(read.result().field(0).asString(),
                                                                            read.result().field(1).asString());
    read.close();
    return type;
}

// Routes each changed row by the name of its nested dataset, after the rights check. The simple
// tables are written here through their prepared statements; those with rules of their own go to
// m_rows.
void TdmServerProfile::BeforeUpdateRecordHook(DataSet &sourceDS, DataSet &deltaDS, bool &applied,
                                              UpdateKind updateKind)
{
    TdmBaseDSUpdateProvider::BeforeUpdateRecordHook(sourceDS, deltaDS, applied, updateKind);
    checkWriteRight(deltaDS);
    const QString name = nestedName(deltaDS);
    // The rows of a traveler who leaves the profile stay with the traveler (or go with it).
    if (updateKind == UpdateKind::Delete && name.startsWith(QStringLiteral("Passenger"), Qt::CaseInsensitive)
        && name.compare(QStringLiteral("PassengerQuery"), Qt::CaseInsensitive) != 0) {
        // Covers the datasets below a traveler, such as PassengerCardQuery or PassengerCommQuery,
        // but not PassengerQuery itself. Only deletions under a deleted traveler are skipped;
        // deleting one card of a traveler who stays is written as usual.
        if (const DataSet *traveler = parentRow(deltaDS); traveler && traveler->updateStatus() == UpdateStatus::Deleted)
            return;
    }

    // The profile row is the top level and has no nested name.
    if (name.isEmpty()) {
        m_rows->applyProfileRow(deltaDS, updateKind);
    } else if (name == u"PassengerQuery") {
        m_rows->applyTravelerRow(deltaDS, updateKind);
    } else if (name == u"CardQuery" || name == u"PassengerCardQuery") {
        // The two card datasets share one method; the last argument tells it whether the owner is
        // a traveler or the profile.
        m_rows->applyCardRow(deltaDS, updateKind, name == u"PassengerCardQuery");
    } else if (name == u"CommQuery" || name == u"PassengerCommQuery") {
        m_rows->applyCommRow(deltaDS, updateKind, name == u"PassengerCommQuery");
    } else if (name == u"MarketingQuery") {
        // The key is assigned before the write because the insert binds it from the row. Changed
        // and deleted rows keep the key they were loaded with.
        if (updateKind == UpdateKind::Insert)
            m_statements->assignKey(deltaDS, ProfilesTables::Marketing);
        m_statements->writeGeneric(deltaDS, updateKind, m_statements->statements(name));
    } else if (name == u"AgentQuery") {
        if (updateKind == UpdateKind::Insert)
            m_statements->assignKey(deltaDS, ProfilesTables::ClientAgent);
        m_statements->writeGeneric(deltaDS, updateKind, m_statements->statements(name));
    } else if (name == u"TravelCategoryQuery") {
        const Statements &target = m_statements->statements(name);
        // Clears a stored row with the same key before the insert, so ticking a category that is
        // already stored replaces it instead of failing on a duplicate key. The number of rows
        // removed is not tested: zero is the normal case for a category not stored before.
        if (updateKind == UpdateKind::Insert) {
            Binder().bindDeltaFields(target.remove->params(), deltaDS, target.keyFields);
            ExecuteWrite(*target.remove, SecretParams);
        }
        // A modified row writes nothing. An insert reaches this after the removal above, a delete
        // comes here directly.
        if (updateKind != UpdateKind::Modify)
            m_statements->writeGeneric(deltaDS, updateKind, target);
    } else if (name == u"AgentRateQuery") {
        // Deleted rate rows are passed over without a statement.
        if (updateKind != UpdateKind::Delete)
            m_statements->writeGeneric(deltaDS, updateKind, m_statements->statements(name));
    } else if (name == u"AttachmentQuery") {
        m_rows->applyAttachmentRow(deltaDS, updateKind);
    } else if (name == u"AddressQuery") {
        if (updateKind == UpdateKind::Insert) {
            qint64 key = 0;
            // The address key is handed over together with Address_LinkNo, the column by which the
            // address instance rows refer to their address.
            AssignNewKey(deltaDS, AddressCols::AddressNo, AddrInstanceCols::Address_LinkNo, key,
                ProfilesTables::Address.generatorName());
        }
        m_statements->writeGeneric(deltaDS, updateKind, m_statements->statements(name));
    } else if (name == u"AddressInstanceQuery") {
        m_rows->applyAddressInstanceRow(deltaDS, updateKind);
    } else if (name == u"ProfileMarketingQuery") {
        m_rows->applyProfileMarketingRow(deltaDS, updateKind);
    } else if (name == u"ItinInvRemarksQuery") {
        if (updateKind == UpdateKind::Insert) {
            qint64 key = 0;
            // Follows the address pattern: the remark's key goes with the link column of its
            // instance rows.
            AssignNewKey(deltaDS, ItinInvRemarksCols::ItinInvRemarksNo, ItinInvRemInstanceCols::ITININVREMARKS_LINKNO,
                key, SettingsTables::ItinInvRemarks.generatorName());
        }
        m_statements->writeGeneric(deltaDS, updateKind, m_statements->statements(name));
    } else if (name == u"ItinInvRemInstanceQuery" || name == u"VendorTidewireQuery") {
        // No key is generated for these two; their rows are written with the key values they
        // carry.
        m_statements->writeGeneric(deltaDS, updateKind, m_statements->statements(name));
    } else if (name == u"PassengerPrefVendorQuery") {
        m_rows->applyPrefVendorRow(deltaDS, updateKind);
    } else if (name == u"PassengerPNREntryQuery") {
        if (updateKind == UpdateKind::Insert) {
            m_statements->assignKey(deltaDS, SettingsTables::PNREntry);
            // The query looks for the entry's number within the agency. If it is there the row is
            // updated, otherwise it is inserted, so an entry sent as new that is already stored
            // does not end in a duplicate key.
            m_statements->insertOrUpdate(deltaDS, m_statements->statements(name),
                           QStringLiteral("select 1 from PNRENTRY where ENTRYNO=:EntryNo and "
                                          "AGENCY_LINKNO=:AGENCY_LINKNO"));
        } else {
            m_statements->writeGeneric(deltaDS, updateKind, m_statements->statements(name));
        }
    } else if (name == u"ProfilePNREntryQuery") {
        // The profile's own entries are inserted without the stored-row test used for travelers'
        // entries.
        if (updateKind == UpdateKind::Insert)
            m_statements->assignKey(deltaDS, SettingsTables::PNREntry);
        m_statements->writeGeneric(deltaDS, updateKind, m_statements->statements(name));
    } else if (name == u"ProfileSpecialDateQuery") {
        if (updateKind == UpdateKind::Insert)
            m_statements->assignKey(deltaDS, ProfilesTables::SpecialDate);
        m_statements->writeGeneric(deltaDS, updateKind, m_statements->statements(name));
    } else if (name == u"ProfMoreFieldQuery") {
        if (updateKind == UpdateKind::Insert)
            m_statements->assignKey(deltaDS, ProfilesTables::ProfMoreField);
        m_statements->writeGeneric(deltaDS, updateKind, m_statements->statements(name));
    } else if (name == u"ProfProvLinkQuery") {
        if (updateKind == UpdateKind::Insert) {
            // The link consists of the two numbers alone, so there is nothing to update and a
            // modified row writes nothing.
            Binder().bindDeltaFields(m_insertProfProvLink.params(), deltaDS,
                                     QStringLiteral("Profile_LinkNo,Provider_LinkNo"));
            ExecuteWrite(m_insertProfProvLink, SecretParams);
        } else if (updateKind == UpdateKind::Delete) {
            // The old values identify the link as it was loaded. When no row matches, it is
            // already gone, and the exception stops the save.
            Binder().bindOldValues(m_deleteProfProvLink.params(), deltaDS);
            if (ExecuteWrite(m_deleteProfProvLink, SecretParams) < 1)
                throw Exception(RecordNotFound);
        }
    } else {
        // A dataset without a branch stops the save, so its changes cannot be lost silently. A
        // nested dataset added to the record needs a branch here.
        throw Exception(QStringLiteral("Delta Not Processed: ") + name);
    }
}

// ---------------------------------------------------------------------------
// The profile row

void TdmServerProfile::refuseRestrictedChanges(DataSet &delta, UpdateKind updateKind)
{
    TBaseDatabaseDataModule &session = GetDatabaseDM();
    // None of the restrictions below apply to the back office.
    if (session.AppType() == LoginProgram::BackOffice)
        return;
    // What the profile window does not let this login change is not taken from any other path either.
    const TKSUserPermissions &rights = session.KSUserPermissions();
    bool refused = false;
    if (updateKind == UpdateKind::Insert) {
        // A new profile starts active, and its creation stamps are the server's (stampProfileRow), unless
        // the login may say otherwise: a creation date or another creator sent by a login that may not is
        // refused rather than taken.
        const auto value = [&delta](ColumnName column) { return ParameterBinder::deltaValue(delta, column); };
        const QString createdBy = value(ProfileCols::CreateBy).toString().trimmed();
        // A new row may name its own creator: the comparison ignores case and uses the first 20
        // characters of the user name, so a 25-character login matches its shortened form. An
        // empty creator and a null creation date pass too, as does any status other than "N".
        refused = (rights.DisableProfileStatus() && value(ProfileCols::IsActive).toString() == u"N")
                  || (rights.DisableChangeProfCreateDateCreateUser()
                      && (!value(ProfileCols::CreationDate).isNull()
                          || (!createdBy.isEmpty()
                              && createdBy.compare(session.AppUserName().left(20), Qt::CaseInsensitive) != 0)));
    } else {
        const auto changed = [&delta](ColumnName column) { return DeltaFieldChanged(delta, column); };
        // Each restriction guards its own columns and one hit is enough. The primary agent is
        // tested in this branch only, so a login under that restriction can still choose the agent
        // on a new profile.
        refused = (rights.DisableProfileStatus() && changed(ProfileCols::IsActive))
                  || (rights.DisableChangePrimAgentOnExistingProfs() && changed(ProfileCols::PrimaryAgent_LinkNo))
                  || (rights.DisableChangeProfCreateDateCreateUser()
                      && (changed(ProfileCols::CreationDate) || changed(ProfileCols::CreateBy)));
    }
    if (refused)
        throw EInsertUpdatePermissionException::forRecords(QStringLiteral("profiles"));
}

void TdmServerProfile::stampProfileRow(DataSet &delta, UpdateKind updateKind)
{
    // Only a login that may change the creation stamps keeps the ones its user typed.
    TBaseDatabaseDataModule &session = GetDatabaseDM();
    // Uses the same right as refuseRestrictedChanges, so a login whose typed creation stamps are
    // refused there also has them replaced here.
    const bool typedKept = session.AppType() == LoginProgram::BackOffice
                           || !session.KSUserPermissions().DisableChangeProfCreateDateCreateUser();
    StampDeclaredRow(delta, ProfilesTables::Profile, updateKind,
                     typedKept ? TypedCreation::Kept : TypedCreation::Replaced);
}

// Tests and stamps in a single update. The loaded stamp is part of the where clause, so the row
// count tells whether the profile was still as loaded, with no gap between test and write.
void TdmServerProfile::ApplyUnchangedTopRow(DataSet &delta)
{
    // Rows of the profile changed under an unchanged profile row: the profile is saved all the same, so it
    // takes the server's stamps, and only while its stamp is still the one loaded.
    const QDateTime now = LoadedRowCheck::stampNow();
    // Shortened to 20 characters, like the creator name in refuseRestrictedChanges.
    const QString user = GetDatabaseDM().AppUserName().left(20);
    ServerQuery &touch = m_statements->statementFor(
        QStringLiteral("StampUnchangedProfile"),
        QStringLiteral("update PROFILE set MODIFYDATETIME=:STAMP, MODIFYBY=:MODIFYBY where PROFILENO=:PROFILENO and "
                       "AGENCY_LINKNO=:AGENCY_LINKNO and ")
            + LoadedRowCheck::sameStamp(QStringLiteral("MODIFYDATETIME"), QStringLiteral("LOADED")));
    const auto bind = [&touch](const char *name, FieldType type, const QVariant &value) {
        Param &param = touch.paramByName(QLatin1String(name));
        param.setDataType(type);
        param.setValue(value);
    };
    bind("PROFILENO", ftLargeint, loadedValue(delta.fieldByName(GetPrimaryKeyFields())));
    bind("STAMP", ftDateTime, now);
    bind("MODIFYBY", ftString, user);
    const QVariant loaded = loadedValue(delta.fieldByName(StampColumns::ModifyDateTime));
    // A profile that carried no stamp when loaded is bound as null rather than as a converted,
    // invalid date.
    bind("LOADED", ftDateTime, loaded.isNull() ? QVariant() : QVariant(loaded.toDateTime()));
    Binder().bindAgency(touch.params());
    qint64 taken = 0;
    // A conflict raised by the database and an update that matches no row reach the user as the
    // same error with the same text.
    try {
        taken = ExecuteWrite(touch, SecretParams);
    } catch (const DatabaseLockConflictError &) {
        throw DatabaseLockConflictError(RecordNotFound);
    }
    // Zero rows means that the key, the agency or the stamp no longer matches, for example after a
    // save made at another workstation since the load.
    if (taken != 1)
        throw DatabaseLockConflictError(RecordNotFound);
    // Kept only once the update has succeeded, and with the very values written, so the
    // workstation's next save compares against the stamp the row now holds.
    KeepAppliedStamp(StampColumns::ModifyBy, user);
    KeepAppliedStamp(StampColumns::ModifyDateTime, now);
}

// Only prepares and binds the statement; claimProfile and refuseChangedMeanwhile run it. Setting
// MODIFYDATETIME to itself locks the row but leaves the stamp unchanged, so the test can be made
// before the real write. The returned type columns spare storedRightsType a second read.
ServerQuery &TdmServerProfile::boundClaim(const DataSet &delta)
{
    // Every save stamps the row, so a stamp other than the one loaded is a save made since that load;
    // writing over it would lose it without a word. The row is taken (locked) when the stamp is still
    // the loaded one, so no other save can come between this test and the writes.
    const QVariant loaded = delta.fieldByName(ProfileCols::ModifyDateTime).oldValue();
    ServerQuery &claim = m_statements->statementFor(
        QStringLiteral("ClaimProfileQuery"),
        QStringLiteral("update PROFILE set MODIFYDATETIME = MODIFYDATETIME where PROFILENO=:PROFILENO and "
                       "AGENCY_LINKNO=:AGENCY_LINKNO and ")
            + LoadedRowCheck::sameStamp(QStringLiteral("MODIFYDATETIME"), QStringLiteral("LOADED"))
            + QStringLiteral(" returning PROFILENO, PROFILETYPE_LINKCODE, SERVICEPROVIDERONLY"));
    Param &key = claim.paramByName(ProfileCols::ProfileNo);
    key.setDataType(ftLargeint);
    key.setValue(loadedValue(delta.fieldByName(GetPrimaryKeyFields())));
    Param &stamp = claim.paramByName(QStringLiteral("LOADED"));
    stamp.setDataType(ftDateTime);
    // A missing loaded stamp is bound as null, as in ApplyUnchangedTopRow.
    stamp.setValue(loaded.isValid() && !loaded.isNull() ? QVariant(loaded.toDateTime()) : QVariant());
    Binder().bindAgency(claim.params());
    return claim;
}

// Database failures are not raised from here but kept in m_claimFailure, and the answer is false.
// This lets a user without the right be told so first; the kept conflict comes up when the profile
// row is written.
bool TdmServerProfile::claimProfile(const DataSet &top, QString &storedType)
{
    ServerQuery &claim = boundClaim(top);
    // Noted before the statement runs, so a failed attempt counts as tried and is not repeated
    // later.
    m_claimedProfile = claim.paramByName(ProfileCols::ProfileNo).value();
    LogQueryStart(claim);
    LogQueryParams(claim, SecretParams);
    try {
        // Opened as a query instead of going through ExecuteWrite, because the returned row is
        // needed here.
        claim.open(GetDatabaseDM());
    } catch (const DatabaseLockConflictError &) {
        // Another save holds the row or wrote it after this apply began.
        m_claimFailure = std::make_exception_ptr(DatabaseLockConflictError(RecordNotFound));
        return false;
    } catch (const EVelorDatabaseException &) {
        // Raised where the write takes the row, after the rights are known.
        m_claimFailure = std::current_exception();
        return false;
    }
    // The statement answers one row, of nulls when it took none.
    DataSet &row = claim.result();
    // Both an empty result and a row of nulls mean the profile was not taken; `storedType` then
    // stays as the caller passed it.
    const bool taken = !claim.eof() && !row.field(0).isNull();
    if (taken)
        storedType = TKSUserPermissions::ProfileRightsType(row.field(1).asString(), row.field(2).asString());
    else
        m_claimFailure = std::make_exception_ptr(DatabaseLockConflictError(RecordNotFound));
    // Closing the result does not release the row, which stays locked until the transaction ends.
    claim.close();
    return taken;
}

// Either reports the outcome of the earlier claim or makes the claim now. If profile 42 was tried
// during the rights check, its kept failure is raised here, or the method returns because the row
// is already held.
void TdmServerProfile::refuseChangedMeanwhile(DataSet &delta)
{
    if (m_claimedProfile.isValid() && m_claimedProfile == loadedValue(delta.fieldByName(GetPrimaryKeyFields()))) {
        if (m_claimFailure)
            std::rethrow_exception(m_claimFailure);
        return;
    }
    qint64 taken = 0;
    try {
        // Reached when the rights check made no claim for this key, since storedRightsType claims
        // only a modified profile row. The returned type is not needed here, so the row count is
        // enough.
        taken = ExecuteWrite(boundClaim(delta), SecretParams);
    } catch (const DatabaseLockConflictError &) {
        throw DatabaseLockConflictError(RecordNotFound);
    }
    if (taken != 1)
        throw DatabaseLockConflictError(RecordNotFound);
}

// ---------------------------------------------------------------------------
// Travelers

// ---------------------------------------------------------------------------
// Cards and communications

// ---------------------------------------------------------------------------
// Addresses, marketing codes, preferred vendors, attachments

QString TdmServerProfile::AnsweredKeyField(const QString &level) const
{
    // An empty level is the profile row, whose key the base class names.
    if (level.isEmpty())
        return TdmBaseDSUpdateProvider::AnsweredKeyField(level);
    // Answered by name, ahead of the search through the table rules.
    if (level.compare(QStringLiteral("PassengerQuery"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("PassengerNo");
    for (const TableRule &rule : TableRules) {
        if (level.compare(QLatin1String(rule.nestedField), Qt::CaseInsensitive) != 0)
            continue;
        QStringList keys;
        // The agency column is part of the key but the same for the whole session, so it is left
        // out of the count.
        for (const ColumnDecl *key : rule.table->keyColumns())
            if (key->columnName().compare(AgencyLinkNo, Qt::CaseInsensitive) != 0)
                keys << key->columnName();
        // Only a single remaining column can be answered: agency plus one number gives that
        // number's column, agency plus two link numbers gives an empty string.
        return keys.size() == 1 ? keys.first() : QString();
    }
    // A level that no table rule names has no key to answer.
    return {};
}

QStringList TdmServerProfile::UnansweredFields() const
{
    // The web password travels back as the marker a load shows (applyProfileRow).
    QStringList fields = SplitNameList(SecretParams);
    fields.removeAll(QStringLiteral("WebPassword"));
    return fields;
}





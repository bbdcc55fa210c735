// Applying a changed profile record: the write rules of each nested dataset.

#include "features/profiles/server/tdmserverprofile.h"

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

namespace AddrInstanceCols = ProfilesTables::AddrInstanceCols;
namespace AddressCols = ProfilesTables::AddressCols;
namespace AttachmentCols = ProfilesTables::AttachmentCols;
namespace AttachmentProfileCols = ProfilesTables::AttachmentProfileCols;
namespace CardCols = ProfilesTables::CardCols;
namespace CommunicationCols = ProfilesTables::CommunicationCols;
namespace ItinInvRemarksCols = SettingsTables::ItinInvRemarksCols;
namespace ItinInvRemInstanceCols = SettingsTables::ItinInvRemInstanceCols;
namespace PassengerCols = ProfilesTables::PassengerCols;
namespace ProfileCols = ProfilesTables::ProfileCols;
namespace ProfileMarketingCols = ProfilesTables::ProfileMarketingCols;
namespace ProfilePassengerCols = ProfilesTables::ProfilePassengerCols;

namespace {

const QString AgencyLinkNo = QStringLiteral("AGENCY_LINKNO");
const QString ProfileLink = QStringLiteral("Profile_LinkNo");
const QString PassengerLink = QStringLiteral("Passenger_LinkNo");
const QString RecordNotFound = QStringLiteral("Record not found or changed by another user");
// Parameters whose values never reach the log.
const QString SecretParams = QStringLiteral("NumberEncrypt,WebPassword,SecurityCode,BankAccountNoEncrypt");
// The profile row's change stamps, renewed when only its nested rows changed.
namespace StampColumns {
const QString ModifyBy = ProfileCols::ModifyBy;
const QString ModifyDateTime = ProfileCols::ModifyDateTime;
} // namespace StampColumns
constexpr qint64 CreditCardType = 0;
constexpr qint64 BankAccountType = 6;
/// The address type that several addresses of a profile may hold, each for its own months.
constexpr int SeasonalAddressType = 4;

// Fields of a changed row and the parameters they bind, pair by pair, for the statements that
// bind the same names on every row.
const QStringList TravelerLinkFields = {ProfileLink,
                                       PassengerCols::PassengerNo,
                                       ProfilePassengerCols::Dept,
                                       ProfilePassengerCols::Relationship,
                                       ProfilePassengerCols::IsPrimary,
                                       ProfilePassengerCols::SortNo};
const QStringList TravelerLinkParams = {ProfileLink,
                                       PassengerLink,
                                       QStringLiteral("Dept"),
                                       QStringLiteral("Relationship"),
                                       QStringLiteral("IsPrimary"),
                                       QStringLiteral("SortNo")};
const QStringList OtherPrimaryTravelerFields = {ProfileLink, PassengerCols::PassengerNo};
const QStringList OtherPrimaryTravelerParams = {QStringLiteral("PROFILE_LINKNO"),
                                                QStringLiteral("PASSENGER_LINKNO")};
const QStringList OtherPrimaryProfileCommNames = {ProfileLink, CommunicationCols::CommType_LinkNo,
                                                  CommunicationCols::CommNo};
const QStringList OtherPrimaryTravelerCommNames = {PassengerLink, CommunicationCols::CommType_LinkNo,
                                                   CommunicationCols::CommNo};

// Columns of PROFILE that the full-row update leaves alone: balances that payments change in place
// are written only when the client changed them and only while they still hold what it loaded; the
// web password is never loaded, so it is written only when the client sets a new one.
const QString GuardedProfileColumns = QStringLiteral("UnappliedBalance,CreditLimit");
const QString UnsentProfileColumns = ProfileCols::WebPassword;

// The traveler's own address fields (the row carries them as ADDR_<column>) that make an address not empty.
const QString TravelerAddressValueFields[] = {
    QStringLiteral("ADDR_Address1"), QStringLiteral("ADDR_Address2"),    QStringLiteral("ADDR_City"),
    QStringLiteral("ADDR_State"),    QStringLiteral("ADDR_Zip"),         QStringLiteral("ADDR_Country"),
    QStringLiteral("ADDR_AptSuite"), QStringLiteral("ADDR_Description"), QStringLiteral("ADDR_SPUniqueID")};

struct TableRule
{
    const char *nestedField;
    const TableDecl *table;
    const char *updateLeftOut; ///< columns the update leaves to the rules that write them apart
    bool insert;
    bool update;
    bool remove;
};

// The statements of each nested dataset (the profile row itself is the base's own).
constexpr TableRule TableRules[] = {
    {"MarketingQuery", &ProfilesTables::Marketing, "", true, true, true},
    {"CommQuery", &ProfilesTables::Communication, "", true, true, true},
    {"PassengerCommQuery", &ProfilesTables::Communication, "", true, true, true},
    {"AgentQuery", &ProfilesTables::ClientAgent, "", true, true, true},
    {"AddressQuery", &ProfilesTables::Address, "", true, true, true},
    {"TravelCategoryQuery", &ProfilesTables::ProfileTravelCategory, "", true, false, true},
    {"AgentRateQuery", &ProfilesTables::AgentRate, "", true, true, false},
    // Keyed by its address too: a profile may hold several seasonal addresses.
    {"AddressInstanceQuery", &ProfilesTables::AddrInstance, "", true, true, true},
    {"ProfileMarketingQuery", &ProfilesTables::ProfileMarketing, "", true, false, false},
    {"VendorTidewireQuery", &ProfilesTables::VendorTidewire, "", true, true, true},
    {"ProfMoreFieldQuery", &ProfilesTables::ProfMoreField, "", true, true, true},
    {"ProfileSpecialDateQuery", &ProfilesTables::SpecialDate, "", true, true, true},
    {"ProfilePNREntryQuery", &ProfilesTables::PNREntry, "", true, true, true},
    {"PassengerPNREntryQuery", &ProfilesTables::PNREntry, "", true, true, true},
    {"ItinInvRemarksQuery", &ProfilesTables::ItinInvRemarks, "", true, true, true},
    {"ItinInvRemInstanceQuery", &ProfilesTables::ItinInvRemInstance, "", true, true, true},
    // The update serves a stored row that arrives as inserted; the client itself never modifies one.
    {"PassengerPrefVendorQuery", &ProfilesTables::PrefVendor, "", true, true, true},
    // The number columns are rewritten by the card rules, never from a loaded (masked) row.
    {"CardQuery", &ProfilesTables::Card, "CCNumber,NumberEncrypt", true, true, true},
    {"PassengerCardQuery", &ProfilesTables::Card, "CCNumber,NumberEncrypt", true, true, true},
    // The file is written only when the client sends a new one: loads never carry it.
    {"AttachmentQuery", &ProfilesTables::Attachment, "Data", true, true, true},
};

/// The table's key columns as a comma list.
QString keyList(const TableDecl &table)
{
    QStringList keys;
    for (const ColumnDecl *key : table.keyColumns())
        keys << key->columnName();
    return keys.join(u',');
}

QString nestedName(const DataSet &delta)
{
    return delta.dataSetField() ? delta.dataSetField()->fieldName() : QString();
}

/// The row of the level above, or nullptr for the profile row.
DataSet *parentRow(const DataSet &delta)
{
    return delta.dataSetField() ? &delta.dataSetField()->dataSet() : nullptr;
}

qint64 effectiveKey(const DataSet &delta, const QString &field)
{
    return GetDeltaValueAsInteger(delta, field);
}

/// The key as the row was loaded (its current value for an inserted row).
QVariant loadedValue(const Field &field)
{
    return field.oldValue().isValid() ? field.oldValue() : field.value();
}

} // namespace

// ---------------------------------------------------------------------------
// Statements

void TdmServerProfile::prepareStatements()
{
    // A table whose row the record carries and writes whole takes TableStatements' statements; the
    // others leave out the synchronisation time and the columns the triggers keep, and are generated
    // over the columns the record carries.
    // The texts come from the declarations alone, so every module of the class shares one making of them.
    struct WriteTexts
    {
        QString insert, update, remove;
    };
    static std::mutex textsLock;
    static QHash<std::pair<const TableDecl *, QString>, WriteTexts> madeTexts;
    auto textsOf = [this](const TableDecl &table, const QString &updateLeftOut) {
        {
            std::lock_guard<std::mutex> guard(textsLock);
            const auto found = madeTexts.constFind({&table, updateLeftOut});
            if (found != madeTexts.cend())
                return *found;
        }
        const bool wholeRow = ProfileRecordColumns::writesWholeRow(table);
        const FieldDefs columns = ProfileRecordColumns::carried(table);
        WriteTexts texts;
        texts.insert = wholeRow ? TableStatements::insertStatement(table)
                                : BuildInsertSQL(columns, table.tableName(), true, {});
        texts.update = wholeRow && updateLeftOut.isEmpty()
            ? TableStatements::updateStatement(table)
            : BuildUpdateSQL(columns, table.tableName(), true, updateLeftOut, keyList(table));
        texts.remove = TableStatements::deleteStatement(table);
        std::lock_guard<std::mutex> guard(textsLock);
        madeTexts.insert({&table, updateLeftOut}, texts);
        return texts;
    };
    auto prepare = [&textsOf](const TableDecl &table, ServerQuery *insert, ServerQuery *update, ServerQuery *remove,
                              const QString &updateLeftOut) {
        const WriteTexts texts = textsOf(table, updateLeftOut);
        if (insert) {
            insert->setSql(texts.insert);
            insert->setWrites(table);
        }
        if (update) {
            update->setSql(texts.update);
            update->setWrites(table);
        }
        if (remove)
            remove->setSql(texts.remove);
    };

    // The profile row: every column but those written apart.
    prepare(ProfilesTables::Profile, &InsertQuery(), &UpdateQuery(), &DeleteQuery(),
            GuardedProfileColumns + u',' + UnsentProfileColumns);

    m_tables.clear();
    for (const TableRule &rule : TableRules) {
        const QString name = QString::fromLatin1(rule.nestedField);
        Statements target;
        target.table = rule.table->tableName();
        target.keyFields = keyList(*rule.table);
        if (rule.insert)
            target.insert = &CreateWriteQuery(QStringLiteral("Insert") + name);
        if (rule.update)
            target.update = &CreateWriteQuery(QStringLiteral("Update") + name);
        if (rule.remove)
            target.remove = &CreateWriteQuery(QStringLiteral("Delete") + name);
        prepare(*rule.table, target.insert, target.update, target.remove, QString::fromLatin1(rule.updateLeftOut));
        m_tables.emplace_back(name, target);
    }

    // The traveler's own row; its large text is written after the row.
    prepare(ProfilesTables::Passenger, &m_insertPassenger, &m_updatePassenger, &m_deletePassenger,
            PassengerCols::SpecialServices);
    prepare(ProfilesTables::ProfilePassenger, &m_insertProfilePassenger, &m_updateProfilePassenger,
            &m_deleteProfilePassenger, {});
    prepare(ProfilesTables::ProfileMarketing, &m_insertProfileMarketing, &m_updateProfileMarketing, nullptr, {});
    prepare(ProfilesTables::ProfProvLink, &m_insertProfProvLink, nullptr, &m_deleteProfProvLink, {});
    prepare(ProfilesTables::AttachmentProfile, &m_insertAttachmentProfile, nullptr, &m_deleteAttachmentProfile, {});

    // The statements below change some rows of a table, not one whole row.
    m_deleteAddrInstance2.setSql(statements(QStringLiteral("AddressInstanceQuery")).remove->sql());
    m_deleteAddrInstanceOfType.setSql(
        QStringLiteral("delete from ADDRINSTANCE where Profile_LinkNo=:Profile_LinkNo and "
                       "AddrType_LinkNo=:AddrType_LinkNo and AGENCY_LINKNO=:AGENCY_LINKNO"));

    m_updateProfPassIsPrimaryToN.setSql(
        QStringLiteral("UPDATE PROFILEPASSENGER SET ISPRIMARY='N' WHERE PROFILE_LINKNO=:PROFILE_LINKNO AND "
                       "ISPRIMARY<>'N' AND AGENCY_LINKNO=:AGENCY_LINKNO AND PASSENGER_LINKNO<>:PASSENGER_LINKNO"));
    m_updatePassCommIsPrimaryToN.setSql(
        QStringLiteral("UPDATE COMMUNICATION SET ISPRIMARY='N' WHERE PASSENGER_LINKNO=:PASSENGER_LINKNO AND "
                       "COMMTYPE_LINKNO=:COMMTYPE_LINKNO AND ISPRIMARY<>'N' AND AGENCY_LINKNO=:AGENCY_LINKNO AND "
                       "COMMNO<>:COMMNO"));
    m_updateProfCommIsPrimaryToN.setSql(
        QStringLiteral("UPDATE COMMUNICATION SET ISPRIMARY='N' WHERE PROFILE_LINKNO=:PROFILE_LINKNO AND "
                       "COMMTYPE_LINKNO=:COMMTYPE_LINKNO AND ISPRIMARY<>'N' AND AGENCY_LINKNO=:AGENCY_LINKNO AND "
                       "COMMNO<>:COMMNO"));
}

TdmServerProfile::Statements &TdmServerProfile::statements(const QString &nestedField)
{
    for (auto &[name, target] : m_tables) {
        if (name.compare(nestedField, Qt::CaseInsensitive) == 0)
            return target;
    }
    throw Exception(QStringLiteral("Delta Not Processed: ") + nestedField);
}

ServerQuery &TdmServerProfile::statementFor(const QString &name, const QString &sql)
{
    return QueryForText(name, sql, ServerQuery::TransactionKind::ReadWrite);
}

bool TdmServerProfile::rowExists(const QString &sql, const QStringList &paramNames, const QVariantList &values)
{
    ServerQuery &read = statementFor(QStringLiteral("ReadQuery"), sql);
    for (qsizetype i = 0; i < paramNames.size(); ++i) {
        Param &param = read.paramByName(paramNames.at(i));
        param.setDataType(ftLargeint);
        param.setValue(values.at(i));
    }
    Binder().bindAgency(read.params());
    read.open(GetDatabaseDM());
    const bool found = !read.eof();
    read.close();
    return found;
}

void TdmServerProfile::assignKey(DataSet &delta, const TableDecl &table)
{
    qint64 key = 0;
    AssignNewKey(delta, table.generatedKey().columnName(), {}, key, table.generatorName());
}

void TdmServerProfile::writeGeneric(DataSet &delta, UpdateKind updateKind, const Statements &target)
{
    ProcessDeltas(delta, updateKind, {}, true, target.keyFields, target.table, target.remove, target.update,
                  target.insert);
}

void TdmServerProfile::insertOrUpdate(DataSet &delta, const Statements &target, const QString &existsSql)
{
    // A row copied from a traveler that other profiles share arrives as new although it is stored.
    const QString key = target.keyFields;
    const qint64 value = effectiveKey(delta, key);
    if (value > 0 && rowExists(existsSql, {key}, {value})) {
        // An inserted row has no loaded key: the stored row is the one with the key it carries.
        ServerQuery &update = *target.update;
        Binder().bindDeltaExcept(update.params(), delta, key);
        ParameterBinder::bindField(delta.fieldByName(key), update.paramByName(key), fvtDeltaValue);
        const qint64 rows = ExecuteWrite(update, SecretParams);
        LogDebug(QStringLiteral("Rows Updated=") + QString::number(rows), 0);
        if (rows != 1)
            throw Exception(RecordNotFound);
        UpdateBlobColumns(delta, target.table, true, key);
        return;
    }
    writeGeneric(delta, UpdateKind::Insert, target);
}

// ---------------------------------------------------------------------------
// One apply

void TdmServerProfile::BeforeApplyUpdates()
{
    TdmBaseDSUpdateProvider::BeforeApplyUpdates();
    m_rightChecked = false;
    m_claimedProfile = QVariant();
    m_claimFailure = nullptr;
    m_prefVendorsWritten.clear();
    fProviderRecNo = 0;
}

namespace {

// The back office has its own profile levels; every other program a session
// may run under is held to this program's rights, so no app type goes unchecked.
// `storedType` is the rights code of the row as the database holds it (empty for a new profile).
bool mayWriteProfile(TBaseDatabaseDataModule &session, const DataSet &top, const QString &storedType)
{
    if (session.AppType() == LoginProgram::BackOffice) {
        // Levels 1, 2 and 4 write profiles.
        const int level = session.VQZUserPermissions().ProfilePermissions();
        return level == 1 || level == 2 || level == 4;
    }
    const TKSUserPermissions &rights = session.KSUserPermissions();
    const Field &type = top.fieldByName(ProfileCols::ProfileType_LinkCode);
    const Field *provider = top.findField(ProfileCols::ServiceProviderOnly);
    const QString current = TKSUserPermissions::ProfileRightsType(
        ParameterBinder::deltaValue(type).toString(),
        provider ? ParameterBinder::deltaValue(*provider).toString() : QString());
    return rights.CheckProfilePermission(current, TSecAccessType::atWrite)
           && (storedType.isEmpty() || rights.CheckProfilePermission(storedType, TSecAccessType::atWrite));
}

} // namespace

void TdmServerProfile::checkWriteRight(DataSet &delta)
{
    if (m_rightChecked)
        return;
    DataSet *top = &delta;
    while (DataSet *parent = parentRow(*top))
        top = parent;
    if (fProviderRecNo == 0)
        fProviderRecNo = effectiveKey(*top, GetPrimaryKeyFields());
    TBaseDatabaseDataModule &session = GetDatabaseDM();
    if (top->updateStatus() == UpdateStatus::Deleted) {
        checkProfileDeletable(fProviderRecNo);
    } else if (!mayWriteProfile(session, *top, storedRightsType(*top))) {
        throw EInsertUpdatePermissionException::forRecords(QStringLiteral("profiles"));
    }
    m_rightChecked = true;
}

QString TdmServerProfile::storedRightsType(const DataSet &top)
{
    // The stored row, not the type the workstation says it loaded, decides which rights guard it.
    if (top.updateStatus() == UpdateStatus::Inserted)
        return {};
    // The row the save takes anyway tells its type.
    if (QString type; top.updateStatus() == UpdateStatus::Modified && claimProfile(top, type))
        return type;
    ServerQuery &read = statementFor(QStringLiteral("StoredTypeQuery"),
                                     QStringLiteral("select PROFILETYPE_LINKCODE, SERVICEPROVIDERONLY from PROFILE "
                                                    "where PROFILENO=:PROFILENO and AGENCY_LINKNO=:AGENCY_LINKNO"));
    Param &key = read.paramByName(ProfileCols::ProfileNo);
    key.setDataType(ftLargeint);
    key.setValue(loadedValue(top.fieldByName(GetPrimaryKeyFields())));
    Binder().bindAgency(read.params());
    read.open(GetDatabaseDM());
    const QString type = read.eof() ? QString()
                                    : TKSUserPermissions::ProfileRightsType(read.result().field(0).asString(),
                                                                            read.result().field(1).asString());
    read.close();
    return type;
}

void TdmServerProfile::BeforeUpdateRecordHook(DataSet &sourceDS, DataSet &deltaDS, bool &applied,
                                              UpdateKind updateKind)
{
    TdmBaseDSUpdateProvider::BeforeUpdateRecordHook(sourceDS, deltaDS, applied, updateKind);
    checkWriteRight(deltaDS);
    const QString name = nestedName(deltaDS);
    // The rows of a traveler who leaves the profile stay with the traveler (or go with it).
    if (updateKind == UpdateKind::Delete && name.startsWith(QStringLiteral("Passenger"), Qt::CaseInsensitive)
        && name.compare(QStringLiteral("PassengerQuery"), Qt::CaseInsensitive) != 0) {
        if (const DataSet *traveler = parentRow(deltaDS); traveler && traveler->updateStatus() == UpdateStatus::Deleted)
            return;
    }

    if (name.isEmpty()) {
        applyProfileRow(deltaDS, updateKind);
    } else if (name == u"PassengerQuery") {
        applyTravelerRow(deltaDS, updateKind);
    } else if (name == u"CardQuery" || name == u"PassengerCardQuery") {
        applyCardRow(deltaDS, updateKind, name == u"PassengerCardQuery");
    } else if (name == u"CommQuery" || name == u"PassengerCommQuery") {
        applyCommRow(deltaDS, updateKind, name == u"PassengerCommQuery");
    } else if (name == u"MarketingQuery") {
        if (updateKind == UpdateKind::Insert)
            assignKey(deltaDS, ProfilesTables::Marketing);
        writeGeneric(deltaDS, updateKind, statements(name));
    } else if (name == u"AgentQuery") {
        if (updateKind == UpdateKind::Insert)
            assignKey(deltaDS, ProfilesTables::ClientAgent);
        writeGeneric(deltaDS, updateKind, statements(name));
    } else if (name == u"TravelCategoryQuery") {
        const Statements &target = statements(name);
        if (updateKind == UpdateKind::Insert) {
            Binder().bindDeltaFields(target.remove->params(), deltaDS, target.keyFields);
            ExecuteWrite(*target.remove, SecretParams);
        }
        if (updateKind != UpdateKind::Modify)
            writeGeneric(deltaDS, updateKind, target);
    } else if (name == u"AgentRateQuery") {
        if (updateKind != UpdateKind::Delete)
            writeGeneric(deltaDS, updateKind, statements(name));
    } else if (name == u"AttachmentQuery") {
        applyAttachmentRow(deltaDS, updateKind);
    } else if (name == u"AddressQuery") {
        if (updateKind == UpdateKind::Insert) {
            qint64 key = 0;
            AssignNewKey(deltaDS, AddressCols::AddressNo, AddrInstanceCols::Address_LinkNo, key,
                ProfilesTables::Address.generatorName());
        }
        writeGeneric(deltaDS, updateKind, statements(name));
    } else if (name == u"AddressInstanceQuery") {
        applyAddressInstanceRow(deltaDS, updateKind);
    } else if (name == u"ProfileMarketingQuery") {
        applyProfileMarketingRow(deltaDS, updateKind);
    } else if (name == u"ItinInvRemarksQuery") {
        if (updateKind == UpdateKind::Insert) {
            qint64 key = 0;
            AssignNewKey(deltaDS, ItinInvRemarksCols::ItinInvRemarksNo, ItinInvRemInstanceCols::ITININVREMARKS_LINKNO,
                key, SettingsTables::ItinInvRemarks.generatorName());
        }
        writeGeneric(deltaDS, updateKind, statements(name));
    } else if (name == u"ItinInvRemInstanceQuery" || name == u"VendorTidewireQuery") {
        writeGeneric(deltaDS, updateKind, statements(name));
    } else if (name == u"PassengerPrefVendorQuery") {
        applyPrefVendorRow(deltaDS, updateKind);
    } else if (name == u"PassengerPNREntryQuery") {
        if (updateKind == UpdateKind::Insert) {
            assignKey(deltaDS, SettingsTables::PNREntry);
            insertOrUpdate(deltaDS, statements(name),
                           QStringLiteral("select 1 from PNRENTRY where ENTRYNO=:EntryNo and "
                                          "AGENCY_LINKNO=:AGENCY_LINKNO"));
        } else {
            writeGeneric(deltaDS, updateKind, statements(name));
        }
    } else if (name == u"ProfilePNREntryQuery") {
        if (updateKind == UpdateKind::Insert)
            assignKey(deltaDS, SettingsTables::PNREntry);
        writeGeneric(deltaDS, updateKind, statements(name));
    } else if (name == u"ProfileSpecialDateQuery") {
        if (updateKind == UpdateKind::Insert)
            assignKey(deltaDS, ProfilesTables::SpecialDate);
        writeGeneric(deltaDS, updateKind, statements(name));
    } else if (name == u"ProfMoreFieldQuery") {
        if (updateKind == UpdateKind::Insert)
            assignKey(deltaDS, ProfilesTables::ProfMoreField);
        writeGeneric(deltaDS, updateKind, statements(name));
    } else if (name == u"ProfProvLinkQuery") {
        if (updateKind == UpdateKind::Insert) {
            Binder().bindDeltaFields(m_insertProfProvLink.params(), deltaDS,
                                     QStringLiteral("Profile_LinkNo,Provider_LinkNo"));
            ExecuteWrite(m_insertProfProvLink, SecretParams);
        } else if (updateKind == UpdateKind::Delete) {
            Binder().bindOldValues(m_deleteProfProvLink.params(), deltaDS);
            if (ExecuteWrite(m_deleteProfProvLink, SecretParams) < 1)
                throw Exception(RecordNotFound);
        }
    } else {
        throw Exception(QStringLiteral("Delta Not Processed: ") + name);
    }
}

// ---------------------------------------------------------------------------
// The profile row

void TdmServerProfile::refuseRestrictedChanges(DataSet &delta, UpdateKind updateKind)
{
    TBaseDatabaseDataModule &session = GetDatabaseDM();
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
        refused = (rights.DisableProfileStatus() && value(ProfileCols::IsActive).toString() == u"N")
                  || (rights.DisableChangeProfCreateDateCreateUser()
                      && (!value(ProfileCols::CreationDate).isNull()
                          || (!createdBy.isEmpty()
                              && createdBy.compare(session.AppUserName().left(20), Qt::CaseInsensitive) != 0)));
    } else {
        const auto changed = [&delta](ColumnName column) { return DeltaFieldChanged(delta, column); };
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
    const bool typedKept = session.AppType() == LoginProgram::BackOffice
                           || !session.KSUserPermissions().DisableChangeProfCreateDateCreateUser();
    StampDeclaredRow(delta, ProfilesTables::Profile, updateKind,
                     typedKept ? TypedCreation::Kept : TypedCreation::Replaced);
}

void TdmServerProfile::ApplyUnchangedTopRow(DataSet &delta)
{
    // Rows of the profile changed under an unchanged profile row: the profile is saved all the same, so it
    // takes the server's stamps, and only while its stamp is still the one loaded.
    const QDateTime now = LoadedRowCheck::stampNow();
    const QString user = GetDatabaseDM().AppUserName().left(20);
    ServerQuery &touch = statementFor(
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
    bind("LOADED", ftDateTime, loaded.isNull() ? QVariant() : QVariant(loaded.toDateTime()));
    Binder().bindAgency(touch.params());
    qint64 taken = 0;
    try {
        taken = ExecuteWrite(touch, SecretParams);
    } catch (const DatabaseLockConflictError &) {
        throw DatabaseLockConflictError(RecordNotFound);
    }
    if (taken != 1)
        throw DatabaseLockConflictError(RecordNotFound);
    KeepAppliedStamp(StampColumns::ModifyBy, user);
    KeepAppliedStamp(StampColumns::ModifyDateTime, now);
}

ServerQuery &TdmServerProfile::boundClaim(const DataSet &delta)
{
    // Every save stamps the row, so a stamp other than the one loaded is a save made since that load;
    // writing over it would lose it without a word. The row is taken (locked) when the stamp is still
    // the loaded one, so no other save can come between this test and the writes.
    const QVariant loaded = delta.fieldByName(ProfileCols::ModifyDateTime).oldValue();
    ServerQuery &claim = statementFor(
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
    stamp.setValue(loaded.isValid() && !loaded.isNull() ? QVariant(loaded.toDateTime()) : QVariant());
    Binder().bindAgency(claim.params());
    return claim;
}

bool TdmServerProfile::claimProfile(const DataSet &top, QString &storedType)
{
    ServerQuery &claim = boundClaim(top);
    m_claimedProfile = claim.paramByName(ProfileCols::ProfileNo).value();
    LogQueryStart(claim);
    LogQueryParams(claim, SecretParams);
    try {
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
    const bool taken = !claim.eof() && !row.field(0).isNull();
    if (taken)
        storedType = TKSUserPermissions::ProfileRightsType(row.field(1).asString(), row.field(2).asString());
    else
        m_claimFailure = std::make_exception_ptr(DatabaseLockConflictError(RecordNotFound));
    claim.close();
    return taken;
}

void TdmServerProfile::refuseChangedMeanwhile(DataSet &delta)
{
    if (m_claimedProfile.isValid() && m_claimedProfile == loadedValue(delta.fieldByName(GetPrimaryKeyFields()))) {
        if (m_claimFailure)
            std::rethrow_exception(m_claimFailure);
        return;
    }
    qint64 taken = 0;
    try {
        taken = ExecuteWrite(boundClaim(delta), SecretParams);
    } catch (const DatabaseLockConflictError &) {
        throw DatabaseLockConflictError(RecordNotFound);
    }
    if (taken != 1)
        throw DatabaseLockConflictError(RecordNotFound);
}

void TdmServerProfile::applyProfileRow(DataSet &delta, UpdateKind updateKind)
{
    qint64 key = 0;
    if (AssignNewKey(delta, GetPrimaryKeyFields(), {}, key, GetGeneratorName())) {
        fProviderRecNo = key;
        // New rows of the record take the profile's key; a traveler's own rows keep theirs.
        for (int i = 0; i < delta.fieldCount(); ++i) {
            Field &field = delta.field(i);
            if (field.dataType() != ftDataSet || !delta.mayHaveNestedRows(field))
                continue;
            DataSet nested;
            nested.setDataSetField(&field);
            if (field.fieldName() == u"AgentQuery")
                ReplaceInsertedKeys(nested, ProfilesTables::ClientAgentCols::Client_LinkNo, false, key);
            else
                ReplaceInsertedKeys(nested, ProfileLink, field.fieldName() != u"PassengerQuery", key);
        }
    }

    if (updateKind != UpdateKind::Delete)
        refuseRestrictedChanges(delta, updateKind);
    if (updateKind == UpdateKind::Modify)
        refuseChangedMeanwhile(delta);
    if (updateKind != UpdateKind::Delete) {
        TBaseDatabaseDataModule &session = GetDatabaseDM();
        delta.edit();
        stampProfileRow(delta, updateKind);
        // The web password is stored only enciphered; a load says no more than that one is set.
        Field &webPassword = delta.fieldByName(ProfileCols::WebPassword);
        if ((updateKind == UpdateKind::Insert || DeltaFieldChanged(delta, ProfileCols::WebPassword))
            && !webPassword.isNull())
            webPassword.setAsString(ProfileWebPassword::encipher(webPassword.asString(), session.CipherKey128()));
        // The account number travels masked; the full number is kept only enciphered.
        Field &account = delta.fieldByName(ProfileCols::BankAccountNo);
        const QString number = account.asString();
        if ((updateKind == UpdateKind::Insert || DeltaFieldChanged(delta, ProfileCols::BankAccountNo))
            && !number.isEmpty() && !IsMaskedCardNumber(number)) {
            session.EncryptField(number, delta.fieldByName(ProfileCols::BankAccountNoEncrypt));
            account.setAsString(session.MaskNo(number, false));
        }
        delta.post();
    }

    if (updateKind == UpdateKind::Modify) {
        updateProfileRow(delta);
    } else if (updateKind == UpdateKind::Insert) {
        // Written here rather than generically so that the web password stays out of the log.
        Binder().bindAllFields(InsertQuery().params(), delta);
        ExecuteWrite(InsertQuery(), SecretParams);
    } else {
        ProcessDeltas(delta, updateKind, {}, true, GetPrimaryKeyFields(), GetTableName(), &DeleteQuery(), nullptr,
                      nullptr);
        return;
    }
    // The client's row shows what a load shows: that a web password is set, never the password.
    Field &webPassword = delta.fieldByName(ProfileCols::WebPassword);
    if (!webPassword.isNull()
        && (updateKind == UpdateKind::Insert || DeltaFieldChanged(delta, ProfileCols::WebPassword))) {
        delta.edit();
        webPassword.setAsString(ProfileWebPassword::SetMarker);
        delta.post();
    }
}

void TdmServerProfile::updateProfileRow(DataSet &delta)
{
    ProcessDeltas(delta, UpdateKind::Modify, {}, true, GetPrimaryKeyFields(), GetTableName(), nullptr, &UpdateQuery(),
                  nullptr);
    const QVariant profileNo = loadedValue(delta.fieldByName(GetPrimaryKeyFields()));
    auto bindKey = [&](ServerQuery &query) {
        Param &param = query.paramByName(ProfileCols::ProfileNo);
        param.setDataType(ftLargeint);
        param.setValue(profileNo);
    };
    for (const QString &column : SplitNameList(GuardedProfileColumns)) {
        if (!DeltaFieldChanged(delta, column))
            continue;
        const Field &field = delta.fieldByName(column);
        ServerQuery &update = statementFor(
            QStringLiteral("UpdateGuardedColumn"),
            QStringLiteral("update PROFILE set %1=:NEWVALUE where PROFILENO=:PROFILENO and "
                           "AGENCY_LINKNO=:AGENCY_LINKNO and %1 is not distinct from :OLDVALUE")
                .arg(column.toUpper()));
        bindKey(update);
        ParameterBinder::bindField(field, update.paramByName(ReferenceTables::ChangeLogCols::NEWVALUE), fvtNewValue);
        ParameterBinder::bindField(field, update.paramByName(ReferenceTables::ChangeLogCols::OLDVALUE), fvtOldValue);
        if (ExecuteWrite(update, SecretParams) != 1)
            throw Exception(column + QStringLiteral(": ") + RecordNotFound);
    }
    for (const QString &column : SplitNameList(UnsentProfileColumns)) {
        if (!DeltaFieldChanged(delta, column))
            continue;
        ServerQuery &update = statementFor(QStringLiteral("UpdateGuardedColumn"),
                                           QStringLiteral("update PROFILE set %1=:%1 where PROFILENO=:PROFILENO and "
                                                          "AGENCY_LINKNO=:AGENCY_LINKNO")
                                               .arg(column.toUpper()));
        bindKey(update);
        ParameterBinder::bindField(delta.fieldByName(column), update.paramByName(column), fvtNewValue);
        ExecuteWrite(update, SecretParams);
    }
}

// ---------------------------------------------------------------------------
// Travelers

void TdmServerProfile::applyTravelerRow(DataSet &delta, UpdateKind updateKind)
{
    if (updateKind == UpdateKind::Delete) {
        unlinkTraveler(delta);
        return;
    }
    const QString travelerKey = PassengerCols::PassengerNo;
    if (updateKind == UpdateKind::Insert) {
        qint64 key = 0;
        AssignNewKey(delta, travelerKey, PassengerLink, key, ProfilesTables::Passenger.generatorName());
    }
    if (updateKind == UpdateKind::Modify)
        RequireRowAsLoaded(delta, m_updatePassenger, QStringLiteral("PASSENGER"), travelerKey);
    writeTravelerAddress(delta);

    const qint64 passengerNo = effectiveKey(delta, travelerKey);
    const bool stored = updateKind == UpdateKind::Modify
        || rowExists(QStringLiteral("select 1 from PASSENGER where PASSENGERNO=:PassengerNo and "
                                    "AGENCY_LINKNO=:AGENCY_LINKNO"),
                     {travelerKey}, {passengerNo});
    if (stored) {
        // An existing traveler linked to one more profile is updated from the row.
        Binder().bindDeltaExcept(m_updatePassenger.params(), delta, travelerKey);
        ParameterBinder::bindField(delta.fieldByName(travelerKey), m_updatePassenger.paramByName(travelerKey),
                                   updateKind == UpdateKind::Modify ? fvtOldValue : fvtValue);
        const qint64 rows = ExecuteWrite(m_updatePassenger, SecretParams);
        LogDebug(QStringLiteral("Rows Updated=") + QString::number(rows), 0);
        if (rows != 1)
            throw Exception(RecordNotFound);
        UpdateBlobColumns(delta, QStringLiteral("Passenger"), true, travelerKey);
    } else {
        Binder().bindAllFields(m_insertPassenger.params(), delta);
        ExecuteWrite(m_insertPassenger, SecretParams);
    }

    auto bindLink = [&](ServerQuery &query) {
        Binder().bindDeltaFields(query.params(), delta, TravelerLinkFields, TravelerLinkParams);
    };
    if (updateKind == UpdateKind::Insert) {
        bindLink(m_insertProfilePassenger);
        ExecuteWrite(m_insertProfilePassenger, SecretParams);
    } else {
        bindLink(m_updateProfilePassenger);
        if (ExecuteWrite(m_updateProfilePassenger, SecretParams) != 1)
            throw Exception(RecordNotFound);
    }

    // One primary traveler per profile.
    if (GetDeltaValueAsString(delta, ProfilePassengerCols::IsPrimary) == u"Y") {
        Binder().bindDeltaFields(m_updateProfPassIsPrimaryToN.params(), delta, OtherPrimaryTravelerFields,
                                 OtherPrimaryTravelerParams);
        ExecuteWrite(m_updateProfPassIsPrimaryToN, SecretParams);
    }

    // An address emptied by the client goes once the traveler no longer names it.
    const Field &addressNo = delta.fieldByName(QStringLiteral("ADDR_AddressNo"));
    const qint64 oldAddress = addressNo.oldValue().isValid() ? addressNo.oldValue().toLongLong() : 0;
    if (oldAddress > 0 && GetDeltaValueAsInteger(delta, PassengerCols::Address_LinkNo) != oldAddress) {
        ServerQuery &remove = *statements(QStringLiteral("AddressQuery")).remove;
        Param &param = remove.paramByName(AddressCols::AddressNo);
        param.setDataType(ftLargeint);
        param.setValue(oldAddress);
        LogDebug(QStringLiteral("Rows Deleted=") + QString::number(ExecuteWrite(remove, SecretParams)), 0);
    }
}

void TdmServerProfile::writeTravelerAddress(DataSet &delta)
{
    bool empty = true;
    for (const QString &field : TravelerAddressValueFields) {
        if (!GetDeltaValueAsString(delta, field).isEmpty()) {
            empty = false;
            break;
        }
    }
    Field &addressNo = delta.fieldByName(QStringLiteral("ADDR_AddressNo"));
    Field &link = delta.fieldByName(PassengerCols::Address_LinkNo);
    if (empty) {
        // No address (any more): the traveler names none; a stored one is deleted after the traveler's update.
        if (!link.isNull() || !addressNo.isNull()) {
            delta.edit();
            link.clear();
            addressNo.clear();
            delta.post();
        }
        return;
    }
    qint64 key = addressNo.isNull() ? 0 : addressNo.asLargeInt();
    if (key <= 0) {
        key = GetDatabaseDM().GetGeneratorValue(ProfilesTables::Address.generatorName(), 1);
        delta.edit();
        addressNo.setAsLargeInt(key);
        delta.post();
    }
    if (link.isNull() || link.asLargeInt() != key) {
        delta.edit();
        link.setAsLargeInt(key);
        delta.post();
    }

    const Statements &address = statements(QStringLiteral("AddressQuery"));
    const bool stored = rowExists(QStringLiteral("select 1 from ADDRESS where ADDRESSNO=:AddressNo and "
                                                 "AGENCY_LINKNO=:AGENCY_LINKNO"),
                                  {QStringLiteral("AddressNo")}, {key});
    ServerQuery &query = stored ? *address.update : *address.insert;
    Params &params = query.params();
    for (int i = 0; i < params.count(); ++i) {
        Param &param = params.at(i);
        if (param.name().compare(AgencyLinkNo, Qt::CaseInsensitive) != 0)
            ParameterBinder::bindField(delta.fieldByName(QStringLiteral("ADDR_") + param.name()), param, fvtDeltaValue);
    }
    const qint64 rows = ExecuteWrite(query, SecretParams);
    if (stored && rows != 1)
        throw Exception(RecordNotFound);
}

void TdmServerProfile::unlinkTraveler(DataSet &delta)
{
    const QVariant passengerNo = loadedValue(delta.fieldByName(PassengerCols::PassengerNo));
    const QVariant profileNo = loadedValue(delta.fieldByName(ProfileLink));
    const qint64 addressNo = loadedValue(delta.fieldByName(PassengerCols::Address_LinkNo)).toLongLong();
    auto bind = [](ServerQuery &query, const QString &name, const QVariant &value) {
        Param &param = query.paramByName(name);
        param.setDataType(ftLargeint);
        param.setValue(value);
    };
    bind(m_deleteProfilePassenger, ProfileLink, profileNo);
    bind(m_deleteProfilePassenger, PassengerLink, passengerNo);
    const qint64 unlinked = ExecuteWrite(m_deleteProfilePassenger, SecretParams);
    LogDebug(QStringLiteral("Rows Deleted=") + QString::number(unlinked), 0);
    if (unlinked != 1)
        throw Exception(RecordNotFound);

    // A traveler that another profile or a res card still uses stays, with its address.
    const QString stillUsed = QStringLiteral(
        "select 1 from RDB$DATABASE where exists (select 1 from PROFILEPASSENGER where "
        "PASSENGER_LINKNO=:PassengerNo and AGENCY_LINKNO=:AGENCY_LINKNO) or exists (select 1 from "
        "RESCARDPASSENGERS where PASSENGER_LINKNO=:PassengerNo)");
    if (rowExists(stillUsed, {QStringLiteral("PassengerNo")}, {passengerNo}))
        return;
    bind(m_deletePassenger, QStringLiteral("PassengerNo"), passengerNo);
    LogDebug(QStringLiteral("Rows Deleted=") + QString::number(ExecuteWrite(m_deletePassenger, SecretParams)), 0);
    if (addressNo <= 0)
        return;
    const QString addressUsed = QStringLiteral(
        "select 1 from RDB$DATABASE where exists (select 1 from PASSENGER where ADDRESS_LINKNO=:AddressNo) or "
        "exists (select 1 from ADDRESS where ADDRESSNO=:AddressNo and PROFILE_LINKNO is not null and "
        "AGENCY_LINKNO=:AGENCY_LINKNO)");
    if (rowExists(addressUsed, {QStringLiteral("AddressNo")}, {addressNo}))
        return;
    ServerQuery &remove = *statements(QStringLiteral("AddressQuery")).remove;
    bind(remove, QStringLiteral("AddressNo"), addressNo);
    LogDebug(QStringLiteral("Rows Deleted=") + QString::number(ExecuteWrite(remove, SecretParams)), 0);
}

// ---------------------------------------------------------------------------
// Cards and communications

void TdmServerProfile::applyCardRow(DataSet &delta, UpdateKind updateKind, bool ofTraveler)
{
    // A profile card that belongs to a traveler is written through the traveler's copy.
    if (!ofTraveler && effectiveKey(delta, PassengerLink) != 0)
        return;
    const Statements &target = statements(ofTraveler ? QStringLiteral("PassengerCardQuery")
                                                          : QStringLiteral("CardQuery"));
    const QString key = CardCols::CCNo;
    TBaseDatabaseDataModule &session = GetDatabaseDM();
    auto cardType = [&] {
        const QVariant value = ParameterBinder::deltaValue(delta, QStringLiteral("CardType_LinkNo"));
        return value.isValid() && !value.isNull() ? value.toLongLong() : qint64(-1);
    };
    // What the number column stores for a card type: masked for cards and bank accounts.
    auto storedNumber = [&](const QString &number, qint64 type) {
        if (type == CreditCardType || type == BankAccountType)
            return session.MaskNo(number, type == CreditCardType);
        return number;
    };
    // The client's row shows the number as stored, as a load shows it.
    auto showStoredNumber = [&](const QString &number) {
        Field &field = delta.fieldByName(CardCols::CCNumber);
        if (field.asString() == number)
            return;
        delta.edit();
        field.setAsString(number);
        delta.post();
    };

    if (updateKind == UpdateKind::Delete) {
        writeGeneric(delta, updateKind, target);
        return;
    }
    bool asUpdate = updateKind == UpdateKind::Modify;
    if (updateKind == UpdateKind::Insert) {
        assignKey(delta, ProfilesTables::Card);
        asUpdate = rowExists(QStringLiteral("select 1 from CC where CCNO=:CCNo and AGENCY_LINKNO=:AGENCY_LINKNO"),
                             {key}, {effectiveKey(delta, key)});
    }
    if (!asUpdate) {
        ServerQuery &insert = *target.insert;
        Binder().bindAllFields(insert.params(), delta);
        const QString number = delta.fieldByName(CardCols::CCNumber).asString();
        bindEnciphered(insert.paramByName(CardCols::NumberEncrypt), number, session);
        Param &shown = insert.paramByName(CardCols::CCNumber);
        shown.setDataType(ftString);
        shown.setValue(storedNumber(number, cardType()));
        ExecuteWrite(insert, SecretParams);
        showStoredNumber(shown.value().toString());
        return;
    }

    ServerQuery &update = *target.update;
    if (updateKind == UpdateKind::Modify)
        RequireRowAsLoaded(delta, update, target.table, key);
    Binder().bindDeltaExcept(update.params(), delta, key);
    ParameterBinder::bindField(delta.fieldByName(key), update.paramByName(key),
                               updateKind == UpdateKind::Modify ? fvtOldValue : fvtValue);
    if (ExecuteWrite(update, SecretParams) != 1)
        throw Exception(QStringLiteral("Error Updating Credit Card"));

    const qint64 type = cardType();
    const Field &typeField = delta.fieldByName(CardCols::CardType_LinkNo);
    const qint64 loadedType = typeField.oldValue().isValid() ? typeField.oldValue().toLongLong() : type;
    const QString entered = GetDeltaValueAsString(delta, CardCols::CCNumber);
    if (DeltaFieldChanged(delta, CardCols::CCNumber) && !IsMaskedCardNumber(entered)) {
        // A number typed anew: enciphered in full, stored as its type shows it.
        UpdateEncryptedColumn(delta, QStringLiteral("CC"), true, true, true, storedNumber(entered, type),
                              key, QStringLiteral("NumberEncrypt"), QStringLiteral("CCNumber"));
        showStoredNumber(storedNumber(entered, type));
        return;
    }
    const bool masks = type == CreditCardType || type == BankAccountType;
    const bool masked = loadedType == CreditCardType || loadedType == BankAccountType;
    if (type == loadedType || (!masks && !masked))
        return;
    // Only the type changed: the client holds the masked number, so the shown number is made again
    // from the stored full one, which stays as it is.
    ServerQuery &read = statementFor(QStringLiteral("ReadQuery"),
                                     QStringLiteral("select NUMBERENCRYPT, CCDATAMASKED from CC where CCNO=:CCNO and "
                                                    "AGENCY_LINKNO=:AGENCY_LINKNO"));
    ParameterBinder::bindField(delta.fieldByName(key), read.paramByName(key), fvtDeltaValue);
    Binder().bindAgency(read.params());
    read.open(session);
    QString number;
    if (!read.eof() && read.result().fieldByName(CardCols::CCDataMasked).asString() != u"Y")
        number = session.DecryptField(read.result().fieldByName(CardCols::NumberEncrypt));
    read.close();
    if (number.isEmpty())
        return;
    ServerQuery &shownUpdate = statementFor(
        QStringLiteral("UpdateGuardedColumn"),
        QStringLiteral("update CC set CCNUMBER=:CCNUMBER where CCNO=:CCNO and AGENCY_LINKNO=:AGENCY_LINKNO"));
    Param &shown = shownUpdate.paramByName(CardCols::CCNumber);
    shown.setDataType(ftString);
    shown.setValue(storedNumber(number, type));
    ParameterBinder::bindField(delta.fieldByName(key), shownUpdate.paramByName(key), fvtDeltaValue);
    if (ExecuteWrite(shownUpdate, SecretParams) != 1)
        throw Exception(QStringLiteral("Error Updating CC Encrypted Fields"));
    showStoredNumber(shown.value().toString());
}

void TdmServerProfile::applyCommRow(DataSet &delta, UpdateKind updateKind, bool ofTraveler)
{
    if (!ofTraveler && effectiveKey(delta, PassengerLink) != 0)
        return;
    const Statements &target = statements(ofTraveler ? QStringLiteral("PassengerCommQuery")
                                                          : QStringLiteral("CommQuery"));
    const QString key = CommunicationCols::CommNo;
    if (updateKind == UpdateKind::Insert)
        assignKey(delta, ProfilesTables::Communication);
    if (updateKind != UpdateKind::Delete && GetDeltaValueAsString(delta, CommunicationCols::IsPrimary) == u"Y") {
        // One primary value per owner and communication type.
        ServerQuery &reset = ofTraveler ? m_updatePassCommIsPrimaryToN : m_updateProfCommIsPrimaryToN;
        const QStringList &names = ofTraveler ? OtherPrimaryTravelerCommNames : OtherPrimaryProfileCommNames;
        Binder().bindDeltaFields(reset.params(), delta, names, names);
        ExecuteWrite(reset, SecretParams);
    }
    if (ofTraveler && updateKind == UpdateKind::Insert)
        insertOrUpdate(delta, target,
                       QStringLiteral("select 1 from COMMUNICATION where COMMNO=:CommNo and "
                                      "AGENCY_LINKNO=:AGENCY_LINKNO"));
    else
        writeGeneric(delta, updateKind, target);
}

// ---------------------------------------------------------------------------
// Addresses, marketing codes, preferred vendors, attachments

void TdmServerProfile::applyAddressInstanceRow(DataSet &delta, UpdateKind updateKind)
{
    const Statements &target = statements(QStringLiteral("AddressInstanceQuery"));
    switch (updateKind) {
    case UpdateKind::Delete:
        // The type may have moved to another address of this save already.
        Binder().bindOldValues(m_deleteAddrInstance2.params(), delta);
        ExecuteWrite(m_deleteAddrInstance2, SecretParams);
        return;
    case UpdateKind::Insert:
        // An address type belongs to one address of the profile: it moves to this one. Seasonal
        // addresses are the exception: each keeps its own months.
        if (GetDeltaValueAsInteger(delta, AddrInstanceCols::AddrType_LinkNo) != SeasonalAddressType) {
            Binder().bindDeltaFields(m_deleteAddrInstanceOfType.params(), delta,
                                     QStringLiteral("Profile_LinkNo,AddrType_LinkNo"));
            ExecuteWrite(m_deleteAddrInstanceOfType, SecretParams);
        }
        writeGeneric(delta, updateKind, target);
        return;
    case UpdateKind::Modify:
        writeGeneric(delta, updateKind, target);
        return;
    }
}

QString TdmServerProfile::AnsweredKeyField(const QString &level) const
{
    if (level.isEmpty())
        return TdmBaseDSUpdateProvider::AnsweredKeyField(level);
    if (level.compare(QStringLiteral("PassengerQuery"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("PassengerNo");
    for (const TableRule &rule : TableRules) {
        if (level.compare(QLatin1String(rule.nestedField), Qt::CaseInsensitive) != 0)
            continue;
        QStringList keys;
        for (const ColumnDecl *key : rule.table->keyColumns())
            if (key->columnName().compare(AgencyLinkNo, Qt::CaseInsensitive) != 0)
                keys << key->columnName();
        return keys.size() == 1 ? keys.first() : QString();
    }
    return {};
}

QStringList TdmServerProfile::UnansweredFields() const
{
    // The web password travels back as the marker a load shows (applyProfileRow).
    QStringList fields = SplitNameList(SecretParams);
    fields.removeAll(QStringLiteral("WebPassword"));
    return fields;
}

bool TdmServerProfile::CheckMarketingCode(qint64 codeNo, qint64 profileNo)
{
    auto bind = [&](ServerQuery &query) {
        for (const auto &[name, value] : {std::pair{QStringLiteral("PROFILE_LINKNO"), profileNo},
                                          std::pair{QStringLiteral("CODE_LINKNO"), codeNo}}) {
            Param &param = query.paramByName(name);
            param.setDataType(ftLargeint);
            param.setValue(value);
        }
    };
    const bool stored = rowExists(QStringLiteral("select 1 from PROFILEMARKETING where PROFILE_LINKNO=:PROFILE_LINKNO "
                                                 "and CODE_LINKNO=:CODE_LINKNO and AGENCY_LINKNO=:AGENCY_LINKNO"),
                                  {QStringLiteral("PROFILE_LINKNO"), QStringLiteral("CODE_LINKNO")},
                                  {profileNo, codeNo});
    if (!stored) {
        bind(m_insertProfileMarketing);
        m_insertProfileMarketing.paramByName(ProfileMarketingCols::Checked).setValue(QStringLiteral("Y"));
        return ExecuteWrite(m_insertProfileMarketing, SecretParams) == 1;
    }
    bind(m_updateProfileMarketing);
    m_updateProfileMarketing.paramByName(ProfileMarketingCols::Checked).setValue(QStringLiteral("Y"));
    return ExecuteWrite(m_updateProfileMarketing, SecretParams) == 1;
}

bool TdmServerProfile::UncheckMarketingCode(qint64 codeNo, qint64 profileNo)
{
    for (const auto &[name, value] :
         {std::pair{QStringLiteral("PROFILE_LINKNO"), profileNo}, std::pair{QStringLiteral("CODE_LINKNO"), codeNo}}) {
        Param &param = m_updateProfileMarketing.paramByName(name);
        param.setDataType(ftLargeint);
        param.setValue(value);
    }
    m_updateProfileMarketing.paramByName(ProfileMarketingCols::Checked).setValue(QStringLiteral("N"));
    return ExecuteWrite(m_updateProfileMarketing, SecretParams) == 1;
}

void TdmServerProfile::applyProfileMarketingRow(DataSet &delta, UpdateKind updateKind)
{
    const qint64 profileNo = effectiveKey(delta, ProfileLink);
    const qint64 codeNo = effectiveKey(delta, ProfileMarketingCols::Code_LinkNo);
    if (updateKind == UpdateKind::Insert) {
        if (!CheckMarketingCode(codeNo, profileNo))
            throw Exception(RecordNotFound);
    } else if (updateKind == UpdateKind::Delete) {
        // Unticked, never deleted: the row stays with "N".
        UncheckMarketingCode(loadedValue(delta.fieldByName(ProfileMarketingCols::Code_LinkNo)).toLongLong(),
            loadedValue(delta.fieldByName(ProfileLink)).toLongLong());
    }
}

void TdmServerProfile::applyPrefVendorRow(DataSet &delta, UpdateKind updateKind)
{
    const Statements &target = statements(QStringLiteral("PassengerPrefVendorQuery"));
    const auto key = std::make_tuple(effectiveKey(delta, PassengerLink),
                                     effectiveKey(delta, QStringLiteral("Vendor_LinkNo")),
                                     effectiveKey(delta, QStringLiteral("TravelCategory_LinkNo")));
    if (updateKind == UpdateKind::Insert) {
        m_prefVendorsWritten.insert(key);
        // A preference is saved as a new row in place of its stored one, and a traveler linked from
        // another profile brings rows that are stored already: the stored row takes the values.
        const bool stored = rowExists(QStringLiteral("select 1 from PASPREFVENDOR where "
                                                     "PASSENGER_LINKNO=:PASSENGER_LINKNO and "
                                                     "VENDOR_LINKNO=:VENDOR_LINKNO and "
                                                     "TRAVELCATEGORY_LINKNO=:TRAVELCATEGORY_LINKNO and "
                                                     "AGENCY_LINKNO=:AGENCY_LINKNO"),
                                      {QStringLiteral("PASSENGER_LINKNO"), QStringLiteral("VENDOR_LINKNO"),
                                       QStringLiteral("TRAVELCATEGORY_LINKNO")},
                                      {std::get<0>(key), std::get<1>(key), std::get<2>(key)});
        if (!stored) {
            writeGeneric(delta, updateKind, target);
            return;
        }
        ServerQuery &update = *target.update;
        Binder().bindDeltaExcept(update.params(), delta, QString());
        if (ExecuteWrite(update, SecretParams) != 1)
            throw Exception(RecordNotFound);
    } else if (updateKind == UpdateKind::Delete) {
        // The row that a preference saved anew in this apply replaced is that new row now.
        if (m_prefVendorsWritten.count(key) == 0)
            writeGeneric(delta, updateKind, target);
    }
}

void TdmServerProfile::applyAttachmentRow(DataSet &delta, UpdateKind updateKind)
{
    StampDeclaredRow(delta, ProfilesTables::Attachment, updateKind);
    const Statements &target = statements(QStringLiteral("AttachmentQuery"));
    auto bindLink = [&](ServerQuery &query) {
        const Field &attachNo = delta.fieldByName(AttachmentCols::AttachNo);
        const Field &profileNo = delta.fieldByName(ProfileLink);
        const TFieldValueType kind = updateKind == UpdateKind::Delete ? fvtOldValue : fvtValue;
        ParameterBinder::bindField(attachNo, query.paramByName(AttachmentProfileCols::Attachment_LinkNo), kind);
        ParameterBinder::bindField(profileNo, query.paramByName(AttachmentProfileCols::Profile_LinkNo), kind);
        if (query.paramByName(AttachmentProfileCols::Profile_LinkNo).isNull()) {
            // Loaded attachment rows carry no profile link: the record's own key is meant.
            Param &param = query.paramByName(AttachmentProfileCols::Profile_LinkNo);
            param.setDataType(ftLargeint);
            param.setValue(fProviderRecNo);
        }
    };
    if (updateKind == UpdateKind::Insert) {
        assignKey(delta, ProfilesTables::Attachment);
        delta.edit();
        delta.fieldByName(AttachmentCols::AppType_Owner).setAsInteger(GetDatabaseDM().AppType());
        Field &attachType = delta.fieldByName(AttachmentCols::AttachType);
        if (attachType.isNull())
            attachType.setAsInteger(1);
        delta.post();
        writeGeneric(delta, updateKind, target);
        bindLink(m_insertAttachmentProfile);
        ExecuteWrite(m_insertAttachmentProfile, SecretParams);
    } else if (updateKind == UpdateKind::Delete) {
        bindLink(m_deleteAttachmentProfile);
        ExecuteWrite(m_deleteAttachmentProfile, SecretParams);
        // The file goes once no other record links it.
        const qint64 attachNo = loadedValue(delta.fieldByName(AttachmentCols::AttachNo)).toLongLong();
        const QString linked = QStringLiteral(
            "select 1 from RDB$DATABASE where exists (select 1 from ATTACHMENTPROFILE where "
            "ATTACHMENT_LINKNO=:AttachNo and AGENCY_LINKNO=:AGENCY_LINKNO) or exists (select 1 from ATTACHMENTRESCARD "
            "where ATTACHMENT_LINKNO=:AttachNo) or exists (select 1 from ATTACHMENTINVOICE where "
            "ATTACHMENT_LINKNO=:AttachNo) or exists (select 1 from ATTACHMENTPAYMENT where ATTACHMENT_LINKNO=:AttachNo)");
        if (!rowExists(linked, {QStringLiteral("AttachNo")}, {attachNo}))
            writeGeneric(delta, updateKind, target);
    } else {
        writeGeneric(delta, updateKind, target);
    }
}

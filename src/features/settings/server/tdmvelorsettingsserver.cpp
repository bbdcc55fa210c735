/*
 * Reads and writes the settings rows of one agency and hands out that agency's automatic interface
 * numbers. GetData loads the rows without the card key settings; changes come back as deltas, and
 * BeforeUpdateRecordHook checks rights, puts the setting's name into the row and passes it to
 * ProcessDeltas with the statements that AfterCreateHook prepared. The interface counter goes a
 * separate way: GetNextAutoInterfaceID opens its own transactions and repeats a compare-and-write
 * attempt a limited number of times. Both ways take the setting's name from one static table.
 */
#include "features/settings/server/tdmvelorsettingsserver.h"

#include "data/dataset/fielddefs.h"
#include "data/tbasedatabasedatamodule.h"
#include "data/userpermissions.h"
#include "features/settings/model/settingscolumns.h"
#include "features/settings/model/settingstables.h"
#include "server/agencycipherkey.h"
#include "server/writerights.h"

#include <QHash>
#include <QLocale>

#include <algorithm>
#include <cmath>

namespace VelorSettingsCols = SettingsTables::VelorSettingsCols;

namespace {

const QString TableName = SettingsTables::VelorSettings.tableName().toUpper();
// Only the first key column is taken, and BeforeUpdateRecordHook reads this field as the setting
// number, so the number has to stay first among the key columns.
const QString KeyField = SettingsTables::VelorSettings.keyColumns().front()->columnName().toUpper();
const QString TransactionAction = QStringLiteral("GetData");

// Settings every agency has from its first start: the client's first read adds those missing, with
// the values the program assumes without them, whoever is logged in.
struct StartDefault
{
    int fieldNo;
    const char *value;
};
const StartDefault StartDefaults[] = {{2100, "Y"}, {2062, "Y"}, {2063, "N"}, {2064, "N"}};

// True only for a listed number with exactly its start value: 2062 with "Y" qualifies, 2062 with
// "N" or "y" does not, nor does a number outside the list. BeforeUpdateRecordHook waives the
// settings right on this answer, so an entry added to the list opens that one insert to every
// login.
bool isStartDefault(qint64 fieldNo, const QString &value)
{
    for (const StartDefault &setting : StartDefaults) {
        if (setting.fieldNo == fieldNo)
            return value == QLatin1String(setting.value);
    }
    return false;
}

constexpr int MaxInterfaceIDAttempts = 20;
// Longer counters start again at 1.
constexpr int MaxInterfaceIDLength = 10;

// Built on the first call and shared from then on. A setting needs an entry here before it can be
// inserted or changed, since BeforeUpdateRecordHook refuses a number without a name;
// nextAutoInterfaceID also takes the name it stores for 5000 from here.
const QHash<qint64, QString> &settingNames()
{
    static const QHash<qint64, QString> names = {
        {14, QStringLiteral("TAX1CODE")},
        {15, QStringLiteral("TAX2CODE")},
        {16, QStringLiteral("TAX3CODE")},
        {17, QStringLiteral("TAX4CODE")},
        {18, QStringLiteral("TAX1RATE")},
        {19, QStringLiteral("TAX2RATE")},
        {20, QStringLiteral("TAX3RATE")},
        {21, QStringLiteral("TAX4RATE")},
        {22, QStringLiteral("GSTRATE")},
        {24, QStringLiteral("COMMRATE")},
        {25, QStringLiteral("TAX1CHARGEGST")},
        {26, QStringLiteral("TAX2CHARGEGST")},
        {27, QStringLiteral("TAX3CHARGEGST")},
        {28, QStringLiteral("TAX4CHARGEGST")},
        {32, QStringLiteral("DEFAULTAREACODE")},
        {33, QStringLiteral("DEFAULTCOUNTRYCODE")},
        {34, QStringLiteral("DEFAULTCURRENCYCODE")},
        {39, QStringLiteral("COUNTRYCODENO")},
        {44, QStringLiteral("NOTALLOWBLANKDUPEINTERFACEID")},
        {46, QStringLiteral("GSTVATTAXCODE")},
        {51, QStringLiteral("PSWDEXPIREXDAYS")},
        {52, QStringLiteral("PSWDSTRLEVEL")},
        {54, QStringLiteral("USEGLOBALGST")},
        {2001, QStringLiteral("ALARMMECHANISM")},
        {2002, QStringLiteral("ALARMPOLLINTERVAL")},
        {2003, QStringLiteral("AUTOQACTMAN")},
        {2004, QStringLiteral("AUTOQINVENMAN")},
        {2005, QStringLiteral("AUTOQPROFINDIC")},
        {2006, QStringLiteral("AUTOQPROFMAN")},
        {2007, QStringLiteral("AUTOQPROFPAYHIS")},
        {2008, QStringLiteral("AUTOQPROFTRAVHIS")},
        {2009, QStringLiteral("AUTOQRESMAN")},
        {2012, QStringLiteral("CLIENTSURVEYALLCODES")},
        {2013, QStringLiteral("DEFINSVENDOR_LINKNO")},
        {2014, QStringLiteral("DEFSERVFEEVENDOR_LINKNO")},
        {2015, QStringLiteral("DEFSERVICEFEEAMT")},
        {2016, QStringLiteral("EMAILDESC")},
        {2017, QStringLiteral("ENABLERESCARDCURRENCY")},
        {2018, QStringLiteral("FAXDESC")},
        {2019, QStringLiteral("INCLUDEGST")},
        {2020, QStringLiteral("INSURANCEWAIVERMSG")},
        {2025, QStringLiteral("PHONEDESC")},
        {2027, QStringLiteral("PROMPTINSURANCEINV")},
        {2028, QStringLiteral("PROMPTINSURANCEITIN")},
        {2029, QStringLiteral("WEBDESC")},
        {2030, QStringLiteral("DEFAULTFOP")},
        {2031, QStringLiteral("DEFAULTBALDUEDATE")},
        {2032, QStringLiteral("KSALLOWCASHPYMNT")},
        {2033, QStringLiteral("KSALLOWCHECKPYMNT")},
        {2034, QStringLiteral("KSALLOWCCPYMNT")},
        {2035, QStringLiteral("KSALLOWCCMERCHPYMNT")},
        {2036, QStringLiteral("KSALLOWDEBITCARDPYMNT")},
        {2037, QStringLiteral("KSDISABLEEDITINVDATE")},
        {2038, QStringLiteral("INCMPPHONE")},
        {2039, QStringLiteral("INCMPFAX")},
        {2040, QStringLiteral("INCMPEMAIL")},
        {2041, QStringLiteral("DEFMPPHONE")},
        {2042, QStringLiteral("DEFMPFAX")},
        {2043, QStringLiteral("DEFMPEMAIL")},
        {2044, QStringLiteral("DEFALLINVBRANCH")},
        {2045, QStringLiteral("ENABLECCSECURITYCODE")},
        {2046, QStringLiteral("CLIENTCREDITLIMITPROMPTING")},
        {2047, QStringLiteral("DEFADDRPERMITMARKET")},
        {2048, QStringLiteral("KSWUPDATEPATH")},
        {2049, QStringLiteral("DEFREMINDALARMCHECK")},
        {2050, QStringLiteral("ALLOWTRACKFOREIGNCURR")},
        {2051, QStringLiteral("AUTOUPDATEVAVIREZEZBOOK")},
        {2052, QStringLiteral("AUTOUPRESSTATUSONDATES")},
        {2053, QStringLiteral("PROFILEID")},
        {2054, QStringLiteral("TRAVELERID")},
        {2055, QStringLiteral("SOCMEDDESC")},
        {2056, QStringLiteral("INCMPSOCMED")},
        {2057, QStringLiteral("DEFMPSOCMED")},
        {2058, QStringLiteral("DISPMEMBERSHIPID")},
        {2059, QStringLiteral("DISPASSOCIATEID")},
        {2062, QStringLiteral("ALLOWMINORUPDATES")},
        {2063, QStringLiteral("ALLOWBETAUPDATES")},
        {2064, QStringLiteral("SKIPUPDATECHECK")},
        {2070, QStringLiteral("SPPCCINFO")},
        {2071, QStringLiteral("SPLASTSYNCOUT")},
        {2072, QStringLiteral("SPLASTSYNCIN")},
        {2100, QStringLiteral("NEWRES_PROMPTTOMATCHTRAVELLERS")},
        {2500, QStringLiteral("ACC_PROFFNAME")},
        {2501, QStringLiteral("ACC_PROFLNAME")},
        {2502, QStringLiteral("ACC_PROFCTITLE")},
        {2503, QStringLiteral("ACC_ADDRLINE1")},
        {2504, QStringLiteral("ACC_ADDRLINE2")},
        {2505, QStringLiteral("ACC_ADDRSUITE")},
        {2506, QStringLiteral("ACC_ADDRCITY")},
        {2507, QStringLiteral("ACC_PASSFNAME")},
        {2508, QStringLiteral("ACC_PASSLNAME")},
        {2509, QStringLiteral("ACC_PASSCTITLE")},
        {2510, QStringLiteral("ACC_PASSRELATION")},
        {2511, QStringLiteral("ACC_ADDRCOUNTRY")},
        {2512, QStringLiteral("ACC_PROFCOMPNAME")},
        {2513, QStringLiteral("ACC_PASSMNAME")},
        {2514, QStringLiteral("ACC_PROFADDITIONALNAME")},
        {5000, QStringLiteral("AUTOINCIFID")},
    };
    return names;
}

/// The stored counter as a whole number: the text read in the user's number format, else in C form; 0 otherwise.
qint64 counterValue(const QVariant &stored)
{
    if (!stored.isValid())
        return 0;
    const QString text = stored.toString().trimmed();
    bool ok = false;
    // The user's format comes first because the same text can mean different numbers: "1.234" is
    // 1234 where the point groups digits, but 1 after truncation in C form.
    double value = QLocale().toDouble(text, &ok);
    if (!ok)
        value = QLocale::c().toDouble(text, &ok);
    // Text such as "abc" counts as 0, so the next number is 1. Infinity and NaN can parse as
    // numbers and are turned away here, before the cast below.
    if (!ok || !std::isfinite(value))
        return 0;
    // Far beyond ten digits the numbers are used up anyway.
    constexpr double Ceiling = 1e15;
    // Clamped while still a double, as casting one outside the range of qint64 is undefined. The
    // ceiling has 16 digits, so a counter cut down to it still makes nextAutoInterfaceID refuse
    // the next number. Fractions are dropped: 12.9 gives 12.
    return qint64(std::trunc(std::clamp(value, -Ceiling, Ceiling)));
}

/// The next automatic interface number would be longer than the column allows.
class InterfaceIDsUsedUp : public Exception
{
public:
    // Has a type of its own so that GetNextAutoInterfaceID can tell it from a passing conflict and
    // give up at once.
    InterfaceIDsUsedUp()
        : Exception(QStringLiteral("The automatic interface numbers are used up: the next one would have more than "
                                   "%1 digits.")
                        .arg(MaxInterfaceIDLength))
    {
    }
};

} // namespace

QString TdmVelorSettingsServer::SettingName(qint64 fieldNo)
{
    return settingNames().value(fieldNo);
}

QString TdmVelorSettingsServer::GetTableName() const
{
    return TableName;
}

QString TdmVelorSettingsServer::GetPrimaryKeyFields() const
{
    return KeyField;
}

void TdmVelorSettingsServer::CreateFieldDefs(FieldDefs &fieldDefs)
{
    // The record's names are upper case, as its clients have always received them.
    for (const ColumnDecl &column : SettingsTables::VelorSettings.columns)
        fieldDefs.add(column.columnName().toUpper(), column.fieldType(), column.size);
}

void TdmVelorSettingsServer::AfterCreateHook()
{
    TdmBaseDSUpdateProvider::AfterCreateHook();
    PrepareUpdateQueries(MainCDSQuery().fieldDefs(), &InsertQuery(), &UpdateQuery(), &DeleteQuery(), TableName, KeyField,
                         {}, true);
}

void TdmVelorSettingsServer::GetData(DataSet &dataSet, DataSet *sourceDataSet)
{
    TdmBaseDSUpdateProvider::GetData(dataSet, sourceDataSet);
    // The condition is part of the query, so the card key rows are left out by the database
    // itself.
    LoadDetailRows(TableName, {}, true, nullptr, {}, {},
                   QStringLiteral("AGENCY_LINKNO=:AGENCY_LINKNO and ") + AgencyCipherKey::ExcludeKeySettingsCondition(),
                   {}, dataSet, {});
}

void TdmVelorSettingsServer::BeforeUpdateRecordHook(DataSet &sourceDS, DataSet &deltaDS, bool &applied,
                                                    UpdateKind updateKind)
{
    TdmBaseDSUpdateProvider::BeforeUpdateRecordHook(sourceDS, deltaDS, applied, updateKind);
    if (deltaDS.dataSetField())
        return;
    // The card key settings are written only where the key is made.
    const Field &key = deltaDS.fieldByName(KeyField);
    const qint64 settingNo = ParameterBinder::deltaValue(key).toLongLong();
    // Old and new number are both tested, so a row can neither be renumbered into a key setting
    // nor away from one.
    if (AgencyCipherKey::IsKeySetting(key.oldValue().toLongLong()) || AgencyCipherKey::IsKeySetting(settingNo))
        throw EInsertUpdatePermissionException(WriteRights::settingsRefusal());
    // Only an insert can earn the waiver: adding 2100 with "Y" passes for any login, while
    // changing a stored 2100 to "Y" needs the settings right.
    const bool startDefault = updateKind == UpdateKind::Insert
        && isStartDefault(settingNo, ParameterBinder::deltaValue(deltaDS, VelorSettingsCols::FieldStrValue).toString());
    if (!startDefault)
        WriteRights::requireSettings(GetDatabaseDM());
    if (updateKind != UpdateKind::Delete) {
        const qint64 fieldNo = ParameterBinder::deltaValue(deltaDS, KeyField).toLongLong();
        const QString name = SettingName(fieldNo);
        if (name.isEmpty())
            throw Exception(QStringLiteral("Cannot find a FieldName for Velor_Settings FieldNo \"")
                            + QString::number(fieldNo) + u'"');
        Field &fieldName = deltaDS.fieldByName(VelorSettingsCols::FieldName);
        // A name sent by the client is replaced by the one from the table; the delta is edited
        // only if the two differ.
        if (ParameterBinder::deltaValue(fieldName).toString() != name) {
            deltaDS.edit();
            fieldName.setAsString(name);
            deltaDS.post();
        }
    }
    ProcessDeltas(deltaDS, updateKind, {}, true, KeyField, TableName, &DeleteQuery(), &UpdateQuery(), &InsertQuery());
}

// A delete by record number does not come as a delta, so the right and the key settings are
// checked here as well, with the record number taken directly as the setting number.
void TdmVelorSettingsServer::InternalDeleteRecord(qint64 recNo)
{
    WriteRights::requireSettings(GetDatabaseDM());
    if (AgencyCipherKey::IsKeySetting(recNo))
        throw EInsertUpdatePermissionException(WriteRights::settingsRefusal());
    TdmBaseDSUpdateProvider::InternalDeleteRecord(recNo);
}

// Runs nextAutoInterfaceID in one transaction per attempt and returns the number only after the
// commit, so a number that was rolled back is not handed out. Apart from used-up numbers, a
// failure inside the try block counts as one attempt whatever its cause; after the last one the
// general message is raised, and the causes are found only in the debug log.
QString TdmVelorSettingsServer::GetNextAutoInterfaceID()
{
    // The number goes to a profile about to be saved: a login that may write none takes none.
    WriteRights::requireSomeProfile(GetDatabaseDM());
    EnsureCreated();
    ConnectionHold hold(*this, Name() + QStringLiteral(":GetNextAutoInterfaceID"));
    for (int attempt = 1; attempt <= MaxInterfaceIDAttempts; ++attempt) {
        // Stands outside the try block: a transaction that does not start ends the method at once,
        // with nothing to roll back.
        StartTransaction(TransactionAction);
        // Tells the general handler whether the transaction is still open; once the commit has
        // been tried, a second rollback must not follow.
        bool writing = true;
        try {
            const QString result = nextAutoInterfaceID();
            // A failed commit rolls back and gives its hold back by itself.
            writing = false;
            CommitTransaction(TransactionAction);
            hold.release();
            return result;
        } catch (const InterfaceIDsUsedUp &) {
            // Another attempt would meet the same used-up counter, so there is no repeat. This
            // handler has to stand before the general one, which would catch the type too.
            RollbackTransaction(TransactionAction);
            throw;
        } catch (const std::exception &error) {
            const auto *own = dynamic_cast<const Exception *>(&error);
            LogDebug(ClassName() + QStringLiteral(".GetNextAutoInterfaceID attempt ") + QString::number(attempt)
                         + QStringLiteral(" failed: ") + (own ? own->message() : QString::fromLocal8Bit(error.what())),
                     1);
            if (writing)
                RollbackTransaction(TransactionAction);
        }
    }
    throw Exception(QStringLiteral("Auto-create INTERFACEID GENERATOR is in use by another user. Please try again."));
}

// Reads the counter, adds one and writes it back only if the row still holds what was read: "41"
// becomes "42", a missing row starts at "1", and "9999999999" raises InterfaceIDsUsedUp because
// its successor has 11 digits. It must run inside the caller's transaction, which also undoes the
// write when a later step raises.
QString TdmVelorSettingsServer::nextAutoInterfaceID()
{
    TBaseDatabaseDataModule &session = GetDatabaseDM();
    // Read in the writing transaction, so the value written back is compared with what was read.
    ServerQuery read(QStringLiteral("AutoInterfaceIDQuery"), ServerQuery::TransactionKind::ReadWrite);
    read.setSql(QStringLiteral("SELECT FIELDSTRVALUE FROM VELOR_SETTINGS WHERE AGENCY_LINKNO=:AGENCYNO AND FIELDNO = ")
                + QString::number(AutoInterfaceIDSetting));
    SetQueryParams(read, nullptr, true);
    read.open(session);
    const QVariant stored = read.eof() ? QVariant() : read.result().field(0).value();
    read.close();

    const QString result = QString::number(counterValue(stored) + 1);
    // Starting again at 1 would hand out numbers profiles already carry.
    if (result.size() > MaxInterfaceIDLength)
        throw InterfaceIDsUsedUp();

    // Hand-written: the update only matches the value read, so another caller's write in between makes
    // this attempt fail.
    ServerQuery update(QStringLiteral("AutoInterfaceIDUpdate"), ServerQuery::TransactionKind::ReadWrite);
    // The comparison has to be "is not distinct from": with "=", a stored null would not match a
    // null OLDVALUE, and the row would look changed.
    update.setSql(QStringLiteral("update VELOR_SETTINGS set FIELDNAME=:FIELDNAME, FIELDSTRVALUE=:FIELDSTRVALUE, "
                                 "APPTYPE_LINKNO=NULL where AGENCY_LINKNO=:AGENCY_LINKNO and FIELDNO=:FIELDNO "
                                 "and FIELDSTRVALUE is not distinct from :OLDVALUE"));
    update.paramByName(VelorSettingsCols::FieldName).setValue(SettingName(AutoInterfaceIDSetting));
    update.paramByName(VelorSettingsCols::FieldStrValue).setValue(result);
    update.paramByName(VelorSettingsCols::FieldNo).setValue(qint64(AutoInterfaceIDSetting));
    Param &old = update.paramByName(QStringLiteral("OLDVALUE"));
    // Set explicitly because the value may be null, which says nothing of its type.
    old.setDataType(ftString);
    old.setValue(stored.isValid() ? QVariant(stored.toString()) : QVariant());
    Binder().bindAgency(update.params());
    LogQueryStart(update);
    LogQueryParams(update);
    update.execute(session);
    if (update.rowsAffected() > 1)
        throw Exception(QStringLiteral("Error:  Multiple rows affected"));
    // No match means that the setting has no row yet or that its value has changed since the read.
    // The insert serves the first case; in the second it has to fail on the existing row's key, or
    // the agency would end up with two counters.
    if (update.rowsAffected() == 0) {
        ServerQuery insert(QStringLiteral("AutoInterfaceIDInsert"), ServerQuery::TransactionKind::ReadWrite);
        insert.setSql(TableStatements::insertStatement(SettingsTables::VelorSettings));
        insert.paramByName(VelorSettingsCols::FieldNo).setValue(qint64(AutoInterfaceIDSetting));
        insert.paramByName(VelorSettingsCols::FieldName).setValue(SettingName(AutoInterfaceIDSetting));
        insert.paramByName(VelorSettingsCols::FieldStrValue).setValue(result);
        Binder().bindAgency(insert.params());
        LogQueryStart(insert);
        LogQueryParams(insert);
        insert.execute(session);
    }
    return result;
}

// Works in a fixed order: the prefix goes first, then blanks and control characters at both ends,
// then the leading digits. Nothing is trimmed after the digits, so a rest of " 17 Name taken "
// comes back as " Name taken" with its blank in front, and a rest of digits alone as an empty
// string.
QString StripDatabaseErrorPrefix(const QString &text)
{
    static const QString Prefix = QStringLiteral("[FireDAC][Phys][IB]exception");
    if (!text.startsWith(Prefix, Qt::CaseInsensitive))
        return text;
    QString rest = text.mid(Prefix.size());
    qsizetype begin = 0;
    qsizetype end = rest.size();
    auto blankOrControl = [](QChar c) { return c == u' ' || c.category() == QChar::Other_Control; };
    while (begin < end && blankOrControl(rest.at(begin)))
        ++begin;
    while (end > begin && blankOrControl(rest.at(end - 1)))
        --end;
    rest = rest.mid(begin, end - begin);
    qsizetype digits = 0;
    while (digits < rest.size() && rest.at(digits).isDigit())
        ++digits;
    return rest.mid(digits);
}

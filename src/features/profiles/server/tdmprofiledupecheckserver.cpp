/*
 * Finds profiles that share match keys and answers them as rows carrying a group number. A search
 * starts either from settings made on the module followed by Search(), or from SearchDupes(),
 * which fills the same settings from JSON and then calls Search(). Grouped mode keeps the keys
 * open in m_detailQuery while m_groupQuery is reopened for one key after another; one-group mode
 * walks a single dataset. Both modes filter through skipped() and write through appendRow(), and
 * Search() closes both queries whether it succeeds or throws.
 */
#include "features/profiles/server/tdmprofiledupecheckserver.h"

#include "data/dataset/bookmark.h"
#include "data/dataset/fielddefs.h"
#include "data/json/datasetjsonconverter.h"
#include "data/tbasedatabasedatamodule.h"
#include "data/userpermissions.h"
#include "features/profiles/model/profilescolumns.h"
#include "features/profiles/server/tdmserverprofile.h"
#include "features/query/sql/tableprefix.h"
#include "platform/exception.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>

namespace ProfileCols = ProfilesTables::ProfileCols;

namespace dupecheck {

constexpr int VelorAppType = 2000;
// Profiles numbered up to and including this one never reach a result; skipped() tests for them
// before it looks at any option.
constexpr qint64 LastBuiltInProfile = 3;

// The columns a result row copies from a member row, in the result's order after GroupNo.
const char *const CopiedColumns[] = {"PROFILENO", "ISACTIVE",  "SERVICEPROVIDERONLY", "PROFILETYPE_LINKCODE",
                                     "NAME",      "LASTNAME",  "FIRSTNAME",           "INTERFACEID",
                                     "ADDRESS1",  "CITY",      "ZIP",                 "PHONE",
                                     "EMAIL",     "MODIFYDATETIME", "CREATIONDATE",   "SPUNIQUEID",
                                     "PCC"};

QString dupeTr(const char *text)
{
    return QCoreApplication::translate("TdmProfileDupeCheckServer", text);
}

/// The keys of a comma list of the login's rights; an item that is no number refuses the search.
QList<qint64> keysOf(const QString &commaText)
{
    // Blanks around an item are trimmed and empty items dropped, so "4, 7,,9" gives 4, 7 and 9. An
    // item made only of blanks is not empty at the split, so it fails the number test and throws.
    QList<qint64> keys;
    for (const QString &item : commaText.split(u',', Qt::SkipEmptyParts)) {
        bool ok = false;
        const qint64 key = item.trimmed().toLongLong(&ok);
        if (!ok)
            throw Exception(dupeTr("Invalid list value: %1").arg(item.trimmed()));
        keys << key;
    }
    return keys;
}

QString textOf(const DataSet &row, const char *name)
{
    // A column the row lacks reads as empty text, so skipped() counts it as blank.
    const Field *field = row.findField(QLatin1String(name));
    return field ? field->asString() : QString();
}

} // namespace dupecheck

TdmProfileDupeCheckServer::TdmProfileDupeCheckServer()
    : PDPFX(TablePrefixOf(QStringLiteral("PROFILE")))
    , ADPFX(TablePrefixOf(QStringLiteral("PRIMARYADDRTABLE")))
    , AIDPFX(TablePrefixOf(QStringLiteral("PRIMARYADDRDEFTABLE")))
    , PHDPFX(TablePrefixOf(QStringLiteral("PRIMARYPHONETABLE")))
    , EMDPFX(TablePrefixOf(QStringLiteral("PRIMARYEMAILTABLE")))
{
    // Key values are compared as read: a trailing blank of a cut is part of it.
    m_detailQuery.setTrimTrailingBlanks(false);
}

TdmProfileDupeCheckServer::~TdmProfileDupeCheckServer() = default;

void TdmProfileDupeCheckServer::AddResultFieldDefs(FieldDefs &fieldDefs)
{
    // Each name in CopiedColumns needs a definition here, because appendRow() writes the result by
    // name. The definitions are added to the list passed in, which is why CreateFieldDefs() clears
    // it first.
    fieldDefs.add(QStringLiteral("GroupNo"), ftInteger);
    fieldDefs.add(QStringLiteral("PROFILENO"), ftLargeint);
    fieldDefs.add(QStringLiteral("ISACTIVE"), ftString, 1);
    fieldDefs.add(QStringLiteral("SERVICEPROVIDERONLY"), ftString, 1);
    fieldDefs.add(QStringLiteral("PROFILETYPE_LINKCODE"), ftString, 1);
    fieldDefs.add(QStringLiteral("NAME"), ftString, 80);
    fieldDefs.add(QStringLiteral("LASTNAME"), ftString, 50);
    fieldDefs.add(QStringLiteral("FIRSTNAME"), ftString, 30);
    fieldDefs.add(QStringLiteral("INTERFACEID"), ftString, 10);
    fieldDefs.add(QStringLiteral("ADDRESS1"), ftString, 80);
    fieldDefs.add(QStringLiteral("CITY"), ftString, 80);
    fieldDefs.add(QStringLiteral("ZIP"), ftString, 12);
    fieldDefs.add(QStringLiteral("PHONE"), ftString, 128);
    fieldDefs.add(QStringLiteral("EMAIL"), ftString, 128);
    fieldDefs.add(QStringLiteral("MODIFYDATETIME"), ftDateTime);
    fieldDefs.add(QStringLiteral("CREATIONDATE"), ftDateTime);
    fieldDefs.add(QStringLiteral("SPUNIQUEID"), ftString, 30);
    fieldDefs.add(QStringLiteral("PCC"), ftString, 5);
}

void TdmProfileDupeCheckServer::CreateFieldDefs(FieldDefs &fieldDefs)
{
    fieldDefs.clear();
    AddResultFieldDefs(fieldDefs);
}

void TdmProfileDupeCheckServer::GetData(DataSet &dataSet, DataSet *sourceDataSet)
{
    // The base runs first; Search() then creates the dataset only if it is still closed and
    // appends to the rows it already holds.
    TdmBaseDSProvider::GetData(dataSet, sourceDataSet);
    Search(dataSet);
}

QString TdmProfileDupeCheckServer::GetSQL(const DataSet &dataset)
{
    // The object's address decides, not its content: a copy of a result set gets the empty answer.
    if (&dataset == &m_detailQuery.result())
        return m_detailQuery.sql();
    if (&dataset == &m_groupQuery.result())
        return m_groupQuery.sql();
    return {};
}

DupeCheckSQL::Scope TdmProfileDupeCheckServer::sessionScope()
{
    DupeCheckSQL::Scope scope;
    scope.currentSQL = m_currentSQL;
    TBaseDatabaseDataModule &session = GetDatabaseDM();
    // The two limits are independent and can hold together. An invalid list item throws from here,
    // before Search() takes its connection hold or opens a statement.
    if (session.AppType() == dupecheck::VelorAppType) {
        const TKSUserPermissions &rights = session.KSUserPermissions();
        if (rights.ViewOwnProfilesOnly()) {
            scope.ownProfilesOnly = true;
            scope.allowedAgents = dupecheck::keysOf(rights.AgentsAllowedCommaText());
        }
        if (rights.UseBranchRestrictions()) {
            scope.branchRestricted = true;
            scope.allowedBranches = dupecheck::keysOf(rights.AllowedBranchesCommaText());
        }
    }
    return scope;
}

void TdmProfileDupeCheckServer::openStatement(ServerQuery &query, const DupeCheckSQL::Statement &statement)
{
    query.setSql(statement.sql.join(u'\n'));
    const ParameterBinder binder = Binder();
    binder.bindRequest(query.params(), nullptr, statement.values);
    // Set after the statement's own values, so the session's agency replaces any value already
    // bound to this parameter.
    if (Param *agency = query.findParam(QStringLiteral("AGENCY")))
        agency->setValue(binder.agencyNo());
    LogQueryStart(query);
    LogQueryParams(query);
    query.open(GetDatabaseDM());
    LogQueryTime(query);
}

void TdmProfileDupeCheckServer::Search(DataSet &result)
{
    if (!result.isActive()) {
        FieldDefs defs;
        AddResultFieldDefs(defs);
        result.setFieldDefs(defs);
        result.createDataSet();
    }
    // Cleared before anything can throw, so a failed search reports 0 and not the count of the
    // search before it.
    m_numberOfGroups = 0;
    const DupeCheckSQL::Scope scope = sessionScope();
    ConnectionHold hold(*this, Name() + QStringLiteral(":Search"));
    try {
        if (m_oneGroupMode) {
            oneGroupSearch(result, scope);
            m_numberOfGroups = 1;
        } else {
            m_numberOfGroups = groupSearch(result, scope);
        }
    } catch (...) {
        m_groupQuery.close();
        m_detailQuery.close();
        throw;
    }
    m_groupQuery.close();
    m_detailQuery.close();
    hold.release();
}

int TdmProfileDupeCheckServer::groupSearch(DataSet &result, const DupeCheckSQL::Scope &scope)
{
    const TDupeCheckParams &params = m_dupeParams;
    openStatement(m_detailQuery, DupeCheckSQL::GroupStatement(params, scope));
    DataSet &keys = m_detailQuery.result();
    int groups = 0;
    int returned = 0;
    QVariantList lastTwinKey;
    bool haveTwinKey = false;
    for (keys.first(); !keys.eof(); keys.next()) {
        const int count = keys.fieldByName(QStringLiteral("GROUPCOUNT")).asInteger();
        // A group is taken whole or not at all. With a limit of 100 and 98 rows returned, a key
        // counting 2 still fits, while one counting 3 ends the search, even if a later key would
        // be small enough. The test uses the key's own count, taken before skipped() removes rows;
        // `returned` grows only by rows really kept.
        if (returned + count > params.MaxRecords())
            break;
        ++groups;
        const QString type = keys.fieldByName(ProfileCols::ProfileType_LinkCode).asString();
        if (params.ICTypesGrouped() && (type == u"I" || type == u"C")) {
            // The Corporate key of a Leisure key's values (or the other way round) is the same group.
            QVariantList key;
            for (int i = 0; i < keys.fieldCount(); ++i) {
                const Field &field = keys.field(i);
                if (field.fieldName().compare(QLatin1String("GROUPCOUNT"), Qt::CaseInsensitive) != 0
                    && field.fieldName().compare(QLatin1String("PROFILETYPE_LINKCODE"), Qt::CaseInsensitive) != 0)
                    key << field.value();
            }
            if (haveTwinKey && key == lastTwinKey)
                continue;
            lastTwinKey = key;
            haveTwinKey = true;
        }
        // The members are selected by the current row of `keys`, so the key query has to stay open
        // and in place while they are read.
        openStatement(m_groupQuery, DupeCheckSQL::MemberStatement(params, scope, keys));
        DataSet &members = m_groupQuery.result();
        int appended = 0;
        for (members.first(); !members.eof(); members.next()) {
            if (skipped(members))
                continue;
            appendRow(result, members, groups);
            ++appended;
        }
        m_groupQuery.close();
        // skipped() can leave a single profile, which duplicates nothing. The delete relies on the
        // row just posted still being the current one.
        if (appended == 1)
            result.deleteRow();
        // The number given back is used again for the next key.
        if (appended < 2)
            --groups;
        else
            returned += appended;
    }
    return groups;
}

void TdmProfileDupeCheckServer::oneGroupSearch(DataSet &result, const DupeCheckSQL::Scope &scope)
{
    DataSet *source = m_currentQuery;
    if (source && source->isActive()) {
        // The caller's dataset is used only if it has every copied column, since appendRow() reads
        // them all; one missing column sends the search to its own statement.
        for (const char *name : dupecheck::CopiedColumns) {
            if (!source->findField(QLatin1String(name))) {
                source = nullptr;
                break;
            }
        }
    } else {
        source = nullptr;
    }
    if (!source) {
        openStatement(m_detailQuery, DupeCheckSQL::OneGroupStatement(m_dupeParams, scope));
        source = &m_detailQuery.result();
    }
    // The dataset may belong to a screen, so its position and control state are put back
    // afterwards. Controls that were already disabled on entry stay disabled.
    const bool wasDisabled = source->controlsDisabled();
    const Bookmark place = source->bookmark();
    if (!wasDisabled)
        source->disableControls();
    try {
        for (source->first(); !source->eof(); source->next()) {
            if (!skipped(*source))
                appendRow(result, *source, 1);
        }
    } catch (...) {
        if (!wasDisabled)
            source->enableControls();
        throw;
    }
    if (source->bookmarkValid(place))
        source->gotoBookmark(place);
    if (!wasDisabled)
        source->enableControls();
}

bool TdmProfileDupeCheckServer::skipped(const DataSet &row) const
{
    if (row.fieldByName(ProfileCols::ProfileNo).asLargeInt() <= dupecheck::LastBuiltInProfile)
        return true;
    // Past this point only a row that is blank in every match field in use is dropped. With two
    // fields in use, a row with one of them filled stays.
    if (m_dupeParams.DoNotFilter() || !m_dupeParams.IgnoreBlanks())
        return false;
    bool anyUsed = false;
    for (int i = 0; i < DupeCheckSQL::MatchFields().size(); ++i) {
        if (m_dupeParams.LengthOf(i) == 0)
            continue;
        anyUsed = true;
        if (!dupecheck::textOf(row, DupeCheckSQL::MatchFields().at(i).blankColumn).isEmpty())
            return false;
    }
    // With no match field in use there is nothing to be blank, so the row is kept.
    return anyUsed;
}

void TdmProfileDupeCheckServer::appendRow(DataSet &result, const DataSet &row, int groupNo)
{
    result.append();
    result.fieldByName(QStringLiteral("GroupNo")).setAsInteger(groupNo);
    for (const char *name : dupecheck::CopiedColumns) {
        const QString column = QLatin1String(name);
        result.fieldByName(column).setValue(row.fieldByName(column).value());
    }
    result.post();
}

QString TdmProfileDupeCheckServer::SearchDupes(const QString &Params, int Level, const QString &Streams, bool OneGroup,
                                               int &NumberOfGroups)
{
    const QJsonDocument paramsJson = QJsonDocument::fromJson(Params.toUtf8());
    if (!paramsJson.isObject())
        throw Exception(dupecheck::dupeTr("The duplicate check parameters cannot be read."));
    m_dupeParams = TDupeCheckParams::FromJson(paramsJson.object());
    m_oneGroupMode = OneGroup;
    // A served search has no local dataset to walk, so one-group mode will run its own statement.
    m_currentQuery = nullptr;
    m_currentSQL.clear();
    if (Level < 0 || Level > 3)
        throw Exception(dupecheck::dupeTr("Unknown query level %1.").arg(Level));
    if (Level > 0) {
        QList<QByteArray> streams;
        const QJsonDocument streamsJson = QJsonDocument::fromJson(Streams.toUtf8());
        // Each array element becomes one stream, in the order sent. Text that is not a JSON array
        // yields no streams.
        for (const QJsonValue &value : streamsJson.array())
            streams << QByteArray::fromBase64(value.toString().toLatin1());
        if (!m_levelSource)
            throw Exception(dupecheck::dupeTr("The profile manager's query cannot be rebuilt by this server."));
        m_currentSQL = m_levelSource(GetDatabaseDM(), Level, streams);
    }
    DataSet result;
    try {
        Search(result);
    } catch (...) {
        // The rebuilt statement belongs to this request alone; left in place, it would narrow a
        // later Search() on the same module.
        m_currentSQL.clear();
        throw;
    }
    m_currentSQL.clear();
    // Written only on success; after an exception the caller's variable is unchanged.
    NumberOfGroups = m_numberOfGroups;
    return TDatasetJSONConverter::DatasetToJSON(result).toJson();
}


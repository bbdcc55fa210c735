/*
 * Reads and writes an agency's global settings as dataset rows, going through a cache shared
 * between sessions and keyed by the session's agency tag. A read takes the cached rows and turns
 * to the store only on a miss; a write changes a copy of the rows, applies it to the store and
 * then publishes it to the cache. SetStore must therefore come before the first miss or write.
 */
#include "data/sessionsettings.h"

#include "data/agencysettingscache.h"
#include "data/dataset/dataset.h"
#include "data/firebird/evelordatabaseexception.h"
#include "data/tbasedatabasedatamodule.h"

namespace {

const char GlobalSettingsCDS[] = "GlobalSettingsCDS";

QString cacheName()
{
    return QString::fromLatin1(GlobalSettingsCDS);
}

/// The row of the setting in `rows`; false when there is none.
bool findSettingRow(DataSet &rows, int settingNo)
{
    Field *fieldNo = rows.findField(QStringLiteral("FIELDNO"));
    if (!fieldNo)
        return false;
    // On success the cursor stays on the matching row, which the callers then read or edit; of
    // duplicates the first wins. Rows with a null number never match.
    for (rows.first(); !rows.eof(); rows.next()) {
        if (!fieldNo->isNull() && fieldNo->asLargeInt() == settingNo)
            return true;
    }
    return false;
}

} // namespace

SessionSettings::SessionSettings(TBaseDatabaseDataModule &session)
    : m_session(session)
{
}

// Passes the whole record to the pool under the current agency tag; nothing goes to the store
// here.
void SessionSettings::SetAllowBranch(int value)
{
    m_record.AllowBranch = value;
    AgencySettingsPool().UpdateAgencySettings(m_session.AgencyCacheTag(), m_record);
}

void SessionSettings::SetStore(std::shared_ptr<GlobalSettingsStore> store)
{
    m_store = std::move(store);
}

GlobalSettingsStore &SessionSettings::store() const
{
    // Reached only on a cache miss or a write, so a session without a store can still answer from
    // cached rows.
    if (!m_store)
        throw EVelorDatabaseException(QStringLiteral("No settings store for the session"));
    return *m_store;
}

void SessionSettings::readRows(DataSet &rows)
{
    const QString tag = m_session.AgencyCacheTag();
    if (AgencySettingsPool().GetAgencyCachedData(rows, tag, cacheName()))
        return;
    // Rows read before another session changes a setting must not be stored over its change.
    const quint64 generation = AgencySettingsPool().CacheGeneration();
    store().ReadGlobalSettings(m_session, rows);
    AgencySettingsPool().UpdateAgencyCachedData(rows, tag, cacheName(), false, generation);
}

// A setting without a row gives a null string, so isEmpty() does not tell it from one stored
// empty. Failures are logged and passed on to the caller.
QString SessionSettings::GetGlobalSetting(int settingNo)
{
    try {
        DataSet rows;
        readRows(rows);
        if (!findSettingRow(rows, settingNo))
            return {};
        return rows.fieldByName(QStringLiteral("FIELDSTRVALUE")).asString();
    } catch (const std::exception &error) {
        m_session.LogMessage(QStringLiteral("TBaseDatabaseDataModule.GetGlobalSetting Error: SettingNo=")
                                 + QString::number(settingNo) + QStringLiteral(", ")
                                 + messageOf(error),
                             2);
        throw;
    }
}

void SessionSettings::SetGlobalSetting(int settingNo, const QString &fieldName, qint64 appTypeLinkNo,
                                       const QString &value)
{
    DataSet rows;
    readRows(rows);
    // Switched on only after the rows are loaded, so that logging covers the edit or append below
    // and not the loading.
    rows.setLogChanges(true);
    // For an existing row only the value changes; fieldName and appTypeLinkNo are used just for a
    // new one.
    if (findSettingRow(rows, settingNo)) {
        rows.edit();
        rows.fieldByName(QStringLiteral("FIELDSTRVALUE")).setAsString(value);
        rows.post();
    } else {
        rows.append();
        rows.fieldByName(QStringLiteral("FIELDNO")).setAsLargeInt(settingNo);
        rows.fieldByName(QStringLiteral("FIELDNAME")).setAsString(fieldName);
        rows.fieldByName(QStringLiteral("FIELDSTRVALUE")).setAsString(value);
        // Zero means no link, and the field is then left unset.
        if (appTypeLinkNo != 0)
            rows.fieldByName(QStringLiteral("APPTYPE_LINKNO")).setAsLargeInt(appTypeLinkNo);
        rows.fieldByName(QStringLiteral("AGENCY_LINKNO")).setAsLargeInt(m_session.AgencyNo());
        rows.post();
    }
    // The store comes first: if it throws, the cache is not touched and the unsaved value reaches
    // no other session.
    store().ApplyGlobalSettings(m_session, rows);
    // Every other copy of the rows goes stale at once: a session must not
    // keep reading the old value of a setting for a quarter of an hour.
    AgencySettingsPool().UpdateAgencyCachedData(rows, m_session.AgencyCacheTag(), cacheName(), true);
}

// Works on the tag of the moment, so after a change of agency it addresses the new agency's rows,
// not the former one's.
void SessionSettings::ForgetCachedRows()
{
    AgencySettingsPool().ForceAgencyCachedDataRefresh(m_session.AgencyCacheTag(), cacheName());
}

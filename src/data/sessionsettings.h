#pragma once

#include "data/agencysettingsrecord.h"

#include <QString>

#include <memory>

class DataSet;
class TBaseDatabaseDataModule;

/**
 * Where a session reads and writes the rows of the agency settings table.
 * The settings server module implements it; a login gives it to the session.
 */
class GlobalSettingsStore
{
public:
    virtual ~GlobalSettingsStore() = default;

    /// Replaces `rows` by every settings row of the session's agency (FIELDNO, FIELDNAME,
    /// FIELDSTRVALUE, APPTYPE_LINKNO and the sync columns), as loaded data.
    virtual void ReadGlobalSettings(TBaseDatabaseDataModule &session, DataSet &rows) = 0;
    /// Writes the inserted and modified rows of `rows` in one (nested) transaction
    /// of the session and merges their change log.
    virtual void ApplyGlobalSettings(TBaseDatabaseDataModule &session, DataSet &rows) = 0;
};

/**
 * The session's agency settings: the record a login loads (schema version,
 * agency key, synchronisation, password rules, branches), the user's
 * password-expiry days, and single settings read and written through the
 * session's settings store, served from the process's agency settings cache.
 */
class SessionSettings
{
public:
    explicit SessionSettings(TBaseDatabaseDataModule &session);

    const TAgencySettingsRec &Record() const { return m_record; }
    /// Replaces the record (the cache stays as it is).
    void SetRecord(const TAgencySettingsRec &record) { m_record = record; }
    /// Sets AllowBranch and stores the whole record in the agency settings cache.
    void SetAllowBranch(int value);

    int PasswordExpireXDays() const { return m_passwordExpireXDays; }
    void SetPasswordExpireXDays(int days) { m_passwordExpireXDays = days; }

    const std::shared_ptr<GlobalSettingsStore> &Store() const { return m_store; }
    void SetStore(std::shared_ptr<GlobalSettingsStore> store);

    /// FIELDSTRVALUE of the setting; empty when there is none.
    QString GetGlobalSetting(int settingNo);
    /// Stores a setting, adding its row (with `appTypeLinkNo` when not 0) when there is none.
    void SetGlobalSetting(int settingNo, const QString &fieldName, qint64 appTypeLinkNo, const QString &value);
    /// Drops the cached rows of the agency (after a write that was rolled back).
    void ForgetCachedRows();

private:
    void readRows(DataSet &rows);
    GlobalSettingsStore &store() const;

    TBaseDatabaseDataModule &m_session;
    TAgencySettingsRec m_record;
    int m_passwordExpireXDays = 0;
    std::shared_ptr<GlobalSettingsStore> m_store;
};

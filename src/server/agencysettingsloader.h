#pragma once

#include "data/firebird/evelordatabaseexception.h"
#include "data/rijndaelcipher.h"

#include <functional>

class TBaseDatabaseDataModule;
struct TAgencySettingsRec;

/** The database's schema is older than this program needs. */
class EVelorDatabaseVersionException : public EVelorDatabaseConnectException
{
public:
    using EVelorDatabaseConnectException::EVelorDatabaseConnectException;
};

/**
 * Loads a session's agency settings record after connecting: from the
 * agency settings cache when it is fresh, else from the database (stored in
 * the cache again), and the user's password-expiry days in both cases. The
 * record tells the schema version, the synchronisation copy, the agency key
 * (created on the agency's first login), the card types, the scheduled
 * upgrade and the password rules. The session reads single settings through
 * its settings store, which must be set.
 */
class AgencySettingsLoader
{
public:
    static constexpr int MinTableVersion = 117;
    static constexpr int MinTableMinorVersionInterbase = 3;
    static constexpr int MinTableMinorVersionOracle = 0;
    /// Password-expiry days when the database has its own user authentication and sets none.
    static constexpr int DefaultEUAPasswordExpireDays = 90;

    explicit AgencySettingsLoader(TBaseDatabaseDataModule &session);

    /**
     * Raises when the database is too old, its key does not match, or it is a
     * sync copy the application type may not use. `keyKnown`, when given, is
     * called with the agency key as soon as it is known, before the rest of
     * the record is read.
     */
    void Load(const std::function<void(const CipherKey &)> &keyKnown = {});
    /**
     * Raises when the last update of the database failed (setting 49), unless
     * the session's login is an administrator: an administrator must still be
     * able to log in and mend the database. Run once the login's user row has
     * been read.
     */
    void CheckLastUpdate();

private:
    void loadFromDatabase(const std::function<void(const CipherKey &)> &keyKnown);
    void readSchemaVersion(TAgencySettingsRec &record);
    void readSynchronisation(TAgencySettingsRec &record);
    void loadCardTypeList();
    void readUpgradeSchedule(TAgencySettingsRec &record);
    void readPasswordRules(TAgencySettingsRec &record);
    bool passwordRulesApply(const TAgencySettingsRec &record) const;
    int intSetting(int settingNo);
    /// The stored edition number; 0 when none is stored.
    int editionSetting();

    TBaseDatabaseDataModule &m_session;
};

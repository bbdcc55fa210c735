#pragma once

#include "data/rijndaelcipher.h"

#include <QString>

class TBaseDatabaseDataModule;

/**
 * The agency key that enciphers card numbers and other secrets at rest: its
 * GUID and check value are agency settings, the key itself comes from the
 * database server. An agency's first login creates it, never on Oracle, on a
 * synchronisation copy or in a database that already holds card data.
 */
class AgencyCipherKey
{
public:
    /// The agency settings that hold the key's GUID and its check value.
    static constexpr int GuidSetting = 47;
    static constexpr int TestSetting = 48;

    /**
     * True for a setting from which the key follows. Such a setting is read
     * and written only here: no settings module selects or writes it for a
     * client, and it never enters the agency settings cache.
     */
    static bool IsKeySetting(qint64 settingNo) { return settingNo == GuidSetting || settingNo == TestSetting; }
    /// "FIELDNO not in (…)" over the key settings, for a statement on VELOR_SETTINGS (`alias` may be empty).
    static QString ExcludeKeySettingsCondition(const QString &alias = {});

    explicit AgencyCipherKey(TBaseDatabaseDataModule &session);

    /// The agency's key, proved against its check value; created when the agency has none.
    void Load(CipherKey &key, bool syncCopy);

private:
    void create(CipherKey &key, bool syncCopy);
    bool agencyHasCardData();
    void readKeySettings(QString &guid, QString &test);
    void insertKeySetting(int settingNo, const QString &name, const QString &value);

    TBaseDatabaseDataModule &m_session;
};

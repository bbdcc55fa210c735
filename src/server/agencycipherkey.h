#pragma once

#include "data/rijndaelcipher.h"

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
    explicit AgencyCipherKey(TBaseDatabaseDataModule &session);

    /// The agency's key, proved against its check value; created when the agency has none.
    void Load(CipherKey &key, bool syncCopy);

private:
    void create(CipherKey &key, bool syncCopy);
    bool agencyHasCardData();

    TBaseDatabaseDataModule &m_session;
};

#pragma once

#include "data/rijndaelcipher.h"

#include <QDateTime>
#include <QString>

/// The agency settings record a session loads after connecting.
struct TAgencySettingsRec
{
    ::CipherKey CipherKey{};
    QString MinVersion;
    int TableVersion = 0;
    int TableMinorVersion = 0;
    int KSOUpgradeVersionNo = 0;
    QDateTime KSOUpgradeVersionDate;
    bool EUAEnabled = false;
    int PasswordStrength = 0;
    int AllowBranch = 0;
    int KSWPrivateLabelNo = 0;
    QString KSWUpdateURL;
    QString SyncGUID;
    qint64 SyncGUIDNo = 0;
    bool SyncAllowCC = true;
    int CountryVersionNo = 0;
    /// When the cached copy was stored; null when never.
    QDateTime RefreshTimestamp;
};

/// The user settings carry no record of their own, only cached datasets.
struct TUserProfileRec
{
    QDateTime RefreshTimestamp;
};

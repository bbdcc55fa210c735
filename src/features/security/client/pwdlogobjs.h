#pragma once

#include "data/rijndaelcipher.h"
#include "platform/exception.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QStringList>

#include <memory>

/**
 * The password recovery file (".pwd" in the folder VELORPWDARCHIVE at the
 * root of a removable drive): SYSDBA's password archived so that it can be
 * read back when forgotten.
 *
 * The file is a sequence of tagged values (tag byte, then its little-endian
 * payload): 2, 3, 4 integers of 1, 2, 4 bytes; 6 short string (1-byte length),
 * 12 long string (4-byte length), both in Windows-1252; 17 date-time (double,
 * days since 1899-12-30); 18 UTF-16LE string (4-byte length in code units);
 * 20 UTF-8 string (4-byte length in bytes). Every file opens with
 * "STARTOFPWDFILE" and its data version and ends with "ENDOFPWDFILE".
 *
 * Version 1 (written by earlier installations, read only): AES-128-ECB of the
 * password under the installation's archive key, as hexadecimal digits.
 * Version 2 (written here): AES-256-GCM with a random salt and nonce per file,
 * the key derived by scrypt from the installation's archive secret; everything
 * before the cipher text is authenticated with it, so any changed byte makes
 * the file invalid.
 */

/// A recovery file that cannot be read; the message is the user's.
class EPasswordFileException : public Exception
{
public:
    using Exception::Exception;
};

/// The installation's secrets of the recovery files (never logged).
struct PasswordArchiveKeys
{
    /// Keys version-2 files: their cipher key (scrypt) and the name's HMAC.
    QByteArray archiveSecret;
    /// Reads version-1 files.
    CipherKey version1Key{};

    /**
     * The installation's settings (per machine, "Software\VELOR\KSPLUS"):
     * PasswordArchiveSecret (made and stored on first use when missing) and
     * PasswordArchiveKey (32 hexadecimal digits; default the key earlier
     * installations wrote with).
     */
    static PasswordArchiveKeys fromInstallation();
};

/// One recovery file being read or written.
class TBasePasswordFile
{
public:
    explicit TBasePasswordFile(PasswordArchiveKeys keys);
    virtual ~TBasePasswordFile();
    TBasePasswordFile(const TBasePasswordFile &) = delete;
    TBasePasswordFile &operator=(const TBasePasswordFile &) = delete;

    /// The data version written after the start marker; throws "Invalid pwd file" when there is none.
    static int GetFileVer(const QString &fileName);
    /// Reads the file of any known version; throws EPasswordFileException.
    static std::unique_ptr<TBasePasswordFile> Open(const QString &fileName, const PasswordArchiveKeys &keys);

    void LoadFromFile(const QString &fileName);
    /// Creates (or replaces) the file and writes the password into it.
    void SaveToFile(const QString &fileName, const QString &password, int dbOdsVersion,
                    const QString &serverVersion);
    /// The file name this kind gives the password, written today.
    virtual QString GenFileName(const QString &password) const = 0;

    QString Password() const { return m_password; }
    QDateTime DateStored() const { return m_dateStored; }

protected:
    virtual void ReadBody(const QByteArray &content, const QString &fileName) = 0;
    virtual QByteArray WriteBody(const QString &password, int dbOdsVersion, const QString &serverVersion);
    virtual QString GetDecryptedPassword() = 0;

    const PasswordArchiveKeys m_keys;
    QString m_password;
    QDateTime m_dateStored;
};

/// Version 1: read only.
class TPasswordFile1 : public TBasePasswordFile
{
public:
    using TBasePasswordFile::TBasePasswordFile;

    QString GenFileName(const QString &password) const override;

protected:
    void ReadBody(const QByteArray &content, const QString &fileName) override;
    QString GetDecryptedPassword() override;

private:
    int m_passwordLength = 0;
    QString m_passwordEncrypted;
};

/// Version 2: AES-256-GCM under an scrypt key of the archive secret.
class TPasswordFile2 : public TBasePasswordFile
{
public:
    using TBasePasswordFile::TBasePasswordFile;

    /// yyyymmdd "{" 32 hexadecimal digits of HMAC-SHA256(secret, password) "}2.pwd".
    QString GenFileName(const QString &password) const override;

protected:
    void ReadBody(const QByteArray &content, const QString &fileName) override;
    QByteArray WriteBody(const QString &password, int dbOdsVersion, const QString &serverVersion) override;
    QString GetDecryptedPassword() override;

private:
    QByteArray m_plain;
};

/// Archives a password on a drive.
class TPasswordArchive
{
public:
    explicit TPasswordArchive(PasswordArchiveKeys keys) : m_keys(std::move(keys)) {}

    /// Writes the password into <location>/VELORPWDARCHIVE (made when missing); answers the file's path.
    QString Execute(const QString &location, const QString &password, int dbOdsVersion = 0,
                    const QString &serverVersion = QString());

private:
    PasswordArchiveKeys m_keys;
};

/// Reads the passwords archived on a drive.
class TPasswordArchiveLogs
{
public:
    explicit TPasswordArchiveLogs(PasswordArchiveKeys keys) : m_keys(std::move(keys)) {}

    /// The folder of recovery files on a drive.
    static QString ArchiveFolder(const QString &location);

    /**
     * The passwords of every ".pwd" file (any letter case) on the drive,
     * newest file time first; the first invalid file stops the scan with its
     * message and nothing of the scan is kept.
     */
    QStringList ScanLocationByDateTimeOnly(const QString &location);
    QStringList PasswordListByDateTime() const { return m_passwordListByDateTime; }

private:
    PasswordArchiveKeys m_keys;
    QStringList m_passwordListByDateTime;
};

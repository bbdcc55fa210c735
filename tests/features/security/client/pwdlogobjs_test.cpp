/*
 * Checks how password recovery files are written, read and found again, and which drive is
 * preferred for them. Version-1 files come ready-made from the golden folder and are read with
 * version1Key; version-2 files are written by TPasswordArchive into a temporary folder and depend
 * on archiveSecret. Both kinds are opened through TBasePasswordFile::Open, and
 * TPasswordArchiveLogs gathers the passwords of a whole folder. The helpers supply fixed keys and
 * move files back in time, so that one run can act as several days.
 */
#include "features/security/client/pwdlogobjs.h"
#include "features/security/client/recoverydrives.h"

#include "data/rijndaelcipher.h"

#include "common/settingssandbox.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

const QString GoldenFolder = QStringLiteral(KV_PWD_FILES_DIR);
// The installation's default key for version-1 files, which the golden files were written with.
const QString DefaultVersion1Key = QStringLiteral("4B5350574441524348495645314B4559");

// Fixed keys that do not touch the installation's settings. Tests change the secret in a copy to
// act as another installation.
PasswordArchiveKeys testKeys()
{
    PasswordArchiveKeys keys;
    keys.archiveSecret = QByteArrayLiteral("a secret of this installation");
    keys.version1Key = HexToKey(DefaultVersion1Key);
    return keys;
}

QString golden(const char *name)
{
    return QDir(GoldenFolder).filePath(QString::fromLatin1(name));
}

// Gives an empty text when the file opens without an error, so a damaged file that is accepted by
// mistake fails the comparison with the expected message.
QString messageOpening(const QString &path, const PasswordArchiveKeys &keys)
{
    try {
        TBasePasswordFile::Open(path, keys);
    } catch (const Exception &error) {
        return error.message();
    }
    return QString();
}

// A failed ASSERT leaves only this helper; the calling test goes on with the failure recorded.
void setFileTime(const QString &path, const QDateTime &time)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    ASSERT_TRUE(file.setFileTime(time, QFileDevice::FileModificationTime));
}

// Moves a file written today to the name and file time it would have had `days` earlier.
QString backdate(const QString &path, int days)
{
    // The first eight characters of the name are the date and the rest is kept. One day back,
    // 20270202{...}2.pwd becomes 20270201{...}2.pwd.
    const QFileInfo info(path);
    const QString older = info.dir().filePath(QDate::currentDate().addDays(-days).toString(QStringLiteral("yyyyMMdd"))
                                              + info.fileName().mid(8));
    // EXPECT is used because the fatal ASSERT forms cannot stand in a function that returns a
    // value.
    EXPECT_TRUE(QFile::rename(path, older));
    // Renaming does not change the modification time, so it is set separately, on the new path.
    setFileTime(older, QDateTime::currentDateTime().addDays(-days));
    return older;
}

// Sorted by name, and as the names begin with the date, the file of the earlier day comes first.
QStringList pwdFiles(const QString &drive)
{
    return QDir(TPasswordArchiveLogs::ArchiveFolder(drive)).entryList(QDir::Files, QDir::Name);
}

} // namespace

TEST(PasswordFileVersion1, every_string_tag_integer_size_and_date_form_is_read_with_the_installation_key)
{
    SettingsSandbox settings; // no PasswordArchiveKey set: the default key
    // Read after the sandbox is in place, so the settings of the machine running the test play no
    // part.
    const PasswordArchiveKeys keys = PasswordArchiveKeys::fromInstallation();
    const struct
    {
        const char *file;
        QString password;
    } cases[] = {
        {"v1_short.pwd", QStringLiteral("Secret#1")},
        {"v1_long.pwd", QStringLiteral("Long and only ASCII")},
        {"v1_wide.pwd", QStringLiteral("Wide#22")},
        {"v1_utf8.pwd", QStringLiteral("Pässwort€")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.file);
        const std::unique_ptr<TBasePasswordFile> file = TBasePasswordFile::Open(golden(c.file), keys);
        EXPECT_EQ(file->Password(), c.password);
        EXPECT_TRUE(file->DateStored().isValid());
    }
}

TEST(PasswordFileVersion1, damaged_files_wrong_markers_and_unknown_kinds_give_their_texts)
{
    // Damage of any kind gives one common text, while an intact file of an unknown version or
    // encryption kind is named with its path and the value found.
    const struct
    {
        const char *file;
        QString message;
    } cases[] = {
        {"bad_start.pwd", QStringLiteral("Invalid pwd file")},
        {"bad_end.pwd", QStringLiteral("Invalid pwd file")},
        {"damaged.pwd", QStringLiteral("Invalid pwd file")},
        {"version3.pwd", QStringLiteral("Cannot recognize ") + golden("version3.pwd") + QStringLiteral(" (version 3)")},
        {"encrypt1.pwd",
         QStringLiteral("Cannot recognize encryption type in ") + golden("encrypt1.pwd") + QStringLiteral(" (value 1)")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.file);
        EXPECT_EQ(messageOpening(golden(c.file), testKeys()), c.message);
    }
}

TEST(PasswordFileVersion1, the_cipher_is_aes_128_ecb_as_the_openssl_command_writes_it)
{
    const QString openssl = QStandardPaths::findExecutable(QStringLiteral("openssl"));
    if (openssl.isEmpty())
        GTEST_SKIP() << "no openssl command";
    // The second password fills one 16-byte block exactly, so the padding adds a whole further
    // block: 32 bytes, or 64 hex digits. The first has 8 bytes and is padded to one block, or 32
    // hex digits. The third needs characters outside ASCII.
    for (const QString &password : {QStringLiteral("Secret#1"), QStringLiteral("exactly sixteen!"), QStringLiteral("Pässwort€")}) {
        SCOPED_TRACE(password.toStdString());
        QProcess process;
        // With -K the key is used as given in hex, so no passphrase derivation comes between the
        // two results being compared.
        process.start(openssl, {QStringLiteral("enc"), QStringLiteral("-aes-128-ecb"), QStringLiteral("-K"),
                                DefaultVersion1Key, QStringLiteral("-nosalt")});
        ASSERT_TRUE(process.waitForStarted());
        QByteArray ansi;
        // Windows-1252 has the euro sign at 0x80, where a plain cast of 0x20AC would leave 0xAC.
        // The other characters used here have the same value in both encodings, such as 0xE4 for
        // the a with two dots.
        for (const QChar c : password)
            ansi.append(c == QChar(0x20AC) ? char(0x80) : char(c.unicode())); // Windows-1252
        process.write(ansi);
        // The command reads to the end of its input, so without closing the channel it would keep
        // waiting and waitForFinished() would time out.
        process.closeWriteChannel();
        ASSERT_TRUE(process.waitForFinished());
        EXPECT_EQ(EncryptStringToHex(password, HexToKey(DefaultVersion1Key)),
                  QString::fromLatin1(process.readAllStandardOutput().toHex().toUpper()));
    }
}

TEST(PasswordFileVersion2, the_same_password_on_one_day_keeps_one_file_on_two_days_two)
{
    QTemporaryDir drive;
    TPasswordArchive archive(testKeys());
    const QString first = archive.Execute(drive.path(), QStringLiteral("Sysdba#1"));
    const QString second = archive.Execute(drive.path(), QStringLiteral("Sysdba#1"));
    EXPECT_EQ(first, second);
    ASSERT_EQ(pwdFiles(drive.path()).size(), 1);
    const QString name = QFileInfo(first).fileName();
    EXPECT_TRUE(name.startsWith(QDate::currentDate().toString(QStringLiteral("yyyyMMdd")) + u'{'));
    EXPECT_TRUE(name.endsWith(QStringLiteral("}2.pwd")));
    // Eight digits of date, an opening brace, 32 characters of hash, a closing brace and the five
    // of "2.pwd" make 47.
    EXPECT_EQ(name.size(), 8 + 1 + 32 + 1 + 5);

    // Turns today's file into yesterday's, so the next Execute() finds none for today and writes a
    // second one, as it would on the following day.
    backdate(first, 1);
    archive.Execute(drive.path(), QStringLiteral("Sysdba#1"));
    const QStringList files = pwdFiles(drive.path());
    ASSERT_EQ(files.size(), 2);
    EXPECT_EQ(files.at(0).mid(8), files.at(1).mid(8)) << "the same hash part on both days";
    EXPECT_NE(files.at(0).left(8), files.at(1).left(8));
}

// The name is derived from the password and the archive secret together, so changing either one
// changes the name, and the password itself does not appear in it.
TEST(PasswordFileVersion2, the_file_names_no_password_and_other_secrets_name_it_differently)
{
    PasswordArchiveKeys other = testKeys();
    other.archiveSecret = QByteArrayLiteral("another installation");
    const QString name = TPasswordFile2(testKeys()).GenFileName(QStringLiteral("Sysdba#1"));
    EXPECT_FALSE(name.contains(QStringLiteral("Sysdba")));
    EXPECT_NE(name, TPasswordFile2(other).GenFileName(QStringLiteral("Sysdba#1")));
    EXPECT_NE(name, TPasswordFile2(testKeys()).GenFileName(QStringLiteral("Sysdba#2")));
}

TEST(PasswordArchiveScan, newest_file_first_any_case_of_the_extension_other_files_ignored)
{
    QTemporaryDir drive;
    TPasswordArchive archive(testKeys());
    backdate(archive.Execute(drive.path(), QStringLiteral("Older#1")), 1);
    archive.Execute(drive.path(), QStringLiteral("Newer#2"));
    const QString folder = TPasswordArchiveLogs::ArchiveFolder(drive.path());
    // A version-1 file with its extension in capitals. It is copied last but set back 30 days, so
    // its place at the end of the list comes from its age and not from the order of creation.
    const QString upper = QDir(folder).filePath(QStringLiteral("20200101{OLD}1.PWD"));
    ASSERT_TRUE(QFile::copy(golden("v1_short.pwd"), upper));
    setFileTime(upper, QDateTime::currentDateTime().addDays(-30));
    // If the scan tried to open this file it would fail, as the next test shows for an invalid
    // one, so a complete result proves that it was passed over.
    QFile other(QDir(folder).filePath(QStringLiteral("notes")));
    ASSERT_TRUE(other.open(QIODevice::WriteOnly));
    other.write("not a recovery file");
    other.close();

    TPasswordArchiveLogs logs(testKeys());
    EXPECT_EQ(logs.ScanLocationByDateTimeOnly(drive.path()),
              (QStringList{QStringLiteral("Newer#2"), QStringLiteral("Older#1"), QStringLiteral("Secret#1")}));
    EXPECT_EQ(logs.PasswordListByDateTime().size(), 3);
}

TEST(PasswordArchiveScan, an_invalid_file_stops_the_scan_and_keeps_nothing_a_missing_folder_gives_nothing)
{
    QTemporaryDir drive;
    TPasswordArchive(testKeys()).Execute(drive.path(), QStringLiteral("Sysdba#1"));
    const QString bad = QDir(TPasswordArchiveLogs::ArchiveFolder(drive.path())).filePath(QStringLiteral("x.pwd"));
    // The folder also holds a valid file, so the empty list after the exception shows that
    // passwords already read are not kept as a partial result.
    ASSERT_TRUE(QFile::copy(golden("bad_end.pwd"), bad));
    TPasswordArchiveLogs logs(testKeys());
    EXPECT_THROW(logs.ScanLocationByDateTimeOnly(drive.path()), EPasswordFileException);
    EXPECT_TRUE(logs.PasswordListByDateTime().isEmpty());

    // A drive without an archive folder is a normal case with an empty result, not an error.
    QTemporaryDir empty;
    EXPECT_TRUE(logs.ScanLocationByDateTimeOnly(empty.path()).isEmpty());
}

TEST(PasswordFileVersion2, one_changed_byte_anywhere_makes_the_file_invalid)
{
    QTemporaryDir drive;
    const QString path = TPasswordArchive(testKeys()).Execute(drive.path(), QStringLiteral("Sysdba#1"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray original = file.readAll();
    file.close();
    // The unchanged file opens, so the failures below are due to the changed byte.
    EXPECT_EQ(TBasePasswordFile::Open(path, testKeys())->Password(), QStringLiteral("Sysdba#1"));

    const QString changedPath = drive.filePath(QStringLiteral("changed.pwd"));
    // Flips the lowest bit of one byte at a time at offsets 0, 3, 6 and so on, starting from the
    // original content each time so that changes do not add up.
    for (qsizetype at = 0; at < original.size(); at += 3) {
        SCOPED_TRACE(at);
        QByteArray changed = original;
        changed[at] = char(changed.at(at) ^ 0x01);
        QFile out(changedPath);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
        out.write(changed);
        out.close();
        EXPECT_THROW(TBasePasswordFile::Open(changedPath, testKeys()), Exception);
    }
    PasswordArchiveKeys other = testKeys();
    other.archiveSecret = QByteArrayLiteral("another installation");
    // A wrong secret gives the same text as a damaged file, so the message does not tell the two
    // apart.
    EXPECT_EQ(messageOpening(path, other), QStringLiteral("Invalid pwd file"));
}

TEST(RecoveryDrivesChoice, the_first_drive_holding_recovery_files_else_the_last)
{
    QTemporaryDir a, b, c;
    // With no drives the answer is an empty string, and with none holding an archive folder it is
    // the last drive.
    EXPECT_EQ(RecoveryDrives::PreferredDrive({}), QString());
    EXPECT_EQ(RecoveryDrives::PreferredDrive({a.path(), b.path(), c.path()}), c.path());
    // The folder alone decides: it is still empty, yet the second drive is now chosen over the
    // last.
    ASSERT_TRUE(QDir().mkpath(TPasswordArchiveLogs::ArchiveFolder(b.path())));
    EXPECT_EQ(RecoveryDrives::PreferredDrive({a.path(), b.path(), c.path()}), b.path());
}

TEST(PasswordArchiveKeysSetting, the_secret_is_made_once_per_installation_and_kept)
{
    SettingsSandbox settings;
    const PasswordArchiveKeys first = PasswordArchiveKeys::fromInstallation();
    // The first call makes the secret and stores it in the sandbox; the second must read that one
    // back. A new secret on each call would leave version-2 files written earlier unreadable.
    EXPECT_EQ(first.archiveSecret.size(), 64);
    EXPECT_EQ(PasswordArchiveKeys::fromInstallation().archiveSecret, first.archiveSecret);
    // No version-1 key is set in the sandbox, so the default applies.
    EXPECT_EQ(first.version1Key, HexToKey(DefaultVersion1Key));
}

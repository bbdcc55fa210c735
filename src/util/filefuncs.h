#pragma once

#include "platform/exception.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

/*
 * File and folder routines: the folders the program works in, unique
 * temporary files and folders, their removal, and file facts.
 *
 * Paths use "/" as the separator. The user's temporary folder ("temp") is a
 * private folder of the user below the system's temporary folder (TMPDIR or
 * /tmp), created with mode 0700, so that the program's temporary files of
 * two users on one machine never meet. The program's own temporary files
 * live in its sub-folder "KSPLUS".
 */

/// A file in a temporary attachment folder could not be deleted.
class TDelTempFileError : public Exception
{
public:
    using Exception::Exception;
};

/// A temporary attachment folder could not be removed.
class TDelTempDirError : public Exception
{
public:
    using Exception::Exception;
};

enum class SpecialFolder { Documents, AppData, CommonAppData };

// Paths and names
/// Path with "/" appended when it is not empty and does not end with "/".
QString IncludeBackslash(const QString &path);
/// The text after the last "/" (the whole text when there is none).
QString ExtractLastPathPart(const QString &path);
/// The text after the last "." of the last path part (the whole part when it has none).
QString ExtractFileExtNoDot(const QString &path);

// Folders
/// The user's temporary folder with a trailing "/"; raises "Failed to get temporary path".
QString GetTempPath();
/// The folder's path (not created), empty when the system gives none.
QString GetSpecialFolder(SpecialFolder id);
QString GetMyDocumentsFolder();
QString GetAppDataFolder();
QString GetCommonAppDataFolder();
/// Base + sub (created when missing, empty when that fails); Base unchanged
/// when it is empty or does not exist. `sub` begins with "/".
QString EnsureSubFolder(const QString &base, const QString &sub);
QString GetProductDocumentsFolder();
QString GetDictionaryFolder();
QString GetUserDashReportsFolder();
QString GetCommonDashReportsFolder();
/// The folders of the PATH environment variable; returns true.
bool GetPathFolders(QStringList &list);
/// The root of every mounted file system.
void GetLogicalDriveList(QStringList &list);

// Temporary files and folders
/// A new unique empty file in `folder` (temp when empty) named from `prefix`.
QString GetTempFileName(const QString &folder, const QString &prefix);
/// A new unique empty file in the product's temporary folder named from `prefix`, ending in "." + `ext`
/// (another type than "tmp" lets the desktop open it by its type).
QString GetProductTempFileName(const QString &prefix, const QString &ext = QStringLiteral("tmp"));
/// temp + "KSPLUS/" + prefix + "yyMMddhhmmss" + milliseconds (no leading zeros) + ".PDF"; not created.
QString GetTempPdfFileName(const QString &prefix);
/// A new empty folder directly in temp, with a trailing "/".
QString CreateTempDir(const QString &prefix);
/// A new empty folder in temp + "KSPLUS/", with a trailing "/".
QString CreateProductTempDir(const QString &prefix);
/// Removes a temporary file, or the extraction folder it lies in; never
/// touches anything outside temp (links are resolved before the check).
void DeleteTempFile(const QString &fileName);
/// Deletes the files of `folder`, then the folder; raises TDelTempFileError
/// or TDelTempDirError when one stays.
bool RemoveTempAttachmentFolder(const QString &folder);
/// Deletes the files of `folder` (stopping at the first that stays), then the
/// folder; true when the folder no longer exists.
bool DeleteFolder(const QString &folder);
void DeleteFileIfExists(const QString &fileName);
/// Creates `fileName`, closes and deletes it; true when it could be created.
bool CanCreateFile(const QString &fileName);
/// The names of the files (not hidden, no folders) in `folder`; true when any.
bool ListFiles(const QString &folder, QStringList &list);

// File facts
qint64 GetFileSize(const QString &fileName);
/// The last-write time as a local date-time.
QDateTime GetFileDateTime(const QString &fileName);
/// Raises "File not found", or "<name>, system error code <n>" when refused.
void SetFileDateTime(const QString &fileName, const QDateTime &dateTime);
QString GetLocalComputerName();
/// "major.minor.release.build" of a program file; "<none>" when it has no version.
QString GetFileVersionText(const QString &fileName);
/// `fileName` when it names a folder; else the first match in the program's
/// folder, the current folder and the PATH folders; empty when none.
QString LocateFile(const QString &fileName);

#pragma once

#include "util/zipfuncs.h"

#include <QString>

class DataSet;

/*
 * Attachments: a file turned into a row of an attachment dataset (fields
 * ATTACHTYPE, DESCRIPTION, FILENAME,
 * DIRECTORYNAME, COMPUTERNAME, ORIGINALSIZE, FILEDATETIME, ISCOMPRESSED,
 * DATA, COMPRESSEDSIZE) and such a row written back to a file. When zipped,
 * DATA is a ZIP archive with the file as its one entry. Who changed it and
 * when (MODIFIEDBY, MODIFIEDDATETIME) the server writes when it is saved.
 */

/// The most bytes DATA may hold (8 MiB + 64 KiB), zipped or not.
inline constexpr qint64 MaxAttachmentSize = 8454144;

/// True when the file's size is at most MaxAttachmentSize.
bool CheckAttachmentSize(const QString &fileName);

/// Zips `fileName` into a new product temporary file and returns its name;
/// the archive is deleted again when that fails.
QString ZipToTempFile(const QString &fileName, const ZipProgress &progress = {});

/// Copies Source into a newly written Target; false on any error.
bool CopyFileContents(const QString &source, const QString &target);

/**
 * Moves a file, replacing Target (copying across file systems). The same
 * name (ignoring case) does nothing and answers false. A move that fails
 * raises "Unable to move file ..." with `raiseOnFail`, else answers false.
 */
bool MoveFileSafe(const QString &source, const QString &target, bool raiseOnFail);

/// The first of folder + base + n + extension (n = 1, 2, ...) that does not exist.
QString MakeUniqueFileName(const QString &fileName);

/// Appends a row for `fileName`; raises before touching the dataset when it is too large.
void AddAttachment(DataSet &dataSet, int attachType, const QString &fileName,
                   const ZipProgress &progress, bool compress,
                   const QString &description);

/// As AddAttachment on the current row; an empty `fileName` changes only the descriptive fields.
void ReplaceAttachment(DataSet &dataSet, int attachType, const QString &fileName,
                       const ZipProgress &progress, bool compress,
                       const QString &description);

/// The field assignments of an add or replace; `zipName` is the zipped file when `compress`.
void FillAttachmentRow(DataSet &dataSet, int attachType, const QString &fileName,
                       bool compress, const QString &zipName,
                       const QString &description);

/**
 * Writes the attachment described by the current row of `attachRow`, with
 * DATA from the current row of `dataRow`, to a file and returns its full
 * name in `resultName`. `progress`, when given, follows the extraction.
 * `useTemp` writes into a fresh temporary folder instead of `target`'s;
 * `avoidOverwrite` picks a free name with a number before the extension.
 * `dataRow` is closed afterwards.
 */
void SaveAttachmentToFile(const QString &target, DataSet &attachRow, DataSet &dataRow,
                          QString &resultName, const ZipProgress &progress, bool avoidOverwrite,
                          bool useTemp);

#pragma once

#include <QString>

#include <functional>

/*
 * Standard ZIP archives for attachments: one file in, every entry out.
 * Failures of the archive or of the file system raise Exception with the
 * reason.
 */

/// Percent done of the current file and of the whole operation, 0 to 100.
using ZipProgress = std::function<void(int filePercent, int totalPercent)>;

/**
 * Writes `zipName` as a new archive holding `fileName` as its one entry,
 * deflated, under its name without folder and with its last-write time.
 */
void CompressFile(const QString &fileName, const QString &zipName, const ZipProgress &progress = {});

/// True when the name part of any entry of `zipFile` equals that of `fileName`, ignoring case.
bool ZipContainsFile(const QString &zipFile, const QString &fileName);

/**
 * Extracts every entry of `zipFile` into the folder part of `baseDir` under
 * the entry's name part (folders stored with entries are ignored), keeping
 * the entries' times. An entry whose name is absolute or climbs out with
 * ".." is refused before anything is written.
 */
void DecompressFile(const QString &baseDir, const QString &zipFile, const ZipProgress &progress = {});

/**
 * Extracts only the first entry of `zipFile` whose name part equals that of `fileName`
 * (ignoring case) to `targetFile`. False when the archive holds no such entry.
 */
bool ExtractZipEntry(const QString &zipFile, const QString &fileName, const QString &targetFile);

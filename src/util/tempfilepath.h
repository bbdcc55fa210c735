#pragma once

#include <QString>

/**
 * A path for `fileName` (its name part only) in a fresh private sub-folder (mode 0700) of the
 * program's temporary folder; a numbered name when a file of that name is already there.
 * A name without a file part raises "Invalid file path" and the quoted path.
 */
QString MakeTempFilePath(const QString &fileName);

/// Removes the folder of `path` with its content; a path outside the temporary folder is left alone.
void RemoveTempFileFolder(const QString &path);

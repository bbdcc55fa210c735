#pragma once

#include <QString>

/** Major, minor, release and build number of a program file's version. */
struct FileVersionParts
{
    int major = 0;
    int minor = 0;
    int release = 0;
    int build = 0;
};

/** The running program's full file name. */
QString GetModuleFileNameNoPrefix();

/** The machine's host name, at most 15 characters. */
QString GetComputerNameText();

/**
 * The version of a program file. Linux executables carry no version resource,
 * so only our own program answers (with the version it was built as); every
 * other file reads as 0.0.0.0.
 */
FileVersionParts GetFileVersionParts(const QString &fileName);

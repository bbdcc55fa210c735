#pragma once

#include <QString>

/**
 * Where documents are written while they are made: the program's private temporary folder
 * (mode 0700, gone at program end). Files are created exclusively with mode 0600, so a name
 * drawn twice never clears a neighbour.
 */
namespace DocumentTempFiles {

/// How often a fresh random name is drawn before giving up.
constexpr int NameTries = 20;

/// The folder with a trailing "/"; empty when it cannot be made.
QString folder();
/**
 * A new empty file "PDF" + hexadecimal digits + "." + `ext` in the folder; after NameTries
 * names taken an error says so. The caller writes over it.
 */
QString newFile(const QString &ext);
/// `digits` random upper-case hexadecimal digits, for names drawn until one is free.
QString randomHex(int digits);

} // namespace DocumentTempFiles

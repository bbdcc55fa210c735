#pragma once

#include <QString>
#include <QUrl>

/// The documentation server's addresses of the program's help and release notes.
namespace MainHelp {

/// The contents address, "%1%2%3" the product, major and minor version; the machine's setting when made.
QString ContentsPattern();
QString ReleaseNotesPattern();
/// `pattern` for this program's version; `padMinor` writes the minor version with two digits.
QUrl Address(const QString &pattern, bool padMinor);

} // namespace MainHelp

#pragma once

#include <QString>
#include <QStringList>

/// Writing the profile report statements one select item a line.
namespace ProfileReportSql {

/// `head` ("SELECT", "SELECT DISTINCT") alone on its line, then the items, each but the last followed by ",".
QStringList Select(const QString &head, const QStringList &items);

} // namespace ProfileReportSql

#pragma once

// What the merge benchmarks share: the chosen profiles as cross-reference
// rows, and a merge module's statement made ready for the bare API.

#include "benchdatabase.h"

#include "data/firebird/fbscript.h"
#include "features/merge/server/tdmmergeserver.h"

#include <QRegularExpression>

#include <string>
#include <vector>

namespace MergeBench {

/// Profiles 1 to `count`, each a client with no traveler.
inline QList<MergeCrossRefRow> chosenRows(int count)
{
    QList<MergeCrossRefRow> rows;
    rows.reserve(count);
    for (int key = 1; key <= count; ++key)
        rows.append({key, QStringLiteral("I"), -1});
    return rows;
}

/**
 * `text` (a merge module's statement) with its parameters as markers, and in
 * `values` what they stand for: the report ID, the agency, 'X' for the month
 * mark and 'Y' for any flag.
 */
inline std::string bareStatement(QString text, const char *reportID, qint64 agency, std::vector<std::string> &values)
{
    static const QRegularExpression marker(QStringLiteral(":([A-Z_]+)"));
    for (const QRegularExpressionMatch &match : marker.globalMatch(text)) {
        const QString name = match.captured(1);
        values.push_back(name == u"REPORTID"        ? std::string(reportID)
                         : name == u"AGENCY_LINKNO" ? std::to_string(agency)
                         : name == u"MONTHMARK"     ? std::string("X")
                                                    : std::string("Y"));
    }
    text.replace(marker, QStringLiteral("?"));
    return text.toStdString();
}

/// Cross-reference rows of profiles 1 to `count` under `reportID`, written straight into the database.
inline void writeBareCrossRefRows(const QString &path, int count, const char *reportID)
{
    FbAttachment attachment;
    attachment.attach(path, BenchDatabase::sysdbaLogin());
    FbScript::run(attachment, QStringLiteral("SET TERM ^ ;\nEXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN WHILE (I <= %1) "
                                             "DO BEGIN INSERT INTO PROFILECROSSREF (LOGINNAME, PROFILE_LINKNO, "
                                             "PASSENGER_LINKNO) VALUES ('%2', :I, -1); I = I + 1; END END^\nSET TERM ; ^\n")
                                  .arg(count)
                                  .arg(QLatin1String(reportID)));
}

} // namespace MergeBench

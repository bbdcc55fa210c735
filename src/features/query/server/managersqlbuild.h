#pragma once

#include "features/query/server/managersqlbuffer.h"

#include <QByteArray>
#include <QList>
#include <QStringList>

#include <functional>
#include <vector>

namespace ManagerSQL {

/// What one build of a level needs besides its filter streams.
struct LevelBuild
{
    SqlBufferFactory makeBuffer;
    std::vector<const TQueryFork *> forks;
    /// The manager's main alias ("P"): every part is limited to the session's
    /// agency through "<alias>.AGENCY_LINKNO=:AGENCY", bound by the caller.
    QString mainAlias;
    const TColList *columns = nullptr;
    bool isLevel1 = false;
    bool unionAll = false;
    /// The manager's touch on each part's generator before its buffer builds.
    std::function<void(TManagerQueryBuffer &, TKSPlusSQLGenerator &)> prepareGenerator;
};

inline const QString FilterConversionFailed =
    QStringLiteral("Filter conversion failed. Please review filter and change accordingly.\r"
                   "Note that the Level 3 filter format has changed and certain filters could not be converted.");

/**
 * One statement from a level's filter streams: the forks split them, each
 * stream becomes one SELECT (chained on `g` through UnionSelect) and the
 * parts are joined by a "UNION" (or "UNION ALL") line into `sql`. A filter
 * holding an operator its type forbids raises FilterConversionFailed.
 * Nothing happens without streams.
 */
void BuildSQLFromStreams(TKSPlusSQLGenerator &g, QStringList &sql, const QList<QByteArray> &streams,
                         const LevelBuild &build);

} // namespace ManagerSQL

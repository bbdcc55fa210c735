#pragma once

#include <QString>

class TKSPlusSQLGenerator;
class TMoreFieldTabBuffer2;

/// The more-fields tab's joins on PROFMOREFIELD (one per row asked for) and their criteria.
class MoreFieldTabSql
{
public:
    explicit MoreFieldTabSql(const TMoreFieldTabBuffer2 &tab) : m_tab(tab) {}

    /// `forceIncludes`: row indexes (one a line) whose columns the result shows.
    void BuildFromJoin(TKSPlusSQLGenerator &g, const QString &profPrefix, const QString &moreFieldsPrefix,
                       const QString &forceIncludes) const;
    bool BuildWhere(TKSPlusSQLGenerator &g, const QString &moreFieldsPrefix) const;

private:
    const TMoreFieldTabBuffer2 &m_tab;
};

#pragma once

#include <QString>

class TKSPlusSQLGenerator;
class TLumrSegTabBuffer2;

/// The partner segment tab's joins on PRIVLABELSEGCODES and their criteria; nothing when the tab does not apply.
class LumrSegTabSql
{
public:
    explicit LumrSegTabSql(const TLumrSegTabBuffer2 &tab) : m_tab(tab) {}

    void BuildFromJoin(TKSPlusSQLGenerator &g, const QString &profPrefix, const QString &lumrSegPrefix,
                       const QString &markAsSegPrefix) const;
    void BuildWhere(TKSPlusSQLGenerator &g, const QString &profPrefix, const QString &lumrSegPrefix,
                    const QString &markAsSegPrefix) const;

private:
    const TLumrSegTabBuffer2 &m_tab;
};

#pragma once

#include <QString>

class TKSPlusSQLGenerator;
class TZRDFieldsTabBuffer2;

/// The back-office fields tab's criteria on the profile's own text columns.
class ZrdFieldsTabSql
{
public:
    explicit ZrdFieldsTabSql(const TZRDFieldsTabBuffer2 &tab) : m_tab(tab) {}

    /// The criteria on `profPrefix`'s columns; true when any operator is set.
    bool BuildWhere(TKSPlusSQLGenerator &g, const QString &profPrefix) const;

private:
    const TZRDFieldsTabBuffer2 &m_tab;
};

#pragma once

// A manager of one filter tab, for the tests and benchmarks of a tab: its
// type, the key column it selects (and counts), and the joins and criteria
// the tab adds to the statement.

#include "features/query/server/managersqlbuffer.h"
#include "features/query/sql/sqlgenerator.h"

#include <QString>
#include <QStringList>

#include <functional>

template<typename Tab>
class OneTabBuffer : public ManagerSqlBuffer
{
public:
    /// Adds the FROM item, the tab's joins and criteria and any other clause of the manager's statement.
    using Build = std::function<void(Tab &tab, TKSPlusSQLGenerator &g, bool isLevel1)>;

    /// `countColumn` is counted as "COUNT(<countColumn>)"; the key column is selected otherwise.
    OneTabBuffer(TOriginalManagerType type, QString keyColumn, QString countColumn, Build build)
        : m_type(type), m_keyColumn(std::move(keyColumn)), m_countColumn(std::move(countColumn)),
          m_build(std::move(build))
    {
        AddTab(&tab);
    }

private:
    TOriginalManagerType m_type;
    QString m_keyColumn;
    QString m_countColumn;
    Build m_build;

public:
    Tab tab{this};

    void BuildSQL(TKSPlusSQLGenerator &g, QStringList *sql, bool countOnly, const TColList *, bool isLevel1) override
    {
        if (countOnly)
            SetSelectCountClause(g);
        else
            g.Select().Add(m_keyColumn);
        m_build(tab, g, isLevel1);
        g.Evaluate();
        if (sql)
            *sql = g.SQL();
    }
    TOriginalManagerType GetMyManagerType() const override { return m_type; }
    QString GetTitle() const override
    {
        return m_type == omtResCard ? QStringLiteral("Res Card") : QStringLiteral("Profile");
    }
    void GetTabClassNames(QStringList &names) const override { names << tab.ClassName(); }
    QString GetAllRecordsCaption() const override { return QStringLiteral("All ") + GetTitle() + u's'; }
    void SetSelectCountClause(TKSPlusSQLGenerator &g) override
    {
        g.Select().Add(QStringLiteral("COUNT(") + m_countColumn + u')');
    }

    /// The statement of the current criteria, one text.
    QString Sql()
    {
        TKSPlusSQLGenerator g;
        BuildSQL(g, nullptr, false, nullptr, false);
        return g.SQLText();
    }
};

#pragma once

// A profile-like manager module over the stub filter of stubmanagerbuffer.h,
// for the module's tests and its benchmark.

#include "features/query/server/tdmmanagerserver.h"
#include "features/query/sql/tcollist.h"
#include "features/query/server/stubmanagerbuffer.h"

#include <memory>

namespace stubmanager {

// The stub manager's filter, with two more criteria: the second tab's key asks
// for the top X clients by sales, and the main tab's name "SLOW" makes a
// statement that would run for hours.
class ManagerBuffer : public StubBuffer
{
public:
    void BuildSQL(TKSPlusSQLGenerator &g, QStringList *sql, bool countOnly, const TColList *columns,
                  bool isLevel1) override
    {
        StubBuffer::BuildSQL(g, nullptr, countOnly, columns, isLevel1);
        if (main->name == QStringLiteral("SLOW")) {
            for (int i = 1; i <= 4; ++i)
                g.From().Add(QStringLiteral("JOIN RDB$TYPES X%1 ON 1=1").arg(i));
            g.Where().Add(QStringLiteral("X1.RDB$TYPE+X2.RDB$TYPE+X3.RDB$TYPE+X4.RDB$TYPE<0"));
        }
        if (second->key > 0 && !countOnly) {
            g.From().Add(QStringLiteral("JOIN INVOICE I ON I.CLIENT_LINKNO=P.PROFILENO"));
            g.From().Add(QStringLiteral("JOIN BOOKING B ON B.INVOICE_LINKNO=I.INVOICENO"));
            g.TopXClientSales = int(second->key);
        }
        g.Evaluate();
        if (sql)
            *sql = g.SQL();
    }
    bool TopXInUse() const override { return second->key > 0; }
};

class StubColumns : public TColList
{
public:
    QString GetPrefixForTable(const QString &tableName) const override
    {
        return tableName == QStringLiteral("COMMUNICATION") ? QStringLiteral("C") : QStringLiteral("P");
    }
};

// A profile manager over the stub filter: the name column always, the
// communication value (one row per communication) when asked.
class StubManagerServer : public TdmManagerServer
{
public:
    bool canUseCountQuery = true;

protected:
    TOriginalManagerType GetOriginalManagerType() const override { return omtProfile; }
    TManagerOverride GetManagerOverride() const override { return moProfile; }
    bool IsDetailTable(const QString &tableName) const override { return tableName == QStringLiteral("COMMUNICATION"); }
    std::unique_ptr<TColList> CreateColumnList() override
    {
        auto columns = std::make_unique<StubColumns>();
        columns->Add(QStringLiteral("PROFILE"), QStringLiteral("NAME"), QStringLiteral("NAME"), QStringLiteral("Name"),
                     20, false, QMetaType::QString, citStandard, true, true, true);
        columns->Add(QStringLiteral("COMMUNICATION"), QStringLiteral("COMMVALUE"), QStringLiteral("COMMVALUE"),
                     QStringLiteral("Value"), 20, false, QMetaType::QString, citStandard, false, false, false);
        return columns;
    }
    std::unique_ptr<ManagerSqlBuffer> CreateQueryBuffer() override { return std::make_unique<ManagerBuffer>(); }
    void BuildDatasetSQL(TKSPlusSQLGenerator &g, TColList *columns, QStringList &sql) override
    {
        sql.clear();
        for (TKSPlusSQLGenerator *part = &g; part; part = part->UnionSelect.get()) {
            part->Select().Add(QStringLiteral("P.NAME"));
            if (columns && columns->IncludesTable(QStringLiteral("COMMUNICATION")) >= 0) {
                part->From().Add(QStringLiteral("LEFT OUTER JOIN COMMUNICATION C ON C.PROFILE_LINKNO=P.PROFILENO"));
                part->Select().Add(QStringLiteral("C.COMMVALUE"));
            }
            part->Evaluate();
            if (!sql.isEmpty())
                sql << QStringLiteral("UNION");
            sql << part->SQL();
        }
        if (g.TopXClientSales == 0)
            sql << QStringLiteral("ORDER BY 1");
    }
    QString GetMainTableName() const override { return QStringLiteral("PROFILE"); }
    QString GetKeyFieldName() const override { return QStringLiteral("PROFILENO"); }
    bool CanUseCountQuery(DataSet &) override { return canUseCountQuery; }
};

/// A filter stream of the stub manager: a name, a key, the top X clients.
inline QByteArray Filter(const QString &name, qint64 key = 0, qint64 topX = 0)
{
    ManagerBuffer buffer;
    buffer.main->name = name;
    buffer.main->key = key;
    buffer.second->key = topX;
    return buffer.SaveToStream();
}

} // namespace stubmanager

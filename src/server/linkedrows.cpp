#include "server/linkedrows.h"

#include "data/databasequery.h"
#include "data/dataset/params.h"
#include "data/firebird/fbstatement.h"
#include "data/tabledeclaration.h"
#include "server/serverexceptions.h"

#include <QCoreApplication>
#include <QStringList>

namespace {

const QString LinkParam = QStringLiteral("LINKEDKEY");
const QString AgencyParam = QStringLiteral("LINKEDAGENCY");
// Every table a link may name is an agency's own, kept under this column.
const QString TargetAgencyColumn = QStringLiteral("AGENCY_LINKNO");

/// The key columns of `table` when `params` binds each of them (an update's WHERE), else none.
QStringList boundKeys(const TableDecl &table, const Params &params)
{
    QStringList keys;
    for (const ColumnDecl *key : table.keyColumns()) {
        const Param *param = params.findParam(key->columnName());
        if (!param || param->isNull())
            return {};
        keys << key->columnName();
    }
    return keys;
}

} // namespace

namespace LinkedRows {

QString refusal()
{
    return QCoreApplication::translate("LinkedRows", "The linked record does not exist.");
}

void check(FbAttachment &attachment, FbTransaction &transaction, const TableDecl &table, bool update,
           const Params &params, qint64 agencyNo, Statements *kept)
{
    if (kept && kept->attachment != &attachment) {
        kept->clear();
        kept->attachment = &attachment;
    }
    const QStringList keys = update ? boundKeys(table, params) : QStringList();
    const ColumnDecl *ownAgency = table.agencyColumn();
    for (const ColumnDecl &column : table.columns) {
        if (!column.targetTable || !column.targetKey)
            continue;
        const Param *param = params.findParam(column.columnName());
        if (!param || param->isNull())
            continue;
        const qint64 key = param->value().toLongLong();
        if (key == 0)
            continue;

        // Identifiers come from the declarations only; the values are bound.
        QString sql = QStringLiteral("select 1 from RDB$DATABASE where exists (select 1 from %1 where %2=:%3 and "
                                     "%4=:%5)")
                          .arg(QString::fromLatin1(column.targetTable), QString::fromLatin1(column.targetKey),
                               LinkParam, TargetAgencyColumn, AgencyParam);
        if (!keys.isEmpty() && ownAgency) {
            QStringList stored{QStringLiteral("%1=:%2").arg(column.columnName(), LinkParam),
                               QStringLiteral("%1=:%2").arg(ownAgency->columnName(), AgencyParam)};
            for (const QString &name : keys)
                stored << QStringLiteral("%1=:%1").arg(name);
            sql += QStringLiteral(" or exists (select 1 from %1 where %2)")
                       .arg(table.tableName(), stored.join(QStringLiteral(" and ")));
        }
        std::shared_ptr<DatabaseQuery> prepared;
        if (kept) {
            std::shared_ptr<DatabaseQuery> &slot = kept->byText[sql];
            if (!slot)
                slot = std::make_shared<DatabaseQuery>(attachment, transaction, sql);
            prepared = slot;
        } else {
            prepared = std::make_shared<DatabaseQuery>(attachment, transaction, sql);
        }
        DatabaseQuery &query = *prepared;
        FbStatement &statement = query.statement();
        statement.clearBindings();
        statement.bindValue(LinkParam, key);
        statement.bindValue(AgencyParam, agencyNo);
        for (const QString &name : keys)
            statement.bindValue(name, params.findParam(name)->value());
        query.open(transaction);
        const bool found = !query.eof();
        query.close();
        if (!found)
            throw ERecordNotExist(refusal());
    }
}

} // namespace LinkedRows

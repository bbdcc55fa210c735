#pragma once

#include "features/query/model/managerquerybuffer.h"
#include "features/query/sql/sqlgenerator.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class TColList;

/**
 * A manager's filter that builds the manager's statements: the values, the
 * stream and the summary are TManagerQueryBuffer's, the SELECT and the count
 * are built here from them.
 */
class ManagerSqlBuffer : public virtual TManagerQueryBuffer
{
public:
    /// Builds the manager's query into `g`; with `sql` given, its lines become g's text.
    virtual void BuildSQL(TKSPlusSQLGenerator &g, QStringList *sql, bool countOnly, const TColList *manColumns,
                          bool isLevel1) = 0;
    virtual void SetSelectCountClause(TKSPlusSQLGenerator &g) = 0;
    /// Throws "G is not TKSPlusSQLGenerator" for another or no generator.
    void BuildSQLs(TCustomSQLGenerator *g, QStringList *sql, const TColList *manColumns, bool isLevel1);
    /// The count statement; `extraCondition` (when given) joins its WHERE.
    virtual void BuildCountSQL(QStringList &countSql, const QString &extraCondition = {});
};

using SqlBufferFactory = std::function<std::unique_ptr<ManagerSqlBuffer>()>;

#include "features/query/server/managerquery.h"

#include "data/databasequery.h"
#include "data/dataset/table.h"
#include "data/firebird/fbtransaction.h"

#include <QSet>

namespace {

/// The result's fields, each of `centsColumns` that holds whole numbers made an amount kept in hundredths.
FieldDefs resultStructure(DatabaseQuery &query, const QStringList &centsColumns)
{
    FieldDefs defs = query.resultFieldDefs();
    for (const QString &name : centsColumns) {
        const int index = defs.indexOf(name);
        if (index < 0 || !isIntegerType(defs.at(index).type))
            continue;
        FieldDef &def = defs.at(index);
        def.type = ftCurrency;
        def.size = 0;
        def.moneyUnit = MoneyUnit::Cents;
    }
    return defs;
}

} // namespace

ManagerFetch::ManagerFetch(FbAttachment &attachment, QString sql, QVariantMap params, Options options)
    : m_attachment(attachment), m_sql(std::move(sql)), m_params(std::move(params)), m_options(std::move(options))
{
}

ManagerFetch::~ManagerFetch()
{
    wait();
}

void ManagerFetch::fetch()
{
    try {
        read();
    } catch (...) {
        m_rows.reset();
        m_failure = std::current_exception();
    }
    if (m_finished)
        m_finished();
}

void ManagerFetch::read()
{
    FbTransaction transaction(m_attachment, FbTransactionOptions{.readOnly = true, .wait = false});
    DatabaseQuery query(m_attachment, transaction, m_sql);
    for (auto it = m_params.cbegin(); it != m_params.cend(); ++it)
        if (query.statement().hasParameter(it.key()))
            query.statement().bindValue(it.key(), it.value());
    query.open(transaction);
    if (m_options.countOnly) {
        qint64 count = 0;
        for (; !query.eof(); query.next())
            ++count;
        m_rowCount = count;
    } else {
        LoadedRows rows(resultStructure(query, m_options.centsColumns));
        if (m_options.keyLimit > 0) {
            // Only the rows of the first keys are wanted: the cursor is left
            // at the first row of the next key.
            QSet<qint64> keys;
            const int keyColumn = query.statement().columnIndex(m_options.keyColumn);
            const int tieColumn =
                m_options.tieColumn.isEmpty() ? -1 : query.statement().columnIndex(m_options.tieColumn);
            QVariant lastTie;
            for (; !query.eof(); query.next()) {
                const qint64 key = query.value(keyColumn).toLongLong();
                if (!keys.contains(key)) {
                    const QVariant tie = tieColumn >= 0 ? query.value(tieColumn) : QVariant();
                    if (keys.size() >= m_options.keyLimit && (tieColumn < 0 || tie.isNull() || tie != lastTie))
                        break;
                    keys.insert(key);
                    lastTie = tie;
                }
                query.fetchInto(rows.rows(), true, true);
            }
        } else {
            query.fetchInto(rows.rows(), false, true);
        }
        m_rowCount = qint64(rows.rows().order().size());
        m_rows.emplace(std::move(rows));
    }
    query.close();
    transaction.rollback();
}

#pragma once

#include "server/serverquery.h"

#include <QHash>
#include <QHashFunctions>
#include <QString>

#include <memory>
#include <vector>

class TdmBaseDataSnap;
class TVelorFieldDefs;

/**
 * The statements a server module owns. They are prepared on the module's
 * held connection when they run and given up together, with those its
 * field definitions hold, when the module's last hold ends.
 */
class ModuleStatements
{
public:
    explicit ModuleStatements(TdmBaseDataSnap &module);
    ModuleStatements(const ModuleStatements &) = delete;
    ModuleStatements &operator=(const ModuleStatements &) = delete;

    /// A statement owned by the module, unbound with the others.
    ServerQuery &Create(const QString &name, ServerQuery::TransactionKind kind);
    /// The statement kept for `name` and the text `sql`, values cleared: a text made anew at each
    /// call is prepared once while the module holds its connection, then only bound and run again.
    ServerQuery &ForText(const QString &name, const QString &sql, ServerQuery::TransactionKind kind);
    /// Closes every statement and gives up its prepared form, also those `fieldDefs` hold at every depth.
    void UnbindAll(TVelorFieldDefs &fieldDefs);

    /// Runs a write statement bound to the session's agency and logged with the values of
    /// `maskedNames` hidden; answers the rows it changed.
    qint64 ExecuteWrite(ServerQuery &query, const QString &maskedNames = {});
    /// Runs the SELECT `query` bound to the session's agency and logged, in the held connection;
    /// answers whether it gave a row. The rows are dropped, also after a failure.
    bool FindsRow(ServerQuery &query);

private:
    /// What ForText keeps a statement by; the parts are held as they are given, not joined into one text.
    struct TextKey
    {
        ServerQuery::TransactionKind kind;
        QString name;
        QString sql;
        bool operator==(const TextKey &other) const = default;
    };
    friend size_t qHash(const TextKey &key, size_t seed) { return qHashMulti(seed, int(key.kind), key.name, key.sql); }

    TdmBaseDataSnap &m_module;
    std::vector<std::unique_ptr<ServerQuery>> m_queries;
    /// The statements of ForText, by kind, name and text.
    QHash<TextKey, ServerQuery *> m_byText;
};

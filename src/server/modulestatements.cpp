/*
 * Owns a module's statements and reuses those made from generated text, looking them up by kind,
 * name and text. Running one binds the agency, logs text and values, then executes it on the
 * module's session. Unbinding covers the owned statements and those the field definitions hold,
 * but destroys none, so references handed out stay usable.
 */
#include "server/modulestatements.h"

#include "server/tdmbasedatasnap.h"

#include "data/velorfielddefs.h"

#include <functional>

ModuleStatements::ModuleStatements(TdmBaseDataSnap &module)
    : m_module(module)
{
}

ServerQuery &ModuleStatements::Create(const QString &name, ServerQuery::TransactionKind kind)
{
    // Each statement has its own allocation, so earlier references survive when the vector grows.
    m_queries.push_back(std::make_unique<ServerQuery>(name, kind));
    return *m_queries.back();
}

ServerQuery &ModuleStatements::ForText(const QString &name, const QString &sql, ServerQuery::TransactionKind kind)
{
    // A new key gets a null slot, filled below; Create does not touch this hash, so the reference
    // to the slot stays valid.
    ServerQuery *&query = m_byText[TextKey{kind, name, sql}];
    if (!query) {
        query = &Create(name, kind);
        query->setSql(sql);
    } else {
        query->params().clearValues();
    }
    return *query;
}

void ModuleStatements::UnbindAll(TVelorFieldDefs &fieldDefs)
{
    for (const std::unique_ptr<ServerQuery> &query : m_queries)
        query->unbind();
    // Statements the definitions hold (nested tables' own) were prepared on the same connection.
    std::function<void(TVelorFieldDefs &)> unbindHeld = [&](TVelorFieldDefs &defs) {
        for (UpdateStatement *statement : {defs.InsertQuery(), defs.UpdateQuery(), defs.DeleteQuery()}) {
            // The cast yields null for an absent statement or one of another type, and both are
            // skipped.
            if (auto *query = dynamic_cast<ServerQuery *>(statement))
                query->unbind();
        }
        for (int i = 0; i < defs.count(); ++i) {
            if (TVelorFieldDefs *child = defs.at(i).ChildDefs())
                unbindHeld(*child);
        }
    };
    unbindHeld(fieldDefs);
}

qint64 ModuleStatements::ExecuteWrite(ServerQuery &query, const QString &maskedNames)
{
    // Bound before logging, so the parameter line shows the agency value the statement runs with.
    m_module.Binder().bindAgency(query.params());
    m_module.LogQueryStart(query);
    m_module.LogQueryParams(query, maskedNames);
    query.execute(m_module.GetDatabaseDM());
    return query.rowsAffected();
}

bool ModuleStatements::FindsRow(ServerQuery &query)
{
    m_module.Binder().bindAgency(query.params());
    m_module.LogQueryStart(query);
    m_module.LogQueryParams(query);
    bool found = false;
    try {
        query.open(m_module.GetDatabaseDM());
        // Read while the query is still open, since the close below drops the rows.
        found = !query.eof();
    } catch (...) {
        query.close();
        throw;
    }
    query.close();
    return found;
}

#pragma once

#include "server/serverquery.h"

#include <QString>

#include <functional>

class Field;
class ParameterBinder;
class TBaseDatabaseDataModule;

/// Statements both activity modules run on an activity's own rows, each bound to the session's agency.
namespace ActivityLinks {

/// Runs one bound statement, logged the caller's way.
using RunStatement = std::function<void(ServerQuery &query)>;

/**
 * Follows a change of the activity's Invoice_LinkNo: the link row of the old
 * invoice goes (when there was one), a row for the new invoice comes (when
 * there is one). Nothing runs when the field was not changed.
 */
void relinkInvoice(const Field &invoice, qint64 activityNo, const ParameterBinder &binder, ServerQuery &remove,
                   ServerQuery &insert, const RunStatement &run);

/// The type of the agency's activity `activityNo`; -1 when there is no such activity or it has no type.
int storedType(TBaseDatabaseDataModule &session, const ParameterBinder &binder, qint64 activityNo);

} // namespace ActivityLinks

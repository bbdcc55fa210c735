#pragma once

#include <QString>
#include <QStringList>

class FbAttachment;

/**
 * SQL scripts as Firebird's tools write them: statements end with ";", and
 * "SET TERM ^ ;" changes the terminator around PSQL bodies. Terminators in
 * literals and comments do not count. Besides SET TERM, only COMMIT [WORK]
 * is a script command; tool settings such as SET SQL DIALECT are not.
 */
namespace FbScript {

/// The statements of a script, trimmed, without terminators; SET TERM lines are consumed.
QStringList statements(const QString &script);

/**
 * Runs a script's statements in order. Each DDL statement is committed at
 * once, so later statements can use what it made; the rest is committed at
 * COMMIT and at the end. A failure rolls back what was not yet committed and
 * raises EVelorDatabaseException naming the failing statement.
 */
void run(FbAttachment &attachment, const QString &script);

} // namespace FbScript

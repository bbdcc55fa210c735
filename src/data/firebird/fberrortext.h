#pragma once

#include <QList>
#include <QString>

/**
 * What a user reads of a database refusal. The engine's own wording of three
 * refusals is no text for a user: a PSQL exception raised by a trigger or
 * procedure ("exception 3", its name, its message, "At trigger '…' line: …")
 * keeps only the exception's message; a CHECK constraint becomes a sentence
 * naming the field it guards (by the schema's naming, CK_<TABLE>_<FIELD>);
 * a string truncation says which lengths did not fit. Any other failure
 * keeps the engine's text. The engine's own words go to the debug log (raiseFbError).
 */
namespace FbErrorText {

/// The user's text of the failure with the error codes `codes` and the engine's lines `engineText`.
QString plainText(const QList<qint64> &codes, const QString &engineText);

/// True for an exception the database's own rules raised (a trigger or procedure): its text is the user's.
bool isRaisedByRule(const QList<qint64> &codes);

} // namespace FbErrorText

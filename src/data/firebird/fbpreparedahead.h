#pragma once

#include <QByteArray>
#include <QStringList>

class FbAttachment;
class FbTransaction;

namespace Firebird {
class IStatement;
}

/**
 * Statements prepared while a thread would otherwise only wait, for the
 * statements that follow to take instead of preparing their text again.
 *
 * The program records the texts a start prepares after the login's password
 * is checked; the next start prepares them on the login's attachment while
 * the password hash runs. A statement with one of those texts then takes the
 * prepared one; what nobody took is released by Drop() or when its
 * attachment ends. Preparing reads no rows, so nothing of the database is
 * read before the login has succeeded. All functions are thread-safe.
 */
namespace FbPreparedAhead {

/// The texts the next PrepareExpected prepares (SQL as FbStatement takes it, named parameters and all).
void SetExpected(const QStringList &texts);

/**
 * Prepares each expected text not prepared yet since recording began on
 * `attachment` in `transaction`; a text that does not prepare is left out
 * (the statement that needs it reports its error itself). The expected texts
 * are used up.
 */
void PrepareExpected(FbAttachment &attachment, FbTransaction &transaction);

/// The statement prepared ahead on `attachment` for `text` (the parsed SQL), now the caller's; else null.
Firebird::IStatement *Take(const FbAttachment &attachment, const QByteArray &text);

/// Releases what was prepared ahead on `attachment`: before it ends.
void DropFor(const FbAttachment &attachment);
/// Releases everything prepared ahead that nobody took.
void Drop();

/**
 * Starts recording the texts statements prepare on the calling thread (the
 * one that logs in), each once, in their order; a new start forgets the last.
 */
void StartRecording();
/// Stops recording; the texts recorded (at most a few hundred).
QStringList StopRecording();
/// Adds `sql` to the recording, if one runs.
void Recorded(const QString &sql);

} // namespace FbPreparedAhead

#pragma once

/**
 * The busy cursor of the managers' result lists while they move to another
 * row (the client modules ask for it around each move). It is one state,
 * not a count: asked twice it shows once, and taking it back never takes
 * away a busy cursor another window set. It goes once the event loop runs
 * again, so that a walk over many rows shows it once.
 */
namespace ManagerScrollCursor {

/// Shows (true) or takes back (false, when the event loop next runs) the hourglass.
void Show(bool busy);
/// Makes it the client modules' busy cursor (the query feature's windows do so at start-up).
void Register();
void Unregister();

} // namespace ManagerScrollCursor

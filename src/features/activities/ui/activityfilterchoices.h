#pragma once

#include <QStringList>

/**
 * The choices the Activities filter tab offers on both of its forms (the level-2 frame, the level-3 frame and
 * the level-1 kinds decoded into the level-2 frame), in the order their saved values count them.
 */
namespace ActivityFilterChoices {

/// The completed choice: none, "Completed/Responded", "Not Completed/Not Responded".
const QStringList &Completed();
/// "Completed/Responded".
const QString &CompletedText();
/// "Not Completed/Not Responded".
const QString &NotCompletedText();
/// The priorities, highest first, without an empty choice.
const QStringList &Priorities();

} // namespace ActivityFilterChoices

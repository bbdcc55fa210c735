#pragma once

#include <QString>

/// The message of the `E` that `action` raises; "(no failure)" when it raises none.
template <typename E, typename F>
QString failureOf(F &&action)
{
    try {
        action();
    } catch (const E &error) {
        return error.message();
    }
    return QStringLiteral("(no failure)");
}

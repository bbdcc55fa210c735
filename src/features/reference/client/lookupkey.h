#pragma once

#include <QString>

/// The key a look-up that ignores letter case files `text` under: upper case, shared rather than copied when it is already.
inline QString upperLookupKey(const QString &text)
{
    return text.isUpper() ? text : text.toUpper();
}

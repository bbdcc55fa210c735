#pragma once

#include <QString>

/// How the quick entry reads a field's rule of the agency's mandatory-field settings.
namespace QuickEntryRules {

/// The rule shows the field ("M" required, "O" recommended, any other value shown only).
inline bool isSet(const QString &rule)
{
    return !rule.isEmpty();
}

/// The rule makes the field required.
inline bool isM(const QString &rule)
{
    return rule == QLatin1String("M");
}

} // namespace QuickEntryRules

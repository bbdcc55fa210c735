#pragma once

#include "data/currency.h"

#include <QString>

#include <optional>

/**
 * Display of stored whole-number amounts with the current locale's thousands
 * and decimal separators (always grouped, as "#,##0.00" would be).
 */

/// A signed whole number with thousands grouping, then `decimals` digits taken
/// from the low end of `scaled` (so FormatScaled(123456, 2) reads 1,234.56).
QString FormatScaled(qint64 scaled, int decimals);

/// Money stored as whole hundredths: "#,##0.00".
QString FormatCents(qint64 amount);

/// Money as FormatScaled and FormatCents show it, or as a user types it, in
/// the current locale ("1,234.50", "1 234,50", "-12"): its group separators
/// and blanks are left out and its decimal separator is the point. Nullopt for
/// any other text, an empty one included.
std::optional<Currency> ReadCurrency(const QString &text);

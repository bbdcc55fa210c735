#pragma once

#include <QString>

/**
 * Display of stored whole-number amounts with the current locale's thousands
 * and decimal separators (always grouped, as "#,##0.00" would be).
 */

/// A signed whole number with thousands grouping, then `decimals` digits taken
/// from the low end of `scaled` (so FormatScaled(123456, 2) reads 1,234.56).
QString FormatScaled(qint64 scaled, int decimals);

/// Money stored as whole hundredths: "#,##0.00".
QString FormatCents(qint64 amount);

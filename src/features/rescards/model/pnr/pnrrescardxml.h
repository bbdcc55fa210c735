#pragma once

#include <QString>

struct TPnrRescard;

/**
 * The PNR res card XML of `rescard`: root RESCARDLIST holding one RESCARD,
 * elements only, no declaration and no whitespace between elements. Elements
 * whose value is not set are left out. Amounts are written with "." as the
 * decimal separator whatever the locale, hundredths as whole numbers (12345
 * for 123.45) and the per-unit values and quantities of itemized amounts in
 * units, always with decimals (100.00; a Quantity of 150 is QTY 1.50).
 * The supplier booking reader (TidewireFuncs::ReadTidewireXml) reads it back.
 */
QString writePnrRescardXml(const TPnrRescard &rescard);


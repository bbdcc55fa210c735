#pragma once

#include "platform/exception.h"

#include <QString>

struct TPnrRescard;

/// A PNR res card XML text that cannot be read; message() tells the user why.
class PnrRescardXmlError : public Exception
{
public:
    using Exception::Exception;
};

/**
 * The PNR res card XML of `rescard`: root RESCARDLIST holding one RESCARD,
 * elements only, no declaration and no whitespace between elements. Elements
 * whose value is not set are left out. Amounts are written with "." as the
 * decimal separator whatever the locale, hundredths as whole numbers (12345
 * for 123.45) and the per-unit values and quantities of itemized amounts in
 * units, always with decimals (100.00; a Quantity of 150 is QTY 1.50).
 */
QString writePnrRescardXml(const TPnrRescard &rescard);

/**
 * Reads a PNR res card XML text into `target`, replacing what it held. The
 * text is read into a new model first: on any failure (text that is not
 * well-formed or truncated, another root element, a number, date or time that
 * cannot be read) PnrRescardXmlError is thrown and `target` is left unchanged.
 * Elements this reader does not know are skipped; amounts may carry "$" and
 * "," (ignored); with a decimal point they are read as currency units, without
 * one as hundredths, except the per-unit values of itemized amounts (ITEMBASE,
 * TAX, COMMISSION), which are currency units either way.
 */
void readPnrRescardXml(const QString &xml, TPnrRescard &target);

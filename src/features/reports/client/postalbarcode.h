#pragma once

#include <QList>
#include <QRectF>
#include <QString>

/**
 * The postal barcode of a label's postal code: the bars of the US postal
 * (POSTNET) code, encoded by libzint, measured in inches from the barcode's
 * top-left corner: 22 bars to the inch, full bars 0.125 inch high. The first
 * "-" of the code is left out, so a ZIP+4 written with a hyphen encodes as
 * its nine digits.
 */
namespace PostalBarcode {

/// The height of the full bars, in inches.
constexpr double BarHeight = 0.125;

/// The bars of `postalCode`, left to right; none when the code cannot be encoded (empty, or not only digits).
QList<QRectF> Bars(const QString &postalCode);

} // namespace PostalBarcode

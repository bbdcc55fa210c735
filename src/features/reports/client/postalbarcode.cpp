/*
 * Turns a postal code into positioned bars by letting libzint encode it and then rescaling its
 * drawing to the postal dimensions.
 */
#include "features/reports/client/postalbarcode.h"

#include <zint.h>

#include <QByteArray>

#include <algorithm>
#include <memory>

namespace PostalBarcode {

namespace {

constexpr double BarPitch = 1.0 / 22.0;

struct SymbolDeleter
{
    // The symbol owns its vector drawing, so it must live until the bars have been copied.
    void operator()(zint_symbol *symbol) const { ZBarcode_Delete(symbol); }
};

} // namespace

QList<QRectF> Bars(const QString &postalCode)
{
    QString digits = postalCode.trimmed();
    // "12345-6789" becomes "123456789". Without a hyphen the length is 0 and nothing is removed; a
    // second hyphen stays and makes the encoding fail.
    digits.remove(digits.indexOf(u'-'), digits.contains(u'-') ? 1 : 0);
    if (digits.isEmpty())
        return {};
    const std::unique_ptr<zint_symbol, SymbolDeleter> symbol(ZBarcode_Create());
    if (!symbol)
        return {};
    symbol->symbology = BARCODE_POSTNET;
    symbol->show_hrt = 0;
    const QByteArray data = digits.toLatin1();
    const int error = ZBarcode_Encode_and_Buffer_Vector(symbol.get(), reinterpret_cast<const unsigned char *>(data.constData()),
                                                        int(data.size()), 0);
    // Results below ZINT_ERROR are only warnings, and their drawing is still used.
    if (error >= ZINT_ERROR || !symbol->vector || !symbol->vector->rectangles)
        return {};

    // libzint measures in its own units: the bars' pitch and the full bars' height set the scale.
    QList<QRectF> bars;
    float lastX = 0;
    int count = 0;
    for (const zint_vector_rect *rect = symbol->vector->rectangles; rect; rect = rect->next) {
        lastX = std::max(lastX, rect->x);
        ++count;
    }
    // The distance from the first to the last bar is count - 1 pitches. If the last of 32 bars sat
    // at x 62, the scale would be 31 / 22 / 62, placing it about 1.41 inches along. The checks
    // avoid a division by zero.
    const double xScale = count > 1 && lastX > 0 ? BarPitch * (count - 1) / lastX : 1;
    const double yScale = symbol->vector->height > 0 ? BarHeight / symbol->vector->height : 1;
    for (const zint_vector_rect *rect = symbol->vector->rectangles; rect; rect = rect->next)
        bars << QRectF(rect->x * xScale, rect->y * yScale, rect->width * xScale, rect->height * yScale);
    // libzint lists the bars by their height: they are kept left to right.
    std::sort(bars.begin(), bars.end(), [](const QRectF &a, const QRectF &b) { return a.left() < b.left(); });
    return bars;
}

} // namespace PostalBarcode

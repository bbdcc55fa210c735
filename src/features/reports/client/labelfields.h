#pragma once

#include <QString>
#include <QStringList>

#include <QtGlobal>

/// The address captions that label tokens are typed with (City, State and Zip Code as translated).
struct LabelCaptions
{
    QString city = QStringLiteral("City");
    QString state = QStringLiteral("State");
    QString zipCode = QStringLiteral("Zip Code");

    /// The captions of the language the program runs in.
    static LabelCaptions Current();
};

/**
 * The {Field} tokens of mailing label layouts. Layouts are stored with fixed
 * token names and shown with the translated address captions; both
 * conversions ignore the letter case and replace every occurrence.
 */
namespace LabelFields {

QString ToStoredLabelFields(const QString &display, const LabelCaptions &captions = LabelCaptions::Current());
QString ToDisplayLabelFields(const QString &stored, const LabelCaptions &captions = LabelCaptions::Current());

/// The tokens the "Insert Field" list offers, in display form.
QStringList InsertTokens(const LabelCaptions &captions = LabelCaptions::Current());
/// "{<Zip Code caption> Barcode}".
QString ZipBarcodeToken(const LabelCaptions &captions = LabelCaptions::Current());

/// The "Use Profile Address" choices; a layout stores its position + 1.
QStringList AddressChoices();
/// The outline shapes, by LBLSHAPE.
QStringList LabelShapes();

/// The name of a colour given as a Windows colour reference (blue in the high byte); "clBlack" for any other.
QString LabelColorToName(quint32 color);
/// The colour reference of a name (exact case); black for an unknown name.
quint32 LabelNameToColor(const QString &name);
/// A colour reference as an RGB colour value (0xRRGGBB).
quint32 ColorRefToRgb(quint32 color);
/// An RGB colour value (0xRRGGBB) as a colour reference.
quint32 RgbToColorRef(quint32 rgb);

/// Stock identifier of every layout made by the set-up window.
inline constexpr const char *CustomStock = "lbCustom";

} // namespace LabelFields

#pragma once

#include <QByteArray>
#include <QString>

#include <functional>
#include <vector>

/**
 * The stateless routines that turn the values of a page section into the
 * texts of its saved forms and back: flags, quoted texts, key lines, hex and
 * base64, the names of colours and styles, and inches against screen pixels.
 */
namespace SectionDesigner {

/// Answers the screen's pixels per inch of one axis (true: horizontal).
using ScreenResolution = std::function<int(bool horizontal)>;

/// Replaces the screen's answer (tests use a fixed 96); an empty function goes back to the screen.
void SetScreenResolution(ScreenResolution resolution);
/// The primary screen's logical pixels per inch; 96 while no screen is there.
int ScreenPixelsPerInchX();
int ScreenPixelsPerInchY();

QString BoolToText(bool flag);
bool TextToBool(QStringView text);
QString BoolToYN(bool flag);

QString QuoteText(const QString &text);
/// QuoteText(text) appended to `to`.
void AppendQuoted(QString &to, QStringView text);
QString UnquoteText(QStringView text);
/// UnquoteText(text) appended to `to`.
void AppendUnquoted(QString &to, QStringView text);

/// The lines of a text broken at CR LF, CR or LF.
QStringList SplitLines(QStringView text);
/// The same lines as views into the text, into `lines` (emptied first).
void SplitLineViews(QStringView text, std::vector<QStringView> &lines);
/// Upper case; a text of ASCII letters only (every key) takes a short way.
QString UpperCase(QStringView text);

/// Key (trimmed, upper case) and value (trimmed) round the first separator; both empty without one.
void SplitKeyValue(const QString &line, QChar separator, QString &key, QString &value);
/// The text before the first separator; `text` keeps the rest (or becomes empty).
QString NextDelimitedField(QChar separator, QString &text);

struct ListViewFieldLine
{
    QString tableName;
    QString fieldName;
    QString displayName;
    int width = 0;
    bool selected = false;
};
ListViewFieldLine ParseListViewFieldLine(const QString &line);

QString ByteToHex(quint8 value);
/// Throws ConversionError on a text that is not hexadecimal.
qint64 HexToInt(QStringView text);
inline qint64 HexPairToInt(const QString &text) { return HexToInt(text); }
QString IntToHexDigits(qint64 value, int digits);
QString StreamToHex(QByteArrayView bytes);
/// Pairs of digits to bytes; a last odd digit is ignored. Throws ConversionError on a bad pair.
QByteArray HexToStream(QStringView text);

QString Base64Encode(QByteArrayView bytes);
/// Nothing for an empty text or one whose length is not a multiple of four.
QByteArray Base64Decode(const QString &text);

/// Colours are numbers with red in the low byte; FF0000xx names system colour xx.
QString ColorToName(qint32 color);
QString BrushStyleToName(int style);
QString ShapeTypeToName(int shape);
QString PenStyleToName(int style);
QString PenModeToName(int mode);
QString PageAlignToName(int align);

struct FontStyles
{
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strikeOut = false;

    bool operator==(const FontStyles &) const = default;
};
QString FontStylesToText(const FontStyles &styles);

QString RepairFieldBrackets(QString text);

/// Nearest whole number, halves to the even neighbour.
int RoundHalfEven(double value);
/// Inches as written: up to 15 significant digits with "." whatever the locale.
QString InchesToText(double inches);
/// The same digits into `digits` (room for 32); answers their count.
int InchesToDigits(double inches, char *digits);
/// Reads "." or "," as the decimal separator; throws ConversionError on anything else.
double TextToInches(QStringView text);
/// A whole number as the saved forms hold it; throws ConversionError on anything else.
int TextToInt(QStringView text);

} // namespace SectionDesigner

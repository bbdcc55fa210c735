#include "smartcap.h"

#include <QLocale>

namespace SmartCapEdit {

bool IsWordCharacter(QChar unit)
{
    const char16_t c = unit.unicode();
    if (c > 0xFF)
        return false;
    if (c == 0x27 || c == 0x60 || (c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z'))
        return true;
    switch (c) {
    case 0x83: case 0x8A: case 0x8C: case 0x8E: case 0x9A: case 0x9C: case 0x9E: case 0x9F:
        return true;
    default:
        break;
    }
    return c >= 0xC0 && c != 0xD7 && c != 0xF7;
}

QString CapitalizeWords(const QString &text)
{
    const QLocale locale;
    QString result = locale.toLower(text);
    // A locale could change the length (a German sharp s); the rule keeps it.
    if (result.size() != text.size())
        result = text.toLower();
    bool wordStart = true;
    for (qsizetype i = 0; i < result.size(); ++i) {
        const QChar unit = result.at(i);
        const bool word = IsWordCharacter(unit);
        if (wordStart && word) {
            const QString upper = locale.toUpper(QString(unit));
            if (!upper.isEmpty())
                result[i] = upper.at(0);
            wordStart = false;
        } else if (!wordStart && !word) {
            wordStart = true;
        }
    }
    return result;
}

} // namespace SmartCapEdit

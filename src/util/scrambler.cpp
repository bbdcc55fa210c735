#include "util/scrambler.h"

#include "util/stringfuncs.h"

#include <QRandomGenerator>

#include <algorithm>

bool FitsScrambledForm(const QString &text)
{
    return std::all_of(text.cbegin(), text.cend(), [](QChar c) { return c.unicode() <= 0xFF; });
}

QString ScrambleValue(const QString &text, int position)
{
    if (!FitsScrambledForm(text))
        return {};
    QString value = text;
    if (position >= 1 && value.size() >= position)
        value.insert(position - 1, QChar(u'A' + QRandomGenerator::global()->bounded(26)));
    return ScrambleText(RotateLeft(value, position));
}

QString UnscrambleValue(const QString &stored, int position)
{
    QString value = RotateRight(UnscrambleText(stored), position);
    if (position >= 1 && value.size() >= position)
        value.remove(position - 1, 1);
    return value;
}

QString ScrambleText(const QString &text)
{
    if (!FitsScrambledForm(text))
        return {};
    const int key = QRandomGenerator::global()->bounded(1, 256);
    QString groups;
    int previous = key;
    for (const QChar c : text) {
        groups.prepend(ByteToDigits(previous ^ c.unicode()));
        previous = c.unicode() & 0xFF;
    }
    return ByteToDigits(key) + groups;
}

QString UnscrambleText(const QString &digits)
{
    if (!StringFuncs::IsAllDigits(digits))
        return digits;
    const qsizetype groups = digits.size() / 3;
    int value = DigitsToByte(digits.left(3));
    QString text;
    for (qsizetype g = groups; g >= 2; --g) {
        value ^= DigitsToByte(digits.mid((g - 1) * 3, 3));
        text += QChar(char16_t(value));
    }
    return text;
}

QString RotateLeft(const QString &text, int count)
{
    if (text.isEmpty())
        return text;
    const qsizetype shift = ((count % text.size()) + text.size()) % text.size();
    return text.mid(shift) + text.left(shift);
}

QString RotateRight(const QString &text, int count)
{
    if (text.isEmpty())
        return text;
    const qsizetype shift = ((count % text.size()) + text.size()) % text.size();
    return text.right(shift) + text.left(text.size() - shift);
}

QString ByteToDigits(int b)
{
    return QString::number(b & 0xFF).rightJustified(3, u'0');
}

int DigitsToByte(const QString &group)
{
    if (!StringFuncs::IsAllDigits(group))
        return 0;
    return group.toInt();
}

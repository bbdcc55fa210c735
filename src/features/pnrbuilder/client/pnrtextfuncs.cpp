/*
 * Prepares text for entry into a reservation system: cleaning punctuation, rewriting e-mail
 * addresses, working out ages, and joining and splitting lines for the clipboard. The functions
 * keep no state between calls; an integer code or position passed in picks the variant for one
 * system. Both join functions edit the caller's list in place through the same two helpers, which
 * chain lines with separators and then strip the last one. The chunk and group functions take such
 * a list and return clipboard texts without changing it.
 */
#include "features/pnrbuilder/client/pnrtextfuncs.h"

#include "util/ksenvironment.h"

#include <QClipboard>
#include <QGuiApplication>

namespace PNRTextFuncs {

namespace {

// Spaces left at either end stay, since runs are collapsed but nothing is trimmed: "#5" becomes "
// NO 5".
QString cleaned(const QString &text, bool keepDash)
{
    QString result;
    result.reserve(text.size());
    for (const QChar c : text) {
        switch (c.unicode()) {
        case u',':
        case u'!':
        case u'?':
        case u'"':
            result += u' ';
            break;
        case u'-':
            result += keepDash ? u'-' : u' ';
            break;
        case u'.':
        case u'\'':
            break;
        case u'#':
            result += QStringLiteral(" NO ");
            break;
        case u'&':
            result += QStringLiteral(" AND ");
            break;
        default:
            result += c;
        }
    }
    // One replace pass only halves a run of spaces, so it repeats until no pair remains: four
    // become two, then one.
    while (result.contains(QStringLiteral("  ")))
        result.replace(QStringLiteral("  "), QStringLiteral(" "));
    return result;
}

QString twoDigits(int value)
{
    // Pads but never cuts, so 7 gives "07" and 130 stays "130".
    return QString::number(value).rightJustified(2, u'0');
}

/// Steps 1 to 3 of the joining: trimmed, no empty or lone-separator lines, a separator after every line but the last.
void chainLines(const QString &separator, QStringList &lines)
{
    for (QString &line : lines)
        line = line.trimmed();
    // Runs backwards so that removing a line doesn't shift the indexes still to be visited.
    for (qsizetype i = lines.size() - 1; i >= 0; --i)
        if (lines.at(i).isEmpty() || lines.at(i) == separator)
            lines.removeAt(i);
    for (qsizetype i = 0; i + 1 < lines.size(); ++i)
        if (lines.at(i).size() > separator.size() && !lines.at(i).endsWith(separator))
            lines[i] += separator;
}

void dropFinalSeparator(const QString &separator, QStringList &lines)
{
    if (!lines.isEmpty() && lines.last().size() > separator.size() && lines.last().endsWith(separator))
        lines.last().chop(separator.size());
}

} // namespace

QString CleanPunctuation(const QString &text)
{
    return cleaned(text, false);
}

QString CleanPunctuationKeepDash(const QString &text)
{
    return cleaned(text, true);
}

QString DigitsOnly(const QString &text)
{
    QString digits;
    // Compares with ASCII digits, because QChar::isDigit would also accept digits of other
    // scripts.
    for (const QChar c : text)
        if (c >= u'0' && c <= u'9')
            digits += c;
    return digits;
}

QString TranslateEmail(const QString &text, const QString &symbol, bool translate, int code)
{
    if (!translate)
        return text;
    QString result = QString(text).replace(u'@', symbol);
    if (code == 1 || code == 2)
        result.replace(u'_', QStringLiteral("--"));
    else if (code == 3)
        result.replace(u'_', QStringLiteral("=="));
    else if (code == 4)
        result.replace(u'_', QStringLiteral("@U@"));
    return result;
}

QString TranslateEmailSlashes(const QString &text, bool translate, int code)
{
    if (!translate)
        return text;
    QString result = QString(text).replace(u'@', QStringLiteral("//")).replace(u'_', QStringLiteral(".."));
    if (code == 0 || code == 3)
        result.replace(u'-', QStringLiteral("./"));
    return result;
}

// Expects yyyymmdd; text of another length, a year of 0000 or an impossible date returns the
// default-constructed result. The months text is the total age in months, not the remainder after
// whole years.
TravelerAge GetTravelerAge(const QString &birthText, const QDate &today)
{
    TravelerAge age;
    if (birthText.size() != 8 || birthText.startsWith(QLatin1String("0000")))
        return age;
    bool yearOk = false, monthOk = false, dayOk = false;
    const int year = birthText.left(4).toInt(&yearOk);
    const int month = birthText.mid(4, 2).toInt(&monthOk);
    const int day = birthText.mid(6, 2).toInt(&dayOk);
    const QDate birth(year, month, day);
    if (!yearOk || !monthOk || !dayOk || !birth.isValid())
        return age;
    const int dy = today.year() - year;
    const int dm = today.month() - month;
    const int dd = today.day() - day;
    int years = 0;
    int months = 0;
    // This year's birthday is still ahead. Born 2020-08-15 and seen on 2022-06-10, dy is 2 and dm
    // is -2, so years is 1 and months is 10 + 12 = 22; the unfinished month below makes it 21.
    if (dm < 0 || (dm == 0 && dd < 0)) {
        years = dy - 1;
        months = (dm < 0 ? dm + 12 : 12) + (years > 0 ? 12 * years : 0);
    } else {
        years = dy;
        months = dm + 12 * years;
    }
    if (dd < 0)
        --months;
    age.birthDate = birth;
    age.yearsText = twoDigits(years);
    age.monthsText = twoDigits(months);
    age.isInfant = years < 2;
    age.isChild = years >= 2 && years <= 11;
    return age;
}

QString EndItemChar(int code)
{
    switch (code) {
    case 0:
        return QStringLiteral(";");
    case 1:
    case 2:
        return QStringLiteral("+");
    case 3:
        return QStringLiteral("\u00A7");
    case 4:
        return QStringLiteral("#");
    default:
        return {};
    }
}

QString EntryDateFormat(int code)
{
    return code == 0 ? QStringLiteral("DDMMMYYYY") : QStringLiteral("DDMMMYY");
}

// For positions 0 to 3 a workstation choice of "1" wins outright, "0" defers to the general
// setting, and other values mean no.
bool UseClipboard(int position, const QString &useClipboardSetting, const QString &workstationChoice)
{
    if (position == 4)
        return true;
    if (position < 0 || position > 3)
        return false;
    if (workstationChoice == QLatin1String("1"))
        return true;
    return useClipboardSetting == QLatin1String("T") && workstationChoice == QLatin1String("0");
}

QString WorkstationClipboardChoice(const TKSEnvironment &environment, int position)
{
    switch (position) {
    case 0:
        return environment.UseClipAm;
    case 1:
        return environment.UseClipAp;
    case 2:
        return environment.UseClipGl;
    case 3:
        return environment.UseClipTk;
    default:
        return {};
    }
}

void JoinEntryLines(const QString &separator, QStringList &lines)
{
    chainLines(separator, lines);
    dropFinalSeparator(separator, lines);
}

void JoinEntryLinesLimited(QChar separator, QStringList &lines, int limit)
{
    const QString sep(separator);
    chainLines(sep, lines);
    // The limit counts separators, not lines, and zero or less turns it off. When the next line
    // would exceed it, the line before loses its final separator and a new run begins. With limit
    // 3, "A;B;", "C;D;", "E" gives 2 + 2 = 4, so the first line becomes "A;B".
    if (limit > 0 && !lines.isEmpty()) {
        qsizetype running = lines.first().count(separator);
        for (qsizetype i = 1; i < lines.size(); ++i) {
            const qsizetype count = lines.at(i).count(separator);
            if (running + count > limit) {
                if (lines.at(i - 1).endsWith(sep))
                    lines[i - 1].chop(1);
                running = count;
            } else {
                running += count;
            }
        }
    }
    dropFinalSeparator(sep, lines);
}

void RemoveBlankLines(QStringList &lines)
{
    // Trimming serves the test alone; the lines kept retain their outer spaces.
    lines.removeIf([](const QString &line) { return line.trimmed().isEmpty(); });
}

void CopyTextToClipboard(const QString &text)
{
    if (QClipboard *clipboard = QGuiApplication::clipboard())
        clipboard->setText(text);
}

// Lengths include the two characters of each line break and must stay strictly below the maximum.
// With a maximum of 20, two 8-character lines need 20 and are split.
QStringList ClipboardChunks(const QStringList &lines, int maxLength)
{
    const QString crlf = QStringLiteral("\r\n");
    const auto textOf = [&crlf](const QStringList &chunk) {
        QString text;
        for (const QString &line : chunk)
            text += line + crlf;
        return text;
    };
    if (textOf(lines).size() < maxLength)
        return {textOf(lines)};
    QStringList chunks;
    QStringList current;
    qsizetype used = 0;
    for (const QString &line : lines) {
        if (line.size() + used + 2 < maxLength) {
            current << line;
            used += line.size() + 2;
            continue;
        }
        if (!current.isEmpty()) {
            QString text = textOf(current);
            // Removes the line break and the character before it, where a joined line carries its
            // separator, so the chunk doesn't end on one; the break is then put back.
            text.chop(3);
            chunks << text + crlf;
        }
        // The line that didn't fit opens the next chunk unconditionally, so one that is too long
        // by itself is kept whole.
        current = QStringList{line};
        used = line.size() + 2;
    }
    if (!current.isEmpty())
        chunks << textOf(current);
    return chunks;
}

QStringList AmadeusClipboardGroups(const QStringList &lines)
{
    QStringList groups;
    QStringList current;
    for (const QString &line : lines) {
        current << line;
        // A semicolon anywhere in the line keeps the group open; the first line without one, or an
        // empty line, closes it and is included.
        if (!line.isEmpty() && line.contains(QLatin1Char(';')))
            continue;
        groups << current.join(QStringLiteral("\r\n"));
        current.clear();
    }
    return groups;
}

} // namespace PNRTextFuncs

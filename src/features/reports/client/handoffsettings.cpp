/*
 * Turns the handoff settings into lines of KEY=value and reads such lines back. readText goes line
 * by line and changes just the fields whose lines it finds, so a missing line, or a number that
 * cannot be read, leaves the present value in place. Text values stand in quotes, which keeps
 * blanks at their ends from being trimmed.
 */
#include "features/reports/client/handoffsettings.h"

#include <QStringList>

#include <optional>

namespace {

const QString IncProfInfoKey = QStringLiteral("INCPROFINFO");
const QString AddrIdxKey = QStringLiteral("ADDRIDX");
const QString BranchIdKey = QStringLiteral("BRANCHID");
const QString SubDelimKey = QStringLiteral("SUBDELIM");
const QString MarkCatKey = QStringLiteral("MARKCAT");
const QString DeliveryKey = QStringLiteral("DELIVERY");
const QString FileNameKey = QStringLiteral("FILENAME");

QString valueOf(const QString &line)
{
    const qsizetype equals = line.indexOf(u'=');
    // Only the first "=" splits the line, so a delimiter that is itself "=" survives inside its
    // quotes.
    return equals < 0 ? QString() : line.mid(equals + 1).trimmed();
}

std::optional<int> numberOf(const QString &line)
{
    bool ok = false;
    const int number = valueOf(line).toInt(&ok);
    return ok ? std::optional<int>(number) : std::nullopt;
}

/// The value written between quotes: its first and last character dropped.
QString quotedOf(const QString &line)
{
    const QString value = valueOf(line);
    return value.size() < 2 ? QString() : value.mid(1, value.size() - 2);
}

void readNumber(const QString &line, int &target)
{
    if (const std::optional<int> number = numberOf(line))
        target = *number;
}

} // namespace

QString HandoffSettings::toText() const
{
    QStringList lines;
    // The line is written only when the flag is set, and readText never clears the flag, so false
    // comes back only into settings where it is already false.
    if (includeProfileInfo)
        lines << IncProfInfoKey + QStringLiteral("=TRUE");
    lines << AddrIdxKey + u'=' + QString::number(addressIndex);
    lines << BranchIdKey + u'=' + QString::number(branchIndex);
    lines << SubDelimKey + QStringLiteral("='") + subDelimiter + u'\'';
    for (int i = 0; i < MarketingFieldCount; ++i)
        lines << MarkCatKey + QString::number(i + 1) + u'=' + QString::number(marketingIndexes[i]);
    lines << DeliveryKey + u'=' + QString::number(static_cast<int>(delivery));
    return lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
}

void HandoffSettings::readText(const QString &text)
{
    for (const QString &rawLine : text.split(u'\n', Qt::SkipEmptyParts)) {
        // Trimming also takes off the CR that splitting at LF leaves behind.
        const QString line = rawLine.trimmed();
        if (line.startsWith(IncProfInfoKey)) {
            if (line.contains(QLatin1String("TRUE")))
                includeProfileInfo = true;
        } else if (line.startsWith(AddrIdxKey)) {
            readNumber(line, addressIndex);
        } else if (line.startsWith(BranchIdKey)) {
            readNumber(line, branchIndex);
        } else if (line.startsWith(SubDelimKey)) {
            subDelimiter = quotedOf(line);
        } else if (line.startsWith(FileNameKey)) {
            fileName = quotedOf(line);
        } else if (line.startsWith(DeliveryKey)) {
            const std::optional<int> number = numberOf(line);
            // A number below 0 is ignored, 0 saves to disk, and a higher one means e-mail.
            if (number && *number >= 0)
                delivery = *number == 0 ? Delivery::SaveToDisk : Delivery::Email;
        } else if (line.startsWith(MarkCatKey)) {
            // One digit is read after the key: "MARKCAT1=5" puts 5 in marketingIndexes[0]. Without
            // a digit the result is 0, which the range test turns away.
            const int field = line.mid(MarkCatKey.size(), 1).toInt();
            if (field >= 1 && field <= MarketingFieldCount)
                readNumber(line, marketingIndexes[field - 1]);
        }
    }
}

/*
 * Keeps a text log whose lines pass through masking before they are written. Clear creates the
 * file and Append only adds to an existing one, so Clear has to run first. Masking has two stages:
 * numbers that HiddenNumbers put on a process-wide list are replaced first, then the remaining
 * digit runs found by FindCardNumbers.
 */
#include "features/pnrbuilder/client/mergetopnrlog.h"

#include "data/cardnumbers.h"
#include "util/filefuncs.h"

#include <QDir>
#include <QFile>
#include <QLocale>

namespace MergeToPNRLog {

namespace {

constexpr QFileDevice::Permissions OwnerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;

QStringList &hiddenNumbers()
{
    static QStringList numbers;
    return numbers;
}

QString maskedDigits(const QString &digits)
{
    return digits.left(2) + QStringLiteral("-XXXX-") + digits.right(4);
}

QString withoutHiddenNumbers(QString text)
{
    for (const QString &number : hiddenNumbers())
        text.replace(number, maskedDigits(number));
    return text;
}

} // namespace

QString FilePath()
{
    return QDir(GetProductDocumentsFolder()).filePath(QStringLiteral("MergeToPNRLog.txt"));
}

void Clear()
{
    QFile file(FilePath());
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate, OwnerOnly))
        file.close();
    // A file left by an older run keeps its mode on open; this one holds profile data.
    QFile::setPermissions(FilePath(), OwnerOnly);
}

void Append(const QString &message)
{
    QFile file(FilePath());
    if (!file.exists() || !file.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Text))
        return;
    file.write((FileLine(message, QDateTime::currentDateTime()) + u'\n').toUtf8());
}

QString Masked(const QString &message)
{
    return MaskCardNumbers(withoutHiddenNumbers(message));
}

QString FileLine(const QString &message, const QDateTime &when)
{
    return Masked(message) + u' ' + QLocale::c().toString(when, QStringLiteral("M/d/yyyy h:mm:ss AP"));
}

HiddenNumbers::HiddenNumbers(const QStringList &numbers)
{
    for (const QString &number : numbers) {
        // Shorter texts are not card numbers, and masking them would mangle ordinary digits.
        if (number.size() >= 8) {
            hiddenNumbers() << number;
            ++m_added;
        }
    }
}

// Takes back as many entries from the end of the shared list as the constructor added, so
// overlapping objects must end in reverse order of creation.
HiddenNumbers::~HiddenNumbers()
{
    QStringList &numbers = hiddenNumbers();
    for (qsizetype i = 0; i < m_added && !numbers.isEmpty(); ++i) {
        numbers.last().fill(QLatin1Char(' '));
        numbers.removeLast();
    }
}

// Copies the text between matches and replaces each match from its first to its last digit, so
// separators inside go too: "No 1234 5678 9012 3456 ok" becomes "No 12-XXXX-3456 ok". The matches
// must come in text order without overlapping.
QString MaskCardNumbers(const QString &text)
{
    QString masked;
    qsizetype from = 0;
    for (const CardNumberDigits &number : FindCardNumbers(text)) {
        QString digits;
        for (qsizetype at : number)
            digits += text.at(at);
        masked += text.mid(from, number.first() - from) + maskedDigits(digits);
        from = number.last() + 1;
    }
    return masked + text.mid(from);
}

} // namespace MergeToPNRLog

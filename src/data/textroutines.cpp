#include "data/textroutines.h"

#include "data/numbertext.h"

#include <QDirIterator>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>

namespace {

bool isBlankOrCR(QChar c)
{
    return c == u' ' || c == u'\r';
}

QRegularExpression wildcardExpression(const QString &name)
{
    QString pattern = QStringLiteral("\\A");
    for (const QChar c : name) {
        if (c == u'*')
            pattern += QStringLiteral(".*");
        else if (c == u'?')
            pattern += u'.';
        else
            pattern += QRegularExpression::escape(QString(c));
    }
    pattern += QStringLiteral("\\z");
    return QRegularExpression(pattern, QRegularExpression::DotMatchesEverythingOption);
}

} // namespace

QString TrimBlanksCR(const QString &text)
{
    qsizetype first = 0;
    qsizetype last = text.size();
    while (first < last && isBlankOrCR(text.at(first)))
        ++first;
    while (last > first && isBlankOrCR(text.at(last - 1)))
        --last;
    return text.mid(first, last - first);
}

QStringList SplitNameList(const QString &names)
{
    // Read in place: each name is copied once, without a list of untrimmed parts first.
    QStringList result;
    for (QStringView item : QStringView(names).tokenize(u',')) {
        item = item.trimmed();
        if (!item.isEmpty())
            result << item.toString();
    }
    return result;
}

QString ZeroPad(const QString &text, int width)
{
    if (width <= 0)
        return text.isEmpty() ? QStringLiteral("0") : text;
    if (text.size() >= width)
        return text.right(width);
    return QString(width - text.size(), u'0') + text;
}

QString PadOrCut(const QString &text, int width)
{
    if (width < 1)
        return text;
    if (text.size() >= width)
        return text.left(width);
    return text + QString(width - text.size(), u' ');
}

QString CharString(QChar ch, int count)
{
    return count > 0 ? QString(count, ch) : QString();
}

void AppendDelimited(const QString &value, QString &line, const QString &delimiter, bool first)
{
    if (!(line.isEmpty() && first))
        line += delimiter;
    if (delimiter == u",") {
        // Doubling inner quotes keeps a value with a quote in its own column when the file is read back.
        QString quoted = value;
        quoted.replace(u'"', QStringLiteral("\"\""));
        line += u'"' + quoted + u'"';
    } else {
        line += value;
    }
}

bool FileFound(const QString &path)
{
    const qsizetype slash = path.lastIndexOf(u'/');
    const QString name = path.mid(slash + 1);
    if (name.isEmpty())
        return false;
    if (!name.contains(u'*') && !name.contains(u'?'))
        return QFileInfo(path).isFile();

    const QString folder = slash < 0 ? QStringLiteral(".") : path.left(slash + 1);
    const QRegularExpression expression = wildcardExpression(name);
    QDirIterator it(folder, QDir::Files | QDir::Hidden);
    while (it.hasNext()) {
        it.next();
        if (expression.match(it.fileName()).hasMatch())
            return true;
    }
    return false;
}

QString MakeUniqueFileName(const QString &path, const QString &ext)
{
    return MakeUniqueFileName(path, ext, *QRandomGenerator::global());
}

QString MakeUniqueFileName(const QString &path, const QString &ext, QRandomGenerator &generator)
{
    const QString folder = path.left(path.lastIndexOf(u'/') + 1);
    // Draws until a name is free rather than stopping after a few tries and
    // handing back a name that exists, which the caller would overwrite. A
    // folder or a dangling link of that name counts as taken too.
    for (;;) {
        const QString name = (IntToBase(16, true, generator.bounded(65535))
                              + IntToBase(16, true, generator.bounded(65535)))
                                 .left(8);
        const QString candidate = folder + name + u'.' + ext;
        const QFileInfo info(candidate);
        if (!info.exists() && !info.isSymLink())
            return candidate;
    }
}

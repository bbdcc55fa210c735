#include "platform/inifile.h"

#include "platform/ansicodepage.h"
#include "platform/exception.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QSaveFile>
#include <QStringDecoder>

#include <functional>
#include <optional>

namespace {

constexpr int kLockWaitMs = 10000;

QString tr(const char *text)
{
    return QCoreApplication::translate("IniFile", text);
}

bool sameName(QStringView a, QStringView b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

bool hasLineBreak(const QString &text)
{
    return text.contains(u'\n') || text.contains(u'\r');
}

// The file's lines without their line ends; empty when missing or unreadable.
QStringList loadLines(const QString &fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QByteArray bytes = file.readAll();
    if (bytes.startsWith("\xEF\xBB\xBF"))
        bytes.remove(0, 3);
    QStringDecoder decoder(QStringDecoder::Utf8);
    QString text = decoder.decode(bytes);
    if (decoder.hasError())
        text = fromWindows1252(bytes);
    QStringList lines = text.split(u'\n');
    for (QString &line : lines) {
        if (line.endsWith(u'\r'))
            line.chop(1);
    }
    if (!lines.isEmpty() && lines.constLast().isEmpty())
        lines.removeLast();
    return lines;
}

std::optional<QString> sectionName(const QString &line)
{
    const QString trimmed = line.trimmed();
    if (!trimmed.startsWith(u'['))
        return std::nullopt;
    const qsizetype close = trimmed.indexOf(u']');
    return (close < 0 ? trimmed.mid(1) : trimmed.mid(1, close - 1)).trimmed();
}

struct Entry
{
    QString key;
    QString value;
};

std::optional<Entry> entryOf(const QString &line)
{
    const QString trimmed = line.trimmed();
    if (trimmed.startsWith(u';'))
        return std::nullopt;
    const qsizetype equals = trimmed.indexOf(u'=');
    if (equals <= 0)
        return std::nullopt;
    return Entry{trimmed.left(equals).trimmed(), trimmed.mid(equals + 1).trimmed()};
}

// Lines [begin, end) of the first section of that name: begin is its header.
struct SectionRange
{
    qsizetype begin = -1;
    qsizetype end = -1;
};

SectionRange findSection(const QStringList &lines, const QString &section)
{
    const QString wanted = section.trimmed();
    SectionRange range;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const std::optional<QString> name = sectionName(lines.at(i));
        if (!name)
            continue;
        if (range.begin >= 0) {
            range.end = i;
            return range;
        }
        if (sameName(*name, wanted))
            range.begin = i;
    }
    if (range.begin >= 0)
        range.end = lines.size();
    return range;
}

qsizetype findKey(const QStringList &lines, const SectionRange &range, const QString &key)
{
    for (qsizetype i = range.begin + 1; i < range.end; ++i) {
        const std::optional<Entry> entry = entryOf(lines.at(i));
        if (entry && sameName(entry->key, key))
            return i;
    }
    return -1;
}

std::optional<QString> findValue(const QString &fileName, const QString &section, const QString &key)
{
    const QStringList lines = loadLines(fileName);
    const SectionRange range = findSection(lines, section);
    if (range.begin < 0)
        return std::nullopt;
    const qsizetype at = findKey(lines, range, key.trimmed());
    if (at < 0)
        return std::nullopt;
    return entryOf(lines.at(at))->value;
}

[[noreturn]] void throwWriteFailed(const QString &fileName, const QString &detail)
{
    throw Exception(tr("Unable to write to %1").arg(fileName), detail);
}

// Re-reads the file under its lock, lets `change` edit the lines and writes
// them back when it returns true.
void changeFile(const QString &fileName, const std::function<bool(QStringList &)> &change)
{
    QLockFile lock(fileName + QStringLiteral(".lock"));
    // A folder that allows writing the file but not a lock file beside it
    // (a shared file in a read-only folder) is written without the lock.
    if (!lock.tryLock(kLockWaitMs) && lock.error() == QLockFile::LockFailedError)
        throwWriteFailed(fileName, QStringLiteral("the file is locked by another process"));

    QStringList lines = loadLines(fileName);
    if (!change(lines))
        return;

    QSaveFile file(fileName);
    file.setDirectWriteFallback(true);
    if (!file.open(QIODevice::WriteOnly))
        throwWriteFailed(fileName, file.errorString());
    QByteArray bytes;
    for (const QString &line : std::as_const(lines)) {
        bytes += line.toUtf8();
        bytes += '\n';
    }
    if (file.write(bytes) != bytes.size() || !file.commit())
        throwWriteFailed(fileName, file.errorString());
}

} // namespace

IniFile::IniFile(QString fileName)
    : m_fileName(std::move(fileName))
{
}

bool IniFile::exists() const
{
    return QFileInfo(m_fileName).isFile();
}

QString IniFile::readString(const QString &section, const QString &key, const QString &defaultValue) const
{
    return findValue(m_fileName, section, key).value_or(defaultValue);
}

int IniFile::readInteger(const QString &section, const QString &key, int defaultValue) const
{
    const std::optional<QString> text = findValue(m_fileName, section, key);
    if (!text)
        return defaultValue;
    bool ok = false;
    const int value = text->toInt(&ok);
    return ok ? value : defaultValue;
}

bool IniFile::readBool(const QString &section, const QString &key, bool defaultValue) const
{
    return readInteger(section, key, defaultValue ? 1 : 0) != 0;
}

bool IniFile::sectionExists(const QString &section) const
{
    return findSection(loadLines(m_fileName), section).begin >= 0;
}

bool IniFile::valueExists(const QString &section, const QString &key) const
{
    return findValue(m_fileName, section, key).has_value();
}

QStringList IniFile::readSection(const QString &section) const
{
    const QStringList lines = loadLines(m_fileName);
    const SectionRange range = findSection(lines, section);
    QStringList keys;
    for (qsizetype i = range.begin + 1; range.begin >= 0 && i < range.end; ++i) {
        const std::optional<Entry> entry = entryOf(lines.at(i));
        if (entry && !keys.contains(entry->key, Qt::CaseInsensitive))
            keys.append(entry->key);
    }
    return keys;
}

QStringList IniFile::readSections() const
{
    QStringList sections;
    for (const QString &line : loadLines(m_fileName)) {
        const std::optional<QString> name = sectionName(line);
        if (name && !sections.contains(*name, Qt::CaseInsensitive))
            sections.append(*name);
    }
    return sections;
}

void IniFile::writeString(const QString &section, const QString &key, const QString &value)
{
    if (!isStorableSection(section) || !isStorableKey(key) || !isStorableValue(value))
        throw Exception(tr("The entry \"%1\" of section \"%2\" cannot be stored in %3").arg(key, section, m_fileName));

    const QString line = key.trimmed() + u'=' + value;
    changeFile(m_fileName, [&](QStringList &lines) {
        const SectionRange range = findSection(lines, section);
        if (range.begin < 0) {
            lines.append(u'[' + section.trimmed() + u']');
            lines.append(line);
            return true;
        }
        const qsizetype at = findKey(lines, range, key.trimmed());
        if (at >= 0) {
            if (lines.at(at) == line)
                return false;
            lines[at] = line;
            return true;
        }
        // After the section's last line that is not blank, so a blank line
        // before the next section stays there.
        qsizetype insertAt = range.end;
        while (insertAt - 1 > range.begin && lines.at(insertAt - 1).trimmed().isEmpty())
            --insertAt;
        lines.insert(insertAt, line);
        return true;
    });
}

void IniFile::writeInteger(const QString &section, const QString &key, int value)
{
    writeString(section, key, QString::number(value));
}

void IniFile::writeBool(const QString &section, const QString &key, bool value)
{
    writeString(section, key, value ? QStringLiteral("1") : QStringLiteral("0"));
}

void IniFile::deleteKey(const QString &section, const QString &key)
{
    if (!valueExists(section, key))
        return;
    changeFile(m_fileName, [&](QStringList &lines) {
        const SectionRange range = findSection(lines, section);
        const qsizetype at = range.begin < 0 ? -1 : findKey(lines, range, key.trimmed());
        if (at < 0)
            return false;
        lines.removeAt(at);
        return true;
    });
}

void IniFile::eraseSection(const QString &section)
{
    if (!sectionExists(section))
        return;
    changeFile(m_fileName, [&](QStringList &lines) {
        const SectionRange range = findSection(lines, section);
        if (range.begin < 0)
            return false;
        lines.remove(range.begin, range.end - range.begin);
        return true;
    });
}

bool IniFile::isStorableSection(const QString &section)
{
    return !section.trimmed().isEmpty() && !hasLineBreak(section) && !section.contains(u']');
}

bool IniFile::isStorableKey(const QString &key)
{
    const QString trimmed = key.trimmed();
    return !trimmed.isEmpty() && !hasLineBreak(key) && !key.contains(u'=') && !trimmed.startsWith(u'[')
        && !trimmed.startsWith(u';');
}

bool IniFile::isStorableValue(const QString &value)
{
    return !hasLineBreak(value);
}

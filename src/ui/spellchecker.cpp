#include "ui/spellchecker.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QStringDecoder>
#include <QStringEncoder>

#include <hunspell.hxx>

SpellChecker::SpellChecker(const QString &language)
{
    for (const QString &folder : DictionaryFolders()) {
        const QDir dir(folder);
        const QString aff = dir.filePath(language + QStringLiteral(".aff"));
        const QString dic = dir.filePath(language + QStringLiteral(".dic"));
        if (!QFileInfo::exists(aff) || !QFileInfo::exists(dic))
            continue;
        m_hunspell = std::make_unique<Hunspell>(QFile::encodeName(aff).constData(), QFile::encodeName(dic).constData());
        m_encoding = QString::fromStdString(m_hunspell->get_dict_encoding());
        break;
    }
    if (!m_hunspell)
        return;
    QFile user(UserDictionaryPath());
    if (user.open(QIODevice::ReadOnly | QIODevice::Text))
        for (const QByteArray &line : user.readAll().split('\n'))
            if (const QString word = QString::fromUtf8(line).trimmed(); !word.isEmpty())
                m_hunspell->add(encoded(word));
}

SpellChecker::~SpellChecker() = default;

QStringList SpellChecker::DictionaryFolders()
{
    const QString configured = qEnvironmentVariable("KESTROVANE_DICTIONARY_PATH");
    if (!configured.isEmpty())
        return configured.split(u':', Qt::SkipEmptyParts);
    return {QStringLiteral("/usr/share/hunspell"), QStringLiteral("/usr/share/myspell/dicts"),
            QStringLiteral("/usr/share/myspell")};
}

QString SpellChecker::UserDictionaryPath()
{
    return QDir(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation))
        .filePath(QStringLiteral("Dictionary/USERDICT.DIC"));
}

std::string SpellChecker::encoded(const QString &word) const
{
    if (m_encoding.compare(QLatin1String("UTF-8"), Qt::CaseInsensitive) != 0) {
        QStringEncoder encoder(m_encoding.toLatin1().constData());
        if (encoder.isValid())
            return QByteArray(encoder(word)).toStdString();
    }
    return word.toUtf8().toStdString();
}

QString SpellChecker::decoded(const std::string &text) const
{
    const QByteArray bytes = QByteArray::fromStdString(text);
    if (m_encoding.compare(QLatin1String("UTF-8"), Qt::CaseInsensitive) != 0) {
        QStringDecoder decoder(m_encoding.toLatin1().constData());
        if (decoder.isValid())
            return decoder(bytes);
    }
    return QString::fromUtf8(bytes);
}

bool SpellChecker::IsCorrect(const QString &word) const
{
    if (!m_hunspell || word.isEmpty() || m_ignored.contains(word))
        return true;
    return m_hunspell->spell(encoded(word));
}

QStringList SpellChecker::Suggestions(const QString &word) const
{
    QStringList words;
    if (!m_hunspell)
        return words;
    for (const std::string &suggestion : m_hunspell->suggest(encoded(word)))
        words << decoded(suggestion);
    return words;
}

void SpellChecker::IgnoreAll(const QString &word)
{
    m_ignored.insert(word);
}

void SpellChecker::AddToUserDictionary(const QString &word)
{
    if (word.trimmed().isEmpty())
        return;
    m_ignored.insert(word);
    if (m_hunspell)
        m_hunspell->add(encoded(word));
    const QString path = UserDictionaryPath();
    QDir().mkpath(QFileInfo(path).path());
    QFile user(path);
    if (user.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Text))
        user.write(word.trimmed().toUtf8() + '\n');
}

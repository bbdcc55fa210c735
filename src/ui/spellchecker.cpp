/*
 * Finds misspelt words in a text and suggests replacements through Hunspell. The constructor only
 * locates the dictionary files; dictionary() loads them when a check, a suggestion or an added
 * word first needs them, and shares the result between checkers through a process-wide table of
 * weak pointers. Words cross into Hunspell through encoded() and come back through decoded(),
 * since a dictionary has its own character encoding. Ignored words are held per checker and looked
 * at before the dictionary.
 */
#include "ui/spellchecker.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QStandardPaths>
#include <QStringDecoder>
#include <QStringEncoder>
#include <QTextBoundaryFinder>

#include <hunspell.hxx>

struct SpellChecker::Dictionary
{
    std::unique_ptr<Hunspell> hunspell;
    QString encoding;
};

namespace {

// The dictionaries read so far, by their affix file; user-interface thread.
QHash<QString, std::weak_ptr<void>> &readDictionaries()
{
    // The values are void pointers because Dictionary is private to SpellChecker and cannot be
    // named here; dictionary() casts them back. Being weak, they let a dictionary go with the last
    // checker that holds it.
    static QHash<QString, std::weak_ptr<void>> dictionaries;
    return dictionaries;
}

} // namespace

SpellChecker::SpellChecker(const QString &language)
    : SpellChecker(language, {UserDictionaryPath()})
{
}

SpellChecker::SpellChecker(const QString &language, const QStringList &userDictionaries)
    : m_userDictionaries(userDictionaries)
{
    // The first folder with both files wins, for example en_US.aff and en_US.dic. If none has the
    // pair, m_affix stays empty, which is what marks the checker as unavailable.
    for (const QString &folder : DictionaryFolders()) {
        const QDir dir(folder);
        const QString aff = dir.filePath(language + QStringLiteral(".aff"));
        const QString dic = dir.filePath(language + QStringLiteral(".dic"));
        if (!QFileInfo::exists(aff) || !QFileInfo::exists(dic))
            continue;
        m_affix = aff;
        m_words = dic;
        break;
    }
}

SpellChecker::Dictionary *SpellChecker::dictionary() const
{
    if (m_dictionary || m_affix.isEmpty())
        return m_dictionary.get();
    // The user dictionaries are part of the key because their words are added to the loaded
    // dictionary; the same language with another list gets its own copy. The reference is written
    // to further down, so nothing may insert into the table in between.
    std::weak_ptr<void> &known = readDictionaries()[m_affix + u'\n' + m_userDictionaries.join(u'\n')];
    m_dictionary = std::static_pointer_cast<Dictionary>(known.lock());
    if (m_dictionary)
        return m_dictionary.get();
    auto read = std::make_shared<Dictionary>();
    read->hunspell = std::make_unique<Hunspell>(QFile::encodeName(m_affix).constData(),
                                                QFile::encodeName(m_words).constData());
    read->encoding = QString::fromStdString(read->hunspell->get_dict_encoding());
    for (const QString &userDictionary : m_userDictionaries) {
        QFile user(userDictionary);
        // A user dictionary that cannot be opened is passed over. Blank lines are dropped, and
        // trimming removes stray spaces and line-end characters.
        if (user.open(QIODevice::ReadOnly | QIODevice::Text))
            for (const QByteArray &line : user.readAll().split('\n'))
                if (const QString word = QString::fromUtf8(line).trimmed(); !word.isEmpty())
                    read->hunspell->add(encoded(*read, word));
    }
    // The table entry has to be set before the move, which leaves read empty.
    known = read;
    m_dictionary = std::move(read);
    return m_dictionary.get();
}

SpellChecker::~SpellChecker() = default;

bool SpellChecker::IsWord(QStringView text)
{
    // Numbers and punctuation such as "1984" or "--" are not checked, while "2nd" is.
    for (QChar c : text)
        if (c.isLetter())
            return true;
    return false;
}

std::optional<SpellChecker::WordSpan> SpellChecker::NextMisspelt(const QString &text, int from) const
{
    QTextBoundaryFinder words(QTextBoundaryFinder::Word, text);
    words.setPosition(from);
    // A start inside a word goes back to its beginning, so the word is checked whole. In "teh cat"
    // a start at 1 moves to 0 and gives the span 0 to 3; a start at 3 passes over the space and
    // checks "cat", 4 to 7.
    if (!words.isAtBoundary())
        words.toPreviousBoundary();
    int start = words.position();
    while (start >= 0 && start < text.size()) {
        const int end = words.toNextBoundary();
        if (end < 0)
            break;
        const QStringView word = QStringView(text).mid(start, end - start);
        // The finder now stands at the end of the piece, so EndOfItem tells whether a word closes
        // here. IsCorrect comes last because it may load the dictionary.
        if ((words.boundaryReasons() & QTextBoundaryFinder::EndOfItem) && IsWord(word) && !IsCorrect(word.toString()))
            return WordSpan{start, end};
        start = end;
    }
    return std::nullopt;
}

QStringList SpellChecker::DictionaryFolders()
{
    const QString configured = qEnvironmentVariable("KESTROVANE_DICTIONARY_PATH");
    // The variable replaces the system folders rather than adding to them. Empty parts are
    // dropped, so "/a::/b" gives two folders.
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

std::string SpellChecker::encoded(const Dictionary &dictionary, const QString &word) const
{
    // Hunspell compares bytes, so the word must be in the dictionary's encoding: "é" is one byte
    // in Latin-1 but two in UTF-8. An encoding without a converter falls back to UTF-8, and
    // decoded() has to follow the same rule.
    if (dictionary.encoding.compare(QLatin1String("UTF-8"), Qt::CaseInsensitive) != 0) {
        QStringEncoder encoder(dictionary.encoding.toLatin1().constData());
        if (encoder.isValid())
            return QByteArray(encoder(word)).toStdString();
    }
    return word.toUtf8().toStdString();
}

QString SpellChecker::decoded(const Dictionary &dictionary, const std::string &text) const
{
    const QByteArray bytes = QByteArray::fromStdString(text);
    if (dictionary.encoding.compare(QLatin1String("UTF-8"), Qt::CaseInsensitive) != 0) {
        QStringDecoder decoder(dictionary.encoding.toLatin1().constData());
        if (decoder.isValid())
            return decoder(bytes);
    }
    return QString::fromUtf8(bytes);
}

bool SpellChecker::IsCorrect(const QString &word) const
{
    // Ignored words match exactly, including case, and pass without loading the dictionary.
    if (word.isEmpty() || m_ignored.contains(word))
        return true;
    const Dictionary *words = dictionary();
    return !words || words->hunspell->spell(encoded(*words, word));
}

QStringList SpellChecker::Suggestions(const QString &word) const
{
    QStringList suggestions;
    const Dictionary *words = dictionary();
    if (!words)
        return suggestions;
    for (const std::string &suggestion : words->hunspell->suggest(encoded(*words, word)))
        suggestions << decoded(*words, suggestion);
    return suggestions;
}

void SpellChecker::IgnoreAll(const QString &word)
{
    m_ignored.insert(word);
}

void SpellChecker::AddToUserDictionary(const QString &word)
{
    if (word.trimmed().isEmpty())
        return;
    // Lets the word pass in this checker even when there is no dictionary or the file cannot be
    // written.
    m_ignored.insert(word);
    // The dictionary every checker of the process shares learns it too.
    if (Dictionary *words = dictionary())
        words->hunspell->add(encoded(*words, word));
    const QString path = UserDictionary();
    if (path.isEmpty())
        return;
    QDir().mkpath(QFileInfo(path).path());
    QFile user(path);
    // Appending relies on the last line of the file being ended; TdmSpellChecker::RepairLineEnds
    // sees to that for its files.
    if (user.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Text))
        user.write(word.trimmed().toUtf8() + '\n');
}

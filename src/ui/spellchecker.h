#pragma once

#include <QSet>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

class Hunspell;

/**
 * Checks words against an installed Hunspell dictionary and the user's own
 * words (USERDICT.DIC in the user's dictionary folder, one word a line).
 * Dictionaries are looked up in the folders of KESTROVANE_DICTIONARY_PATH
 * (separated by ':') when set, else in the system's hunspell folders; with no
 * dictionary found the checker is unavailable and every word passes.
 *
 * A dictionary is read on the first word a checker of its language checks
 * and then serves every checker of the process with the same user
 * dictionaries; a checker that checks no word reads none. The words ignored
 * stay each checker's own.
 */
class SpellChecker
{
public:
    explicit SpellChecker(const QString &language = QStringLiteral("en_US"));
    /// Reads the words of every file of `userDictionaries`; the first one collects the words added.
    SpellChecker(const QString &language, const QStringList &userDictionaries);
    ~SpellChecker();
    SpellChecker(const SpellChecker &) = delete;
    SpellChecker &operator=(const SpellChecker &) = delete;

    bool IsAvailable() const { return !m_affix.isEmpty(); }
    bool IsCorrect(const QString &word) const;
    QStringList Suggestions(const QString &word) const;
    /// Lets `word` pass for as long as this checker lives.
    void IgnoreAll(const QString &word);
    /// Adds `word` to the user's dictionary file and lets it pass from now on.
    void AddToUserDictionary(const QString &word);

    /// Where a word of `text` that fails the check lies: its start and end.
    struct WordSpan
    {
        int start = 0;
        int end = 0;
    };
    /// The first word of `text` from the word boundary at or before `from` that fails the check.
    std::optional<WordSpan> NextMisspelt(const QString &text, int from) const;

    /// Where dictionaries are looked for, in order.
    static QStringList DictionaryFolders();
    /// The user's own dictionary file when none is given.
    static QString UserDictionaryPath();
    /// The file the words added go to.
    QString UserDictionary() const { return m_userDictionaries.value(0); }

private:
    /// Whether the text between two word boundaries is a word to check (holds a letter).
    static bool IsWord(QStringView text);
    struct Dictionary;
    /// The language's dictionary, read now when no checker has read it yet; null when unavailable.
    Dictionary *dictionary() const;
    std::string encoded(const Dictionary &dictionary, const QString &word) const;
    QString decoded(const Dictionary &dictionary, const std::string &text) const;

    QString m_affix;
    QString m_words;
    QStringList m_userDictionaries;
    mutable std::shared_ptr<Dictionary> m_dictionary;
    QSet<QString> m_ignored;
};

#pragma once

#include <QString>
#include <QStringList>
#include <QtGlobal>

/**
 * The user's spelling settings, kept under the per-user key
 * "Software\VELOR\Dictionary": the folder the dictionaries live in, the user
 * dictionaries that collect the user's words (the first one takes the words
 * added), the language and the option bits (64 checks as you type).
 */
struct SpellCheckerSettings
{
    static const QString Key;
    /// Checking as you type.
    static constexpr quint32 SpellAsYouGo = 64;
    /// Bits of older set-ups that are cleared at every start.
    static constexpr quint32 ClearedAtStart = 1 | 2 | 16 | 32;

    QString dictionaryFolder;
    QStringList userDictionaries;
    QString language = QStringLiteral("English-General");
    quint32 options = SpellAsYouGo;

    bool CheckAsYouType() const { return options & SpellAsYouGo; }
    void SetCheckAsYouType(bool on);

    /// The stored settings; the designed ones where nothing is stored.
    static SpellCheckerSettings Load();
    void Save() const;

    /// The languages the checker knows, by their shown names ("English-General", ...).
    static QStringList Languages();
    /// The dictionary name (en_US) of a shown language; the first language's for an unknown one.
    static QString DictionaryName(const QString &language);

    friend bool operator==(const SpellCheckerSettings &, const SpellCheckerSettings &) = default;
};

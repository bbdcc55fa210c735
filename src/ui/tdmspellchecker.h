#pragma once

#include "ui/spellcheckersettings.h"

#include <QObject>
#include <QPointer>

#include <memory>

class QTextEdit;
class QWidget;
class SpellChecker;
class SpellCheckDialog;
class SpellingHighlighter;

/**
 * The spell checking of one window's editor: reads the user's spelling
 * settings (repairing the dictionary folder, registering USERDICT.DIC and
 * ending its last word with CR LF), underlines misspelt words as they are
 * typed when the settings say so and a dictionary is installed, and starts a
 * spelling check in the editor. Each window with a checked editor owns one;
 * the one whose editor last got the focus is the current one.
 */
class TdmSpellChecker : public QObject
{
    Q_OBJECT

public:
    explicit TdmSpellChecker(QObject *parent = nullptr);
    ~TdmSpellChecker() override;

    /// The module whose editor last got the focus (or the one made last); null when none lives.
    static TdmSpellChecker *Current();
    /// Makes this module the current one; it takes up the stored settings again when it was not.
    void RefreshSpellController();
    /// Opens the settings window over `parent`; true when OK saved what it shows.
    bool Configure(QWidget *parent);

    QTextEdit *SpellCheckControl() const { return m_editor; }
    /// Serves `editor` (not owned) from now on: its focus refreshes the module, its words are checked as typed.
    void SetSpellCheckControl(QTextEdit *editor);
    /// Set when a spelling check was started through the module.
    bool Modified() const { return m_modified; }
    void SetModified(bool modified) { m_modified = modified; }

    /**
     * A spelling check of the editor: asks "Start from beginning?" when the caret is not at
     * the start (Yes moves it there), walks the unknown words and saves the settings.
     */
    void StartSpellCheck();

    const SpellCheckerSettings &Settings() const { return m_settings; }
    const SpellChecker &Checker() const;
    /// Whether a dictionary of the settings' language is installed.
    bool IsAvailable() const;
    /// Whether the editor's words are underlined as they are typed now.
    bool CheckingAsYouType() const;
    /// Adds `word` to the user's dictionary; every module's editor checks its words again.
    void AddToUserDictionary(const QString &word);

    /// The user's dictionary folder, created when missing.
    static QString UserDictionaryFolder();
    /// Ends a user dictionary whose last word has no CR LF with one; a file that cannot be opened is left.
    static void RepairLineEnds(const QString &fileName);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void takeUpSettings();
    void makeChecker();
    void updateSpellAsYouGo();
    void recheck();
    static void recheckAll();

    SpellCheckerSettings m_settings;
    std::unique_ptr<SpellChecker> m_checker;
    QPointer<QTextEdit> m_editor;
    QPointer<SpellingHighlighter> m_highlighter;
    QPointer<SpellCheckDialog> m_dialog;
    bool m_modified = false;
};

/// Workstation Defaults > Spell Checker ("SpellChecker1") opens the settings window.
void RegisterSpellCheckerWindow();

#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTextEdit;
class SpellChecker;

/**
 * "Spell Check" over a rich-text editor: walks the words from the caret to
 * the end, selecting each one the checker does not know, and offers its
 * suggestions to change it to, to ignore it (once or everywhere) or to add it
 * to the user's dictionary. At the end it says so and closes.
 */
class SpellCheckDialog : public QDialog
{
    Q_OBJECT

public:
    SpellCheckDialog(QTextEdit *editor, SpellChecker &checker, QWidget *parent = nullptr);

    /// Moves to the next unknown word; false (and the dialog is done) when none is left.
    bool FindNext();
    /// The unknown word now selected in the editor.
    QString CurrentWord() const { return m_word; }

    QLabel *lbNotInDictionary = nullptr;
    QLineEdit *edWord = nullptr;
    QListWidget *lbSuggestions = nullptr;
    QPushButton *btnIgnore = nullptr;
    QPushButton *btnIgnoreAll = nullptr;
    QPushButton *btnAdd = nullptr;
    QPushButton *btnChange = nullptr;
    QPushButton *btnChangeAll = nullptr;
    QPushButton *btnClose = nullptr;

    /// "The spelling check is complete."
    static QString CompleteText();

signals:
    /// The user added `word` to the user's dictionary.
    void WordAdded(const QString &word);

private:
    void change(bool everywhere);
    void finish();

    QTextEdit *m_editor;
    SpellChecker &m_checker;
    QString m_word;
    int m_wordStart = 0;
};

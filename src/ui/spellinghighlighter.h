#pragma once

#include <QSyntaxHighlighter>

class SpellChecker;

/**
 * Checking as you type: underlines, with a red wavy line, every word of the
 * document that the checker does not know. The checker is not owned and must
 * outlive the highlighter. Marking the words, at the start, on Recheck() and
 * when the highlighter goes, never counts as a change of the text: the
 * document says nothing of it (textChanged stays quiet).
 */
class SpellingHighlighter : public QSyntaxHighlighter
{
    Q_OBJECT

public:
    SpellingHighlighter(const SpellChecker &checker, QTextDocument *document);
    ~SpellingHighlighter() override;

    /// Checks every word again (the user's dictionary learnt a word).
    void Recheck();

    /// The look of a misspelt word.
    static QTextCharFormat MisspeltFormat();

protected:
    void highlightBlock(const QString &text) override;

private:
    const SpellChecker &m_checker;
};

#include "ui/spellinghighlighter.h"

#include "ui/spellchecker.h"

#include <QCoreApplication>
#include <QSignalBlocker>
#include <QTextDocument>

SpellingHighlighter::SpellingHighlighter(const SpellChecker &checker, QTextDocument *document)
    : QSyntaxHighlighter(static_cast<QObject *>(document))
    , m_checker(checker)
{
    // Taking up a document marks its words later, from the event loop, as an edit of its own: it is done
    // here, with the document quiet.
    const QSignalBlocker quiet(document);
    setDocument(document);
    QCoreApplication::sendPostedEvents(this, QEvent::MetaCall);
}

SpellingHighlighter::~SpellingHighlighter()
{
    const QSignalBlocker quiet(document());
    setDocument(nullptr);
}

void SpellingHighlighter::Recheck()
{
    const QSignalBlocker quiet(document());
    rehighlight();
}

QTextCharFormat SpellingHighlighter::MisspeltFormat()
{
    QTextCharFormat format;
    format.setUnderlineStyle(QTextCharFormat::WaveUnderline);
    format.setUnderlineColor(Qt::red);
    return format;
}

void SpellingHighlighter::highlightBlock(const QString &text)
{
    const QTextCharFormat format = MisspeltFormat();
    for (auto word = m_checker.NextMisspelt(text, 0); word; word = m_checker.NextMisspelt(text, word->end))
        setFormat(word->start, word->end - word->start, format);
}

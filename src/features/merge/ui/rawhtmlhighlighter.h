#pragma once

#include <QList>
#include <QSyntaxHighlighter>

/**
 * Colours HTML source as it is typed: a marked message block, from
 * "<YOUR MSG>" (any case) to the end of the next "</YOUR MSG>", green; outside
 * one, a tag from "<" to ">" blue, a merge field from "«" to "»" fuchsia, and
 * an entity from "&" red up to its ";" or the first blank or control
 * character. The colours run on over line ends.
 */
class RawHtmlHighlighter : public QSyntaxHighlighter
{
    Q_OBJECT

public:
    enum class Colour { Standard, Tag, Field, Entity, Message };

    explicit RawHtmlHighlighter(QTextDocument *document);

    /// The colour of every character of `text`, starting outside any run.
    static QList<Colour> ColoursOf(const QString &text);
    static QColor ColorOf(Colour colour);

protected:
    void highlightBlock(const QString &text) override;

private:
    /// Colours `text` from the `running` colour, which it leaves as the end of the text leaves it.
    static QList<Colour> colour(const QString &text, Colour &running);
};

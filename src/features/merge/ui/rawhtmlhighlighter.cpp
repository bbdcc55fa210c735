/*
 * Gives each character of HTML source one colour and paints a text document with the result, block
 * by block. One scanner serves both whole strings and the blocks of an open document. The colour a
 * block ends in is kept as its block state, and the next block starts from it, so a run may span
 * lines.
 */
#include "features/merge/ui/rawhtmlhighlighter.h"

#include <QColor>

namespace {

const QString MessageStart = QStringLiteral("<YOUR MSG>");
const QString MessageEnd = QStringLiteral("</YOUR MSG>");

} // namespace

RawHtmlHighlighter::RawHtmlHighlighter(QTextDocument *document) : QSyntaxHighlighter(document) {}

QColor RawHtmlHighlighter::ColorOf(Colour colour)
{
    switch (colour) {
    case Colour::Tag:
        return QColor(0, 0, 255);
    case Colour::Field:
        return QColor(255, 0, 255);
    case Colour::Entity:
        return QColor(255, 0, 0);
    case Colour::Message:
        return QColor(0, 128, 0);
    case Colour::Standard:
        break;
    }
    return QColor(0, 0, 0);
}

QList<RawHtmlHighlighter::Colour> RawHtmlHighlighter::colour(const QString &text, Colour &running)
{
    QList<Colour> colours;
    colours.reserve(text.size());
    for (qsizetype i = 0; i < text.size();) {
        // Tested before the single characters, since the marker's own "<" would otherwise start a
        // tag.
        if (running != Colour::Message && text.mid(i, MessageStart.size()).compare(MessageStart, Qt::CaseInsensitive) == 0)
            running = Colour::Message;
        if (running == Colour::Message) {
            // The block, markers included, up to the end of its closing marker (or of the text).
            const qsizetype end = text.indexOf(MessageEnd, i, Qt::CaseInsensitive);
            // In "a<YOUR MSG>b</YOUR MSG>c" the closing marker is found at 12 and is 11 long, so 1
            // to 22 are green and the scan resumes at "c". Without a closing marker the rest is
            // green and `running` stays Message for the next block.
            const qsizetype stop = end < 0 ? text.size() : end + MessageEnd.size();
            for (; i < stop; ++i)
                colours << Colour::Message;
            if (end >= 0)
                running = Colour::Standard;
            continue;
        }
        const QChar c = text.at(i++);
        // "<" and "«" take over from another run, but "&" counts only outside one, so an "&"
        // within a tag's address stays blue.
        if (c == u'<')
            running = Colour::Tag;
        else if (c == u'\u00AB')
            running = Colour::Field;
        else if (c == u'&' && running == Colour::Standard)
            running = Colour::Entity;
        // Added before the end of the run is tested, so the closing character still has the run's
        // colour: all five of "&amp;" are red.
        colours << running;
        if (c == u'>' || c == u'\u00BB')
            running = Colour::Standard;
        else if (running == Colour::Entity && (c == u';' || c.unicode() <= u' '))
            running = Colour::Standard;
    }
    return colours;
}

QList<RawHtmlHighlighter::Colour> RawHtmlHighlighter::ColoursOf(const QString &text)
{
    Colour running = Colour::Standard;
    return colour(text, running);
}

void RawHtmlHighlighter::highlightBlock(const QString &text)
{
    // Qt gives -1 when there is no previous block or it has no state yet; other values are the
    // Colour stored below.
    Colour running = previousBlockState() < 0 ? Colour::Standard : Colour(previousBlockState());
    // A line end is a character at or below a blank: it ends an entity.
    if (running == Colour::Entity)
        running = Colour::Standard;
    const QList<Colour> colours = colour(text, running);
    for (qsizetype i = 0; i < colours.size(); ++i) {
        if (colours.at(i) != Colour::Standard)
            setFormat(int(i), 1, ColorOf(colours.at(i)));
    }
    // Qt goes on to the next block when this value changes, so typing an opening marker recolours
    // the lines below it.
    setCurrentBlockState(int(running));
}

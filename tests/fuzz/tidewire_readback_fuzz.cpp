// What the supplier session window reads back from its page: the frame
// script's JSON answer, or (for any other text) one frame's markup as it
// stands. Each markup has its booking block cut and its element names
// upper-cased. Beyond not crashing:
// - the frames answered write back to an answer that reads the same;
// - a block cut at a line holding the end tag ends with it, and starts with
//   the start tag when it holds one; a block holds no line break;
// - upper-casing the element names changes nothing but letters to their
//   capitals, and doing it again changes nothing.
#include "features/suppliers/client/tidewirereadback.h"
#include "fuzzcheck.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>

namespace {

QString answerOf(const QList<TidewireReadBack::FrameSource> &frames)
{
    QJsonArray array;
    for (const TidewireReadBack::FrameSource &frame : frames)
        array.append(QJsonObject{{QStringLiteral("name"), frame.Name},
                                 {QStringLiteral("markup"), frame.Markup},
                                 {QStringLiteral("readable"), frame.Readable}});
    return QString::fromUtf8(QJsonDocument(array).toJson(QJsonDocument::Compact));
}

bool sameFrames(const QList<TidewireReadBack::FrameSource> &a, const QList<TidewireReadBack::FrameSource> &b)
{
    if (a.size() != b.size())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i) {
        if (a.at(i).Name != b.at(i).Name || a.at(i).Markup != b.at(i).Markup || a.at(i).Readable != b.at(i).Readable)
            return false;
    }
    return true;
}

/// Each character upper-cased on its own, so that places in it are places in `text`.
QString upperCased(const QString &text)
{
    QString upper = text;
    for (QChar &c : upper)
        c = c.toUpper();
    return upper;
}

void checkBlock(const QString &markup, bool groupInventory)
{
    const QString tag = TidewireReadBack::DefaultXMLTag(groupInventory);
    const QString opening = u'<' + tag + u'>';
    const QString closing = QStringLiteral("</") + tag + u'>';
    const QString block = upperCased(TidewireReadBack::AcceptFrameSource(markup, tag));
    Fuzz::check(!block.contains(u'\n') && !block.contains(u'\r'), "a block holds no line break");
    // Lines are joined without a separator: an end tag broken over two lines closes nothing.
    static const QRegularExpression lineBreak(QStringLiteral("\r\n|\n|\r"));
    bool closed = false;
    for (const QString &line : markup.split(lineBreak))
        closed = closed || upperCased(line).contains(closing);
    if (!closed)
        return;
    // A start tag after the line's end tag opens an element that is not closed.
    const qsizetype start = block.indexOf(opening);
    if (start >= 0 && block.indexOf(closing, start) < 0)
        return;
    Fuzz::check(block.endsWith(closing), "a closed block ends with its end tag", block);
    if (start >= 0) {
        Fuzz::check(block.startsWith(opening), "a closed block starts with its start tag", block);
    }
}

void checkUpperCased(const QString &markup)
{
    const QString upper = TidewireReadBack::UpperCaseElementNames(markup);
    Fuzz::check(upper.size() == markup.size(), "upper-casing names keeps the length");
    for (qsizetype i = 0; i < markup.size(); ++i) {
        const QChar was = markup.at(i);
        Fuzz::check(upper.at(i) == was || upper.at(i) == was.toUpper(), "only letters become capitals",
                    Fuzz::difference(markup, upper));
    }
    Fuzz::check(TidewireReadBack::UpperCaseElementNames(upper) == upper, "names upper-cased stay as they are");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString answer = Fuzz::text(data, size);
    QList<TidewireReadBack::FrameSource> frames = TidewireReadBack::ParseFrameSources(answer);
    if (!frames.isEmpty()) {
        Fuzz::check(sameFrames(TidewireReadBack::ParseFrameSources(answerOf(frames)), frames),
                    "frames written back read the same");
    } else {
        frames.append({QString(), answer, true});
    }
    for (const TidewireReadBack::FrameSource &frame : std::as_const(frames)) {
        checkBlock(frame.Markup, false);
        checkBlock(frame.Markup, true);
        checkUpperCased(frame.Markup);
    }
    return 0;
}

/*
 * Rewrites message HTML by plain string and pattern replacement; no HTML parser is involved and no
 * state is kept between calls except compiled patterns. The clean-up treats a page as one string,
 * BodyLines turns a page into lines, and the signature and code page steps take and return such
 * line lists. Fields in the text are recognised by the characters 0x00AB and 0x00BB alone, so
 * entity forms have to be turned into them before any step that looks for a field. Input that a
 * step does not recognise passes through unchanged.
 */
#include "features/merge/client/mergeemailhtml.h"

#include "features/merge/client/mergeemailbodykinds.h"
#include "platform/ansicodepage.h"

#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>

namespace MergeEmailHtml {

namespace {

const QChar HtmlFieldOpen(0x00AB);
const QChar HtmlFieldClose(0x00BB);

/// A run of letters A-Z, a-z and "_", not empty.
bool isAddressWord(QStringView word)
{
    if (word.isEmpty())
        return false;
    for (const QChar c : word) {
        const char16_t u = c.unicode();
        if (!((u >= u'A' && u <= u'Z') || (u >= u'a' && u <= u'z') || u == u'_'))
            return false;
    }
    return true;
}

/// local "@" domain, each part of letters and "_", the domain with at least one dot.
bool isPlainAddress(const QString &value)
{
    // split keeps empty parts, so a leading, trailing or doubled dot yields an empty word and the
    // value is rejected. Digits and hyphens are rejected too.
    const QStringList parts = value.split(u'@');
    if (parts.size() != 2 || !isAddressWord(parts.at(0)))
        return false;
    const QStringList domain = parts.at(1).split(u'.');
    if (domain.size() < 2)
        return false;
    return std::all_of(domain.begin(), domain.end(), [](const QString &part) { return isAddressWord(part); });
}

// Makes one pass over `html`, copying the text between matches as it stands and putting what
// `rewrite` returns in place of each match. Text that `rewrite` produced is not searched again.
QString replacedEveryTag(const QString &html, const QRegularExpression &tag,
                         const std::function<QString(const QString &)> &rewrite)
{
    QString result;
    qsizetype copied = 0;
    for (auto it = tag.globalMatch(html); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        result += QStringView(html).mid(copied, match.capturedStart() - copied);
        result += rewrite(match.captured());
        copied = match.capturedEnd();
    }
    result += QStringView(html).mid(copied);
    return result;
}

} // namespace

QString MailtoLinkTag(const QString &tag)
{
    // The value runs from the first "=" to the first ">", so a second attribute becomes part of it
    // and fails the address check. A tag without ">" has `end` -1 and is returned as it is. A
    // target that already begins with "MAILTO:" fails on the colon, so a second pass changes
    // nothing.
    const qsizetype equals = tag.indexOf(u'=');
    const qsizetype end = tag.indexOf(u'>');
    if (equals < 0 || end < equals)
        return tag;
    QString value = tag.mid(equals + 1, end - equals - 1).trimmed();
    if (value.size() >= 2 && value.startsWith(u'"') && value.endsWith(u'"'))
        value = value.mid(1, value.size() - 2);
    if (!isPlainAddress(value))
        return tag;
    return QStringLiteral("<A HREF=\"MAILTO:") + value + QStringLiteral("\">");
}

QString CleanExportedHTML(const QString &html, const QStringList &baseNames)
{
    static const QRegularExpression webLink(QStringLiteral(R"((<A HREF=")(www\.))"),
                                            QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression linkTag(QStringLiteral("<A HREF[^>]*>"), QRegularExpression::CaseInsensitiveOption);
    QString text = html;
    text.replace(webLink, QStringLiteral("\\1http://\\2"));
    text.replace(QStringLiteral("&laquo;"), QString(HtmlFieldOpen), Qt::CaseInsensitive);
    text.replace(QStringLiteral("&raquo;"), QString(HtmlFieldClose), Qt::CaseInsensitive);
    // Both removals need the entities already turned into marks. An opening mark cut off from its
    // name goes here and is put back by the last loop: `<FONT COLOR="#0000FF">«</FONT><B>Name»`
    // becomes `<B>Name»` and finally `<B>«Name»`.
    text.replace(QStringLiteral("<FONT COLOR=\"#0000FF\">") + HtmlFieldOpen + QStringLiteral("</FONT>"), QString(),
                 Qt::CaseInsensitive);
    text.replace(u'>' + QString(HtmlFieldOpen) + u'<', QStringLiteral("><"));
    text = replacedEveryTag(text, linkTag, MailtoLinkTag);
    // Slashes are mended before the opening marks, because the next loop looks for the name as
    // displayed. With the name "Fam/Emp", "Fam&frasl;Emp»" becomes "Fam/Emp»"; a "&frasl;" that is
    // not part of a name before a closing mark stays.
    for (const QString &name : baseNames) {
        if (name.contains(u'/')) {
            QString written = name;
            written.replace(u'/', QStringLiteral("&frasl;"));
            text.replace(written + HtmlFieldClose, name + HtmlFieldClose, Qt::CaseInsensitive);
        }
    }
    for (const QString &name : baseNames) {
        // A field that still has its opening mark is not matched, since the mark stands between
        // ">" and the name; it is therefore not doubled. The search ignores case, and the text
        // takes on the spelling of `baseNames`.
        if (!name.contains(HtmlFieldOpen))
            text.replace(u'>' + name + HtmlFieldClose, u'>' + QString(HtmlFieldOpen) + name + HtmlFieldClose,
                         Qt::CaseInsensitive);
    }
    return text;
}

QStringList BodyLines(const QString &html)
{
    static const QRegularExpression bodyStart(QStringLiteral("<body[^>]*>"), QRegularExpression::CaseInsensitiveOption);
    QString body = html;
    // Without a body tag the text is taken from its start, and without a closing tag up to its
    // end, so a mere fragment works as well.
    const QRegularExpressionMatch start = bodyStart.match(body);
    if (start.hasMatch())
        body = body.mid(start.capturedEnd());
    const qsizetype end = body.indexOf(QStringLiteral("</body>"), 0, Qt::CaseInsensitive);
    if (end >= 0)
        body.truncate(end);
    QStringList lines;
    for (const QString &line : body.split(u'\n')) {
        // Trimming and upper case serve the comparison only; a kept line retains its indentation
        // and any carriage return before the split.
        const QString frame = line.trimmed().toUpper();
        if (line.trimmed().isEmpty() || frame == u"<HTML>" || frame == u"</BODY></HTML>"
            || frame == u"<HEAD></HEAD><BODY>")
            continue;
        lines << line;
    }
    return lines;
}

QStringList SpliceSignature(const QStringList &raw, const QStringList &signature)
{
    QStringList lines;
    for (const QString &line : raw) {
        const qsizetype end = line.indexOf(QStringLiteral("</BODY>"), 0, Qt::CaseInsensitive);
        if (end < 0) {
            lines << line;
            continue;
        }
        // Text before the tag becomes a line of its own: "Hi</BODY></HTML>" gives "Hi", the
        // signature, then "</BODY></HTML>". A tag that is only indented leaves no blank line
        // behind. If no line holds the tag, the signature is not added.
        if (line.trimmed().compare(QStringLiteral("</BODY>"), Qt::CaseInsensitive) != 0 && end > 0)
            lines << line.left(end);
        lines << signature;
        lines << line.mid(end);
    }
    return lines;
}

QStringList AnsiHtmlLines(const QStringList &lines)
{
    QStringList result;
    result.reserve(lines.size());
    for (const QString &line : lines) {
        // The numeric entities consist of ASCII characters, which the code page holds, so they can
        // still be found after the round trip.
        QString kept = fromWindows1252(toWindows1252(line));
        kept.replace(QStringLiteral("&#171;"), QString(HtmlFieldOpen));
        kept.replace(QStringLiteral("&#187;"), QString(HtmlFieldClose));
        result << kept;
    }
    return result;
}

QString ImageSourceName(int position, const QString &savedPath, bool contentIds, bool previewing, quint32 random)
{
    if (previewing)
        return savedPath;
    const QString file = QFileInfo(savedPath).fileName();
    if (!contentIds)
        return file;
    // The last two values go in with one call, so a "%3" inside a file name is not taken for a
    // placeholder. Position 2, random 255 and "logo.png" give "cid:PART2.FF.logo.png".
    return QStringLiteral("cid:PART%1.%2.%3").arg(position).arg(QString::number(random, 16).toUpper(), file);
}

quint32 RandomImageNumber()
{
    // The upper bound is exclusive, so the highest result is 2147483646.
    return quint32(QRandomGenerator::global()->bounded(2147483647));
}

QString BccMergeFieldQuestion(const BccBodyTexts &texts)
{
    // For formatted text the body is not looked at; only the greeting decides. For the other kinds
    // an opening mark alone is enough to ask.
    if (texts.kind == MergeEmailBodyKinds::FormattedText)
        return texts.greetingNameForm ? BccGreetingQuestion : QString();
    return texts.bodyText.contains(HtmlFieldOpen) ? BccBodyQuestion : QString();
}

} // namespace MergeEmailHtml

#pragma once

#include <QString>
#include <QStringList>
#include <QtGlobal>

/**
 * The text work on the HTML of a merged e-mail: the clean-up of what the
 * rich-text editor writes, the signature spliced into a hand-written page,
 * the references of its pictures and the BCC warnings.
 */
namespace MergeEmailHtml {

/**
 * The editor's HTML made fit for merging: "www." links get "http://", the
 * entity forms of the field marks become the marks, a lone marked-up "«"
 * goes, links to plain addresses become mailto links, and field names that
 * the writer broke (a slash as "&frasl;", a lost opening mark) are mended.
 * `baseNames` are the display names of the fields.
 */
QString CleanExportedHTML(const QString &html, const QStringList &baseNames);

/// `<A HREF="MAILTO:value">` for a link tag whose target is a plain address of letters and "_", else the tag.
QString MailtoLinkTag(const QString &tag);

/// The lines of the body of a written page: between its "<body ...>" and "</body>", without the page's frame lines.
QStringList BodyLines(const QString &html);

/// The lines of `raw` with `signature` put in before its "</BODY>" (any case).
QStringList SpliceSignature(const QStringList &raw, const QStringList &signature);

/// Lines as the system's ANSI code page keeps them, with "&#171;" and "&#187;" made the field marks.
QStringList AnsiHtmlLines(const QStringList &lines);

/**
 * What the HTML names a saved picture by: its full path while a preview is
 * built; else "cid:PART<position>.<HEX>.<file>" when the transport asks for
 * content ids (`random` 0 to 2,147,483,646 in upper-case hex), else the
 * file's name.
 */
QString ImageSourceName(int position, const QString &savedPath, bool contentIds, bool previewing, quint32 random);
/// A random number for ImageSourceName.
quint32 RandomImageNumber();

/// The greeting and body questions a BCC message asks before it goes.
inline const QString BccGreetingQuestion = QStringLiteral("Your BCC E-mail greeting contains a merge field. Continue anyway?");
inline const QString BccBodyQuestion = QStringLiteral("Your BCC E-mail body contains merge fields. Continue anyway?");

/// What the BCC question is asked about: the body kind and the texts it sends.
struct BccBodyTexts
{
    QString kind;
    /// The greeting of the formatted message has a name form chosen.
    bool greetingNameForm = false;
    /// The template's document text, the Raw HTML text, or the plain body sent.
    QString bodyText;
};
/// The question to ask before a BCC message goes with merge fields; empty when none applies.
QString BccMergeFieldQuestion(const BccBodyTexts &texts);

} // namespace MergeEmailHtml

#pragma once

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

/**
 * Reading a supplier booking back from the session window's page: the rule
 * that cuts the booking element out of a frame's markup, the script that
 * hands the markup of the page and of every frame the page may read, and the
 * sign-on cookies of the providers that need one. No widgets here.
 */
namespace TidewireReadBack {

/// The booking element of a read: "INVENTORYLIST" for a group contract import, else "RESCARD".
QString DefaultXMLTag(bool groupInventory);

/**
 * The booking block of one frame's markup: the lines from the one holding
 * <TAG> through the first holding </TAG> (compared upper-cased letter by
 * letter, the text keeps its case), joined without separators, cut to the
 * element. A line with the end tag but no start tag before it gives that
 * line cut after the end tag; a start tag that is never closed keeps
 * everything from its line on.
 * Empty when no line holds either tag.
 */
QString AcceptFrameSource(const QString &source, const QString &XMLTag);

/**
 * `markup` with every element name in upper case, the rest as it is. A page's
 * markup comes back with its element names in lower case (the browser's
 * parser lowers them); documents whose names are upper case read again.
 */
QString UpperCaseElementNames(const QString &markup);

/// One document of the page as the frame script answers it.
struct FrameSource
{
    QString Name;
    QString Markup;
    /// False for a frame whose markup is not known: of another origin, and not (yet) posted.
    bool Readable = true;
};

/**
 * The script a session page runs from the start of each of its documents,
 * frames of every origin included. The top document keeps what its frames
 * post; each frame posts its markup to the top document when it is ready,
 * when it has loaded and after each change. That is how the booking of a
 * frame of another origin, which the page itself may not read, reaches the
 * reads below.
 */
QString FrameMarkupScript();

/**
 * The script that answers, as JSON, the main document and then every frame
 * below it (depth first): name, complete markup, and whether it could be
 * read. A frame of another origin is read from the markup it posted; one
 * that has posted none comes back unreadable and empty.
 */
QString FrameSourcesScript();
/// The script's answer read back; empty for anything that is not its JSON.
QList<FrameSource> ParseFrameSources(const QString &answer);

/// The body markup of the document and its frames, in the order a search looks at them (frames first, depth first).
QString BodySourcesScript();

/**
 * Whether a cookie's name shows the provider's sign-on as complete: sign-on
 * kind 2 names one of the five access-manager cookies (upper-cased
 * containing); kind 1 holds both "WAMDEVTESKARCOOKIE" and
 * "SMSESSION=LOGGEDOFF" in the cookie's name and value upper-cased.
 */
bool SignOnCookieMatches(int auth, const QString &cookieText);

} // namespace TidewireReadBack

/**
 * The import log of a session window: what the booking search looked at,
 * each line ending with the time as "m/d/yyyy h:nn:ss AMPM". Card numbers
 * never reach it in full. Saved as "Tidewire/TidewireImportLog.txt" below the
 * documents folder, only where that "Tidewire" folder exists, readable by its
 * owner only.
 */
class TidewireImportLog
{
public:
    /// The file's name below the documents folder.
    static QString RelativePath() { return QStringLiteral("Tidewire/TidewireImportLog.txt"); }
    static QString Stamp(const QDateTime &when);

    /// A line: `text` masked, then `separator` and the time stamp.
    void AddStamped(const QString &text, const QString &separator = QStringLiteral(" "));
    /// `text` masked, as it is (the body markup line).
    void AddPlain(const QString &text);
    void Clear() { m_lines.clear(); }
    const QStringList &Lines() const { return m_lines; }
    /// Replaces the file below `documentsFolder`; false (and nothing written) without its "Tidewire" folder.
    bool Save(const QString &documentsFolder) const;

private:
    QStringList m_lines;
};

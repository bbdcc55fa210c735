#pragma once

#include "features/merge/client/mergeemailbodies.h"
#include "util/privatetempdir.h"

#include <QHash>
#include <QStringList>

#include <memory>

class MergeEmailBodyPages;
class QTextDocument;

/**
 * Turns what the pages of the merge-to-e-mail window hold into the two
 * bodies every message carries, fields still written «Display Name»: the
 * HTML body written from the rich-text editors (pictures saved as files in
 * a private folder and named for the message's inline parts) or typed as
 * Raw HTML, and the plain body with its greeting. The picture files live
 * until the next build and at the latest until the builder goes.
 */
class MergeEmailBodyBuilder
{
public:
    /// `baseNames` are the display names of the fields, which the HTML clean-up mends.
    MergeEmailBodyBuilder(MergeEmailBodyPages &pages, QStringList baseNames);
    ~MergeEmailBodyBuilder();
    MergeEmailBodyBuilder(const MergeEmailBodyBuilder &) = delete;
    MergeEmailBodyBuilder &operator=(const MergeEmailBodyBuilder &) = delete;

    /**
     * The bodies of the kind chosen. `contentIds`: the transport names
     * pictures by content id; `previewing`: pictures are named by their saved
     * paths, for a preview on this computer.
     */
    PreparedEmailBodies PrepareBodies(bool contentIds, bool previewing = false);

    /// The Formatted Text document: the greeting line (when one is written or a name form chosen), then the body.
    std::unique_ptr<QTextDocument> ComposeFormattedDocument() const;
    /**
     * The HTML of `document` followed by the signature, pictures saved on
     * the way; the Raw HTML editor gets the document's HTML without
     * pictures or signature.
     */
    QString BuildHTMLFromDocument(const QTextDocument &document);
    /// The Raw HTML editor's lines with the signature put in before the end of the body.
    QStringList BuildRawHTMLWithSignature();
    /// The document's text, which the template text box gets too, then the signature.
    QStringList PlainTextFromDocument(const QTextDocument &document);
    /// The Plain Text tab's (or the template tab's plain) body and the signature; `greeting` gets the tab's greeting.
    QStringList BuildPlainTextBody(MergeEmailGreeting &greeting) const;

    /// The question a BCC message asks about its merge fields for the kind chosen; empty when none.
    QString BccQuestion() const;

    /// Writes `text` as the preview file `fileName` in the private folder and answers its path.
    QString WritePreview(const QString &fileName, const QString &text);

    /// The saved pictures of the last build.
    const QList<MergeEmailPicture> &Pictures() const { return m_pictures; }

private:
    /// `document` written as HTML, its pictures saved and renamed (with `withPictures`) or left out.
    QString documentHtml(const QTextDocument &document, bool withPictures);
    /// The reference of the picture `name` of `document`, saved on first sight; empty when it has no picture.
    QString pictureReference(const QTextDocument &document, const QString &name);
    /// The document with the signature after it.
    std::unique_ptr<QTextDocument> signedDocument(const QTextDocument &document) const;
    QStringList signatureLines() const;
    void forgetPictures();

    MergeEmailBodyPages &m_pages;
    QStringList m_baseNames;
    PrivateTempDir m_pictureFolder{QStringLiteral("mailpics")};
    PrivateTempDir m_previewFolder{QStringLiteral("mailprev")};
    QList<MergeEmailPicture> m_pictures;
    QHash<QString, int> m_pictureOfName;
    bool m_contentIds = true;
    bool m_previewing = false;
};

/*
 * Builds the HTML and plain bodies of a message from the editors of the e-mail pages.
 * PrepareBodies picks the path by the kind chosen: rich text is composed or taken from the
 * template editor and exported, Raw HTML is taken as typed with the signature spliced in, and
 * otherwise a plain body alone is made. Exporting saves pictures as files and rewrites their
 * names, in a form steered by the two flags PrepareBodies stores first. A build from rich text
 * also writes back into mmHTML, and into mmText when the plain body comes from the document.
 */
#include "features/merge/ui/mergeemailbodybuilder.h"

#include "features/merge/client/mergeemailbodykinds.h"
#include "features/merge/client/mergeemailhtml.h"
#include "features/merge/ui/mergeemailbodypages.h"
#include "util/stringfuncs.h"

#include <QComboBox>
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QTextEdit>
#include <QTextFragment>
#include <QUrl>

namespace {

/// The lines of a text written in an editor, tabs as blanks, in the system's ANSI code page.
QStringList editorLines(QString text)
{
    text.replace(u'\t', u' ');
    text.replace(QChar(QChar::LineSeparator), u'\n');
    // A picture in a rich-text editor shows up in its text as one placeholder character, which has
    // no meaning in a plain body.
    text.remove(QChar(QChar::ObjectReplacementCharacter));
    return MergeEmailHtml::AnsiHtmlLines(text.split(u'\n'));
}

/// The picture a document holds under `name`, else the file the name points to.
QImage pictureOf(const QList<const QTextDocument *> &documents, const QString &name)
{
    // The first document with a readable picture wins, so the order of the list decides when two
    // hold the same name. A resource may be encoded bytes or an image already decoded; one that
    // gives a null image does not end the search.
    for (const QTextDocument *document : documents) {
        const QVariant resource = document->resource(QTextDocument::ImageResource, QUrl(name));
        if (resource.typeId() == QMetaType::QByteArray) {
            const QImage image = QImage::fromData(resource.toByteArray());
            if (!image.isNull())
                return image;
        } else if (resource.canConvert<QImage>()) {
            const QImage image = resource.value<QImage>();
            if (!image.isNull())
                return image;
        }
    }
    const QUrl url(name);
    return QImage(url.isLocalFile() ? url.toLocalFile() : name);
}

struct ImageSpan
{
    int position;
    int length;
    QTextImageFormat format;
};

QList<ImageSpan> imagesOf(const QTextDocument &document)
{
    QList<ImageSpan> images;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            // Equal pictures side by side share one format and so one fragment, which is why the
            // length is kept: two of them give a length of 2.
            if (fragment.isValid() && fragment.charFormat().isImageFormat())
                images.append({fragment.position(), fragment.length(), fragment.charFormat().toImageFormat()});
        }
    }
    return images;
}

bool tabShown(const MergeEmailBodyPages &pages, QWidget *tab)
{
    // Asks whether the chosen kind has the tab at all, not whether it is in front; indexOf gives
    // -1 for a page taken off.
    return pages.PageControl1->indexOf(tab) >= 0;
}

} // namespace

MergeEmailBodyBuilder::MergeEmailBodyBuilder(MergeEmailBodyPages &pages, QStringList baseNames)
    : m_pages(pages), m_baseNames(std::move(baseNames))
{
}

MergeEmailBodyBuilder::~MergeEmailBodyBuilder() = default;

void MergeEmailBodyBuilder::forgetPictures()
{
    // The list holds paths into the folder and the hash holds positions in the list, so the three
    // are emptied together.
    m_pictureFolder.remove();
    m_pictures.clear();
    m_pictureOfName.clear();
}

PreparedEmailBodies MergeEmailBodyBuilder::PrepareBodies(bool contentIds, bool previewing)
{
    using namespace MergeEmailBodyKinds;
    // Set before anything is exported, because pictureReference names pictures by these flags.
    m_contentIds = contentIds;
    m_previewing = previewing;
    PreparedEmailBodies bodies;
    const QString kind = m_pages.Mode();
    if (kind == FormattedText || kind == DocumentTemplate) {
        forgetPictures();
        std::unique_ptr<QTextDocument> composed;
        const QTextDocument *document = m_pages.wpDoc->document();
        if (kind == FormattedText) {
            composed = ComposeFormattedDocument();
            document = composed.get();
        }
        const QString signedHtml = BuildHTMLFromDocument(*document);
        // Formatted text already has its greeting inside the composed document. A hidden wpDoc
        // means the template tab shows mmText instead, so the plain body is read from there, and
        // only that path fills bodies.greeting.
        if (kind == FormattedText || !m_pages.wpDoc->isHidden())
            bodies.plain = PlainTextFromDocument(*document);
        else
            bodies.plain = BuildPlainTextBody(bodies.greeting);
        bodies.html = MergeEmailHtml::AnsiHtmlLines(signedHtml.split(u'\n'));
    } else if (kind == RawHtml) {
        forgetPictures();
        bodies.html = BuildRawHTMLWithSignature();
        bodies.plain = BuildPlainTextBody(bodies.greeting);
    } else {
        bodies.plain = BuildPlainTextBody(bodies.greeting);
    }
    bodies.sendsHtml = m_pages.HtmlTransport() && kind != PlainTextOnly;
    if (!bodies.sendsHtml)
        bodies.html.clear();
    bodies.pictures = m_pictures;
    return bodies;
}

std::unique_ptr<QTextDocument> MergeEmailBodyBuilder::ComposeFormattedDocument() const
{
    auto document = std::make_unique<QTextDocument>();
    document->setDefaultFont(m_pages.mmBody->document()->defaultFont());
    QTextCursor cursor(document.get());
    const bool nameForm = m_pages.cbMergeField->currentIndex() > 0;
    const QTextDocument &greeting = *m_pages.edGreeting->document();
    if (nameForm || !greeting.isEmpty()) {
        cursor.insertFragment(QTextDocumentFragment(&greeting));
        if (!greeting.firstBlock().text().endsWith(u' '))
            cursor.insertText(QStringLiteral(" "));
        if (nameForm)
            cursor.insertText(QChar(0x00AB) + m_pages.cbMergeField->currentText() + QChar(0x00BB));
        const QTextDocument &after = *m_pages.edAfterMergeField->document();
        if (!after.firstBlock().text().isEmpty())
            cursor.insertFragment(QTextDocumentFragment(&after));
        cursor.insertBlock();
    }
    cursor.insertFragment(QTextDocumentFragment(m_pages.mmBody->document()));
    return document;
}

std::unique_ptr<QTextDocument> MergeEmailBodyBuilder::signedDocument(const QTextDocument &document) const
{
    // The signature goes into a clone, in a paragraph of its own, so the caller's document and the
    // editors stay as they are.
    std::unique_ptr<QTextDocument> copy(document.clone());
    const QTextDocument &signature = *m_pages.wpSig->document();
    if (!signature.isEmpty()) {
        QTextCursor cursor(copy.get());
        cursor.movePosition(QTextCursor::End);
        cursor.insertBlock();
        cursor.insertFragment(QTextDocumentFragment(&signature));
    }
    return copy;
}

QString MergeEmailBodyBuilder::BuildHTMLFromDocument(const QTextDocument &document)
{
    const std::unique_ptr<QTextDocument> withSignature = signedDocument(document);
    const QString signedHtml = MergeEmailHtml::CleanExportedHTML(documentHtml(*withSignature, true), m_baseNames);
    // The Raw HTML editor gets a second export without the signature. BuildRawHTMLWithSignature
    // adds it when that text is sent, so it would otherwise appear twice.
    const QString raw = StringFuncs::RemoveImageTags(documentHtml(document, false));
    m_pages.mmHTML->setPlainText(MergeEmailHtml::CleanExportedHTML(raw, m_baseNames));
    return signedHtml;
}

QString MergeEmailBodyBuilder::documentHtml(const QTextDocument &document, bool withPictures)
{
    std::unique_ptr<QTextDocument> copy(document.clone());
    if (withPictures) {
        // The positions were gathered beforehand and stay right, because setting a format does not
        // change the length of the text. A picture without a reference keeps its old name.
        for (ImageSpan &image : imagesOf(*copy)) {
            const QString reference = pictureReference(document, image.format.name());
            if (reference.isEmpty())
                continue;
            QTextCursor cursor(copy.get());
            cursor.setPosition(image.position);
            cursor.setPosition(image.position + image.length, QTextCursor::KeepAnchor);
            image.format.setName(reference);
            cursor.setCharFormat(image.format);
        }
    }
    QString html = copy->toHtml();
    html.replace(u'\t', u' ');
    return html;
}

QString MergeEmailBodyBuilder::pictureReference(const QTextDocument &document, const QString &name)
{
    // A name seen before in this build reuses its file and reference, so a logo used twice is
    // saved once.
    if (const auto known = m_pictureOfName.constFind(name); known != m_pictureOfName.constEnd())
        return m_pictures.at(*known).reference;
    const QImage image = pictureOf({&document, m_pages.mmBody->document(), m_pages.wpDoc->document(),
                                    m_pages.wpSig->document(), m_pages.edGreeting->document(),
                                    m_pages.edAfterMergeField->document()},
                                   name);
    if (image.isNull())
        return {};
    // Numbers start at 1 while list positions start at 0: with two pictures saved, the next is
    // img3.png at position 2. A failed save records nothing, so its number is used again.
    const int position = int(m_pictures.size()) + 1;
    const QString path = m_pictureFolder.createFile(QStringLiteral("img%1.png").arg(position));
    if (!image.save(path, "PNG"))
        return {};
    const QString reference = MergeEmailHtml::ImageSourceName(position, path, m_contentIds, m_previewing,
                                                               MergeEmailHtml::RandomImageNumber());
    // Must come before the append, while the size is still the position the new picture will take.
    m_pictureOfName.insert(name, int(m_pictures.size()));
    m_pictures.append({path, reference, true});
    return reference;
}

QStringList MergeEmailBodyBuilder::BuildRawHTMLWithSignature()
{
    const QStringList raw = m_pages.mmHTML->toPlainText().split(u'\n');
    const QTextDocument &signature = *m_pages.wpSig->document();
    if (signature.isEmpty())
        return MergeEmailHtml::AnsiHtmlLines(raw);
    // The signature is exported as a whole HTML page, so BodyLines cuts it down before it is
    // spliced into the typed one.
    const QString signatureHtml = MergeEmailHtml::CleanExportedHTML(documentHtml(signature, true), m_baseNames);
    return MergeEmailHtml::AnsiHtmlLines(MergeEmailHtml::SpliceSignature(raw, MergeEmailHtml::BodyLines(signatureHtml)));
}

QStringList MergeEmailBodyBuilder::signatureLines() const
{
    // isHidden rather than isVisible, because a signature editor also counts as not visible while
    // another tab is in front.
    if (!m_pages.wpSig->isHidden() && !m_pages.wpSig->document()->isEmpty())
        return editorLines(m_pages.wpSig->toPlainText());
    if (!m_pages.mmSignature->isHidden() && !m_pages.mmSignature->toPlainText().isEmpty())
        return editorLines(m_pages.mmSignature->toPlainText());
    return {};
}

QStringList MergeEmailBodyBuilder::PlainTextFromDocument(const QTextDocument &document)
{
    const QString text = document.toPlainText();
    QStringList lines = editorLines(text);
    // Filled before the signature is added, so that BuildPlainTextBody can later read mmText and
    // add the signature itself without doubling it.
    m_pages.mmText->setPlainText(lines.join(u'\n'));
    lines << signatureLines();
    return lines;
}

QStringList MergeEmailBodyBuilder::BuildPlainTextBody(MergeEmailGreeting &greeting) const
{
    const bool plainTab = tabShown(m_pages, m_pages.tabPlainMessage);
    greeting.text = m_pages.edGreetingPlain->text();
    greeting.nameForm = m_pages.cbMergeFieldPlain->currentIndex() > 0 ? m_pages.cbMergeFieldPlain->currentIndex() : 0;
    greeting.nameFormText = m_pages.cbMergeFieldPlain->currentText();
    greeting.afterField = m_pages.edAfterMergeFieldPlain->text();
    // The texts are filled in any case; this flag tells whether the greeting counts, which needs
    // the Plain Text tab and either a name form or some text.
    greeting.shown = plainTab && (greeting.nameForm > 0 || !greeting.text.isEmpty());
    QStringList lines;
    if (plainTab)
        lines = editorLines(m_pages.mmBodyPlain->toPlainText());
    else if (tabShown(m_pages, m_pages.tabDocTemplate))
        lines = editorLines(m_pages.mmText->toPlainText());
    lines << signatureLines();
    return lines;
}

QString MergeEmailBodyBuilder::BccQuestion() const
{
    using namespace MergeEmailBodyKinds;
    MergeEmailHtml::BccBodyTexts texts;
    texts.kind = m_pages.Mode();
    texts.greetingNameForm = m_pages.cbMergeField->currentIndex() > 0;
    if (texts.kind == DocumentTemplate)
        texts.bodyText = m_pages.wpDoc->isHidden() ? m_pages.mmText->toPlainText() : m_pages.wpDoc->toPlainText();
    else if (texts.kind == RawHtml)
        texts.bodyText = m_pages.mmHTML->toPlainText();
    else if (tabShown(m_pages, m_pages.tabPlainMessage))
        texts.bodyText = m_pages.mmBodyPlain->toPlainText();
    else if (tabShown(m_pages, m_pages.tabDocTemplate))
        texts.bodyText = m_pages.mmText->toPlainText();
    return MergeEmailHtml::BccMergeFieldQuestion(texts);
}

QString MergeEmailBodyBuilder::WritePreview(const QString &fileName, const QString &text)
{
    // The name is joined straight to the path, which therefore has to end in a separator for the
    // earlier preview to be found.
    const QString earlier = m_previewFolder.path() + fileName;
    QFile::remove(earlier);
    return m_previewFolder.writeFile(fileName, text.toUtf8());
}

/*
 * Makes the merge e-mail window, fills it from a printed document and turns PDF pages into text
 * lines or RTF. EmailReport takes the whole path: it creates the form, sets the body text,
 * attaches the PDF from a temporary folder and lets ShowForRecord pick the way to show it.
 * PdfAsRtf builds on PdfTextLines, whose form feed lines tell it where a new page starts.
 */
#include "features/merge/ui/ksemailformfactory.h"

#include "data/dataset/field.h"
#include "features/merge/client/ksemailoutlook.h"
#include "features/reports/client/clientsurveydocuments.h"
#include "features/merge/client/ksusersecuritytoemailfactory.h"
#include "platform/exception.h"
#include "ui/messagepresenter.h"
#include "ui/rtfcodec.h"
#include "util/privatetempdir.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QPdfDocument>
#include <QPlainTextEdit>
#include <QTextBlockFormat>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>

namespace KSEMailFormFactory {

namespace {

QString tr(const char *text)
{
    return QCoreApplication::translate("KSEMailFormFactory", text);
}

/// The formatted body is laid out 20 inches wide, so that a document's lines keep to one line each.
constexpr int DocumentBodyWidthInches = 20;

// A fixed-pitch font keeps columns made with spaces in line; the form's body and the RTF made from
// a PDF share it.
QFont documentFont()
{
    QFont font(QStringLiteral("Courier New"));
    font.setPointSizeF(10);
    return font;
}

} // namespace

std::unique_ptr<TfmMergeEmail> CreateMergeEmailForm(QWidget *owner, const TfmMergeEmail::Sources &sources,
                                                    bool skipOutlookCheck)
{
    // The check needs both environment and login and is skipped without them. Whether Outlook runs
    // is asked last, only for a login whose e-mail class is Outlook.
    if (!skipOutlookCheck && sources.environment && sources.login
        && GetEmailClass(*sources.environment, *sources.login, false) == TKSEmailClass::Outlook && !IsOutlookRunning()) {
        const QString question = tr("Microsoft Outlook is not currently open.") + QStringLiteral("\r\n\r\n")
                                 + tr("Would you like to use MAPI instead?");
        // Answering no gives a null form, which callers have to expect.
        if (!MessagePresenter::instance().askYesNo(owner, question))
            return nullptr;
    }
    return std::make_unique<TfmMergeEmail>(sources, owner);
}

void SetDocumentText(TfmMergeEmail &form, const QStringList &lines)
{
    MergeEmailBodyPages &bodies = form.Bodies();
    bodies.mmText->setLineWrapMode(QPlainTextEdit::NoWrap);
    bodies.mmBody->setLineWrapMode(QTextEdit::FixedPixelWidth);
    // The width is in pixels, so it follows the screen: 20 inches at 96 dpi are 1920 pixels.
    bodies.mmBody->setLineWrapColumnOrWidth(DocumentBodyWidthInches * bodies.mmBody->logicalDpiX());
    const QFont font = documentFont();
    form.SetRtfPlainTextFont(font.family(), font.pointSizeF());
    form.SetPlainText(lines);
    form.SetRtfText(lines);
}

void EmailReport(QWidget *owner, const TfmMergeEmail::Sources &sources, const PrintedDocument &document)
{
    const std::unique_ptr<TfmMergeEmail> form = CreateMergeEmailForm(owner, sources, false);
    if (!form)
        return;
    try {
        SetDocumentText(*form, document.textLines);
        // The folder goes with the PDF in it however the e-mail ends.
        PrivateTempDir folder(QStringLiteral("CS"));
        // The file's path is good only inside this try block, because the folder is a local of it.
        form->AddAttachToList(folder.writeFile(document.title + QStringLiteral(".pdf"), document.pdf));
        form->DisableAttachReport();
        // Without a communications dataset ShowForRecord is not called and the form is dropped
        // again.
        if (document.profileCommunications)
            ShowForRecord(*form, document.profileName, document.profileNo, *document.profileCommunications,
                          document.rescardNo, document.rescardTravelers);
    } catch (const std::exception &error) {
        // Errors from filling, attaching or showing end here as a message to the user; creating
        // the form lies outside the try block.
        MessagePresenter::instance().showError(owner, messageOf(error));
    }
}

void ShowForRecord(TfmMergeEmail &form, const QString &profileName, qint64 profileNo, DataSet &communications,
                   qint64 rescardNo, DataSet *travelers)
{
    // A res card goes before the profile when both numbers are given. With both below 0 nothing is
    // shown.
    if (rescardNo >= 0)
        form.ShowMergeToRescardEmailUseDB(profileName, profileNo, communications, rescardNo, travelers);
    else if (profileNo >= 0)
        form.ShowMergeToProfileEmailUseDB(profileName, profileNo, communications);
}

QString BuildClientSurveyPdf(TfmMergeEmail &form, const QString &folder)
{
    // An empty result means that there is no survey instance or no profile number to build for.
    ClientSurveyDocuments *survey = ClientSurveyDocuments::Instance();
    if (!survey)
        return {};
    qint64 profileNo = form.SingleProfileNo();
    // The form's own single profile wins; only without one does the recipients' current row supply
    // the number, provided it has a PROFILENO that is not null.
    if (profileNo < 0) {
        const DataSet *row = form.Recipients().Row();
        const Field *profile = row ? row->findField(u"PROFILENO") : nullptr;
        if (profile && !profile->isNull())
            profileNo = profile->asLargeInt();
    }
    if (profileNo < 0)
        return {};
    const MergeEmailBodyPages &bodies = form.Bodies();
    return survey->BuildClientSurveyPdf(profileNo, {bodies.ClientSurveyCatList(), bodies.ClientSurveyPrintAllCodes()},
                                        folder);
}

QStringList PdfTextLines(const QByteArray &pdf)
{
    // QBuffer wants a pointer to a byte array it may change, hence the copy, which shares its data
    // with the original.
    QByteArray bytes = pdf;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    // Declared after the buffer and so destroyed before it: the document reads from the buffer for
    // as long as it lives.
    QPdfDocument document;
    document.load(&buffer);
    // A PDF that cannot be loaded, such as a damaged one, gives no lines instead of an error.
    if (document.status() != QPdfDocument::Status::Ready)
        return {};
    QStringList lines;
    for (int page = 0; page < document.pageCount(); ++page) {
        // The mark stands between pages only: pages "A" and "B" give the lines A, form feed, B.
        if (page > 0)
            lines << QStringLiteral("\f");
        QString text = document.getAllText(page).text();
        // The pair has to go first. Replacing single returns first would make two breaks of each
        // pair and add an empty line.
        text.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
        // A page without text still adds one empty line, so it keeps its place between the marks.
        lines << text.split(u'\n');
    }
    return lines;
}

QByteArray PdfAsRtf(const QByteArray &pdf)
{
    QTextDocument document;
    document.setDefaultFont(documentFont());
    QTextCursor cursor(&document);
    bool first = true;
    bool pageBreak = false;
    for (const QString &line : PdfTextLines(pdf)) {
        if (line == u"\f") {
            // The break is only remembered here, as it belongs to the block of the line that
            // follows.
            pageBreak = true;
            continue;
        }
        // A new QTextDocument already holds one empty block, which takes the first line; a block
        // inserted for it would leave a blank line on top.
        if (!first) {
            // A fresh format for each block, because insertBlock without one copies the previous
            // block's format and would repeat its page break on every later line.
            QTextBlockFormat format;
            if (pageBreak)
                format.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
            cursor.insertBlock(format);
        }
        cursor.insertText(line);
        first = false;
        pageBreak = false;
    }
    return RtfCodec::write(document);
}

} // namespace KSEMailFormFactory

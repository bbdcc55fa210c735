#pragma once

#include "features/merge/ui/tfmmergeemail.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <memory>

class DataSet;
class QWidget;

/**
 * The doors through which other windows reach e-mail: the merge-to-e-mail form made after the
 * chosen mail program was checked, and a printed document e-mailed with its text as the message
 * and its PDF as attachment.
 */
namespace KSEMailFormFactory {

/**
 * A new merge-to-e-mail form over `owner`. With Outlook as the mail program and Outlook not
 * running (unless `skipOutlookCheck`), the user is asked whether to use MAPI instead; No gives none.
 * The form's own transport falls back to MAPI while Outlook is closed.
 */
std::unique_ptr<TfmMergeEmail> CreateMergeEmailForm(QWidget *owner, const TfmMergeEmail::Sources &sources,
                                                    bool skipOutlookCheck);

/// A printed document and whom it may go to.
struct PrintedDocument
{
    QStringList textLines;
    QByteArray pdf;
    /// The document's name, also the attachment's ("<title>.pdf").
    QString title;
    /// The res card's travelers; may be null.
    DataSet *rescardTravelers = nullptr;
    /// The profile's communications; the form opens for a record only with them.
    DataSet *profileCommunications = nullptr;
    qint64 rescardNo = -1;
    qint64 profileNo = -1;
    QString profileName;
};

/// The document's lines as the message: unwrapped, in Courier New 10, in the plain and formatted bodies.
void SetDocumentText(TfmMergeEmail &form, const QStringList &lines);

/**
 * Opens the form for `document`: its text as the message, its PDF attached from a private folder
 * that goes afterwards, for the res card (rescardNo 0 or more) or else the profile (profileNo 0 or
 * more); for neither the form is made but not shown. A failure is shown over `owner`.
 */
void EmailReport(QWidget *owner, const TfmMergeEmail::Sources &sources, const PrintedDocument &document);
/// Shows the form for the document's record: its res card when 0 or more, else its profile when 0 or more, else not.
void ShowForRecord(TfmMergeEmail &form, const QString &profileName, qint64 profileNo, DataSet &communications,
                   qint64 rescardNo, DataSet *travelers);

/**
 * The client survey of the form's recipient (its one profile, else the profile of the recipient on
 * screen) with the categories chosen on its attachments page, saved as `folder` + "ClientSurvey.pdf";
 * answers that path, empty when there is no profile or no survey.
 */
QString BuildClientSurveyPdf(TfmMergeEmail &form, const QString &folder);

/// The text of each page of `pdf`, line by line, a form feed between pages; empty for a damaged one.
QStringList PdfTextLines(const QByteArray &pdf);
/// The text of `pdf` as an RTF document in Courier New 10, a page break between pages.
QByteArray PdfAsRtf(const QByteArray &pdf);

} // namespace KSEMailFormFactory

/*
 * Connects the reports feature to the merge windows. MergeReportEmailForm wraps one e-mail form
 * and passes a report's calls on to it, while MergeReportHandOffs opens a report in Word or
 * attaches it to a res card. InstallMergeReportHandOffs registers a factory for the first, one
 * shared instance of the second and the survey builder; UninstallMergeReportHandOffs takes all
 * three back.
 */
#include "features/merge/ui/mergereporthandoffs.h"

#include "client/tkscache.h"
#include "features/merge/client/mergedocumentfiles.h"
#include "features/merge/ui/ksemailformfactory.h"
#include "features/merge/ui/mergeemailopeners.h"
#include "features/merge/ui/mergeemailsending.h"
#include "features/merge/ui/rescardemailchoices.h"
#include "features/merge/ui/tfmmergeemail.h"
#include "features/rescards/client/rescardformhost.h"
#include "features/rescards/client/tdmrescardclient.h"
#include "ui/messagepresenter.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>

// Takes over the form, but only borrows the connection, which must remain valid for ShowForRecord.
MergeReportEmailForm::MergeReportEmailForm(std::unique_ptr<TfmMergeEmail> form, TDMAppServerClient *connection)
    : m_form(std::move(form))
    , m_connection(connection)
{
}

MergeReportEmailForm::~MergeReportEmailForm() = default;

void MergeReportEmailForm::HideReportAttachment()
{
    m_form->DisableAttachReport();
}

void MergeReportEmailForm::AddAttachment(const QString &path)
{
    m_form->AddAttachToList(path);
}

// This is the same check box that makes the send build and attach a survey for each recipient.
void MergeReportEmailForm::SetAttachReport(bool attach)
{
    m_form->Bodies().chClientSurvey->setChecked(attach);
}

void MergeReportEmailForm::SetBlindCopies(bool on)
{
    m_form->SetUseBCC(on);
}

void MergeReportEmailForm::ShowAdHoc()
{
    m_form->ShowMergeToEmail({}, {}, {}, {}, {}, {}, {}, {}, {}, -1, -1);
}

void MergeReportEmailForm::ForcePlainTextMode()
{
    m_form->ForcePlainTextMode();
}

void MergeReportEmailForm::SetSubject(const QString &subject)
{
    m_form->edSubject->setText(subject);
}

void MergeReportEmailForm::SetPlainText(const QString &text)
{
    m_form->SetPlainText(text.split(u'\n'));
}

void MergeReportEmailForm::SetDocumentText(const QStringList &lines)
{
    KSEMailFormFactory::SetDocumentText(*m_form, lines);
}

// The PDF is reduced to lines of text and then takes the same way as a text document.
void MergeReportEmailForm::SetDocumentTextOfPdf(const QByteArray &pdf)
{
    SetDocumentText(KSEMailFormFactory::PdfTextLines(pdf));
}

void MergeReportEmailForm::SetFormattedDocument(const QByteArray &rtf)
{
    m_form->ForceSimpleOnly();
    m_form->SetRtfText({}, &rtf);
}

// A negative number means not given. Profile 42 with res card -1 shows the profile alone, without
// travelers; profile -1 with res card 7 loads by the res card.
void MergeReportEmailForm::ShowForRecord(qint64 profileNo, qint64 rescardNo)
{
    RescardEmailChoices choices(m_connection);
    if (rescardNo < 0) {
        choices.Load(profileNo, -1);
        KSEMailFormFactory::ShowForRecord(*m_form, choices.ProfileName(), profileNo, choices.Communications(), -1,
                                          nullptr);
        return;
    }
    if (profileNo < 0)
        choices.LoadRescard(rescardNo);
    else
        choices.Load(profileNo, rescardNo);
    m_form->SetIncludeRescard(true);
    // The profile number comes from the loaded choices, because the argument may be negative here.
    KSEMailFormFactory::ShowForRecord(*m_form, choices.ProfileName(), choices.ProfileNo(), choices.Communications(),
                                      rescardNo, choices.Travelers());
}

void MergeReportEmailForm::ShowNoHeader()
{
    m_form->ShowNoHeader();
}

MergeReportHandOffs::MergeReportHandOffs(std::function<TDMAppServerClient *()> connection)
    : m_connection(std::move(connection))
{
}

void MergeReportHandOffs::ViewInWord(QWidget *, const QByteArray &pdf, const QString &)
{
    OpenRtfInWord(KSEMailFormFactory::PdfAsRtf(pdf));
}

QString MergeReportHandOffs::AttachmentPrefix(const QString &title)
{
    // The titles are compared exactly, case included: "Invoice" gives Inv, while "invoice" falls
    // through to Doc.
    if (title == u"Invoice")
        return QStringLiteral("Inv");
    if (title == u"Trip Proposal")
        return QStringLiteral("Prop");
    return QStringLiteral("Doc");
}

void MergeReportHandOffs::AttachToRescard(QWidget *window, qint64 rescardNo, const QByteArray &pdf,
                                          const QString &title)
{
    const QString prefix = AttachmentPrefix(title);
    // If the window already shows this very res card, the attachment goes into its open data set,
    // so there is no second copy of the card being edited beside it.
    RescardFormView *view = RescardFormViewOf(window);
    TdmRescardClient *shown = view ? view->ShownRescard().rescard : nullptr;
    if (shown && shown->RescardNo() == rescardNo) {
        // The res card window saves the row with the res card.
        SaveReportPdfAsAttachment(pdf, shown->cdsAttach(), title, prefix);
    } else {
        // Otherwise the card is loaded, given the attachment and written back at once, as no
        // window is there to save it later.
        const std::unique_ptr<TdmRescardClient> rescard = CreateClientDM<TdmRescardClient>(m_connection());
        rescard->LoadResCard(rescardNo);
        SaveReportPdfAsAttachment(pdf, rescard->cdsAttach(), title, prefix);
        rescard->ApplyUpdates(QObject::tr("Res Card"));
    }
    MessagePresenter::instance().showInformation(window, QObject::tr("%1 saved as Res Card Attachment.").arg(title));
}

namespace {

// Owns the installed object; ReportDocumentHandOffs gets only a raw pointer to it.
std::unique_ptr<MergeReportHandOffs> &installedHandOffs()
{
    static std::unique_ptr<MergeReportHandOffs> handOffs;
    return handOffs;
}

} // namespace

void InstallMergeReportHandOffs()
{
    // Runs for each form wanted, so the login's sources and the active window are those of that
    // moment. The result is null when no form could be made.
    ReportEmailForms::SetFactory([]() -> std::unique_ptr<ReportEmailForm> {
        const TfmMergeEmail::Sources sources = MergeEmailSourcesOfLogin();
        std::unique_ptr<TfmMergeEmail> form =
            KSEMailFormFactory::CreateMergeEmailForm(QApplication::activeWindow(), sources, false);
        if (!form)
            return nullptr;
        return std::make_unique<MergeReportEmailForm>(std::move(form), sources.connection);
    });
    installedHandOffs() = std::make_unique<MergeReportHandOffs>(
        [] { return Cache() ? &Cache()->DMAppServerClient() : nullptr; });
    ReportDocumentHandOffs::SetInstance(installedHandOffs().get());
    // "Client Survey" of the attachments: the reports feature's survey of each recipient.
    MergeEmailSurveyAttachment::Registered().build = KSEMailFormFactory::BuildClientSurveyPdf;
}

void UninstallMergeReportHandOffs()
{
    MergeEmailSurveyAttachment::Registered().build = nullptr;
    ReportEmailForms::SetFactory(nullptr);
    // The shared pointer is withdrawn before the object behind it is destroyed, and only if it is
    // still this one; an instance set by someone else stays in place.
    if (ReportDocumentHandOffs::Instance() == installedHandOffs().get())
        ReportDocumentHandOffs::SetInstance(nullptr);
    installedHandOffs().reset();
}

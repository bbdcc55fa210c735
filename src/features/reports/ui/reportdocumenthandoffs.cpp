/*
 * Gives a PDF viewer its View, Attach and E-mail actions, each wrapped so that a failure shows as
 * a message. The actions hold references to the viewer and the hand-offs and read the document's
 * bytes only when they run, so both objects must outlive them.
 */
#include "features/reports/ui/reportdocumenthandoffs.h"

#include "features/reports/client/reportemailform.h"
#include "features/reports/ui/tbasepdfreportviewer.h"
#include "platform/exception.h"
#include "ui/messagepresenter.h"
#include "util/privatetempdir.h"

#include <functional>
#include <memory>
#include <utility>

namespace {

void mailDocument(TBasePDFReportViewer &viewer, const QString &title, qint64 rescardNo)
{
    const std::unique_ptr<ReportEmailForm> form = ReportEmailForms::Create();
    if (!form)
        return;
    // The folder goes with the file in it however the e-mail ends.
    PrivateTempDir folder(QStringLiteral("CS"));
    // The file lasts only as long as this call, so the form must be done with it when
    // ShowForRecord or ShowAdHoc returns.
    const QString fileName = folder.writeFile(title + QStringLiteral(".pdf"), viewer.DocumentBytes());
    form->SetDocumentTextOfPdf(viewer.DocumentBytes());
    // The PDF travels as an ordinary attachment, so the form's own report attachment is hidden
    // here and switched off below.
    form->HideReportAttachment();
    form->AddAttachment(fileName);
    form->SetAttachReport(false);
    if (rescardNo > 0) {
        // A document of a res card goes to its client and travelers.
        form->ShowForRecord(-1, rescardNo);
        return;
    }
    // Reached only without a res card, as the branch above has returned.
    form->SetBlindCopies(true);
    form->ShowAdHoc();
}

/// `action`, its failure shown over the viewer.
std::function<void()> guarded(TBasePDFReportViewer &viewer, std::function<void()> action)
{
    // Exceptions derived from std::exception end here as a message over the viewer; others pass
    // through.
    return [&viewer, action = std::move(action)] {
        try {
            action();
        } catch (const std::exception &error) {
            MessagePresenter::instance().showError(&viewer, messageOf(error));
        }
    };
}

void supplyHandOffs(TBasePDFReportViewer &viewer, ReportDocumentHandOffs &handOffs, const QString &title,
                    qint64 rescardNo)
{
    viewer.ViewAction = guarded(viewer, [&viewer, &handOffs, title] {
        handOffs.ViewInWord(&viewer, viewer.DocumentBytes(), title);
    });
    if (rescardNo > 0) {
        viewer.AttachAction = guarded(viewer, [&viewer, &handOffs, title, rescardNo] {
            handOffs.AttachToRescard(&viewer, rescardNo, viewer.DocumentBytes(), title);
        });
    }
}

} // namespace

namespace ReportDocumentActions {

void Supply(TBasePDFReportViewer &viewer, const QString &title, qint64 rescardNo)
{
    if (ReportEmailForms::Available())
        viewer.EmailAction = guarded(viewer, [&viewer, title, rescardNo] { mailDocument(viewer, title, rescardNo); });
    // Looked up once, so hand-offs installed later do not reach this viewer.
    ReportDocumentHandOffs *handOffs = ReportDocumentHandOffs::Instance();
    if (handOffs)
        supplyHandOffs(viewer, *handOffs, title, rescardNo);
    // Comes after the assignments above, so the viewer sees which actions it was given.
    viewer.EnableSuppliedActions();
}

} // namespace ReportDocumentActions

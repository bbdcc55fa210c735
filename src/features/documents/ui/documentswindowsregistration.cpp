/*
 * Connects the document windows to the desktop by registering a feature with install, uninstall
 * and login steps. Installing publishes the openers through which other code shows the editor, the
 * trip documents and the template preview; uninstalling withdraws them. Each login gets an object
 * that keeps the editor's sources in force for as long as it lives. The editor and preview openers
 * build their window on the stack and return only when it has closed.
 */
#include "features/documents/ui/documentswindowsregistration.h"

#include "features/documents/ui/documenteditorsources.h"
#include "features/documents/ui/rescardtripdocumentsoffeature.h"
#include "features/documents/ui/tfmbasedoceditor.h"
#include "features/documents/ui/tfmdoctemppreview.h"
#include "features/documents/client/doctemppreviewopener.h"

#include "client/tkscache.h"
#include "ui/desktopfeatures.h"
#include "ui/messagepresenter.h"

#include <QToolButton>

namespace {

/// Opens the document editor modally, owned by the window the document belongs to.
class DocumentEditorOfFeature final : public DocumentEditorOpener
{
public:
    void ShowDocumentEditor(const DocumentEditorRequest &request) override
    {
        TfmBaseDocEditor editor(request.owner);
        editor.SetUp(request);
        editor.setModal(true);
        try {
            // An exception that leaves exec is shown as a message over the owner window, so it
            // does not reach the caller. One thrown by SetUp does, since that runs before the try
            // block.
            editor.exec();
        } catch (const std::exception &error) {
            MessagePresenter::instance().showError(request.owner, QString::fromUtf8(error.what()));
        }
    }
};

/// The template window's preview of its template or merged letters.
class DocTempPreviewOfFeature final : public DocTempPreviewOpener
{
public:
    void ShowPreview(const DocTempPreviewRequest &request) override
    {
        TfmDocTempPreview preview(request.printer, request.owner);
        preview.SetMode(request.documents ? TfmDocTempPreview::TPrevMode::dtDocument
                                          : TfmDocTempPreview::TPrevMode::dtTemplate);
        preview.SetTotalProf(request.total);
        preview.SetCurrentProf(request.current);
        // The three functions are copied into the preview, while navigation and printing are wired
        // to the request itself below.
        TfmBaseDocPreview::Document shown;
        shown.paint = request.paint;
        shown.rtf = request.rtf;
        shown.plainText = request.plainText;
        preview.Attach(std::move(shown));
        using Step = DocTempPreviewRequest::Step;
        const std::pair<QToolButton *, Step> steps[] = {{preview.SBFirstPage, Step::First},
                                                         {preview.SBPrevPage, Step::Previous},
                                                         {preview.SBNextPage, Step::Next},
                                                         {preview.SBLastPage, Step::Last}};
        for (const auto &[button, step] : steps) {
            // Capturing the preview and request by reference works because exec below blocks until
            // the window closes, so both outlive every click. The step is copied, as the loop
            // variable is gone by then.
            QObject::connect(button, &QToolButton::clicked, &preview, [&preview, &request, step] {
                // The request moves to the other letter first, and the number it answers (from 0)
                // is what the preview then shows: after Last among 5 letters, that is 4.
                if (request.navigate)
                    preview.RefreshPreview(request.navigate(step));
            });
        }
        QObject::connect(preview.SBPrint, &QToolButton::clicked, &preview, [&request] {
            if (request.print)
                request.print();
        });
        // Without a print function the button stays disabled.
        preview.SBPrint->setEnabled(bool(request.print));
        preview.exec();
    }
};

/// The editor's sources of one login.
class DocumentsOfLogin final : public DesktopLoginPart
{
public:
    // The sources are built in the initializer list, so they are complete before the body
    // publishes their address.
    DocumentsOfLogin()
        : m_sources(DocumentEditorSourcesOfCache(*Cache()))
    {
        DocumentEditorSources::SetCurrent(&m_sources);
    }
    // The destructor body runs before the members are destroyed, so the pointer is withdrawn while
    // the sources still exist. It clears whatever set is installed, so one login's object must be
    // gone before the next is made.
    ~DocumentsOfLogin() override { DocumentEditorSources::SetCurrent(nullptr); }
    // The installed pointer refers to a member of this very object; a copy or move would leave it
    // pointing at the old one.
    Q_DISABLE_COPY_MOVE(DocumentsOfLogin)

private:
    DocumentEditorSources m_sources;
};

} // namespace

void RegisterDocumentsWindows()
{
    DesktopFeature feature;
    feature.name = QStringLiteral("documents");
    feature.install = [](DesktopHost &) {
        // The res card's document commands open their documents in the editor.
        static DocumentEditorOfFeature editor;
        // The opener is a function-local static, so the published pointer stays valid after this
        // step returns, and installing again publishes the same object.
        DocumentEditorOpener::SetInstance(&editor);
        // Their print dialogs and the reservation-order itinerary and client quote.
        static RescardTripDocumentsOfFeature tripDocuments;
        RescardTripDocuments::SetInstance(&tripDocuments);
        // The template window's preview of its letters.
        static DocTempPreviewOfFeature docTempPreview;
        DocTempPreviewOpener::SetInstance(&docTempPreview);
    };
    // The static openers live on after this; only the pointers to them are cleared.
    feature.uninstall = [] {
        DocTempPreviewOpener::SetInstance(nullptr);
        RescardTripDocuments::SetInstance(nullptr);
        DocumentEditorOpener::SetInstance(nullptr);
    };
    // The return type is spelled out because the lambda must hand over a pointer to the base
    // class, not to DocumentsOfLogin.
    feature.login = [](DesktopHost &) -> std::unique_ptr<DesktopLoginPart> { return std::make_unique<DocumentsOfLogin>(); };
    // The feature is moved away here, so all its steps must be set before this call.
    DesktopFeatures::Register(std::move(feature));
}

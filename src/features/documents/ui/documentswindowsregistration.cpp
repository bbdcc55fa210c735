#include "features/documents/ui/documentswindowsregistration.h"

#include "features/documents/ui/documenteditorsources.h"
#include "features/documents/ui/rescardtripdocumentsoffeature.h"
#include "features/documents/ui/tfmbasedoceditor.h"

#include "client/tkscache.h"
#include "ui/desktopfeatures.h"
#include "ui/messagepresenter.h"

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
            editor.exec();
        } catch (const std::exception &error) {
            MessagePresenter::instance().showError(request.owner, QString::fromUtf8(error.what()));
        }
    }
};

/// The editor's sources of one login.
class DocumentsOfLogin final : public DesktopLoginPart
{
public:
    DocumentsOfLogin()
        : m_sources(DocumentEditorSourcesOfCache(*Cache()))
    {
        DocumentEditorSources::SetCurrent(&m_sources);
    }
    ~DocumentsOfLogin() override { DocumentEditorSources::SetCurrent(nullptr); }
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
        DocumentEditorOpener::SetInstance(&editor);
        // Their print dialogs and the reservation-order itinerary and client quote.
        static RescardTripDocumentsOfFeature tripDocuments;
        RescardTripDocuments::SetInstance(&tripDocuments);
    };
    feature.uninstall = [] {
        RescardTripDocuments::SetInstance(nullptr);
        DocumentEditorOpener::SetInstance(nullptr);
    };
    feature.login = [](DesktopHost &) -> std::unique_ptr<DesktopLoginPart> { return std::make_unique<DocumentsOfLogin>(); };
    DesktopFeatures::Register(std::move(feature));
}

#include "features/templates/ui/templateswindowsregistration.h"

#include "client/tkscache.h"
#include "features/merge/client/doctemplatepicker.h"
#include "features/security/client/tloginsecurity.h"
#include "features/settings/client/ksglobalsettings.h"
#include "features/settings/client/tdmreportheaderfooterclient.h"
#include "features/templates/ui/doceditor/tfmdoctempedt.h"
#include "features/templates/ui/pagesetup/tfmbasepagesetup.h"
#include "features/templates/ui/pagesetup/tfmheaderfootersetup.h"
#include "features/templates/ui/sectiondesignerpanes.h"
#include "features/templates/ui/sectionviewerpanes.h"
#include "features/templates/ui/sections/designedpagesection.h"
#include "features/templates/ui/tfmdoctempdlg.h"
#include "ui/mainwindowopeners.h"
#include "util/ksenvironment.h"

#include <QFile>

namespace {

/// What a page set-up of the login works with: its connection and the cached design files printing reads.
PageSetupSources pageSetupSources(TKSCache &cache, bool syncCopy)
{
    PageSetupSources sources;
    sources.designFiles = &cache.dmReportHeaderFooter();
    sources.connection = &sources.designFiles->DMAppServerClient();
    sources.syncCopy = syncCopy;
    return sources;
}

/// The agency-wide page set-up of a kind, over the login's cached design files.
void openPageSetup(QWidget *parent, TKSCache &cache, int setupInd, bool syncCopy)
{
    TfmBasePageSetup window(pageSetupSources(cache, syncCopy), parent);
    window.SetupInd = setupInd;
    window.ShowSetup();
}

/// The agency-wide header and footer of a printed document kind, with its page margins.
void openHeaderFooterSetup(QWidget *parent, TKSCache &cache, int setupInd, bool syncCopy)
{
    TfmHeaderFooterSetup window(pageSetupSources(cache, syncCopy), cache.GlobalSettings().DBCountryCode(), parent);
    window.BranchNo = -1;
    window.SetupInd = setupInd;
    window.ShowSetup();
}

QByteArray templateDesignFile(const QString &fileName)
{
    QFile file(fileName);
    return !fileName.isEmpty() && file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

/// The template editor's login sources: its connection, fields, rights, edition and the agency's designs.
DocTempEditorSources editorSources(TKSCache &cache, bool syncCopy)
{
    DocTempEditorSources sources;
    // The cached header/footer module writes the agency's design files on its first load.
    TdmReportHeaderFooterClient &designFiles = cache.dmReportHeaderFooter();
    sources.connection = &designFiles.DMAppServerClient();
    TLoginSecurity &login = cache.MyLogin();
    const TCountryCodeType edition = login.DBCountryCode();
    sources.mergeFields = DocTempFuncs::TemplateEditorMergeFields(edition, false);
    sources.syncCopy = syncCopy;
    sources.spellChecking = login.MenuItemEnabled(QStringLiteral("SpellChecker1"));
    sources.usEdition = edition == TCountryCodeType::Ver_US;
    sources.formStateKey = cache.KSPEnviron().GetDOCTEMPFORMREGKEY();
    sources.globalDesigns = [&cache] {
        const TKSGlobalSettings &settings = cache.GlobalSettings();
        return TemplateDesigns::Bytes{templateDesignFile(settings.DocTempHeader), templateDesignFile(settings.DocTempFooter),
                                      templateDesignFile(settings.DocTempRepHeader), templateDesignFile(settings.DocTempRepFooter)};
    };
    return sources;
}
/// The template dialog in load mode over the login's connection.
class DocTemplatePickerOfDialog final : public DocTemplatePicker
{
public:
    std::optional<QByteArray> PickToLoad(QWidget *parent) override
    {
        if (!Cache())
            return std::nullopt;
        TfmDocTempDlg dialog(&Cache()->DMAppServerClient(), parent);
        dialog.SetDlgMode(TfmDocTempDlg::TDlgMode::dtLoad);
        if (dialog.exec() != QDialog::Accepted)
            return std::nullopt;
        return dialog.DocTempStream().data();
    }
};

} // namespace

void RegisterTemplatesWindows(std::function<bool(TKSCache &cache)> syncCopy)
{
    // Screens of other features that keep designs hold the designer through SectionDesignerPanes,
    // and show designs read-only through SectionViewerPanes.
    InstallSectionDesignerPanes();
    InstallSectionViewerPanes();
    // Documents and reports print their designed headers and footers through PageSectionMaker.
    InstallDesignedPageSections();
    // The documents' set-ups keep page margins; the templates' and the reports' have none.
    // Other features' editors load a template's body through the template dialog.
    static DocTemplatePickerOfDialog templatePicker;
    DocTemplatePicker::SetInstance(&templatePicker);
    const struct
    {
        const char *item;
        int setupInd;
        bool margins;
    } pageSetups[] = {{"DocumentTemplates3", 3, false}, {"Reports2", 4, false}, {"Invoice1", 0, true},
                      {"Itinerary1", 1, true},          {"TripStatement1", 2, true}, {"Receipt1", 5, true},
                      {"TripProposal1", 6, true}};
    for (const auto &[item, setupInd, margins] : pageSetups) {
        const auto open = margins ? openHeaderFooterSetup : openPageSetup;
        MainWindowOpeners::Register(QLatin1String(item), [syncCopy, setupInd, open](QWidget *parent, TKSCache &cache) {
            open(parent, cache, setupInd, syncCopy && syncCopy(cache));
        });
    }
    MainWindowOpeners::Register(QStringLiteral("DocumentTemplates1"), [syncCopy](QWidget *parent, TKSCache &cache) {
        TfmDocTempEdt editor(editorSources(cache, syncCopy && syncCopy(cache)), parent);
        editor.SetDocTempMode(TfmDocTempEdt::TDocTempMode::dtEditor);
        editor.PrepareDocumentTemplate(0);
        editor.exec();
    });
}

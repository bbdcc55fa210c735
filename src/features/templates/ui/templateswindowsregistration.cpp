#include "features/templates/ui/templateswindowsregistration.h"

#include "client/tkscache.h"
#include "features/settings/client/tdmreportheaderfooterclient.h"
#include "features/templates/ui/pagesetup/tfmbasepagesetup.h"
#include "features/templates/ui/sectiondesignerpanes.h"
#include "features/templates/ui/sectionviewerpanes.h"
#include "features/templates/ui/sections/designedpagesection.h"
#include "features/merge/client/doctemplatepicker.h"
#include "features/templates/ui/tfmdoctempdlg.h"
#include "ui/mainwindowopeners.h"

namespace {

/// The agency-wide page set-up of a kind, over the login's cached design files.
void openPageSetup(QWidget *parent, TKSCache &cache, int setupInd, bool syncCopy)
{
    PageSetupSources sources;
    sources.designFiles = &cache.dmReportHeaderFooter();
    sources.connection = &sources.designFiles->DMAppServerClient();
    sources.syncCopy = syncCopy;
    TfmBasePageSetup window(std::move(sources), parent);
    window.SetupInd = setupInd;
    window.ShowSetup();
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
    // Other features' editors load a template's body through the template dialog.
    static DocTemplatePickerOfDialog templatePicker;
    DocTemplatePicker::SetInstance(&templatePicker);
    const struct
    {
        const char *item;
        int setupInd;
    } pageSetups[] = {{"DocumentTemplates3", 3}, {"Reports2", 4}};
    for (const auto &[item, setupInd] : pageSetups) {
        MainWindowOpeners::Register(QLatin1String(item), [syncCopy, setupInd](QWidget *parent, TKSCache &cache) {
            openPageSetup(parent, cache, setupInd, syncCopy && syncCopy(cache));
        });
    }
}

#include "features/templates/ui/templateswindowsregistration.h"

#include "client/tkscache.h"
#include "data/dataset/dataset.h"
#include "features/merge/client/doctemplatepicker.h"
#include "features/merge/client/mergegridrows.h"
#include "features/profiles/client/profilecommandopeners.h"
#include "features/query/ui/tfmmanager.h"
#include "features/rescards/client/rescardletteropener.h"
#include "features/settings/client/tdmbranchclient.h"
#include "features/templates/ui/doceditor/documentmergepage.h"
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
#include "data/debuglog.h"
#include "platform/exception.h"
#include "ui/mainwindowopeners.h"
#include "ui/messagepresenter.h"
#include "util/ksenvironment.h"

#include <QFile>
#include <QCheckBox>
#include <QComboBox>
#include <QItemSelectionModel>
#include <QRadioButton>
#include <QTableView>

#include <algorithm>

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

DocumentMergeSources mergeSources(TKSCache &cache);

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
    sources.merge = mergeSources(cache);
    return sources;
}

/// Runs the merge of template `docTempNo` with the records of `inputs` and shows its letters;
/// without records only when `showWhenEmpty`.
void openDocumentMerge(QWidget *parent, qint64 docTempNo, const DocumentMergeInputs &inputs, bool showWhenEmpty,
                       std::function<bool(TKSCache &)> syncCopy)
{
    TKSCache *cache = Cache();
    if (!cache)
        return;
    try {
        TfmDocTempEdt editor(editorSources(*cache, syncCopy && syncCopy(*cache)), parent);
        editor.SetDocTempMode(TfmDocTempEdt::TDocTempMode::dtDocPrev);
        editor.MergePage().Inputs = inputs;
        editor.PrepareDocumentTemplate(docTempNo);
        if (editor.MergePage().TotalDoc() > 0 || showWhenEmpty)
            editor.exec();
    } catch (const std::exception &error) {
        MessagePresenter::instance().showError(parent, messageOf(error));
    }
}

/// The template dialog in load mode for a single profile's letter; -1 when none was chosen.
qint64 pickTemplate(QWidget *parent)
{
    TKSCache *cache = Cache();
    if (!cache)
        return -1;
    TfmDocTempDlg dialog(&cache->DMAppServerClient(), parent);
    dialog.SetDlgMode(TfmDocTempDlg::TDlgMode::dtLoad);
    return dialog.exec() == QDialog::Accepted ? dialog.CurrRecNo() : -1;
}

/// A letter to one profile, to its traveler or to the res card's passengers.
void openProfileLetter(QWidget *window, qint64 profileNo, const QList<qint64> &passengers,
                       std::function<bool(TKSCache &)> syncCopy)
{
    const qint64 docTempNo = pickTemplate(window);
    if (docTempNo < 0)
        return;
    DocumentMergeInputs inputs;
    inputs.IsSingleProf = true;
    inputs.SingleProfNo = profileNo;
    inputs.PassNoList = passengers;
    openDocumentMerge(window, docTempNo, inputs, true, std::move(syncCopy));
}

/// The res card window's Letter through its merge service.
class RescardLetterOfTemplates final : public RescardLetterOpener
{
public:
    explicit RescardLetterOfTemplates(std::function<bool(TKSCache &)> syncCopy) : m_syncCopy(std::move(syncCopy)) {}
    void OpenLetter(QWidget *window, qint64 profileNo, const QList<qint64> &travelerNos) override
    {
        openProfileLetter(window, profileNo, travelerNos, m_syncCopy);
    }

private:
    std::function<bool(TKSCache &)> m_syncCopy;
};

/// Merge To > Document Templates of a manager: the template dialog, then the letters of its results.
void openManagerLetters(QWidget *parent, const ManagerLetterMerge &merge, std::function<bool(TKSCache &)> syncCopy)
{
    TKSCache *cache = Cache();
    if (!cache)
        return;
    TfmDocTempDlg dialog(&cache->DMAppServerClient(), parent);
    dialog.SetDlgMode(TfmDocTempDlg::TDlgMode::dtDialog);
    dialog.SetCurrentGrid(merge.grid);
    dialog.SetCurrentManager(merge.managerCaption);
    dialog.SetOnlyReQuery(merge.onlyReQuery);
    QObject::connect(&dialog, &TfmBaseRepDialog::RunRequested, &dialog, [&merge] {
        if (merge.setMergeToRequery)
            merge.setMergeToRequery();
    });
    if (dialog.exec() != QDialog::Accepted || dialog.CurrRecNo() < 0)
        return;
    DocumentMergeInputs inputs;
    inputs.IsCurrentView = dialog.rbCurrentView->isChecked() || dialog.rbReQuery->isChecked();
    inputs.SortBy = dialog.cbSortBy->currentIndex();
    inputs.IncMarkPermitOnly = dialog.ckIncMarkPermitOnly->isChecked();
    inputs.IncludeRescard = merge.includeRescard;
    inputs.MergeToQuery = merge.mergeList ? merge.mergeList() : QStringList();
    inputs.IsRequery = dialog.rbReQuery->isChecked() && !inputs.MergeToQuery.isEmpty();
    inputs.CurrentQuery = merge.query;
    // The chosen rows: the grid's selection, else the row it stands on.
    QList<int> selected;
    if (merge.grid && merge.grid->selectionModel()) {
        for (const QModelIndex &index : merge.grid->selectionModel()->selectedRows())
            selected << index.row();
        std::sort(selected.begin(), selected.end());
    }
    if (selected.isEmpty() && merge.query && merge.query->isActive() && !merge.query->isEmpty())
        selected << merge.query->recNo() - 1;
    DataSetMergeRows rows(merge.query, selected);
    inputs.CurrentGrid = &rows;
    openDocumentMerge(parent, dialog.CurrRecNo(), inputs, false, std::move(syncCopy));
}

/// The letters' login sources: the user, the primary agents, the branches, the agent and the mailer right.
DocumentMergeSources mergeSources(TKSCache &cache)
{
    DocumentMergeSources sources;
    TKSCache *held = &cache;
    sources.userInfo = [held] {
        TUserLoginInfo info;
        held->dmSelectUserProfile().GetUserLoginInfo(held->MyLogin().LoginName(), info);
        return info;
    };
    sources.primAgentInfo = [held](qint64 agentNo) {
        TPrimAgentInfo info;
        held->dmSelectProfile().GetPrimAgentInfo(agentNo, info);
        return info;
    };
    sources.loadBranch = [held](qint64 branchNo, DataSet &branch) {
        if (branchNo < 0)
            return;
        // A branch that cannot be read leaves the branch fields as «fields».
        try {
            auto module = CreateClientDM<TdmBranchClient>(&held->DMAppServerClient());
            module->LoadBranch(branchNo);
            if (module->GetMainQueryDataset().isActive() && !module->GetMainQueryDataset().isEmpty())
                snapshotDataSet(module->GetMainQueryDataset(), branch);
        } catch (const std::exception &error) {
            DebugLog().Add(QStringLiteral("Document merge: the branch was not read: ") + messageOf(error));
        }
    };
    sources.userBranchNo = cache.MyLogin().BranchNo();
    sources.agentName = [held] {
        const qint64 agent = held->MyLogin().DefAgentProfile_LinkNo();
        return agent > 0 ? held->dmSelectProfile().GetProfileName(agent) : held->MyLogin().UserName();
    };
    sources.agentLogo = [held] { return held->MyLogin().AgentLogo(); };
    sources.mayAddMailer = [held] { return held->MyLogin().AddMailerEnabled(); };
    sources.confirmCount = cache.KSPEnviron().Options().ReadDocumentMergeConfirmCount();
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
    // The letters of a profile, a res card and a manager's results.
    ProfileCommandOpeners::instance().letter = [syncCopy](QWidget *window, qint64 profileNo, qint64 passengerNo) {
        DocumentMergeInputs inputs;
        inputs.SetSinglePassNo(passengerNo);
        openProfileLetter(window, profileNo, inputs.PassNoList, syncCopy);
    };
    static RescardLetterOfTemplates rescardLetters(syncCopy);
    RescardLetterOpener::SetInstance(&rescardLetters);
    ManagerMergeTargets::Registered().docTemplates = [syncCopy](QWidget *parent, const ManagerLetterMerge &merge) {
        openManagerLetters(parent, merge, syncCopy);
    };
    MainWindowOpeners::Register(QStringLiteral("DocumentTemplates1"), [syncCopy](QWidget *parent, TKSCache &cache) {
        TfmDocTempEdt editor(editorSources(cache, syncCopy && syncCopy(cache)), parent);
        editor.SetDocTempMode(TfmDocTempEdt::TDocTempMode::dtEditor);
        editor.PrepareDocumentTemplate(0);
        editor.exec();
    });
}

/*
 * Connects the e-mail commands of the manager, profile and res card windows to the merge-to-e-mail
 * form. Installing registers two callbacks and puts a res card service in front of the one
 * installed before; uninstalling clears the callbacks and puts the former service back if ours is
 * still the current one. Each command goes through one helper, which makes a form for that single
 * call and shows errors over the calling window.
 */
#include "features/merge/ui/mergeemailopeners.h"

#include "client/tkscache.h"
#include "features/merge/ui/ksemailformfactory.h"
#include "features/merge/ui/rescardemailchoices.h"
#include "features/merge/ui/tfmmergeemail.h"
#include "features/profiles/client/profilecommandopeners.h"
#include "features/query/ui/tfmmanager.h"
#include "features/rescards/client/rescardletteropener.h"
#include "features/rescards/client/rescardmergeservice.h"
#include "features/merge/client/doctemplatepicker.h"
#include "features/reports/client/clientsurveydocuments.h"
#include "platform/exception.h"
#include "ui/messagepresenter.h"

#include <QItemSelectionModel>
#include <QTableView>

#include <algorithm>

namespace {

/// Runs `open` on a new form over `parent`, made after the login's mail program was checked (the user who
/// turns down the fall-back from a closed Outlook gets none); a failure is told, never swallowed.
template <class Open>
void withForm(QWidget *parent, Open open)
{
    // The form lives only inside this block and is destroyed on return, so `open` must be done
    // with it by then. Callers may therefore capture their locals by reference. The try covers
    // both making the form and running `open`.
    try {
        const std::unique_ptr<TfmMergeEmail> form =
            KSEMailFormFactory::CreateMergeEmailForm(parent, MergeEmailSourcesOfLogin(), false);
        if (form)
            open(*form);
    } catch (const Exception &error) {
        MessagePresenter::instance().showError(parent, error.message());
    }
}

void mergeManagerResults(QWidget *parent, const ManagerEmailMerge &merge)
{
    TfmMergeEmail::ManagerResults results;
    results.rows = merge.query;
    results.manager = merge.manager;
    results.includeRescard = merge.includeRescard;
    results.managerSql = merge.managerSql;
    // Without a grid or a selection model the list of selected rows stays empty.
    if (merge.grid && merge.grid->selectionModel()) {
        for (const QModelIndex &index : merge.grid->selectionModel()->selectedRows())
            results.selectedRows << index.row();
        // The selection model promises no row order, so rows picked as 7, 2, 5 are handed over as
        // 2, 5, 7.
        std::sort(results.selectedRows.begin(), results.selectedRows.end());
    }
    withForm(parent, [&results](TfmMergeEmail &form) { form.ShowMergeToEmailUseDBGrid(results); });
}

// The res card window's E-mail command; its letters go to the document merge, its labels on to the service installed before.
class RescardMergeWithEmail final : public RescardMergeService
{
public:
    explicit RescardMergeWithEmail(RescardMergeService *labels) : m_labels(labels) {}
    RescardMergeService *Labels() const { return m_labels; }

    void MergeToDocument(QWidget *window, qint64 profileNo, const QList<qint64> &travelerNos) override
    {
        // The letter opener is looked up at each call, so one installed or removed later is
        // respected. The earlier service gets the letters only when there is no opener, and with
        // neither the command does nothing.
        if (RescardLetterOpener *letters = RescardLetterOpener::Instance())
            letters->OpenLetter(window, profileNo, travelerNos);
        else if (m_labels)
            m_labels->MergeToDocument(window, profileNo, travelerNos);
    }
    void MergeToEmail(QWidget *window, qint64 profileNo, qint64 rescardNo) override
    {
        withForm(window, [&](TfmMergeEmail &form) {
            // The choices are loaded inside the helper's try, so an Exception from reading them is
            // shown to the user like one from the form itself.
            RescardEmailChoices choices(TfmMergeEmail::Sources::fromCache().connection);
            choices.Load(profileNo, rescardNo);
            form.SetIncludeRescard(true);
            form.ShowMergeToRescardEmailUseDB(choices.ProfileName(), profileNo, choices.Communications(), rescardNo,
                                              choices.Travelers());
        });
    }
    // Without an earlier service the label queries answer false and printing does nothing.
    bool HasDefaultLabel() override { return m_labels && m_labels->HasDefaultLabel(); }
    void PrintLabel(QWidget *window, qint64 profileNo, qint64 rescardNo, const QList<qint64> &travelerNos) override
    {
        if (m_labels)
            m_labels->PrintLabel(window, profileNo, rescardNo, travelerNos);
    }
    bool MergesToDocuments() const override
    {
        // Tests the same two routes as MergeToDocument, so the two must be changed together.
        return RescardLetterOpener::Instance() || (m_labels && m_labels->MergesToDocuments());
    }
    bool MergesToEmail() const override { return true; }
    bool PrintsLabels() const override { return m_labels && m_labels->PrintsLabels(); }

private:
    // Not owned and may be null; it has to outlive this object or be replaced through uninstalling
    // first.
    RescardMergeService *m_labels;
};

// Holds the one installed service. It is a function returning a reference, so that installing can
// fill the pointer and uninstalling can empty it.
std::unique_ptr<RescardMergeWithEmail> &rescardService()
{
    static std::unique_ptr<RescardMergeWithEmail> service;
    return service;
}

} // namespace

TfmMergeEmail::Sources MergeEmailSourcesOfLogin()
{
    TfmMergeEmail::Sources sources = TfmMergeEmail::Sources::fromCache();
    sources.bodies.loadDocTemplate = [](QWidget *parent) -> std::optional<QByteArray> {
        DocTemplatePicker *picker = DocTemplatePicker::Instance();
        // With no picker installed the answer is the same as for a dialog left without OK.
        return picker ? picker->PickToLoad(parent) : std::nullopt;
    };
    // The client survey's categories through the reports feature, while it offers the survey.
    if (ClientSurveyDocuments::Instance()) {
        sources.bodies.chooseSurveyCategories = [](QWidget *parent) -> std::optional<std::pair<QString, bool>> {
            // Asked for again when the user makes the choice, since the instance seen while the
            // sources were built may be gone by then.
            ClientSurveyDocuments *survey = ClientSurveyDocuments::Instance();
            return survey ? survey->ChooseCategories(parent) : std::nullopt;
        };
    }
    return sources;
}

void InstallMergeEmailOpeners()
{
    ManagerMergeTargets::Registered().email = mergeManagerResults;
    ProfileCommandOpeners::instance().email = [](QWidget *window, const QString &profileName, qint64 profileNo,
                                                 DataSet &communications) {
        withForm(window, [&](TfmMergeEmail &form) { form.ShowMergeToProfileEmailUseDB(profileName, profileNo, communications); });
    };
    // The current service is read before ours takes its place, so it becomes the one that labels
    // are passed on to.
    rescardService() = std::make_unique<RescardMergeWithEmail>(RescardMergeService::Instance());
    RescardMergeService::SetInstance(rescardService().get());
}

void UninstallMergeEmailOpeners()
{
    ManagerMergeTargets::Registered().email = nullptr;
    ProfileCommandOpeners::instance().email = nullptr;
    // The former service comes back only while ours is still the current one; a service set after
    // ours is left alone. The reset follows last, because Labels() is read from the object it
    // destroys.
    if (rescardService() && RescardMergeService::Instance() == rescardService().get())
        RescardMergeService::SetInstance(rescardService()->Labels());
    rescardService().reset();
}

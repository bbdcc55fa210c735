#pragma once

#include "features/settings/client/tdmbranchclient.h"
#include "features/settings/ui/branchsettingssources.h"
#include "ui/tfmbasesettings.h"

#include <QPointer>

#include <array>
#include <functional>
#include <memory>

class QAction;
class TfrBaseBranch;
class TfrBaseBranchRemarks;
class TfrBaseBranchSetting;
class TfrBaseHeaderFooter;
class TfrBranchGeneral;
class TfrBranchPNREntry;

/**
 * The Branch Settings window: one branch's general record, its PNR entries
 * and, for each of five documents (invoice, trip proposal, itinerary, trip
 * statement, receipt), a header/footer page, a remarks page and a format
 * page, in a tree of pages. The window owns the branch module its pages
 * read and write. A page's frame is made, loaded, asked and written only
 * once the page has shown; the general page is always made. OK asks the
 * pages, saves the whole branch in one apply when anything changed, and
 * tells the opener (or loads the application's branch list again).
 */
class TfmBranchSettings : public TfmBaseSettings
{
    Q_OBJECT

public:
    /// The page codes of the tree's nodes.
    enum PageCode {
        General = 0,
        PNREntries = 1,
        InvHF = 3,
        InvRem = 4,
        InvSetting = 5,
        ItinHF = 7,
        ItinRem = 8,
        ItinSetting = 9,
        TripHF = 11,
        TripRem = 12,
        TripSetting = 13,
        RecHF = 15,
        RecRem = 16,
        RecSetting = 17,
        PropHF = 18,
        PropRem = 19,
        PropSetting = 20,
    };

    explicit TfmBranchSettings(BranchSettingsSources sources, QWidget *parent = nullptr);
    ~TfmBranchSettings() override;

    const BranchSettingsSources &Sources() const { return m_sources; }
    /// The window's branch module, made on first use.
    TdmBranchClient &GetdmBranch();
    /// The branch number of the module's row, else the one the window was opened for.
    qint64 BranchNo();
    /// Runs after a successful OK, in place of loading the application's branch list again.
    std::function<void()> OnBranchChange;

    void ShowRecord(qint64 recNo);
    void ShowNewRecord(qint64 branchNo, qint64 sortNo);
    void ShowPastedBranchRecord(qint64 copyBranchNo, qint64 pasteBranchNo);
    void ShowNewPastedRecord(qint64 newBranchNo, qint64 copyBranchNo, qint64 sortNo);

    /// The tree node of page `code`, or nullptr.
    QTreeWidgetItem *NodeOf(int code) const;
    /// Writes the pages that exist into the module and applies it; raises "Error Saving changes.  Reason: ...".
    bool SaveRecord();
    bool RecordChanged() const;
    void SetRecordChanged(bool changed) { m_recordChanged = changed; }
    bool IsLoading() const { return m_loadingRecord > 0; }
    /// The Windows-menu caption: "Branch" and the branch number.
    QString GetDefaultMenuItemText();

    TfrBranchGeneral *frGeneral = nullptr;
    TfrBranchPNREntry *frPNREnt = nullptr;
    /// The format pages by document kind (invoice, itinerary, trip statement, receipt, proposal).
    std::array<TfrBaseBranchSetting *, TdmBranchClient::DocumentKindCount> frSettings{};
    /// The header/footer pages by document kind.
    std::array<TfrBaseHeaderFooter *, TdmBranchClient::DocumentKindCount> frHeaderFooters{};
    /// The remarks pages by document kind.
    std::array<TfrBaseBranchRemarks *, TdmBranchClient::DocumentKindCount> frRemarks{};

    /// Closes the window without asking about its changes, which are dropped (a paste over this branch).
    Q_INVOKABLE void CloseWithoutAsking();

    bool Validate() override;
    bool FormCloseQuery() override;

protected:
    void ShowSelectedSetting() override;

private:
    /// Raises the loading count for its lifetime.
    class LoadingScope
    {
    public:
        explicit LoadingScope(TfmBranchSettings &form) : m_form(form) { ++m_form.m_loadingRecord; }
        ~LoadingScope() { --m_form.m_loadingRecord; }
        LoadingScope(const LoadingScope &) = delete;
        LoadingScope &operator=(const LoadingScope &) = delete;

    private:
        TfmBranchSettings &m_form;
    };

    void ResetForm();
    void DoPrepareViewRecord(qint64 recNo);
    void DoAssignControlValues();
    void DoAssignFieldValues();
    void BuildSettingTree();
    /// The frames that exist, the general page first, then each document's pages.
    std::vector<TfrBaseBranch *> existingFrames() const;
    /// Places `frame` on the page of `code`, prepares and loads it.
    void placeFrame(TfrBaseBranch *frame, int code);
    /// Makes the frame of the page `code` shows, unless it exists.
    void createSettingFrame(int code);
    bool CanSaveFrames();
    bool CanCloseFrames();
    /// Marks the window and its general page changed (a new or pasted branch).
    void markBranchChanged();
    void pasteFrom(qint64 copyBranchNo);
    void linkMenuItem();
    void showWindow();

    BranchSettingsSources m_sources;
    std::unique_ptr<TdmBranchClient> m_dmBranch;
    qint64 m_branchNo = -1;
    int m_loadingRecord = 0;
    bool m_recordChanged = false;
    bool m_closeWithoutAsking = false;
    QPointer<QAction> m_menuItem;
};

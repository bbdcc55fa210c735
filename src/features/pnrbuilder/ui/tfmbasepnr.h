#pragma once

#include "features/pnrbuilder/client/pnrbuilderengine.h"
#include "ui/tfmksbase.h"

#include <functional>

class PnrCheckTreeModel;
class QComboBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QStackedWidget;
class QTabWidget;
class QTreeView;

/**
 * The "PNR Builder": step 1 shows a profile's branch, agent, profile and traveler entries for the system
 * chosen under "Connect To:" as check trees on two pages, step 2 the checked entries as an editable
 * preview. Sending and the final joining per system belong to the dialogs derived from it.
 */
class TfmBasePNR : public TfmKSBase
{
    Q_OBJECT

public:
    /// Reads what the builder expands; called once, when the builder is first shown.
    using DataLoader = std::function<PnrBuilderEngine::Inputs()>;

    explicit TfmBasePNR(QWidget *parent = nullptr);
    ~TfmBasePNR() override;

    void SetDataLoader(DataLoader loader) { m_loader = std::move(loader); }
    /// The systems of "Connect To:", each with its code (its position), and the one selected.
    void SetGdsList(const QStringList &names, const QString &selected);
    void SetCurrentProfileNo(qint64 profileNo) { m_profileNo = profileNo; }
    qint64 CurrentProfileNo() const { return m_profileNo; }
    void SetProfileType(const QString &type) { m_profileType = type; }
    void SetCurrentPassNo(qint64 passNo) { m_currentPassNo = passNo; }
    QString CurrentCRS() const;
    bool PNRSent() const { return m_pnrSent; }

    PnrBuilderEngine &Engine() { return m_engine; }
    QTreeView *TreeView(PnrBuilderEngine::TreeId id) const { return m_views[size_t(id)]; }
    /// The lines "Send To PNR" hands over: the preview as shown (edits included) on step 2.
    QStringList PreviewLines() const;

protected:
    void showEvent(QShowEvent *event) override;
    /// Joins the built lines into the final preview per system; the base shows them as built.
    virtual void FinishPreview();
    /// Sends the preview's lines; answers whether they went.
    virtual bool SendToPNR(const QStringList &lines) = 0;
    /// Called after the builder has built its own trees (on showing and after a change of system).
    virtual void BuildExtraEntryTrees() {}
    /// Called after the system under "Connect To:" has changed (and the builder has followed it).
    virtual void CRSChanged() {}
    /// Adds `tree` under `caption` to the entries page, or to the additional entries page.
    QTreeView *AddEntryTree(PnrEntryTree &tree, bool additional, const QString &caption);
    void SetPNRSent(bool sent) { m_pnrSent = sent; }
    void ShowInfoMessage(const QString &message);
    void SetPreviewLines(const QStringList &lines);

private:
    void buildLayout();
    QWidget *buildEntryPage(bool additional);
    QTreeView *makeTree(PnrBuilderEngine::TreeId id, bool additional);
    static void useAdditionalColours(QTreeView *view);
    void connectActions();
    void StartWizard();
    void BuildEntryTrees();
    void cbCRSChange();
    void PreparePreview();
    void btnNextClick();
    void btnPrevClick();
    void btnSendToPNRClick();
    void showStep(int step);
    void syncExpansion(PnrBuilderEngine::TreeId id);
    void applyFonts();

    PnrBuilderEngine m_engine;
    DataLoader m_loader;
    bool m_started = false;
    bool m_pnrSent = false;
    qint64 m_profileNo = 0;
    qint64 m_currentPassNo = 0;
    QString m_profileType;
    std::array<QTreeView *, PnrBuilderEngine::TreeCount> m_views{};
    std::array<PnrCheckTreeModel *, PnrBuilderEngine::TreeCount> m_models{};

    QStackedWidget *pcMain = nullptr;
    QWidget *tabStep1 = nullptr;
    QWidget *tabStep2 = nullptr;
    QLabel *lblConnectTo = nullptr;
    QComboBox *cbCRS = nullptr;
    QTabWidget *pcEntries = nullptr;
    std::array<QWidget *, 2> m_entryPages{};
    QLabel *lblPreview = nullptr;
    QPlainTextEdit *mPreview = nullptr;
    QPushButton *btnPrev = nullptr;
    QPushButton *btnNext = nullptr;
    QPushButton *btnSendToPNR = nullptr;
    QPushButton *btnCancel = nullptr;
};

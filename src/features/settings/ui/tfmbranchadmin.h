#pragma once

#include "data/dataset/datasetobserver.h"
#include "ui/tfmksbase.h"

#include <QString>

class QGroupBox;
class QMenu;
class QPushButton;
class QTableView;
class QAction;
class TDMAppServerClient;
class TdmSelectBranchClient;
class TGridColReg;
class TKSCache;

/// What the branch administration reads from the login.
struct BranchAdminSources
{
    /// The application's branch list, which the window shows and loads again.
    TdmSelectBranchClient *branches = nullptr;
    /// The connection the window's own branch modules (deletes and moves) work on.
    TDMAppServerClient *connection = nullptr;
    /// The database is a synchronised copy: branches can only be viewed and opened.
    bool syncCopy = false;
    /// Where the grid's column layout and the window's place are kept; empty: not kept.
    QString gridKey;
    QString formKey;
    /// The words of the city/state/zip caption.
    QString cityWord = QStringLiteral("City");
    QString stateWord = QStringLiteral("State");
    QString zipWord = QStringLiteral("Zip Code");
    /// The main window's Windows menu; may be null.
    QMenu *windowsMenu = nullptr;

    /// The sources of the login behind `cache`.
    static BranchAdminSources FromCache(TKSCache &cache, bool syncCopy);
};

/**
 * "Branch Record Administration": the agency's branches in their order.
 * Branches are added, opened, deleted (only while nothing refers to them),
 * moved up and down, and one branch's settings are pasted over another or
 * into a new branch; every edit but the order and the deletion happens in
 * a Branch Settings window this window opens and owns. On a synchronised
 * copy only viewing and opening are left.
 */
class TfmBranchAdmin : public TfmKSBase, private DataSetObserver
{
    Q_OBJECT

public:
    explicit TfmBranchAdmin(BranchAdminSources sources, QWidget *parent = nullptr);
    ~TfmBranchAdmin() override;

    /// Links the Windows-menu item and shows the window modelessly.
    void ShowBranchAdmin();

    void AddBranch();
    void ModifyBranch();
    void OpenBranch(qint64 branchNo);
    /// After "Are you sure? ..." answered Yes: the current branch and what hangs from it.
    void DeleteBranch();
    /// Exchanges the sort numbers of the current branch and the one above (below); both or neither change.
    void MoveBranch(bool up);
    void RefreshBranchList();
    void CopyBranch();
    void PasteOverSelected();
    void PasteAsNewBranch();
    void PasteOverBranch(qint64 copyBranchNo, qint64 pasteBranchNo);
    void UpdatePasteButton();
    void UpdateDeleteButton();
    void LoadGridColumns();
    void SaveGridColumns();

    qint64 CopyBranchNo() const { return m_copyBranchNo; }
    /// The BRANCHNO of the current row; -1 without rows.
    qint64 CurrentBranchNo() const;

    QGroupBox *gbBranches = nullptr;
    QTableView *gBranchList = nullptr;
    QPushButton *btnAdd = nullptr;
    QPushButton *btnModify = nullptr;
    QPushButton *btnDelete = nullptr;
    QPushButton *btnUp = nullptr;
    QPushButton *btnDown = nullptr;
    QPushButton *bCopy = nullptr;
    QPushButton *bPaste = nullptr;
    QAction *pmPasteOver = nullptr;
    QAction *PasteAsNewBranch1 = nullptr;
    QPushButton *btnOK = nullptr;

protected:
    QString GetFormStateRegKey() override;
    void showEvent(QShowEvent *event) override;
    void FormClose() override;

private:
    void buildForm();
    /// Stops watching the application's branch list and drops the grid's model over it.
    void detachFromList();
    void setUpColumns();
    void cursorMoved(DataSet &dataSet) override;
    void dataChanged(DataSet &dataSet) override;
    /// Runs `act`, showing what it raises.
    template <typename Act> void reporting(Act act);
    DataSet &list() const;

    BranchAdminSources m_sources;
    qint64 m_copyBranchNo = -1;
    qint64 m_scrollToBranchNo = -1;
    bool m_shownOnce = false;
    TGridColReg *m_gridLayout = nullptr;
};

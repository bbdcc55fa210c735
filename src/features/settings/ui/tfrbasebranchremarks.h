#pragma once

#include "data/dataset/bookmark.h"
#include "data/dataset/datasetobserver.h"
#include "features/settings/ui/tfrbasebranch.h"

class QCheckBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTableView;
class TGridColReg;

/// Which document a remarks page serves.
struct BranchRemarkSetup
{
    DataSet *dataSet = nullptr;
    int setupInd = 0;
    /// The use-global column of the print-settings row.
    QString globalFieldName;
    /// The document's name in messages ("Invoice", "Itinerary", ...).
    QString setupName;
};

/**
 * The "Remarks" page of one document: the branch's standard remarks in a
 * grid, in printing order, and one remark at a time in the editor above it.
 * Insert, Update and Delete change the branch module's rows at once; the
 * up and down buttons exchange the sort numbers of two stored remarks and
 * number the list 1, 2, 3 ... again. A remark not saved yet (negative key)
 * does not move. What the editor holds and was not inserted or updated is
 * asked about before another remark shows, the page is left or the window
 * closes.
 */
class TfrBaseBranchRemarks : public TfrBaseBranch, private DataSetObserver
{
    Q_OBJECT

public:
    explicit TfrBaseBranchRemarks(QWidget *parent = nullptr);
    ~TfrBaseBranchRemarks() override;

    /// The dataset, kind, use-global column and document name of the page.
    virtual BranchRemarkSetup GetSetupInfo() const = 0;

    void DoOnCreateFrame(QWidget *form) override;
    void LoadFrameFromData() override;
    /// Writes the editor into the current remark row (in insert or edit mode) and the use-global flag; no post.
    void WriteFrameToData() override;
    void SaveFrameToRecord() override;
    bool CanSaveFrame() override;
    bool CanCloseFrame() override;
    void LoadColumns() override;
    void SaveColumns() override;

    void ShowRemark();
    void ClearRemark();
    void SelectRemark();
    void InsertRemark();
    void UpdateRemark();
    void DeleteRemark();
    void MoveRemarkUp();
    void MoveRemarkDown();
    void RenumberRemarks();
    bool HasNoRemarks() const;
    bool RemarkRecChanged() const { return m_remarkRecChanged; }
    const QString &SetupName() const { return m_setup.setupName; }

    QLineEdit *edDescription = nullptr;
    QCheckBox *ckPrint = nullptr;
    QPlainTextEdit *mRemarks = nullptr;
    QCheckBox *cbRemarksUserGlobal = nullptr;
    QPushButton *btnInsert = nullptr;
    QPushButton *btnUpdate = nullptr;
    QPushButton *bDeleteRemarks = nullptr;
    QPushButton *btnNew = nullptr;
    QPushButton *btnUp = nullptr;
    QPushButton *btnDown = nullptr;
    QTableView *gRemarks = nullptr;

protected:
    void SetControlsReadOnly(bool readOnly) override;
    void SetColors(const QColor &color) override;

private:
    void buildForm();
    void editorChanged();
    void moveRemark(bool up);
    void cursorMoved(DataSet &dataSet) override;
    DataSet &remarks() const;
    DataSet &settings() const;
    /// "<document> Remark record has been changed. Abandon changes?" answered Yes.
    bool abandonChanges();

    BranchRemarkSetup m_setup;
    Bookmark m_currentRec;
    bool m_disableDataSet = false;
    bool m_remarkRecChanged = false;
    TGridColReg *m_gridLayout = nullptr;
};

/// The invoice's remarks.
class TfrBranchInvRem final : public TfrBaseBranchRemarks
{
    Q_OBJECT

public:
    using TfrBaseBranchRemarks::TfrBaseBranchRemarks;
    BranchRemarkSetup GetSetupInfo() const override;
};

/// The itinerary's remarks.
class TfrBranchItinRem final : public TfrBaseBranchRemarks
{
    Q_OBJECT

public:
    using TfrBaseBranchRemarks::TfrBaseBranchRemarks;
    BranchRemarkSetup GetSetupInfo() const override;
};

/// The trip statement's remarks.
class TfrBranchTripStmtRem final : public TfrBaseBranchRemarks
{
    Q_OBJECT

public:
    using TfrBaseBranchRemarks::TfrBaseBranchRemarks;
    BranchRemarkSetup GetSetupInfo() const override;
};

/// The receipt's remarks.
class TfrBranchRcptRem final : public TfrBaseBranchRemarks
{
    Q_OBJECT

public:
    using TfrBaseBranchRemarks::TfrBaseBranchRemarks;
    BranchRemarkSetup GetSetupInfo() const override;
};

/// The trip proposal's remarks.
class TfrBranchPropRem final : public TfrBaseBranchRemarks
{
    Q_OBJECT

public:
    using TfrBaseBranchRemarks::TfrBaseBranchRemarks;
    BranchRemarkSetup GetSetupInfo() const override;
};

#pragma once

#include "ui/tfmksbase.h"

#include <array>
#include <vector>

class QComboBox;
class QListWidget;
class QListWidgetItem;
class QPushButton;
class QTabWidget;
class QToolButton;
class TColItem;
class TColList;

/**
 * The manager's "Columns" dialog: which result columns are shown, in which
 * order, and by which columns (up to three) the query sorts. It edits a
 * column list in place on OK and tells afterwards what kind of change was
 * made, so the manager can choose between re-running the query and only
 * laying the grid out again.
 */
class TfmColumns : public TfmKSBase
{
public:
    explicit TfmColumns(QWidget *parent = nullptr);
    ~TfmColumns() override;

    QPushButton *OKBtn = nullptr;
    QPushButton *CancelBtn = nullptr;
    QTabWidget *PageControl1 = nullptr;
    QListWidget *bFields = nullptr;
    QListWidget *bColumns = nullptr;
    QToolButton *IncludeBtn = nullptr;
    QToolButton *IncAllBtn = nullptr;
    QToolButton *ExcludeBtn = nullptr;
    QToolButton *ExAllBtn = nullptr;
    QToolButton *btnUp = nullptr;
    QToolButton *btnDown = nullptr;
    std::array<QComboBox *, 3> cbSortCol{};
    std::array<QComboBox *, 3> cbSortDirect{};

    /// Shows `list` modally; on OK the choices are stored into it. Answers the dialog's result.
    int ShowColList(TColList &list);
    /// Fills the boxes from `list` (what ShowColList does before showing).
    void LoadColList(TColList &list);
    /// Writes the boxes into `list` (what ShowColList does after OK).
    void StoreColList(TColList &list);
    /// Closes gaps and repeats among the three sort choices.
    void NormalizeSortChoices();
    /// Remembers the state the change flags compare with (done when the dialog is shown).
    void RememberShownState();
    /// Computes the change flags (done when the dialog closes).
    void ComputeChangeFlags();

    /// A column of table PASSENGER was shown when the dialog opened and none is shown now.
    bool ForceManagerToRequery() const;
    bool AddedColumns() const { return m_addedColumns; }
    bool RemovedColumns() const { return m_removedColumns; }
    bool ResortedColumns() const { return m_resortedColumns; }
    bool ChangedOrderByColumns() const { return m_changedOrderByColumns; }

    void IncludeBtnClick();
    void IncAllBtnClick();
    void ExcludeBtnClick();
    void ExAllBtnClick();
    void btnUpClick();
    void btnDownClick();
    void SetButtons();

    /// The column item a list or combo entry carries, nullptr for "<none>".
    static TColItem *ItemOf(const QListWidgetItem *entry);
    static TColItem *SortItemOf(const QComboBox *box);

private:
    void fillSortColumnCombos();
    std::vector<TColItem *> shownColumns() const;

    std::array<TColItem *, 3> m_sortByCols{};
    std::array<bool, 3> m_sortAscs{};
    std::vector<TColItem *> m_rightColumns;
    bool m_addedColumns = false;
    bool m_removedColumns = false;
    bool m_resortedColumns = false;
    bool m_changedOrderByColumns = false;
};

#pragma once

#include "ui/veloredits.h"

class LookupList;

/**
 * The drop-down list of the branches the user may access, from the shared
 * branch buffer (the branch pick list's cache of permitted branches): each
 * line "[<number>] <name>" carries its branch number; with FirstLineAllItem
 * an empty "all" line carrying -1 comes first. Branch 0 is an ordinary branch.
 */
class TIBBranchComboBox : public TVlComboBox
{
    Q_OBJECT

public:
    explicit TIBBranchComboBox(QWidget *parent = nullptr);

    const LookupList *BranchBuffer() const { return m_buffer; }
    /// Not owned; the lines are reloaded.
    void SetBranchBuffer(const LookupList *buffer);
    void LoadBranchBuffer();

    bool FirstLineAllItem() const { return m_firstLineAllItem; }
    void SetFirstLineAllItem(bool allItem);

    qint64 BranchNos(int index) const;
    void SetBranchNos(int index, qint64 branchNo);

    /// -1 for nothing or the "all" line selected.
    qint64 CurrentBranchNo() const;
    /// Reloads the lines and selects `branchNo`; a branch not in the buffer
    /// throws "Could not set value to Branch number <n>. Access denied."
    /// leaving nothing selected.
    void SetCurrentBranchNo(qint64 branchNo);

    /// Reloads the lines and re-selects the current branch first, so branches
    /// added to the buffer appear; a current branch gone from the buffer shows
    /// the "Access denied" message and the list stays closed.
    void showPopup() override;

private:
    bool isAllLine(int index) const;

    const LookupList *m_buffer = nullptr;
    bool m_firstLineAllItem = true;
};

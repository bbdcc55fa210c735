#pragma once

#include "features/suppliers/client/tidewiresummary.h"
#include "ui/tfrbase.h"

class QCheckBox;
class QTreeWidget;
class QTreeWidgetItem;

/**
 * What of the client and the agency may go to a supplier: the travelers, the
 * profile's communications, addresses and cards, the branch's contacts, the
 * res card's and the reservation's facts, as five check trees with their
 * "Select All" boxes. The trees show and change Trees(); the rules of
 * TidewireSelectionRules keep the ticks consistent. Travelers are reordered by
 * dragging one onto another (in front of it) or below the last.
 */
class TfrTidewrOptions : public TfrBase
{
    Q_OBJECT

public:
    explicit TfrTidewrOptions(QWidget *parent = nullptr);
    ~TfrTidewrOptions() override;

    /// Shows `trees`; every later tick changes them.
    void SetTrees(const TidewireSelectionTrees &trees);
    const TidewireSelectionTrees &Trees() const { return m_trees; }
    /// The traveler at `traveler` dropped onto the traveler `onTraveler` (-1: below the last).
    void DropTraveler(int traveler, int onTraveler);

    QTreeWidget *tvProfile = nullptr;
    QTreeWidget *tvPassengers = nullptr;
    QTreeWidget *tvBranch = nullptr;
    QTreeWidget *tvRescard = nullptr;
    QTreeWidget *tvReservation = nullptr;
    QCheckBox *ckSelectProf = nullptr;
    QCheckBox *ckSelectPass = nullptr;
    QCheckBox *ckSelectBranch = nullptr;
    QCheckBox *ckSelectRescard = nullptr;
    QCheckBox *ckSelectReservation = nullptr;
    QCheckBox *ckSelectAll = nullptr;

private:
    QTreeWidget *makeTree(const char *name);
    QCheckBox *makeBox(const char *name, const QString &caption);
    void showTrees();
    void itemChanged(QTreeWidget *tree, QTreeWidgetItem *item);
    void selectAll(QCheckBox *box, bool checked);

    TidewireSelectionTrees m_trees;
    bool m_showing = false;
};

#pragma once

#include "features/query/ui/tfrbasel3filter.h"

class LookupList;
class QGroupBox;
class QLabel;
class TFieldOpBox;
class TOpComboCheckList;

/**
 * The Segmentation tab of the level-3 profile filter: the partner segments a
 * client profile belongs to and is marketed as, each an operator ("Is Equal
 * to Any", "Is NOT Equal to Any", "Is BLANK", "Is NOT BLANK") over segments
 * picked by number or by name. The number and name lists of a group follow
 * each other by segment number; only the numbers reach the query.
 */
class TfrL3ProfFilterLumrSeg : public TfrBaseL3Filter
{
    Q_OBJECT

public:
    explicit TfrL3ProfFilterLumrSeg(QWidget *parent = nullptr);

    /// Fills the lists from the cache's segment codes of the database's edition.
    void DoOnCreateFrame() override;
    void Translate() override;
    void SaveToBuffer(TManagerQueryBuffer &buffer) override;
    void LoadFromBuffer(TManagerQueryBuffer &buffer) override;
    void UpdateControlStates() override;
    void UpdateValueBoxes() override;

    /// The display name of the database's edition, in front of the group caption.
    QString EditionName() const;

    QGroupBox *gbLumrSeg;
    TFieldOpBox *fbLumrSeg;
    QLabel *lbLumrSegNo;
    TOpComboCheckList *cbLumrSegNo;
    QLabel *lbLumrSegName;
    TOpComboCheckList *cbLumrSegName;
    QGroupBox *gbMarkAs;
    TFieldOpBox *fbMarkAs;
    QLabel *lbMarkAsSegNum;
    TOpComboCheckList *cbMarkAsSegNum;
    QLabel *lbMarkAsSegName;
    TOpComboCheckList *cbMarkAsSegName;

protected:
    void ClearFrame() override;

private:
    void fillLists(const LookupList *numbers, const LookupList *names);
    void setGroupCaption();
    void operatorChanged();
    /// The target shows the captions of the items whose segment the source shows, in the source's order.
    void syncPair(TOpComboCheckList *source, TOpComboCheckList *target);

    bool m_syncing = false;
};

#pragma once

#include "features/query/ui/tfrbasefilter.h"

class LookupList;
class QComboBox;
class QGroupBox;
class QLabel;

/**
 * The Segmentation tab of the level-2 profile filter: the partner segment a
 * client profile belongs to and the segment it is marketed as, each picked by
 * number or by name (the two combos of a pair follow each other by segment
 * number). CONTROL ids 9001 (own segment) and 9002 (market-as segment); the
 * rows keep the segment number only.
 */
class TfrProfFilterLumrSeg : public TfrBaseFilter
{
    Q_OBJECT

public:
    explicit TfrProfFilterLumrSeg(QWidget *parent = nullptr);

    /// Fills the lists from the cache's segment codes of the database's edition.
    void DoOnCreateFrame() override;
    void Translate() override;
    void SaveControlsToDataSet(DataSet &controls, qint64 dialogLinkNo) override;
    void ReadControlsFromDataSet(DataSet &controls) override;
    void FiltersToStrings(QStringList &lines) override;
    void SaveToBuffer(TManagerQueryBuffer &buffer) override;
    void LoadFromBuffer(TManagerQueryBuffer &buffer) override;

    /// The display name of the database's edition, in front of the group caption and the header.
    QString EditionName() const;

    QGroupBox *gbLumrSeg;
    QLabel *lbLumrSegNo;
    QComboBox *cbLumrSegNo;
    QLabel *lbLumrSegName;
    QComboBox *cbLumrSegName;
    QGroupBox *gbMarkAs;
    QLabel *lbMarkAsSegNum;
    QComboBox *cbMarkAsSegNum;
    QLabel *lbMarkAsSegName;
    QComboBox *cbMarkAsSegName;

protected:
    void ClearFrame() override;

private:
    void fillLists(const LookupList *numbers, const LookupList *names);
    void setGroupCaption();
    /// The name combo follows the number combo, or the other way.
    void syncPair(QComboBox *from, QComboBox *to);
    void pairChanged(QComboBox *from, QComboBox *to);
    void addPairLines(QStringList &lines, QGroupBox *group, QLabel *numberLabel, QComboBox *number, QLabel *nameLabel,
                      QComboBox *name) const;
};

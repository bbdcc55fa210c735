#pragma once

#include "features/query/ui/tfrbasefilter.h"

class QComboBox;
class QGroupBox;
class QLabel;

/**
 * The Segmentation tab of the level-2 profile filter: the partner segment a
 * client profile belongs to and the segment it is marketed as, each picked by
 * number or by name (the two combos of a pair follow each other by segment
 * number). CONTROL ids 9001 (own segment) and 9002 (market-as segment).
 */
class TfrProfFilterLumrSeg : public TfrBaseFilter
{
    Q_OBJECT

public:
    explicit TfrProfFilterLumrSeg(QWidget *parent = nullptr);

    void DoOnCreateFrame() override;
    void Translate() override;
    void SaveControlsToDataSet(DataSet &controls, qint64 dialogLinkNo) override;
    void ReadControlsFromDataSet(DataSet &controls) override;
    void FiltersToStrings(QStringList &lines) override;
    void SaveToBuffer(TManagerQueryBuffer &buffer) override;
    void LoadFromBuffer(TManagerQueryBuffer &buffer) override;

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
};

#pragma once

#include "features/query/ui/tfrbasefilter.h"

class THyperControler;
class TMoreFieldsBox;

/**
 * The More Fields tab of the level-2 profile filter: one row per profile
 * more-field category the login may read, each a value the profiles must
 * have. A row stays with its category number wherever it stands in the box.
 * CONTROL id 5001.
 */
class TfrProfFilterMoreFields : public TfrBaseFilter
{
    Q_OBJECT

public:
    explicit TfrProfFilterMoreFields(QWidget *parent = nullptr);

    void DoOnCreateFrame() override;
    void Translate() override;
    void SaveControlsToDataSet(DataSet &controls, qint64 dialogLinkNo) override;
    void ReadControlsFromDataSet(DataSet &controls) override;
    void FiltersToStrings(QStringList &lines) override;
    void SaveToBuffer(TManagerQueryBuffer &buffer) override;
    void LoadFromBuffer(TManagerQueryBuffer &buffer) override;

    TMoreFieldsBox *mfMoreFields;
    THyperControler *hcMoreFields;

protected:
    void ClearFrame() override;
};

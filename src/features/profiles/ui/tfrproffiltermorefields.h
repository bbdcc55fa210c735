#pragma once

#include "features/query/ui/tfrbasefilter.h"

class TMoreFieldsCats;
class THyperControler;
class TMoreFieldsBox;

/**
 * The More Fields tab of the level-2 profile filter: one row per profile
 * more-field category the login may read, each a value the profiles must
 * have. A value stays with its category number in the query and in saved
 * views ("MFMOREFIELDS.<category number - 1>", CONTROL id 5001), wherever
 * its row stands in the box, so a category the login cannot read shifts
 * nothing.
 */
class TfrProfFilterMoreFields : public TfrBaseFilter
{
    Q_OBJECT

public:
    explicit TfrProfFilterMoreFields(QWidget *parent = nullptr);

    /// Builds the rows from the cache's profile more-field categories.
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

private:
    void buildRows();
    static const TMoreFieldsCats *cats();
};

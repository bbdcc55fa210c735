#pragma once

#include "features/settings/client/ksglobalsettings.h"
#include "ui/tfmbaselookup.h"

class TdmTravelTypeClient;

/**
 * "Travel Types": the agency's travel types with their travel category
 * (blank when the stored number names none), renamed and moved between
 * categories in the "Travel Type" dialog. Types are neither added nor
 * deleted here. Changes stay in the cached travel type module until OK.
 */
class TfmTravelTypes : public TfmBaseLookup
{
    Q_OBJECT

public:
    TfmTravelTypes(TdmTravelTypeClient &types, bool syncCopy, QWidget *parent = nullptr);
    ~TfmTravelTypes() override;

protected:
    bool ReadOnlyInSyncCopy() override { return true; }
    void LoadData() override;
    void ApplyChanges() override;
    void AddRecord() override {}
    void ModifyRecord() override;
    void DeleteRecord() override {}
    void SetControlsEnabled(bool enabled) override;

private:
    /// Labels, hides and orders the module's fields for this grid.
    void arrangeColumns();

    TdmTravelTypeClient &m_types;
    NumberedTextList m_categories;
    bool m_gridBound = false;
};

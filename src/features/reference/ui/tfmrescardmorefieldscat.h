#pragma once

#include "features/reference/ui/categoryruledrops.h"
#include "ui/tfmbaselookup.h"

class TdmMoreFieldCatsClient;
class TdmRescardMandatoryClient;
class TdmRescardMoreFieldCatsClient;

/**
 * "Res Card More Fields Categories": the res card more-field categories of
 * the cached module, each with its link to a profile category (shown by the
 * profile category's name), its UDID number, format and length, added or
 * changed in the "Res Card More Fields Category" dialog. A new one is
 * numbered row count + 1. Categories are never deleted, only made inactive;
 * the res card rule an inactive category loses is dropped when the window
 * saves.
 */
class TfmRescardMoreFieldsCat : public TfmBaseLookup
{
    Q_OBJECT

public:
    struct Sources
    {
        TdmRescardMoreFieldCatsClient *categories = nullptr;
        TdmMoreFieldCatsClient *profileCategories = nullptr;
        TdmRescardMandatoryClient *rules = nullptr;
        bool syncCopy = false;
    };

    explicit TfmRescardMoreFieldsCat(const Sources &sources, QWidget *parent = nullptr);
    ~TfmRescardMoreFieldsCat() override;

protected:
    bool ReadOnlyInSyncCopy() override { return true; }
    void LoadData() override;
    void ApplyChanges() override;
    void CancelChanges() override { m_drops.Clear(); }
    void AddRecord() override;
    void ModifyRecord() override;
    void DeleteRecord() override {}

private:
    void setUpColumns();

    Sources m_sources;
    CategoryRuleDrops m_drops;
};

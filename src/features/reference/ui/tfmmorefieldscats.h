#pragma once

#include "features/reference/ui/categoryruledrops.h"
#include "ui/tfmbaselookup.h"

class TdmMoreFieldCatsClient;
class TdmProfileMandatoryClient;
class TdmRescardMandatoryClient;
class TdmRescardMoreFieldCatsClient;

/**
 * "Profile More Fields Categories": the profile more-field categories of the
 * cached module, each added or changed in the "More Fields Category"
 * dialog; a new one is numbered row count + 1. Categories are never
 * deleted, only made inactive. Making one inactive drops the profile
 * types' rules on it and may lead to the res card category linked to it;
 * both changes are saved with the window's other changes, and discarded with
 * them.
 */
class TfmMoreFieldsCats : public TfmBaseLookup
{
    Q_OBJECT

public:
    struct Sources
    {
        TdmMoreFieldCatsClient *categories = nullptr;
        TdmRescardMoreFieldCatsClient *resCardCategories = nullptr;
        TdmProfileMandatoryClient *profileRules = nullptr;
        TdmRescardMandatoryClient *resCardRules = nullptr;
        bool syncCopy = false;
    };

    explicit TfmMoreFieldsCats(const Sources &sources, QWidget *parent = nullptr);
    ~TfmMoreFieldsCats() override;

protected:
    bool ReadOnlyInSyncCopy() override { return true; }
    void LoadData() override;
    void ApplyChanges() override;
    void CancelChanges() override;
    void AddRecord() override;
    void ModifyRecord() override;
    void DeleteRecord() override {}

private:
    void setUpColumns();
    /// Shows the dialog; on OK writes it into the current row (`isNew`: a new row) and marks the change.
    void runDialog(bool isNew);
    int linkedResCardCategory(int catNo) const;
    int linkedResCardMaxLength(int catNo) const;
    void editResCardCategory(int resCardCatNo);

    Sources m_sources;
    CategoryRuleDrops m_drops;
};

#pragma once

#include "ui/tfmbaselookup.h"

class QPushButton;
class TdmMarketingCategoriesClient;
class TdmMarketingCodesClient;
class TdmProfileMandatoryClient;

/**
 * "Marketing Categories": the marketing categories of the cached module in
 * their order, each named in the category name dialog. A new category sorts
 * last; "Up" and "Down" swap a category's sort number with its neighbour's.
 * A category that still has codes cannot be deleted.
 */
class TfmMarketingCat : public TfmBaseLookup
{
    Q_OBJECT

public:
    struct Sources
    {
        TdmMarketingCategoriesClient *categories = nullptr;
        TdmMarketingCodesClient *codes = nullptr;
        /// The profile rules, which refer to categories: read again with the categories.
        TdmProfileMandatoryClient *profileRules = nullptr;
        bool syncCopy = false;
    };

    explicit TfmMarketingCat(const Sources &sources, QWidget *parent = nullptr);
    ~TfmMarketingCat() override;

    QPushButton *btnUp() const { return m_up; }
    QPushButton *btnDown() const { return m_down; }

protected:
    bool ReadOnlyInSyncCopy() override { return true; }
    void LoadData() override;
    void ApplyChanges() override;
    void AddRecord() override;
    void ModifyRecord() override;
    void DeleteRecord() override;
    void showEvent(QShowEvent *event) override;

private:
    void setUpColumns();
    void move(bool up);

    Sources m_sources;
    QPushButton *m_up = nullptr;
    QPushButton *m_down = nullptr;
};

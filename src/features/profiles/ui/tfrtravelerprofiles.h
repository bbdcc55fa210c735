#pragma once

#include "features/profiles/ui/tfrtravelerlistview.h"

/**
 * The Associated Profiles tab of the traveler window: every profile the
 * traveler belongs to. A profile of an agent the login may not see shows
 * "****" for its address and phone (the server sends none) and cannot be
 * opened; nor can the profile the window belongs to.
 */
class TfrTravelerProfiles : public TfrTravelerListView
{
    Q_OBJECT

public:
    explicit TfrTravelerProfiles(QWidget *parent = nullptr);

    DataSet *GetDataSet() override;
    void GetColumnsRegKey(QString &key) override;
    void GetFieldText(int columnIndex, QString &text) override;
    bool CanAdd() override { return false; }
    bool CanDelete() override { return false; }
    bool CanModify() override;
    bool DoModifyRecord() override;
    /// Whether the login may see the current row's profile.
    bool CanViewAssociatedProfile();

protected:
    void SetModifyCaption(bool readOnly) override;
};

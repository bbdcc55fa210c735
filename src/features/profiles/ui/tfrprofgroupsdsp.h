#pragma once

#include "features/profiles/ui/profiletabwidgets.h"
#include "features/profiles/ui/tfrprofilelistview.h"
#include "features/settings/client/tdmgroupsclient.h"

class QLabel;
class QPushButton;

/// The group type that fits a profile type letter; raises "ProfileType unknown ("X")" for another letter.
TGroupType GroupTypeOfProfileType(const QString &profileType);

/// The Groups tab: the profile's groups, edited through TfmGroupItem.
class TfrProfGroupsDSP : public TfrProfileListView
{
    Q_OBJECT

public:
    explicit TfrProfGroupsDSP(QWidget *parent = nullptr);

    QLabel *lblTitle = nullptr;
    QPushButton *btnAdd = nullptr;
    QPushButton *btnModify = nullptr;
    QPushButton *btnDelete = nullptr;

    DataSet *GetDataSet() override;
    void SetAddEnabled(bool value) override;
    void SetModifyEnabled(bool value) override;
    void SetDeleteEnabled(bool value) override;
    void SetModifyCaption(bool readOnly) override;
    bool DoAddRecord() override;
    bool DoModifyRecord() override;
    bool DoDeleteRecord() override;

private:
    bool editGroup(bool isNew);
};

#pragma once

#include "ui/listtabwidgets.h"
#include "features/profiles/ui/tfrprofilebuttonlistview.h"
#include "features/settings/client/tdmgroupsclient.h"

class QLabel;
class QPushButton;

/// The group type that fits a profile type letter; raises "ProfileType unknown ("X")" for another letter.
TGroupType GroupTypeOfProfileType(const QString &profileType);

/// The Groups tab: the profile's groups, edited through TfmGroupItem.
class TfrProfGroupsDSP : public TfrProfileButtonListView
{
    Q_OBJECT

public:
    explicit TfrProfGroupsDSP(QWidget *parent = nullptr);

    QLabel *lblTitle = nullptr;

    DataSet *GetDataSet() override;
    bool DoAddRecord() override;
    bool DoModifyRecord() override;
    bool DoDeleteRecord() override;

private:
    bool editGroup(bool isNew);
};

#pragma once

#include "ui/listtabwidgets.h"
#include "features/profiles/ui/tfrprofilelistview.h"
#include "client/groupnames.h"

class QLabel;
class QPushButton;

/// The kind of group that fits a profile type letter; raises "ProfileType unknown ("X")" for another letter.
GroupNames::Kind GroupKindOfProfileType(const QString &profileType);

/// The Groups tab: the profile's groups, edited through TfmGroupItem.
class TfrProfGroupsDSP : public TfrProfileListView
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

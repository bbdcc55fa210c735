#pragma once

#include "features/profiles/ui/tfrtravelerlistview.h"

/// The PNR Entries tab of the traveler window: the traveler's GDS entries, edited in the PNR entry dialog.
class TfrTravelerPNRs : public TfrTravelerListView
{
    Q_OBJECT

public:
    explicit TfrTravelerPNRs(QWidget *parent = nullptr);

    DataSet *GetDataSet() override;
    void GetColumnsRegKey(QString &key) override;
    void GetFieldText(int columnIndex, QString &text) override;
    bool DoAddRecord() override;
    bool DoModifyRecord() override;
    bool DoDeleteRecord() override;
};

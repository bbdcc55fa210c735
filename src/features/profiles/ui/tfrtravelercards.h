#pragma once

#include "features/profiles/ui/tfrtravelerlistview.h"

/**
 * The Cards tab of the traveler window: the traveler's cards by type, a
 * credit card number always masked, edited in the card dialog. Each change
 * re-evaluates the window's expired-document indicator.
 */
class TfrTravelerCards : public TfrTravelerListView
{
    Q_OBJECT

public:
    explicit TfrTravelerCards(QWidget *parent = nullptr);

    DataSet *GetDataSet() override;
    void GetColumnsRegKey(QString &key) override;
    void SetupColumns() override;
    void AfterLoadColumns() override;
    void GetFilterText(QString &text) override;
    void GetFieldText(int columnIndex, QString &text) override;
    bool DoAddRecord() override;
    bool DoModifyRecord() override;
    bool DoDeleteRecord() override;

private:
    bool editCard(bool isNew);
};

#pragma once

#include "features/profiles/ui/tfrtravelerlistview.h"

class QAction;

/**
 * The Communications tab of the traveler window: the traveler's phone, FAX,
 * e-mail, web and social media entries by type, added, edited, deleted and
 * ordered through the communication dialog. Each change refreshes the
 * window's header and tells it that its duplicate search has new criteria.
 */
class TfrTravelerCommunications : public TfrTravelerListView
{
    Q_OBJECT

public:
    explicit TfrTravelerCommunications(QWidget *parent = nullptr);

    QAction *miCommDiv = nullptr;
    QAction *miCopyCommValue = nullptr;

    DataSet *GetDataSet() override;
    void GetColumnsRegKey(QString &key) override;
    void AfterLoadColumns() override;
    void GetFilterText(QString &text) override;
    void GetFieldText(int columnIndex, QString &text) override;
    bool DoAddRecord() override;
    bool DoModifyRecord() override;
    bool DoDeleteRecord() override;
    bool DoMoveRecord(bool up) override;

    /// Prepares the popup: the copy item with the selected row's type.
    void pmListViewPopup();
    void miCopyCommValueClick();

private:
    bool editRow(bool isNew);
    void afterChange();
};

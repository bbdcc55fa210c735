#pragma once

#include "features/rescards/ui/edithistorytexts.h"
#include "features/rescards/ui/tfrrescardlistview.h"


#include <memory>

class QPushButton;
class TdmChangeLogClient;

/**
 * The res card window's Edit History tab: the change-log rows of the res
 * card (read-only, newest first until the user sorts), with the deposit field
 * names, readable old and new values and "Passenger" shown as "Traveler".
 * "Print Edit History" asks for the page layout and hands the list to the
 * current-view report; it stays disabled until a report window is registered
 * (CurrentViewReportOpener).
 */
class TfrResEditHistory : public TfrRescardListView
{
    Q_OBJECT

public:
    explicit TfrResEditHistory(QWidget *parent = nullptr);
    ~TfrResEditHistory() override;

    QPushButton *btnPrintHistory = nullptr;

    using TfrRescardListView::DoOnCreateFrame;
    void DoOnCreateFrame(QWidget *sender) override;
    void DoOnDestroyFrame() override;
    DataSet *GetDataSet() override;
    void GetColumnsRegKey(QString &key) override;
    void GetDefaultSortField(QString &fieldName) override;
    void GetFieldText(int columnIndex, QString &text) override;
    bool CanAdd() override { return false; }
    bool CanModify() override { return false; }
    bool CanDelete() override { return false; }

    /// Reads the res card's entries again.
    void Refresh();
    void btnPrintHistoryClick();

private:
    TdmChangeLogClient *changeLog();

    std::unique_ptr<TdmChangeLogClient> m_changeLog;
    EditHistoryTexts m_texts;
};

#pragma once

#include "features/rescards/ui/edithistorytexts.h"
#include "features/rescards/ui/tfrreservationlistview.h"


#include <memory>

class QPushButton;
class TdmChangeLogClient;

/**
 * The reservation window's Edit History tab: the change-log rows of the
 * reservation (read-only), with field names, values and descriptions made
 * readable. "Print Edit History" asks for the page layout and hands the list
 * to the current-view report; it stays disabled until a report window is
 * registered (CurrentViewReportOpener).
 */
class TfrResvtnEditHistory : public TfrReservationListView
{
    Q_OBJECT

public:
    explicit TfrResvtnEditHistory(QWidget *parent = nullptr);
    ~TfrResvtnEditHistory() override;

    QPushButton *btnPrintHistory = nullptr;

    using TfrReservationListView::DoOnCreateFrame;
    void DoOnCreateFrame(QWidget *sender) override;
    void DoOnDestroyFrame() override;
    DataSet *GetDataSet() override;
    void GetColumnsRegKey(QString &key) override;
    void GetDefaultSortField(QString &fieldName) override;
    void GetFieldText(int columnIndex, QString &text) override;
    bool CanAdd() override { return false; }
    bool CanModify() override { return false; }
    bool CanDelete() override { return false; }

    void btnPrintHistoryClick() { PrintEditHistory(); }
    /// Asks orientation and width, then previews the list as the current-view report.
    void PrintEditHistory();

private:
    TdmChangeLogClient *changeLog();

    std::unique_ptr<TdmChangeLogClient> m_changeLog;
    EditHistoryTexts m_texts;
};

#pragma once

#include "features/rescards/ui/tfrrescardlistview.h"

#include <QHash>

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
    /// An agent's or vendor's name, read once per frame: cells are painted again and again.
    QString profileName(qint64 profileNo);

    std::unique_ptr<TdmChangeLogClient> m_changeLog;
    QHash<qint64, QString> m_profileNames;
};

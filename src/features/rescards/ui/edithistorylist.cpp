/*
 * Turns a general list frame into an edit history and fills it from the change log. LayOut() is
 * meant to run once per frame, since a second call would add the button and the columns again;
 * Show() can then be called for one record after another.
 */
#include "features/rescards/ui/edithistorylist.h"

#include "features/reference/client/tdmchangelogclient.h"
#include "ui/cdslistview.h"
#include "ui/tfrlistview.h"

#include <QAction>
#include <QCoreApplication>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace EditHistoryList {

QPushButton *LayOut(TfrListView &frame)
{
    // Owned by the panel. The click is not connected here, so that is left to the caller, who gets
    // the button back.
    auto *print = new QPushButton(QCoreApplication::translate("EditHistoryList", "Print Edit History"),
                                  frame.pnlListViewRight);
    print->setObjectName(QStringLiteral("btnPrintHistory"));
    // Otherwise Enter could press the button when the frame sits in a dialog.
    print->setAutoDefault(false);
    static_cast<QVBoxLayout *>(frame.pnlListViewRight->layout())->insertWidget(0, print);
    frame.btnUp->hide();
    frame.btnDown->hide();
    frame.pnlListViewRight->show();
    for (QAction *item : {frame.miAdd, frame.miModify, frame.miDelete})
        item->setVisible(false);

    // The captions are only marked for translation here; the loop below translates them.
    const struct
    {
        const char *caption;
        const char *field;
        int width;
    } columns[] = {
        {QT_TRANSLATE_NOOP("EditHistoryList", "User ID"), "USERID", 124},
        {QT_TRANSLATE_NOOP("EditHistoryList", "Date/Time"), "TIME_STAMP", 208},
        {QT_TRANSLATE_NOOP("EditHistoryList", "Field Name"), "FIELDNAME", 124},
        {QT_TRANSLATE_NOOP("EditHistoryList", "Action"), "LOGACTION", 124},
        {QT_TRANSLATE_NOOP("EditHistoryList", "Old Value"), "OLDVALUE", 124},
        {QT_TRANSLATE_NOOP("EditHistoryList", "New Value"), "NEWVALUE", 124},
        {QT_TRANSLATE_NOOP("EditHistoryList", "Description"), "DESCRIPTION", 184},
    };
    for (const auto &column : columns)
        frame.listview->DefinedColumns()
            .Add(QCoreApplication::translate("EditHistoryList", column.caption), QLatin1String(column.field))
            .Width = column.width;
    return print;
}

void Show(TfrListView &frame, TdmChangeLogClient *log, const QString &table, qint64 recNo)
{
    if (!log)
        return;
    // The query runs before the list loads, and sorting comes last because it needs the loaded
    // rows.
    log->RunChangeLogQuery(recNo, table);
    frame.listview->SetDataset(&log->GetMainQueryDataset());
    frame.LoadFrameFromData();
    frame.ApplyDefaultSort();
}

} // namespace EditHistoryList

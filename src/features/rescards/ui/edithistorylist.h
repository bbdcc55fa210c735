#pragma once

#include <QString>

class QPushButton;
class TdmChangeLogClient;
class TfrListView;

/// The list of the Edit History tabs of the res card and of the reservation.
namespace EditHistoryList {

/**
 * Lays `frame` out as an edit history: "Print Edit History" first on the
 * right, no move buttons nor entry commands, the change log's columns.
 * Answers the print button.
 */
QPushButton *LayOut(TfrListView &frame);

/// Reads the change log of record `recNo` of `table` and shows it in `frame`'s list; nothing without `log`.
void Show(TfrListView &frame, TdmChangeLogClient *log, const QString &table, qint64 recNo);

} // namespace EditHistoryList

#pragma once

class QWidget;
class TKSCache;
struct BatchWindowSources;

/// The lists and defaults of the batch reminder windows, as the session of `cache` has them.
BatchWindowSources BatchWindowSourcesFromCache(TKSCache &cache);
/// Opens "Batch Reminder List" modally over `parent` on the agency's batches (the main menu's
/// "&Batch Reminder Settings").
void ShowBatchReminderList(QWidget *parent, TKSCache &cache);

#pragma once

/// Registers how a manager's export writes the activity's type, date, alarm, priority and private columns.
void RegisterActivityExportTexts();

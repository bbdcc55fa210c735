#pragma once

#include <QString>

class ActiveManagerWindow;
class TfmBaseProfileRep;
class TfmProfListDialog;
class TfrQueryManager;

/**
 * The steps every profile report of the Reports menu takes: the profile
 * manager's frame, the "Profile Report" dialog over its results, and the
 * chosen records, the filter and the login handed to the report.
 */
namespace ProfileReportLaunch {

/// The profile manager's frame of the manager window; null when it has none.
TfrQueryManager *ProfileManagerFrame(ActiveManagerWindow &manager);
/// Shows `dialog` for the report `title` over the frame's results; true when the user chose OK.
bool AskRecords(TfmProfListDialog &dialog, TfrQueryManager &frame, const QString &title);
/// AskRecords over the profile manager's frame of `manager`; that frame once the user chose OK, else null.
TfrQueryManager *AskManagerRecords(TfmProfListDialog &dialog, ActiveManagerWindow &manager, const QString &title);
/// Hands the frame's results (all or the selected rows, as chosen in `dialog`) and `title` to `report`.
void HandRecords(TfmBaseProfileRep &report, TfrQueryManager &frame, const TfmProfListDialog &dialog,
                 const QString &title, const QString &loginName);

} // namespace ProfileReportLaunch

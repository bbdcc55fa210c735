#pragma once

#include "features/reports/ui/tfmfileexport.h"

#include <functional>

/**
 * The main window's File -> Export ("Export1") over the profile, activity or
 * res card manager in front: the login's right to the item, then the "File
 * Export" dialog over that manager's results, its Run re-querying them.
 */
namespace FileExportWindow {

/// What the dialog takes of the login and the agency.
struct Context
{
    std::function<bool(const QString &item)> mayRun;
    std::function<TfmFileExport::Sources()> sources;
};

/// The login's right and the agency's lists, as the program's cache holds them.
Context ContextOfCache();
void Register(const Context &context);
void Unregister();

} // namespace FileExportWindow

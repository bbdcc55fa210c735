#pragma once

#include "features/reports/ui/tfmsubmitfilewizard.h"

#include <functional>

/**
 * The main window's Merge To -> File Handoff ("SubmitFile1") over the profile
 * manager in front: the login's right to the item, then the "File Handoff"
 * wizard over that manager's result grid, shown modally.
 */
namespace SubmitFileWindow {

/// What the wizard takes of the login and the agency.
struct Context
{
    std::function<bool(const QString &item)> mayRun;
    std::function<TfmSubmitFileWizard::Sources()> sources;
};

/// The login's right and the agency's lists, as the program's cache holds them.
Context ContextOfCache();
void Register(const Context &context);
void Unregister();

} // namespace SubmitFileWindow

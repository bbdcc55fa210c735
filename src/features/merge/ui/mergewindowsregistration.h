#pragma once

/// Registers the windows and menu commands of mail merge, merge fields and e-mail with the main window.
void RegisterMergeWindows();

#pragma once

/// Installs the merge-to-e-mail window as the e-mail command of the managers, the profile and the res card windows.
void InstallMergeEmailOpeners();
/// Takes the commands away again.
void UninstallMergeEmailOpeners();

#pragma once

#include "features/merge/ui/tfmmergeemail.h"

/// Installs the merge-to-e-mail window as the e-mail command of the managers, the profile and the res card windows.
void InstallMergeEmailOpeners();
/// Takes the commands away again.
void UninstallMergeEmailOpeners();
/// What the merge-to-e-mail window takes of the login the program's cache holds.
TfmMergeEmail::Sources MergeEmailSourcesOfLogin();

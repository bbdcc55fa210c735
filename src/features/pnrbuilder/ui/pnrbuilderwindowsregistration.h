#pragma once

/// The Merge to PNR dialog as the target of the managers' Merge To > PNR and the profile window's PNR button.
void RegisterPNRBuilderWindows();

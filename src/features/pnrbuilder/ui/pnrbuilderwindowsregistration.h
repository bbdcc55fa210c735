#pragma once

/// The Merge to PNR dialog as the target of the managers' Merge to PNR command.
void RegisterPNRBuilderWindows();

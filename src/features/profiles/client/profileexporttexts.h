#pragma once

/// Registers how a manager's export writes the profile's type and primary agent columns.
void RegisterProfileExportTexts();

#pragma once

/// Registers how a manager's export writes the res card's status, addresses and creating agent.
void RegisterRescardExportTexts();

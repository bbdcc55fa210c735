#pragma once

/// Gives the profile manager's result lists the texts of partial dates
/// (special dates, travelers' birth dates and ages).
void RegisterProfileManagerDateTexts();

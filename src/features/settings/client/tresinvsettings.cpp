/*
 * Resets every option by assigning a new object, then sets the print defaults.
 */
#include "features/settings/client/tresinvsettings.h"

void TResInvSettings::Reset()
{
    *this = TResInvSettings();
    Language = 1;
    PreviewBeforePrint = true;
    IncludeSPGraphics = true;
    PrintAllRes = true;
    PrintSFLineItem = true;
}

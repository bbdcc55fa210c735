#include "features/templates/ui/templateswindowsregistration.h"

#include "features/templates/ui/sectiondesignerpanes.h"
#include "features/templates/ui/sectionviewerpanes.h"
#include "features/templates/ui/sections/designedpagesection.h"

void RegisterTemplatesWindows()
{
    // Screens of other features that keep designs hold the designer through SectionDesignerPanes.
    InstallSectionDesignerPanes();
    // and show designs read-only through SectionViewerPanes.
    InstallSectionViewerPanes();
    // Documents and reports print their designed headers and footers through PageSectionMaker.
    InstallDesignedPageSections();
}

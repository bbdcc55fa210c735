#include "features/templates/ui/templateswindowsregistration.h"

#include "features/templates/ui/sectiondesignerpanes.h"

void RegisterTemplatesWindows()
{
    // Screens of other features that keep designs hold the designer through SectionDesignerPanes.
    InstallSectionDesignerPanes();
}

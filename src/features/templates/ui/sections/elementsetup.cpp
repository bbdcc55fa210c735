#include "features/templates/ui/sections/elementsetup.h"

#include "features/templates/client/sections/tsdrtftext.h"
#include "features/templates/client/sections/tsdtext.h"
#include "features/templates/ui/sections/placementsetup.h"
#include "features/templates/ui/sections/tfmrtfdesigner.h"
#include "features/templates/ui/sections/tfmtextdesigner.h"

bool ShowElementSetup(TSDElement &element, TSectionDesigner *designer, bool readOnly, QWidget *parent)
{
    switch (element.kind()) {
    case ctText:
    case ctTextExt:
        return ShowTextSetup(static_cast<TSDText &>(element), designer, readOnly, parent);
    case ctRtfText:
        return ShowRtfSetup(static_cast<TSDRtfText &>(element), designer, readOnly, parent);
    default:
        return ShowPlacementSetup(element, designer, readOnly, parent);
    }
}

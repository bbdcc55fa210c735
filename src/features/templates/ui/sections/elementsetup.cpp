/*
 * Opens the set-up dialog that fits an element's kind and passes on that dialog's answer. It keeps
 * no state: the choice rests on kind() alone, and a kind without a case of its own gets the plain
 * placement dialog.
 */
#include "features/templates/ui/sections/elementsetup.h"

#include "features/templates/client/sections/tsdgrid.h"
#include "features/templates/client/sections/tsdimage.h"
#include "features/templates/client/sections/tsdlistview.h"
#include "features/templates/client/sections/tsdprogressbar.h"
#include "features/templates/client/sections/tsdrtftext.h"
#include "features/templates/client/sections/tsdshape.h"
#include "features/templates/client/sections/tsdtext.h"
#include "features/templates/ui/sections/placementsetup.h"
#include "features/templates/ui/sections/tfmbmpdesigner.h"
#include "features/templates/ui/sections/tfmgriddesigner.h"
#include "features/templates/ui/sections/tfmlistviewdesigner.h"
#include "features/templates/ui/sections/tfmprogressdesigner.h"
#include "features/templates/ui/sections/tfmrtfdesigner.h"
#include "features/templates/ui/sections/tfmshapedesigner.h"
#include "features/templates/ui/sections/tfmtextdesigner.h"
#include "features/templates/ui/sections/tsectiondesigner.h"

// Each cast relies on kind() matching the object's real class, so a new kind with its own dialog
// needs a case that casts to its own class. Without one it reaches the last line, where just the
// placement can be edited.
bool ShowElementSetup(TSDElement &element, TSectionDesigner *designer, bool readOnly, QWidget *parent)
{
    // The designer may be null, which counts as grid names that are not read-only.
    const bool gridNamesReadOnly = designer && designer->GridNamesReadOnly;
    switch (element.kind()) {
    case ctText:
    case ctTextExt:
        return ShowTextSetup(static_cast<TSDText &>(element), designer, readOnly, parent);
    case ctRtfText:
        return ShowRtfSetup(static_cast<TSDRtfText &>(element), designer, readOnly, parent);
    case ctGraphic:
        // The false says that the picture was already there; AddPicture in the designer pane
        // passes true for a new one.
        return ShowImageSetup(static_cast<TSDImage &>(element), designer, readOnly, false, parent);
    case ctShape:
        return ShowShapeSetup(static_cast<TSDShape &>(element), designer, readOnly, parent);
    case ctGrid:
        return ShowGridSetup(static_cast<TSDGrid &>(element), designer, readOnly, gridNamesReadOnly, parent);
    case ctListView:
        return ShowListViewSetup(static_cast<TSDListView &>(element), designer, readOnly, gridNamesReadOnly, parent);
    case ctProgressBar:
        return ShowProgressSetup(static_cast<TSDProgressBar &>(element), designer, parent);
    }
    return ShowPlacementSetup(element, designer, readOnly, parent);
}

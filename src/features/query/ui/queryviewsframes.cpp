/*
 * Gives the views frames of the four managers their dialog ids, title colours, default view,
 * delete prompt and lock on global views. The frames share the helpers at the top: dialogIdOf maps
 * a tab level to an id, and applyTitleColors paints the title once the base class has run its own
 * InitControls. Default view and lock are read from the current login at each call, with a
 * fallback when there is none.
 */
#include "features/query/ui/queryviewsframes.h"

#include "client/loginrights.h"

#include <QCoreApplication>
#include <QGraphicsDropShadowEffect>
#include <QLabel>

namespace {

// Looks texts up under the base class's name, so the prompts of all four frames share one
// translation context.
QString framesTr(const char *text)
{
    return QCoreApplication::translate("TfrQueryViews", text);
}

/// A stored colour in the $00BBGGRR form.
QColor viewsTitleBgr(unsigned value)
{
    // The lowest byte is red: 0x0090392A gives red 0x2A, green 0x39 and blue 0x90, which
    // QColor::name() writes as #2a3990. Reading it as RRGGBB would swap red and blue.
    return QColor(int(value & 0xFF), int((value >> 8) & 0xFF), int((value >> 16) & 0xFF));
}

/// The title gradient and the caption's shadow of a views frame.
void applyTitleColors(TfrViews &frame, const ViewsTitleColors &colors)
{
    // The selector matches by object name, so the gradient shows only while the widget is named
    // bgViews.
    frame.bgViews()->setStyleSheet(
        QStringLiteral("#bgViews { background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 %1, stop:1 %2); }")
            .arg(colors.gradientStart.name(), colors.gradientEnd.name()));
    // The cast gives null when the caption has no effect or one of another kind; the shadow colour
    // is then left out.
    if (auto *shadow = qobject_cast<QGraphicsDropShadowEffect *>(frame.lblViews()->graphicsEffect()))
        shadow->setColor(colors.shadow);
}

/// The dialog ids of the three levels from the first one (1, 1001, 2001, 4001).
int dialogIdOf(TTabLevel level, int first, const std::function<int(TTabLevel)> &inherited)
{
    // With first = 1001 the levels give 1001, 1002 and 1003. Any other level is passed to the
    // inherited function.
    switch (level) {
    case ptLevel1: return first;
    case ptLevel2: return first + 1;
    case ptLevel3: return first + 2;
    default: return inherited(level);
    }
}

} // namespace

// --- profiles ----------------------------------------------------------------------------------

int TfrProfileViews::GetDialogID(TTabLevel tabLevel)
{
    // The call names the base class and so bypasses virtual dispatch; an unqualified call would
    // come back here and recurse without end for a level that dialogIdOf does not handle.
    return dialogIdOf(tabLevel, 1, [this](TTabLevel level) { return TfrQueryViews::GetDialogID(level); });
}

ViewsTitleColors TfrProfileViews::TitleColors()
{
    return {viewsTitleBgr(0x0090392A), viewsTitleBgr(0x00F4CDBD), viewsTitleBgr(0x0090392A)};
}

void TfrProfileViews::InitControls()
{
    // The base class goes first, because applyTitleColors uses bgViews() and lblViews() without a
    // null check.
    TfrQueryViews::InitControls();
    applyTitleColors(*this, TitleColors());
}

qint64 TfrProfileViews::GetDefaultViewNo() const
{
    // Without a login the answer is -1 in place of a view number.
    return Login() ? Login()->DefProfQuery() : -1;
}

QString TfrProfileViews::GetDeleteViewPrompt() const
{
    return framesTr("Delete selected profile view?");
}

bool TfrProfileViews::GlobalViewsLocked() const
{
    // Without a login global views count as not locked.
    return Login() && Login()->DisableGlobProfManFolders();
}

// --- activities --------------------------------------------------------------------------------

int TfrActivityViews::GetDialogID(TTabLevel tabLevel)
{
    return dialogIdOf(tabLevel, 1001, [this](TTabLevel level) { return TfrQueryViews::GetDialogID(level); });
}

ViewsTitleColors TfrActivityViews::TitleColors()
{
    // The shadow has a colour of its own here, while the profile and res card frames repeat the
    // gradient's start.
    return {viewsTitleBgr(0x0000BFDD), viewsTitleBgr(0x0064ECFF), viewsTitleBgr(0x00009191)};
}

void TfrActivityViews::InitControls()
{
    TfrQueryViews::InitControls();
    applyTitleColors(*this, TitleColors());
}

qint64 TfrActivityViews::GetDefaultViewNo() const
{
    return Login() ? Login()->DefActQuery() : -1;
}

QString TfrActivityViews::GetDeleteViewPrompt() const
{
    return framesTr("Delete selected activity view?");
}

bool TfrActivityViews::GlobalViewsLocked() const
{
    return Login() && Login()->DisableGlobActManFolders();
}

// --- res cards ---------------------------------------------------------------------------------

int TfrResCardViews::GetDialogID(TTabLevel tabLevel)
{
    return dialogIdOf(tabLevel, 2001, [this](TTabLevel level) { return TfrQueryViews::GetDialogID(level); });
}

ViewsTitleColors TfrResCardViews::TitleColors()
{
    return {viewsTitleBgr(0x00326317), viewsTitleBgr(0x00B1C4A8), viewsTitleBgr(0x00326317)};
}

void TfrResCardViews::InitControls()
{
    TfrQueryViews::InitControls();
    applyTitleColors(*this, TitleColors());
}

qint64 TfrResCardViews::GetDefaultViewNo() const
{
    return Login() ? Login()->DefResCardQuery() : -1;
}

QString TfrResCardViews::GetDeleteViewPrompt() const
{
    return framesTr("Delete selected Res Card view?");
}

bool TfrResCardViews::GlobalViewsLocked() const
{
    return Login() && Login()->DisableGlobResManFolders();
}

// --- inventory ---------------------------------------------------------------------------------

int TfrInventoryViews::GetDialogID(TTabLevel tabLevel)
{
    return dialogIdOf(tabLevel, 4001, [this](TTabLevel level) { return TfrQueryViews::GetDialogID(level); });
}

ViewsTitleColors TfrInventoryViews::TitleColors()
{
    return {viewsTitleBgr(0x00507CA9), viewsTitleBgr(0x00BAC8D8), viewsTitleBgr(0x0042678C)};
}

void TfrInventoryViews::InitControls()
{
    TfrQueryViews::InitControls();
    applyTitleColors(*this, TitleColors());
}

qint64 TfrInventoryViews::GetDefaultViewNo() const
{
    return Login() ? Login()->DefInvenQuery() : -1;
}

QString TfrInventoryViews::GetDeleteViewPrompt() const
{
    return framesTr("Delete selected Inventory view?");
}

bool TfrInventoryViews::GlobalViewsLocked() const
{
    return Login() && Login()->DisableGlobInvenManFolders();
}

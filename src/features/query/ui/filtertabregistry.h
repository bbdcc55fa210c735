#pragma once

#include <QString>

#include <functional>

class TfrBaseFilter;

/**
 * The filter tabs of the record kinds the managers search, each registered by name by the feature that owns
 * its criteria (from that feature's windows registration), so that a query dialog of another record kind can
 * show it without linking the owner's windows: the profile search shows the res card and activity tabs, the
 * res card and activity searches show the profile's general information.
 */
namespace FilterTabRegistry {

/// Makes a new, parentless frame of one tab; the dialog adds it to its tab sheet.
using FrameMaker = std::function<TfrBaseFilter *()>;

/// The two forms of one tab: the level-2 dialog's frame and the level-3 (advanced) dialog's frame.
struct FilterTab
{
    FrameMaker level2;
    FrameMaker level3;
};

/// The names the owners register their tabs under.
inline const QString ProfileGeneralInfo = QStringLiteral("ProfileGeneralInfo");
inline const QString ResCard = QStringLiteral("ResCard");
inline const QString Activity = QStringLiteral("Activity");

/// Registers (or replaces) the tab `name`; empty makers remove it.
void Register(const QString &name, FilterTab tab);
void Unregister(const QString &name);

/// Whether a frame of the tab `name` can be made at that level.
bool HasLevel2(const QString &name);
bool HasLevel3(const QString &name);

/// A new frame of the tab `name`; throws when no feature registered that tab.
TfrBaseFilter *NewLevel2(const QString &name);
TfrBaseFilter *NewLevel3(const QString &name);

/// The maker of the tab `name` at that level, to hand to a dialog's tab list; throws when none is registered.
FrameMaker Level2Maker(const QString &name);
FrameMaker Level3Maker(const QString &name);

} // namespace FilterTabRegistry

#pragma once

#include "features/query/model/managertypes.h"

#include <QString>

/**
 * The captions the managers share: profile type names and codes, and each
 * manager's title, plural and item name. The profile type names and the
 * profile and activity titles are the shared translated captions
 * (SharedCaptions); the others are fixed texts.
 */
namespace ManagerView {

/// "I" or "L" Leisure, "C" Corporate, "V" Vendor, "S" Service Provider, "A" Agent, "O" Other (any case);
/// empty for anything else.
QString ProfileTypeCaption(const QString &code);
/// The reverse of ProfileTypeCaption, without regard to case ("I" for Leisure); empty for anything else.
QString ProfileTypeCode(const QString &caption);

QString ManagerCaption(TManager manager);
QString ManagerPluralCaption(TManager manager);
QString ManagerItemCaption(TManager manager);

} // namespace ManagerView

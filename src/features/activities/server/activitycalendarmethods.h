/*
 * Describes the remote call RaiseICalSequence, which takes an activity number and returns an int,
 * and puts it into the set that the server registration hands to its registry.
 */
#pragma once

#include "features/activities/server/tdmserveractivitycalendar.h"
#include "remote/remotemethod.h"

/// The served methods of the activity's calendar state.
namespace ActivityCalendarMethods {

// Equal to the name under which RegisterActivitiesServer adds the module; change both together.
inline constexpr const char *Class = "TdmServerActivityCalendar";
using M = TdmServerActivityCalendar;

inline constexpr RemoteMethod<M, int(qint64), &M::RaiseICalSequence> RaiseICalSequence{
    .className = Class,
    .name = "RaiseICalSequence",
    .args = {"ActivityNo"},
    .repeat = RemoteRepeat::Never,
    .writes = true};

inline constexpr RemoteMethodSet All{RaiseICalSequence};
inline const RemoteMethodDeclarations Declared{All};

} // namespace ActivityCalendarMethods

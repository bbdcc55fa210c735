/*
 * Describes the served calls of the res card module as compile-time constants, each binding a
 * member function of TdmServerRescard to its signature, remote name and argument names. The
 * constants are gathered in one set, which the server registration hands to the registry.
 */
#pragma once

#include "features/rescards/server/tdmserverrescard.h"
#include "remote/remotemethod.h"

/// The served methods of the res card module besides its provider: the res card services.
namespace RescardMethods {

// Has to stay equal to the name under which the module is added to the server registry.
inline constexpr const char *Class = "TdmServerRescard";
using M = TdmServerRescard;

// Calls that write are marked so and are never to be repeated; the plain reads keep the defaults.
inline constexpr RemoteMethod<M, void(qint64), &M::DeleteRescard> DeleteRescard{
    .className = Class, .name = "DeleteRescard", .args = {"RescardNo"}, .repeat = RemoteRepeat::Never, .writes = true};
inline constexpr RemoteMethod<M, void(qint64), &M::DoDummyRescardUpdate> DoDummyRescardUpdate{
    .className = Class,
    .name = "DoDummyRescardUpdate",
    .args = {"RescardNo"},
    .repeat = RemoteRepeat::Never,
    .writes = true};
inline constexpr RemoteMethod<M, qint64(qint64), &M::GetRescardLinkNoFromReservation>
    GetRescardLinkNoFromReservation{
        .className = Class, .name = "GetRescardLinkNoFromReservation", .args = {"ReservationNo"}};
inline constexpr RemoteMethod<M, bool(qint64), &M::IsReservationInvoiced> IsReservationInvoiced{
    .className = Class, .name = "IsReservationInvoiced", .args = {"ReservationNo"}};

inline constexpr RemoteMethod<M, qint64(), &M::CountDepartedRescards> CountDepartedRescards{
    .className = Class, .name = "CountDepartedRescards"};
inline constexpr RemoteMethod<M, qint64(), &M::UpdateDepartedRescards> UpdateDepartedRescards{
    .className = Class, .name = "UpdateDepartedRescards", .repeat = RemoteRepeat::Never, .writes = true};

// Although it returns a text, this call is declared as writing and not repeatable, unlike the
// other lookups.
inline constexpr RemoteMethod<M, QString(qint64, qint64), &M::ViewDepositCardNumber> ViewDepositCardNumber{
    .className = Class, .name = "ViewDepositCardNumber", .args = {"ReservationNo", "CardNo"},
    .repeat = RemoteRepeat::Never,
    .writes = true};

// A method left out of this set is not offered, since registration passes just this set.
inline constexpr RemoteMethodSet All{DeleteRescard,         DoDummyRescardUpdate,   GetRescardLinkNoFromReservation,
                                     IsReservationInvoiced, CountDepartedRescards,  UpdateDepartedRescards,
                                     ViewDepositCardNumber};
inline const RemoteMethodDeclarations Declared{All};

} // namespace RescardMethods

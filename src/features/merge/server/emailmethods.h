/*
 * Describes the mail methods of TdmServerEmail as compile-time constants, tying each name and its
 * argument names to a member function, and gathers them in one set that RegisterMergeServer hands
 * to the registry.
 */
#pragma once

#include "features/merge/server/tdmserveremail.h"
#include "remote/remotemethod.h"

/// The served methods of the SMTP transport.
namespace EmailMethods {

inline constexpr const char *Class = "TdmServerEmail";
using M = TdmServerEmail;

// Connect, Send and Disconnect are marked as never repeated, since a repeated Send could deliver
// the same message twice. Test keeps the default.
inline constexpr RemoteMethod<M, QString(const QString &), &M::Connect> Connect{
    .className = Class, .name = "Connect", .args = {"Settings"}, .repeat = RemoteRepeat::Never};
inline constexpr RemoteMethod<M, QString(const QString &), &M::Send> Send{
    .className = Class, .name = "Send", .args = {"Message"}, .repeat = RemoteRepeat::Never};
inline constexpr RemoteMethod<M, QString(), &M::Disconnect> Disconnect{
    .className = Class, .name = "Disconnect", .repeat = RemoteRepeat::Never};
inline constexpr RemoteMethod<M, QString(const QString &), &M::Test> Test{
    .className = Class, .name = "Test", .args = {"Settings"}};

inline constexpr RemoteMethodSet All{Connect, Send, Disconnect, Test};
inline const RemoteMethodDeclarations Declared{All};

} // namespace EmailMethods

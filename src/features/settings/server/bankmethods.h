#pragma once

#include "features/settings/server/tdmserverbank.h"
#include "remote/remotemethod.h"

/// The served methods of the bank module.
namespace BankMethods {

inline constexpr const char *Class = "TdmServerBank";

inline constexpr RemoteMethod<TdmServerBank, qint64(), &TdmServerBank::FirstAvailBankNo> FirstAvailBankNo{
    .className = Class, .name = "FirstAvailBankNo"};
inline constexpr RemoteMethod<TdmServerBank, qint64(qint64), &TdmServerBank::GetNewCheckNo> GetNewCheckNo{
    .className = Class, .name = "GetNewCheckNo", .args = {"bankNo"}};
// Writing the same number twice does no harm, so a lost connection may repeat it.
inline constexpr RemoteMethod<TdmServerBank, void(qint64, qint64), &TdmServerBank::UpdateCheckNo> UpdateCheckNo{
    .className = Class, .name = "UpdateCheckNo", .args = {"bankNo", "checkNo"}, .writes = true};

inline constexpr RemoteMethodSet All{FirstAvailBankNo, GetNewCheckNo, UpdateCheckNo};
inline const RemoteMethodDeclarations Declared{All};

} // namespace BankMethods

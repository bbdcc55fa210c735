#pragma once

#include "features/inventory/server/tdmserverinventory.h"
#include "remote/remotemethod.h"

/**
 * The served methods of the inventory record module besides its provider:
 * the two delete checks, the unit-to-inventory look-up, a new detail number,
 * the re-allocation of unsold units between synchronised databases and the
 * save of a group-contract file's inventories in one transaction.
 * Keys travel as 64-bit values.
 */
namespace InventoryMethods {

inline constexpr const char *Class = "TdmServerInventory";
using M = TdmServerInventory;

inline constexpr RemoteMethod<M, int(qint64), &M::OkToDeleteInventory> OkToDeleteInventory{
    .className = Class, .name = "OkToDeleteInventory", .args = {"InvNo"}};
inline constexpr RemoteMethod<M, int(qint64), &M::OkToDeleteInvDetail> OkToDeleteInvDetail{
    .className = Class, .name = "OkToDeleteInvDetail", .args = {"InvNo"}};
inline constexpr RemoteMethod<M, qint64(qint64), &M::GetInstanceInventoyNo> GetInstanceInventoyNo{
    .className = Class, .name = "GetInstanceInventoyNo", .args = {"InvInstanceNo"}};
// Each call reserves another number, for a login that may write inventory.
inline constexpr RemoteMethod<M, qint64(), &M::GetNewInventoryDetailNo> GetNewInventoryDetailNo{
    .className = Class, .name = "GetNewInventoryDetailNo", .repeat = RemoteRepeat::Never, .writes = true};
// A second call would move as many units again.
inline constexpr RemoteMethod<M, void(qint64, qint64, qint64, int), &M::ReallocateInventory> ReallocateInventory{
    .className = Class,
    .name = "ReallocateInventory",
    .args = {"InvDetailNo", "FromGUID", "ToGUID", "Qty"},
    .repeat = RemoteRepeat::Never,
    .writes = true};

// A second call would save the contracts again.
inline constexpr RemoteMethod<M, QList<qint64>(const QString &), &M::ImportGroupContracts> ImportGroupContracts{
    .className = Class,
    .name = "ImportGroupContracts",
    .args = {"Contracts"},
    .repeat = RemoteRepeat::Never,
    .writes = true};

inline constexpr RemoteMethodSet All{OkToDeleteInventory, OkToDeleteInvDetail, GetInstanceInventoyNo,
                                     GetNewInventoryDetailNo, ReallocateInventory, ImportGroupContracts};
inline const RemoteMethodDeclarations Declared{All};

} // namespace InventoryMethods

#pragma once

/**
 * The calls of a server module's dataset provider on the remote channel,
 * each "<server class>.<method>" with the provider's name first:
 *
 * - AS_GetParams(provider) answers the parameter definitions as JSON text;
 * - AS_GetRecords(provider, parameters as JSON text) answers the packet (the
 *   result shape and the rows, nested rows included) as dataset JSON text;
 * - AS_ApplyUpdates(provider, delta as JSON text) applies it with no error
 *   allowed and answers [error count, owner data] (the server module's key
 *   of a new record), and third the stamps the save wrote on the record's
 *   own row ({column: ISO UTC time}) when it wrote any; the reason of a
 *   failed apply is the server module's GetExceptionMsg.
 *
 * A module has one provider, which the main and the copy dataset name differently.
 */
namespace RemoteProvider {

inline constexpr char GetParamsMethod[] = "AS_GetParams";
inline constexpr char GetRecordsMethod[] = "AS_GetRecords";
inline constexpr char ApplyUpdatesMethod[] = "AS_ApplyUpdates";
/// The provider of the main dataset.
inline constexpr char MainProvider[] = "MainDatasetProvider";
/// The provider of the copy dataset: the same provider, as the copy names it.
inline constexpr char CopyProvider[] = "MainDataSetProvider";

} // namespace RemoteProvider

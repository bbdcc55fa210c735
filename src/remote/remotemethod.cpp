/*
 * Turns the compile-time facts of one method declaration into its catalogue row, taking the type
 * names from the catalogue's own table.
 */
#include "remote/remotemethod.h"

RemoteMethodInfo RemoteMethodDetail::describe(const char *name, const char *owner, bool servedRemotely,
                                              const RemoteArgName *args, const ParamShape *params, std::size_t count,
                                              std::optional<RemoteType> result)
{
    RemoteMethodInfo method;
    method.name = QString::fromLatin1(name);
    method.declaredBy = QString::fromLatin1(owner);
    method.declared = true;
    method.servedRemotely = servedRemotely;
    method.params.reserve(count);
    // `args` and `params` run in parallel: entry n of both describes argument n, so each must hold
    // at least `count` entries.
    for (std::size_t position = 0; position < count; ++position) {
        const ParamShape &param = params[position];
        method.params.push_back(RemoteParam{QString::fromLatin1(args[position].name()), param.type,
                                            RemoteMethodCatalogue::typeName(param.type), param.isVar});
    }
    // Without a result both fields keep their defaults, and signature() prints no return type.
    if (result) {
        method.result = *result;
        method.resultTypeName = RemoteMethodCatalogue::typeName(*result);
    }
    return method;
}

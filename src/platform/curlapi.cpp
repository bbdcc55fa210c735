/*
 * Opens libcurl at run time and hands out a table of its functions. LoadCurl works in a fixed
 * order: open the library, resolve every pointer, then run the global initialisation through the
 * table just filled. The system's copy is held in a function-local static with its error text, so
 * LoadedCurl and CurlUnavailableMessage answer from the same attempt.
 */
#include "platform/curlapi.h"

#include <dlfcn.h>

namespace {

constexpr char systemCurlFile[] = "libcurl.so.4";

QString lastLoaderError()
{
    // dlerror clears the pending error as it reports it and may return null, so a second call
    // would lose the text.
    const char *text = dlerror();
    return text ? QString::fromLocal8Bit(text) : QStringLiteral("unknown error");
}

template<typename Function>
bool resolve(void *library, const char *fileName, const char *name, Function &function, QString &error)
{
    function = reinterpret_cast<Function>(dlsym(library, name));
    if (!function)
        error = QStringLiteral("%1 has no function %2.").arg(QString::fromLocal8Bit(fileName), QLatin1String(name));
    return function != nullptr;
}

bool resolveAll(void *library, const char *fileName, CurlApi &api, QString &error)
{
    const auto found = [&](const char *name, auto &function) {
        return resolve(library, fileName, name, function, error);
    };
    // The chain stops at the first function not found, so error names that one and the members
    // after it stay null.
    return found("curl_global_init", api.global_init) && found("curl_easy_strerror", api.easy_strerror)
        && found("curl_easy_init", api.easy_init) && found("curl_easy_setopt", api.easy_setopt)
        && found("curl_easy_perform", api.easy_perform) && found("curl_easy_getinfo", api.easy_getinfo)
        && found("curl_easy_pause", api.easy_pause) && found("curl_easy_cleanup", api.easy_cleanup)
        && found("curl_slist_append", api.slist_append) && found("curl_slist_free_all", api.slist_free_all)
        && found("curl_multi_init", api.multi_init) && found("curl_multi_add_handle", api.multi_add_handle)
        && found("curl_multi_remove_handle", api.multi_remove_handle)
        && found("curl_multi_perform", api.multi_perform) && found("curl_multi_poll", api.multi_poll)
        && found("curl_multi_info_read", api.multi_info_read) && found("curl_multi_cleanup", api.multi_cleanup);
}

struct SystemCurl
{
    std::unique_ptr<const CurlApi> api;
    QString error;
};

const SystemCurl &systemCurl()
{
    // The initialiser runs once even when threads arrive together; the others wait for it. A
    // failure is kept too, so later calls do not try again.
    static const SystemCurl loaded = [] {
        SystemCurl curl;
        curl.api = LoadCurl(systemCurlFile, curl.error);
        return curl;
    }();
    return loaded;
}

} // namespace

std::unique_ptr<const CurlApi> LoadCurl(const char *fileName, QString &error)
{
    // RTLD_NOW binds every function here, so an unresolved one fails the open instead of a later
    // call.
    void *library = dlopen(fileName, RTLD_NOW | RTLD_LOCAL);
    if (!library) {
        error = lastLoaderError();
        return nullptr;
    }
    auto api = std::make_unique<CurlApi>();
    if (!resolveAll(library, fileName, *api, error)) {
        dlclose(library);
        return nullptr;
    }
    const CURLcode initialised = api->global_init(CURL_GLOBAL_DEFAULT);
    if (initialised != CURLE_OK) {
        error = QStringLiteral("curl_global_init failed: %1").arg(QString::fromUtf8(api->easy_strerror(initialised)));
        return nullptr;
    }
    return api;
}

const CurlApi *LoadedCurl()
{
    return systemCurl().api.get();
}

QString CurlUnavailableMessage()
{
    return QStringLiteral("The mail and web transfer library (libcurl) could not be loaded: %1")
        .arg(systemCurl().error);
}

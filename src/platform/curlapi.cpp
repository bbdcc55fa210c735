#include "platform/curlapi.h"

#include <QLibrary>

namespace {

template<typename Function>
bool resolve(QLibrary &library, const char *name, Function &function, QString &error)
{
    function = reinterpret_cast<Function>(library.resolve(name));
    if (!function)
        error = QStringLiteral("%1 has no function %2.").arg(library.fileName(), QLatin1String(name));
    return function != nullptr;
}

bool resolveAll(QLibrary &library, CurlApi &api, QString &error)
{
    return resolve(library, "curl_global_init", api.global_init, error)
        && resolve(library, "curl_easy_strerror", api.easy_strerror, error)
        && resolve(library, "curl_easy_init", api.easy_init, error)
        && resolve(library, "curl_easy_setopt", api.easy_setopt, error)
        && resolve(library, "curl_easy_perform", api.easy_perform, error)
        && resolve(library, "curl_easy_getinfo", api.easy_getinfo, error)
        && resolve(library, "curl_easy_pause", api.easy_pause, error)
        && resolve(library, "curl_easy_cleanup", api.easy_cleanup, error)
        && resolve(library, "curl_slist_append", api.slist_append, error)
        && resolve(library, "curl_slist_free_all", api.slist_free_all, error)
        && resolve(library, "curl_multi_init", api.multi_init, error)
        && resolve(library, "curl_multi_add_handle", api.multi_add_handle, error)
        && resolve(library, "curl_multi_remove_handle", api.multi_remove_handle, error)
        && resolve(library, "curl_multi_perform", api.multi_perform, error)
        && resolve(library, "curl_multi_poll", api.multi_poll, error)
        && resolve(library, "curl_multi_info_read", api.multi_info_read, error)
        && resolve(library, "curl_multi_cleanup", api.multi_cleanup, error);
}

struct SystemCurl
{
    std::unique_ptr<const CurlApi> api;
    QString error;
};

const SystemCurl &systemCurl()
{
    static const SystemCurl loaded = [] {
        SystemCurl curl;
        curl.api = LoadCurl(QStringLiteral("curl"), 4, curl.error);
        return curl;
    }();
    return loaded;
}

} // namespace

std::unique_ptr<const CurlApi> LoadCurl(const QString &libraryName, int majorVersion, QString &error)
{
    QLibrary library(libraryName, majorVersion);
    if (!library.load()) {
        error = library.errorString();
        return nullptr;
    }
    auto api = std::make_unique<CurlApi>();
    if (!resolveAll(library, *api, error)) {
        library.unload();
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

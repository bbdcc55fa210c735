#pragma once

#include <QString>

#include <curl/curl.h>

#include <memory>

/**
 * The libcurl functions the program calls. The library is opened when mail or
 * a web request first needs it, not at start: it brings some twenty-five more
 * libraries with it. Members are named after the C functions without their
 * "curl_" prefix; <curl/curl.h> serves for types and constants only.
 */
struct CurlApi
{
    CURLcode (*global_init)(long flags);
    const char *(*easy_strerror)(CURLcode code);

    CURL *(*easy_init)();
    CURLcode (*easy_setopt)(CURL *handle, CURLoption option, ...);
    CURLcode (*easy_perform)(CURL *handle);
    CURLcode (*easy_getinfo)(CURL *handle, CURLINFO info, ...);
    CURLcode (*easy_pause)(CURL *handle, int bitmask);
    void (*easy_cleanup)(CURL *handle);

    curl_slist *(*slist_append)(curl_slist *list, const char *text);
    void (*slist_free_all)(curl_slist *list);

    CURLM *(*multi_init)();
    CURLMcode (*multi_add_handle)(CURLM *multi, CURL *handle);
    CURLMcode (*multi_remove_handle)(CURLM *multi, CURL *handle);
    CURLMcode (*multi_perform)(CURLM *multi, int *runningHandles);
    CURLMcode (*multi_poll)(CURLM *multi, curl_waitfd *extraFds, unsigned int extraCount, int timeoutMs,
                            int *readyCount);
    CURLMsg *(*multi_info_read)(CURLM *multi, int *queuedCount);
    CURLMcode (*multi_cleanup)(CURLM *multi);
};

/**
 * Opens the library `fileName` (searched as dlopen searches), resolves every
 * function of CurlApi and runs curl_global_init. Returns nullptr, with the
 * reason in `error`, when the library cannot be opened, lacks a function or
 * does not initialise. A loaded library stays loaded for the rest of the
 * process.
 */
std::unique_ptr<const CurlApi> LoadCurl(const char *fileName, QString &error);

/// The system's libcurl (libcurl.so.4), loaded once on the first call from
/// any thread; nullptr when it cannot be loaded.
const CurlApi *LoadedCurl();

/// The user's text for LoadedCurl() having failed, with the loader's reason.
QString CurlUnavailableMessage();

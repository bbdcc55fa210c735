/*
 * Checks that libcurl is loaded at run time on the first request for it, not at program start, and
 * that later requests get the same table of functions. A library that can't be opened, or that
 * lacks a needed function, must give a null table and an error naming the reason.
 */
#include "platform/curlapi.h"

#include <gtest/gtest.h>

#include <dlfcn.h>

namespace {

bool curlIsInProcess()
{
    // RTLD_NOLOAD yields a handle only if the library is already loaded, so asking does not load
    // it. A handle obtained this way still adds a reference, which dlclose gives back.
    void *handle = dlopen("libcurl.so.4", RTLD_LAZY | RTLD_NOLOAD);
    if (handle)
        dlclose(handle);
    return handle != nullptr;
}

} // namespace

// ctest runs every case in a process of its own, so nothing loaded it before.
TEST(CurlApi, libcurl_is_loaded_at_first_use_with_every_function)
{
    EXPECT_FALSE(curlIsInProcess());
    const CurlApi *curl = LoadedCurl();
    ASSERT_NE(curl, nullptr) << CurlUnavailableMessage().toStdString();
    EXPECT_TRUE(curlIsInProcess());
    EXPECT_EQ(LoadedCurl(), curl);

    // The fold joins the comparisons with &&, so a single null pointer makes the result false.
    const auto allResolved = [](auto... functions) { return ((functions != nullptr) && ...); };
    EXPECT_TRUE(allResolved(curl->global_init, curl->easy_strerror, curl->easy_init, curl->easy_setopt,
                            curl->easy_perform, curl->easy_getinfo, curl->easy_pause, curl->easy_cleanup,
                            curl->slist_append, curl->slist_free_all, curl->multi_init, curl->multi_add_handle,
                            curl->multi_remove_handle, curl->multi_perform, curl->multi_poll,
                            curl->multi_info_read, curl->multi_cleanup));

    // The variadic ones pass their arguments through.
    CURL *easy = curl->easy_init();
    ASSERT_NE(easy, nullptr);
    EXPECT_EQ(curl->easy_setopt(easy, CURLOPT_URL, "http://127.0.0.1:9/path"), CURLE_OK);
    // The string belongs to the easy handle and must be compared before easy_cleanup frees it. No
    // transfer is performed, so nothing has to listen at that address.
    char *url = nullptr;
    EXPECT_EQ(curl->easy_getinfo(easy, CURLINFO_EFFECTIVE_URL, &url), CURLE_OK);
    EXPECT_STREQ(url, "http://127.0.0.1:9/path");
    curl->easy_cleanup(easy);
}

TEST(CurlApi, a_missing_library_or_function_is_reported_not_loaded)
{
    struct Case
    {
        const char *fileName;
        const char *reasonMentions;
    };
    const Case cases[] = {
        {"libkv-no-such-library.so.4", "libkv-no-such-library.so.4"},
        {"libz.so.1", "has no function curl_global_init"}, // opens, but is no libcurl
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.fileName);
        QString error;
        EXPECT_EQ(LoadCurl(c.fileName, error), nullptr);
        EXPECT_TRUE(error.contains(QLatin1String(c.reasonMentions))) << error.toStdString();
    }
}

#include "ui/dbparams.h"
#include "ui/imagesdm.h"

#include <gtest/gtest.h>

namespace {

TEST(IBParams, connection_text_puts_the_server_before_a_local_path_only)
{
    const struct
    {
        const char *server;
        const char *path;
        const char *expected;
    } cases[] = {
        {"S", "C:\\Data\\AGENCY.GDB", "S:C:\\Data\\AGENCY.GDB"},
        {"S", "/data/agency.fdb", "S:/data/agency.fdb"},
        {"S", "dbhost:C:\\Data\\AGENCY.GDB", "dbhost:C:\\Data\\AGENCY.GDB"},
        {"S", "dbhost/3051:/data/agency.fdb", "dbhost/3051:/data/agency.fdb"},
        {"S", "\\\\dbhost\\share\\AGENCY.GDB", "\\\\dbhost\\share\\AGENCY.GDB"},
        {"", "/data/agency.fdb", "/data/agency.fdb"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.path);
        TIBParams params;
        params.SetDBServerName(QString::fromUtf8(c.server));
        params.SetDBPath(QString::fromUtf8(c.path));
        EXPECT_EQ(params.GenServerNameDBPath(), QString::fromUtf8(c.expected));
    }
    TIBParams params;
    params.SetAlias(QStringLiteral("Agency"));
    EXPECT_EQ(params.DBPathTitle(), QStringLiteral("Agency"));
}

TEST(ImagesDM, toolbar_button_height_is_the_first_image_width_or_24)
{
    TdmImages images;
    EXPECT_EQ(images.GetWPToolBarButtonHeight(), 24);
    images.WPToolBarImageList << QPixmap(32, 32);
    EXPECT_EQ(images.GetWPToolBarButtonHeight(), 32);
    EXPECT_EQ(&dmImages(), &dmImages());
}

} // namespace

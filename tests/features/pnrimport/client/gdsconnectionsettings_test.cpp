/*
 * Checks that the GDS connection settings pass through the machine-wide registry store and come
 * back equal, while the stored text does not show them. Every test opens a SettingsSandbox before
 * touching the registry. Results are judged from two sides: the raw store, and the fields that
 * GdsConnectionSettings::Read returns. Writing needs the administrator flag, and a refused write
 * must leave both views as they were.
 */
#include "features/pnrimport/client/gdsconnectionsettings.h"

#include "common/settingssandbox.h"
#include "platform/exception.h"
#include "platform/registry.h"

#include <QFile>

#include <gtest/gtest.h>

namespace {

const QString GdsKey = QStringLiteral("Software\\VELOR\\KSPLUS\\GDS");

GdsConnectionSettings sampleSettings()
{
    GdsConnectionSettings settings;
    settings.teskarAccountCode = QStringLiteral("K7Q2");
    settings.teskarCompanyName = QStringLiteral("Harbour Travel Ltd");
    settings.teskarClientKey = QStringLiteral("ZX81KEY9");
    settings.teskarEndpoints = {QStringLiteral("https://prod.gds.example/ws"), QStringLiteral("https://cert.gds.example/ws")};
    settings.viewpointVendorId = QStringLiteral("QWRT");
    return settings;
}

// Flattens the settings for a single comparison: four single values first, then the endpoints in
// list order. The emulator library is not included, so comparisons built on this list say nothing
// about it.
QStringList plainValues(const GdsConnectionSettings &settings)
{
    return QStringList{settings.teskarAccountCode, settings.teskarCompanyName, settings.teskarClientKey,
                       settings.viewpointVendorId}
        + settings.teskarEndpoints;
}

QString machineStoreText()
{
    QFile store(Registry::storeFileName(HKEY_LOCAL_MACHINE));
    // EXPECT_TRUE is used because ASSERT_TRUE cannot stand in a function that returns a value;
    // after a failed open the caller goes on with an empty text.
    EXPECT_TRUE(store.open(QIODevice::ReadOnly));
    return QString::fromUtf8(store.readAll());
}

} // namespace

TEST(GdsConnectionSettingsTest, a_workstation_without_values_reads_the_defaults)
{
    SettingsSandbox sandbox;
    const GdsConnectionSettings settings = GdsConnectionSettings::Read();
    EXPECT_EQ(settings.teskarCompanyName, "VELOR INC.");
    EXPECT_EQ(settings.teskarAccountCode, "7XLB");
    EXPECT_EQ(settings.teskarClientKey, "QD4KTRWE");
    EXPECT_EQ(settings.teskarEmulatorLibrary, "EMUAPI.DLL");
    EXPECT_EQ(settings.viewpointVendorId, QString());
    EXPECT_EQ(settings.teskarEndpoints, (QStringList{QString(), QString()}));
}

TEST(GdsConnectionSettingsTest, an_administrator_stores_them_enciphered_and_reads_them_back)
{
    SettingsSandbox sandbox;
    const GdsConnectionSettings written = sampleSettings();
    GdsConnectionSettings::Write(written, true);

    const QString store = machineStoreText();
    for (const QString &plain : plainValues(written)) {
        SCOPED_TRACE(plain.toStdString());
        EXPECT_FALSE(store.contains(plain, Qt::CaseInsensitive));
    }
    // The endpoint list is stored as two separate values. A missing value becomes an empty string
    // through value_or and so fails the prefix check.
    for (const char *name : {"TeskarAccountCode", "TeskarClientKey", "TeskarCompanyName", "ViewpointVendorId",
                             "TeskarEndpointProduction", "TeskarEndpointCertification"}) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(Registry::readString(HKEY_LOCAL_MACHINE, GdsKey, QString::fromLatin1(name))
                        .value_or(QString())
                        .startsWith(QStringLiteral("{ENC}")));
    }

    const GdsConnectionSettings read = GdsConnectionSettings::Read();
    EXPECT_EQ(plainValues(read), plainValues(written));

    // The key is the workstation's setting: another key does not read these values.
    Registry::writeString(HKEY_LOCAL_MACHINE, GdsKey, QStringLiteral("CipherKey"),
                          QStringLiteral("00112233445566778899AABBCCDDEEFF"));
    // Read picks up the replaced CipherKey at once, without the settings being written again.
    EXPECT_NE(GdsConnectionSettings::Read().teskarClientKey, written.teskarClientKey);
}

TEST(GdsConnectionSettingsTest, a_login_that_is_no_administrator_changes_nothing)
{
    SettingsSandbox sandbox;
    const GdsConnectionSettings first = sampleSettings();
    GdsConnectionSettings::Write(first, true);
    const QString before = machineStoreText();

    GdsConnectionSettings changed = first;
    changed.teskarClientKey = QStringLiteral("NEWKEY00");
    changed.viewpointVendorId = QStringLiteral("ZZZZ");
    EXPECT_THROW(GdsConnectionSettings::Write(changed, false), Exception);

    // Comparing the whole store text also catches a write that saved some values before it threw.
    EXPECT_EQ(machineStoreText(), before);
    EXPECT_EQ(plainValues(GdsConnectionSettings::Read()), plainValues(first));
}

TEST(GdsConnectionSettingsTest, a_value_an_older_workstation_kept_in_the_clear_still_reads)
{
    SettingsSandbox sandbox;
    // Written directly without the {ENC} prefix, so Read has to return the text as it stands.
    Registry::writeString(HKEY_LOCAL_MACHINE, GdsKey, QStringLiteral("TeskarAccountCode"), QStringLiteral("OLD1"));
    EXPECT_EQ(GdsConnectionSettings::Read().teskarAccountCode, "OLD1");
}

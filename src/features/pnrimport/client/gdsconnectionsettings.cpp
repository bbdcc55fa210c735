#include "features/pnrimport/client/gdsconnectionsettings.h"

#include "data/rijndaelcipher.h"
#include "platform/exception.h"
#include "platform/registry.h"

#include <QObject>

namespace {

const QString GdsKey = QStringLiteral("Software\\VELOR\\KSPLUS\\GDS");
const QString EncipheredMark = QStringLiteral("{ENC}");
const QString CipherKeyName = QStringLiteral("CipherKey");
/// The workstation's GDS key when the machine settings name none.
const QString DefaultCipherKey = QStringLiteral("6B3E91D04FA2C8573D0E6A19B4F27C85");

const QString AccountCodeName = QStringLiteral("TeskarAccountCode");
const QString ProductionName = QStringLiteral("TeskarEndpointProduction");
const QString CertificationName = QStringLiteral("TeskarEndpointCertification");
const QString CompanyName = QStringLiteral("TeskarCompanyName");
const QString ClientKeyName = QStringLiteral("TeskarClientKey");
const QString VendorIdName = QStringLiteral("ViewpointVendorId");
const QString EmulatorLibraryName = QStringLiteral("TeskarEmulatorLibrary");
const QString AppCentreUrlName = QStringLiteral("TeskarAppCentreUrl");

CipherKey gdsCipherKey()
{
    const QString keyText = Registry::readString(HKEY_LOCAL_MACHINE, GdsKey, CipherKeyName).value_or(QString());
    return HexToKey(keyText.isEmpty() ? DefaultCipherKey : keyText);
}

/// The stored value deciphered; a value stored in the clear (an older workstation) as it is.
QString machineValue(const QString &name, const CipherKey &key, const QString &defaultValue = {})
{
    const std::optional<QString> stored = Registry::readString(HKEY_LOCAL_MACHINE, GdsKey, name);
    if (!stored)
        return defaultValue;
    if (!stored->startsWith(EncipheredMark))
        return *stored;
    const QString cipherText = stored->mid(EncipheredMark.size());
    return cipherText.isEmpty() ? QString() : DecryptHexToString(cipherText, key);
}

std::pair<QString, RegistryValue> encipheredValue(const QString &name, const QString &plain, const CipherKey &key)
{
    return {name, RegistryValue::fromString(EncipheredMark + EncryptStringToHex(plain, key))};
}

} // namespace

GdsConnectionSettings GdsConnectionSettings::Read()
{
    const CipherKey key = gdsCipherKey();
    GdsConnectionSettings settings;
    settings.teskarAccountCode = machineValue(AccountCodeName, key, DefaultTeskarAccountCode());
    settings.teskarEndpoints = {machineValue(ProductionName, key), machineValue(CertificationName, key)};
    settings.teskarCompanyName = machineValue(CompanyName, key, DefaultTeskarCompanyName());
    settings.teskarClientKey = machineValue(ClientKeyName, key, DefaultTeskarClientKey());
    settings.viewpointVendorId = machineValue(VendorIdName, key);
    const QString library =
        Registry::readString(HKEY_LOCAL_MACHINE, GdsKey, EmulatorLibraryName).value_or(QString()).trimmed();
    settings.teskarEmulatorLibrary = library.isEmpty() ? DefaultTeskarEmulatorLibrary() : library;
    settings.teskarAppCentreUrl =
        Registry::readString(HKEY_LOCAL_MACHINE, GdsKey, AppCentreUrlName).value_or(QString()).trimmed();
    return settings;
}

void GdsConnectionSettings::Write(const GdsConnectionSettings &settings, bool administratorLogin)
{
    if (!administratorLogin)
        throw Exception(QObject::tr("Only an administrator can change the GDS connection settings."));
    const CipherKey key = gdsCipherKey();
    Registry::writeValues(HKEY_LOCAL_MACHINE, GdsKey,
                          {encipheredValue(AccountCodeName, settings.teskarAccountCode, key),
                           encipheredValue(ProductionName, settings.teskarEndpoints.value(0), key),
                           encipheredValue(CertificationName, settings.teskarEndpoints.value(1), key),
                           encipheredValue(CompanyName, settings.teskarCompanyName, key),
                           encipheredValue(ClientKeyName, settings.teskarClientKey, key),
                           encipheredValue(VendorIdName, settings.viewpointVendorId, key)});
}

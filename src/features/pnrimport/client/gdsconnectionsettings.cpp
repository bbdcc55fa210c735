#include "features/pnrimport/client/gdsconnectionsettings.h"

#include "platform/registry.h"

namespace {

const QString GdsKey = QStringLiteral("Software\\VELOR\\KSPLUS\\GDS");

QString machineValue(const QString &name)
{
    return Registry::readString(HKEY_LOCAL_MACHINE, GdsKey, name).value_or(QString());
}

} // namespace

GdsConnectionSettings GdsConnectionSettings::Read()
{
    GdsConnectionSettings settings;
    settings.teskarAccountCode = machineValue(QStringLiteral("TeskarAccountCode"));
    settings.teskarEndpoints = {machineValue(QStringLiteral("TeskarEndpointProduction")),
                                machineValue(QStringLiteral("TeskarEndpointCertification"))};
    settings.teskarCompanyName = machineValue(QStringLiteral("TeskarCompanyName"));
    settings.teskarClientKey = machineValue(QStringLiteral("TeskarClientKey"));
    settings.viewpointVendorId = machineValue(QStringLiteral("ViewpointVendorId"));
    return settings;
}

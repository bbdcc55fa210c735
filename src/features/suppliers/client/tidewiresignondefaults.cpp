#include "features/suppliers/client/tidewiresignondefaults.h"

#include "util/registryfuncs.h"

namespace {

const QString SignOnKey = QStringLiteral("SOFTWARE\\VELOR\\KSPLUS\\TIDEWIRE\\AUTHENTICATION");

} // namespace

namespace TidewireSignOnDefaults {

QString OpenAMURL()
{
    return RegReadString(HKEY_LOCAL_MACHINE, SignOnKey, QStringLiteral("OPENAMURL"),
                         QStringLiteral("https://sso.cruise.teskar.com/openam/UI/Login"));
}

QString PreviousOpenAMURL()
{
    return RegReadString(HKEY_LOCAL_MACHINE, SignOnKey, QStringLiteral("PREVIOUSOPENAMURL"),
                         QStringLiteral("https://cruise.teskar.com/openam/UI/Login"));
}

} // namespace TidewireSignOnDefaults

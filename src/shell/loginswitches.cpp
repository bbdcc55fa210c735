#include "shell/loginswitches.h"

#include "shell/tcmdparamsdashdelim.h"

LoginSwitches::LoginSwitches(const QString &commandLine)
{
    const TCmdParamsDashDelim params(commandLine);
    for (int i = 0; i < params.count(); ++i) {
        const TCmdParam &param = params.GetParam(i);
        const QString &name = param.ParamName();
        const QString value = param.ParamValue();
        if (name == u"NOIBEVENTS") {
            noIBEvents = true;
        } else if (name == u"ALIASIBEVENTS") {
            aliasIBEvents = true;
        } else if (name == u"ALIASGLOBAL") {
            aliasGlobal = value;
        } else if (name == u"ALIASLOCAL") {
            aliasLocal = value;
        } else if (name == u"ALIAS") {
            alias = value;
        } else if (name == u"USERNAME") {
            userName = value;
        } else if (name == u"PASSWORD") {
            password = value;
        } else if (name == u"DATABASE") {
            database = value;
        } else if (name == u"ALLOWNOCCLOGIN") {
            allowNoCC = true;
        } else if (name == u"ALIASPORT") {
            bool ok = false;
            const int number = value.toInt(&ok);
            if (ok)
                port = number;
        } else if (name == u"AUTOLOGIN") {
            autoLogin = true;
        }
    }
}

QString LoginSwitches::conflict() const
{
    if (noIBEvents && aliasIBEvents)
        return QStringLiteral("NOIBEVENTS and ALIASIBEVENTS are mutually exclusive.");
    if (aliasGlobal && aliasLocal && alias)
        return QStringLiteral("ALIASGLOBAL, ALIASLOCAL, and ALIAS are mutually exclusive.");
    if (aliasGlobal && aliasLocal)
        return QStringLiteral("ALIASGLOBAL and ALIASLOCAL are mutually exclusive.");
    if (aliasGlobal && alias)
        return QStringLiteral("ALIASGLOBAL and ALIAS are mutually exclusive.");
    if (aliasLocal && alias)
        return QStringLiteral("ALIASLOCAL and ALIAS are mutually exclusive.");
    return {};
}

/*
 * Turns the command line into a StartupSwitches value and keeps one copy for the whole process.
 * ReadStartupSwitches parses, stores the result under a mutex and then acts on the debug switches;
 * the three getters take the same mutex and return copies. Until ReadStartupSwitches has run they
 * answer an empty address and false.
 */
#include "shell/startupswitches.h"

#include "data/debuglog.h"
#include "shell/tcmdparamsdashdelim.h"
#include "shell/tfmdebugwindow.h"

#include <QApplication>

#include <mutex>

namespace {

struct StartupValues
{
    std::mutex lock;
    StartupSwitches switches;
};

StartupValues &startupValues()
{
    // Built on first use, which C++ guarantees to happen once even when threads race here.
    static StartupValues values;
    return values;
}

} // namespace

StartupSwitches ParseStartupSwitches(const QString &commandLine)
{
    StartupSwitches switches;
    const TCmdParamsDashDelim params(commandLine);
    for (int index = 0; index < params.count(); ++index) {
        const TCmdParam &param = params.GetParam(index);
        // Names arrive in upper case without the dash, so -debug and -DEBUG both match. When a
        // switch is repeated, the last accepted address wins.
        const QString &name = param.ParamName();
        if (name == QLatin1String("UPDATECHECKURL")) {
            const QString address = param.ParamValue();
            // The address host/upd becomes host/upd/, while host/upd/ is kept; an empty or dashed
            // value leaves an earlier address in place.
            if (!address.isEmpty() && !address.startsWith(u'-'))
                switches.updateCheckAddress = address.endsWith(u'/') ? address : address + u'/';
        } else if (name == QLatin1String("FORCEUPDATECHECK")) {
            switches.forceUpdateCheck = true;
        } else if (name == QLatin1String("SKIPUPDATECHECK")) {
            switches.skipUpdateCheck = true;
        } else if (name == QLatin1String("DEBUG")) {
            switches.debug = true;
        } else if (name == QLatin1String("SHOWDEBUG")) {
            switches.debug = true;
            switches.showDebug = true;
        }
    }
    return switches;
}

void ReadStartupSwitches(const QString &commandLine)
{
    const StartupSwitches switches = ParseStartupSwitches(commandLine);
    {
        StartupValues &values = startupValues();
        const std::lock_guard lock(values.lock);
        values.switches = switches;
    }
    // The mutex is released by now, so the log and window code runs without it. Without a debug
    // switch the log keeps its state.
    if (switches.debug)
        DebugLog().SetEnabled(true);
    // A program without widgets (a console run) keeps the log without a window.
    if (switches.showDebug && qobject_cast<QApplication *>(QCoreApplication::instance()))
        ShowDebugWindow();
}

QString UpdateCheckAddress()
{
    StartupValues &values = startupValues();
    const std::lock_guard lock(values.lock);
    return values.switches.updateCheckAddress;
}

bool ForceUpdateCheck()
{
    StartupValues &values = startupValues();
    const std::lock_guard lock(values.lock);
    return values.switches.forceUpdateCheck;
}

bool SkipUpdateCheck()
{
    StartupValues &values = startupValues();
    const std::lock_guard lock(values.lock);
    return values.switches.skipUpdateCheck;
}

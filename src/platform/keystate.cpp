/*
 * Tells whether Caps Lock is on by calling an installed probe function or, when there is none, by
 * reading the kernel's LED files afresh on each call.
 */
#include "platform/keystate.h"

#include <QDir>
#include <QFile>

namespace {

std::function<bool()> &probe()
{
    static std::function<bool()> installed;
    return installed;
}

bool capsLockLedOn()
{
    const QDir leds(QStringLiteral("/sys/class/leds"));
    // Several keyboards may each list an LED; one that is lit is enough.
    const QStringList names = leds.entryList({QStringLiteral("*::capslock")}, QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString &name : names) {
        QFile brightness(leds.filePath(name + QStringLiteral("/brightness")));
        if (brightness.open(QIODevice::ReadOnly) && brightness.readAll().trimmed().toInt() > 0)
            return true;
    }
    return false;
}

} // namespace

namespace KeyState {

bool CapsLockOn()
{
    return probe() ? probe()() : capsLockLedOn();
}

void SetCapsLockProbe(std::function<bool()> newProbe)
{
    probe() = std::move(newProbe);
}

} // namespace KeyState

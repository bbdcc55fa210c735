#pragma once

#include <functional>

/**
 * The state of the keyboard's lock keys. Qt reports no Caps Lock state, so
 * it is read from the keyboard LEDs the kernel lists
 * (/sys/class/leds/<input>::capslock/brightness), which the desktop keeps in
 * step with the key; where no such LED can be read, Caps Lock reads as off.
 */
namespace KeyState {

bool CapsLockOn();
/// Replaces the probe for the whole process (tests); an empty function restores the LED probe.
void SetCapsLockProbe(std::function<bool()> probe);

} // namespace KeyState

#pragma once

#include <QtGlobal>

/**
 * A colour as the workstation settings keep it: red + green × 256 +
 * blue × 65536, or a named colour of the desktop (high byte 0xFF, the low
 * byte its index) that the user interface resolves.
 */
using EnvColor = quint32;
inline constexpr EnvColor kEnvColorButtonFace = 0xFF00000F;
inline constexpr EnvColor kEnvColorWindow = 0xFF000005;
inline constexpr EnvColor kEnvColorAqua = 0x00FFFF00;
inline constexpr EnvColor kEnvColorRed = 0x000000FF;
inline constexpr EnvColor kEnvColorWindowText = 0xFF000008;
inline constexpr EnvColor kEnvColorInfoBk = 0x00E1FFFF;

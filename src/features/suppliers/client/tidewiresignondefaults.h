#pragma once

#include <QString>

/**
 * The default sign-on addresses a provider's "OpenAM" sign-on starts with:
 * machine settings of the installation (key
 * SOFTWARE\VELOR\KSPLUS\TIDEWIRE\AUTHENTICATION, values OPENAMURL and
 * PREVIOUSOPENAMURL), the GDS vendor's cruise sign-on pages when not set.
 */
namespace TidewireSignOnDefaults {

/// The address a new "OpenAM" sign-on takes.
QString OpenAMURL();
/// The address the default was before; a provider still holding it is moved to the current one.
QString PreviousOpenAMURL();

} // namespace TidewireSignOnDefaults

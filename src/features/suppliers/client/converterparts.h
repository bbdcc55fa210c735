#pragma once

#include <QString>
#include <QTime>

struct TPnrReservation;
struct TVendorInfo;

/// What the supplier answer converters share beyond the value parsers of TidewireFuncs.
namespace ConverterParts {

/// A text of the supplier converters in the user's language.
QString tr(const char *text);

/// The vendor of `info` through the registered vendor resolver; false without one or when the agent cancelled.
bool FindVendor(TVendorInfo &info);
/// The reservation takes the number, name and code of the vendor found.
void TakeVendor(TPnrReservation &reservation, const TVendorInfo &info);
/// Stops a conversion at a text that should be a whole number (TidewireXmlError).
[[noreturn]] void ThrowNotAnInteger(const QString &text);
/// A whole number of the text, or the conversion stops (ThrowNotAnInteger).
int RequiredInteger(const QString &text);
/// "h:mm AM" / "hh:mm PM" (hours in characters 1-2, minutes in 4-5, AM or PM anywhere after); null when unreadable.
QTime TwelveHourTime(const QString &text);

} // namespace ConverterParts

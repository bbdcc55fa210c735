/*
 * Describes two TdmServerTeskarPNR member functions as descriptors for remote calling; no
 * conversion runs here. A descriptor ties the member function to a class name, a method name, its
 * argument names with default texts, and a separately spelled JSON name. The descriptors are
 * gathered into one set and the declarations object is built from that set, so a further method
 * needs its descriptor above the set and an entry in it.
 */
#pragma once

#include "features/pnrimport/server/tdmserverteskarpnr.h"
#include "remote/remotemethod.h"
#include "remote/remotemethodcatalogue.h"

/// The served conversions of the Teskar PNR module; the JSON path names them as the web callers do.
namespace TeskarPnrMethods {

// Shared by both descriptors, so the class name they carry cannot differ between them. It has to
// stay equal to the serverModule text below, which is written out separately.
inline constexpr const char *Class = "TdmServerTeskarPNR";
using M = TdmServerTeskarPNR;

inline const RemoteClassDeclaration TdmServerTeskarPNRRemoteClass{{
    .serverModule = "TdmServerTeskarPNR",
    .clientModule = "TdmLocalTeskarPNR",
    .clientBase = "TDMBaseLocalDatasnap",
    .sharedSet = "TdmBaseDataSnap"}};

using Conversion = QString(const QString &, const QString &, const QString &, const QString &, const QString &,
                           const QString &, int);

// A caller that leaves a text out sends an empty one, and 0 for the country.
inline constexpr RemoteMethod<M, Conversion, &M::ParseTeskarWebServicesXmlToTidewireXml>
    ParseTeskarWebServicesXmlToTidewireXml{.className = Class,
                                           .name = "ParseTeskarWebServicesXmlToTidewireXml",
                                           .args = {RemoteArgName("itinXML", "\"\""),
                                                    RemoteArgName("tax1Code", "\"\""),
                                                    RemoteArgName("tax2Code", "\"\""),
                                                    RemoteArgName("tax3Code", "\"\""),
                                                    RemoteArgName("tax4Code", "\"\""),
                                                    RemoteArgName("GSTCode", "\"\""),
                                                    RemoteArgName("countryCode", "0")},
                                           .jsonName = "parseTeskarWebServicesXMLToTidewireXML"};
// The seven argument entries follow the parameter order of Conversion: six texts, then the int,
// which is why the last default is 0 without quotes. The JSON name is spelled out and not derived
// from the method name: here the two differ in the first letter, while the descriptor above also
// turns "Xml" into "XML".
inline constexpr RemoteMethod<M, Conversion, &M::ParseTeskarGetReservationXmlToTidewireXml>
    ParseTeskarGetReservationXmlToTidewireXml{.className = Class,
                                              .name = "ParseTeskarGetReservationXmlToTidewireXml",
                                              .args = {RemoteArgName("itinXML", "\"\""),
                                                       RemoteArgName("tax1Code", "\"\""),
                                                       RemoteArgName("tax2Code", "\"\""),
                                                       RemoteArgName("tax3Code", "\"\""),
                                                       RemoteArgName("tax4Code", "\"\""),
                                                       RemoteArgName("GSTCode", "\"\""),
                                                       RemoteArgName("countryCode", "0")},
                                              .jsonName = "parseTeskarGetReservationXmlToTidewireXml"};

// A descriptor left out of this set is missing from Declared too, since that object is built from
// nothing else.
inline constexpr RemoteMethodSet All{ParseTeskarWebServicesXmlToTidewireXml, ParseTeskarGetReservationXmlToTidewireXml};
inline const RemoteMethodDeclarations Declared{All};

} // namespace TeskarPnrMethods

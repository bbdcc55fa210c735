/*
 * Shared inputs for tests of the web-services parser: it loads documents from the fixture
 * directory, wraps small fragments into a whole reservation document, and runs the parser over the
 * text with one fixed set of settings. readTeskarWs joins these steps and hands back a fresh res
 * card for each call.
 */
#pragma once

#include "features/pnrimport/server/tparsepnrfuncs.h"
#include "features/rescards/model/pnr/tpnrrescard.h"

#include <QDate>
#include <QFile>
#include <QString>

/// The day every web-services test reads its documents on.
inline const QDate TeskarWsToday(2027, 1, 15);

inline QString teskarWsFixture(const QString &name)
{
    QFile file(QStringLiteral(KV_PNR_FIXTURES "/") + name);
    // A file that cannot be opened gives an empty string instead of an error, so callers assert
    // that the text is not empty.
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll());
}

inline TeskarWsSettings teskarWsSettings()
{
    TeskarWsSettings settings;
    settings.Tax1Code = QStringLiteral("US");
    settings.Tax2Code = QStringLiteral("XF");
    settings.Tax3Code = QStringLiteral("AY");
    settings.Tax4Code = QStringLiteral("YC");
    settings.GSTCode = QStringLiteral("XG RC");
    settings.CountryCode = 2;
    // The clock is injected, so results do not depend on the day of the run.
    settings.Today = [] { return TeskarWsToday; };
    return settings;
}

/// A TravelItinerary document of the given items, passengers and other content, with prefixed elements.
inline QString teskarWsDocument(const QString &items, const QString &extra = {},
                                const QString &people = QStringLiteral(
                                    "<PersonName NameNumber=\"1.1\" PassengerType=\"ADT\"><GivenName>JOHN MR"
                                    "</GivenName><Surname>DOE</Surname></PersonName>"))
{
    // The three values are put in by one arg call, so a percent sign inside a fragment is not
    // taken for a placeholder. The extra content lands beside ItineraryInfo, directly under
    // TravelItinerary.
    return QStringLiteral("<stl:GetReservationRS xmlns:stl=\"urn:stl\"><stl:TravelItinerary xmlns=\"urn:tir\">"
                          "<ItineraryRef ID=\"LOC1\"><Source CreateDateTime=\"2027-01-10T10:00\"/></ItineraryRef>"
                          "<CustomerInfo>%1</CustomerInfo><ItineraryInfo><ReservationItems>%2</ReservationItems>"
                          "</ItineraryInfo>%3</stl:TravelItinerary></stl:GetReservationRS>")
        .arg(people, items, extra);
}

/// The res card of a document read with the test settings.
inline TPnrRescard readTeskarWs(const QString &document, TeskarWsHooks *hooks = nullptr,
                                TeskarWsSettings settings = teskarWsSettings())
{
    TPnrRescard rescard;
    // The returned flag is dropped here; a test that needs it must call the parser itself.
    // Exceptions pass through to the caller.
    TParsePNRFuncs(std::move(settings), hooks).ParseTeskarWebServicesXml(document, rescard);
    return rescard;
}

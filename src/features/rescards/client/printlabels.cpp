/*
 * Finds captions in fixed three-language tables by one-based kind and language, and answers empty
 * text for numbers outside them. The service fee is the exception: its heading and name come from
 * the caller's text, where two known English labels are translated and other text passes through
 * unchanged.
 */
#include "features/rescards/client/printlabels.h"

#include <array>

namespace {

using Triple = std::array<const char *, 3>;

constexpr int ServiceFeeKind = 9;

// Indexed by kind - 1; kind 9 (service fee) is answered from its label.
constexpr std::array<Triple, 10> Headings{{
    {"Air Reservation", "Réservation de vols", "Reservación aérea"},
    {"Hotel Reservation", "Réservation d'hôtel", "Reservación de hotel"},
    {"Car Reservation", "Réservation de voiture", "Reservación de coche"},
    {"Cruise Reservation", "Réservation de croisière", "Reservación de Crucero"},
    {"Tour Reservation", "Réservation du voyage", "Reservación de Tour"},
    {"Rail Reservation", "Réservation de train", "Reservación de tren"},
    {"Transportation Reservation", "Réservation de transport", "Reservación de transporte"},
    {"Insurance", "Assurance", "Seguro"},
    {"", "", ""},
    {"Miscellaneous", "Divers", "Variado"},
}};

// Same order as Headings. The entry for kind 9 is reached through ReservationKindLabel only, since
// ReservationKindName goes by the text instead.
constexpr std::array<Triple, 10> Names{{
    {"Flights", "Vols", "Vuelos"},
    {"Hotel", "Hôtel", "Hotel"},
    {"Car", "Voiture", "Vehículo"},
    {"Cruise", "Croisière", "Crucero"},
    {"Tour", "Forfait", "Tour"},
    {"Rail", "Train", "Tren"},
    {"Transportation", "Transport", "Transporte"},
    {"Insurance", "Assurance", "Seguro"},
    {"Service Fee", "Frais de transaction", "Cargo por Servicio"},
    {"Miscellaneous", "Divers", "Miscelaneos"},
}};

constexpr Triple ServiceFee{"Service Fee", "Frais de transaction", "Cargo por Servicio"};
constexpr Triple AgencyFee{"Agency Fee", "Frais de transaction", "Cargo de la Agencia"};
constexpr Triple Flight{"Flight", "Vol", "Vuelo"};
constexpr Triple Train{"Train", "Train", "Tren"};

bool validLanguage(int language)
{
    return language >= 1 && language <= 3;
}

// The literals hold accented letters, hence the UTF-8 conversion. Language 2 reads index 1.
QString pick(const Triple &triple, int language)
{
    return validLanguage(language) ? QString::fromUtf8(triple[std::size_t(language - 1)]) : QString();
}

// The range is checked before the subtraction, because kind 0 would otherwise turn into a huge
// unsigned index. Kind 6 in language 3 reads row 5, column 2: "Tren" from Names.
QString fromTable(const std::array<Triple, 10> &table, int kind, int language)
{
    if (kind < 1 || kind > int(table.size()))
        return {};
    return pick(table[std::size_t(kind - 1)], language);
}

} // namespace

namespace PrintLabels {

QString ReservationKindHeading(int Kind, int Language, const QString &Text)
{
    return Kind == ServiceFeeKind ? ServiceFeeLabel(Text, Language) : fromTable(Headings, Kind, Language);
}

QString ReservationKindName(int Kind, int Language, const QString &Text)
{
    return Kind == ServiceFeeKind ? ServiceFeeLabel(Text, Language) : fromTable(Names, Kind, Language);
}

QString ReservationKindLabel(int Kind, int Language)
{
    return fromTable(Names, Kind, Language);
}

QString SegmentKindLabel(int Kind, int Language)
{
    if (Kind == 1)
        return pick(Flight, Language);
    if (Kind == 6)
        return pick(Train, Language);
    return {};
}

// The match is exact and case-sensitive against the English entry: "Agency Fee" in language 3
// gives "Cargo de la Agencia", while "agency fee" comes back as it is. An invalid language empties
// a known label but leaves other text alone.
QString ServiceFeeLabel(const QString &Text, int Language)
{
    if (Text == QLatin1String(ServiceFee[0]))
        return pick(ServiceFee, Language);
    if (Text == QLatin1String(AgencyFee[0]))
        return pick(AgencyFee, Language);
    return Text;
}

} // namespace PrintLabels

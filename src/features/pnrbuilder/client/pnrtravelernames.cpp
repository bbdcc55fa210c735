#include "features/pnrbuilder/client/pnrtravelernames.h"

#include "features/pnrbuilder/client/pnrruleexpansion.h"
#include "features/pnrbuilder/client/pnrtextfuncs.h"
#include "features/profiles/model/profilescolumns.h"

namespace TravelerCols = ProfilesTables::PassengerCols;

namespace {

const QString PositionMarker = QStringLiteral("(NAME FIELD POS)");
const QString PositionMarkerWithoutDash = QStringLiteral("(NAME FIELD POS WITHOUT DASH)");

QString cleanUpper(const QString &text)
{
    return PNRTextFuncs::CleanPunctuation(text.toUpper());
}

bool isWorldspan(const QString &gds)
{
    return gds == QLatin1String("Worldspan");
}

// The birth-date forms a child's or infant's name format may hold.
const std::pair<const char *, const char *> ChildBirthDates[] = {
    {"Birthdate DD MMM YY", "dd mmm yy"},     {"Birthdate DD MMM YYYY", "dd mmm yyyy"},
    {"Birthdate DDMMMYY", "ddmmmyy"},         {"Birthdate DDMMMYYYY", "ddmmmyyyy"},
    {"Birthdate MM/DD/YY", "mm/dd/yy"},       {"Birthdate MM/DD/YYYY", "mm/dd/yyyy"},
    {"Birthdate DD/MM/YY", "dd/mm/yy"},       {"Birthdate DD/MM/YYYY", "dd/mm/yyyy"},
    {"Birthdate YY/MM/DD", "yy/mm/dd"},       {"Birthdate YYYY/MM/DD", "yyyy/mm/dd"},
};

} // namespace

namespace PnrNames {

QString NameKey(const QString &displayName)
{
    const qsizetype slash = displayName.indexOf(QLatin1Char('/'));
    return slash < 0 ? displayName : displayName.left(slash + 1);
}

PnrTravelerName BuildTravelerName(const PnrTraveler &traveler, const PnrNameFormats &formats, const QString &gds,
                                  const QDate &today)
{
    using PnrExpansion::SubstituteField;
    const PnrRow &row = traveler.row;
    PnrTravelerName name;
    const PNRTextFuncs::TravelerAge age =
        PNRTextFuncs::GetTravelerAge(row.text(QStringLiteral("YEARMONTHDAY")), today);
    QString line = formats.adult;
    name.type = QStringLiteral("A");
    const bool young = formats.detectChildInfant && (age.isChild || age.isInfant);
    if (young) {
        line = age.isChild ? formats.child : formats.infant;
        name.type = age.isChild ? QStringLiteral("C") : QStringLiteral("I");
    }
    const QString middleUpper = row.text(TravelerCols::MiddleInit).toUpper();
    line = SubstituteField(line, QStringLiteral("Courtesy Title"), cleanUpper(row.text(TravelerCols::CourtesyTitle)));
    line = SubstituteField(line, QStringLiteral("First Name"), cleanUpper(row.text(TravelerCols::FirstName)));
    line = SubstituteField(line, QStringLiteral("Last Name"), cleanUpper(row.text(TravelerCols::LastName)));
    line = SubstituteField(line, QStringLiteral("Middle Initial"), middleUpper.left(1));
    line = SubstituteField(line, QStringLiteral("Middle Name"), cleanUpper(row.text(TravelerCols::MiddleInit)));
    if (young) {
        line = SubstituteField(line, QStringLiteral("First Name Initial"),
                               cleanUpper(row.text(TravelerCols::FirstName).left(1)));
        line = SubstituteField(line, QStringLiteral("2 Digit Age In Months"), cleanUpper(age.monthsText));
        line = SubstituteField(line, QStringLiteral("2 Digit Age In Years"), cleanUpper(age.yearsText));
        for (const auto &[field, pattern] : ChildBirthDates)
            line = SubstituteField(line, QLatin1String(field),
                                   cleanUpper(PnrExpansion::FormatDate(age.birthDate, QLatin1String(pattern))));
    }
    line = PnrExpansion::ResolveOptionalSections(line);
    if (isWorldspan(gds))
        line.replace(QLatin1Char(' '), QLatin1Char('.'));
    name.entry = line;

    QString middle;
    if (formats.adult.contains(QLatin1String("Middle Initial")))
        middle = middleUpper.left(1);
    else if (formats.adult.contains(QLatin1String("Middle Name")))
        middle = middleUpper;
    const QString title = formats.adult.contains(QLatin1String("Courtesy Title"))
                              ? row.text(TravelerCols::CourtesyTitle).toUpper()
                              : QString();
    QString display = cleanUpper(row.text(TravelerCols::LastName)) + QLatin1Char('/')
                      + cleanUpper(row.text(TravelerCols::FirstName)) + QLatin1Char(' ') + cleanUpper(middle);
    display = display.trimmed() + QLatin1Char(' ') + cleanUpper(title);
    name.displayName = display.trimmed();
    return name;
}

QString AssignPosition(const QString &entry, const QString &gds)
{
    const bool focalPoint = gds == QLatin1String("Apollo") || gds == QLatin1String("Galileo");
    if (focalPoint && entry.contains(QLatin1String("MP*")))
        return entry.left(2) + PositionMarker + entry.mid(2);
    return entry + PositionMarker;
}

} // namespace PnrNames

PnrNameField::PnrNameField(const QString &gds, bool combineSameName)
    : m_gds(gds)
    , m_combine(combineSameName)
{
}

void PnrNameField::Clear()
{
    m_passengers.clear();
    m_passengerIndex.clear();
    m_entries.clear();
    m_entryByKey.clear();
    m_entryByDisplayName.clear();
}

void PnrNameField::AddPassenger(const Passenger &passenger)
{
    m_passengerIndex.insert(passenger.number, int(m_passengers.size()));
    m_passengers.push_back(passenger);
}

void PnrNameField::KeepPassengers(const std::function<bool(qint64)> &keep)
{
    std::vector<Passenger> kept;
    kept.reserve(m_passengers.size());
    for (const Passenger &passenger : m_passengers) {
        if (keep(passenger.number))
            kept.push_back(passenger);
    }
    m_passengers.clear();
    m_passengerIndex.clear();
    for (const Passenger &passenger : kept)
        AddPassenger(passenger);
}

QStringList PnrNameField::BuildNameEntries()
{
    m_entries.clear();
    m_entryByKey.clear();
    m_entryByDisplayName.clear();
    for (Passenger &passenger : m_passengers) {
        const QString key = PnrNames::NameKey(passenger.displayName);
        const qsizetype slash = passenger.displayName.indexOf(QLatin1Char('/'));
        QString tail = slash < 0 ? QString() : passenger.displayName.mid(slash);
        if (isWorldspan(m_gds))
            tail.replace(QLatin1Char(' '), QLatin1Char('.'));
        const auto found = m_entryByKey.constFind(key);
        if (m_combine && found != m_entryByKey.cend()) {
            Entry &entry = m_entries[size_t(*found)];
            entry.text += tail;
            entry.name.clear();
            ++entry.count;
            passenger.position = entry.count;
            continue;
        }
        Entry entry;
        entry.name = passenger.nameEntry;
        entry.text = passenger.nameEntry;
        entry.displayName = passenger.displayName;
        entry.lastName = key;
        entry.count = 1;
        entry.type = passenger.type;
        passenger.position = 1;
        if (!m_entryByKey.contains(key))
            m_entryByKey.insert(key, int(m_entries.size()));
        if (!m_entryByDisplayName.contains(passenger.displayName))
            m_entryByDisplayName.insert(passenger.displayName, int(m_entries.size()));
        m_entries.push_back(entry);
    }
    QStringList texts;
    texts.reserve(qsizetype(m_entries.size()));
    for (size_t i = 0; i < m_entries.size(); ++i) {
        Entry &entry = m_entries[i];
        entry.text.replace(QStringLiteral("\u00ABNo. Of Passengers\u00BB"), QStringLiteral("<NameCount>"));
        entry.text.replace(QStringLiteral("\u00ABNo..Of.Passengers\u00BB"), QStringLiteral("<NameCount>"));
        if (m_gds == QLatin1String("Apollo") && i + 1 < m_entries.size())
            entry.text += QLatin1Char('+');
        entry.text.replace(QStringLiteral("<NameCount>"), QString::number(entry.count));
        texts << entry.text;
    }
    return texts;
}

int PnrNameField::entryIndexOf(const QString &displayName) const
{
    if (m_combine)
        return m_entryByKey.value(PnrNames::NameKey(displayName), -1);
    return m_entryByDisplayName.value(displayName, -1);
}

QString PnrNameField::ResolvePositions(const QString &line, const QString &displayName, qint64 number) const
{
    if (!line.contains(PositionMarker) && !line.contains(PositionMarkerWithoutDash))
        return line;
    QString result = line;
    if (m_gds == QLatin1String("Amadeus")) {
        result.replace(PositionMarker, QStringLiteral("/P<ChildNameCount>"));
    } else if (m_gds == QLatin1String("Apollo")) {
        result.replace(PositionMarker, QStringLiteral("N<NameCount>-<ChildNameCount>"));
    } else if (m_gds == QLatin1String("Galileo")) {
        result.replace(PositionMarker, QStringLiteral("<ChildNameCount>"));
    } else {
        result.replace(PositionMarkerWithoutDash, QStringLiteral("<NameCount>.<ChildNameCount>"));
        result.replace(PositionMarker, QStringLiteral("-<NameCount>.<ChildNameCount>"));
    }
    const int entry = entryIndexOf(displayName);
    const int at = m_passengerIndex.value(number, -1);
    const int position = at < 0 ? 0 : m_passengers[size_t(at)].position;
    if (m_gds == QLatin1String("Amadeus") || m_gds == QLatin1String("Galileo")) {
        int absolute = position;
        for (int i = 0; i < entry; ++i)
            absolute += m_entries[size_t(i)].count;
        result.replace(QStringLiteral("<ChildNameCount>"), QString::number(absolute));
    } else {
        result.replace(QStringLiteral("<NameCount>"), QString::number(entry + 1));
        result.replace(QStringLiteral("<ChildNameCount>"), QString::number(position));
    }
    return result;
}

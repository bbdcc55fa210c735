#pragma once

#include "features/pnrbuilder/client/pnrbuilderdata.h"

#include <QHash>
#include <QString>

#include <vector>

/// The data of a traveler root in the traveler trees.
struct PassengerInfo
{
    /// The traveler's expanded name entry.
    QString passengerName;
    qint64 passengerNo = 0;
    /// Whether the traveler's detail entries were built.
    bool detailPrinted = false;
    /// "A" adult, "C" child, "I" infant.
    QString passengerType;
};

/// The name formats of one system's settings, line breaks removed.
struct PnrNameFormats
{
    QString adult;
    QString child;
    QString infant;
    bool detectChildInfant = false;
    bool combineSameName = false;
};

/// A traveler's name entry and the name its tree root shows.
struct PnrTravelerName
{
    QString entry;
    QString displayName;
    QString type;
};

/// The name field of one preview: the checked travelers and the name entries they make.
class PnrNameField
{
public:
    struct Passenger
    {
        QString displayName;
        QString nameEntry;
        /// The position within its name entry (0 until the entries are built).
        int position = 0;
        qint64 number = 0;
        QString type;
    };
    struct Entry
    {
        QString name;
        QString displayName;
        QString text;
        /// The display name up to and including its first "/".
        QString lastName;
        int count = 0;
        QString type;
    };

    PnrNameField(const QString &gds, bool combineSameName);

    void Clear();
    void AddPassenger(const Passenger &passenger);
    /// Keeps only the travelers `keep` answers true for.
    void KeepPassengers(const std::function<bool(qint64)> &keep);
    /// Builds the name entries of the travelers in order; answers their texts.
    QStringList BuildNameEntries();
    /// `line` with its position markers made the GDS's reference to traveler `number` (`displayName`).
    QString ResolvePositions(const QString &line, const QString &displayName, qint64 number) const;

    const std::vector<Passenger> &Passengers() const { return m_passengers; }
    const std::vector<Entry> &Entries() const { return m_entries; }

private:
    int entryIndexOf(const QString &displayName) const;

    QString m_gds;
    bool m_combine = false;
    std::vector<Passenger> m_passengers;
    QHash<qint64, int> m_passengerIndex;
    std::vector<Entry> m_entries;
    QHash<QString, int> m_entryByKey;
    QHash<QString, int> m_entryByDisplayName;
};

namespace PnrNames {

/// The name entry, display name and type of `traveler` with the system's formats.
PnrTravelerName BuildTravelerName(const PnrTraveler &traveler, const PnrNameFormats &formats, const QString &gds,
                                  const QDate &today);
/// A stored traveler entry flagged to carry the traveler's reference.
QString AssignPosition(const QString &entry, const QString &gds);
/// The display name up to and including its first "/".
QString NameKey(const QString &displayName);

} // namespace PnrNames

/*
 * Turns the columns of the settings table into values the program can use, and back. Order texts
 * and special keys are both numbers separated by semicolons, and both readers skip a part that is
 * no number instead of failing. Delivery choices are built as a list for the given system, and the
 * stored columns are then matched to a position in it. ByNumber and ByCRS search a loaded dataset
 * row by row and hand the first match to readRow, which copies the columns into a PNRSettings.
 */
#include "features/pnrbuilder/client/entrysettings.h"

#include "data/dataset/dataset.h"
#include "data/dataset/field.h"
#include "features/pnrbuilder/client/crsfuncs.h"
#include "features/reference/model/referencecolumns.h"
#include "platform/ansicodepage.h"

#include <QSet>

#include <algorithm>
#include <array>

namespace PNRSettingCols = ReferenceTables::PNRSettingCols;

namespace CRSFuncs {

namespace {

constexpr int EntryGroupCount = 28;
constexpr int ProfileMixedFields = 24;

// The index is the group number that order texts hold, so a name inserted in the middle would
// change the meaning of orders already stored. ProfileMixedFields is such an index and has to move
// with its name.
const std::array<const char *, EntryGroupCount> EntryGroupNames{
    "Branch PNR Entry Table", "Branch Rules",         "Agent PNR Entry Table",    "Agent Rules",
    "User Rules",             "Primary Address Rules", "Bill To Address Rules",   "Ship To Address Rules",
    "Secondary Address Rules", "Alternate Address Rules", "Phone Rules",          "Fax Rules",
    "E-mail Rules",           "Profile PNR Entry Table", "Traveler Name Rules",   "Traveler Miscellaneous Rules",
    "Traveler PNR Entry Table", "Credit Card Rules",   "Frequent Flyer Rules",    "Hotel Program Rules",
    "Car Program Rules",      "Profile Miscellaneous Rules", "Rescard Invoice Rules", "Other Cards",
    "Profile Mixed Fields",   "Cruise Program",        "Discount Card",           "Traveler Address Rules",
};

/// The codes of a stored special-keys text; a last part without its ";" does not count.
QList<int> storedCodes(const QString &stored)
{
    // "65;66;" splits into "65", "66" and an empty part, which is dropped; "65;66" loses its 66
    // here. An empty text still splits into one empty part, so there is one to remove.
    QStringList parts = stored.split(u';');
    parts.removeLast();
    QList<int> codes;
    for (const QString &part : parts) {
        bool ok = false;
        const int code = part.trimmed().toInt(&ok);
        if (ok && code >= 0 && code <= 0xFFFF)
            codes << code;
    }
    return codes;
}

QChar codePageChar(int code)
{
    // One byte can't hold a code above 255, so such a code is taken as a UTF-16 unit. Lower codes
    // are decoded from the code page: 128 gives the euro sign.
    if (code > 0xFF)
        return QChar(char16_t(code));
    const char byte = char(code);
    return fromWindows1252(QByteArrayView(&byte, 1)).at(0);
}

} // namespace

QList<DeliveryChoice> DeliveryChoices(const QString &gds)
{
    QList<DeliveryChoice> choices{{QStringLiteral("Use Clipboard"), QStringLiteral("T"), 1}};
    if (gds == QLatin1String("Teskar")) {
        choices << DeliveryChoice{QStringLiteral("Use QDLX 2.0 API"), QStringLiteral("F"), 2}
                << DeliveryChoice{QStringLiteral("Use NQDLX 3.0\u00A0API"), QStringLiteral("N"), 2};
    } else if (gds != QLatin1String("Worldspan")) {
        choices << DeliveryChoice{QStringLiteral("Use API"), QStringLiteral("F"), 1};
    }
    return choices;
}

int DeliveryChoiceIndex(const QString &gds, const QString &useClipboard, int commType)
{
    const QList<DeliveryChoice> choices = DeliveryChoices(gds);
    // The clipboard flag wins over whatever commType holds, and its choice stands first in the
    // list of every system.
    if (useClipboard == QLatin1String("T"))
        return 0;
    // Both API choices of this system carry commType 2, so the flag has to tell them apart.
    if (commType == 2 && gds == QLatin1String("Teskar")) {
        if (useClipboard == QLatin1String("F"))
            return 1;
        if (useClipboard == QLatin1String("N"))
            return 2;
    }
    // Otherwise commType itself serves as the position: 1 selects "Use API" for "Apollo" but gives
    // -1 for "Worldspan", whose list has one entry.
    return commType >= 0 && commType < choices.size() ? commType : -1;
}

bool HasTerminalTimeout(const QString &gds)
{
    return gds == QLatin1String("Apollo") || gds == QLatin1String("Galileo");
}

std::optional<int> TimeoutToStore(const QString &gds, std::optional<int> shown)
{
    if (!HasTerminalTimeout(gds) || !shown)
        return std::nullopt;
    // A shown 150 is stored as 100 and a shown -5 as 0.
    return std::clamp(*shown, 0, 100);
}

QString EntryGroupName(int number)
{
    return number >= 0 && number < EntryGroupCount ? QString::fromLatin1(EntryGroupNames[std::size_t(number)])
                                                   : QString();
}

QList<int> EntrySortNumbers(const QString &order)
{
    QList<int> numbers;
    for (const QString &part : order.split(u';', Qt::SkipEmptyParts)) {
        bool ok = false;
        const int number = part.trimmed().toInt(&ok);
        if (ok)
            numbers << number;
    }
    return numbers;
}

QString CompleteEntrySort(const QString &order)
{
    // Compared as numbers: "11;" holds group 11, not group 1.
    const QList<int> present = EntrySortNumbers(order);
    const QSet<int> seen(present.begin(), present.end());
    // "27;0;" keeps its order and gains "1;2;" and so on up to "26;", while an empty text becomes
    // all 28 numbers.
    QString completed = order;
    for (int group = 0; group < EntryGroupCount; ++group)
        if (!seen.contains(group))
            completed += QString::number(group) + u';';
    return completed;
}

void AddMissingEntryGroups(QStringList &names)
{
    for (int group = 0; group < EntryGroupCount; ++group) {
        if (group == ProfileMixedFields)
            continue;
        const QString name = EntryGroupName(group);
        if (!names.contains(name))
            names << name;
    }
}

QString SpecialKeysToStored(const QString &keys)
{
    QString stored;
    // The cast to quint8 keeps bytes from 128 up positive where char is signed: "€ A" becomes
    // "128;65;".
    for (const char byte : toWindows1252(keys))
        if (byte != ' ')
            stored += QString::number(quint8(byte)) + u';';
    return stored;
}

QString StoredToSpecialKeys(const QString &stored)
{
    QString keys;
    // Windows-1252 and UTF-16 agree from 246 to 255, so the direct conversion gives the same
    // characters there as the code page.
    for (const int code : storedCodes(stored))
        keys += code <= 245 ? codePageChar(code) : QChar(char16_t(code));
    return keys;
}

QStringList SpecialKeyButtonTexts(const QString &stored)
{
    QStringList texts;
    // The cut to ten comes after storedCodes has dropped unreadable parts, so these don't use up a
    // button.
    for (const int code : storedCodes(stored).mid(0, 10))
        texts << QString(codePageChar(code));
    return texts;
}

} // namespace CRSFuncs

namespace {

PNRSettings readRow(const DataSet &rows, int row)
{
    const auto text = [&](const QString &name) { return rows.valueAt(row, rows.fieldByName(name)).toString(); };
    const auto number = [&](const QString &name) { return rows.valueAt(row, rows.fieldByName(name)); };
    PNRSettings s;
    s.number = number(PNRSettingCols::PNRSETTINGNO).toLongLong();
    s.crs = text(PNRSettingCols::CRS);
    s.fontName = text(PNRSettingCols::FONTNAME);
    s.fontSize = number(PNRSettingCols::FONTSIZE).toInt();
    s.useClipboard = text(PNRSettingCols::USECLIPBOARD);
    s.oneTransmission = text(PNRSettingCols::ONETRANSMISSION);
    s.specialKeys = text(PNRSettingCols::SPECIALKEYS);
    s.entrySort = text(PNRSettingCols::ENTRYSORT).replace(QStringLiteral(";;"), QStringLiteral(";"));
    const QVariant timeout = number(PNRSettingCols::APOLLOTIMEOUT);
    // A null column leaves apolloTimeout unset, which keeps it distinct from a stored 0.
    if (!timeout.isNull() && timeout.isValid())
        s.apolloTimeout = timeout.toInt();
    s.passNameFormat = text(PNRSettingCols::PASSNAMEFORMAT);
    s.combineSameNameEntry = text(PNRSettingCols::COMBINESAMENAMEENTRY);
    s.emailSymbol = text(PNRSettingCols::EMAILSYMBOL);
    s.crsCommType = number(PNRSettingCols::CRSCOMMTYPE).toInt();
    s.autoDetectChildInfantFormat = text(PNRSettingCols::AUTODETECTCHDINFFORMAT);
    s.childNameFormat = text(PNRSettingCols::CHILDNAMEFORMAT);
    s.infantNameFormat = text(PNRSettingCols::INFANTNAMEFORMAT);
    return s;
}

} // namespace

std::optional<PNRSettings> PNRSettings::ByNumber(const DataSet &rows, qint64 number)
{
    // An inactive dataset is answered before a field is looked up in it.
    if (!rows.isActive())
        return std::nullopt;
    const Field &key = rows.fieldByName(PNRSettingCols::PNRSETTINGNO);
    for (int row = 0; row < rows.recordCount(); ++row)
        if (rows.valueAt(row, key).toLongLong() == number)
            return readRow(rows, row);
    return std::nullopt;
}

std::optional<PNRSettings> PNRSettings::ByCRS(const DataSet &rows, const QString &gds)
{
    if (!rows.isActive())
        return std::nullopt;
    const QString stored = CRSFuncs::CRSToStoredName(gds);
    const Field &crs = rows.fieldByName(PNRSettingCols::CRS);
    for (int row = 0; row < rows.recordCount(); ++row)
        if (rows.valueAt(row, crs).toString() == stored)
            return readRow(rows, row);
    return std::nullopt;
}

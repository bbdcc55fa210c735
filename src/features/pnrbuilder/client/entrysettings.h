#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

class DataSet;

/**
 * The per-system entry settings (one PNRSETTING row per reservation system):
 * how entries reach the system, the order of the entry groups and the
 * special keys, with the encodings the table keeps them in.
 */
namespace CRSFuncs {

/// One delivery choice of the settings editor and the two columns it writes.
struct DeliveryChoice
{
    QString text;
    QString useClipboard;
    int commType = 0;
};

/// The choices offered for a shown GDS name, in the editor's order ("Use Clipboard" first).
QList<DeliveryChoice> DeliveryChoices(const QString &gds);
/// The position in DeliveryChoices(gds) that the stored columns select; -1 when none.
int DeliveryChoiceIndex(const QString &gds, const QString &useClipboard, int commType);

/// Whether the system keeps a terminal timeout (APOLLOTIMEOUT): Apollo and Galileo only.
bool HasTerminalTimeout(const QString &gds);
/// The timeout a save writes: the value shown (0 to 100) for Apollo and Galileo, none for every other system.
std::optional<int> TimeoutToStore(const QString &gds, std::optional<int> shown);

/// The name of entry group `number` (0 to 27); empty for another number.
QString EntryGroupName(int number);
/// The entry-group numbers of an order text ("14;15;"), in order; parts that are no number are skipped.
QList<int> EntrySortNumbers(const QString &order);
/// The order text with every group from 0 to 27 it lacks appended in number order.
QString CompleteEntrySort(const QString &order);
/// Appends each entry-group name the list lacks, in group order; "Profile Mixed Fields" is not among them.
void AddMissingEntryGroups(QStringList &names);

/// The special-keys field as stored: the code-page code of each character but blanks, each followed by ";".
QString SpecialKeysToStored(const QString &keys);
/// The stored codes as the settings editor shows them: codes to 245 from the code page, higher ones as UTF-16 units.
QString StoredToSpecialKeys(const QString &stored);
/// The labels of the rule editor's ten special-key buttons (fewer when fewer are stored).
QStringList SpecialKeyButtonTexts(const QString &stored);

} // namespace CRSFuncs

/// One system's entry settings as the PNR builder reads them.
struct PNRSettings
{
    qint64 number = 0;
    /// The stored name.
    QString crs;
    QString fontName;
    int fontSize = 0;
    QString useClipboard;
    QString oneTransmission;
    QString specialKeys;
    /// ";;" read as ";".
    QString entrySort;
    std::optional<int> apolloTimeout;
    QString passNameFormat;
    QString combineSameNameEntry;
    QString emailSymbol;
    int crsCommType = 0;
    QString autoDetectChildInfantFormat;
    QString childNameFormat;
    QString infantNameFormat;

    /// The row keyed `number` of a loaded PNRSETTING dataset; the cursor does not move.
    static std::optional<PNRSettings> ByNumber(const DataSet &rows, qint64 number);
    /// The row whose CRS is the stored form of the shown name `gds`; the cursor does not move.
    static std::optional<PNRSettings> ByCRS(const DataSet &rows, const QString &gds);
};

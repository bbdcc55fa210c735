#pragma once

#include "features/query/model/fieldoperation.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringView>

#include <functional>
#include <optional>

class DataSet;

/**
 * The CONTROL rows of a saved view, below the value objects of both the
 * filter screens and the server-side filter tabs: one row per value with
 * CONTROLNAME (upper case), DIALOG_LINKNO, CONTROLID (group base + tag),
 * TEXTVALUE, NUMERICVALUE and BLOBVALUE; a list value writes one "NAME.k"
 * row per entry. A name over 40 or a text over 1024 characters is refused,
 * never cut.
 */
namespace ControlRows {

inline constexpr int MaxNameLength = 40;
inline constexpr int MaxTextLength = 1024;

/// The CONTROL columns the rows are made of (the sizes above are theirs); a test holds them to the table's
/// declaration, which this layer below the server modules cannot include.
inline constexpr QStringView NameColumn = u"CONTROLNAME";
inline constexpr QStringView DialogLinkColumn = u"DIALOG_LINKNO";
inline constexpr QStringView TextColumn = u"TEXTVALUE";
inline constexpr QStringView NumberColumn = u"NUMERICVALUE";
inline constexpr QStringView IdColumn = u"CONTROLID";
inline constexpr QStringView BlobColumn = u"BLOBVALUE";

/// A list of picked entries (text and record number) with its operator mode, as one BLOBVALUE holds it.
struct OpComboList
{
    struct Entry
    {
        QString text;
        qint64 recNo = 0;
    };
    /// 0 combo-box mode, 1 check-list mode.
    int mode = 0;
    QList<Entry> entries;

    bool isEmpty() const { return entries.isEmpty(); }
    void clear()
    {
        mode = 0;
        entries.clear();
    }
    /// The entry texts joined by ",".
    QString text() const;
    /// The record numbers joined by ",".
    QString recNoText() const;
    bool operator==(const OpComboList &other) const;
};

/// Appends one row; the columns not given stay null. Throws for too long a name or text.
void Append(DataSet &ds, const QString &name, qint64 dialogLinkNo, int controlId, const QString *text,
            const double *number, const QByteArray *blob = nullptr);
/// "NAME.k", the name of a list value's k-th row.
QString ListRowName(const QString &name, qint64 k);
/// The k of the current row's "NAME.k"; none for a name without "."; throws for a k that is no
/// whole number of at least 0.
std::optional<int> ListRowIndex(const DataSet &ds);

/// Whether the current row is `name`'s (or one of its "NAME.k" rows, either compared in upper
/// case) with `controlId`.
bool RowFits(const DataSet &ds, const QString &name, qint64 controlId);
/// True when RowFits; throws "PROGRAMMER'S NOTE: Invalid ControlName or ControlID for Control "
/// + name otherwise.
bool CheckRow(const DataSet &ds, const QString &name, int controlId);
/// Hands each row of the run with `controlId` that starts at the current row (each checked as
/// `name`'s) to `take` with its NUMERICVALUE as an integer and its TEXTVALUE, and stays on the
/// run's last row.
void ReadRun(DataSet &ds, const QString &name, int controlId,
             const std::function<void(qint64 number, const QString &text)> &take);

QString Text(const DataSet &ds);
double Number(const DataSet &ds);
bool NumberIsNull(const DataSet &ds);
/// NUMERICVALUE as an integer, halves to the even neighbour; "Invalid property value" when no
/// 64-bit whole number holds it (not a number, infinite or far out of range).
qint64 RoundedNumber(double value);
/// An operator ordinal as stored; anything outside the known range reads as foNoOp.
TFieldOperation OpFromOrdinal(qint64 ordinal);

/// First line: mode ESC text TAB recno; further lines: text TAB recno; each line ends in CR LF.
QByteArray OpComboBlob(const OpComboList &list);
/// The list of the current row: one entry from TEXTVALUE and NUMERICVALUE when either is set,
/// else the lines of BLOBVALUE (none without that column). The list keeps `mode` unless its
/// first line states one.
OpComboList RowOpCombo(const DataSet &ds, int mode = 0);
/// The lines of the current row's BLOBVALUE (CR LF or LF, a last line end dropped).
QStringList BlobLines(const DataSet &ds);

} // namespace ControlRows

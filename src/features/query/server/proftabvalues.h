#pragma once

#include "features/query/sql/fieldoperation.h"

#include <QList>
#include <QString>

class DataSet;
class TFilerReader;
class TFilerWriter;

/**
 * The value forms the profile filter tabs keep, and how each is written as
 * CONTROL rows (CONTROLID = group base + tag) and in the level-3 stream. The
 * forms match those of the filter screens' value objects, so a view saved on
 * a workstation loads here unchanged.
 */
namespace ProfTabValues {

/// A list of picked entries (text and record number) with its operator mode.
struct OpComboList
{
    struct Entry
    {
        QString text;
        qint64 recNo = 0;
    };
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

/// An operator ordinal as stored; anything outside the known range reads as foNoOp.
TFieldOperation OpFromOrdinal(qint64 ordinal);

// CONTROL rows. Each writer appends nothing for an empty value unless said.
void AddTextRow(DataSet &ds, const QString &name, int controlId, const QString &text, qint64 dialogLinkNo);
void AddOpRow(DataSet &ds, const QString &name, int controlId, TFieldOperation op, qint64 dialogLinkNo);
/// One row holding a text and an operator (a more-field row); none for foNoOp.
void AddTextOpRow(DataSet &ds, const QString &name, int controlId, const QString &text, TFieldOperation op,
                  qint64 dialogLinkNo);
/// Always written, also for index 0.
void AddIndexRow(DataSet &ds, const QString &name, int controlId, int index, qint64 dialogLinkNo);
/// TEXTVALUE "X" when checked.
void AddCheckRow(DataSet &ds, const QString &name, int controlId, bool checked, qint64 dialogLinkNo);
/// Always written: one row whose BLOBVALUE lists the entries.
void AddOpComboRow(DataSet &ds, const QString &name, int controlId, const OpComboList &list, qint64 dialogLinkNo);

QString RowText(const DataSet &ds);
TFieldOperation RowOp(const DataSet &ds);
int RowIndex(const DataSet &ds);
OpComboList RowOpCombo(const DataSet &ds);

// Level-3 stream.
void WriteOpCombo(TFilerWriter &w, const OpComboList &list);
OpComboList ReadOpCombo(TFilerReader &r);
void WriteOp(TFilerWriter &w, TFieldOperation op);
TFieldOperation ReadOp(TFilerReader &r);

/// The operator's summary line: caption, the operator's caption and, unless it
/// is a blank test, the value between double quotes; empty for foNoOp.
QString SummarizeOpLine(TFieldOperation op, const QString &caption, const QString &value);

/// A range criterion's summary line: "Is From a to b" and its kin; empty for foNoOp.
QString SummarizeRangeLine(TFieldOperation op, const QString &caption, const QString &value1, const QString &toStr,
                       const QString &value2);

} // namespace ProfTabValues

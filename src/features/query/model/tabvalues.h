#pragma once

#include "features/query/model/controlrows.h"
#include "data/currency.h"
#include "features/query/model/fieldoperation.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>

#include <functional>
#include <memory>
#include <vector>

class DataSet;
class TFilerReader;
class TFilerWriter;

/**
 * The values the server-side filter tabs hold and the one codec of their
 * level-3 stream and CONTROL-row forms (CONTROLID = group base + tag). The
 * forms are those of the screens' own value objects, so a filter written by
 * either side reads on the other. A tab keeps its criteria either as value
 * objects, one per control of its screen, or in plain members that it writes
 * through the row and stream routines below; both end in the same codec.
 */
namespace TabValues {

/// A list of picked entries (text and record number) with its operator mode.
using OpComboList = ControlRows::OpComboList;

/// An operator ordinal as stored; anything outside the known range reads as foNoOp.
TFieldOperation OpFromOrdinal(qint64 ordinal);

// CONTROL rows. A name over 40 or a text over 1024 characters is refused,
// never cut. Each writer appends nothing for an empty value unless said.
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
/// Always written: a row with either or both of TEXTVALUE and NUMERICVALUE.
void AddValueRow(DataSet &ds, const QString &name, int controlId, const QString *text, const double *number,
                 qint64 dialogLinkNo);

QString RowText(const DataSet &ds);
double RowNumber(const DataSet &ds);
bool RowNumberIsNull(const DataSet &ds);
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

class Value
{
public:
    Value(const QString &name, int tag) : m_name(name.toUpper()), m_tag(tag) {}
    virtual ~Value() = default;
    Value(const Value &) = delete;
    Value &operator=(const Value &) = delete;

    const QString &Name() const { return m_name; }
    int Tag() const { return m_tag; }
    virtual void Reset() = 0;
    virtual bool IsInitialState() const = 0;
    virtual void Write(TFilerWriter &writer) const = 0;
    virtual void Read(TFilerReader &reader) = 0;
    /// Appends the value's CONTROL rows (none for an empty value) with CONTROLID = groupBase + Tag.
    virtual void SaveRows(DataSet &controls, qint64 dialogLinkNo, int groupBase) const = 0;
    /// Reads the current row; a value of several rows reads its run and stays on its last row.
    virtual void ReadRows(DataSet &controls, int groupBase) = 0;

protected:
    /// Throws unless the current row is this value's (name or "NAME.k", and id).
    void checkRow(const DataSet &controls, int groupBase) const;
    void addRow(DataSet &controls, qint64 dialogLinkNo, int groupBase, const QString *text, const double *number,
                const QString &name = {}) const;

private:
    QString m_name;
    int m_tag;
};

class Text : public Value
{
public:
    using Value::Value;
    QString text;
    void Reset() override { text.clear(); }
    bool IsInitialState() const override { return text.isEmpty(); }
    void Write(TFilerWriter &writer) const override;
    void Read(TFilerReader &reader) override;
    void SaveRows(DataSet &controls, qint64 dialogLinkNo, int groupBase) const override;
    void ReadRows(DataSet &controls, int groupBase) override;
};

/// A choice by position; initial while below 1.
class Index : public Value
{
public:
    using Value::Value;
    int value = 0;
    void Reset() override { value = 0; }
    bool IsInitialState() const override { return value < 1; }
    void Write(TFilerWriter &writer) const override;
    void Read(TFilerReader &reader) override;
    void SaveRows(DataSet &controls, qint64 dialogLinkNo, int groupBase) const override;
    void ReadRows(DataSet &controls, int groupBase) override;
};

class Check : public Value
{
public:
    using Value::Value;
    bool checked = false;
    void Reset() override { checked = false; }
    bool IsInitialState() const override { return !checked; }
    void Write(TFilerWriter &writer) const override;
    void Read(TFilerReader &reader) override;
    void SaveRows(DataSet &controls, qint64 dialogLinkNo, int groupBase) const override;
    void ReadRows(DataSet &controls, int groupBase) override;
};

class Op : public Value
{
public:
    using Value::Value;
    TFieldOperation op = foNoOp;
    bool IsSet() const { return op != foNoOp; }
    /// The operator's caption ("Is Equal to" …).
    QString Caption() const { return FieldOpBoxes::FieldOpCaption(op); }
    /// caption, blank, operator caption and the value in double quotes (none for the blank tests).
    QString Summarize(const QString &caption, const QString &value) const;
    /// caption, "Is From"/"Is NOT From", the bounds around `to`; the blank tests name only the operator.
    QString SummarizeRange(const QString &caption, const QString &value1, const QString &to,
                           const QString &value2) const;
    void Reset() override { op = foNoOp; }
    bool IsInitialState() const override { return op == foNoOp; }
    void Write(TFilerWriter &writer) const override;
    void Read(TFilerReader &reader) override;
    void SaveRows(DataSet &controls, qint64 dialogLinkNo, int groupBase) const override;
    void ReadRows(DataSet &controls, int groupBase) override;
};

/// A number as the filter shows it; zero counts as blank.
class Number : public Value
{
public:
    Number(const QString &name, int tag, int decimals) : Value(name, tag), m_decimals(decimals) {}
    QString text;
    double Amount() const;
    void SetAmount(double value);
    /// The amount exactly, read without a double; 0 for a blank or unreadable text.
    Currency Money() const;
    /// The amount in the locale's form with the value's decimals (no grouping), made without a double.
    void SetMoney(Currency value);
    void Reset() override { text.clear(); }
    bool IsInitialState() const override { return text.isEmpty() || Amount() == 0; }
    void Write(TFilerWriter &writer) const override;
    void Read(TFilerReader &reader) override;
    void SaveRows(DataSet &controls, qint64 dialogLinkNo, int groupBase) const override;
    void ReadRows(DataSet &controls, int groupBase) override;

private:
    int m_decimals;
};

/// A date as typed, or a relative "=" expression evaluated at every read.
class Date : public Value
{
public:
    /// Evaluates an "=" expression; throws "Invalid Date. Please enter again." for one it cannot read.
    using Resolver = std::function<QDate(const QString &expression)>;

    using Value::Value;
    QString text;
    /// Days since 30 December 1899 of a fixed date.
    double dayNumber = 0;

    void SetDate(const QDate &date);
    /// The date now: the fixed one, or the expression's.
    QDate DateValue() const;
    /// The date at the start of its day; invalid for an empty text.
    QDateTime StartOfDay() const;
    static void SetResolver(Resolver resolver);
    static const Resolver &CurrentResolver();
    /// The date of an "=" expression by the current resolver; throws without one.
    static QDate Resolve(const QString &expression);

    void Reset() override
    {
        text.clear();
        dayNumber = 0;
    }
    bool IsInitialState() const override;
    void Write(TFilerWriter &writer) const override;
    void Read(TFilerReader &reader) override;
    void SaveRows(DataSet &controls, qint64 dialogLinkNo, int groupBase) const override;
    void ReadRows(DataSet &controls, int groupBase) override;
};

/// A time span typed as text ("5 minutes", "1 hour").
class Interval : public Value
{
public:
    using Value::Value;
    QString text;
    /// Whole minutes of the span: days x 1440 + hours x 60 + minutes.
    qint64 Minutes() const;
    void Reset() override { text.clear(); }
    bool IsInitialState() const override;
    void Write(TFilerWriter &writer) const override;
    void Read(TFilerReader &reader) override;
    void SaveRows(DataSet &controls, qint64 dialogLinkNo, int groupBase) const override;
    void ReadRows(DataSet &controls, int groupBase) override;
};

/// A record chosen in a filter (its key and the name shown); initial at -1.
class RecordNo : public Value
{
public:
    using Value::Value;
    qint64 recordNo = 0;
    QString text;
    void Reset() override
    {
        recordNo = -1;
        text.clear();
    }
    bool IsInitialState() const override { return recordNo == -1; }
    void Write(TFilerWriter &writer) const override;
    void Read(TFilerReader &reader) override;
    void SaveRows(DataSet &controls, qint64 dialogLinkNo, int groupBase) const override;
    void ReadRows(DataSet &controls, int groupBase) override;
};

/// A fixed list of items checked by position.
class CheckList : public Value
{
public:
    CheckList(const QString &name, int tag, const QStringList &items);
    QList<bool> checked;
    const QStringList &Items() const { return m_items; }
    bool AllChecked() const;
    bool SomethingChecked() const;
    /// "[All]", or the checked items in brackets ("[High,Low]").
    QString SlashText() const;
    void Reset() override;
    bool IsInitialState() const override { return !SomethingChecked(); }
    void Write(TFilerWriter &writer) const override;
    void Read(TFilerReader &reader) override;
    void SaveRows(DataSet &controls, qint64 dialogLinkNo, int groupBase) const override;
    void ReadRows(DataSet &controls, int groupBase) override;

private:
    QStringList m_items;
};

/// Entries typed or picked from a list, each with the record number of its pick.
class OpCombo : public Value, public OpComboList
{
public:
    using Value::Value;
    void Add(const QString &text, qint64 recNo = 0) { entries.append({text, recNo}); }
    /// The entries joined by ","; in check-list mode an entry holding "," is quoted.
    QString Text() const;
    void Reset() override { entries.clear(); }
    bool IsInitialState() const override { return entries.isEmpty(); }
    void Write(TFilerWriter &writer) const override;
    void Read(TFilerReader &reader) override;
    void SaveRows(DataSet &controls, qint64 dialogLinkNo, int groupBase) const override;
    void ReadRows(DataSet &controls, int groupBase) override;
};

/// A tab's values in creation order, looked up by tag when CONTROL rows are read.
class ValueList
{
public:
    template<typename T, typename... Args>
    T &add(Args &&...args)
    {
        auto value = std::make_unique<T>(std::forward<Args>(args)...);
        T &ref = *value;
        m_values.push_back(std::move(value));
        return ref;
    }
    Value *byTag(int tag) const;
    void ResetAll();
    const std::vector<std::unique_ptr<Value>> &values() const { return m_values; }

private:
    std::vector<std::unique_ptr<Value>> m_values;
};

} // namespace TabValues

/*
 * Converts filter criteria between memory, CONTROL rows and the level-3 stream, and words their
 * summary lines. The row helpers hand over to ControlRows, and the value classes build on them,
 * checking the current row before they take a single value from it. The stream carries no names,
 * so Write and Read of a class must handle the same items in the same order. A value that saved no
 * row has nothing to read back and keeps what it held unless it is reset first. Dates share one
 * resolver, which must be set before a "=" expression is evaluated.
 */
#include "features/query/model/tabvalues.h"

#include "data/dataset/dataset.h"
#include "data/dataset/field.h"
#include "features/query/model/controlrows.h"
#include "features/query/model/filerstream.h"
#include "features/query/model/intervaltext.h"
#include "platform/exception.h"

#include <QLocale>

#include <cmath>

namespace TabValues {
namespace {

const QString kBlob = QStringLiteral("BLOBVALUE");
// Day number 0 for stored dates: 1 January 1900 is 2 and 1 January 1970 is 25569. Moving it would
// shift the dates in saved filters.
const QDate DayZero(1899, 12, 30);

qint64 rounded(double value)
{
    return ControlRows::RoundedNumber(value);
}

// The one resolver behind every Date, created on the first call, so it can be set during static
// initialisation of another source.
Date::Resolver &resolver()
{
    static Date::Resolver instance;
    return instance;
}

} // namespace

TFieldOperation OpFromOrdinal(qint64 ordinal)
{
    return ControlRows::OpFromOrdinal(ordinal);
}

// ---- CONTROL rows

void AddValueRow(DataSet &ds, const QString &name, int controlId, const QString *text, const double *number,
                 qint64 dialogLinkNo)
{
    ControlRows::Append(ds, name, dialogLinkNo, controlId, text, number);
}

void AddTextRow(DataSet &ds, const QString &name, int controlId, const QString &text, qint64 dialogLinkNo)
{
    if (!text.isEmpty())
        AddValueRow(ds, name, controlId, &text, nullptr, dialogLinkNo);
}

void AddOpRow(DataSet &ds, const QString &name, int controlId, TFieldOperation op, qint64 dialogLinkNo)
{
    const double number = op;
    if (op != foNoOp)
        AddValueRow(ds, name, controlId, nullptr, &number, dialogLinkNo);
}

void AddTextOpRow(DataSet &ds, const QString &name, int controlId, const QString &text, TFieldOperation op,
                  qint64 dialogLinkNo)
{
    // The operator decides whether there is a row. With an empty text the row holds the number
    // alone, which is enough for a blank test.
    const double number = op;
    if (op != foNoOp)
        AddValueRow(ds, name, controlId, text.isEmpty() ? nullptr : &text, &number, dialogLinkNo);
}

void AddIndexRow(DataSet &ds, const QString &name, int controlId, int index, qint64 dialogLinkNo)
{
    const double number = index;
    AddValueRow(ds, name, controlId, nullptr, &number, dialogLinkNo);
}

void AddCheckRow(DataSet &ds, const QString &name, int controlId, bool checked, qint64 dialogLinkNo)
{
    const QString mark = QStringLiteral("X");
    if (checked)
        AddValueRow(ds, name, controlId, &mark, nullptr, dialogLinkNo);
}

void AddOpComboRow(DataSet &ds, const QString &name, int controlId, const OpComboList &list, qint64 dialogLinkNo)
{
    // A controls dataset without the blob column still gets the row, as the other values do.
    const QByteArray blob = ControlRows::OpComboBlob(list);
    // The blob pointer is null when the dataset lacks the column; the entries are then not stored,
    // only the row itself.
    ControlRows::Append(ds, name, dialogLinkNo, controlId, nullptr, nullptr, ds.findField(kBlob) ? &blob : nullptr);
}

QString RowText(const DataSet &ds)
{
    return ControlRows::Text(ds);
}

double RowNumber(const DataSet &ds)
{
    return ControlRows::Number(ds);
}

bool RowNumberIsNull(const DataSet &ds)
{
    return ControlRows::NumberIsNull(ds);
}

TFieldOperation RowOp(const DataSet &ds)
{
    // The ordinal is stored as a double, so it is rounded to an integer before the range check in
    // OpFromOrdinal.
    return OpFromOrdinal(rounded(RowNumber(ds)));
}

int RowIndex(const DataSet &ds)
{
    return static_cast<int>(rounded(RowNumber(ds)));
}

OpComboList RowOpCombo(const DataSet &ds)
{
    return ControlRows::RowOpCombo(ds);
}

// ---- Level-3 stream

void WriteOpCombo(TFilerWriter &w, const OpComboList &list)
{
    // The count and the mode come before the entries, and each entry is a text followed by its
    // record number. ReadOpCombo relies on this order.
    w.WriteInteger(list.entries.size());
    w.WriteInteger(list.mode);
    for (const auto &e : list.entries) {
        w.WriteString(e.text);
        w.WriteInteger(e.recNo);
    }
}

OpComboList ReadOpCombo(TFilerReader &r)
{
    OpComboList list;
    const qint64 count = r.ReadInteger();
    list.mode = static_cast<int>(r.ReadInteger());
    // A count of zero or below gives a list without entries, though its mode has been read.
    for (qint64 i = 0; i < count; ++i) {
        OpComboList::Entry e;
        e.text = r.ReadString();
        e.recNo = r.ReadInteger();
        list.entries.append(e);
    }
    return list;
}

void WriteOp(TFilerWriter &w, TFieldOperation op)
{
    w.WriteInteger(op);
}

TFieldOperation ReadOp(TFilerReader &r)
{
    return OpFromOrdinal(r.ReadInteger());
}

// ---- Summary lines

QString SummarizeOpLine(TFieldOperation op, const QString &caption, const QString &value)
{
    if (op == foNoOp)
        return {};
    const QString opText = FieldOpBoxes::FieldOpCaption(op);
    if (op == foIsBlank || op == foIsNotBlank)
        return caption + u' ' + opText;
    return caption + u' ' + opText + QStringLiteral(" \"") + value + u'"';
}

QString SummarizeRangeLine(TFieldOperation op, const QString &caption, const QString &value1, const QString &toStr,
                           const QString &value2)
{
    // The bounds are joined as given, so "1", "to" and "5" become "1 to 5". Equality operators
    // share the range wording here, and the blank tests ignore the bounds.
    const QString range = value1 + u' ' + toStr + u' ' + value2;
    switch (op) {
    case foNoOp: return {};
    case foEqual:
    case foInRange: return caption + u' ' + FieldOpBoxes::IsFromCaption + u' ' + range;
    case foNotEqual:
    case foNotInRange: return caption + u' ' + FieldOpBoxes::IsNotFromCaption + u' ' + range;
    case foIsBlank:
    case foIsNotBlank: return caption + u' ' + FieldOpBoxes::FieldOpCaption(op);
    default: return caption + u' ' + FieldOpBoxes::FieldOpCaption(op) + u' ' + range;
    }
}

// ---- Value

void Value::checkRow(const DataSet &ds, int groupBase) const
{
    ControlRows::CheckRow(ds, m_name, groupBase + m_tag);
}

void Value::addRow(DataSet &ds, qint64 dialogLinkNo, int groupBase, const QString *text, const double *number,
                   const QString &name) const
{
    // An empty name stands for the value's own name; CheckList passes a separate name for each
    // item.
    AddValueRow(ds, name.isEmpty() ? m_name : name, groupBase + m_tag, text, number, dialogLinkNo);
}

// ---- Text

void Text::Write(TFilerWriter &w) const
{
    w.WriteString(text);
}

void Text::Read(TFilerReader &r)
{
    text = r.ReadString();
}

void Text::SaveRows(DataSet &ds, qint64 link, int base) const
{
    // No row is written for an empty text, so its absence is what stands for empty.
    if (!text.isEmpty())
        addRow(ds, link, base, &text, nullptr);
}

void Text::ReadRows(DataSet &ds, int base)
{
    checkRow(ds, base);
    text = RowText(ds);
}

// ---- Index

void Index::Write(TFilerWriter &w) const
{
    w.WriteInteger(value);
}

void Index::Read(TFilerReader &r)
{
    value = int(r.ReadInteger());
}

void Index::SaveRows(DataSet &ds, qint64 link, int base) const
{
    // Written for position 0 too, unlike the values that leave out their empty state.
    const double number = value;
    addRow(ds, link, base, nullptr, &number);
}

void Index::ReadRows(DataSet &ds, int base)
{
    checkRow(ds, base);
    value = int(rounded(RowNumber(ds)));
}

// ---- Check

void Check::Write(TFilerWriter &w) const
{
    w.WriteBoolean(checked);
}

void Check::Read(TFilerReader &r)
{
    checked = r.ReadBoolean();
}

void Check::SaveRows(DataSet &ds, qint64 link, int base) const
{
    const QString mark = QStringLiteral("X");
    if (checked)
        addRow(ds, link, base, &mark, nullptr);
}

void Check::ReadRows(DataSet &ds, int base)
{
    checkRow(ds, base);
    // The presence of the row is the value: SaveRows writes one only when checked, so the row's
    // text is not looked at.
    checked = true;
}

// ---- Op

QString Op::Summarize(const QString &caption, const QString &value) const
{
    return SummarizeOpLine(op, caption, value);
}

QString Op::SummarizeRange(const QString &caption, const QString &value1, const QString &to,
                           const QString &value2) const
{
    return SummarizeRangeLine(op, caption, value1, to, value2);
}

void Op::Write(TFilerWriter &w) const
{
    WriteOp(w, op);
}

void Op::Read(TFilerReader &r)
{
    op = ReadOp(r);
}

void Op::SaveRows(DataSet &ds, qint64 link, int base) const
{
    AddOpRow(ds, Name(), base + Tag(), op, link);
}

void Op::ReadRows(DataSet &ds, int base)
{
    checkRow(ds, base);
    op = RowOp(ds);
}

// ---- Number

double Number::Amount() const
{
    const QLocale locale;
    QString v = text;
    // Group separators are dropped before parsing: in a US English locale "1,234.50" gives 1234.5.
    // Blank or unreadable text gives 0, which IsInitialState treats as blank.
    v.remove(locale.groupSeparator());
    bool ok = false;
    const double number = locale.toDouble(v, &ok);
    return ok ? number : 0;
}

void Number::SetAmount(double value)
{
    QLocale format;
    // Omits grouping, so 1234.5 with two decimals becomes "1234.50" in a locale with a decimal
    // point.
    format.setNumberOptions(QLocale::OmitGroupSeparator);
    text = format.toString(value, 'f', m_decimals);
}

Currency Number::Money() const
{
    const QLocale locale;
    QString v = text.trimmed();
    if (v.isEmpty())
        return {};
    // Where "." is the group separator, it is removed only if the decimal separator also occurs.
    // With a decimal comma "1.234,56" becomes 1234.56, while "12.5" keeps its dot and reads as
    // twelve and a half.
    if (locale.groupSeparator() != QStringLiteral("."))
        v.remove(locale.groupSeparator());
    else if (v.contains(locale.decimalPoint()))
        v.remove(u'.');
    // Must follow the removal of groups, or the new decimal point could be taken for a group
    // separator and lost.
    v.replace(locale.decimalPoint(), QStringLiteral("."));
    bool ok = false;
    const Currency value = Currency::fromString(v, &ok);
    return ok ? value : Currency();
}

void Number::SetMoney(Currency value)
{
    const qint64 raw = value.raw();
    // Negating as unsigned also covers the smallest qint64, whose positive counterpart does not
    // fit in a qint64.
    const quint64 magnitude = raw < 0 ? 0 - static_cast<quint64>(raw) : static_cast<quint64>(raw);
    // The raw amount counts ten-thousandths, so at most four decimals can be shown. With two
    // decimals the divisor is 100: raw -12350 gives (12350 + 50) / 100 = 124 and the text "-1.24"
    // with a decimal point.
    const int decimals = qBound(0, m_decimals, 4);
    quint64 divisor = 1;
    for (int d = decimals; d < 4; ++d)
        divisor *= 10;
    // Halves away from zero, as money is rounded everywhere else.
    const quint64 scaled = (magnitude + divisor / 2) / divisor;
    quint64 unit = 1;
    for (int d = 0; d < decimals; ++d)
        unit *= 10;
    // A negative amount that rounds to zero loses its sign: raw -40 at two decimals gives "0.00",
    // not "-0.00".
    QString out = (raw < 0 && scaled != 0 ? QStringLiteral("-") : QString()) + QString::number(scaled / unit);
    // The fraction is padded with zeros to its full width, so 105 hundredths become "1.05" and not
    // "1.5".
    if (decimals > 0)
        out += QLocale().decimalPoint() + QStringLiteral("%1").arg(scaled % unit, decimals, 10, QChar(u'0'));
    text = out;
}

void Number::Write(TFilerWriter &w) const
{
    w.WriteFloat(Amount());
    w.WriteString(text);
}

void Number::Read(TFilerReader &r)
{
    // The text is rebuilt from the amount in the current locale, so a typed "5" returns as "5.00"
    // with two decimals. The stored string must still be consumed to keep the stream in step, and
    // it only tells a blank from a zero.
    SetAmount(r.ReadFloat());
    if (r.ReadString().isEmpty())
        text.clear();
}

void Number::SaveRows(DataSet &ds, qint64 link, int base) const
{
    const double number = Amount();
    // The test is on the text, not the amount, so a typed zero is saved although IsInitialState
    // counts it as blank.
    if (!text.isEmpty())
        addRow(ds, link, base, nullptr, &number);
}

void Number::ReadRows(DataSet &ds, int base)
{
    checkRow(ds, base);
    SetAmount(RowNumber(ds));
}

// ---- Date

void Date::SetDate(const QDate &date)
{
    // Text and day number change together because DateValue takes a fixed date from the number and
    // uses the text only to detect an empty or relative date.
    dayNumber = date.isValid() ? double(DayZero.daysTo(date)) : 0;
    text = date.isValid() ? date.toString(Qt::ISODate) : QString();
}

QDate Date::Resolve(const QString &expression)
{
    if (!resolver())
        throw ConversionError(QStringLiteral("Invalid Date. Please enter again."));
    return resolver()(expression);
}

QDate Date::DateValue() const
{
    // A relative date is evaluated anew on each call, so the result can change between calls and
    // the resolver's exceptions reach the caller.
    if (text.startsWith(u'='))
        return Resolve(text);
    // The floor drops a time of day: 25569.75 is still 1 January 1970. It also rounds days before
    // day zero downwards, where a plain cast would round them towards zero.
    return text.isEmpty() ? QDate() : DayZero.addDays(static_cast<qint64>(std::floor(dayNumber)));
}

QDateTime Date::StartOfDay() const
{
    const QDate date = DateValue();
    return date.isValid() ? QDateTime(date, QTime(0, 0)) : QDateTime();
}

void Date::SetResolver(Resolver value)
{
    resolver() = std::move(value);
}

const Date::Resolver &Date::CurrentResolver()
{
    return resolver();
}

bool Date::IsInitialState() const
{
    if (text.isEmpty())
        return true;
    // A fixed date on day 0 counts as blank. An expression does not, even though its day number is
    // 0.
    return !text.startsWith(u'=') && dayNumber == 0;
}

void Date::Write(TFilerWriter &w) const
{
    w.WriteString(text);
    // The number follows only a fixed date. Read repeats this test on the text it has just read;
    // if the two differed, the values after it would be read out of step.
    if (!text.isEmpty() && !text.contains(u'='))
        w.WriteFloat(dayNumber);
}

void Date::Read(TFilerReader &r)
{
    text = r.ReadString();
    dayNumber = 0;
    if (!text.isEmpty() && !text.contains(u'='))
        dayNumber = r.ReadFloat();
}

void Date::SaveRows(DataSet &ds, qint64 link, int base) const
{
    // An expression is saved as text, so it stays relative when loaded again; a fixed date is
    // saved as its number alone.
    if (text.contains(u'='))
        addRow(ds, link, base, &text, nullptr);
    else if (!text.isEmpty())
        addRow(ds, link, base, nullptr, &dayNumber);
}

void Date::ReadRows(DataSet &ds, int base)
{
    checkRow(ds, base);
    const QString stored = RowText(ds);
    if (stored.contains(u'=')) {
        text = stored;
        dayNumber = 0;
    } else if (!RowNumberIsNull(ds)) {
        dayNumber = RowNumber(ds);
        // The row holds no text for a fixed date, so the ISO form is rebuilt from the whole days;
        // day number 25569 gives "1970-01-01".
        text = DayZero.addDays(static_cast<qint64>(std::floor(dayNumber))).toString(Qt::ISODate);
    } else {
        // A row with neither an expression nor a number clears the date instead of keeping the
        // previous one.
        Reset();
    }
}

// ---- Interval

qint64 Interval::Minutes() const
{
    return text.isEmpty() ? 0 : Intcbox::IntervalToMinutes(Intcbox::TextToInterval(text));
}

bool Interval::IsInitialState() const
{
    // A text that converts to a zero interval counts as blank here, yet SaveRows still writes it
    // because it tests only the text.
    return text.isEmpty() || Intcbox::TextToInterval(text) == 0;
}

void Interval::Write(TFilerWriter &w) const
{
    w.WriteString(text);
}

void Interval::Read(TFilerReader &r)
{
    text = r.ReadString();
}

void Interval::SaveRows(DataSet &ds, qint64 link, int base) const
{
    if (!text.isEmpty())
        addRow(ds, link, base, &text, nullptr);
}

void Interval::ReadRows(DataSet &ds, int base)
{
    checkRow(ds, base);
    text = RowText(ds);
}

// ---- RecordNo

void RecordNo::Write(TFilerWriter &w) const
{
    w.WriteString(text);
    w.WriteInteger(recordNo);
}

void RecordNo::Read(TFilerReader &r)
{
    text = r.ReadString();
    recordNo = r.ReadInteger();
}

void RecordNo::SaveRows(DataSet &ds, qint64 link, int base) const
{
    // The row is written even when no record is chosen, so -1 is stored as well. A double holds
    // record numbers exactly up to 2^53.
    const double number = double(recordNo);
    addRow(ds, link, base, &text, &number);
}

void RecordNo::ReadRows(DataSet &ds, int base)
{
    checkRow(ds, base);
    recordNo = rounded(RowNumber(ds));
    text = RowText(ds);
}

// ---- CheckList

CheckList::CheckList(const QString &name, int tag, const QStringList &items) : Value(name, tag), m_items(items)
{
    // Gives checked one entry per item. The other methods take their bounds from its size, so it
    // should keep the length of m_items.
    Reset();
}

bool CheckList::AllChecked() const
{
    // A list without items does not count as all checked, so SlashText shows "[]" for it rather
    // than "[All]".
    return !checked.isEmpty() && !checked.contains(false);
}

bool CheckList::SomethingChecked() const
{
    return checked.contains(true);
}

QString CheckList::SlashText() const
{
    if (AllChecked())
        return QStringLiteral("[All]");
    QStringList texts;
    for (int i = 0; i < checked.size(); ++i)
        if (checked.at(i))
            texts << m_items.value(i);
    return u'[' + texts.join(u',') + u']';
}

void CheckList::Reset()
{
    checked = QList<bool>(m_items.size(), false);
}

void CheckList::Write(TFilerWriter &w) const
{
    QList<qint64> indexes;
    for (int i = 0; i < checked.size(); ++i)
        if (checked.at(i))
            indexes << i;
    // The positions are gathered first because their count leads the stream: items 0 and 2 checked
    // are written as 2, 0, 2.
    w.WriteInteger(indexes.size());
    for (qint64 k : indexes)
        w.WriteInteger(k);
}

void CheckList::Read(TFilerReader &r)
{
    Reset();
    const qint64 n = r.ReadInteger();
    for (qint64 i = 0; i < n; ++i) {
        const qint64 k = r.ReadInteger();
        // A position beyond the current items is consumed but dropped, which keeps the rest of the
        // stream aligned.
        if (k >= 0 && k < checked.size())
            checked[int(k)] = true;
    }
}

void CheckList::SaveRows(DataSet &ds, qint64 link, int base) const
{
    for (int i = 0; i < checked.size(); ++i)
        if (checked.at(i)) {
            const QString text = m_items.value(i);
            const double number = i;
            // Every checked item has the same control id and is told apart by its row name and its
            // position in the number.
            addRow(ds, link, base, &text, &number, ControlRows::ListRowName(Name(), i));
        }
}

void CheckList::ReadRows(DataSet &ds, int base)
{
    Reset();
    // Only the position restores a check; the item text is ignored. Reordering the items would
    // therefore change what saved filters select.
    ControlRows::ReadRun(ds, Name(), base + Tag(), [this](qint64 k, const QString &) {
        if (k >= 0 && k < checked.size())
            checked[int(k)] = true;
    });
}

// ---- OpCombo

QString OpCombo::Text() const
{
    QStringList texts;
    for (const Entry &entry : entries)
        texts << (mode == 1 && entry.text.contains(u',') ? u'"' + entry.text + u'"' : entry.text);
    // In mode 1, entries A and B,C give A,"B,C"; in other modes they give A,B,C, where the comma
    // inside the entry is no longer distinguishable.
    return texts.join(u',');
}

void OpCombo::Write(TFilerWriter &w) const
{
    WriteOpCombo(w, *this);
}

void OpCombo::Read(TFilerReader &r)
{
    // Assigns only the list part. The name and tag stay, and Value cannot be copied, so the whole
    // object could not be assigned.
    static_cast<OpComboList &>(*this) = ReadOpCombo(r);
}

void OpCombo::SaveRows(DataSet &ds, qint64 link, int base) const
{
    AddOpComboRow(ds, Name(), base + Tag(), *this, link);
}

void OpCombo::ReadRows(DataSet &ds, int base)
{
    checkRow(ds, base);
    // The mode is saved before the assignment overwrites it. The row's mode is accepted only if it
    // brought entries and both its text and its number are empty; otherwise the current mode
    // stays.
    const int keptMode = mode;
    static_cast<OpComboList &>(*this) = RowOpCombo(ds);
    if (entries.isEmpty() || !RowText(ds).isEmpty() || !RowNumberIsNull(ds))
        mode = keptMode;
}

// ---- ValueList

Value *ValueList::byTag(int tag) const
{
    // Searches in creation order, so the first of two values with one tag wins. The list keeps
    // ownership of the returned pointer, and an unknown tag gives null, which callers must check.
    for (const auto &value : m_values)
        if (value->Tag() == tag)
            return value.get();
    return nullptr;
}

void ValueList::ResetAll()
{
    for (const auto &value : m_values)
        value->Reset();
}

} // namespace TabValues

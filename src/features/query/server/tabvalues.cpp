/*
 * Stores and restores the filter values of a query dialog. The values share two routes: Write and
 * Read use a sequential stream, SaveRows and ReadRows use data set rows identified by control name
 * and id. checkRow guards the reading of rows, and addRow builds most of the written ones. Several
 * types write no row when they are empty, so a missing row stands for the default. Date also
 * depends on one shared resolver, which has to be set before an expression beginning with an
 * equals sign can be evaluated.
 */
#include "features/query/server/tabvalues.h"

#include "data/dataset/dataset.h"
#include "data/dataset/field.h"
#include "features/query/sql/filerstream.h"
#include "features/query/sql/intervaltext.h"
#include "platform/exception.h"

#include <QLocale>

#include <cmath>

namespace TabValues {
namespace {

const QString kName = QStringLiteral("CONTROLNAME");
const QString kLink = QStringLiteral("DIALOG_LINKNO");
const QString kText = QStringLiteral("TEXTVALUE");
const QString kNumber = QStringLiteral("NUMERICVALUE");
const QString kId = QStringLiteral("CONTROLID");
const QString kBlob = QStringLiteral("BLOBVALUE");
constexpr int MaxControlNameLength = 40;
constexpr int MaxTextValueLength = 1024;
// Dates are stored as a count of days from this date, so 1900-01-01 is day 2. Changing it would
// shift the dates already saved.
const QDate DayZero(1899, 12, 30);

TFieldOperation opOf(qint64 ordinal)
{
    return ordinal >= foNoOp && ordinal <= foNotInRange ? static_cast<TFieldOperation>(ordinal) : foNoOp;
}

qint64 rounded(double value)
{
    return static_cast<qint64>(std::nearbyint(value));
}

QString textOf(const DataSet &ds)
{
    return ds.fieldByName(kText).asString();
}

double numberOf(const DataSet &ds)
{
    return ds.fieldByName(kNumber).asFloat();
}

Date::Resolver &resolver()
{
    static Date::Resolver instance;
    return instance;
}

} // namespace

// ---- Value

void Value::checkRow(const DataSet &ds, int groupBase) const
{
    // The dot keeps similar names apart: control A1 accepts A1 and A1.3 but not A10. The id has to
    // match as well.
    const QString stored = ds.fieldByName(kName).asString();
    const bool nameMatches = stored == m_name || stored.startsWith(m_name + u'.');
    if (!nameMatches || ds.fieldByName(kId).asInteger() != groupBase + m_tag)
        throw Exception(QStringLiteral("PROGRAMMER'S NOTE: Invalid ControlName or ControlID for Control ") + m_name);
}

void Value::addRow(DataSet &ds, qint64 dialogLinkNo, int groupBase, const QString *text, const double *number,
                   const QString &name) const
{
    // Both lengths are checked before append(), so a value that is too long throws without leaving
    // a half-filled row. A null text or number pointer leaves its column unset, which Date and
    // OpCombo use when reading to tell stored forms apart.
    const QString rowName = name.isEmpty() ? m_name : name;
    if (rowName.size() > MaxControlNameLength)
        throw Exception(QStringLiteral("The control name %1 is longer than %2 characters.")
                            .arg(rowName)
                            .arg(MaxControlNameLength));
    if (text && text->size() > MaxTextValueLength)
        throw Exception(QStringLiteral("The value of control %1 is longer than %2 characters.")
                            .arg(rowName)
                            .arg(MaxTextValueLength));
    ds.append();
    ds.fieldByName(kName).setAsString(rowName);
    ds.fieldByName(kLink).setAsLargeInt(dialogLinkNo);
    if (text)
        ds.fieldByName(kText).setAsString(*text);
    if (number)
        ds.fieldByName(kNumber).setAsFloat(*number);
    ds.fieldByName(kId).setAsInteger(groupBase + m_tag);
    ds.post();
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
    if (!text.isEmpty())
        addRow(ds, link, base, &text, nullptr);
}

void Text::ReadRows(DataSet &ds, int base)
{
    checkRow(ds, base);
    text = textOf(ds);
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
    const double number = value;
    addRow(ds, link, base, nullptr, &number);
}

void Index::ReadRows(DataSet &ds, int base)
{
    checkRow(ds, base);
    value = int(rounded(numberOf(ds)));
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

// The row's existence is the value: SaveRows writes one only for a ticked box, so the stored mark
// is not looked at.
void Check::ReadRows(DataSet &ds, int base)
{
    checkRow(ds, base);
    checked = true;
}

// ---- Op

QString Op::Summarize(const QString &caption, const QString &value) const
{
    if (op == foIsBlank || op == foIsNotBlank)
        return caption + u' ' + Caption();
    return caption + u' ' + Caption() + QStringLiteral(" \"") + value + u'"';
}

// foEqual and foInRange share one wording, as do their negations, because the comparison is with a
// pair of values. No operation gives an empty string, and the blank tests leave the pair out.
QString Op::SummarizeRange(const QString &caption, const QString &value1, const QString &to,
                           const QString &value2) const
{
    const QString range = value1 + u' ' + to + u' ' + value2;
    switch (op) {
    case foNoOp: return {};
    case foEqual:
    case foInRange: return caption + u' ' + FieldOpBoxes::IsFromCaption + u' ' + range;
    case foNotEqual:
    case foNotInRange: return caption + u' ' + FieldOpBoxes::IsNotFromCaption + u' ' + range;
    case foIsBlank:
    case foIsNotBlank: return caption + u' ' + Caption();
    default: return caption + u' ' + Caption() + u' ' + range;
    }
}

void Op::Write(TFilerWriter &w) const
{
    // The enum's number is what gets stored, in the stream and in rows, so reordering
    // TFieldOperation would change the meaning of saved filters.
    w.WriteInteger(op);
}

void Op::Read(TFilerReader &r)
{
    op = opOf(r.ReadInteger());
}

void Op::SaveRows(DataSet &ds, qint64 link, int base) const
{
    const double number = op;
    if (op != foNoOp)
        addRow(ds, link, base, nullptr, &number);
}

void Op::ReadRows(DataSet &ds, int base)
{
    checkRow(ds, base);
    op = opOf(rounded(numberOf(ds)));
}

// ---- Number

double Number::Amount() const
{
    // Parses by the default locale after removing its group separators: in a US English locale
    // "1,234.50" gives 1234.5. Empty or unreadable text gives 0, so SaveRows tests the text, not
    // the amount, to tell blank from zero.
    const QLocale locale;
    QString v = text;
    v.remove(locale.groupSeparator());
    bool ok = false;
    const double number = locale.toDouble(v, &ok);
    return ok ? number : 0;
}

void Number::SetAmount(double value)
{
    QLocale format;
    format.setNumberOptions(QLocale::OmitGroupSeparator);
    text = format.toString(value, 'f', m_decimals);
}

void Number::Write(TFilerWriter &w) const
{
    w.WriteFloat(Amount());
    w.WriteString(text);
}

void Number::Read(TFilerReader &r)
{
    // The text is rebuilt from the number, so it follows the reader's locale and m_decimals; the
    // stored string only tells whether the field was blank. It is read in either case, which keeps
    // the stream in step.
    SetAmount(r.ReadFloat());
    if (r.ReadString().isEmpty())
        text.clear();
}

void Number::SaveRows(DataSet &ds, qint64 link, int base) const
{
    const double number = Amount();
    if (!text.isEmpty())
        addRow(ds, link, base, nullptr, &number);
}

void Number::ReadRows(DataSet &ds, int base)
{
    checkRow(ds, base);
    SetAmount(numberOf(ds));
}

// ---- Date

void Date::SetDate(const QDate &date)
{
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
    // Expressions are resolved again on each call, so the result may change between calls. For a
    // plain date the text only tells whether there is one; the day comes from dayNumber. floor
    // drops the time of day: 2.75 gives day 2, and -0.5 gives day -1.
    if (text.startsWith(u'='))
        return Resolve(text);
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
    return !text.startsWith(u'=') && dayNumber == 0;
}

void Date::Write(TFilerWriter &w) const
{
    w.WriteString(text);
    // The number follows only for a plain date. Read repeats this test on the text it has just
    // read; if the two conditions differed, everything after this value would be read out of step.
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
    // An expression goes into the text column and a plain date into the number column, never both,
    // which lets ReadRows choose by looking at the row.
    if (text.contains(u'='))
        addRow(ds, link, base, &text, nullptr);
    else if (!text.isEmpty())
        addRow(ds, link, base, nullptr, &dayNumber);
}

void Date::ReadRows(DataSet &ds, int base)
{
    checkRow(ds, base);
    const QString stored = textOf(ds);
    if (stored.contains(u'=')) {
        text = stored;
        dayNumber = 0;
    } else if (!ds.fieldByName(kNumber).isNull()) {
        dayNumber = numberOf(ds);
        text = DateValue().toString(Qt::ISODate);
    } else {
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
    // Text that converts to a zero interval counts as initial, though SaveRows still stores it
    // because the text is not empty.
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
    text = textOf(ds);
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
    const double number = double(recordNo);
    addRow(ds, link, base, &text, &number);
}

void RecordNo::ReadRows(DataSet &ds, int base)
{
    checkRow(ds, base);
    recordNo = rounded(numberOf(ds));
    text = textOf(ds);
}

// ---- CheckList

CheckList::CheckList(const QString &name, int tag, const QStringList &items) : Value(name, tag), m_items(items)
{
    // Sizes checked to match m_items, one flag for each item. In a constructor this call reaches
    // CheckList's own Reset, not an override in a derived class.
    Reset();
}

bool CheckList::AllChecked() const
{
    // An empty list does not count as all checked, so SlashText gives [] for it. With items A, B
    // and C and the first and last ticked, it gives [A,C].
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
    // Only ticked positions are stored, after their count: ticks at 0 and 2 give 2, 0, 2. Read
    // drops positions that the present items do not reach.
    QList<qint64> indexes;
    for (int i = 0; i < checked.size(); ++i)
        if (checked.at(i))
            indexes << i;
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
            addRow(ds, link, base, &text, &number, Name() + u'.' + QString::number(i));
        }
}

void CheckList::ReadRows(DataSet &ds, int base)
{
    Reset();
    // One control can span several rows here, so the loop runs on while the id matches and needs
    // those rows to be adjacent. Only the number is used to set a tick; the stored text is
    // ignored.
    const int id = base + Tag();
    while (!ds.eof() && ds.fieldByName(kId).asInteger() == id) {
        checkRow(ds, base);
        const qint64 k = rounded(numberOf(ds));
        if (k >= 0 && k < checked.size())
            checked[int(k)] = true;
        ds.next();
    }
    // The loop stops one row past this control. Stepping back leaves the cursor on the control's
    // last row, as with values that take a single row, so one next() reaches the following
    // control.
    if (!ds.eof())
        ds.prior();
    else
        ds.last();
}

// ---- OpCombo

QString OpCombo::Text() const
{
    QStringList texts;
    // In mode 1 an entry that holds a comma is quoted, so it cannot be mistaken for two: the
    // entries a,b and c give "a,b",c.
    for (const Entry &entry : entries)
        texts << (mode == 1 && entry.text.contains(u',') ? u'"' + entry.text + u'"' : entry.text);
    return texts.join(u',');
}

void OpCombo::Write(TFilerWriter &w) const
{
    w.WriteInteger(entries.size());
    w.WriteInteger(mode);
    for (const Entry &entry : entries) {
        w.WriteString(entry.text);
        w.WriteInteger(entry.recNo);
    }
}

void OpCombo::Read(TFilerReader &r)
{
    const qint64 count = r.ReadInteger();
    entries.clear();
    mode = int(r.ReadInteger());
    for (qint64 i = 0; i < count; ++i) {
        // The text is read into a variable first because C++ does not fix the order in which
        // arguments are evaluated, and it must leave the stream before the number.
        const QString text = r.ReadString();
        Add(text, r.ReadInteger());
    }
}

void OpCombo::SaveRows(DataSet &ds, qint64 link, int base) const
{
    // First line: mode ESC text TAB recno; further lines: text TAB recno.
    QString text;
    // Mode 1 with entries X/5 and Y/7 gives 1 ESC X TAB 5, then Y TAB 7, each line ended by CR LF.
    // With no entries the row is still written but holds no mode.
    for (int i = 0; i < entries.size(); ++i) {
        if (i == 0)
            text += QString::number(mode) + QChar(27);
        text += entries.at(i).text + QChar(9) + QString::number(entries.at(i).recNo) + QStringLiteral("\r\n");
    }
    // addRow fills only text and number, so this blob row is built separately and needs its own
    // name check.
    if (Name().size() > MaxControlNameLength)
        throw Exception(QStringLiteral("The control name %1 is longer than %2 characters.")
                            .arg(Name())
                            .arg(MaxControlNameLength));
    ds.append();
    ds.fieldByName(kName).setAsString(Name());
    ds.fieldByName(kLink).setAsLargeInt(link);
    ds.fieldByName(kBlob).setValue(text.toUtf8());
    ds.fieldByName(kId).setAsInteger(base + Tag());
    ds.post();
}

void OpCombo::ReadRows(DataSet &ds, int base)
{
    checkRow(ds, base);
    entries.clear();
    // Empty text together with a null number marks the blob form. Any other row holds a single
    // entry in those two columns and leaves mode as it was.
    if (textOf(ds).isEmpty() && ds.fieldByName(kNumber).isNull()) {
        QString blob = QString::fromUtf8(ds.fieldByName(kBlob).value().toByteArray());
        blob.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        // The last line also ends in a break, and splitting with it in place would add an empty
        // entry.
        if (blob.endsWith(u'\n'))
            blob.chop(1);
        const QStringList lines = blob.isEmpty() ? QStringList() : blob.split(u'\n');
        for (int i = 0; i < lines.size(); ++i) {
            QString line = lines.at(i);
            if (i == 0 && line.contains(QChar(27))) {
                const qsizetype esc = line.indexOf(QChar(27));
                mode = line.left(esc).toInt();
                line = line.mid(esc + 1);
            }
            const qsizetype tab = line.indexOf(QChar(9));
            if (tab >= 0)
                Add(line.left(tab), line.mid(tab + 1).toLongLong());
            else
                Add(line, 0);
        }
    } else {
        Add(textOf(ds), rounded(numberOf(ds)));
    }
}

// ---- ValueList

Value *ValueList::byTag(int tag) const
{
    // Returns the first match, or null when no value has the tag. The list keeps ownership, so the
    // caller must not delete the pointer.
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

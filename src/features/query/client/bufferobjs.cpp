/*
 * Holds the values of filter controls as typed buffers and turns them into text for summaries.
 * Most value setters compare first and call MarkChanged only on a real difference, which
 * TBufferObj ignores during a load. Reset methods return a buffer to its unset state, while
 * IsInitialState tells whether a filter is set at all. TCompObj passes itself to
 * SaveObjViewStreamFuncs for writing and reading. Profile names and date texts depend on two
 * functions kept in statics here, which have to be installed before SetProfileNo or ParseDate can
 * succeed.
 */
#include "features/query/client/bufferobjs.h"

#include "features/query/client/saveobjviewstreamfuncs.h"
#include "features/query/model/intervaltext.h"
#include "features/query/model/tmorefieldscat.h"
#include "platform/exception.h"
#include "remote/serverexceptions.h"

#include <QLocale>

#include <cmath>

namespace {

TProfileNoObj::NameLookup &profileNameLookup()
{
    // Built at the first call, so installing a lookup does not depend on the order in which static
    // objects are initialized.
    static TProfileNoObj::NameLookup lookup;
    return lookup;
}

TDateObj::DateParser &dateParser()
{
    static TDateObj::DateParser parser;
    return parser;
}

// Day number 0. Both conversions count from it, so 1 is 1899-12-31 and 2 is 1900-01-01.
const QDate kDayZero(1899, 12, 30);

QString shortestNumber(double value)
{
    // Fifteen significant digits hide binary rounding noise: 0.1 + 0.2 reads as 0.3, and 2.50 as
    // 2.5.
    return QLocale().toString(value, 'g', 15);
}

} // namespace

// ---- TBufferObj

void TBufferObj::SetLoadingData(bool value)
{
    m_loadingData = value;
    // Ending a load also forgets changes marked before it began.
    if (!value)
        m_changed = false;
}

void TBufferObj::MarkChanged()
{
    if (!m_loadingData)
        m_changed = true;
}

void TCompObj::SaveToWriter(TFilerWriter &writer) const
{
    SaveObjViewStreamFuncs::WriteObjToStream(*this, writer);
}

void TCompObj::LoadFromReader(TFilerReader &reader)
{
    SaveObjViewStreamFuncs::ReadObjFromStream(*this, reader);
}

// ---- simple values

void TStrObj::SetText(const QString &value)
{
    if (value == m_text)
        return;
    m_text = value;
    MarkChanged();
}

void TStrListObj::SetLines(const QStringList &lines)
{
    if (lines == m_lines)
        return;
    m_lines = lines;
    MarkChanged();
}

QString TStrListObj::LinesText() const
{
    QString text;
    // The last line gets its CR LF too, so a list holding one empty line yields non-empty text and
    // does not count as initial.
    for (const QString &line : m_lines)
        text += line + QStringLiteral("\r\n");
    return text;
}

void TNumObj::SetText(const QString &value)
{
    const QLocale locale;
    const QString group = locale.groupSeparator();
    QString v = value;
    // The separators must go before parsing, but the flag remembers them so that the number is
    // formatted with them again.
    if (!group.isEmpty() && v.contains(group)) {
        m_useThousandSeparator = true;
        v.remove(group);
    }
    bool ok = false;
    const double number = locale.toDouble(v.trimmed(), &ok);
    // Text that is no number leaves this empty, so bad input clears the field instead of keeping
    // the old value.
    QString normalized;
    if (ok) {
        QLocale format = locale;
        // Decimals turn grouping on by themselves. In a US English locale "1234.5" with two
        // decimals becomes "1,234.50", while "1234" with none stays "1234" until a separator has
        // been typed.
        const bool grouped = m_useThousandSeparator || m_decimal > 0;
        format.setNumberOptions(grouped ? QLocale::DefaultNumberOptions : QLocale::OmitGroupSeparator);
        // At most 18 significant digits: a double keeps fewer anyway.
        normalized = format.toString(number, 'f', m_decimal);
    }
    if (normalized == m_text)
        return;
    m_text = normalized;
    MarkChanged();
}

double TNumObj::Value() const
{
    const QLocale locale;
    QString v = m_text;
    v.remove(locale.groupSeparator());
    bool ok = false;
    const double number = locale.toDouble(v, &ok);
    return ok ? number : 0;
}

void TNumObj::SetValue(double value)
{
    QLocale format;
    // Without this the text could carry separators, and SetText would take them as typed by the
    // user and switch grouping on for good.
    format.setNumberOptions(QLocale::OmitGroupSeparator);
    SetText(format.toString(value, 'f', m_decimal));
}

void TNumObj::SetDecimal(int value)
{
    m_decimal = value;
    // Value() still reads the text in its old format, then SetValue rounds it to the new one:
    // 1234.57 with zero decimals becomes 1235. Digits lost this way do not return when the count
    // is raised again.
    if (!m_text.isEmpty())
        SetValue(Value());
}

bool TNumObj::IsInitialState() const
{
    // With zero as blank, "0.00" counts as unset just like empty text.
    return m_text.isEmpty() || (m_zeroIsBlank && Value() == 0);
}

void TCheckedObj::SetChecked(bool value)
{
    if (value == m_checked)
        return;
    m_checked = value;
    MarkChanged();
}

void TIntValObj::SetValue(qint64 value)
{
    if (value == m_value)
        return;
    m_value = value;
    MarkChanged();
}

void TRecordNoObj::Assign(qint64 recordNo, const QString &text)
{
    m_recordNo = recordNo;
    m_text = text;
    MarkChanged();
}

void TRecordNoObj::Reset()
{
    // IsInitialState reads -1, not 0, as no record.
    m_recordNo = -1;
    m_text.clear();
}

void TProfileNoObj::SetNameLookup(NameLookup lookup)
{
    profileNameLookup() = std::move(lookup);
}

void TProfileNoObj::SetProfileNo(qint64 profileNo)
{
    // Without an installed lookup each profile counts as missing, so the call ends in the
    // exception below.
    const std::optional<QString> name = profileNameLookup() ? profileNameLookup()(profileNo) : std::nullopt;
    if (!name) {
        // Reset comes before the throw so that the buffer does not go on naming the previously
        // chosen profile.
        Reset();
        throw ERecordNotExist(QStringLiteral("Profile number % no longer exists!")
                                  .replace(QStringLiteral("%"), QString::number(profileNo)));
    }
    SetText(*name);
    SetRecordNo(profileNo);
    // The two plain setters above do not mark, so the change has to be marked here.
    MarkChanged();
}

// ---- operators

bool TFieldOpObj::IsAllowed(TFieldOperation value) const
{
    // Each operation is the bit at its ordinal. Masks 0 and 1 restrict nothing; a mask with the
    // bits of foEqual and foIsBlank admits just those two.
    return !restricted() || (m_validFieldOps & (1u << value)) != 0;
}

TFieldOperation TFieldOpObj::FieldOp() const
{
    // The allowed set may be narrowed after an operation was stored, so the check is made at
    // reading. foNoOp is exempt, which keeps an unset field readable. Text, the summaries and
    // IsInitialState come through here and can throw as well.
    if (m_fieldOp != foNoOp && !IsAllowed(m_fieldOp))
        throw Exception(QStringLiteral("Accessed denied to field operation \"%1\"")
                            .arg(FieldOpBoxes::FieldOpCaption(m_fieldOp)));
    return m_fieldOp;
}

void TFieldOpObj::SetFieldOp(TFieldOperation value)
{
    if (!IsAllowed(value) || value == m_fieldOp)
        return;
    m_fieldOp = value;
    MarkChanged();
}

QString TFieldOpObj::Summarize(const QString &fieldName, const QString &value) const
{
    return BufferObjs::SummarizeOp(FieldOp(), fieldName, Text(), value);
}

QString TFieldOpObj::SummarizeRange(const QString &fieldName, const QString &value1, const QString &toStr,
                                    const QString &value2) const
{
    const TFieldOperation op = FieldOp();
    const QString range = value1 + QLatin1Char(' ') + toStr + QLatin1Char(' ') + value2;
    switch (op) {
    // No operation gives no text. foEqual reads like foInRange: "Fare", "10", "to", "20" gives
    // "Fare Is From 10 to 20". The blank tests leave the values out.
    case foNoOp: return {};
    case foEqual:
    case foInRange: return fieldName + QStringLiteral(" Is From ") + range;
    case foNotEqual:
    case foNotInRange: return fieldName + QStringLiteral(" Is NOT From ") + range;
    case foIsBlank:
    case foIsNotBlank: return fieldName + QLatin1Char(' ') + Text();
    default: return fieldName + QLatin1Char(' ') + Text() + QLatin1Char(' ') + range;
    }
}

QString TFieldOpObj::SummarizeRangeFloat(const QString &fieldName, double value1, double value2,
                                         bool allowZero) const
{
    const TFieldOperation op = FieldOp();
    const QString v1 = shortestNumber(value1);
    const QString v2 = shortestNumber(value2);
    // Unless zero is allowed, a zero bound means that side was not given. With foEqual, 100 and 0
    // then read as "Greater than or Equal to 100".
    const bool both = allowZero || (value1 != 0 && value2 != 0);
    switch (op) {
    case foEqual:
        if (both)
            return fieldName + QStringLiteral(" Is From ") + v1 + QStringLiteral(" and ") + v2;
        if (value1 != 0)
            return fieldName + QStringLiteral(" Greater than or Equal to ") + v1;
        if (value2 != 0)
            return fieldName + QStringLiteral(" Less than or Equal to ") + v2;
        return fieldName + QStringLiteral(" Is From  and  ");
    case foNotEqual:
        if (both)
            return fieldName + QStringLiteral(" Is NOT From ") + v1 + QStringLiteral(" and ") + v2;
        // Negating a range that has only a lower bound leaves what lies below it, so the wording
        // turns round: 100 and 0 give "Less than 100".
        if (value1 != 0)
            return fieldName + QStringLiteral(" Less than ") + v1;
        if (value2 != 0)
            return fieldName + QStringLiteral(" Greater than ") + v2;
        return fieldName + QStringLiteral(" Is NOT From   and  ");
    case foIsBlank:
    case foIsNotBlank: return fieldName + QLatin1Char(' ') + Text();
    default: return {};
    }
}

// ---- check list

void TCheckListObj::SetCount(int value)
{
    if (m_usesIDs)
        throw Exception(QStringLiteral("Cannot set count if list is not based on index position."));
    // Zero and negative counts are ignored, so this cannot empty the list. A smaller positive
    // count cuts items off the end; a larger one adds unchecked items with ID -1 and no text.
    if (value <= 0 || value == Count())
        return;
    m_items.resize(value);
    MarkChanged();
}

bool TCheckListObj::GetChecked(int index) const
{
    // An index outside the list reads as unchecked, whereas SetChecked and SetItems need one from
    // 0 to Count() - 1.
    return index >= 0 && index < Count() && m_items.at(index).Checked;
}

void TCheckListObj::SetChecked(int index, bool value)
{
    if (m_items.at(index).Checked == value)
        return;
    m_items[index].Checked = value;
    MarkChanged();
}

void TCheckListObj::SetItems(int index, const QString &text)
{
    if (m_items.at(index).Text == text)
        return;
    m_items[index].Text = text;
    MarkChanged();
}

int TCheckListObj::IndexOf(const QString &text) const
{
    for (int i = 0; i < Count(); ++i)
        if (m_items.at(i).Text == text)
            return i;
    return -1;
}

void TCheckListObj::AddCheck(qint64 idx, const QString &value)
{
    if (m_usesIDs) {
        bool found = false;
        // The loop runs on after a match, so duplicates of an ID are all checked. A text already
        // present is kept; `value` only fills an empty one.
        for (TCheckListObjItem &item : m_items)
            if (item.ID == idx) {
                found = true;
                item.Checked = true;
                if (item.Text.isEmpty())
                    item.Text = value;
            }
        if (!found)
            m_items.append(TCheckListObjItem{idx, true, value});
    } else {
        // Here `idx` is a position. Position 4 in a list of two grows it to five and leaves items
        // 2 and 3 blank and unchecked. The guard keeps SetCount from shortening the list.
        if (idx + 1 > Count())
            SetCount(int(idx + 1));
        m_items[idx].Text = value;
        m_items[idx].Checked = true;
    }
    MarkChanged();
}

bool TCheckListObj::AllChecked() const
{
    // An empty list does not count as fully checked, so Text() gives "[]" for it and not "[All]".
    if (m_items.isEmpty())
        return false;
    for (const TCheckListObjItem &item : m_items)
        if (!item.Checked)
            return false;
    return true;
}

bool TCheckListObj::SomethingChecked() const
{
    for (const TCheckListObjItem &item : m_items)
        if (item.Checked)
            return true;
    return false;
}

QString TCheckListObj::Text() const
{
    if (AllChecked())
        return QStringLiteral("[All]");
    QStringList checked;
    for (const TCheckListObjItem &item : m_items)
        if (item.Checked)
            checked << item.Text;
    return QLatin1Char('[') + checked.join(QLatin1Char(',')) + QLatin1Char(']');
}

void TCheckListObj::Reset()
{
    // Only the checks go; items, IDs and texts stay, so the list can be shown again.
    for (TCheckListObjItem &item : m_items)
        item.Checked = false;
}

// ---- more fields

void TCustomMoreFieldObj::Add(const QString &text, TFieldOperation op)
{
    m_rows.append(MoreFieldRow{text, op});
    MarkChanged();
}

void TCustomMoreFieldObj::SetCount(int value)
{
    if (value == Count())
        return;
    // Unlike the check list, a count of zero or less empties the rows.
    if (value <= 0)
        m_rows.clear();
    else
        m_rows.resize(value);
    MarkChanged();
}

void TCustomMoreFieldObj::extendTo(int index)
{
    // Writing past the end makes room: index 3 on an empty object gives four rows. That growth
    // marks a change by itself, even when the value then written equals the default.
    if (index >= Count())
        SetCount(index + 1);
}

TFieldOperation TCustomMoreFieldObj::GetFieldOp(int index) const
{
    // Reading past the end gives foNoOp and adds no row.
    return index >= 0 && index < Count() ? m_rows.at(index).Op : foNoOp;
}

void TCustomMoreFieldObj::SetFieldOp(int index, TFieldOperation op)
{
    extendTo(index);
    if (m_rows.at(index).Op == op)
        return;
    m_rows[index].Op = op;
    MarkChanged();
}

QString TCustomMoreFieldObj::GetComboText(int index) const
{
    return index >= 0 && index < Count() ? m_rows.at(index).Text : QString();
}

void TCustomMoreFieldObj::SetComboText(int index, const QString &text)
{
    extendTo(index);
    if (m_rows.at(index).Text == text)
        return;
    m_rows[index].Text = text;
    MarkChanged();
}

bool TCustomMoreFieldObj::IsInitialState() const
{
    // Only operations count; a row with text but foNoOp still leaves the filter unset.
    for (const MoreFieldRow &row : m_rows)
        if (row.Op != foNoOp)
            return false;
    return true;
}

void TCustomMoreFieldObj::resetForCategories(const TMoreFieldsCats *cats)
{
    m_rows.clear();
    if (!cats)
        return;
    // Rows are numbered over readable categories only. If the second of three may not be read, row
    // 1 belongs to the third category. Add marks a change, so a reset outside a load that lays out
    // rows sets Changed.
    for (int i = 0; i < cats->Count(); ++i)
        if (cats->GetItems(i)->Access().testFlag(TSecAccessType::atRead))
            Add(QString(), foNoOp);
}

void TResCardMoreFieldObj::SetResCardMoreFieldsCats(const TRescardMoreFieldsCats *cats)
{
    // The pointer is kept without ownership and read at each Reset, so the categories must still
    // exist then.
    m_cats = cats;
}

void TResCardMoreFieldObj::Reset()
{
    // Converting the pointer to its base class needs the full class definition, which the header
    // only forward-declares.
    resetForCategories(m_cats);
}

// ---- operator/value drop-down

void TOpComboCheckObj::SetMode(int value)
{
    if (value == m_mode)
        return;
    m_mode = value;
    MarkChanged();
}

void TOpComboCheckObj::Add(const QString &text, qint64 recNo)
{
    m_entries.append(OpComboEntry{text, recNo});
    MarkChanged();
}

void TOpComboCheckObj::SetComboText(int index, const QString &text)
{
    if (m_entries.at(index).Text == text)
        return;
    m_entries[index].Text = text;
    MarkChanged();
}

void TOpComboCheckObj::SetRecNo(int index, qint64 recNo)
{
    if (m_entries.at(index).RecNo == recNo)
        return;
    m_entries[index].RecNo = recNo;
    MarkChanged();
}

int TOpComboCheckObj::IndexOfRecNo(qint64 recNo) const
{
    for (int i = 0; i < Count(); ++i)
        if (m_entries.at(i).RecNo == recNo)
            return i;
    return -1;
}

QString TOpComboCheckObj::Text() const
{
    QStringList texts;
    // In check-list mode a text with a comma is quoted so that it is not read as two entries:
    // `Smith, J` and `Lee` give `"Smith, J",Lee`.
    for (const OpComboEntry &entry : m_entries)
        texts << (m_mode == 1 && entry.Text.contains(QLatin1Char(','))
                      ? QLatin1Char('"') + entry.Text + QLatin1Char('"')
                      : entry.Text);
    return texts.join(QLatin1Char(','));
}

QString TOpComboCheckObj::RecNoStr() const
{
    // The result thus holds at least one number: "-1" for no entries, "7,12" for two.
    if (m_entries.isEmpty())
        return QStringLiteral("-1");
    QStringList numbers;
    for (const OpComboEntry &entry : m_entries)
        numbers << QString::number(entry.RecNo);
    return numbers.join(QLatin1Char(','));
}

// ---- dates

void TDateObj::SetDateParser(DateParser parser)
{
    dateParser() = std::move(parser);
}

QDate TDateObj::DayNumberToDate(double dayNumber)
{
    // Flooring drops the time of day, also before day zero: 2.75 gives 1900-01-01 and -0.25 gives
    // 1899-12-29, where truncation would give day zero.
    return kDayZero.addDays(static_cast<qint64>(std::floor(dayNumber)));
}

double TDateObj::DateToDayNumber(const QDate &date)
{
    // An invalid date shares 0 with day zero itself, and IsInitialState takes 0 as no date.
    return date.isValid() ? double(kDayZero.daysTo(date)) : 0;
}

QDate TDateObj::ParseDate(const QString &text)
{
    if (!dateParser())
        throw ConversionError(QStringLiteral("Invalid Date. Please enter again."));
    return dateParser()(text);
}

double TDateObj::Date() const
{
    // An "=" text is parsed at each read and m_date, mutable for this, keeps the latest result.
    // Parser exceptions pass through, also out of IsInitialState. For other text the number last
    // stored is returned.
    if (m_text.startsWith(QLatin1Char('=')))
        m_date = DateToDayNumber(ParseDate(m_text));
    return m_date;
}

void TDateObj::SetDate(double value)
{
    if (value == m_date)
        return;
    m_date = value;
    MarkChanged();
}

void TDateObj::SetText(const QString &value)
{
    if (value == m_text)
        return;
    // The text is not parsed here, so for a plain date the caller has to store the matching number
    // with SetDate.
    m_text = value;
    MarkChanged();
}

void TDateObj::Reset()
{
    m_text.clear();
    m_date = 0;
}

// ---- look-ups and intervals

void TLookupObj::SetText(const QString &value)
{
    if (value == m_text)
        return;
    m_text = value;
    MarkChanged();
}

void TLookupObj::SetObjectNo(qint64 value)
{
    if (value == m_objectNo)
        return;
    m_objectNo = value;
    MarkChanged();
}

void TLookupObj::Assign(qint64 objectNo, const QString &text)
{
    // Each setter marks for itself, so assigning the same pair again changes nothing, unlike
    // TRecordNoObj::Assign.
    SetObjectNo(objectNo);
    SetText(text);
}

void TLookupObj::Reset()
{
    m_objectNo = -1;
    m_text.clear();
}

void TIntervalObj::SetText(const QString &value)
{
    if (value == m_text)
        return;
    m_text = value;
    MarkChanged();
}

double TIntervalObj::Interval() const
{
    // Empty text means zero and must not reach the parser, which throws for text that is no
    // interval.
    return m_text.isEmpty() ? 0 : Intcbox::TextToInterval(m_text);
}

void TIntervalObj::SetInterval(double value)
{
    // Zero is stored as empty text, so the filter counts as unset again.
    SetText(value == 0 ? QString() : Intcbox::IntervalToTextUnsigned(value));
}

qint64 TIntervalObj::AsMinutes() const
{
    return Intcbox::IntervalToMinutes(Interval());
}

void TIntervalObj::SetAsMinutes(qint64 minutes)
{
    // Intervals are counted in days of 1440 minutes: 90 minutes become 0.0625.
    SetInterval(double(minutes) / 1440.0);
}

// ---- shared summary routines

namespace BufferObjs {

QString FieldOpCaption(TFieldOperation op)
{
    return FieldOpBoxes::FieldOpCaption(op);
}

QString SummarizeOp(TFieldOperation op, const QString &fieldName, const QString &opText, const QString &value)
{
    // A blank test has no value to show. Otherwise the value is quoted: "City", "Equals" and
    // "Rome" give `City Equals "Rome"`.
    if (op == foIsBlank || op == foIsNotBlank)
        return fieldName + QLatin1Char(' ') + opText;
    return fieldName + QLatin1Char(' ') + opText + QStringLiteral(" \"") + value + QLatin1Char('"');
}

QString SummarizeRangeInt(TFieldOperation op, const QString &fieldName, qint64 value1, qint64 value2,
                          bool allowZero)
{
    // The two comparisons tell which bounds are non-zero, since the texts alone no longer show it:
    // 5 and 0 pass true and false.
    return FieldOpBoxes::SummarizeRangeTexts(op, fieldName, QString::number(value1), QString::number(value2),
                                             value1 != 0, value2 != 0, allowZero);
}


} // namespace BufferObjs

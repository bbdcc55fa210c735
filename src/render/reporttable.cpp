/*
 * Holds a report table's columns, walks its rows and turns each row's values into printable text.
 * A row starts with DoBeforePrintRow, which empties the columns; SetFieldValue then fills a column
 * from its own event, the table's event or the dataset, while the SetColumn methods store a value
 * directly and mark it assigned. Eof and Next step through the rows by events where set, otherwise
 * by the dataset. Sub-totals are reset here when a table starts, but not added up here.
 */
#include "render/reporttable.h"

#include "data/dataset/dataset.h"
#include "data/dataset/field.h"
#include "data/numbertext.h"
#include "data/textroutines.h"
#include "platform/exception.h"
#include "render/reportformat.h"
#include "util/lookupstring.h"
#include "util/stringfuncs.h"
#include "util/ttranslationlookuplist.h"

#include <QLocale>

namespace {

constexpr double DefaultPadding = 0.1;
// Also a marker: IntText compares a currency column's format with it to choose the whole-cents
// formatter.
const QString MoneyPattern = QStringLiteral("#,##0.00");

// Fifteen significant digits hide binary rounding noise: 0.1 + 0.2 gives "0.3". From 1e15 on the
// text takes exponent form.
QString generalText(double value)
{
    return QString::number(value, 'g', 15);
}

/// A float in its pattern, or its general text without one.
QString floatText(const QString &pattern, double value)
{
    return pattern.isEmpty() ? generalText(value) : ReportFormat::FormatFloat(pattern, value);
}

/// A float field's value; 0 for a null or unreadable one.
double readFloat(const Field &field)
{
    if (field.isNull())
        return 0;
    if (!isTextType(field.dataType()))
        return field.asFloat();
    bool ok = false;
    const QString text = field.asString().trimmed();
    // The locale's reading wins and plain notation is the fallback, so where "." groups thousands,
    // "1.234" is read as 1234.
    double value = QLocale().toDouble(text, &ok);
    if (!ok)
        value = text.toDouble(&ok);
    return ok ? value : 0;
}

/// A whole-number field's value; cents for money.
qint64 readInteger(const Field &field, FieldType columnType)
{
    // Tested before null, so a null text field goes through the text conversion instead of
    // returning 0.
    if (isTextType(field.dataType())) {
        const QString text = field.asString();
        try {
            return StrToInt64Checked(text);
        } catch (const ConversionError &) {
            // Digits beyond even an unsigned 64-bit number are refused the same way.
            throw ConversionError(QStringLiteral("Invalid Int64 Format: ") + text);
        }
    }
    if (field.isNull())
        return 0;
    // A money field of 12.50 becomes 1250. Other field types fall through, so an integer field
    // holding 1250 is taken as 1250 cents already.
    if (columnType == ftCurrency && (field.dataType() == ftCurrency || field.dataType() == ftFMTBcd))
        return field.asCurrency().toCents();
    return field.asLargeInt();
}

/// Puts the dataset back on its record, also when a validation raises.
class RecordKeeper
{
public:
    // The record number is taken here and restored in the destructor, so the dataset must outlive
    // this object.
    explicit RecordKeeper(DataSet &dataset) : m_dataset(dataset), m_recNo(dataset.recNo()) {}
    ~RecordKeeper() { m_dataset.setRecNo(m_recNo); }
    RecordKeeper(const RecordKeeper &) = delete;
    RecordKeeper &operator=(const RecordKeeper &) = delete;

private:
    DataSet &m_dataset;
    int m_recNo;
};

} // namespace

// --- columns -----------------------------------------------------------------------------

void TReportTableColumn::SetLookupString(const QString &text)
{
    if (text.isEmpty())
        return;
    QString lines = text;
    // The pair is replaced before the single "\r"; the other order would insert empty lines and
    // shift the later lookup texts.
    lines.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
    m_lookupStringList = lines.split(u'\n');
    // Set on each non-empty load, so a caller wanting another base must set it afterwards. With
    // "Yes" and "No" as lines, 1 shows "Yes" and 2 shows "No".
    LookupStringIndex = 1;
}

// The text prints as given, without DisplayFormat; the number is kept beside it for numeric
// columns.
void TReportTableColumn::SetValue(const QString &value)
{
    StrValue = value;
    if (Type == ftInteger || Type == ftCurrency)
        IntValue = StrToNum(value);
    else if (Type == ftFloat)
        FloatValue = double(StrToNum(value));
    ValueAssigned = true;
}

void TReportTableColumn::SetIntValue(qint64 value)
{
    IntValue = value;
    StrValue = Type == ftCurrency ? StringFuncs::FormatCents(value) : QString::number(value);
    ValueAssigned = true;
}

// FloatValue keeps the unscaled value, only the text is scaled: 0.125 in "##0.0%" prints "12.5%".
// Values read from the dataset are not multiplied.
void TReportTableColumn::SetFloatValue(double value)
{
    FloatValue = value;
    StrValue = DisplayFormat.isEmpty() ? generalText(value) : ReportFormat::FormatFloat(DisplayFormat, value * 100);
    ValueAssigned = true;
}

void TReportTableColumn::ClearRowValue()
{
    StrValue.clear();
    IntValue = 0;
    FloatValue = 0;
    ValueAssigned = false;
}

// Cents of 1250 give "12.50" in the money pattern and "12.500" in "0.000", but "1250" when a
// currency column has no format.
QString TReportTableColumn::IntText(qint64 value) const
{
    if (DisplayFormat.isEmpty())
        return QString::number(value);
    if (Type == ftCurrency)
        return DisplayFormat == MoneyPattern ? StringFuncs::FormatCents(value)
                                             : ReportFormat::FormatFloat(DisplayFormat, double(value) / 100);
    return ReportFormat::FormatFloat(DisplayFormat, double(value));
}

// --- tables ------------------------------------------------------------------------------

TReportTable::TReportTable(const QString &name, DataSet *dataset) : Name(name.toUpper()), Dataset(dataset) {}

TReportTable::~TReportTable() = default;

// The returned reference stays valid when more columns are added, since the vector holds pointers
// and the column objects do not move.
TReportTableColumn &TReportTable::AddColumn(const QString &fieldName, const QString &heading, double width,
                                            const QString &displayFormat, ColumnJustification justification,
                                            bool wordWrap, double padding, bool stretch, FieldType type,
                                            bool printSubTotal)
{
    auto column = std::make_unique<TReportTableColumn>();
    column->Name = fieldName.toUpper();
    column->Heading = heading.contains(u'%') ? SubstituteKeys(heading) : heading;
    column->FieldName = fieldName;
    column->DisplayFormat = displayFormat;
    column->Justification = justification;
    column->WordWrap = wordWrap;
    column->Stretch = stretch;
    column->Type = type;
    column->DesiredWidth = width;
    column->Padding = padding == 0 ? DefaultPadding : padding;
    // Borrowed from the table: after the table's Font is replaced, SetFont must run before the
    // columns' fonts are used again.
    column->Font = Font.get();
    column->FontStyle = FontStyle;
    column->PrintSubTotal = printSubTotal;
    Columns.push_back(std::move(column));
    return *Columns.back();
}

TReportTableColumn &TReportTable::AddIntegerColumn(const QString &fieldName, const QString &heading, double width,
                                                   bool printSubTotal)
{
    return AddColumn(fieldName, heading, width, QString(), ColumnJustification::Right, false, 0, false, ftInteger,
                     printSubTotal);
}

TReportTableColumn &TReportTable::AddDateColumn(const QString &fieldName, const QString &heading, double width)
{
    TReportTableColumn &column =
        AddColumn(fieldName, heading, width, QString(), ColumnJustification::Left, false, 0, false, ftDateTime, false);
    column.Shrink = false;
    return column;
}

TReportTableColumn &TReportTable::AddCurrencyColumn(const QString &fieldName, const QString &heading, double width,
                                                    bool printSubTotal)
{
    TReportTableColumn &column = AddColumn(fieldName, heading, width, MoneyPattern, ColumnJustification::Right, false,
                                           0, false, ftCurrency, printSubTotal);
    column.Shrink = false;
    return column;
}

TReportTableColumn &TReportTable::AddFloatColumn(const QString &fieldName, const QString &heading, double width,
                                                 bool printSubTotal)
{
    return AddColumn(fieldName, heading, width, MoneyPattern, ColumnJustification::Right, false, 0, false, ftFloat,
                     printSubTotal);
}

TReportTableColumn &TReportTable::AddWordWrapColumn(const QString &fieldName, const QString &heading, double width,
                                                    bool stretch)
{
    return AddColumn(fieldName, heading, width, QString(), ColumnJustification::Left, true, 0, stretch, ftUnknown,
                     false);
}

// The "%" is only printed and scales nothing, so the dataset must hold 12.5 to show "12.5%", while
// SetFloatValue and the float event take 0.125.
TReportTableColumn &TReportTable::AddPercentageColumn(const QString &fieldName, const QString &heading)
{
    return AddColumn(fieldName, heading, 0.5, QStringLiteral("##0.0%"), ColumnJustification::Right, false, 0, false,
                     ftFloat, false);
}

// When a field was added twice, the first column is the one found.
TReportTableColumn &TReportTable::FindColumn(const QString &name) const
{
    const QString upper = name.toUpper();
    for (const auto &column : Columns)
        if (column->Name == upper)
            return *column;
    throw Exception(QStringLiteral("Column Not Found: ") + upper);
}

void TReportTable::SetColumnValue(const QString &name, const QString &value)
{
    FindColumn(name).SetValue(value);
}

void TReportTable::SetColumnIntValue(const QString &name, qint64 value)
{
    FindColumn(name).SetIntValue(value);
}

void TReportTable::SetColumnFloatValue(const QString &name, double value)
{
    FindColumn(name).SetFloatValue(value);
}

// Only the first source found is used, column events before the table's event before the dataset.
// ValueAssigned is not looked at, so the caller must skip columns whose value was set explicitly.
// With no source the column stays as it was.
void TReportTable::SetFieldValue(TReportTableColumn &column)
{
    if (column.OnColumnSetFieldValue) {
        column.OnColumnSetFieldValue(*this, column, column.StrValue);
    } else if (column.OnColumnSetFieldIntValue) {
        column.OnColumnSetFieldIntValue(*this, column, column.IntValue);
        // A blanked zero leaves StrValue untouched, so the text is empty only because
        // DoBeforePrintRow cleared it.
        if (column.IntValue != 0 || !column.BlankZero)
            column.StrValue = column.IntText(column.IntValue);
    } else if (column.OnColumnSetFieldFloatValue) {
        column.OnColumnSetFieldFloatValue(*this, column, column.FloatValue);
        if (column.FloatValue != 0 || !column.BlankZero)
            column.StrValue = column.DisplayFormat.isEmpty()
                                  ? generalText(column.FloatValue)
                                  : ReportFormat::FormatFloat(column.DisplayFormat, column.FloatValue * 100);
    } else if (OnRowSetFieldValue) {
        // Starts empty, so a handler that leaves it alone prints nothing. Only the text is stored;
        // IntValue and FloatValue change only if the handler sets them on the column.
        QString value;
        OnRowSetFieldValue(*this, column, value);
        column.StrValue = value;
    } else if (Dataset) {
        setFieldValueFromDataset(column);
    }
}

void TReportTable::setFieldValueFromDataset(TReportTableColumn &column)
{
    if (column.Type == ftInteger || column.Type == ftCurrency) {
        bool isNull = false;
        // Without a field name the number already in the column is formatted, 0 after the row was
        // cleared.
        if (!column.FieldName.isEmpty()) {
            const Field &field = Dataset->fieldByName(column.FieldName);
            isNull = field.isNull();
            column.IntValue = readInteger(field, column.Type);
        }
        // A null normally reads as 0, so BlankZero hides it too. BlankNull alone hides the null
        // and still shows a stored 0.
        const bool shown = (column.IntValue != 0 || !column.BlankZero) && (!isNull || !column.BlankNull);
        column.StrValue = shown ? column.IntText(column.IntValue) : QString();
        return;
    }
    if (column.Type == ftFloat) {
        if (!column.FieldName.isEmpty())
            column.FloatValue = readFloat(Dataset->fieldByName(column.FieldName));
        // BlankZero and BlankNull play no part for floats: a null prints as zero, "0.00" in the
        // money pattern.
        column.StrValue = floatText(column.DisplayFormat, column.FloatValue);
        return;
    }
    if (column.FieldName.isEmpty())
        return;
    const Field &field = Dataset->fieldByName(column.FieldName);
    // Covers reading and formatting of dates and texts only. Errors in the integer and float
    // branches above, such as a ConversionError for unreadable digits, reach the caller.
    try {
        if (column.Type == ftDateTime) {
            column.StrValue =
                field.isNull() ? QString() : ReportFormat::FormatDateTime(column.DisplayFormat, field.asDateTime());
        } else if (column.LookupStringList()) {
            const QStringList &lines = *column.LookupStringList();
            const qint64 line = field.asLargeInt() - column.LookupStringIndex;
            column.StrValue = line >= 0 && line < lines.size() ? lines.at(line) : QString();
        } else if (column.LookupDictionary) {
            column.StrValue = column.LookupDictionary->TranslateItem(field.asString());
        } else if (!column.DisplayFormat.isEmpty()) {
            // Blank text skips the mask, which would otherwise print its literals and blank
            // characters for a missing value.
            const QString text = TrimBlanksCR(field.asString());
            column.StrValue = text.isEmpty() ? text : ReportFormat::FormatMaskText(column.DisplayFormat, text);
        } else {
            column.StrValue = TrimBlanksCR(field.asString());
        }
    } catch (const std::exception &) {
        // A value that cannot be read or formatted prints as nothing.
        column.StrValue.clear();
    }
}

// Overwrites fonts set on single columns, so those must be set after this call.
void TReportTable::SetFont()
{
    for (const auto &column : Columns)
        column->Font = Font.get();
}

void TReportTable::SetFontStyle(int fontStyle)
{
    for (const auto &column : Columns)
        column->FontStyle = fontStyle;
}

bool TReportTable::Eof() const
{
    // The event takes a table it may change, hence the cast in this const method.
    if (OnGetTableEOF)
        return OnGetTableEOF(const_cast<TReportTable &>(*this));
    return !Dataset || Dataset->eof();
}

// With OnNextRecord set the dataset does not move unless the handler moves it.
void TReportTable::Next()
{
    if (OnNextRecord)
        OnNextRecord(*this);
    else if (Dataset)
        Dataset->next();
}

bool TReportTable::ValidateRow()
{
    return OnValidateRow ? OnValidateRow(*this) : true;
}

bool TReportTable::DoValidateTable()
{
    if (OnValidateTable)
        return OnValidateTable(*this);
    // Nothing can rule rows out here, so the table prints even when its dataset is empty. With a
    // row check, an empty dataset ends in false below.
    if (!Dataset || !OnValidateRow)
        return true;
    // Restores the dataset's record on every way out, including an exception from a handler.
    // Positions that OnNextRecord handlers keep themselves are not restored.
    const RecordKeeper keeper(*Dataset);
    while (!Eof()) {
        if (OnValidateRow(*this))
            return true;
        Next();
    }
    return false;
}

void TReportTable::DoBeforePrintTable()
{
    for (const auto &column : Columns) {
        column->ClearRowValue();
        if (column->Type == ftInteger || column->Type == ftCurrency)
            column->SubTotal = 0;
        else if (column->Type == ftFloat)
            column->SubTotalFloat = 0;
    }
    // Runs after the clearing so that the handler's changes survive it. Row values set here are
    // still lost at the first DoBeforePrintRow.
    if (OnBeforePrintTable)
        OnBeforePrintTable(*this);
}

void TReportTable::DoBeforePrintRow()
{
    for (const auto &column : Columns)
        column->ClearRowValue();
    // The place to set a row's values explicitly: the columns have just been emptied, and the next
    // clearing comes with the next row.
    if (OnBeforePrintRow)
        OnBeforePrintRow(*this);
}

// The row's values are still in the columns here, as they are cleared only when the next row or
// table begins.
void TReportTable::DoAfterPrintRow()
{
    if (OnAfterPrintRow)
        OnAfterPrintRow(*this);
}

// Sub-totals can still be read by the handler; they are reset when DoBeforePrintTable runs again.
void TReportTable::DoAfterPrintTable()
{
    if (OnAfterPrintTable)
        OnAfterPrintTable(*this);
}

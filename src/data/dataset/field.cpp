/*
 * Reads, writes and formats one column of a dataset's current row. Reads of whole numbers, money
 * and flags look first for the cell in the stored rows through storedCell() and fall back to
 * value(), which also covers a row held in an edit buffer. While a row is being inserted, the
 * typed setters put suitable values straight into the pending slot of the column if nobody hears
 * the write and the field is not read-only. Other writes are converted to the held form and go
 * through the dataset's row editor, as do direct writes that fail that test. Both routes end in
 * the editor, which is told that the row was modified.
 */
#include "data/dataset/field.h"

#include "data/dataset/dataset.h"
#include "data/dataset/datasetstore.h"
#include "data/dataset/fielddefs.h"
#include "data/dataset/fieldvalue.h"
#include "data/dataset/table.h"
#include "data/numberformat.h"

#include <QLocale>

#include <algorithm>
#include <limits>

namespace {

int defaultDisplayWidth(FieldType type, int size)
{
    switch (type) {
    case ftString:
    case ftWideString:
        return size;
    case ftSmallint:
        return 6;
    case ftInteger:
        return 11;
    case ftLargeint:
        return 15;
    case ftBoolean:
        return 5;
    case ftDateTime:
    case ftTimeStamp:
        return 18;
    default:
        return 10;
    }
}

Qt::Alignment defaultAlignment(FieldType type)
{
    switch (type) {
    case ftSmallint:
    case ftInteger:
    case ftLargeint:
    case ftFloat:
    case ftCurrency:
    case ftFMTBcd:
        return Qt::AlignRight;
    default:
        return Qt::AlignLeft;
    }
}

// A canonical decimal text with the locale's decimal separator.
QString localDecimal(const QString &text)
{
    // Only the decimal point changes: with a comma locale "1234.5" becomes "1234,5", without
    // grouped thousands.
    QString local = text;
    local.replace(u'.', QLocale().decimalPoint());
    return local;
}

bool isWholeNumberType(FieldType type)
{
    return type == ftSmallint || type == ftInteger || type == ftLargeint;
}

// Whether a whole number fits the type; one that does not takes the general
// path, which raises the error.
bool fitsWholeType(FieldType type, qint64 value)
{
    // For example, 40000 is refused for ftSmallint, whose limit is 32767, but accepted for
    // ftInteger.
    if (type == ftSmallint)
        return value >= std::numeric_limits<qint16>::min() && value <= std::numeric_limits<qint16>::max();
    if (type == ftInteger)
        return value >= std::numeric_limits<qint32>::min() && value <= std::numeric_limits<qint32>::max();
    return true;
}

} // namespace

// The unit of a definition that is not ftCurrency is dropped here, so isMoney() can only be true
// for an ftCurrency field.
Field::Field(DataSet &dataSet, int column, const FieldDef &def)
    : m_dataSet(dataSet)
    , m_column(column)
    , m_name(def.name)
    , m_type(def.type)
    , m_size(def.size)
    , m_required(def.required)
    , m_moneyUnit(def.type == ftCurrency ? def.moneyUnit : MoneyUnit::None)
    , m_displayWidth(defaultDisplayWidth(def.type, def.size))
    , m_alignment(defaultAlignment(def.type))
{
}

int Field::index() const
{
    // The position is searched for by object identity on each call, so it follows any reordering;
    // m_column stays the key to the stored data.
    const auto &order = m_dataSet.m_fields.order();
    return int(std::find(order.begin(), order.end(), this) - order.begin());
}

void Field::setIndex(int index)
{
    auto &order = m_dataSet.m_fields.order();
    const int from = this->index();
    // A target outside the list is pulled to the nearest end, so a large index means "move to the
    // last place".
    const int to = std::clamp(index, 0, int(order.size()) - 1);
    if (from == to)
        return;
    // The target is the position after removal. In A B C D, moving B to 3 first leaves A C D and
    // then inserts at 3, giving A C D B.
    order.erase(order.begin() + from);
    order.insert(order.begin() + to, this);
}

// Name, type, size and column stay as they are, since they belong to the structure and not to the
// display.
void Field::assignDisplaySettings(const Field &source)
{
    m_visible = source.m_visible;
    m_displayLabel = source.m_displayLabel;
    m_displayWidth = source.m_displayWidth;
    m_alignment = source.m_alignment;
    m_readOnly = source.m_readOnly;
    m_onGetText = source.m_onGetText;
}

// `slot` is meaningful only when the result is not null. The column is fetched anew from the
// current table on each call, so the pointer should not be kept.
const Column *Field::storedCell(quint32 &slot) const
{
    return m_dataSet.storedSlot(slot) ? &m_dataSet.m_table->column(m_column) : nullptr;
}

bool Field::copyStoredCell(const Field &from)
{
    if (!inserting())
        return false;
    DataSet &target = m_dataSet;
    // Where no observer sees the write and the field takes it anyway, the cell is written without the
    // checks and notices of a write.
    const bool unseen = !m_readOnly && m_type != ftDataSet && !target.m_notifier.hasObservers();
    quint32 fromSlot = 0;
    const Column *cell = from.storedCell(fromSlot);
    // Without a stored cell the source may still be NULL in its edit buffer, so isNull() is asked
    // instead of giving up at once.
    if (cell ? cell->isNull(fromSlot) : from.isNull()) {
        // A wide row copied from a query is mostly NULL: a cell still NULL is left as it is.
        if (unseen && target.m_table->column(m_column).isNull(target.m_editor.pendingSlot()))
            target.m_editor.markModified();
        else
            clear();
        return true;
    }
    // With no stored cell there is nothing to copy directly; the false result leaves the pair to a
    // write through setValue().
    if (!cell || (m_moneyUnit == MoneyUnit::Cents && isIntegerType(from.m_type)))
        return false;
    Table &table = *target.m_table;
    // The types must be equal because the stored number is copied undecoded, and its meaning
    // depends on the type.
    if (from.m_type == m_type && cell->storesWhole()) {
        if (!unseen) {
            target.m_editor.writeWhole(*this, cell->whole(fromSlot));
            return true;
        }
        table.setPendingWhole(target.m_editor.pendingSlot(), m_column, cell->whole(fromSlot));
        target.m_editor.markModified();
        return true;
    }
    const bool copiedAsText = m_type == ftString || m_type == ftWideString || m_type == ftMemo || m_type == ftWideMemo;
    if (!copiedAsText || !isTextType(from.m_type) || !cell->storesText())
        return false;
    // A stored row's text is copied as a read would keep it.
    QString text = cell->text(fromSlot);
    // Fitting comes before the split below, so the observed and the unobserved write store the
    // same text.
    target.m_editor.fitText(*this, text);
    if (!unseen) {
        target.m_editor.writeText(*this, std::move(text));
        return true;
    }
    table.setPendingText(target.m_editor.pendingSlot(), m_column, std::move(text));
    target.m_editor.markModified();
    return true;
}

bool Field::isNull() const
{
    quint32 slot = 0;
    if (const Column *cell = storedCell(slot))
        return cell->isNull(slot);
    return !m_dataSet.readValue(m_column).isValid();
}

QVariant Field::value() const
{
    return m_dataSet.readValue(m_column);
}

// Inline: only this file asks, on every typed write.
inline bool Field::inserting() const
{
    return m_dataSet.m_state == DataSetState::Insert;
}

// The editor's checks all pass for a writable field of the row being inserted (the typed writes that ask
// are never of a nested dataset's field); what is left to do is the notice, which may have nobody to hear it.
inline bool Field::writesUnseen() const
{
    // Callers have already checked inserting(); this test does not repeat it. When it is false,
    // the write must go through the editor.
    return !m_readOnly && !m_dataSet.m_notifier.isHeard();
}

[[gnu::always_inline]] inline Column &Field::columnToWrite()
{
    Table &table = *m_dataSet.m_table;
    // The column is looked up again only when the table's id differs from the remembered one.
    // m_writtenTable starts at 0, meaning none, so the first write fetches the column.
    if (m_writtenTable != table.id()) [[unlikely]] {
        m_writtenColumn = &table.columnToWrite(m_column);
        m_writtenTable = table.id();
    }
    return *m_writtenColumn;
}

// `stored` must already be in the column's own encoding: a Julian day for a date, Currency::raw()
// for money, 0 or 1 for a flag. Nothing here converts or checks its range.
[[gnu::always_inline]] inline void Field::writePendingWhole(qint64 stored)
{
    RowEditor &editor = m_dataSet.m_editor;
    if (!writesUnseen()) {
        editor.writeWhole(*this, stored);
        return;
    }
    columnToWrite().setWhole(editor.pendingSlot(), stored);
    editor.markModified();
}

[[gnu::always_inline]] inline void Field::writePendingReal(double value)
{
    RowEditor &editor = m_dataSet.m_editor;
    if (!writesUnseen()) {
        editor.writeReal(*this, value);
        return;
    }
    columnToWrite().setReal(editor.pendingSlot(), value);
    editor.markModified();
}

[[gnu::always_inline]] inline void Field::writePendingText(const QString &text)
{
    // Most texts are kept as they come: neither trimmed nor too long (see RowEditor::fitText()).
    const bool cut = (m_type == ftString || m_type == ftWideString) && m_size > 0 && text.size() > m_size;
    // Only the two string types are cut to size, and a size of 0 means no limit; trimming is a
    // setting of the store and applies to memos as well.
    const bool trim = m_dataSet.m_store->trimTrailingBlanks() && text.endsWith(u' ');
    if (cut || trim || !writesUnseen()) {
        writeFittedText(text);
        return;
    }
    RowEditor &editor = m_dataSet.m_editor;
    columnToWrite().textToWrite(editor.pendingSlot()) = QString(text);
    editor.markModified();
}

// Takes the texts that need fitting and those whose write must be noticed. Kept out of line so
// that the common case in writePendingText() stays small.
[[gnu::noinline]] void Field::writeFittedText(const QString &text)
{
    RowEditor &editor = m_dataSet.m_editor;
    if (!writesUnseen()) {
        editor.writeText(*this, text);
        return;
    }
    // The fitting changes the text in place, so it works on a copy and the caller's string is left
    // alone.
    QString fitted = text;
    editor.checkText(*this, fitted);
    m_dataSet.m_table->setPendingText(editor.pendingSlot(), m_column, std::move(fitted));
    editor.markModified();
}

void Field::write(QVariant held)
{
    m_dataSet.m_editor.writeField(*this, std::move(held));
}

template <typename Value>
[[gnu::noinline]] void Field::writeConverted(Value value, QVariant (*convert)(FieldType, Value, const QString &))
{
    // The conversion finishes before write() starts, so a value it rejects with an error never
    // reaches the editor.
    write(convert(m_type, value, m_name));
}

void Field::setValue(const QVariant &value)
{
    // Rows being added are written without the held form where the type allows.
    if (m_type == ftDate && inserting() && value.metaType().id() == QMetaType::QDate) {
        // The cast relies on the exact metatype test above; a QDateTime or a text holding a date
        // takes the general path, as does an invalid QDate.
        const QDate date = *static_cast<const QDate *>(value.constData());
        if (date.isValid()) {
            writePendingWhole(date.toJulianDay());
            return;
        }
    }
    writeConverted<const QVariant &>(value, FieldValue::fromVariant);
}

void Field::clear()
{
    // An invalid QVariant is the held form of NULL. This goes through the editor even while
    // inserting.
    write(QVariant());
}

QString Field::asString() const
{
    return FieldValue::toString(m_type, value());
}

void Field::setAsString(const QString &value)
{
    if (inserting() && isTextType(m_type)) {
        writePendingText(value);
        return;
    }
    writeConverted<const QString &>(value, FieldValue::fromString);
}

qint32 Field::asInteger() const
{
    // Every value of these types fits.
    if (m_type == ftSmallint || m_type == ftInteger)
        return qint32(asLargeInt());
    // Other types are read as 64 bits and then put through the ftInteger conversion, so 3000000000
    // in an ftLargeint field is not silently cut to 32 bits.
    return FieldValue::fromLargeInt(ftInteger, asLargeInt(), m_name).toInt();
}

void Field::setAsInteger(qint32 value)
{
    // The range test keeps an oversized value from being stored unchecked: 40000 for an ftSmallint
    // field goes to the converting write instead.
    if (inserting() && isWholeNumberType(m_type) && fitsWholeType(m_type, value)) {
        writePendingWhole(value);
        return;
    }
    writeConverted<qint64>(value, FieldValue::fromLargeInt);
}

qint64 Field::asLargeInt() const
{
    quint32 slot = 0;
    if (isWholeNumberType(m_type)) {
        if (const Column *cell = storedCell(slot))
            return cell->isNull(slot) ? 0 : cell->whole(slot);
    }
    return FieldValue::toLargeInt(m_type, value(), m_name);
}

void Field::setAsLargeInt(qint64 value)
{
    if (inserting() && isWholeNumberType(m_type) && fitsWholeType(m_type, value)) {
        writePendingWhole(value);
        return;
    }
    writeConverted<qint64>(value, FieldValue::fromLargeInt);
}

double Field::asFloat() const
{
    return FieldValue::toFloat(m_type, value(), m_name);
}

void Field::setAsFloat(double value)
{
    if (inserting() && m_type == ftFloat) {
        writePendingReal(value);
        return;
    }
    writeConverted<double>(value, FieldValue::fromFloat);
}

Currency Field::asCurrency() const
{
    quint32 slot = 0;
    if (isMoneyType(m_type)) {
        // Money cells hold the raw form of Currency, so they are rebuilt with fromRaw(); a NULL
        // reads as a zero amount.
        if (const Column *cell = storedCell(slot))
            return cell->isNull(slot) ? Currency() : Currency::fromRaw(cell->whole(slot));
    }
    return FieldValue::toCurrency(m_type, value(), m_name);
}

void Field::setAsCurrency(Currency value)
{
    if (inserting() && isMoneyType(m_type)) {
        writePendingWhole(value.raw());
        return;
    }
    writeConverted<Currency>(value, FieldValue::fromCurrency);
}

QDateTime Field::asDateTime() const
{
    return FieldValue::toDateTime(m_type, value(), m_name);
}

void Field::setAsDateTime(const QDateTime &value)
{
    // Date-times have no direct path: they are converted and sent through the editor in every
    // state.
    write(FieldValue::fromDateTime(m_type, value, m_name));
}

bool Field::asBoolean() const
{
    quint32 slot = 0;
    if (m_type == ftBoolean) {
        if (const Column *cell = storedCell(slot))
            return !cell->isNull(slot) && cell->whole(slot) != 0;
    }
    return FieldValue::toBoolean(m_type, value(), m_name);
}

void Field::setAsBoolean(bool value)
{
    if (inserting() && m_type == ftBoolean) {
        writePendingWhole(value ? 1 : 0);
        return;
    }
    writeConverted<bool>(value, FieldValue::fromBoolean);
}

Currency Field::asAmount() const
{
    if (isWholeNumberType(m_type))
        return Currency::fromCents(asLargeInt());
    return asCurrency();
}

void Field::setAsAmount(Currency value)
{
    // Hundredths must fit the field's type: 327.67 becomes 32767 and fits ftSmallint, while 400.00
    // becomes 40000 and does not.
    if (isWholeNumberType(m_type))
        setAsLargeInt(value.toCents());
    else
        setAsCurrency(value);
}

QString Field::text() const
{
    // The handler is called for NULL values too, and an empty text it leaves is returned as it is,
    // with no fallback to asString().
    if (m_onGetText) {
        QString text;
        m_onGetText(*this, text, false);
        return text;
    }
    return asString();
}

QString Field::displayText() const
{
    if (m_onGetText) {
        QString text;
        m_onGetText(*this, text, true);
        return text;
    }
    // A stored text or whole number is shown as it is held, without passing through a QVariant: a list or an
    // export asks for every cell.
    quint32 slot = 0;
    if (const Column *cell = storedCell(slot)) {
        if (cell->isNull(slot))
            return QString();
        // Columns of other kinds, such as money and dates, fall through to the formatting below
        // even when their cell is stored.
        if (cell->storesText())
            return cell->text(slot);
        if (isIntegerType(m_type) && cell->storesWhole())
            return QString::number(cell->whole(slot));
    }
    const QVariant held = value();
    if (!held.isValid())
        return QString();
    const QLocale locale;
    switch (m_type) {
    case ftCurrency:
        return FormatCents(held.value<Currency>().toCents());
    case ftFloat:
    case ftFMTBcd:
        return localDecimal(asString());
    case ftDate:
        return locale.toString(held.toDate(), QLocale::ShortFormat);
    case ftTime:
        return locale.toString(held.toTime(), QLocale::ShortFormat);
    case ftDateTime:
    case ftTimeStamp:
        return locale.toString(held.toDateTime(), QLocale::ShortFormat);
    case ftDataSet:
        return QStringLiteral("(DATASET)");
    default:
        return asString();
    }
}

QVariant Field::oldValue() const
{
    // Looked up by structure column, so moving the field with setIndex() does not affect it.
    return m_dataSet.oldValueOf(m_column);
}

bool Field::isAssigned() const
{
    return m_dataSet.isAssignedField(m_column);
}

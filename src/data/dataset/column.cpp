/*
 * Holds one field's values for a table's rows as a typed array indexed by slot, beside a flag per
 * slot that marks NULL. The field type picks the storage kind once, at construction, and the
 * methods then switch on that kind to reach the one array in use. Values enter as variants and are
 * converted to storage form, which comparisons, copies and undo then use directly; value()
 * converts back. Nested tables hang on slots independently of the flags, so several methods treat
 * them apart. Slots are not range-checked here: resize() or borrowCells() has to provide the cells
 * first.
 */
#include "data/dataset/column.h"

#include "data/currency.h"
#include "data/dataset/rowcomparator.h"
#include "data/dataset/table.h"

#include <QDateTime>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <limits>

namespace {

constexpr qint64 msecsPerDay = 86400000;

// Packs date and time into one integer that sorts chronologically, so compare() can treat it as a
// plain number. One second into Julian day 2440588 gives 2440588 * 86400000 + 1000 =
// 210866803201000. The time zone is not stored: date and time go in as the value shows them and
// come back labelled UTC.
qint64 encodeDateTime(const QDateTime &value)
{
    return value.date().toJulianDay() * msecsPerDay + value.time().msecsSinceStartOfDay();
}

QDateTime decodeDateTime(qint64 encoded)
{
    qint64 day = encoded / msecsPerDay;
    qint64 msecs = encoded % msecsPerDay;
    // C++ division truncates toward zero, so an instant before Julian day 0 leaves a negative
    // remainder. For -1 the division gives day 0 and -1 ms; the correction makes it day -1 and
    // 86399999 ms, the last millisecond of that day.
    if (msecs < 0) {
        msecs += msecsPerDay;
        --day;
    }
    return QDateTime(QDate::fromJulianDay(day), QTime::fromMSecsSinceStartOfDay(int(msecs)), Qt::UTC);
}

// A held value of a whole-number-stored type as it is stored.
qint64 encodeWhole(FieldType type, const QVariant &held)
{
    switch (type) {
    case ftBoolean:
        return held.toBool() ? 1 : 0;
    case ftCurrency:
    case ftFMTBcd:
        return held.value<Currency>().raw();
    case ftDate:
        return held.toDate().toJulianDay();
    case ftTime:
        return held.toTime().msecsSinceStartOfDay();
    case ftDateTime:
    case ftTimeStamp:
        return encodeDateTime(held.toDateTime());
    // The remaining whole-number types are integers. toLongLong() yields 0 for a value it can't
    // convert, without reporting it.
    default:
        return held.toLongLong();
    }
}


} // namespace

// Tells whether encodeDateTime() can pack the value without overflowing 64 bits. An invalid value
// is refused before its Julian day is used in any arithmetic.
bool Column::holdsDateTime(const QDateTime &value)
{
    if (!value.isValid())
        return false;
    // The first and last days whose every millisecond the stored encoding holds.
    constexpr qint64 firstDay = std::numeric_limits<qint64>::min() / msecsPerDay + 1;
    // The division gives 106751991167, a day the 64-bit range covers only in part, so the last
    // usable day is 106751991166.
    constexpr qint64 lastDay = std::numeric_limits<qint64>::max() / msecsPerDay - 1;
    const qint64 day = value.date().toJulianDay();
    return day >= firstDay && day <= lastDay;
}

// Settles the storage kind for the column's lifetime. Types not named here are Text if
// isTextType() says so and otherwise Whole, which is how dates, times, currencies and booleans
// come to share the integer array.
Column::Column(FieldType type)
    : m_type(type)
{
    switch (type) {
    case ftFloat:
        m_kind = Kind::Real;
        break;
    case ftBlob:
        m_kind = Kind::Bytes;
        break;
    case ftDataSet:
        m_kind = Kind::Nested;
        break;
    case ftUnknown:
        m_kind = Kind::Variant;
        break;
    default:
        m_kind = isTextType(type) ? Kind::Text : Kind::Whole;
        break;
    }
}

// These are defined here rather than in the header because destroying a std::unique_ptr<Table>
// needs the complete Table type, which table.h brings in.
Column::~Column() = default;
Column::Column(Column &&) noexcept = default;
Column &Column::operator=(Column &&) noexcept = default;

void Column::resize(size_t slotCount)
{
    m_null.resize(slotCount);
    switch (m_kind) {
    case Kind::Whole:
        m_whole.resize(slotCount);
        break;
    case Kind::Real:
        m_real.resize(slotCount);
        break;
    case Kind::Text:
        m_text.resize(slotCount);
        break;
    case Kind::Bytes:
        m_bytes.resize(slotCount);
        break;
    case Kind::Nested:
        m_nested.resize(slotCount);
        break;
    case Kind::Variant:
        m_variant.resize(slotCount);
        break;
    }
    // Growing an array can move it, which would leave the cached prefetch address pointing at
    // freed memory.
    notePrefetchBase();
}

// Answers the bytes one cell takes for the kinds borrowCells() accepts, and 0 for those it
// ignores. The two switches have to stay in step, as do the element types they name.
size_t Column::cellBytes() const
{
    switch (m_kind) {
    case Kind::Whole:
        return sizeof(qint64);
    case Kind::Real:
        return sizeof(double);
    case Kind::Text:
        return sizeof(QString);
    default:
        return 0;
    }
}

// Points the column at cells that lie in memory provided by the caller, which must be aligned for
// and hold slotCount elements of the kind's type. The NULL flags are not touched, so they have to
// be sized separately.
void Column::borrowCells(void *cells, size_t slotCount)
{
    switch (m_kind) {
    case Kind::Whole:
        m_whole.borrow(static_cast<qint64 *>(cells), slotCount);
        break;
    case Kind::Real:
        m_real.borrow(static_cast<double *>(cells), slotCount);
        break;
    case Kind::Text:
        m_text.borrow(static_cast<QString *>(cells), slotCount);
        break;
    default:
        return;
    }
    notePrefetchBase();
}

void Column::reserve(size_t slotCount)
{
    switch (m_kind) {
    case Kind::Whole:
        m_whole.reserve(slotCount);
        break;
    case Kind::Real:
        m_real.reserve(slotCount);
        break;
    case Kind::Text:
        m_text.reserve(slotCount);
        break;
    default:
        return;
    }
    notePrefetchBase();
}

// Caches the array's address and cell size so that a slot's address follows from base + slot *
// stride without a switch: slot 10 of a Real column lies 80 bytes in. Any new method that may move
// an array has to call this afterwards. Other kinds leave both fields as they were.
void Column::notePrefetchBase()
{
    switch (m_kind) {
    case Kind::Whole:
        m_prefetchBase = reinterpret_cast<const char *>(m_whole.data());
        m_prefetchStride = sizeof(qint64);
        break;
    case Kind::Real:
        m_prefetchBase = reinterpret_cast<const char *>(m_real.data());
        m_prefetchStride = sizeof(double);
        break;
    case Kind::Text:
        m_prefetchBase = reinterpret_cast<const char *>(m_text.data());
        m_prefetchStride = sizeof(QString);
        break;
    default:
        break;
    }
}

// Rebuilds the variant in the field's own type. NULL gives an invalid variant, and so does a
// nested cell, whose table is reached through nested() instead.
QVariant Column::value(quint32 slot) const
{
    if (m_null[slot])
        return QVariant();
    switch (m_kind) {
    case Kind::Real:
        return m_real[slot];
    case Kind::Text:
        return m_text[slot];
    case Kind::Bytes:
        return m_bytes[slot];
    case Kind::Variant:
        return m_variant[slot];
    case Kind::Nested:
        return QVariant();
    case Kind::Whole:
        break;
    }
    const qint64 whole = m_whole[slot];
    switch (m_type) {
    // Narrowed so that the variant carries an int for these types, not the 64-bit type of the
    // default case.
    case ftSmallint:
    case ftInteger:
        return int(whole);
    case ftBoolean:
        return whole != 0;
    case ftCurrency:
    case ftFMTBcd:
        return QVariant::fromValue(Currency::fromRaw(whole));
    case ftDate:
        return QDate::fromJulianDay(whole);
    case ftTime:
        return QTime::fromMSecsSinceStartOfDay(int(whole));
    case ftDateTime:
    case ftTimeStamp:
        return decodeDateTime(whole);
    default:
        return QVariant::fromValue<qlonglong>(whole);
    }
}

// Stores a value converted to the column's kind; an invalid variant means NULL. An empty string is
// a valid variant, so it stays distinct from NULL.
void Column::setValue(quint32 slot, const QVariant &held)
{
    if (!held.isValid()) {
        clear(slot);
        return;
    }
    m_null.set(slot, false);
    // Stays true until clearAll() resets it, even if the cell is cleared sooner. While it is
    // false, the bulk clears can skip the column without reading any flags.
    m_mayHold = true;
    switch (m_kind) {
    case Kind::Real:
        m_real[slot] = held.toDouble();
        return;
    case Kind::Text:
        m_text[slot] = held.toString();
        return;
    case Kind::Bytes:
        m_bytes[slot] = held.toByteArray();
        return;
    case Kind::Variant:
        m_variant[slot] = held;
        return;
    case Kind::Nested:
        // A nested column's cells stay flagged NULL whatever is assigned, so this takes back the
        // flag cleared above.
        m_null.set(slot, true);
        return;
    case Kind::Whole:
        break;
    }
    m_whole[slot] = encodeWhole(m_type, held);
}

// Moves a string or byte array out of the variant when its type is exactly the one stored, which
// avoids sharing or copying the buffer. Other combinations need converting and go to the const
// overload.
void Column::setValue(quint32 slot, QVariant &&held)
{
    // data() does not copy a value the variant holds alone, as here.
    if (m_kind == Kind::Text && held.metaType().id() == QMetaType::QString) {
        m_null.set(slot, false);
        m_mayHold = true;
        m_text[slot] = std::move(*static_cast<QString *>(held.data()));
        return;
    }
    if (m_kind == Kind::Bytes && held.metaType().id() == QMetaType::QByteArray) {
        m_null.set(slot, false);
        m_mayHold = true;
        m_bytes[slot] = std::move(*static_cast<QByteArray *>(held.data()));
        return;
    }
    // The const reference selects the converting overload, which also handles an invalid variant.
    // Passing std::move(held) would call this function again without end.
    setValue(slot, std::as_const(held));
}

// Copies in storage form, with no variant in between, so both columns must have the same kind and
// encode their whole numbers alike. Nested tables are not copied, and the target keeps its own.
void Column::copyCell(quint32 slot, const Column &from, quint32 fromSlot)
{
    if (m_kind == Kind::Nested)
        return;
    if (from.m_null[fromSlot]) {
        clear(slot);
        return;
    }
    m_null.set(slot, false);
    m_mayHold = true;
    switch (m_kind) {
    case Kind::Whole:
        m_whole[slot] = from.m_whole[fromSlot];
        break;
    case Kind::Real:
        m_real[slot] = from.m_real[fromSlot];
        break;
    case Kind::Text:
        m_text[slot] = from.m_text[fromSlot];
        break;
    case Kind::Bytes:
        m_bytes[slot] = from.m_bytes[fromSlot];
        break;
    case Kind::Variant:
        m_variant[slot] = from.m_variant[fromSlot];
        break;
    case Kind::Nested:
        break;
    }
}

// Makes the cell NULL and releases what it held, including a nested table. A Real cell keeps its
// old number behind the flag, while a Whole cell is zeroed because code reading the raw cells
// counts on 0 for NULL.
void Column::clear(quint32 slot)
{
    // Most cells of a wide row were never written: leaving an empty cell untouched saves a write per column.
    if (!m_null[slot])
        m_null.set(slot, true);
    switch (m_kind) {
    case Kind::Text:
        if (!m_text[slot].isNull())
            m_text[slot] = QString();
        break;
    case Kind::Bytes:
        if (!m_bytes[slot].isNull())
            m_bytes[slot] = QByteArray();
        break;
    case Kind::Variant:
        if (m_variant[slot].isValid())
            m_variant[slot] = QVariant();
        break;
    case Kind::Nested:
        m_nested[slot].reset();
        break;
    case Kind::Whole:
        m_whole[slot] = 0;
        break;
    default:
        break;
    }
}

void Column::clear(const std::vector<quint32> &rows)
{
    // Nested is exempt because setNested() does not set m_mayHold, so a false value says nothing
    // about attached tables.
    if (!m_mayHold && m_kind != Kind::Nested)
        return;
    bool held = false;
    for (const quint32 slot : rows) {
        if (!m_null[slot]) {
            m_null.set(slot, true);
            held = true;
        }
    }
    // A NULL cell holds no value (every setter and clear() keep it so), so rows NULL throughout this
    // column, as are most columns of a wide row that a query did not select, leave nothing to free.
    // A nested table hangs on a cell whatever its flag.
    if (!held && m_kind != Kind::Nested)
        return;
    // Tests before assigning, so cells that are already empty are read but not written. A slot
    // listed twice is harmless for the same reason.
    const auto empty = [&rows](auto &cells, auto isEmpty) {
        for (const quint32 slot : rows) {
            if (!isEmpty(cells[slot]))
                cells[slot] = {};
        }
    };
    switch (m_kind) {
    case Kind::Text:
        empty(m_text, [](const QString &text) { return text.isNull(); });
        break;
    case Kind::Bytes:
        empty(m_bytes, [](const QByteArray &bytes) { return bytes.isNull(); });
        break;
    case Kind::Variant:
        empty(m_variant, [](const QVariant &value) { return !value.isValid(); });
        break;
    case Kind::Nested:
        for (const quint32 slot : rows)
            m_nested[slot].reset();
        break;
    case Kind::Whole:
        for (const quint32 slot : rows)
            m_whole[slot] = 0;
        break;
    default:
        break;
    }
}

void Column::clearAll(quint32 slotCount)
{
    if (!m_mayHold && m_kind != Kind::Nested)
        return;
    // Only cells with a value hold anything to free (see clear(rows)); a nested table hangs on any cell.
    if (m_kind == Kind::Text) {
        // A query module empties its result for each request and reads about as many rows of the same
        // columns again: a short text held by its cell alone leaves its buffer for the next. The first slots
        // only, so that emptying a large table still frees its texts.
        constexpr quint32 KeptSlots = 256;
        constexpr qsizetype KeptCapacity = 128;
        for (quint32 slot = 0; slot < slotCount; ++slot) {
            if (m_null[slot])
                continue;
            QString &text = m_text[slot];
            // truncate(0) keeps the buffer, and isDetached() ensures no other string shares it. An
            // unshared text of capacity 40 keeps its buffer in slot 10 but gives it up in slot
            // 300. A NULL cell may thus hold an empty string that is not a null QString.
            if (slot < KeptSlots && text.isDetached() && text.capacity() <= KeptCapacity)
                text.truncate(0);
            else
                text = QString();
        }
    } else if (m_kind == Kind::Whole) {
        // Nothing to free: a NULL cell holds 0 (see wholeCells()).
        std::fill_n(m_whole.begin(), slotCount, 0);
    } else if (m_kind != Kind::Real) {
        for (quint32 slot = 0; slot < slotCount; ++slot) {
            if (!m_null[slot] || m_kind == Kind::Nested)
                clear(slot);
        }
    }
    // Has to follow the loops above, which read the flags to find the cells that hold something.
    m_null.setAll();
    // Every cell is empty again: clearing rows reads none until a value is written.
    m_mayHold = false;
}

// Saves a cell so that an undo can restore it without conversion. Numbers and texts fit in `kept`
// itself; bytes and variants are appended to `aside`, with their index in kept.whole: if aside
// already has 4 values, the index is 4. All fields filled here are reset first, so `kept` may be
// reused. editLeftNull is not set here.
void Column::keep(quint32 slot, Kept &kept, std::vector<QVariant> &aside) const
{
    kept.null = m_null[slot];
    kept.aside = false;
    kept.whole = 0;
    kept.text = QString();
    if (kept.null)
        return;
    switch (m_kind) {
    case Kind::Whole:
        kept.whole = m_whole[slot];
        return;
    case Kind::Real:
        // Carries the double's exact bits in the integer field, so negative zero and NaN survive
        // the round trip; a numeric conversion would drop the fraction.
        kept.whole = std::bit_cast<qint64>(m_real[slot]);
        return;
    case Kind::Text:
        kept.text = m_text[slot];
        return;
    case Kind::Bytes:
    case Kind::Variant:
        kept.aside = true;
        kept.whole = qint64(aside.size());
        aside.push_back(value(slot));
        return;
    case Kind::Nested:
        kept.null = true;
        return;
    }
}

// Produces the same form as keep(), but from a replaced value the caller supplies rather than from
// the cell. The two must agree kind by kind, since putBackOther() reads either result.
void Column::keepHeld(const QVariant &held, Kept &kept, std::vector<QVariant> &aside) const
{
    kept.null = !held.isValid();
    kept.aside = false;
    kept.whole = 0;
    kept.text = QString();
    if (kept.null)
        return;
    switch (m_kind) {
    case Kind::Whole:
        kept.whole = encodeWhole(m_type, held);
        return;
    case Kind::Real:
        kept.whole = std::bit_cast<qint64>(held.toDouble());
        return;
    case Kind::Text:
        kept.text = held.toString();
        return;
    case Kind::Bytes:
    case Kind::Variant:
        kept.aside = true;
        kept.whole = qint64(aside.size());
        aside.push_back(held);
        return;
    case Kind::Nested:
        kept.null = true;
        return;
    }
}

// Restores a kept cell and consumes it, moving the text or the set-aside value out. `asLogged`
// promises that the cell is still as its logged edit left it. If 5 was edited to 9, the flag is
// already right and only 5 is written; if it was edited to NULL, the flag must be reset too.
// Without that promise the flag is written regardless.
void Column::putBackOther(quint32 slot, Kept &kept, std::vector<QVariant> &aside, bool asLogged)
{
    if (kept.aside) {
        setValue(slot, std::move(aside[size_t(kept.whole)]));
        return;
    }
    if (kept.null) {
        clear(slot);
        return;
    }
    // The flags lie apart from the values: an undo of rows far apart saves a
    // cache miss per cell by leaving them alone when the cell stays non-NULL.
    if (kept.editLeftNull || !asLogged)
        m_null.set(slot, false);
    m_mayHold = true;
    switch (m_kind) {
    case Kind::Whole:
        m_whole[slot] = kept.whole;
        return;
    case Kind::Real:
        m_real[slot] = std::bit_cast<double>(kept.whole);
        return;
    case Kind::Text:
        m_text[slot] = std::move(kept.text);
        return;
    default:
        // Bytes and variants kept by keep() arrive through `aside` or as NULL and have returned by
        // now, so this falls back to NULL.
        m_null.set(slot, true);
        return;
    }
}

// Converts a search value to storage form once, so that testing it against many slots repeats no
// conversion. Use the probe with a column of the same type, since its whole number is encoded for
// this one.
Column::Probe Column::probe(const QVariant &held) const
{
    Probe probe;
    probe.null = !held.isValid();
    if (probe.null)
        return probe;
    switch (m_kind) {
    case Kind::Whole:
        probe.whole = encodeWhole(m_type, held);
        break;
    case Kind::Real:
        probe.real = held.toDouble();
        break;
    case Kind::Text:
        probe.text = held.toString();
        break;
    case Kind::Bytes:
        probe.bytes = held.toByteArray();
        break;
    case Kind::Variant:
        probe.variant = held;
        break;
    case Kind::Nested:
        break;
    }
    return probe;
}

// NULL matches NULL and nothing else, even in a prefix search. `prefix` affects Text alone, and
// `caseInsensitive` Text and Variant: with both set, the probe "smi" matches "Smith".
bool Column::matchesOther(quint32 slot, const Probe &probe, bool caseInsensitive, bool prefix) const
{
    if (m_null[slot] || probe.null)
        return m_null[slot] == probe.null;
    switch (m_kind) {
    case Kind::Whole:
        return m_whole[slot] == probe.whole;
    case Kind::Real:
        return m_real[slot] == probe.real;
    case Kind::Text: {
        const Qt::CaseSensitivity cs = caseInsensitive ? Qt::CaseInsensitive : Qt::CaseSensitive;
        return prefix ? m_text[slot].startsWith(probe.text, cs)
                      : m_text[slot].compare(probe.text, cs) == 0;
    }
    case Kind::Bytes:
        return m_bytes[slot] == probe.bytes;
    case Kind::Variant:
        return RowComparator::compareValues(m_variant[slot], probe.variant, caseInsensitive) == 0;
    case Kind::Nested:
        break;
    }
    return false;
}

// Orders two slots of this column, with NULL before any value and equal to another NULL.
int Column::compare(quint32 a, quint32 b, bool caseInsensitive) const
{
    const bool nullA = m_null[a];
    const bool nullB = m_null[b];
    if (nullA || nullB)
        return nullA == nullB ? 0 : (nullA ? -1 : 1);
    switch (m_kind) {
    case Kind::Whole:
        // Compares instead of subtracting: a 64-bit difference may overflow, and one of 4294967296
        // would become 0 when narrowed to int.
        return m_whole[a] < m_whole[b] ? -1 : (m_whole[b] < m_whole[a] ? 1 : 0);
    case Kind::Real:
        return m_real[a] < m_real[b] ? -1 : (m_real[b] < m_real[a] ? 1 : 0);
    case Kind::Text:
        return m_text[a].compare(m_text[b], caseInsensitive ? Qt::CaseInsensitive : Qt::CaseSensitive);
    case Kind::Bytes:
        return m_bytes[a] < m_bytes[b] ? -1 : (m_bytes[b] < m_bytes[a] ? 1 : 0);
    case Kind::Variant:
        return RowComparator::compareValues(m_variant[a], m_variant[b], caseInsensitive);
    case Kind::Nested:
        break;
    }
    return 0;
}

// Orders a cell against a probe by the same rules as compare(); a cell of 3 against a probe of 5
// gives -1. Change both together, since a binary search over rows sorted with compare() works only
// if they agree.
int Column::compareToProbe(quint32 slot, const Probe &probe, bool caseInsensitive) const
{
    const bool nullCell = m_null[slot];
    if (nullCell || probe.null)
        return nullCell == probe.null ? 0 : (nullCell ? -1 : 1);
    switch (m_kind) {
    case Kind::Whole:
        return m_whole[slot] < probe.whole ? -1 : (probe.whole < m_whole[slot] ? 1 : 0);
    case Kind::Real:
        return m_real[slot] < probe.real ? -1 : (probe.real < m_real[slot] ? 1 : 0);
    case Kind::Text:
        return m_text[slot].compare(probe.text, caseInsensitive ? Qt::CaseInsensitive : Qt::CaseSensitive);
    case Kind::Bytes:
        return m_bytes[slot] < probe.bytes ? -1 : (probe.bytes < m_bytes[slot] ? 1 : 0);
    case Kind::Variant:
        return RowComparator::compareValues(m_variant[slot], probe.variant, caseInsensitive);
    case Kind::Nested:
        break;
    }
    return 0;
}

// The column keeps ownership: the pointer dangles once the slot is cleared or given another table.
// Null means the slot has no table or the column is of another kind.
Table *Column::nested(quint32 slot) const
{
    return m_kind == Kind::Nested ? m_nested[slot].get() : nullptr;
}

// Takes ownership and destroys any table already in the slot. The kind is not checked, and
// resize() gives m_nested cells only in a Nested column, so call it on no other. The NULL flag
// stays as it is.
void Column::setNested(quint32 slot, std::unique_ptr<Table> table)
{
    m_nested[slot] = std::move(table);
}

// Hands the table to the caller and leaves the slot without one, so a later clear() no longer
// destroys it.
std::unique_ptr<Table> Column::takeNested(quint32 slot)
{
    return m_kind == Kind::Nested ? std::move(m_nested[slot]) : nullptr;
}

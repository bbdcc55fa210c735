/*
 * Saving builds the whole payload in memory first, because its length and checksum stand in the
 * header ahead of it; loading verifies both before it decodes anything. The write functions and
 * PayloadReader mirror each other step by step, and the stream carries hardly any tags, so a
 * change in order or width on one side needs the same change on the other. Tables and rows call
 * each other in turn to descend into nested levels. Loaded rows are collected apart from the
 * dataset and handed over in the last step, so a throw on the way leaves it untouched.
 */
#include "data/dataset/datasetstream.h"

#include "data/currency.h"
#include "data/dataset/column.h"
#include "data/dataset/dataset.h"
#include "data/dataset/dataseterror.h"
#include "data/dataset/loadedrows.h"
#include "data/dataset/table.h"
#include "data/dataset/tablecopy.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDataStream>
#include <QDateTime>
#include <QFile>
#include <QSaveFile>

#include <algorithm>
#include <array>
#include <limits>

namespace {

constexpr char Magic[4] = {'K', 'V', 'D', 'S'};
constexpr quint16 FormatVersion = 1;
// Magic, version, reserved word, payload length and checksum, 20 bytes in all; it must equal what
// saveToStream writes ahead of the payload.
constexpr int HeaderSize = 4 + 2 + 2 + 8 + 4;
// Pinned so that strings, doubles and variants keep one encoding whichever Qt version the program
// is built with.
constexpr QDataStream::Version PayloadFormat = QDataStream::Qt_6_0;
// Deeper structures are taken as damage rather than followed down.
constexpr int MaxNesting = 32;
// One MiB per read, so memory grows with the bytes that really arrive and not with the length a
// header claims.
constexpr qint64 ReadChunk = 1 << 20;
constexpr qint64 MsecsPerDay = 86400000;

// The numbers stored in the stream, kept apart from RowState so that reordering that enum cannot
// change the format. Deleted rows need no code, as they stand in a list of their own.
enum RowCode : quint8 { CodeUnmodified = 0, CodeModified = 1, CodeInserted = 2 };

QString tr(const char *text)
{
    return QCoreApplication::translate("DataSetStream", text);
}

// Being noreturn, it may end functions such as typeFromName and stateOf in place of a return
// value.
[[noreturn]] void throwDamaged()
{
    throw DataSetError(tr("The dataset stream is damaged or incomplete"));
}

// The common reflected CRC-32: it starts from all ones and inverts the result. The text
// "123456789" gives 0xCBF43926, a handy check after a change here.
quint32 crc32(const QByteArray &data)
{
    // Built once, on the first call. Each entry is what eight single-bit steps make of its index:
    // 128 shifts down to 1 in seven steps, and the eighth gives 0xEDB88320.
    static const std::array<quint32, 256> table = [] {
        std::array<quint32, 256> values{};
        for (quint32 n = 0; n < 256; ++n) {
            quint32 c = n;
            for (int bit = 0; bit < 8; ++bit)
                c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            values[n] = c;
        }
        return values;
    }();
    quint32 crc = 0xFFFFFFFFu;
    for (const char byte : data)
        crc = table[(crc ^ quint8(byte)) & 0xFF] ^ (crc >> 8);
    return crc ^ 0xFFFFFFFFu;
}

// Must run on every stream before its first value, when writing and when reading; QDataStream is
// big-endian by default.
void prepare(QDataStream &stream)
{
    stream.setVersion(PayloadFormat);
    stream.setByteOrder(QDataStream::LittleEndian);
}

// Writing

void writeStructure(QDataStream &out, const FieldDefs &defs)
{
    out << quint32(defs.count());
    for (int index = 0; index < defs.count(); ++index) {
        const FieldDef &def = defs.at(index);
        // The type goes out by name, so renumbering FieldType leaves stored streams readable while
        // renaming a type does not. The size is cast to a fixed width to match the reader's
        // qint32.
        out << def.name << fieldTypeName(def.type) << qint32(def.size) << def.required;
        if (def.type == ftDataSet)
            writeStructure(out, *def.childDefs);
    }
}

// Writes a null byte and, unless it is 1, the value in a form that only the column type tells. The
// integer 7 becomes 00 07 00 00 00, a null integer just 01.
void writeValue(QDataStream &out, FieldType type, const QVariant &held)
{
    out << quint8(held.isValid() ? 0 : 1);
    if (!held.isValid())
        return;
    switch (type) {
    case ftSmallint:
    case ftInteger:
        out << qint32(held.toInt());
        break;
    case ftLargeint:
        out << qint64(held.toLongLong());
        break;
    case ftBoolean:
        out << quint8(held.toBool() ? 1 : 0);
        break;
    case ftFloat:
        out << held.toDouble();
        break;
    case ftCurrency:
    case ftFMTBcd:
        // The raw integer is exact, where a detour through double could round.
        out << qint64(held.value<Currency>().raw());
        break;
    case ftDate:
        // Days are Julian day numbers: 1 January 1970 is 2440588.
        out << qint64(held.toDate().toJulianDay());
        break;
    case ftTime:
        out << qint32(held.toTime().msecsSinceStartOfDay());
        break;
    case ftDateTime:
    case ftTimeStamp: {
        // Only the calendar date and the clock time are kept, not the time zone or offset;
        // readValue puts them together again as UTC.
        const QDateTime value = held.toDateTime();
        out << qint64(value.date().toJulianDay()) << qint32(value.time().msecsSinceStartOfDay());
        break;
    }
    case ftBlob:
        out << held.toByteArray();
        break;
    case ftUnknown:
        // The structure says nothing about the type here, so the variant goes out with its own
        // type tag.
        out << held;
        break;
    case ftDataSet:
        break;
    default:
        out << held.toString();
        break;
    }
}

void writeTable(QDataStream &out, const Table &table);

// Writes the current values, then the flagged loaded values, then the flagged child tables. Nested
// columns leave no mark among the values, so the reader must skip the same ones.
void writeRow(QDataStream &out, const Table &table, quint32 slot, const std::vector<int> &nested)
{
    const FieldDefs &level = table.level();
    for (int column = 0; column < table.columnCount(); ++column) {
        if (level.at(column).type != ftDataSet)
            writeValue(out, level.at(column).type, table.value(slot, column));
    }
    const Record *original = table.original(slot);
    out << quint8(original ? 1 : 0);
    if (original) {
        for (int column = 0; column < table.columnCount(); ++column) {
            if (level.at(column).type != ftDataSet)
                writeValue(out, level.at(column).type, (*original)[size_t(column)]);
        }
    }
    for (int column : nested) {
        // A missing child table is flagged 0 and comes back missing, which is not the same as a
        // child table without rows.
        const Table *child = table.child(slot, column);
        out << quint8(child ? 1 : 0);
        if (child)
            writeTable(out, *child);
    }
}

quint8 rowCode(RowState state)
{
    switch (state) {
    case RowState::Modified:
        return CodeModified;
    case RowState::Inserted:
        return CodeInserted;
    default:
        return CodeUnmodified;
    }
}

// An empty level takes eight bytes, two zero counts. Live rows go out in display order, which the
// reader rebuilds by appending them one after another.
void writeTable(QDataStream &out, const Table &table)
{
    const std::vector<int> nested = TableCopy::nestedColumns(table);
    out << quint32(table.order().size());
    for (quint32 slot : table.order()) {
        out << rowCode(table.state(slot));
        writeRow(out, table, slot, nested);
    }
    out << quint32(table.deletedRows().size());
    for (quint32 slot : table.deletedRows())
        writeRow(out, table, slot, nested);
}

// Reading

class PayloadReader
{
public:
    explicit PayloadReader(QDataStream &in)
        : m_in(in)
    {
    }

    // Depth 0 is the top level and a depth of 32 still passes, so 33 levels can be read; the limit
    // also bounds the recursion of readTable, which follows this structure.
    FieldDefs readStructure(int depth)
    {
        if (depth > MaxNesting)
            throwDamaged();
        quint32 count = 0;
        m_in >> count;
        check();
        FieldDefs defs;
        for (quint32 index = 0; index < count; ++index) {
            QString name;
            QString typeName;
            qint32 size = 0;
            bool required = false;
            m_in >> name >> typeName >> size >> required;
            // Checked for each field, so that a wildly wrong count stops at the first read past
            // the end and does not go on adding fields.
            check();
            const FieldType type = typeFromName(typeName);
            if (name.isEmpty() || size < 0 || defs.indexOf(name) >= 0)
                throwDamaged();
            FieldDef &def = defs.add(name, type, size, required);
            // The nested call fills a FieldDefs of its own and leaves `defs` alone, so the
            // reference `def` is still valid for the assignment.
            if (type == ftDataSet)
                *def.childDefs = readStructure(depth + 1);
        }
        return defs;
    }

    // Neither count is used to reserve memory. Every row consumes at least the flag for its loaded
    // values, so a count that is too large runs out of data and throws.
    void readTable(Table &table)
    {
        const std::vector<int> nested = TableCopy::nestedColumns(table);
        quint32 live = 0;
        m_in >> live;
        check();
        for (quint32 row = 0; row < live; ++row) {
            quint8 code = 0;
            m_in >> code;
            check();
            const quint32 slot = table.allocate(stateOf(code));
            // The row joins the table before its content is read; a throw in between leaves it
            // half filled, which does no harm because loadFromStream then drops the whole table.
            table.append(slot);
            readRow(table, slot, nested);
        }
        quint32 deleted = 0;
        m_in >> deleted;
        check();
        for (quint32 row = 0; row < deleted; ++row) {
            const quint32 slot = table.allocate(RowState::Deleted);
            table.addDeleted(slot);
            readRow(table, slot, nested);
        }
    }

private:
    // QDataStream does not throw on a short read: it records the error and keeps it, so one check
    // may cover several reads before it.
    void check() const
    {
        if (m_in.status() != QDataStream::Ok)
            throwDamaged();
    }

    // Finds only types from ftUnknown to ftDataSet in enum order; a type added outside that range
    // could be saved but not loaded.
    static FieldType typeFromName(const QString &name)
    {
        for (int type = ftUnknown; type <= ftDataSet; ++type) {
            if (fieldTypeName(FieldType(type)) == name)
                return FieldType(type);
        }
        throwDamaged();
    }

    static RowState stateOf(quint8 code)
    {
        switch (code) {
        case CodeUnmodified:
            return RowState::Unmodified;
        case CodeModified:
            return RowState::Modified;
        case CodeInserted:
            return RowState::Inserted;
        default:
            throwDamaged();
        }
    }

    QDate readDate()
    {
        qint64 day = 0;
        m_in >> day;
        check();
        const QDate date = QDate::fromJulianDay(day);
        if (!date.isValid())
            throwDamaged();
        return date;
    }

    QTime readTime()
    {
        qint32 msecs = 0;
        m_in >> msecs;
        check();
        // Accepts 0 to 86399999; 86400000 would already be the next midnight.
        if (msecs < 0 || msecs >= MsecsPerDay)
            throwDamaged();
        return QTime::fromMSecsSinceStartOfDay(msecs);
    }

    // Most cases leave the error check to the end of the function. A failed integer read yields 0,
    // which passes the range tests, and the final check then throws.
    QVariant readValue(FieldType type)
    {
        quint8 null = 0;
        m_in >> null;
        check();
        if (null > 1)
            throwDamaged();
        if (null == 1)
            return QVariant();
        QVariant held;
        switch (type) {
        case ftSmallint:
        case ftInteger: {
            qint32 value = 0;
            m_in >> value;
            // A smallint travels in 32 bits, so a value such as 40000 can turn up and has to be
            // refused here.
            if (type == ftSmallint && (value < -32768 || value > 32767))
                throwDamaged();
            held = int(value);
            break;
        }
        case ftLargeint: {
            qint64 value = 0;
            m_in >> value;
            held = QVariant::fromValue<qlonglong>(value);
            break;
        }
        case ftBoolean: {
            quint8 value = 0;
            m_in >> value;
            if (value > 1)
                throwDamaged();
            held = value == 1;
            break;
        }
        case ftFloat: {
            double value = 0.0;
            m_in >> value;
            held = value;
            break;
        }
        case ftCurrency:
        case ftFMTBcd: {
            qint64 raw = 0;
            m_in >> raw;
            held = QVariant::fromValue(Currency::fromRaw(raw));
            break;
        }
        case ftDate:
            held = readDate();
            break;
        case ftTime:
            held = readTime();
            break;
        case ftDateTime:
        case ftTimeStamp: {
            // Read in two statements because the order in which constructor arguments are
            // evaluated is not fixed, and the date comes first in the stream.
            const QDate date = readDate();
            const QTime time = readTime();
            const QDateTime value(date, time, Qt::UTC);
            // A date Qt holds may lie beyond what a date-time holds, or beyond what the dataset stores.
            if (!Column::holdsDateTime(value))
                throwDamaged();
            held = value;
            break;
        }
        case ftBlob: {
            QByteArray value;
            m_in >> value;
            held = value;
            break;
        }
        case ftUnknown:
            m_in >> held;
            break;
        case ftDataSet:
            break;
        default: {
            QString value;
            m_in >> value;
            held = value;
            break;
        }
        }
        check();
        return held;
    }

    void readRow(Table &table, quint32 slot, const std::vector<int> &nested)
    {
        const FieldDefs &level = table.level();
        for (int column = 0; column < table.columnCount(); ++column) {
            if (level.at(column).type != ftDataSet)
                table.setValue(slot, column, readValue(level.at(column).type));
        }
        if (readFlag()) {
            // Sized for all columns so that indexes agree with the table's; the entries of nested
            // columns stay invalid variants.
            Record original(size_t(table.columnCount()));
            for (int column = 0; column < table.columnCount(); ++column) {
                if (level.at(column).type != ftDataSet)
                    original[size_t(column)] = readValue(level.at(column).type);
            }
            table.setOriginal(slot, std::move(original));
        }
        for (int column : nested) {
            // The child table is made only when the flag is set, so a row saved without one gets
            // none.
            if (readFlag())
                readTable(table.ensureChild(slot, column));
        }
    }

    bool readFlag()
    {
        quint8 flag = 0;
        m_in >> flag;
        check();
        if (flag > 1)
            throwDamaged();
        return flag == 1;
    }

    QDataStream &m_in;
};

// Reads exactly `size` bytes, or fewer when the device runs dry.
QByteArray readBytes(QIODevice &device, qint64 size)
{
    QByteArray bytes;
    // A device may return less than was asked for, so reading goes on until an empty chunk. End of
    // data and a read error look alike here, and callers compare the size they got.
    while (bytes.size() < size) {
        const QByteArray chunk = device.read(std::min(size - bytes.size(), ReadChunk));
        if (chunk.isEmpty())
            break;
        bytes += chunk;
    }
    return bytes;
}

} // namespace

namespace DataSetStream {

void saveToStream(const DataSet &dataSet, QIODevice &device)
{
    dataSet.checkActive();
    QByteArray payload;
    {
        QBuffer buffer(&payload);
        buffer.open(QIODevice::WriteOnly);
        QDataStream out(&buffer);
        prepare(out);
        writeStructure(out, dataSet.fieldDefs());
        // Without a table the level goes out as two zero counts, which readTable takes as no live
        // and no deleted rows.
        if (const Table *table = dataSet.m_table) {
            writeTable(out, *table);
        } else {
            out << quint32(0) << quint32(0);
        }
        if (out.status() != QDataStream::Ok)
            throw DataSetError(tr("The dataset holds a value that cannot be saved"));
    }

    QByteArray header;
    {
        QBuffer buffer(&header);
        buffer.open(QIODevice::WriteOnly);
        QDataStream out(&buffer);
        prepare(out);
        // Raw bytes, since streaming a char pointer would put a length in front of them.
        out.writeRawData(Magic, sizeof(Magic));
        out << FormatVersion << quint16(0) << quint64(payload.size()) << crc32(payload);
    }
    // A short write counts as failure. By then the device may hold part of the data, which
    // saveToFile copes with by never committing it.
    if (device.write(header) != header.size() || device.write(payload) != payload.size())
        throw DataSetError(tr("Cannot write the dataset: %1").arg(device.errorString()));
}

void loadFromStream(DataSet &dataSet, QIODevice &device)
{
    const QByteArray header = readBytes(device, HeaderSize);
    // Tested before the full header size, so that a three-byte file is reported as foreign, while
    // the bytes "KVDS" alone count as a damaged stream.
    if (header.size() < qsizetype(sizeof(Magic)) || !header.startsWith(QByteArray(Magic, sizeof(Magic))))
        throw DataSetError(tr("Not a dataset stream"));
    if (header.size() < HeaderSize)
        throwDamaged();
    QDataStream headerIn(header);
    prepare(headerIn);
    headerIn.skipRawData(sizeof(Magic));
    quint16 version = 0;
    quint16 reserved = 0;
    quint64 length = 0;
    quint32 checksum = 0;
    headerIn >> version >> reserved >> length >> checksum;
    // The version decides how the rest is to be understood, so it is tested before length and
    // checksum are used. The reserved word is read and ignored.
    if (version != FormatVersion)
        throw DataSetError(tr("Unsupported dataset stream version %1").arg(version));
    // Beyond this a QByteArray could not hold the payload, and the cast to qint64 below might turn
    // negative.
    if (length > quint64(std::numeric_limits<qsizetype>::max()))
        throwDamaged();
    // Takes no more than the stated length, so data that follows the payload is left for the next
    // reader of the device.
    const QByteArray payload = readBytes(device, qint64(length));
    if (quint64(payload.size()) != length || crc32(payload) != checksum)
        throwDamaged();

    QDataStream in(payload);
    prepare(in);
    PayloadReader reader(in);
    const FieldDefs structure = reader.readStructure(0);
    LoadedRows rows(structure);
    reader.readTable(rows.rows());
    // Bytes left over mean that the content does not fit its structure, even though the checksum
    // matched.
    if (!in.atEnd())
        throwDamaged();
    rows.logCarriedChanges();
    // The only step that changes the dataset; everything that can reject the stream's content has
    // to come before it.
    dataSet.adoptStructureAndRows(std::move(rows));
}

void saveToFile(const DataSet &dataSet, const QString &fileName)
{
    // QSaveFile writes to a temporary file and replaces the target in commit(). If saveToStream
    // throws, the object is destroyed uncommitted and the temporary file is discarded.
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly))
        throw DataSetError(tr("Cannot create file \"%1\": %2").arg(fileName, file.errorString()));
    saveToStream(dataSet, file);
    if (!file.commit())
        throw DataSetError(tr("Cannot write file \"%1\": %2").arg(fileName, file.errorString()));
}

void loadFromFile(DataSet &dataSet, const QString &fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        throw DataSetError(tr("Cannot open file \"%1\": %2").arg(fileName, file.errorString()));
    loadFromStream(dataSet, file);
}

} // namespace DataSetStream

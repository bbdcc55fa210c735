#pragma once

#include <QByteArray>
#include <QString>

/**
 * Reads the tagged values of a saved section from bytes held in memory. Every
 * length is checked against the bytes left: a value that would run past the end,
 * or a tag of another kind than asked for, throws SectionReadError.
 */
class TaggedValueReader
{
public:
    enum Tag : quint8 {
        Int8 = 2,
        Int16 = 3,
        Int32 = 4,
        Extended = 5,
        String8 = 6,
        False = 8,
        True = 9,
        String32 = 12,
        DateTime = 17,
        WideString = 18,
        Int64 = 19,
        Utf8String = 20,
    };

    explicit TaggedValueReader(QByteArrayView bytes) : m_bytes(bytes) {}

    bool atEnd() const { return m_pos >= m_bytes.size(); }
    qsizetype position() const { return m_pos; }
    qsizetype remaining() const { return m_bytes.size() - m_pos; }
    /// The tag of the next value, without reading it; throws at the end.
    quint8 peekTag() const;
    static bool isIntegerTag(quint8 tag) { return tag == Int8 || tag == Int16 || tag == Int32; }

    /// Tags 2, 3 and 4.
    qint32 readInteger();
    /// Tags 2, 3, 4 and 19 (a picture size).
    qint64 readInt64();
    /// Tags 6 and 12 (Windows-1252), 18 (UTF-16) and 20 (UTF-8).
    QString readString();
    bool readBool();
    /// Tag 5 (80-bit extended), or a whole number.
    double readFloat();
    double readDateTime();
    QByteArray readRaw(qint64 size);

private:
    template <typename T> T take();
    /// The next bytes, in place.
    QByteArrayView takeBytes(qint64 size);
    void need(qint64 size) const;
    [[noreturn]] void wrongTag(quint8 tag, const char *expected) const;

    QByteArrayView m_bytes;
    qsizetype m_pos = 0;
};

/// The value of an x87 80-bit extended number (10 bytes, little-endian).
double decodeExtended(QByteArrayView tenBytes);
/// The 10 bytes of an x87 80-bit extended number of this value.
QByteArray encodeExtended(double value);

#pragma once

#include <QByteArray>
#include <QString>

#include <algorithm>
#include <limits>

/**
 * Writes the tagged values of a saved section: a tag byte, then the value,
 * little-endian. Whole numbers take the smallest of tags 2, 3 and 4; texts are
 * 7-bit (tags 6 and 12) when they can be, else UTF-8 (tag 20).
 */
class TaggedValueWriter
{
public:
    explicit TaggedValueWriter(QByteArray &out) : m_out(out) {}

    void writeInteger(qint64 value);
    void writeString(const QString &text);
    void writeBool(bool value);
    /// Tag 5: the x87 80-bit extended form.
    void writeFloat(double value);
    /// Tag 17: days since 30 December 1899 as a double.
    void writeDateTime(double days);
    void writeRaw(QByteArrayView bytes) { m_out.append(bytes); }

private:
    template <typename T> void put(T value);
    /// Writes a text of 7-bit characters only, one byte each; false (nothing written) for any other text.
    bool writeSevenBit(QStringView text);

    QByteArray &m_out;
};

#pragma once

#include <QByteArray>
#include <QString>

/**
 * The typed values of the level-3 filter stream: a type byte, then the
 * value, little-endian. Integers take the smallest of 1, 2 or 4 bytes (and
 * type 19 with 8 bytes beyond 32 bits); floats are 80-bit extended
 * precision; texts are single-byte, UTF-8 or UTF-16 by length.
 */
namespace FilerValue {
enum Type : quint8 {
    vaFalse = 8,
    vaTrue = 9,
    vaInt8 = 2,
    vaInt16 = 3,
    vaInt32 = 4,
    vaExtended = 5,
    vaString = 6,
    vaSingle = 15,
    vaLString = 12,
    vaWString = 18,
    vaInt64 = 19,
    vaUTF8String = 20,
    vaDouble = 21,
};

/// The 10 bytes of the 80-bit extended form of `value` (explicit integer bit, bias 16383).
QByteArray DoubleToExtended(double value);
/// The double nearest to the 80-bit extended value in `bytes` (10 bytes).
double ExtendedToDouble(const char *bytes);
} // namespace FilerValue

class TFilerWriter
{
public:
    explicit TFilerWriter(QByteArray &target) : m_target(target) {}

    void WriteBoolean(bool value);
    void WriteInteger(qint64 value);
    void WriteFloat(double value);
    void WriteString(const QString &value);

private:
    QByteArray &m_target;
};

/// Reads values back; a wrong type byte throws "Invalid property value", reading past the end a read error.
class TFilerReader
{
public:
    explicit TFilerReader(const QByteArray &source) : m_source(source) {}

    bool ReadBoolean();
    qint64 ReadInteger();
    double ReadFloat();
    QString ReadString();
    bool AtEnd() const { return m_pos >= m_source.size(); }

private:
    quint8 readType();
    const char *take(qsizetype count);
    qint64 readIntegerOfType(quint8 type);

    const QByteArray &m_source;
    qsizetype m_pos = 0;
};

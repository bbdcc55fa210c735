#pragma once

#include <QByteArray>
#include <QDataStream>
#include <QIODevice>

/**
 * Dataset stream files made by hand: the checksum the format keeps and a
 * stream of the current format around any payload, with a correct length and
 * checksum, so that a reader gets past the header into the payload.
 */
namespace StreamBytes {

inline quint32 crc32(const QByteArray &data)
{
    quint32 crc = 0xFFFFFFFFu;
    for (const char byte : data) {
        crc ^= quint8(byte);
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc & 1) ? 0xEDB88320u ^ (crc >> 1) : crc >> 1;
    }
    return crc ^ 0xFFFFFFFFu;
}

inline QByteArray streamOf(const QByteArray &payload, quint16 version = 1)
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out.setByteOrder(QDataStream::LittleEndian);
    out.writeRawData("KVDS", 4);
    out << version << quint16(0) << quint64(payload.size()) << crc32(payload);
    return bytes + payload;
}

} // namespace StreamBytes

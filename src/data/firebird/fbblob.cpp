/*
 * Copies whole blobs between the database and memory, in segments, within the caller's
 * transaction. Library calls go through the caller's status, which turns a failure into an
 * exception. BlobGuard then releases the handle, while the normal way out closes it explicitly so
 * that an error in closing is reported too.
 */
#include "data/firebird/fbblob.h"

#include "data/firebird/fbstatus.h"

#include <algorithm>

namespace {

// The largest segment the engine takes in one call.
const unsigned MaxSegment = 65535;

qint64 totalLength(FbStatus &status, Firebird::IBlob *blob)
{
    const unsigned char items[] = {isc_info_blob_total_length, isc_info_end};
    unsigned char buffer[32] = {};
    status([&](auto *s) { blob->getInfo(s, sizeof items, items, sizeof buffer, buffer); });
    // The length only sizes the buffer that read() reserves, so 0 for an unanswered request costs
    // speed, not content.
    if (buffer[0] != isc_info_blob_total_length)
        return 0;
    const short length = short(isc_portable_integer(buffer + 1, 2));
    return isc_portable_integer(buffer + 3, length);
}

// Releases a blob that a failed call left open.
class BlobGuard
{
public:
    explicit BlobGuard(Firebird::IBlob *blob)
        : m_blob(blob)
    {
    }
    ~BlobGuard()
    {
        if (m_blob)
            m_blob->release();
    }
    BlobGuard(const BlobGuard &) = delete;
    BlobGuard &operator=(const BlobGuard &) = delete;

    // Closing releases the blob on success.
    void close(FbStatus &status)
    {
        // When the close fails, m_blob is still set and the destructor releases it; cleared after
        // success, it is not released twice.
        status([&](auto *s) { m_blob->close(s); });
        m_blob = nullptr;
    }

private:
    Firebird::IBlob *m_blob;
};

} // namespace

namespace FbBlob {

QByteArray read(FbStatus &status, Firebird::IAttachment *attachment, Firebird::ITransaction *transaction,
                ISC_QUAD id)
{
    Firebird::IBlob *blob = status([&](auto *s) { return attachment->openBlob(s, transaction, &id, 0, nullptr); });
    BlobGuard guard(blob);
    QByteArray content;
    content.reserve(qsizetype(totalLength(status, blob)));
    char segment[MaxSegment];
    for (;;) {
        unsigned length = 0;
        const int result = status([&](auto *s) { return blob->getSegment(s, sizeof segment, segment, &length); });
        // RESULT_SEGMENT means the buffer was filled and more of the segment follows, so its bytes
        // count like those of RESULT_OK. The end of the blob leaves the loop.
        if (result != Firebird::IStatus::RESULT_OK && result != Firebird::IStatus::RESULT_SEGMENT)
            break;
        content.append(segment, qsizetype(length));
    }
    guard.close(status);
    return content;
}

ISC_QUAD write(FbStatus &status, Firebird::IAttachment *attachment, Firebird::ITransaction *transaction,
               const QByteArray &data)
{
    ISC_QUAD id{};
    Firebird::IBlob *blob = status([&](auto *s) { return attachment->createBlob(s, transaction, &id, 0, nullptr); });
    BlobGuard guard(blob);
    // 70000 bytes go out as 65535 and 4465. Empty data skips the loop and still yields the id of
    // an empty blob.
    for (qsizetype offset = 0; offset < data.size(); offset += MaxSegment) {
        const unsigned length = unsigned(std::min<qsizetype>(MaxSegment, data.size() - offset));
        status([&](auto *s) { blob->putSegment(s, length, data.constData() + offset); });
    }
    guard.close(status);
    return id;
}

} // namespace FbBlob

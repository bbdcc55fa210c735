/*
 * Holds memory buffers that the list owns. Both ways of putting one in reject null, so lookups and
 * copying dereference a slot without testing it.
 */
#include "features/query/sql/tstreamlist.h"

#include "platform/exception.h"

namespace {

std::unique_ptr<QBuffer> openBuffer(const QByteArray &bytes)
{
    auto buffer = std::make_unique<QBuffer>();
    // QBuffer refuses setData once it is open, so the bytes go in first.
    buffer->setData(bytes);
    buffer->open(QIODevice::ReadWrite);
    return buffer;
}

} // namespace

QBuffer &TStreamList::GetItem(int index) const
{
    if (index < 0 || index >= Count())
        throw Exception(QStringLiteral("Stream list index out of bounds (%1)").arg(index));
    return *m_streams[std::size_t(index)];
}

void TStreamList::SetItem(int index, std::unique_ptr<QBuffer> value)
{
    // Called for its bounds check alone; the result is dropped.
    GetItem(index);
    if (!value)
        throw Exception(QStringLiteral("A stream list holds streams only"));
    m_streams[std::size_t(index)] = std::move(value);
}

int TStreamList::Add(std::unique_ptr<QBuffer> item)
{
    if (!item)
        throw Exception(QStringLiteral("A stream list holds streams only"));
    m_streams.push_back(std::move(item));
    return Count() - 1;
}

void TStreamList::CopyFrom(const TStreamList &other)
{
    // Copying a list onto itself would clear the source before it is read.
    if (&other == this)
        return;
    m_streams.clear();
    for (const auto &stream : other.m_streams) {
        if (!stream->isOpen())
            stream->open(QIODevice::ReadWrite);
        stream->seek(0);
        m_streams.push_back(openBuffer(stream->data()));
    }
}

#pragma once

#include <QBuffer>

#include <memory>
#include <vector>

/// An owning list of in-memory streams: the query buffers keep their level-3 filter streams in one.
class TStreamList
{
public:
    int Count() const { return int(m_streams.size()); }
    /// The stream at `index`; an index outside the list throws.
    QBuffer &GetItem(int index) const;
    /// Replaces the stream at `index`.
    void SetItem(int index, std::unique_ptr<QBuffer> value);
    /// Appends `item`; answers its index.
    int Add(std::unique_ptr<QBuffer> item);
    /// Clears the list and appends a copy of each stream of `other`, read from its start; the streams of both lists
    /// are left at position 0.
    void CopyFrom(const TStreamList &other);
    void Clear() { m_streams.clear(); }

private:
    std::vector<std::unique_ptr<QBuffer>> m_streams;
};

#include "data/dataset/fieldnameindex.h"

#include "data/dataset/fielddefs.h"

#include <algorithm>

namespace {

constexpr quint32 FnvOffset = 2166136261u;
constexpr quint32 FnvPrime = 16777619u;

inline char16_t foldAscii(char16_t c)
{
    return char16_t(c - u'A') < 26u ? char16_t(c + 32) : c;
}

// FNV-1a over the case-folded code points; `ascii` tells whether every
// character was below 128, which lets the caller compare the cheap way.
quint32 foldedHash(QStringView name, bool &ascii)
{
    quint32 hash = FnvOffset;
    ascii = true;
    const char16_t *chars = name.utf16();
    const qsizetype size = name.size();
    for (qsizetype i = 0; i < size; ++i) {
        char32_t c = chars[i];
        if (c < 128) {
            c = foldAscii(char16_t(c));
        } else {
            ascii = false;
            if (QChar::isHighSurrogate(c) && i + 1 < size && QChar::isLowSurrogate(chars[i + 1]))
                c = QChar::surrogateToUcs4(char16_t(c), chars[++i]);
            c = QChar::toCaseFolded(c);
        }
        hash = (hash ^ quint32(c)) * FnvPrime;
    }
    return hash;
}

// Two plain ASCII names, ignoring case.
bool sameAscii(QStringView name, const QString &other)
{
    if (name.size() != other.size())
        return false;
    const char16_t *a = name.utf16();
    const char16_t *b = reinterpret_cast<const char16_t *>(other.utf16());
    for (qsizetype i = 0; i < name.size(); ++i) {
        if (foldAscii(a[i]) != foldAscii(b[i]))
            return false;
    }
    return true;
}

} // namespace

void FieldNameIndex::build(const FieldDefs &defs)
{
    clear();
    const int count = defs.count();
    size_t capacity = 8;
    while (capacity < size_t(count) * 2)
        capacity *= 2;
    m_entries.assign(capacity, Entry());
    m_names.reserve(size_t(count));
    m_ascii.reserve(size_t(count));
    for (int column = 0; column < count; ++column) {
        const QString &name = defs.at(column).name;
        bool ascii = false;
        const quint32 hash = foldedHash(name, ascii);
        m_names.push_back(name);
        m_ascii.push_back(ascii);
        // Names are unique ignoring case, so each gets an entry of its own.
        insertEntry(hash, column);
    }
}

void FieldNameIndex::insertEntry(quint32 hash, int column)
{
    const size_t mask = m_entries.size() - 1;
    for (size_t at = hash & mask;; at = (at + 1) & mask) {
        if (m_entries[at].column < 0) {
            m_entries[at] = {hash, column};
            return;
        }
    }
}

bool FieldNameIndex::add(const QString &name)
{
    if (find(name) >= 0)
        return false;
    const int column = int(m_names.size());
    if (m_entries.size() < size_t(column + 1) * 2) {
        // Kept at most half full: grown to twice the size and filled again.
        const size_t capacity = std::max<size_t>(8, m_entries.size() * 2);
        std::vector<Entry> old = std::move(m_entries);
        m_entries.assign(capacity, Entry());
        for (const Entry &entry : old) {
            if (entry.column >= 0)
                insertEntry(entry.hash, entry.column);
        }
    }
    bool ascii = false;
    const quint32 hash = foldedHash(name, ascii);
    m_names.push_back(name);
    m_ascii.push_back(ascii);
    insertEntry(hash, column);
    return true;
}

void FieldNameIndex::clear()
{
    m_entries.clear();
    m_names.clear();
    m_ascii.clear();
}

int FieldNameIndex::find(QStringView name) const
{
    if (m_entries.empty())
        return -1;
    bool ascii = false;
    const quint32 hash = foldedHash(name, ascii);
    const size_t mask = m_entries.size() - 1;
    for (size_t at = hash & mask;; at = (at + 1) & mask) {
        const Entry &entry = m_entries[at];
        if (entry.column < 0)
            return -1;
        if (entry.hash != hash)
            continue;
        const QString &stored = m_names[size_t(entry.column)];
        const bool same = ascii && m_ascii[size_t(entry.column)]
                              ? sameAscii(name, stored)
                              : name.compare(stored, Qt::CaseInsensitive) == 0;
        if (same)
            return entry.column;
    }
}

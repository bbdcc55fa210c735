/*
 * Keeps the definitions in a vector scanned linearly by name; add() overwrites a match in its
 * place, so positions hold until remove() closes a gap.
 */
#include "data/dataset/indexdefs.h"

#include <algorithm>

void IndexDefs::add(const IndexDef &def)
{
    for (IndexDef &existing : m_defs) {
        if (existing.name.compare(def.name, Qt::CaseInsensitive) == 0) {
            existing = def;
            return;
        }
    }
    m_defs.push_back(def);
}

bool IndexDefs::remove(const QString &name)
{
    const auto it = std::find_if(m_defs.begin(), m_defs.end(), [&](const IndexDef &def) {
        return def.name.compare(name, Qt::CaseInsensitive) == 0;
    });
    if (it == m_defs.end())
        return false;
    m_defs.erase(it);
    return true;
}

// The pointer aims into the vector: a later add() or remove() may invalidate it.
const IndexDef *IndexDefs::find(const QString &name) const
{
    for (const IndexDef &def : m_defs) {
        if (def.name.compare(name, Qt::CaseInsensitive) == 0)
            return &def;
    }
    return nullptr;
}

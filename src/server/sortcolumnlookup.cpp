/*
 * Resolves the names of sort columns and keys to positions in a set of field definitions and
 * remembers the last answer. Find returns that answer while stillValid confirms that the request
 * and the definitions match it, and otherwise resolves anew. The reference it returns is to the
 * object's own storage, which the next Find may overwrite.
 */
#include "server/sortcolumnlookup.h"

#include "platform/exception.h"

#include "data/textroutines.h"
#include "data/velorfielddefs.h"

#include <algorithm>

namespace {

int positionOf(const TVelorFieldDefs &defs, const TVelorFieldDef *def)
{
    for (int i = 0; i < defs.count(); ++i) {
        // Compares addresses, so `def` must point into `defs` itself; an equal copy gives -1.
        if (&defs.at(i) == def)
            return i;
    }
    return -1;
}

/// Whether each position of `positions` (-1: none) still holds the definition named as in `names`.
bool sameNames(const TVelorFieldDefs &defs, const QList<int> &positions, const QStringList &names)
{
    for (qsizetype i = 0; i < positions.size(); ++i) {
        if (positions.at(i) >= 0 && defs.at(positions.at(i)).Name() != names.at(i))
            return false;
    }
    return true;
}

} // namespace

const TVelorFieldDef *SortColumnLookup::TopLevelColumn(const TVelorFieldDefs &defs, const QString &name)
{
    for (int i = 0; i < defs.count(); ++i) {
        const TVelorFieldDef &def = defs.at(i);
        if (!def.ChildDefs() && def.Name().compare(name, Qt::CaseInsensitive) == 0)
            return &def;
    }
    return nullptr;
}

bool SortColumnLookup::stillValid(const TVelorFieldDefs &defs, const QString &sortBy, const QString &keys) const
{
    // Has to run before sameNames, which indexes the definitions without checking the upper bound.
    const auto stillFound = [&defs](const QList<int> &positions) {
        return std::all_of(positions.begin(), positions.end(), [&defs](int position) {
            return position < 0 || (position < defs.count() && !defs.at(position).ChildDefs());
        });
    };
    return m_valid && m_sortBy == sortBy && m_keys == keys && m_source == &defs && m_sourceCount == defs.count()
        && stillFound(m_found.columnPositions) && stillFound(m_found.keyPositions)
        && sameNames(defs, m_found.columnPositions, m_found.columns)
        && sameNames(defs, m_found.keyPositions, m_found.keyNames);
}

const SortColumnLookup::Found &SortColumnLookup::Find(const TVelorFieldDefs &defs, const QString &sortBy,
                                                      const QString &keys)
{
    if (stillValid(defs, sortBy, keys))
        return m_found;
    // Cleared first, so that when the exception below is thrown the half-filled result is not
    // reused by the next call.
    m_valid = false;
    m_found = {};
    QStringList invalid;
    for (const QString &name : SplitNameList(sortBy)) {
        if (const TVelorFieldDef *def = TopLevelColumn(defs, name)) {
            m_found.columns << def->Name();
            m_found.columnPositions << positionOf(defs, def);
        } else {
            invalid << name;
        }
    }
    if (!invalid.isEmpty())
        throw Exception(QStringLiteral("One or more specified Sort Columns are invalid: ") + invalid.join(u','));
    // Unlike a sort column, an unknown key raises nothing but keeps its place, so both lists stay
    // parallel: keys A and B, with only A found at position 3, give names A and empty, positions 3
    // and -1.
    for (const QString &key : SplitNameList(keys)) {
        const TVelorFieldDef *def = TopLevelColumn(defs, key);
        m_found.keyNames << (def ? def->Name() : QString());
        m_found.keyPositions << (def ? positionOf(defs, def) : -1);
    }
    m_sortBy = sortBy;
    m_keys = keys;
    // The address is kept only for comparison; the count and names are checked as well because the
    // definitions behind it can change.
    m_source = &defs;
    m_sourceCount = defs.count();
    m_valid = true;
    return m_found;
}

/*
 * Keeps the ordered column definitions of a dataset and a lazily built name index over them.
 * Copying goes through assign(), which duplicates nested structures recursively. The operations
 * here that change the columns also drop or replace the cached index, and nameIndex() builds a new
 * one on the next request.
 */
#include "data/dataset/fielddefs.h"

#include "data/dataset/dataseterror.h"
#include "data/dataset/fieldnameindex.h"
#include "data/textroutines.h"

#include <QCoreApplication>

FieldDefs::FieldDefs(const FieldDefs &other)
{
    assign(other);
}

FieldDefs &FieldDefs::operator=(const FieldDefs &other)
{
    if (this != &other)
        assign(other);
    return *this;
}

// The index moves along with the columns it describes, and the source is left without one, so it
// cannot answer for columns it no longer has.
FieldDefs::FieldDefs(FieldDefs &&other) noexcept
    : m_defs(std::move(other.m_defs))
    , m_nameIndex(other.m_nameIndex.exchange(nullptr))
{
}

FieldDefs &FieldDefs::operator=(FieldDefs &&other) noexcept
{
    if (this != &other) {
        m_defs = std::move(other.m_defs);
        m_nameIndex.store(other.m_nameIndex.exchange(nullptr));
    }
    return *this;
}

FieldDefs::~FieldDefs() = default;

FieldDef &FieldDefs::add(const QString &name, FieldType type, int size, bool required)
{
    // Checked before anything changes, so a duplicate leaves the structure as it was: after
    // "Code", adding "CODE" raises the error.
    if (indexOf(name) >= 0) {
        throw DataSetError(
            QCoreApplication::translate("DataSet", "Duplicate field name '%1'").arg(name));
    }
    FieldDef def;
    def.name = name;
    def.type = type;
    def.size = size;
    def.required = required;
    if (type == ftDataSet)
        def.childDefs = std::make_shared<FieldDefs>();
    forgetNameIndex();
    m_defs.push_back(std::move(def));
    // The reference points into the vector, so a later add() may invalidate it; finish setting up
    // one column before adding the next.
    return m_defs.back();
}

FieldDef &FieldDefs::addMoney(const QString &name, MoneyUnit unit, bool required)
{
    FieldDef &def = add(name, ftCurrency, 0, required);
    def.moneyUnit = unit;
    return def;
}

void FieldDefs::clear()
{
    forgetNameIndex();
    m_defs.clear();
}

void FieldDefs::assign(const FieldDefs &source, NestedFields nested)
{
    // The copy is completed before m_defs is replaced, so `source` may even be a nested structure
    // of this one.
    std::vector<FieldDef> copy;
    copy.reserve(source.m_defs.size());
    for (const FieldDef &def : source.m_defs) {
        if (def.type == ftDataSet && nested == NestedFields::Skip)
            continue;
        FieldDef item = def;
        // Copying the definition alone would share the nested structure through its pointer, and a
        // change in one would show in the other.
        if (def.childDefs)
            item.childDefs = std::make_shared<FieldDefs>(*def.childDefs);
        copy.push_back(std::move(item));
    }
    forgetNameIndex();
    m_defs = std::move(copy);
}

int FieldDefs::indexOf(const QString &name) const
{
    for (size_t i = 0; i < m_defs.size(); ++i) {
        if (SameNameIgnoringCase(m_defs[i].name, name))
            return int(i);
    }
    return -1;
}

FieldDefs *FieldDefs::childDefs(int index) const
{
    // An `index` out of range throws std::out_of_range; nullptr only means that the column has no
    // nested structure.
    return m_defs.at(size_t(index)).childDefs.get();
}

bool FieldDefs::hasNested() const
{
    for (const FieldDef &def : m_defs) {
        if (def.type == ftDataSet)
            return true;
    }
    return false;
}

std::shared_ptr<const FieldNameIndex> FieldDefs::nameIndex() const
{
    std::shared_ptr<const FieldNameIndex> index = m_nameIndex.load();
    if (!index) {
        // Two threads may both build one: either is right, and the later one stays.
        auto built = std::make_shared<FieldNameIndex>();
        built->build(*this);
        index = std::move(built);
        // Published only once fully built, so another thread never gets a half-filled index.
        // Holders of an earlier index keep it alive after it is dropped here.
        m_nameIndex.store(index);
    }
    return index;
}

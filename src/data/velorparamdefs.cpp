#include "data/velorparamdefs.h"

#include "platform/exception.h"

namespace {

const QString StringCompareModes = QStringLiteral(
    "0=Ignore, 1=Equal, 2=Not Equal, 3=Blank, 4=Not Blank, 5=Starting With, 6=Contains, "
    "7=In, 8=Not In, 9=Not Starting With, 10=Not Containing");

} // namespace

// ---- TVelorParamDef ----

TVelorParamDef::TVelorParamDef() = default;

TVelorParamDef::~TVelorParamDef() = default;

// ---- TVelorParamDefs ----

TVelorParamDefs::TVelorParamDefs() = default;

TVelorParamDefs::~TVelorParamDefs() = default;

bool TVelorParamDefs::HasValues() const
{
    // A request asks this of every nested group, most of a few hundred empty parameters: a group left
    // alone since it was reset is not read at all; otherwise only the parameters of the definitions
    // are read, by the positions worked out for resetting them.
    if (!m_params.mayHoldValues())
        return false;
    for (const int position : resetPlan().positions) {
        if (!m_params.at(position).isNull())
            return true;
    }
    return false;
}

Param *TVelorParamDefs::paramOf(size_t index) const
{
    // Every request reads and resets hundreds of parameters: each definition remembers where its
    // parameter was found (or that there is none) for as long as the parameters keep their layout,
    // instead of hashing its name again. Definitions are only ever added, names never change.
    auto &params = const_cast<::Params &>(m_params);
    if (m_paramPositions.size() != m_defs.size() || m_paramPositionsVersion != params.layoutVersion()) {
        m_paramPositions.assign(m_defs.size(), PositionUnknown);
        m_paramPositionsVersion = params.layoutVersion();
    }
    int &position = m_paramPositions[index];
    if (position == PositionUnknown) {
        Param *param = params.findParam(m_defs[index]->m_name);
        // The parameters are held in one array: the found one's offset is its position.
        position = param ? int(param - &params.at(0)) : PositionNone;
        return param;
    }
    return position == PositionNone ? nullptr : &params.at(position);
}

TVelorParamDef &TVelorParamDefs::Add(const QString &name, ::FieldType fieldType,
                                     const QStringList &checkValueList, bool isValueList,
                                     const QString &defaultValue)
{
    for (const auto &def : m_defs) {
        if (def->m_name.compare(name, Qt::CaseInsensitive) == 0)
            throw Exception(QStringLiteral("Duplicate Parameter Name: ") + name);
    }
    auto def = std::make_unique<TVelorParamDef>();
    def->m_name = name;
    def->m_fieldType = fieldType;
    if (isValueList)
        def->m_flags = tpfValueList;
    def->m_checkValueList = checkValueList.join(u',');
    def->m_defaultValue = defaultValue;
    const int position = int(m_defs.size());
    m_positionByName.insert(name, position);
    m_positionByFoldedName.insert(name.toCaseFolded(), position);
    m_defs.push_back(std::move(def));
    return *m_defs.back();
}

TVelorParamDef &TVelorParamDefs::AddString(const QString &name, bool isValueList,
                                           const QString &defaultValue)
{
    return Add(name, ftString, {}, isValueList, defaultValue);
}

TVelorParamDef &TVelorParamDefs::AddBoolean(const QString &name, bool isValueList,
                                            const QString &defaultValue)
{
    return Add(name, ftBoolean, {}, isValueList, defaultValue);
}

TVelorParamDef &TVelorParamDefs::AddDate(const QString &name, bool isValueList)
{
    return Add(name, ftDateTime, {}, isValueList);
}

TVelorParamDef &TVelorParamDefs::AddInteger(const QString &name, const QString &min,
                                            const QString &max, bool isValueList,
                                            const QString &defaultValue)
{
    TVelorParamDef &def = Add(name, ftInteger, {}, isValueList, defaultValue);
    def.m_minValue = min;
    def.m_maxValue = max;
    return def;
}

TVelorParamDef &TVelorParamDefs::AddLargeInt(const QString &name, const QString &min,
                                             const QString &max, bool isValueList,
                                             const QString &defaultValue)
{
    TVelorParamDef &def = Add(name, ftLargeint, {}, isValueList, defaultValue);
    def.m_minValue = min;
    def.m_maxValue = max;
    return def;
}

TVelorParamDef &TVelorParamDefs::AddStringCompare(const QString &name, const QString &defaultValue)
{
    TVelorParamDef &def =
        AddInteger(name, QStringLiteral("0"), QStringLiteral("10"), false, defaultValue);
    def.m_description = StringCompareModes;
    return def;
}

TVelorParamDef &TVelorParamDefs::CreateParam(::FieldType fieldType, const QString &name,
                                             Param::Direction paramType)
{
    Q_UNUSED(paramType)
    return Add(name, fieldType);
}

TVelorParamDef &TVelorParamDefs::AddChild(const QString &name, TVelorParamDefs *childParamDefs)
{
    TVelorParamDef &def = Add(name, ftDataSet);
    if (childParamDefs) {
        def.m_childDefs = childParamDefs;
    } else {
        def.m_ownedChildDefs = std::make_unique<TVelorParamDefs>();
        def.m_childDefs = def.m_ownedChildDefs.get();
    }
    return def;
}

void TVelorParamDefs::CreateParams()
{
    for (const auto &def : m_defs) {
        if (def->m_childDefs) {
            def->m_childDefs->CreateParams();
            continue;
        }
        // Modules ask for their parameters on every request; declaring them
        // again must not pile up a second parameter of the same name.
        if (m_params.findParam(def->m_name))
            continue;
        const bool valueList = def->m_flags.testFlag(tpfValueList);
        m_params.createParam(valueList ? ftString : def->m_fieldType, def->m_name,
                             Param::Direction::Input);
    }
    ResetValues(false);
}

TVelorParamDef *TVelorParamDefs::find(const QString &name, const QString &parentName,
                                      bool includeChildren, const QString &childName) const
{
    if (parentName.isEmpty() || parentName.compare(childName, Qt::CaseInsensitive) == 0) {
        int position = m_positionByName.value(name, -1);
        if (position < 0)
            position = m_positionByFoldedName.value(name.toCaseFolded(), -1);
        if (position >= 0)
            return m_defs[size_t(position)].get();
    }
    if (!includeChildren)
        return nullptr;
    for (const auto &def : m_defs) {
        if (!def->m_childDefs)
            continue;
        if (TVelorParamDef *found =
                def->m_childDefs->find(name, parentName, includeChildren, def->m_name))
            return found;
    }
    return nullptr;
}

TVelorParamDef &TVelorParamDefs::ParamDefByName(const QString &name, const QString &parentName,
                                                bool includeChildren,
                                                const QString &childName) const
{
    if (TVelorParamDef *def = find(name, parentName, includeChildren, childName))
        return *def;
    throw Exception(QStringLiteral("Param Not Found: ") + name);
}

TVelorParamDef *TVelorParamDefs::FindParam(const TVelorParamDefs *velorParamDefs,
                                           const QString &name, const QString &parentName,
                                           bool includeChildren, const QString &childName)
{
    return velorParamDefs ? velorParamDefs->find(name, parentName, includeChildren, childName)
                          : nullptr;
}

const TVelorParamDefs::ResetPlan &TVelorParamDefs::resetPlan() const
{
    // Every request resets hundreds of definitions: which parameters and groups that touches is worked out
    // once per set of definitions and parameter layout, not by visiting each definition again.
    if (m_resetPlan.defs != m_defs.size() || m_resetPlan.layoutVersion != m_params.layoutVersion()
        || m_resetPlan.defs == 0) {
        ResetPlan plan{m_defs.size(), m_params.layoutVersion(), {}, {}};
        for (size_t i = 0; i < m_defs.size(); ++i) {
            const auto &def = m_defs[i];
            if (def->m_fieldType != ftDataSet) {
                if (const Param *param = paramOf(i))
                    plan.positions.push_back(int(param - &m_params.at(0)));
            }
            if (def->m_childDefs)
                plan.children.push_back(def->m_childDefs);
        }
        m_resetPlan = std::move(plan);
    }
    return m_resetPlan;
}

void TVelorParamDefs::ResetValues(bool cascade)
{
    const ResetPlan &plan = resetPlan();
    if (m_params.mayHoldValues()) {
        for (const int position : plan.positions)
            m_params.at(position).clear();
        // Parameters of no definition keep their values: only a group of none such is known empty now.
        if (plan.positions.size() == size_t(m_params.count()))
            m_params.valuesCleared();
    }
    if (cascade) {
        for (TVelorParamDefs *child : plan.children)
            child->ResetValues(true);
    }
}

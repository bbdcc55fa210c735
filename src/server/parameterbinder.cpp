#include "server/parameterbinder.h"

#include "data/dataset/dataset.h"
#include "data/dataset/fielddefs.h"
#include "data/dataset/fieldvalue.h"
#include "data/textroutines.h"
#include "platform/exception.h"
#include "server/sqlmacros.h"

#include <algorithm>
#include <array>
#include <memory>
#include <vector>

namespace {

const QString AgencyLinkNoParam = QStringLiteral("AGENCY_LINKNO");
const QString AgencyNoParam = QStringLiteral("AGENCYNO");

bool sameParamName(const QString &a, const QString &b)
{
    // Names equal ignoring case are as long as each other: most others are told apart without reading them.
    if (a.size() != b.size())
        return false;
    // Names are ASCII as a rule: their letters are folded here, and a name with any other character is
    // compared as Qt folds it.
    for (qsizetype i = 0; i < a.size(); ++i) {
        const char16_t x = a.at(i).unicode();
        const char16_t y = b.at(i).unicode();
        if (x == y)
            continue;
        if (x >= 0x80 || y >= 0x80)
            return a.compare(b, Qt::CaseInsensitive) == 0;
        const char16_t folded = x | 0x20;
        if (folded != (y | 0x20) || folded < u'a' || folded > u'z')
            return false;
    }
    return true;
}

/// The field a parameter names: its own name, `prefix` (any case) left out.
QStringView fieldNameOf(const Param &param, QStringView prefix)
{
    const QStringView name = param.name();
    return !prefix.isEmpty() && name.startsWith(prefix, Qt::CaseInsensitive) ? name.sliced(prefix.size()) : name;
}

/**
 * The column of the structure `names` indexes that each parameter of `params` names (`prefix` left out,
 * see fieldNameOf()), -1 where none. A module binds row after row through the same statements, so the
 * names are matched once per parameter list, structure and prefix: a list's layout version is never
 * another list's of other names, and the entry keeps `names` alive so that no other structure can take
 * its address. Each thread keeps its own few.
 */
const std::vector<int> &columnsIn(const Params &params, const std::shared_ptr<const FieldNameIndex> &names,
                                  QStringView prefix)
{
    struct Entry
    {
        quint64 layoutVersion = 0;
        std::shared_ptr<const FieldNameIndex> names;
        QString prefix;
        std::vector<int> columns;
    };
    static thread_local std::array<Entry, 128> entries;
    const quint64 key =
        (params.layoutVersion() ^ (quint64(quintptr(names.get())) >> 4)) * Q_UINT64_C(0x9E3779B97F4A7C15);
    Entry &entry = entries[size_t(key >> 57)];
    if (entry.layoutVersion != params.layoutVersion() || entry.names != names || entry.prefix != prefix) {
        entry.layoutVersion = params.layoutVersion();
        entry.names = names;
        entry.prefix = prefix.toString();
        entry.columns.clear();
        entry.columns.reserve(size_t(params.count()));
        for (int i = 0; i < params.count(); ++i)
            entry.columns.push_back(names->find(fieldNameOf(params.at(i), prefix)));
    }
    return entry.columns;
}

/// The same-named field of a row for each parameter, as fieldByName() finds it.
class RowFields
{
public:
    RowFields(const Params &params, const DataSet &row, QStringView prefix = {})
        : m_params(params)
        , m_row(row)
        , m_prefix(prefix)
        , m_columns(row.isActive() ? &columnsIn(params, row.fieldDefs().nameIndex(), prefix) : nullptr)
    {
    }

    /// The field parameter `index` names; raises as fieldByName() does when there is none.
    Field &at(int index) const
    {
        const int column = m_columns ? (*m_columns)[size_t(index)] : -1;
        return column >= 0 ? m_row.fieldOfColumn(column) : m_row.fieldByName(fieldNameOf(m_params.at(index), m_prefix));
    }

private:
    const Params &m_params;
    const DataSet &m_row;
    QStringView m_prefix;
    const std::vector<int> *m_columns;
};

/// Every parameter but AGENCY_LINKNO, with the same-named field of `dataset` (`prefix` left out of the name).
template<typename Bind>
void forEachRowParam(Params &params, const DataSet &dataset, Bind bind, QStringView prefix = {})
{
    const RowFields fields(params, dataset, prefix);
    for (int i = 0; i < params.count(); ++i) {
        Param &param = params.at(i);
        if (!sameParamName(param.name(), AgencyLinkNoParam))
            bind(fields.at(i), param);
    }
}

} // namespace

bool ParameterBinder::bindRequest(Params &params, const Params *request, const SqlBoundValues &bound) const
{
    bool agencyFound = false;
    for (int i = 0; i < params.count(); ++i) {
        Param &param = params.at(i);
        if (sameParamName(param.name(), AgencyLinkNoParam) || sameParamName(param.name(), AgencyNoParam)) {
            agencyFound = true;
            continue;
        }
        if (const Param *source = request ? request->findParam(param.name()) : nullptr) {
            if (param.dataType() == ftUnknown)
                param.setDataType(source->dataType());
            param.setValue(source->value());
        } else if (bound.contains(param.name())) {
            param.setValue(bound.value(param.name()));
        }
    }
    bindAgency(params);
    if (Param *agency = params.findParam(AgencyNoParam))
        agency->setValue(m_agencyNo);
    return agencyFound;
}

void ParameterBinder::bindAgency(Params &params) const
{
    if (Param *agency = params.findParam(AgencyLinkNoParam))
        agency->setValue(m_agencyNo);
}

void ParameterBinder::bindField(const Field &field, Param &param, TFieldValueType kind)
{
    QVariant value;
    switch (kind) {
    case fvtValue:
        value = field.value();
        break;
    case fvtOldValue:
        value = field.oldValue();
        break;
    case fvtNewValue:
        value = field.newValue();
        break;
    case fvtDeltaValue:
        value = deltaValue(field);
        break;
    default:
        throw Exception(QStringLiteral("fvt type (\"") + QString::number(int(kind))
                        + QStringLiteral("\") is not supported."));
    }
    // A column of hundredths takes whole hundredths, never the Currency itself,
    // which the database would read as whole units.
    const bool inCents = field.moneyUnit() == MoneyUnit::Cents;
    const FieldType type = inCents ? ftLargeint : field.dataType();
    if (param.dataType() != type && type != ftDataSet)
        param.setDataType(type);
    // The value read is handed on, not copied at each step.
    if (inCents)
        value = FieldValue::toStoredMoney(MoneyUnit::Cents, value);
    param.setValue(std::move(value));
}

void ParameterBinder::bindFields(Params &params, const DataSet &dataset, const QString &fieldNames,
                                 const QString &paramNames) const
{
    const QStringList fields = SplitNameList(fieldNames);
    const QStringList names = SplitNameList(paramNames);
    for (qsizetype i = 0; i < fields.size() && i < names.size(); ++i)
        bindField(dataset.fieldByName(fields.at(i)), params.paramByName(names.at(i)), fvtValue);
    bindAgency(params);
}

void ParameterBinder::bindFields(Params &params, const DataSet &dataset, const QString &names) const
{
    bindFields(params, dataset, names, names);
}

void ParameterBinder::bindDeltaFields(Params &params, const DataSet &delta, const QString &fieldNames,
                                      const QString &paramNames) const
{
    bindDeltaFields(params, delta, SplitNameList(fieldNames), SplitNameList(paramNames));
}

void ParameterBinder::bindDeltaFields(Params &params, const DataSet &delta, const QStringList &fieldNames,
                                      const QStringList &paramNames) const
{
    for (qsizetype i = 0; i < fieldNames.size() && i < paramNames.size(); ++i)
        bindField(delta.fieldByName(fieldNames.at(i)), params.paramByName(paramNames.at(i)), fvtDeltaValue);
    bindAgency(params);
}

void ParameterBinder::bindDeltaFields(Params &params, const DataSet &delta, const QString &names) const
{
    bindDeltaFields(params, delta, names, names);
}

void ParameterBinder::bindAllFields(Params &params, const DataSet &dataset) const
{
    forEachRowParam(params, dataset, [](const Field &field, Param &param) { bindField(field, param, fvtValue); });
    bindAgency(params);
}

void ParameterBinder::bindOldValues(Params &params, const DataSet &dataset) const
{
    forEachRowParam(params, dataset, [](const Field &field, Param &param) { bindField(field, param, fvtOldValue); });
    bindAgency(params);
}

void ParameterBinder::bindLoadedValues(Params &params, const DataSet &row, QStringView prefix)
{
    const auto bindLoaded = [](const Field &field, Param &param) { bindField(field, param, fvtOldValue); };
    forEachRowParam(params, row, bindLoaded, prefix);
}

void ParameterBinder::bindDeltaExcept(Params &params, const DataSet &delta, const QString &excludeNames) const
{
    const QStringList excluded = excludeNames.isEmpty() ? QStringList() : SplitNameList(excludeNames);
    const auto isExcluded = [&excluded](const QString &name) {
        return std::any_of(excluded.cbegin(), excluded.cend(),
                           [&name](const QString &other) { return sameParamName(name, other); });
    };
    const RowFields fields(params, delta);
    for (int i = 0; i < params.count(); ++i) {
        Param &param = params.at(i);
        if (sameParamName(param.name(), AgencyLinkNoParam) || isExcluded(param.name()))
            continue;
        bindField(fields.at(i), param, fvtDeltaValue);
    }
    bindAgency(params);
}

QVariant ParameterBinder::deltaValue(const Field &field)
{
    // The new value when the field is assigned, else the old one (Field::isAssigned), each read once
    // and returned as read, without a copy.
    QVariant current = field.newValue();
    if (field.dataSet().updateStatus() == UpdateStatus::Inserted) {
        if (current.isValid())
            return current;
        return field.oldValue();
    }
    QVariant old = field.oldValue();
    if (FieldValue::same(current, old))
        return old;
    return current;
}

QVariant ParameterBinder::deltaValue(const DataSet &delta, const QString &fieldName)
{
    return deltaValue(delta.fieldByName(fieldName));
}

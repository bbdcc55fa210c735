#include "server/parameterbinder.h"

#include "data/dataset/dataset.h"
#include "data/dataset/fieldvalue.h"
#include "data/textroutines.h"
#include "platform/exception.h"
#include "server/sqlmacros.h"

namespace {

const QString AgencyLinkNoParam = QStringLiteral("AGENCY_LINKNO");
const QString AgencyNoParam = QStringLiteral("AGENCYNO");

bool sameParamName(const QString &a, const QString &b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

/// Every parameter but AGENCY_LINKNO, with the same-named field of `dataset`.
template<typename Bind>
void forEachRowParam(Params &params, const DataSet &dataset, Bind bind)
{
    for (int i = 0; i < params.count(); ++i) {
        Param &param = params.at(i);
        if (!sameParamName(param.name(), AgencyLinkNoParam))
            bind(dataset.fieldByName(param.name()), param);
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
    const FieldType type = field.moneyUnit() == MoneyUnit::Cents ? ftLargeint : field.dataType();
    if (param.dataType() != type && type != ftDataSet)
        param.setDataType(type);
    param.setValue(FieldValue::toStoredMoney(field.moneyUnit(), value));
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
    const QStringList fields = SplitNameList(fieldNames);
    const QStringList names = SplitNameList(paramNames);
    for (qsizetype i = 0; i < fields.size() && i < names.size(); ++i)
        bindField(delta.fieldByName(fields.at(i)), params.paramByName(names.at(i)), fvtDeltaValue);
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

void ParameterBinder::bindDeltaExcept(Params &params, const DataSet &delta, const QString &excludeNames) const
{
    const QStringList excluded = excludeNames.isEmpty() ? QStringList() : SplitNameList(excludeNames);
    for (int i = 0; i < params.count(); ++i) {
        Param &param = params.at(i);
        if (sameParamName(param.name(), AgencyLinkNoParam) || excluded.contains(param.name(), Qt::CaseInsensitive))
            continue;
        bindField(delta.fieldByName(param.name()), param, fvtDeltaValue);
    }
    bindAgency(params);
}

QVariant ParameterBinder::deltaValue(const Field &field)
{
    // The new value when the field is assigned, else the old one (Field::isAssigned), each read once.
    QVariant current = field.newValue();
    if (field.dataSet().updateStatus() == UpdateStatus::Inserted)
        return current.isValid() ? current : field.oldValue();
    QVariant old = field.oldValue();
    return FieldValue::same(current, old) ? old : current;
}

QVariant ParameterBinder::deltaValue(const DataSet &delta, const QString &fieldName)
{
    return deltaValue(delta.fieldByName(fieldName));
}

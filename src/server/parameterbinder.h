#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>

class DataSet;
class Field;
class Param;
class Params;
class SqlBoundValues;

/// Which value of a row a parameter is filled from.
enum TFieldValueType {
    fvtValue = 0,      ///< the field's current value
    fvtOldValue = 1,   ///< its value as loaded
    fvtNewValue = 2,   ///< its new value
    fvtDeltaValue = 3, ///< the new value when one was assigned (NULL included), else the old one
};

/**
 * Copies values onto a statement's parameters: a request's parameters, the
 * values a WHERE builder bound, the fields of a row (or of a changed row).
 * Every copy that fills a row's values ends by binding the agency: a
 * parameter AGENCY_LINKNO (any case) always carries the agency the binder was
 * made for, whatever the row or the request says.
 *
 * Parameters are matched by name ignoring case; a field a parameter names
 * must exist (DataSetError otherwise).
 */
class ParameterBinder
{
public:
    explicit ParameterBinder(qint64 agencyNo)
        : m_agencyNo(agencyNo)
    {
    }

    qint64 agencyNo() const { return m_agencyNo; }

    /**
     * Copies into `params` the value of each parameter that `request` (may be
     * null) holds, an untyped parameter taking the request's type, else the
     * value `bound` keeps under that name; then sets AGENCY_LINKNO and
     * AGENCYNO to the agency. True when `params` has either of the two.
     */
    bool bindRequest(Params &params, const Params *request, const SqlBoundValues &bound) const;
    /// Sets a parameter AGENCY_LINKNO, where present, to the agency.
    void bindAgency(Params &params) const;
    /**
     * `param` gets the field's type (but for a nested dataset) and the value
     * `kind` names, as the field's column stores it: a money field kept in
     * hundredths binds a Largeint of whole hundredths, rounded halves away
     * from zero (12.345 binds 1235). Raises "fvt type ("<kind>") is not
     * supported." for an unknown kind.
     */
    static void bindField(const Field &field, Param &param, TFieldValueType kind);
    /// The current values of the comma list `fieldNames` onto the parameters `paramNames`, pair by pair.
    void bindFields(Params &params, const DataSet &dataset, const QString &fieldNames, const QString &paramNames) const;
    /// The same with parameters named as the fields.
    void bindFields(Params &params, const DataSet &dataset, const QString &names) const;
    /// As bindFields, from the delta values of a changed row.
    void bindDeltaFields(Params &params, const DataSet &delta, const QString &fieldNames,
                         const QString &paramNames) const;
    void bindDeltaFields(Params &params, const DataSet &delta, const QString &names) const;
    /**
     * The same over names already split: a caller that binds the same names on every row keeps them
     * in lists of its own, which the parameter look-up also recognises from one row to the next.
     */
    void bindDeltaFields(Params &params, const DataSet &delta, const QStringList &fieldNames,
                         const QStringList &paramNames) const;
    /// Every parameter but AGENCY_LINKNO from the same-named field's current value.
    void bindAllFields(Params &params, const DataSet &dataset) const;
    /// Every parameter but AGENCY_LINKNO from the same-named field's value as loaded.
    void bindOldValues(Params &params, const DataSet &dataset) const;
    /**
     * Every parameter but AGENCY_LINKNO from the value as loaded of the field it names once `prefix` (in
     * any case) is left out of its name; the agency is not bound.
     */
    static void bindLoadedValues(Params &params, const DataSet &row, QStringView prefix);
    /// Every parameter but those in the comma list `excludeNames` and AGENCY_LINKNO from its delta value.
    void bindDeltaExcept(Params &params, const DataSet &delta, const QString &excludeNames) const;

    /// The value a changed row's field will have: the new one when assigned,
    /// else the old one; in the field's held form (a money field's Currency).
    static QVariant deltaValue(const Field &field);
    static QVariant deltaValue(const DataSet &delta, const QString &fieldName);

private:
    qint64 m_agencyNo;
};

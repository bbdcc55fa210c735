#pragma once

#include "data/dataset/fieldtype.h"
#include "data/dataset/params.h"

#include <QFlags>
#include <QHash>
#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

class TVelorParamDefs;

/// The flags of a parameter definition.
enum TVelorParamFlags : quint32 {
    tpfRequired = 1u << 0,
    tpfDefault = 1u << 1,
    tpfValueList = 1u << 2, ///< the value is a comma-separated list
    tpfDeprecated = 1u << 3,
    tpfHidden = 1u << 4,
};
Q_DECLARE_FLAGS(TVelorParamFlagsSet, TVelorParamFlags)
Q_DECLARE_OPERATORS_FOR_FLAGS(TVelorParamFlagsSet)

/// One request parameter a server module accepts, or a nested group of them.
class TVelorParamDef
{
public:
    TVelorParamDef();
    ~TVelorParamDef();
    TVelorParamDef(const TVelorParamDef &) = delete;
    TVelorParamDef &operator=(const TVelorParamDef &) = delete;

    const QString &Name() const { return m_name; }
    const QString &Description() const { return m_description; }
    void SetDescription(const QString &text) { m_description = text; }
    ::FieldType FieldType() const { return m_fieldType; }
    void SetFieldType(::FieldType type) { m_fieldType = type; }
    TVelorParamFlagsSet Flags() const { return m_flags; }
    void SetFlags(TVelorParamFlagsSet flags) { m_flags = flags; }
    /// The nested parameter group of an ftDataSet definition, else nullptr.
    TVelorParamDefs *ChildDefs() const { return m_childDefs; }
    /// True unless the nested group was attached from outside by AddChild.
    bool ChildDefsOwned() const { return m_childDefs == nullptr || m_ownedChildDefs != nullptr; }
    /// Allowed values joined by ",".
    const QString &CheckValueList() const { return m_checkValueList; }
    void SetCheckValueList(const QString &values) { m_checkValueList = values; }
    const QString &DefaultValue() const { return m_defaultValue; }
    void SetDefaultValue(const QString &value) { m_defaultValue = value; }
    const QString &MinValue() const { return m_minValue; }
    void SetMinValue(const QString &value) { m_minValue = value; }
    const QString &MaxValue() const { return m_maxValue; }
    void SetMaxValue(const QString &value) { m_maxValue = value; }

private:
    friend class TVelorParamDefs;

    QString m_name;
    QString m_description;
    ::FieldType m_fieldType = ftUnknown;
    TVelorParamFlagsSet m_flags;
    TVelorParamDefs *m_childDefs = nullptr;
    std::unique_ptr<TVelorParamDefs> m_ownedChildDefs;
    QString m_checkValueList;
    QString m_defaultValue;
    QString m_minValue;
    QString m_maxValue;
};

/**
 * The named parameters a server module accepts, with the current request's
 * values in Params(). Names are unique within a list, ignoring case. A nested
 * group belongs to its ftDataSet definition unless it was attached by
 * AddChild, in which case whoever declared it keeps it (and it must outlive
 * this list).
 */
class TVelorParamDefs
{
public:
    TVelorParamDefs();
    ~TVelorParamDefs();
    TVelorParamDefs(const TVelorParamDefs &) = delete;
    TVelorParamDefs &operator=(const TVelorParamDefs &) = delete;

    int count() const { return int(m_defs.size()); }
    TVelorParamDef &at(int index) const { return *m_defs.at(size_t(index)); }

    const QString &Name() const { return m_name; }
    void SetName(const QString &name) { m_name = name; }
    const QString &Description() const { return m_description; }
    void SetDescription(const QString &text) { m_description = text; }
    ::Params &Params() { return m_params; }
    const ::Params &Params() const { return m_params; }
    /// True when a definition other than a nested group has a non-null value in Params().
    bool HasValues() const;

    /**
     * Appends a definition, flagged tpfValueList when `isValueList`, with the
     * allowed values joined by "," (whole numbers in decimal for an ftInteger
     * parameter, single characters for any other). A name already present
     * (ignoring case) raises "Duplicate Parameter Name: ".
     */
    TVelorParamDef &Add(const QString &name, ::FieldType fieldType,
                        const QStringList &checkValueList = {}, bool isValueList = false,
                        const QString &defaultValue = {});
    TVelorParamDef &AddString(const QString &name, bool isValueList = false,
                              const QString &defaultValue = {});
    TVelorParamDef &AddBoolean(const QString &name, bool isValueList = false,
                               const QString &defaultValue = {});
    /// An ftDateTime parameter without default.
    TVelorParamDef &AddDate(const QString &name, bool isValueList = false);
    TVelorParamDef &AddInteger(const QString &name, const QString &min = {},
                               const QString &max = {}, bool isValueList = false,
                               const QString &defaultValue = {});
    TVelorParamDef &AddLargeInt(const QString &name, const QString &min = {},
                                const QString &max = {}, bool isValueList = false,
                                const QString &defaultValue = {});
    /// An integer compare mode from 0 (ignore) to 10 (not containing), described.
    TVelorParamDef &AddStringCompare(const QString &name, const QString &defaultValue = {});
    /// Add without check values or default; the direction is not kept.
    TVelorParamDef &CreateParam(::FieldType fieldType, const QString &name,
                                Param::Direction paramType = Param::Direction::Input);
    /// A nested group: `childParamDefs` attached without owning it, or a new owned empty group.
    TVelorParamDef &AddChild(const QString &name, TVelorParamDefs *childParamDefs = nullptr);

    /**
     * Declares in Params() an input parameter for each definition (ftString
     * for a value list), and in each nested group's Params() those of the
     * group, then clears this list's values. A parameter that already exists
     * is kept, so declaring again adds no second one.
     */
    void CreateParams();

    /**
     * The definition named `name` (ignoring case) in this list when
     * `parentName` is blank or equals `childName` (the name of the group being
     * searched, blank at the top); else, with `includeChildren`, the first
     * match in the nested groups, in order and depth first. Raises
     * "Param Not Found: " when there is none.
     */
    TVelorParamDef &ParamDefByName(const QString &name, const QString &parentName = {},
                                   bool includeChildren = false,
                                   const QString &childName = {}) const;
    /// ParamDefByName on `velorParamDefs`, nullptr instead of a failure (also for no list).
    static TVelorParamDef *FindParam(const TVelorParamDefs *velorParamDefs, const QString &name,
                                     const QString &parentName = {}, bool includeChildren = false,
                                     const QString &childName = {});

    /// Clears the values of the definitions that are not nested groups; with
    /// `cascade` also those of the nested groups, recursively.
    void ResetValues(bool cascade);

private:
    TVelorParamDef *find(const QString &name, const QString &parentName, bool includeChildren,
                         const QString &childName) const;

    QString m_name;
    QString m_description;
    ::Params m_params;
    std::vector<std::unique_ptr<TVelorParamDef>> m_defs;
    /// Each definition's position by its name as given and by its case-folded name: a request looks up
    /// dozens of names among a few hundred definitions.
    QHash<QString, int> m_positionByName;
    QHash<QString, int> m_positionByFoldedName;
    /// The parameter of definition `index`, or null.
    Param *paramOf(size_t index) const;
    /// For each definition, where its parameter is in m_params (PositionNone: none; PositionUnknown: not
    /// looked up yet), valid while m_params keeps the layout version they were found in.
    static constexpr int PositionUnknown = -2;
    static constexpr int PositionNone = -1;
    mutable std::vector<int> m_paramPositions;
    mutable quint64 m_paramPositionsVersion = 0;
    /// What ResetValues clears and HasValues reads: the parameters of the definitions (by position) and the
    /// nested groups, for the definitions and parameter layout counted in `defs` and `layoutVersion`.
    struct ResetPlan
    {
        size_t defs = 0;
        quint64 layoutVersion = 0;
        std::vector<int> positions;
        std::vector<TVelorParamDefs *> children;
    };
    /// The plan for the current definitions and parameter layout, made again when either changed.
    const ResetPlan &resetPlan() const;
    mutable ResetPlan m_resetPlan;
};

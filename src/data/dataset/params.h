#pragma once

#include "data/currency.h"
#include "data/dataset/fieldnameindex.h"
#include "data/dataset/fieldtype.h"

#include <QDateTime>
#include <QHash>
#include <QVariant>

#include <vector>

/// One named parameter of a dataset or a request: a typed value that may be NULL.
class Param
{
public:
    enum class Direction { Unknown, Input, Output, InputOutput };

    Param(const QString &name, FieldType dataType, Direction direction = Direction::Input);

    const QString &name() const { return m_name; }
    FieldType dataType() const { return m_dataType; }
    void setDataType(FieldType type);
    Direction direction() const { return m_direction; }

    bool isNull() const { return !m_value.isValid(); }
    void clear()
    {
        if (m_value.isValid())
            m_value = QVariant();
    }
    /// The held value in the form its type keeps (see FieldValue); invalid = NULL.
    const QVariant &value() const { return m_value; }
    /// Converts to the parameter's type; an invalid variant clears it.
    void setValue(const QVariant &value);
    void setValue(QVariant &&value);

    QString asString() const;
    void setAsString(const QString &value);
    qint32 asInteger() const;
    qint64 asLargeInt() const;
    void setAsLargeInt(qint64 value);
    double asFloat() const;
    Currency asCurrency() const;
    QDateTime asDateTime() const;
    bool asBoolean() const;
    void setAsBoolean(bool value);

private:
    FieldType typeFor(FieldType wanted) const;
    QVariant valueAs(FieldType wanted) const;

    QString m_name;
    FieldType m_dataType;
    Direction m_direction;
    QVariant m_value;
};

/// A dataset's or request's parameters, found by name ignoring case.
class Params
{
public:
    Params() = default;
    Params(const Params &) = default;
    Params &operator=(const Params &) = default;
    Params(Params &&other) noexcept;
    Params &operator=(Params &&other) noexcept;

    Param &createParam(FieldType dataType, const QString &name,
                       Param::Direction direction = Param::Direction::Input);
    /// nullptr when there is no parameter of that name.
    Param *findParam(const QString &name);
    const Param *findParam(const QString &name) const;
    /// Raises DataSetError "Parameter '<name>' not found" when absent.
    Param &paramByName(const QString &name);
    const Param &paramByName(const QString &name) const;

    int count() const { return int(m_params.size()); }
    Param &at(int index)
    {
        m_mayHoldValues = true;
        return m_params.at(size_t(index));
    }
    const Param &at(int index) const { return m_params.at(size_t(index)); }
    void clear()
    {
        m_params.clear();
        m_names.clear();
        m_positionOfName.clear();
        m_layoutVersion = nextLayoutVersion();
    }
    /**
     * Names the parameters' names and positions as they stand: it changes whenever a parameter is
     * added or the list is cleared or replaced, and two lists that answer the same version hold the same
     * names at the same positions. A position found by name stays right while the version does.
     */
    quint64 layoutVersion() const { return m_layoutVersion; }
    /// Clears every value and keeps the parameters.
    void clearValues();
    /**
     * False while every value is known to be NULL: since clearValues() or valuesCleared() no parameter was
     * handed out for writing (by at(), findParam(), paramByName() or createParam()).
     */
    bool mayHoldValues() const { return m_mayHoldValues; }
    /// Tells that the caller made every value NULL through the parameters it was handed.
    void valuesCleared() { m_mayHoldValues = false; }

private:
    std::vector<Param> m_params;
    // The names, ignoring case, and the position of the first parameter of each: a request has hundreds,
    // looked up by name many times per statement it builds, without a string made per look-up.
    FieldNameIndex m_names;
    std::vector<int> m_positionOfName;
    quint64 m_layoutVersion = nextLayoutVersion();
    // A request's parameter groups are mostly left empty, yet cleared and asked for values on every request:
    // a group none of whose parameters was handed out since it was cleared is known to be empty.
    bool m_mayHoldValues = true;

    // Positions found by name, kept with the name asked by: a request asks by the same literals and kept
    // strings again and again. An entry holds its name's text, so no other text can take its place while it
    // stays (shared text is never written to): text at the same address is the same name, found without
    // reading it. A copy starts without any; entries of another layout version are stale. The table starts
    // small, as most lists are short-lived and asked a few names, and grows once names keep pushing each
    // other out.
    struct NamePositions
    {
        struct Entry
        {
            QString name;
            quint64 layoutVersion = 0;
            int position = -1;
        };
        static constexpr size_t FirstSize = 8;
        static constexpr size_t MaxSize = 128;
        std::vector<Entry> entries; // empty until the first look-up
        size_t evictions = 0;       // since the table last grew

        /// The entry `name` belongs in, the table made or grown first when due.
        Entry &slotFor(const QString &name);

        NamePositions() = default;
        NamePositions(const NamePositions &) {}
        NamePositions &operator=(const NamePositions &)
        {
            entries.clear();
            evictions = 0;
            return *this;
        }
        NamePositions(NamePositions &&) noexcept = default;
        NamePositions &operator=(NamePositions &&) noexcept = default;
    };
    NamePositions m_namePositions;

    int positionOf(const QString &name) const;
    static quint64 nextLayoutVersion();
};

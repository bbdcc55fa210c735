#pragma once

#include "data/dataset/filterexpression.h"

#include <QFlags>
#include <QString>

#include <functional>

class CursorView;
class DataSet;
class FieldDefs;

enum class FilterOption : quint8 {
    CaseInsensitive = 0x1, ///< texts in the filter text compare ignoring case
};
Q_DECLARE_FLAGS(FilterOptions, FilterOption)
Q_DECLARE_OPERATORS_FOR_FLAGS(FilterOptions)

/**
 * One cursor's filter: its text compiled against the cursor's fields, its
 * options, its record-filter handler and whether it is on. It decides which
 * rows the cursor's view shows; moving the cursor afterwards is the
 * cursor's business.
 */
class CursorFilter
{
public:
    using RecordHandler = std::function<bool(DataSet &dataSet)>;

    const QString &text() const { return m_text; }
    bool isOn() const { return m_on; }
    FilterOptions options() const { return m_options; }
    const RecordHandler &handler() const { return m_handler; }

    /// Compiles `text` for the fields of `level` with this filter's options: a bad text raises DataSetError.
    FilterExpression compile(const FieldDefs &level, const QString &text) const;
    /// Compiles the text held for `level`, the structure the cursor opens on.
    void prepare(const FieldDefs &level) { m_expression = compile(level, m_text); }
    void setText(const QString &text) { m_text = text; }
    /// Sets the text with its compiled form.
    void setText(const QString &text, FilterExpression compiled);
    void setOn(bool on) { m_on = on; }
    void setOptions(FilterOptions options);
    void setHandler(RecordHandler handler) { m_handler = std::move(handler); }

    /// Sets the row test of `cursor`'s view: nothing unless the filter is on and has a text or handler.
    void install(DataSet &cursor) const;
    void clear();
    /// Copies the settings, not the compiled text (the cursor compiles it when it opens).
    void copySettings(const CursorFilter &source);

private:
    QString m_text;
    bool m_on = false;
    FilterOptions m_options;
    RecordHandler m_handler;
    FilterExpression m_expression;
};

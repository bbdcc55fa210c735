#pragma once

#include <QGridLayout>
#include <QLabel>
#include <QString>
#include <QWidget>

#include "features/query/ui/saveviewdatasetfuncs.h"

/**
 * Builds the filter tabs' controls: each named (the saved view's control
 * name) and numbered (its tag), placed by its caption in rows of a grid.
 */
class FilterFrameLayout
{
public:
    explicit FilterFrameLayout(QWidget *owner, int columns = 2);

    template<typename T>
    T *make(const QString &name, int tag = 0)
    {
        auto *control = new T(m_owner);
        control->setObjectName(name);
        if (tag > 0)
            SaveViewDatasetFuncs::SetControlTag(control, tag);
        return control;
    }
    /// A label named `name` captioned `caption`.
    QLabel *label(const QString &name, const QString &caption);
    /// Places a caption and up to three controls in the next cell.
    void add(QWidget *caption, QWidget *a, QWidget *b = nullptr, QWidget *c = nullptr);
    void add(const QString &caption, QWidget *a, QWidget *b = nullptr, QWidget *c = nullptr);
    /// Starts a new row of cells under a section caption.
    void section(const QString &caption);
    QGridLayout *grid() const { return m_grid; }

private:
    QWidget *m_owner;
    QGridLayout *m_grid;
    int m_columns;
    int m_row = 0;
    int m_cell = 0;
};

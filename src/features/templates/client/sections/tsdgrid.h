#pragma once

#include "features/templates/client/sections/tsdelement.h"

#include <QList>

#include <algorithm>

/// A grid of the rows of a source table, one header and width per column.
class TSDGrid : public TSDElement
{
public:
    TSDGrid() { SetColumnCount(DefaultColumnCount); }
    TChildControl kind() const override { return ctGrid; }
    QString className() const override { return QStringLiteral("TSDGrid"); }
    std::unique_ptr<TSDElement> clone() const override { return std::make_unique<TSDGrid>(*this); }
    void writeProperties(PropertyLines &list, int h, int v) const override;
    void WriteComponentText(const QString &name, QStringList &list) const override;

    int ColumnCount() const { return int(ColumnWidths.size()); }
    /// Throws ConversionError outside 0 to MaxColumns.
    void SetColumnCount(int count);
    static constexpr int MaxColumns = 1000;
    static constexpr int DefaultColumnWidth = 64;
    static constexpr int DefaultColumnCount = 5;

    /// Assigning splits at ";": part i heads column i; columns past the parts get an empty header.
    void SetFields(const QString &fields);
    /// A negative count is stored as 0 (all rows).
    void SetMaxRows(int rows) { MaxRows = std::max(0, rows); }

    QString Caption = QStringLiteral("GRID");
    int MaxRows = 0;
    int TabOrder = 0;
    int DefaultRowHeight = 18;
    int RowCount = 2;
    int FixedCols = 0;
    QString AvailFields;
    QString FieldsText;
    QList<int> ColumnWidths;
    QStringList ColumnHeaders;

protected:
    void readKey(QStringView key, QStringView value, const SectionLines &list, int &index) override;

private:
    /// The column of a "FieldWidth3" or "FieldName3" key, from 0; throws outside the columns.
    int columnOf(QStringView key, qsizetype prefix) const;
};

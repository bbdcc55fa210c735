#pragma once

#include "features/templates/client/sections/tsdelement.h"

#include <QList>

/// A grid of the rows of a source table, one header and width per column.
class TSDGrid : public TSDElement
{
public:
    TSDGrid() { SetColumnCount(1); }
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

    QString Caption;
    int MaxRows = 0;
    int TabOrder = 0;
    int DefaultRowHeight = 24;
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

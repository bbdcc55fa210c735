#include "features/templates/client/sections/tsdgrid.h"

#include "platform/exception.h"

using namespace SectionDesigner;

void TSDGrid::SetColumnCount(int count)
{
    if (count < 0 || count > MaxColumns)
        throw ConversionError(QStringLiteral("Grid column count %1 out of bounds").arg(count));
    while (ColumnWidths.size() > count) {
        ColumnWidths.removeLast();
        ColumnHeaders.removeLast();
    }
    while (ColumnWidths.size() < count) {
        ColumnWidths.append(DefaultColumnWidth);
        ColumnHeaders.append(QString());
    }
}

void TSDGrid::SetFields(const QString &fields)
{
    const QStringList parts = fields.split(QLatin1Char(';'));
    for (int column = 0; column < ColumnCount(); ++column)
        ColumnHeaders[column] = column < parts.size() ? parts.at(column) : QString();
}

void TSDGrid::writeProperties(PropertyLines &list, int h, int v) const
{
    beginBlock(list);
    addLine(list, QStringLiteral("Caption"), Caption);
    addLine(list, QStringLiteral("Tag"), Tag);
    addLine(list, QStringLiteral("PageAlign"), PageAlign);
    addLine(list, QStringLiteral("MaxRows"), MaxRows);
    addLine(list, QStringLiteral("TabOrder"), TabOrder);
    addLine(list, QStringLiteral("Columns"), ColumnCount());
    writePositions(list, h, v);
    addLine(list, QStringLiteral("IndexNo"), IndexNo);
    addLine(list, QStringLiteral("FieldCount"), ColumnCount());
    addLine(list, QStringLiteral("AvailFields"), AvailFields);
    addLine(list, QStringLiteral("Fields"), FieldsText);
    for (int column = 0; column < ColumnCount(); ++column)
        addLine(list, QStringLiteral("FieldWidth") + QString::number(column + 1), ColumnWidths.at(column));
    list.append(QStringLiteral("end"));
}

int TSDGrid::columnOf(QStringView key, qsizetype prefix) const
{
    const int column = TextToInt(key.mid(prefix)) - 1;
    if (column < 0 || column >= ColumnCount())
        throw ConversionError(QStringLiteral("List index out of bounds (%1)").arg(column + 1));
    return column;
}

void TSDGrid::readKey(QStringView key, QStringView value, const SectionLines &, int &)
{
    static const QLatin1String fieldWidth("FIELDWIDTH");
    static const QLatin1String fieldName("FIELDNAME");
    if (isKey(key, "CAPTION")) {
        Caption = value.toString();
    } else if (isKey(key, "TAG")) {
        Tag = TextToInt(value);
    } else if (isKey(key, "PAGEALIGN")) {
        PageAlign = TextToInt(value);
    } else if (isKey(key, "MAXROWS")) {
        MaxRows = qMax(0, TextToInt(value));
    } else if (isKey(key, "TABORDER")) {
        TabOrder = TextToInt(value);
    } else if (isKey(key, "COLUMNS") || isKey(key, "FIELDCOUNT")) {
        SetColumnCount(TextToInt(value));
    } else if (isKey(key, "INDEXNO")) {
        IndexNo = TextToInt(value);
    } else if (isKey(key, "AVAILFIELDS")) {
        AvailFields = value.toString();
    } else if (isKey(key, "FIELDS")) {
        FieldsText = value.toString();
        const QList<QStringView> items = value.split(QLatin1Char(';'));
        for (int column = 0; column < ColumnCount(); ++column)
            ColumnHeaders[column] = column < items.size() ? items.at(column).toString() : QString();
    } else if (key.startsWith(fieldWidth) && key.size() > fieldWidth.size()) {
        ColumnWidths[columnOf(key, fieldWidth.size())] = TextToInt(value);
    } else if (key.startsWith(fieldName) && key.size() > fieldName.size()) {
        ColumnHeaders[columnOf(key, fieldName.size())] = value.toString();
    }
}

void TSDGrid::WriteComponentText(const QString &name, QStringList &list) const
{
    list.append(QStringLiteral("object ") + name + QStringLiteral(": TSDGrid"));
    writeComponentPosition(list);
    addLine(list, QStringLiteral("Caption"), QuoteText(Caption.trimmed()));
    addLine(list, QStringLiteral("ColCount"), ColumnCount());
    addLine(list, QStringLiteral("DefaultRowHeight"), DefaultRowHeight);
    addLine(list, QStringLiteral("FixedCols"), FixedCols);
    addLine(list, QStringLiteral("RowCount"), RowCount);
    list.append(QStringLiteral(
        "  Options = [goFixedVertLine, goFixedHorzLine, goVertLine, goHorzLine, goColSizing, goRowSelect]"));
    addLine(list, QStringLiteral("TabOrder"), TabOrder);
    addLine(list, QStringLiteral("ColWidths"), QStringLiteral("("));
    for (int column = 0; column < ColumnCount(); ++column) {
        list.append(QStringLiteral("    ") + QString::number(ColumnWidths.at(column))
                    + (column + 1 == ColumnCount() ? QStringLiteral(")") : QString()));
    }
    list.append(QStringLiteral("end"));
}

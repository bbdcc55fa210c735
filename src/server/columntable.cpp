#include "server/columntable.h"

#include "data/dataset/fielddefs.h"

namespace {

constexpr ColumnSpec AttachmentColumns[] = {
    {"AttachNo", ftLargeint, 0},
    {"AttachType", ftInteger, 0},
    {"Filename", ftString, 128},
    {"DirectoryName", ftString, 255},
    {"ComputerName", ftString, 20},
    {"OriginalSize", ftInteger, 0},
    {"CompressedSize", ftInteger, 0},
    {"FileDateTime", ftDateTime, 0},
    {"ModifiedDateTime", ftDateTime, 0},
    {"ModifiedBy", ftString, 20},
    {"Data", ftBlob, 0},
    {"IsCompressed", ftString, FlagSize},
    {"Description", ftString, 255},
    {"AppType_Owner", ftInteger, 0},
    // Keys are 64-bit throughout.
    {"Agency_LinkNo", ftLargeint, 0},
};

} // namespace

void addColumns(FieldDefs &defs, std::span<const ColumnSpec> columns, const QString &prefix)
{
    for (const ColumnSpec &column : columns)
        defs.add(prefix + QString::fromLatin1(column.name), column.type, column.size);
}

void addAttachmentColumns(FieldDefs &defs, const QString &ownerLink)
{
    addColumns(defs, AttachmentColumns);
    if (!ownerLink.isEmpty())
        defs.add(ownerLink, ftLargeint);
}

FieldDefs &addNested(FieldDefs &defs, const QString &name)
{
    defs.add(name, ftDataSet);
    return *defs.childDefs(defs.count() - 1);
}

const FieldDefs *nestedDefs(const FieldDefs &defs, const QString &name)
{
    for (int i = 0; i < defs.count(); ++i) {
        const FieldDefs *child = defs.childDefs(i);
        if (!child)
            continue;
        if (defs.at(i).name.compare(name, Qt::CaseInsensitive) == 0)
            return child;
        if (const FieldDefs *found = nestedDefs(*child, name))
            return found;
    }
    return nullptr;
}

QStringList columnNames(std::span<const ColumnSpec> columns, qsizetype from)
{
    QStringList list;
    for (size_t i = size_t(from); i < columns.size(); ++i)
        list << QString::fromLatin1(columns[i].name);
    return list;
}

QString prefixedList(const QStringList &names, const QString &prefix)
{
    QStringList result;
    for (const QString &name : names)
        result << prefix + name;
    return result.join(QStringLiteral(", "));
}

QString assignmentList(const QStringList &names)
{
    QStringList result;
    for (const QString &name : names)
        result << name + QStringLiteral("=:") + name;
    return result.join(QStringLiteral(", "));
}

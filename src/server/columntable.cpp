#include "server/columntable.h"

#include "data/dataset/fielddefs.h"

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

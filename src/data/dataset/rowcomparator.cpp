/*
 * Orders rows by a list of key fields, each with its own direction and case rule. The constructor
 * resolves field names to columns once, and the compare methods then walk these parts until one
 * differs. Rows are compared with each other, with a key of variants, or with probes prepared from
 * such a key. A negative result means the first row sorts before the other side.
 */
#include "data/dataset/rowcomparator.h"

#include "data/currency.h"
#include "data/dataset/dataseterror.h"
#include "data/dataset/fielddefs.h"
#include "data/dataset/table.h"

#include <QCoreApplication>
#include <QDateTime>

namespace {

template<typename T>
int threeWay(const T &a, const T &b)
{
    // Needs only operator<; values of which neither is less count as equal.
    return a < b ? -1 : (b < a ? 1 : 0);
}

bool listed(const QStringList &names, const QString &name)
{
    return names.contains(name, Qt::CaseInsensitive);
}

} // namespace

RowComparator::RowComparator(const FieldDefs &level, const QString &fields, IndexOptions options,
                             const QString &descFields, const QString &caseInsFields)
{
    const QStringList descending = splitNames(descFields);
    const QStringList caseInsensitive = splitNames(caseInsFields);
    // An option covers every part, a list only the fields it names: "A;B" with descFields "b"
    // sorts A ascending and B descending. Names listed there but absent from the key have no
    // effect. An empty key gives no parts, and then all rows compare equal.
    for (const QString &name : splitNames(fields)) {
        const int column = level.indexOf(name);
        if (column < 0) {
            throw DataSetError(
                QCoreApplication::translate("DataSet", "Field '%1' not found").arg(name));
        }
        m_parts.push_back({column,
                           options.testFlag(IndexOption::Descending) || listed(descending, name),
                           options.testFlag(IndexOption::CaseInsensitive)
                               || listed(caseInsensitive, name)});
    }
}

int RowComparator::compare(const Table &table, quint32 a, quint32 b) const
{
    return compareFrom(table, a, b, 0);
}

// Starting past part 0 suits a caller that already knows the earlier parts to be equal.
int RowComparator::compareFrom(const Table &table, quint32 a, quint32 b, size_t firstPart) const
{
    for (size_t i = firstPart; i < m_parts.size(); ++i) {
        const Part &part = m_parts[i];
        const int order = table.column(part.column).compare(a, b, part.caseInsensitive);
        if (order != 0)
            return part.descending ? -order : order;
    }
    return 0;
}

int RowComparator::compareKey(const Table &table, quint32 slot, const std::vector<QVariant> &values,
                              int count) const
{
    // A count below the number of parts compares a leading part of the key: with "A;B" and a count
    // of 1, every row with that A gives 0. The values must hold at least as many entries as are
    // compared.
    for (int i = 0; i < count && i < int(m_parts.size()); ++i) {
        const Part &part = m_parts[size_t(i)];
        const int order = compareValues(table.value(slot, part.column), values[size_t(i)],
                                        part.caseInsensitive);
        if (order != 0)
            return part.descending ? -order : order;
    }
    return 0;
}

std::vector<Column::Probe> RowComparator::probes(const Table &table,
                                                 const std::vector<QVariant> &values) const
{
    std::vector<Column::Probe> result;
    // Probe i belongs to part i, so compareProbes() must be given them in this order; fewer values
    // than parts make a leading key.
    for (size_t i = 0; i < values.size() && i < m_parts.size(); ++i)
        result.push_back(table.column(m_parts[i].column).probe(values[i]));
    return result;
}

int RowComparator::compareProbes(const Table &table, quint32 slot,
                                 const std::vector<Column::Probe> &probes) const
{
    for (size_t i = 0; i < probes.size() && i < m_parts.size(); ++i) {
        const Part &part = m_parts[i];
        const int order = table.column(part.column).compareToProbe(slot, probes[i], part.caseInsensitive);
        if (order != 0)
            return part.descending ? -order : order;
    }
    return 0;
}

int RowComparator::compareValues(const QVariant &a, const QVariant &b, bool caseInsensitive)
{
    // NULL sorts below any value, and two NULLs are equal.
    if (!a.isValid() || !b.isValid())
        return a.isValid() == b.isValid() ? 0 : (a.isValid() ? 1 : -1);
    // The type of the first value decides, and the second is converted to it.
    switch (a.metaType().id()) {
    case QMetaType::QString:
        return a.toString().compare(b.toString(),
                                    caseInsensitive ? Qt::CaseInsensitive : Qt::CaseSensitive);
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::Bool:
        return threeWay(a.toLongLong(), b.toLongLong());
    case QMetaType::Double:
        return threeWay(a.toDouble(), b.toDouble());
    case QMetaType::QDate:
        return threeWay(a.toDate(), b.toDate());
    case QMetaType::QTime:
        return threeWay(a.toTime(), b.toTime());
    case QMetaType::QDateTime: {
        const QDateTime x = a.toDateTime();
        const QDateTime y = b.toDateTime();
        // Compares the date and time as written; QDateTime's own operator would compare instants
        // and so bring in time zones.
        const int byDate = threeWay(x.date(), y.date());
        return byDate != 0 ? byDate : threeWay(x.time(), y.time());
    }
    case QMetaType::QByteArray:
        return threeWay(a.toByteArray(), b.toByteArray());
    default:
        break;
    }
    // Currency's type id is only known at run time, so it can't be a case label.
    if (a.metaType() == QMetaType::fromType<Currency>())
        return threeWay(a.value<Currency>(), b.value<Currency>());
    // Remaining types are compared as text, with case counting whatever the flag says.
    return threeWay(a.toString(), b.toString());
}

QStringList RowComparator::splitNames(const QString &names)
{
    QStringList result;
    // Blank pieces are dropped, so "A; B;;" gives A and B.
    for (const QString &name : names.split(u';')) {
        const QString trimmed = name.trimmed();
        if (!trimmed.isEmpty())
            result << trimmed;
    }
    return result;
}

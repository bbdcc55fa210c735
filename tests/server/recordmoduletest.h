#pragma once

// Shared set-up of the suites that load and apply one whole record (with its nested rows)
// through a provider module on a session of the test database.

#include "data/dataset/dataset.h"
#include "data/tabledeclaration.h"

#include "sessiontestfixture.h"

#include <QStringList>
#include <QVariant>

#include <initializer_list>
#include <memory>
#include <utility>

/// A cursor on the nested rows `name` of `parent`'s current row.
inline std::unique_ptr<DataSet> nested(DataSet &parent, const char *name)
{
    auto cursor = std::make_unique<DataSet>();
    cursor->setDataSetField(&parent.fieldByName(QLatin1String(name)));
    return cursor;
}

inline QString text(DataSet &rows, const char *field)
{
    return rows.fieldByName(QLatin1String(field)).asString();
}

inline qint64 number(DataSet &rows, const char *field)
{
    return rows.fieldByName(QLatin1String(field)).asLargeInt();
}

inline void set(DataSet &rows, const char *field, const QVariant &value)
{
    rows.fieldByName(QLatin1String(field)).setValue(value);
}

/// The values of `field` over all rows, in row order.
inline QStringList column(DataSet &rows, const char *field)
{
    QStringList values;
    for (rows.first(); !rows.eof(); rows.next())
        values << text(rows, field);
    return values;
}

/// Appends one row to `rows` with the given values.
inline void add(DataSet &rows, std::initializer_list<std::pair<const char *, QVariant>> values)
{
    rows.append();
    for (const auto &[field, value] : values)
        set(rows, field, value);
    rows.post();
}

/// A session fixture holding one record module; the suite's SetUp makes m_session and binds m_module.
template<class Module>
class RecordModuleTest : public SessionTestFixture
{
protected:
    /// Loads record `recNo` (an invalid value: no "RecNo", the empty shape).
    void load(DataSet &rows, const QVariant &recNo = {}, bool noCCData = false, bool logView = false)
    {
        Params params = m_module.GetProviderParams();
        if (recNo.isValid())
            params.paramByName(QStringLiteral("RecNo")).setValue(recNo);
        if (noCCData)
            params.paramByName(QStringLiteral("NoCCData")).setValue(true);
        if (logView)
            params.paramByName(QStringLiteral("logView")).setValue(true);
        m_module.GetRecords(params, rows);
    }

    qint64 apply(const DataSet &rows)
    {
        DataSet delta;
        delta.loadDelta(rows);
        return m_module.ApplyUpdates(delta);
    }

    QString applyFailure(const DataSet &rows)
    {
        return failureOf<Exception>([&] { apply(rows); });
    }

    static qint64 count(const QString &sql) { return value(sql).toLongLong(); }

    /// The newest key of a declared table is the last value its declared generator gave.
    static void expectNewestKeyFromDeclaredGenerator(const TableDecl &table)
    {
        SCOPED_TRACE(table.name);
        EXPECT_EQ(count(QStringLiteral("select max(%1) from %2").arg(table.generatedKey().columnName(), table.tableName())),
                  count(QStringLiteral("select gen_id(%1, 0) from RDB$DATABASE").arg(table.generatorName())));
    }

    SessionTestFixture::Session m_session;
    Module m_module;
};

#pragma once

// Saving one row of a declared table through a server module and loading it again, as a client does:
// wide keys and large amounts must come back as they were sent, and another agency's rows must stay
// as they were and out of sight.

#include "data/currency.h"
#include "data/declaredsamples.h"
#include "data/dataset/datasetcopy.h"
#include "data/dataset/field.h"
#include "server/tdmbasedsupdateprovider.h"
#include "server/tdmserverbaseupdatedataset.h"

#include "sessiontestfixture.h"

#include <QVariant>

#include <functional>
#include <memory>
#include <vector>

/// Loads and applies the rows of one server module on a session.
class RoundTripModule
{
public:
    virtual ~RoundTripModule() = default;
    virtual void load(DataSet &rows) = 0;
    virtual void apply(const DataSet &rows) = 0;
};

/// A module of the update framework: the rows it answers, then a delta of the client's changes.
template<class Module>
class UpdateDatasetRoundTrip : public RoundTripModule
{
public:
    explicit UpdateDatasetRoundTrip(TBaseDatabaseDataModule &session) { m_module.SetDatabaseDM(&session); }
    void load(DataSet &rows) override
    {
        CopyToClientDataset(m_module.GetData(), rows);
        rows.setLogChanges(true);
    }
    void apply(const DataSet &rows) override
    {
        DataSet delta;
        delta.loadDelta(rows);
        m_module.ApplyUpdates(delta);
    }

private:
    Module m_module;
};

/// A provider module: the records of its standard request, then a delta of the client's changes.
template<class Module>
class ProviderRoundTrip : public RoundTripModule
{
public:
    explicit ProviderRoundTrip(TBaseDatabaseDataModule &session) { m_module.SetDatabaseDM(&session); }
    void load(DataSet &rows) override { m_module.GetRecords(m_module.GetProviderParams(), rows); }
    void apply(const DataSet &rows) override
    {
        DataSet delta;
        delta.loadDelta(rows);
        m_module.ApplyUpdates(delta);
    }

private:
    Module m_module;
};

template<class Module>
std::unique_ptr<RoundTripModule> updateDatasetModule(TBaseDatabaseDataModule &session)
{
    return std::make_unique<UpdateDatasetRoundTrip<Module>>(session);
}

template<class Module>
std::unique_ptr<RoundTripModule> providerModule(TBaseDatabaseDataModule &session)
{
    return std::make_unique<ProviderRoundTrip<Module>>(session);
}

/// A field's value as the client sets it and expects it back: a Currency, a whole number, a double, bytes or text.
struct FieldValue
{
    const char *field;
    QVariant value;
};

/**
 * One module's round trip. `prepare` seeds what the row needs (the other agency's rows, the own row of
 * a module that only modifies, generators set just below the keys they give); the client then adds
 * the row (or changes the seeded one) with `values` and, when `nested` names a nested dataset, adds
 * one row to it; it saves, loads again and finds exactly that one row of its agency with every value
 * as sent. Each `stored` statement answers its expected value from the database afterwards: the other
 * agency's rows unchanged, an amount in the column's own unit.
 */
struct RoundTripCase
{
    enum class Row { Added, KeyFromGenerator, Seeded };
    struct Record
    {
        const char *keyField = nullptr;
        qint64 key = 0;
        Row row = Row::Added;
        std::vector<FieldValue> values;
    };
    struct Stored
    {
        QString sql;
        QVariant expected;
    };

    const char *name;
    std::function<std::unique_ptr<RoundTripModule>(TBaseDatabaseDataModule &)> module;
    QStringList prepare;
    Record record;
    const char *nested = nullptr;
    Record nestedRecord{};
    std::vector<Stored> stored{};
};

/// The suites of round trips: each case runs on a fresh session of the test database.
class RoundTripTest : public SessionTestFixture
{
protected:
    /// Runs `c` on a session of `agency`, whose rows must be none but those `prepare` seeds.
    static void roundTrip(qint64 agency, const RoundTripCase &c)
    {
        SCOPED_TRACE(c.name);
        for (const QString &sql : c.prepare)
            run(sql);
        Session session = makeSession(agency);
        // An administrator: the round trips test what is stored, not who may store it.
        session->SetUserAuthorization(0);
        std::unique_ptr<RoundTripModule> module = c.module(*session);
        DataSet rows;
        module->load(rows);
        ASSERT_NO_FATAL_FAILURE(write(rows, c.record));
        if (c.nested) {
            DataSet nestedRows;
            nestedRows.setDataSetField(&rows.fieldByName(QString::fromLatin1(c.nested)));
            ASSERT_NO_FATAL_FAILURE(write(nestedRows, c.nestedRecord));
        }
        module->apply(rows);

        DataSet again;
        module->load(again);
        ASSERT_EQ(again.recordCount(), 1) << "only the session's agency's row";
        ASSERT_NO_FATAL_FAILURE(expectRecord(again, c.record));
        if (c.nested) {
            DataSet nestedRows;
            nestedRows.setDataSetField(&again.fieldByName(QString::fromLatin1(c.nested)));
            ASSERT_EQ(nestedRows.recordCount(), 1);
            ASSERT_NO_FATAL_FAILURE(expectRecord(nestedRows, c.nestedRecord));
        }
        for (const RoundTripCase::Stored &s : c.stored) {
            SCOPED_TRACE(s.sql.toStdString());
            EXPECT_EQ(value(s.sql).toString(), s.expected.toString());
        }
    }

private:
    static void write(DataSet &rows, const RoundTripCase::Record &record)
    {
        const QString keyField = QString::fromLatin1(record.keyField);
        if (record.row == RoundTripCase::Row::Seeded) {
            ASSERT_TRUE(rows.locate(keyField, {record.key}));
            rows.edit();
        } else {
            rows.append();
            rows.fieldByName(keyField).setAsLargeInt(record.row == RoundTripCase::Row::KeyFromGenerator ? -1
                                                                                                        : record.key);
        }
        for (const FieldValue &v : record.values)
            DeclaredSamples::setSample(rows.fieldByName(QString::fromLatin1(v.field)), v.value);
        rows.post();
    }

    static void expectRecord(DataSet &rows, const RoundTripCase::Record &record)
    {
        ASSERT_TRUE(rows.locate(QString::fromLatin1(record.keyField), {record.key}));
        for (const FieldValue &v : record.values)
            DeclaredSamples::expectSample(rows.fieldByName(QString::fromLatin1(v.field)), v.value);
    }
};

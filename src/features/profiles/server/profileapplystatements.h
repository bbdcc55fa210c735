#pragma once

#include "features/profiles/server/tdmserverprofile.h"

/**
 * The prepared statements of a profile apply, one set per nested kind of
 * row, and the generic write of a row: its key, whether it exists, and its
 * insert or update.
 */
class ProfileApplyStatements final
{
public:
    explicit ProfileApplyStatements(TdmServerProfile &window) : m_w(window) {}

    /// Gives a new row of `table` the next key of the table's generator.
    void assignKey(DataSet &delta, const TableDecl &table);
    /// Insert, or update when a row with the inserted row's key is stored already.
    void insertOrUpdate(DataSet &delta, const TdmServerProfile::Statements &target, const QString &existsSql);
    void prepareStatements();
    bool rowExists(const QString &sql, const QStringList &paramNames, const QVariantList &values);
    /// The statement `name` for the text `sql`, values cleared: each text keeps its own, prepared once per module.
    ServerQuery &statementFor(const QString &name, const QString &sql);
    TdmServerProfile::Statements &statements(const QString &nestedField);
    void writeGeneric(DataSet &delta, UpdateKind updateKind, const TdmServerProfile::Statements &target);

private:
    TdmServerProfile &m_w;
};

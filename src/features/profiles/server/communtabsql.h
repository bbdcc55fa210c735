/*
 * Declares the builder that adds the communications filter to a generator supplied by the caller.
 * Its methods return false, having added nothing, when the filter is off.
 */
#pragma once

#include "features/profiles/model/communtabbuffer.h"
#include "features/query/sql/sqlgenerator.h"

/// The statements of the communications filter, made from its values.
class CommunTabSql
{
public:
    explicit CommunTabSql(const TCommunTabBuffer2 &tab) : m_tab(tab) {}

    bool BuildFromJoin1(TKSPlusSQLGenerator &g, bool forceComm, const QString &profPrefix,
                        const QString &commProfPassPrefix, const QString &commPrefix) const;
    bool BuildFromJoin3(TKSPlusSQLGenerator &g, bool forceComm, const QString &profPrefix,
                        const QString &commProfPassPrefix, const QString &commPrefix) const;
    bool BuildWhere3(TKSPlusSQLGenerator &g, const QString &commPrefix) const;

private:
    // Held by reference, so the buffer must outlive this object.
    const TCommunTabBuffer2 &m_tab;
};

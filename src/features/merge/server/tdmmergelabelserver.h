#pragma once

#include "features/merge/server/tdmmergeserver.h"

#include <QList>
#include <QString>

/**
 * The mailing-label addresses: one row per label for the profiles a merge
 * covers (TdmMergeServer: a manager's current results, its selected rows,
 * or one profile with some of its travelers), each with the address the
 * layout asks for, its primary agent's name and, as asked, its travelers
 * with their own addresses, the primary phone, fax and e-mail.
 *
 * AddrType "0" takes the secondary address (kind 4) in the months its
 * instance marks in the AddrMonth column ("JAN1" ... "DEC12"), else the
 * primary one, in one CASE per column; "1", "2", "3" and "5" take that kind
 * of address. With IncMarkPermitOnly only addresses and communications that
 * permit marketing are used. Only the kinds of profile the login may read
 * are listed, and one profile asked for by number needs its read right.
 *
 * The current results of a manager's SQL query are labelled by that query
 * itself, one label part per UNION part, so that every row it finds gets
 * its label, not only those the grid has fetched; other current results
 * and selections come as key lists, in the statement up to 1,499 keys and
 * through the cross reference above.
 */
class TdmMergeLabelServer : public TdmMergeServer
{
public:
    QString ClassName() const override { return QStringLiteral("TdmMergeLabelServer"); }

    const QString &AddrType() const { return m_addrType; }
    void SetAddrType(const QString &addrType) { m_addrType = addrType; }
    const QString &AddrMonth() const { return m_addrMonth; }
    void SetAddrMonth(const QString &month) { m_addrMonth = month; }

    /// Prepares the labels of the current or selected results; false when the merge has no profiles to label.
    bool PrepareGetCurrentView();
    /// Prepares the labels of one profile and, with travelers, of those listed (none or -1: all of them).
    void PrepareGetSelectedList(qint64 profNo, const QList<qint64> &passNoList);
    void PrepareGetSelected(qint64 profNo, qint64 passNo);

private:
    struct Shape;
    Shape shape(const TravelerSource &traveler);
    QStringList selectLines(const Shape &shape);
    QStringList conditions(const Shape &shape);
    bool byTravelerKeys(const Shape &shape);
    QString crossRefJoin(const Shape &shape);
    void finish(QStringList &sql, const Shape &shape, const MergeSqlText::MaskedQuery &masked = {});

    QString m_addrType = QStringLiteral("1");
    QString m_addrMonth;
};

// How other workstations reach the module.
inline const RemoteClassDeclaration TdmMergeLabelServerRemoteClass{{
    .serverModule = "TdmMergeLabelServer",
    .clientModule = "TdmMergeLabelClient",
    .clientBase = "TdmMergeClient",
    .sharedSet = "TdmBaseDSProvider"}};

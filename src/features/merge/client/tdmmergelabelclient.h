#pragma once

#include "features/merge/client/tdmmergeclient.h"

#include <QList>
#include <QString>

class TdmMergeLabelServer;

/**
 * The mailing-label addresses of a merge (TdmMergeLabelServer): the options
 * and the choice of profiles of TdmMergeClient, the address kind and month;
 * each Get... prepares the label query, runs it and answers its rows (the
 * main dataset, on its first row). In-process only, like its base.
 */
class TdmMergeLabelClient : public TdmMergeClient
{
public:
    using TdmMergeClient::TdmMergeClient;

    QString ClassName() const override { return QStringLiteral("TdmMergeLabelClient"); }
    static QString ServerModuleName() { return QStringLiteral("TdmMergeLabelServer"); }
    std::unique_ptr<TdmBaseDataSnap> CreateLocalAppServer() const override;

    /// "0" primary or the secondary address of the month, "1" primary, "2" bill-to, "3" ship-to, "5" alternate.
    QString AddrType() const;
    void SetAddrType(const QString &addrType);
    /// "JAN1" ... "DEC12", for address kind "0".
    QString AddrMonth() const;
    void SetAddrMonth(const QString &month);

    /// The labels of the current or selected results; no rows when the merge has no profiles.
    DataSet &GetCurrentView();
    /// The labels of one profile and, with travelers, of the travelers listed (none or -1: all of them).
    DataSet &GetSelectedList(qint64 profNo, const QList<qint64> &passNoList);
    DataSet &GetSelected(qint64 profNo, qint64 passNo);

private:
    TdmMergeLabelServer *labelServer() const;
    DataSet &opened();
};

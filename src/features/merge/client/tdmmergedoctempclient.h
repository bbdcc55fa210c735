#pragma once

#include "features/merge/client/tdmmergeclient.h"

class TdmMergeDocTempServer;

/// The client of the document-template merge query (TdmMergeDocTempServer), in-process only.
class TdmMergeDocTempClient : public TdmMergeClient
{
public:
    using TdmMergeClient::TdmMergeClient;

    QString ClassName() const override { return QStringLiteral("TdmMergeDocTempClient"); }
    static QString ServerModuleName() { return QStringLiteral("TdmMergeDocTempServer"); }
    std::unique_ptr<TdmBaseDataSnap> CreateLocalAppServer() const override;

    bool WithPrimAddr() const;
    void SetWithPrimAddr(bool value);
    bool WithBillAddr() const;
    void SetWithBillAddr(bool value);
    bool WithShipAddr() const;
    void SetWithShipAddr(bool value);

    /// Prepares and runs the query for the records chosen; the number of rows (0 off the in-process path).
    int PrepareDocTempQuery(bool isRequery, const QStringList &mergeToQuery = {});
    /// Prepares and opens the query of one profile and/or traveler (PassNo -2: no traveler).
    void PrepareDocTempQuerySingle(qint64 profNo, qint64 passNo);

private:
    TdmMergeDocTempServer *docTemp() const;
};

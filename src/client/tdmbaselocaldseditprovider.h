#pragma once

#include "client/tdmbaselocaldsprovider.h"

/**
 * Client base of a record editor over a provider module: loads one record
 * or a new row, keeps a second view of a record (the copy dataset) and
 * deletes records. New rows carry temporary keys from the process-wide
 * counter (GetNextTempRecNo) until the server gives them generator keys on
 * save.
 */
class TDMBaseLocalDSEditProvider : public TDMBaseLocalDSProvider
{
public:
    /// LoadRecord keys that do not name a record.
    static constexpr qint64 NewTempRecNo = -1;      ///< a new row with a temporary key
    static constexpr qint64 NewGeneratorRecNo = -2; ///< a new row with a generator key fetched first

    explicit TDMBaseLocalDSEditProvider(TDMAppServerClient *ParamDMAppServerClient);
    ~TDMBaseLocalDSEditProvider() override;

    /**
     * Loads the record `RecNo` (>= 0; `ParamName` names the key parameter,
     * "logView" asks the server to log the view) into the main dataset and
     * answers it. NewTempRecNo or NewGeneratorRecNo open the main dataset
     * without rows, insert one left in insert state and answer its key; the
     * caller writes the key into the key column. Any other negative key
     * raises before anything changes.
     */
    qint64 LoadRecord(qint64 RecNo, const QString &ParamName = QStringLiteral("RecNo"), bool LogView = false);
    /// The next temporary key.
    qint64 GetRecNoIndex() const;

    /// A second view of one record, apart from the main dataset.
    DataSet &CopyDataset() { return fCopyCDS; }
    /// Reads the record `RecNo` into the copy dataset (in process, through the provider connection or on the JSON path).
    void CopyRecord(qint64 RecNo, const QString &ParamName = QStringLiteral("RecNo"));
    /// Deletes one record on the server; empty text on success. Not repeated after a lost connection.
    QString DeleteRecord(qint64 RecNo);

    void Disconnect() override;

private:
    DataSet fCopyCDS;
};

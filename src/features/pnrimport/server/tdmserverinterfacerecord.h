#pragma once

#include "server/tdmserverbaseupdatedataset.h"

#include <QByteArray>
#include <QString>

/**
 * The server module of the interface records (Interface_Text) and their
 * processing messages (nested "InterfaceMsg", Interface_Msg): the raw texts
 * the GDS interfaces deliver, keyed by record locator.
 *
 * A request reads by "RecNo", else by "RecLoc" (as given, every IF_Type), else
 * the IF_Type 0 records of the "StartDate"/"EndDate" window of Time_Stamp;
 * always only the session's agency. "DecryptRecord" fills Text with the plain
 * text (for a user who may view full card numbers and run card reports).
 *
 * The text is stored as the one entry "Text2" of a zip archive of its UTF-8
 * bytes, enciphered with the agency key into Text_Encrypt; Text of an
 * inserted row is stored that way. Message rows are only ever inserted; they
 * go with their record.
 *
 * "LockRecord" with a "RecNo" claims the record for this module first: a
 * committed claim, refused while another module holds it (a claim older than
 * ClaimLifetimeSecs is taken over), so no transaction stays open between
 * requests. When the claim is refused the result stays empty. The claim is
 * given up when the next apply begins, by ReleaseClaim, or when the module
 * goes.
 */
class TdmServerInterfaceRecord : public TdmServerBaseUpdateDataset
{
public:
    /// After this long a claim no longer keeps others out (the workstation holding it is taken to be gone).
    static constexpr int ClaimLifetimeSecs = 2 * 60 * 60;

    TdmServerInterfaceRecord();
    ~TdmServerInterfaceRecord() override;

    /// Deletes the agency's pending records (IF_Type 1) in a transaction of their own; a failure is raised.
    void Delete_Pending();
    /// Whether the agency has a pending record.
    bool Check_Pending();

    /// The record this module holds claimed, 0 when none.
    qint64 ClaimedRecNo() const { return m_claimedRecNo; }
    /// Gives up the claim this module holds, if any.
    void ReleaseClaim();

    /// The stored form of a text before it is enciphered: a zip archive with the one entry "Text2".
    static QByteArray ZipText(const QString &text);
    /// The text of that form; raises when the bytes are no such archive.
    static QString UnzipText(const QByteArray &zipped);

    void AddParamDefs(TVelorParamDefs &paramDefs, bool noChildDefs) override;
    void CreateVelorFieldDefs(TVelorFieldDefs &fieldDefs) override;
    void ExecuteMainQuery() override;
    void BeginApplyUpdates() override;

private:
    bool requestFlag(const QString &name);
    /// Claims `recNo` for this module; false when another module holds it or no such record is the agency's.
    bool claimRecord(qint64 recNo);
    void decryptTexts(bool singleRecord);
    void encipherInsertedText(DataSet &delta);

    ServerQuery &m_claimQuery;
    ServerQuery &m_releaseQuery;
    ServerQuery &m_deletePendingQuery;
    ServerQuery &m_checkPendingQuery;
    QString m_claimOwner;
    qint64 m_claimedRecNo = 0;
};

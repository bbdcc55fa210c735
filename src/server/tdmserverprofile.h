#pragma once

#include "server/tdmbasedsupdateprovider.h"

#include <QString>
#include <QStringList>

#include <vector>

class FieldDefs;

/**
 * One client profile as a single record: the PROFILE row with its sixteen
 * nested datasets (cards, communications, addresses with their address
 * types, special dates, marketing values, travel categories, client agents,
 * attachments, agent rates, travelers with their own cards, communications,
 * preferred vendors and PNR entries, ticked marketing codes, user-defined
 * values, document remarks, supplier-connection codes, linked service
 * providers and PNR entries).
 *
 * A load ("RecNo", optional "NoCCData" and "logView") runs a fixed number of
 * statements whatever the size of the profile. Card numbers leave the server
 * only masked (NumberDecrypt holds the masked number, NumberEncrypt is never
 * sent), and the web password is never sent.
 *
 * An apply writes the whole record in one transaction with the rules of each
 * nested dataset: generator keys for temporary ones, shared travelers linked
 * and unlinked, one primary traveler and one primary communication per owner
 * and type, marketing codes unticked rather than deleted, card numbers stored
 * masked beside their enciphered twin. It needs the user's write right on the
 * profile's type ("No permission to insert/update profiles."). Any failing
 * row rolls the whole save back.
 */
class TdmServerProfile : public TdmBaseDSUpdateProvider
{
public:
    TdmServerProfile();
    ~TdmServerProfile() override;

    QString GetGeneratorName() const override;
    QString GetTableName() const override;
    QString GetPrimaryKeyFields() const override;

    /// Adds the fifteen address columns (AddressNo … SyncModDateTime) to `fieldDefs`.
    static void PrepAddressCDS(FieldDefs &fieldDefs);

protected:
    void AfterCreateHook() override;
    void CreateFieldDefs(FieldDefs &fieldDefs) override;
    void CreateParams(Params &params) override;
    void GetData(DataSet &dataSet, DataSet *sourceDataSet) override;
    void BeforeUpdateRecordHook(DataSet &sourceDS, DataSet &deltaDS, bool &applied, UpdateKind updateKind) override;
    void BeforeApplyUpdates() override;

private:
    /// One level of a statement whose rows are spread over the record's nested datasets.
    struct LoadLevel
    {
        QString nestedField;   ///< empty for the profile row itself
        QString keyFields;     ///< finds (or adds) the level's row; empty appends every row
        QString prefix;        ///< the alias prefix of the level's columns
        QString excludeFields; ///< fields the statement does not read
        bool findOnly = false; ///< rows whose parent is not there are passed over
    };
    void loadLevels(DataSet &packet, const QString &sql, const std::vector<LoadLevel> &levels);
    void loadProfileDetail(DataSet &packet, const QString &nestedField, const QString &table,
                           const QString &linkColumn, const QString &computed, const QString &condition,
                           const QString &leftOut);
    void loadTravelerDetail(DataSet &packet, const QString &nestedField, const QString &from,
                            const QString &alias, const QString &computed, const QString &leftOut);
    void maskCardNumbers(DataSet &cards, bool withNumbers);

    // --- applying (tdmserverprofileapply.cpp) ------------------------------------------------
    struct TableStatements
    {
        ServerQuery *insert = nullptr;
        ServerQuery *update = nullptr;
        ServerQuery *remove = nullptr;
        QString table;
        QString keyFields;
    };
    void prepareStatements();
    TableStatements &statements(const QString &nestedField);
    void checkWriteRight(DataSet &delta);
    void applyProfileRow(DataSet &delta, UpdateKind updateKind);
    void updateProfileRow(DataSet &delta);
    void applyTravelerRow(DataSet &delta, UpdateKind updateKind);
    void writeTravelerAddress(DataSet &delta);
    void unlinkTraveler(DataSet &delta);
    void applyCardRow(DataSet &delta, UpdateKind updateKind, bool ofTraveler);
    void applyCommRow(DataSet &delta, UpdateKind updateKind, bool ofTraveler);
    void applyAddressInstanceRow(DataSet &delta, UpdateKind updateKind);
    void applyProfileMarketingRow(DataSet &delta, UpdateKind updateKind);
    void applyPrefVendorRow(DataSet &delta, UpdateKind updateKind);
    void applyAttachmentRow(DataSet &delta, UpdateKind updateKind);
    bool CheckMarketingCode(qint64 codeNo, qint64 profileNo);
    bool UncheckMarketingCode(qint64 codeNo, qint64 profileNo);
    /// Insert, or update when a row with the inserted row's key is stored already.
    void insertOrUpdate(DataSet &delta, const TableStatements &target, const QString &existsSql);
    void writeGeneric(DataSet &delta, UpdateKind updateKind, const TableStatements &target);
    bool rowExists(const QString &sql, const QStringList &paramNames, const QVariantList &values);
    void assignKey(DataSet &delta, const QString &keyField, const QString &generator);

    std::vector<std::pair<QString, TableStatements>> m_tables;
    ServerQuery &m_insertPassenger;
    ServerQuery &m_updatePassenger;
    ServerQuery &m_deletePassenger;
    ServerQuery &m_insertProfilePassenger;
    ServerQuery &m_updateProfilePassenger;
    ServerQuery &m_deleteProfilePassenger;
    ServerQuery &m_deleteAddrInstance2;
    ServerQuery &m_deleteAddrInstanceOfType;
    ServerQuery &m_updatePassCommIsPrimaryToN;
    ServerQuery &m_updateProfCommIsPrimaryToN;
    ServerQuery &m_updateProfPassIsPrimaryToN;
    ServerQuery &m_insertProfileMarketing;
    ServerQuery &m_updateProfileMarketing;
    ServerQuery &m_insertProfProvLink;
    ServerQuery &m_deleteProfProvLink;
    ServerQuery &m_insertAttachmentProfile;
    ServerQuery &m_deleteAttachmentProfile;
    ServerQuery &m_updateGuardedColumn;
    ServerQuery &m_readQuery;
    bool m_rightChecked = false;
};

#pragma once

#include "server/settingsproviderserver.h"
#include "remote/remotemethodcatalogue.h"

#include <QString>

#include <utility>
#include <vector>

/// One preset marketing category to install: its name and its codes with their merge IDs (empty: none).
struct MarketingPresetCategory
{
    QString name;
    std::vector<std::pair<QString, QString>> codes;
};

/**
 * The partner home page of an edition (PRIVLABELSETTINGS, request parameter
 * PRIVATELABEL_LINKNO, the stored edition number) and the edition's actions
 * on the agency's data. The settings rows come with the database: an apply
 * only edits them and refuses an inserted or deleted row.
 *
 * The profile checks and the clearing of segmentation links see only the
 * session's agency. InstallMarketingPresets replaces the marketing lists in
 * one transaction: the agency's profile selections of the old codes, the
 * old codes and categories go, the new ones are written; a failure leaves
 * everything as it was.
 */
class TdmPrivateLabelServer : public SettingsProviderServer
{
public:
    TdmPrivateLabelServer();
    ~TdmPrivateLabelServer() override;

    QString ClassName() const override { return QStringLiteral("TdmPrivateLabelServer"); }

    /// True when a profile of the agency has a segmentation link to an edition other than `PrivNo`.
    bool CheckProfSegCodeExistThatNotPrivNo(qint64 PrivNo);
    /// True when a profile of the agency has a checked marketing code.
    bool CheckAnyProfMarkExist();
    /// Clears both segmentation links of every profile of the agency.
    void ClearProfileSegmentationLinks();
    /**
     * Replaces every marketing category and code by `categories` (names cut
     * to the column's 20 characters, codes whole, empty merge IDs stored
     * null; keys from the tables' generators, in list order) and removes the
     * agency's profile selections of the old codes, all in one transaction.
     * Raises "Unable to empty table.  Reason: ...", or "Error Saving
     * MARKETINGCATEGORY changes.  Reason: ..." / "... MARKETINGCODES ..."
     * after rolling everything back.
     */
    void InstallMarketingPresets(const std::vector<MarketingPresetCategory> &categories);

protected:
    void CreateQueryParams(Params &params) override;
    void AfterCreateHook() override;
    void BeforeUpdateRecordHook(DataSet &sourceDS, DataSet &deltaDS, bool &applied, UpdateKind updateKind) override;

private:
    bool anyRow(ServerQuery &query);
    void runWrite(ServerQuery &query);
    void emptyMarketingTables();
    void insertPresets(const std::vector<MarketingPresetCategory> &categories);

    ServerQuery &m_otherSegLink1;
    ServerQuery &m_otherSegLink2;
    ServerQuery &m_checkedMarks;
    ServerQuery &m_clearProfileSeg;
    ServerQuery &m_deleteProfileMarks;
    ServerQuery &m_deleteCodes;
    ServerQuery &m_deleteCategories;
    ServerQuery &m_insertCategory;
    ServerQuery &m_insertCode;
};

// How other workstations reach the module.
inline const RemoteClassDeclaration TdmPrivateLabelServerRemoteClass{{
    .serverModule = "TdmPrivateLabelServer",
    .clientModule = "TdmPrivateLabelClient",
    .clientBase = "TDMBaseLocalDSProvider",
    .sharedSet = "TdmBaseDSUpdateProvider"}};

#pragma once

#include "util/envcolor.h"

#include <QDateTime>
#include <QString>

class EnvironmentKeys;

/// Options of the merge-to-e-mail dialog; see UserOptions::ReadMergeEmailParams.
class TMereEmailParams
{
public:
    int LookForMode = 1;
    bool UseMarketingPerm = true;
    bool PrimaryOnly = true;
    bool UseBCC = false;
    int SortBy = 4;
};

/// The detailed profile-list report options.
struct ReportsProfileListsDetailedSettings
{
    bool PrintGeneralInfo = true;
    bool PrintPassengerInfo = true;
    bool PrintPNR = true;
    bool PrintMarketing = true;
    bool PrintProfileRemarks = true;
    bool PrintCards = true;
    bool PrintActivites = true;
    bool PrintResCards = true;
    bool PrintTravelHistory = true;
    bool PrintMoreFields = true;
    bool PrintGroups = true;
};

/// The duplicate check's automatic merge options.
struct ProfileDupeCheckerSettings
{
    bool MergeAddresses = false;
    bool MergeCommunications = false;
    bool MergeTidewireProviders = false;
    bool MergeSpecialDates = false;
    bool MergeRemarks = false;
    bool MergePassengers = false;
    bool MergeCards = false;
    bool MergePNREntries = false;
    bool MergeGroups = false;
    bool MergeAttachments = false;
    int AfterMerge = 0;
};

/// The last dashboard report shown.
struct LastDashReportSettings
{
    QString RepPath;
    QString DBPath;
    QString RepName;
    QString BranchNo;
    QDateTime RepDate;
    qint64 AgentNo = 0;
    int DashRepNo = -1;
};

/**
 * The options one login keeps on this workstation, each group read or
 * written at once below the login's key: dialogs' choices, report options,
 * the last dashboard report, toolbar fonts and list views.
 */
class UserOptions
{
public:
    explicit UserOptions(const EnvironmentKeys &keys);

    QString ReadRegistryCRS() const;
    void WriteRegistryCRS(const QString &crsName);
    int ReadRegistryInvInvPullDef() const;
    void WriteRegistryInvInvPullDef(int value);
    /// Above how many records a letter merge asks before it runs (500 unless set; 0 never asks).
    int ReadDocumentMergeConfirmCount() const;
    /// The 8-bit code page of the profile file export's files; "Windows-1252" unless set.
    QString ReadExportCodePage() const;

    void ReadMergeEmailParams(TMereEmailParams &params) const;
    void WriteMergeEmailParams(const TMereEmailParams &params);
    void ReadReportsProfileListsDetailedSettings(ReportsProfileListsDetailedSettings &settings) const;
    void WriteReportsProfileListsDetailedSettings(const ReportsProfileListsDetailedSettings &settings);
    void ReadProfileDupeCheckerSettings(ProfileDupeCheckerSettings &settings) const;
    void WriteProfileDupeCheckerSettings(const ProfileDupeCheckerSettings &settings);
    void GetLastDashReportSettings(LastDashReportSettings &settings) const;
    void WriteLastDashReportSettings(const LastDashReportSettings &settings);

    /// The getters return false when nothing usable is stored.
    bool GetToolbarFontName(const QString &toolbarName, QString &fontName) const;
    void SetToolbarFontName(const QString &toolbarName, const QString &fontName);
    bool GetToolbarFontSize(const QString &toolbarName, double &fontSize) const;
    void SetToolbarFontSize(const QString &toolbarName, double fontSize);
    bool GetToolbarFontColor(const QString &toolbarName, EnvColor &fontColor) const;
    /// `fontColor` in the red + green × 256 + blue × 65536 form (a named
    /// colour is resolved by the caller first).
    void SetToolbarFontColor(const QString &toolbarName, EnvColor fontColor);

    bool GetViewActiveGroupsOnly() const;
    void SetViewActiveGroupsOnly(bool value);
    bool GetProfQuickViewStretched(const QString &quickViewName) const;
    void SetProfQuickViewStretched(const QString &quickViewName, bool expanded);

private:
    QString toolbarKey(const QString &toolbarName) const;
    QString groupsKey() const;

    const EnvironmentKeys &m_keys;
};

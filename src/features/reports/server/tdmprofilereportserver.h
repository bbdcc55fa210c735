#pragma once

#include "features/reports/server/tdmreportserver.h"
#include "remote/remotemethodcatalogue.h"

#include <map>
#include <memory>

/**
 * The statements of the profile reports: the one-, two- and three-line
 * lists, the detail report and survey with the detail rows of each printed
 * profile, the statistics and counters, and the travel history. Statements
 * over the chosen profiles go through AddRecordSelection; a per-profile
 * statement binds its number (:PROFNO, :PASSNO, :RESNO) and the session's
 * agency on its agency-owned tables. Card rows carry the stored mask
 * (CCNUMBER), never the enciphered number: CardNumberLongMask deciphers a
 * credit card here and answers only its masked form.
 */
class TdmProfileReportServer : public TdmReportServer
{
public:
    TdmProfileReportServer();
    ~TdmProfileReportServer() override;

    QString ClassName() const override { return QStringLiteral("TdmProfileReportServer"); }

    // Lists, in MainQuery.
    void Prepare1LineListQuery();
    void Prepare2LineListQuery();
    void Prepare3LineListQuery();

    // The detail report and the survey.
    void PrepareProfDetailQuery();
    void PreparePassengerInfo(qint64 ProfNo);
    void PreparePasPrefVendor(qint64 PassNo);
    void PreparePNREntries(qint64 ProfNo);
    void PrepareProfileMailers(qint64 ProfNo, int MaxCount);
    void PrepareProfileNotes(qint64 ProfNo, int MaxCount);
    void PrepareProfileReminders(qint64 ProfNo, int MaxCount);
    void PrepareProfileCards(qint64 ProfNo);
    void PrepareProfileGroups(qint64 ProfNo);
    void PrepareProfileMarketing(qint64 ProfNo);
    void PrepareProfileMoreFields(qint64 ProfNo);
    void PrepareProfileRescards(qint64 ProfNo, int MaxCount);
    /// The res card's destinations, descending, joined by ",".
    QString GetRescardDestination(qint64 ResNo);
    void PrepareCommunication(qint64 ProfNo, int MaxCount);
    void PrepareSpecialDates(qint64 ProfNo, int MaxCount);
    void GetOtherCommunication(qint64 ProfNo);
    void GetSpecialDate(qint64 ProfNo);
    void GetPassenger(qint64 ProfNo);
    /// `CatList`: category numbers separated by ","; anything else is refused.
    void PrepareMarketing(qint64 ProfNo, const QString &CatList);
    /// The traveler's primary phone (else the one with the lowest number) and its description.
    void GetPassengerComm(qint64 PassNo, QString &Comm, QString &Desc);

    /**
     * With `keep`, every detail preparation and look-up above fills a
     * statement of its own that the module keeps: a report over many
     * profiles prepares each once and then only binds the next profile's
     * number. Without (the default) they fill DetailQuery1 and DetailQuery2.
     */
    void SetKeepDetailStatements(bool keep) { m_keepDetailStatements = keep; }
    /// The statement the last detail preparation or look-up filled.
    ServerQuery &LastPrepared() { return m_lastPrepared ? *m_lastPrepared : DetailQuery1(); }
    /**
     * The card CCNO of the session's agency deciphered with the agency key
     * and answered as "<type> XXXXXXXXXXXX1234" (MaskWithTypeLong); empty
     * when it holds no number, "(unreadable)" when its enciphered number
     * cannot be read. The plain number goes no further than this call.
     */
    QString CardNumberLongMask(qint64 ccNo);

    // Statistics.
    void PrepareRefferedByQuery();
    void PrepareRefferedByQueryNull();
    void PrepareProfGeoZipCode();
    void PrepareProfGeoCities();
    void PrepareProfGeoState();
    void PrepareBirthdayStats();
    void PrepareSpecialDayStat();
    void PrepareMarketingStats();
    void PrepareUserStat();
    /// The agency's logins (but SYNCUSER) and every profile type code.
    void GetUsersAndProfileTypes(QStringList &UserList, QStringList &ProfileTypes);

    // Counters of distinct chosen profiles.
    int GetQueryResults();
    int GetProfMaketingCount();
    int GetPrimaryPhone();
    int GetPrimaryFax();
    int GetPrimaryEMail();
    int GetInterfaceID();
    int GetSalutation();
    int GetPrimaryAgent();
    int GetReferredBy();
    /// `FieldName`: ADDRESS1, ADDRESS2, CITY, STATE or ZIP; any other is refused.
    int GetPrimAddress(const QString &FieldName);

    // Travel history.
    /// False, with no statement, for a profile type other than I, C, V and A.
    bool PrepareProfileTravelHistory(qint64 ProfNo, const QString &ProfileType, int MaxCount);
    void PrepareTravelHistoryDetQuery();
    void PrepareTravelHistorySumQuery();

protected:
    QString GetKeyFieldName() const override { return QStringLiteral("P.PROFILENO"); }
    void AddCrossRefCondition(QStringList &sql) override;
    QString GetAgencyCondition() const override { return QStringLiteral("P.AGENCY_LINKNO = :AGENCY_LINKNO"); }

private:
    void prepareList(int lines);
    void prepareActivities(qint64 ProfNo, int MaxCount, int type, const QStringList &columns, bool qualified);
    void addVisibility(QStringList &joins, QStringList &conditions);
    void prepareGeo(const QString &column, const QString &countName);
    /// Counts the distinct chosen profiles `joins` and `condition` keep.
    int countProfiles(const QStringList &joins, const QString &condition);
    int countPrimaryComm(int type, const QString &own, const QString &traveler);
    void setNumber(ServerQuery &query, const QString &name, qint64 value);
    /// `shared`, or with kept statements the one kept under `name`; either becomes LastPrepared().
    ServerQuery &detailStatement(const QString &name, ServerQuery &shared);

    bool m_keepDetailStatements = false;
    std::map<QString, std::unique_ptr<ServerQuery>> m_keptStatements;
    ServerQuery *m_lastPrepared = nullptr;
};

// The module works in-process only; its clients refuse to prepare on another workstation's connection.
inline const RemoteClassDeclaration TdmProfileReportServerRemoteClass{{
    .serverModule = "TdmProfileReportServer",
    .clientModule = "TdmProfileReportClient",
    .clientBase = "TDMBaseLocalDSProvider",
    .sharedSet = "TdmBaseDSUpdateProvider"}};

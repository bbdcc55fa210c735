#pragma once

#include "features/reports/server/tdmreportserver.h"
#include "remote/remotemethodcatalogue.h"

#include <QList>

class Field;
class TColItem;

/// The chosen columns of an export, in file order.
using ExportColumns = QList<const TColItem *>;

/// What the general export's statement holds beside the chosen columns.
struct ProfGenExport
{
    /// The seasonal secondary address is read (its columns follow from SecAddrInd).
    bool SecAddr = false;
    /// A primary phone, fax, e-mail or web site column was chosen (with its hidden fallback columns).
    bool Phone = false;
    bool Fax = false;
    bool Email = false;
    bool Web = false;
    /// The position of the first seasonal address column (A_SECAUX.ADDRESS1), else -1.
    int SecAddrInd = -1;
};

/**
 * The statements of the profile file export, one per export kind, in
 * MainQuery: the general export (a profile per row), the traveler export (a
 * traveler of a chosen profile per row), the cards export (each card of a
 * chosen profile and of its travelers) and the marketing export (each
 * checked code of a chosen profile). The chosen columns are catalogue
 * columns, written under the aliases their tables are joined with; result
 * columns named NOHIDDEN... are the export's own. Every statement keeps the
 * profiles (or travelers) written to PROFILECROSSREF under ReportID, bound
 * as :REPORTID, and the session's agency, bound as :AGENCY_LINKNO.
 */
class TdmFileExportServer : public TdmReportServer
{
public:
    TdmFileExportServer();
    ~TdmFileExportServer() override;

    QString ClassName() const override { return QStringLiteral("TdmFileExportServer"); }

    /// The covered rows carry traveler numbers.
    bool PassNoExists() const { return m_passNoExists; }
    void SetPassNoExists(bool exists) { m_passNoExists = exists; }
    /// The month whose seasonal addresses the general export reads (1 to 12); 0, the default: the current month.
    void SetSeasonMonth(int month) { m_seasonMonth = month; }

    /**
     * `AddrType` chooses the address of the ADDRESS columns: 0 primary, or
     * the secondary address flagged for the month; 1 primary, 2 bill to, 3
     * ship to, 4 secondary, 5 alternate. Ordered by name, or with `NoSort`
     * by profile number. `IncCleanAddrOnly` adds the address's ADDRESS1,
     * CITY, STATE and ZIP hidden (NOHIDDEN_ADDRESS1 ...) for the clean-address
     * filter, whether or not they were chosen.
     */
    ProfGenExport PrepareProfGenExpQuery(bool NoSort, const ExportColumns &L, int AddrType,
                                         bool IncCleanAddrOnly = false);
    /**
     * Every traveler of the chosen profiles, or with a manager query that
     * lists travelers, only the chosen travelers. `IncPermitMarketOnly` and
     * `IncCleanAddrOnly` add the traveler's address columns their filters read.
     */
    void PrepareProfPassExpQuery(const ExportColumns &L, bool NoSort, bool IncPermitMarketOnly, bool IncCleanAddrOnly);
    /// The profiles' own cards and their travelers' cards, with the enciphered number and the card type hidden.
    void PrepareProfCardExpQuery(const ExportColumns &L);
    /// A row per chosen profile and checked marketing code, by category and code order.
    void PrepareProfMarketingExpQuery(const ExportColumns &L);

    /**
     * The text a cards export writes for the enciphered number `encrypted`: a
     * credit card in the long typed mask; a program or loyalty card in full
     * for a user with the right to view card numbers, else masked.
     */
    QString ExportCardNumber(const Field &encrypted, bool creditCard);
    /**
     * The change-log row of a finished export: the session's login and the
     * server's time, the kind, the number of records written and the file.
     */
    void LogExport(const QString &kindCaption, int written, const QString &fileName);

    /**
     * The WHERE lines that keep the covered profiles, or with `TravelerLevel`
     * and PassNoExists the covered travelers, of the session's agency.
     */
    QStringList BuildReportKeyCondition(bool TravelerLevel);
    /// The manager query lists travelers: a line from its first FROM on names the whole word PASSENGER.
    bool CurrentQueryIsTravelerLevel() const;

protected:
    QString GetKeyFieldName() const override { return QStringLiteral("P.PROFILENO"); }
    void AddCrossRefCondition(QStringList &sql) override;
    QString GetAgencyCondition() const override { return QStringLiteral("P.AGENCY_LINKNO = :AGENCY_LINKNO"); }

private:
    QString seasonMonthColumn() const;
    /// An export reads profiles: the session must be allowed to view them.
    void requireExportRight();

    bool m_passNoExists = false;
    bool m_travelerKeys = false;
    int m_seasonMonth = 0;
};

// The export runs in process only; other workstations reach the module by name.
inline const RemoteClassDeclaration TdmFileExportServerRemoteClass{{
    .serverModule = "TdmFileExportServer",
    .clientModule = "TdmFileExportClient",
    .clientBase = "TDMBaseLocalDSProvider",
    .sharedSet = "TdmBaseDSUpdateProvider"}};

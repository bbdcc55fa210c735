#pragma once

#include <QDateTime>
#include <QHash>
#include <QString>

/// An agent's contact texts as printed documents show them.
struct ReportAgentRec
{
    qint64 AgentNo = 0;
    QString AgentName;
    QString AgentAddress;
    QString AgentCity; ///< the "City, State Zip" line
    QString AgentPhone;
    QString AgentFax;
    QString AgentEmail;
    QString AgentWeb;
};

/// The number, date and group of the printed invoice or receipt.
struct ReportInvoiceRec
{
    QDateTime IssueDate;
    QString InvoiceNumber;
    QString InvGroup;
    QString Misc1; ///< the agency's tax registration number
};

/// One profile row as texts by column name (the profile look-up's columns).
using ProfileCaptionRow = QHash<QString, QString>;

/**
 * The values of the «caption» fields of page headers and footers. Each routine
 * answers only its own captions: it sets `value` and returns true for one of
 * them and leaves `value` alone otherwise, so a document asks them in turn.
 * Captions are compared exactly.
 */
namespace ReportCaptions {

/// "Page No.", "Date/Time", "Agent" and "Report Title".
bool HeaderCaptionValue(int pageNo, const QString &reportTitle, const QString &agentName, const QString &caption,
                        QString &value);
/// "Branch VAT No" and "Client VAT No".
bool VATCaptionValue(const QString &caption, const QString &clientVAT, const QString &branchVAT, QString &value);
/**
 * The client's fields from `profile` (name, numbers, primary, bill-to and
 * ship-to address parts, primary communications), the invoice's number, date
 * and group, the invoice agent's fields, then the agent captions.
 */
bool InvoiceCaptionValue(const ProfileCaptionRow &profile, const QString &caption, const ReportInvoiceRec &invoice,
                         const ReportAgentRec &invoiceAgent, const ReportAgentRec &loginAgent,
                         const ReportAgentRec &rescardAgent, QString &value);
/// The login agent's ("Login Agent ...", "User Login Agent Name") and the res card agent's fields.
bool AgentCaptionValue(const ReportAgentRec &rescardAgent, const ReportAgentRec &loginAgent, const QString &caption,
                       QString &value);
/// "Agency ABN", "Rescard Bill To", "Rescard Ship To" and "User Login Name" of a receipt.
bool ReceiptCaptionValue(const QString &agencyABN, const QString &billTo, const QString &shipTo,
                         const QString &userLoginName, const QString &caption, QString &value);

/// Date and time as the "Date/Time" field prints them: the short date, a blank and the long time.
QString DateTimeText(const QDateTime &moment);
/// The date, and the time only when it is not midnight.
QString DateAndTimeIfSet(const QDateTime &moment);

} // namespace ReportCaptions

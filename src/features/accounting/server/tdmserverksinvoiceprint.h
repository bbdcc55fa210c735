#pragma once

#include "server/tdmbasedsprovider.h"
#include "remote/remotemethodcatalogue.h"

#include <QString>

/**
 * Everything the invoice and trip-proposal documents print about one res card, in one request:
 * one main row per res card with the client, the creating and the logged-in agent (with his
 * logo), the agency's currency settings, the branch's proposal remarks, and nested below it the
 * reservations with their providers, segments, travelers, itemized amounts, more fields and
 * bookings (with their invoice, agents and the printed invoice's client payments).
 *
 * Request parameters: ResCardNo, BranchHeaderFooter (accepted, read by no statement),
 * LoginAgentProfileNo and InvoiceNo (null for a proposal). Every statement is limited to the
 * session's agency; a res card of another agency yields an empty packet. A login without
 * the read right on res cards (or, with an InvoiceNo, on invoices) is refused, as the res
 * card's own load refuses it.
 */
class TdmServerKSInvoicePrint : public TdmBaseDSProvider
{
public:
    /// The contact data of an invoice agent.
    struct AgentInfo
    {
        QString name;
        QString address; ///< address lines 1 and 2 and the suite, joined by single blanks
        QString city;    ///< city, state and zip, joined by single blanks
        QString phone;
        QString fax;
        QString email;
        QString web;
    };

    TdmServerKSInvoicePrint();

    QString ClassName() const override;
    QString GetServerModuleName() const { return QStringLiteral("TdmServerKSInvoicePrint"); }

    /// The agent profile `agentNo` of the session's agency; an unknown one gives empty texts
    /// (the address and the city then hold two blanks). A profile the login may not read is refused.
    AgentInfo GetInvoiceAgentInfo(qint64 agentNo);

protected:
    void CreateFieldDefs(FieldDefs &fieldDefs) override;
    void CreateParams(Params &params) override;
    void GetData(DataSet &dataSet, DataSet *sourceDataSet) override;

private:
    struct Level
    {
        QString nestedField;
        QString keyField;
    };
    /**
     * Runs `sql` and hangs each answered row under the main row of its RESCARDNO: down through
     * `levels` (each found by its key, or appended from the row when `addLevels`; a row whose
     * level is missing or has no key goes no further), then appended to the nested dataset
     * `lastNested` unless every copied value is null.
     */
    void fillSteps(DataSet &main, const QString &sql, const std::vector<Level> &levels, const QString &lastNested,
                   bool addLevels);
    QString commSelect(const QString &alias, const char *column) const;
    QString communications(const QString &alias, const QString &prefix);
    void logReprint();
};

// How other workstations reach the module.
inline const RemoteClassDeclaration TdmServerKSInvoicePrintRemoteClass{{
    .serverModule = "TdmServerKSInvoicePrint",
    .clientModule = "TDMLocalKSInvoicePrint",
    .clientBase = "TDMBaseLocalDSProvider",
    .sharedSet = "TdmBaseDSProvider"}};

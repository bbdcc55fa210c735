#pragma once

#include "features/accounting/server/tdmserverksinvoiceprint.h"
#include "remote/remotemethod.h"

/**
 * The served method of the invoice print data module besides its provider:
 * the contact data of an invoice agent (a 64-bit profile key in, seven texts out), limited
 * to the session's agency on every path.
 */
namespace PrintMethods {

namespace Wire {

inline void getInvoiceAgentInfo(TdmServerKSInvoicePrint &module, qint64 agentNo, QString &agentName,
                                QString &agentAddress, QString &agentCity, QString &agentPhone, QString &agentFax,
                                QString &agentEmail, QString &agentWeb)
{
    const TdmServerKSInvoicePrint::AgentInfo info = module.GetInvoiceAgentInfo(agentNo);
    agentName = info.name;
    agentAddress = info.address;
    agentCity = info.city;
    agentPhone = info.phone;
    agentFax = info.fax;
    agentEmail = info.email;
    agentWeb = info.web;
}

} // namespace Wire

inline constexpr const char *Class = "TdmServerKSInvoicePrint";
using M = TdmServerKSInvoicePrint;

inline constexpr RemoteMethod<M, void(qint64, QString &, QString &, QString &, QString &, QString &, QString &, QString &),
                              &Wire::getInvoiceAgentInfo>
    GetInvoiceAgentInfo{.className = Class,
                        .name = "GetInvoiceAgentInfo",
                        .args = {"AgentNo", "AgentName", "AgentAddress", "AgentCity", "AgentPhone", "AgentFax",
                                 "AgentEmail", "AgentWeb"}};

inline constexpr RemoteMethodSet All{GetInvoiceAgentInfo};
inline const RemoteMethodDeclarations Declared{All};

// What the print data module fills, with no form on the channel.
inline const RemoteSignatureDeclarations Signatures{
    {.owner = Class, .name = "CreateFieldDefs", .params = "FieldDefs: TFieldDefs"},
    {.owner = Class, .name = "CreateParams", .params = "Params: TParams"},
    {.owner = Class, .name = "GetData", .params = "DataSet: TCustomClientDataSet; SourceQuery: TDataSet"},
};

} // namespace PrintMethods

#pragma once

#include "data/tabledeclaration.h"

#include <span>

/// The tables of the PNR import, each declared once.
namespace PnrImportTables {

/// A raw interface text: zipped and enciphered in Text_Encrypt. IF_Type 1 marks a record waiting to be
/// processed; LockOwner and LockTime the claim of the workstation processing it.
inline constexpr ColumnDecl InterfaceTextColumns[] = {
    Col::key("RecNo").generatedBy("IFTextNo_Generator").addedIn(28),
    Col::bigNumber("InvoiceNo").addedIn(28),
    Col::text("RecLoc", 6).addedIn(28),
    Col::bigNumber("IndexNo").addedIn(28),
    Col::bigNumber("ARCNo").addedIn(28),
    Col::number("InvoiceType").addedIn(28),
    Col::number("CRS").addedIn(28),
    Col::blob("Text_Encrypt").addedIn(28),
    Col::number("IF_Type").addedIn(28),
    Col::text("Process_ErrorMsg", 80).addedIn(28),
    Col::dateTime("Process_TimeStamp").addedIn(28),
    Col::dateTime("Time_Stamp").addedIn(28),
    Col::bigNumber("Source_RecNo").addedIn(28),
    Col::text("AgentID", 10).addedIn(28),
    Col::bigNumber("SeqNo").addedIn(28),
    Col::text("GDSSeqNo", 20).addedIn(28),
    Col::agency().addedIn(28),
    Col::text("LockOwner", 40).addedIn(28),
    Col::dateTime("LockTime").addedIn(28),
};
inline constexpr TableDecl InterfaceText{"Interface_Text", InterfaceTextColumns, 28};

/// The messages the processing of an interface record gave; they go with the record.
inline constexpr ColumnDecl InterfaceMsgColumns[] = {
    Col::bigNumber("InvoiceNo").addedIn(28),
    Col::text("Msg", 255).addedIn(28),
    Col::number("Msg_Source").addedIn(28),
    Col::number("Msg_Type").addedIn(28),
    Col::number("Msg_Category").addedIn(28),
    Col::link("Interface_LinkNo").required().to("Interface_Text", "RecNo").addedIn(28),
    Col::dateTime("Time_Stamp").addedIn(28),
    Col::text("RecLoc", 6).addedIn(28),
    Col::agency().addedIn(28),
};
inline constexpr TableDecl InterfaceMsg{"Interface_Msg", InterfaceMsgColumns, 28};

inline constexpr const TableDecl *AllTables[] = {&InterfaceText, &InterfaceMsg};

/// Every table declared here, for the test that compares them with the database.
inline constexpr std::span<const TableDecl *const> All{AllTables};

} // namespace PnrImportTables

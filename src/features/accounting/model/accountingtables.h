/*
 * Describes the accounting tables as compile-time data: one array of column declarations per
 * table, wrapped in a TableDecl that pairs it with the table's database name. Links name their
 * target table and key column as text, so the compiler does not notice when a renamed target
 * leaves a link behind. Version numbers stand on the columns and, for tables that came later, on
 * the table as well. AllTables gathers the declarations and All exposes them as a span, which lets
 * code walk the schema without naming each table.
 */
#pragma once

#include "data/tabledeclaration.h"

#include <span>

/// The tables of the accounting feature, each declared once. Amounts are whole hundredths.
namespace AccountingTables {

/// Invoices: the record key InvoiceNo and the number people read, unique per agency, branch and type.
inline constexpr ColumnDecl InvoiceColumns[] = {
    Col::key("InvoiceNo").generatedBy("InvoiceNo_Generator"),
    Col::date("IssueDate").required(),
    Col::bigNumber("InvoiceNumber").required(),
    Col::link("Branch_LinkNo").required(),
    Col::code("InvoiceType_LinkCode").required(),
    Col::link("Client_LinkNo").required().to("PROFILE", "PROFILENO"),
    Col::code("PayStatus_LinkCode"),
    Col::text("InvoiceGroup", 128),
    Col::text("RecordLocator", 20),
    Col::link("ARC_LinkNo"),
    Col::memo("Remarks"),
    Col::link("HomeHost_LinkNo"),
    Col::text("AccountingRemarks", 1024),
    Col::agency(),
    Col::money("PartPayAmt", MoneyUnit::Cents),
    Col::dateTime("PNRCreationDate"),
    Col::text("ReceivedBy", 80),
    Col::memo("ItinInvRemarks"),
    Col::text("MarketId", 10),
    Col::link("FirstInsideAgentBkg_LinkNo"),
    Col::link("FirstOutsideAgentBkg_LinkNo"),
    Col::text("CalcInvoiceNumber", 20),
    Col::text("AltInvoiceNumber", 20),
    Col::bigNumber("FacturaNo"),
    Col::bigNumber("ServicioNo"),
    // The server's UTC stamp of the last save.
    Col::dateTime("RowStamp").addedIn(33),
};
// InvoiceNo is the generated record key that the other tables link to, while InvoiceNumber is a
// separate, required value; confusing the two joins the wrong rows. Client_LinkNo is the one link
// here that names its target. RowStamp is the one column with a version, 33, so the table is older
// than that column.
inline constexpr TableDecl Invoice{"Invoice", InvoiceColumns};

/// The bookings of an invoice; rates are hundredths of a percent, ConvRate ten-thousandths.
inline constexpr ColumnDecl BookingColumns[] = {
    Col::key("BookingNo").generatedBy("BookingNo_Generator"),
    Col::link("Invoice_LinkNo").to("INVOICE", "INVOICENO"),
    Col::link("Reservation_LinkNo"),
    Col::link("Vendor_LinkNo").to("PROFILE", "PROFILENO"),
    Col::money("TotalFare", MoneyUnit::Cents),
    Col::money("CommAmt", MoneyUnit::Cents),
    Col::money("Tax1Amt", MoneyUnit::Cents),
    Col::money("Tax2Amt", MoneyUnit::Cents),
    Col::money("Tax3Amt", MoneyUnit::Cents),
    Col::money("Tax4Amt", MoneyUnit::Cents),
    Col::money("ClientGSTAmt", MoneyUnit::Cents),
    Col::money("GSTAmt", MoneyUnit::Cents),
    Col::code("ClientPayStatus_LinkCode"),
    Col::code("VendorPayStatus_LinkCode"),
    Col::code("SubmitTo_LinkCode"),
    Col::link("TravelType_LinkNo"),
    Col::link("TicketType_LinkNo"),
    Col::text("StartingTicketNo", 10),
    Col::text("EndingTicketNo", 10),
    Col::text("OrigTicketNo", 10),
    Col::text("ConfirmNo", 40),
    Col::text("PassengerName", 255),
    Col::text("PassengerNameUpper", 255),
    Col::text("PassengerDept", 40),
    Col::text("PassengerDeptUpper", 40),
    Col::dateTime("DepartDate"),
    Col::dateTime("ReturnDate"),
    Col::link("HomeHost_LinkNo"),
    Col::text("RecordLocator", 20),
    Col::text("ClientRemarks", 1024),
    Col::text("VendorRemarks", 1024),
    Col::text("TourCode", 25),
    Col::text("TicketDesig", 25),
    Col::text("Itinerary", 85),
    Col::text("VaviRezezCCNo", 35),
    Col::blob("VaviRezezCCNoEncrypt"),
    Col::text("ConvCurrCode", 3),
    Col::number("ConvRate"),
    Col::money("ConvTotalFare", MoneyUnit::Cents),
    Col::agency(),
    Col::text("CarDesc", 10),
    Col::text("FareCode", 6),
    Col::date("FinalPayDate"),
    Col::number("NumberInParty"),
    Col::number("NumberOfRooms"),
    Col::date("ResubmitDate"),
    Col::text("ValidAL", 3),
    Col::bigNumber("IndexNo"),
    Col::text("FlownCarrier", 85),
    Col::code("Inter_LinkCode"),
    Col::flag("ClientPaidByCC"),
    Col::number("CommRate"),
    Col::money("FaceValue", MoneyUnit::Cents),
    Col::money("FinalPayAmt", MoneyUnit::Cents),
    Col::money("FinalPayCommAmt", MoneyUnit::Cents),
    Col::money("HighFare", MoneyUnit::Cents),
    Col::money("LowFare", MoneyUnit::Cents),
    Col::money("QSTAmt", MoneyUnit::Cents),
    Col::number("QSTRate"),
    Col::money("RemitAmount", MoneyUnit::Cents),
    Col::number("Tax1Rate"),
    Col::number("Tax2Rate"),
    Col::number("Tax3Rate"),
    Col::number("Tax4Rate"),
    Col::number("GSTRate"),
    Col::code("ETicketInd"),
    Col::money("ConvCommAmt", MoneyUnit::Cents),
    Col::money("ConvTax1Amt", MoneyUnit::Cents),
    Col::money("ConvTax2Amt", MoneyUnit::Cents),
    Col::money("ConvTax3Amt", MoneyUnit::Cents),
    Col::money("ConvTax4Amt", MoneyUnit::Cents),
    Col::money("ConvGSTAmt", MoneyUnit::Cents),
    Col::money("ConvQSTAmt", MoneyUnit::Cents),
    Col::money("ConvFaceValue", MoneyUnit::Cents),
    Col::money("ConvRemitAmt", MoneyUnit::Cents),
    Col::number("CADDestCode"),
    Col::number("ClientGSTRate"),
    Col::number("SplitCount"),
    Col::money("ConvClientGSTAmt", MoneyUnit::Cents),
    Col::flag("CCDataMasked"),
    Col::link("Passenger_LinkNo"),
};
// By the units above, a CommRate of 1000 is 10 percent and a ConvRate of 12500 is 1.25, while
// money columns hold 12.34 as 1234. PassengerNameUpper and PassengerDeptUpper have the same
// lengths as the columns they twin, 255 and 40, so a length has to change in both places.
inline constexpr TableDecl Booking{"Booking", BookingColumns};

/// The flight segments of a booking.
inline constexpr ColumnDecl SegmentsColumns[] = {
    Col::key("SegmentNo").generatedBy("SegmentNo_Generator"),
    Col::link("Invoice_LinkNo").to("INVOICE", "INVOICENO"),
    Col::link("Booking_LinkNo").to("BOOKING", "BOOKINGNO"),
    Col::bigNumber("IndexNo"),
    Col::text("FlightNo", 4),
    Col::text("Airline", 3),
    Col::text("DepartCity", 3),
    Col::text("ArriveCity", 3),
    Col::dateTime("DepartDateTime"),
    Col::dateTime("ArriveDateTime"),
    Col::code("Connection"),
    Col::text("FareBasis", 15),
    Col::money("Fare", MoneyUnit::Cents),
    Col::text("ClassOfSvc", 2),
    Col::text("TicketDesig", 25),
    Col::number("Mileage"),
    Col::text("DepartCityName", 30),
    Col::text("ArriveCityName", 30),
    Col::agency(),
};
// A segment carries the invoice link beside the booking link, so the segments of an invoice can be
// read without a join through Booking. Code that moves a booking to another invoice has to change
// both tables. FlightNo is text of four characters, which keeps leading zeros: "0042" stays as it
// is.
inline constexpr TableDecl Segments{"Segments", SegmentsColumns};

/// The inside and outside agents of a booking with their commission.
inline constexpr ColumnDecl AgentBkgColumns[] = {
    Col::key("AgentBkgNo").generatedBy("AgentBkgNo_Generator"),
    Col::link("Agent_LinkNo").required().to("PROFILE", "PROFILENO"),
    Col::code("AgentStatus_LinkCode").required(),
    Col::code("Action_LinkCode"),
    Col::link("Invoice_LinkNo").to("INVOICE", "INVOICENO"),
    Col::link("Booking_LinkNo").to("BOOKING", "BOOKINGNO"),
    Col::link("Payment_LinkNo"),
    Col::money("Amount", MoneyUnit::Cents),
    Col::number("Rate"),
    Col::date("DatePaid"),
    Col::agency(),
    Col::bigNumber("IndexNo"),
    Col::text("Remarks", 50),
};
// Agents are rows of PROFILE, reached by Agent_LinkNo, which is required together with the agent
// status. DatePaid, Payment_LinkNo and both the invoice and booking links are optional, so readers
// must expect them to be empty. Remarks holds 50 characters here, against 1024 for the remarks of
// a booking.
inline constexpr TableDecl AgentBkg{"AgentBkg", AgentBkgColumns};

/// The user-defined values of a booking, numbered per booking.
inline constexpr ColumnDecl UDIDSColumns[] = {
    Col::key("UDIDNo"),
    Col::key("Booking_LinkNo").to("BOOKING", "BOOKINGNO"),
    Col::link("Invoice_LinkNo").to("INVOICE", "INVOICENO"),
    Col::text("UDID", 128),
    Col::agency(),
};
// The key is the pair of UDIDNo and Booking_LinkNo: number 3 can stand under bookings 10 and 11,
// but only once under each. Neither part has a generator, so whoever inserts a row supplies both.
inline constexpr TableDecl UDIDS{"UDIDS", UDIDSColumns};

/// The description of each user-defined booking field number.
inline constexpr ColumnDecl UDIDDescColumns[] = {
    Col::key("UDIDNo"),
    Col::text("Description", 80),
    Col::agency(),
};
// UDIDNo is the only column declared as a key, again without a generator. UDIDS does not declare
// its own UDIDNo as a link to this table, so a reader should expect numbers that have no
// description. The database name is all capitals, unlike the constant.
inline constexpr TableDecl UDIDDesc{"UDIDDESC", UDIDDescColumns};

/// The city pairs of a booking, rebuilt from its segments by the database (UPDATECITYPAIR).
inline constexpr ColumnDecl CityPairColumns[] = {
    Col::link("Invoice_LinkNo"),
    Col::link("Booking_LinkNo"),
    Col::text("DepartCity", 3),
    Col::text("ArriveCity", 3),
    Col::agency(),
};
// No column is a key and neither link names a target, so a row has no identity by which a single
// one could be updated. Since the database rebuilds the rows, a change made here by hand lasts
// only until the next rebuild; change the segments instead.
inline constexpr TableDecl CityPair{"CityPair", CityPairColumns};

/// The attachments of an invoice.
inline constexpr ColumnDecl AttachmentInvoiceColumns[] = {
    Col::key("Invoice_LinkNo").to("INVOICE", "INVOICENO"),
    Col::key("Attachment_LinkNo").to("ATTACHMENT", "ATTACHNO"),
    Col::agency(),
};
// The two links form the key together: an invoice can have many attachments and an attachment can
// belong to many invoices, but the same pair can be stored only once.
inline constexpr TableDecl AttachmentInvoice{"AttachmentInvoice", AttachmentInvoiceColumns};

/// The taxes of a booking by tax code.
inline constexpr ColumnDecl TaxDetailColumns[] = {
    Col::key("RecNo").generatedBy("TaxDetail_Gen").addedIn(10),
    Col::link("Booking_LinkNo").required().to("BOOKING", "BOOKINGNO").addedIn(10),
    Col::text("Code", 3).addedIn(10),
    Col::money("Amount", MoneyUnit::Cents).addedIn(10),
    Col::agency().addedIn(10),
};
// The table and its columns all carry version 10; a column added later needs its own higher
// number, as AltCheckNo has in Payment. The key is RecNo alone, so this declaration does not stop
// two rows of one booking from sharing a tax code. The generator is TaxDetail_Gen, a name that
// cannot be derived from the key's.
inline constexpr TableDecl TaxDetail{"TaxDetail", TaxDetailColumns, 10};

/// Journal entries: 1 ordinary, 2 end of period, 3 year end; unposted while PostDate is empty.
inline constexpr ColumnDecl JEColumns[] = {
    Col::key("JERecordNo").generatedBy("JENo_Generator").addedIn(14),
    Col::link("JEType_LinkNo").required().addedIn(14),
    Col::text("Code", 10).addedIn(14),
    Col::date("CreationDate").addedIn(14),
    Col::date("PostDate").addedIn(14),
    Col::text("Remarks", 512).addedIn(14),
    Col::flag("PostedByBranch").addedIn(14),
    Col::text("JEGroup", 128).addedIn(14),
    Col::number("AltJEType").addedIn(14),
    Col::agency().addedIn(14),
};
// PostDate is deliberately not required, because its emptiness is what marks an entry as unposted;
// giving it a default would make new entries look posted. The generator is JENo_Generator although
// the key is JERecordNo.
inline constexpr TableDecl JE{"JE", JEColumns, 14};

/// The lines of a journal entry; Amount is DebitAmount less CreditAmount, the figure posting adds.
inline constexpr ColumnDecl JEDtlColumns[] = {
    Col::key("JEDetailNo").generatedBy("JEDtlNo_Generator").addedIn(14),
    Col::bigNumber("IndexNo").required().addedIn(14),
    Col::link("JERecord_LinkNo").required().to("JE", "JERECORDNO").addedIn(14),
    Col::link("GL_LinkNo").required().to("GL", "GLNO").addedIn(14),
    Col::link("Branch_LinkNo").addedIn(14),
    Col::money("Amount", MoneyUnit::Cents).required().addedIn(14),
    Col::money("CreditAmount", MoneyUnit::Cents).addedIn(14),
    Col::money("DebitAmount", MoneyUnit::Cents).addedIn(14),
    Col::text("Remarks", 80).addedIn(14),
    Col::link("FC_LinkNo").addedIn(14),
    Col::flag("Cleared").addedIn(14),
    Col::text("JEDtlGroup", 128).addedIn(14),
    Col::agency().addedIn(14),
};
// A debit of 50.00 has DebitAmount 5000 and Amount 5000; a credit of 50.00 has CreditAmount 5000
// and Amount -5000, so the two lines add up to 0. Only Amount is required, and no column here
// derives it, so code that changes a debit or credit must write Amount as well.
inline constexpr TableDecl JEDtl{"JEDtl", JEDtlColumns, 14};

/// The general-ledger accounts.
inline constexpr ColumnDecl GLColumns[] = {
    Col::key("GLNo").generatedBy("GLNo_Generator").addedIn(14),
    Col::text("GLName", 80).addedIn(14),
    Col::agency().addedIn(14),
};
// An account row holds only its key, name and agency; balances are kept in GLDetail. JEDtl can
// link here although it is declared earlier, because links are text and not references to these
// constants.
inline constexpr TableDecl GL{"GL", GLColumns, 14};

/// Running balances of an account: one row without a branch and one per branch.
inline constexpr ColumnDecl GLDetailColumns[] = {
    Col::key("GLDetailNo").generatedBy("GLDetailNo_Generator").addedIn(14),
    Col::link("GL_LinkNo").required().to("GL", "GLNO").addedIn(14),
    Col::link("GLBranch_LinkNo").addedIn(14),
    Col::money("Balance", MoneyUnit::Cents).required().addedIn(14),
    Col::agency().addedIn(14),
};
// The row without a branch has an empty GLBranch_LinkNo, and in SQL an equality test never matches
// null, so finding that row takes an "is null" test. The key is GLDetailNo, so the rule of one row
// per account and branch rests on the code that inserts rows, not on this declaration.
inline constexpr TableDecl GLDetail{"GLDetail", GLDetailColumns, 14};


/// Payments received and made, and bank deposits; CkCCNo shows a card number masked beside its
/// enciphered twin, ConvRate is in ten-thousandths, CheckNo the number of a check written.
inline constexpr ColumnDecl PaymentColumns[] = {
    Col::key("PaymentNo").generatedBy("PaymentNo_Generator"),
    Col::link("Profile_LinkNo").to("PROFILE", "PROFILENO"),
    Col::text("CkCCNo", 35),
    Col::blob("CkCCNoEncrypt"),
    Col::link("PayMethod_LinkNo"),
    Col::link("PayType_LinkNo"),
    Col::money("Amount", MoneyUnit::Cents),
    Col::date("DateCleared"),
    Col::dateTime("PaymentDate"),
    Col::text("CurrencyCode", 3),
    Col::number("ConvRate"),
    Col::link("Bank_LinkNo"),
    Col::link("Branch_LinkNo"),
    Col::agency(),
    Col::text("Remarks", 512),
    Col::text("PaymentGroup", 128),
    Col::text("Code", 10),
    Col::link("JERecord_LinkNo"),
    Col::bigNumber("CheckNo"),
    Col::code("SubmitTo_LinkCode"),
    Col::money("AppExCr", MoneyUnit::Cents),
    Col::text("PayeeName", 128),
    Col::money("EquivAmount", MoneyUnit::Cents),
    Col::text("PayeeAddr", 512),
    Col::flag("Voided"),
    Col::link("Voucher_LinkNo"),
    Col::text("InvoiceRef", 30),
    Col::flag("CCDataMasked"),
    Col::text("AltCheckNo", 20).addedIn(48),
};
// Receipts, payments made and deposits share this table and one key sequence, so a link to PAYMENT
// does not by itself tell which kind it points to. A ConvRate of 12500 is 1.25. AltCheckNo came in
// version 48 and, unlike the numeric CheckNo, is text, so it can hold letters and leading zeros.
inline constexpr TableDecl Payment{"Payment", PaymentColumns};

/// What a payment applied: to a whole invoice, or to one booking of it.
inline constexpr ColumnDecl PayDtlColumns[] = {
    Col::key("PayDetailNo").generatedBy("PayDetailNo_Generator"),
    Col::link("Payment_LinkNo").to("PAYMENT", "PAYMENTNO"),
    Col::link("Invoice_LinkNo").required().to("INVOICE", "INVOICENO"),
    Col::link("Booking_LinkNo").to("BOOKING", "BOOKINGNO"),
    Col::money("Amount", MoneyUnit::Cents).required(),
    Col::code("ProfileType_LinkCode"),
    Col::agency(),
};
// Invoice_LinkNo is required even when the row applies to one booking; an empty Booking_LinkNo
// means the whole invoice. A payment of 100.00 spread over two invoices is two rows, for instance
// 6000 and 4000. ClientPaymentRenamer reads ProfileType_LinkCode and leaves the rows marked 'V'
// alone.
inline constexpr TableDecl PayDtl{"PayDtl", PayDtlColumns};

/// The receipts a bank deposit groups.
inline constexpr ColumnDecl DepositDtlColumns[] = {
    Col::key("Deposit_LinkNo").to("PAYMENT", "PAYMENTNO").addedIn(15),
    Col::key("Receipt_LinkNo").to("PAYMENT", "PAYMENTNO").addedIn(15),
    Col::agency().addedIn(15),
};
// Both halves of the key link to PAYMENT, since a deposit is itself a payment record. Swapping
// them still gives valid links but turns the relation round. The key bars a repeated pair, not one
// receipt under two deposits.
inline constexpr TableDecl DepositDtl{"DepositDtl", DepositDtlColumns, 15};

/// The attachments of a payment.
inline constexpr ColumnDecl AttachmentPaymentColumns[] = {
    Col::key("Attachment_LinkNo").to("ATTACHMENT", "ATTACHNO"),
    Col::key("Payment_LinkNo").to("PAYMENT", "PAYMENTNO"),
    Col::agency(),
};
// This has the same shape as AttachmentInvoice, but the attachment comes first in the key here and
// second there, so code handling both should address the columns by name and not by position.
inline constexpr TableDecl AttachmentPayment{"AttachmentPayment", AttachmentPaymentColumns};

/// What the agency owes; Payment_LinkNo is the payment that settled it.
inline constexpr ColumnDecl PayableColumns[] = {
    Col::key("PayableNo").generatedBy("PayableNo_Generator").addedIn(15),
    Col::link("Profile_LinkNo").to("PROFILE", "PROFILENO").addedIn(15),
    Col::money("Amount", MoneyUnit::Cents).addedIn(15),
    Col::date("DueDate").addedIn(15),
    Col::text("Remarks", 512).addedIn(15),
    Col::link("PayableStatus_LinkNo").addedIn(15),
    Col::link("Payment_LinkNo").to("PAYMENT", "PAYMENTNO").addedIn(15),
    Col::link("JERecord_LinkNo").addedIn(15),
    Col::agency().addedIn(15),
};
// Because the settling payment is a single link on this row, one payment can settle many payables,
// but a payable can name only one payment. The link is optional and stays empty for a payable that
// no payment has settled.
inline constexpr TableDecl Payable{"Payable", PayableColumns, 15};

/// Adjustments of an agent's commission, settled by an agent payment.
inline constexpr ColumnDecl AgentAdjustmentColumns[] = {
    Col::key("AgentAdjustmentNo").generatedBy("AgentAdjustmentNo_Generator").addedIn(15),
    Col::link("Agent_LinkNo").to("PROFILE", "PROFILENO").addedIn(15),
    Col::money("Amount", MoneyUnit::Cents).addedIn(15),
    Col::date("AdjustmentDate").addedIn(15),
    Col::text("Remarks", 512).addedIn(15),
    Col::date("DatePaid").addedIn(15),
    Col::link("Payment_LinkNo").to("PAYMENT", "PAYMENTNO").addedIn(15),
    Col::agency().addedIn(15),
};
// There is no booking or invoice link, so an adjustment stands apart from the commission rows in
// AgentBkg and has to be added in separately when an agent's total is worked out. DatePaid and
// Payment_LinkNo are two separate optional columns; a settlement that fills one does not fill the
// other by itself.
inline constexpr TableDecl AgentAdjustment{"AgentAdjustment", AgentAdjustmentColumns, 15};


// This list is kept by hand: a table declared above but left out here still compiles, yet code
// that walks All never meets it. The order is by topic and not by dependency, as JEDtl comes
// before the GL it links to, so it cannot serve as an order in which link targets are created
// first.
inline constexpr const TableDecl *AllTables[] = {
    &Invoice, &Booking, &Segments, &AgentBkg, &UDIDS, &UDIDDesc, &CityPair, &AttachmentInvoice, &TaxDetail,
    &JE, &JEDtl, &GL, &GLDetail,
    &Payment, &PayDtl, &DepositDtl, &AttachmentPayment, &Payable, &AgentAdjustment,
};

// The span owns nothing; it views AllTables, which has static storage, so it can be copied and
// kept for the life of the program. Its length follows the array.
inline constexpr std::span<const TableDecl *const> All{AllTables};

} // namespace AccountingTables

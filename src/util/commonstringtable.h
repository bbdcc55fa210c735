#pragma once

// The common texts as one list: X(key, English default), in loading order.
// The key doubles as the name of the process-wide string that holds the text.
// StrHigh, StrMedium and StrLow are not here: they only build the priority list.
// Item lists in a default are lines separated by CR LF.
#define KV_COMMON_STRING_KEYS(X) \
    X(StrCopyright, "Copyright (c) Kestrovane. All rights reserved.") \
    X(StrVelorForWindows, "Velor Back Office") \
    X(StrVelorProductFamily, "") \
    X(StrCountryVersion, "US") \
    X(StrStateItemList, \
        "AK\r\nAL\r\nAR\r\nAZ\r\nCA\r\nCO\r\nCT\r\nDC\r\nDE\r\nFL\r\nGA\r\nHI\r\nIA\r\n" \
        "ID\r\nIL\r\nIN\r\nKS\r\nKY\r\nLA\r\nMA\r\nMD\r\nME\r\nMI\r\nMN\r\nMO\r\nMS\r\n" \
        "MT\r\nNC\r\nND\r\nNE\r\nNH\r\nNJ\r\nNM\r\nNV\r\nNY\r\nOH\r\nOK\r\nOR\r\nPA\r\n" \
        "PR\r\nRI\r\nSC\r\nSD\r\nTN\r\nTX\r\nUT\r\nVA\r\nVT\r\nWA\r\nWI\r\nWV\r\nWY") \
    X(StrCheck, "Check") \
    X(StrChecks, "Checks") \
    X(StrZip, "Zip Code") \
    X(StrState, "State") \
    X(StrGSTVAT, "GST") \
    X(StrABNVAT, "VAT/ABN") \
    X(StrARC, "ARC") \
    X(StrIAR, "IAR") \
    X(StrOpen, "Open") \
    X(StrClosed, "Closed") \
    X(StrAll, "All") \
    X(StrAllClient, "All Clients") \
    X(StrDetail, "Detail") \
    X(StrIndividual, "Leisure") \
    X(StrCommercial, "Corporate") \
    X(StrVendor, "Vendor") \
    X(StrAgent, "Agent") \
    X(StrOther, "Other") \
    X(StrYes, "Yes") \
    X(StrNo, "No") \
    X(StrCleared, "Cleared") \
    X(StrNotCleared, "Not Cleared") \
    X(StrValid, "Valid") \
    X(StrVoided, "Voided") \
    X(StrReport, "Report") \
    X(StrCash, "Cash") \
    X(StrCC, "C/C") \
    X(StrCCMer, "CC Merch") \
    X(StrEFT, "EFT") \
    X(StrACH, "ACH") \
    X(StrNA, "N/A") \
    X(StrReceived, "Received") \
    X(StrMade, "Made") \
    X(StrDepost, "Deposit") \
    X(StrWithdrawal, "Withdrawal") \
    X(StrExchAddColl, "Exch Add-Collect") \
    X(StrExchRef, "Exch Refund") \
    X(StrCrMemo, "Credit Memo") \
    X(StrDbMemo, "Debit Memo") \
    X(StrTAAD, "TAAD") \
    X(StrEqual, "Is Equal To") \
    X(StrBlank, "Is Blank") \
    X(StrNotBlank, "Is Not Blank") \
    X(StrNotEqual, "Is Not Equal To") \
    X(StrStartWith, "Starting With") \
    X(StrContains, "Contains") \
    X(StrIn, "In") \
    X(StrNotIn, "Not In") \
    X(StrSingle, "Single") \
    X(StrGroup, "Group") \
    X(StrBatch, "Batch") \
    X(StrInside, "Inside") \
    X(StrOutside, "Outside") \
    X(StrDom, "Domestic") \
    X(StrIntl, "International") \
    X(StrTransbdr, "Transborder") \
    X(StrPreferred, "Preferred") \
    X(StrNonPref, "Non-Preferred") \
    X(StrToBePaid, "To Be Paid") \
    X(StrPaid, "Paid") \
    X(StrReocurring, "Recurring") \
    X(StrDate, "Date") \
    X(StrName, "Name") \
    X(StrClient, "Client") \
    X(StrStandard, "Standard") \
    X(StrEOP, "End-Of-Period") \
    X(StrYearEnd, "Year-End") \
    X(StrUnposted, "Unposted") \
    X(StrPosted, "Posted") \
    X(StrIssueDt, "Issue Date") \
    X(StrCliPymtDate, "Client Pymt Date") \
    X(StrVenPymtDate, "Vendor Pymt Date") \
    X(StrExclude, "Exclude") \
    X(StrTotalSales, "Total Sales") \
    X(StrTotalCommission, "Total Commission") \
    X(StrVendorName, "Vendor Name") \
    X(StrCliName, "Client Name") \
    X(StrTotalSalesByClientType, "Total Sales By Client Type") \
    X(StrTotalCommissionByClientType, "Total Commission By Client Type") \
    X(StrInterfaceID, "Interface ID") \
    X(StrValidOnly, "Valid Only") \
    X(StrVoidedOnly, "Voided Only") \
    X(StrNormalStr, "Normal") \
    X(StrExpanded, "Expanded") \
    X(StrMarketShare, "Market Share Analysis") \
    X(StrMarketShareBySeg, "Market Share Analysis By Segment") \
    X(StrCityPair, "City Pair") \
    X(StrSegCount, "Segment Count") \
    X(StrTotalFare, "Total Fare") \
    X(StrActual, "Actual") \
    X(StrBudget, "Budget") \
    X(StrSummaryByRev, "Summary By Revenue") \
    X(StrDetailByRev, "Detail By Revenue") \
    X(StrMailmerge, "Mail Merge") \
    X(StrStatement, "Statement") \
    X(StrStatementWide, "Statement Wide") \
    X(StrSummary, "Summary") \
    X(StrSummaryWide, "Summary Wide") \
    X(StrPortrait, "Portrait") \
    X(StrLandscape, "Landscape") \
    X(StrConfirmNo, "Confirm No") \
    X(StrDepartDt, "Depart Date") \
    X(StrFareSavings1, "Fare Savings") \
    X(StrStatementSummary, "Statement Summary") \
    X(StrNone, "None") \
    X(StrBaseFare, "Base Fare") \
    X(StrCommission, "Commission") \
    X(StrCliVen, "Client & Vendor") \
    X(StrCliOnly, "Client Only") \
    X(StrVenOnly, "Vendor Only") \
    X(StrFullSingleBS, "Full (Single Balance Sheet)") \
    X(StrFullMultiBS, "Full (Multiple Balance Sheets)") \
    X(StrSTP, "STP") \
    X(StrCommissionOnly, "Commission Only") \
    X(StrShortPaymentNo, "Pymt No") \
    X(StrRecNo, "Rec No") \
    X(StrReason, "Reason") \
    X(StrGrossFareByTravelType, "Gross Fare By Travel Type") \
    X(StrCommissionByTravelType, "Commission By Travel Type") \
    X(StrGrossFareByClientType, "Gross Fare By Client Type") \
    X(StrCommissionByClientType, "Commission By Client Type") \
    X(StrGrossFareByVendorType, "Gross Fare By Vendor Type") \
    X(StrCommissionByVendorType, "Commission By Vendor Type") \
    X(StrChartOfAccounts, "Chart Of Accounts") \
    X(StrClientPositiveAmt, "*Positive amounts are those that client owes agency") \
    X(StrClientNegativeAmt, "Negative amounts are those collected by agency and due to client") \
    X(StrVendorPositiveAmt, "*Positive amounts are those that vendor owes agency") \
    X(StrVendorNegativeAmt, "Negative amounts are those collected by agency and due to vendor") \
    X(StrLessPartPay, "Less Partial Payment") \
    X(StrPaymentSummary, "Payment Summary") \
    X(StrPaymentSubTotal, "Payment Sub Total") \
    X(StrInvoiceSubTotal, "Invoice Sub Total") \
    X(StrVoucherSummary, "Voucher Summary") \
    X(StrAccountBalance, "Account Balance") \
    X(StrAddGLGroup, "Add GL Group") \
    X(StrAged, "Aged") \
    X(StrAgentAdjQuery, "Agent Adjustment Query") \
    X(StrAgentComm, "Agent Comm") \
    X(StrAgentName, "Agent Name") \
    X(StrAgentStatement, "Agent Statement") \
    X(StrAlias, "Alias") \
    X(StrArrivalAirline, "Arrival Airline") \
    X(StrArrivalDateFrom, "Arrival Date From") \
    X(StrArrivalCity, "Arrival City") \
    X(StrArrivalFlightNo, "Arrival Flight No") \
    X(StrArriveDateTime, "Arrive Date Time") \
    X(StrAsOfBranchParen, " (As Of %1, Branch %2)") \
    X(StrAsOfBranchGroupParen, " (As Of %1, Branch Group %2)") \
    X(StrAsOf, " As Of %1") \
    X(StrAsOfParen, " (As Of %1)") \
    X(StrAuthNo, "Auth #") \
    X(StrBank, "Bank") \
    X(StrBankAcct, "Bank Acct") \
    X(StrBankNoBalance, "Bank #%1 Balance:") \
    X(StrBooking, "Booking") \
    X(StrBookingRecordNo, "Booking Record #%1") \
    X(StrBranchNetRemitMsg, "Branch %1 Net Remit") \
    X(StrBranchNo, "Branch No") \
    X(StrBranchParen, " (Branch %1)") \
    X(StrBranchGroup, "Branch Group") \
    X(StrBranchGroupParen, " (Branch Group %1)") \
    X(StrBudgetActivityDate, "Budget Entry Activity Date") \
    X(StrBudgetEntry, "Budget Entry") \
    X(StrBusinessAffil, "Business Affil") \
    X(StrBusinessName, "Business Name") \
    X(StrBusinessType, "Business Type") \
    X(StrBy, "By") \
    X(StrCancel, "Cancel") \
    X(StrCk, "Ck") \
    X(StrCityPairSummary, "City Pair Summary") \
    X(StrCityPairDetail, "City Pair Detail") \
    X(StrClientActivity, "Client Activity") \
    X(StrClientActivitySummary, "Client Activity Summary") \
    X(StrClientID, "Client ID") \
    X(StrClientNo, "Client No") \
    X(StrClientStatement, "Client Statement") \
    X(StrClientSummary, "Client Summary") \
    X(StrClientFareSave, "Client Fare Savings") \
    X(StrClose, "Close") \
    X(StrCommAmt, "Comm Amt") \
    X(StrCommissionPct, "% Commission") \
    X(StrCreateClientVoucher, "Create Client Voucher") \
    X(StrCreateVendorVoucher, "Create Vendor Voucher") \
    X(StrCreationDate, "Creation Date") \
    X(StrDatabaseLogin, "Database Login") \
    X(StrDateFrom, "Date From") \
    X(StrDatePayable, "Date Payable") \
    X(StrDBCRMemos, "Debit/Credit Memo") \
    X(StrDepartDateTime, "Depart Date Time") \
    X(StrDepartureAirline, "Departure Airline") \
    X(StrDepartureDateFrom, "Departure Date From") \
    X(StrDepartureCity, "Departure City") \
    X(StrDepartureFlightNo, "Departure Flight No") \
    X(StrDiffBtwnReceiptsDeposits, "Diff Btwn Receipts and Deposits: ") \
    X(StrDisbursementsReport, "Disbursements Report") \
    X(StrEditProfileType, "Edit %1 Profile") \
    X(StrEmail, "Email") \
    X(StrEmployeeInfo, "Employee Info") \
    X(StrFamilyInfo, "Family Info") \
    X(StrFare, "Fare") \
    X(StrFax, "Fax") \
    X(StrFrom, "From") \
    X(StrFromXToXDays, "%1 - %2 Days") \
    X(StrGenerateBudget, "Generate Budget") \
    X(StrGeneratingRecurringPayables, "Generating Recurring Payables...") \
    X(StrGLAcctNo, "GL Acct No") \
    X(StrGLName, "GL Name") \
    X(StrGLNo, "GL No") \
    X(StrGrossIncome, "Gross Income") \
    X(StrIncomeStatement, "Income Statement") \
    X(StrIncomeStmtPeriod, "Income Stmt Period") \
    X(StrInvert, "Invert") \
    X(StrInverting, "Inverting...") \
    X(StrInvoiceNo, "Invoice No") \
    X(StrInvoice, "Invoice") \
    X(StrInvoices, "Invoices") \
    X(StrInvoiceQuery, "Invoice Query") \
    X(StrInvoiceType, "%1 Invoice") \
    X(StrISActual, "%1 - %2 Actual") \
    X(StrISBudget, "%1 - %2 Budget") \
    X(StrIssueDate, "Issue Date") \
    X(StrItin, "Itinerary") \
    X(StrJournalEntry, "Journal Entry") \
    X(StrJournalEntryType, "Journal Entry Type") \
    X(StrJournalPosting, "Journal Entry Posting") \
    X(StrLastModified, "Last Modified") \
    X(StrLastName, "Last Name") \
    X(StrLatestPostingDate, "Latest Posting Date") \
    X(StrLessThanXDays, "LT %1 Days") \
    X(StrLogin, "Login") \
    X(StrMemoNo, "Memo No") \
    X(StrModifiedAt, "Modified At") \
    X(StrModifyGLGroup, "Modify GL Group") \
    X(StrModifyUserProfile, "Modify User Profile") \
    X(StrNewProfileType, "New %1 Profile") \
    X(StrNotes, "Notes") \
    X(StrOnlyActiveGLAcctsCnfMsg, "Only Active G/L Accounts?") \
    X(StrOperatingPayables, "Operating Payables") \
    X(StrOverXDays, "Over %1 Days") \
    X(StrPaidTo, "Paid To") \
    X(StrPage, "Page") \
    X(StrPartialPayment, "Partial Payment") \
    X(StrPassenger, "Passenger") \
    X(StrPassengerName, "Passenger Name") \
    X(StrPayDate, "%1 Date") \
    X(StrPaymentMade, "Payment Made") \
    X(StrPaymentMethod, "Payment Method") \
    X(StrPaymentNo, "%1 No") \
    X(StrPaymentQuery, "Payment Query") \
    X(StrPaymentReceived, "Payment Received") \
    X(StrPayment, "Payment") \
    X(StrPaymentType, "Payment Type") \
    X(StrPayee, "Payee") \
    X(StrPayor, "Payor") \
    X(StrPendingRecordCount, "Pending Records: %1") \
    X(StrPerformingEOP, "Performing EOP...") \
    X(StrPhone, "Phone") \
    X(StrPickInvoiceType, "Pick Invoice Type") \
    X(StrPickJournalEntryType, "Pick Journal Entry Type") \
    X(StrPickPaymentType, "Pick Payment Type") \
    X(StrPickProfileType, "Pick Profile Type") \
    X(StrPostingDate, "Posting Date") \
    X(StrPostingMsg, "Posting...") \
    X(StrPriorUnapplied, "Prior Unapplied") \
    X(StrProfile, "Profile") \
    X(StrProfileQuery, "Profile Query") \
    X(StrProfileType, "Profile Type") \
    X(StrPseudoEOP, "Pseudo End-Of-Period") \
    X(StrPseudoPost, "Pseudo Post") \
    X(StrQuerying, "Querying...") \
    X(StrRate, "Rate") \
    X(StrReceiptsReport, "Receipts Report") \
    X(StrReceivedFrom, "Received From") \
    X(StrRecurEntry, "Recurring Entry") \
    X(StrRemarks, "Remarks") \
    X(StrRemitAmt, "Remit Amt") \
    X(StrRemit, "Remit") \
    X(StrResubmitDate, "Resubmit Date") \
    X(StrRevenueTotals, "Revenue Totals By Travel Type") \
    X(StrSelectAirlineVendor, "Select Airline Vendor") \
    X(StrSelectVendor, "Select Vendor") \
    X(StrSerialNo, "Serial No") \
    X(StrSpoiled, "Spoiled") \
    X(StrStartDt, "Start Date") \
    X(StrStartDate, "Start Date") \
    X(StrStatus, "Status") \
    X(StrTicketNo, "Ticket No") \
    X(StrTicketing, "Ticketing") \
    X(StrTitle, "Title") \
    X(StrTo, "To") \
    X(StrTotalExpenses, "Total Expenses") \
    X(StrTotalIncome, "Total Income (Loss) for Period") \
    X(StrTotalOpen, "Total Open") \
    X(StrTotal, "Total") \
    X(StrTotalUnapplied, "Total Unapplied") \
    X(StrTotalUnappliedIs, "Total Unapplied Is %1.") \
    X(StrTotalVouchers, "Total Vouchers") \
    X(StrTtlCash, "Ttl Cash") \
    X(StrTtlCredit, "Ttl Credit") \
    X(StrUDIDValue, "UDID Value") \
    X(StrUnappliedTotal, "Unapplied Total") \
    X(StrUnclassified, "Unclassified") \
    X(StrUpdateUserProfile, "Update User Profile") \
    X(StrUpdatingDatabaseStatistics, "Updating Database Statistics...") \
    X(StrVendorVoucher, "Vendor Voucher") \
    X(StrVersion, "Version") \
    X(StrViewPartialPayment, "View Partial Payment") \
    X(StrVoid, "Void") \
    X(StrVoucherNo, "Voucher No") \
    X(StrWeb, "Web") \
    X(StrDatePaid, "Date Paid") \
    X(StrSupp, "Supplier") \
    X(StrCommTrk, "VaviRezez") \
    X(StrCommTrkGrp, "VaviRezez Group") \
    X(StrARCAdjQuery, "%STRARC% Adjustment Query") \
    X(StrARCBalancesReport, "%STRARC% Balances Report") \
    X(StrARCBalTitle2, "%STRARC% Balances (As Of %1)") \
    X(StrARCNoBalances, "%STRARC% Branch %1 Balances:") \
    X(StrARCSalesReport, "%STRARC% Sales Report %1") \
    X(StrARCSettlement, "%STRARC% Settlement") \
    X(StrAllARCSuppClosedComm, "All %STRARC%/Supplier, Closed VaviRezez") \
    X(StrTotalGSTVAT, "Total %STRGSTVAT%") \
    X(StrCheckRegRptTitle, "%STRCHECK% Register Report (Bank Acct # %1, %2)") \
    X(StrPrintingCheck, "Printing %STRCHECK%...") \
    X(StrZipPlusName, "%STRZIP% + Name") \
    X(StrCommissionPlusGST, "Commission + %STRGSTVAT%") \
    X(StrSubmitToItemList, "%STRARC%\r\n%STRSUPP%\r\n%STRCOMMTRK%") \
    X(StrPaymentDate, "Payment Date") \
    X(StrProfileId, "Profile Id") \
    X(StrCkCCNo, "Ck/CC No") \
    X(StrAmount, "Amount") \
    X(StrPayMethod, "Pay Method") \
    X(StrBranch, "Branch") \
    X(StrDebits, "Debits") \
    X(StrCredits, "Credits") \
    X(StrTravelType, "Travel Type") \
    X(NotDepositedInPayPeriod, "Item(s) not deposited in the same period as the receipt")

#pragma once

#include "util/commonstringtable.h"
#include "util/countrycodetype.h"
#include "util/ttranslationlookuplist.h"

#include <QString>

/**
 * The common user texts shared by many forms and reports, translated once at
 * start-up. Every text is read-only after LoadGlobalConsts. The built choice
 * lists are lines separated by a carriage return; the line lists among the
 * keyed texts (states, submit-to) by CR LF.
 */

#define KV_DECLARE_COMMON_STRING(name, defaultText) extern QString name;
KV_COMMON_STRING_KEYS(KV_DECLARE_COMMON_STRING)
#undef KV_DECLARE_COMMON_STRING

// Choice lists built from the texts above.
extern QString StrABNVATNo;
extern QString StrCommTrkStatusItemList;
extern QString StrSummaryDetailItemList;
extern QString StrProfileTypeItemList;
extern QString StrAllClientTypeItemList;
extern QString StrYesNoItemList;
extern QString StrIARItemList;
extern QString StrClearedItemList;
extern QString StrValidVoidedItemList;
extern QString StrReportMergeItemList;
extern QString StrPayMethodItemList;
extern QString StrPayMethodNAItemList;
extern QString StrPaymentTypeItemList;
extern QString StrMemoTypeItemList;
extern QString StrOpenClosedItemList;
extern QString StrCardNameItemList;
extern QString StrCardCodeItemList;
extern QString StrCardProcessorItemList;
extern QString StrOperatorItemList;
extern QString StrOperatorNoBlankItemList;
extern QString StrOperatorNoContainsItemList;
extern QString StrSingleGroupBatchItemList;
extern QString StrInsideOutsideItemList;
extern QString StrTravelCategoryItemList;
extern QString StrDomIntlItemList;
extern QString StrPreferredItemList;
extern QString StrPaidStatusItemList;
extern QString StrDirectionItemList;
extern QString StrAllProfileTypeItemList;
extern QString StrAllClientsProfileTypeItemList;
extern QString StrSaleRefundItemList;
extern QString StrInvoiceTypeItemList;
extern QString StrPayeeTypeItemList;
extern QString StrAllInvoiceTypeItemList;
extern QString StrPostedItemList;
extern QString StrJournalTypeItemList;
extern QString StrAllJournalTypeItemList;
extern QString StrPostedUnpostedItemList;
extern QString StrAllInsideOutsideItemList;
extern QString StrAllOpenClosedItemList;
extern QString StrVendorDateItemList;
extern QString StrClientDateItemList;
extern QString StrNotClearedItemList;
extern QString StrOrientationItemList;
extern QString StrDateBasisItemList;
extern QString StrChartItemList;
extern QString StrBankTransItemList;
extern QString StrPriorityItemList;

// The running program's version.
extern QString StrExeVersion;
extern QString StrExeVersionBuild;
extern QString StrVersionLine;

// Stored codes to translated texts; owned here, never freed by callers.
extern TTranslationLookupList InvoiceTypeLookupList;
extern TTranslationLookupList SaleTypeLookupList;
extern TTranslationLookupList SubmitToLookupList;
extern TTranslationLookupList PayStatusLookupList;
extern TTranslationLookupList PayMethodLookupList;
extern TTranslationLookupList ProfileTypeLookupList;
extern TTranslationLookupList JournalEntryTypeLookupList;
extern TTranslationLookupList CommTypeLookupList;

/**
 * The country edition whose texts replace the US ones (state list, country
 * name, VAT label). Nothing sets it yet, so the US texts are what users see;
 * it takes effect at the next LoadGlobalConsts.
 */
extern TCountryCodeType GlobalConstsCountryEdition;

/**
 * Fetches every text through LookupString, builds the choice lists, the
 * version texts and the code lookup lists. It runs once when the
 * QCoreApplication starts; running it again (after the translation manager
 * is installed) rebuilds everything.
 */
void LoadGlobalConsts();

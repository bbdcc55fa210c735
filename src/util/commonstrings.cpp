/*
 * Fills the process-wide user texts, the choice lists joined from them, the version texts and the
 * code lookup lists. LoadGlobalConsts drives it in a fixed order: the keyed texts first, then the
 * country's replacements, then everything composed from those. Each stage reads globals that an
 * earlier one wrote, so moving a stage forward would build lists from empty or stale texts. A
 * repeated run assigns or clears every target again, so nothing piles up.
 */
#include "util/commonstrings.h"

#include "data/formattabargs.h"
#include "platform/programinfo.h"
#include "util/lookupstring.h"

#include <QCoreApplication>
#include <QHash>
#include <QStringList>

// The same table also generates the header's declarations and the loading entries below, so a text
// added to the table gets its variable, its declaration and its loading together.
#define KV_DEFINE_COMMON_STRING(name, defaultText) QString name;
KV_COMMON_STRING_KEYS(KV_DEFINE_COMMON_STRING)
#undef KV_DEFINE_COMMON_STRING

QString StrABNVATNo;
// The lists from here on have no key of their own: they are composed from the loaded texts, and
// stay empty until LoadGlobalConsts has run.
QString StrCommTrkStatusItemList;
QString StrSummaryDetailItemList;
QString StrProfileTypeItemList;
QString StrAllClientTypeItemList;
QString StrYesNoItemList;
QString StrIARItemList;
QString StrClearedItemList;
QString StrValidVoidedItemList;
QString StrReportMergeItemList;
QString StrPayMethodItemList;
QString StrPayMethodNAItemList;
QString StrPaymentTypeItemList;
QString StrMemoTypeItemList;
QString StrOpenClosedItemList;
QString StrCardNameItemList;
QString StrCardCodeItemList;
QString StrCardProcessorItemList;
QString StrOperatorItemList;
QString StrOperatorNoBlankItemList;
QString StrOperatorNoContainsItemList;
QString StrSingleGroupBatchItemList;
QString StrInsideOutsideItemList;
QString StrTravelCategoryItemList;
QString StrDomIntlItemList;
QString StrPreferredItemList;
QString StrPaidStatusItemList;
QString StrDirectionItemList;
QString StrAllProfileTypeItemList;
QString StrAllClientsProfileTypeItemList;
QString StrSaleRefundItemList;
QString StrInvoiceTypeItemList;
QString StrPayeeTypeItemList;
QString StrAllInvoiceTypeItemList;
QString StrPostedItemList;
QString StrJournalTypeItemList;
QString StrAllJournalTypeItemList;
QString StrPostedUnpostedItemList;
QString StrAllInsideOutsideItemList;
QString StrAllOpenClosedItemList;
QString StrVendorDateItemList;
QString StrClientDateItemList;
QString StrNotClearedItemList;
QString StrOrientationItemList;
QString StrDateBasisItemList;
QString StrChartItemList;
QString StrBankTransItemList;
QString StrPriorityItemList;

QString StrExeVersion;
QString StrExeVersionBuild;
QString StrVersionLine;

TTranslationLookupList InvoiceTypeLookupList;
TTranslationLookupList SaleTypeLookupList;
TTranslationLookupList SubmitToLookupList;
TTranslationLookupList PayStatusLookupList;
TTranslationLookupList PayMethodLookupList;
TTranslationLookupList ProfileTypeLookupList;
TTranslationLookupList JournalEntryTypeLookupList;
TTranslationLookupList CommTypeLookupList;

// This value matches no case in applyCountryVariant, so the loaded texts stay in force.
TCountryCodeType GlobalConstsCountryEdition = TCountryCodeType::Ver_unknown;

namespace {

// One row of the loading table, tying a translation key to its English default and to the global
// that receives the text.
struct CommonStringEntry
{
    const char *key;
    const char *defaultText;
    // Points at a global string defined above; the row does not own it.
    QString *target;
};

#define KV_COMMON_STRING_ENTRY(name, defaultText) {#name, defaultText, &name},
// Row order is loading order, and it matters: a default can take in only texts from earlier rows.
// A text that uses %STRARC% therefore has to stand below StrARC in the table.
const CommonStringEntry commonStringEntries[] = {KV_COMMON_STRING_KEYS(KV_COMMON_STRING_ENTRY)};
#undef KV_COMMON_STRING_ENTRY

// Digits count as key characters, so "%1" begins like a key; it is the missing closing percent
// sign that normally tells a placeholder from a token.
bool isKeyChar(QChar c)
{
    return c.isLetterOrNumber() || c == u'_';
}

// A default may name another common text as %KEY%. The translation manager
// expands such tokens from its own data; without it (or for a key its data
// lacks) the text loaded earlier in this run takes the token's place, so the
// English defaults read complete. Other percent signs ("% Commission", "%1")
// stay as they are.
QString expandLoadedKeys(const QString &text, const QHash<QString, QString> &loaded)
{
    if (!text.contains(u'%'))
        return text;
    QString result;
    qsizetype pos = 0;
    while (pos < text.size()) {
        const qsizetype open = text.indexOf(u'%', pos);
        // With no percent sign left, or only one as the very last character, the rest can hold no
        // token and is copied whole.
        if (open < 0 || open + 1 >= text.size()) {
            result += text.mid(pos);
            break;
        }
        result += text.mid(pos, open - pos);
        qsizetype end = open + 1;
        while (end < text.size() && isKeyChar(text.at(end)))
            ++end;
        // A token needs at least one key character and a closing percent sign. In "% Commission"
        // the blank ends the scan at once, and in "%1 - %2 Days" a blank follows the digit, so
        // neither is taken for a key.
        if (end > open + 1 && end < text.size() && text.at(end) == u'%') {
            // Both sides are upper-cased, because the defaults write %STRARC% where the key is
            // StrARC.
            const auto it = loaded.constFind(text.mid(open + 1, end - open - 1).toUpper());
            if (it != loaded.constEnd()) {
                // The inserted text is not scanned again; it was expanded itself before it was
                // stored.
                result += *it;
                pos = end + 1;
                continue;
            }
        }
        // Only the opening sign is copied, and the scan resumes right behind it, so a sign that
        // failed to close one token can still open the next. With StrARC loaded as "ARC",
        // "%1%STRARC%" becomes "%1ARC".
        result += u'%';
        pos = open + 1;
    }
    return result;
}

// Joins the parts with a bare carriage return. A part that is itself such a list merges in as
// several lines, and an empty part yields an empty line.
QString lines(std::initializer_list<QString> parts)
{
    return QStringList(parts).join(u'\r');
}

// Overwrites up to three already loaded texts with fixed ones, which do not pass through
// LookupString. It has to run after the loading loop, which would undo it, and before the derived
// lists and version line, which read StrABNVAT and StrCountryVersion.
void applyCountryVariant(TCountryCodeType edition)
{
    switch (edition) {
    case TCountryCodeType::Ver_Canada:
        StrCountryVersion = QStringLiteral("Canada");
        StrStateItemList = QStringLiteral("AB\r\nBC\r\nMB\r\nNB\r\nNL\r\nNS\r\nNT\r\nNU\r\nON\r\nPE\r\nQC\r\nSK\r\nYT");
        StrABNVAT = QStringLiteral("VAT");
        break;
    case TCountryCodeType::Ver_UK:
        StrCountryVersion = QStringLiteral("UK");
        StrABNVAT = QStringLiteral("VAT");
        StrStateItemList = QStringLiteral(
            "Bedfordshire\r\nBerkshire\r\nBuckinghamshire\r\nCambridgeshire\r\nCheshire\r\nCornwall\r\n"
            "Cumberland\r\nDerbyshire\r\nDevon\r\nDorset\r\nDurham\r\nEssex\r\nGloucestershire\r\n"
            "Hampshire\r\nHerefordshire\r\nHertfordshire\r\nHuntingdonshire\r\nKent\r\nLancashire\r\n"
            "Leicestershire\r\nLincolnshire\r\nMiddlesex\r\nNorfolk\r\nNorthamptonshire\r\n"
            "Northumberland\r\nNottinghamshire\r\nOxfordshire\r\nRutland\r\nShropshire\r\nSomerset\r\n"
            "Staffordshire\r\nSuffolk\r\nSurrey\r\nSussex\r\nWarwickshire\r\nWestmorland\r\n"
            "Wiltshire\r\nWorcestershire\r\nYorkshire");
        break;
    case TCountryCodeType::Ver_Australia:
        StrCountryVersion = QStringLiteral("South Pacific");
        StrABNVAT = QStringLiteral("ABN");
        // Without clearing, the state list loaded for the US would remain on offer in this
        // edition.
        StrStateItemList.clear();
        break;
    case TCountryCodeType::Ver_AMEA:
        StrCountryVersion = QStringLiteral("AMEA 2-digit");
        StrABNVAT = QStringLiteral("VAT");
        StrStateItemList.clear();
        break;
    default:
        break;
    }
}

// Statement order counts here, since some lists embed others: StrProfileTypeItemList, for one,
// must be set before StrAllClientsProfileTypeItemList takes it in. Entries given as plain literals
// are not looked up and read the same in every language.
void buildDerivedLists()
{
    StrABNVATNo = StrABNVAT + QStringLiteral(" No");
    StrCommTrkStatusItemList = lines({StrAll, StrAllARCSuppClosedComm, StrOpen, StrClosed});
    StrSummaryDetailItemList = lines({StrSummary, StrDetail});
    StrProfileTypeItemList = lines({StrIndividual, StrCommercial, StrVendor, StrAgent, StrOther});
    StrAllClientTypeItemList = lines({StrAll, StrIndividual, StrCommercial});
    StrYesNoItemList = lines({StrYes, StrNo});
    StrIARItemList = QStringLiteral("All\rIAR Only\rNon-IAR Only");
    StrClearedItemList = lines({StrAll, StrCleared, StrNotCleared});
    StrValidVoidedItemList = lines({StrAll, StrValid, StrVoided});
    StrReportMergeItemList = lines({StrReport, StrMailmerge});
    // The order agrees with codes 1 to 7 of PayMethodLookupList, so a line's zero-based position
    // plus one is its code. Keep the two in step when adding a method.
    StrPayMethodItemList = lines({StrCash, StrCheck, StrCC, StrOther, StrCCMer, StrEFT, StrACH});
    // N/A goes last, which leaves the positions of the other methods unchanged.
    StrPayMethodNAItemList = lines({StrPayMethodItemList, StrNA});
    StrPaymentTypeItemList = lines({StrReceived, StrMade, StrDepost, StrWithdrawal});
    // Runs in the order of codes 1 to 6 in SaleTypeLookupList.
    StrMemoTypeItemList = lines({StrNormalStr, StrExchAddColl, StrExchRef, StrCrMemo, StrDbMemo, StrTAAD});
    StrOpenClosedItemList = lines({StrOpen, StrClosed});
    StrCardNameItemList = QStringLiteral(
        "American Express\rDiners Club\rDiscover\rMastercard\rVisa\rUATP\rOther");
    // Parallel to StrCardNameItemList: the code on a line belongs to the name on the same line, so
    // both lists must change together.
    StrCardCodeItemList = QStringLiteral("AX\rDC\rDI\rMC\rVI\rUA\rOT");
    StrCardProcessorItemList = QStringLiteral(
        "Echo\rTicketMaster\rPRI\rPinnacle\rCard Services Intl\rPinnacle PPS\rNTC\rCaledon");
    // The empty first part gives a blank first line ahead of the operators. The two variants below
    // keep that line; one leaves out the blank tests, the other leaves out Contains.
    StrOperatorItemList = lines({QString(), StrEqual, StrNotEqual, StrBlank, StrNotBlank, StrStartWith,
                                 StrContains, StrIn, StrNotIn});
    StrOperatorNoBlankItemList = lines({QString(), StrEqual, StrNotEqual, StrStartWith, StrContains,
                                        StrIn, StrNotIn});
    StrOperatorNoContainsItemList = lines({QString(), StrEqual, StrNotEqual, StrBlank, StrNotBlank,
                                           StrStartWith, StrIn, StrNotIn});
    StrSingleGroupBatchItemList = lines({StrSingle, StrGroup, StrBatch});
    StrInsideOutsideItemList = lines({StrInside, StrOutside});
    StrTravelCategoryItemList = QStringLiteral(
        "Air\rHotel\rCar\rCruise\rTour\rRail\rTransportation\rInsurance\rServ Fee\rOther");
    StrDomIntlItemList = lines({StrDom, StrIntl, StrTransbdr});
    StrPreferredItemList = lines({StrAll, StrPreferred, StrNonPref});
    StrPaidStatusItemList = lines({StrToBePaid, StrPaid, StrReocurring});
    // Literal %KEY% tokens here are left for the user of the list to expand.
    StrDirectionItemList = QStringLiteral("%StrAll%\rIncoming\rOutgoing");
    StrAllProfileTypeItemList = lines({StrAll, StrAllClient, StrIndividual, StrCommercial, StrVendor,
                                       StrAgent, StrOther});
    // Here the clients' entry comes before the plain "All", the reverse of
    // StrAllProfileTypeItemList, so a line position means something different in each.
    StrAllClientsProfileTypeItemList = lines({StrAllClient, StrAll, StrProfileTypeItemList});
    // Sale, refund, voucher and adjustment have no variable in the common table, so these lists
    // carry their keys as tokens instead of finished texts.
    StrSaleRefundItemList = QStringLiteral("%StrSale%\r%StrRefund%");
    StrInvoiceTypeItemList = lines({StrSaleRefundItemList, QStringLiteral("%StrVoucher%"),
                                    QStringLiteral("%StrAdjustment%")});
    StrPayeeTypeItemList = lines({StrClient, StrVendor, StrAgent, StrOther, StrARC});
    // Adjustment precedes voucher here, while StrInvoiceTypeItemList has them the other way round.
    StrAllInvoiceTypeItemList = lines({QStringLiteral("%StrAll%"), StrSaleRefundItemList,
                                       QStringLiteral("%StrAdjustment%"), QStringLiteral("%StrVoucher%")});
    StrPostedItemList = lines({StrAll, StrUnposted, StrPosted});
    StrJournalTypeItemList = lines({StrStandard, StrEOP, StrYearEnd, StrReocurring, StrBudget});
    StrAllJournalTypeItemList = lines({StrAll, StrJournalTypeItemList});
    StrPostedUnpostedItemList = lines({StrPosted, StrUnposted});
    StrAllInsideOutsideItemList = lines({StrAll, StrInsideOutsideItemList});
    StrAllOpenClosedItemList = lines({StrAll, StrOpenClosedItemList});
    StrVendorDateItemList = lines({StrIssueDt, StrVenPymtDate, StrExclude});
    StrClientDateItemList = lines({StrIssueDt, StrCliPymtDate, StrExclude});
    // Holds the same three texts as StrClearedItemList, with the uncleared choice moved ahead of
    // the cleared one.
    StrNotClearedItemList = lines({StrAll, StrNotCleared, StrCleared});
    StrOrientationItemList = lines({StrPortrait, StrLandscape});
    StrDateBasisItemList = lines({StrIssueDt, StrCliPymtDate, StrVenPymtDate, StrExclude});
    StrChartItemList = QStringLiteral("Color Charts\rNo Charts");
    StrBankTransItemList = lines({StrDepost, QStringLiteral("EFT Dep"), QStringLiteral("EFT W/D"),
                                  StrWithdrawal, StrCheck, QStringLiteral("ACH Dep"),
                                  QStringLiteral("ACH W/D")});
}

// Strips only blanks and carriage returns, at both ends; tabs and line feeds stay. For a text of
// nothing else the first loop runs to the end, the second has nothing left to do, and the result
// is empty.
QString trimBlanksAndReturns(const QString &text)
{
    auto strip = [](QChar c) { return c == u' ' || c == u'\r'; };
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && strip(text.at(begin)))
        ++begin;
    while (end > begin && strip(text.at(end - 1)))
        --end;
    return text.mid(begin, end - begin);
}

// Reads StrVersion, StrCountryVersion and StrARC, so it must follow both the loading loop and the
// country step.
void buildVersionTexts()
{
    const QString program = GetModuleFileNameNoPrefix();
    StrExeVersion = FormatFileVersion(program, QStringLiteral("%1.%2.%3.%4"), 2);
    StrExeVersionBuild = FormatFileVersion(program, QStringLiteral("%1.%2.%3 Build %4 "), 2);
    // The order follows the placeholders of the version line, %1 for the word "Version" and %3 for
    // the country. The values are joined by tabs, so none of them may contain one.
    const QStringList values{StrVersion, StrExeVersionBuild, StrCountryVersion, StrARC};
    StrVersionLine = trimBlanksAndReturns(
        FormatTabArgs(QStringLiteral("%1 %2 %3 (%4) %5"), values.join(u'\t')));
}

// Gives each entry its stored code, its translation key and an English default. The codes are what
// data refers to, so an entry may be moved or reworded but should keep its code. Every list is
// cleared before filling, or a second run would add each entry twice.
void buildLookupLists()
{
    auto s = [](const char *text) { return QString::fromLatin1(text); };

    InvoiceTypeLookupList.clear();
    InvoiceTypeLookupList.AddItem(s("S"), s("StrSale"), s("Sale"));
    InvoiceTypeLookupList.AddItem(s("R"), s("StrRefund"), s("Refund"));
    InvoiceTypeLookupList.AddItem(s("A"), s("StrAdjustment"), s("Adjustment"));
    InvoiceTypeLookupList.AddItem(s("V"), s("StrVoucher"), s("Voucher"));
    InvoiceTypeLookupList.AddItem(s("O"), s("StrSpoiled"), s("Spoiled"));

    SaleTypeLookupList.clear();
    // The key differs from the StrNormalStr used for the memo list, so the two texts are looked up
    // separately although both default to "Normal".
    SaleTypeLookupList.AddItem(1, s("StrNormal"), s("Normal"));
    SaleTypeLookupList.AddItem(2, s("StrExchAddColl"), s("Exch Add-Collect"));
    SaleTypeLookupList.AddItem(3, s("StrExchRef"), s("Exch Refund"));
    SaleTypeLookupList.AddItem(4, s("StrCrMemo"), s("Credit Memo"));
    SaleTypeLookupList.AddItem(5, s("StrDbMemo"), s("Debit Memo"));
    SaleTypeLookupList.AddItem(6, s("StrTAAD"), s("TAAD"));

    SubmitToLookupList.clear();
    SubmitToLookupList.AddItem(s("A"), s("StrARC"), s("ARC"));
    SubmitToLookupList.AddItem(s("S"), s("StrSupp"), s("Supplier"));
    SubmitToLookupList.AddItem(s("C"), s("StrCommTrk"), s("VaviRezez"));
    SubmitToLookupList.AddItem(s("V"), s("StrVoucher"), s("Voucher"));

    PayStatusLookupList.clear();
    PayStatusLookupList.AddItem(s("O"), s("StrOpen"), s("Open"));
    PayStatusLookupList.AddItem(s("C"), s("StrClosed"), s("Closed"));
    PayStatusLookupList.AddItem(s("V"), s("StrVoided"), s("Voided"));
    PayStatusLookupList.AddItem(s("N"), s("StrNA"), s("N/A"));

    PayMethodLookupList.clear();
    PayMethodLookupList.AddItem(0, QString(), QString());
    PayMethodLookupList.AddItem(1, s("StrCash"), s("Cash"));
    PayMethodLookupList.AddItem(2, s("StrCheck"), s("Check"));
    PayMethodLookupList.AddItem(3, s("StrCC"), s("C/C"));
    PayMethodLookupList.AddItem(4, s("StrOther"), s("Other"));
    PayMethodLookupList.AddItem(5, s("StrCCMer"), s("CC Merch"));
    PayMethodLookupList.AddItem(6, s("StrEFT"), s("EFT"));
    PayMethodLookupList.AddItem(7, s("StrACH"), s("ACH"));

    ProfileTypeLookupList.clear();
    ProfileTypeLookupList.AddItem(s("I"), s("StrIndividual"), s("Leisure"));
    ProfileTypeLookupList.AddItem(s("C"), s("StrCommercial"), s("Corporate"));
    ProfileTypeLookupList.AddItem(s("V"), s("StrVendor"), s("Vendor"));
    ProfileTypeLookupList.AddItem(s("A"), s("StrAgent"), s("Agent"));
    ProfileTypeLookupList.AddItem(s("O"), s("StrOther"), s("Other"));

    JournalEntryTypeLookupList.clear();
    JournalEntryTypeLookupList.AddItem(1, s("StrJournalEntry"), s("Journal Entry"));
    JournalEntryTypeLookupList.AddItem(2, s("StrEOP"), s("End-Of-Period"));
    // Entries stand in reading order, not code order: 6 comes between 2 and 3, next to the other
    // end-of-period entry.
    JournalEntryTypeLookupList.AddItem(6, s("StrPseudoEOP"), s("Pseudo End-Of-Period"));
    JournalEntryTypeLookupList.AddItem(3, s("StrYearEnd"), s("Year-End"));
    JournalEntryTypeLookupList.AddItem(4, s("StrRecurEntry"), s("Recurring Entry"));
    JournalEntryTypeLookupList.AddItem(5, s("StrBudgetEntry"), s("Budget Entry"));

    CommTypeLookupList.clear();
    CommTypeLookupList.AddItem(1, s("StrFax"), s("Fax"));
    CommTypeLookupList.AddItem(2, s("StrPhone"), s("Phone"));
    CommTypeLookupList.AddItem(3, s("StrEmail"), s("E-Mail"));
    CommTypeLookupList.AddItem(4, s("StrWeb"), s("Web"));
    CommTypeLookupList.AddItem(5, s("StrSocMed"), s("Social Media"));
}

} // namespace

void LoadGlobalConsts()
{
    // Local to the run, so a reload expands tokens from freshly fetched texts and not from those
    // of the previous run.
    QHash<QString, QString> loaded;
    for (const CommonStringEntry &entry : commonStringEntries) {
        const QString key = QString::fromLatin1(entry.key);
        // Expansion follows the lookup, so it also completes tokens that remain in a fetched text.
        // StrCheck is loaded early, so the default "Printing %STRCHECK%..." becomes "Printing
        // Check..." when StrCheck holds "Check".
        const QString text = expandLoadedKeys(
            LookupString(key, QString::fromLatin1(entry.defaultText)), loaded);
        *entry.target = text;
        // Stored only after its own expansion, so a text that names its own key finds nothing and
        // keeps the token.
        loaded.insert(key.toUpper(), text);
    }

    applyCountryVariant(GlobalConstsCountryEdition);
    buildDerivedLists();

    // These three words have no variable of their own, so they are fetched here directly and do
    // not pass through expandLoadedKeys.
    StrPriorityItemList = lines({LookupString(QStringLiteral("StrHigh"), QStringLiteral("High")),
                                 LookupString(QStringLiteral("StrMedium"), QStringLiteral("Medium")),
                                 LookupString(QStringLiteral("StrLow"), QStringLiteral("Low"))});

    buildVersionTexts();
    buildLookupLists();
}

// The texts are there as soon as the application object exists, as every
// form expects; the shell loads them again once the translation manager runs.
Q_COREAPP_STARTUP_FUNCTION(LoadGlobalConsts)

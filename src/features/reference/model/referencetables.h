#pragma once

#include "data/tabledeclaration.h"

#include <span>

/// The tables of the reference feature, each declared once.
namespace ReferenceTables {

/// The agency's lookup categories; their items are the rows of KSPLookupItem.
inline constexpr ColumnDecl KSPLookupCatColumns[] = {
    Col::key("KSPLookupCatNo"),
    Col::text("Description", 80),
    Col::number("MaxLen"),
    Col::flag("IsFreeFlow"),
    Col::agency(),
};
inline constexpr TableDecl KSPLookupCat{"KSPLookupCat", KSPLookupCatColumns};

inline constexpr ColumnDecl KSPLookupItemColumns[] = {
    Col::key("KSPLookupItemNo").generatedBy("KSPLookupItemNo_Gen"),
    Col::link("KSPLookupCat_LinkNo").required(),
    Col::text("ItemValue", 128),
    Col::agency(),
};
inline constexpr TableDecl KSPLookupItem{"KSPLookupItem", KSPLookupItemColumns};

/// The agency's kinds of special dates (a wedding, a birthday).
inline constexpr ColumnDecl SpecialDateTypeColumns[] = {
    Col::key("SPECIALDATETYPENO").generatedBy("SPECIALDATETYPENO_GEN"),
    Col::text("DESCRIPTION", 40),
    Col::agency("AGENCY_LINKNO"),
};
inline constexpr TableDecl SpecialDateType{"SPECIALDATETYPE", SpecialDateTypeColumns};

/// The kinds of cards; one list for every agency.
inline constexpr ColumnDecl CardTypeColumns[] = {
    Col::key("CARDTYPENO"),
    Col::text("DESCRIPTION", 20),
};
inline constexpr TableDecl CardType{"CARDTYPE", CardTypeColumns};

/// How the PNR builder talks to the terminal of each reservation system; one list for every agency.
inline constexpr ColumnDecl PNRSettingColumns[] = {
    Col::key("PNRSETTINGNO").generatedBy("PNRSETTINGNO_GEN"),
    Col::text("CRS", 30),
    Col::text("FONTNAME", 60),
    Col::number("FONTSIZE"),
    Col::flag("USECLIPBOARD"),
    Col::flag("ONETRANSMISSION"),
    Col::text("SPECIALKEYS", 100),
    Col::text("ENTRYSORT", 200),
    Col::number("APOLLOTIMEOUT"),
    Col::text("PASSNAMEFORMAT", 100),
    Col::flag("COMBINESAMENAMEENTRY"),
    Col::text("EMAILSYMBOL", 5),
    Col::number("CRSCOMMTYPE"),
    Col::flag("AUTODETECTCHDINFFORMAT"),
    Col::text("CHILDNAMEFORMAT", 100),
    Col::text("INFANTNAMEFORMAT", 100),
};
inline constexpr TableDecl PNRSetting{"PNRSETTING", PNRSettingColumns, 4};

/// Whether a group field of a type also takes free text; one row per group type, only ever updated.
inline constexpr ColumnDecl GroupTypeSettingsColumns[] = {
    Col::key("GROUPTYPE_LINKNO"),
    Col::flag("ISFREEFLOW"),
};
inline constexpr TableDecl GroupTypeSettings{"GROUPTYPESETTINGS", GroupTypeSettingsColumns, 4};

/// Airport and city codes (CodeType 'A') and rail stations ('R') of one agency.
inline constexpr ColumnDecl CityColumns[] = {
    Col::key("CityNo").generatedBy("CityNo_Gen"),
    Col::text("City", 3),
    Col::code("Inter_LinkCode"),
    Col::text("CityName", 80),
    Col::text("StateCountry", 80),
    Col::text("CountryCode", 2),
    Col::real("Latitude"),
    Col::real("Longitude"),
    Col::code("CodeType"),
    Col::agency(),
};
inline constexpr TableDecl City{"City", CityColumns, 4};

/// Postal codes with their city, state and country; one list for every agency.
inline constexpr ColumnDecl CityStateZipColumns[] = {
    Col::key("CITYSTATEZIPNO").generatedBy("CITYSTATEZIPNO_GEN"),
    Col::text("ZIP", 12),
    Col::text("CITY", 80),
    Col::text("STATE", 30),
    Col::text("COUNTRY", 80),
};
inline constexpr TableDecl CityStateZip{"CITYSTATEZIP", CityStateZipColumns, 4};

/// A province's or state's sales tax for one tax code, in hundredths of a percent (1300 is 13.00 %).
inline constexpr ColumnDecl RegionTaxRateColumns[] = {
    Col::key("RegionTaxRateNo").generatedBy("REGIONTAXRATENO_GEN"),
    Col::text("RegionCode", 15),
    Col::text("CountryCode", 2),
    Col::text("TaxCode", 5),
    Col::bigNumber("Rate"),
    Col::agency(),
};
inline constexpr TableDecl RegionTaxRate{"RegionTaxRate", RegionTaxRateColumns, 4};

/// The rate from FromCurr into the agency's ToCurr from RateDate on, in ten-thousandths (13456 is 1.3456).
inline constexpr ColumnDecl ConvRateColumns[] = {
    Col::key("ConvRateNo").generatedBy("ConvRateNo_Gen"),
    Col::dateTime("RateDate"),
    Col::number("RatePeriod"),
    Col::bigNumber("RateValue"),
    Col::text("FromCurr", 3),
    Col::text("ToCurr", 3),
    Col::agency(),
};
inline constexpr TableDecl ConvRate{"ConvRate", ConvRateColumns, 4};

/// The card programs a traveler can hold a card of; CARDTYPE is the program kind's name ("Credit Card", ...).
inline constexpr ColumnDecl CardColumns[] = {
    Col::key("CARDNO").generatedBy("CARDNO_GEN"),
    Col::text("CARDTYPE", 20),
    Col::text("CARDCODE", 8),
    Col::text("CARDDESC", 40),
};
inline constexpr TableDecl Card{"CARD", CardColumns, 4};

/// Card-number prefixes (the leading digits) and the card type each one stands for.
inline constexpr ColumnDecl CCNOLookupColumns[] = {
    Col::key("CCNO"),
    Col::link("CCTYPE_LINKNO"),
};
inline constexpr TableDecl CCNOLookup{"CCNO_LOOKUP", CCNOLookupColumns};

inline constexpr ColumnDecl CCTypesColumns[] = {
    Col::key("TYPENO"),
    Col::text("CODE", 2),
};
inline constexpr TableDecl CCTypes{"CCTYPES", CCTypesColumns};

/// World regions; region 12 stands for all of them. Maintained with the database, never by the program.
inline constexpr ColumnDecl RegionColumns[] = {
    Col::key("REGIONNO"),
    Col::text("REGIONSTR", 40),
};
inline constexpr TableDecl Region{"REGION", RegionColumns, 4};

/// Destinations, each in one region; one name may stand in several regions.
inline constexpr ColumnDecl DestByRegionColumns[] = {
    Col::key("DESTBYREGIONNO").generatedBy("DESTBYREGIONNO_GEN"),
    Col::text("DESTBYREGIONSTR", 80),
    Col::link("REGION_LINKNO"),
    Col::text("MERGECODE", 20),
};
inline constexpr TableDecl DestByRegion{"DESTBYREGION", DestByRegionColumns, 4};

/// The agency's fare codes. The code itself is the key within the agency (the module marks it so), not a
/// generated number: renaming a code replaces its row.
inline constexpr ColumnDecl FareCodeColumns[] = {
    Col::code("FareCode", 2).required(),
    Col::text("FareDesc", 80),
    Col::agency("AGENCY_LINKNO"),
};
inline constexpr TableDecl FareCode{"FARECODE", FareCodeColumns, 4};

/// Airline meal names with their codes; one list for every agency.
inline constexpr ColumnDecl AirMealsColumns[] = {
    Col::key("AIRMEALNO").generatedBy("AIRMEALNO_GEN"),
    Col::text("AIRMEAL", 60),
    Col::text("AIRMEALCODE", 8),
};
inline constexpr TableDecl AirMeals{"AIRMEALS", AirMealsColumns, 4};

/// Rail carriers with their codes; one list for every agency.
inline constexpr ColumnDecl RailColumns[] = {
    Col::key("RAILNO").generatedBy("RAILNO_GEN"),
    Col::text("RAILNAME", 60),
    Col::text("RAILCODE", 8),
};
inline constexpr TableDecl Rail{"RAIL", RailColumns, 4};

/// Home and host codes of invoices, bookings and reservations; the program keeps those of type 1.
inline constexpr ColumnDecl HomeHostColumns[] = {
    Col::key("HOMEHOSTNO").generatedBy("HOMEHOSTNO_GENERATOR"),
    Col::text("CODE", 10),
    Col::bigNumber("TYPENO"),
    Col::text("DESCRIPTION", 128),
};
inline constexpr TableDecl HomeHost{"HOMEHOST", HomeHostColumns};

/// The agency's defaults for new res cards: one row, whose key is always 1.
inline constexpr ColumnDecl NewRescardDefaultColumns[] = {
    Col::key("NEWRESCARDDEFAULTNO"),
    Col::text("RESCYCLE", 30),
    Col::flag("DEFALLPROFPASSENGER"),
    Col::number("DEFAULTTAB"),
    Col::number("BOOKINGSTATUS"),
    Col::number("TRAVELCATEGORY"),
    Col::flag("FILTERVENDORPROF"),
    Col::flag("FILTERPROVPROF"),
    Col::flag("DEFAULTSPNAME"),
    Col::flag("DEFAULTINVOUTOFKSP"),
    Col::flag("PRINTITINADDRHOTEL"),
    Col::flag("PRINTITINADDRCAR"),
    Col::flag("PRINTITINADDRINS"),
    Col::flag("PRINTITINADDRMISC"),
    Col::flag("PRINTITINADDRTOUR"),
    Col::flag("PRINTITINADDRTRANSPO"),
    Col::flag("CRUISEITINSORTBYDATE"),
    Col::number("ITEMIZEPRINTOPTION"),
    Col::flag("AUTOLAUNCHTIDEWIRE"),
    Col::link("DEFHOMEHOST_LINKNO"),
    Col::time("PAYMENTREMINDERTIME"),
    Col::flag("AUTOREMINDERTW"),
};
inline constexpr TableDecl NewRescardDefault{"NEWRESCARDDEFAULT", NewRescardDefaultColumns, 5};

/// The value a new res card's more field of one category starts with, and whether it prints on invoices.
inline constexpr ColumnDecl NewResMoreFieldDefaultColumns[] = {
    Col::key("RESCARDMOREFIELDCAT_LINKNO"),
    Col::text("DEFAULTVALUE", 80),
    Col::flag("PRINTONINVOICE"),
};
inline constexpr TableDecl NewResMoreFieldDefault{"NEWRESMOREFIELDDEFAULT", NewResMoreFieldDefaultColumns, 5};

/// What a new profile of an agency starts with and how its interface ID is formed; the agency's row with the
/// lowest key is the one read. SALFORMATIDX and IFIDFORMATIDX hold the ordinals of the salutation and
/// interface ID formats; BRANCH_LINKNO, AGENT_LINKNO and the synchronisation columns are carried, not used.
inline constexpr ColumnDecl NewProfDefaultColumns[] = {
    Col::key("NEWPROFDEFNO").generatedBy("NEWPROFDEFNO_GEN"),
    Col::link("BRANCH_LINKNO"),
    Col::link("AGENT_LINKNO"),
    Col::number("SALFORMATIDX"),
    Col::number("IFIDFORMATIDX"),
    Col::text("COURTESYTITLE", 15),
    Col::text("ZIPCODE", 12),
    Col::text("CITY", 80),
    Col::text("STATE", 15),
    Col::text("COUNTRY", 80),
    Col::text("NFLMASK", 80),
    Col::dateTime("SYNCMODDATETIME"),
    Col::bigNumber("CREATE_DBGUIDNO"),
    Col::number("CREATE_RECNO1"),
    Col::agency("AGENCY_LINKNO"),
};
inline constexpr TableDecl NewProfDefault{"NEWPROFDEFAULT", NewProfDefaultColumns, 7};

/// Profile user-defined field categories: numbered 1..n, never deleted; MAXLENGTH 0 or null is 80; the
/// program shows the first 20 characters of CATEGORY.
inline constexpr ColumnDecl MoreFieldCatColumns[] = {
    Col::key("MOREFIELDCATNO"),
    Col::text("CATEGORY", 40),
    Col::number("FORMATTYPE"),
    Col::number("MAXLENGTH"),
    Col::flag("ISACTIVE"),
};
inline constexpr TableDecl MoreFieldCat{"MOREFIELDCAT", MoreFieldCatColumns, 6};

/// The pick-list values of the profile categories.
inline constexpr ColumnDecl MoreFieldItemColumns[] = {
    Col::key("MOREFIELDITEMNO").generatedBy("MOREFIELDITEMNO_GEN"),
    Col::link("MOREFIELDCAT_LINKNO"),
    Col::text("ITEMVALUE", 80),
};
inline constexpr TableDecl MoreFieldItem{"MOREFIELDITEM", MoreFieldItemColumns, 6};

/// Res card user-defined field categories, with the invoice UDID number and the profile category a new res
/// card copies (0 or null for none).
inline constexpr ColumnDecl RescardMoreFieldCatColumns[] = {
    Col::key("RESCARDMOREFIELDCATNO"),
    Col::text("CATEGORY", 40),
    Col::bigNumber("SORTNO"),
    Col::bigNumber("UDIDNO"),
    Col::link("PROFMOREFIELDCAT_LINKNO"),
    Col::number("FORMATTYPE"),
    Col::number("MAXLENGTH"),
    Col::flag("ISACTIVE"),
};
inline constexpr TableDecl RescardMoreFieldCat{"RESCARDMOREFIELDCAT", RescardMoreFieldCatColumns, 6};

/// The pick-list values of the res card categories.
inline constexpr ColumnDecl RescardMoreFieldItemColumns[] = {
    Col::key("RESCARDMOREFIELDITEMNO").generatedBy("RESCARDMOREFIELDITEMNO_GEN"),
    Col::link("RESCARDMOREFIELDCAT_LINKNO"),
    Col::text("ITEMVALUE", 80),
};
inline constexpr TableDecl RescardMoreFieldItem{"RESCARDMOREFIELDITEM", RescardMoreFieldItemColumns, 6};

/// Which profile and traveler fields each profile type requires ('M') or recommends ('O'); rows of every agency.
inline constexpr ColumnDecl ProfMandatoryColumns[] = {
    Col::key("PROFMANDATORYNO").generatedBy("PROFMANDATORYNO_GEN"),
    Col::link("BRANCH_LINKNO"),
    Col::link("APPTYPE_LINKNO"),
    Col::code("PROFNAME"),
    Col::code("LASTNAME"),
    Col::code("FIRSTNAME"),
    Col::code("MIDINIT"),
    Col::code("COURTTITLE"),
    Col::code("ADDR1"),
    Col::code("ADDR2"),
    Col::code("APTSUITE"),
    Col::code("ZIPCODE"),
    Col::code("CITY"),
    Col::code("STATE"),
    Col::code("COUNTRY"),
    Col::code("INTERFACEID"),
    Col::code("PRIMAGENT"),
    Col::code("BRANCHNO"),
    Col::code("WEBID"),
    Col::code("WEBPASS"),
    Col::code("REFERREDBY"),
    Col::code("SALUTATION"),
    Col::code("TIDEWIRE"),
    Col::code("VENDORID"),
    Col::code("PREFERRED"),
    Col::code("PRIMPHONENO"),
    Col::code("PRIMPHONEDESC"),
    Col::code("PRIMFAXNO"),
    Col::code("PRIMFAXDESC"),
    Col::code("PRIMEMAILADDR"),
    Col::code("PRIMWEBADDR"),
    Col::code("SPECIALDATE1"),
    Col::code("SPECIALDATE2"),
    Col::code("REMARKS"),
    Col::code("AGENTREMARKS"),
    Col::code("MISC1"),
    Col::code("MISC2"),
    Col::code("TRAVCAT"),
    Col::code("PROFILETYPE_LINKCODE"),
    Col::code("PASSRELATIONSHIP"),
    Col::code("PASSCTITLE"),
    Col::code("PASSGENDER"),
    Col::code("PASSFIRSTNAME"),
    Col::code("PASSMIDDLENAME"),
    Col::code("PASSLASTNAME"),
    Col::code("PASSCITIZENSHIP"),
    Col::code("PASSBMONTH"),
    Col::code("PASSBDAY"),
    Col::code("PASSBYEAR"),
    Col::code("PASSPRIMPASSPNO"),
    Col::code("PASSPRIMPASSISSUED"),
    Col::code("PASSPRIMPASSISSUECITY"),
    Col::code("PASSPRIMPASSEXPD"),
    Col::code("PASSSALNICKNAME"),
    Col::code("PASSREDRESSNO"),
    Col::code("PASSKNOWNTRAVNO"),
    Col::code("PASSEMERGNCNAME"),
    Col::code("EMERGNCRELATIONSHIP"),
    Col::code("PASSEMERGNCPHONE"),
    Col::code("PASSEMERGNCEMAIL"),
    Col::code("PASSEMERGNCMISC"),
    Col::code("PROFILEID"),
    Col::code("TRAVELERID"),
};
inline constexpr TableDecl ProfMandatory{"PROFMANDATORY", ProfMandatoryColumns, 7};

/// The marketing categories a profile type's rules require or recommend.
inline constexpr ColumnDecl MarkMandatoryColumns[] = {
    Col::key("MARKMANDATORYNO").generatedBy("MARKMANDATORYNO_GEN"),
    Col::link("PROFMANDATORY_LINKNO"),
    Col::link("CATEGORY_LINKNO"),
    Col::number("CODECOUNT"),
    Col::code("CODEVALUE"),
};
inline constexpr TableDecl MarkMandatory{"MARKMANDATORY", MarkMandatoryColumns, 7};

/// The profile more-field categories a profile type's rules require or recommend.
inline constexpr ColumnDecl MoreFieldMandatoryColumns[] = {
    Col::key("MOREFIELDMANDATORYNO").generatedBy("MOREFIELDMANDATORYNO_GEN"),
    Col::link("PROFMANDATORY_LINKNO"),
    Col::link("MOREFIELDCAT_LINKNO"),
    Col::code("CODEVALUE"),
};
inline constexpr TableDecl MoreFieldMandatory{"MOREFIELDMANDATORY", MoreFieldMandatoryColumns, 7};

/// The res card and reservation field rules, one row per application type.
inline constexpr ColumnDecl ResMandatoryColumns[] = {
    Col::key("APPTYPE_LINKNO"),
    Col::code("RESCYCLE"),
    Col::code("SOURCEBOOKING"),
    Col::code("TRIPNAME"),
    Col::code("LOCATORNO"),
    Col::code("GROUPNAME"),
    Col::code("REGION"),
    Col::code("CLIENTSHIPTO"),
    Col::code("CLIENTBILLTO"),
    Col::code("TRIPREMINDER"),
    Col::code("AGENTREMARKS"),
    Col::code("CLIENTFEEDBACK"),
    Col::code("RESCONFNO"),
    Col::code("RESPASSENGERS"),
    Col::code("RESBOOKINGMETHOD"),
    Col::code("RESDEPOSITDUEDT"),
    Col::code("RESFINALDUEDT"),
    Col::code("RESDEPOSITAMT"),
    Col::code("SPSTARTDT"),
    Col::code("SPENDDT"),
    Col::code("SPUNIQUESP"),
    Col::code("HOSTCODE"),
    Col::code("NEWREGION"),
};
inline constexpr TableDecl ResMandatory{"RESMANDATORY", ResMandatoryColumns, 7};

/// Res card more-field rules; with REQUIRERESEXIST 'Y' only for res cards holding a reservation of a listed category.
inline constexpr ColumnDecl ResMandatoryMFColumns[] = {
    Col::key("RESMANDATORYMFNO").generatedBy("RESMANDATORYMF_GEN"),
    Col::link("RESCARDMOREFIELDCAT_LINKNO"),
    Col::code("MANDATORYFLD"),
    Col::flag("REQUIRERESEXIST"),
};
inline constexpr TableDecl ResMandatoryMF{"RESMANDATORYMF", ResMandatoryMFColumns, 7};

/// The travel categories of a res card more-field rule.
inline constexpr ColumnDecl ResMandatoryMFTvlColumns[] = {
    Col::key("RESMANDATORYMFTVLNO").generatedBy("RESMANDATORYMFTVL_GEN"),
    Col::link("RESMANDATORYMF_LINKNO"),
    Col::link("TRAVELCATEGORY_LINKNO"),
};
inline constexpr TableDecl ResMandatoryMFTvl{"RESMANDATORYMFTVL", ResMandatoryMFTvlColumns, 7};

/// The activity field rules, one row per activity kind (0 reminder, 1 note, 2 mailer).
inline constexpr ColumnDecl ActMandatoryColumns[] = {
    Col::key("ACTTYPE_LINKNO"),
    Col::link("APPTYPE_LINKNO"),
    Col::code("REMINDERTYPE"),
    Col::code("SUBJECT"),
    Col::code("REMARKS"),
    Col::code("ALARM"),
};
inline constexpr TableDecl ActMandatory{"ACTMANDATORY", ActMandatoryColumns, 7};

/// The partner segmentation codes of each edition (PRIVLABELNO), by segment number; they come with the
/// database, serve every agency and are only read. The key is the edition and the (INTEGER) segment number.
inline constexpr ColumnDecl PrivLabelSegCodesColumns[] = {
    Col::key("PRIVLABELNO"),
    Col::number("SEGNUMBER").required(),
    Col::text("SEGNAME", 80),
    Col::text("SEGNOTES", 255),
};
inline constexpr TableDecl PrivLabelSegCodes{"PRIVLABELSEGCODES", PrivLabelSegCodesColumns, 8};

/// The partner home page of each edition (the stored edition number); the rows come with the database and
/// are only edited.
inline constexpr ColumnDecl PrivLabelSettingsColumns[] = {
    Col::key("PRIVATELABEL_LINKNO"),
    Col::text("HOMEPAGELABEL", 40),
    Col::text("HOMEPAGEURL", 128),
    Col::flag("SENDLOGINPARAMS"),
};
inline constexpr TableDecl PrivLabelSettings{"PRIVLABELSETTINGS", PrivLabelSettingsColumns, 13};

/// Marketing categories, shared by every agency; SORTNO gives the display order.
inline constexpr ColumnDecl MarketingCategoryColumns[] = {
    Col::key("CATEGORYNO").generatedBy("CATEGORYNO_GENERATOR"),
    Col::text("DESCRIPTION", 20),
    Col::number("SORTNO"),
};
inline constexpr TableDecl MarketingCategory{"MARKETINGCATEGORY", MarketingCategoryColumns, 8};

/// Marketing codes, shared by every agency, in their categories.
inline constexpr ColumnDecl MarketingCodeColumns[] = {
    Col::key("CodeNo").generatedBy("CODENO_GEN"),
    Col::link("Category_LinkNo"),
    Col::text("CodeValue", 80),
    Col::text("MergeCode", 5),
    Col::number("SortNo"),
    Col::number("CodeSortNo"),
    Col::number("CatSortNo"),
};
inline constexpr TableDecl MarketingCode{"MarketingCode", MarketingCodeColumns};

/// The merge-to-PNR rules the PNR builder applies per reservation system; one list for every agency.
inline constexpr ColumnDecl PNRRuleColumns[] = {
    Col::key("PNRRULENO").generatedBy("RULEID_GEN"),
    Col::text("CRS", 40),
    Col::text("FIELDGROUP", 60),
    Col::text("DESCRIPTION", 100),
    Col::code("ALWAYSMOVE"),
    Col::code("DISPLAYONSCREEN"),
    Col::code("TRANSLATEFORMAT"),
    Col::memo("RULE"),
};
inline constexpr TableDecl PNRRule{"PNRRULE", PNRRuleColumns, 9};

/// The agency's named e-mail signatures (rich text).
inline constexpr ColumnDecl EmailSignatureColumns[] = {
    Col::key("SIGNATURENO").generatedBy("SIGNATURENO_GENERATOR"),
    Col::text("NAME", 80),
    Col::memo("SIGNATURE"),
    Col::agency("AGENCY_LINKNO").addedIn(47),
};
inline constexpr TableDecl EmailSignatures{"EMAILSIGNATURES", EmailSignatureColumns, 9};

/// Mailing label layouts, shared by every agency: AGENCY_LINKNO is always 0 (the column's default), so it is
/// declared as a plain number and never bound to the session's agency. Flags hold 'T' or 'F'; the sizes,
/// gaps and offsets are inches.
inline constexpr ColumnDecl LabelColumns[] = {
    Col::key("LABELNO").generatedBy("LABELNO_GEN"),
    Col::text("LBLNAME", 60),
    Col::text("LBLRPPNAME", 20),
    Col::code("LBLCUSTOM"),
    Col::code("DEFAULTLBL"),
    Col::code("ISLANDSCAPE"),
    Col::code("FONTBOLD"),
    Col::code("FONTITALIC"),
    Col::code("FONTUNDERLINE"),
    Col::code("USEUPPER"),
    Col::code("PRINTZIPBC"),
    Col::code("PRINTBLNKFLDS"),
    Col::memo("LBLFIELDS"),
    Col::number("LBLACROSS"),
    Col::number("LBLDOWN"),
    Col::real("HORIZGAP"),
    Col::real("VERTGAP"),
    Col::real("LBLWIDTH"),
    Col::real("LBLHEIGHT"),
    Col::real("SPACINGLEFT"),
    Col::real("SPACINGTOP"),
    Col::real("TEXTLEFT"),
    Col::real("TEXTTOP"),
    Col::number("LBLSHAPE"),
    Col::text("FONTNAME", 60),
    Col::number("FONTSIZE"),
    Col::text("FONTCOLOR", 20),
    Col::number("USEADDRESS"),
    Col::number("STARTCOL"),
    Col::number("STARTROW"),
    Col::number("NOOFCOPIES"),
    Col::bigNumber("AGENCY_LINKNO").required(),
};
inline constexpr TableDecl Labels{"LABELS", LabelColumns, 9};

/// The label layout each agency chose as its default; an agency without a row prints with the layout LABELS marks.
inline constexpr ColumnDecl AgencyDefaultLabelColumns[] = {
    Col::agency("AGENCY_LINKNO"),
    Col::link("LABEL_LINKNO").required(),
};
inline constexpr TableDecl AgencyDefaultLabel{"AGENCYDEFAULTLABEL", AgencyDefaultLabelColumns, 45};

/// Web links of the internet manager: a login's own (LOGINNAME set) and the agency's shared ones.
inline constexpr ColumnDecl URLColumns[] = {
    Col::key("URLNO").generatedBy("URLNO_GEN"),
    Col::link("BRANCH_LINKNO"),
    Col::link("APPTYPE_LINKNO"),
    Col::bigNumber("SORTNO"),
    Col::text("LOGINNAME", 20),
    Col::text("TITLE", 40),
    Col::text("ADDRESS", 255),
    Col::agency("AGENCY_LINKNO"),
};
inline constexpr TableDecl URLs{"URLS", URLColumns, 9};

/// The databases of a synchronisation scheme, one row each per agency; ISACTIVE 'Y' for an active one.
inline constexpr ColumnDecl SyncDBGuidColumns[] = {
    Col::key("SYNCDBGUIDNO"),
    Col::text("DBGUID", 38),
    Col::agency("AGENCY_LINKNO"),
    Col::flag("ALLOWSYNCCC"),
    Col::text("DBTITLE", 60),
    Col::flag("ISACTIVE"),
    Col::flag("ISPRIMARY"),
};
inline constexpr TableDecl SyncDBGuid{"SYNCDBGUID", SyncDBGuidColumns};

/// The import runs of the synchronisation, by ascending run number.
inline constexpr ColumnDecl SyncImpHistoryColumns[] = {
    Col::key("SYNCIMPHISTORYNO"),
    Col::link("REMOTE_SYNCDBGUID_LINKNO"),
    Col::bigNumber("REMOTE_END_SYNCCHANGELOGNO"),
    Col::dateTime("IMPDATETIME"),
    Col::agency("AGENCY_LINKNO"),
};
inline constexpr TableDecl SyncImpHistory{"SYNCIMPHISTORY", SyncImpHistoryColumns, 9};

/// The export runs of the synchronisation, by ascending run number.
inline constexpr ColumnDecl SyncExpHistoryColumns[] = {
    Col::key("SYNCEXPHISTORYNO"),
    Col::link("REMOTE_SYNCDBGUID_LINKNO"),
    Col::dateTime("EXPDATETIME"),
    Col::agency("AGENCY_LINKNO"),
};
inline constexpr TableDecl SyncExpHistory{"SYNCEXPHISTORY", SyncExpHistoryColumns, 9};

/// The conflicts the synchronisation could not resolve; STATUS 'A' is still open.
inline constexpr ColumnDecl SyncUnresolvedLogColumns[] = {
    Col::key("SYNCUNRESOLVEDLOGNO"),
    Col::code("STATUS"),
    Col::agency("AGENCY_LINKNO"),
};
inline constexpr TableDecl SyncUnresolvedLog{"SYNCUNRESOLVEDLOG", SyncUnresolvedLogColumns, 9};

/// What was changed in which record, by whom and when; USERID comes from the writing connection.
inline constexpr ColumnDecl ChangeLogColumns[] = {
    Col::text("TABLENAME", 20),
    Col::dateTime("TIME_STAMP"),
    Col::text("LOGACTION", 20),
    Col::bigNumber("RECNO"),
    Col::text("DESCRIPTION", 1024),
    Col::text("FIELDNAME", 20),
    Col::text("OLDVALUE", 1024),
    Col::text("NEWVALUE", 1024),
    Col::text("USERID", 20),
    // Empty for a change of a list every agency shares.
    ColumnDecl{"AGENCY_LINKNO", ColumnKind::Agency},
};
inline constexpr TableDecl ChangeLog{"CHANGELOG", ChangeLogColumns};

inline constexpr const TableDecl *AllTables[] = {
    &ChangeLog,
    &KSPLookupCat, &KSPLookupItem, &SpecialDateType, &CardType,
    &PNRSetting,   &GroupTypeSettings,
    &City,         &CityStateZip,   &RegionTaxRate,   &ConvRate,
    &Card,         &CCNOLookup,     &CCTypes,
    &Region,       &DestByRegion,   &FareCode,        &AirMeals,  &Rail, &HomeHost,
    &NewRescardDefault, &NewResMoreFieldDefault,
    &NewProfDefault,
    &MoreFieldCat, &MoreFieldItem, &RescardMoreFieldCat, &RescardMoreFieldItem,
    &ProfMandatory, &MarkMandatory, &MoreFieldMandatory, &ResMandatory, &ResMandatoryMF, &ResMandatoryMFTvl, &ActMandatory,
    &PrivLabelSegCodes, &PrivLabelSettings,
    &MarketingCategory, &MarketingCode,
    &PNRRule, &EmailSignatures, &Labels, &AgencyDefaultLabel, &URLs, &SyncDBGuid,
};

/// Every table declared here, for the test that compares them with the database.
inline constexpr std::span<const TableDecl *const> All{AllTables};

/// The synchronisation history: written by the synchronisation, only read by the program.
inline constexpr const TableDecl *ReadOnlyTableList[] = {&SyncImpHistory, &SyncExpHistory, &SyncUnresolvedLog};
inline constexpr std::span<const TableDecl *const> ReadOnly{ReadOnlyTableList};

} // namespace ReferenceTables

/*
 * Checks how the choices of the import form turn into the settings a run works with, and how a
 * paired string list stores its entries. The first two tests fill a TVelorXMLImpParams, pass it to
 * TransferSettings and compare the result, once with many choices made and once with most fields
 * left at their defaults. Mappings enter the parameters through Add2 as a document part and a
 * database part, and leave as single lines joined with '='. The last test pins down the
 * upper-casing, searching and separator rules of TDualStringList on its own.
 */
#include "features/xmlimport/client/tvelorxmlimpparams.h"

#include <gtest/gtest.h>

TEST(TransferSettingsTest, TheFormsChoicesBecomeTheRunsSettings)
{
    TVelorXMLImpParams params;
    params.XMLFileName = QStringLiteral("/tmp/in/export.xml");
    params.LogFileName = QStringLiteral("/tmp/in/import.log");
    params.DBPath = QStringLiteral("/srv/agency.fdb");
    params.UserName = QStringLiteral("MTRAVIS");
    params.ImportRule = TXmlImportRule::irMatchAndUpdate;
    params.MatchUsing = TXmlMatchUsing::muPrimaryEmailAddress;
    params.UpdateRuleWhenMatching = TXmlUpdateRuleWhenMatching::urwmDoNotUpdateGeneralInfo;
    params.UpdateRuleWhenNotMatching = TXmlUpdateRuleWhenNotMatching::urwnmDoSkipProfile;
    params.BranchMatchRule = TXmlBranchMatchRule::bmrBranchID;
    params.ImportFilterType = TXmlImportFilterType::iftImportForProfileNo;
    // With the number at -1 the filter keeps its type, foProfileNo, but FilterValue stays empty,
    // so -1 counts as no number chosen.
    params.ImportFilterProfileNo = -1;
    params.IncludeAddlAddr = true;
    params.IncludeMarketing = true;
    params.MarkCatInXMLMap.Add2(QStringLiteral("golf"), QStringLiteral("3=Golf"));
    // Both parts come out upper-cased and joined with '=': {Golf}{GLF} and 12={Golf}{GLF} give
    // {GOLF}{GLF}=12={GOLF}{GLF}. The first '=' ends the document's part and the second belongs to
    // the database's part.
    params.MarkCodeInXMLMap.Add2(QStringLiteral("{Golf}{GLF}"), QStringLiteral("12={Golf}{GLF}"));
    params.IncludeTravHist = true;
    params.TravTypeInXMLMap.Add2(QStringLiteral("Air"), QStringLiteral("1=Air"));
    params.TravTypeInXMLMap.Add2(QStringLiteral("Serv Fee"), QStringLiteral("9=Service Fee"));
    params.IncludeGroups = true;
    params.SaveProfileNoMoreField = true;
    params.MapProfileNoToMoreField = QStringLiteral("4=Old number");
    params.PrimAgtName = QStringLiteral("5001=Travis, Mary");
    params.PrimAgtMap = TFieldMap2::fm2ConstantOnlyXMLValueNotFound;
    params.Arc = QStringLiteral("10000000=Harbour ARC");
    params.ArcMap = TFieldMap3::fm3UseXMLValue;
    // Zero is a valid branch number: it arrives as the text 0 with MapBranch at moConstant, unlike
    // BankNo, which is not set here and stays empty.
    params.BranchNo = 0;
    params.VendorNo = 77;
    params.VendorMap = TFieldMap2::fm2Constant;

    const TXmlImportSettings s = TransferSettings(params);
    EXPECT_EQ(s.XmlRootFile, params.XMLFileName);
    EXPECT_EQ(s.LogFile, params.LogFileName);
    EXPECT_EQ(s.DatabaseName, params.DBPath);
    EXPECT_EQ(s.Login, u"MTRAVIS");
    EXPECT_EQ(s.ImportOption, TImportOption::ioUpdate);
    EXPECT_EQ(s.MatchProfile, TMatchProfile::mpPrimaryEmail);
    EXPECT_EQ(s.UpdateOption, TUpdateOption::uoDoNotUpdateGen);
    EXPECT_EQ(s.UpdateNotFoundOption, TUpdateNotFoundOption::unfSkip);
    EXPECT_EQ(s.MatchBranch, TMatchBranch::mbBranchId);
    EXPECT_EQ(s.FilterType, TFilterOption::foProfileNo);
    EXPECT_EQ(s.FilterValue, QString());
    EXPECT_EQ(s.IncludeValues, (TIncludeValues{TIncludeValue::ivAddress, TIncludeValue::ivMarketing,
                                               TIncludeValue::ivTravel, TIncludeValue::ivGroups}));
    // Pins the bit positions of the flags as well as their names: 2 + 32 + 64 + 2048 = 2146.
    // Reordering TIncludeValue would leave the check above passing and break this one.
    EXPECT_EQ(s.IncludeValues.bits(), (1 << 1) | (1 << 5) | (1 << 6) | (1 << 11));
    EXPECT_EQ(s.CategoryValues, QStringList{QStringLiteral("GOLF=3=GOLF")});
    EXPECT_EQ(s.CodeValues, QStringList{QStringLiteral("{GOLF}{GLF}=12={GOLF}{GLF}")});
    // A travel type takes the database line's name alone.
    EXPECT_EQ(s.TravelValues, (QStringList{QStringLiteral("AIR=AIR"), QStringLiteral("SERV FEE=SERVICE FEE")}));
    EXPECT_TRUE(s.MapProfileNoToMoreField);
    EXPECT_EQ(s.MoreFieldCatNo, u"4");
    EXPECT_EQ(s.MapAgent, TMapOption::moCondConstant);
    EXPECT_EQ(s.AgentNo, u"5001");
    EXPECT_EQ(s.MapArc, TMapOption::moXml);
    // With fm3UseXMLValue the ARC is taken from the document, so the number chosen on the form,
    // 10000000, is dropped. The agent keeps 5001 because its map falls back on a constant.
    EXPECT_EQ(s.ArcNo, QString());
    EXPECT_EQ(s.MapBranch, TMapOption::moConstant);
    EXPECT_EQ(s.BranchNo, u"0");
    EXPECT_EQ(s.MapVendor, TMapOption::moConstant);
    EXPECT_EQ(s.VendorNo, u"77");
    EXPECT_EQ(s.BankNo, QString());
}

// ImportRule stays at its default, which gives ioInsertAll, and the match chosen in MatchUsing is
// then cleared to mpNone. The golf and Air entries are added without IncludeMarketing or
// IncludeTravHist, so those flags decide whether mappings are passed on, not the presence of
// entries.
TEST(TransferSettingsTest, InsertAllClearsTheMatchAndAnUnchosenMarketingOrTravelHistoryMapsNothing)
{
    TVelorXMLImpParams params;
    params.MatchUsing = TXmlMatchUsing::muWebIDAndWebPassword;
    params.ImportFilterType = TXmlImportFilterType::iftImportForProfileType;
    params.ImportFilterProfileType = QStringLiteral("A=Agent\rV=Vendor\r");
    params.MarkCatInXMLMap.Add2(QStringLiteral("golf"), QStringLiteral("3=Golf"));
    params.TravTypeInXMLMap.Add2(QStringLiteral("Air"), QStringLiteral("1=Air"));
    params.ArcMap = TFieldMap3::fm3ConstantOnlyXMLValueNotFound;
    params.Arc = QStringLiteral("10000000=Harbour ARC");

    const TXmlImportSettings s = TransferSettings(params);
    EXPECT_EQ(s.ImportOption, TImportOption::ioInsertAll);
    EXPECT_EQ(s.MatchProfile, TMatchProfile::mpNone);
    EXPECT_EQ(s.UpdateOption, TUpdateOption::uoNone);
    EXPECT_EQ(s.UpdateNotFoundOption, TUpdateNotFoundOption::unfNone);
    EXPECT_EQ(s.FilterType, TFilterOption::foProfileType);
    EXPECT_EQ(s.FilterValue, params.ImportFilterProfileType);
    EXPECT_TRUE(s.IncludeValues.isEmpty());
    EXPECT_TRUE(s.CategoryValues.isEmpty());
    EXPECT_TRUE(s.TravelValues.isEmpty());
    EXPECT_EQ(s.MapArc, TMapOption::moCondConstant);
    EXPECT_EQ(s.ArcNo, u"10000000");
    EXPECT_FALSE(s.MapProfileNoToMoreField);
    EXPECT_EQ(s.MoreFieldCatNo, QString());
}

TEST(TDualStringListTest, PairsKeepTheirFirstPartUpperCasedAndSplitAtTheSeparator)
{
    TDualStringList list;
    EXPECT_EQ(list.SepChar(), QChar(0));
    list.Add2(QStringLiteral("golf"), QStringLiteral("3=Golf"));
    list.Add2(QStringLiteral("tennis"), QString());
    EXPECT_EQ(list.Strings1(0), u"GOLF");
    EXPECT_EQ(list.Strings2(0), u"3=GOLF");
    EXPECT_EQ(list.Strings2(1), QString());
    EXPECT_EQ(list.IndexOf1(QStringLiteral("Tennis")), 1);
    EXPECT_EQ(list.IndexOf2(QStringLiteral("3=golf")), 0);
    EXPECT_EQ(list.IndexOf1(QStringLiteral("squash")), -1);
    // SetStrings2 stores its text as given, while SetStrings1 upper-cases like Add2: 5=Tennis
    // keeps its case and links becomes LINKS.
    list.SetStrings2(1, QStringLiteral("5=Tennis"));
    list.SetStrings1(0, QStringLiteral("links"));
    EXPECT_EQ(list.lines(), (QStringList{QStringLiteral("LINKS") + QChar(0) + QStringLiteral("3=GOLF"),
                                         QStringLiteral("TENNIS") + QChar(0) + QStringLiteral("5=Tennis")}));
    // Changing the separator also rewrites the entries already stored, here from QChar(0) to '|'.
    // Otherwise the old lines could no longer be split into their two parts.
    list.SetSepChar(u'|');
    EXPECT_EQ(list.lines(), (QStringList{QStringLiteral("LINKS|3=GOLF"), QStringLiteral("TENNIS|5=Tennis")}));

    TDualStringList plain;
    plain.SetSepChar(u'|');
    plain.Add2(QStringLiteral("a"), QStringLiteral("b"));
    plain.SetSepChar(u'#');
    EXPECT_EQ(plain.Strings1(0), u"A");
    EXPECT_EQ(plain.Strings2(0), u"B");
}

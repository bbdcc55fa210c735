/*
 * Checks the text lines that sum up an import's settings. Each case starts from default parameters
 * and empty boxes, changes a few through its choose function, and compares the complete list.
 * Order, blank separator lines and exact spacing therefore all count.
 */
#include "features/xmlimport/client/importsummarylines.h"

#include <gtest/gtest.h>

#include <functional>

TEST(ImportSummaryLines, EachChoiceGivesItsLineInTheGroupOrder)
{
    // A group is set off by an empty line, and a mapping whose box is empty keeps its line with
    // nothing after the equals sign.
    const struct
    {
        const char *name;
        std::function<void(TVelorXMLImpParams &, ImportSummaryBoxes &)> choose;
        QStringList lines;
    } cases[] = {
        {"insert all, no filter, nothing included",
         [](TVelorXMLImpParams &, ImportSummaryBoxes &boxes) { boxes.agent = QStringLiteral("5=Travis"); },
         {"IMPORTRULE: INSERTALL", "MATCHBRANCHTYPE: BRANCHNO", "", "FILTER: NONE", "", "INCLUDEINFO: NONE", "",
          "MAPPROFILENOTOMOREFIELDVALUE=NONE", "MAPAGENTTYPE: MAPCONSTANT=5=Travis", "MAPBRANCHTYPE:MAPCONSTANT="}},
        {"a mailer import",
         [](TVelorXMLImpParams &params, ImportSummaryBoxes &boxes) {
             // Matching brings in three lines that the insert-all cases don't have: the profile
             // match, the update type and what to do when no profile is found.
             params.ImportRule = TXmlImportRule::irMatchAndUpdate;
             params.UpdateRuleWhenMatching = TXmlUpdateRuleWhenMatching::urwmDoNotUpdateGeneralInfo;
             params.UpdateRuleWhenNotMatching = TXmlUpdateRuleWhenNotMatching::urwnmDoSkipProfile;
             params.IncludeActivities = true;
             // This changes the agent line from MAPCONSTANT to MAPCONDCONSTANT; the agent box is
             // left empty, so the line ends at the equals sign.
             params.PrimAgtMap = TFieldMap2::fm2ConstantOnlyXMLValueNotFound;
             boxes.branch = QStringLiteral("3=Main");
         },
         {"IMPORTRULE: MATCHANDUPDATE", "MATCHPROFILETYPE: PROFILENO", "UPDATETYPE: DONOTUPDATEGEN",
          "UPDATENOTFOUNDTYPE: SKIPPROFILE", "MATCHBRANCHTYPE: BRANCHNO", "", "FILTER: NONE", "",
          "INCLUDEINFO: ACTIVITIES", "", "MAPPROFILENOTOMOREFIELDVALUE=NONE", "MAPAGENTTYPE: MAPCONDCONSTANT=",
          "MAPBRANCHTYPE:MAPCONSTANT=3=Main"}},
        {"a travel history with its travel types",
         [](TVelorXMLImpParams &params, ImportSummaryBoxes &boxes) {
             params.BranchMatchRule = TXmlBranchMatchRule::bmrBranchID;
             // Travel history brings in the ARC, bank and vendor lines and the travel type group
             // at the end.
             params.IncludeTravHist = true;
             params.ArcMap = TFieldMap3::fm3UseXMLValue;
             params.ImportFilterType = TXmlImportFilterType::iftImportForProfileType;
             // The mapped value loses its number and both sides are put in capitals: "Rail" with
             // "42=Cruise" gives RAIL=CRUISE. Texts from the boxes stay as they are, so the vendor
             // line keeps 8=Harbour.
             params.TravTypeInXMLMap.Add2(QStringLiteral("Rail"), QStringLiteral("42=Cruise"));
             // Several checked types share the filter line, joined by a comma and a blank.
             boxes.checkedProfileTypes = {QStringLiteral("C"), QStringLiteral("I")};
             boxes.bank = QStringLiteral("1=Operating");
             boxes.vendor = QStringLiteral("8=Harbour");
         },
         {"IMPORTRULE: INSERTALL", "MATCHBRANCHTYPE: BRANCHID", "", "FILTER: PROFILETYPE=C, I", "",
          "INCLUDEINFO: TRAVELHISTORY", "", "MAPPROFILENOTOMOREFIELDVALUE=NONE", "MAPAGENTTYPE: MAPCONSTANT=",
          "MAPARCTYPE: MAPXMLVALUE", "MAPBANKTYPE:MAPCONSTANT=1=Operating", "MAPBRANCHTYPE:MAPCONSTANT=",
          "MAPVENDORTYPE:MAPCONSTANT=8=Harbour", "", "TRAVELTYPE", "RAIL=CRUISE"}},
        {"marketing with a more field and a profile number filter",
         [](TVelorXMLImpParams &params, ImportSummaryBoxes &boxes) {
             params.IncludeMarketing = true;
             // Without this switch the line reads NONE; with it the text of the more field box is
             // shown.
             params.SaveProfileNoMoreField = true;
             params.ImportFilterType = TXmlImportFilterType::iftImportForProfileNo;
             params.MarkCatInXMLMap.Add2(QStringLiteral("Golf"), QStringLiteral("7=GOLF"));
             // Just the part up to the first equals sign is dropped, so the braces around category
             // and code stay in the line.
             params.MarkCodeInXMLMap.Add2(QStringLiteral("{Golf}{Pro}"), QStringLiteral("70={GOLF}{PRO}"));
             boxes.filterProfileNo = QStringLiteral("12");
             boxes.moreField = QStringLiteral("31=Old number");
         },
         {"IMPORTRULE: INSERTALL", "MATCHBRANCHTYPE: BRANCHNO", "", "FILTER: PROFILENO=12", "",
          "INCLUDEINFO: MARKETING", "", "MAPPROFILENOTOMOREFIELDVALUE=31=Old number", "MAPAGENTTYPE: MAPCONSTANT=",
          "MAPBRANCHTYPE:MAPCONSTANT=", "", "MARKETINGCATEGORY", "GOLF=GOLF", "", "MARKETINGCODE",
          "{GOLF}{PRO}={GOLF}{PRO}"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Built anew for each case, so the expected lines also fix what the defaults give.
        TVelorXMLImpParams params;
        ImportSummaryBoxes boxes;
        c.choose(params, boxes);
        EXPECT_EQ(ImportSummaryLines(params, boxes), c.lines);
    }
}

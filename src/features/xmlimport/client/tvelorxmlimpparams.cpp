/*
 * Translates the form's choices into the settings the import run takes. TransferSettings starts
 * from a fresh TXmlImportSettings, copies the file, database and login texts, and leaves each
 * further group to a helper. The helpers write separate fields, so none depends on another having
 * run. Chosen "key=name" lines are mostly cut down to one side, and negative numbers, which stand
 * for no choice, become empty texts.
 */
#include "features/xmlimport/client/tvelorxmlimpparams.h"

#include "features/xmlimport/server/xmlimportroutines.h"

namespace {

TMapOption constantOption(TFieldMap2 map)
{
    return map == TFieldMap2::fm2Constant ? TMapOption::moConstant : TMapOption::moCondConstant;
}

// The form marks no choice with -1, which gives an empty text; 0 is a number like others and gives
// "0".
QString keyText(qint32 number)
{
    return number >= 0 ? QString::number(number) : QString();
}

// The key of a chosen list line: "12=SMITH" gives "12".
QString keyOfLine(const QString &line)
{
    return XmlImport::TextBefore(line, QStringLiteral("="));
}

void transferRules(const TVelorXMLImpParams &params, TXmlImportSettings &settings)
{
    if (params.ImportRule == TXmlImportRule::irMatchAndUpdate) {
        settings.ImportOption = TImportOption::ioUpdate;
        // Indexed by the number of MatchUsing, so the order must stay that of TXmlMatchUsing:
        // muInterfaceIDAndPrimaryAgent is 2 and gives mpIdPrimaryAgent.
        constexpr TMatchProfile matches[] = {TMatchProfile::mpProfileNo, TMatchProfile::mpInterfaceId,
                                             TMatchProfile::mpIdPrimaryAgent, TMatchProfile::mpWebIdPw,
                                             TMatchProfile::mpPrimaryEmail};
        settings.MatchProfile = matches[int(params.MatchUsing)];
        settings.UpdateOption = params.UpdateRuleWhenMatching == TXmlUpdateRuleWhenMatching::urwmUpdateGeneralInfo
                                    ? TUpdateOption::uoUpdateGen
                                    : TUpdateOption::uoDoNotUpdateGen;
        settings.UpdateNotFoundOption =
            params.UpdateRuleWhenNotMatching == TXmlUpdateRuleWhenNotMatching::urwnmAddProfile
                ? TUpdateNotFoundOption::unfAdd
                : TUpdateNotFoundOption::unfSkip;
    } else {
        // Inserting everything matches no profiles, so the three matching options are set to none
        // whatever the form still holds for them.
        settings.ImportOption = TImportOption::ioInsertAll;
        settings.MatchProfile = TMatchProfile::mpNone;
        settings.UpdateOption = TUpdateOption::uoNone;
        settings.UpdateNotFoundOption = TUpdateNotFoundOption::unfNone;
    }
    // Converted by number, so TMatchBranch and TXmlBranchMatchRule must list their values in the
    // same order. It is set for both import rules.
    settings.MatchBranch = TMatchBranch(int(params.BranchMatchRule));
}

void transferFilter(const TVelorXMLImpParams &params, TXmlImportSettings &settings)
{
    switch (params.ImportFilterType) {
    case TXmlImportFilterType::iftDoNotFilter:
        settings.FilterType = TFilterOption::foNone;
        // Without a filter the value is emptied too, so a profile number or type left on the form
        // does not reach the settings.
        settings.FilterValue.clear();
        break;
    case TXmlImportFilterType::iftImportForProfileNo:
        settings.FilterType = TFilterOption::foProfileNo;
        settings.FilterValue = keyText(params.ImportFilterProfileNo);
        break;
    case TXmlImportFilterType::iftImportForProfileType:
        settings.FilterType = TFilterOption::foProfileType;
        // Passed on whole, as "code=name" lines each ended by a carriage return; unlike the single
        // keys below it is not cut to its codes.
        settings.FilterValue = params.ImportFilterProfileType;
        break;
    }
}

void transferIncluded(const TVelorXMLImpParams &params, TXmlImportSettings &settings)
{
    // Pairs each flag of the form with its member of the settings' set; a new kind of included
    // information needs a row here.
    const struct
    {
        bool chosen;
        TIncludeValue value;
    } included[] = {
        {params.IncludeAddlAddr, TIncludeValue::ivAddress},     {params.IncludeAddlComm, TIncludeValue::ivCommunication},
        {params.IncludeSpecialDate, TIncludeValue::ivSpecialDate}, {params.IncludePassenger, TIncludeValue::ivPassenger},
        {params.IncludeMarketing, TIncludeValue::ivMarketing},  {params.IncludeTravHist, TIncludeValue::ivTravel},
        {params.IncludeActivities, TIncludeValue::ivActivities}, {params.IncludeResCard, TIncludeValue::ivResCards},
        {params.IncludeMoreField, TIncludeValue::ivMoreFields}, {params.IncludeCards, TIncludeValue::ivCards},
        {params.IncludeGroups, TIncludeValue::ivGroups},
    };
    settings.IncludeValues = {};
    for (const auto &include : included) {
        if (include.chosen)
            settings.IncludeValues.insert(include.value);
    }
}

void transferAssignments(const TVelorXMLImpParams &params, TXmlImportSettings &settings)
{
    // All three lists are emptied first, so one whose kind is not included stays empty even if its
    // map has rows.
    settings.CategoryValues.clear();
    settings.CodeValues.clear();
    settings.TravelValues.clear();
    if (params.IncludeMarketing) {
        // Categories and codes keep the whole database line, key included: GOLF assigned to
        // "7=SPORT" gives "GOLF=7=SPORT". Travel types below keep the name alone.
        for (int i = 0; i < params.MarkCatInXMLMap.count(); ++i)
            settings.CategoryValues << params.MarkCatInXMLMap.Strings1(i) + u'=' + params.MarkCatInXMLMap.Strings2(i);
        for (int i = 0; i < params.MarkCodeInXMLMap.count(); ++i)
            settings.CodeValues << params.MarkCodeInXMLMap.Strings1(i) + u'=' + params.MarkCodeInXMLMap.Strings2(i);
    }
    if (params.IncludeTravHist) {
        // The database line's name alone: TRAVELTYPENO=TRAVELTYPE gives its travel type.
        for (int i = 0; i < params.TravTypeInXMLMap.count(); ++i)
            settings.TravelValues << params.TravTypeInXMLMap.Strings1(i) + u'='
                                         + XmlImport::TextAfter(params.TravTypeInXMLMap.Strings2(i),
                                                                QStringLiteral("="));
    }
}

void transferConstants(const TVelorXMLImpParams &params, TXmlImportSettings &settings)
{
    settings.MapProfileNoToMoreField = params.SaveProfileNoMoreField;
    // The number is cut from the chosen line's text; MapProfileNoToMoreFieldCatNo is not used
    // here. Without the option it stays empty, even if a line is still chosen.
    settings.MoreFieldCatNo = params.SaveProfileNoMoreField ? keyOfLine(params.MapProfileNoToMoreField) : QString();
    settings.MapAgent = constantOption(params.PrimAgtMap);
    settings.AgentNo = keyOfLine(params.PrimAgtName);
    // When the document's value is used there is no constant, so the ARC number is emptied and a
    // line still chosen on the form is ignored.
    if (params.ArcMap == TFieldMap3::fm3UseXMLValue) {
        settings.MapArc = TMapOption::moXml;
        settings.ArcNo.clear();
    } else {
        settings.MapArc =
            params.ArcMap == TFieldMap3::fm3Constant ? TMapOption::moConstant : TMapOption::moCondConstant;
        settings.ArcNo = keyOfLine(params.Arc);
    }
    // Branch, vendor and bank arrive as numbers and not as list lines, so keyText makes their
    // texts and -1 becomes an empty one.
    settings.MapBranch = constantOption(params.BranchMap);
    settings.BranchNo = keyText(params.BranchNo);
    settings.MapVendor = constantOption(params.VendorMap);
    settings.VendorNo = keyText(params.VendorNo);
    settings.MapBank = constantOption(params.BankMap);
    settings.BankNo = keyText(params.BankNo);
}

} // namespace

TXmlImportSettings TransferSettings(const TVelorXMLImpParams &params)
{
    TXmlImportSettings settings;
    settings.XmlRootFile = params.XMLFileName;
    settings.Alias = params.AliasName;
    settings.DatabaseName = params.DBPath;
    settings.Login = params.UserName;
    settings.LogFile = params.LogFileName;
    transferRules(params, settings);
    transferFilter(params, settings);
    transferIncluded(params, settings);
    transferAssignments(params, settings);
    transferConstants(params, settings);
    return settings;
}

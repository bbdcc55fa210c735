/*
 * Turns the import form's choices into the lines of text that make up its options summary, on its
 * own or with a printed heading. ImportSummaryLines hands one list to a row of helpers that append
 * to it, so the order of the calls is the order of the groups. The kinds of choice come from the
 * params, while the names and numbers beside them are quoted from the box texts in
 * ImportSummaryBoxes. ImportSummaryPrintLines puts the heading before a summary its caller has
 * already built.
 */
#include "features/xmlimport/client/importsummarylines.h"

#include "features/xmlimport/server/xmlimportroutines.h"

#include <QDateTime>
#include <QLocale>

namespace {

QString option(const char *key, const QString &value)
{
    return QLatin1String(key) + QStringLiteral(": ") + value;
}

QString constantKind(TFieldMap2 map)
{
    return map == TFieldMap2::fm2Constant ? QStringLiteral("MAPCONSTANT") : QStringLiteral("MAPCONDCONSTANT");
}

/// "MAPxxxTYPE:MAPCONSTANT=<box>": these lines have no blank after their colon.
QString mapLine(const char *key, TFieldMap2 map, const QString &box)
{
    return QLatin1String(key) + u':' + constantKind(map) + u'=' + box;
}

// The three lines on matching profiles appear for irMatchAndUpdate alone; the branch rule is
// listed for both import rules.
void addRuleLines(const TVelorXMLImpParams &params, QStringList &lines)
{
    const bool matching = params.ImportRule == TXmlImportRule::irMatchAndUpdate;
    lines << option("IMPORTRULE", matching ? QStringLiteral("MATCHANDUPDATE") : QStringLiteral("INSERTALL"));
    if (matching) {
        // Indexed by the number of MatchUsing, so the entries must keep the order of
        // TXmlMatchUsing: muWebIDAndWebPassword is 3 and gives WEBIDPW. A value added to the enum
        // needs its entry here, or the index runs past the end.
        static const char *const matches[] = {"PROFILENO", "INTERFACEID", "IDPRIMARYAGENT", "WEBIDPW",
                                              "PRIMARYEMAIL"};
        lines << option("MATCHPROFILETYPE", QLatin1String(matches[int(params.MatchUsing)]));
        lines << option("UPDATETYPE",
                        params.UpdateRuleWhenMatching == TXmlUpdateRuleWhenMatching::urwmUpdateGeneralInfo
                            ? QStringLiteral("UPDATEGEN")
                            : QStringLiteral("DONOTUPDATEGEN"));
        lines << option("UPDATENOTFOUNDTYPE",
                        params.UpdateRuleWhenNotMatching == TXmlUpdateRuleWhenNotMatching::urwnmAddProfile
                            ? QStringLiteral("ADDPROFILE")
                            : QStringLiteral("SKIPPROFILE"));
    }
    // Same order as TXmlBranchMatchRule, for the same reason: bmrBranchID is 1 and gives BRANCHID.
    static const char *const branchRules[] = {"BRANCHNO", "BRANCHID", "BRANCHNAME"};
    lines << option("MATCHBRANCHTYPE", QLatin1String(branchRules[int(params.BranchMatchRule)]));
}

void addFilterLines(const TVelorXMLImpParams &params, const ImportSummaryBoxes &boxes, QStringList &lines)
{
    lines << QString();
    switch (params.ImportFilterType) {
    case TXmlImportFilterType::iftDoNotFilter:
        lines << option("FILTER", QStringLiteral("NONE"));
        break;
    case TXmlImportFilterType::iftImportForProfileNo:
        // Quotes the box and not ImportFilterProfileNo, so the summary shows the text as entered:
        // "123" gives "FILTER: PROFILENO=123".
        lines << option("FILTER", QStringLiteral("PROFILENO=") + boxes.filterProfileNo);
        break;
    case TXmlImportFilterType::iftImportForProfileType:
        // Checked codes A and B give "FILTER: PROFILETYPE=A, B".
        lines << option("FILTER", QStringLiteral("PROFILETYPE=") + boxes.checkedProfileTypes.join(QStringLiteral(", ")));
        break;
    }
}

void addIncludeLines(const TVelorXMLImpParams &params, QStringList &lines)
{
    // The order of this table is the order of the names in the INCLUDEINFO line.
    const std::pair<bool, const char *> kinds[] = {
        {params.IncludeAddlAddr, "ADDRESS"},        {params.IncludeAddlComm, "COMMUNICATION"},
        {params.IncludeSpecialDate, "SPECIALDATE"}, {params.IncludePassenger, "PASSENGER"},
        {params.IncludeMarketing, "MARKETING"},     {params.IncludeTravHist, "TRAVELHISTORY"},
        {params.IncludeActivities, "ACTIVITIES"},   {params.IncludeResCard, "RESCARDS"},
        {params.IncludeMoreField, "MOREFIELDS"},    {params.IncludeCards, "CARDS"},
        {params.IncludeGroups, "GROUPS"},
    };
    QStringList chosen;
    for (const auto &[included, name] : kinds) {
        if (included)
            chosen << QLatin1String(name);
    }
    // With passengers and cards chosen the line is "INCLUDEINFO: PASSENGER, CARDS". The empty
    // lines on both sides set it off from the filter and the mappings.
    lines << QString() << option("INCLUDEINFO", chosen.isEmpty() ? QStringLiteral("NONE") : chosen.join(QStringLiteral(", ")))
          << QString();
}

void addMappingLines(const TVelorXMLImpParams &params, const ImportSummaryBoxes &boxes, QStringList &lines)
{
    // This key is followed by "=" at once, without the colon of the other lines.
    lines << QStringLiteral("MAPPROFILENOTOMOREFIELDVALUE=")
                 + (params.SaveProfileNoMoreField ? boxes.moreField : QStringLiteral("NONE"));
    // Built with option() and not mapLine(), which keeps the blank after the colon: "MAPAGENTTYPE:
    // MAPCONSTANT=" and the box.
    lines << option("MAPAGENTTYPE", constantKind(params.PrimAgtMap) + u'=' + boxes.agent);
    // ARC and bank are listed for travel history alone; the vendor further down is also listed for
    // reservation cards.
    if (params.IncludeTravHist) {
        // The ARC number has a third choice, taking the document's value, and then there is no
        // constant to quote from the box.
        if (params.ArcMap == TFieldMap3::fm3UseXMLValue)
            lines << option("MAPARCTYPE", QStringLiteral("MAPXMLVALUE"));
        else
            lines << option("MAPARCTYPE",
                            (params.ArcMap == TFieldMap3::fm3Constant ? QStringLiteral("MAPCONSTANT")
                                                                      : QStringLiteral("MAPCONDCONSTANT"))
                                + u'=' + boxes.arc);
        lines << mapLine("MAPBANKTYPE", params.BankMap, boxes.bank);
    }
    lines << mapLine("MAPBRANCHTYPE", params.BranchMap, boxes.branch);
    if (params.IncludeTravHist || params.IncludeResCard)
        lines << mapLine("MAPVENDORTYPE", params.VendorMap, boxes.vendor);
}

/// A blank line, the heading and one "document=assigned" line per row of `map`.
void addAssignments(const char *heading, const TDualStringList &map, QStringList &lines)
{
    // An empty map adds nothing at all, so no heading stands without rows below it.
    if (map.count() == 0)
        return;
    lines << QString() << QLatin1String(heading);
    const QString separator = QStringLiteral("=");
    // The second part is a database line "key=name", of which only the name is shown: CRUISE
    // assigned to "5=SEA TRAVEL" gives "CRUISE=SEA TRAVEL".
    for (int row = 0; row < map.count(); ++row)
        lines << map.Strings1(row) + separator + XmlImport::TextAfter(map.Strings2(row), separator);
}

} // namespace

QStringList ImportSummaryLines(const TVelorXMLImpParams &params, const ImportSummaryBoxes &boxes)
{
    QStringList lines;
    addRuleLines(params, lines);
    addFilterLines(params, boxes, lines);
    addIncludeLines(params, lines);
    addMappingLines(params, boxes, lines);
    // The include flags decide, not the maps: rows still held for a kind that is no longer
    // included stay out of the summary.
    if (params.IncludeMarketing) {
        addAssignments("MARKETINGCATEGORY", params.MarkCatInXMLMap, lines);
        addAssignments("MARKETINGCODE", params.MarkCodeInXMLMap, lines);
    }
    if (params.IncludeTravHist)
        addAssignments("TRAVELTYPE", params.TravTypeInXMLMap, lines);
    return lines;
}

QString ImportLogNameShown(const QString &logFileName)
{
    // The trimming serves the test alone: a name of nothing but blanks counts as no log, while a
    // real name keeps the blanks around it.
    return logFileName.trimmed().isEmpty() ? QStringLiteral("(none)") : logFileName.toUpper();
}

QStringList ImportSummaryPrintLines(const QString &caption, const TVelorXMLImpParams &params,
                                    const QStringList &summary)
{
    // The time is that of this call, in the short format of the default locale, not the time the
    // summary was built.
    QStringList lines{caption + QStringLiteral(", ")
                          + QLocale().toString(QDateTime::currentDateTime(), QLocale::ShortFormat),
                      QString(),
                      QString(),
                      QStringLiteral("XML file name: ") + params.XMLFileName.toUpper(),
                      QStringLiteral("VELOR Database: ") + params.DBPath.toUpper(),
                      QStringLiteral("Login name: ") + params.UserName.toUpper(),
                      QStringLiteral("Log filename: ") + ImportLogNameShown(params.LogFileName),
                      QString()};
    return lines + summary;
}

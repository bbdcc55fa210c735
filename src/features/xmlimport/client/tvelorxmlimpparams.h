#pragma once

#include "features/xmlimport/client/tdualstringlist.h"
#include "features/xmlimport/server/xmlimportsettings.h"

#include <QString>
#include <QStringList>

enum class TXmlImportRule { irInsertAllAsNewRec, irMatchAndUpdate };
enum class TXmlMatchUsing {
    muProfileNo,
    muInterfaceID,
    muInterfaceIDAndPrimaryAgent,
    muWebIDAndWebPassword,
    muPrimaryEmailAddress
};
enum class TXmlUpdateRuleWhenMatching { urwmUpdateGeneralInfo, urwmDoNotUpdateGeneralInfo };
enum class TXmlUpdateRuleWhenNotMatching { urwnmAddProfile, urwnmDoSkipProfile };
enum class TXmlBranchMatchRule { bmrBranchNo, bmrBranchID, bmrBranchName };
enum class TXmlImportFilterType { iftDoNotFilter, iftImportForProfileNo, iftImportForProfileType };
enum class TFieldMap2 { fm2Constant, fm2ConstantOnlyXMLValueNotFound };
enum class TFieldMap3 { fm3Constant, fm3ConstantOnlyXMLValueNotFound, fm3UseXMLValue };

/**
 * The import form's choices as its pages fill them: texts as entered, chosen
 * list lines ("key=name") and their numbers (-1 for none), and the three
 * assignment maps of document values to database lines. The run takes them
 * through TransferSettings.
 */
struct TVelorXMLImpParams
{
    QString XMLFileName;
    /// Empty: no log.
    QString LogFileName;
    QString AliasName;
    QString DBPath;
    QString UserName;
    TXmlImportRule ImportRule = TXmlImportRule::irInsertAllAsNewRec;
    TXmlMatchUsing MatchUsing = TXmlMatchUsing::muProfileNo;
    TXmlUpdateRuleWhenMatching UpdateRuleWhenMatching = TXmlUpdateRuleWhenMatching::urwmUpdateGeneralInfo;
    TXmlUpdateRuleWhenNotMatching UpdateRuleWhenNotMatching = TXmlUpdateRuleWhenNotMatching::urwnmAddProfile;
    TXmlBranchMatchRule BranchMatchRule = TXmlBranchMatchRule::bmrBranchNo;
    TXmlImportFilterType ImportFilterType = TXmlImportFilterType::iftDoNotFilter;
    qint32 ImportFilterProfileNo = -1;
    /// The chosen profile-type lines (code=name), each followed by a carriage return.
    QString ImportFilterProfileType;
    bool IncludeAddlAddr = false;
    bool SaveProfileNoMoreField = false;
    /// The chosen more-field category line MOREFIELDCATNO=CATEGORY.
    QString MapProfileNoToMoreField;
    qint32 MapProfileNoToMoreFieldCatNo = -1;
    /// The chosen agent line PROFILENO=NAME.
    QString PrimAgtName;
    qint32 PrimAgtNoForProfRes = -1;
    TFieldMap2 PrimAgtMap = TFieldMap2::fm2Constant;
    qint32 BranchNo = -1;
    TFieldMap2 BranchMap = TFieldMap2::fm2Constant;
    /// The chosen ARC line ARCNO=NAME.
    QString Arc;
    TFieldMap3 ArcMap = TFieldMap3::fm3Constant;
    qint32 VendorNo = -1;
    TFieldMap2 VendorMap = TFieldMap2::fm2Constant;
    qint32 BankNo = -1;
    TFieldMap2 BankMap = TFieldMap2::fm2Constant;
    /// Document category and database line CATEGORYNO=DESCRIPTION.
    TDualStringList MarkCatInXMLMap;
    /// Document {category}{code} and database line CODENO={DESCRIPTION}{CODEVALUE}.
    TDualStringList MarkCodeInXMLMap;
    /// Document travel type and database line TRAVELTYPENO=TRAVELTYPE.
    TDualStringList TravTypeInXMLMap;

    // The form's own state around the choices.
    bool FflgSettings = false;
    bool FflgTravelOption = true;
    QString FstrSavedDatabase;
    QString FstrSavedXmlFilename;
    QString FstrOldSample;
    QStringList FlstCategoryDb;
    QStringList FlstCodeDb;
    QStringList FlstTravelTypeDb;
    QStringList FlstMarketingXml;
    QStringList FlstTravelTypeXml;

    bool IncludeAddlComm = false;
    bool IncludeSpecialDate = false;
    bool IncludePassenger = false;
    bool IncludeMarketing = false;
    bool IncludeActivities = false;
    bool IncludeTravHist = false;
    bool IncludeResCard = false;
    bool IncludeMoreField = false;
    bool IncludeCards = false;
    bool IncludeGroups = false;
};

/// The run's settings made from the form's choices; every text is taken as it stands.
TXmlImportSettings TransferSettings(const TVelorXMLImpParams &params);

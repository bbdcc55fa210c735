#include "remote/remotemethodcatalogue.h"

#include "common/everyremoteclass.h"

#include <gtest/gtest.h>

#include <QSet>

namespace {

using namespace RemoteMethodCatalogue;

QStringList namesOf(const std::vector<RemoteMethodInfo> &methods, size_t from = 0, size_t to = SIZE_MAX)
{
    QStringList names;
    for (size_t i = from; i < std::min(to, methods.size()); ++i)
        names << methods[i].name;
    return names;
}

const RemoteMethodInfo &methodOf(const char *proxyName, const char *methodName)
{
    const RemoteClass *remoteClass = findClass(QString::fromLatin1(proxyName));
    if (!remoteClass)
        throw std::runtime_error(std::string("no class ") + proxyName);
    const RemoteMethodInfo *method = findMethod(*remoteClass, QString::fromLatin1(methodName));
    if (!method)
        throw std::runtime_error(std::string("no method ") + methodName);
    return *method;
}

} // namespace

TEST(RemoteMethodCatalogue, every_method_is_found_by_its_command_and_its_declared_types_give_its_kinds)
{
    for (const RemoteClass &remoteClass : classes()) {
        SCOPED_TRACE(remoteClass.proxyName.toStdString());
        EXPECT_EQ(findServerModule(remoteClass.serverModule), &remoteClass) << "one class per server module";
        EXPECT_EQ(findClass(remoteClass.proxyName), &remoteClass);
        for (const RemoteMethodInfo &method : remoteClass.methods) {
            SCOPED_TRACE(method.name.toStdString());
            EXPECT_EQ(findCommand(remoteClass.serverModule + u'.' + method.name), &method);
            // Class types travel as their JSON value; every other declared type names its kind.
            for (const RemoteParam &param : method.params) {
                if (param.type != RemoteType::Object) {
                    EXPECT_EQ(typeName(param.type), param.typeName) << param.name.toStdString();
                }
            }
            if (method.result && *method.result != RemoteType::Object) {
                EXPECT_EQ(typeName(*method.result), method.resultTypeName);
            }
            EXPECT_EQ(method.result.has_value(), !method.resultTypeName.isEmpty());
        }
    }
}

TEST(RemoteMethodCatalogue, every_class_has_its_server_module_own_methods_and_shared_sets_in_order)
{
    // Shared sets by their server base: Q(uery), D(ataset), U(pdate dataset), E(dit provider),
    // P (update provider), R (provider), S (every module).
    const QHash<QChar, QString> setNames{
        {u'Q', "TdmServerBaseQuery"},          {u'D', "TdmServerBaseDataset"},
        {u'U', "TdmServerBaseUpdateDataset"},  {u'E', "TdmServerBaseDSEditProvider"},
        {u'P', "TdmBaseDSUpdateProvider"},     {u'R', "TdmBaseDSProvider"},
        {u'S', "TdmBaseDataSnap"},
    };
    struct Case
    {
        const char *proxy;
        const char *serverModule;
        const char *clientModule;
        int own;
        const char *sets;
        int total;
    };
    const Case cases[] = {
        {"TVelorAppServerMethodsClient", "TVelorAppServerMethods", "TDMLocalAppMethods", 47, "S", 54},
        {"TdmServerActivityQueryClient", "TdmServerActivityQuery", "TDMLocalActivityQuery", 0, "QDS", 14},
        {"TdmServerAttachmentDataClient", "TdmServerAttachmentData", "TDMLocalAttachmentData", 3, "DS", 16},
        {"TdmServerBankClient", "TdmServerBank", "TDMLocalBank", 3, "UDS", 26},
        {"TdmServerBookingQueryClient", "TdmServerBookingQuery", "TDMLocalBookingQuery", 0, "QDS", 14},
        {"TdmServerCityCodeClient", "TdmServerCityCode", "TDMLocalCityCode", 2, "UDS", 25},
        {"TdmServerCurrencyConvClient", "TdmServerCurrencyConv", "TDMLocalCurrencyConv", 1, "UDS", 24},
        {"TdmServerFareCodeClient", "TdmServerFareCode", "TDMLocalFareCode", 0, "UDS", 23},
        {"TdmServerGlobalSettingsClient", "TdmServerGlobalSettings", "TDMLocalGlobalSettings", 0, "UDS", 23},
        {"TdmServerHeaderFooterClient", "TdmServerHeaderFooter", "TDMLocalHeaderFooter", 0, "UDS", 23},
        {"TdmServerHistoryClient", "TdmServerHistory", "TDMLocalHistory", 0, "QDS", 14},
        {"TdmServerInvoiceClient", "TdmServerInvoice", "TDMLocalInvoice", 20, "EPRS", 38},
        {"TdmServerInvoiceQueryClient", "TdmServerInvoiceQuery", "TDMLocalInvoiceQuery", 0, "QDS", 14},
        {"TdmServerJEClient", "TdmServerJE", "TDMLocalJE", 7, "EPRS", 25},
        {"TdmServerLookupItemClient", "TdmServerLookupItem", "TdmLocalLookupItem", 0, "UDS", 23},
        {"TdmServerPaymentClient", "TdmServerPayment", "TDMLocalPayment", 10, "EPRS", 28},
        {"TdmServerPaymentQueryClient", "TdmServerPaymentQuery", "TDMLocalPaymentQuery", 1, "QDS", 15},
        {"TdmServerProfileClient", "TdmServerProfile", "TDMLocalProfile", 20, "PRS", 35},
        {"TdmServerRegionTaxRateClient", "TdmServerRegionTaxRate", "TDMLocalRegionTaxRate", 0, "UDS", 23},
        {"TdmServerTravelTypeClient", "TdmServerTravelType", "TDMLocalTravelType", 0, "UDS", 23},
        {"TdmServerUserProfileClient", "TdmServerUserProfile", "TDMLocalUserProfile", 11, "UDS", 34},
        {"TdmServerKSInvoicePrintClient", "TdmServerKSInvoicePrint", "TDMLocalKSInvoicePrint", 4, "RS", 16},
        {"TdmSelectInvoiceServerClient", "TdmSelectInvoiceServer", "TdmSelectInvoiceClient", 4, "RS", 16},
        {"TdmServerAirlineProfileClient", "TdmServerAirlineProfile", "TdmLocalAirlineProfile", 0, "DS", 13},
        {"TdmServerNewProfileClient", "TdmServerNewProfile", "TDMLocalNewProfile", 22, "UDS", 45},
        {"TdmServerTeskarPNRClient", "TdmServerTeskarPNR", "TdmLocalTeskarPNR", 2, "S", 9},
        {"TdmServerAnonymizeProfileClient", "TdmServerAnonymizeProfile", "TDMLocalAnonymizeProfile", 2, "DS", 15},
        {"TdmServerBranchClient", "TdmServerBranch", "TDMLocalBranch", 0, "PRS", 15},
        {"TdmServerVQZInvoicePrintClient", "TdmServerVQZInvoicePrint", "TDMLocalVQZInvoicePrint", 0, "DS", 13},
        {"TdmServerRescardClient", "TdmServerRescard", "TdmRescardClient", 7, "EPRS", 25},
        {"TdmServerActivityClient", "TdmServerActivity", "TdmActivityClient", 0, "PRS", 15},
        {"TdmGroupAccountServerClient", "TdmGroupAccountServer", "TdmGroupAccountClient", 1, "PRS", 16},
        {"TdmVelorSettingsServerClient", "TdmVelorSettingsServer", "TdmVelorSettingsClient", 1, "PRS", 16},
        {"TdmViewsServerClient", "TdmViewsServer", "TdmViewsClient", 0, "PRS", 15},
        {"TdmProfileDupeCheckServerClient", "TdmProfileDupeCheckServer", "TdmProfileDupeCheckClient", 3, "RS", 15},
    };
    // The provider modules with no methods of their own: a module that saves carries the update provider's
    // set too.
    const struct
    {
        const char *serverModule;
        const char *clientModule;
        bool saves;
    } providers[] = {
        {"TdmActivityMandatoryServer", "TdmActivityMandatoryClient", true},
        {"TdmAirMealsServer", "TdmAirMealsClient", true},
        {"TdmBranchServer", "TdmBranchClient", true},
        {"TdmCardServer", "TdmCardClient", true},
        {"TdmCCNOLookupServer", "TdmCCNOLookupClient", true},
        {"TdmChangeLogServer", "TdmChangeLogClient", false},
        {"TdmCityStateZipServer", "TdmCityStateZipClient", true},
        {"TdmClientSurveyMarketingServer", "TdmClientSurveyMarketingClient", true},
        {"TdmColumnsServer", "TdmColumnsClient", true},
        {"TdmDashReportsServer", "TdmDashReportsClient", true},
        {"TdmDashSettingsServer", "TdmDashSettingsClient", true},
        {"TdmDestByRegionServer", "TdmDestByRegionClient", true},
        {"TdmEmailSignatureServer", "TdmEmailSignatureClient", true},
        {"TdmGroupsServer", "TdmGroupsClient", true},
        {"TdmGroupTypeSettingsServer", "TdmGroupTypeSettingsClient", true},
        {"TdmHomeHostServer", "TdmHomeHostClient", true},
        {"TdmLabelServer", "TdmLabelClient", true},
        {"TdmMarketingCategoriesServer", "TdmMarketingCategoriesClient", true},
        {"TdmMarketingCodesServer", "TdmMarketingCodesClient", true},
        {"TdmMergeLabelServer", "TdmMergeLabelClient", false},
        {"TdmMergeServer", "TdmMergeClient", false},
        {"TdmMoreFieldCatsServer", "TdmMoreFieldCatsClient", true},
        {"TdmMoreFieldItemsServer", "TdmMoreFieldItemsClient", true},
        {"TdmNewProfDefaultServer", "TdmNewProfDefaultClient", true},
        {"TdmNewResCardMoreFieldDefaultServer", "TdmNewResCardMoreFieldDefaultClient", true},
        {"TdmNewRescardDefaultServer", "TdmNewRescardDefaultClient", true},
        {"TdmPNRMergeServer", "TdmPNRMergeClient", false},
        {"TdmPNRSettingsServer", "TdmPNRSettingsClient", true},
        {"TdmPrivateLabelServer", "TdmPrivateLabelClient", true},
        {"TdmPrivLabelSegCodesServer", "TdmPrivLabelSegCodesClient", true},
        {"TdmProfileMandatoryServer", "TdmProfileMandatoryClient", true},
        {"TdmPurgeServer", "TdmPurgeClient", true},
        {"TdmRailServer", "TdmRailClient", true},
        {"TdmRegionServer", "TdmRegionClient", true},
        {"TdmReportHeaderFooterServer", "TdmReportHeaderFooterClient", true},
        {"TdmRescardMandatoryMFServer", "TdmRescardMandatoryMFClient", true},
        {"TdmRescardMandatoryServer", "TdmRescardMandatoryClient", true},
        {"TdmRescardMoreFieldCatsServer", "TdmRescardMoreFieldCatsClient", true},
        {"TdmRescardMoreFieldItemsServer", "TdmRescardMoreFieldItemsClient", true},
        {"TdmSelectActivityServer", "TdmSelectActivityClient", false},
        {"TdmSelectBranchServer", "TdmSelectBranchClient", true},
        {"TdmSelectItinInvRemarksServer", "TdmSelectItinInvRemarksClient", false},
        {"TdmSelectPaymentServer", "TdmSelectPaymentClient", false},
        {"TdmSelectProfileAirlineServer", "TdmSelectProfileAirlineClient", false},
        {"TdmSelectProfileCardsServer", "TdmSelectProfileCardsClient", false},
        {"TdmSelectProfileRemarksServer", "TdmSelectProfileRemarksClient", false},
        {"TdmSelectProfileServer", "TdmSelectProfileClient", true},
        {"TdmSelectRescardServer", "TdmSelectRescardClient", true},
        {"TdmSelectTravelerServer", "TdmSelectTravelerClient", false},
        {"TdmSelectUserProfileServer", "TdmSelectUserProfileClient", false},
        {"TdmServerTidewireProviders", "TdmTidewireProvidersClient", true},
        {"TdmSpecialDateTypeServer", "TdmSpecialDateTypeClient", true},
        {"TdmSyncServer", "TdmSyncClient", true},
        {"TdmTravelCatDefaultsServer", "TdmTravelCatDefaultsClient", true},
        {"TdmURLsServer", "TdmURLsClient", true},
        {"TSelectPNREntryServer", "TdmSelectPNREntryClient", false},
    };
    ASSERT_EQ(std::size(cases) + std::size(providers), classes().size());
    for (size_t i = 0; i < std::size(providers); ++i) {
        SCOPED_TRACE(providers[i].serverModule);
        const RemoteClass *found = findServerModule(QString::fromLatin1(providers[i].serverModule));
        ASSERT_NE(found, nullptr);
        const RemoteClass &remoteClass = *found;
        EXPECT_EQ(remoteClass.serverModule, QLatin1String(providers[i].serverModule));
        EXPECT_EQ(remoteClass.proxyName, QLatin1String(providers[i].serverModule) + QStringLiteral("Client"));
        EXPECT_EQ(remoteClass.clientModule, QLatin1String(providers[i].clientModule));
        EXPECT_EQ(remoteClass.ownMethodCount, 0);
        const QStringList sets = providers[i].saves ? QStringList{setNames.value(u'P'), setNames.value(u'R'),
                                                                  setNames.value(u'S')}
                                                    : QStringList{setNames.value(u'R'), setNames.value(u'S')};
        EXPECT_EQ(remoteClass.sharedSets, sets);
        QStringList expectedShared;
        for (const QString &set : sets)
            expectedShared << namesOf(sharedSet(set));
        EXPECT_EQ(namesOf(remoteClass.methods, 0), expectedShared);
    }
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case &c = cases[i];
        SCOPED_TRACE(c.proxy);
        const RemoteClass *found = findClass(QString::fromLatin1(c.proxy));
        ASSERT_NE(found, nullptr);
        const RemoteClass &remoteClass = *found;
        EXPECT_EQ(remoteClass.proxyName, QLatin1String(c.proxy));
        EXPECT_EQ(remoteClass.serverModule, QLatin1String(c.serverModule));
        EXPECT_EQ(remoteClass.clientModule, QLatin1String(c.clientModule));
        EXPECT_EQ(remoteClass.ownMethodCount, c.own);
        EXPECT_EQ(int(remoteClass.methods.size()), c.total);

        QStringList expectedSets;
        QStringList expectedShared;
        for (const QChar letter : QString::fromLatin1(c.sets)) {
            expectedSets << setNames.value(letter);
            expectedShared << namesOf(sharedSet(setNames.value(letter)));
        }
        EXPECT_EQ(remoteClass.sharedSets, expectedSets);
        EXPECT_EQ(namesOf(remoteClass.methods, size_t(c.own)), expectedShared);
        for (int m = 0; m < int(remoteClass.methods.size()); ++m) {
            const RemoteMethodInfo &method = remoteClass.methods[size_t(m)];
            if (m < c.own)
                EXPECT_EQ(method.declaredBy, remoteClass.serverModule) << method.name.toStdString();
            else
                EXPECT_TRUE(expectedSets.contains(method.declaredBy)) << method.name.toStdString();
        }
    }
}

TEST(RemoteMethodCatalogue, shared_sets_hold_their_methods_in_order)
{
    struct Case
    {
        const char *base;
        QStringList methods;
    };
    // The declared methods of a set come first, in their declared order.
    const Case cases[] = {
        {"TdmServerBaseQuery", {"GetRecNoListJSON"}},
        {"TdmServerBaseDataset",
         {"GetParamsJSON", "GetDataJSON", "GenerateParams", "CreateMainDataset", "GetParams", "GetData"}},
        {"TdmServerBaseUpdateDataset",
         {"ApplyUpdatesJSON", "DeleteRecord", "DecryptCCNo", "OnUpdateData", "DoBeforeApplyUpdates",
          "DoAfterApplyUpdates", "ApplyUpdates", "StartTransaction", "CommitTransaction", "RollbackTransaction"}},
        {"TdmServerBaseDSEditProvider", {"StartTransaction", "CommitTransaction", "RollbackTransaction"}},
        {"TdmBaseDSUpdateProvider",
         {"DeleteRecord", "MainDataSetProviderAfterApplyUpdates", "MainDataSetProviderBeforeApplyUpdates"}},
        {"TdmBaseDSProvider",
         {"MainDataSetProviderGetData", "MainQueryAfterOpen", "MainDataSetProviderBeforeGetParams",
          "MainDataSetProviderBeforeGetRecords", "MainDataSetProviderAfterGetRecords"}},
        {"TdmBaseDataSnap",
         {"Initialize", "Finalize", "GrabDatabaseConnection", "ReleaseDatabaseConnection", "GetNewRecNo",
          "GetExceptionMsg", "GetExceptionSQLCode"}},
    };
    EXPECT_EQ(sharedSetNames().size(), qsizetype(std::size(cases)));
    for (const Case &c : cases) {
        SCOPED_TRACE(c.base);
        EXPECT_EQ(namesOf(sharedSet(QString::fromLatin1(c.base))), c.methods);
    }
    EXPECT_TRUE(sharedSet(u"TdmNoSuchBase").empty());
}

TEST(RemoteMethodCatalogue, signatures_keep_declared_order_kinds_and_widths)
{
    struct Case
    {
        const char *proxy;
        const char *method;
        const char *signature;
    };
    const Case cases[] = {
        {"TVelorAppServerMethodsClient", "Login",
         "Login(AliasName: string; DatabasePath: string; DBUsername: string; DBPassword: string; "
         "AdminUserName: string; AdminPassword: string; AppUsername: string; AppPassword: string; "
         "AppType: Integer; AppName: string; LoginCount: Integer; DBType: Integer; AgencyNo: Integer; "
         "var SessionId: string; var LoginErrorMsg: string; DomainName: string; NewPassword: string; "
         "PseudoAppUserName: string): Integer"},
        {"TVelorAppServerMethodsClient", "RecoverPassword",
         "RecoverPassword(AliasName: string; Username: string; EmailAddress: string; AppName: string): Integer"},
        {"TVelorAppServerMethodsClient", "EOPDate", "EOPDate(): TDateTime"},
        {"TdmServerBankClient", "DecryptCCNo", "DecryptCCNo(recNo: Int64; parentRecNo: Int64): string"},
        {"TdmServerBankClient", "GetNewCheckNo", "GetNewCheckNo(bankNo: Int64): Int64"},
        {"TdmServerBankClient", "DeleteRecord", "DeleteRecord(recNo: Int64): string"},
        {"TdmServerProfileClient", "DeleteRecord", "DeleteRecord(recNo: Int64)"},
        {"TdmServerProfileClient", "GetAgentRateInfo",
         "GetAgentRateInfo(AgentNo: Int64; AgentType: string; TrTyp: Integer; var Rate: Integer; "
         "var Amount: Int64; var ProfileInsideRate: Integer; var ProfileOutsideRate: Integer; "
         "var TTInsideRate: Integer; var TTOutsideRate: Integer; var TTInsideAmt: Int64; "
         "var TTOutsideAmt: Int64; var InterfaceID: string)"},
        {"TdmServerProfileClient", "AddRemoveMarketingCodes",
         "AddRemoveMarketingCodes(RecNoList: OleVariant; CodesToAdd: OleVariant; CodesToRemove: OleVariant; "
         "var ProfilesSkipped: Integer)"},
        {"TdmServerProfileClient", "GetProfileOpenBalance", "GetProfileOpenBalance(ProfileNo: Int64): Int64"},
        {"TdmServerProfileClient", "GetGLNumbers",
         "GetGLNumbers(ProfileNo: Int64; var GL1: Int64; var GL2: Int64; var GL2Rate: Integer; var GLBranchNo: Int64)"},
        {"TdmServerNewProfileClient", "SilentLinkProfilePassenger",
         "SilentLinkProfilePassenger(ProfNo: Int64; PassNo: Int64)"},
        {"TVelorAppServerMethodsClient", "LogMsg",
         "LogMsg(TableName: string; LogAction: string; RecNo: Int64; Description: string; FieldName: string; "
         "OldValue: string)"},
        {"TdmServerNewProfileClient", "CheckDeleteProfile",
         "CheckDeleteProfile(ProfileNo: Int64; var ErrorMsg: string; var WarningMsg: string)"},
        {"TdmServerUserProfileClient", "GetKSPermissions",
         "GetKSPermissions(UserProfileDataset: TDataSet; var UserPermissions: TKSUserPermissions)"},
        {"TdmServerTeskarPNRClient", "ParseTeskarWebServicesXmlToTidewireXml",
         "ParseTeskarWebServicesXmlToTidewireXml(itinXML: string; tax1Code: string; tax2Code: string; "
         "tax3Code: string; tax4Code: string; GSTCode: string; countryCode: Integer): string"},
        {"TdmServerInvoiceClient", "InsertInvoice",
         "InsertInvoice(var InvoiceRecNo: Int64; ClientNo: Int64; IssueDate: TDateTime; BranchNo: Integer; "
         "RecordLocator: string; Remarks: string; InvoiceGroup: string; ARCNo: Integer; PayStatus: string; "
         "InvoiceType: string; var InvoiceNo: Integer; PNRDate: TDateTime; ReceivedBy: string; HomeNo: Int64; "
         "MarketId: string)"},
        {"TdmServerJEClient", "CheckVoidJE",
         "CheckVoidJE(JETypeNo: Integer; var FromDate: TDateTime; var ToDate: TDateTime; var IsPosted: Boolean)"},
        {"TdmServerPaymentClient", "CheckVoidPayment", "CheckVoidPayment(PaymentNo: Int64; var Msg: string): Boolean"},
        {"TdmServerKSInvoicePrintClient", "GetData", "GetData(DataSet: TCustomClientDataSet; SourceQuery: TDataSet)"},
        {"TdmServerCurrencyConvClient", "GetConversionRate",
         "GetConversionRate(FromCurrency: string; ToCurrency: string): Double"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.proxy) + "." + c.method);
        EXPECT_EQ(methodOf(c.proxy, c.method).signature(), QLatin1String(c.signature));
    }
}

TEST(RemoteMethodCatalogue, insert_booking_full_sends_71_parameters_and_reads_back_only_the_booking_key)
{
    // Runs of declared types in order, as the booking insert lays them out.
    const std::pair<int, RemoteType> runs[] = {
        {4, RemoteType::Int64},    {5, RemoteType::String},  {4, RemoteType::DateTime}, {13, RemoteType::Int64},
        {11, RemoteType::Integer}, {15, RemoteType::String}, {2, RemoteType::Boolean},  {11, RemoteType::Int64},
        {1, RemoteType::String},   {2, RemoteType::Int64},   {1, RemoteType::String},   {1, RemoteType::Int64},
        {1, RemoteType::String},
    };
    std::vector<RemoteType> expected;
    for (const auto &[count, type] : runs)
        expected.insert(expected.end(), size_t(count), type);

    const RemoteMethodInfo &method = methodOf("TdmServerInvoiceClient", "InsertBookingFull");
    std::vector<RemoteType> actual;
    for (const RemoteParam &param : method.params)
        actual.push_back(param.type);
    EXPECT_EQ(actual.size(), 71u);
    EXPECT_EQ(actual, expected);
    EXPECT_EQ(method.varCount(), 1);
    EXPECT_TRUE(method.params.front().isVar);
    EXPECT_EQ(method.params.front().name, "BookingNo");
    EXPECT_EQ(method.params.back().name, "RecLoc");
    EXPECT_FALSE(method.result.has_value());
}

TEST(RemoteMethodCatalogue, new_profile_repeats_the_declared_profile_methods_before_its_own)
{
    const RemoteClass &profile = *findClass(u"TdmServerProfileClient");
    const RemoteClass &newProfile = *findClass(u"TdmServerNewProfileClient");
    ASSERT_EQ(profile.ownMethodCount, 20);
    EXPECT_EQ(profile.methods[18].name, "ViewCardNumber");
    EXPECT_EQ(profile.methods[19].name, "PrepAddressCDS");
    for (int i = 0; i < 18; ++i) {
        SCOPED_TRACE(profile.methods[size_t(i)].name.toStdString());
        EXPECT_EQ(newProfile.methods[size_t(i)].signature(), profile.methods[size_t(i)].signature());
    }
    EXPECT_EQ(namesOf(newProfile.methods, 18, 22),
              QStringList({"SilentLinkProfilePassenger", "CheckDeleteProfile", "ProfileToJSON", "TravelerToJSON"}));
    EXPECT_EQ(findMethod(newProfile, u"PrepAddressCDS"), nullptr);
}

TEST(RemoteMethodCatalogue, no_class_carries_both_delete_methods_or_both_transaction_sets)
{
    int doubles = 0;
    for (const RemoteClass &remoteClass : classes()) {
        SCOPED_TRACE(remoteClass.proxyName.toStdString());
        QSet<QString> names;
        for (const RemoteMethodInfo &method : remoteClass.methods) {
            EXPECT_FALSE(names.contains(method.name.toLower())) << method.name.toStdString();
            names.insert(method.name.toLower());
            if (method.result == RemoteType::Double)
                ++doubles;
        }
        const bool updateDataset = remoteClass.sharedSets.contains("TdmServerBaseUpdateDataset");
        EXPECT_FALSE(updateDataset && remoteClass.sharedSets.contains("TdmBaseDSUpdateProvider"));
        EXPECT_FALSE(updateDataset && remoteClass.sharedSets.contains("TdmServerBaseDSEditProvider"));
    }
    // The conversion rate is the only floating-point answer of the catalogue.
    EXPECT_EQ(doubles, 1);
}

TEST(RemoteMethodCatalogue, lookups_ignore_letter_case_and_answer_null_for_unknown_names)
{
    const RemoteClass *bank = findClass(u"tdmserverbankclient");
    ASSERT_NE(bank, nullptr);
    EXPECT_EQ(bank->proxyName, "TdmServerBankClient");
    EXPECT_EQ(findServerModule(u"TDMSERVERBANK"), bank);
    EXPECT_EQ(findClass(u"TdmServerBank"), nullptr);
    EXPECT_EQ(findServerModule(u"TdmServerBankClient"), nullptr);

    const RemoteMethodInfo *method = findMethod(*bank, u"getNewRecNo");
    ASSERT_NE(method, nullptr);
    EXPECT_EQ(method->name, "GetNewRecNo");
    EXPECT_EQ(findMethod(*bank, u"GetNewRecNo"), method);
    EXPECT_EQ(findMethod(*bank, u"GETNEWRECNO"), method);
    EXPECT_EQ(findMethod(*bank, u"GetNewRecNumber"), nullptr);

    EXPECT_EQ(findCommand(u"tdmserverbank.deleteRecord"), findMethod(*bank, u"DeleteRecord"));
    EXPECT_EQ(findCommand(u"TdmServerBank"), nullptr);
    EXPECT_EQ(findCommand(u"TdmNoSuchModule.GetNewRecNo"), nullptr);
    EXPECT_EQ(findCommand(u".GetNewRecNo"), nullptr);
}

#include "remote/remotemethodcatalogue.h"

#include "platform/exception.h"

#include <QCoreApplication>
#include <QHash>
#include <QSet>

#include <initializer_list>
#include <iterator>
#include <mutex>
#include <stdexcept>
#include <utility>

namespace {

// A method as the table writes it: parameters in declared order separated by
// "; ", each "Name: Type" with "var " before it when the server writes it
// back; an empty result for a procedure.
struct MethodRow
{
    const char *name;
    const char *params;
    const char *result;
};

using MethodRows = std::initializer_list<MethodRow>;

// ---- shared sets, declared once by a server base -------------------------------

const MethodRows baseQueryRows{};

const MethodRows baseDatasetRows{
    {"GenerateParams", "NoChildDefs: Boolean", ""},
    {"CreateMainDataset", "", ""},
    {"GetParams", "", "TParams"},
    {"GetData", "Params: TParams", "TDataSet"},
};

const MethodRows baseUpdateDatasetRows{
    {"OnUpdateData", "DataSet: TCustomClientDataSet", ""},
    {"DoBeforeApplyUpdates", "", ""},
    {"DoAfterApplyUpdates", "", ""},
    {"ApplyUpdates", "DeltaDataset: TCustomClientDataSet", "Int64"},
    {"StartTransaction", "ParamName: string", ""},
    {"CommitTransaction", "", ""},
    {"RollbackTransaction", "", ""},
};

const MethodRows baseDSEditProviderRows{};

const MethodRows baseDSUpdateProviderRows{
    {"MainDataSetProviderAfterApplyUpdates", "Sender: TObject; var OwnerData: OleVariant", ""},
    {"MainDataSetProviderBeforeApplyUpdates", "Sender: TObject; var OwnerData: OleVariant", ""},
};

const MethodRows baseDSProviderRows{
    {"MainDataSetProviderGetData", "Sender: TObject; DataSet: TCustomClientDataSet", ""},
    {"MainQueryAfterOpen", "DataSet: TDataSet", ""},
    {"MainDataSetProviderBeforeGetParams", "Sender: TObject; var OwnerData: OleVariant", ""},
    {"MainDataSetProviderBeforeGetRecords", "Sender: TObject; var OwnerData: OleVariant", ""},
    {"MainDataSetProviderAfterGetRecords", "Sender: TObject; var OwnerData: OleVariant", ""},
};

const MethodRows baseDataSnapRows{};

// ---- own methods of the server modules ----------------------------------------

// The session's own steps, bound by the application server itself (the rest of the
// session methods are declared in code).
const MethodRows appServerMethodsRows{
    {"Login",
     "AliasName: string; DatabasePath: string; DBUsername: string; DBPassword: string; "
     "AdminUserName: string; AdminPassword: string; AppUsername: string; AppPassword: string; "
     "AppType: Integer; AppName: string; LoginCount: Integer; DBType: Integer; AgencyNo: Integer; "
     "var SessionId: string; var LoginErrorMsg: string; DomainName: string; NewPassword: string; "
     "PseudoAppUserName: string",
     "Integer"},
    {"RecoverPassword", "AliasName: string; Username: string; EmailAddress: string; AppName: string", "Integer"},
    {"Logout", "SessionID: string", ""},
};

// The profile module's one method written here; the new profile module lacks it (both declare
// the rest in code, NewProfileMethods serving the list it shares with ProfileMethods before its own).
const MethodRows profileAddressRows{
    {"PrepAddressCDS", "D: TClientDataSet", ""},
};

// The permission objects have no form on the channel; the session's rights are the server's.
const MethodRows userProfileRows{
    {"GetVQZPermissions", "UserProfileDataset: TDataSet; var VQZUserPermissions: TVQZUserPermissions", ""},
    {"GetKSPermissions", "UserProfileDataset: TDataSet; var UserPermissions: TKSUserPermissions", ""},
};

// These fill objects the caller hands in, which the channel sends by value only.
const MethodRows attachmentDataRows{
    {"AddParamDefs", "Params: TVelorParamDefs; NoChildDefs: Boolean", ""},
    {"CreateVelorFieldDefs", "FieldDefs: TVelorFieldDefs", ""},
};

const MethodRows teskarPnrRows{
    {"ParseTeskarWebServicesXmlToTidewireXml",
     "ItinXML: string; Tax1Code: WideString; Tax2Code: WideString; Tax3Code: WideString; Tax4Code: WideString; "
     "GSTCode: WideString; CountryCode: SmallInt",
     "string"},
    {"ParseTeskarGetReservationXmlToTidewireXml",
     "ItinXML: string; Tax1Code: WideString; Tax2Code: WideString; Tax3Code: WideString; Tax4Code: WideString; "
     "GSTCode: WideString; CountryCode: SmallInt",
     "string"},
};

// The numbering, duplicate checks, client payments, card number and voids are declared in code (InvoiceMethods).
const MethodRows invoiceRows{
    {"InsertInvoice",
     "var InvoiceRecNo: Int64; ClientNo: Int64; IssueDate: TDateTime; BranchNo: Integer; RecordLocator: string; "
     "Remarks: string; InvoiceGroup: string; ARCNo: Integer; PayStatus: string; InvoiceType: string; "
     "var InvoiceNo: Integer; PNRDate: TDateTime; ReceivedBy: string; HomeNo: Int64; MarketId: string",
     ""},
    {"InsertBookingFull",
     "var BookingNo: Int64; IndexNo: Int64; InvoiceNo: Int64; VendorNo: Int64; TicketNo: string; "
     "StartTicketNo: string; EndTicketNo: string; OrigTicketNo: string; ConfirmNo: string; "
     "DepartDate: TDateTime; ReturnDate: TDateTime; FinalPayDate: TDateTime; ResubmitDate: TDateTime; "
     "TotalFare: Int64; Tax1Amt: Int64; Tax2Amt: Int64; Tax3Amt: Int64; Tax4Amt: Int64; GSTAmt: Int64; "
     "QSTAmt: Int64; CommAmt: Int64; FaceValue: Int64; HighFare: Int64; LowFare: Int64; FinalPayAmt: Int64; "
     "FinalPayCommAmt: Int64; Tax1Rate: Integer; Tax2Rate: Integer; Tax3Rate: Integer; Tax4Rate: Integer; "
     "GSTRate: Integer; QSTRate: Integer; CommRate: Integer; TicketTypeNo: Integer; TravelTypeNo: Integer; "
     "NumOfRooms: Integer; NumInParty: Integer; SubmitTo: string; ClientPayStatus: string; "
     "VendorPayStatus: string; Itinerary: string; FlownCarrier: string; CarDesc: string; FareCode: string; "
     "PassengerName: string; PassengerDept: string; ValidAL: string; ClientRemarks: string; "
     "VendorRemarks: string; TourCode: string; TicketDesig: string; IntlInd: string; ClientPaidByCC: Boolean; "
     "ETicketInd: Boolean; ConvTotalFare: Int64; ConvCommAmt: Int64; ConvTax1Amt: Int64; ConvTax2Amt: Int64; "
     "ConvTax3Amt: Int64; ConvTax4Amt: Int64; ConvGSTAmt: Int64; ConvQSTAmt: Int64; ConvClientGSTAmt: Int64; "
     "ConvFaceValue: Int64; ConvRate: Int64; ConvCurrCode: string; ClientGSTAmt: Int64; ClientGSTRate: Int64; "
     "VaviRezezCC: string; HostNo: Int64; RecLoc: string",
     ""},
    {"InsertAgentBooking",
     "IndexNo: Int64; AgentNo: Int64; DatePaid: TDateTime; Remarks: string; Amount: Integer; Rate: Integer; "
     "AgentStatus: string; AgentAction: string",
     ""},
};

// Posting, the void check and the void, and InsertJE are declared in code (JournalMethods).
const MethodRows journalEntryRows{
    {"CreateFieldDefs", "FieldDefs: TFieldDefs", ""},
    {"BeforeApplyUpdates", "", ""},
    {"AfterApplyUpdates", "", ""},
};

// The look-ups, InsertPay, the card number and the void are declared in code (PaymentMethods).
const MethodRows paymentRows{
    {"CreateFieldDefs", "FieldDefs: TFieldDefs", ""},
    {"BeforeApplyUpdates", "", ""},
    {"AfterApplyUpdates", "", ""},
};


// GetInvoiceAgentInfo is declared in code (PrintMethods).
const MethodRows invoicePrintRows{
    {"CreateFieldDefs", "FieldDefs: TFieldDefs", ""},
    {"CreateParams", "Params: TParams", ""},
    {"GetData", "DataSet: TCustomClientDataSet; SourceQuery: TDataSet", ""},
};

// ---- the proxy classes ----------------------------------------------------------

const char *const BaseQuery = "TdmServerBaseQuery";
const char *const BaseDataset = "TdmServerBaseDataset";
const char *const BaseUpdateDataset = "TdmServerBaseUpdateDataset";
const char *const BaseDSEditProvider = "TdmServerBaseDSEditProvider";
const char *const BaseDSUpdateProvider = "TdmBaseDSUpdateProvider";
const char *const BaseDSProvider = "TdmBaseDSProvider";
const char *const BaseDataSnap = "TdmBaseDataSnap";

struct SharedSetRow
{
    const char *baseName;
    const MethodRows *rows;
};

const SharedSetRow sharedSetRows[] = {
    {BaseQuery, &baseQueryRows},
    {BaseDataset, &baseDatasetRows},
    {BaseUpdateDataset, &baseUpdateDatasetRows},
    {BaseDSEditProvider, &baseDSEditProviderRows},
    {BaseDSUpdateProvider, &baseDSUpdateProviderRows},
    {BaseDSProvider, &baseDSProviderRows},
    {BaseDataSnap, &baseDataSnapRows},
};

struct ClassRow
{
    const char *proxyName;
    const char *serverModule;
    const char *serverBase;
    const char *clientModule;
    const char *clientBase;
    // Unused trailing entries stay null.
    const MethodRows *own[2];
    const char *sharedSets[4];
};

const ClassRow classRows[] = {
    {"TVelorAppServerMethodsClient", "TVelorAppServerMethods", BaseDataSnap, "TDMLocalAppMethods",
     "TDMBaseLocalDatasnap", {&appServerMethodsRows}, {BaseDataSnap}},
    {"TdmServerActivityQueryClient", "TdmServerActivityQuery", BaseQuery, "TDMLocalActivityQuery",
     "TDMLocalBaseQuery", {}, {BaseQuery, BaseDataset, BaseDataSnap}},
    {"TdmServerAttachmentDataClient", "TdmServerAttachmentData", BaseDataset, "TDMLocalAttachmentData",
     "TDMLocalBaseDataset", {&attachmentDataRows}, {BaseDataset, BaseDataSnap}},
    {"TdmServerBankClient", "TdmServerBank", BaseUpdateDataset, "TDMLocalBank", "TDMLocalBaseUpdateDataset",
     {}, {BaseUpdateDataset, BaseDataset, BaseDataSnap}},
    {"TdmServerBookingQueryClient", "TdmServerBookingQuery", "TdmServerInvoiceQuery", "TDMLocalBookingQuery",
     "TDMLocalBaseQuery", {}, {BaseQuery, BaseDataset, BaseDataSnap}},
    {"TdmServerCityCodeClient", "TdmServerCityCode", BaseUpdateDataset, "TDMLocalCityCode",
     "TDMLocalBaseUpdateDataset", {}, {BaseUpdateDataset, BaseDataset, BaseDataSnap}},
    {"TdmServerCurrencyConvClient", "TdmServerCurrencyConv", BaseUpdateDataset, "TDMLocalCurrencyConv",
     "TDMLocalBaseUpdateDataset", {}, {BaseUpdateDataset, BaseDataset, BaseDataSnap}},
    {"TdmServerFareCodeClient", "TdmServerFareCode", BaseUpdateDataset, "TDMLocalFareCode",
     "TDMLocalBaseUpdateDataset", {}, {BaseUpdateDataset, BaseDataset, BaseDataSnap}},
    {"TdmServerGlobalSettingsClient", "TdmServerGlobalSettings", BaseUpdateDataset, "TDMLocalGlobalSettings",
     "TDMLocalBaseUpdateDataset", {}, {BaseUpdateDataset, BaseDataset, BaseDataSnap}},
    {"TdmServerHeaderFooterClient", "TdmServerHeaderFooter", BaseUpdateDataset, "TDMLocalHeaderFooter",
     "TDMLocalBaseUpdateDataset", {}, {BaseUpdateDataset, BaseDataset, BaseDataSnap}},
    {"TdmServerHistoryClient", "TdmServerHistory", BaseQuery, "TDMLocalHistory", "TDMLocalBaseDataset",
     {}, {BaseQuery, BaseDataset, BaseDataSnap}},
    {"TdmServerInvoiceClient", "TdmServerInvoice", BaseDSEditProvider, "TDMLocalInvoice",
     "TDMBaseLocalDSEditProvider", {&invoiceRows},
     {BaseDSEditProvider, BaseDSUpdateProvider, BaseDSProvider, BaseDataSnap}},
    {"TdmServerInvoiceQueryClient", "TdmServerInvoiceQuery", BaseQuery, "TDMLocalInvoiceQuery",
     "TDMLocalBaseQuery", {}, {BaseQuery, BaseDataset, BaseDataSnap}},
    {"TdmServerJEClient", "TdmServerJE", BaseDSEditProvider, "TDMLocalJE", "TDMBaseLocalDSEditProvider",
     {&journalEntryRows}, {BaseDSEditProvider, BaseDSUpdateProvider, BaseDSProvider, BaseDataSnap}},
    {"TdmServerLookupItemClient", "TdmServerLookupItem", BaseUpdateDataset, "TdmLocalLookupItem",
     "TDMLocalBaseUpdateDataset", {}, {BaseUpdateDataset, BaseDataset, BaseDataSnap}},
    {"TdmServerPaymentClient", "TdmServerPayment", BaseDSEditProvider, "TDMLocalPayment",
     "TDMBaseLocalDSEditProvider", {&paymentRows},
     {BaseDSEditProvider, BaseDSUpdateProvider, BaseDSProvider, BaseDataSnap}},
    {"TdmServerPaymentQueryClient", "TdmServerPaymentQuery", BaseQuery, "TDMLocalPaymentQuery",
     "TDMLocalBaseQuery", {}, {BaseQuery, BaseDataset, BaseDataSnap}},
    {"TdmServerProfileClient", "TdmServerProfile", BaseDSUpdateProvider, "TDMLocalProfile",
     "TDMBaseLocalDSEditProvider", {&profileAddressRows},
     {BaseDSUpdateProvider, BaseDSProvider, BaseDataSnap}},
    {"TdmServerRegionTaxRateClient", "TdmServerRegionTaxRate", BaseUpdateDataset, "TDMLocalRegionTaxRate",
     "TDMLocalBaseUpdateDataset", {}, {BaseUpdateDataset, BaseDataset, BaseDataSnap}},
    {"TdmServerTravelTypeClient", "TdmServerTravelType", BaseUpdateDataset, "TDMLocalTravelType",
     "TDMLocalBaseUpdateDataset", {}, {BaseUpdateDataset, BaseDataset, BaseDataSnap}},
    {"TdmServerUserProfileClient", "TdmServerUserProfile", BaseUpdateDataset, "TDMLocalUserProfile",
     "TDMLocalBaseUpdateDataset", {&userProfileRows}, {BaseUpdateDataset, BaseDataset, BaseDataSnap}},
    {"TdmServerKSInvoicePrintClient", "TdmServerKSInvoicePrint", BaseDSProvider, "TDMLocalKSInvoicePrint",
     "TDMBaseLocalDSProvider", {&invoicePrintRows}, {BaseDSProvider, BaseDataSnap}},
    {"TdmSelectInvoiceServerClient", "TdmSelectInvoiceServer", BaseDSProvider, "TdmSelectInvoiceClient",
     "TDMBaseLocalDSProvider", {}, {BaseDSProvider, BaseDataSnap}},
    {"TdmServerAirlineProfileClient", "TdmServerAirlineProfile", BaseDataset, "TdmLocalAirlineProfile",
     "TDMLocalBaseDataset", {}, {BaseDataset, BaseDataSnap}},
    {"TdmServerNewProfileClient", "TdmServerNewProfile", BaseUpdateDataset, "TDMLocalNewProfile",
     "TDMLocalBaseUpdateDataset", {},
     {BaseUpdateDataset, BaseDataset, BaseDataSnap}},
    {"TdmServerTeskarPNRClient", "TdmServerTeskarPNR", BaseDataSnap, "TdmLocalTeskarPNR", "TDMBaseLocalDatasnap",
     {&teskarPnrRows}, {BaseDataSnap}},
    {"TdmServerAnonymizeProfileClient", "TdmServerAnonymizeProfile", BaseDataset, "TDMLocalAnonymizeProfile",
     "TDMLocalBaseDataset", {}, {BaseDataset, BaseDataSnap}},
    {"TdmServerBranchClient", "TdmServerBranch", BaseDSUpdateProvider, "TDMLocalBranch", "TDMBaseLocalDSProvider",
     {}, {BaseDSUpdateProvider, BaseDSProvider, BaseDataSnap}},
    {"TdmServerVQZInvoicePrintClient", "TdmServerVQZInvoicePrint", BaseDataset, "TDMLocalVQZInvoicePrint",
     "TDMLocalBaseDatasetReport", {}, {BaseDataset, BaseDataSnap}},
    {"TdmServerRescardClient", "TdmServerRescard", BaseDSEditProvider, "TdmRescardClient",
     "TDMBaseLocalDSEditProvider", {}, {BaseDSEditProvider, BaseDSUpdateProvider, BaseDSProvider, BaseDataSnap}},
    {"TdmServerActivityClient", "TdmServerActivity", BaseDSUpdateProvider, "TdmActivityClient",
     "TDMBaseLocalDSEditProvider", {}, {BaseDSUpdateProvider, BaseDSProvider, BaseDataSnap}},
    {"TdmGroupAccountServerClient", "TdmGroupAccountServer", BaseDSUpdateProvider, "TdmGroupAccountClient",
     "TDMBaseLocalDSEditProvider", {}, {BaseDSUpdateProvider, BaseDSProvider, BaseDataSnap}},
    {"TdmVelorSettingsServerClient", "TdmVelorSettingsServer", BaseDSUpdateProvider, "TdmVelorSettingsClient",
     "TDMBaseLocalDSProvider", {}, {BaseDSUpdateProvider, BaseDSProvider, BaseDataSnap}},
    {"TdmViewsServerClient", "TdmViewsServer", BaseDSUpdateProvider, "TdmViewsClient",
     "TDMBaseLocalDSEditProvider", {}, {BaseDSUpdateProvider, BaseDSProvider, BaseDataSnap}},
    {"TdmProfileDupeCheckServerClient", "TdmProfileDupeCheckServer", BaseDSProvider, "TdmProfileDupeCheckClient",
     "TDMBaseLocalDSProvider", {}, {BaseDSProvider, BaseDataSnap}},
};

// Provider modules with no methods of their own (look-up tables, pick lists, settings screens):
// each is reached as "<server module>Client" through its provider's calls and the shared sets of
// its kind; a read-only one (a TdmBaseDSProvider that saves nothing) lacks the update provider's set.
enum class ProviderSaves : bool { ReadOnly, Saves };

struct ProviderRow
{
    const char *serverModule;
    const char *clientModule;
    ProviderSaves saves;
};

const ProviderRow providerRows[] = {
    {"TdmActivityMandatoryServer", "TdmActivityMandatoryClient", ProviderSaves::Saves},
    {"TdmAirMealsServer", "TdmAirMealsClient", ProviderSaves::Saves},
    {"TdmBranchServer", "TdmBranchClient", ProviderSaves::Saves},
    {"TdmCardServer", "TdmCardClient", ProviderSaves::Saves},
    {"TdmCCNOLookupServer", "TdmCCNOLookupClient", ProviderSaves::Saves},
    {"TdmChangeLogServer", "TdmChangeLogClient", ProviderSaves::ReadOnly},
    {"TdmCityStateZipServer", "TdmCityStateZipClient", ProviderSaves::Saves},
    {"TdmColumnsServer", "TdmColumnsClient", ProviderSaves::Saves},
    {"TdmDashSettingsServer", "TdmDashSettingsClient", ProviderSaves::Saves},
    {"TdmDestByRegionServer", "TdmDestByRegionClient", ProviderSaves::Saves},
    {"TdmEmailSignatureServer", "TdmEmailSignatureClient", ProviderSaves::Saves},
    {"TdmGroupsServer", "TdmGroupsClient", ProviderSaves::Saves},
    {"TdmGroupTypeSettingsServer", "TdmGroupTypeSettingsClient", ProviderSaves::Saves},
    {"TdmHomeHostServer", "TdmHomeHostClient", ProviderSaves::Saves},
    {"TdmLabelServer", "TdmLabelClient", ProviderSaves::Saves},
    {"TdmMarketingCategoriesServer", "TdmMarketingCategoriesClient", ProviderSaves::Saves},
    {"TdmMarketingCodesServer", "TdmMarketingCodesClient", ProviderSaves::Saves},
    {"TdmMoreFieldCatsServer", "TdmMoreFieldCatsClient", ProviderSaves::Saves},
    {"TdmMoreFieldItemsServer", "TdmMoreFieldItemsClient", ProviderSaves::Saves},
    {"TdmNewProfDefaultServer", "TdmNewProfDefaultClient", ProviderSaves::Saves},
    {"TdmNewResCardMoreFieldDefaultServer", "TdmNewResCardMoreFieldDefaultClient", ProviderSaves::Saves},
    {"TdmNewRescardDefaultServer", "TdmNewRescardDefaultClient", ProviderSaves::Saves},
    {"TdmPNRMergeServer", "TdmPNRMergeClient", ProviderSaves::ReadOnly},
    {"TdmPNRSettingsServer", "TdmPNRSettingsClient", ProviderSaves::Saves},
    {"TdmPrivateLabelServer", "TdmPrivateLabelClient", ProviderSaves::Saves},
    {"TdmPrivLabelSegCodesServer", "TdmPrivLabelSegCodesClient", ProviderSaves::Saves},
    {"TdmProfileMandatoryServer", "TdmProfileMandatoryClient", ProviderSaves::Saves},
    {"TdmPurgeServer", "TdmPurgeClient", ProviderSaves::Saves},
    {"TdmRailServer", "TdmRailClient", ProviderSaves::Saves},
    {"TdmRegionServer", "TdmRegionClient", ProviderSaves::Saves},
    {"TdmReportHeaderFooterServer", "TdmReportHeaderFooterClient", ProviderSaves::Saves},
    {"TdmRescardMandatoryMFServer", "TdmRescardMandatoryMFClient", ProviderSaves::Saves},
    {"TdmRescardMandatoryServer", "TdmRescardMandatoryClient", ProviderSaves::Saves},
    {"TdmRescardMoreFieldCatsServer", "TdmRescardMoreFieldCatsClient", ProviderSaves::Saves},
    {"TdmRescardMoreFieldItemsServer", "TdmRescardMoreFieldItemsClient", ProviderSaves::Saves},
    {"TdmSelectActivityServer", "TdmSelectActivityClient", ProviderSaves::ReadOnly},
    {"TdmSelectBranchServer", "TdmSelectBranchClient", ProviderSaves::Saves},
    {"TdmSelectItinInvRemarksServer", "TdmSelectItinInvRemarksClient", ProviderSaves::ReadOnly},
    {"TdmSelectPaymentServer", "TdmSelectPaymentClient", ProviderSaves::ReadOnly},
    {"TdmSelectProfileAirlineServer", "TdmSelectProfileAirlineClient", ProviderSaves::ReadOnly},
    {"TdmSelectProfileCardsServer", "TdmSelectProfileCardsClient", ProviderSaves::ReadOnly},
    {"TdmSelectProfileRemarksServer", "TdmSelectProfileRemarksClient", ProviderSaves::ReadOnly},
    {"TdmSelectProfileServer", "TdmSelectProfileClient", ProviderSaves::Saves},
    {"TdmSelectRescardServer", "TdmSelectRescardClient", ProviderSaves::Saves},
    {"TdmSelectTravelerServer", "TdmSelectTravelerClient", ProviderSaves::ReadOnly},
    {"TdmSelectUserProfileServer", "TdmSelectUserProfileClient", ProviderSaves::ReadOnly},
    {"TdmServerTidewireProviders", "TdmTidewireProvidersClient", ProviderSaves::Saves},
    {"TdmSpecialDateTypeServer", "TdmSpecialDateTypeClient", ProviderSaves::Saves},
    {"TdmSyncServer", "TdmSyncClient", ProviderSaves::Saves},
    {"TdmTravelCatDefaultsServer", "TdmTravelCatDefaultsClient", ProviderSaves::Saves},
    {"TdmURLsServer", "TdmURLsClient", ProviderSaves::Saves},
    {"TSelectPNREntryServer", "TdmSelectPNREntryClient", ProviderSaves::ReadOnly},
};

// ---- building the catalogue from the rows -------------------------------------

struct TypeName
{
    const char *name;
    RemoteType type;
};

// Every class type other than datasets and parameter lists travels as its JSON value.
const TypeName typeNames[] = {
    {"string", RemoteType::String},
    {"WideString", RemoteType::WideString},
    {"Integer", RemoteType::Integer},
    {"SmallInt", RemoteType::SmallInt},
    {"Int64", RemoteType::Int64},
    {"Boolean", RemoteType::Boolean},
    {"Double", RemoteType::Double},
    {"TDateTime", RemoteType::DateTime},
    {"Currency", RemoteType::Currency},
    {"OleVariant", RemoteType::Variant},
    {"TParams", RemoteType::Params},
    {"TDataSet", RemoteType::DataSet},
    {"TCustomClientDataSet", RemoteType::Object},
    {"TClientDataSet", RemoteType::Object},
    {"TObject", RemoteType::Object},
    {"TFieldDefs", RemoteType::Object},
    {"TVelorFieldDefs", RemoteType::Object},
    {"TVelorParamDefs", RemoteType::Object},
    {"TKSUserPermissions", RemoteType::Object},
    {"TVQZUserPermissions", RemoteType::Object},
};

// A fault in the table above is ours, so it stops the build of the catalogue loudly.
[[noreturn]] void tableFault(const QString &text)
{
    throw std::logic_error(QStringLiteral("Remote method table: %1").arg(text).toStdString());
}

RemoteType typeOf(const QString &name, const QString &where)
{
    for (const TypeName &entry : typeNames) {
        if (name == QLatin1String(entry.name))
            return entry.type;
    }
    tableFault(QStringLiteral("unknown type \"%1\" in %2").arg(name, where));
}

RemoteMethodInfo methodOf(const MethodRow &row, const QString &declaredBy)
{
    RemoteMethodInfo method;
    method.name = QString::fromLatin1(row.name);
    method.declaredBy = declaredBy;
    const QString where = declaredBy + u'.' + method.name;
    const QString params = QString::fromLatin1(row.params);
    if (!params.isEmpty()) {
        for (const QString &part : params.split(u';')) {
            QString text = part.trimmed();
            RemoteParam param;
            if (text.startsWith(QLatin1String("var "))) {
                param.isVar = true;
                text = text.mid(4);
            }
            const int colon = text.indexOf(u':');
            if (colon <= 0)
                tableFault(QStringLiteral("parameter \"%1\" without a type in %2").arg(part, where));
            param.name = text.left(colon).trimmed();
            param.typeName = text.mid(colon + 1).trimmed();
            param.type = typeOf(param.typeName, where);
            method.params.push_back(std::move(param));
        }
    }
    const QString result = QString::fromLatin1(row.result);
    if (!result.isEmpty()) {
        method.result = typeOf(result, where);
        method.resultTypeName = result;
    }
    return method;
}

struct Catalogue
{
    std::vector<RemoteClass> classes;
    QHash<QString, std::vector<RemoteMethodInfo>> sharedSets; // by lower-case base name
    QStringList sharedSetNames;
};

// The declared methods, gathered while the program starts and taken once into the catalogue.
struct Declarations
{
    std::mutex lock;
    std::vector<RemoteMethodInfo> methods;
    bool taken = false;
};

Declarations &declarations()
{
    static Declarations gathered;
    return gathered;
}

std::vector<RemoteMethodInfo> takeDeclarations()
{
    Declarations &gathered = declarations();
    const std::lock_guard guard(gathered.lock);
    gathered.taken = true;
    return gathered.methods;
}

// The declared methods of `owner` (a server module or a shared set's base), then the table's
// rows; a method both declared and written in the table is a fault.
std::vector<RemoteMethodInfo> withDeclared(const std::vector<RemoteMethodInfo> &declared, const QString &owner,
                                           std::vector<RemoteMethodInfo> tableRows)
{
    std::vector<RemoteMethodInfo> methods;
    for (const RemoteMethodInfo &method : declared) {
        if (method.declaredBy.compare(owner, Qt::CaseInsensitive) != 0)
            continue;
        for (const RemoteMethodInfo &row : tableRows) {
            if (row.name.compare(method.name, Qt::CaseInsensitive) == 0)
                tableFault(QStringLiteral("%1.%2 is declared in code and written in the table").arg(owner, row.name));
        }
        methods.push_back(method);
    }
    methods.insert(methods.end(), std::make_move_iterator(tableRows.begin()), std::make_move_iterator(tableRows.end()));
    return methods;
}

const Catalogue &catalogue()
{
    static const Catalogue built = [] {
        const std::vector<RemoteMethodInfo> declared = takeDeclarations();
        Catalogue result;
        QSet<QString> owners;
        for (const SharedSetRow &set : sharedSetRows) {
            const QString baseName = QString::fromLatin1(set.baseName);
            std::vector<RemoteMethodInfo> rows;
            for (const MethodRow &row : *set.rows)
                rows.push_back(methodOf(row, baseName));
            result.sharedSets.insert(baseName.toLower(), withDeclared(declared, baseName, std::move(rows)));
            result.sharedSetNames << baseName;
            owners.insert(baseName.toLower());
        }
        for (const ClassRow &row : classRows) {
            RemoteClass remoteClass;
            remoteClass.proxyName = QString::fromLatin1(row.proxyName);
            remoteClass.serverModule = QString::fromLatin1(row.serverModule);
            remoteClass.serverBase = QString::fromLatin1(row.serverBase);
            remoteClass.clientModule = QString::fromLatin1(row.clientModule);
            remoteClass.clientBase = QString::fromLatin1(row.clientBase);
            std::vector<RemoteMethodInfo> rows;
            for (const MethodRows *own : row.own) {
                if (!own)
                    continue;
                for (const MethodRow &method : *own)
                    rows.push_back(methodOf(method, remoteClass.serverModule));
            }
            remoteClass.methods = withDeclared(declared, remoteClass.serverModule, std::move(rows));
            remoteClass.ownMethodCount = int(remoteClass.methods.size());
            owners.insert(remoteClass.serverModule.toLower());
            for (const char *setName : row.sharedSets) {
                if (!setName)
                    continue;
                const QString baseName = QString::fromLatin1(setName);
                const auto set = result.sharedSets.constFind(baseName.toLower());
                if (set == result.sharedSets.cend())
                    tableFault(QStringLiteral("unknown shared set %1 in %2").arg(baseName, remoteClass.proxyName));
                remoteClass.methods.insert(remoteClass.methods.end(), set->begin(), set->end());
                remoteClass.sharedSets << baseName;
            }
            result.classes.push_back(std::move(remoteClass));
        }
        for (const ProviderRow &row : providerRows) {
            RemoteClass remoteClass;
            remoteClass.serverModule = QString::fromLatin1(row.serverModule);
            remoteClass.proxyName = remoteClass.serverModule + QStringLiteral("Client");
            const bool saves = row.saves == ProviderSaves::Saves;
            remoteClass.serverBase = QString::fromLatin1(saves ? BaseDSUpdateProvider : BaseDSProvider);
            remoteClass.clientModule = QString::fromLatin1(row.clientModule);
            remoteClass.clientBase = QStringLiteral("TDMBaseLocalDSProvider");
            remoteClass.methods = withDeclared(declared, remoteClass.serverModule, {});
            remoteClass.ownMethodCount = int(remoteClass.methods.size());
            owners.insert(remoteClass.serverModule.toLower());
            if (saves)
                remoteClass.sharedSets << remoteClass.serverBase;
            remoteClass.sharedSets << QString::fromLatin1(BaseDSProvider) << QString::fromLatin1(BaseDataSnap);
            for (const QString &baseName : std::as_const(remoteClass.sharedSets)) {
                const auto &set = result.sharedSets[baseName.toLower()];
                remoteClass.methods.insert(remoteClass.methods.end(), set.begin(), set.end());
            }
            result.classes.push_back(std::move(remoteClass));
        }
        for (const RemoteMethodInfo &method : declared) {
            if (!owners.contains(method.declaredBy.toLower()))
                tableFault(QStringLiteral("%1.%2 is declared for no class or shared set of the catalogue")
                               .arg(method.declaredBy, method.name));
        }
        return result;
    }();
    return built;
}

} // namespace

int RemoteMethodInfo::varCount() const
{
    int count = 0;
    for (const RemoteParam &param : params)
        count += param.isVar ? 1 : 0;
    return count;
}

QString RemoteMethodInfo::signature() const
{
    QStringList parts;
    for (const RemoteParam &param : params) {
        const QString kind = param.isVar ? QStringLiteral("var ") : QString();
        parts << kind + param.name + QStringLiteral(": ") + param.typeName;
    }
    QString text = name + u'(' + parts.join(QStringLiteral("; ")) + u')';
    if (result)
        text += QStringLiteral(": ") + resultTypeName;
    return text;
}

namespace RemoteMethodCatalogue {

void declare(RemoteMethodInfo method)
{
    Declarations &gathered = declarations();
    const std::lock_guard guard(gathered.lock);
    if (gathered.taken)
        tableFault(
            QStringLiteral("%1.%2 is declared after the catalogue was built").arg(method.declaredBy, method.name));
    gathered.methods.push_back(std::move(method));
}

QString notServedMessage(const QString &command)
{
    return QCoreApplication::translate("RemoteMethodCatalogue", "Method %1 is not served by the application server.")
        .arg(command);
}

void raiseNotServed(const QString &command)
{
    throw Exception(notServedMessage(command));
}

const std::vector<RemoteClass> &classes()
{
    return catalogue().classes;
}

const RemoteClass *findClass(QStringView proxyName)
{
    for (const RemoteClass &remoteClass : classes()) {
        if (remoteClass.proxyName.compare(proxyName, Qt::CaseInsensitive) == 0)
            return &remoteClass;
    }
    return nullptr;
}

const RemoteClass *findServerModule(QStringView serverModule)
{
    for (const RemoteClass &remoteClass : classes()) {
        if (remoteClass.serverModule.compare(serverModule, Qt::CaseInsensitive) == 0)
            return &remoteClass;
    }
    return nullptr;
}

const RemoteMethodInfo *findMethod(const RemoteClass &remoteClass, QStringView methodName)
{
    for (const RemoteMethodInfo &method : remoteClass.methods) {
        if (method.name.compare(methodName, Qt::CaseInsensitive) == 0)
            return &method;
    }
    return nullptr;
}

const RemoteMethodInfo *findCommand(QStringView moduleMethod)
{
    const qsizetype dot = moduleMethod.indexOf(u'.');
    if (dot <= 0)
        return nullptr;
    const RemoteClass *remoteClass = findServerModule(moduleMethod.left(dot));
    return remoteClass ? findMethod(*remoteClass, moduleMethod.mid(dot + 1)) : nullptr;
}

const std::vector<RemoteMethodInfo> &sharedSet(QStringView baseName)
{
    static const std::vector<RemoteMethodInfo> none;
    const auto &sets = catalogue().sharedSets;
    const auto set = sets.constFind(baseName.toString().toLower());
    return set == sets.cend() ? none : *set;
}

QStringList sharedSetNames()
{
    return catalogue().sharedSetNames;
}

QString typeName(RemoteType type)
{
    if (type == RemoteType::Object)
        return QStringLiteral("object");
    for (const TypeName &entry : typeNames) {
        if (entry.type == type)
            return QString::fromLatin1(entry.name);
    }
    return {};
}

} // namespace RemoteMethodCatalogue

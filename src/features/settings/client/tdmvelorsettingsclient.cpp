#include "features/settings/client/tdmvelorsettingsclient.h"

#include "features/settings/model/settingscolumns.h"
#include "platform/exception.h"

#include "features/settings/client/tteskarprofileslist.h"
#include "data/dataset/field.h"
#include "features/settings/server/velorsettingsmethods.h"
#include "util/lookupstring.h"

#include <QCoreApplication>
#include <QHash>
#include <QLocale>

#include <cmath>
#include <optional>
#include <utility>
#include <vector>

namespace {

const QString FieldNoField = SettingsTables::VelorSettingsCols::FieldNo;
const QString FieldNameField = SettingsTables::VelorSettingsCols::FieldName;
const QString FieldValueField = SettingsTables::VelorSettingsCols::FieldStrValue;

// Setting numbers.
namespace No {
enum : int {
    TaxCode1 = 14,
    TaxRate1 = 18,
    GstRate = 22,
    CommRate = 24,
    TaxChargeGst1 = 25,
    DefaultBank = 35,
    CCMerchantBank = 37,
    NotAllowBlankDupeInterfaceID = 44,
    EFTBank = 53,
    GstVatTaxCode = 46,
    PswdStrLevel = 52,
    UseGlobalGst = 54,
    HasVQZSetting = 1038,
    AlarmMechanism = 2001,
    AlarmPollInterval = 2002,
    AutoQActMan = 2003,
    AutoQInvenMan = 2004,
    AutoQProfIndic = 2005,
    AutoQProfMan = 2006,
    AutoQProfPayHis = 2007,
    AutoQProfTravHis = 2008,
    AutoQResMan = 2009,
    ClientSurveyAllCodes = 2012,
    DefInsVendorLinkNo = 2013,
    IncludeGst = 2019,
    InsuranceWaiverMsg = 2020,
    PromptInsuranceInv = 2027,
    PromptInsuranceItin = 2028,
    InvoiceFormOfPayment = 2030,
    InvoiceTripBalanceDue = 2031,
    ApplyCashPayments = 2032,
    ApplyCheckPayments = 2033,
    ApplyCCPayments = 2034,
    ApplyCCMerchantPayments = 2035,
    ApplyDebitCardPayments = 2036,
    InvoiceIssueDateLocked = 2037,
    IncMPPhone = 2038,
    IncMPFax = 2039,
    IncMPEmail = 2040,
    SaveAllInvoicesToBranch = 2044,
    AutoUpdateCTBook = 2051,
    CreditLimitPrompting = 2046,
    DefAddrPermitMarket = 2047,
    DefRemindAlarmCheck = 2049,
    AutoUpResStatusOnDates = 2052,
    ProfileID = 2053,
    TravelerID = 2054,
    IncMPSocMed = 2056,
    DispMembershipID = 2058,
    DispAssociateID = 2059,
    AllowMinorUpdates = 2062,
    AllowBetaUpdates = 2063,
    SkipUpdateCheck = 2064,
    PseudoCityList = 2070,
    TeskarLastSyncOut = 2071,
    TeskarLastSyncIn = 2072,
    PromptToMatchTravellers = 2100,
};
} // namespace No

QString yesNo(bool value)
{
    return value ? QStringLiteral("Y") : QStringLiteral("N");
}

bool truthText(const QString &text)
{
    const QString upper = text.toUpper();
    return upper == u"Y" || upper == u"T" || upper == u"YES" || upper == u"TRUE" || upper == u"1";
}

std::optional<qint64> wholeNumber(const QString &text)
{
    bool ok = false;
    const qint64 value = text.trimmed().toLongLong(&ok);
    return ok ? std::optional<qint64>(value) : std::nullopt;
}

/// A stored decimal number cut to its whole part; 0 for anything else.
qint64 truncatedNumber(const QString &text)
{
    bool ok = false;
    const double value = QLocale::c().toDouble(text.trimmed(), &ok);
    // Far beyond any counter the column can hold.
    constexpr double Ceiling = 1e15;
    if (!ok || !std::isfinite(value) || std::fabs(value) > Ceiling)
        return 0;
    return qint64(std::trunc(value));
}

} // namespace

TdmVelorSettingsClient::TdmVelorSettingsClient(TDMAppServerClient *ParamDMAppServerClient)
    : TDMBaseLocalDSProvider(ParamDMAppServerClient)
{
}

TdmVelorSettingsClient::~TdmVelorSettingsClient() = default;

std::unique_ptr<TdmBaseDataSnap> TdmVelorSettingsClient::CreateLocalAppServer() const
{
    return std::make_unique<TdmVelorSettingsServer>();
}

// --- rows -------------------------------------------------------------------------------

bool TdmVelorSettingsClient::findSetting(int FieldNo)
{
    DataSet &main = GetMainQueryDataset();
    if (!main.isActive())
        return false;
    for (main.first(); !main.eof(); main.next()) {
        if (main.fieldByName(FieldNoField).asLargeInt() == FieldNo)
            return true;
    }
    return false;
}

QString TdmVelorSettingsClient::GetVelorSettingsValue(int FieldNo, const QString &DefValue)
{
    if (!findSetting(FieldNo))
        return DefValue;
    const Field &value = GetMainQueryDataset().fieldByName(FieldValueField);
    if (value.isNull())
        return QString();
    QString text = value.asString();
    // An empty text is a value of its own, apart from a NULL one.
    return text.isNull() ? QStringLiteral("") : text;
}

void TdmVelorSettingsClient::appendSetting(int FieldNo, const QString &FieldValue)
{
    DataSet &main = GetMainQueryDataset();
    main.append();
    main.fieldByName(FieldNoField).setAsLargeInt(FieldNo);
    main.fieldByName(FieldNameField).setAsString(QString::number(FieldNo));
    main.fieldByName(FieldValueField).setAsString(FieldValue);
    main.post();
}

void TdmVelorSettingsClient::applySettings()
{
    try {
        ApplyProviderUpdates();
    } catch (const std::exception &error) {
        QString reason = GetExceptionMsg();
        if (reason.isEmpty())
            reason = messageOf(error);
        discardPendingChanges();
        throw Exception(QCoreApplication::translate("TdmVelorSettingsClient", "Error Saving")
                        + QStringLiteral(" changes.  Reason: ") + reason);
    }
}

void TdmVelorSettingsClient::discardPendingChanges()
{
    // What a refused save held must not ride along with the next save of other settings, and the typed
    // copy must again say what is stored.
    GetMainQueryDataset().cancelUpdates();
    resetTypedSettings();
    readTypedSettings();
    AutoCaseConvert_Load();
}

void TdmVelorSettingsClient::ModifyVelorSettings(int FieldNo, const QString &FieldValue, bool ApplyUpdates)
{
    if (!GetMainQueryDataset().isActive())
        LoadVelorSettings();
    DataSet &main = GetMainQueryDataset();
    if (findSetting(FieldNo)) {
        main.edit();
        main.fieldByName(FieldValueField).setAsString(FieldValue);
        main.post();
    } else {
        appendSetting(FieldNo, FieldValue);
    }
    if (!ApplyUpdates)
        return;
    applySettings();
    LoadVelorSettings();
}

void TdmVelorSettingsClient::AddDefaultVelorSettings(int FieldNo, const QString &FieldValue)
{
    if (findSetting(FieldNo))
        return;
    appendSetting(FieldNo, FieldValue);
    applySettings();
}

// --- loading ----------------------------------------------------------------------------

void TdmVelorSettingsClient::LoadVelorSettings()
{
    PrepareQuery();
    RunQuery();
    resetTypedSettings();
    // Settings every agency has from its first start.
    AddDefaultVelorSettings(No::PromptToMatchTravellers, QStringLiteral("Y"));
    AddDefaultVelorSettings(No::AllowMinorUpdates, QStringLiteral("Y"));
    AddDefaultVelorSettings(No::AllowBetaUpdates, QStringLiteral("N"));
    AddDefaultVelorSettings(No::SkipUpdateCheck, QStringLiteral("N"));
    readTypedSettings();
    AutoCaseConvert_Load();
}

void TdmVelorSettingsClient::resetTypedSettings()
{
    m_values.defAreaCode.clear();
    FIncMPPhone = false;
    FIncMPFax = false;
    FIncMPEmail = true;
    FIncMPSocMed = true;
    FNotAllowBlankDupeInterfaceID = false;
    FAutoIncIFID = 0;
    FDefInsVendorLinkNo = -1;
    FInsuranceWaiverMsg.clear();
    FPromptInsuranceInv.clear();
    FPromptInsuranceItin.clear();
}

void TdmVelorSettingsClient::readTypedSettings()
{
    DataSet &main = GetMainQueryDataset();
    QHash<int, QString> rows;
    for (main.first(); !main.eof(); main.next()) {
        const qint64 number = main.fieldByName(FieldNoField).asLargeInt();
        const Field &valueField = main.fieldByName(FieldValueField);
        QString text;
        if (!valueField.isNull()) {
            text = valueField.asString();
            if (text.isNull())
                text = QStringLiteral("");
        }
        rows.insert(int(number), text);
        switch (number) {
        case No::NotAllowBlankDupeInterfaceID: FNotAllowBlankDupeInterfaceID = text == u"Y"; break;
        case No::DefInsVendorLinkNo: FDefInsVendorLinkNo = wholeNumber(text).value_or(-1); break;
        case No::InsuranceWaiverMsg: FInsuranceWaiverMsg = text; break;
        case No::PromptInsuranceInv: FPromptInsuranceInv = text; break;
        case No::PromptInsuranceItin: FPromptInsuranceItin = text; break;
        case No::IncMPPhone: FIncMPPhone = truthText(text); break;
        case No::IncMPFax: FIncMPFax = truthText(text); break;
        case No::IncMPEmail: FIncMPEmail = truthText(text); break;
        case No::IncMPSocMed: FIncMPSocMed = truthText(text); break;
        case No::PromptToMatchTravellers: FPromptMatchTravelers = text == u"Y"; break;
        case TdmVelorSettingsServer::AutoInterfaceIDSetting: FAutoIncIFID = truncatedNumber(text); break;
        default: break;
        }
    }
    m_values.LoadVelorSettingRows(rows);
}

void TdmVelorSettingsClient::AutoCaseConvert_Load()
{
    for (const TAutoCaseConvert::Setting &setting : TAutoCaseConvert::Settings())
        FAutoCaseConvert.setValue(setting, GetVelorSettingsValue(setting.settingNo, QStringLiteral("T")));
}

// --- settings read on demand ------------------------------------------------------------

bool TdmVelorSettingsClient::HasVQZ()
{
    return !GetVelorSettingsValue(No::HasVQZSetting, {}).isEmpty();
}

bool TdmVelorSettingsClient::PrintAllMarketingCode()
{
    return GetVelorSettingsValue(No::ClientSurveyAllCodes, {}) == u"Y";
}

int TdmVelorSettingsClient::GetPswdStrLevel()
{
    bool ok = false;
    const int level = GetVelorSettingsValue(No::PswdStrLevel, {}).trimmed().toInt(&ok);
    return ok ? level : 0;
}

QString TdmVelorSettingsClient::GetPswdStrRulesAsText()
{
    switch (GetPswdStrLevel()) {
    case 0:
        return QCoreApplication::translate("TdmVelorSettingsClient",
                                           "+  Low Strength Passwords must contain:\r\n"
                                           "    -  A minimum of one character\r\n"
                                           "    -  A maximum of 32 characters\r\n"
                                           "    -  Cannot be a repeat of last 4 passwords");
    case 1:
        return QCoreApplication::translate("TdmVelorSettingsClient",
                                           "+  Medium Strength Passwords must contain:\r\n"
                                           "    -  A minimum of 7 characters\r\n"
                                           "    -  A maximum of 32 characters\r\n"
                                           "    -  At least one alphabetic character (a-z, A-Z)\r\n"
                                           "    -  At least one numeric character (0-9)\r\n"
                                           "    -  Cannot be a repeat of last 4 passwords");
    case 2:
        return QCoreApplication::translate("TdmVelorSettingsClient",
                                           "+  High Strength Passwords must contain::\r\n"
                                           "    -  A minimum of 7 characters\r\n"
                                           "    -  A maximum of 32 characters\r\n"
                                           "    -  At least one lower case alphabetic character (a-z)\r\n"
                                           "    -  At least one upper case alphabetic character (A-Z)\r\n"
                                           "    -  At least one numeric character (0-9)\r\n"
                                           "    -  At least one special character (!,@,#,$,%,^,&,*,_,-,+,= etc.)\r\n"
                                           "    -  No character may be used more than once, regardless of case\r\n"
                                           "    -  Cannot be a repeat of last 4 passwords");
    default:
        return QCoreApplication::translate("TdmVelorSettingsClient", "Unknown");
    }
}

void TdmVelorSettingsClient::GetTeskarProfilePCCs(QStringList &L)
{
    L.clear();
    L.append(QString());
    TTeskarProfilesList list;
    list.LoadItemsFromString(GetVelorSettingsValue(No::PseudoCityList, {}));
    for (int i = 0; i < list.Count(); ++i) {
        const TTeskarProfilesItem &item = list.GetItem(i);
        if (item.FIsActive && item.FIsValid)
            L.append(item.FPCC);
    }
}

bool TdmVelorSettingsClient::UniqueInterfaceIDRequired()
{
    const QString value = GetVelorSettingsValue(No::NotAllowBlankDupeInterfaceID, {}).trimmed().toUpper();
    return value == u"1" || value == u"Y" || value == u"T" || value == u"TRUE";
}

QString TdmVelorSettingsClient::DefaultBank()
{
    return GetVelorSettingsValue(No::DefaultBank, {});
}

QString TdmVelorSettingsClient::CCMerchantBank()
{
    return GetVelorSettingsValue(No::CCMerchantBank, {});
}

QString TdmVelorSettingsClient::EFTBank()
{
    return GetVelorSettingsValue(No::EFTBank, {});
}

bool TdmVelorSettingsClient::InvoiceIssueDateLocked()
{
    return GetVelorSettingsValue(No::InvoiceIssueDateLocked, QStringLiteral("N")).trimmed().toUpper() == u"Y";
}

qint64 TdmVelorSettingsClient::SaveAllInvoicesToBranch()
{
    return wholeNumber(GetVelorSettingsValue(No::SaveAllInvoicesToBranch, QStringLiteral("-1"))).value_or(-1);
}

QString TdmVelorSettingsClient::TeskarPseudoCityList()
{
    return GetVelorSettingsValue(No::PseudoCityList, {});
}

QString TdmVelorSettingsClient::TeskarLastSyncOut()
{
    return GetVelorSettingsValue(No::TeskarLastSyncOut, {});
}

QString TdmVelorSettingsClient::TeskarLastSyncIn()
{
    return GetVelorSettingsValue(No::TeskarLastSyncIn, {});
}

QString TdmVelorSettingsClient::GetNextAutoInterfaceID()
{
    return call(VelorSettingsMethods::GetNextAutoInterfaceID);
}

// --- save groups ------------------------------------------------------------------------

void TdmVelorSettingsClient::writeSettings(const SettingWrites &writes)
{
    // One apply for the whole group: only the last write saves (and reloads).
    for (size_t i = 0; i < writes.size(); ++i)
        ModifyVelorSettings(writes[i].first, writes[i].second, i + 1 == writes.size());
}

void TdmVelorSettingsClient::ResTaxDefaults_Save()
{
    const VelorSettingsValues v = m_values;
    SettingWrites writes;
    // A US edition keeps no GST.
    if (v.dbCountryCode != TCountryCodeType::Ver_US) {
        writes.emplace_back(No::GstRate, QString::number(v.globalGstRate));
        writes.emplace_back(No::IncludeGst, yesNo(v.globalIncGST));
        for (int i = 0; i < 4; ++i)
            writes.emplace_back(No::TaxChargeGst1 + i, yesNo(v.globalIncGSTs[size_t(i)]));
        writes.emplace_back(No::UseGlobalGst, yesNo(v.useGlobalGSTRate));
    }
    for (int i = 0; i < 4; ++i)
        writes.emplace_back(No::TaxCode1 + i, v.globalTaxCodes[size_t(i)]);
    writes.emplace_back(No::GstVatTaxCode, v.globalGstCode);
    for (int i = 0; i < 4; ++i)
        writes.emplace_back(No::TaxRate1 + i, QString::number(v.globalTaxRates[size_t(i)]));
    writes.emplace_back(No::CommRate, QString::number(v.globalCommRate));
    writeSettings(writes);
}

void TdmVelorSettingsClient::AutoQuerySettings_Save()
{
    const VelorSettingsValues v = m_values;
    writeSettings(SettingWrites{{No::AutoQProfMan, QString::number(v.autoQueryProf)},
                                  {No::AutoQActMan, QString::number(v.autoQueryAct)},
                                  {No::AutoQResMan, QString::number(v.autoQueryResCard)},
                                  {No::AutoQInvenMan, QString::number(v.autoQueryInven)},
                                  {No::AutoQProfTravHis, QString::number(v.autoQueryTravHist)},
                                  {No::AutoQProfPayHis, QString::number(v.autoQueryPayHist)},
                                  {No::AutoQProfIndic, QString::number(v.autoQueryProfIndicators)}});
}

void TdmVelorSettingsClient::AutoCaseConvert_Save()
{
    SettingWrites writes;
    for (const TAutoCaseConvert::Setting &setting : TAutoCaseConvert::Settings())
        writes.emplace_back(setting.settingNo, FAutoCaseConvert.value(setting));
    writeSettings(writes);
}

void TdmVelorSettingsClient::ResStatusUpdateOnDate_Save()
{
    writeSettings(SettingWrites{{No::AutoUpResStatusOnDates, yesNo(m_values.resUpdateStatusOnDates)}});
}

void TdmVelorSettingsClient::CreditLimitPrompting_Save()
{
    writeSettings(SettingWrites{
        {No::CreditLimitPrompting, m_values.creditLimitPrompting ? QStringLiteral("1") : QStringLiteral("0")}});
}

void TdmVelorSettingsClient::ClientIDs_Save()
{
    const VelorSettingsValues v = m_values;
    writeSettings(SettingWrites{{No::TravelerID, v.travelerIDSettings},
                                  {No::ProfileID, v.profileIDSettings},
                                  {No::DispMembershipID, yesNo(v.displayMembershipId)},
                                  {No::DispAssociateID, yesNo(v.displayAssociateId)}});
}

void TdmVelorSettingsClient::AdressDefaults_Save()
{
    writeSettings(SettingWrites{{No::DefAddrPermitMarket, QString::number(m_values.defAddrMarkPerm)}});
}

void TdmVelorSettingsClient::AlarmSettings_Save()
{
    const VelorSettingsValues v = m_values;
    writeSettings(SettingWrites{{No::AlarmMechanism, QString::number(v.alarmMechanism)},
                                  {No::AlarmPollInterval, QString::number(v.GetAlarmPollInterval())},
                                  {No::DefRemindAlarmCheck, yesNo(v.remindAlarmCheck)}});
}

void TdmVelorSettingsClient::PromptMatchTravelers_Save()
{
    writeSettings(SettingWrites{{No::PromptToMatchTravellers, yesNo(FPromptMatchTravelers)}});
}

void TdmVelorSettingsClient::InterfaceIDSettings_Save()
{
    writeSettings(SettingWrites{{No::NotAllowBlankDupeInterfaceID, yesNo(FNotAllowBlankDupeInterfaceID)},
                                  {TdmVelorSettingsServer::AutoInterfaceIDSetting, QString::number(FAutoIncIFID)}});
}

InvoicePaymentDefaults TdmVelorSettingsClient::InvoicePaymentSettings()
{
    auto flag = [this](int number) { return GetVelorSettingsValue(number, QStringLiteral("N")) == u"Y"; };
    InvoicePaymentDefaults defaults;
    defaults.formOfPayment = wholeNumber(GetVelorSettingsValue(No::InvoiceFormOfPayment, {}));
    defaults.tripBalanceDueDate = wholeNumber(GetVelorSettingsValue(No::InvoiceTripBalanceDue, {}));
    defaults.saveAllToBranch = wholeNumber(GetVelorSettingsValue(No::SaveAllInvoicesToBranch, {}));
    defaults.applyCash = flag(No::ApplyCashPayments);
    defaults.applyCheck = flag(No::ApplyCheckPayments);
    defaults.applyCreditCard = flag(No::ApplyCCPayments);
    defaults.applyCCMerchant = flag(No::ApplyCCMerchantPayments);
    defaults.applyDebitCard = flag(No::ApplyDebitCardPayments);
    defaults.lockIssueDate = flag(No::InvoiceIssueDateLocked);
    defaults.autoUpdateCTBook = flag(No::AutoUpdateCTBook);
    return defaults;
}

void TdmVelorSettingsClient::InvoicePaymentSettings_Save(const InvoicePaymentDefaults &defaults)
{
    SettingWrites writes;
    // A number that was not readable stays as it is stored.
    for (const auto &[number, value] : {std::pair{int(No::InvoiceFormOfPayment), defaults.formOfPayment},
                                        {int(No::InvoiceTripBalanceDue), defaults.tripBalanceDueDate},
                                        {int(No::SaveAllInvoicesToBranch), defaults.saveAllToBranch}}) {
        if (value)
            writes.emplace_back(number, QString::number(*value));
    }
    writes.emplace_back(No::ApplyCheckPayments, yesNo(defaults.applyCheck));
    writes.emplace_back(No::ApplyCashPayments, yesNo(defaults.applyCash));
    writes.emplace_back(No::ApplyCCPayments, yesNo(defaults.applyCreditCard));
    writes.emplace_back(No::ApplyCCMerchantPayments, yesNo(defaults.applyCCMerchant));
    writes.emplace_back(No::ApplyDebitCardPayments, yesNo(defaults.applyDebitCard));
    writes.emplace_back(No::InvoiceIssueDateLocked, yesNo(defaults.lockIssueDate));
    writes.emplace_back(No::AutoUpdateCTBook, yesNo(defaults.autoUpdateCTBook));
    writeSettings(writes);
}

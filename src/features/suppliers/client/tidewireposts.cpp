/*
 * Builds the address, login text and profile text that open a supplier's booking site for a trip.
 * BuildPosts drives it: it loads the provider settings into LP, looks up the vendor code, settles
 * in SendSecureInfo whether logins may go out, and then picks a builder by provider number, name
 * or travel category. The generic builders fill brace tokens in request templates from the
 * profile, the checked nodes and the cruise fields. secure() reads SendSecureInfo, so that
 * decision has to come before any builder runs. Card numbers used by FillCardTemplate are
 * remembered so that the log text can hide them.
 */
#include "features/suppliers/client/tidewireposts.h"

#include "client/tdmbaselocaldatasnap.h"
#include "client/tkscache.h"
#include "features/pnrimport/client/pnrimportlog.h"
#include "features/profiles/client/tdmselectprofileclient.h"
#include "features/profiles/model/profilescolumns.h"
#include "features/settings/client/tdmvelorsettingsclient.h"
#include "features/suppliers/client/reservationjson.h"
#include "features/suppliers/client/suppliercodes.h"
#include "features/suppliers/client/tdmselectvendortidewireclient.h"
#include "features/suppliers/client/tdmtwproviderclient.h"
#include "features/suppliers/client/tidewirefuncs.h"
#include "features/suppliers/client/tidewirerequests.h"
#include "util/filefuncs.h"
#include "util/ksenvironment.h"

#include <QCoreApplication>
#include <QFile>
#include <QHash>

using namespace TidewireRequests;
using TidewireFuncs::URLEncode;
namespace ProfileCols = ProfilesTables::ProfileCols;
namespace AddressCols = ProfilesTables::AddressCols;

namespace {

/// `text` with its first `token` replaced by `value`.
QString replaceFirst(QString text, const QString &token, const QString &value)
{
    const qsizetype at = text.indexOf(token);
    if (at >= 0)
        text.replace(at, token.size(), value);
    return text;
}

// Month and day are padded to two digits and the year has four, so 5 March starts with 0305. An
// invalid date gives an empty text.
QString mmddyyyy(const QDateTime &date)
{
    return date.date().toString(QStringLiteral("MMddyyyy"));
}

/// A login put into the body of a form post: no leading "&" of a query-string tail.
QString asBody(const QString &logon)
{
    return logon.startsWith(u'&') ? logon.mid(1) : logon;
}

/// The value of a look-up row's column; the row's names come in the database's spelling.
QString columnText(const QHash<QString, QString> &row, ColumnName column)
{
    // A hash look-up is case-sensitive, so the row is scanned instead. A missing column gives an
    // empty text, which the caller cannot tell from an empty value.
    for (auto it = row.begin(); it != row.end(); ++it) {
        if (it.key().compare(column, Qt::CaseInsensitive) == 0)
            return it.value();
    }
    return {};
}

// Replaces the whole content of the file. The result is false when the file cannot be opened or
// the write reports an error.
bool writeOwnerOnly(const QString &path, const QString &text)
{
    QFile file(path);
    const QFileDevice::Permissions ownerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text, ownerOnly))
        return false;
    // An older file keeps its permissions on open; narrow them before anything is written.
    file.setPermissions(ownerOnly);
    return file.write(text.toUtf8()) >= 0;
}

} // namespace

TidewirePostBuilder::TidewirePostBuilder(TKSCache &cache)
    : DocumentsFolder(GetProductDocumentsFolder())
    , GenericXmlFolder(TKSEnvironment().GetTidewireGenXMLPath())
    , m_cache(cache)
{
}

TidewirePostBuilder::~TidewirePostBuilder() = default;

// Registers a text that masked() must hide. Empty and repeated values are left out, so the same
// card can be registered again without growing the list.
void TidewirePostBuilder::AddSecureValue(const QString &value)
{
    if (!value.isEmpty() && !m_secureValues.contains(value))
        m_secureValues << value;
}

// Works on LP in place: settings, URL and Nav are changed for the caller to use afterwards. False
// means that no usable post was built, either because the provider is not set, the secure check
// refused it, or its category has no builder.
bool TidewirePostBuilder::BuildPosts(QString &LogonPost, QString &ProfilePost, const QString &ResNo)
{
    if (LP.ProviderNo <= 0) {
        tell(QCoreApplication::translate("TidewirePostBuilder", "Tidewire ProviderNo not set!"));
        return false;
    }
    m_cache.dmTWProvider().GetTidewireProviderSetting(LP);
    {
        auto vendors = CreateClientDM<TdmSelectVendorTidewireClient>(m_cache.dmFactory()->dmDBConnection());
        VendorCode = vendors->GetTidewireVendorCode(VendorNo, LP.ProviderNo);
    }
    // There are three outcomes: 0 stops here, 1 allows logins, and any other value goes on with
    // SendSecureInfo false, so that secure() turns each login value into an empty text.
    const int secure = TidewireFuncs::CheckSecureProvider(LP);
    if (secure == 0)
        return false;
    SendSecureInfo = secure == 1;
    if (SendSecureInfo && BeforeSecurePost)
        BeforeSecurePost();
    // The star is removed only after CheckSecureProvider has been given the address with it, and
    // before the address is extended or logged.
    if (LP.URL.startsWith(u'*'))
        LP.URL.remove(0, 1);

    // Both texts are emptied before a builder runs, because the generic builders append to
    // whatever ProfilePost already holds.
    ShowNavButtons = false;
    LogonPost.clear();
    ProfilePost.clear();
    bool result = true;
    // Providers with a number of their own are settled first. The others are told apart by name
    // before category, so that RBC Insurance gets its extra fields instead of the plain insurance
    // post of category 8.
    switch (LP.ProviderNo) {
    case CSAProviderNo:
        result = GetCSAPost(LogonPost, ProfilePost);
        // Nav is 2 where a post body is sent with the address, and 1 where the address is opened
        // without one.
        LP.Nav = 2;
        break;
    case VaxProviderNo:
        result = GetVaxPost(LogonPost, ProfilePost, ResNo);
        LP.Nav = 2;
        break;
    case TravelGuardProviderNo:
        result = GetTravelGuardPost(LogonPost, ProfilePost);
        LP.Nav = 2;
        break;
    case EzforexProviderNo:
        result = GetEzforexPost(LogonPost, ProfilePost);
        LP.Nav = 2;
        break;
    case QIXOProviderNo:
        result = GetQIXOPost(LogonPost, ProfilePost);
        LP.Nav = 2;
        break;
    default: {
        const QString &name = LP.Name;
        // Returns from inside the switch, so ShowNavButtons stays false and the LogPost call at
        // the end is not reached.
        if (name == QLatin1String("CSA WebDirect") || name == QLatin1String("CSA Travel Protection")) {
            LP.Nav = 2;
            return GetCSAPost(LogonPost, ProfilePost);
        }
        ShowNavButtons = true;
        static const QStringList openedAsTheyAre = {
            QStringLiteral("WorldAgent Direct - NWA"), QStringLiteral("Northwest Airlines"),
            QStringLiteral("Walt Disney Vacations"), QStringLiteral("Walt Disney Parks and Resorts")};
        // Nothing is built for these names: both texts stay empty and the result stays true.
        if (openedAsTheyAre.contains(name)) {
            LP.Nav = 1;
        } else if (name == QLatin1String("RBC Insurance")) {
            result = GetRBCInsurancePost(LogonPost, ProfilePost);
            LP.Nav = 2;
        } else if (name == QLatin1String("Amadeus AgentNet VAX") || name == QLatin1String("Amadeus AgentNet VAX - Dynamic")) {
            result = GetAgentNetVaxPost(LogonPost, ProfilePost);
            // Each added piece starts with "&", so the stored address must already contain its "?"
            // for them to be read as query parameters.
            LP.URL += QStringLiteral("&ChosenVendor=") + VendorCode;
            if (!ResNo.isEmpty())
                LP.URL += QStringLiteral("&Reservation=") + ResNo;
            LP.URL += QStringLiteral("&isKS=true");
            // The login travels in the body of a form post to that address.
            LP.Nav = LogonPost.isEmpty() ? 1 : 2;
        } else if (name == QLatin1String("Amadeus Cruise")) {
            result = StartAmadeusCruise(LogonPost);
            // A sign-on goes in the body of a form post, never into the address.
            LP.Nav = LogonPost.isEmpty() ? 1 : 2;
        } else if (LP.TravelCat == 0 && LP.IsGeneric) {
            LP.Nav = 1;
        } else if (LP.TravelCat == 8
                   && (name.compare(QLatin1String("Chubb Travel Insurance"), Qt::CaseInsensitive) == 0
                       || LP.URL.contains(QLatin1String("chubbtravelinsurance.com"), Qt::CaseInsensitive))) {
            // Nav is not touched here or in the category switch below, so it keeps the value that
            // LP came with.
            result = GetChubbInsurancePost(LogonPost, ProfilePost);
        } else {
            switch (LP.TravelCat) {
            case 1: result = GetAirPost(LogonPost, ProfilePost); break;
            case 2: result = GetHotelPost(LogonPost, ProfilePost); break;
            case 4: result = GetCruisePost(LogonPost, ProfilePost); break;
            case 8: result = GetInsurancePost(LogonPost, ProfilePost); break;
            // Six categories share the tour post; category 0 of a provider that is not generic
            // ends in the message under default, as does any number above 10.
            case 3: case 5: case 6: case 7: case 9: case 10: result = GetTourPost(LogonPost, ProfilePost); break;
            default:
                tell(QCoreApplication::translate("TidewirePostBuilder", "Tide Wire Provider is not yet available."));
                result = false;
            }
        }
    }
    }
    // Runs also when the chosen branch set the result to false, so a category without a builder is
    // logged with empty texts.
    LogPost(LP.URL, LogonPost + ProfilePost);
    return result;
}

// With the secret "abc", "&PassWord=abc&" becomes "&PassWord=***&", while "&Name=abcd&" stays as
// it is because "d" does not close a field.
QString TidewirePostBuilder::masked(const QString &text) const
{
    // A secret is hidden where it is a field's whole value ("&PassWord=...&", "<Password>...<"), so that a
    // short password does not star out its letters in the rest of the post.
    const auto opensField = [&text](qsizetype at) { return at == 0 || QStringLiteral("=>\n").contains(text.at(at - 1)); };
    const auto closesField = [&text](qsizetype end) {
        return end == text.size() || QStringLiteral("&<\n").contains(text.at(end));
    };
    QStringList secrets = m_secureValues;
    // The password is hidden both as typed and URL-encoded, since a post carries the encoded form,
    // which may differ.
    if (!TWUser.Password.isEmpty())
        secrets << TWUser.Password << URLEncode(TWUser.Password);
    QString result = text;
    for (const QString &secret : std::as_const(secrets)) {
        if (secret.isEmpty())
            continue;
        // The search runs over the untouched text while the stars go into the copy. This works
        // because a secret is replaced by as many stars as it has characters, so positions agree
        // in both. It also lets a secret be found where an earlier one has already been starred.
        for (qsizetype at = text.indexOf(secret); at >= 0; at = text.indexOf(secret, at + 1)) {
            if (opensField(at) && closesField(at + secret.size()))
                result.replace(at, secret.size(), QString(secret.size(), u'*'));
        }
    }
    return PnrImportLog::MaskCardNumbers(result);
}

// The two files are independent of each other: the log depends on SavePostToFile and gets the
// masked text, the exchange file depends on XMLImportInd being 1 and gets the full one. Each write
// replaces the previous content, so only the latest post is kept.
void TidewirePostBuilder::LogPost(const QString &URL, const QString &Post)
{
    const QString lines = QStringLiteral("URL: ") + URL + u'\n' + QStringLiteral("Post: ") + Post + u'\n';
    if (SavePostToFile) {
        writeOwnerOnly(DocumentsFolder + QStringLiteral("/TidewirePostLog.txt"), masked(lines));
    }
    if (LP.XMLImportInd != 1)
        return;
    if (GenericXmlFolder.isEmpty()) {
        tell(QCoreApplication::translate("TidewirePostBuilder", "Tide Wire Generic XML directory is blank."));
        return;
    }
    // The supplier's own program reads this file; it holds the logins, so only its owner may read it.
    writeOwnerOnly(GenericXmlFolder + QStringLiteral("/TidewirePost.txt"), lines);
}

bool TidewirePostBuilder::GetVaxPost(QString &LogonPost, QString &, const QString &ResNo)
{
    // Replaces the address itself, with the reservation number worked into the call, so LP.URL
    // differs from the provider's setting afterwards.
    LP.URL = TVaxObject::GetURL(LP.URL, QStringLiteral("CCL"), ResNo);
    LogonPost = asBody(TVaxObject::GetLogonPost(secure(TWUser.LoginName), secure(TWUser.Password), secure(TWUser.AccountNo)));
    return true;
}

bool TidewirePostBuilder::GetCSAPost(QString &LogonPost, QString &)
{
    // The state comes from the selected profile and is empty when none is selected.
    const QString state = profileText(AddressCols::State);
    LogonPost = TCSAObject::GetLogonPost(secure(TWUser.LoginName), secure(TWUser.AccountNo), URLEncode(state),
                                         QString::number(RescardNo));
    return true;
}

bool TidewirePostBuilder::GetTravelGuardPost(QString &LogonPost, QString &)
{
    LogonPost = asBody(TTravelGuardObject::GetLogonPost(QString(), secure(TWUser.AccountNo)));
    return true;
}

bool TidewirePostBuilder::GetEzforexPost(QString &LogonPost, QString &)
{
    LogonPost = TEzforexObject::GetLogonPost(secure(TWUser.LoginName), secure(TWUser.Password));
    return true;
}

bool TidewirePostBuilder::GetQIXOPost(QString &LogonPost, QString &)
{
    LogonPost = TQIXOObject::GetLogonPost(secure(TWUser.LoginName), secure(TWUser.Password), secure(TWUser.AccountNo));
    return true;
}

bool TidewirePostBuilder::GetAgentNetVaxPost(QString &LogonPost, QString &)
{
    LogonPost = asBody(TAmadeusAgentNetVAXObject::GetLogonPost(secure(TWUser.LoginName), secure(TWUser.Password)));
    return true;
}

bool TidewirePostBuilder::StartAmadeusCruise(QString &LogonPost)
{
    // An empty login makes BuildPosts choose Nav 1, so the address is opened without a body. The
    // booking request is a separate text, made by BuildAmadeusCruiseRequest.
    LogonPost.clear();
    return true;
}

QString TidewirePostBuilder::genericLogon() const
{
    return TBaseGenericPostObject::GetLogonPost(secure(TWUser.LoginName), secure(TWUser.Password), secure(TWUser.AccountNo),
                                                secure(TWUser.Misc));
}

// Replaces every occurrence in a copy; the text passed in is not changed.
QString TidewirePostBuilder::withSerialNo(const QString &text) const
{
    return QString(text).replace(QStringLiteral("{TSerialNo}"), URLEncode(QString::number(InstallationNo)));
}

// `Object` supplies only template texts, so the air, hotel, cruise and tour posts differ in their
// templates and not in the steps. Each part is filled before it is appended, which keeps a
// replacement from reaching into the parts already built. The order of the appends is the order of
// the fields in the post.
template<class Object>
bool TidewirePostBuilder::buildGenericPost(QString &LogonPost, QString &ProfilePost)
{
    const Object request;
    LogonPost = genericLogon();
    ProfilePost = withSerialNo(ProfilePost + request.GenIndicators);
    ProfilePost += FillProfileTemplate(request.Profile);
    ProfilePost += FillRescardTemplate(request.Rescard);
    ProfilePost += QString(request.ConfirmationNo).replace(QStringLiteral("{TConfirmationNo}"), URLEncode(ConfirmationNo));
    ProfilePost += FillReservationTemplate(request.Reservation, request.ResItinerary);
    ProfilePost += FillDeeplinkTemplate(request.DeeplinkFields);
    return true;
}

bool TidewirePostBuilder::GetTourPost(QString &LogonPost, QString &ProfilePost)
{
    return buildGenericPost<TGenericTourObject>(LogonPost, ProfilePost);
}

bool TidewirePostBuilder::GetHotelPost(QString &LogonPost, QString &ProfilePost)
{
    return buildGenericPost<TGenericHotelObject>(LogonPost, ProfilePost);
}

bool TidewirePostBuilder::GetAirPost(QString &LogonPost, QString &ProfilePost)
{
    return buildGenericPost<TGenericAirObject>(LogonPost, ProfilePost);
}

bool TidewirePostBuilder::GetCruisePost(QString &LogonPost, QString &ProfilePost)
{
    return buildGenericPost<TGenericCruiseObject>(LogonPost, ProfilePost);
}

bool TidewirePostBuilder::GetChubbInsurancePost(QString &LogonPost, QString &ProfilePost)
{
    return BuildGenericInsurancePost(LogonPost, ProfilePost);
}

bool TidewirePostBuilder::GetInsurancePost(QString &LogonPost, QString &ProfilePost)
{
    return BuildGenericInsurancePost(LogonPost, ProfilePost);
}

// Differs from buildGenericPost in three ways: the confirmation number travels as the policy
// number, the prompt settings and transaction type are filled in, and no deep-link fields are
// added.
bool TidewirePostBuilder::BuildGenericInsurancePost(QString &LogonPost, QString &ProfilePost)
{
    const TGenericInsuranceObject request;
    LogonPost = genericLogon();
    ProfilePost = withSerialNo(ProfilePost + request.GenIndicators);
    const TdmVelorSettingsClient &settings = m_cache.dmVelorSettings();
    // Anything but a capital "Y" counts as no, including an empty setting.
    const auto yesNo = [](const QString &value) { return value == QLatin1String("Y") ? QStringLiteral("Y") : QStringLiteral("N"); };
    ProfilePost.replace(QStringLiteral("{TInsPromptInv}"), yesNo(settings.PromptInsuranceInv()));
    ProfilePost.replace(QStringLiteral("{TInsPromptItin}"), yesNo(settings.PromptInsuranceItin()));
    ProfilePost.replace(QStringLiteral("{TInsTranType}"), URLEncode(TransactionType));
    ProfilePost.replace(QStringLiteral("{TInsPolicyNo}"), URLEncode(ConfirmationNo));
    ProfilePost += FillProfileTemplate(request.Profile);
    ProfilePost += FillRescardTemplate(request.Rescard);
    ProfilePost += FillReservationTemplate(request.Reservation, request.ResItinerary);
    return true;
}

bool TidewirePostBuilder::GetRBCInsurancePost(QString &LogonPost, QString &ProfilePost)
{
    const bool result = GetInsurancePost(LogonPost, ProfilePost);
    // These fixed fields are added behind the generic insurance post, so that post has to be built
    // first.
    ProfilePost += QStringLiteral("&7ALANGUAGE=EN&F22=LFL7APTSrv.HTTPPassthrough&7ASERVER=LF00&F6=1&F7=SF&F21=IB"
                                  "&7ASCRIPT=/wp/tidewire.asp");
    return result;
}

QString TidewirePostBuilder::profileText(ColumnName column)
{
    if (ProfileNo <= 0)
        return {};
    return columnText(m_cache.dmSelectProfile().GetProfileTexts(ProfileNo), column);
}

QString TidewirePostBuilder::FillProfileTemplate(QString Template)
{
    // The number is written even when it is 0. Only the first occurrence of the token is replaced.
    Template = replaceFirst(Template, QStringLiteral("{TProfileNo}"), QString::number(ProfileNo));
    if (ProfileNo <= 0)
        return Template;
    const QHash<QString, QString> profile = m_cache.dmSelectProfile().GetProfileTexts(ProfileNo);
    if (profile.isEmpty())
        return Template;
    return replaceFirst(Template, QStringLiteral("{TInterfaceID}"), URLEncode(columnText(profile, ProfileCols::InterfaceID)));
}

// Takes the trip's values from the display texts of the checked nodes. Without a selection the
// whole section is left out of the post, not sent with empty fields.
QString TidewirePostBuilder::FillRescardTemplate(QString Template) const
{
    if (!HasSelection)
        return {};
    Template.replace(QStringLiteral("{TRescardNo}"), QString::number(RescardNo));
    static const QList<QPair<QString, QString>> labels = {
        {QStringLiteral("Group "), QStringLiteral("{TGroup}")},
        {QStringLiteral("Region "), QStringLiteral("{TRegion}")},
        {QStringLiteral("Trip Start Date "), QStringLiteral("{TResStartDate}")},
        {QStringLiteral("Trip End Date "), QStringLiteral("{TResEndDate}")}};
    for (const TidewireCheckedNode &node : CheckedRescard) {
        // A node serves one label, the first that its text contains. "Region Europe" fills
        // {TRegion} with "Europe", while the two date labels take their value from the node's data
        // and not from its text. If two nodes carry the same label, the first wins, because its
        // replacement has used up the tokens.
        for (qsizetype i = 0; i < labels.size(); ++i) {
            const qsizetype at = node.Text.indexOf(labels[i].first);
            if (at < 0)
                continue;
            const QString value = i < 2 ? node.Text.mid(at + labels[i].first.size()) : mmddyyyy(node.Data.toDateTime());
            Template.replace(labels[i].second, URLEncode(value));
            break;
        }
    }
    // Tokens that no node filled are removed, so the supplier receives empty fields instead of
    // brace names.
    for (const auto &label : labels)
        Template.remove(label.second);
    return Template;
}

// Sends one of two things: the checked reservations as JSON in the itinerary template or, when
// none is checked, the reservation template with the promotion. Once a reservation is checked, the
// text prepared in `result` is not used.
QString TidewirePostBuilder::FillReservationTemplate(const QString &ReservationTemplate,
                                                     const QString &ItineraryTemplate) const
{
    if (!HasSelection)
        return {};
    QString result = ReservationTemplate;
    QStringList reservations;
    for (const TidewireCheckedNode &node : CheckedReservation) {
        // "PROMOID " is 8 characters long, so mid(8) of "PROMOID 1234" gives "1234"; this relies
        // on the label standing at the start of the text.
        if (node.Text.contains(QLatin1String("PROMOID ")))
            result.replace(QStringLiteral("{TPromoID}"), URLEncode(node.Text.mid(8)));
        else if (node.Text.contains(QLatin1String("Booking Status:")))
            reservations << QString::number(node.Data.toLongLong());
    }
    if (reservations.isEmpty())
        return result.remove(QStringLiteral("{TPromoID}"));
    // The checked numbers are joined with commas, for example "12,15", to name the rows wanted.
    // Without a data set the itinerary token is replaced by an empty text.
    const QString json = RescardRows ? DataSetToJSON(*RescardRows, {}, {}, QStringLiteral("cdsResvtn"),
                                                     QStringLiteral("RESERVATIONNO"),
                                                     QStringLiteral("PAY1CHECKCCNOENCRYPT"), reservations.join(u','))
                                     : QString();
    return QString(ItineraryTemplate).replace(QStringLiteral("{TItinerary}"), json);
}

QString TidewirePostBuilder::FillDeeplinkTemplate(QString Template) const
{
    Template.replace(QStringLiteral("{TGroupID}"), URLEncode(GroupID));
    Template.replace(QStringLiteral("{TRateCode}"), URLEncode(RateCode));
    Template.replace(QStringLiteral("{TCurrency}"), CurrCode);
    Template.replace(QStringLiteral("{TProvName}"), URLEncode(SPName));
    // A date in 1899 or earlier is treated as no date and gives an empty field, as does an invalid
    // one.
    Template.replace(QStringLiteral("{TProvStartDate}"), SailDate.isValid() && SailDate.date().year() > 1899 ? mmddyyyy(SailDate) : QString());
    Template.replace(QStringLiteral("{TProvDuration}"), QString::number(SailLength));
    Template.replace(QStringLiteral("{TCategory}"), URLEncode(Category));
    Template.replace(QStringLiteral("{TDeck}"), URLEncode(Deck));
    Template.replace(QStringLiteral("{TCabin}"), URLEncode(Cabin));
    return Template;
}

void TidewirePostBuilder::BuildAmadeusCruiseRequest()
{
    // toHtmlEscaped also escapes double quotes, which element text does not need, so they are
    // turned back. A typed "&quot;" survives as text, because its "&" has already become "&amp;"
    // and no longer matches.
    const auto escaped = [](const QString &value) { return QString(value).toHtmlEscaped().replace(QStringLiteral("&quot;"), QStringLiteral("\"")); };
    Publish = QStringLiteral("<XTOAMA><originator><log>C:\\KSPLog</log></originator><request><waitBooking>Y</waitBooking>"
                             "<retrieveQualifier><confirmationNumber>")
              + escaped(ConfirmationNo) + QStringLiteral("</confirmationNumber> <cruiselineCode>") + escaped(VendorCode)
              + QStringLiteral("</cruiselineCode> </retrieveQualifier></request></XTOAMA>");
}

// The one gate for login values: each builder passes them through here, so with SendSecureInfo
// false they go out empty.
QString TidewirePostBuilder::secure(const QString &value) const
{
    return SendSecureInfo ? URLEncode(value) : QString();
}

namespace {

struct HolderName
{
    QString First;
    QString Middle;
    QString Last;
};

/// "LAST/FIRST" or "First [Middle] Last"; the first point is dropped; one word gives no parts.
HolderName splitHolder(QString name)
{
    // Only the first point goes, so "Ann B. Lee" becomes Ann, B and Lee, while a second point
    // would stay in its part.
    const qsizetype point = name.indexOf(u'.');
    if (point >= 0)
        name.remove(point, 1);
    HolderName parts;
    // A slash takes precedence over blanks: "LEE/ANN B" gives the last name LEE and the first name
    // "ANN B", with no middle name.
    if (const qsizetype slash = name.indexOf(u'/'); slash >= 0) {
        parts.Last = name.left(slash);
        parts.First = name.mid(slash + 1);
    } else if (const qsizetype blank = name.indexOf(u' '); blank >= 0) {
        parts.First = name.left(blank);
        const QString rest = name.mid(blank + 1);
        // Everything behind the second blank belongs to the last name, so "Ann B van Lee" ends in
        // "van Lee".
        if (const qsizetype second = rest.indexOf(u' '); second >= 0) {
            parts.Middle = rest.left(second);
            parts.Last = rest.mid(second + 1);
        } else {
            parts.Last = rest;
        }
    }
    return parts;
}

} // namespace

// Without permission to send secure data the whole card section is dropped. `Today` is passed in
// and stands in for a missing expiry month or year in the QIXO fields.
QString TidewirePostBuilder::FillCardTemplate(QString Template, const CCInfo &Card, const QString &BillToZip,
                                              const QDate &Today)
{
    if (!SendSecureInfo)
        return {};
    const QDate expires = Card.CCExpireDate.isValid() && Card.CCExpireDate.date().year() > 1899 ? Card.CCExpireDate.date()
                                                                                               : QDate();
    // A card without a usable expiry date gives empty fields here. For March, the "MM" pattern
    // gives "03".
    const auto date = [&](const char *pattern) {
        return expires.isValid() ? URLEncode(expires.toString(QLatin1String(pattern))) : QString();
    };
    const HolderName holder = splitHolder(Card.CCHolder);
    const QList<QPair<QString, QString>> values = {
        {QStringLiteral("{TCCCode}"), URLEncode(Card.CCType)},
        {QStringLiteral("{TCCNum}"), URLEncode(Card.CCNum)},
        {QStringLiteral("{TCCExpDate}"), date("MMyy")},
        {QStringLiteral("{TCCExpMonth}"), date("MM")},
        {QStringLiteral("{TCCExpYear}"), date("yy")},
        {QStringLiteral("{TCCHolder}"), URLEncode(Card.CCHolder)},
        {QStringLiteral("{TCCZip}"), URLEncode(BillToZip)},
        {QStringLiteral("{TQIXOCCCode}"), URLEncode(SupplierCodes::QIXOCardCode(Card.CCType))},
        {QStringLiteral("{TQIXOCCExpMonth}"), QString::number(expires.isValid() ? expires.month() : Today.month())},
        {QStringLiteral("{TQIXOCCFirstName}"), URLEncode(holder.First)},
        {QStringLiteral("{TQIXOCCMiddleName}"), URLEncode(holder.Middle)},
        {QStringLiteral("{TQIXOCCLastName}"), URLEncode(holder.Last)},
        // The traveler-card first name carries the middle name after a blank, also when there is none.
        {QStringLiteral("{TPAXCCFirstName}"),
         URLEncode(holder.First.isEmpty() && holder.Middle.isEmpty() ? QString() : holder.First + u' ' + holder.Middle)},
        {QStringLiteral("{TPAXCCLastName}"), URLEncode(holder.Last)},
        {QStringLiteral("{TTravelGuardCCCode}"), URLEncode(SupplierCodes::TravelGuardCardCode(Card.CCType))},
        {QStringLiteral("{TAccessAmCCCode}"), URLEncode(SupplierCodes::AccessAmCardCode(Card.CCType))},
        {QStringLiteral("{TAccessAmCCHolder}"), URLEncode(SupplierCodes::AccessAmHolderName(Card.CCHolder))}};
    for (const auto &[token, value] : values)
        Template.replace(token, value);
    // Handled apart from the list so that the message about an expired card appears only when the
    // template asks for this field. The year has four digits here, unlike the two of {TCCExpYear}.
    if (Template.contains(QLatin1String("{TQIXOCCExpYear}"))) {
        // The supplier decides what an expired card is worth; it is sent with its own year, never moved on.
        if (expires.isValid() && expires.year() < Today.year())
            tell(QCoreApplication::translate("TidewirePostBuilder", "Credit Card is expired"));
        Template.replace(QStringLiteral("{TQIXOCCExpYear}"), QString::number(expires.isValid() ? expires.year() : Today.year()));
    }
    // Both forms are registered because masked() compares exact texts and the post holds the
    // encoded one. This has to happen before a text with the card number is given to LogPost.
    AddSecureValue(Card.CCNum);
    AddSecureValue(URLEncode(Card.CCNum));
    return Template;
}

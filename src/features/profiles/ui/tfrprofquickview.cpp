/*
 * Supplies the data of a profile's quick view: it resolves the text tokens, fills the list
 * elements and adjusts captions, colours and positions of the document. Values come from the owner
 * form's profile client, from datasets and lookups held by the frame, and from a travel history
 * query run on demand. A section mask, made from the profile type and the form's tabs, decides
 * which lists get rows. Credit formatting in the after-process step reads texts the token step has
 * already filled in. The travel history stays open between uses, so ResetDatasets has to be called
 * before another profile's history is wanted.
 */
#include "features/profiles/ui/tfrprofquickview.h"

#include "data/currency.h"
#include "data/dataset/dataset.h"
#include "data/dataset/field.h"
#include "data/debuglog.h"
#include "data/numberformat.h"
#include "features/profiles/client/birthdateencodingfuncs.h"
#include "features/profiles/client/tdmprofileclient.h"
#include "features/profiles/model/profilescolumns.h"
#include "features/profiles/ui/rescarddestinations.h"
#include "features/profiles/ui/tfmbaseprofile.h"
#include "features/profiles/client/travelhistoryquery.h"
#include "features/reference/client/tmarketinglist.h"
#include "features/settings/client/ksglobalsettings.h"
#include "platform/exception.h"
#include "ui/wpfuncs.h"
#include "util/ksenvironment.h"
#include "util/lookuplist.h"
#include "util/lookupstring.h"
#include "util/registryfuncs.h"
#include "util/stringfuncs.h"

#include <QDateTime>
#include <QLocale>
#include <QTextEdit>
#include <QTimeZone>

#include <algorithm>

namespace {

// Element tags that tie the parts of a section together: the after-process step hides elements by
// the first and moves elements up by the second.
constexpr int CreditBoxTag = 100;
constexpr int MarketingBoxTag = 101;

// The list fields catalogue: table, field, caption.
struct CatalogueLine
{
    const char *table;
    const char *field;
    const char *caption;
};

// Names starting with an asterisk are shared by several lists; CatalogueCaption maps the real
// table name to them. The caption is the fallback text for a lookup under QV_ plus the field name.
const CatalogueLine Catalogue[] = {
    {"Passengers", "PASSENGERNO", "PassengerNo"}, {"Passengers", "NAME", "Name"},
    {"Passengers", "SALUTATION", "Salutation"},   {"Passengers", "BIRTHMDYYEAR", "Age"},
    {"Passengers", "BIRTHMDYMONTH", "Birthday"},  {"Passengers", "RELATIONSHIP", "Relationship"},
    {"Passengers", "DEPT", "Dept"},               {"Passengers", "FIRSTNAME", "First Name"},
    {"Passengers", "LASTNAME", "Last Name"},      {"Passengers", "TRAVELERID", "Associate ID"},
    {"MarkCodes", "CATEGORY", "Category"},        {"MarkCodes", "CODEVALUE", "Code"},
    {"MarkCodes", "MERGECODE", "PartnerID"},      {"MarkCodes", "CODE_LINKNO", "Code No"},
    {"LastXInvoices", "INVTYPE", "Type"},         {"LastXInvoices", "ISSUEDATE", "Issue Date"},
    {"LastXInvoices", "INVOICENUM", "Invoice Number"}, {"LastXInvoices", "INVOICENUMBER", "Invoice Number"},
    {"LastXInvoices", "INVOICENO", "Invoice No"},      {"LastXInvoices", "VENDORNAME", "Vendor"},
    {"LastXInvoices", "TRAVELCATEGORY", "Tvl Category"}, {"LastXInvoices", "TOTALFARE", "Total Fare"},
    {"LastXInvoices", "COMMAMT", "Commission"},   {"LastXInvoices", "CONFIRMNO", "Confirm No"},
    {"LastXInvoices", "TICKETNUMBER", "Ticket No"}, {"LastXInvoices", "PASSENGERNAME", "Traveler"},
    {"LastXInvoices", "DEPARTDATE", "Depart"},    {"LastXInvoices", "ITINERARY", "Itinerary"},
    {"LastXInvoices", "INVOICESTATUS", "Status"}, {"LastXInvoices", "CLIENTPAYSTATUS", "Client Pay Status"},
    {"LastXInvoices", "VENDORPAYSTATUS", "Vendor Pay Status"}, {"LastXInvoices", "CLIENTREMARKS", "Client Remarks"},
    {"LastXInvoices", "VENDORREMARKS", "Vendor Remarks"}, {"LastXInvoices", "FIRSTINSIDEAGENT", "First Inside Agent"},
    {"LastXInvoices", "FIRSTOUTSIDEAGENT", "First Outside Agent"}, {"LastXInvoices", "BOOKINGNO", "Booking No"},
    {"*Activity", "ACTTYPE_LINKNO", "Type"},      {"*Activity", "USERNAME", "User Name"},
    {"*Activity", "ACTDATETIME", "Date/Time"},    {"*Activity", "SUBJECT", "Subject"},
    {"*Activity", "REMARKS", "Remarks"},          {"*Activity", "COMPLETIONDATE", "Complete Date"},
    {"*Activity", "ACITIVITYNO", "ActivityNo"},   {"*Activity", "ACTIVITYNO", "Activity No"},
    {"Cards", "CARDTYPE_LINKNO", "Type"},         {"Cards", "CARDCODE", "Code"},
    {"Cards", "CCNUMBER", "Number"},              {"Cards", "EXPDATE", "Exp Date"},
    {"Cards", "NAMEONACCT", "Name on Acct"},      {"Cards", "CCNO", "CCNo"},
    {"*ResCards", "TRIPSTARTDATE", "Start Date"}, {"*ResCards", "RESCARDNO", "Rescard No"},
    {"*ResCards", "CREATEDATE", "Create Date"},   {"*ResCards", "CREATEAGENT", "Create Agent"},
    {"*ResCards", "RESCYCLE", "Res Cycle"},       {"*ResCards", "TRIPTITLE", "Trip Name"},
    {"*ResCards", "DESTINATIONBYREGION", "Region/Dest"}, {"*ResCards", "GROUPNAME", "Group Name"},
    {"*ResCards", "STATUS", "Status"},            {"*ResCards", "TRIPLOCATOR", "Trip Locator"},
    {"Groups", "MARKETINGVALUE", "Groups"},       {"Groups", "MARKETINGTYPE_LINKNO", "Group Type"},
};

// These four lists share one set of catalogue lines, one section bit and one sort order.
bool isActivityTable(const QString &table)
{
    return table == QLatin1String("LastXNotes") || table == QLatin1String("LastXMailers")
           || table == QLatin1String("LastXReminders") || table == QLatin1String("OpenReminders");
}

bool isResCardTable(const QString &table)
{
    return table == QLatin1String("ActiveResCards") || table == QLatin1String("CancelledResCards");
}

// The sections a profile type may have, as bits matched against tabBitOf. Type S, for example, has
// 0x23260F: its low byte 0x0F lacks 0x10, so LastXInvoices stays empty for it. An unknown type
// gives 0 and thus no section at all.
quint32 typeTabSet(const QString &type)
{
    if (type == QLatin1String("I") || type == QLatin1String("L") || type == QLatin1String("C"))
        return 0x3E3CFF;
    if (type == QLatin1String("V"))
        return 0x33669F;
    if (type == QLatin1String("S"))
        return 0x23260F;
    if (type == QLatin1String("A"))
        return 0x323C3F;
    if (type == QLatin1String("O"))
        return 0x22248D;
    return 0;
}

// The bit a list needs in SectionMask. An unknown table gives 0, which never passes the mask test.
quint32 tabBitOf(const QString &table)
{
    if (table == QLatin1String("Passengers"))
        return 0x4;
    if (table == QLatin1String("MarkCodes"))
        return 0x2;
    if (table == QLatin1String("LastXInvoices"))
        return 0x10;
    if (isActivityTable(table))
        return 0x8;
    if (isResCardTable(table))
        return 0x40;
    if (table == QLatin1String("Cards"))
        return 0x20;
    if (table == QLatin1String("Groups"))
        return 0x20000;
    return 0;
}

// A column the dataset lacks reads as an invalid QVariant, so callers see null, an empty string or
// 0 instead of an error. This lets the same code run over datasets with different columns.
QVariant at(const DataSet &rows, int row, const QString &field)
{
    const Field *column = rows.findField(field);
    return column ? rows.valueAt(row, *column) : QVariant();
}

/// Whole cents of an amount a row holds as money or as whole hundredths.
qint64 centsOf(const QVariant &value)
{
    if (value.metaType() == QMetaType::fromType<Currency>())
        return value.value<Currency>().toCents();
    return value.toLongLong();
}

// Dates follow the locale's short format, other values their own string form. Null gives an empty
// text.
QString plainText(const QVariant &value)
{
    if (value.isNull())
        return {};
    if (value.typeId() == QMetaType::QDate)
        return QLocale().toString(value.toDate(), QLocale::ShortFormat);
    if (value.typeId() == QMetaType::QDateTime)
        return QLocale().toString(value.toDateTime(), QLocale::ShortFormat);
    return value.toString();
}

QString activityDateTime(const DataSet &rows, int row)
{
    const QVariant value = at(rows, row, QStringLiteral("ACTDATETIME"));
    if (value.isNull())
        return {};
    const QDateTime stored = value.toDateTime();
    // A row with ISTODO filled shows its stored date as it is, with no time and no zone shift, so
    // the day cannot change.
    if (!at(rows, row, QStringLiteral("ISTODO")).toString().isEmpty())
        return QLocale().toString(stored.date(), QLocale::ShortFormat);
    // Other rows hold UTC without relying on the zone the value carries, so date and time are
    // relabelled before conversion. A stored 23:30 shows as 01:30 of the next day on a machine two
    // hours ahead of UTC.
    const QDateTime utc(stored.date(), stored.time(), QTimeZone::utc());
    const QDateTime local = utc.toLocalTime();
    if (local.time() == QTime(0, 0))
        return QLocale().toString(local.date(), QLocale::ShortFormat) + QStringLiteral(" ")
               + QLocale().toString(local.time(), QLocale::ShortFormat);
    return QLocale().toString(local, QLocale::ShortFormat);
}

} // namespace

TfrProfQuickView::TfrProfQuickView(QWidget *parent)
    : TfrBase(parent)
{
    setObjectName(QStringLiteral("frProfQuickView"));
    // Never shown: it serves as a converter that turns the formatted notes into plain text for the
    // PROFREMARKS token.
    m_richText = new QTextEdit(this);
    m_richText->hide();
}

TfrProfQuickView::~TfrProfQuickView() = default;

// Gives a reference and throws when the Owner is of another class, so callers need no null check
// on the form.
TfmBaseProfile &TfrProfQuickView::owner() const
{
    auto *form = qobject_cast<TfmBaseProfile *>(Owner());
    if (!form)
        throw Exception(QStringLiteral("TfrProfQuickView's Owner is not a TfmBaseProfile"));
    return *form;
}

// Table names match exactly, field names in any case. For OpenReminders and `subject` the group is
// *Activity, the lookup key QV_SUBJECT and the fallback Subject. A field outside the catalogue is
// its own caption.
QString TfrProfQuickView::CatalogueCaption(const QString &table, const QString &field)
{
    const QString group = isActivityTable(table) ? QStringLiteral("*Activity")
                          : isResCardTable(table) ? QStringLiteral("*ResCards")
                                                  : table;
    for (const CatalogueLine &line : Catalogue)
        if (group == QLatin1String(line.table) && field.compare(QLatin1String(line.field), Qt::CaseInsensitive) == 0)
            return LookupString(QStringLiteral("QV_") + field.toUpper(), QString::fromLatin1(line.caption));
    return field;
}

quint32 TfrProfQuickView::SectionMask() const
{
    TfmBaseProfile &form = owner();
    TdmProfileClient *profile = form.dmProfile();
    // The profile client's type wins over the form's own, which is used while there is no client.
    const QString type = profile ? profile->GetProfType() : form.ProfileType();
    // A section needs both: the type must have it and the form must carry its tab.
    return typeTabSet(type) & form.ProfileTabs().bits();
}

bool TfrProfQuickView::profileOpen() const
{
    TdmProfileClient *profile = owner().dmProfile();
    return profile && profile->GetMainQueryDataset().isActive() && !profile->GetMainQueryDataset().isEmpty();
}

// An unknown token leaves FieldValue as the caller passed it, whereas a known token without data
// replaces it with an empty text.
void TfrProfQuickView::svQuickViewProcessField(const QString &FieldName, QString &FieldValue)
{
    bool known = false;
    const QString value = tokenValue(FieldName.trimmed(), known);
    if (known)
        FieldValue = value;
}

// Looks first among the profile's own entries, then among those of its primary passenger.
// `description` selects the column returned; nothing found gives an empty text.
QString TfrProfQuickView::primaryComm(int commType, bool description)
{
    TdmProfileClient &profile = *owner().dmProfile();
    DataSet &comms = profile.dsProfileCommun();
    // A negative passengerNo asks for the profile's own rows, those whose passenger link is null
    // or 0. The first row marked primary with the wanted type wins.
    const auto search = [&](qint64 passengerNo) -> int {
        if (!comms.isActive())
            return -1;
        for (int row = 0; row < comms.recordCount(); ++row) {
            const QVariant passenger = at(comms, row, QStringLiteral("PASSENGER_LINKNO"));
            const bool own = passenger.isNull() || passenger.toLongLong() == 0;
            if ((passengerNo < 0 ? own : passenger.toLongLong() == passengerNo)
                && at(comms, row, QStringLiteral("ISPRIMARY")).toString() == QLatin1String("Y")
                && at(comms, row, QStringLiteral("COMMTYPE_LINKNO")).toInt() == commType)
                return row;
        }
        return -1;
    };
    const auto textOf = [&](int row) {
        if (row < 0)
            return QString();
        return at(comms, row, description ? QStringLiteral("DESCRIPTION") : QStringLiteral("COMMVALUE")).toString().trimmed();
    };
    int row = search(-1);
    // The fallback needs both columns blank. An own row with just a description is kept, so asking
    // for its value gives an empty text and not the passenger's value.
    const bool nothing = row < 0
                         || (at(comms, row, QStringLiteral("COMMVALUE")).toString().trimmed().isEmpty()
                             && at(comms, row, QStringLiteral("DESCRIPTION")).toString().trimmed().isEmpty());
    if (nothing) {
        // Without a primary passenger the row becomes -1, which textOf turns into an empty text.
        const qint64 primary = profile.PassengerNoOfPrimaryPassenger();
        row = primary > 0 ? search(primary) : -1;
    }
    return textOf(row);
}

qint64 TfrProfQuickView::openBalance()
{
    TdmProfileClient &profile = *owner().dmProfile();
    return profile.GetProfileOpenBalance(
        profile.GetMainQueryDataset().fieldByName(ProfilesTables::ProfileCols::ProfileNo).asLargeInt());
}

// Builds the label line by line, skipping empty parts: NAME unless the type is I, the person's
// full name, then the address lines. Lines are joined by a carriage return and line feed.
QString TfrProfQuickView::mailingLabelAddress()
{
    TdmProfileClient &profile = *owner().dmProfile();
    DataSet &main = profile.GetMainQueryDataset();
    const auto text = [&main](const char *name) {
        const Field *field = main.findField(QLatin1String(name));
        return field ? field->asString() : QString();
    };
    QString label;
    const QString lineEnd = QStringLiteral("\r\n");
    if (text("PROFILETYPE_LINKCODE") != QLatin1String("I"))
        label += text("NAME") + lineEnd;
    const QString fullName = StringFuncs::BuildFullName(text("COURTESYTITLE"), text("FIRSTNAME"), text("MIDDLEINIT"), text("LASTNAME"));
    if (!fullName.trimmed().isEmpty())
        label += fullName + lineEnd;
    DataSet &addresses = profile.dsAddress();
    int row = -1;
    if (addresses.isActive() && !addresses.isEmpty()) {
        const qint64 chosen = profile.SelectInitialAddressNo();
        // A negative choice means no preference, so the first address is taken. A chosen number
        // that no row holds leaves `row` at -1, and the label ends after the names.
        if (chosen < 0) {
            row = 0;
        } else {
            for (int r = 0; r < addresses.recordCount() && row < 0; ++r)
                if (at(addresses, r, QStringLiteral("ADDRESSNO")).toLongLong() == chosen)
                    row = r;
        }
    }
    if (row < 0)
        return label; // no address: the last line keeps its break
    const auto part = [&](const char *name) { return at(addresses, row, QLatin1String(name)).toString(); };
    if (!part("ADDRESS1").isEmpty())
        label += part("ADDRESS1") + lineEnd;
    QString second = part("ADDRESS2");
    if (!part("APTSUITE").isEmpty())
        second += QStringLiteral(", ") + part("APTSUITE");
    if (!second.isEmpty())
        label += second + lineEnd;
    QString city = part("CITY");
    if (!part("STATE").isEmpty())
        city += QStringLiteral(", ") + part("STATE");
    city += u' ' + part("ZIP");
    // The city line is added even when its parts are empty, so the label surely ends in a break
    // here and the chop below removes exactly that one. City, state and ZIP read like
    // `Springfield, IL 62701`.
    label += city + lineEnd;
    if (!part("COUNTRY").isEmpty())
        label += part("COUNTRY") + lineEnd;
    label.chop(lineEnd.size());
    return label;
}

// Token names match in any case. `known` starts true and turns false at the very end, so an early
// return with an empty text still counts as an answer. The form must have its profile client by
// now.
QString TfrProfQuickView::tokenValue(const QString &token, bool &known)
{
    known = true;
    TfmBaseProfile &form = owner();
    TdmProfileClient &profile = *form.dmProfile();
    DataSet &main = profile.GetMainQueryDataset();
    // These readers give an empty text or 0 when the dataset is closed or lacks the column, so
    // most tokens are blank without an open profile.
    const auto text = [&main](const char *name) {
        const Field *field = main.isActive() ? main.findField(QLatin1String(name)) : nullptr;
        return field ? field->asString() : QString();
    };
    const auto number = [&main](const char *name) -> qint64 {
        const Field *field = main.isActive() ? main.findField(QLatin1String(name)) : nullptr;
        return field && !field->isNull() ? field->asLargeInt() : 0;
    };
    const QString type = text("PROFILETYPE_LINKCODE");
    const bool vendorLike = type == QLatin1String("S") || type == QLatin1String("V");
    const QString key = token.toUpper();
    // Position matters: index plus 1 is the communication type passed to primaryComm, so fax is 1,
    // phone 2, e-mail 3 and web site 4. The two arrays must keep the same order.
    static const char *const commTokens[] = {"PRIMARYFAX", "PRIMARYPHONE", "PRIMARYEMAIL", "PRIMARYWEBSITE"};
    static const char *const commDefaults[] = {"FAX", "Phone", "E-mail", "Web Site"};
    for (int i = 0; i < 4; ++i) {
        if (key == QLatin1String(commTokens[i]))
            return primaryComm(i + 1, false);
        if (key == QLatin1String(commTokens[i]) + QLatin1String("DESC")) {
            const QString description = primaryComm(i + 1, true);
            // The lookup key is the default in capitals without spaces: `Web Site` gives WEBSITE,
            // while `E-mail` keeps its hyphen as E-MAIL.
            return description.isEmpty() ? LookupString(QString::fromLatin1(commDefaults[i]).toUpper().remove(u' '),
                                                        QString::fromLatin1(commDefaults[i]))
                                         : description;
        }
    }
    for (int i = 1; i <= 3; ++i) {
        if (key == QStringLiteral("COMDESC%1").arg(i)) {
            const QString description = profile.GetCommDesc(i);
            if (!description.trimmed().isEmpty())
                return description;
            // With a blank description the entry's type letter picks the caption; an unknown
            // letter gives an empty one.
            const QString letter = profile.GetCommType(i);
            if (letter == QLatin1String("P"))
                return QStringLiteral("Phone");
            if (letter == QLatin1String("F"))
                return QStringLiteral("FAX");
            if (letter == QLatin1String("E"))
                return QStringLiteral("E-mail");
            if (letter == QLatin1String("W"))
                return QStringLiteral("Web Site");
            return {};
        }
        if (key == QStringLiteral("COMENTRY%1").arg(i))
            return profile.GetCommValue(i);
    }
    for (int i = 1; i <= 2; ++i) {
        if (key == QStringLiteral("SPECIALDATE%1").arg(i))
            return vendorLike ? QString() : profile.GetSpecialDate(i);
        if (key == QStringLiteral("SPECIALDATEDESC%1").arg(i)) {
            QString description;
            if (!vendorLike) {
                // An empty list stands in while SpecialDateTypes is not set, as the call takes a
                // reference.
                LookupList none;
                description = profile.GetSpecialDateType(i, SpecialDateTypes ? *SpecialDateTypes : none);
            }
            // Types S and V show no special date, but the caption still falls back to the general
            // text for them.
            return description.isEmpty() ? LookupString(QStringLiteral("SPECIALDATE"), QStringLiteral("Special Date"))
                                         : description;
        }
    }
    if (key == QLatin1String("MAILINGLABELADDRESS"))
        return mailingLabelAddress();
    if (key == QLatin1String("SALUTATION"))
        return text("SALUTATION");
    if (key == QLatin1String("INTERFACEID"))
        return text("INTERFACEID");
    if (key == QLatin1String("PRIMARYAGENT")) {
        const qint64 agent = number("PRIMARYAGENT_LINKNO");
        // 0 means no agent is linked. The name comes through a callback that may not be set, in
        // which case the text is empty.
        return agent != 0 && ProfileName ? ProfileName(agent) : QString();
    }
    if (key == QLatin1String("PROFCREATEDATE")) {
        const Field *created = main.isActive() ? main.findField(ProfilesTables::ProfileCols::CreationDate) : nullptr;
        return created && !created->isNull() ? QLocale().toString(created->value().toDateTime(), QLocale::ShortFormat)
                                             : QString();
    }
    if (key == QLatin1String("PRIMARYPASSNAME")) {
        qint64 passengerNo = 0;
        QString name;
        return profile.GetPrimaryTraveler(passengerNo, name) ? name : QString();
    }
    if (key == QLatin1String("PROFGROUPS")) {
        QStringList groups;
        DataSet &rows = profile.dsZRDMarketing();
        if (rows.isActive())
            for (int row = 0; row < rows.recordCount(); ++row)
                groups << at(rows, row, QStringLiteral("MARKETINGVALUE")).toString();
        // Group names are joined by semicolons in dataset order. A closed dataset gives an empty
        // text.
        return groups.join(u';');
    }
    if (key == QLatin1String("PROFILENO"))
        return profileOpen() ? QString::number(number("PROFILENO")) : QString();
    if (key == QLatin1String("PROFILEID")) {
        const TKSGlobalSettings *settings = form.Context().globalSettings;
        // The ID shows just when the agency settings are present and have the membership ID
        // switched on, the same condition that fills its caption after loading.
        return profileOpen() && settings && settings->DisplayMembershipId() ? text("PROFILEID") : QString();
    }
    if (key == QLatin1String("PROFREMARKS")) {
        // Bit 0x2000 is in the set of each type typeTabSet knows, so for those types the form's
        // tabs decide whether the remarks are shown.
        if (!profileOpen() || !(SectionMask() & 0x2000))
            return {};
        WPFuncs::LoadEditorFromBlob(main.fieldByName(ProfilesTables::ProfileCols::KS_Notes), m_richText);
        return m_richText->toPlainText();
    }
    const Field *limitField = main.isActive() ? main.findField(ProfilesTables::ProfileCols::CreditLimit) : nullptr;
    // Whole cents keep the subtraction below exact. A null or missing limit counts as 0, and the
    // three credit tokens are blank unless the limit is above 0.
    const qint64 limit = limitField && !limitField->isNull() ? limitField->asAmount().toCents() : 0;
    if (key == QLatin1String("CREDITLIMIT"))
        return limit > 0 ? FormatCents(limit) : QString();
    if (key == QLatin1String("CREDITBALANCE"))
        return profileOpen() && limit > 0 ? FormatCents(openBalance()) : QString();
    // May go below zero: a limit of 100000 cents with an open balance of 125000 gives -25000,
    // which the after-process step shows in red.
    if (key == QLatin1String("AVAILCREDIT"))
        return profileOpen() && limit > 0 ? FormatCents(limit - openBalance()) : QString();
    known = false;
    return {};
}

// Makes the query object on first use and runs it just while its rows are closed; later calls
// return the rows already open. Gives null when no query object could be made.
DataSet *TfrProfQuickView::travelHistory()
{
    TfmBaseProfile &form = owner();
    if (!m_travelHistory)
        m_travelHistory = TravelHistoryQuery::Make(form.Context().connection);
    if (!m_travelHistory)
        return nullptr;
    DataSet &rows = m_travelHistory->HistoryRows();
    if (!rows.isActive()) {
        TdmProfileClient &profile = *form.dmProfile();
        const qint64 number = profile.GetMainQueryDataset().fieldByName(ProfilesTables::ProfileCols::ProfileNo).asLargeInt();
        const QString type = profile.GetProfType();
        // The profile number goes into one role only. For type V and number 42 the vendor is 42
        // and both the agent and the client argument are 0; a type other than V or A passes it as
        // the client.
        const qint64 vendor = type == QLatin1String("V") ? number : 0;
        const qint64 agent = type == QLatin1String("A") ? number : 0;
        // All of them: the newest are kept after sorting (the server's first rows are the oldest).
        m_travelHistory->RunKSTravHistQuery(vendor || agent ? 0 : number, agent, vendor, 0, true, {}, {},
                                            {}, 0, 0, {}, {}, 0, {}, {}, {}, {}, {}, {}, {}, {});
    }
    return &rows;
}

// Closes the rows but keeps the query object, so the next travelHistory call runs again for the
// profile then open. Without this the previous profile's rows would be returned.
void TfrProfQuickView::ResetDatasets()
{
    if (m_travelHistory && m_travelHistory->HistoryRows().isActive())
        m_travelHistory->HistoryRows().close();
}

// Works in three stages: the table name picks the dataset, filter, order and row limit; then the
// selected columns are checked against the data; then the rows are filtered, sorted, cut and
// turned into texts. A known list without permission or open data ends up with columns but no
// rows.
void TfrProfQuickView::svQuickViewProcessListView(QuickViewList &list)
{
    TfmBaseProfile &form = owner();
    TdmProfileClient &profile = *form.dmProfile();
    const QString table = list.tableName;
    DataSet *data = nullptr;
    std::function<bool(const DataSet &, int)> accept;
    std::function<bool(const DataSet &, int, int)> before;
    // The element's own limit holds for the lists below that set none. 0 or less means all rows.
    int limit = list.rowLimit;
    // Compares field by field and moves on when two values are equal or cannot be ordered.
    // Captures the field names by value, since the comparer outlives this call.
    const auto descendingBy = [](QStringList fields) {
        return [fields](const DataSet &rows, int a, int b) {
            for (const QString &field : fields) {
                const QVariant x = at(rows, a, field);
                const QVariant y = at(rows, b, field);
                const auto order = QVariant::compare(x, y);
                if (order == QPartialOrdering::Greater)
                    return true;
                if (order == QPartialOrdering::Less)
                    return false;
            }
            return false;
        };
    };
    // Type 0 is a reminder and 2 a mailer, as in DisplayText. With `openOnly` a row must have no
    // completion date.
    const auto activityType = [](int type, bool openOnly) {
        return [type, openOnly](const DataSet &rows, int row) {
            return at(rows, row, QStringLiteral("ACTTYPE_LINKNO")).toInt() == type
                   && (!openOnly || at(rows, row, QStringLiteral("COMPLETIONDATE")).isNull());
        };
    };
    // 0 is active and 2 cancelled; departed cards, status 1, fall into neither list. A null status
    // reads as 0 and so counts as active.
    const auto status = [](int value) {
        return [value](const DataSet &rows, int row) { return at(rows, row, QStringLiteral("STATUS")).toInt() == value; };
    };
    if (table == QLatin1String("Passengers")) {
        data = &profile.dsPassenger();
    } else if (table == QLatin1String("MarkCodes")) {
        data = &profile.dsMarketing();
    } else if (table == QLatin1String("Cards")) {
        data = &profile.dsProfileCCFF();
    } else if (table == QLatin1String("Groups")) {
        data = &profile.dsZRDMarketing();
    } else if (table == QLatin1String("LastXInvoices")) {
        // The permission is tested before the fetch so that a profile without the section never
        // runs the query.
        if (SectionMask() & tabBitOf(table))
            data = travelHistory();
        before = descendingBy({QStringLiteral("ISSUEDATE")});
        limit = FTravHistMaxRows;
    } else if (table == QLatin1String("LastXMailers")) {
        // The three activity lists filter the same dataset, each with its own type and row limit.
        data = FcdsActivities, accept = activityType(2, false), limit = FLastXMailersMaxRows;
    } else if (table == QLatin1String("LastXReminders")) {
        data = FcdsActivities, accept = activityType(0, false), limit = FLastXRemindersMaxRows;
    } else if (table == QLatin1String("OpenReminders")) {
        data = FcdsActivities, accept = activityType(0, true), limit = FOpenRemindersMaxRows;
    } else if (table == QLatin1String("ActiveResCards")) {
        data = FcdsRescards, accept = status(0), limit = FActiveResCardsMaxRows;
    } else if (table == QLatin1String("CancelledResCards")) {
        data = FcdsRescards, accept = status(2), limit = FCancelledResCardsMaxRows;
    } else {
        return; // left as the viewer built it
    }
    // Newest first; activities of the same moment are ordered by the higher activity number.
    if (isActivityTable(table))
        before = descendingBy({QStringLiteral("ACTDATETIME"), QStringLiteral("ACTIVITYNO")});
    if (isResCardTable(table))
        before = descendingBy({QStringLiteral("CREATEDATE")});

    // The two conditions differ: `allowed` comes from the mask, `open` from the dataset. Rows need
    // both, while columns can be checked against the data as soon as it is open.
    const bool allowed = (SectionMask() & tabBitOf(table)) != 0;
    const bool open = data && data->isActive();
    list.columns.clear();
    list.rows.clear();
    const TKSGlobalSettings *settings = form.Context().globalSettings;
    for (const QuickViewList::Column &selected : list.selected) {
        const QString field = selected.field.toUpper();
        QuickViewList::Column column{field, CatalogueCaption(table, field), selected.width};
        // The associate ID column is left out unless the agency settings are present and show it,
        // even if the element selects it.
        if (table == QLatin1String("Passengers") && field == QLatin1String("TRAVELERID")
            && !(settings && settings->DisplayAssociateId()))
            continue;
        // A column the open data lacks is dropped, apart from the cases below. With closed data
        // nothing can be checked, so the selected columns stay and the list shows its headings.
        if ((allowed || open) && open && !data->findField(field)) {
            if (table == QLatin1String("LastXInvoices") && field == QLatin1String("VENDORNAME")
                && data->findField(QStringLiteral("CLIENTNAME"))) {
                // The field name changes along with the caption, because DisplayText later reads
                // the cell by `column.field`.
                column.field = QStringLiteral("CLIENTNAME");
                column.caption = LookupString(QStringLiteral("CLIENT"), QStringLiteral("Client"));
            } else if (table == QLatin1String("MarkCodes")
                       && (field == QLatin1String("CATEGORY") || field == QLatin1String("CODEVALUE")
                           || field == QLatin1String("MERGECODE"))) {
                // Shown through the marketing code list from the row's code.
            } else {
                continue;
            }
        }
        list.columns << column;
    }
    list.gridLines = allowed && open && !data->isEmpty();
    if (allowed && open) {
        // Has to run before the rows are turned into texts, as DisplayText looks up the
        // destinations in this member.
        if (table == QLatin1String("ActiveResCards"))
            m_activeRescardDestinations = RescardDestinationsJoined(*data);
        // Filtering and sorting work on row numbers, so the dataset itself, which other lists may
        // share, keeps its order.
        QList<int> rows;
        for (int row = 0; row < data->recordCount(); ++row)
            if (!accept || accept(*data, row))
                rows << row;
        // The stable sort leaves rows with equal keys in dataset order.
        if (before)
            std::stable_sort(rows.begin(), rows.end(), [&](int a, int b) { return before(*data, a, b); });
        // Cutting after the sort keeps the newest rows: with a limit of 5 and 12 matches, the 5
        // latest stay.
        if (limit > 0 && rows.size() > limit)
            rows = rows.mid(0, limit);
        for (int row : rows) {
            QStringList texts;
            for (const QuickViewList::Column &column : list.columns)
                texts << DisplayText(table, column.field, *data, row);
            // One text per kept column in the same order, so cells line up with the headings.
            list.rows << texts;
        }
    }
    // The traveler list takes no saved layout and keeps the sort column it came with.
    if (table != QLatin1String("Passengers"))
        restoreLayout(list);
}

// Handles the fields that need decoding, a lookup or formatting, and sends the rest to plainText.
// Reads members that svQuickViewProcessListView or the owner must have set before.
QString TfrProfQuickView::DisplayText(const QString &table, const QString &field, const DataSet &rows, int row) const
{
    const QString name = field.toUpper();
    if (table == QLatin1String("Passengers") && (name == QLatin1String("BIRTHMDYYEAR") || name == QLatin1String("BIRTHMDYMONTH"))) {
        // The birth date is stored in separate parts. All three are handed over even for one
        // column, since the age also depends on month and day.
        QVariantMap values;
        for (const char *part : {"BIRTHMDYYEAR", "BIRTHMDYMONTH", "BIRTHMDYDAY"})
            values.insert(QLatin1String(part), at(rows, row, QLatin1String(part)));
        const auto parts = BirthDateEncodingFuncs::ReadBirthDateParts(values);
        if (name == QLatin1String("BIRTHMDYMONTH"))
            return BirthDateEncodingFuncs::PartialBirthDateText(parts);
        const int age = BirthDateEncodingFuncs::AgeOf(parts);
        // A negative age means it cannot be told from the parts, so the cell stays blank; 0 is a
        // real age and is shown.
        return age < 0 ? QString() : QString::number(age);
    }
    if (isActivityTable(table) && name == QLatin1String("ACTTYPE_LINKNO")) {
        const QVariant type = at(rows, row, name);
        // Null becomes -1 because toInt would turn it into 0, and the row would wrongly read as a
        // reminder.
        switch (type.isNull() ? -1 : type.toInt()) {
        case 0: return LookupString(QStringLiteral("REMINDER"), QStringLiteral("Reminder"));
        case 1: return LookupString(QStringLiteral("NOTE"), QStringLiteral("Note"));
        case 2: return LookupString(QStringLiteral("MAILER"), QStringLiteral("Mailer"));
        default: return {};
        }
    }
    if (isActivityTable(table) && name == QLatin1String("ACTDATETIME"))
        return activityDateTime(rows, row);
    if (table == QLatin1String("LastXInvoices") && (name == QLatin1String("TOTALFARE") || name == QLatin1String("COMMAMT"))) {
        const QVariant cents = at(rows, row, name);
        // A null amount stays blank, while a stored 0 is formatted as an amount.
        return cents.isNull() ? QString() : FormatCents(centsOf(cents));
    }
    if (table == QLatin1String("ActiveResCards") && name == QLatin1String("DESTINATIONBYREGION")) {
        // Found by card number, not by row, because the rows shown are filtered and sorted. A card
        // without an entry gives a blank cell.
        const qsizetype index =
            m_activeRescardDestinations.indexOfObject(at(rows, row, QStringLiteral("RESCARDNO")).toLongLong());
        return index >= 0 ? m_activeRescardDestinations.text(index) : QString();
    }
    if (isResCardTable(table) && name == QLatin1String("STATUS")) {
        const QVariant value = at(rows, row, name);
        // Null maps to -1 for the same reason as above: as 0 it would read as active.
        switch (value.isNull() ? -1 : value.toInt()) {
        case 0: return LookupString(QStringLiteral("ACTIVE"), QStringLiteral("Active"));
        case 1: return LookupString(QStringLiteral("DEPARTED"), QStringLiteral("Departed"));
        case 2: return LookupString(QStringLiteral("CANCELLED"), QStringLiteral("Cancelled"));
        default: return {};
        }
    }
    if (table == QLatin1String("Cards") && name == QLatin1String("CARDTYPE_LINKNO")) {
        // Indexed by the card type number. The null entry keeps number 6 in place, so 7 is still
        // the discount card; 6 and numbers outside 0 to 7 give a blank cell.
        static const char *const kinds[] = {"Credit Card",  "Frequent Flyer",  "Hotel Program", "Car Program",
                                            "Other Cards",  "Cruise Program",  nullptr,         "Discount Card"};
        const QVariant value = at(rows, row, name);
        const int kind = value.isNull() ? -1 : value.toInt();
        return kind >= 0 && kind < 8 && kinds[kind] ? QString::fromLatin1(kinds[kind]) : QString();
    }
    if (table == QLatin1String("MarkCodes")) {
        // The row holds just a code number. The code list gives value, merge code and category
        // number, and the category list then gives the category's name. A code or list not found
        // leaves these cells blank; other fields are read from the row.
        const qint64 code = at(rows, row, QStringLiteral("CODE_LINKNO")).toLongLong();
        const int index = MarketingCodes ? MarketingCodes->IndexOfCodeID(code) : -1;
        if (name == QLatin1String("CATEGORY") || name == QLatin1String("CODEVALUE") || name == QLatin1String("MERGECODE")) {
            if (index < 0)
                return {};
            const TMarketingCode &found = MarketingCodes->Items(index);
            if (name == QLatin1String("CODEVALUE"))
                return found.CodeValue;
            if (name == QLatin1String("MERGECODE"))
                return found.MergeCode;
            const int cat = MarketingCategories ? MarketingCategories->IndexOfCatNo(found.CatID) : -1;
            return cat >= 0 ? MarketingCategories->CatNames(cat) : QString();
        }
    }
    return plainText(at(rows, row, name));
}

// Applies the sort column saved in the current user's registry. Without an Environment the list is
// left alone, and a std::exception raised on the way ends in the debug log, so the list still
// appears.
void TfrProfQuickView::restoreLayout(QuickViewList &list)
{
    if (!Environment)
        return;
    try {
        const QString key = Environment->GetProfQuickViewListViewRegKey(QStringLiteral("DEFAULT"), list.tableName);
        const int colCount = RegReadInteger(HKEY_CURRENT_USER, key, QStringLiteral("ColCount"), 0);
        const int sortIdx = RegReadInteger(HKEY_CURRENT_USER, key, QStringLiteral("SortIdx1"), 0);
        if (colCount < list.columns.size())
            return; // a layout of fewer columns than the element now has is ignored
        if (sortIdx == 0) {
            list.sortColumn = 0;
            return;
        }
        // The saved index counts from 1 and carries a sign. With 5 columns, -3 has position 3 and
        // is stored as -3 with its sign; 7 lies past the end and raises the error.
        const int position = std::abs(sortIdx);
        if (position > list.columns.size())
            throw Exception(QStringLiteral("List index out of bounds (%1)").arg(position - 1));
        list.sortColumn = sortIdx;
    } catch (const std::exception &error) {
        DebugLog().AddPriority(QStringLiteral("Quick view layout of %1 not restored: %2").arg(list.tableName, messageOf(error)),
                               2);
    }
}

// Replaces fixed captions by looked-up ones. Matching uses the template text, which stays
// unchanged, so it works again whatever text the element shows now.
void TfrProfQuickView::svQuickViewAfterLoad(QuickViewDocument &document)
{
    TfmBaseProfile &form = owner();
    const TKSGlobalSettings *settings = form.Context().globalSettings;
    TdmProfileClient *profile = form.dmProfile();
    const QString type = profile ? profile->GetProfType() : form.ProfileType();
    for (QuickViewElement *element : document.Elements()) {
        if (element->kind != QuickViewElement::Kind::Text)
            continue;
        // Without the membership ID setting the caption is emptied, just as the PROFILEID token is
        // blank then.
        if (element->templateText == QLatin1String("Profile ID"))
            element->text = settings && settings->DisplayMembershipId()
                                ? LookupString(QStringLiteral("MEMBERSHIPID"), QStringLiteral("Membership ID"))
                                : QString();
        else if (element->templateText == QLatin1String("Primary Traveler"))
            element->text = type == QLatin1String("L") || type == QLatin1String("C")
                                ? LookupString(QStringLiteral("PRIMARYTRAVELER"), QStringLiteral("Primary Traveler"))
                                : LookupString(QStringLiteral("PRIMARYCONTACT"), QStringLiteral("Primary Contact"));
        else if (element->templateText == QLatin1String("Traveler Details"))
            element->text = LookupString(QStringLiteral("TRAVELERDETAILSTEXT"), QStringLiteral("Traveler Details"));
    }
}

// Needs the tokens already replaced, since the available credit is judged by its displayed text.
// The element's template still tells which token it came from.
void TfrProfQuickView::svQuickViewAfterProcess(QuickViewDocument &document)
{
    TfmBaseProfile &form = owner();
    const TKSGlobalSettings *settings = form.Context().globalSettings;
    const TLoginSecurity *login = form.Context().login;
    // Missing settings count as credit prompting switched off, whereas a missing login below
    // leaves the credit figures viewable.
    const bool prompting = settings && settings->CreditLimitPrompting();
    const bool mayView = !(login && login->DisableViewClientCreditLimitBalance());
    const Field *limitField = form.dmProfile()->GetMainQueryDataset().findField(ProfilesTables::ProfileCols::CreditLimit);
    const qint64 limit = limitField && !limitField->isNull() ? limitField->asAmount().toCents() : 0;
    const QList<QuickViewElement *> elements = document.Elements();
    QuickViewElement *creditBox = nullptr;
    // With prompting off or a zero limit, the tag alone sets visibility and the credit elements
    // disappear. With prompting on and a limit, visibility is left untouched, even for a login
    // without the right, which sees the box with its figures replaced.
    for (QuickViewElement *element : elements) {
        // 1. A negative available credit is red and bold.
        if (element->templateText.contains(QStringLiteral("«AvailCredit»"))) {
            // Only the shown text's sign is read here.
            bool isNumber = false;
            // Group separators are removed before parsing, so `-1,234.50` in an English locale
            // reads as -1234.5. A text that is no number, such as an empty one, counts as not
            // negative.
            const double amount = QLocale().toDouble(QString(element->text).remove(QLocale().groupSeparator()), &isNumber);
            const bool negative = isNumber && amount < 0;
            element->fontColor = negative ? QColor(Qt::red) : QColor(Qt::yellow);
            element->bold = negative;
        }
        // 2. Credit visibility.
        if (!(prompting && mayView && limit != 0) && (!prompting || limit == 0))
            element->visible = element->tag != CreditBoxTag;
        // 3. The credit box shape.
        if (element->tag == CreditBoxTag && element->kind == QuickViewElement::Kind::Shape)
            creditBox = element;
        // 4. Credit texts without the right.
        if (!mayView) {
            // The tokens contain non-ASCII quotation marks, hence fromUtf8. This replacement comes
            // after the colour check, which therefore still sees the real amount.
            for (const char *token : {"«AvailCredit»", "«CreditBalance»", "«CreditLimit»"})
                if (element->templateText.contains(QString::fromUtf8(token)))
                    element->text = QStringLiteral("<not authorized>");
        }
    }
    // 5. The marketing section moves up into the freed space.
    if (!creditBox || (prompting && limit != 0))
        return;
    // Just the first shape with the tag is the section's frame; without one there is nothing to
    // move.
    QuickViewElement *marketingBox = nullptr;
    for (QuickViewElement *element : elements)
        if (element->tag == MarketingBoxTag && element->kind == QuickViewElement::Kind::Shape) {
            marketingBox = element;
            break;
        }
    if (!marketingBox)
        return;
    // Taken before the box moves. With the credit box at 300 and a marketing box at 420 of height
    // 200, the difference is 120: the box goes to 300 with height 320 and its lower edge stays at
    // 620. A second run finds a difference of 0 and moves nothing.
    const int difference = marketingBox->top - creditBox->top;
    marketingBox->top = creditBox->top;
    marketingBox->height += difference;
    for (QuickViewElement *element : elements) {
        if (element == marketingBox || element->tag != MarketingBoxTag)
            continue;
        // Everything in the section moves up by the same amount. Lists also grow by it, so their
        // lower edge stays in place and they use the freed space.
        element->top -= difference;
        if (element->kind == QuickViewElement::Kind::List)
            element->height += difference;
    }
}

// Colours the header elements whose template is exactly one of these tokens. An element that has
// other text around the token keeps its colour, unlike the credit checks, which accept a token
// anywhere in the template.
void TfrProfQuickView::SetProfileColor(QuickViewDocument &document, const QColor &color)
{
    static const char *const header[] = {"«MailingLabelAddress»", "«PrimaryPhone»", "«PrimaryEmail»",
                                         "«Salutation»",          "«PrimaryAgent»", "«ProfCreateDate»",
                                         "«SpecialDate1»",        "«ProfileID»",    "«PrimaryPassName»"};
    for (QuickViewElement *element : document.Elements())
        for (const char *token : header)
            if (element->templateText == QString::fromUtf8(token))
                element->fontColor = color;
}

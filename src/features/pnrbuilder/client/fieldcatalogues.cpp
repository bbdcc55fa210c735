#include "features/pnrbuilder/client/fieldcatalogues.h"

#include "features/pnrbuilder/client/crsfuncs.h"
#include "util/lookupstring.h"

namespace FieldCatalogues {

namespace {

using Context = FieldCatalogueContext;

bool namePositionWithoutDash(const Context &c)
{
    return c.gds == QLatin1String("Teskar") || c.gds == QLatin1String("Worldspan") || c.gds == QLatin1String("Vivaru");
}

bool isAmadeus(const Context &c)
{
    return c.gds == QLatin1String("Amadeus");
}

QStringList teskarProfileItems(const Context &c)
{
    if (c.gds != QLatin1String("Teskar") || !c.hasTeskarPseudoCities)
        return {};
    return {QStringLiteral("SP UniqueID"), QStringLiteral("Teskar\u00A0Profile Type")};
}

QStringList cityStateZip(const Context &c)
{
    return {CRSFuncs::CityLabel(), CRSFuncs::StateLabel(), CRSFuncs::ZipLabel(c.edition)};
}

QStringList addressList(const Context &c)
{
    return QStringList{QStringLiteral("Title"),          QStringLiteral("Company Name"),   QStringLiteral("Middle Initial"),
                       QStringLiteral("Middle Name"),    QStringLiteral("First Name"),     QStringLiteral("Last Name"),
                       QStringLiteral("Address Line 1"), QStringLiteral("Address Line 2"), QStringLiteral("Apt/Suite")}
           + cityStateZip(c) + QStringList{QStringLiteral("Country")};
}

QStringList descriptionItems()
{
    return {QStringLiteral("First Character Description"), QStringLiteral("First Two Character Description"),
            QStringLiteral("First Three Character Description"), QStringLiteral("First Four Character Description"),
            QStringLiteral("Full Description")};
}

QStringList phoneList()
{
    return QStringList{QStringLiteral("Country Code"), QStringLiteral("Area Code"), QStringLiteral("Prefix/Suffix")}
           + descriptionItems();
}

QStringList cardItems()
{
    return {QStringLiteral("Code"),          QStringLiteral("Description"),
            QStringLiteral("Number"),        QStringLiteral("Expiration"),
            QStringLiteral("Name on Account"), QStringLiteral("Traveler Name"),
            QStringLiteral("Traveler Last/First Name"), QStringLiteral("Remarks")};
}

QStringList namePositions(const Context &c)
{
    QStringList items{QStringLiteral("NAME FIELD POS")};
    if (namePositionWithoutDash(c))
        items << QStringLiteral("NAME FIELD POS WITHOUT DASH");
    return items;
}

QStringList prefixed(const QString &prefix, const QStringList &items)
{
    QStringList result;
    for (const QString &item : items)
        result << prefix + item;
    return result;
}

QStringList travelerList(const Context &c)
{
    QStringList items{QStringLiteral("Traveler Number"), QStringLiteral("Title"), QStringLiteral("First Name"),
                      QStringLiteral("Middle Initial"), QStringLiteral("Middle Name"), QStringLiteral("Last Name"),
                      QStringLiteral("Salutation/Nick Name"), QStringLiteral("Gender"), QStringLiteral("Gender (AA)"),
                      QStringLiteral("Citizenship"), QStringLiteral("Department"), QStringLiteral("Redress Number"),
                      QStringLiteral("Known Traveler Number"), QStringLiteral("Phone Country Code"),
                      QStringLiteral("Phone Area Code"), QStringLiteral("Phone Prefix/Suffix"),
                      QStringLiteral("Traveler Contact Primary Phone")};
    items << prefixed(QStringLiteral("Phone "), descriptionItems());
    items << prefixed(QStringLiteral("Fax "), phoneList());
    items << QStringLiteral("E-Mail Entry") << QStringLiteral("Traveler Contact Primary E-Mail")
          << QStringLiteral("E-Mail Description");
    // Amadeus alone also takes its dates with a two-digit year.
    const auto addDate = [&](const QString &date) {
        items << date;
        if (isAmadeus(c))
            items << date + QStringLiteral("DDMMMYY");
        items << date + QStringLiteral("DDMMMYYYY");
    };
    addDate(QStringLiteral("Birthdate"));
    items << QStringLiteral("Passport No.") << QStringLiteral("Issuing City") << QStringLiteral("Issuing Country");
    addDate(QStringLiteral("Passport Expiration Date"));
    addDate(QStringLiteral("Issue Date"));
    items << QStringLiteral("Emergency Contact Name") << QStringLiteral("Emergency Contact Relationship")
          << QStringLiteral("Emergency Contact Phone Country Code") << QStringLiteral("Emergency Contact Phone Area Code")
          << QStringLiteral("Emergency Contact Phone Prefix/Suffix")
          << QStringLiteral("Emergency Contact Phone Prefix/Suffix Without Dash")
          << QStringLiteral("Emergency Contact E-mail - @") << QStringLiteral("Emergency Contact E-mail - //")
          << QStringLiteral("Emergency Contact Misc") << QStringLiteral("Air Class of Service Pref")
          << QStringLiteral("Air Seat Pref") << QStringLiteral("Air Meal Pref Code") << QStringLiteral("Air Meal Pref")
          << QStringLiteral("Air Special Options") << QStringLiteral("Cruise Dining Pref")
          << QStringLiteral("Ship Size Pref") << QStringLiteral("Car Type Pref") << QStringLiteral("Car Special Options")
          << QStringLiteral("Hotel Room Location Pref") << QStringLiteral("Hotel Bedding Type Pref")
          << QStringLiteral("Hotel Special Needs") << QStringLiteral("Tour Escorted Pref");
    items << namePositions(c) << teskarProfileItems(c);
    return items;
}

QStringList profileListWithoutTeskar(const Context &c)
{
    QStringList items{QStringLiteral("Profile No."),   QStringLiteral("Interface ID"), QStringLiteral("Primary Agent"),
                      QStringLiteral("Profile Create User"), QStringLiteral("Salutation"), QStringLiteral("Referred By"),
                      QStringLiteral("Web ID"),        QStringLiteral("Web Password")};
    if (c.edition == TCountryCodeType::Ver_Australia)
        items << QStringLiteral("ABN") << QStringLiteral("ACN");
    else if (c.edition == TCountryCodeType::Ver_AMEA)
        items << QStringLiteral("ABN");
    items << QStringLiteral("Group");
    for (int i = 0; i < c.moreFieldCategories.size(); ++i)
        items << QStringLiteral("More Fields %1 - %2").arg(i + 1).arg(c.moreFieldCategories.at(i));
    return items;
}

QStringList userLoginList()
{
    return {QStringLiteral("Login Name"), QStringLiteral("User Name"), QStringLiteral("Login Agent Name")};
}

QStringList primaryAgentList()
{
    return {QStringLiteral("Primary Agent Name"), QStringLiteral("Agent Interface ID")};
}

QStringList branchList()
{
    const QString zipCode = LookupString(QStringLiteral("TEXT_ZIPCODE"), QStringLiteral("Zip Code"));
    return {QStringLiteral("Branch No."),
            QStringLiteral("Branch ID"),
            QStringLiteral("Branch Code"),
            QStringLiteral("Branch Name"),
            QStringLiteral("Branch Address"),
            QStringLiteral("Branch ") + CRSFuncs::CityLabel() + u'/' + CRSFuncs::StateLabel() + u'/' + zipCode,
            QStringLiteral("Branch Phone"),
            QStringLiteral("Branch Fax"),
            QStringLiteral("Branch ARC No"),
            QStringLiteral("Branch Pseudo City")};
}

QStringList mixedList(const Context &c)
{
    QStringList items{QStringLiteral("Title"),       QStringLiteral("Company Name"), QStringLiteral("Middle Initial"),
                      QStringLiteral("Middle Name"), QStringLiteral("First Name"),   QStringLiteral("Last Name")};
    const QStringList kinds{QStringLiteral("Primary"), QStringLiteral("Bill To"), QStringLiteral("Ship To"),
                            QStringLiteral("Secondary"), QStringLiteral("Alternate")};
    for (const QString &kind : kinds) {
        items << kind + QStringLiteral(" Address Line 1") << kind + QStringLiteral(" Address Line 2")
              << kind + QStringLiteral(" Apt/Suite");
        for (const QString &label : cityStateZip(c))
            items << kind + u' ' + label;
        items << kind + QStringLiteral(" Country");
    }
    items << prefixed(QStringLiteral("Primary Phone "), phoneList()) << prefixed(QStringLiteral("Primary Fax "), phoneList());
    items << userLoginList() << primaryAgentList() << branchList() << profileListWithoutTeskar(c);
    return items;
}

QStringList dateItems(const QString &name)
{
    static const QStringList formats{QStringLiteral("DDMMM"),      QStringLiteral("MMDDYY"),   QStringLiteral("MMDDYYYY"),
                                     QStringLiteral("MM/DD/YY"),   QStringLiteral("MM/DD/YYYY"), QStringLiteral("DDMMMYY"),
                                     QStringLiteral("DDMMMYYYY"),  QStringLiteral("DD/MM/YY"), QStringLiteral("DD/MM/YYYY"),
                                     QStringLiteral("YY/MM/DD"),   QStringLiteral("YYYY/MM/DD")};
    return prefixed(name + u' ', formats);
}

QStringList rescardList()
{
    QStringList items{QStringLiteral("Invoice No."), QStringLiteral("Invoice Issue Date"), QStringLiteral("Invoice Group"),
                      QStringLiteral("Invoice Pay Method"), QStringLiteral("Invoice ") + CRSFuncs::CheckCCNoLabel(),
                      QStringLiteral("Invoice Card Code"), QStringLiteral("Invoice Card Expire Date"),
                      QStringLiteral("Invoice Balance Due Date"), QStringLiteral("Inside Agent"),
                      QStringLiteral("Outside Agent"), QStringLiteral("Inside Agent Rate"),
                      QStringLiteral("Outside Agent Rate"), QStringLiteral("Invoice Total Fare"),
                      QStringLiteral("Invoice Base"), QStringLiteral("Invoice Tax"), QStringLiteral("Invoice Commission"),
                      QStringLiteral("Client ") + CRSFuncs::GstLabel(), QStringLiteral("Commission ") + CRSFuncs::GstLabel(),
                      QStringLiteral("Invoice Travel Type"), QStringLiteral("Invoice Remarks"), QStringLiteral("Itinerary"),
                      QStringLiteral("Start City"), QStringLiteral("End City")};
    items << dateItems(QStringLiteral("Booking Start Date")) << dateItems(QStringLiteral("Booking End Date"));
    items << QStringLiteral("Vendor Interface ID") << QStringLiteral("Vendor ID") << QStringLiteral("Vendor Name")
          << QStringLiteral("Res Travel Category") << QStringLiteral("Confirmation No.");
    items << dateItems(QStringLiteral("Reservation Start Date")) << dateItems(QStringLiteral("Reservation End Date"));
    items << QStringLiteral("Number of Pax") << QStringLiteral("Reservation Total Fare")
          << QStringLiteral("Reservation Tax") << QStringLiteral("Reservation Commission")
          << QStringLiteral("Reservation Base") << QStringLiteral("Date Reserved") << QStringLiteral("Record Locator")
          << QStringLiteral("Source of Booking") << QStringLiteral("Status") << QStringLiteral("Duration")
          << QStringLiteral("SEGMENT NUMBER");
    return items;
}

bool isAddressGroup(const QString &group)
{
    return group == QLatin1String("Primary Address") || group == QLatin1String("Bill To Address")
           || group == QLatin1String("Ship To Address") || group == QLatin1String("Secondary Address")
           || group == QLatin1String("Alternate Address");
}

bool isProgramGroup(const QString &group)
{
    return group == QLatin1String("Frequent Flyer") || group == QLatin1String("Hotel Program")
           || group == QLatin1String("Cruise Program") || group == QLatin1String("Other Cards")
           || group == QLatin1String("Discount Card") || group == QLatin1String("Car Program");
}

} // namespace

QStringList Catalogue(const QString &group, const FieldCatalogueContext &c)
{
    if (isAddressGroup(group))
        return addressList(c);
    if (group == QLatin1String("Traveler Address")) {
        QStringList items = addressList(c);
        items.removeAll(QStringLiteral("Company Name"));
        return items;
    }
    if (group == QLatin1String("Phone") || group == QLatin1String("FAX"))
        return phoneList();
    if (group == QLatin1String("E-mail"))
        return QStringList{QStringLiteral("E-Mail Entry")} + descriptionItems();
    if (group == QLatin1String("Credit Card"))
        return cardItems()
               + QStringList{QStringLiteral("Address Line 1"), QStringLiteral("Address Line 2"), QStringLiteral("Apt/Suite")}
               + cityStateZip(c) + QStringList{QStringLiteral("Country")};
    if (isProgramGroup(group))
        return cardItems() + namePositions(c);
    if (group == QLatin1String("Traveler Miscellaneous") || group == QLatin1String("Traveler Miscellaneous Rules"))
        return travelerList(c);
    if (group == QLatin1String("Miscellaneous"))
        return profileListWithoutTeskar(c) + teskarProfileItems(c);
    if (group == QLatin1String("User Login"))
        return userLoginList();
    if (group == QLatin1String("Primary Agent"))
        return primaryAgentList();
    if (group == QLatin1String("Branch"))
        return branchList();
    if (group == QLatin1String("Profile Mixed Fields"))
        return mixedList(c);
    if (group == QLatin1String("Rescard Invoice"))
        return rescardList();
    return {};
}

QString MergeFieldOfEntry(const QString &entry)
{
    if (!entry.startsWith(QLatin1String("More Fields ")))
        return entry;
    const qsizetype dash = entry.indexOf(QLatin1String(" - "));
    return dash < 0 ? entry : entry.left(dash);
}

} // namespace FieldCatalogues

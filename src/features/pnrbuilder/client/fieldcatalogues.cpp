/*
 * Builds the lists of merge-field names from small shared blocks, such as address parts,
 * descriptions and card items, joined with prefixes. Catalogue is the way in: it compares the
 * group name with the known ones and calls the matching builder, passing the context on where
 * system, edition or agency settings change the list. Nothing is cached, so each call reflects the
 * labels and categories of that moment. MergeFieldOfEntry later reduces a chosen entry to the name
 * to insert, which matters for the numbered "More Fields" entries that profileListWithoutTeskar
 * creates.
 */
#include "features/pnrbuilder/client/fieldcatalogues.h"

#include "features/pnrbuilder/client/crsfuncs.h"
#include "util/lookupstring.h"

#include <initializer_list>

namespace FieldCatalogues {

namespace {

using Context = FieldCatalogueContext;

QStringList names(std::initializer_list<const char *> items)
{
    QStringList list;
    list.reserve(qsizetype(items.size()));
    // Decoded as UTF-8 and not as Latin-1, because one of the names passed in holds a no-break
    // space, which takes two bytes.
    for (const char *item : items)
        list << QString::fromUtf8(item);
    return list;
}

QStringList prefixed(const QString &prefix, const QStringList &items)
{
    QStringList result;
    // No blank is added between the two parts, so a prefix has to bring its own: "Fax " and "Area
    // Code" give "Fax Area Code".
    for (const QString &item : items)
        result << prefix + item;
    return result;
}

bool isAmadeus(const Context &c)
{
    return c.gds == QLatin1String("Amadeus");
}

bool takesNamePositionWithoutDash(const Context &c)
{
    return c.gds == QLatin1String("Teskar") || c.gds == QLatin1String("Worldspan") || c.gds == QLatin1String("Vivaru");
}

/// The Teskar profile items, offered only where the agency keeps a pseudo-city list.
QStringList teskarProfileItems(const Context &c)
{
    if (c.gds != QLatin1String("Teskar") || !c.hasTeskarPseudoCities)
        return {};
    // The blank in "Teskar Profile Type" is a no-break space.
    return names({"SP UniqueID", "Teskar\u00A0Profile Type"});
}

QStringList cityStateZip(const Context &c)
{
    // Taken from the same label functions that CRSFuncs uses for its pairs, so that a field
    // inserted under a translated label can be turned into its stored form.
    return {CRSFuncs::CityLabel(), CRSFuncs::StateLabel(), CRSFuncs::ZipLabel(c.edition)};
}

QStringList addressList(const Context &c)
{
    return names({"Title", "Company Name", "Middle Initial", "Middle Name", "First Name", "Last Name",
                  "Address Line 1", "Address Line 2", "Apt/Suite"})
           + cityStateZip(c) + names({"Country"});
}

QStringList descriptionItems()
{
    return names({"First Character Description", "First Two Character Description",
                  "First Three Character Description", "First Four Character Description", "Full Description"});
}

QStringList phoneList()
{
    return names({"Country Code", "Area Code", "Prefix/Suffix"}) + descriptionItems();
}

QStringList cardItems()
{
    // The two "Traveler" names are the shown forms; CRSFuncs stores them with "Passenger" instead.
    return names({"Code", "Description", "Number", "Expiration", "Name on Account", "Traveler Name",
                  "Traveler Last/First Name", "Remarks"});
}

QStringList namePositions(const Context &c)
{
    QStringList items = names({"NAME FIELD POS"});
    if (takesNamePositionWithoutDash(c))
        items << QStringLiteral("NAME FIELD POS WITHOUT DASH");
    return items;
}

QStringList travelerList(const Context &c)
{
    QStringList items = names({"Traveler Number", "Title", "First Name", "Middle Initial", "Middle Name", "Last Name",
                               "Salutation/Nick Name", "Gender", "Gender (AA)", "Citizenship", "Department",
                               "Redress Number", "Known Traveler Number", "Phone Country Code", "Phone Area Code",
                               "Phone Prefix/Suffix", "Traveler Contact Primary Phone"});
    // The country code, area code and prefix of the phone are already listed above, so only its
    // descriptions are added here. The fax takes the whole phone list under its own prefix.
    items << prefixed(QStringLiteral("Phone "), descriptionItems()) << prefixed(QStringLiteral("Fax "), phoneList());
    items << names({"E-Mail Entry", "Traveler Contact Primary E-Mail", "E-Mail Description"});
    // Amadeus alone also takes its dates with a two-digit year.
    const auto addDate = [&](const QString &date) {
        // The format follows the name without a blank: "Birthdate" gives "Birthdate" and
        // "BirthdateDDMMMYYYY", with "BirthdateDDMMMYY" between them for Amadeus.
        items << date;
        if (isAmadeus(c))
            items << date + QStringLiteral("DDMMMYY");
        items << date + QStringLiteral("DDMMMYYYY");
    };
    addDate(QStringLiteral("Birthdate"));
    items << names({"Passport No.", "Issuing City", "Issuing Country"});
    addDate(QStringLiteral("Passport Expiration Date"));
    addDate(QStringLiteral("Issue Date"));
    items << names({"Emergency Contact Name", "Emergency Contact Relationship", "Emergency Contact Phone Country Code",
                    "Emergency Contact Phone Area Code", "Emergency Contact Phone Prefix/Suffix",
                    "Emergency Contact Phone Prefix/Suffix Without Dash", "Emergency Contact E-mail - @",
                    "Emergency Contact E-mail - //", "Emergency Contact Misc", "Air Class of Service Pref",
                    "Air Seat Pref", "Air Meal Pref Code", "Air Meal Pref", "Air Special Options",
                    "Cruise Dining Pref", "Ship Size Pref", "Car Type Pref", "Car Special Options",
                    "Hotel Room Location Pref", "Hotel Bedding Type Pref", "Hotel Special Needs",
                    "Tour Escorted Pref"});
    items << namePositions(c) << teskarProfileItems(c);
    return items;
}

// The agency's extra profile items are left out here because mixedList shares this list and does
// not offer them; Catalogue appends them for "Miscellaneous".
QStringList profileListWithoutTeskar(const Context &c)
{
    QStringList items = names({"Profile No.", "Interface ID", "Primary Agent", "Profile Create User", "Salutation",
                               "Referred By", "Web ID", "Web Password"});
    if (c.edition == TCountryCodeType::Ver_Australia)
        items << names({"ABN", "ACN"});
    else if (c.edition == TCountryCodeType::Ver_AMEA)
        items << QStringLiteral("ABN");
    items << QStringLiteral("Group");
    // The number is the category's position counted from 1, and it is all that MergeFieldOfEntry
    // keeps, so another order of categories gives an inserted field another meaning. The number is
    // filled in before the category, so a percent sign in a category's name is left as it is.
    for (int i = 0; i < c.moreFieldCategories.size(); ++i)
        items << QStringLiteral("More Fields %1 - %2").arg(i + 1).arg(c.moreFieldCategories.at(i));
    return items;
}

QStringList userLoginList()
{
    return names({"Login Name", "User Name", "Login Agent Name"});
}

QStringList primaryAgentList()
{
    return names({"Primary Agent Name", "Agent Interface ID"});
}

QStringList branchList()
{
    // The branch's postal label is "Zip Code" in every edition.
    const QString zipCode = LookupString(QStringLiteral("TEXT_ZIPCODE"), QStringLiteral("Zip Code"));
    // City, state and postal code form a single entry here, by default "Branch City/State/Zip
    // Code", and not three as in an address.
    return names({"Branch No.", "Branch ID", "Branch Code", "Branch Name", "Branch Address"})
           + QStringList{QStringLiteral("Branch ") + CRSFuncs::CityLabel() + u'/' + CRSFuncs::StateLabel() + u'/'
                         + zipCode}
           + names({"Branch Phone", "Branch Fax", "Branch ARC No", "Branch Pseudo City"});
}

QStringList mixedList(const Context &c)
{
    QStringList items = names({"Title", "Company Name", "Middle Initial", "Middle Name", "First Name", "Last Name"});
    // Each kind gets the same seven address parts under its own prefix, such as "Bill To
    // Apt/Suite". The names of persons and company are listed once above, without a prefix.
    for (const QString &kind : names({"Primary", "Bill To", "Ship To", "Secondary", "Alternate"})) {
        items << prefixed(kind + u' ', names({"Address Line 1", "Address Line 2", "Apt/Suite"}) + cityStateZip(c)
                                           + names({"Country"}));
    }
    items << prefixed(QStringLiteral("Primary Phone "), phoneList())
          << prefixed(QStringLiteral("Primary Fax "), phoneList());
    // These lists go in without a further prefix, so an entry has the same name here as in its own
    // group.
    items << userLoginList() << primaryAgentList() << branchList() << profileListWithoutTeskar(c);
    return items;
}

QStringList dateItems(const QString &name)
{
    // A blank separates name and format here, as in "Booking Start Date DDMMM", unlike the dates
    // of the traveler list. Each date yields eleven entries, and the bare name is not among them.
    return prefixed(name + u' ', names({"DDMMM", "MMDDYY", "MMDDYYYY", "MM/DD/YY", "MM/DD/YYYY", "DDMMMYY",
                                        "DDMMMYYYY", "DD/MM/YY", "DD/MM/YYYY", "YY/MM/DD", "YYYY/MM/DD"}));
}

QStringList rescardList()
{
    QStringList items = names({"Invoice No.", "Invoice Issue Date", "Invoice Group", "Invoice Pay Method"});
    // Has to be put together exactly as in the pairs of CRSFuncs, prefix and blank included, or
    // the conversion to the stored form would not find the field. The same holds for the two tax
    // entries below.
    items << QStringLiteral("Invoice ") + CRSFuncs::CheckCCNoLabel();
    items << names({"Invoice Card Code", "Invoice Card Expire Date", "Invoice Balance Due Date", "Inside Agent",
                    "Outside Agent", "Inside Agent Rate", "Outside Agent Rate", "Invoice Total Fare", "Invoice Base",
                    "Invoice Tax", "Invoice Commission"});
    items << QStringLiteral("Client ") + CRSFuncs::GstLabel() << QStringLiteral("Commission ") + CRSFuncs::GstLabel();
    items << names({"Invoice Travel Type", "Invoice Remarks", "Itinerary", "Start City", "End City"});
    items << dateItems(QStringLiteral("Booking Start Date")) << dateItems(QStringLiteral("Booking End Date"));
    items << names({"Vendor Interface ID", "Vendor ID", "Vendor Name", "Res Travel Category", "Confirmation No."});
    items << dateItems(QStringLiteral("Reservation Start Date")) << dateItems(QStringLiteral("Reservation End Date"));
    items << names({"Number of Pax", "Reservation Total Fare", "Reservation Tax", "Reservation Commission",
                    "Reservation Base", "Date Reserved", "Record Locator", "Source of Booking", "Status", "Duration",
                    "SEGMENT NUMBER"});
    return items;
}

bool isOneOf(const QString &group, std::initializer_list<const char *> groups)
{
    // The comparison is exact, letter case included, so "FAX" is a known group and "Fax" is not.
    for (const char *name : groups)
        if (group == QLatin1String(name))
            return true;
    return false;
}

} // namespace

QStringList Catalogue(const QString &group, const FieldCatalogueContext &c)
{
    if (isOneOf(group, {"Primary Address", "Bill To Address", "Ship To Address", "Secondary Address",
                        "Alternate Address"}))
        return addressList(c);
    if (group == QLatin1String("Traveler Address")) {
        QStringList items = addressList(c);
        // A traveler's address is the common address list without the company, so a change to
        // addressList shows up here too.
        items.removeAll(QStringLiteral("Company Name"));
        return items;
    }
    if (isOneOf(group, {"Phone", "FAX"}))
        return phoneList();
    if (group == QLatin1String("E-mail"))
        return names({"E-Mail Entry"}) + descriptionItems();
    // Credit cards add the address parts but no name positions; the other card and program groups
    // below do the reverse.
    if (group == QLatin1String("Credit Card"))
        return cardItems() + names({"Address Line 1", "Address Line 2", "Apt/Suite"}) + cityStateZip(c)
               + names({"Country"});
    if (isOneOf(group, {"Frequent Flyer", "Hotel Program", "Cruise Program", "Other Cards", "Discount Card",
                        "Car Program"}))
        return cardItems() + namePositions(c);
    // The second name is the one the entry groups use for the same fields, so both lead to one
    // list.
    if (isOneOf(group, {"Traveler Miscellaneous", "Traveler Miscellaneous Rules"}))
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
    // Only numbered entries are cut. Others may hold " - " as part of their name, such as
    // "Emergency Contact E-mail - @", and have to stay whole.
    if (!entry.startsWith(QLatin1String("More Fields ")))
        return entry;
    // The first dash counts, so a category that has one itself does no harm: "More Fields 3 - Air
    // - Seat" gives "More Fields 3".
    const qsizetype dash = entry.indexOf(QLatin1String(" - "));
    return dash < 0 ? entry : entry.left(dash);
}

} // namespace FieldCatalogues

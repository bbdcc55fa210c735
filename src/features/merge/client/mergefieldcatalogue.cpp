#include "features/merge/client/mergefieldcatalogue.h"

#include "features/merge/client/mergefieldnames.h"

namespace DocTempFuncs {

namespace {

struct Entry
{
    const char *name;
    const char *key; ///< null: the name is its own key
};

const Entry ProfileFields[] = {
    {"Profile #", "PROFILENO"},
    {"Profile Type", "PROFILETYPE"},
    {"Interface ID", "INTERFACEID"},
    {"Creation Date", "CREATIONDATE"},
    {"Courtesy Title", "COURTESYTITLE"},
    {"Name", "NAME"},
    {"First Name", "FIRSTNAME"},
    {"Middle Init", "MIDDLEINIT"},
    {"Middle Name", "MIDDLENAME"},
    {"Last Name", "LASTNAME"},
    {"Full Name", nullptr},
    {"Courtesy Last Name", nullptr},
    {"Company Name", "COMPANYNAME"},
    {"Modify DateTime", "MODIFYDATETIME"},
    {"Salutation", "SALUTATION"},
    {"Salutation | First Name", nullptr},
    {"Salutation | Courtesy Title Last Name", nullptr},
    {"Salutation | Name", nullptr},
    {"Preferred Vendor", "PREFERREDVENDOR"},
    {"VendorID", "VENDORID"},
    {"Web ID", "WEBID"},
};

const Entry WebPasswordField{"Web Password", "WEBPASSWORD"};
const Entry AustraliaFields[] = {{"ABN", "MISC1"}, {"ACN", "MISC2"}};
const Entry AmeaFields[] = {{"VAT No", "MISC1"}};

const Entry OtherFields[] = {
    {"Additional Name", "ADDITIONALNAME"},
    {"Primary AddrLine1", "PRIMARY_ADDRLINE1"},
    {"Primary AddrLine2", "PRIMARY_ADDRLINE2"},
    {"Primary Apt/Suite", "PRIMARY_APTSUITE"},
    {"Primary City", "PRIMARY_CITY"},
    {"Primary State", "PRIMARY_STATE"},
    {"Primary Zip Code", "PRIMARY_ZIP"},
    {"Primary Country", "PRIMARY_COUNTRY"},
    {"Bill To AddrLine1", "BILLTO_ADDRLINE1"},
    {"Bill To AddrLine2", "BILLTO_ADDRLINE2"},
    {"Bill To Apt/Suite", "BILLTO_APPTSUITE"},
    {"Bill To City", "BILLTO_CITY"},
    {"Bill To State", "BILLTO_STATE"},
    {"Bill To Zip Code", "BILLTO_ZIP"},
    {"Bill To Country", "BILLTO_COUNTRY"},
    {"Ship To AddrLine1", "SHIPTO_ADDRLINE1"},
    {"Ship To AddrLine2", "SHIPTO_ADDRLINE2"},
    {"Ship To Apt/Suite", "SHIPTO_APPTSUITE"},
    {"Ship To City", "SHIPTO_CITY"},
    {"Ship To State", "SHIPTO_STATE"},
    {"Ship To Zip Code", "SHIPTO_ZIP"},
    {"Ship To Country", "SHIPTO_COUNTRY"},
    {"Phone", "PHONE"},
    {"Phone Description", "PHONEDESCRIPTION"},
    {"FAX", "FAX"},
    {"FAX Description", "FAXDESCRIPTION"},
    {"E-mail", "EMAIL"},
    {"E-mail Description", "EMAILDESCRIPTION"},
    {"Profile Name", "PROFILENAME"},
    {"Profile First Name", "PROFILEFIRSTNAME"},
    {"Profile Last Name", "PROFILELASTNAME"},
    {"Profile Middle Name", "PROFILEMIDDLENAME"},
    {"Profile MI", "PROFILEMI"},
    {"Profile Salutation | Profile First Name", "PROFSALFIRSTNAME"},
    {"Profile Salutation | Profile Courtesy Title Last Name", "PROFSALCOUTESYTITLE"},
    {"Profile Salutation | Profile Name", "PROFSALLASTNAME"},
    {"Fam/Emp Courtesy Title", "FAMEMPCTITLE"},
    {"Fam/Emp Last Name", "FAMEMPLASTNAME"},
    {"Fam/Emp First Name", "FAMEMPFIRSTNAME"},
    {"Fam/Emp Middle Init", "FAMEMPMIDDLEINIT"},
    {"Fam/Emp Middle Name", "FAMEMPMIDDLENAME"},
    {"Fam/Emp Relationship/Position", "FAMEMPRELATIONSHIPPOSITION"},
    {"Fam/Emp Gender", "FAMEMPGENDER"},
    {"Fam/Emp Citizenship", "FAMEMPCITIZENSHIP"},
    {"Fam/Emp Salutation", "FAMEMPSALUTATION"},
    {"Fam/Emp Salutation | Fam/Emp First Name", "FAMEMPSALUTATIONFIRSTNAME"},
    {"Fam/Emp Salutation | Fam/Emp Courtesy Title Last Name", "FAMEMPSALUTATIONCOURTLASTNAME"},
    {"Fam/Emp Salutation | Fam/Emp Name", "FAMEMPSALUTATIONFULLNAME"},
    {"Emp Department", "FAMEMPDEPARTMENT"},
    {"Fam/Emp Passport No", "FAMEMPPASSPORTNO"},
    {"Fam/Emp Issue Date", "FAMEMPISSUEDATE"},
    {"Fam/Emp Passport Expire", "FAMEMPPASSPORTEXPIRE"},
    {"Fam/Emp Issuing City", "FAMEMPISSUINGCITY"},
    {"Fam/Emp Issuing Country", "FAMEMPPASSPORTNC"},
    {"Fam/Emp Birth Date:MMM D", nullptr},
    {"Fam/Emp Birth Date:MMMM D, YYYY", nullptr},
    {"Fam/Emp Birth Date:DD MMMM YYYY", nullptr},
    {"Fam/Emp Birth Date:DD/MM/YY", nullptr},
    {"Fam/Emp Birth Date:DD/MM/YYYY", nullptr},
    {"Traveler/Contact AddrLine1", "FAMEMPADDR1"},
    {"Traveler/Contact AddrLine2", "FAMEMPADDR2"},
    {"Traveler/Contact Apt/Suite", "FAMEMPSUITE"},
    {"Traveler/Contact City", "FAMEMPCITY"},
    {"Traveler/Contact State", "FAMEMPSTATE"},
    {"Traveler/Contact Zip Code", "FAMEMPZIP"},
    {"Traveler/Contact Country", "FAMEMPCOUNTRY"},
};

/// The date and time fields: each key is its tag followed by the name.
const Entry DateTimeFields[] = {
    {"Current Date:M/D/YY", "CURRENTDATETAG"},
    {"Current Date:M/D/YYYY", "CURRENTDATETAG"},
    {"Current Date:DD/MM/YY", "CURRENTDATETAG"},
    {"Current Date:DD/MM/YYYY", "CURRENTDATETAG"},
    {"Current Date:MMMM D, YYYY", "CURRENTDATETAG"},
    {"Current Date:DD MMMM YYYY", "CURRENTDATETAG"},
    {"Current Time:H:MM AM/PM", "CURRENTTIMETAG"},
    {"Current Time:HH:MM", "CURRENTTIMETAG"},
    {"Current Day Of Week", "CURRENTDOWTAG"},
};

const char *const CatalogueUserFields[] = {
    "User Login Name",
    "User Login Title",
    "User Login Agent Name",
    "User Login Agent First Name",
    "User Login Agent Last Name",
    "User Login Agent Courtesy Title",
    "User Login Agent Phone",
    "User Login Agent E-mail",
    "Primary Agent Name",
    "Primary Agent Last Name",
    "Primary Agent First Name",
    "Primary Agent Courtesy Title",
    "Primary Agent Phone",
    "Primary Agent E-mail",
};

/// The signature editors' order, which differs from the catalogue's in the agent's first and last name.
const char *const SignatureUserFields[] = {
    "User Login Name",
    "User Login Title",
    "User Login Agent Name",
    "User Login Agent Last Name",
    "User Login Agent First Name",
    "User Login Agent Courtesy Title",
    "User Login Agent Phone",
    "User Login Agent E-mail",
    "Primary Agent Name",
    "Primary Agent Last Name",
    "Primary Agent First Name",
    "Primary Agent Courtesy Title",
    "Primary Agent Phone",
    "Primary Agent E-mail",
};

void add(QStringList &names, QStringList &keys, const Entry &entry)
{
    const QString name = QString::fromLatin1(entry.name);
    names << name;
    keys << (entry.key ? QString::fromLatin1(entry.key) : name);
}

template <std::size_t N>
void addAll(QStringList &names, QStringList &keys, const Entry (&entries)[N])
{
    for (const Entry &entry : entries)
        add(names, keys, entry);
}

template <std::size_t N>
void addOwnKeys(QStringList &names, QStringList &keys, const char *const (&entries)[N])
{
    for (const char *name : entries)
        add(names, keys, {name, nullptr});
}

QStringList displayNamesOf(const QStringList &names)
{
    QStringList shown;
    shown.reserve(names.size());
    for (const QString &name : names)
        shown << MergeNameToDisplay(name);
    return shown;
}

} // namespace

void FillMergeFieldLists(QStringList &Names, QStringList &Keys, TCountryCodeType CountryCode,
                         bool MayViewWebPasswords)
{
    Names.clear();
    Keys.clear();
    addAll(Names, Keys, ProfileFields);
    if (MayViewWebPasswords)
        add(Names, Keys, WebPasswordField);
    if (CountryCode == TCountryCodeType::Ver_Australia)
        addAll(Names, Keys, AustraliaFields);
    if (CountryCode == TCountryCodeType::Ver_AMEA)
        addAll(Names, Keys, AmeaFields);
    addAll(Names, Keys, OtherFields);
    for (const Entry &entry : DateTimeFields) {
        const QString name = QString::fromLatin1(entry.name);
        Names << name;
        Keys << QString::fromLatin1(entry.key) + name;
    }
    addOwnKeys(Names, Keys, CatalogueUserFields);
}

void FillUserMergeFieldLists(QStringList &Names, QStringList &Keys)
{
    Names.clear();
    Keys.clear();
    addOwnKeys(Names, Keys, SignatureUserFields);
}

void RemoveProfileSalutationFields(QStringList &Names, QStringList &Keys)
{
    for (const char *name : {"Profile Salutation | Profile First Name",
                             "Profile Salutation | Profile Courtesy Title Last Name",
                             "Profile Salutation | Profile Name", "Full Name", "Courtesy Last Name"}) {
        const qsizetype at = Names.indexOf(QString::fromLatin1(name));
        if (at < 0)
            continue;
        Names.removeAt(at);
        Keys.removeAt(at);
    }
}

void AddEmailMergeAliases(QStringList &Names, QStringList &Keys)
{
    const Entry aliases[] = {
        {"Email", "EMAIL"},
        {"Email Description", "EMAILDESCRIPTION"},
        {"User Login Agent Email", "User Login Agent E-mail"},
        {"Primary Agent Email", "Primary Agent E-mail"},
    };
    addAll(Names, Keys, aliases);
}

QString MergeFieldLists::keyOf(const QString &name) const
{
    for (const QStringList *list : {&names, &displayNames}) {
        for (qsizetype at = 0; at < list->size(); ++at) {
            if (list->at(at).compare(name, Qt::CaseInsensitive) == 0)
                return keys.at(at);
        }
    }
    return {};
}

MergeFieldLists TemplateEditorMergeFields(TCountryCodeType CountryCode, bool MayViewWebPasswords)
{
    MergeFieldLists lists;
    FillMergeFieldLists(lists.names, lists.keys, CountryCode, MayViewWebPasswords);
    RemoveProfileSalutationFields(lists.names, lists.keys);
    lists.displayNames = displayNamesOf(lists.names);
    AddEmailMergeAliases(lists.names, lists.keys);
    return lists;
}

MergeFieldLists EmailMergeFields(TCountryCodeType CountryCode, bool MayViewWebPasswords)
{
    MergeFieldLists lists;
    FillMergeFieldLists(lists.names, lists.keys, CountryCode, MayViewWebPasswords);
    AddEmailMergeAliases(lists.names, lists.keys);
    lists.displayNames = displayNamesOf(lists.names);
    return lists;
}

MergeFieldLists SignatureMergeFields()
{
    MergeFieldLists lists;
    FillUserMergeFieldLists(lists.names, lists.keys);
    lists.displayNames = displayNamesOf(lists.names);
    return lists;
}

} // namespace DocTempFuncs

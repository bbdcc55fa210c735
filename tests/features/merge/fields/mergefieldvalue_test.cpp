/*
 * Checks the text that one merge key yields for one row. A case describes its row as a map of
 * columns, MergeRecord turns the map into a one-row data set, and GetMergeFieldValue reads it
 * together with the login, the primary agent and the options. The small map builders supply
 * typical columns and are combined through with(). The later tests cover the login and agent keys,
 * the password option, and the difference between a column that is empty and one that is absent.
 */
#include "features/merge/client/mergefieldvalue.h"

#include "data/dataset/dataset.h"
#include "data/dataset/dataseterror.h"
#include "data/dataset/field.h"

#include <gtest/gtest.h>

#include <QVariantMap>

namespace {

using namespace DocTempFuncs;

/// One merge row: every column a text but the birth-date parts, which are numbers; a null QVariant is a NULL.
class MergeRecord
{
public:
    // The order matters: the fields are defined, the data set is created from them, and only then
    // can a row be appended, filled and posted. Nothing here moves off the row afterwards, so it
    // is the one the value is read from.
    explicit MergeRecord(const QVariantMap &columns)
    {
        FieldDefs defs;
        // Defined for every record and left without a value, so that even an empty map gives a
        // data set with a column.
        defs.add(QStringLiteral("PROFILENO"), ftLargeint);
        for (auto it = columns.cbegin(); it != columns.cend(); ++it) {
            // The birth-date parts are compared and formatted as numbers, so they get an integer
            // field, which takes no size. The other columns are texts of up to 200 characters.
            const bool number = it.key().startsWith(QLatin1String("BIRTHMDY"));
            defs.add(it.key(), number ? ftInteger : ftString, number ? 0 : 200);
        }
        m_rows.setFieldDefs(defs);
        m_rows.createDataSet();
        m_rows.append();
        for (auto it = columns.cbegin(); it != columns.cend(); ++it) {
            // A null entry still has its column defined above and merely stays NULL. That is not
            // the same as leaving the entry out, which leaves the row without the column and can
            // raise DataSetError.
            if (!it.value().isNull())
                m_rows.fieldByName(it.key()).setValue(it.value());
        }
        m_rows.post();
    }

    // The reference is valid only while this record lives, so callers keep the record in a
    // variable during the call.
    const DataSet &rows() const { return m_rows; }

private:
    DataSet m_rows;
};

struct ValueCase
{
    const char *what;
    // A column named here exists in the row, even with a null value; one left out does not exist.
    QVariantMap columns;
    const char *key;
    const char *expected;
    // False when a case leaves it out; the four cases that expect the second address to be
    // considered set it.
    bool useSecondAddress = false;
};

TUserLoginInfo loginInfo()
{
    // The parts all differ, from each other and from those of the primary agent, so a key that
    // reads the wrong part gives a wrong text and not a lucky match.
    TUserLoginInfo login;
    login.Name = QStringLiteral("MTRAVIS");
    login.AgentTitle = QStringLiteral("Senior Agent");
    login.AgentName = QStringLiteral("Travis/Mary");
    login.AgentFirstName = QStringLiteral("Mary");
    login.AgentLastName = QStringLiteral("Travis");
    login.AgentCTitle = QStringLiteral("Ms");
    login.AgentPhone = QStringLiteral("555-0100");
    login.AgentEmail = QStringLiteral("mary@agency.test");
    return login;
}

TPrimAgentInfo primaryAgent()
{
    // Six parts against the eight of the login, since there is no title and no separate login name
    // here; together they serve the fourteen user and agent keys.
    TPrimAgentInfo agent;
    agent.Name = QStringLiteral("Ode/Ben");
    agent.FirstName = QStringLiteral("Ben");
    agent.LastName = QStringLiteral("Ode");
    agent.CTitle = QStringLiteral("Mr");
    agent.Phone = QStringLiteral("555-0199");
    agent.Email = QStringLiteral("ben@agency.test");
    return agent;
}

QVariantMap profile(const char *type, const char *name)
{
    // The type decides how the name is read. With "I" a name stored as "Doe/Jane" is merged as
    // "Jane Doe", while with "C" it stays as stored.
    return {{QStringLiteral("PROFILETYPE_LINKCODE"), QString::fromLatin1(type)},
            {QStringLiteral("NAME"), QString::fromLatin1(name)}};
}

QVariantMap with(QVariantMap columns, const QVariantMap &more)
{
    // An entry of the second map replaces one with the same key in the first; addresses() depends
    // on this to overwrite its null columns. The first map is a copy, so the caller's map is
    // unchanged.
    columns.insert(more);
    return columns;
}

// A part of 0 stands for an unknown one. The picture then drops it with its separator: without the
// year "MMMM D, YYYY" gives "July 4", and without the day "DD/MM/YY" gives "07/80". Without the
// month that picture gives nothing at all.
QVariantMap birthDate(int year, int month, int day)
{
    return {{QStringLiteral("BIRTHMDYYEAR"), year}, {QStringLiteral("BIRTHMDYMONTH"), month},
            {QStringLiteral("BIRTHMDYDAY"), day}};
}

QVariantMap addresses(const QVariantMap &second)
{
    // The second address starts with all its columns present but NULL, which counts as having
    // none. A single filled column is enough to switch: with only SECOND_CITY given, PRIMARY_CITY
    // gives the second city and PRIMARY_ADDRLINE1 becomes empty, so the two addresses are never
    // mixed.
    return with({{QStringLiteral("PRIMARY_ADDRLINE1"), QStringLiteral("1 Main St")},
                 {QStringLiteral("PRIMARY_CITY"), QStringLiteral("Springfield")},
                 {QStringLiteral("BILLTO_APPTSUITE"), QStringLiteral("Suite 4")},
                 {QStringLiteral("SHIPTO_ZIP"), QStringLiteral("12345")},
                 {QStringLiteral("SECOND_ADDRLINE1"), QVariant()},
                 {QStringLiteral("SECOND_ADDRLINE2"), QVariant()},
                 {QStringLiteral("SECOND_APPTSUITE"), QVariant()},
                 {QStringLiteral("SECOND_CITY"), QVariant()},
                 {QStringLiteral("SECOND_STATE"), QVariant()},
                 {QStringLiteral("SECOND_ZIP"), QVariant()},
                 {QStringLiteral("SECOND_COUNTRY"), QVariant()}},
                second);
}

// The salutation wins when it isn't blank; otherwise the key builds a text from the other parts.
// The courtesy form needs the last name: a title alone gives an empty text, a last name alone is
// used without a title.
QVariantMap person(const char *salutation, const char *title, const char *first, const char *last)
{
    return {{QStringLiteral("SALUTATION"), QString::fromLatin1(salutation)},
            {QStringLiteral("COURTESYTITLE"), QString::fromLatin1(title)},
            {QStringLiteral("FIRSTNAME"), QString::fromLatin1(first)},
            {QStringLiteral("LASTNAME"), QString::fromLatin1(last)}};
}

// The same four parts for the traveler, in columns of their own. A given salutation is merged as
// stored, "Dear Jo " with its trailing blank, whereas names built from the parts are trimmed; a
// salutation of one blank counts as none.
QVariantMap traveler(const char *salutation, const char *title, const char *first, const char *last)
{
    return {{QStringLiteral("FAMEMPSALUTATION"), QString::fromLatin1(salutation)},
            {QStringLiteral("FAMEMPCTITLE"), QString::fromLatin1(title)},
            {QStringLiteral("FAMEMPFIRSTNAME"), QString::fromLatin1(first)},
            {QStringLiteral("FAMEMPLASTNAME"), QString::fromLatin1(last)}};
}

QVariantMap emails(bool travelerHasOwn)
{
    // COMMNO2 makes the choice: when it is NULL the profile's address is used, although EMAIL2 is
    // filled in both cases. The addresses carry blanks at their ends to show that the merged value
    // is trimmed.
    return {{QStringLiteral("EMAIL1"), QStringLiteral(" office@client.test ")},
            {QStringLiteral("EMAILDESCRIP1"), QStringLiteral("Office")},
            {QStringLiteral("COMMNO2"), travelerHasOwn ? QVariant(QStringLiteral("7")) : QVariant()},
            {QStringLiteral("EMAIL2"), QStringLiteral(" jane@home.test")},
            {QStringLiteral("EMAILDESCRIP2"), QStringLiteral("Home")}};
}

// A Sunday, the day at the edge of the week where a wrong weekday offset would show, with a
// one-digit hour and a minute that needs its zero.
const QDateTime SundayMorning(QDate(2024, 3, 10), QTime(9, 5));

TEST(MergeFieldValue, EveryRuleGivesTheValueOfItsKey)
{
    // Shared by the cases where the leisure type matters. Such a profile has a personal name but
    // no company name, and no traveler department.
    const QVariantMap leisure = profile("I", "Doe/Jane");
    const ValueCase cases[] = {
        {"date picture", {}, "CURRENTDATETAGCurrent Date:DD/MM/YYYY", "10/03/2024"},
        {"time picture", {}, "CURRENTTIMETAGCurrent Time:H:MM AM/PM", "9:05 AM"},
        {"weekday on a Sunday", {}, "CURRENTDOWTAGCurrent Day Of Week", "Sunday"},
        {"user login", {}, "User Login Name", "MTRAVIS"},
        {"user login title", {}, "User Login Title", "Senior Agent"},
        {"user login agent last name", {}, "User Login Agent Last Name", "Travis"},
        {"user login agent e-mail", {}, "User Login Agent E-mail", "mary@agency.test"},
        {"primary agent", {}, "Primary Agent Name", "Ode/Ben"},
        {"primary agent courtesy title", {}, "Primary Agent Courtesy Title", "Mr"},
        {"primary agent e-mail", {}, "Primary Agent E-mail", "ben@agency.test"},
        {"birth date without year", birthDate(0, 7, 4), "Fam/Emp Birth Date:MMMM D, YYYY", "July 4"},
        {"birth date without month", birthDate(1980, 0, 4), "Fam/Emp Birth Date:MMMM D, YYYY", ""},
        {"whole birth date", birthDate(1980, 7, 4), "Fam/Emp Birth Date:DD/MM/YYYY", "04/07/1980"},
        {"birth date without day", birthDate(1980, 7, 0), "Fam/Emp Birth Date:DD/MM/YY", "07/80"},
        {"leisure name", leisure, "NAME", "Jane Doe"},
        {"leisure name without slash", profile("I", " Cher "), "NAME", "Cher"},
        {"corporate name", profile("C", "Doe/Jane"), "NAME", "Doe/Jane"},
        {"company of a leisure profile", leisure, "COMPANYNAME", ""},
        {"company of an agent", profile("A", "Agents Inc"), "COMPANYNAME", ""},
        {"company of a corporation", profile("C", "Acme Ltd"), "COMPANYNAME", "Acme Ltd"},
        {"traveler middle initial", {{QStringLiteral("FAMEMPMIDDLEINIT"), QStringLiteral("Quincy")}},
         "FAMEMPMIDDLEINIT", "Q"},
        {"traveler salutation as stored", traveler("Dear Jo ", "Ms", "Jo", "Lee"), "FAMEMPSALUTATIONFULLNAME",
         "Dear Jo "},
        {"traveler full name", traveler(" ", "Ms", " Jo", "Lee "), "FAMEMPSALUTATIONFULLNAME", "Jo Lee"},
        {"traveler first name", traveler("", "Ms", " Jo ", "Lee"), "FAMEMPSALUTATIONFIRSTNAME", "Jo"},
        {"traveler courtesy name", traveler("", "Ms", "Jo", "Lee"), "FAMEMPSALUTATIONCOURTLASTNAME", "Ms Lee"},
        {"salutation or leisure name", with(leisure, person("", "Ms", "Jane", "Doe")), "Salutation | Name",
         "Jane Doe"},
        {"salutation first", with(leisure, person("Dear Jane", "", "Jane", "Doe")), "PROFSALLASTNAME", "Dear Jane"},
        {"salutation or first name", person("", "", "Jane", "Doe"), "Salutation | First Name", "Jane"},
        {"courtesy salutation given", person(" Dear Sir ", "Mr", "", "Lee"), "Salutation | Courtesy Title Last Name",
         "Dear Sir"},
        {"courtesy salutation Mr Lee", person("", "Mr", "", "Lee"), "Salutation | Courtesy Title Last Name",
         "Mr Lee"},
        {"courtesy salutation without title", person("", "", "", "Lee"), "PROFSALCOUTESYTITLE", "Lee"},
        {"courtesy salutation without last name", person("", "Mr", "", ""), "Salutation | Courtesy Title Last Name",
         ""},
        {"courtesy last name", person("", " Dr ", "", "Who"), "Courtesy Last Name", "Dr Who"},
        {"full name", with(person("", "Mr", "John", "Smith"), {{QStringLiteral("MIDDLEINIT"), QStringLiteral("Quinn")}}),
         "Full Name", "Mr John Q Smith"},
        {"full name without first name",
         with(person("", "Mr", "", "Smith"), {{QStringLiteral("MIDDLEINIT"), QStringLiteral("Quinn")}}), "Full Name",
         "Mr Smith"},
        {"department of a leisure traveler", with(leisure, {{QStringLiteral("FAMEMPDEPARTMENT"), QStringLiteral("IT")}}),
         "FAMEMPDEPARTMENT", ""},
        {"department of an agent",
         with(profile("A", "X"), {{QStringLiteral("FAMEMPDEPARTMENT"), QStringLiteral("IT")}}), "FAMEMPDEPARTMENT",
         ""},
        {"department of a service provider",
         with(profile("S", "X"), {{QStringLiteral("FAMEMPDEPARTMENT"), QStringLiteral("IT")}}), "FAMEMPDEPARTMENT",
         ""},
        {"department of a corporate employee",
         with(profile("C", "X"), {{QStringLiteral("FAMEMPDEPARTMENT"), QStringLiteral("IT")}}), "FAMEMPDEPARTMENT",
         "IT"},
        {"profile name unchanged", leisure, "PROFILENAME", "Doe/Jane"},
        {"profile middle name", {{QStringLiteral("MIDDLEINIT"), QStringLiteral(" Quinn ")}}, "PROFILEMIDDLENAME",
         "Quinn"},
        {"profile middle initial", {{QStringLiteral("MIDDLEINIT"), QStringLiteral("Quinn")}}, "MIDDLEINIT", "Q"},
        {"primary address without a second one", addresses({}), "PRIMARY_CITY", "Springfield", true},
        {"second city in place of the primary city",
         addresses({{QStringLiteral("SECOND_CITY"), QStringLiteral("Shelbyville")}}), "PRIMARY_CITY", "Shelbyville",
         true},
        {"second address switched as a whole",
         addresses({{QStringLiteral("SECOND_CITY"), QStringLiteral("Shelbyville")}}), "PRIMARY_ADDRLINE1", "", true},
        {"bill-to suite from the second address",
         addresses({{QStringLiteral("SECOND_APPTSUITE"), QStringLiteral("Apt 9")}}), "BILLTO_APPTSUITE", "Apt 9", true},
        {"second address unused when not asked for",
         addresses({{QStringLiteral("SECOND_CITY"), QStringLiteral("Shelbyville")}}), "PRIMARY_CITY", "Springfield"},
        {"profile e-mail", emails(false), "EMAIL", "office@client.test"},
        {"traveler's own e-mail", emails(true), "EMAIL", "jane@home.test"},
        {"profile e-mail description", emails(false), "EMAILDESCRIPTION", "Office"},
        {"traveler's e-mail description", emails(true), "EMAILDESCRIPTION", "Home"},
        {"any other column", {{QStringLiteral("INTERFACEID"), QStringLiteral("DOEJ01")}}, "INTERFACEID", "DOEJ01"},
        {"a null column", {{QStringLiteral("VENDORID"), QVariant()}}, "VENDORID", ""},
        {"web password for a session that may not see it", {{QStringLiteral("WEBPASSWORD"), QStringLiteral("s3cret")}},
         "WEBPASSWORD", ""},
    };
    // The moment and the locale are fixed, as the date, time and weekday keys depend on them. The
    // password option is left at its default, which the last case relies on to get an empty value.
    const MergeValueOptions options{.now = SundayMorning, .locale = QLocale(QLocale::English, QLocale::UnitedStates)};
    for (const ValueCase &c : cases) {
        SCOPED_TRACE(c.what);
        const MergeRecord record(c.columns);
        EXPECT_EQ(GetMergeFieldValue(QString::fromLatin1(c.key), loginInfo(), primaryAgent(), c.useSecondAddress,
                                     record.rows(), options),
                  QString::fromLatin1(c.expected));
    }
}

TEST(MergeFieldValue, EachUserAndAgentKeyReadsItsOwnPartOfTheLoginAndTheAgent)
{
    // The row holds nothing but an empty PROFILENO, so the values below can come only from the
    // login and the agent.
    const MergeRecord record({});
    const struct
    {
        const char *key;
        const char *expected;
    } cases[] = {
        {"User Login Name", "MTRAVIS"},
        {"User Login Title", "Senior Agent"},
        {"User Login Agent Name", "Travis/Mary"},
        {"User Login Agent Last Name", "Travis"},
        {"User Login Agent First Name", "Mary"},
        {"User Login Agent Courtesy Title", "Ms"},
        {"User Login Agent Phone", "555-0100"},
        {"User Login Agent E-mail", "mary@agency.test"},
        {"Primary Agent Name", "Ode/Ben"},
        {"Primary Agent Last Name", "Ode"},
        {"Primary Agent First Name", "Ben"},
        {"Primary Agent Courtesy Title", "Mr"},
        {"Primary Agent Phone", "555-0199"},
        {"Primary Agent E-mail", "ben@agency.test"},
    };
    for (const auto &c : cases) {
        // Called without options, since these keys depend on neither the clock nor the locale.
        EXPECT_EQ(GetMergeFieldValue(QString::fromLatin1(c.key), loginInfo(), primaryAgent(), false, record.rows()),
                  QString::fromLatin1(c.expected))
            << c.key;
    }
    // The special keys are compared exactly: another spelling is a column the row lacks.
    EXPECT_THROW(GetMergeFieldValue(QStringLiteral("user login name"), loginInfo(), primaryAgent(), false,
                                    record.rows()),
                 DataSetError);
}

TEST(MergeFieldValue, WebPasswordIsMergedOnlyForASessionThatMaySeeIt)
{
    const MergeRecord record({{QStringLiteral("WEBPASSWORD"), QStringLiteral("s3cret")}});
    MergeValueOptions options;
    // The same key and column gave an empty text in the table above; this option alone makes the
    // difference.
    options.mayViewWebPasswords = true;
    EXPECT_EQ(GetMergeFieldValue(QStringLiteral("WEBPASSWORD"), {}, {}, false, record.rows(), options), "s3cret");
}

TEST(MergeFieldValue, AKeyThatNamesNoColumnRaisesTheRecordsErrorWhileOtherMissingColumnsCountAsEmpty)
{
    // NAME is the only column given, so the calls below meet missing columns on every other path.
    const MergeRecord record({{QStringLiteral("NAME"), QStringLiteral("Doe/Jane")}});
    // A key that combines several columns treats the missing ones as empty and returns an empty
    // text instead of raising an error.
    EXPECT_EQ(GetMergeFieldValue(QStringLiteral("Full Name"), {}, {}, true, record.rows()), "");
    EXPECT_EQ(GetMergeFieldValue(QStringLiteral("COMPANYNAME"), {}, {}, true, record.rows()), "Doe/Jane");
    EXPECT_EQ(GetMergeFieldValue(QStringLiteral("EMAIL"), {}, {}, true, record.rows()), "");
    // The second address is asked for, but its columns are missing and count as empty, so
    // PRIMARY_CITY falls back to its own column. That column is missing as well, and being named
    // by the key itself it raises the error, like the unknown key.
    for (const char *key : {"PRIMARY_CITY", "NOSUCHCOLUMN"}) {
        SCOPED_TRACE(key);
        EXPECT_THROW(GetMergeFieldValue(QString::fromLatin1(key), {}, {}, true, record.rows()), DataSetError);
    }
}

} // namespace

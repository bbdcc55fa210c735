#include "features/merge/client/mergefieldvalue.h"

#include "data/dataset/dataset.h"
#include "data/dataset/field.h"
#include "features/merge/client/mergedatepicture.h"
#include "features/profiles/client/birthdateencodingfuncs.h"
#include "util/stringfuncs.h"

#include <QCoreApplication>
#include <QHash>

#include <functional>

namespace DocTempFuncs {

namespace {

/// A column of the row as text; empty when the row lacks it or it is null.
QString column(const DataSet &record, const char *name)
{
    const Field *field = record.findField(QString::fromLatin1(name));
    return field && !field->isNull() ? field->asString() : QString();
}

QString firstCharacter(const QString &text)
{
    return text.left(1);
}

QString profileType(const DataSet &record)
{
    return column(record, "PROFILETYPE_LINKCODE").trimmed().toUpper();
}

/// NAME of a leisure profile is "Last/First": shown as "First Last".
QString profileName(const DataSet &record)
{
    const QString name = column(record, "NAME");
    if (profileType(record) != u'I')
        return name;
    const qsizetype slash = name.indexOf(u'/');
    if (slash < 0)
        return name.trimmed();
    return (name.mid(slash + 1) + u' ' + name.left(slash)).trimmed();
}

QString salutationOr(const DataSet &record, const char *salutation, const std::function<QString()> &fallBack)
{
    const QString text = column(record, salutation);
    return StringFuncs::IsBlank(text) ? fallBack() : text;
}

QString joinedTrimmed(const QString &first, const QString &second)
{
    return (first + u' ' + second).trimmed();
}

QString weekdayName(const QDate &date)
{
    static const char *const names[] = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};
    return QCoreApplication::translate("DocTempFuncs", names[date.dayOfWeek() % 7]);
}

QString pictureOf(const QString &key)
{
    const qsizetype colon = key.indexOf(u':');
    return colon < 0 ? QString() : key.mid(colon + 1);
}

bool isBirthDateKey(const QString &key)
{
    static const QStringList keys = {
        QStringLiteral("Fam/Emp Birth Date:MMMM D, YYYY"), QStringLiteral("Fam/Emp Birth Date:MMM D"),
        QStringLiteral("Fam/Emp Birth Date:DD MMMM YYYY"), QStringLiteral("Fam/Emp Birth Date:DD/MM/YY"),
        QStringLiteral("Fam/Emp Birth Date:DD/MM/YYYY")};
    return keys.contains(key);
}

QString birthDate(const DataSet &record, const QString &picture)
{
    const auto parts = BirthDateEncodingFuncs::ReadBirthDateParts([&record](const QString &name) {
        const Field *field = record.findField(name);
        return field && !field->isNull() ? field->value() : QVariant();
    });
    return BirthDateEncodingFuncs::FormatBirthDate(parts, picture);
}

/// The second address's column for an address key: PRIMARY_CITY gives SECOND_CITY.
const char *secondAddressColumn(const QString &key)
{
    const QString part = key.mid(key.indexOf(u'_') + 1);
    static const QHash<QString, const char *> columns = {
        {QStringLiteral("ADDRLINE1"), "SECOND_ADDRLINE1"}, {QStringLiteral("ADDRLINE2"), "SECOND_ADDRLINE2"},
        {QStringLiteral("APTSUITE"), "SECOND_APPTSUITE"},  {QStringLiteral("APPTSUITE"), "SECOND_APPTSUITE"},
        {QStringLiteral("CITY"), "SECOND_CITY"},           {QStringLiteral("STATE"), "SECOND_STATE"},
        {QStringLiteral("ZIP"), "SECOND_ZIP"},             {QStringLiteral("COUNTRY"), "SECOND_COUNTRY"},
    };
    return columns.value(part, nullptr);
}

QString loginValue(const QString &key, const TUserLoginInfo &login, bool &found)
{
    const std::pair<const char *, const QString *> fields[] = {
        {"User Login Name", &login.Name},
        {"User Login Title", &login.AgentTitle},
        {"User Login Agent Name", &login.AgentName},
        {"User Login Agent Last Name", &login.AgentLastName},
        {"User Login Agent First Name", &login.AgentFirstName},
        {"User Login Agent Courtesy Title", &login.AgentCTitle},
        {"User Login Agent Phone", &login.AgentPhone},
        {"User Login Agent E-mail", &login.AgentEmail},
    };
    for (const auto &[name, value] : fields) {
        if (key == QLatin1String(name)) {
            found = true;
            return *value;
        }
    }
    return {};
}

QString primaryAgentValue(const QString &key, const TPrimAgentInfo &agent, bool &found)
{
    const std::pair<const char *, const QString *> fields[] = {
        {"Primary Agent Name", &agent.Name},
        {"Primary Agent Last Name", &agent.LastName},
        {"Primary Agent First Name", &agent.FirstName},
        {"Primary Agent Courtesy Title", &agent.CTitle},
        {"Primary Agent Phone", &agent.Phone},
        {"Primary Agent E-mail", &agent.Email},
    };
    for (const auto &[name, value] : fields) {
        if (key == QLatin1String(name)) {
            found = true;
            return *value;
        }
    }
    return {};
}

/// The name forms of the profile and of the traveler (the rules before the addresses).
QString nameValue(const QString &key, const DataSet &r, bool &found)
{
    found = true;
    if (key == u"NAME")
        return profileName(r);
    if (key == u"COMPANYNAME") {
        const QString type = profileType(r);
        return type == u'I' || type == u'A' ? QString() : column(r, "NAME");
    }
    if (key == u"FAMEMPMIDDLEINIT")
        return firstCharacter(column(r, "FAMEMPMIDDLEINIT"));
    if (key == u"FAMEMPSALUTATIONFULLNAME")
        return salutationOr(r, "FAMEMPSALUTATION",
                            [&r] { return joinedTrimmed(column(r, "FAMEMPFIRSTNAME"), column(r, "FAMEMPLASTNAME")); });
    if (key == u"FAMEMPSALUTATIONFIRSTNAME")
        return salutationOr(r, "FAMEMPSALUTATION", [&r] { return column(r, "FAMEMPFIRSTNAME").trimmed(); });
    if (key == u"FAMEMPSALUTATIONCOURTLASTNAME")
        return salutationOr(r, "FAMEMPSALUTATION",
                            [&r] { return joinedTrimmed(column(r, "FAMEMPCTITLE"), column(r, "FAMEMPLASTNAME")); });
    if (key == u"Salutation | Name" || key == u"PROFSALLASTNAME")
        return salutationOr(r, "SALUTATION", [&r] { return profileName(r); });
    if (key == u"Salutation | First Name" || key == u"PROFSALFIRSTNAME")
        return salutationOr(r, "SALUTATION", [&r] { return column(r, "FIRSTNAME"); });
    if (key == u"Salutation | Courtesy Title Last Name" || key == u"PROFSALCOUTESYTITLE") {
        const QString salutation = column(r, "SALUTATION").trimmed();
        if (!salutation.isEmpty())
            return salutation;
        const QString title = column(r, "COURTESYTITLE").trimmed();
        const QString last = column(r, "LASTNAME").trimmed();
        return title.isEmpty() || last.isEmpty() ? last : title + u' ' + last;
    }
    if (key == u"Courtesy Title Last Name" || key == u"Courtesy Last Name")
        return joinedTrimmed(column(r, "COURTESYTITLE").trimmed(), column(r, "LASTNAME"));
    if (key == u"Full Name")
        return StringFuncs::BuildFullName(column(r, "COURTESYTITLE"), column(r, "FIRSTNAME"),
                             firstCharacter(column(r, "MIDDLEINIT").trimmed()), column(r, "LASTNAME"));
    found = false;
    return {};
}

/// The profile's own columns under other keys, and the traveler's department.
QString profileColumnValue(const QString &key, const DataSet &r, bool &found)
{
    found = true;
    if (key == u"FAMEMPDEPARTMENT") {
        const QString type = profileType(r);
        return type == u'C' || type == u'V' || type == u'O' ? column(r, "FAMEMPDEPARTMENT") : QString();
    }
    if (key == u"PROFILENAME")
        return column(r, "NAME");
    if (key == u"PROFILEFIRSTNAME")
        return column(r, "FIRSTNAME");
    if (key == u"PROFILELASTNAME")
        return column(r, "LASTNAME");
    if (key == u"PROFILEMIDDLENAME" || key == u"MIDDLENAME")
        return column(r, "MIDDLEINIT").trimmed();
    if (key == u"PROFILEMI" || key == u"MIDDLEINIT")
        return firstCharacter(column(r, "MIDDLEINIT")).trimmed();
    found = false;
    return {};
}

QString emailChoice(const DataSet &record, const char *traveler, const char *profile)
{
    const Field *travelerComm = record.findField(QStringLiteral("COMMNO2"));
    const bool ownEmail = travelerComm && !travelerComm->isNull();
    return column(record, ownEmail ? traveler : profile).trimmed();
}

} // namespace

QString GetMergeFieldValue(const QString &Key, const TUserLoginInfo &LoginInfo, const TPrimAgentInfo &PrimAgentInfo,
                           bool UseSecondAddress, const DataSet &Record, const MergeValueOptions &Options)
{
    const QDateTime now = Options.now.isNull() ? QDateTime::currentDateTime() : Options.now;
    const QString picture = pictureOf(Key);
    if (Key.contains(u"CURRENTDATETAG"))
        return FormatMergePicture(QDateTime(now.date(), QTime(0, 0)), picture, Options.locale);
    if (Key.contains(u"CURRENTTIMETAG"))
        return FormatMergePicture(now, picture, Options.locale);
    if (Key.contains(u"CURRENTDOWTAG"))
        return weekdayName(now.date());

    bool found = false;
    QString value = loginValue(Key, LoginInfo, found);
    if (!found)
        value = primaryAgentValue(Key, PrimAgentInfo, found);
    if (!found && isBirthDateKey(Key)) {
        value = birthDate(Record, picture);
        found = true;
    }
    if (!found)
        value = nameValue(Key, Record, found);
    if (!found)
        value = profileColumnValue(Key, Record, found);
    if (found)
        return value;

    if (IsAddressMergeKey(Key) && UseSecondAddress && HasSecondAddress(Record))
        return column(Record, secondAddressColumn(Key));
    if (Key == u"EMAIL")
        return GetMergeEmail(Record);
    if (Key == u"EMAILDESCRIPTION")
        return GetMergeEmailDescription(Record);
    // A client secret: merged only for a session that may see it.
    if (Key == u"WEBPASSWORD" && !Options.mayViewWebPasswords)
        return {};
    const Field &field = Record.fieldByName(Key);
    return field.isNull() ? QString() : field.asString();
}

QString GetMergeEmail(const DataSet &Record)
{
    return emailChoice(Record, "EMAIL2", "EMAIL1");
}

QString GetMergeEmailDescription(const DataSet &Record)
{
    return emailChoice(Record, "EMAILDESCRIP2", "EMAILDESCRIP1");
}

bool HasSecondAddress(const DataSet &Record)
{
    for (const char *name : {"SECOND_ADDRLINE1", "SECOND_ADDRLINE2", "SECOND_APPTSUITE", "SECOND_CITY", "SECOND_STATE",
                             "SECOND_ZIP", "SECOND_COUNTRY"}) {
        if (!column(Record, name).isEmpty())
            return true;
    }
    return false;
}

bool IsAddressMergeKey(const QString &Key)
{
    static const QStringList keys = [] {
        QStringList list;
        for (const char *owner : {"PRIMARY_", "BILLTO_", "SHIPTO_"}) {
            const QString prefix = QString::fromLatin1(owner);
            const QString suite = prefix == u"PRIMARY_" ? QStringLiteral("APTSUITE") : QStringLiteral("APPTSUITE");
            for (const QString &part : {QStringLiteral("ADDRLINE1"), QStringLiteral("ADDRLINE2"), suite,
                                        QStringLiteral("CITY"), QStringLiteral("STATE"), QStringLiteral("ZIP"),
                                        QStringLiteral("COUNTRY")})
                list << prefix + part;
        }
        return list;
    }();
    return keys.contains(Key);
}

} // namespace DocTempFuncs

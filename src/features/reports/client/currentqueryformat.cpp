/*
 * Turns one value of a query row into the text a report prints. Text picks a rule set by the kind
 * of query, which then goes by column name; a column without a rule falls back to the data set's
 * display text. Some rules read other columns of the same row, such as an agent's name beside the
 * number, and others call the look-ups handed to the constructor. In the edit histories the logged
 * field name decides how the old and new values read. Nothing is changed in the rows, and the
 * formatter keeps only a reference to them.
 */
#include "features/reports/client/currentqueryformat.h"

#include "data/dataset/dataset.h"
#include "data/dataset/field.h"
#include "features/profiles/client/birthdateencodingfuncs.h"
#include "platform/exception.h"
#include "util/dateroutines.h"
#include "util/displaytexts.h"
#include "util/simpleongettextevents.h"
#include "util/stringfuncs.h"

#include <QCoreApplication>
#include <QDate>
#include <QLocale>
#include <QSet>

#include <algorithm>
#include <cmath>
#include <optional>

namespace {

// Uses the same context as the QT_TRANSLATE_NOOP texts below; with another one their translations
// would not be found.
QString tr(const char *text)
{
    return QCoreApplication::translate("CurrentQueryFormatter", text);
}

// The comparison is exact and respects case, so names must arrive in upper case to match the lists
// used here.
bool isOneOf(const QString &name, std::initializer_list<const char *> names)
{
    for (const char *candidate : names) {
        if (name == QLatin1String(candidate))
            return true;
    }
    return false;
}

std::optional<qint64> wholeNumber(const QVariant &value)
{
    bool ok = false;
    const qint64 number = value.toLongLong(&ok);
    // The null test keeps an empty database value from passing as the number 0.
    return ok && !value.isNull() ? std::optional(number) : std::nullopt;
}

bool isTextField(const Field &field)
{
    return field.dataType() == ftString || field.dataType() == ftWideString;
}

// Hundredths given as a number with a fraction, rounded to the nearest whole hundredth, halves to even.
QString roundedCents(const QVariant &value)
{
    if (value.isNull())
        return {};
    // With the default rounding mode 1250.5 becomes 1250 and 1251.5 becomes 1252 hundredths.
    return StringFuncs::FormatCents(qint64(std::nearbyint(value.toDouble())));
}

// A logged amount of hundredths, its fraction cut off toward zero; read as written, without a double.
QString truncatedCents(const QString &value)
{
    // "-1234.56" splits into "-1234" and "56"; the sign is taken off, 1234 is read and -1234
    // hundredths are formatted. Text that is not such a number, like "1.2.3" or "n/a", comes back
    // as it was logged.
    const QString text = value.trimmed();
    const qsizetype point = text.indexOf(u'.');
    QStringView whole = QStringView(text).left(point < 0 ? text.size() : point);
    const QStringView fraction = point < 0 ? QStringView() : QStringView(text).mid(point + 1);
    const bool digitsOnly = std::all_of(fraction.begin(), fraction.end(), [](QChar c) { return c.isDigit(); });
    const bool negative = whole.startsWith(u'-');
    if (negative || whole.startsWith(u'+'))
        whole = whole.mid(1);
    // Accepts an amount without a whole part: ".5" counts as 0 hundredths, while an empty text or
    // a lone sign is no number.
    bool ok = whole.isEmpty() && !fraction.isEmpty();
    qint64 cents = 0;
    // One sign has already been removed, and toLongLong would accept another; requiring a digit in
    // front keeps "--5" from being read as a number.
    if (!whole.isEmpty() && whole.front().isDigit())
        cents = whole.toLongLong(&ok);
    return ok && digitsOnly ? StringFuncs::FormatCents(negative ? -cents : cents) : value;
}

QString resCardStatusText(const QString &value)
{
    static const char *const texts[] = {QT_TRANSLATE_NOOP("CurrentQueryFormatter", "Active"),
                                        QT_TRANSLATE_NOOP("CurrentQueryFormatter", "Departed"),
                                        QT_TRANSLATE_NOOP("CurrentQueryFormatter", "Cancelled")};
    bool ok = false;
    const int status = value.trimmed().toInt(&ok);
    // The range test guards the array index. "1" reads "Departed", while "7" or a word is printed
    // as logged.
    return ok && status >= 0 && status <= 2 ? tr(texts[status]) : value;
}

// Gives nullopt for text that is no whole number, which the callers print as empty.
std::optional<int> storedNumber(const QString &value)
{
    bool ok = false;
    const int number = value.trimmed().toInt(&ok);
    return ok ? std::optional(number) : std::nullopt;
}

// The inventory columns that hold whole hundredths. A price column missing from this set would
// print its plain display text.
const QSet<QString> &inventoryPriceColumns()
{
    static const QSet<QString> columns{
        QStringLiteral("UNITBASE"),       QStringLiteral("UNITTAX"),        QStringLiteral("UNITCOMM"),
        QStringLiteral("PERPERSONBASE"),  QStringLiteral("PERPERSONTAX"),   QStringLiteral("PERPERSONCOMM"),
        QStringLiteral("SINGLESUPPBASE"), QStringLiteral("SINGLESUPPTAX"),  QStringLiteral("SINGLESUPPCOMM"),
        QStringLiteral("ADULTSUPPBASE"),  QStringLiteral("ADULTSUPPTAX"),   QStringLiteral("ADULTSUPPCOMM"),
        QStringLiteral("CHILDSUPPBASE"),  QStringLiteral("CHILDSUPPTAX"),   QStringLiteral("CHILDSUPPCOMM")};
    return columns;
}

} // namespace

CurrentQueryKind CurrentQueryKindOf(TManager manager, const QString &title)
{
    // The history titles are tested before the manager, so they decide the kind whatever manager
    // is passed. They are compared with the fixed English text, so a translated title would not
    // match.
    if (title == QLatin1String("Res Card Edit History Report"))
        return CurrentQueryKind::ResCardHistory;
    if (title == QLatin1String("Reservation Edit History Report"))
        return CurrentQueryKind::ReservationHistory;
    switch (manager) {
    case TManager::mProfile:
        return CurrentQueryKind::Profile;
    case TManager::mActivity:
        return CurrentQueryKind::Activity;
    case TManager::mResCard:
        return CurrentQueryKind::ResCard;
    case TManager::mInventory:
        return CurrentQueryKind::Inventory;
    default:
        throw Exception(QStringLiteral("Manager unknown"));
    }
}

// `rows` is held by reference and must outlive the formatter; the look-ups are moved in.
CurrentQueryFormatter::CurrentQueryFormatter(CurrentQueryKind kind, const DataSet &rows, CurrentQueryLookups lookups)
    : m_kind(kind), m_rows(rows), m_lookups(std::move(lookups))
{
}

QString CurrentQueryFormatter::Text(int row, const Field &field) const
{
    switch (m_kind) {
    case CurrentQueryKind::Profile:
        return profileText(row, field);
    case CurrentQueryKind::Activity:
        return activityText(row, field);
    case CurrentQueryKind::ResCard:
        return resCardText(row, field);
    case CurrentQueryKind::Inventory:
        return inventoryText(row, field);
    case CurrentQueryKind::ResCardHistory:
    case CurrentQueryKind::ReservationHistory:
        return changeLogText(row, field);
    }
    // Reached only by a value outside the enumeration, as each kind returns from the switch.
    return displayText(row, field);
}

QString CurrentQueryFormatter::rowText(int row, const QString &columnName) const
{
    // A query need not select the column: a missing one reads as empty text.
    const Field *column = m_rows.findField(columnName);
    return column ? m_rows.valueAt(row, *column).toString() : QString();
}

QString CurrentQueryFormatter::displayText(int row, const Field &field) const
{
    return m_rows.displayTextAt(row, field);
}

QString CurrentQueryFormatter::profileText(int row, const Field &field) const
{
    using namespace BirthDateEncodingFuncs;
    const QString name = field.fieldName();
    const QVariant value = m_rows.valueAt(row, field);
    if (name == QLatin1String("PROFILETYPE_LINKCODE")) {
        // Passing nullopt lets the callee tell a query without this column from a row where it is
        // empty.
        const Field *serviceProvider = m_rows.findField(QStringLiteral("SERVICEPROVIDERONLY"));
        return TSimpleOnGetTextEvents::ProfTypeGetText(
            value.toString(), serviceProvider ? std::optional(m_rows.valueAt(row, *serviceProvider).toString()) : std::nullopt);
    }
    // The number only tells whether there is an agent; the printed name comes from a second column
    // of the same row.
    if (name == QLatin1String("PRIMARYAGENT_LINKNO"))
        return value.toString().isEmpty() ? QString() : rowText(row, QStringLiteral("PRIMAGT1_NAMEUPPER"));
    if (isOneOf(name, {"SEG_LINKNO1", "SEG_LINKNO2"})) {
        const std::optional<qint64> segment = wholeNumber(value);
        const QString segmentName = segment && m_lookups.segmentName ? m_lookups.segmentName(int(*segment)) : QString();
        // A non-empty name implies that the number was read, so dereferencing it is sound. Segment
        // 3 named "North" prints as "[3]  North", with two spaces.
        return segmentName.isEmpty() ? QString() : u'[' + QString::number(*segment) + QStringLiteral("]  ") + segmentName;
    }
    if (name == QLatin1String("SPECIALDATETYPE_LINKNO")) {
        const std::optional<qint64> type = wholeNumber(value);
        // Zero and negative numbers count as no type and are not looked up.
        return type && *type > 0 && m_lookups.specialDateTypeName ? m_lookups.specialDateTypeName(*type) : QString();
    }
    if (name == QLatin1String("MONTHDAY"))
        return FormatPartialDate(value.toString(), rowText(row, QStringLiteral("YEARMONTHDAY")));
    // The two columns share the same birth date parts but print different things: the month column
    // gives the partial date, the year column the age in years.
    if (isOneOf(name, {"BIRTHMDYMONTH_PASS", "BIRTHMDYYEAR_PASS"})) {
        const BirthDateParts parts = ReadBirthDateParts(
            [&](const QString &column) {
                const Field *part = m_rows.findField(column);
                // A part the query did not select is passed on as an invalid value.
                return part ? m_rows.valueAt(row, *part) : QVariant();
            },
            QStringLiteral("_PASS"));
        const QDate birthDate = BirthDateFrom(parts);
        if (name == QLatin1String("BIRTHMDYMONTH_PASS"))
            return FormatPartialDateOf(BirthMonthDayCode(parts), birthDate);
        // An age needs a complete date; with only a month and day the column stays empty.
        if (!birthDate.isValid())
            return {};
        // Counted to the day of printing, so the same row can show another age later. A negative
        // result prints as empty.
        const int age = YearsBetween(QDate::currentDate(), birthDate);
        return age < 0 ? QString() : QString::number(age);
    }
    return displayText(row, field);
}

QString CurrentQueryFormatter::agentText(int row, const Field &field, const QString &nameColumn) const
{
    const QVariant value = m_rows.valueAt(row, field);
    if (value.isNull() || value.toString().isEmpty())
        return {};
    // A text column already holds what is to be printed; a numeric one holds the agent's number
    // and is replaced by the name from `nameColumn`.
    if (isTextField(field))
        return value.toString();
    return rowText(row, nameColumn);
}

QString CurrentQueryFormatter::activityText(int row, const Field &field) const
{
    const QString name = field.fieldName();
    const QVariant value = m_rows.valueAt(row, field);
    // Without the null test toInt would give 0 and a missing type would be shown as type 0.
    if (name == QLatin1String("ACTTYPE_LINKNO"))
        return value.isNull() ? QString() : Display_Activity::ActivityTypeLetter(value.toInt());
    if (name == QLatin1String("ACTDATETIME")) {
        const Field *isTodo = m_rows.findField(QStringLiteral("ISTODO"));
        return TSimpleOnGetTextEvents::ActionDateTimeGetText(
            value.toDateTime(), isTodo ? std::optional(m_rows.valueAt(row, *isTodo).toString()) : std::nullopt);
    }
    // The offset's text also depends on the activity's own time, so that value goes along, or an
    // invalid one when the column was not selected.
    if (name == QLatin1String("ALARMMINOFFSET")) {
        const Field *actDateTime = m_rows.findField(QStringLiteral("ACTDATETIME"));
        return TSimpleOnGetTextEvents::AlarmMinOffsetGetText(displayText(row, field), value,
                                                             actDateTime ? m_rows.valueAt(row, *actDateTime) : QVariant());
    }
    if (name == QLatin1String("PRIORITY"))
        return value.isNull() ? QString() : Display_Activity::PriorityText(value.toInt());
    if (name == QLatin1String("PRIVATE")) {
        const QString flag = value.toString();
        // Null or any value other than "1" and "0" prints as empty, not as "No".
        return flag == u"1" ? tr("Yes") : flag == u"0" ? tr("No") : QString();
    }
    if (name == QLatin1String("PRIMARYAGENT_LINKNO"))
        return agentText(row, field, QStringLiteral("PRIMAGT1_NAMEUPPER"));
    if (name == QLatin1String("CREATEAGENT_LINKNO"))
        return agentText(row, field, QStringLiteral("CREATEAGT1_NAME"));
    return displayText(row, field);
}

QString CurrentQueryFormatter::resCardText(int row, const Field &field) const
{
    const QString name = field.fieldName();
    const QVariant value = m_rows.valueAt(row, field);
    if (name == QLatin1String("STATUS"))
        return TSimpleOnGetTextEvents::RescardStatusGetText(value);
    if (name == QLatin1String("PRIMARYAGENT_LINKNO"))
        return agentText(row, field, QStringLiteral("PRIMAGT1_NAMEUPPER"));
    if (name == QLatin1String("CREATEAGENT_LINKNO"))
        return agentText(row, field, QStringLiteral("CREATEAGT1_NAME"));
    if (name == QLatin1String("REGION_LINKNO")) {
        const std::optional<qint64> region = wholeNumber(value);
        return region && m_lookups.regionName ? m_lookups.regionName(*region) : QString();
    }
    // Follows the named columns because it takes in all remaining floating-point columns as
    // amounts in hundredths. A new floating-point column that is no amount needs its own rule
    // above this.
    if (field.dataType() == ftFloat)
        return roundedCents(value);
    return displayText(row, field);
}

QString CurrentQueryFormatter::inventoryText(int row, const Field &field) const
{
    const QString name = field.fieldName();
    const QVariant value = m_rows.valueAt(row, field);
    if (inventoryPriceColumns().contains(name)) {
        const std::optional<qint64> cents = wholeNumber(value);
        // A price of 0 is formatted as an amount, while a null one stays empty.
        return cents ? StringFuncs::FormatCents(*cents) : QString();
    }
    if (name == QLatin1String("REGION_LINKNO")) {
        const std::optional<qint64> region = wholeNumber(value);
        return region && m_lookups.regionName ? m_lookups.regionName(*region) : QString();
    }
    return displayText(row, field);
}

QString CurrentQueryFormatter::changeLogText(int row, const Field &field) const
{
    const QString name = field.fieldName();
    if (name == QLatin1String("FIELDNAME"))
        return Display_Rescardreservation::DepositFieldCaption(m_rows.valueAt(row, field).toString());
    if (name != QLatin1String("OLDVALUE") && name != QLatin1String("NEWVALUE"))
        return displayText(row, field);

    const QString value = m_rows.valueAt(row, field).toString();
    // What a logged value means depends on the field name in the same row, put in upper case to
    // match the names below. If that column is absent, the value prints unchanged.
    const QString loggedField = rowText(row, QStringLiteral("FIELDNAME")).toUpper();
    const auto profileName = [&]() {
        bool ok = false;
        const qint64 profileNo = value.trimmed().toLongLong(&ok);
        // Text that is no number, or a number without a look-up to resolve it, is printed as
        // logged.
        return ok && m_lookups.profileName ? m_lookups.profileName(profileNo) : value;
    };

    // The two histories need separate rules, as their field names differ in meaning: STATUS is
    // decoded only for res cards, and reservations use BOOKINGSTATUS.
    if (m_kind == CurrentQueryKind::ResCardHistory) {
        if (loggedField == QLatin1String("AGENT"))
            return profileName();
        if (loggedField == QLatin1String("STATUS"))
            return resCardStatusText(value);
        if (isOneOf(loggedField, {"STARTDATE", "ENDDATE"}))
            return StoredDateText(value);
        return value;
    }
    if (loggedField == QLatin1String("BOOKINGSTATUS")) {
        const std::optional<int> status = storedNumber(value);
        // Unlike the res card status, a booking status that is no number prints as empty and not
        // as logged.
        return status ? Display_Rescardreservation::BookingStatusText(*status) : QString();
    }
    if (loggedField == QLatin1String("VENDOR"))
        return profileName();
    if (isOneOf(loggedField, {"BASE", "TAX", "COMMISSION", "PAY1TAMT"}))
        return value.isEmpty() ? value : truncatedCents(value);
    if (loggedField == QLatin1String("PAY1PAYMETHOD_LINKNO")) {
        const std::optional<int> method = storedNumber(value);
        return method ? Display_Rescardreservation::FormOfPaymentText(*method) : QString();
    }
    if (isOneOf(loggedField, {"RESDATE", "STARTDATE", "ENDDATE", "DEPOSITDUEDATE", "FINALPYMNTDUEDATE"}))
        return StoredDateText(value);
    // Logged fields without a rule print their stored text.
    return value;
}

QString CurrentQueryFormatter::StoredDateText(const QString &stored)
{
    // "5-MAR-2019 14:30:00.000" splits at the space into date and time. A second space makes three
    // parts, and the text is returned untouched, as at each later step that fails.
    const QStringList parts = stored.split(u' ');
    if (stored.isEmpty() || parts.size() > 2)
        return stored;
    const QStringList dateParts = parts.first().split(u'-');
    if (dateParts.size() != 3)
        return stored;
    // The abbreviation must match exactly, including case. Its position gives the month: MAR is at
    // index 2, so 2 + 1 = 3.
    const auto month = std::find(DateRoutines::MonthAbbreviations.begin(), DateRoutines::MonthAbbreviations.end(),
                                 QStringView(dateParts.at(1)));
    bool dayOk = false;
    bool yearOk = false;
    const int day = dateParts.at(0).toInt(&dayOk);
    const int year = dateParts.at(2).toInt(&yearOk);
    if (!dayOk || !yearOk || month == DateRoutines::MonthAbbreviations.end())
        return stored;
    const QDate date(year, int(month - DateRoutines::MonthAbbreviations.begin()) + 1, day);
    // Catches days the month does not have, such as 31-FEB-2019.
    if (!date.isValid())
        return stored;

    QTime time(0, 0);
    if (parts.size() == 2) {
        // Treating the point as a colon gives "14:30:00.000" four pieces: hour, minute, second and
        // millisecond. A time without milliseconds has three and leaves the whole text unchanged.
        const QStringList clock = QString(parts.at(1)).replace(u'.', u':').split(u':');
        if (clock.size() != 4)
            return stored;
        int numbers[4];
        for (int i = 0; i < 4; ++i) {
            bool ok = false;
            numbers[i] = clock.at(i).toInt(&ok);
            if (!ok)
                return stored;
        }
        time = QTime(numbers[0], numbers[1], numbers[2], numbers[3]);
        if (!time.isValid())
            return stored;
    }
    QString text = QLocale().toString(date, StringFuncs::ShortDateFormat());
    // Midnight counts as no time, so a value stored with 00:00:00.000 prints the same as one with
    // the date alone.
    if (time != QTime(0, 0))
        text += u' ' + QLocale().toString(time, QLocale::ShortFormat);
    return text;
}

/*
 * Checks the iCalendar model from the bottom up: single values, parameters, properties, then whole
 * components. Most checks are table cases whose step returns a text; outcome turns a refusal into
 * a text as well, so that success and failure are compared in the same way. The steps build their
 * own objects, and the helpers put properties into a real component because many rules depend on
 * where a property stands. Lines are joined with "|" to show several in one string.
 */
#include "features/activities/client/icalendarcomponents.h"

#include <gtest/gtest.h>

#include <QLocale>

#include <functional>

namespace {

/// What a step of the model gives: its text, or "raises " and the refusal's message.
QString outcome(const std::function<QString()> &step)
{
    // Only the model's own refusals become text. Any other exception passes through and fails the
    // test, so it cannot be mistaken for an expected result.
    try {
        return step();
    } catch (const EVlCalendarExceptionError &error) {
        return QStringLiteral("raises ") + error.message();
    }
}

struct Case
{
    const char *name;
    // Runs inside outcome, so whatever may refuse, the building of objects included, belongs in
    // the step and not beside it.
    std::function<QString()> step;
    QString expected;
};

// Uses EXPECT, so one failing case does not hide those after it; the trace adds the case's name to
// the failure.
void runCases(const std::vector<Case> &cases)
{
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(outcome(c.step), c.expected);
    }
}

// Shows the escaped form of a single TEXT value, without a property name and without folding.
QString text(const QString &value)
{
    auto item = makeICalItem<TVlVDTText>(nullptr);
    item->SetText(value);
    return item->AsiCalString();
}

// The parts are set one by one, and a negative interval needs the sign on each part in use: -1
// hour and -30 minutes give "-PT1H30M", with a single sign in front.
QString duration(qint32 weeks, qint32 days, qint32 hours, qint32 minutes, qint32 seconds)
{
    auto item = makeICalItem<TVlVDTDuration>(nullptr);
    item->SetWeeks(weeks);
    item->SetDays(days);
    item->SetHours(hours);
    item->SetMinutes(minutes);
    item->SetSeconds(seconds);
    return item->AsiCalString();
}

// After trimming, an offset has a sign and four or six digits, so five or seven characters.
// "+01000" has six and fails on its length, whereas "01000" has five and fails on its missing
// sign. Zero must carry a plus.
QString utcOffset(const QString &value)
{
    auto item = makeICalItem<TVlVDTUTCOffSet>(nullptr);
    item->SetAsString(value);
    return item->AsiCalString();
}

// Case and surrounding blanks are ignored on reading, and the word is written in upper case.
QString boolean(const QString &value)
{
    auto item = makeICalItem<TVlVDTBoolean>(nullptr);
    item->SetAsString(value);
    return item->AsiCalString();
}

/// The property lines `component` writes for its property `name` after `fill` has set it.
QString propertyLines(TVlCalendarComponent &component, const QString &name,
                      const std::function<void(TVlComponentProperty &)> &fill)
{
    // Adding may already refuse the name. The property belongs to the component, so rules that
    // depend on the parent are in force when fill runs.
    TVlComponentProperty &property = component.AddComponentProperty(name);
    fill(property);
    QStringList lines;
    property.GetData(lines);
    // An empty string means that no line was written, which is what a property without a value
    // gives.
    return lines.join(u'|');
}

// The caller has to keep the returned pointer while it uses anything inside the calendar. A new
// calendar already contains its VERSION property.
std::unique_ptr<TVlCalendarComponent> calendar()
{
    return TVlCalendarComponentFactory::CreateComponent(nullptr, QStringLiteral("VCALENDAR"));
}

/// A VEVENT inside a new calendar; the calendar owns it.
TVlCalendarComponent &event(TVlCalendarComponent &calendar)
{
    return calendar.AddComponentItem(QStringLiteral("VEVENT"));
}

// Returns what the property holds afterwards, which need not be what was set: VERSION answers
// "2.0" after being given "1.0".
QString setText(TVlComponentProperty &property, const QString &value)
{
    iCalValueAs<TVlVDTText>(property).SetText(value);
    return property.GetValue(0).AsString();
}

// Reads back through AsiCalString because a duration refuses AsString.
QString setDuration(TVlComponentProperty &property, qint32 minutes)
{
    iCalValueAs<TVlVDTDuration>(property).SetMinutes(minutes);
    return property.GetValue(0).AsiCalString();
}

// A refusal while writing passes through to outcome, and the lines collected up to then are lost
// with it.
QString written(const TVlCalendarComponent &component)
{
    QStringList lines;
    component.GetData(lines);
    return lines.join(u'|');
}

} // namespace

TEST(ICalendarValues, WriteTheirRfcFormsAndRefuseBadTextWithTheirMessages)
{
    // The default locale belongs to the whole process, so this setting outlasts the test.
    QLocale::setDefault(QLocale::c());
    // Weeks are written only when they stand alone; otherwise each counts as 7 days, so 1 week and
    // 1 day give P8D, and -1 week and -2 hours give -P7DT2H. An empty middle unit is still
    // written, as in PT1H0M5S, and a zero duration needs at least one unit, hence PT0M. In text,
    // quotes protect nothing and need no escape, and CR LF counts as one break, not two.
    runCases({
        {"text escapes backslash, semicolon and comma", [] { return text(QStringLiteral("a;b,c\\d")); },
         QStringLiteral("a\\;b\\,c\\\\d")},
        {"a colon is no special character of TEXT", [] { return text(QStringLiteral("Re: x")); },
         QStringLiteral("Re: x")},
        {"double quotes and the colons between them stay as they are",
         [] { return text(QStringLiteral("say \"a:b\" now:")); }, QStringLiteral("say \"a:b\" now:")},
        {"CR LF, a lone LF and a lone CR are each one line break",
         [] { return text(QStringLiteral("one\r\ntwo\nthree\rfour")); }, QStringLiteral("one\\ntwo\\nthree\\nfour")},
        {"minus 15 minutes", [] { return duration(0, 0, 0, -15, 0); }, QStringLiteral("-PT15M")},
        {"minus 90 minutes", [] { return duration(0, 0, -1, -30, 0); }, QStringLiteral("-PT1H30M")},
        {"zero", [] { return duration(0, 0, 0, 0, 0); }, QStringLiteral("PT0M")},
        {"a week alone", [] { return duration(1, 0, 0, 0, 0); }, QStringLiteral("P1W")},
        {"weeks beside days are days", [] { return duration(1, 1, 0, 0, 0); }, QStringLiteral("P8D")},
        {"weeks beside hours are days", [] { return duration(-1, 0, -2, 0, 0); }, QStringLiteral("-P7DT2H")},
        {"seconds after hours keep the minutes between", [] { return duration(0, 0, 1, 0, 5); },
         QStringLiteral("PT1H0M5S")},
        {"offset of six characters", [] { return utcOffset(QStringLiteral("+01000")); },
         QStringLiteral("raises Invalid UTC format for UTC-OFFSET.")},
        {"offset without sign", [] { return utcOffset(QStringLiteral("01000")); },
         QStringLiteral("raises Invalid UTC format for UTC-OFFSET.  First character is not in (+/-).")},
        {"minus zero", [] { return utcOffset(QStringLiteral("-0000")); },
         QStringLiteral("raises Invalid UTC format for UTC-OFFSET.  Use + sign instead.")},
        {"plus 24 hours", [] { return utcOffset(QStringLiteral("+2400")); },
         QStringLiteral("raises Invalid UTC format for UTC-OFFSET. Time-hour is greater than 23.")},
        {"minute of 60", [] { return utcOffset(QStringLiteral("+0160")); },
         QStringLiteral("raises Invalid UTC format for UTC-OFFSET. Time-minute is greater than 59.")},
        {"seconds that are no number", [] { return utcOffset(QStringLiteral("+01001x")); },
         QStringLiteral("raises Invalid UTC format for UTC-OFFSET.  Time-second is not an integer.")},
        {"a valid offset with seconds, trimmed", [] { return utcOffset(QStringLiteral(" -053045 ")); },
         QStringLiteral("-053045")},
        {"lower-case true with blanks", [] { return boolean(QStringLiteral("  true ")); }, QStringLiteral("TRUE")},
        {"any other word", [] { return boolean(QStringLiteral("yes")); },
         QStringLiteral("raises Invalid boolean text.  Value must be in (TRUE/FALSE).")},
        {"an integer that is none",
         [] {
             auto item = makeICalItem<TVlVDTInteger>(nullptr);
             // The whole text has to be a number; the leading 12 is not taken on its own.
             item->SetAsString(QStringLiteral("12a"));
             return item->AsiCalString();
         },
         QStringLiteral("raises \"12a\" is not in a integer format for INTEGER")},
        {"a duration has no display form",
         [] { return makeICalItem<TVlVDTDuration>(nullptr)->AsString(); },
         QStringLiteral("raises AsString not supported with TVlVDTDuration")},
        {"a value is written through AsiCalString only",
         [] {
             QStringList lines;
             // Only properties and components write lines. A value has just its text, which the
             // property puts behind its name.
             makeICalItem<TVlVDTText>(nullptr)->GetData(lines);
             return lines.join(u'|');
         },
         QStringLiteral("raises GetData not supported for TVlVDTText. Please use AsiCalString instead.")},
        {"a period with an end and a duration",
         [] {
             auto period = makeICalItem<TVlVDTPeriod>(nullptr);
             period->StartDateTime().SetDate_Time(QDateTime(QDate(2026, 1, 15), QTime(9, 0), Qt::UTC));
             period->EndDateTime().SetDate_Time(QDateTime(QDate(2026, 1, 15), QTime(10, 0), Qt::UTC));
             // An end and a duration would both say where the period stops, so setting the second
             // alongside the first is not accepted.
             period->Duration().SetHours(1);
             return period->AsiCalString();
         },
         QStringLiteral("raises EndDateTime and Duration are mutually exclusive for TVlVDTPeriod")},
        {"a period of a start and a duration",
         [] {
             auto period = makeICalItem<TVlVDTPeriod>(nullptr);
             period->StartDateTime().SetDate_Time(QDateTime(QDate(2026, 1, 15), QTime(9, 0), Qt::UTC));
             // The end was never set and counts as absent, so the duration follows the slash after
             // the start.
             period->Duration().SetHours(1);
             return period->AsiCalString();
         },
         QStringLiteral("20260115T090000Z/PT1H")},
    });
}

TEST(ICalendarValues, DateTimeFromTextIsUtcUntilToldOtherwiseAndGeoWithoutSeparatorIsIgnored)
{
    QLocale::setDefault(QLocale::c());
    auto stamp = makeICalItem<TVlVDTDateTime>(nullptr);
    const QDateTime at(QDate(2026, 3, 8), QTime(22, 15, 30), Qt::UTC);
    // Writes the text with the same default locale that the value uses to read it, so the two
    // agree whatever the machine's settings.
    stamp->SetAsString(QLocale().toString(at, QLocale::LongFormat));
    EXPECT_EQ(stamp->AsiCalString(), QStringLiteral("20260308T221530Z"));
    // Only drops the Z. The clock time is not converted, so 221530 stays as it is.
    stamp->SetIsUTC(false);
    EXPECT_EQ(stamp->AsiCalString(), QStringLiteral("20260308T221530"));
    EXPECT_EQ(outcome([&] {
                  // The lambda works on the same object by reference, which lets the check below
                  // see whether the refused text changed the value.
                  stamp->SetAsString(QStringLiteral("soon"));
                  return stamp->AsiCalString();
              }),
              QStringLiteral("raises \"soon\" is not in a valid date/time format for DATE-TIME"));
    EXPECT_EQ(stamp->AsiCalString(), QStringLiteral("20260308T221530")) << "a refused text keeps the value";

    auto geo = makeICalItem<TVlVDTGeoPosition>(nullptr);
    // Without a semicolon the text is passed over silently and the position stays null. With one,
    // both parts must be numbers, and "north;west" raises; a caller cannot rely on an exception
    // for each bad text.
    geo->SetAsString(QStringLiteral("37.5 -122.25"));
    EXPECT_TRUE(geo->IsNull());
    geo->SetAsString(QStringLiteral("37.5;-122.25"));
    EXPECT_EQ(geo->AsiCalString(), QStringLiteral("37.5;-122.25"));
    EXPECT_EQ(outcome([&] {
                  geo->SetAsString(QStringLiteral("north;west"));
                  return geo->AsiCalString();
              }),
              QStringLiteral("raises \"north;west\" is not in a valid GEO string format."));
}

TEST(ICalendarParams, WriteNameAndValuesQuotedWhereNeededAndKeepTheirOneValueRule)
{
    // The factory trims the name and turns it into upper case. It answers null, not an exception,
    // for a name it does not know, so cases with known names use the pointer directly.
    auto param = [](const char *name) { return TVlCalendarParamFactory::CreateParam(nullptr, QLatin1String(name)); };
    runCases({
        {"a value with a comma and a blank is quoted",
         [&] {
             // GetValue(0) creates the first value when there is none, so no AddParamValue is
             // needed before it.
             auto cn = param("CN");
             cn->GetValue(0).SetAsString(QStringLiteral("Smith, John"));
             return cn->AsiCalString();
         },
         QStringLiteral("CN=\"Smith, John\"")},
        {"a plain value is not", [&] {
             // The name is given in lower case and still comes out as CN.
             auto cn = param("cn");
             cn->GetValue(0).SetAsString(QStringLiteral("Smith"));
             return cn->AsiCalString();
         },
         QStringLiteral("CN=Smith")},
        {"an address is always quoted and has no MAILTO", [&] {
             auto sentBy = param("SENT-BY");
             // Nothing in this address would need quotes as plain text; they come from the kind of
             // value this parameter holds.
             sentBy->GetValue(0).SetAsString(QStringLiteral("amy@agency.example"));
             return sentBy->AsiCalString();
         },
         QStringLiteral("SENT-BY=\"amy@agency.example\"")},
        {"a second value of a one-value parameter", [&] {
             auto cn = param("CN");
             cn->AddParamValue();
             // The limit is enforced by count, even though neither value has been given any text.
             cn->AddParamValue();
             return cn->AsiCalString();
         },
         QStringLiteral("raises CN does not allow more than 1 value.")},
        {"a double quote in a value", [&] {
             auto cn = param("CN");
             // Quotes surround a parameter value and cannot be escaped inside it, so the text is
             // refused and not altered.
             cn->GetValue(0).SetAsString(QStringLiteral("The \"Boss\""));
             return cn->AsiCalString();
         },
         QStringLiteral("raises CN is invalid.  Property parameters cannot contain double-quote characters.")},
        {"an unset first value leaves no leading comma", [&] {
             auto member = param("MEMBER");
             // MEMBER takes several values, parted by commas. One that was never set is skipped
             // together with its comma.
             member->AddParamValue();
             member->AddParamValue().SetAsString(QStringLiteral("team@agency.example"));
             return member->AsiCalString();
         },
         QStringLiteral("MEMBER=\"team@agency.example\"")},
        {"RANGE takes its two words only", [&] {
             auto range = param("RANGE");
             // Names of parameters are accepted in lower case, but this word is not: the value has
             // to be in the exact form.
             range->GetValue(0).SetAsString(QStringLiteral("thisandfuture"));
             return range->AsiCalString();
         },
         QStringLiteral("raises \"thisandfuture\" is not a valid value for RANGE")},
        {"RELATED END", [&] {
             auto related = param("RELATED");
             related->GetValue(0).SetAsString(QStringLiteral("END"));
             return related->AsiCalString();
         },
         QStringLiteral("RELATED=END")},
        {"a lower-case x-name becomes an upper-case X- parameter", [&] { return param(" x-agency-id ")->ItemName(); },
         QStringLiteral("X-AGENCY-ID")},
        {"an unknown name makes no parameter", [&] { return QString::number(param("COLOR") == nullptr); },
         QStringLiteral("1")},
        {"an empty parameter writes nothing", [&] { return param("LANGUAGE")->AsiCalString(); }, QString()},
    });
}

// Reading index 0 can change a parameter, so code that only wants to look should ask valueCount or
// IsNull first, or switch the creation off.
TEST(ICalendarParams, GetValueZeroMakesTheFirstValueOnlyWhileAskedTo)
{
    auto language = TVlCalendarParamFactory::CreateParam(nullptr, QStringLiteral("LANGUAGE"));
    EXPECT_TRUE(language->CreateZeroIndexValueIfNotExists());
    language->GetValue(0);
    EXPECT_EQ(language->valueCount(), 1);
    // A value can exist and still be null, so the count alone does not tell whether the parameter
    // has content.
    EXPECT_TRUE(language->IsNull()) << "a value made on demand is not set";

    auto other = TVlCalendarParamFactory::CreateParam(nullptr, QStringLiteral("LANGUAGE"));
    other->SetCreateZeroIndexValueIfNotExists(false);
    // With the creation switched off, index 0 of an empty list is an ordinary range error and
    // leaves the list empty.
    EXPECT_EQ(outcome([&] { return other->GetValue(0).AsString(); }),
              QStringLiteral("raises List index out of bounds (0)"));
    EXPECT_EQ(other->valueCount(), 0);
}

TEST(ICalendarProperties, FollowTheirTypeParameterAndValueRules)
{
    runCases({
        {"DTSTART as a date carries VALUE=DATE",
         [] {
             // Held in a local because event returns a reference into the calendar, which must
             // outlive the writing of the property.
             auto cal = calendar();
             return propertyLines(event(*cal), QStringLiteral("DTSTART"), [](TVlComponentProperty &p) {
                 // The type comes before the value: a change of type empties the values, and
                 // iCalValueAs asks for the class that fits the current type. DATE is not what
                 // DTSTART starts with, so it must be announced by VALUE=DATE.
                 p.SetDataType(QStringLiteral("date"));
                 iCalValueAs<TVlVDTDate>(p).SetCalDate(QDate(2026, 1, 15));
             });
         },
         QStringLiteral("DTSTART;VALUE=DATE:20260115")},
        {"EXDATE cannot leave DATE-TIME",
         [] {
             auto cal = calendar();
             // A changed type is carried by a VALUE parameter. EXDATE does not take that
             // parameter, so the message names VALUE and not DATE.
             return propertyLines(event(*cal), QStringLiteral("EXDATE"),
                                  [](TVlComponentProperty &p) { p.SetDataType(QStringLiteral("DATE")); });
         },
         QStringLiteral("raises \"VALUE\" is not a valid parameter for EXDATE")},
        {"a type the property does not take",
         [] {
             auto cal = calendar();
             return propertyLines(event(*cal), QStringLiteral("SUMMARY"),
                                  [](TVlComponentProperty &p) { p.SetDataType(QStringLiteral("INTEGER")); });
         },
         QStringLiteral("raises \"INTEGER\" is not a valid data type for SUMMARY")},
        {"a second LANGUAGE on SUMMARY",
         [] {
             auto cal = calendar();
             return propertyLines(event(*cal), QStringLiteral("SUMMARY"), [](TVlComponentProperty &p) {
                 p.AddParam(QStringLiteral("LANGUAGE"));
                 // Names are compared without regard to case, so this is the same parameter again.
                 p.AddParam(QStringLiteral("language"));
             });
         },
         QStringLiteral("raises SUMMARY does not allow more than 1 instance of parameter \"LANGUAGE\".")},
        {"any number of X- parameters",
         [] {
             auto cal = calendar();
             return propertyLines(event(*cal), QStringLiteral("SUMMARY"), [](TVlComponentProperty &p) {
                 p.AddParam(QStringLiteral("X-A")).GetValue(0).SetAsString(QStringLiteral("1"));
                 // X- parameters are free of the one-instance rule; both are written, in the order
                 // they were added.
                 p.AddParam(QStringLiteral("X-A")).GetValue(0).SetAsString(QStringLiteral("2"));
                 setText(p, QStringLiteral("Call"));
             });
         },
         QStringLiteral("SUMMARY;X-A=1;X-A=2:Call")},
        {"no X- parameter on TZNAME",
         [] {
             // A STANDARD component can be made on its own, without a calendar or a time zone
             // around it.
             auto zone = TVlCalendarComponentFactory::CreateComponent(nullptr, QStringLiteral("STANDARD"));
             return propertyLines(*zone, QStringLiteral("TZNAME"),
                                  [](TVlComponentProperty &p) { p.AddParam(QStringLiteral("X-A")); });
         },
         QStringLiteral("raises \"X-A\" is not a valid parameter for TZNAME")},
        {"of two values only the second is set",
         [] {
             auto cal = calendar();
             return propertyLines(event(*cal), QStringLiteral("CATEGORIES"), [](TVlComponentProperty &p) {
                 // The first value stays unset on purpose: it is left out on writing, and no comma
                 // remains before "Cruise".
                 p.AddPropertyValue(QStringLiteral("TEXT"));
                 p.AddPropertyValue(QStringLiteral("TEXT")).SetAsString(QStringLiteral("Cruise"));
             });
         },
         QStringLiteral("CATEGORIES:Cruise")},
        {"a second value of a one-value property",
         [] {
             auto cal = calendar();
             return propertyLines(event(*cal), QStringLiteral("UID"), [](TVlComponentProperty &p) {
                 p.AddPropertyValue(QStringLiteral("TEXT"));
                 // Refused when the second value is added, although the first is still empty.
                 p.AddPropertyValue(QStringLiteral("TEXT"));
             });
         },
         QStringLiteral("raises UID does not allow more than 1 value.")},
        {"VERSION stays 2.0",
         [] {
             auto cal = calendar();
             // The property is there from the start, so it is looked up and not added. Setting
             // another text neither changes it nor raises.
             TVlComponentProperty &version = cal->ComponentPropertyByName(QStringLiteral("VERSION"));
             return setText(version, QStringLiteral("1.0"));
         },
         QStringLiteral("2.0")},
        {"COMPLETED is no status of an event",
         [] {
             auto cal = calendar();
             // The allowed words depend on the component that holds the property, so the same
             // STATUS has different lists in an event and in a to-do.
             return propertyLines(event(*cal), QStringLiteral("STATUS"),
                                  [](TVlComponentProperty &p) { setText(p, QStringLiteral("COMPLETED")); });
         },
         QStringLiteral("raises \"COMPLETED\" is not a valid value for STATUS if parent is VEVENT")},
        {"COMPLETED is one of a to-do",
         [] {
             auto cal = calendar();
             TVlCalendarComponent &todo = cal->AddComponentItem(QStringLiteral("VTODO"));
             return propertyLines(todo, QStringLiteral("STATUS"),
                                  [](TVlComponentProperty &p) { setText(p, QStringLiteral("COMPLETED")); });
         },
         QStringLiteral("STATUS:COMPLETED")},
        {"CONFIRMED is none of a to-do",
         [] {
             auto cal = calendar();
             TVlCalendarComponent &todo = cal->AddComponentItem(QStringLiteral("VTODO"));
             return propertyLines(todo, QStringLiteral("STATUS"),
                                  [](TVlComponentProperty &p) { setText(p, QStringLiteral("CONFIRMED")); });
         },
         QStringLiteral("raises \"CONFIRMED\" is not a valid value for STATUS if parent is VTODO")},
        {"an event's duration is not negative",
         [] {
             auto cal = calendar();
             // The allowed sign depends on the parent too: in an event DURATION must not be
             // negative, in an alarm it must be. The four cases try 15 and -15 minutes on these
             // two sides.
             return propertyLines(event(*cal), QStringLiteral("DURATION"),
                                  [](TVlComponentProperty &p) { setDuration(p, -15); });
         },
         QStringLiteral("raises DURATION cannot contain a negative interval value.")},
        {"an event's duration of 15 minutes",
         [] {
             auto cal = calendar();
             return propertyLines(event(*cal), QStringLiteral("DURATION"),
                                  [](TVlComponentProperty &p) { setDuration(p, 15); });
         },
         QStringLiteral("DURATION:PT15M")},
        {"an alarm's duration is negative",
         [] {
             auto cal = calendar();
             // The alarm sits inside an event, as it does in a written calendar, so DURATION meets
             // the rule for VALARM and not that for VEVENT.
             TVlCalendarComponent &alarm = event(*cal).AddComponentItem(QStringLiteral("VALARM"));
             return propertyLines(alarm, QStringLiteral("DURATION"),
                                  [](TVlComponentProperty &p) { setDuration(p, 15); });
         },
         QStringLiteral("raises DURATION must contain a negative interval value.")},
        {"an alarm's duration of minus 15 minutes",
         [] {
             auto cal = calendar();
             TVlCalendarComponent &alarm = event(*cal).AddComponentItem(QStringLiteral("VALARM"));
             return propertyLines(alarm, QStringLiteral("DURATION"),
                                  [](TVlComponentProperty &p) { setDuration(p, -15); });
         },
         QStringLiteral("DURATION:-PT15M")},
        {"a trigger at a time that is not UTC",
         [] {
             auto cal = calendar();
             TVlCalendarComponent &alarm = event(*cal).AddComponentItem(QStringLiteral("VALARM"));
             return propertyLines(alarm, QStringLiteral("TRIGGER"), [](TVlComponentProperty &p) {
                 // The typed access below needs a DATE-TIME value, and the type has to be changed
                 // for it, because a trigger starts out as a duration.
                 p.SetDataType(QStringLiteral("DATE-TIME"));
                 iCalValueAs<TVlVDTDateTime>(p).SetIsUTC(false);
             });
         },
         QStringLiteral("raises TRIGGER must be UTC.")},
        {"a trigger at a time carries VALUE=DATE-TIME and no RELATED",
         [] {
             auto cal = calendar();
             TVlCalendarComponent &alarm = event(*cal).AddComponentItem(QStringLiteral("VALARM"));
             return propertyLines(alarm, QStringLiteral("TRIGGER"), [](TVlComponentProperty &p) {
                 p.SetDataType(QStringLiteral("DATE-TIME"));
                 // DATE-TIME is the default type of DTSTART but not of TRIGGER, so here the
                 // parameter VALUE=DATE-TIME has to be written.
                 iCalValueAs<TVlVDTDateTime>(p).SetDate_Time(QDateTime(QDate(2026, 1, 15), QTime(9, 0), Qt::UTC));
             });
         },
         QStringLiteral("TRIGGER;VALUE=DATE-TIME:20260115T090000Z")},
        {"the all-day marker in lower case",
         [] {
             auto cal = calendar();
             return propertyLines(event(*cal), QStringLiteral("x-microsoft-cdo-alldayevent"),
                                  [](TVlComponentProperty &p) { setText(p, QStringLiteral("TRUE")); });
         },
         QStringLiteral("X-MICROSOFT-CDO-ALLDAYEVENT:TRUE")},
        {"an unlisted name makes no property",
         [] {
             // Like the parameter factory, this one answers null for a name it does not list; the
             // comparison shows up as "1".
             return QString::number(TVlCalendarPropertyFactory::CreateProperty(nullptr, QStringLiteral("COLOR"))
                                    == nullptr);
         },
         QStringLiteral("1")},
        {"a property never given a value is not written",
         [] {
             auto cal = calendar();
             // The fill does nothing, so the property exists in the event but has no content and
             // gives no line.
             return propertyLines(event(*cal), QStringLiteral("LOCATION"), [](TVlComponentProperty &) {});
         },
         QString()},
    });
}

// Follows one DTSTART through changes of type and back, because the type, the values and the VALUE
// parameter have to move together.
TEST(ICalendarProperties, ATypeChangeEmptiesTheValuesAndTheSameTypeKeepsThem)
{
    auto cal = calendar();
    TVlComponentProperty &start = event(*cal).AddComponentProperty(QStringLiteral("DTSTART"));
    EXPECT_EQ(start.DataType(), QStringLiteral("DATE-TIME"));
    // The default type needs no VALUE parameter, so the list of parameters starts empty.
    EXPECT_EQ(start.paramCount(), 0);
    start.SetDataType(QStringLiteral("DATE"));
    iCalValueAs<TVlVDTDate>(start).SetCalDate(QDate(2026, 1, 15));
    // The name is trimmed and compared without case, so this is no change, and the date set before
    // must survive.
    start.SetDataType(QStringLiteral(" date "));
    EXPECT_EQ(start.valueCount(), 1) << "the same type changes nothing";
    // Going back to the default type drops the value and the VALUE parameter with it. Code that
    // changes a type has to set the value again.
    start.SetDataType(QStringLiteral("DATE-TIME"));
    EXPECT_EQ(start.valueCount(), 0);
    EXPECT_EQ(start.FindParam(QStringLiteral("VALUE")), nullptr);
    // FindParam answers null for a missing parameter while ParamByName raises, quoting the name
    // just as the caller wrote it.
    EXPECT_EQ(outcome([&] { return start.ParamByName(QStringLiteral("Value")).AsiCalString(); }),
              QStringLiteral("raises \"Value\" not found for DTSTART."));
}

TEST(ICalendarProperties, LongLinesFoldAt75OctetsWithoutSplittingACharacter)
{
    auto cal = calendar();
    // "SUMMARY:" is 8 octets, each letter after it two: a cut must fall between two letters.
    const QString summary = QString(40, QChar(0x00E9));
    QStringList lines;
    TVlComponentProperty &property = event(*cal).AddComponentProperty(QStringLiteral("SUMMARY"));
    setText(property, summary);
    property.GetData(lines);
    // An ASSERT, because the checks below read both lines by index.
    ASSERT_EQ(lines.size(), 2);
    EXPECT_EQ(lines[0].toUtf8().size(), 74) << "8 octets of the name and 33 letters; a 34th would make 76";
    EXPECT_TRUE(lines[1].startsWith(u' '));
    // Exactly one blank marks the continuation; with it removed, the two lines must give back the
    // whole text.
    EXPECT_EQ(lines[0] + lines[1].mid(1), QStringLiteral("SUMMARY:") + summary);
    for (const QString &line : lines)
        EXPECT_LE(line.toUtf8().size(), 75);
}

// Separates two moments of checking: names and counts are refused when a property is added, while
// missing required parts are noticed only when the component is written.
TEST(ICalendarComponents, CheckTheirRulesWhenPropertiesAreAddedAndWhenWritten)
{
    runCases({
        {"a new calendar has no component yet",
         [] {
             // Declared outside the try block so that the lines written before the refusal can be
             // shown. That is also why the exception is caught here: outcome would report the
             // message alone.
             QStringList lines;
             try {
                 calendar()->GetData(lines);
             } catch (const EVlCalendarExceptionError &error) {
                 return lines.join(u'|') + QStringLiteral(" then ") + error.message();
             }
             return lines.join(u'|');
         },
         QStringLiteral("BEGIN:VCALENDAR then \"VCALENDAR\" must have at least one component.")},
        {"an event without UID",
         [] {
             auto cal = calendar();
             TVlCalendarComponent &e = event(*cal);
             // Adding DTSTART before any UID is accepted; the missing UID is noticed when the
             // event is written, so properties may be built up in steps.
             iCalValueAs<TVlVDTDateTime>(e.AddComponentProperty(QStringLiteral("DTSTART")))
                 .SetDate_Time(QDateTime(QDate(2026, 1, 15), QTime(9, 0), Qt::UTC));
             return written(e);
         },
         QStringLiteral("raises At least one instance of the property UID must exist for VEVENT")},
        {"an event without DTSTAMP is written",
         [] {
             auto cal = calendar();
             TVlCalendarComponent &e = event(*cal);
             // UID and DTSTART are enough for the model. A DTSTAMP has to be added by whoever
             // builds the event, as nothing here asks for it.
             setText(e.AddComponentProperty(QStringLiteral("UID")), QStringLiteral("u-1"));
             iCalValueAs<TVlVDTDateTime>(e.AddComponentProperty(QStringLiteral("DTSTART")))
                 .SetDate_Time(QDateTime(QDate(2026, 1, 15), QTime(9, 0), Qt::UTC));
             return written(e);
         },
         QStringLiteral("BEGIN:VEVENT|UID:u-1|DTSTART:20260115T090000Z|END:VEVENT")},
        {"a second UID",
         [] {
             auto cal = calendar();
             event(*cal).AddComponentProperty(QStringLiteral("UID"));
             // The first UID has no value yet but already counts, and the lower-case name is taken
             // as the same one.
             cal->GetComponentItem(0).AddComponentProperty(QStringLiteral("uid"));
             // Reached only if nothing was refused; the empty text then differs from the expected
             // message and fails the case.
             return QString();
         },
         QStringLiteral("raises VEVENT does not allow more than 1 instance of parameter \"UID\".")},
        {"any number of attendees and X- properties",
         [] {
             auto cal = calendar();
             TVlCalendarComponent &e = event(*cal);
             // Three rounds of two properties give 6. Neither ATTENDEE nor an X- name is held to
             // one instance.
             for (int i = 0; i < 3; ++i) {
                 e.AddComponentProperty(QStringLiteral("ATTENDEE"));
                 e.AddComponentProperty(QStringLiteral("X-NOTE"));
             }
             return QString::number(e.propertyCount());
         },
         QStringLiteral("6")},
        {"a property the component does not take",
         [] {
             auto cal = calendar();
             event(*cal).AddComponentProperty(QStringLiteral("TZOFFSETTO"));
             return QString();
         },
         QStringLiteral("raises \"TZOFFSETTO\" is not a valid parameter for VEVENT")},
        {"DURATION replaces DTEND and DTEND replaces DURATION",
         [] {
             auto cal = calendar();
             TVlCalendarComponent &e = event(*cal);
             e.AddComponentProperty(QStringLiteral("DTEND"));
             e.AddComponentProperty(QStringLiteral("DURATION"));
             // Taken before DTEND returns, since the next call changes what is found.
             const QString first = QString::number(e.FindComponentProperty(QStringLiteral("DTEND")) == nullptr);
             e.AddComponentProperty(QStringLiteral("DTEND"));
             // The expected "111" reads: DTEND was gone after DURATION came, DURATION is gone
             // after DTEND came, and one property is left. The older of the two is removed without
             // an exception.
             return first + QString::number(e.FindComponentProperty(QStringLiteral("DURATION")) == nullptr)
                    + QString::number(e.propertyCount());
         },
         QStringLiteral("111")},
        {"an alarm's DESCRIPTION before its ACTION",
         [] {
             auto cal = calendar();
             // Until ACTION has a value the alarm cannot know whether DESCRIPTION belongs to it,
             // so ACTION has to be added and set first.
             event(*cal).AddComponentItem(QStringLiteral("VALARM")).AddComponentProperty(QStringLiteral("DESCRIPTION"));
             return QString();
         },
         QStringLiteral("raises \"DESCRIPTION\" is not a valid parameter for VALARM")},
        {"a display alarm without DESCRIPTION",
         [] {
             auto cal = calendar();
             TVlCalendarComponent &alarm = event(*cal).AddComponentItem(QStringLiteral("VALARM"));
             // With DISPLAY set, the alarm accepts a DESCRIPTION and also requires one, but the
             // lack of it is noticed only on writing.
             setText(alarm.AddComponentProperty(QStringLiteral("ACTION")), QStringLiteral("DISPLAY"));
             setDuration(alarm.AddComponentProperty(QStringLiteral("TRIGGER")), -15);
             return written(alarm);
         },
         QStringLiteral("raises At least one instance of the property DESCRIPTION must exist for VALARM")},
        {"an alarm that repeats without DURATION",
         [] {
             auto cal = calendar();
             TVlCalendarComponent &alarm = event(*cal).AddComponentItem(QStringLiteral("VALARM"));
             setText(alarm.AddComponentProperty(QStringLiteral("ACTION")), QStringLiteral("AUDIO"));
             setDuration(alarm.AddComponentProperty(QStringLiteral("TRIGGER")), -15);
             // REPEAT may be added alone. The rule that it needs DURATION, the pause between
             // repetitions, is checked when the alarm is written.
             iCalValueAs<TVlVDTInteger>(alarm.AddComponentProperty(QStringLiteral("REPEAT"))).SetValue(2);
             return written(alarm);
         },
         QStringLiteral("raises DURATION must exist because REPEAT exists for VALARM")},
        {"a time zone of a TZID only",
         [] {
             auto cal = calendar();
             TVlCalendarComponent &zone = cal->AddComponentItem(QStringLiteral("VTIMEZONE"));
             // A TZID names the zone but says nothing about its offsets, so at least one STANDARD
             // or DAYLIGHT part has to stand beside it.
             setText(zone.AddComponentProperty(QStringLiteral("TZID")), QStringLiteral("Europe/Paris"));
             return written(zone);
         },
         QStringLiteral("raises At least one instance of STANDARD or DAYLIGHT must exist within VTIMEZONE")},
        {"an event whose properties are all unset is left out",
         [] {
             auto cal = calendar();
             setText(cal->AddComponentProperty(QStringLiteral("PRODID")), QStringLiteral("-//x//y//EN"));
             // This UID is never given a value. The event counts as empty and is skipped on
             // writing, where an event with content but no UID would be refused.
             event(*cal).AddComponentProperty(QStringLiteral("UID"));
             TVlCalendarComponent &second = event(*cal);
             setText(second.AddComponentProperty(QStringLiteral("UID")), QStringLiteral("u-2"));
             iCalValueAs<TVlVDTDateTime>(second.AddComponentProperty(QStringLiteral("DTSTART")))
                 .SetDate_Time(QDateTime(QDate(2026, 1, 15), QTime(9, 0), Qt::UTC));
             return written(*cal);
         },
         QStringLiteral("BEGIN:VCALENDAR|VERSION:2.0|PRODID:-//x//y//EN|BEGIN:VEVENT|UID:u-2|"
                        "DTSTART:20260115T090000Z|END:VEVENT|END:VCALENDAR")},
        {"a name that is not asked for",
         [] {
             auto cal = calendar();
             // Raises where a lookup could have answered null, because it returns a reference. The
             // message keeps the lower case of the request.
             return cal->ComponentItemByName(QStringLiteral("vtodo")).ItemName();
         },
         QStringLiteral("raises \"vtodo\" not found for VCALENDAR")},
    });
}

// Shows that setting ACTION has a side effect on the alarm around it: properties that the new
// action does not take are removed.
TEST(ICalendarComponents, AnAlarmsActionDecidesWhichPropertiesItKeeps)
{
    auto cal = calendar();
    TVlCalendarComponent &alarm = event(*cal).AddComponentItem(QStringLiteral("VALARM"));
    // The reference is used again after four more properties have been added, so the component has
    // to keep its properties at fixed addresses.
    TVlComponentProperty &action = alarm.AddComponentProperty(QStringLiteral("ACTION"));
    // EMAIL comes first because SUMMARY and ATTENDEE are accepted only under an action that takes
    // them; DISPLAY does not.
    setText(action, QStringLiteral("EMAIL"));
    setText(alarm.AddComponentProperty(QStringLiteral("SUMMARY")), QStringLiteral("Call"));
    setText(alarm.AddComponentProperty(QStringLiteral("DESCRIPTION")), QStringLiteral("Call the client"));
    iCalValueAs<TVlVDTCalAddress>(alarm.AddComponentProperty(QStringLiteral("ATTENDEE")))
        .SetEmailAddress(QStringLiteral("amy@agency.example"));
    setText(alarm.AddComponentProperty(QStringLiteral("X-KEEP")), QStringLiteral("yes"));
    ASSERT_EQ(alarm.propertyCount(), 5);

    // Removes SUMMARY and ATTENDEE, so 3 of the 5 properties remain. A reference to a removed
    // property must not be used after such a change.
    setText(action, QStringLiteral("DISPLAY"));

    QStringList names;
    for (int i = 0; i < alarm.propertyCount(); ++i)
        names << alarm.GetComponentPropertyItem(i).ItemName();
    // The survivors keep their order. DESCRIPTION stays with its place because DISPLAY takes it
    // too, and X- properties are left alone under either action.
    EXPECT_EQ(names, QStringList({"ACTION", "DESCRIPTION", "X-KEEP"}));
    EXPECT_EQ(outcome([&] {
                  // The new action also governs later additions: the name that EMAIL accepted is
                  // now refused.
                  alarm.AddComponentProperty(QStringLiteral("SUMMARY"));
                  return QString();
              }),
              QStringLiteral("raises \"SUMMARY\" is not a valid parameter for VALARM"));
}

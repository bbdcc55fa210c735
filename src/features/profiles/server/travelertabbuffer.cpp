/*
 * Turns the traveler and contact criteria of a query dialog into SQL joins and conditions,
 * readable summary lines, data-set rows and a stream. The controls are tagged value objects held
 * in m_values, so loading and resetting act on the same objects the SQL builders read. The main
 * filter type steers the SQL: 0 or less is off, 1 wants profiles with a matching traveler, 2 wants
 * profiles without one. BuildFromJoin1 writes plain left joins, and BuildFromJoin3 finds joins by
 * that exact wording, rewrites them and adds an EXISTS or NOT EXISTS test whose sub-select gets
 * its criteria from BuildWhere.
 */
#include "features/profiles/server/travelertabbuffer.h"

#include "features/query/server/addresscriteriasql.h"
#include "features/query/server/fieldopsqlfuncs.h"
#include "features/query/model/tabbufferfuncs.h"
#include "features/query/model/filerstream.h"
#include "features/query/sql/sqlfuncs.h"
#include "features/query/sql/sqlgenerator.h"
#include "util/stringfuncs.h"

namespace {

using namespace TabValues;

// Wraps the static resolver as a plain function so that AddCriteriaLines can hand it to
// DateValueText when it prints the stored text of a date criterion.
QDate resolveTravelerDate(const QString &expression)
{
    return TabValues::Date::Resolve(expression);
}

// One choice of the communication-type box in database terms. The social networks share commType 5
// and differ in socialSubType, so item 7 of the table stands for commType 5 with socialSubType 2.
// The combo's index is the position in the table, so reordering entries changes the meaning of
// saved queries, and the limit of 9 tested in AddCriteriaLines and BuildWhere has to follow the
// table's length.
struct CommType
{
    const char *caption;
    // Compared with COMMTYPE_LINKNO of the joined COMMUNICATION row.
    int commType;
    // Compared with SOCMEDSUBTYPE_LINKNO; with 0, BuildWhere tests the communication type alone.
    int socialSubType; // 0: none
};

// By item of the communication-type box; Phone is 2 and FAX is 1.
constexpr CommType CommTypes[] = {{"", 0, 0},         {"Phone", 2, 0},    {"FAX", 1, 0},
                                  {"E-mail", 3, 0},   {"Web Site", 4, 0}, {"(All Social Media)", 5, 0},
                                  {"Facebook", 5, 1}, {"Twitter", 5, 2},  {"LinkedIn", 5, 3},
                                  {"Google+", 5, 4}};

// Shares its index, cbTravelerGender, with GenderCaptions, so both arrays must keep the same order
// and length: index 3 searches for X and is summarised as Unspecified. Neither array checks its
// index, so the users test for 0 to 4 first.
const char *const GenderValues[] = {"", "M", "F", "X", "U"};
const char *const GenderCaptions[] = {"", "Male", "Female", "Unspecified", "Undisclosed"};

// Keeps the text next to the resolved start of day, because an empty text is what marks a side of
// the range as having no bound.
FieldOpSQLFuncs::DateBound boundOf(const TabValues::Date &date)
{
    return {date.text, date.StartOfDay()};
}

// Blanks around the number are trimmed. Empty text, text such as 12a and numbers beyond 64 bits
// all give 0, which addBirthBound reads as "part not given", so such input leaves the part out of
// the condition and raises no error.
qint64 wholeNumber(const QString &text)
{
    bool ok = false;
    const qint64 value = text.trimmed().toLongLong(&ok);
    return ok ? value : 0;
}

} // namespace

// Tags are the lookup key in ReadControlsFromDataSet, so they must stay unique, and changing one
// cuts the value off from rows already saved under it. The registered names are independent of the
// member names: fbTravelerID goes by DBTRAVELERID. C++ initialises members in the order the class
// declares them, not in the order of this list, so m_values has to be declared before the members
// built from it. A new value also needs a place in streamOrder, or the stream will not carry it.
TTravelerTabBuffer2::TTravelerTabBuffer2(TManagerQueryBuffer *owner)
    : TManagerTabBuffer(owner),
      cbMainFilterType(m_values.add<Index>(QStringLiteral("CBPASSMAINFILTERTYPE"), 42)),
      deTravelerExpireFrom(m_values.add<Date>(QStringLiteral("DETRAVELEREXPIREFROM"), 9)),
      deTravelerExpireTo(m_values.add<Date>(QStringLiteral("DETRAVELEREXPIRETO"), 10)),
      cbTravelerType1(m_values.add<Index>(QStringLiteral("CBTRAVELERTYPE1"), 5)),
      cbTravelerMonth1(m_values.add<Index>(QStringLiteral("CBTRAVELERMONTH1"), 11)),
      cbTravelerMonth2(m_values.add<Index>(QStringLiteral("CBTRAVELERMONTH2"), 14)),
      cbRelationship(m_values.add<OpCombo>(QStringLiteral("CBRELATIONSHIP"), 1)),
      cbTravelerTitle(m_values.add<OpCombo>(QStringLiteral("CBTRAVELERTITLE"), 2)),
      edTravelerFirstName(m_values.add<Text>(QStringLiteral("EDTRAVELERFIRSTNAME"), 3)),
      edTravelerMI(m_values.add<Text>(QStringLiteral("EDTRAVELERMI"), 29)),
      edTravelerLastName(m_values.add<Text>(QStringLiteral("EDTRAVELERLASTNAME"), 4)),
      edTravelerName(m_values.add<Text>(QStringLiteral("EDTRAVELERNAME"), 83)),
      edTravelerSalutation(m_values.add<Text>(QStringLiteral("EDTRAVELERSALUTATION"), 44)),
      edTravelerID(m_values.add<Text>(QStringLiteral("EDTRAVELERID"), 46)),
      edTravelerDescription1(m_values.add<Text>(QStringLiteral("EDTRAVELERDESCRIPTION1"), 7)),
      edTravelerEntry1(m_values.add<Text>(QStringLiteral("EDTRAVELERENTRY1"), 6)),
      chTravelerCommPrimary1(m_values.add<Check>(QStringLiteral("EDTRAVELERCOMMPRIMARY1"), 65)),
      edPassportNo(m_values.add<Text>(QStringLiteral("EDPASSPORTNO"), 8)),
      edTravelerDay1(m_values.add<Text>(QStringLiteral("EDTRAVELERDAY1"), 12)),
      edTravelerYear1(m_values.add<Text>(QStringLiteral("EDTRAVELERYEAR1"), 13)),
      edTravelerDay2(m_values.add<Text>(QStringLiteral("EDTRAVELERDAY2"), 15)),
      edTravelerYear2(m_values.add<Text>(QStringLiteral("EDTRAVELERYEAR2"), 16)),
      fbRelationship(m_values.add<Op>(QStringLiteral("FBRELATIONSHIP"), 17)),
      fbTravelerTitle(m_values.add<Op>(QStringLiteral("FBTRAVELERTITLE"), 18)),
      fbTravelerFirstName(m_values.add<Op>(QStringLiteral("FBTRAVELERFIRSTNAME"), 19)),
      fbTravelerMI(m_values.add<Op>(QStringLiteral("FBTRAVELERMI"), 30)),
      fbTravelerLastName(m_values.add<Op>(QStringLiteral("FBTRAVELERLASTNAME"), 20)),
      fbTravelerName(m_values.add<Op>(QStringLiteral("FBTRAVELERNAME"), 84)),
      fbTravelerSalutation(m_values.add<Op>(QStringLiteral("FBTRAVELERSALUTATION"), 43)),
      fbTravelerID(m_values.add<Op>(QStringLiteral("DBTRAVELERID"), 45)),
      fbTravelerType1(m_values.add<Op>(QStringLiteral("FBTRAVELERTYPE1"), 21)),
      fbTravelerDescription1(m_values.add<Op>(QStringLiteral("FBTRAVELERDESCRIPTION1"), 22)),
      fbTravelerEntry1(m_values.add<Op>(QStringLiteral("FBTRAVELERENTRY1"), 23)),
      fbPassportNo(m_values.add<Op>(QStringLiteral("FBPASSPORTNO"), 24)),
      fbTravelerExpire(m_values.add<Op>(QStringLiteral("FBTRAVELEREXPIRE"), 25)),
      fbPassportCountry(m_values.add<Op>(QStringLiteral("FBPASSPORTCOUNTRY"), 26)),
      edPassportCountry(m_values.add<OpCombo>(QStringLiteral("EDPASSPORTCOUNTRY"), 27)),
      cbPassportPrimary(m_values.add<Index>(QStringLiteral("CBPASSPORTPRIMARY"), 28)),
      fbTravelerGender(m_values.add<Op>(QStringLiteral("FBTRAVELERGENDER"), 31)),
      cbTravelerGender(m_values.add<Index>(QStringLiteral("CBTRAVELERGENDER"), 32)),
      cbPrimaryTraveler(m_values.add<Index>(QStringLiteral("CBPRIMARYTRAVELER"), 64)),
      fbTravelerDept(m_values.add<Op>(QStringLiteral("FBTRAVELERDEPT"), 40)),
      edTravelerDept(m_values.add<Text>(QStringLiteral("EDTRAVELERDEPT"), 41)),
      fbTravelerCitizenship(m_values.add<Op>(QStringLiteral("FBTRAVELERCITIZENSHIP"), 33)),
      cbTravelerCitizenship(m_values.add<OpCombo>(QStringLiteral("CBTRAVELERCITIZENSHIP"), 34)),
      fbDocIssueDate(m_values.add<Op>(QStringLiteral("FBDOCISSUEDATE"), 35)),
      deDocIssueDateFrom(m_values.add<Date>(QStringLiteral("DEDOCISSUEDATEFROM"), 36)),
      deDocIssueDateTo(m_values.add<Date>(QStringLiteral("DEDOCISSUEDATETO"), 37)),
      fbDocIssuingCity(m_values.add<Op>(QStringLiteral("FBDOCISSUINGCITY"), 38)),
      cbDocIssuingCity(m_values.add<OpCombo>(QStringLiteral("CBDOCISSUINGCITY"), 39)),
      fbAddress1(m_values.add<Op>(QStringLiteral("FBTRAVADDRESS1"), 66)),
      fbAddress2(m_values.add<Op>(QStringLiteral("FBTRAVADDRESS2"), 67)),
      fbAptSuite(m_values.add<Op>(QStringLiteral("FBTRAVAPTSUITE"), 68)),
      fbZip(m_values.add<Op>(QStringLiteral("FBTRAVZIP"), 69)),
      fbCity(m_values.add<Op>(QStringLiteral("FBTRAVCITY"), 70)),
      fbState(m_values.add<Op>(QStringLiteral("FBTRAVSTATE"), 71)),
      fbCountry(m_values.add<Op>(QStringLiteral("FBTRAVCOUNTRY"), 72)),
      edAddress1(m_values.add<Text>(QStringLiteral("EDTRAVADDRESS1"), 73)),
      edAddress2(m_values.add<Text>(QStringLiteral("EDTRAVADDRESS2"), 74)),
      edAptSuite(m_values.add<Text>(QStringLiteral("EDTRAVAPTSUITE"), 75)),
      edCountry(m_values.add<Text>(QStringLiteral("EDTRAVCOUNTRY"), 76)),
      edZip(m_values.add<OpCombo>(QStringLiteral("EDTRAVZIP"), 77)),
      edZipTo(m_values.add<OpCombo>(QStringLiteral("EDTRAVZIPTO"), 78)),
      edCity(m_values.add<OpCombo>(QStringLiteral("EDTRAVCITY"), 79)),
      edState(m_values.add<OpCombo>(QStringLiteral("EDTRAVSTATE"), 80)),
      cbAddrMarkPermit(m_values.add<Index>(QStringLiteral("CBTRAVADDRMARKPERMIT"), 81)),
      chAddrInvalid(m_values.add<Check>(QStringLiteral("CHTRAVADDRINVALID"), 82))
{
    // Comes after the initialisers because ResetAll can only reach values that are already
    // registered.
    Reset();
}

// ForceTravelerAddress is not one of the registered values, so ResetAll does not cover it. Without
// the explicit clear, a reused buffer would go on joining ADDRESS for a query that has no address
// criteria.
void TTravelerTabBuffer2::Reset()
{
    TManagerTabBuffer::Reset();
    ForceTravelerAddress = false;
    m_values.ResetAll();
}

// With ignoreMainFilterType set, the answer tells whether any criterion is filled in, whatever the
// main filter says. Because the loop walks the registered values, a newly added criterion is
// covered without a change here.
bool TTravelerTabBuffer2::IsInitialState(bool ignoreMainFilterType) const
{
    if (!ignoreMainFilterType && !cbMainFilterType.IsInitialState())
        return false;
    // The main filter type is recognised by address and skipped, since the test above has already
    // dealt with it or the caller asked to ignore it.
    for (const auto &value : m_values.values())
        if (value.get() != &cbMainFilterType && !value->IsInitialState())
            return false;
    return true;
}

// Only filter type 2 is affected. Its criteria end up inside NOT EXISTS, where a not-equal test
// turns into a double negative: last name not equal to Smith would select profiles that have no
// traveler with a name other than Smith.
bool TTravelerTabBuffer2::GetHasInvalidFieldOp() const
{
    if (cbMainFilterType.value != 2)
        return false;
    for (const Op *op : {&fbRelationship, &fbTravelerTitle, &fbTravelerFirstName, &fbTravelerMI, &fbTravelerLastName,
                         &fbTravelerName, &fbTravelerSalutation, &fbTravelerID, &fbTravelerType1,
                         &fbTravelerDescription1, &fbTravelerEntry1, &fbPassportNo, &fbTravelerExpire,
                         &fbPassportCountry, &fbTravelerGender, &fbTravelerDept, &fbTravelerCitizenship,
                         &fbDocIssueDate, &fbDocIssuingCity})
        if (op->op == foNotEqual)
            return true;
    return false;
}

// Decides whether ADDRESS is joined, both in the main statement and in the sub-select. It has to
// be true whenever BuildWhere writes an address condition, or that condition would name an alias
// absent from the FROM clause. ForceTravelerAddress asks for the join even without criteria.
bool TTravelerTabBuffer2::HasAddressFilter() const
{
    if (ForceTravelerAddress || cbAddrMarkPermit.value >= 1 || chAddrInvalid.checked)
        return true;
    for (const Op *op : {&fbAddress1, &fbAddress2, &fbAptSuite, &fbCity, &fbState, &fbZip, &fbCountry})
        if (op->IsSet())
            return true;
    return false;
}

// Plays the same part for the COMMUNICATION join: any criterion BuildWhere tests on the tc alias
// must be listed here. An operator on the type counts even while the type box is on its blank
// item, for which BuildWhere adds no type test.
bool TTravelerTabBuffer2::HasCommFilter() const
{
    return fbTravelerType1.IsSet() || fbTravelerEntry1.IsSet() || fbTravelerDescription1.IsSet()
        || chTravelerCommPrimary1.checked;
}

// Month item 0 means no month. The day and year are checked as text, not as numbers, so an entry
// such as "abc" counts as set here although addBirthBound then finds no usable part in it.
bool TTravelerTabBuffer2::birthDateSet() const
{
    return cbTravelerMonth1.value > 0 || cbTravelerMonth2.value > 0 || !edTravelerDay1.text.isEmpty()
        || !edTravelerYear1.text.isEmpty() || !edTravelerDay2.text.isEmpty() || !edTravelerYear2.text.isEmpty();
}

// ---- summary

bool TTravelerTabBuffer2::AddFilterTypeLine(SummaryLines &lines, int &index) const
{
    // Set before anything else so that the caller gets -1 when the filter is off and no line is
    // written.
    index = -1;
    QString text;
    if (cbMainFilterType.value == 1)
        text = QStringLiteral("Traveler/Contact Filter Type: Does Have Traveler/Contact Records");
    else if (cbMainFilterType.value == 2)
        text = QStringLiteral("Traveler/Contact Filter Type: Does NOT Have Any Traveler/Contact Records");
    else
        return false;
    // Taken before the append, so it is the position the new line will have: with three lines
    // already present, index becomes 3.
    index = int(lines.count());
    lines.append(text);
    return true;
}

void TTravelerTabBuffer2::AddCriteriaLines(SummaryLines &lines) const
{
    // Lines appear in the fixed order of the calls below, and a criterion without an operator
    // leaves no trace even if its value is filled in. Choices without an operator of their own,
    // such as Primary or Marketing Permission, are tested by their item number instead.
    const QString indent = GetIndent();
    const auto one = [&](const Op &op, const QString &caption, const QString &value) {
        if (op.IsSet())
            lines.append(indent + op.Summarize(caption, value));
    };
    one(fbRelationship, QStringLiteral("Traveler/Contact Relationship/Position with Profile"), cbRelationship.Text());
    one(fbTravelerTitle, QStringLiteral("Traveler/Contact Courtesy Title"), cbTravelerTitle.Text());
    one(fbTravelerFirstName, QStringLiteral("Traveler/Contact First Name"), edTravelerFirstName.text);
    one(fbTravelerMI, QStringLiteral("Traveler/Contact Middle Name"), edTravelerMI.text);
    one(fbTravelerLastName, QStringLiteral("Traveler/Contact Last Name"), edTravelerLastName.text);
    one(fbTravelerName, QStringLiteral("Traveler/Contact Name"), edTravelerName.text);
    one(fbTravelerSalutation, QStringLiteral("Salutation/Nickname"), edTravelerSalutation.text);
    one(fbTravelerID, QStringLiteral("Associate ID"), edTravelerID.text);
    // The range test protects the lookup in GenderCaptions, whose argument is evaluated before the
    // helper gets to check the operator.
    if (fbTravelerGender.IsSet() && cbTravelerGender.value >= 0 && cbTravelerGender.value <= 4)
        one(fbTravelerGender, QStringLiteral("Gender"), QString::fromLatin1(GenderCaptions[cbTravelerGender.value]));
    if (cbPrimaryTraveler.value == 1 || cbPrimaryTraveler.value == 2)
        lines.append(indent
                     + TabBufferFuncs::EqualToSummaryNoQuotes(QStringLiteral("Primary"), cbPrimaryTraveler.value == 1
                                                                                             ? QStringLiteral("Yes")
                                                                                             : QStringLiteral("No")));
    one(fbTravelerDept, QStringLiteral("Department"), edTravelerDept.text);
    one(fbTravelerCitizenship, QStringLiteral("Citizenship"), cbTravelerCitizenship.Text());
    const QString traveler = QStringLiteral("Traveler: ");
    one(fbAddress1, traveler + QStringLiteral("Address Line 1"), edAddress1.text);
    one(fbAddress2, traveler + QStringLiteral("Address Line 2"), edAddress2.text);
    one(fbAptSuite, traveler + QStringLiteral("Apt./Suite"), edAptSuite.text);
    // The two range operators need both ends of the zip range and so cannot use the one-value
    // helper. The range line is written for the US country version only; with another version a
    // range operator produces no zip line.
    if (fbZip.op == foInRange || fbZip.op == foNotInRange) {
        if (DBCountryCode == TCountryCodeType::Ver_US)
            lines.append(indent
                         + fbZip.SummarizeRange(traveler + QStringLiteral("Zip Code"), edZip.Text(), QStringLiteral("to"),
                                                edZipTo.Text()));
    } else {
        one(fbZip, traveler + QStringLiteral("Zip Code"), edZip.Text());
    }
    one(fbCity, traveler + QStringLiteral("City"), edCity.Text());
    one(fbState, traveler + QStringLiteral("State"), edState.Text());
    one(fbCountry, traveler + QStringLiteral("Country"), edCountry.text);
    if (cbAddrMarkPermit.value == 1 || cbAddrMarkPermit.value == 2)
        lines.append(indent
                     + TabBufferFuncs::EqualToSummaryNoQuotes(traveler + QStringLiteral("Marketing Permission"),
                                                              cbAddrMarkPermit.value == 1 ? QStringLiteral("Y")
                                                                                          : QStringLiteral("N")));
    if (chAddrInvalid.checked)
        lines.append(indent + traveler + QStringLiteral("Invalid"));
    // Bounds the index to the ten entries of CommTypes before the caption is read.
    if (fbTravelerType1.IsSet() && cbTravelerType1.value >= 0 && cbTravelerType1.value <= 9)
        one(fbTravelerType1, QStringLiteral("Traveler/Contact Communication Type"),
            QString::fromLatin1(CommTypes[cbTravelerType1.value].caption));
    one(fbTravelerDescription1, QStringLiteral("Traveler/Contact Communication Description"),
        edTravelerDescription1.text);
    one(fbTravelerEntry1, QStringLiteral("Traveler/Contact Communication Entry"), edTravelerEntry1.text);
    if (chTravelerCommPrimary1.checked)
        lines.append(indent + QStringLiteral("Communication Primary"));
    if (cbPassportPrimary.value == 1)
        lines.append(indent + QStringLiteral("Primary Passport Is Primary"));
    else if (cbPassportPrimary.value == 2)
        lines.append(indent + QStringLiteral("Primary Passport Is NOT Primary"));
    one(fbPassportNo, QStringLiteral("Traveler/Contact Passport Number"), edPassportNo.text);
    // One operator governs both ends of the range, so a date pair is either summarised as a whole
    // or left out.
    const auto dateRange = [&](const Op &op, const QString &caption, const Date &from, const Date &to) {
        if (op.IsSet())
            lines.append(indent
                         + op.SummarizeRange(caption, TabBufferFuncs::DateValueText(from.text, resolveTravelerDate),
                                             QStringLiteral("to"),
                                             TabBufferFuncs::DateValueText(to.text, resolveTravelerDate)));
    };
    dateRange(fbTravelerExpire, QStringLiteral("Traveler/Contact Passport Expire Date"), deTravelerExpireFrom,
              deTravelerExpireTo);
    dateRange(fbDocIssueDate, QStringLiteral("Passport Issue Date"), deDocIssueDateFrom, deDocIssueDateTo);
    one(fbDocIssuingCity, QStringLiteral("Passport Issuing City"), cbDocIssuingCity.Text());
    one(fbPassportCountry, QStringLiteral("Passport Issuing Country"), edPassportCountry.Text());
    // Birth dates have no operator. The parts of each side are merged into one text, and a line
    // appears as soon as either side has something to show.
    const QString from = TabBufferFuncs::MonthDayYearText(cbTravelerMonth1.value, edTravelerDay1.text,
                                                          edTravelerYear1.text);
    const QString to = TabBufferFuncs::MonthDayYearText(cbTravelerMonth2.value, edTravelerDay2.text,
                                                        edTravelerYear2.text);
    // An open side must stay empty and not turn into a pair of quotes, so that RangeSummary can
    // still see that it is missing.
    const auto quoted = [](const QString &text) { return text.isEmpty() ? text : u'"' + text + u'"'; };
    if (!from.isEmpty() || !to.isEmpty())
        lines.append(indent + TabBufferFuncs::RangeSummary(QStringLiteral("Birth Date"), quoted(from), quoted(to)));
}

// ---- persistence

void TTravelerTabBuffer2::SaveControlsToDataSet(DataSet &controls, qint64 dialogLinkNo) const
{
    // Every row goes in under the same dialogLinkNo and GroupBase; ReadControlsFromDataSet passes
    // the same GroupBase when it reads the rows back.
    const auto save = [&](const Value &value) { value.SaveRows(controls, dialogLinkNo, GroupBase); };
    // Drops the value of a criterion whose operator is not set, so text left in an unused box is
    // not stored.
    const auto saveIf = [&](const Op &op, const Value &value) {
        if (op.IsSet())
            save(value);
    };
    save(cbMainFilterType);
    // With the filter off, only the filter type itself is stored and the criteria are dropped. The
    // stream version differs here: it writes all values whatever the filter type.
    if (cbMainFilterType.value <= 0)
        return;
    saveIf(fbRelationship, cbRelationship);
    saveIf(fbTravelerTitle, cbTravelerTitle);
    saveIf(fbTravelerFirstName, edTravelerFirstName);
    saveIf(fbTravelerMI, edTravelerMI);
    saveIf(fbTravelerLastName, edTravelerLastName);
    saveIf(fbTravelerName, edTravelerName);
    saveIf(fbTravelerSalutation, edTravelerSalutation);
    saveIf(fbTravelerID, edTravelerID);
    saveIf(fbTravelerType1, cbTravelerType1);
    saveIf(fbTravelerEntry1, edTravelerEntry1);
    saveIf(fbTravelerDescription1, edTravelerDescription1);
    save(chTravelerCommPrimary1);
    saveIf(fbPassportNo, edPassportNo);
    saveIf(fbTravelerExpire, deTravelerExpireFrom);
    saveIf(fbTravelerExpire, deTravelerExpireTo);
    // These six have no operator to depend on, so they are saved unconditionally.
    for (const Value *value : std::initializer_list<const Value *>{&cbTravelerMonth1, &edTravelerDay1,
                                                                   &edTravelerYear1, &cbTravelerMonth2,
                                                                   &edTravelerDay2, &edTravelerYear2})
        save(*value);
    // Operators are stored even when unset, whereas their values above are stored only when the
    // operator is set.
    for (const Op *op : {&fbRelationship, &fbTravelerTitle, &fbTravelerFirstName, &fbTravelerMI, &fbTravelerLastName,
                         &fbTravelerName, &fbTravelerSalutation, &fbTravelerID, &fbTravelerType1,
                         &fbTravelerDescription1, &fbTravelerEntry1, &fbPassportNo, &fbTravelerExpire,
                         &fbPassportCountry})
        save(*op);
    save(edPassportCountry);
    save(cbPassportPrimary);
    save(fbTravelerGender);
    saveIf(fbTravelerGender, cbTravelerGender);
    save(cbPrimaryTraveler);
    save(fbTravelerDept);
    saveIf(fbTravelerDept, edTravelerDept);
    save(fbTravelerCitizenship);
    saveIf(fbTravelerCitizenship, cbTravelerCitizenship);
    save(fbDocIssueDate);
    saveIf(fbDocIssueDate, deDocIssueDateFrom);
    saveIf(fbDocIssueDate, deDocIssueDateTo);
    save(fbDocIssuingCity);
    saveIf(fbDocIssuingCity, cbDocIssuingCity);
    for (const Op *op : {&fbAddress1, &fbAddress2, &fbAptSuite, &fbZip, &fbCity, &fbState, &fbCountry})
        save(*op);
    saveIf(fbAddress1, edAddress1);
    saveIf(fbAddress2, edAddress2);
    saveIf(fbAptSuite, edAptSuite);
    saveIf(fbCity, edCity);
    saveIf(fbState, edState);
    saveIf(fbZip, edZip);
    // The upper end of the zip range means something for the two range operators only, so it needs
    // a narrower test than the lower end, which any set operator saves.
    if (fbZip.op == foInRange || fbZip.op == foNotInRange)
        save(edZipTo);
    saveIf(fbCountry, edCountry);
    save(cbAddrMarkPermit);
    save(chAddrInvalid);
}

void TTravelerTabBuffer2::ReadControlsFromDataSet(DataSet &controls)
{
    // Each row is routed to its value by tag, so the order of the rows does not matter.
    ReadGroupRows(controls, [&](int tag) {
        // Tags of 0 or less are never looked up, and a tag that matches no registered value is
        // passed over, so rows this class does not know do not stop the load.
        if (Value *value = tag > 0 ? m_values.byTag(tag) : nullptr)
            value->ReadRows(controls, GroupBase);
        return false;
    });
    // Rows can hold criteria without a usable main filter type. Since type 0 switches the SQL off,
    // such a query is given type 1, "does have", so that its criteria take effect. This must wait
    // until all rows are read, because it looks at every value.
    if (cbMainFilterType.value <= 0 && !IsInitialState(false))
        cbMainFilterType.value = 1;
}

// The writer and the reader both walk this list, so it defines the stream layout. Inserting,
// removing or moving an entry shifts every later value, and streams written with the former order
// would then be read into the wrong values. It holds each value registered in the constructor
// once, including those whose operator is unset.
std::vector<const Value *> TTravelerTabBuffer2::streamOrder() const
{
    return {&cbMainFilterType,     &cbRelationship,       &cbTravelerTitle,      &edTravelerFirstName,
            &edTravelerMI,         &edTravelerLastName,   &edTravelerName,       &cbTravelerType1,
            &edTravelerEntry1,     &edTravelerDescription1, &chTravelerCommPrimary1, &edPassportNo,
            &deTravelerExpireFrom, &deTravelerExpireTo,   &cbTravelerMonth1,     &edTravelerDay1,
            &edTravelerYear1,      &cbTravelerMonth2,     &edTravelerDay2,       &edTravelerYear2,
            &fbRelationship,       &fbTravelerTitle,      &fbTravelerFirstName,  &fbTravelerMI,
            &fbTravelerLastName,   &fbTravelerName,       &fbTravelerType1,      &fbTravelerDescription1,
            &fbTravelerEntry1,     &fbPassportNo,         &fbTravelerExpire,     &fbPassportCountry,
            &edPassportCountry,    &cbPassportPrimary,    &fbTravelerGender,     &cbTravelerGender,
            &cbPrimaryTraveler,    &fbTravelerDept,       &edTravelerDept,       &fbTravelerCitizenship,
            &cbTravelerCitizenship, &fbDocIssueDate,      &deDocIssueDateFrom,   &deDocIssueDateTo,
            &fbDocIssuingCity,     &cbDocIssuingCity,     &fbTravelerSalutation, &edTravelerSalutation,
            &fbTravelerID,         &edTravelerID,         &fbAddress1,           &fbAddress2,
            &fbAptSuite,           &fbZip,                &fbCity,               &fbState,
            &fbCountry,            &edAddress1,           &edAddress2,           &edAptSuite,
            &edCountry,            &edZip,                &edZipTo,              &edCity,
            &edState,              &cbAddrMarkPermit,     &chAddrInvalid};
}

void TTravelerTabBuffer2::SaveControlsToStream(TFilerWriter &writer) const
{
    for (const Value *value : streamOrder())
        value->Write(writer);
}

void TTravelerTabBuffer2::ReadControlsFromStream(TFilerReader &reader)
{
    // The list has pointers to const because the writer shares it from a const method. Casting
    // that away is legal here, since the objects themselves are not const and this method may
    // change them.
    for (const Value *value : streamOrder())
        const_cast<Value *>(value)->Read(reader);
}

// ---- SQL

void TTravelerTabBuffer2::BuildFromJoin1(TKSPlusSQLGenerator &g, const QString &p, const QString &t,
                                         const QString &tc, const QString &pp, const QString &ta,
                                         bool leftJoinedAlready, bool forceTraveler) const
{
    Q_UNUSED(forceTraveler);
    // A switched-off filter leaves the statement untouched, so no traveler table is joined.
    if (cbMainFilterType.value <= 0)
        return;
    TFromClause &from = g.From();
    // The spelling of these join texts matters down to the blanks. Joins are found by comparing
    // whole strings, and BuildFromJoin3 composes the same wording, so a change here has to be made
    // there too.
    const QString ppOn = pp + QStringLiteral(" ON ") + p + QStringLiteral(".PROFILENO=") + pp + QStringLiteral(".PROFILE_LINKNO");
    const QString tOn = t + QStringLiteral(" ON ") + pp + QStringLiteral(".PASSENGER_LINKNO=") + t + QStringLiteral(".PASSENGERNO");
    // When the caller has joined the tables already, its LEFT OUTER JOIN items are left alone
    // here; BuildFromJoin3 removes them later if it gets the same flag.
    if (!leftJoinedAlready) {
        // Removes each item that equals the outer form and appends the plain form at the end,
        // whether or not anything was removed.
        const auto replace = [&](const QString &outer, const QString &plain) {
            // Runs backwards because deleting item i moves the later items down; a forward loop
            // would skip the one that slides into the gap.
            for (int i = from.Count() - 1; i >= 0; --i)
                if (from.Item(i) == outer)
                    from.Delete(i);
            from.AddItem(plain);
        };
        // PROFILEPASSENGER has to come first, since the ON clause of the PASSENGER join refers to
        // its alias.
        replace(QStringLiteral("LEFT OUTER JOIN PROFILEPASSENGER ") + ppOn, QStringLiteral("LEFT JOIN PROFILEPASSENGER ") + ppOn);
        replace(QStringLiteral("LEFT OUTER JOIN PASSENGER ") + tOn, QStringLiteral("LEFT JOIN PASSENGER ") + tOn);
    }
    // A left join without a match yields NULL for PASSENGERNO, and NULL>0 is not true, so this
    // drops profiles that have no traveler. Type 2 is looking for exactly such profiles and must
    // not get the condition.
    if (cbMainFilterType.value != 2)
        g.Where().AddItem(t + QStringLiteral(".PASSENGERNO+0>0"));
    if (HasCommFilter()) {
        from.AddItem(QStringLiteral("LEFT JOIN COMMUNICATION ") + tc + QStringLiteral(" ON ") + t
                     + QStringLiteral(".PASSENGERNO=") + tc + QStringLiteral(".PASSENGER_LINKNO"));
        // These two tests undo the left join in the same way: travelers without a communication
        // row have NULL in both columns and fall out.
        g.Where().AddItem(tc + QStringLiteral(".COMMNO+0>0"));
        g.Where().AddItem(tc + QStringLiteral(".PASSENGER_LINKNO>0"));
        g.ManagerOverride = moNone;
    }
    // Comes after the PASSENGER join because its ON clause reads ADDRESS_LINKNO from that alias.
    if (HasAddressFilter())
        from.AddItem(QStringLiteral("LEFT JOIN ADDRESS ") + ta + QStringLiteral(" ON ") + t
                     + QStringLiteral(".ADDRESS_LINKNO=") + ta + QStringLiteral(".ADDRESSNO"));
    if (birthDateSet())
        g.ManagerOverride = moNone;
}

// Month, day and year are separate columns, so a date comparison has to be spelled out. From 15
// March 1980 gives (month>=3 AND day>=15 AND year>=1980) OR (month>3 AND year>=1980) OR
// (year>1980). 20 March 1980 passes by the first part, 1 April 1980 by the second, 2 January 1981
// by the third, and 10 March 1980 by none. The upper bound mirrors this with <= and <.
void TTravelerTabBuffer2::addBirthBound(TKSPlusSQLGenerator &g, const QString &t, int m, const QString &dayText,
                                        const QString &yearText, bool from) const
{
    const int d = int(wholeNumber(dayText));
    const int y = int(wholeNumber(yearText));
    // c1 lets the bound itself through, while c2 is the strict form for a higher-ranking part that
    // settles the comparison alone, so that the lower parts no longer matter.
    const QString c1 = from ? QStringLiteral(">=") : QStringLiteral("<=");
    const QString c2 = from ? QStringLiteral(">") : QStringLiteral("<");
    const QString month = t + QStringLiteral(".BIRTHMDYMONTH");
    const QString day = t + QStringLiteral(".BIRTHMDYDAY");
    const QString year = t + QStringLiteral(".BIRTHMDYYEAR");
    const auto cmp = [](const QString &column, const QString &op, int value) {
        return column + op + QString::number(value);
    };
    QString item;
    // The branches run from the most to the least complete date, and the first that fits wins.
    // Year and month without a day compare on those two; a year without a month compares on the
    // year alone, even if a day was entered. Without a year, month and day are compared in any
    // year. A day alone fits no branch and adds nothing.
    if (y >= 1 && m >= 1 && d >= 1)
        item = QStringLiteral("(((") + cmp(month, c1, m) + QStringLiteral(") AND (") + cmp(day, c1, d)
            + QStringLiteral(") AND (") + cmp(year, c1, y) + QStringLiteral(")) OR ((") + cmp(month, c2, m)
            + QStringLiteral(") AND (") + cmp(year, c1, y) + QStringLiteral(")) OR (") + cmp(year, c2, y)
            + QStringLiteral("))");
    else if (y >= 1 && m >= 1 && d == 0)
        item = QStringLiteral("(((") + cmp(month, c1, m) + QStringLiteral(") AND (") + cmp(year, c1, y)
            + QStringLiteral(")) OR (") + cmp(year, c2, y) + QStringLiteral("))");
    else if (y >= 1)
        item = u'(' + cmp(year, c1, y) + u')';
    else if (m >= 1 && d >= 1)
        item = QStringLiteral("(((") + cmp(month, c1, m) + QStringLiteral(") AND (") + cmp(day, c1, d)
            + QStringLiteral(")) OR (") + cmp(month, c2, m) + QStringLiteral("))");
    else if (m >= 1)
        item = u'(' + cmp(month, c1, m) + u')';
    if (!item.isEmpty())
        g.Where().AddItem(item);
}

// The table holds two passports side by side, the second in columns with the suffix 2. Choice 1 or
// 2 tests one of them through the where clause's own builders. Any other choice accepts either
// passport, which needs an OR, so the conditions are then collected as text and added as one item.
void TTravelerTabBuffer2::addPassport(TKSPlusSQLGenerator &g, const QString &t) const
{
    TWhereClause &w = g.Where();
    const int choice = cbPassportPrimary.value;
    if (choice == 1 || choice == 2) {
        // Choice 1 gives PASSPORTNO and choice 2 gives PASSPORTNO2; the other passport columns
        // follow the same pattern.
        const QString n = choice == 2 ? QStringLiteral("2") : QString();
        w.BuildExpStr(fbPassportNo.op, t + QStringLiteral(".PASSPORTNO") + n, edPassportNo.text, fbPassportNo.IsSet(),
                      true, true);
        w.BuildExpStr(fbPassportCountry.op, t + QStringLiteral(".ORIGINCOUNTRY") + n, edPassportCountry.Text(),
                      fbPassportCountry.IsSet(), true, true);
        w.BuildExpStr(fbDocIssuingCity.op, t + QStringLiteral(".ISSUECITY") + n, cbDocIssuingCity.Text(),
                      fbDocIssuingCity.IsSet(), true, true);
        const auto dates = [&](const Op &op, const QString &column, const Date &from, const Date &to) {
            if (op.op == foNotEqual && from.text.isEmpty() && to.text.isEmpty())
                return; // no bound: nothing is outside
            FieldOpSQLFuncs::AddNullableDateRange(w, op.op, boundOf(from), boundOf(to), column);
        };
        dates(fbDocIssueDate, t + QStringLiteral(".ISSUEDATE") + n, deDocIssueDateFrom, deDocIssueDateTo);
        dates(fbTravelerExpire, t + QStringLiteral(".PASSPORTEXPIRE") + n, deTravelerExpireFrom, deTravelerExpireTo);
        return;
    }
    // Either passport: one of the two must satisfy every passport criterion.
    const auto conditions = [&](const QString &n) {
        // Builds the criteria of one passport as a single AND chain. Keeping them together means a
        // number found on the first passport and a city found on the second do not add up to a
        // match.
        QString list;
        // Skips criteria that come back empty, which would otherwise leave two ANDs in a row.
        const auto add = [&](const QString &text) {
            if (!text.isEmpty())
                list += text + QStringLiteral(" AND ");
        };
        if (fbPassportNo.IsSet())
            add(FieldOpSQLFuncs::StrCriterionStr(fbPassportNo.op, t + QStringLiteral(".PASSPORTNO") + n, edPassportNo.text,
                                                 false));
        if (fbPassportCountry.IsSet())
            add(FieldOpSQLFuncs::StrCriterionStr(fbPassportCountry.op, t + QStringLiteral(".ORIGINCOUNTRY") + n,
                                                 edPassportCountry.Text(), true));
        if (fbDocIssuingCity.IsSet())
            add(FieldOpSQLFuncs::StrCriterionStr(fbDocIssuingCity.op, t + QStringLiteral(".ISSUECITY") + n,
                                                 cbDocIssuingCity.Text(), true));
        // Works on text rather than on the where clause, so each operator is written out here. An
        // operator not listed in the switch adds no date condition.
        const auto dates = [&](const Op &op, const QString &column, const Date &from, const Date &to) {
            const QDateTime f = from.StartOfDay();
            const QDateTime e = to.StartOfDay();
            switch (op.op) {
            case foEqual: add(SQLFuncs::DateRangeStr(column, from.text, to.text, f, e)); break;
            case foIsBlank: add(SQLFuncs::IsNullStr(column)); break;
            // NULL fails any comparison, so a very early lower limit means simply that a date is
            // present.
            case foIsNotBlank: add(column + QStringLiteral(">='1-JAN-0001'")); break;
            case foNotEqual:
                // A row counts as different when its date lies outside the range or is missing,
                // hence the added IS NULL. The upper bound is moved to the end of its day: with
                // "to" at 31 December, a value stamped 14:00 that day is still inside the range.
                // The outer brackets keep the OR from breaking up the surrounding AND chain. With
                // no bounds at all, the other branch merely requires a date.
                if (!from.text.isEmpty() || !to.text.isEmpty())
                    add(u'(' + SQLFuncs::NotDateRangeStr(column, from.text, to.text, f,
                                                         to.text.isEmpty() ? e : SQLFuncs::EndOfDay(to.DateValue()))
                        + QStringLiteral(" OR ") + SQLFuncs::IsNullStr(column) + u')');
                else
                    add(SQLFuncs::GreaterThanEqualDateTimeStr(column, QDateTime(QDate(1899, 12, 30), QTime(0, 0))));
                break;
            default: break;
            }
        };
        dates(fbDocIssueDate, t + QStringLiteral(".ISSUEDATE") + n, deDocIssueDateFrom, deDocIssueDateTo);
        dates(fbTravelerExpire, t + QStringLiteral(".PASSPORTEXPIRE") + n, deTravelerExpireFrom, deTravelerExpireTo);
        // Cuts the trailing " AND ", which is five characters long. On an empty list chop does
        // nothing, so the result stays empty when no passport criterion is set.
        list.chop(5);
        return list;
    };
    // Both calls test the same operators and differ only in the column suffix. For a passport
    // number alone the result has the form ((test on PASSPORTNO) OR (test on PASSPORTNO2)).
    const QString a = conditions(QString());
    const QString b = conditions(QStringLiteral("2"));
    if (!a.isEmpty() && !b.isEmpty())
        w.AddItem(QStringLiteral("((") + a + QStringLiteral(") OR (") + b + QStringLiteral("))"));
}

// Adds the criteria as conditions on the aliases passed in and creates no joins, so the caller
// must already have the tables behind t, tc, pp and ta in its FROM clause as far as the criteria
// use them. The result is false, with nothing added, when the filter is off or the caller is
// building exclude SQL; otherwise it is true, even if no criterion was set.
bool TTravelerTabBuffer2::BuildWhere(bool forExcludeSQL, TKSPlusSQLGenerator &g, const QString &p, const QString &t,
                                     const QString &tc, const QString &pp, const QString &ta) const
{
    Q_UNUSED(p);
    if (cbMainFilterType.value <= 0 || forExcludeSQL)
        return false;
    TWhereClause &w = g.Where();
    // Passes the operator's set state along with each criterion, so the calls below need no test
    // of their own.
    const auto text = [&](const Op &op, const QString &column, const QString &value, bool caseSensitive, bool nullable) {
        w.BuildExpStr(op.op, column, value, op.IsSet(), caseSensitive, nullable);
    };
    text(fbRelationship, pp + QStringLiteral(".RELATIONSHIP"), cbRelationship.Text(), true, true);
    text(fbTravelerTitle, t + QStringLiteral(".COURTESYTITLE"), cbTravelerTitle.Text(), true, true);
    // Input for the ...UPPER columns is upper-cased first, so smith and Smith search for the same
    // text. The middle name and the salutation are compared as typed.
    text(fbTravelerFirstName, t + QStringLiteral(".FIRSTNAMEUPPER"), edTravelerFirstName.text.toUpper(), false, false);
    text(fbTravelerMI, t + QStringLiteral(".MIDDLEINIT"), edTravelerMI.text, true, true);
    text(fbTravelerLastName, t + QStringLiteral(".LASTNAMEUPPER"), edTravelerLastName.text.toUpper(), false, false);
    text(fbTravelerName, t + QStringLiteral(".NAMEUPPER"), edTravelerName.text.toUpper(), false, false);
    text(fbTravelerSalutation, t + QStringLiteral(".SALUTATION"), edTravelerSalutation.text, true, false);
    text(fbTravelerID, t + QStringLiteral(".TRAVELERID"), edTravelerID.text.toUpper(), false, false);

    // Copies operators and values into the structure that the shared address code takes, so that
    // the traveler alias ta is the only thing tying the conditions to this tab.
    TabBufferFuncs::AddressCriteria address;
    address.address1Op = fbAddress1.op;
    address.address2Op = fbAddress2.op;
    address.aptSuiteOp = fbAptSuite.op;
    address.cityOp = fbCity.op;
    address.stateOp = fbState.op;
    address.zipOp = fbZip.op;
    address.countryOp = fbCountry.op;
    address.address1 = edAddress1.text;
    address.address2 = edAddress2.text;
    address.aptSuite = edAptSuite.text;
    address.city = edCity.Text();
    address.state = edState.Text();
    address.zip = edZip.Text();
    address.zipTo = edZipTo.Text();
    address.country = edCountry.text;
    address.marketPermit = cbAddrMarkPermit.value;
    address.invalidOnly = chAddrInvalid.checked;
    // Demands a linked address once address criteria are in play. For type 2 the extra condition
    // is left out.
    if (TabBufferFuncs::AddAddressCriteria(g, ta, address, DBCountryCode) && cbMainFilterType.value != 2)
        w.AddItem(t + QStringLiteral(".ADDRESS_LINKNO>0"));

    // An index outside 0 to 4 skips the gender test altogether instead of reading beyond
    // GenderValues.
    if (cbTravelerGender.value >= 0 && cbTravelerGender.value <= 4)
        text(fbTravelerGender, t + QStringLiteral(".GENDER"), QString::fromLatin1(GenderValues[cbTravelerGender.value]),
             false, true);
    // There is no operator for this box, so equality is fixed: item 1 asks for Y, item 2 for N,
    // and any other item adds nothing.
    if (cbPrimaryTraveler.value == 1 || cbPrimaryTraveler.value == 2)
        w.BuildExpStr(foEqual, pp + QStringLiteral(".ISPRIMARY"),
                      cbPrimaryTraveler.value == 1 ? QStringLiteral("Y") : QStringLiteral("N"), true, false, true);
    text(fbTravelerDept, pp + QStringLiteral(".DEPT"), edTravelerDept.text, true, true);
    text(fbTravelerCitizenship, t + QStringLiteral(".CITIZENSHIP"), cbTravelerCitizenship.Text(), true, true);
    addPassport(g, t);

    // Item 0 is the blank entry and stands for no type, so it is excluded here although it is a
    // valid table index.
    if (fbTravelerType1.IsSet() && cbTravelerType1.value >= 1 && cbTravelerType1.value <= 9) {
        const CommType &type = CommTypes[cbTravelerType1.value];
        const QString commType = tc + QStringLiteral(".COMMTYPE_LINKNO");
        const QString subType = tc + QStringLiteral(".SOCMEDSUBTYPE_LINKNO");
        // Negating a network must test the subtype alone. "Not Twitter" becomes a subtype other
        // than 2; also demanding a type other than 5 would throw out Facebook entries, which are
        // not Twitter either.
        if (fbTravelerType1.op == foNotEqual) {
            if (type.socialSubType == 0)
                w.BuildExpInt(foNotEqual, commType, type.commType, true);
            else
                w.FieldNotEqualInt(subType, type.socialSubType, true);
        } else {
            // Here both columns have to agree: equal to Twitter gives type 5 and subtype 2, while
            // "(All Social Media)" has subtype 0 and stops at type 5.
            w.BuildExpInt(fbTravelerType1.op, commType, type.commType, true);
            if (type.socialSubType > 0)
                w.FieldEqualInt(subType, type.socialSubType, true);
        }
    }
    text(fbTravelerEntry1, tc + QStringLiteral(".COMMVALUEUPPER"), edTravelerEntry1.text.toUpper(), false, true);
    text(fbTravelerDescription1, tc + QStringLiteral(".DESCRIPTION"), edTravelerDescription1.text, true, true);
    w.FieldEqualStr(tc + QStringLiteral(".ISPRIMARY"), QStringLiteral("Y"), chTravelerCommPrimary1.checked, false, true);

    // Each side becomes a condition of its own, so a range may be open at either end; a side with
    // no usable part adds nothing.
    if (birthDateSet()) {
        addBirthBound(g, t, cbTravelerMonth1.value, edTravelerDay1.text, edTravelerYear1.text, true);
        addBirthBound(g, t, cbTravelerMonth2.value, edTravelerDay2.text, edTravelerYear2.text, false);
    }
    return true;
}

// Produces the text placed inside EXISTS or NOT EXISTS. With a profile alias the select is tied to
// the outer row through PROFILENO; with an empty p it ranges over PASSENGER by itself.
QString TTravelerTabBuffer2::BuildTravelerSubSelect(const QString &p) const
{
    // A separate generator keeps these clauses out of the outer statement, and the z_ aliases stop
    // the inner tables from hiding the outer ones of the same name.
    TKSPlusSQLGenerator s;
    s.Select().Add(QStringLiteral("z_T.PASSENGERNO"));
    s.From().Add(QStringLiteral("PASSENGER z_T"));
    // The two joins follow the same tests that tell whether BuildWhere may refer to z_TC and
    // z_TADDR, so no condition names a table that is not there.
    if (HasCommFilter())
        s.From().Add(QStringLiteral("LEFT OUTER JOIN COMMUNICATION z_TC ON z_TC.PASSENGER_LINKNO=z_T.PASSENGERNO"));
    if (HasAddressFilter())
        s.From().Add(QStringLiteral("LEFT JOIN ADDRESS z_TADDR ON z_T.ADDRESS_LINKNO=z_TADDR.ADDRESSNO"));
    if (!p.isEmpty()) {
        // Replaces the base table in item 0 and leaves the joins added above in place behind it.
        // The new item still defines z_T, which those joins depend on, so it must remain the first
        // one.
        s.From().SetItem(0, QStringLiteral("PROFILEPASSENGER z_PP LEFT JOIN PASSENGER z_T ON "
                                           "z_T.PASSENGERNO=z_PP.PASSENGER_LINKNO"));
        s.Where().Add(QStringLiteral("z_PP.PROFILE_LINKNO=") + p + QStringLiteral(".PROFILENO"));
    }
    BuildWhere(false, s, p, QStringLiteral("z_T"), QStringLiteral("z_TC"), QStringLiteral("z_PP"),
               QStringLiteral("z_TADDR"));
    // Has to run before SQL() is read. The lines are then flattened into one string so they can be
    // set into a larger condition.
    s.Evaluate();
    return StringFuncs::FlattenStrings(s.SQL()).trimmed();
}

// Finishes the FROM clause and adds the test for the chosen filter type. Types 1 and 2 move the
// criteria into a sub-select and adjust joins already present. With the filter off but
// forceTraveler set, it only makes sure the traveler tables are joined, so that the caller can use
// their columns.
void TTravelerTabBuffer2::BuildFromJoin3(TKSPlusSQLGenerator &g, const QString &p, const QString &t,
                                         const QString &tc, const QString &pp, const QString &ta,
                                         bool leftJoinedAlready, bool forceTraveler) const
{
    Q_UNUSED(tc);
    if (!forceTraveler && cbMainFilterType.value <= 0)
        return;
    TFromClause &from = g.From();
    // j1 and j2 must read exactly like the joins that BuildFromJoin1 writes, because indexOf
    // compares whole items. A different blank or alias makes the lookup return -1, and the join is
    // then left as it was.
    const QString j1 = QStringLiteral("PROFILEPASSENGER ") + pp + QStringLiteral(" ON ") + p
        + QStringLiteral(".PROFILENO=") + pp + QStringLiteral(".PROFILE_LINKNO");
    const QString j2 = QStringLiteral("PASSENGER ") + t + QStringLiteral(" ON ") + pp
        + QStringLiteral(".PASSENGER_LINKNO=") + t + QStringLiteral(".PASSENGERNO");
    // The same join as j1, but written against the alias P literally instead of the alias passed
    // in p.
    const QString j1P = QStringLiteral("PROFILEPASSENGER ") + pp + QStringLiteral(" ON P.PROFILENO=") + pp
        + QStringLiteral(".PROFILE_LINKNO");
    const auto indexOf = [&](const QString &item) {
        for (int i = 0; i < from.Count(); ++i)
            if (from.Item(i) == item)
                return i;
        return -1;
    };
    if (leftJoinedAlready) {
        // Only the outer form is taken out, and at most one item of each. Plain LEFT JOIN items
        // remain for the lookups below.
        for (const QString &item : {QStringLiteral("LEFT OUTER JOIN ") + j1, QStringLiteral("LEFT OUTER JOIN ") + j2})
            if (const int i = indexOf(item); i >= 0)
                from.Delete(i);
    }
    // With no PASSENGER join of its own the statement cannot test T: the sub-select carries the criteria.
    bool travelerJoined = false;
    // Wants profiles for which the sub-select finds no traveler, so the criteria describe who must
    // be absent.
    if (cbMainFilterType.value == 2) {
        g.Where().AddItem(QStringLiteral("NOT EXISTS(") + BuildTravelerSubSelect(p) + u')');
        if (const int i = indexOf(QStringLiteral("LEFT JOIN ") + j1); i >= 0) {
            from.SetItem(i, QStringLiteral("LEFT /*OUTER*/ JOIN /*EXCLUDE*/ ") + j1P);
            // The join stays in the statement, so a profile with three travelers would come back
            // three times; DISTINCT folds the repeats into one.
            g.UseSelectDistinct = true;
        }
        if (const int i = indexOf(QStringLiteral("LEFT JOIN ") + j2); i >= 0) {
            from.SetItem(i, QStringLiteral("LEFT /*OUTER*/ JOIN /*EXCLUDE*/ ") + j2);
            g.UseSelectDistinct = true;
        }
    } else if (cbMainFilterType.value == 1) {
        // One matching traveler is enough for the profile to qualify. Because all criteria sit in
        // a single sub-select, the same traveler has to meet them all.
        g.Where().AddItem(QStringLiteral("EXISTS(") + BuildTravelerSubSelect(p) + u')');
        if (const int i = indexOf(QStringLiteral("LEFT JOIN ") + j1); i >= 0) {
            from.SetItem(i, QStringLiteral("LEFT JOIN ") + j1P);
            g.UseSelectDistinct = true;
        }
    } else {
        // Looks for a join of PROFILEPASSENGER under the same alias, whatever its join type or
        // letter case, since joining it twice under one alias would make the statement invalid.
        // The search starts at 1, leaving out the base table in item 0.
        bool hasPP = false;
        for (int i = 1; i < from.Count(); ++i)
            hasPP = hasPP || from.Item(i).contains(QStringLiteral("JOIN PROFILEPASSENGER ") + pp + QStringLiteral(" ON "),
                                                   Qt::CaseInsensitive);
        if (!hasPP)
            from.AddItem(QStringLiteral("LEFT JOIN ") + j1P);
        // Goes in after the PROFILEPASSENGER join, whose alias its ON clause uses; the address
        // join in turn builds on this one.
        from.AddItem(QStringLiteral("LEFT JOIN ") + j2);
        if (HasAddressFilter())
            from.AddItem(QStringLiteral("LEFT JOIN ADDRESS ") + ta + QStringLiteral(" ON ") + t
                         + QStringLiteral(".ADDRESS_LINKNO=") + ta + QStringLiteral(".ADDRESSNO"));
        travelerJoined = true;
    }
    if (!travelerJoined)
        for (int i = 1; i < from.Count(); ++i)
            travelerJoined = travelerJoined
                || (from.Item(i).contains(QStringLiteral("JOIN PASSENGER ") + t + QStringLiteral(" ON "), Qt::CaseInsensitive)
                    && !from.Item(i).contains(QStringLiteral("/*EXCLUDE*/")));
    // Restricts the result to rows that have a traveler. Without a PASSENGER join the alias t
    // would be unknown and the statement would fail, and for type 2 the condition would remove the
    // very profiles being sought.
    if (cbMainFilterType.value != 2 && travelerJoined)
        g.Where().AddItem(t + QStringLiteral(".PASSENGERNO+0>0"));
}

/*
 * Holds the traveler criteria of a filter, describes them as summary lines, and saves and loads
 * them. Every control is a value registered in m_values under a name and a numeric tag, and the
 * members refer to those registered values. Most criteria pair an operator with one or more
 * operands, and the operator decides whether the criterion counts; the birth date, the check boxes
 * and some list boxes have no operator and count by their own value. Data set rows are matched to
 * values by tag, while the stream relies on the fixed sequence of streamOrder.
 */
#include "features/profiles/model/travelertabbuffer.h"

#include "features/query/model/tabbufferfuncs.h"
#include "features/query/model/filerstream.h"

namespace {

using namespace TabValues;

// Gives the summary a plain function to pass to DateValueText, which turns the stored date
// expressions into text.
QDate resolveTravelerDate(const QString &expression)
{
    return TabValues::Date::Resolve(expression);
}

// By item of the communication-type box.
const char *const CommTypeCaptions[] = {"",         "Phone",    "FAX",      "E-mail",   "Web Site", "(All Social Media)",
                                        "Facebook", "Twitter",  "LinkedIn", "Google+"};

// Indexed by cbTravelerGender, 0 to 4. AddCriteriaLines checks that same range, so a caption added
// or removed here needs its bound changed too.
const char *const GenderCaptions[] = {"", "Male", "Female", "Unspecified", "Undisclosed"};

} // namespace

// The second argument of add is the tag by which ReadControlsFromDataSet finds a value again, so a
// new control needs an unused tag and an existing one must keep its own, or saved filters load
// into the wrong value. Tags follow no order here: edTravelerMI has 29 between neighbours 3 and 4.
// The members bind to what add returns, so m_values has to be constructed before them.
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
    // Brings every value and ForceTravelerAddress to the starting state. Called from a
    // constructor, this runs the version of this class even if a derived class overrides Reset.
    Reset();
}

void TTravelerTabBuffer2::Reset()
{
    TManagerTabBuffer::Reset();
    // This flag is not one of the registered values, so ResetAll would leave it as it was.
    ForceTravelerAddress = false;
    m_values.ResetAll();
}

// Compares each registered value with its own initial state. ForceTravelerAddress and
// DBCountryCode are not registered and do not count. With only the main filter type changed, the
// result is false, but true when ignoreMainFilterType is set.
bool TTravelerTabBuffer2::IsInitialState(bool ignoreMainFilterType) const
{
    if (!ignoreMainFilterType && !cbMainFilterType.IsInitialState())
        return false;
    // The main filter type is recognised by address and skipped, as the test above has already
    // dealt with it or the caller asked to ignore it.
    for (const auto &value : m_values.values())
        if (value.get() != &cbMainFilterType && !value->IsInitialState())
            return false;
    return true;
}

// Reports a "not equal" operator used together with main filter type 2, which asks for profiles
// without traveler records; the two negations would contradict or blur each other. With any other
// main type the operators are not looked at.
bool TTravelerTabBuffer2::GetHasInvalidFieldOp() const
{
    if (cbMainFilterType.value != 2)
        return false;
    // Only foNotEqual counts here, whatever the operand holds; a new operator that must not be
    // combined with type 2 has to be added to this list.
    for (const Op *op : {&fbRelationship, &fbTravelerTitle, &fbTravelerFirstName, &fbTravelerMI, &fbTravelerLastName,
                         &fbTravelerName, &fbTravelerSalutation, &fbTravelerID, &fbTravelerType1,
                         &fbTravelerDescription1, &fbTravelerEntry1, &fbPassportNo, &fbTravelerExpire,
                         &fbPassportCountry, &fbTravelerGender, &fbTravelerDept, &fbTravelerCitizenship,
                         &fbDocIssueDate, &fbDocIssuingCity})
        if (op->op == foNotEqual)
            return true;
    return false;
}

// Tells whether any address criterion is in use. The operators decide, not the operands: a city
// typed in without an operator gives false, while an operator with an empty city gives true if
// IsSet accepts it.
bool TTravelerTabBuffer2::HasAddressFilter() const
{
    // These three have no operator. Permission counts from item 1 up, so both "Y" and "N" are
    // criteria, and ForceTravelerAddress gives true even with no address criterion entered.
    if (ForceTravelerAddress || cbAddrMarkPermit.value >= 1 || chAddrInvalid.checked)
        return true;
    for (const Op *op : {&fbAddress1, &fbAddress2, &fbAptSuite, &fbCity, &fbState, &fbZip, &fbCountry})
        if (op->IsSet())
            return true;
    return false;
}

// The primary check box has no operator and is enough by itself; text in the entry or description
// box is not, unless its operator is set.
bool TTravelerTabBuffer2::HasCommFilter() const
{
    return fbTravelerType1.IsSet() || fbTravelerEntry1.IsSet() || fbTravelerDescription1.IsSet()
        || chTravelerCommPrimary1.checked;
}

// The birth date has no operator, so any one of its six parts makes it a criterion: a lone "1960"
// in the first year box gives true. A month of 0 or below means none chosen.
bool TTravelerTabBuffer2::birthDateSet() const
{
    return cbTravelerMonth1.value > 0 || cbTravelerMonth2.value > 0 || !edTravelerDay1.text.isEmpty()
        || !edTravelerYear1.text.isEmpty() || !edTravelerDay2.text.isEmpty() || !edTravelerYear2.text.isEmpty();
}

// ---- summary

bool TTravelerTabBuffer2::AddFilterTypeLine(SummaryLines &lines, int &index) const
{
    // Stays at -1 when no line is added, so the caller can tell that from a valid position.
    index = -1;
    QString text;
    if (cbMainFilterType.value == 1)
        text = QStringLiteral("Traveler/Contact Filter Type: Does Have Traveler/Contact Records");
    else if (cbMainFilterType.value == 2)
        text = QStringLiteral("Traveler/Contact Filter Type: Does NOT Have Any Traveler/Contact Records");
    else
        return false;
    // Taken before the append, when the count equals the position the new line will get: with
    // three lines present, index becomes 3.
    index = int(lines.count());
    lines.append(text);
    return true;
}

// Adds one indented line per criterion in use, in a fixed order. It does not look at the main
// filter type, so criteria are listed even when that is unset.
void TTravelerTabBuffer2::AddCriteriaLines(SummaryLines &lines) const
{
    const QString indent = GetIndent();
    // An operator that is not set suppresses its line, even if text is still left in the operand.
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
    // The range has to be checked before the call: the caption is looked up while the arguments
    // are evaluated, so the test inside the lambda would come too late to stop an index of -1 or
    // 5.
    if (fbTravelerGender.IsSet() && cbTravelerGender.value >= 0 && cbTravelerGender.value <= 4)
        one(fbTravelerGender, QStringLiteral("Gender"), QString::fromLatin1(GenderCaptions[cbTravelerGender.value]));
    // Item 1 reads "Yes" and item 2 "No"; any other item means no criterion and adds nothing.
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
    // Only the two range operators use edZipTo; the others compare with edZip alone and go through
    // the common path below.
    if (fbZip.op == foInRange || fbZip.op == foNotInRange) {
        // For an edition other than Ver_US, a zip range adds no line to the summary.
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
    // CommTypeCaptions has ten entries, 0 to 9, and is indexed while the arguments are evaluated,
    // so both bounds are checked first, as for the gender.
    if (fbTravelerType1.IsSet() && cbTravelerType1.value >= 0 && cbTravelerType1.value <= 9)
        one(fbTravelerType1, QStringLiteral("Traveler/Contact Communication Type"),
            QString::fromLatin1(CommTypeCaptions[cbTravelerType1.value]));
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
    // The boxes keep dates as expressions, which are resolved at the time the summary is made.
    // Both ends are passed whatever the operator is, and SummarizeRange does the wording.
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
    const QString from = TabBufferFuncs::MonthDayYearText(cbTravelerMonth1.value, edTravelerDay1.text,
                                                          edTravelerYear1.text);
    const QString to = TabBufferFuncs::MonthDayYearText(cbTravelerMonth2.value, edTravelerDay2.text,
                                                        edTravelerYear2.text);
    // An empty end stays empty instead of becoming a pair of quotes, so RangeSummary can still see
    // that it is missing.
    const auto quoted = [](const QString &text) { return text.isEmpty() ? text : u'"' + text + u'"'; };
    // One end is enough: a birth date with only its first part filled in still gets a line.
    if (!from.isEmpty() || !to.isEmpty())
        lines.append(indent + TabBufferFuncs::RangeSummary(QStringLiteral("Birth Date"), quoted(from), quoted(to)));
}

// ---- persistence

void TTravelerTabBuffer2::SaveControlsToDataSet(DataSet &controls, qint64 dialogLinkNo) const
{
    // All rows go out under the same dialog number and GroupBase, and ReadControlsFromDataSet must
    // use the same GroupBase to find them.
    const auto save = [&](const Value &value) { value.SaveRows(controls, dialogLinkNo, GroupBase); };
    // Keeps leftover operands out of the saved filter: a last name "Smith" whose operator is not
    // set is not written and is gone after loading.
    const auto saveIf = [&](const Op &op, const Value &value) {
        if (op.IsSet())
            save(value);
    };
    save(cbMainFilterType);
    // The main type itself is written first, even when unset, but with 0 or less nothing else is
    // saved: criteria entered under it are dropped.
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
    // Has no operator to depend on, so it is passed on in any case, like the birth date parts
    // below.
    save(chTravelerCommPrimary1);
    saveIf(fbPassportNo, edPassportNo);
    saveIf(fbTravelerExpire, deTravelerExpireFrom);
    saveIf(fbTravelerExpire, deTravelerExpireTo);
    for (const Value *value : std::initializer_list<const Value *>{&cbTravelerMonth1, &edTravelerDay1,
                                                                   &edTravelerYear1, &cbTravelerMonth2,
                                                                   &edTravelerDay2, &edTravelerYear2})
        save(*value);
    // Operators are passed on whether set or not; only their operands depend on them. The
    // operators missing from this list are saved further down, next to their operands.
    for (const Op *op : {&fbRelationship, &fbTravelerTitle, &fbTravelerFirstName, &fbTravelerMI, &fbTravelerLastName,
                         &fbTravelerName, &fbTravelerSalutation, &fbTravelerID, &fbTravelerType1,
                         &fbTravelerDescription1, &fbTravelerEntry1, &fbPassportNo, &fbTravelerExpire,
                         &fbPassportCountry})
        save(*op);
    // Unlike the other operands, this one is saved without regard to its operator.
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
    // The upper end has a meaning only for a range. Changing a range of 90001 to 90099 into an
    // "equal" operator therefore saves 90001 alone.
    if (fbZip.op == foInRange || fbZip.op == foNotInRange)
        save(edZipTo);
    saveIf(fbCountry, edCountry);
    save(cbAddrMarkPermit);
    save(chAddrInvalid);
}

// Rows can come in any order, since each finds its value by tag. Values without a row are not
// touched by the callback.
void TTravelerTabBuffer2::ReadControlsFromDataSet(DataSet &controls)
{
    ReadGroupRows(controls, [&](int tag) {
        // A tag of 0 or below, or one that no value is registered under, is passed over, so rows
        // this class does not know do no harm to the rest.
        if (Value *value = tag > 0 ? m_values.byTag(tag) : nullptr)
            value->ReadRows(controls, GroupBase);
        return false;
    });
    // Rows may hold criteria but no main type. Such a filter is given type 1, "does have": with
    // only a last name loaded, the type goes from 0 to 1. Otherwise the next save would stop after
    // the main type and lose the name.
    if (cbMainFilterType.value <= 0 && !IsInitialState(false))
        cbMainFilterType.value = 1;
}

// Defines the stream layout for both writing and reading. Moving or inserting an entry shifts
// everything after it against streams already stored, and a value left out would be neither
// written nor read. The sequence differs from that of the constructor: the salutation and ID pairs
// come after the issuing city, and the address values last.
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
    // Every value is written, set or not, even when the main type is 0. Unlike the data set form,
    // this keeps operands whose operator is not set, and the reader needs no sign of what was
    // skipped.
    for (const Value *value : streamOrder())
        value->Write(writer);
}

// Must consume exactly what SaveControlsToStream wrote, in the same sequence. The main type is
// taken as it was stored, without the correction that ReadControlsFromDataSet makes.
void TTravelerTabBuffer2::ReadControlsFromStream(TFilerReader &reader)
{
    // streamOrder is const so that saving can share it, hence its const pointers. The values
    // themselves are not const and this method may change them, so casting that away is valid.
    for (const Value *value : streamOrder())
        const_cast<Value *>(value)->Read(reader);
}

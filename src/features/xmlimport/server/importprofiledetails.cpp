/*
 * Turns the name and value pairs collected for one XML element into rows of the profile's detail
 * tables. The pairs sit in the shared ProfileReadState; a writer resets a statement of m_inserts,
 * draws a new key from m_xml where the table needs one, binds the pairs and executes. The rows
 * link to state.profileKey(), so the profile's own key has to be settled before these calls.
 * Except for the travel categories, the work runs inside guarded(), which turns a thrown
 * std::exception into a reported element failure. The pairs are emptied on success, failure and
 * early exit alike, so nothing is left over for the next element.
 */
#include "features/xmlimport/server/importprofiledetails.h"

#include "features/profiles/model/profilescolumns.h"
#include "features/reference/model/referencecolumns.h"
#include "features/reference/model/referencetables.h"
#include "features/xmlimport/server/importmappinglists.h"
#include "features/xmlimport/server/importstatement.h"
#include "features/xmlimport/server/importtables.h"
#include "features/xmlimport/server/importvaluebinder.h"
#include "features/xmlimport/server/tdminserts.h"
#include "features/xmlimport/server/tdmxml.h"
#include "features/xmlimport/server/xmlimportroutines.h"
#include "platform/exception.h"

using ImportTables::sqlName;
using XmlImport::ProfileReadState;

namespace {

// A value under this name is not bound as a column; special dates and cards look the traveler up
// and bind the link instead.
const QString PassengerName = QStringLiteral("PASSENGERNAME");

// The order is data: a category's stored number is its position plus one, so HOTEL at index 1 is
// 2. Inserting or moving an entry would renumber those after it.
constexpr const char16_t *TravelCategories[] = {u"AIR",  u"HOTEL",          u"CAR",       u"CRUISE",   u"TOUR",
                                                u"RAIL", u"TRANSPORTATION", u"INSURANCE", u"SERV FEE", u"OTHER"};

} // namespace

// Letter case is ignored but the text is not trimmed: "Air" gives 1, while "Air " with a trailing
// space matches nothing and gives 0.
int ImportProfileDetails::TravelCategoryNo(const QString &text)
{
    const QString upper = text.toUpper();
    for (int i = 0; i < int(std::size(TravelCategories)); ++i) {
        if (upper == TravelCategories[i])
            return i + 1;
    }
    return 0;
}

// Callers pass an error text that ends in an open bracket; the message and the closing bracket are
// added here. The exception stops here, so a caller that must know whether `write` succeeded has
// to look at what it produced, as InsertSpecialDate does with its type key.
template<typename Write>
void ImportProfileDetails::guarded(ProfileReadState &state, const QString &errorText, Write write,
                                   XmlImport::FailureComment comment)
{
    try {
        write();
    } catch (const std::exception &error) {
        // Several writers clear the values as their last step, which a throw skips, so the failure
        // path has to do it too.
        state.FlstElementParent.clear();
        XmlImport::ReportElementFailure(m_run, state, errorText + messageOf(error) + u')', comment);
    }
}

// Works from the category texts in FProfTrvlCat rather than from the element's pairs. Texts
// without a number are passed over.
void ImportProfileDetails::InsertProfileTravelCategories(ProfileReadState &state)
{
    using namespace ProfilesTables;
    const QString profileNo = state.profileKey();
    for (const QString &category : std::as_const(state.FProfTrvlCat)) {
        const int categoryNo = TravelCategoryNo(category);
        if (categoryNo == 0)
            continue;
        // The try stands inside the loop so that one refused row does not keep the remaining
        // categories from being inserted.
        try {
            m_inserts.ResetProfileTrvlCat();
            ImportStatement &insert = *m_inserts.qProfileTrvlCat();
            insert.bindValue(sqlName(ProfileTravelCategoryCols::Profile_LinkNo), profileNo);
            insert.bindValue(sqlName(ProfileTravelCategoryCols::TravelCategory_LinkNo), categoryNo);
            insert.execute();
        } catch (const std::exception &) {
            // A category the profile already has stays as it is.
        }
    }
    state.FProfTrvlCat.clear();
}

// Writes two rows from the same pairs: the passenger itself, then the row that links it to the
// profile. Both use the key drawn here, and a PASSENGERNO from the document is ignored.
void ImportProfileDetails::InsertPassenger(ProfileReadState &state)
{
    using namespace ProfilesTables;
    const QString errorText = QStringLiteral("Passenger element generated an error (");
    guarded(state, errorText, [&] {
        ImportValueBinder values(m_run, state, m_xml.AgencyCipherKey(), errorText);
        m_inserts.ResetPassenger();
        ImportStatement &insert = *m_inserts.qPassenger();
        m_xml.GetFieldDefs(Passenger);
        const qint64 key = m_xml.GetNextId(QStringLiteral("PASSENGERNO_GENERATOR"));
        insert.bindValue(sqlName(PassengerCols::PassengerNo), key);
        // Bound ahead of the loop so that the column has a value even when the element brings no
        // NAME.
        insert.bindValue(sqlName(PassengerCols::Name), QString());
        for (const auto &[name, value] : state.FlstElementParent.pairs()) {
            if (name == u"PASSENGERNO" || value.isEmpty())
                continue;
            if (name == u"SPECIALSERVICES") {
                // The decoded text holds one byte per character; toLatin1 restores the bytes and
                // fromUtf8 reads them as text. The two bytes C3 A9, for example, become the single
                // letter é. A value that does not decode, or a table without this column, leaves
                // the column unbound.
                if (const auto decoded = XmlImport::DecodeBase64(value); decoded && insert.columns().contains(name))
                    insert.bindText(name, QString::fromUtf8(decoded->toLatin1()));
            } else if (name == u"NAME") {
                values.bind(insert, name, value);
                values.bind(insert, sqlName(PassengerCols::NameUpper), value.toUpper());
            } else {
                values.bind(insert, name, value);
            }
        }
        // The passenger goes in before the link row, which refers to its key.
        insert.execute();
        m_inserts.ResetProfilePassenger();
        ImportStatement &link = *m_inserts.qProfilePassenger();
        link.bindValue(sqlName(ProfilePassengerCols::Profile_LinkNo), state.profileKey());
        link.bindValue(sqlName(ProfilePassengerCols::Passenger_LinkNo), key);
        for (const auto &[name, value] : state.FlstElementParent.pairs()) {
            // Both link columns are already bound above; letting the document's values through
            // would replace the keys just set. Unlike in the passenger loop, empty values are
            // handed on to the binder here.
            if (name != u"PROFILE_LINKNO" && name != u"PASSENGER_LINKNO")
                values.bind(link, name, value);
        }
        link.execute();
        state.FlstElementParent.clear();
    });
}

// Looks the description up first and inserts a row only when nothing is found, so a later element
// with the same description gets the same key. Errors are not caught here; they reach the
// guarded() call in InsertSpecialDate.
QString ImportProfileDetails::specialDateType(const QString &description)
{
    using namespace ReferenceTables;
    const QString found = m_xml.FindKeyByUpperText(SpecialDateType, SpecialDateTypeCols::SPECIALDATETYPENO,
                                                   SpecialDateTypeCols::DESCRIPTION, description);
    if (!found.isEmpty())
        return found;
    m_inserts.ResetSpecialDateType();
    ImportStatement &insert = *m_inserts.qSpecialDateType();
    m_xml.GetFieldDefs(SpecialDateType);
    const qint64 key = m_xml.GetNextId(QStringLiteral("SPECIALDATETYPENO_GEN"));
    insert.bindValue(sqlName(SpecialDateTypeCols::SPECIALDATETYPENO), key);
    insert.bindText(sqlName(SpecialDateTypeCols::DESCRIPTION), description);
    insert.execute();
    return QString::number(key);
}

// Works in two guarded steps, the date type and then the date, so that a failure is reported under
// the name of the element that caused it.
void ImportProfileDetails::InsertSpecialDate(ProfileReadState &state)
{
    using namespace ProfilesTables;
    const QString description = state.FlstElementParent.value(QStringLiteral("SPECIALDATETYPEDESC"));
    QString typeNo;
    if (!description.isEmpty()) {
        guarded(state, QStringLiteral("SpecialDateType element generated an error ("),
                [&] { typeNo = specialDateType(description); }, XmlImport::FailureComment::Text);
        // With a description given, an empty key means that the step above failed. It has been
        // reported and the values are cleared, so the date is not written without its type.
        if (typeNo.isEmpty())
            return;
    }
    const QString errorText = QStringLiteral("SpecialDate element generated an error (");
    guarded(state, errorText, [&] {
        ImportValueBinder values(m_run, state, m_xml.AgencyCipherKey(), errorText);
        m_inserts.ResetSpecialDate();
        ImportStatement &insert = *m_inserts.qSpecialDate();
        m_xml.GetFieldDefs(SpecialDate);
        insert.bindValue(sqlName(SpecialDateCols::SpecialDateNo), m_xml.GetNextId(QStringLiteral("SPECIALDATENO_GEN")));
        insert.bindValue(sqlName(SpecialDateCols::Profile_LinkNo), state.profileKey());
        for (const auto &[name, value] : state.FlstElementParent.pairs()) {
            // These names are the row's own key, its links or the type's description, and are set
            // from resolved keys instead. A SPECIALDATETYPENO in the document therefore has no
            // effect; the type comes from the description alone.
            if (value.isEmpty() || name == u"SPECIALDATENO" || name == u"SPECIALDATETYPENO"
                || name == u"SPECIALDATETYPEDESC" || name == u"PROFILE_LINKNO")
                continue;
            if (name == PassengerName) {
                const QString passengerNo = m_xml.FindProfilePassenger(state.profileKey(), value);
                // A traveler the profile does not have leaves the link unbound, and the date is
                // still written.
                if (!passengerNo.isEmpty())
                    insert.bindValue(sqlName(SpecialDateCols::Passenger_LinkNo), passengerNo);
            } else {
                values.bind(insert, name, value);
            }
        }
        // Without a description the date is stored with no type link.
        if (!typeNo.isEmpty())
            insert.bindValue(sqlName(SpecialDateCols::SpecialDateType_LinkNo), typeNo);
        insert.execute();
        state.FlstElementParent.clear();
    });
}

// The number is bound first, together with its encryption column, and the remaining pairs follow
// in the loop.
void ImportProfileDetails::InsertCard(ProfileReadState &state)
{
    using namespace ProfilesTables;
    const QString errorText = QStringLiteral("Card element generated an error (");
    guarded(state, errorText, [&] {
        ImportValueBinder values(m_run, state, m_xml.AgencyCipherKey(), errorText);
        m_inserts.ResetCc();
        ImportStatement &insert = *m_inserts.qCC();
        m_xml.GetFieldDefs(Card);
        insert.bindValue(sqlName(CardCols::CCNo), m_xml.GetNextId(QStringLiteral("CCNO_GENERATOR")));
        insert.bindValue(sqlName(CardCols::Profile_LinkNo), state.profileKey());
        const QString number = sqlName(CardCols::CCNumber);
        // An empty number is stored too: empty text, and no encipherment.
        values.bindCardNumber(insert, number, sqlName(CardCols::NumberEncrypt),
                              state.FlstElementParent.value(number));
        for (const auto &[name, value] : state.FlstElementParent.pairs()) {
            // The number and NUMBERENCRYPT were settled by bindCardNumber; binding the document's
            // values again would overwrite that result. The key and the profile link are the
            // import's own as well.
            if (value.isEmpty() || name == u"CCNO" || name == u"NUMBERENCRYPT" || name == number
                || name == u"PROFILE_LINKNO")
                continue;
            if (name == PassengerName) {
                const QString passengerNo = m_xml.FindProfilePassenger(state.profileKey(), value);
                // The link needs both a traveler found for this profile and a card table that has
                // the column.
                if (!passengerNo.isEmpty() && insert.columns().contains(sqlName(CardCols::Passenger_LinkNo)))
                    insert.bindValue(sqlName(CardCols::Passenger_LinkNo), passengerNo);
            } else {
                values.bind(insert, name, value);
            }
        }
        insert.execute();
        state.FlstElementParent.clear();
    });
}

// Type and value are copied out before the list is cleared, so the early exits below leave nothing
// behind. A missing type counts as "1"; a missing value means there is nothing to store.
void ImportProfileDetails::InsertGroup(ProfileReadState &state)
{
    using namespace ProfilesTables;
    QString type = state.FlstElementParent.value(QStringLiteral("MARKETINGTYPENO"));
    if (type.isEmpty())
        type = QStringLiteral("1");
    const QString value = state.FlstElementParent.value(QStringLiteral("MARKETINGVALUE"));
    state.FlstElementParent.clear();
    if (value.isEmpty())
        return;
    guarded(state, QStringLiteral("Group element generated an error ("), [&] {
        // This return leaves the lambda only. A group the profile already has is no error and
        // draws no key.
        if (m_xml.HasGroup(state.profileKey(), type, value))
            return;
        m_inserts.ResetMarketing();
        ImportStatement &insert = *m_inserts.qMarketing();
        m_xml.GetFieldDefs(Marketing);
        insert.bindValue(sqlName(MarketingCols::MarketingNo), m_xml.GetNextId(QStringLiteral("MARKETINGNO_GENERATOR")));
        insert.bindValue(sqlName(MarketingCols::Profile_LinkNo), state.profileKey());
        insert.bindValue(sqlName(MarketingCols::MarketingType_LinkNo), type);
        insert.bindText(sqlName(MarketingCols::MarketingValue), value);
        insert.execute();
    });
}

// Follows the same find-or-insert pattern as specialDateType; its errors reach the guarded() call
// in InsertProfMoreField.
QString ImportProfileDetails::moreFieldCategory(const QString &category)
{
    using namespace ReferenceTables;
    const QString found = m_xml.FindKeyByUpperText(MoreFieldCat, MoreFieldCatCols::MOREFIELDCATNO,
                                                   MoreFieldCatCols::CATEGORY, category);
    if (!found.isEmpty())
        return found;
    m_inserts.ResetMoreFieldCat();
    ImportStatement &insert = *m_inserts.qMoreFieldCat();
    m_xml.GetFieldDefs(MoreFieldCat);
    const qint64 key = m_xml.GetNextId(QStringLiteral("MOREFIELDCATNO_GEN"));
    insert.bindValue(sqlName(MoreFieldCatCols::MOREFIELDCATNO), key);
    insert.bindText(sqlName(MoreFieldCatCols::CATEGORY), category);
    insert.execute();
    return QString::number(key);
}

// A category is required, but an empty FIELDVALUE is still written as a row.
void ImportProfileDetails::InsertProfMoreField(ProfileReadState &state)
{
    using namespace ProfilesTables;
    const QString category = state.FlstElementParent.value(QStringLiteral("MOREFIELDCATEGORY"));
    const QString fieldValue = state.FlstElementParent.value(QStringLiteral("FIELDVALUE"));
    state.FlstElementParent.clear();
    if (category.isEmpty())
        return;
    const QString errorText = QStringLiteral("ProfMoreField element generated an error (");
    guarded(state, errorText, [&] {
        // The category is resolved to its key first because the setting below holds a key, not a
        // name.
        const QString categoryNo = moreFieldCategory(category);
        const TXmlImportSettings &settings = m_run.ImportSettings();
        // That category receives the sender's profile number, never the document's value.
        if (settings.MapProfileNoToMoreField && categoryNo == settings.MoreFieldCatNo)
            return;
        m_inserts.ResetProfMoreField();
        ImportStatement &insert = *m_inserts.qProfMoreField();
        m_xml.GetFieldDefs(ProfMoreField);
        insert.bindValue(sqlName(ProfMoreFieldCols::ProfMoreFieldNo), m_xml.GetNextId(QStringLiteral("PROFMOREFIELDNO_GEN")));
        insert.bindValue(sqlName(ProfMoreFieldCols::MoreFieldCat_LinkNo), categoryNo);
        insert.bindValue(sqlName(ProfMoreFieldCols::Profile_LinkNo), state.profileKey());
        insert.bindText(sqlName(ProfMoreFieldCols::FieldValue), fieldValue);
        insert.execute();
    });
}

// The order of the pairs matters, since a CODEVALUE belongs to the CATEGORYDESC most recently
// read. Hobby, Golf, Ski gives two entries, both under Hobby. A code that comes before any
// category, or after an empty one, is dropped.
void ImportProfileDetails::InsertProfileMarketing(ProfileReadState &state)
{
    using namespace ProfilesTables;
    QStringList entries;
    QString category;
    for (const auto &[name, value] : state.FlstElementParent.pairs()) {
        if (name == u"CATEGORYDESC")
            category = QString(value).replace(u'=', u'-');
        else if (name == u"CODEVALUE" && !category.isEmpty() && !value.trimmed().isEmpty())
            entries << XmlImport::ImportMappingLists::CodeEntry(category, QString(value).replace(u'=', u'-'));
    }
    state.FlstElementParent.clear();
    if (entries.isEmpty())
        return;
    guarded(state, QStringLiteral("Marketing element generated an error ("), [&] {
        // Read once and extended after each insert, so two entries that map to the same code
        // produce one row. The whole loop shares one guard: a failing insert ends it and the
        // entries after it are not tried.
        QSet<qint64> checked = m_xml.CheckedCodes(state.profileKey());
        for (const QString &entry : std::as_const(entries)) {
            const auto code = TdmXml::WholeNumber(m_run.MarketingCodeKey(entry));
            // An entry whose mapping gives no whole number has no code to link to and is skipped
            // without an error.
            if (!code || checked.contains(*code))
                continue;
            m_inserts.ResetProfileMarketing();
            ImportStatement &insert = *m_inserts.qProfileMarketing();
            insert.bindValue(sqlName(ProfileMarketingCols::Profile_LinkNo), state.profileKey());
            insert.bindValue(sqlName(ProfileMarketingCols::Code_LinkNo), *code);
            insert.bindValue(sqlName(ProfileMarketingCols::Checked), QStringLiteral("Y"));
            insert.execute();
            checked.insert(*code);
        }
    });
}

/*
 * Runs the similar-traveler search on what the form holds and carries its answer through to the
 * new profile. Scan() stores the answer and, for a link, the traveler's number; Linking(),
 * OpenElsewhere() and Link() then work from those two values, so they make sense only after a
 * scan. The form's traveler data set is shared state: a new search empties it, and Link() empties
 * it again before it copies the chosen traveler in. The fields typed on the form are written over
 * the copy last.
 */
#include "features/profiles/ui/quickentrytravelerlink.h"

#include "data/dataset/dataset.h"
#include "data/dataset/field.h"
#include "features/profiles/client/tdmprofileclient.h"
#include "features/profiles/model/profilescolumns.h"
#include "features/profiles/ui/quickentrytravelersearch.h"
#include "features/profiles/ui/tfmtravelerdsp.h"
#include "features/profiles/ui/travelereditors.h"
#include "ui/messagepresenter.h"
#include "ui/smartcapedit.h"
#include "ui/tvlprofileedit.h"
#include "util/lookupstring.h"
#include "util/smartcap.h"

#include <QComboBox>
#include <QLineEdit>

namespace {

/// Writes a text, or clears the field for an empty one.
void setOrClear(DataSet &row, QStringView column, const QString &value)
{
    Field &field = row.fieldByName(column);
    if (value.isEmpty())
        field.clear();
    else
        field.setAsString(value);
}

} // namespace

QuickEntryTravelerLink::QuickEntryTravelerLink(TfmProfQuickEntryDSP &form) : m_form(form) { }

QuickEntryTravelerLink::Result QuickEntryTravelerLink::Scan()
{
    // The answer is kept because Linking() and OpenElsewhere() test it later without asking the
    // user again.
    m_found = search();
    return m_found;
}

QuickEntryTravelerLink::Result QuickEntryTravelerLink::search()
{
    // Cleared first, so that each early return below leaves the fields marked as not searched and
    // a later step tries again.
    m_scanned = false;
    DataSet &travelers = m_form.dmProfile()->dsPassenger();
    // Rows left by an earlier link are removed, as the new answer may differ. Deleting the first
    // row until none is left empties the set, and a closed set is left alone.
    while (travelers.isActive() && !travelers.isEmpty()) {
        travelers.first();
        travelers.deleteRow();
    }
    // The former choice is dropped before anything can return, so no old number outlives a search
    // that finds nothing.
    m_passengerNo = -1;
    QuickEntryTravelerSearch *search = QuickEntryTravelerSearch::Instance();
    if (!search)
        return Result::tsdTravNotFound;
    QuickEntryTravelerSearch::Criteria criteria;
    criteria.firstName = m_form.edTravFirstName->text();
    criteria.middleName = m_form.edTravMidName->text();
    criteria.lastName = m_form.edTravLastName->text();
    const QuickEntryCommDefaults &defaults = m_form.m_sources.commDefaults;
    // The phone counts as a criterion only if GetPhoneNum returns something for it, given the
    // default country and area codes. Otherwise all three parts stay empty and the search goes by
    // the other fields.
    if (!m_form
             .GetPhoneNum(m_form.edTravCC->text(), m_form.edTravAC->text(), m_form.edTravPhone->text(),
                 defaults.countryCode, defaults.areaCode)
             .isEmpty()) {
        criteria.countryCode = m_form.edTravCC->text();
        criteria.areaCode = m_form.edTravAC->text();
        criteria.number = m_form.edTravPhone->text();
    }
    criteria.email = m_form.edTravEmail->text();
    criteria.travelerID = m_form.edTravAssID->text();
    if (!search->SearchParametersAreValid(criteria))
        return Result::tsdTravNotFound;
    qint64 passengerNo = -1;
    Result result = Result::tsdTravNotFound;
    switch (search->ShowSimilarTravelers(&m_form, criteria, passengerNo)) {
    // Only this answer stores a traveler number; for the other two it stays -1.
    case QuickEntryTravelerSearch::Answer::Link:
        m_passengerNo = passengerNo;
        result = Result::tsdOkLinkTrav;
        break;
    case QuickEntryTravelerSearch::Answer::DoNotLink:
        result = Result::tsdDoNotLinkTrav;
        break;
    case QuickEntryTravelerSearch::Answer::NotFound:
        break;
    }
    // Reached only when the search really ran, whatever its answer, so declining a link also
    // counts as searched.
    m_scanned = true;
    return result;
}

bool QuickEntryTravelerLink::OpenElsewhere() const
{
    // Without a link chosen there is nothing to refuse, and the number is not looked up.
    if (!Linking() || !TravelerEditors::Find(m_passengerNo))
        return false;
    // The name comes from the form's edits, not from the traveler found. The outer trim removes
    // the joining space when one part is empty: "Ann" and "" give "Ann".
    const QString name = SmartCapEdit::CapitalizeWords(
        (m_form.edTravFirstName->text().trimmed() + u' ' + m_form.edTravLastName->text().trimmed()).trimmed());
    MessagePresenter::instance().showError(&m_form,
        LookupString(QStringLiteral("TRAVOPENINOTHERPROFILEMSG"),
            QStringLiteral("%1 is currently opened in another profile. Please close it before "
                           "linking to this profile."))
            .arg(name));
    return true;
}

void QuickEntryTravelerLink::Link()
{
    // The copy must be the only traveler row, because the edit below works on the current row.
    DataSet &travelers = m_form.dmProfile()->dsPassenger();
    while (travelers.isActive() && !travelers.isEmpty()) {
        travelers.first();
        travelers.deleteRow();
    }
    // The traveler is read through a client of its own, so the profile's data sets serve only as
    // the target. It gets the form's connection, services and settings before the copy starts.
    auto origin = CreateClientDM<TdmProfileClient>(m_form.Context().connection);
    origin->SetServices(m_form.Context().services);
    origin->SetGlobalSettings(m_form.Context().globalSettings);
    m_form.dmProfile()->CopyPassenger(*origin, m_passengerNo);
    // WriteLinkFields() only sets fields, so the row has to be in edit state before it and posted
    // after it.
    travelers.edit();
    WriteLinkFields();
    travelers.post();
}

// Expects a current traveler row in edit or insert state; posting is left to the caller. An empty
// relationship or department clears the column, so a value that came with a copied traveler does
// not stay.
void QuickEntryTravelerLink::WriteLinkFields()
{
    DataSet &travelers = m_form.dmProfile()->dsPassenger();
    travelers.fieldByName(ProfilesTables::ProfilePassengerCols::IsPrimary).setAsString(QStringLiteral("Y"));
    setOrClear(travelers, ProfilesTables::ProfilePassengerCols::Relationship, m_form.cbRelation->currentText());
    setOrClear(travelers, ProfilesTables::ProfilePassengerCols::Dept, m_form.edTravDept->text());
    // The order number depends on the profile type alone: 1 for type "I", 0 for every other.
    travelers.fieldByName(ProfilesTables::ProfilePassengerCols::SortNo)
        .setAsInteger(m_form.ProfileType() == QLatin1String("I") ? 1 : 0);
}

/*
 * Writes res cards, their passengers and their reservations as new rows, and sets the branch,
 * agent and vendor links afterwards. Each Add method takes a key from a generator, binds first
 * values, lays the document's values from FlstElementParent over them and runs the insert.
 * FlstLinkNos holds the current res card and reservation for the rows below them, and the lookup
 * lists turn a sender's number into the new key. A res card must therefore be added before its
 * branch, agent, passengers and reservations, and a reservation before its vendor and passengers.
 */
#include "features/xmlimport/server/importrescards.h"

#include "data/tabledeclaration.h"
#include "features/rescards/model/rescardscolumns.h"
#include "features/xmlimport/server/importprofilerow.h"
#include "features/xmlimport/server/importstatement.h"
#include "features/xmlimport/server/importtables.h"
#include "features/xmlimport/server/importvaluebinder.h"
#include "features/xmlimport/server/tdminserts.h"
#include "features/xmlimport/server/tdmxml.h"
#include "platform/exception.h"

using ImportTables::sqlName;
using XmlImport::ProfileReadState;
namespace Res = RescardsTables;

namespace {

const QString ResCardNoKey = QStringLiteral("RESCARDNO");
const QString ReservationNoKey = QStringLiteral("RESERVATIONNO");

} // namespace

void ImportResCards::AddResCard(ProfileReadState &state)
{
    const QString errorText = QStringLiteral("ResCard element generated an error (");
    ImportValueBinder values(m_run, state, m_xml.AgencyCipherKey(), errorText);
    try {
        m_inserts.ResetResCard();
        ImportStatement &insert = *m_inserts.qResCard();
        m_xml.GetFieldDefs(Res::Rescard);
        const qint64 key = m_xml.GetNextId(QStringLiteral("RESCARDNO_GENERATOR"));
        const TXmlImportSettings &settings = m_run.ImportSettings();
        insert.bindValue(sqlName(Res::RescardCols::RESCARDNO), key);
        insert.bindValue(sqlName(Res::RescardCols::PROFILE_LINKNO), state.profileKey());
        // Without a configured agent the profile itself stands as the creating agent, until
        // UpdateResCardAgent finds or creates another.
        insert.bindValue(sqlName(Res::RescardCols::CREATEAGENT_LINKNO),
                         settings.AgentNo.isEmpty() ? state.profileKey() : settings.AgentNo);
        insert.bindValue(sqlName(Res::RescardCols::BRANCH_LINKNO),
                         settings.BranchNo.isEmpty() ? QVariant() : QVariant(settings.BranchNo));
        ImportValueBinder::BindNewRowStamps(insert);
        QString senderNo;
        // The sender's RESCARDNO is set aside rather than bound, because the row already has its
        // generated key. PROFILE_LINKNO is skipped so that the card stays with the profile being
        // imported. The loop runs after the first values are bound, so that a document value for
        // the same column replaces them.
        for (const auto &[name, value] : state.FlstElementParent.pairs()) {
            if (name == ResCardNoKey)
                senderNo = value;
            else if (name != u"PROFILE_LINKNO" && !ImportValueBinder::ServerOwned(insert, name))
                values.bind(insert, name, value);
        }
        insert.execute();
        // Set only after the insert has run, so the new key of a card that could not be written
        // never becomes the current one.
        state.FlstLinkNos.set(ResCardNoKey, QString::number(key));
        // A card the sender numbers 17 that gets key 5021 leaves the pair 17 and 5021 here. A card
        // without a number is written too, but cannot be found by one later.
        if (!senderNo.isEmpty())
            state.FlstLookupResCard.insert(senderNo, QString::number(key));
        state.FlstElementParent.clear();
    } catch (const std::exception &error) {
        values.ReportFailure(error, ResCardNoKey);
    }
}

void ImportResCards::UpdateResCardBranch(ProfileReadState &state)
{
    // MapBranch reads the element's values, so it has to run before they are cleared. They are
    // cleared even when no update follows, which keeps them out of the next element.
    const QString branchNo = m_profileRow.MapBranch(state.FlstElementParent);
    const auto key = TdmXml::WholeNumber(state.FlstLinkNos.value(ResCardNoKey));
    state.FlstElementParent.clear();
    // When the current card has no numeric key or the branch is unknown, nothing is updated and
    // the card keeps the branch it was inserted with.
    if (key && !branchNo.isEmpty())
        m_xml.UpdateColumn(Res::Rescard, Res::RescardCols::BRANCH_LINKNO, branchNo, Res::RescardCols::RESCARDNO, *key);
}

// Creates a profile only after the search has come back empty. Both value lists are emptied here,
// so a caller must not read the element afterwards. The result is empty text when the profile
// could be neither found nor created.
QString ImportResCards::LinkedProfile(ProfileReadState &state, const QString &profileType)
{
    QString found = m_profileRow.FindLinkedProfile(state.FlstElementParent, state.FlstElementList, profileType);
    if (found.isEmpty())
        found = m_profileRow.InsertLinkedProfile(state.FlstElementParent, state.FlstElementList, profileType);
    state.FlstElementParent.clear();
    state.FlstElementList.clear();
    return found;
}

void ImportResCards::UpdateResCardAgent(ProfileReadState &state)
{
    // Runs before the card's key is checked, since it also uses up the element's values. Without
    // an agent the link bound by AddResCard stays.
    const QString agent = LinkedProfile(state, QStringLiteral("A"));
    const auto key = TdmXml::WholeNumber(state.FlstLinkNos.value(ResCardNoKey));
    if (key && !agent.isEmpty())
        m_xml.UpdateColumn(Res::Rescard, Res::RescardCols::CREATEAGENT_LINKNO, agent, Res::RescardCols::RESCARDNO,
                           *key);
}

void ImportResCards::AddResCardPassenger(ProfileReadState &state)
{
    namespace Cols = Res::RescardPassengersCols;
    const QString errorText = QStringLiteral("ResCardPassenger element generated an error (");
    ImportValueBinder values(m_run, state, m_xml.AgencyCipherKey(), errorText);
    try {
        m_inserts.ResetResCardPassengers();
        ImportStatement &insert = *m_inserts.qResCardPassengers();
        m_xml.GetFieldDefs(Res::RescardPassengers);
        const qint64 key = m_xml.GetNextId(QStringLiteral("RESCARDPASSENGERNO_GENERATOR"));
        insert.bindValue(sqlName(Cols::RESCARDPASSENGERNO), key);
        insert.bindValue(sqlName(Cols::RESCARD_LINKNO), state.FlstLinkNos.value(ResCardNoKey));
        // A name that is blank after trimming, or that matches no traveler, is no error: the
        // passenger is still written, only no traveler is bound.
        const QString passName = state.FlstElementParent.value(QStringLiteral("PASSNAME")).trimmed();
        if (!passName.isEmpty()) {
            // Only a traveler of the profile being imported, never one of another profile of the same name.
            const QString passengerNo = m_xml.FindProfilePassenger(state.profileKey(), passName);
            if (!passengerNo.isEmpty())
                insert.bindValue(sqlName(Cols::PASSENGER_LINKNO), passengerNo);
        }
        // Bound before the document's values, so that a PRIMARYPASSENGER in the document replaces
        // this N.
        insert.bindValue(sqlName(Cols::PRIMARYPASSENGER), QStringLiteral("N"));
        QString senderNo;
        for (const auto &[name, value] : state.FlstElementParent.pairs()) {
            if (name == u"RESCARDPASSENGERNO")
                senderNo = value;
            else if (name != u"RESCARD_LINKNO" && name != u"PASSENGER_LINKNO")
                values.bind(insert, name, value);
        }
        insert.execute();
        // AddReservationPassenger finds this row through the pair, so a card's passengers have to
        // be written before those of its reservations.
        if (!senderNo.isEmpty())
            state.FlstLookupResPassenger.insert(senderNo, QString::number(key));
        state.FlstElementParent.clear();
    } catch (const std::exception &error) {
        values.ReportFailure(error);
    }
}

void ImportResCards::AddReservation(ProfileReadState &state)
{
    namespace Cols = Res::RescardReservationCols;
    const QString errorText = QStringLiteral("ResCardReservation element generated an error (");
    ImportValueBinder values(m_run, state, m_xml.AgencyCipherKey(), errorText);
    try {
        m_inserts.ResetResCardReservation();
        ImportStatement &insert = *m_inserts.qResCardReservation();
        m_xml.GetFieldDefs(Res::RescardReservation);
        const qint64 key = m_xml.GetNextId(QStringLiteral("RESERVATIONNO_GENERATOR"));
        const QString vendor = m_run.ImportSettings().VendorNo;
        insert.bindValue(sqlName(Cols::RESERVATIONNO), key);
        insert.bindValue(sqlName(Cols::RESCARD_LINKNO), state.FlstLinkNos.value(ResCardNoKey));
        // Without a configured vendor the profile itself is linked, until UpdateReservationVendor
        // sets another.
        insert.bindValue(sqlName(Cols::VENDOR_LINKNO), vendor.isEmpty() ? state.profileKey() : vendor);
        // The time of the import stands when the document gives no RESDATE of its own.
        insert.bindValue(sqlName(Cols::RESDATE), QDateTime::currentDateTime());
        ImportValueBinder::BindNewRowStamps(insert);
        QString senderNo;
        for (const auto &[name, value] : state.FlstElementParent.pairs()) {
            if (name == ReservationNoKey)
                senderNo = value;
            else if (name != u"RESCARD_LINKNO" && !ImportValueBinder::ServerOwned(insert, name))
                values.bind(insert, name, value);
        }
        insert.execute();
        // From here on this is the current reservation, which UpdateReservationVendor and
        // AddReservationPassenger work on.
        state.FlstLinkNos.set(ReservationNoKey, QString::number(key));
        if (!senderNo.isEmpty())
            state.FlstLookupReservation.insert(senderNo, QString::number(key));
        state.FlstElementParent.clear();
    } catch (const std::exception &error) {
        values.ReportFailure(error, ReservationNoKey);
    }
}

void ImportResCards::UpdateReservationVendor(ProfileReadState &state)
{
    // As with the agent of a card, the element's values are used up first, and an empty result
    // leaves the vendor from AddReservation in place.
    const QString vendor = LinkedProfile(state, QStringLiteral("V"));
    const auto key = TdmXml::WholeNumber(state.FlstLinkNos.value(ReservationNoKey));
    if (key && !vendor.isEmpty())
        m_xml.UpdateColumn(Res::RescardReservation, Res::RescardReservationCols::VENDOR_LINKNO, vendor,
                           Res::RescardReservationCols::RESERVATIONNO, *key);
}

void ImportResCards::AddReservationPassenger(ProfileReadState &state)
{
    namespace Cols = Res::ResrvtnPassengersCols;
    const QString errorText = QStringLiteral("ResrvtnPassengers element generated an error (");
    ImportValueBinder values(m_run, state, m_xml.AgencyCipherKey(), errorText);
    try {
        m_inserts.ResetResRvtnPassengers();
        ImportStatement &insert = *m_inserts.qResRvtnPassengers();
        m_xml.GetFieldDefs(Res::ResrvtnPassengers);
        insert.bindValue(sqlName(Cols::RESRVTNPASSENGERNO), m_xml.GetNextId(QStringLiteral("RESRVTNPASSENGERNO_GENERATOR")));
        insert.bindValue(sqlName(Cols::RESERVATION_LINKNO), state.FlstLinkNos.value(ReservationNoKey));
        for (const auto &[name, value] : state.FlstElementParent.pairs()) {
            if (name == u"RESRVTNPASSENGERNO" || name == u"RESERVATION_LINKNO")
                continue;
            if (name == u"RESCARDPASSENGER_LINKNO") {
                // The value is the sender's passenger number and has to be exchanged for the new
                // key: 3 becomes 812 if AddResCardPassenger stored that pair. An unknown number
                // binds nothing, so the sender's number is never written as a link.
                const QString passenger = state.FlstLookupResPassenger.value(value);
                if (!passenger.isEmpty())
                    insert.bindValue(sqlName(Cols::RESCARDPASSENGER_LINKNO), passenger);
            } else {
                values.bind(insert, name, value);
            }
        }
        insert.execute();
        state.FlstElementParent.clear();
    } catch (const std::exception &error) {
        values.ReportFailure(error);
    }
}

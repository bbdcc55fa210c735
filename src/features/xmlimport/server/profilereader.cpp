/*
 * Turns the element events of an import document into writer calls, one profile at a time. A start
 * event moves the section and child markers in m_state and may save the profile row, the
 * communications or a waiting parent. Text gathers in m_value; an end event either closes a group,
 * writing and clearing its values, or files a leaf under the current section. The keys in
 * FlstLinkNos tell whether a parent has been dealt with, so events must come in document order.
 * The end of a PROFILE commits it or rolls it back, and copies a failed one.
 */
#include "features/xmlimport/server/profilereader.h"

#include "features/xmlimport/server/importdocumentfiles.h"
#include "platform/exception.h"

namespace XmlImport {

namespace {

const QString ProfileNoKey = QStringLiteral("PROFILENO");
const QString CommNoKey = QStringLiteral("COMMNO");
const QString ResCardNoKey = QStringLiteral("RESCARDNO");
const QString ReservationNoKey = QStringLiteral("RESERVATIONNO");
const QString InvoiceNoKey = QStringLiteral("INVOICENO");
const QString BookingNoKey = QStringLiteral("BOOKINGNO");
const QString ActivityNoKey = QStringLiteral("ACTIVITYNO");

// Skipped at both start and end, so these elements put no entry on m_hasChildren and the stack
// stays balanced.
bool isOutsideProfile(const QString &name)
{
    return name == u"VELORDATA" || name == u"VERSION" || name == u"INVISSDTRANGE";
}

/// The sections a start element opens without further state.
struct SectionStart
{
    const char16_t *name;
    TVelorElement section;
};

// A name here only moves FmeElement; its place in TVelorElement decides what entering it saves.
// GENERAL (2) lies before meCommunication (5) and saves nothing, PASSENGER (6) saves the profile,
// CARD (14) also the communications.
constexpr SectionStart PlainSections[] = {
    {u"GENERAL", TVelorElement::meGeneral},
    {u"BRANCH", TVelorElement::meBranch},
    {u"PROFILETRVLCAT", TVelorElement::meProfileTrvlCat},
    {u"PASSENGER", TVelorElement::mePassenger},
    {u"SPECIALDATE", TVelorElement::meSpecialDate},
    {u"MARKETING", TVelorElement::meMarketing},
    {u"PROFMOREFIELD", TVelorElement::meProfMoreField},
    {u"CARD", TVelorElement::meCard},
    {u"PROFILEGROUPS", TVelorElement::meGroups},
};

} // namespace

// Absent and marked keys both answer false. To ask whether a parent still waits to be written, use
// contains() instead, where the marker counts as dealt with.
bool SAXCHProfile::isKey(const QString &name) const
{
    const QString value = m_state.FlstLinkNos.value(name);
    return !value.isEmpty() && value != ExistsMarker;
}

void SAXCHProfile::startElement(const QString &name)
{
    if (isOutsideProfile(name))
        return;
    m_value.clear();
    if (!m_hasChildren.isEmpty())
        m_hasChildren.last() = true;
    // The enclosing element now has a child and is no leaf; the new one counts as a leaf until a
    // child of its own starts.
    m_hasChildren << false;
    if (name == u"PROFILE")
        beginProfile();
    else
        enterGroup(name);
    // enterGroup has already moved FmeElement, so this fires on the element that opens the first
    // section past COMMUNICATION. Once PROFILENO is present, as a key or as the marker, it does
    // not fire again.
    if (afterSection(TVelorElement::meCommunication) && !m_state.FlstLinkNos.contains(ProfileNoKey))
        m_writers.SaveProfile(m_state);
    // Communications wait one section longer than the profile row: a PASSENGER start saves the
    // profile, a following ADDRESS start saves the communications.
    if (m_state.writing() && afterSection(TVelorElement::mePassenger)
        && m_state.FlstLinkNos.value(ProfileNoKey) != ExistsMarker && !m_state.FlstLinkNos.contains(CommNoKey))
        m_writers.SaveCommunications(m_state);
}

void SAXCHProfile::beginProfile()
{
    m_writers.StartTransaction();
    // Starts over with the one entry of the PROFILE itself, replacing the one startElement has
    // just pushed and those of enclosing elements.
    m_hasChildren = {false};
    m_state = ProfileReadState();
    m_writers.ResetInsertQueries();
}

// Writes a parent just before its first child group, since the child needs its key. A later child
// group finds the key, or the marker of a parent that is not written, and writes nothing.
void SAXCHProfile::writeParentFirst(bool condition, const QString &parentKey, ChildWrite write)
{
    if (condition && m_state.writing() && !m_state.FlstLinkNos.contains(parentKey))
        m_writers.Write(write, m_state);
}

void SAXCHProfile::newChildRecord()
{
    m_state.FlstElementList.append(ElementValues());
}

// last() needs a non-empty list, so a missing record is opened first. The reference holds only
// until the list changes again.
ElementValues &SAXCHProfile::newestChildRecord()
{
    if (m_state.FlstElementList.isEmpty())
        newChildRecord();
    return m_state.FlstElementList.last();
}

// Runs for leaves too: a name that matches nothing leaves the state alone, so a leaf stays in the
// section opened last.
void SAXCHProfile::enterGroup(const QString &name)
{
    ProfileReadState &s = m_state;
    for (const SectionStart &start : PlainSections) {
        if (name == start.name) {
            s.FmeElement = start.section;
            return;
        }
    }
    // Both tell where the reader stood before this element, so a VENDOR is resolved by its
    // surroundings: a reservation's in a RESCARD, a booking's in an INVOICE.
    const bool inResCard = s.FmeElement == TVelorElement::meResCard;
    const bool inBooking = s.FmeElement == TVelorElement::meInvoice && s.FInvoiceChild == TInvoiceChild::icBooking;
    const bool resCards = kspIncluded(TIncludeValue::ivResCards);
    const bool travel = included(TIncludeValue::ivTravel);
    if (name == u"COMMUNICATION") {
        s.FmeElement = TVelorElement::meCommunication;
        newChildRecord();
    } else if (name == u"ADDRESS") {
        s.FmeElement = TVelorElement::meAddress;
        s.FflgChild = false;
    } else if (name == u"ADDRINSTANCE") {
        newChildRecord();
        s.FflgChild = true;
    } else if (name == u"RESCARD") {
        s.FmeElement = TVelorElement::meResCard;
        s.FResCardChild = TResCardChild::rcNone;
        s.FReservationChild = TReservationChild::rsNone;
        s.FflgChild = false;
        // With the previous card's key still here, writeParentFirst would take this card as
        // written and its children would go under the other card.
        s.FlstLinkNos.remove(ResCardNoKey);
        s.FlstLookupResPassenger.clear();
    } else if (inResCard && (name == u"RESCARDBRANCH" || name == u"RESCARDAGENT" || name == u"RESCARDPASSENGERS"
                             || name == u"RESCARDRESERVATION")) {
        // Whichever child group comes first writes the card. With RESCARDAGENT before
        // RESCARDBRANCH, the agent's start writes it and the branch finds RESCARDNO present.
        writeParentFirst(resCards, ResCardNoKey, ChildWrite::ResCard);
        if (name == u"RESCARDBRANCH") {
            s.FResCardChild = TResCardChild::rcBranch;
        } else if (name == u"RESCARDAGENT") {
            s.FResCardChild = TResCardChild::rcAgent;
            s.FflgChild = false;
        } else if (name == u"RESCARDPASSENGERS") {
            s.FResCardChild = TResCardChild::rcPassenger;
        } else {
            s.FResCardChild = TResCardChild::rcReservation;
            s.FReservationChild = TReservationChild::rsNone;
            s.FlstLinkNos.remove(ReservationNoKey);
        }
    } else if (name == u"BASICCOMMUNICATION"
               && ((inResCard && (s.FResCardChild == TResCardChild::rcAgent
                                  || (s.FResCardChild == TResCardChild::rcReservation
                                      && s.FReservationChild == TReservationChild::rsVendor)))
                   || (inBooking && (s.FBookingChild == TBookingChild::bcVendor
                                     || s.FBookingChild == TBookingChild::bcAgent)))) {
        newChildRecord();
        s.FflgChild = true;
    } else if (inResCard && s.FResCardChild == TResCardChild::rcReservation
               && (name == u"VENDOR" || name == u"RESRVTNPASSENGERS")) {
        // Under a marked card isKey() fails, so the reservation is not written; RESERVATIONNO then
        // stays absent, which also holds back its vendor and passengers.
        writeParentFirst(resCards && isKey(ResCardNoKey), ReservationNoKey, ChildWrite::Reservation);
        if (name == u"VENDOR") {
            s.FReservationChild = TReservationChild::rsVendor;
            s.FflgChild = false;
        } else {
            s.FReservationChild = TReservationChild::rsPassenger;
        }
    } else if (name == u"INVOICE") {
        s.FmeElement = TVelorElement::meInvoice;
        s.FInvoiceChild = TInvoiceChild::icNone;
        s.FBookingChild = TBookingChild::bcNone;
        s.FlstLinkNos.remove(InvoiceNoKey);
    } else if (s.FmeElement == TVelorElement::meInvoice && (name == u"INVOICEBRANCH" || name == u"BOOKING")) {
        writeParentFirst(travel, InvoiceNoKey, ChildWrite::Invoice);
        if (name == u"INVOICEBRANCH") {
            s.FInvoiceChild = TInvoiceChild::icBranch;
        } else {
            s.FInvoiceChild = TInvoiceChild::icBooking;
            s.FBookingChild = TBookingChild::bcNone;
            s.FlstLinkNos.remove(BookingNoKey);
            // Start values of this booking, kept among the link numbers and removed at its end, so
            // that nothing set for one booking carries over to the next.
            s.FlstLinkNos.set(QStringLiteral("AGENTINDEX"), QStringLiteral("0"));
            s.FlstLinkNos.set(QStringLiteral("CLIENTPAYSTATUS"), QStringLiteral("N"));
            s.FlstLinkNos.set(QStringLiteral("VENDORPAYSTATUS"), QStringLiteral("N"));
        }
    } else if (inBooking && (name == u"VENDOR" || name == u"AGENT" || name == u"PAYMENT" || name == u"SEGMENTS"
                             || name == u"UDIDS")) {
        // The same chain for travel: a booking needs a written invoice, and its children need a
        // written booking.
        writeParentFirst(travel && isKey(InvoiceNoKey), BookingNoKey, ChildWrite::Booking);
        if (name == u"VENDOR" || name == u"AGENT") {
            s.FBookingChild = name == u"VENDOR" ? TBookingChild::bcVendor : TBookingChild::bcAgent;
            s.FflgChild = false;
        } else {
            s.FBookingChild = name == u"PAYMENT" ? TBookingChild::bcPayment
                              : name == u"SEGMENTS" ? TBookingChild::bcSegment
                                                    : TBookingChild::bcUdid;
        }
    } else if (name == u"ACTIVITY") {
        s.FmeElement = TVelorElement::meActivity;
        s.FflgChild = false;
        s.FlstLinkNos.remove(ActivityNoKey);
    } else if (name == u"ACTDATETIME") {
        s.FflgChild = true;
        // The activity is due at its first ACTDATETIME; later ones find ACTIVITYNO present until
        // the next ACTIVITY removes it.
        writeParentFirst(kspIncluded(TIncludeValue::ivActivities), ActivityNoKey, ChildWrite::Activity);
    }
}

void SAXCHProfile::endElement(const QString &name)
{
    if (isOutsideProfile(name))
        return;
    // A leaf's text may arrive in several pieces, so it is decoded only here, as a whole.
    const QString value = DecodeValue(m_value);
    m_value.clear();
    // Taken off before the returns below, or the stack would drift. The list can be empty at the
    // end of an element around a PROFILE, whose start replaced the list; such an element is no
    // leaf.
    const bool leaf = !m_hasChildren.isEmpty() && !m_hasChildren.takeLast();
    if (name == u"PROFILE") {
        endProfile();
        return;
    }
    // Up to COMMUNICATION values are collected although writing() is still false, as SaveProfile
    // has yet to decide. Past it, a rejected or failed profile is read on without collecting or
    // writing. The PROFILE end is handled above because a failed profile still needs its rollback
    // and copy.
    if (afterSection(TVelorElement::meCommunication) && !m_state.writing())
        return;
    // A name that endGroup handles is not filed as a leaf, even when the element is empty.
    if (!endGroup(name) && leaf)
        addLeaf(name, value);
}

void SAXCHProfile::endProfile()
{
    ProfileReadState &s = m_state;
    // Still missing when no section past COMMUNICATION came; likewise the communications below
    // when none past PASSENGER did.
    if (!s.FlstLinkNos.contains(ProfileNoKey))
        m_writers.SaveProfile(s);
    if (s.writing() && !s.profileKey().isEmpty()) {
        m_writers.InsertProfileTravelCategories(s);
        if (!s.FlstLinkNos.contains(CommNoKey))
            m_writers.SaveCommunications(s);
    }
    finishProfile();
    s.FProfTrvlCat.clear();
}

// With neither flag set the profile was not accepted: the transaction stays open and the next
// profile goes on in it, as StartTransaction starts one only when none runs.
void SAXCHProfile::finishProfile()
{
    ProfileReadState &s = m_state;
    // A profile whose own row failed leaves nothing behind, and is copied so that it can be imported again.
    if (!s.FflgImport && !s.FflgProfileError)
        return;
    try {
        if (s.FflgProfileError) {
            m_writers.Rollback();
            CopyProfileToErrorFile();
            return;
        }
        // Before the commit, so that the default instances of a new profile stand or fall with it.
        if (s.FpiProfile == TProfileImport::piInsert)
            m_writers.EnsureDefaultAddressInstances(s);
        m_writers.Commit();
        // Failed children do not undo the profile: the rest stays committed, and the copy carries
        // the comments ReportElementFailure wrote into it.
        if (s.FflgElementError)
            CopyProfileToErrorFile();
    } catch (const std::exception &error) {
        m_writers.Rollback();
        CopyProfileToErrorFile();
        m_run.RunMessage() = messageOf(error);
        // ReportElementFailure has already counted a profile with a failed child.
        if (!s.FflgElementError)
            m_run.CountProfileError();
        m_run.Log(m_run.RunMessage());
        s.FflgProfileError = true;
        s.FflgImport = false;
    }
}

void SAXCHProfile::CopyProfileToErrorFile()
{
    m_run.ErrorFile().addProfile(m_run.RunMessage(), m_run.ProfileCopyFile().text());
}

void SAXCHProfile::writeWhen(bool condition, ChildWrite write)
{
    if (condition && m_state.writing())
        m_writers.Write(write, m_state);
}

// Answers true for a group's name even when its condition kept the writer from running, so a
// filtered group's values are cleared too and do not turn up in the next group.
bool SAXCHProfile::endGroup(const QString &name)
{
    ProfileReadState &s = m_state;
    const bool resCards = kspIncluded(TIncludeValue::ivResCards);
    const bool travel = included(TIncludeValue::ivTravel);
    // Leaves FlstElementList alone because it may still hold communications: they are read before
    // PASSENGER but saved in a section after it, so the PASSENGER end must not drop them.
    const auto clearParent = [&s] { s.FlstElementParent.clear(); };
    const auto clearWithChildren = [&s] {
        s.FlstElementParent.clear();
        s.FlstElementList.clear();
    };
    struct Simple
    {
        const char16_t *name;
        bool condition;
        ChildWrite write;
    };
    // Built on each call, since the conditions depend on the keys of the moment. A child whose
    // parent key is absent or marked is cleared without a write.
    const Simple simple[] = {
        {u"PASSENGER", included(TIncludeValue::ivPassenger), ChildWrite::Passenger},
        {u"SPECIALDATE", kspIncluded(TIncludeValue::ivSpecialDate), ChildWrite::SpecialDate},
        {u"CARD", included(TIncludeValue::ivCards), ChildWrite::Card},
        {u"PROFILEGROUPS", included(TIncludeValue::ivGroups), ChildWrite::Group},
        {u"PROFMOREFIELD", included(TIncludeValue::ivMoreFields), ChildWrite::ProfMoreField},
        {u"MARKETING", kspIncluded(TIncludeValue::ivMarketing), ChildWrite::Marketing},
        {u"RESCARDBRANCH", resCards && isKey(ResCardNoKey), ChildWrite::ResCardBranch},
        {u"RESCARDPASSENGERS", resCards && isKey(ResCardNoKey), ChildWrite::ResCardPassenger},
        {u"RESRVTNPASSENGERS", resCards && isKey(ReservationNoKey), ChildWrite::ReservationPassenger},
        {u"INVOICEBRANCH", travel && isKey(InvoiceNoKey), ChildWrite::InvoiceBranch},
        {u"PAYMENT", travel && isKey(BookingNoKey), ChildWrite::Payment},
        {u"SEGMENTS", travel && isKey(BookingNoKey), ChildWrite::Segment},
        {u"UDIDS", travel && isKey(BookingNoKey), ChildWrite::Udid},
        {u"ACTDATETIME", kspIncluded(TIncludeValue::ivActivities) && isKey(ActivityNoKey), ChildWrite::ActDateTime},
    };
    for (const Simple &group : simple) {
        if (name == group.name) {
            writeWhen(group.condition, group.write);
            clearParent();
            return true;
        }
    }
    if (name == u"ADDRESS") {
        if (s.writing())
            m_writers.SaveAddress(s);
        clearWithChildren();
    } else if (name == u"RESCARDAGENT") {
        writeWhen(resCards && isKey(ResCardNoKey), ChildWrite::ResCardAgent);
        clearWithChildren();
    } else if (name == u"RESCARD") {
        // Catches a card that had no child group to trigger its write; one already written or
        // marked has its key and is passed over. INVOICE, BOOKING and RESCARDRESERVATION end the
        // same way.
        writeWhen(resCards && !s.FlstLinkNos.contains(ResCardNoKey), ChildWrite::ResCard);
        clearParent();
        s.FlstLinkNos.remove(ResCardNoKey);
    } else if (name == u"RESCARDRESERVATION") {
        writeWhen(resCards && isKey(ResCardNoKey) && !s.FlstLinkNos.contains(ReservationNoKey),
                  ChildWrite::Reservation);
        clearParent();
        s.FlstLinkNos.remove(ReservationNoKey);
    } else if (name == u"VENDOR" && (s.FmeElement == TVelorElement::meResCard || s.FmeElement == TVelorElement::meInvoice)) {
        if (s.FmeElement == TVelorElement::meResCard)
            writeWhen(resCards && isKey(ReservationNoKey), ChildWrite::ReservationVendor);
        else
            writeWhen(travel && isKey(BookingNoKey), ChildWrite::BookingVendor);
        clearWithChildren();
    } else if (name == u"INVOICE") {
        writeWhen(travel && !s.FlstLinkNos.contains(InvoiceNoKey), ChildWrite::Invoice);
        clearParent();
        s.FlstLinkNos.remove(InvoiceNoKey);
    } else if (name == u"BOOKING") {
        writeWhen(travel && isKey(InvoiceNoKey) && !s.FlstLinkNos.contains(BookingNoKey), ChildWrite::Booking);
        clearParent();
        // INVOICENO stays, as further bookings may follow under the same invoice.
        for (const char *key : {"BOOKINGNO", "CLIENTPAYSTATUS", "VENDORPAYSTATUS", "AGENTINDEX", "BOOKINGVENDOR"})
            s.FlstLinkNos.remove(QLatin1String(key));
    } else if (name == u"AGENTGENERAL" && s.FBookingChild == TBookingChild::bcAgent) {
        // Leaves after AGENTGENERAL go to the agent's own values again, not to the last
        // BASICCOMMUNICATION record.
        s.FflgChild = false;
    } else if (name == u"AGENT" && s.FmeElement == TVelorElement::meInvoice) {
        writeWhen(travel && isKey(BookingNoKey), ChildWrite::BookingAgent);
        clearWithChildren();
    } else if (name == u"ACTIVITY") {
        clearParent();
        s.FlstLinkNos.remove(ActivityNoKey);
    } else {
        return false;
    }
    return true;
}

void SAXCHProfile::addLeaf(const QString &name, const QString &value)
{
    ProfileReadState &s = m_state;
    const auto childOrParent = [&]() -> ElementValues & {
        return s.FflgChild ? newestChildRecord() : s.FlstElementParent;
    };
    switch (s.FmeElement) {
    case TVelorElement::meNone:
    case TVelorElement::meProfile:
        return;
    case TVelorElement::meBranch:
        // Kept apart from FlstElementParent, which collects the GENERAL leaves: with a name in
        // both, value() would answer only the first one read.
        s.FlstElementChild.append(name, value);
        return;
    case TVelorElement::meProfileTrvlCat:
        // Collected over the whole profile; endProfile has them written and then clears the list.
        if (name == u"TRAVELCATEGORY")
            s.FProfTrvlCat << value;
        return;
    case TVelorElement::meCommunication:
        newestChildRecord().append(name, value);
        return;
    case TVelorElement::meAddress:
        childOrParent().append(name, value);
        return;
    case TVelorElement::meResCard:
        // FflgChild is asked only for vendors and agents. It can still be true from a vendor's
        // BASICCOMMUNICATION when RESRVTNPASSENGERS follows, whose leaves belong in the parent
        // values.
        if (s.FResCardChild == TResCardChild::rcAgent
            || (s.FResCardChild == TResCardChild::rcReservation && s.FReservationChild == TReservationChild::rsVendor))
            childOrParent().append(name, value);
        else
            s.FlstElementParent.append(name, value);
        return;
    case TVelorElement::meInvoice:
        if (s.FInvoiceChild == TInvoiceChild::icBooking
            && (s.FBookingChild == TBookingChild::bcVendor || s.FBookingChild == TBookingChild::bcAgent))
            childOrParent().append(name, value);
        else
            s.FlstElementParent.append(name, value);
        return;
    default:
        s.FlstElementParent.append(name, value);
    }
}

} // namespace XmlImport

#pragma once

#include "features/xmlimport/server/xmlimportsettings.h"

#include <QDate>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <utility>

namespace XmlImport {

class ErrorDocument;
class ProfileCopy;

/// The marker of a parent the reader knows of but does not write (filtered out, skipped or failed).
inline const QString ExistsMarker = QStringLiteral("EXISTS");

/// The leaves of one element as NAME=value pairs in document order; a name read twice answers its first value.
class ElementValues
{
public:
    QString value(const QString &name) const;
    bool contains(const QString &name) const;
    /// Replaces the first value of `name`, or appends the pair.
    void set(const QString &name, const QString &value);
    void append(const QString &name, const QString &value) { m_pairs.append({name, value}); }
    void remove(const QString &name);
    void clear() { m_pairs.clear(); }
    bool isEmpty() const { return m_pairs.isEmpty(); }
    const QList<std::pair<QString, QString>> &pairs() const { return m_pairs; }

private:
    QList<std::pair<QString, QString>> m_pairs;
};

/// The section of a profile the reader is in; the order counts: sections after meCommunication and after
/// mePassenger trigger writes.
enum class TVelorElement {
    meNone,
    meProfile,
    meGeneral,
    meBranch,
    meProfileTrvlCat,
    meCommunication,
    mePassenger,
    meAddress,
    meSpecialDate,
    meMarketing,
    meResCard,
    meInvoice,
    meProfMoreField,
    meActivity,
    meCard,
    meGroups
};
enum class TResCardChild { rcNone, rcBranch, rcAgent, rcPassenger, rcReservation };
enum class TReservationChild { rsNone, rsVendor, rsPassenger };
enum class TInvoiceChild { icNone, icBranch, icBooking };
enum class TBookingChild { bcNone, bcVendor, bcAgent, bcPayment, bcSegment, bcUdid };
enum class TProfileImport { piInsert, piUpdate };
enum class TRecordAction { raNothing, raInserted, raUpdated };

struct TProfAction
{
    TRecordAction Action = TRecordAction::raNothing;
    qint64 ProfNo = -1;
};

/// What the profile reader has collected of the profile it reads, and what its writers decided of it.
struct ProfileReadState
{
    TVelorElement FmeElement = TVelorElement::meNone;
    TResCardChild FResCardChild = TResCardChild::rcNone;
    TReservationChild FReservationChild = TReservationChild::rsNone;
    TInvoiceChild FInvoiceChild = TInvoiceChild::icNone;
    TBookingChild FBookingChild = TBookingChild::bcNone;
    /// Leaves go to the newest child record instead of the parent values.
    bool FflgChild = false;
    /// The leaves of the element being collected (the profile's GENERAL, a passenger, a res card ...).
    ElementValues FlstElementParent;
    /// The profile's BRANCH values.
    ElementValues FlstElementChild;
    /// One record per COMMUNICATION, ADDRINSTANCE or BASICCOMMUNICATION.
    QList<ElementValues> FlstElementList;
    QStringList FProfTrvlCat;
    QString FstrCategoryValue;
    /// Keys assigned in the profile: a database key, ExistsMarker, or absent while not yet written.
    ElementValues FlstLinkNos;
    bool FflgImport = false;
    bool FflgProfileError = false;
    bool FflgElementError = false;
    TProfileImport FpiProfile = TProfileImport::piInsert;
    TProfAction ProfAction;
    /// The sender's numbers of the profile's res cards, res card passengers (of the current res card) and
    /// reservations, each with the key it was written under.
    QHash<QString, QString> FlstLookupResCard;
    QHash<QString, QString> FlstLookupResPassenger;
    QHash<QString, QString> FlstLookupReservation;

    /// The written key of the profile; empty while it is absent or marked.
    QString profileKey() const;
    /// Whether the profile is accepted and no failure of its own row stopped it.
    bool writing() const { return FflgImport && !FflgProfileError; }
};

/// What the profile reader and its writers ask of the run that reads the document.
class ProfileRun
{
public:
    virtual ~ProfileRun() = default;
    virtual const TXmlImportSettings &ImportSettings() const = 0;
    /// Whether the database holds the edition's own tables.
    virtual bool KspDatabase() const = 0;
    virtual bool AcceptsProfile(const QString &profileNo, const QString &profileType) const = 0;
    /// Counts an accepted profile and logs it.
    virtual void BeginProfile(const QString &profileType) = 0;
    virtual void CountProfileError() = 0;
    virtual void Log(const QString &line) = 0;
    /// The run's current message, which heads each profile copied into the error document.
    virtual QString &RunMessage() = 0;
    virtual ErrorDocument &ErrorFile() = 0;
    virtual ProfileCopy &ProfileCopyFile() = 0;
    /// The default telephone country and area codes of the run.
    virtual QString DefaultCountryCode() const = 0;
    virtual QString DefaultAreaCode() const = 0;
    /// The TRAVELTYPENO the run maps a document's travel type to; empty text when it maps none.
    virtual QString TravelTypeKey(const QString &) const { return {}; }
    /// The CODENO the run maps a "{category}{code}" entry to; empty text when it maps none.
    virtual QString MarketingCodeKey(const QString &) const { return {}; }
    /// The last day of the agency's closed accounting period; invalid when none is known.
    virtual QDate EndOfClosedPeriod() const { return {}; }
    /// Whether the database is of the US edition, which never renumbers a taken invoice number.
    virtual bool USEdition() const { return true; }
    /// Notes an invoice that received rows; the run touches each once after the passes.
    virtual void AddDummyUpdateInvoice(qint64) {}
};

/// The writes of a profile's child elements, each at a fixed point of the reader.
enum class ChildWrite {
    Passenger,
    SpecialDate,
    Card,
    Group,
    ProfMoreField,
    Marketing,
    ResCard,
    ResCardBranch,
    ResCardAgent,
    ResCardPassenger,
    Reservation,
    ReservationVendor,
    ReservationPassenger,
    Invoice,
    InvoiceBranch,
    Booking,
    BookingVendor,
    BookingAgent,
    Payment,
    Segment,
    Udid,
    Activity,
    ActDateTime,
};

/// What the profile reader writes through: the import's transaction and the writers of each part of a profile.
class ProfileWriters
{
public:
    virtual ~ProfileWriters() = default;
    /// Starts the import's transaction unless one runs.
    virtual void StartTransaction() = 0;
    virtual void Commit() = 0;
    virtual void Rollback() = 0;
    /// Resets the insert statements at each profile's start.
    virtual void ResetInsertQueries() = 0;
    /// Selects, matches and writes the profile row (sets FflgImport, FpiProfile and PROFILENO).
    virtual void SaveProfile(ProfileReadState &state) = 0;
    virtual void SaveCommunications(ProfileReadState &state) = 0;
    virtual void SaveAddress(ProfileReadState &state) = 0;
    virtual void EnsureDefaultAddressInstances(ProfileReadState &state) = 0;
    virtual void InsertProfileTravelCategories(ProfileReadState &state) = 0;
    virtual void Write(ChildWrite write, ProfileReadState &state) = 0;
};

/// How the comment of a failed element reads in the profile copy.
enum class FailureComment {
    Text,      ///< the error text (communications and address instances)
    Preceding, ///< "Preceding " and the error text (an element that ended before it)
};

/**
 * Reports a child element that could not be written: marks the profile (its
 * error counted once), logs the text behind two blanks and writes its
 * comment into the profile copy where the element stands.
 */
void ReportElementFailure(ProfileRun &run, ProfileReadState &state, const QString &text,
                          FailureComment comment = FailureComment::Text);

} // namespace XmlImport

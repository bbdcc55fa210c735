/*
 * Removes the personal data of a leisure or corporate profile, along with that in its invoices,
 * payments, res cards, travelers and activities. CheckAnonymize gathers the reasons against it or
 * else the text of the confirmation, and Anonymize repeats that check before it changes anything.
 * The changes then run in one transaction, so a failure in a step undoes the steps before it. The
 * steps share m_read and m_write: each copies what it needs out of m_read and closes it before
 * writing, because the next read uses the same query.
 */
#include "features/profiles/server/tdmserveranonymizeprofile.h"

#include "data/cardnumbers.h"
#include "data/dataset/dataset.h"
#include "data/dataset/datasetcopy.h"
#include "data/dataset/params.h"
#include "data/formattabargs.h"
#include "data/sessionidentity.h"
#include "data/tbasedatabasedatamodule.h"
#include "data/userpermissions.h"
#include "platform/exception.h"

#include <QCoreApplication>

#include <vector>

namespace {

// This must equal the context in each QT_TRANSLATE_NOOP below. A text looked up under another
// context is not found, and translate then returns the source text.
const char *const AnonContext = "TdmServerAnonymizeProfile";
const QString AnonAction = QStringLiteral("Anonymize");
const QString AnonParagraph = QStringLiteral("\r\n\r\n");

QString trAnon(const char *text)
{
    return QCoreApplication::translate(AnonContext, text);
}

// The separator goes in only between two texts, so a single error stands without blank lines
// around it.
void appendAnonError(QString &gathered, const QString &text)
{
    if (!gathered.isEmpty())
        gathered += AnonParagraph;
    gathered += text;
}

constexpr int AnonBackOffice = 1;
constexpr int AnonAdministrator = 2;

constexpr const char *NoProfileRight =
    QT_TRANSLATE_NOOP("TdmServerAnonymizeProfile", "No permission to insert/update profiles.");

// The profile's own columns emptied; the name, last name and flags are set apart.
const QString ProfileSql = QStringLiteral(
    "update Profile set IsActive='N', Name=:GenericName, LastName=:LastName, FirstName=null, MiddleInit=null, "
    "AdditionalName=null, BankAccountNo=null, BankAccountNoEncrypt=null, BankRoutingNo=null, InterfaceID=null, "
    "AltInterfaceID=null, ProfileID=null, Notes=null, AdditionalNotes=null, Other=null, StmtRemarks=null, "
    "PayeeName=null, Salutation=null, KS_Notes=null, ReferredBy=null, CheckRemarks=null, WebId=null, "
    "WebPassword=null, Title=null, CourtesyTitle=null, CreditLimit=null, BusinessType=null, TravelPref=null, "
    "PrivLabel_LinkNo1=null, Seg_LinkNo1=null, PrivLabel_LinkNo2=null, Seg_LinkNo2=null "
    "where ProfileNo=:ProfileNo and Agency_LinkNo=:Agency_LinkNo");

// The profile's own rows that go (travelers and attachments are handled apart).
const char *const ProfileRowTables[] = {"CC",       "Communication",   "Address",          "SpecialDate",
                                        "PNREntry", "ProfMoreField",   "ItinInvRemarks",   "ProfileMarketing",
                                        "ProfileTrvlCat", "ProfAgentRateByTT", "AddrInstance"};

// The third column counts the traveler's links to other profiles. For a traveler of profiles 10
// and 12, anonymizing 10 yields 1, and the traveler is treated as shared. The left join keeps a
// link whose Passenger row is not found; its address is then null.
const QString ProfileTravelersSql = QStringLiteral(
    "select pp.Passenger_LinkNo, p.Address_LinkNo, (select count(*) from ProfilePassenger o where "
    "o.Passenger_LinkNo=pp.Passenger_LinkNo and o.Profile_LinkNo<>pp.Profile_LinkNo) from ProfilePassenger pp "
    "left join Passenger p on p.PassengerNo=pp.Passenger_LinkNo and p.Agency_LinkNo=pp.Agency_LinkNo "
    "where pp.Profile_LinkNo=:ProfileNo and pp.Agency_LinkNo=:Agency_LinkNo");
// What a traveler of no other profile has of its own, deleted before it.
const char *const TravelerRowTables[] = {"CC", "Communication", "PNREntry", "PasPrefVendor", "SpecialDate"};

// An attachment row goes with its last link.
const QString OrphanAttachmentsSql = QStringLiteral(
    "delete from Attachment a where a.Agency_LinkNo=:Agency_LinkNo and a.AttachNo in (%1) and not exists "
    "(select 1 from AttachmentProfile o where o.Attachment_LinkNo=a.AttachNo) and not exists (select 1 from "
    "AttachmentRescard r where r.Attachment_LinkNo=a.AttachNo) and not exists (select 1 from AttachmentInvoice i "
    "where i.Attachment_LinkNo=a.AttachNo) and not exists (select 1 from AttachmentPayment p where "
    "p.Attachment_LinkNo=a.AttachNo)");

// The profile number keeps the names of different profiles apart. The same text also replaces the
// passenger names on the profile's bookings and res cards.
QString generatedName(qint64 profileNo)
{
    return FormatTabArgs(QStringLiteral("AnonymizedProfile%1"), QString::number(profileNo));
}

} // namespace

// The check has a read-only query of its own. The run uses two write queries, one to read and one
// to change, so a write does not replace the statement of the read.
TdmServerAnonymizeProfile::TdmServerAnonymizeProfile()
    : m_check(CreateQuery(QStringLiteral("CheckQuery"), ServerQuery::TransactionKind::ReadOnly))
    , m_read(CreateWriteQuery(QStringLiteral("ReadQuery")))
    , m_write(CreateWriteQuery(QStringLiteral("WriteQuery")))
{
}

TdmServerAnonymizeProfile::~TdmServerAnonymizeProfile() = default;

// Opens a statement and returns its rows, which belong to the query passed in; the caller reads
// them and then closes it. The agency is bound here, so callers leave it out of the binds, though
// their statements name it.
DataSet &TdmServerAnonymizeProfile::open(ServerQuery &query, const QString &sql, Binds binds)
{
    query.setSql(sql);
    for (const auto &[name, value] : binds) {
        Param &param = query.paramByName(QLatin1String(name));
        // The type of the QVariant decides the binding: a qint64 goes in as a 64-bit number,
        // anything else as text. Keys therefore have to be passed as qint64, since a plain int
        // would be bound as a string.
        if (value.typeId() == QMetaType::LongLong) {
            param.setDataType(ftLargeint);
            param.setValue(value);
        } else {
            param.setAsString(value.toString());
        }
    }
    Binder().bindAgency(query.params());
    LogQueryStart(query);
    LogQueryParams(query);
    query.open(GetDatabaseDM());
    return query.result();
}

// Binds like open and returns the count from ExecuteWrite, which anonymizeProfile uses to tell
// whether its row was found.
qint64 TdmServerAnonymizeProfile::write(const QString &sql, Binds binds)
{
    m_write.setSql(sql);
    for (const auto &[name, value] : binds) {
        Param &param = m_write.paramByName(QLatin1String(name));
        if (value.typeId() == QMetaType::LongLong) {
            param.setDataType(ftLargeint);
            // The order of the cases matters: null is tested before the text case, because
            // toString would turn it into an empty string and the column would not become null.
            param.setValue(value);
        } else if (value.isNull()) {
            param.setDataType(ftString);
            param.setValue(QVariant());
        } else {
            param.setAsString(value.toString());
        }
    }
    return ExecuteWrite(m_write);
}

// ---------------------------------------------------------------------------
// The check

void TdmServerAnonymizeProfile::CheckAnonymize(qint64 ProfileNo, QString &ErrorMsg, QString &WarningMsg)
{
    // Both texts are cleared first, so strings reused by the caller carry nothing over from an
    // earlier check.
    ErrorMsg.clear();
    WarningMsg.clear();
    ConnectionHold hold(*this, Name() + QStringLiteral(":CheckAnonymize"));
    try {
        gatherCheck(ProfileNo, ErrorMsg);
    } catch (...) {
        // gatherCheck closes the query on its normal paths; this covers an exception raised while
        // it was open. The exception itself goes on to the caller unchanged.
        if (m_check.isOpen())
            m_check.close();
        throw;
    }
    hold.release();
    // The caller gets either errors or the question to confirm, not both: the warning stays empty
    // as soon as one error was found.
    if (ErrorMsg.isEmpty())
        WarningMsg = trAnon("The following elements will be removed or replaced at the database level: \r\n"
                            "- Profile Name (overwrite with generic name)\r\n"
                            "- Travelers (unlink from profile)\r\n"
                            "- Addresses (remove)\r\n"
                            "- Communications (phone, email, fax, etc) (remove)\r\n"
                            "- Remarks (remove)\r\n"
                            "- Cards (removed from profile, otherwise masked)\r\n"
                            "- Personal Info on Payments/Invoices/Res Cards including IUR (remove)\r\n"
                            "- Attachments (remove)\r\n"
                            "- Activities (remove)\r\n\r\n"
                            "Remove personal data?");
}

// Collects as many reasons as it can instead of stopping at the first, so the user sees them
// together. It returns early only when the profile is missing or of the wrong type, because the
// later tests depend on both.
void TdmServerAnonymizeProfile::gatherCheck(qint64 profileNo, QString &errorMsg)
{
    TBaseDatabaseDataModule &session = GetDatabaseDM();
    // The values 0 and AnonAdministrator pass; any other one adds the message, and the remaining
    // tests still run.
    if (session.UserAuthorization() != 0 && session.UserAuthorization() != AnonAdministrator)
        appendAnonError(errorMsg, trAnon("You must be a Manager or Admin user to complete this function."));

    const TKSUserPermissions &rights = session.KSUserPermissions();
    // Each program has its own set of rights. In this branch the levels 1 and 2 count as the right
    // to write, and each of the three areas adds its own message, so a login lacking all of them
    // gets three.
    if (session.AppType() == AnonBackOffice) {
        const TVQZUserPermissions &backOffice = session.VQZUserPermissions();
        const auto mayWrite = [](int level) { return level == 1 || level == 2; };
        if (!mayWrite(backOffice.ProfilePermissions()))
            appendAnonError(errorMsg, trAnon(NoProfileRight));
        if (!mayWrite(backOffice.InvoicePermissions()))
            appendAnonError(errorMsg, trAnon("No permission to insert/update invoices."));
        if (!mayWrite(backOffice.PaymentPermissions()))
            appendAnonError(errorMsg, trAnon("No permission to insert/update payments."));
    } else if (session.AppType() == LoginProgram::ThisProgram) {
        // Lacking one of the three delete rights is enough, and the message comes once however
        // many are lacking.
        if (!rights.MailerAccessRights().testFlag(TSecAccessType::atDelete)
            || !rights.NotesAccessRights().testFlag(TSecAccessType::atDelete)
            || !rights.ReminderAccessRights().testFlag(TSecAccessType::atDelete))
            appendAnonError(errorMsg, trAnon("No permission to delete activities."));
        if (!rights.ResCardAccessRights().testFlag(TSecAccessType::atWrite))
            appendAnonError(errorMsg, trAnon("No permission to insert/update res cards."));
    } else if (session.UserAuthorization() != AnonAdministrator) {
        // In any other program, a login that is not an administrator is refused at once by an
        // exception, not by a gathered text.
        throw Exception(trAnon(NoProfileRight));
    }

    DataSet &profile = open(m_check,
                            QStringLiteral("Select ProfileType_LinkCode, SPUniqueID from PROFILE WHERE "
                                           "AGENCY_LINKNO=:Agency_LinkNo AND ProfileNo=:ProfileNo"),
                            {{"ProfileNo", profileNo}});
    if (profile.isEmpty()) {
        m_check.close();
        appendAnonError(errorMsg, trAnon("Record Not Found."));
        return;
    }
    // The code is trimmed before it is compared, so padding blanks do not matter. It is copied out
    // because the query is closed next and used again for the invoices.
    const QString type = profile.field(0).asString().trimmed();
    m_check.close();
    if (type != QLatin1String("I") && type != QLatin1String("C")) {
        appendAnonError(errorMsg, trAnon("Only leisure and corporate profiles can be anonymized."));
        return;
    }
    // This right depends on the type of profile, so it can be asked for only once the type has
    // been read.
    if (session.AppType() == LoginProgram::ThisProgram && !rights.CheckProfilePermission(type, TSecAccessType::atWrite))
        appendAnonError(errorMsg, trAnon(NoProfileRight));

    // One row is enough to prove that such an invoice exists, so the statement stops at the first.
    // The answer is taken before the query is closed.
    const bool openInvoices = !open(m_check,
                                    QStringLiteral("select first 1 InvoiceNo from Invoice where Client_LinkNo=:ProfileNo "
                                                   "and PayStatus_LinkCode='O' and Agency_LinkNo=:Agency_LinkNo"),
                                    {{"ProfileNo", profileNo}})
                                   .isEmpty();
    m_check.close();
    if (openInvoices)
        appendAnonError(errorMsg, trAnon("Open invoices exist. Profile cannot be anonymized."));
}

// ---------------------------------------------------------------------------
// The run

QString TdmServerAnonymizeProfile::Anonymize(qint64 ProfileNo)
{
    QString errorMsg;
    QString warningMsg;
    // The check runs again here, so the run does not depend on the caller having called
    // CheckAnonymize. The warning text is not used; any error ends the run before the transaction
    // starts.
    CheckAnonymize(ProfileNo, errorMsg, warningMsg);
    if (!errorMsg.isEmpty())
        throw Exception(errorMsg);

    const QString genericName = generatedName(ProfileNo);
    ConnectionHold hold(*this, Name() + u':' + AnonAction);
    StartTransaction(AnonAction);
    try {
        // The progress is a member, so it is set back for another run on the same object.
        // recordList raises it later from step to step.
        m_progress = 0;
        CheckQueryCancel(m_progress, false, trAnon("Anonmyzing profile"));
        // The profile comes first, since it raises an error when its row is not found. Travelers
        // come after the res cards: by then the profile's own res cards no longer point to them,
        // and removeTravelers clears the links left on the cards of other profiles.
        anonymizeProfile(ProfileNo, genericName);
        anonymizeInvoices(ProfileNo, genericName);
        anonymizePayments(ProfileNo);
        anonymizeRescards(ProfileNo, genericName);
        removeTravelers(ProfileNo);
        deleteActivities(ProfileNo);
    } catch (const std::exception &error) {
        // The read query is closed before the rollback, as the error may have come in the middle
        // of reading its rows.
        if (m_read.isOpen())
            m_read.close();
        // The message is composed once, so the log and the exception that replaces the original
        // one carry the same text.
        const QString message = QStringLiteral("TdmServerAnonymizeProfile.Anonymize Error: ") + messageOf(error);
        LogDebug(message, 2);
        RollbackTransaction(AnonAction);
        throw Exception(message);
    }
    CommitTransaction(AnonAction);
    hold.release();
    // Completion is reported only after the commit, so a run that was rolled back does not
    // announce it.
    CheckQueryCancel(100, true, trAnon("Anonymization completed"));
    return trAnon("Profile was successfully anonymized.") + QStringLiteral("\r\n\r\n")
        + trAnon("Profiles may still exist in local backup files. Travelers/contacts may be linked to other profiles.");
}

void TdmServerAnonymizeProfile::anonymizeProfile(qint64 profileNo, const QString &genericName)
{
    // The type is copied out of the row within this one expression, so m_read can be closed right
    // after it.
    const QString type = open(m_read,
                              QStringLiteral("select ProfileType_LinkCode from Profile where ProfileNo=:ProfileNo and "
                                             "Agency_LinkNo=:Agency_LinkNo"),
                              {{"ProfileNo", profileNo}})
                             .field(0)
                             .asString()
                             .trimmed();
    m_read.close();
    // Only a Leisure profile keeps a last name, the generic one.
    const QVariant lastName = type == QLatin1String("I") ? QVariant(genericName) : QVariant();
    if (write(ProfileSql, {{"GenericName", genericName}, {"LastName", lastName}, {"ProfileNo", profileNo}}) != 1)
        throw Exception(trAnon("Record Not Found."));

    // The table names come from the constant list above, so they can be put into the text, while
    // the key stays a bound value.
    for (const char *table : ProfileRowTables)
        write(QStringLiteral("delete from %1 where Profile_LinkNo=:ProfileNo and Agency_LinkNo=:Agency_LinkNo")
                  .arg(QLatin1String(table)),
              {{"ProfileNo", profileNo}});

    // The links go; an attachment no other record names goes with them.
    QStringList attachments;
    // The attachment keys have to be read before the links are deleted, because afterwards nothing
    // ties these attachments to the profile.
    DataSet &links = open(m_read,
                          QStringLiteral("select Attachment_LinkNo from AttachmentProfile where "
                                         "Profile_LinkNo=:ProfileNo and Agency_LinkNo=:Agency_LinkNo"),
                          {{"ProfileNo", profileNo}});
    for (links.first(); !links.eof(); links.next())
        attachments << QString::number(links.field(0).asLargeInt());
    m_read.close();
    write(QStringLiteral("delete from AttachmentProfile where Profile_LinkNo=:ProfileNo and "
                         "Agency_LinkNo=:Agency_LinkNo"),
          {{"ProfileNo", profileNo}});
    // This must follow the deletion of the links, or the profile's own link would keep each
    // attachment alive. Keys 5 and 9 give "in (5,9)"; an empty list is skipped because "in ()" is
    // not valid SQL. An attachment that one of the profile's res cards also names stays for now,
    // and anonymizeRescards removes it once that link is gone, if no other link remains.
    if (!attachments.isEmpty())
        write(OrphanAttachmentsSql.arg(attachments.join(u',')), {});

    // The change log may still hold the former names in its old and new values, so emptying the
    // profile's columns alone would not be enough.
    clearChangeLog(QStringLiteral("PROFILE"), profileNo);
    GetDatabaseDM().LogMsg(QStringLiteral("PROFILE"), QStringLiteral("Update"), profileNo,
                           QStringLiteral("Profile anonymized"), {}, {}, {});
}

// Unlinks each traveler from the profile, and deletes those that no other profile has, together
// with their own rows.
void TdmServerAnonymizeProfile::removeTravelers(qint64 profileNo)
{
    struct Traveler
    {
        qint64 passengerNo;
        // 0 stands for no address, and the deletion of the address below is then skipped.
        qint64 addressNo;
        bool shared;
    };
    std::vector<Traveler> travelers;
    // The travelers are read before the links go, since this statement finds them, and counts
    // their other profiles, through those links.
    DataSet &rows = open(m_read, ProfileTravelersSql, {{"ProfileNo", profileNo}});
    for (rows.first(); !rows.eof(); rows.next())
        travelers.push_back({rows.field(0).asLargeInt(), rows.field(1).isNull() ? 0 : rows.field(1).asLargeInt(),
                             rows.field(2).asLargeInt() > 0});
    m_read.close();

    write(QStringLiteral("delete from ProfilePassenger where Profile_LinkNo=:ProfileNo and "
                         "Agency_LinkNo=:Agency_LinkNo"),
          {{"ProfileNo", profileNo}});
    for (const Traveler &traveler : travelers) {
        // A shared traveler loses only the link to this profile; the cards, communications and
        // other data stay for the profiles that still use it.
        if (traveler.shared)
            continue;
        for (const char *table : TravelerRowTables)
            write(QStringLiteral("delete from %1 where Passenger_LinkNo=:PassengerNo and Agency_LinkNo=:Agency_LinkNo")
                      .arg(QLatin1String(table)),
                  {{"PassengerNo", traveler.passengerNo}});
        // Res cards of other profiles may still name the traveler: they keep the name they show, not the link.
        write(QStringLiteral("update RescardPassengers set Passenger_LinkNo=null where "
                             "Passenger_LinkNo=:PassengerNo and Agency_LinkNo=:Agency_LinkNo"),
              {{"PassengerNo", traveler.passengerNo}});
        // The traveler's row goes after the rows that refer to it have been deleted or unlinked.
        write(QStringLiteral("delete from Passenger where PassengerNo=:PassengerNo and Agency_LinkNo=:Agency_LinkNo"),
              {{"PassengerNo", traveler.passengerNo}});
        // The address goes only if it belongs to no profile and no traveler names it. The
        // traveler's own row must be gone by now, or it would count as a user and the address
        // would stay.
        if (traveler.addressNo > 0)
            write(QStringLiteral("delete from Address a where a.AddressNo=:AddressNo and a.Profile_LinkNo is null and "
                                 "a.Agency_LinkNo=:Agency_LinkNo and not exists (select 1 from Passenger o where "
                                 "o.Address_LinkNo=a.AddressNo)"),
                  {{"AddressNo", traveler.addressNo}});
        clearChangeLog(QStringLiteral("PASSENGER"), traveler.passengerNo);
    }
}

void TdmServerAnonymizeProfile::deleteInterfaceRecords(const QString &recordLocator)
{
    // Without a locator there is no booking to look for, and the delete would go by an empty
    // RecLoc instead. With one, it takes all rows of the agency under that locator, whichever
    // profile the booking belongs to.
    if (recordLocator.isEmpty())
        return;
    // The raw texts the GDS interfaces delivered for the booking, of every type; their messages go with them.
    write(QStringLiteral("delete from Interface_Text where RecLoc=:RecLoc and Agency_LinkNo=:Agency_LinkNo"),
          {{"RecLoc", recordLocator}});
}

void TdmServerAnonymizeProfile::anonymizeInvoices(qint64 profileNo, const QString &genericName)
{
    // The whole list is read before the loop, because the loop uses m_read again for each invoice.
    const QList<qint64> invoices =
        recordList(QStringLiteral("select distinct InvoiceNo from Invoice where Client_LinkNo=:ProfileNo and "
                                  "Agency_LinkNo=:Agency_LinkNo order by InvoiceNo"),
                   profileNo, 20, QT_TRANSLATE_NOOP("TdmServerAnonymizeProfile", "Getting invoice list"),
                   QT_TRANSLATE_NOOP("TdmServerAnonymizeProfile", "Invoice list retrieved (%1)"));
    for (qint64 invoiceNo : invoices) {
        CheckQueryCancel(m_progress, false, trAnon("Anonmyzing invoices"));
        DataSet &invoice = open(m_read,
                                QStringLiteral("select RecordLocator from Invoice where InvoiceNo=:InvoiceNo and "
                                               "Agency_LinkNo=:Agency_LinkNo"),
                                {{"InvoiceNo", invoiceNo}});
        // The locator has to be read here, as the update of Invoice below sets it to null. If the
        // row is not found, the empty locator makes deleteInterfaceRecords do nothing.
        const QString recordLocator = invoice.isEmpty() ? QString() : invoice.field(0).asString();
        m_read.close();
        deleteInterfaceRecords(recordLocator);

        const Binds invoiceKey{{"InvoiceNo", invoiceNo}};
        write(QStringLiteral("update Invoice set ItinInvRemarks=null, AccountingRemarks=null, Remarks=null, "
                             "RecordLocator=null where InvoiceNo=:InvoiceNo and Agency_LinkNo=:Agency_LinkNo"),
              invoiceKey);
        // Bookings without a passenger name keep their remarks and UDIDs.
        const QString named = QStringLiteral("Invoice_LinkNo=:InvoiceNo and coalesce(PassengerName, '')<>''");
        // The shared condition starts with a column name, so that "b." can be put directly in
        // front of it here, while the update of Booking uses it as it stands. coalesce makes a
        // null passenger name count as an empty one.
        write(QStringLiteral("delete from UDIDS u where u.Agency_LinkNo=:Agency_LinkNo and u.Booking_LinkNo in "
                             "(select b.BookingNo from Booking b where b.%1 and b.Agency_LinkNo=:Agency_LinkNo)")
                  .arg(named),
              invoiceKey);
        write(QStringLiteral("update Booking set PassengerName=:GenericName, ClientRemarks=null, VendorRemarks=null, "
                             "RecordLocator=null where %1 and Agency_LinkNo=:Agency_LinkNo")
                  .arg(named),
              {{"GenericName", genericName}, {"InvoiceNo", invoiceNo}});
        // The condition is only the invoice, not the passenger name: cards are masked on its
        // unnamed bookings too.
        maskCards(QStringLiteral("Booking"), QStringLiteral("BookingNo"), QStringLiteral("VaviRezezCCNo"),
                  QStringLiteral("VaviRezezCCNoEncrypt"), QStringLiteral("Invoice_LinkNo=:InvoiceNo"), invoiceKey);
        write(QStringLiteral("delete from AttachmentInvoice where Invoice_LinkNo=:InvoiceNo and "
                             "Agency_LinkNo=:Agency_LinkNo"),
              invoiceKey);
        clearChangeLog(QStringLiteral("INVOICE"), invoiceNo);
        GetDatabaseDM().LogMsg(QStringLiteral("INVOICE"), QStringLiteral("Update"), invoiceNo,
                               QStringLiteral("Invoice anonymized"), {}, {}, {});
    }
}

void TdmServerAnonymizeProfile::anonymizePayments(qint64 profileNo)
{
    const QList<qint64> payments =
        recordList(QStringLiteral("select distinct PaymentNo from Payment where Profile_LinkNo=:ProfileNo and "
                                  "Agency_LinkNo=:Agency_LinkNo order by PaymentNo"),
                   profileNo, 40, QT_TRANSLATE_NOOP("TdmServerAnonymizeProfile", "Getting payment list"),
                   QT_TRANSLATE_NOOP("TdmServerAnonymizeProfile", "Payment list retrieved (%1)"));
    for (qint64 paymentNo : payments) {
        CheckQueryCancel(m_progress, false, trAnon("Anonmyzing payments"));
        const Binds paymentKey{{"PaymentNo", paymentNo}};
        write(QStringLiteral("update Payment set PayeeName=null, PayeeAddr=null where PaymentNo=:PaymentNo and "
                             "Agency_LinkNo=:Agency_LinkNo"),
              paymentKey);
        // The condition is the payment's own key, so this covers one row, whereas the calls for
        // bookings and reservations can cover several.
        maskCards(QStringLiteral("Payment"), QStringLiteral("PaymentNo"), QStringLiteral("CkCCNo"),
                  QStringLiteral("CkCCNoEncrypt"), QStringLiteral("PaymentNo=:PaymentNo"), paymentKey);
        write(QStringLiteral("delete from AttachmentPayment where Payment_LinkNo=:PaymentNo and "
                             "Agency_LinkNo=:Agency_LinkNo"),
              paymentKey);
        clearChangeLog(QStringLiteral("PAYMENT"), paymentNo);
        GetDatabaseDM().LogMsg(QStringLiteral("PAYMENT"), QStringLiteral("Update"), paymentNo,
                               QStringLiteral("Payment anonymized"), {}, {}, {});
    }
}

void TdmServerAnonymizeProfile::anonymizeRescards(qint64 profileNo, const QString &genericName)
{
    const QList<qint64> rescards =
        recordList(QStringLiteral("select distinct RescardNo from Rescard where Profile_LinkNo=:ProfileNo and "
                                  "Agency_LinkNo=:Agency_LinkNo order by RescardNo"),
                   profileNo, 60, QT_TRANSLATE_NOOP("TdmServerAnonymizeProfile", "Getting rescard list"),
                   QT_TRANSLATE_NOOP("TdmServerAnonymizeProfile", "Rescard list retrieved (%1)"));
    // A sub-select placed inside the "in (...)" of two statements below. It names :RescardNo
    // itself, so a statement that contains it has to be run with rescardKey.
    const QString reservations =
        QStringLiteral("select r.ReservationNo from RescardReservation r where r.Rescard_LinkNo=:RescardNo and "
                       "r.Agency_LinkNo=:Agency_LinkNo");
    for (qint64 rescardNo : rescards) {
        CheckQueryCancel(m_progress, false, trAnon("Anonmyzing rescards"));
        const Binds rescardKey{{"RescardNo", rescardNo}};
        write(QStringLiteral("update Rescard set AgentRemarks=null, ClientFeedback=null, BillToAddress=null, "
                             "ShipToAddress=null, TripLocator=null where RescardNo=:RescardNo and "
                             "Agency_LinkNo=:Agency_LinkNo"),
              rescardKey);
        // Both name columns get the generic name, which is bound once although the text uses it
        // twice. The link to the traveler goes too, so the card no longer leads to the person.
        write(QStringLiteral("update RescardPassengers set PassName=:GenericName, PassLastName=:GenericName, "
                             "Passenger_LinkNo=null, PassFirstName=null, MiddleName=null where "
                             "Rescard_LinkNo=:RescardNo and Agency_LinkNo=:Agency_LinkNo"),
              {{"GenericName", genericName}, {"RescardNo", rescardNo}});
        write(QStringLiteral("update RescardProvider set AgentRemarks=null, ClientFeedback=null, AircraftLocator=null "
                             "where Reservation_LinkNo in (%1) and Agency_LinkNo=:Agency_LinkNo")
                  .arg(reservations),
              rescardKey);
        write(QStringLiteral("update RescardReservation set AgentRemarks=null, InvoiceRemarks=null, "
                             "RecordLocator=null where Rescard_LinkNo=:RescardNo and Agency_LinkNo=:Agency_LinkNo"),
              rescardKey);
        // This covers all reservations of the res card, since the condition is the card's number
        // and not the reservation's.
        maskCards(QStringLiteral("RescardReservation"), QStringLiteral("ReservationNo"),
                  QStringLiteral("Pay1CheckCCNo"), QStringLiteral("Pay1CheckCCNoEncrypt"),
                  QStringLiteral("Rescard_LinkNo=:RescardNo"), rescardKey);
        // The more fields of the res card and of its reservations.
        write(QStringLiteral("delete from RescardMoreField where Agency_LinkNo=:Agency_LinkNo and "
                             "(Rescard_LinkNo=:RescardNo or Reservation_LinkNo in (%1))")
                  .arg(reservations),
              rescardKey);
        QStringList attachments;
        // As for the profile, the keys are collected first, then the links go, and only then are
        // the attachments without any link deleted.
        DataSet &links = open(m_read,
                              QStringLiteral("select Attachment_LinkNo from AttachmentRescard where "
                                             "Rescard_LinkNo=:RescardNo and Agency_LinkNo=:Agency_LinkNo"),
                              rescardKey);
        for (links.first(); !links.eof(); links.next())
            attachments << QString::number(links.field(0).asLargeInt());
        m_read.close();
        write(QStringLiteral("delete from AttachmentRescard where Rescard_LinkNo=:RescardNo and "
                             "Agency_LinkNo=:Agency_LinkNo"),
              rescardKey);
        if (!attachments.isEmpty())
            write(OrphanAttachmentsSql.arg(attachments.join(u',')), {});
        clearChangeLog(QStringLiteral("RESCARD"), rescardNo);
        GetDatabaseDM().LogMsg(QStringLiteral("RESCARD"), QStringLiteral("Update"), rescardNo,
                               QStringLiteral("Rescard anonymized"), {}, {}, {});
    }
}

void TdmServerAnonymizeProfile::deleteActivities(qint64 profileNo)
{
    const QList<qint64> activities =
        recordList(QStringLiteral("select distinct ActivityNo from Activity where Profile_LinkNo=:ProfileNo and "
                                  "Agency_LinkNo=:Agency_LinkNo order by ActivityNo"),
                   profileNo, 80, QT_TRANSLATE_NOOP("TdmServerAnonymizeProfile", "Getting activity list"),
                   QT_TRANSLATE_NOOP("TdmServerAnonymizeProfile", "Activity list retrieved (%1)"));
    for (qint64 activityNo : activities) {
        CheckQueryCancel(m_progress, false, trAnon("Deleting Activities"));
        const Binds activityKey{{"ActivityNo", activityNo}};
        // The rows that refer to the activity go before the activity itself, which is deleted
        // outright and not just emptied.
        for (const char *table : {"ActDateTime", "ActivityInvoice"})
            write(QStringLiteral("delete from %1 where Activity_LinkNo=:ActivityNo and Agency_LinkNo=:Agency_LinkNo")
                      .arg(QLatin1String(table)),
                  activityKey);
        write(QStringLiteral("delete from Activity where ActivityNo=:ActivityNo and Agency_LinkNo=:Agency_LinkNo"),
              activityKey);
        clearChangeLog(QStringLiteral("ACTIVITY"), activityNo);
    }
}

// Reads the keys of one kind of record and reports the progress around it. With before at 20, the
// invoices start at 20 and stand at 25 once the list is read; the loop that follows reports that
// 25 for each record, until the payments begin at 40.
QList<qint64> TdmServerAnonymizeProfile::recordList(const QString &sql, qint64 profileNo, int before,
                                                    const char *gettingMsg, const char *gotMsg)
{
    m_progress = before;
    // The two messages arrive as source texts that the callers only marked for translation; the
    // lookup happens here.
    CheckQueryCancel(m_progress, true, trAnon(gettingMsg));
    QList<qint64> keys;
    DataSet &rows = open(m_read, sql, {{"ProfileNo", profileNo}});
    for (rows.first(); !rows.eof(); rows.next())
        keys << rows.field(0).asLargeInt();
    m_read.close();
    m_progress = before + 5;
    CheckQueryCancel(m_progress, true, FormatTabArgs(trAnon(gotMsg), QString::number(keys.size())));
    return keys;
}

// Masks the card numbers that are still readable in the rows under the condition, then empties the
// enciphered number in all of those rows. Of two bookings, one readable and one already masked,
// only the first gets a new number, but both lose the enciphered one and are flagged.
void TdmServerAnonymizeProfile::maskCards(const QString &table, const QString &keyColumn, const QString &numberColumn,
                                          const QString &cipherColumn, const QString &condition, Binds binds)
{
    TBaseDatabaseDataModule &session = GetDatabaseDM();
    // The masked numbers are gathered first and written after the query is closed, so the table is
    // not changed while its rows are being read.
    std::vector<std::pair<qint64, QString>> unmasked;
    DataSet &rows = open(m_read,
                         QStringLiteral("select %1, %2 from %3 where %4 and Agency_LinkNo=:Agency_LinkNo")
                             .arg(keyColumn, numberColumn, table, condition),
                         binds);
    for (rows.first(); !rows.eof(); rows.next()) {
        const QString number = rows.field(1).asString();
        // Empty numbers need no mask, and a number that is already masked keeps the form it has.
        if (!number.isEmpty() && !IsMaskedCardNumber(number))
            unmasked.emplace_back(rows.field(0).asLargeInt(), session.MaskNo(number, true));
    }
    m_read.close();
    for (const auto &[key, masked] : unmasked)
        write(QStringLiteral("update %1 set %2=:Masked where %3=:RecordKey and Agency_LinkNo=:Agency_LinkNo")
                  .arg(table, numberColumn, keyColumn),
              {{"Masked", masked}, {"RecordKey", key}});
    // The enciphered number is the card itself: it goes.
    write(QStringLiteral("update %1 set %2=null, CCDataMasked='Y' where %3 and Agency_LinkNo=:Agency_LinkNo")
              .arg(table, cipherColumn, condition),
          binds);
}

// Blanks the old and new values but keeps the log rows themselves, so it stays visible that a
// change took place. The name has to be passed in upper case, because it is compared with
// upper(TableName): "PROFILE" also matches a row stored as Profile.
void TdmServerAnonymizeProfile::clearChangeLog(const QString &table, qint64 recNo)
{
    write(QStringLiteral("update ChangeLog set OldValue=null, NewValue=null where Agency_LinkNo=:Agency_LinkNo and "
                         "upper(TableName)=:TableName and RecNo=:RecNo and (OldValue is not null or NewValue is not "
                         "null)"),
          {{"TableName", table}, {"RecNo", recNo}});
}

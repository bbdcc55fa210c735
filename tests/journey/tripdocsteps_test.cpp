// The trip documents the agent writes from an open res card into the document editor.

#include "agentsday.h"
#include "util/dateroutines.h"
#include "util/filefuncs.h"
#include "util/stringfuncs.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QLocale>
#include <QTextEdit>
#include <QTreeWidget>

using namespace journey;

namespace {

/// The editor's title and text, once the document opened in it; the editor then closes through Exit.
struct EditedDocument
{
    QString title;
    QString text;
};

/// Chooses `format` in the print dialog `dialogName` and takes the document the editor opens on it,
/// attaching it to the res card when `attach`.
EditedDocument writeDocument(Day &day, QWidget *rescard, const char *command, const QString &dialogName,
                             const QString &format, bool attach)
{
    EditedDocument document;
    whenDialog(dialogName, [&](QWidget *dialog) {
        chooseItem(child<QComboBox>(dialog, QStringLiteral("cbSortBy")), format);
        click(child<QAbstractButton>(dialog, QStringLiteral("bOk")));
    });
    whenDialog(QStringLiteral("fmBaseDocEditor"), [&](QWidget *editor) {
        document.title = editor->windowTitle();
        document.text = child<QTextEdit>(editor, QStringLiteral("rtDocument"))->toPlainText();
        screenshot(editor, QStringLiteral("tripdoc_") + format.toLower().replace(u' ', u'_'));
        if (attach) {
            click(child<QAbstractButton>(editor, QStringLiteral("sbAttach")));
            EXPECT_TRUE(day.messages.waitFor(QStringLiteral("Itinerary saved as Res Card Attachment.")))
                << day.messages.seen().join(u'\n').toStdString();
        }
        click(child<QAbstractButton>(editor, QStringLiteral("bExit")));
    });
    click(child<QAbstractButton>(rescard, QLatin1String(command)));
    EXPECT_TRUE(waitUntil([&] { return !document.title.isEmpty(); })) << day.messages.seen().join(u'\n').toStdString();
    EXPECT_TRUE(waitForGone(QStringLiteral("fmBaseDocEditor")));
    return document;
}

/// Presses `command` on the res card and saves the document the editor opens on it as the RTF file
/// `fileName` in the agent's documents; the editor's title, and the saved RTF (empty when none).
EditedDocument saveDocument(Day &day, QWidget *rescard, const char *command, const QString &fileName,
                            const QString &shot)
{
    const QString file = QDir(GetMyDocumentsFolder()).filePath(fileName);
    QFile::remove(file);
    EditedDocument document;
    whenDialog(QStringLiteral("fmBaseDocEditor"), [&](QWidget *editor) {
        document.title = editor->windowTitle();
        screenshot(editor, shot);
        whenFileDialog([&](QFileDialog *files) {
            child<QLineEdit>(files, QStringLiteral("fileNameEdit"))->setText(file);
            static_cast<QDialog *>(files)->accept();
        });
        click(child<QAbstractButton>(editor, QStringLiteral("sbSaveEdt")));
        EXPECT_TRUE(waitUntil([&] { return QFileInfo(file).size() > 0; })) << day.messages.seen().join(u'\n').toStdString();
        click(child<QAbstractButton>(editor, QStringLiteral("bExit")));
    });
    click(child<QAbstractButton>(rescard, QLatin1String(command)));
    EXPECT_TRUE(waitUntil([&] { return !document.title.isEmpty(); })) << day.messages.seen().join(u'\n').toStdString();
    EXPECT_TRUE(waitForGone(QStringLiteral("fmBaseDocEditor")));
    QFile saved(file);
    if (saved.open(QIODevice::ReadOnly))
        document.text = QString::fromUtf8(saved.readAll());
    return document;
}

} // namespace

// Itinerary: "Print Itinerary" offers the three formats, "Itinerary No Pricing" opens in the editor
// under its name with the itinerary's header, and Attach keeps it with the res card once it is applied.
// Proposal: "Trip Proposal Format" shows "Format Settings" for the invoice style; "Client Quote" opens
// in the editor, and so does the day-by-day itinerary by departure.
TEST_F(Journey, the_agent_writes_the_itinerary_and_the_client_quote_of_a_res_card_into_the_document_editor)
{
    Day day(AgentLogin, AgentFirstPassword);
    QWidget *profile = openClient(day);
    ASSERT_NE(profile, nullptr) << day.messages.seen().join(u'\n').toStdString();
    QWidget *rescard = openClientsFirstRescard(profile);
    ASSERT_NE(rescard, nullptr) << day.messages.seen().join(u'\n').toStdString();
    const qint64 attachedBefore = value(QStringLiteral("select count(*) from ATTACHMENTRESCARD")).toLongLong();

    const EditedDocument itinerary = writeDocument(day, rescard, "btnItinerary", QStringLiteral("fmPrintItininerary"),
                                                   QStringLiteral("Itinerary No Pricing"), true);
    EXPECT_EQ(itinerary.title, QStringLiteral("Itinerary No Pricing"));
    for (const QString &part : {QStringLiteral("Trip Itinerary"), QStringLiteral("Especially Prepared for:"),
                                QStringLiteral("Air Reservation"), VendorName})
        EXPECT_TRUE(itinerary.text.contains(part)) << part.toStdString() << "\n" << itinerary.text.toStdString();
    EXPECT_FALSE(itinerary.text.contains(QStringLiteral("Amount Details"))) << "the itinerary has no pricing";

    auto *apply = child<QAbstractButton>(rescard, QStringLiteral("btnApply"));
    ASSERT_TRUE(waitUntil([apply] { return apply->isEnabled(); })) << "the attached itinerary is a change to apply";
    click(apply);
    EXPECT_TRUE(waitUntil([&] {
        return value(QStringLiteral("select count(*) from ATTACHMENTRESCARD")).toLongLong() == attachedBefore + 1;
    })) << day.messages.seen().join(u'\n').toStdString();
    EXPECT_TRUE(waitUntil([apply] { return !apply->isEnabled(); }));

    // The proposal's settings show the invoice style's format page only for that format.
    QStringList formatPage;
    whenDialog(QStringLiteral("fmPrintTripProposal"), [&](QWidget *dialog) {
        chooseItem(child<QComboBox>(dialog, QStringLiteral("cbSortBy")), QStringLiteral("Client Quote Invoice Style"));
        whenDialog(QStringLiteral("fmTripProposalSettings"), [&](QWidget *settings) {
            auto *tree = child<QTreeWidget>(settings, QStringLiteral("tvSetting"));
            const QList<QTreeWidgetItem *> found = tree->findItems(QStringLiteral("Format Settings"),
                                                                   Qt::MatchExactly | Qt::MatchRecursive);
            if (!found.isEmpty()) {
                tree->scrollToItem(found.first());
                QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(found.first()).center());
                if (QWidget *page = child<QWidget>(settings, QStringLiteral("tabPropSetting")))
                    if (page->isVisible())
                        formatPage << page->objectName();
                // The page's frame shows once the window has laid it out.
                QWidget *label = child<QWidget>(settings, QStringLiteral("edSFLabel"));
                if (label && waitUntil([label] { return label->isVisible(); }))
                    formatPage << QStringLiteral("edSFLabel");
                screenshot(settings, QStringLiteral("tripdoc_proposal_format_settings"));
            }
            click(child<QAbstractButton>(settings, QStringLiteral("btnCancel")));
        });
        click(child<QAbstractButton>(dialog, QStringLiteral("bRemarks")));
        click(child<QAbstractButton>(dialog, QStringLiteral("bCancel")));
    });
    click(child<QAbstractButton>(rescard, QStringLiteral("btnProposal")));
    EXPECT_TRUE(waitForGone(QStringLiteral("fmPrintTripProposal")));
    EXPECT_EQ(formatPage, (QStringList{"tabPropSetting", "edSFLabel"}));

    const EditedDocument quote = writeDocument(day, rescard, "btnProposal", QStringLiteral("fmPrintTripProposal"),
                                               QStringLiteral("Client Quote"), false);
    EXPECT_EQ(quote.title, QStringLiteral("Client Quote"));
    EXPECT_TRUE(quote.text.contains(VendorName)) << quote.text.toStdString();
    EXPECT_TRUE(quote.text.contains(QStringLiteral("Amount Details"))) << quote.text.toStdString();
    EXPECT_EQ(day.messages.seen(), QStringList{QStringLiteral("Itinerary saved as Res Card Attachment.")});

    // The day-by-day itinerary by departure opens in the editor under its name, and so does the trip
    // statement once its options are chosen.
    day.messages.clear();
    const EditedDocument byDeparture = writeDocument(day, rescard, "btnItinerary", QStringLiteral("fmPrintItininerary"),
                                                     QStringLiteral("Day-by-day Sorted by Depart Only"), false);
    EXPECT_EQ(byDeparture.title, QStringLiteral("Day-by-day Sorted by Depart Only"));
    EXPECT_TRUE(byDeparture.text.contains(QStringLiteral("Trip Itinerary"))) << byDeparture.text.toStdString();
    EXPECT_TRUE(day.messages.seen().isEmpty()) << day.messages.seen().join(u'\n').toStdString();
    bool voucherFollowed = false;
    whenDialog(QStringLiteral("fmPrintTripStatement"), [&](QWidget *dialog) {
        screenshot(dialog, QStringLiteral("tripdoc_statement"));
        auto *voucher = child<QAbstractButton>(dialog, QStringLiteral("cIncUnappVouch"));
        auto *number = child<QWidget>(dialog, QStringLiteral("eVoucherNo"));
        const bool before = number->isEnabled();
        click(voucher);
        voucherFollowed = number->isEnabled() != before && number->isEnabled() == voucher->isChecked();
        click(child<QAbstractButton>(dialog, QStringLiteral("bOK")));
    });
    QString statementTitle;
    QString statementText;
    whenDialog(QStringLiteral("fmBaseDocEditor"), [&](QWidget *editor) {
        statementTitle = editor->windowTitle();
        statementText = child<QTextEdit>(editor, QStringLiteral("rtDocument"))->toPlainText();
        click(child<QAbstractButton>(editor, QStringLiteral("bExit")));
    });
    click(child<QAbstractButton>(rescard, QStringLiteral("btnStatement")));
    EXPECT_TRUE(waitUntil([&] { return !statementTitle.isEmpty(); })) << day.messages.seen().join(u'\n').toStdString();
    EXPECT_TRUE(waitForGone(QStringLiteral("fmBaseDocEditor")));
    EXPECT_EQ(statementTitle, QStringLiteral("Trip Statement"));
    EXPECT_TRUE(statementText.contains(QStringLiteral("Total Reservations"))) << statementText.toStdString();
    EXPECT_TRUE(voucherFollowed) << "the voucher number follows the voucher box";
    click(child<QAbstractButton>(rescard, QStringLiteral("btnClose")));
    EXPECT_TRUE(waitForGone(QStringLiteral("fmRescard")));
}

// The day-by-day itinerary by date of the trip whose flight the agent booked with its days, saved from the editor
// as RTF, heads every day the trip's segments start or end on with its weekday and date.
TEST_F(Journey, the_agent_saves_the_day_by_day_itinerary_of_a_res_card_with_a_heading_for_each_day_of_the_trip)
{
    Day day(AgentLogin, AgentFirstPassword);
    // The trip that ends on 22 April, its flight booked out and back on two days of March.
    const QString rescardNo = value(QStringLiteral("select max(RESCARDNO) from RESCARD where TRIPENDDATE = :TRIPEND"),
                                    {{QStringLiteral("TRIPEND"), QDate(2027, 4, 22)}})
                                  .toString();
    ASSERT_FALSE(rescardNo.isEmpty());
    QWidget *profile = openClient(day);
    ASSERT_NE(profile, nullptr) << day.messages.seen().join(u'\n').toStdString();
    QWidget *rescard = openRescardFromProfile(profile, rescardNo);
    ASSERT_NE(rescard, nullptr) << day.messages.seen().join(u'\n').toStdString();
    // The days the trip's segments start and end on, as the document heads them.
    QStringList headings;
    const QString days = QStringLiteral(
        "select S.STARTDATETIME, S.ENDDATETIME from RESCARDSEGMENT S join RESCARDPROVIDER P on P.PROVIDERNO = "
        "S.PROVIDER_LINKNO join RESCARDRESERVATION V on V.RESERVATIONNO = P.RESERVATION_LINKNO where V.RESCARD_LINKNO = "
        ":RESCARD and V.RESCONFSTATUS_LINKNO <> 3 and P.TRAVELCATEGORY_LINKNO not in (8, 9) and "
        "V.TRAVELCATEGORY_LINKNO <> 9");
    for (const QVariantList &segment : rows(days, {{QStringLiteral("RESCARD"), rescardNo}})) {
        for (const QVariant &moment : segment) {
            const QDate date = moment.toDateTime().date();
            const QString heading = QLocale().toString(date, QStringLiteral("d MMMM yyyy"));
            if (date.isValid() && date.year() > 1899 && !headings.contains(heading))
                headings << heading << DateRoutines::DayName(date);
        }
    }
    ASSERT_FALSE(headings.isEmpty()) << "the seeded trip has dated segments";

    whenDialog(QStringLiteral("fmPrintItininerary"), [](QWidget *dialog) {
        chooseItem(child<QComboBox>(dialog, QStringLiteral("cbSortBy")),
                   QStringLiteral("Day-by-day Sorted by Depart and Arrive"));
        click(child<QAbstractButton>(dialog, QStringLiteral("bOk")));
    });
    const EditedDocument saved = saveDocument(day, rescard, "btnItinerary", QStringLiteral("journey-day-by-day.rtf"),
                                              QStringLiteral("tripdoc_day_by_day_by_date"));
    EXPECT_EQ(saved.title, QStringLiteral("Day-by-day Sorted by Depart and Arrive"));
    const QString &rtf = saved.text;
    EXPECT_TRUE(rtf.startsWith(QStringLiteral("{\\rtf"))) << rtf.left(40).toStdString();
    for (const QString &heading : headings)
        EXPECT_TRUE(rtf.contains(heading)) << heading.toStdString() << "\n" << rtf.toStdString();
    click(child<QAbstractButton>(rescard, QStringLiteral("btnClose")));
    EXPECT_TRUE(waitForGone(QStringLiteral("fmRescard")));
}

// The trip statement of the agent's billed res card, saved from the editor as RTF: what is due now is what its
// open invoices still ask, as the invoices, bookings and payments in the database have it.
TEST_F(Journey, the_agent_saves_the_trip_statement_of_a_billed_res_card_with_what_is_due_now)
{
    Day day(AgentLogin, AgentFirstPassword);
    QWidget *profile = openClient(day);
    ASSERT_NE(profile, nullptr) << day.messages.seen().join(u'\n').toStdString();
    QWidget *rescard = openClientsInvoicedRescard(profile);
    ASSERT_NE(rescard, nullptr) << day.messages.seen().join(u'\n').toStdString();
    const QString rescardNo = clientsInvoicedRescardNo();
    // The open invoices of the res card: what their bookings bill less what the client paid on them.
    const qint64 dueNow =
        value(QStringLiteral("select coalesce(sum((select sum(B2.TOTALFARE) from BOOKING B2 where B2.INVOICE_LINKNO = "
                             "I.INVOICENO and B2.SUBMITTO_LINKCODE in ('A','S','C')) - coalesce((select sum(D.AMOUNT) "
                             "from PAYDTL D where D.INVOICE_LINKNO = I.INVOICENO and D.PROFILETYPE_LINKCODE in "
                             "('I','C')), 0)), 0) from INVOICE I where I.INVOICENO in (select B.INVOICE_LINKNO from "
                             "BOOKING B join RESCARDRESERVATION R on R.RESERVATIONNO = B.RESERVATION_LINKNO where "
                             "R.RESCARD_LINKNO = :RESCARD and B.CLIENTPAYSTATUS_LINKCODE = 'O')"),
              {{QStringLiteral("RESCARD"), rescardNo}})
            .toLongLong();
    ASSERT_GT(dueNow, 0) << "the billed res card has an open invoice";
    const qint64 paid = value(QStringLiteral("select count(*) from PAYDTL D join BOOKING B on B.BOOKINGNO = D.BOOKING_LINKNO "
                                             "join RESCARDRESERVATION R on R.RESERVATIONNO = B.RESERVATION_LINKNO where "
                                             "R.RESCARD_LINKNO = :RESCARD"),
                              {{QStringLiteral("RESCARD"), rescardNo}})
                            .toLongLong();

    whenDialog(QStringLiteral("fmPrintTripStatement"), [](QWidget *dialog) {
        // Without the unapplied balances what is due now is what the invoices ask.
        for (const char *box : {"cIncUnappBal", "cIncUnappVouch"}) {
            auto *check = child<QAbstractButton>(dialog, QLatin1String(box));
            if (check->isChecked())
                click(check);
        }
        click(child<QAbstractButton>(dialog, QStringLiteral("bOK")));
    });
    const EditedDocument saved = saveDocument(day, rescard, "btnStatement", QStringLiteral("journey-trip-statement.rtf"),
                                              QStringLiteral("tripdoc_trip_statement"));
    EXPECT_EQ(saved.title, QStringLiteral("Trip Statement"));
    const QString &rtf = saved.text;
    const qsizetype due = rtf.indexOf(QStringLiteral("Due now"));
    ASSERT_GE(due, 0) << rtf.toStdString();
    const QString amount = StringFuncs::FormatCents(dueNow);
    const qsizetype shown = rtf.indexOf(amount, due);
    EXPECT_GT(shown, due) << amount.toStdString() << "\n" << rtf.mid(due, 400).toStdString();
    EXPECT_FALSE(rtf.mid(due, std::max<qsizetype>(0, shown - due)).contains(QStringLiteral("\\par")))
        << "the amount stands on the line of Due now";
    if (paid > 0) {
        EXPECT_TRUE(rtf.contains(QStringLiteral("Payments"))) << "the payments applied to its bookings are listed";
    }
    click(child<QAbstractButton>(rescard, QStringLiteral("btnClose")));
    EXPECT_TRUE(waitForGone(QStringLiteral("fmRescard")));
}

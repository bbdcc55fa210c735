// The vendor booking report from the Reports menu over the client's res cards the res card manager found: the
// res card report dialog with its sort choices and itemization box, the report in the main window's area and its
// pages saved as a PDF with each vendor's totals.

#include "agentsday.h"
#include "util/stringfuncs.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QToolButton>

using namespace journey;

// The expected figures are not written into the test: it works them out from the database with its
// own SQL and looks for them in the text of the saved PDF.
TEST_F(Journey, the_vendor_booking_report_of_the_clients_res_cards_totals_the_vendors_bookings_in_its_saved_pdf)
{
    Day day;
    choose(*day.main, {QStringLiteral("Windows"), QStringLiteral("Res Card Manager")});
    QWidget *manager = waitForShown(QStringLiteral("frRescardManager"));
    ASSERT_NE(manager, nullptr);
    auto *results = child<QAbstractItemView>(manager, QStringLiteral("gResults"));
    chooseTab(child<QTabWidget>(manager, QStringLiteral("pcFilterLevels")), QStringLiteral("Level 1"));
    QWidget *level1 = child<QWidget>(manager, QStringLiteral("frResCardQueryLevel1"));
    // The field is set to Client before a client is picked in the edit beside it.
    chooseItem(child<QComboBox>(level1, QStringLiteral("cbResField1")), QStringLiteral("Client"));
    // Only the first four letters of the last name are used to look the client up.
    pickProfile(child<QLineEdit>(level1, QStringLiteral("edClient1")), Client.lastName.left(4));
    click(child<QAbstractButton>(level1, QStringLiteral("btnResRefresh")));
    // Counts the res cards by last name, which the grid must then match exactly. Another client
    // with the same last name would be counted too, so the name has to be the client's alone.
    const int found = value(QStringLiteral("select count(*) from RESCARD r join PROFILE p on p.PROFILENO = r.PROFILE_LINKNO "
                                           "where p.LASTNAME = :LAST"),
                            {{QStringLiteral("LAST"), Client.lastName}})
                          .toInt();
    ASSERT_GT(found, 0);
    // The grid may have no model yet, so that is checked before its rows are counted. The report
    // is opened only after the count is right, as it is to cover what the manager found.
    ASSERT_TRUE(waitUntil([results, found] { return results->model() && results->model()->rowCount() == found; }))
        << day.messages.seen().join(u'\n').toStdString();

    // The vendor with the most booked for the client, and its total: the bases after adjustment and the taxes.
    const QString booked = QStringLiteral(
        "sum(coalesce(rv.CALCTOTALBASE, 0) + coalesce(rv.CALCTOTALTAX, 0) + case when rv.ADJUSTMENTTYPE = 2 "
        "then -coalesce(rv.CALCTOTALADJUSTMENT, 0) else coalesce(rv.CALCTOTALADJUSTMENT, 0) end) "
        "from RESCARDRESERVATION rv join RESCARD r on r.RESCARDNO = rv.RESCARD_LINKNO "
        "join PROFILE p on p.PROFILENO = r.PROFILE_LINKNO join PROFILE v on v.PROFILENO = rv.VENDOR_LINKNO "
        "where p.LASTNAME = :LAST");
    // The shared text starts with the sum and ends inside the where clause, so each query adds its
    // own beginning and end. Here the vendors are grouped and sorted by the second column, the
    // sum, with the largest first. An adjustment of type 2 is subtracted and others are added: a
    // base of 10000, tax of 1500 and adjustment of 500 give 11000 for type 2 and 12000 otherwise.
    // Missing amounts count as 0.
    const QString vendor = value(QStringLiteral("select first 1 v.NAME, ") + booked
                                     + QStringLiteral(" group by v.NAME order by 2 desc"),
                                 {{QStringLiteral("LAST"), Client.lastName}})
                               .toString();
    ASSERT_FALSE(vendor.isEmpty()) << "the client's res cards have a reservation of a vendor";
    // The same sum for the chosen vendor alone. The vendor's name is added as one more condition,
    // and without grouping the query gives a single row. If two vendors tie for the most, the
    // total still belongs to the one picked above.
    const qint64 total = value(QStringLiteral("select ") + booked + QStringLiteral(" and v.NAME = :VENDOR"),
                               {{QStringLiteral("LAST"), Client.lastName}, {QStringLiteral("VENDOR"), vendor}})
                             .toLongLong();

    // Filled while the dialog is open and checked once the report has shown.
    QStringList sortChoices;
    bool itemizationOffered = false;
    // Set up before the menu choice that opens the dialog.
    whenDialog(QStringLiteral("fmRescardDialog"), [&](QWidget *options) {
        EXPECT_EQ(child<QLabel>(options, QStringLiteral("lRepName"))->text(), QStringLiteral("Vendor Booking Report"));
        // Current view is expected to be chosen already and is left so, which ties the report to
        // the manager's filter above.
        EXPECT_TRUE(child<QRadioButton>(options, QStringLiteral("rbCurrentView"))->isChecked());
        const auto *sortBy = child<QComboBox>(options, QStringLiteral("cbSortBy"));
        for (int item = 0; item < sortBy->count(); ++item)
            sortChoices << sortBy->itemText(item);
        auto *itemize = child<QCheckBox>(options, QStringLiteral("chkItemizationDetails"));
        // The visibility is noted before the click and while the dialog is open; after it closes,
        // the box would no longer count as visible.
        itemizationOffered = itemize->isVisible();
        click(itemize);
        screenshot(options, QStringLiteral("rescard_report_dialog"));
        click(child<QPushButton>(options, QStringLiteral("bOK")));
    });
    choose(*day.main, {QStringLiteral("Reports"), QStringLiteral("Res Card Reports"), QStringLiteral("Vendor Booking Report")});
    QWidget *report = waitForShown(QStringLiteral("fmResVendorBookRep"));
    ASSERT_NE(report, nullptr) << day.messages.seen().join(u'\n').toStdString();
    // The comparison covers the order of the choices as well as their texts, so an added or moved
    // entry fails it.
    EXPECT_EQ(sortChoices, (QStringList{QStringLiteral("Agent"), QStringLiteral("Create Date"), QStringLiteral("Region"),
                                        QStringLiteral("Start Date")}));
    EXPECT_TRUE(itemizationOffered);
    // The cast gives null when the parent is not a subwindow of the MDI area, for example when the
    // report opens as a window of its own.
    EXPECT_NE(qobject_cast<QMdiSubWindow *>(report->parentWidget()), nullptr) << "the report opens in the main window's area";
    EXPECT_EQ(report->windowTitle(), QStringLiteral("Vendor Booking Report"));
    screenshot(day.main, QStringLiteral("vendor_booking_report"));

    const QString pdf = saveReportAsPdf(report, QStringLiteral("kv-journey-vendor-booking-report"));
    // An empty path means that there is no file to read, so the test stops here.
    ASSERT_FALSE(pdf.isEmpty());
    // The whole text is read first, so the file can be deleted before the checks and is not left
    // behind if one fails.
    const QString text = pdfText(pdf);
    QFile::remove(pdf);
    EXPECT_TRUE(text.contains(QStringLiteral("Vendor Booking Report"))) << text.toStdString();
    EXPECT_TRUE(text.contains(vendor)) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Totals:"))) << text.toStdString();
    // The total in cents goes through the program's own formatting before it is looked for, so the
    // test does not repeat the rules for separators.
    EXPECT_TRUE(text.contains(StringFuncs::FormatCents(total)))
        << StringFuncs::FormatCents(total).toStdString() << "\n" << text.toStdString();

    click(child<QToolButton>(report, QStringLiteral("SBDone")));
    EXPECT_TRUE(waitForGone(QStringLiteral("fmResVendorBookRep")));
}

// The administrator keeps the agency's mailing label layouts: from Global Defaults > General Setup > Labels
// she finds the pre-defined Avery 5160 sheet the new agency's default and adds a layout of her own, and the
// next opening shows the default again.
// Then the client's mailing label is printed from the Profile Manager's results with Merge To > Labels.

#include "agentsday.h"

#include <QCheckBox>
#include <QAbstractItemView>
#include <QComboBox>
#include <QLabel>
#include <QMessageBox>
#include <QRadioButton>
#include <QToolButton>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTest>

using namespace journey;

namespace {

// The menu path is kept once because the first test walks it twice, first to add the layout and
// then to see what a later opening shows.
const QStringList LabelSetupMenu{QStringLiteral("Global Defaults"), QStringLiteral("General Setup"),
                                 QStringLiteral("Labels")};

} // namespace

// The dialog is driven from a handler set before the menu choice, and the stored rows are read
// after it has gone. This separates two things the dialog shows in the same combo box: the layout
// being edited, which ends as the new one, and the agency's default, which has to stay Avery 5160
// throughout.
TEST_F(Journey, the_administrator_sets_up_the_mailing_labels)
{
    Day day;
    bool shown = false;
    // The handler is in place before the menu choice that opens the dialog. It holds a reference
    // to the local flag, so the flag has to outlive the wait for it.
    whenDialog(QStringLiteral("fmLabelSetup"), [&shown](QWidget *setup) {
        shown = true;
        EXPECT_EQ(setup->windowTitle(), QStringLiteral("Label Setup"));
        auto *tabs = child<QTabWidget>(setup, QStringLiteral("pcLabel"));
        auto *names = child<QComboBox>(setup, QStringLiteral("cbLabelName"));
        for (const char *stock : {"Avery 5160", "Avery 5161", "Avery 5162", "Avery 5163", "Avery 5164"}) {
            // findText answers -1 for a name that is not in the list, so 0 or more means the sheet
            // is offered, at whatever position.
            EXPECT_GE(names->findText(QLatin1String(stock)), 0) << stock;
        }
        // A new agency's default is a pre-defined sheet, shown first, marked and fixed as the default.
        EXPECT_EQ(names->currentText(), QStringLiteral("Avery 5160"));
        // Three across is the stock sheet's own value. It is read again from the table at the end,
        // to show that typing 2 for the new layout did not change this one.
        EXPECT_EQ(child<QSpinBox>(setup, QStringLiteral("seLabelsAcross"))->value(), 3);
        chooseTab(tabs, QStringLiteral("Options"));
        EXPECT_TRUE(child<QCheckBox>(setup, QStringLiteral("cbSetAsDefault"))->isChecked());
        EXPECT_FALSE(child<QCheckBox>(setup, QStringLiteral("cbSetAsDefault"))->isEnabled());

        // A layout of her own: two across, five down, the client's name and city.
        click(child<QPushButton>(setup, QStringLiteral("bNew")));
        typeInto(child<QLineEdit>(setup, QStringLiteral("eLabelName")), QStringLiteral("Whitaker mailing"));
        chooseTab(tabs, QStringLiteral("Sheet Properties"));
        typeInto(child<QSpinBox>(setup, QStringLiteral("seLabelsAcross")), QStringLiteral("2"));
        typeInto(child<QSpinBox>(setup, QStringLiteral("seLabelsDown")), QStringLiteral("5"));
        chooseTab(tabs, QStringLiteral("Label Properties"));
        typeInto(child<QLineEdit>(setup, QStringLiteral("eLabelWidth")), QStringLiteral("4.00"));
        typeInto(child<QLineEdit>(setup, QStringLiteral("eLabelHeight")), QStringLiteral("2.00"));
        chooseTab(tabs, QStringLiteral("Field Layout"));
        auto *fields = child<QPlainTextEdit>(setup, QStringLiteral("mFields"));
        typeInto(fields, QStringLiteral("{Name}"));
        // The Return key makes the line break between the two fields. It comes back as the \n
        // between {Name} and {City} in the stored LBLFIELDS.
        QTest::keyClick(fields, Qt::Key_Return);
        QTest::keyClicks(fields, QStringLiteral("{City}"));
        click(child<QPushButton>(setup, QStringLiteral("bSave")));
        // Saving leaves the new layout selected in the box. That is a selection and not a change
        // of default, which the DEFAULTLBL query checks separately.
        EXPECT_EQ(names->currentText(), QStringLiteral("Whitaker mailing"));
        screenshot(setup, QStringLiteral("label_setup"));
        click(child<QPushButton>(setup, QStringLiteral("bOK")));
    });
    choose(*day.main, LabelSetupMenu);
    // The flag proves that the handler ran. Without it a dialog that never opened would skip every
    // expectation inside the handler, and the test could go on unaware.
    ASSERT_TRUE(waitUntil([&shown] { return shown; }));
    ASSERT_TRUE(waitForGone(QStringLiteral("fmLabelSetup")));
    // An empty list means that neither saving the layout nor closing the dialog brought up a
    // message.
    EXPECT_EQ(day.messages.seen(), QStringList());

    EXPECT_EQ(value(QStringLiteral("select LBLNAME from LABELS where DEFAULTLBL='T'")).toString(),
              QStringLiteral("Avery 5160"));
    // Joining the columns checks the whole row in one comparison. The expected text reads as T for
    // LBLCUSTOM, lbCustom for LBLRPPNAME, 2 across, 5 down, a slash, then the field lines. A null
    // in one of the columns would make the joined value null, and its string empty, so a column
    // left unset fails here too.
    EXPECT_EQ(value(QStringLiteral("select LBLCUSTOM || LBLRPPNAME || LBLACROSS || LBLDOWN || '/' || LBLFIELDS "
                                   "from LABELS where LBLNAME='Whitaker mailing'"))
                  .toString(),
              QStringLiteral("TlbCustom25/{Name}\n{City}"));
    EXPECT_EQ(value(QStringLiteral("select LBLACROSS from LABELS where LBLNAME='Avery 5160'")).toInt(), 3);

    // The next opening shows the default first, marked and fixed as the default.
    bool reopened = false;
    // The second opening has its own handler and flag, since the first flag is already true and
    // would end the wait at once. Cancel closes the dialog without storing anything from this
    // look.
    whenDialog(QStringLiteral("fmLabelSetup"), [&reopened](QWidget *setup) {
        reopened = true;
        EXPECT_EQ(child<QComboBox>(setup, QStringLiteral("cbLabelName"))->currentText(), QStringLiteral("Avery 5160"));
        auto *isDefault = child<QCheckBox>(setup, QStringLiteral("cbSetAsDefault"));
        EXPECT_TRUE(isDefault->isChecked());
        EXPECT_FALSE(isDefault->isEnabled());
        click(child<QPushButton>(setup, QStringLiteral("bCancel")));
    });
    choose(*day.main, LabelSetupMenu);
    ASSERT_TRUE(waitUntil([&reopened] { return reopened; }));
    EXPECT_TRUE(waitForGone(QStringLiteral("fmLabelSetup")));
    EXPECT_EQ(day.messages.seen(), QStringList());
}

// The label takes its client from the row selected in the results, so the row is found and clicked
// before the menu is used. The printed text is then read back from a saved PDF, which checks the
// layout's result and not just that a window opened.
TEST_F(Journey, the_clients_mailing_label_prints_from_the_profile_managers_merge_to_labels)
{
    Day day;
    QWidget *manager = profileManager();
    ASSERT_NE(manager, nullptr);
    const int row = findClientInLevel1(manager);
    ASSERT_GE(row, 0);
    clickRow(child<QAbstractItemView>(manager, QStringLiteral("gResults")), row);
    QAction *labels = menuItem(*day.main, {QStringLiteral("Merge To"), QStringLiteral("Labels")});
    ASSERT_NE(labels, nullptr);
    // The entry is checked after the row is clicked, because the rest of the test depends on Merge
    // To > Labels being available for these results.
    ASSERT_TRUE(labels->isEnabled());

    bool asked = false;
    whenDialog(QStringLiteral("fmLabelDialog"), [&asked](QWidget *dialog) {
        asked = true;
        // Choosing the selected rows ties the run to the one row clicked above, which is why the
        // report has to count exactly 1 label.
        click(child<QRadioButton>(dialog, QStringLiteral("rbSelected")));
        click(child<QAbstractButton>(dialog, QStringLiteral("bOK")));
    });
    choose(*day.main, {QStringLiteral("Merge To"), QStringLiteral("Labels")});
    ASSERT_TRUE(waitUntil([&asked] { return asked; }));
    QWidget *report = waitForShown(QStringLiteral("fmLabelRep"));
    // When the report does not come up, the messages shown so far are joined into the failure
    // text, as they usually tell why.
    ASSERT_NE(report, nullptr) << day.messages.seen().join(u'\n').toStdString();
    // The agency's default layout, the one a new agency starts with.
    EXPECT_EQ(value(QStringLiteral("select LBLNAME from LABELS where DEFAULTLBL = 'T'")).toString().trimmed(),
              QStringLiteral("Avery 5160"));
    EXPECT_EQ(child<QLabel>(report, QStringLiteral("lLabelCount"))->text(), QStringLiteral("1"));
    // The stock layout: the name as given and surname, the street, then city, state and zip on one line.
    const QString saved = saveReportAsPdf(report, QStringLiteral("kv-journey-label-from-manager"));
    const QString printed = pdfText(saved);
    // The text is already in memory, so the file can go before the expectations. A failing one
    // then leaves no PDF behind.
    QFile::remove(saved);
    EXPECT_TRUE(printed.contains(Client.firstName + u' ' + Client.lastName)) << printed.toStdString();
    EXPECT_TRUE(printed.contains(Client.address)) << printed.toStdString();
    // The comma and the space belong to the layout and not to the client's data: a city Reno in
    // state NV has to print as "Reno, NV".
    EXPECT_TRUE(printed.contains(Client.city + QStringLiteral(", ") + Client.state)) << printed.toStdString();
    screenshot(report, QStringLiteral("label_report_from_manager"));
    click(child<QToolButton>(report, QStringLiteral("SBDone")));
    EXPECT_TRUE(waitForGone(QStringLiteral("fmLabelRep")));
}

// Here the label starts from the open profile, so no row is selected and no label dialog is
// answered. Print leads through three windows: the question about tracking, the print dialog, and
// the mailer, which is awaited although the print dialog was cancelled.
TEST_F(Journey, the_clients_label_from_her_profile_tracks_the_mailing_with_a_mailer)
{
    Day day;
    QWidget *profile = openClient(day);
    ASSERT_NE(profile, nullptr) << day.messages.seen().join(u'\n').toStdString();
    auto *label = child<QAbstractButton>(profile, QStringLiteral("btnLabel"));
    // The button is found first and then waited for, as it need not be enabled at the moment the
    // profile window appears.
    ASSERT_TRUE(waitUntil([label] { return label->isEnabled(); }));
    click(label);
    QWidget *report = waitForShown(QStringLiteral("fmLabelRep"));
    ASSERT_NE(report, nullptr) << day.messages.seen().join(u'\n').toStdString();
    EXPECT_EQ(child<QLabel>(report, QStringLiteral("lLabelCount"))->text(), QStringLiteral("1"));
    EXPECT_TRUE(child<QToolButton>(report, QStringLiteral("SBCreateMailer"))->isEnabled());

    // Printing asks whether to track the mailing; Yes opens a new mailer for the client before the print dialog.
    day.messages.answerWith(QStringLiteral("Do you want to track by creating a mailer?"), QMessageBox::Yes);
    // The answer to the question and the handler for the print dialog are both set before Print is
    // clicked, since that one click brings up both. Cancel keeps the test from sending anything to
    // a printer.
    bool printDialog = false;
    whenDialog(QStringLiteral("fmPrintSetup"), [&printDialog](QWidget *setup) {
        printDialog = true;
        click(child<QAbstractButton>(setup, QStringLiteral("bCancel")));
    });
    click(child<QToolButton>(report, QStringLiteral("SBPrint")));
    EXPECT_TRUE(waitUntil([&printDialog] { return printDialog; }));
    // The question is itself a message, so the test looks for it in the list instead of expecting
    // the list to be empty.
    EXPECT_TRUE(day.messages.seen().contains(QStringLiteral("Do you want to track by creating a mailer?")))
        << day.messages.seen().join(u'\n').toStdString();
    QWidget *mailer = waitForShown(QStringLiteral("fmMailerDSP"));
    ASSERT_NE(mailer, nullptr);
    screenshot(mailer, QStringLiteral("label_mailer"));
    // The mailer is closed with No to saving. The answer has to be set before the click on Close
    // that can raise the question.
    day.messages.answerWith(QStringLiteral("Save changes"), QMessageBox::No);
    click(child<QAbstractButton>(mailer, QStringLiteral("btnClose")));
    EXPECT_TRUE(waitForGone(QStringLiteral("fmMailerDSP")));
    // The label report stayed open behind the mailer and is closed last, through its own button.
    click(child<QToolButton>(report, QStringLiteral("SBDone")));
    EXPECT_TRUE(waitForGone(QStringLiteral("fmLabelRep")));
}

// The third way to a label goes from the profile to the client's first res card. The street and
// city lines are checked in the Profile Manager test, so the name alone shows here that the label
// is for the right client.
TEST_F(Journey, the_clients_res_card_prints_her_mailing_label)
{
    Day day;
    QWidget *profile = openClient(day);
    ASSERT_NE(profile, nullptr) << day.messages.seen().join(u'\n').toStdString();
    QWidget *rescard = openClientsFirstRescard(profile);
    ASSERT_NE(rescard, nullptr) << day.messages.seen().join(u'\n').toStdString();
    // The letter, the e-mail and the label are there.
    EXPECT_TRUE(child<QToolButton>(rescard, QStringLiteral("btnLetter"))->isEnabled());
    EXPECT_TRUE(child<QToolButton>(rescard, QStringLiteral("btnEmail"))->isEnabled());
    auto *label = child<QToolButton>(rescard, QStringLiteral("btnLabel"));
    ASSERT_TRUE(label->isEnabled());
    click(label);
    QWidget *report = waitForShown(QStringLiteral("fmLabelRep"));
    ASSERT_NE(report, nullptr) << day.messages.seen().join(u'\n').toStdString();
    EXPECT_EQ(child<QLabel>(report, QStringLiteral("lLabelCount"))->text(), QStringLiteral("1"));
    const QString saved = saveReportAsPdf(report, QStringLiteral("kv-journey-label-from-rescard"));
    const QString printed = pdfText(saved);
    QFile::remove(saved);
    EXPECT_TRUE(printed.contains(Client.firstName + u' ' + Client.lastName)) << printed.toStdString();
    click(child<QToolButton>(report, QStringLiteral("SBDone")));
    EXPECT_TRUE(waitForGone(QStringLiteral("fmLabelRep")));
}

// Create Mailer on the labels of the manager's results describes the mailer once and makes one per client.
TEST_F(Journey, the_labels_of_the_profile_managers_results_are_recorded_as_one_mailer_per_client)
{
    Day day;
    QWidget *report = openClientsLabelReport(day);
    ASSERT_NE(report, nullptr) << day.messages.seen().join(u'\n').toStdString();
    auto *createMailer = child<QToolButton>(report, QStringLiteral("SBCreateMailer"));
    ASSERT_TRUE(createMailer->isEnabled());

    // The count is taken before the dialog so that mailers already in the table do not matter:
    // with 3 before, 4 are expected afterwards.
    const int mailersBefore = value(QStringLiteral("select count(*) from ACTIVITY where ACTTYPE_LINKNO = 2")).toInt();
    bool described = false;
    whenDialog(QStringLiteral("fmCreateMailer"), [&described](QWidget *dialog) {
        described = true;
        EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Create Mailer"));
        // The number of records comes from the report, which holds one label for the one client.
        EXPECT_EQ(child<QLineEdit>(dialog, QStringLiteral("eNumRec"))->text(), QStringLiteral("1"));
        typeInto(child<QComboBox>(dialog, QStringLiteral("cbSubject")), QStringLiteral("Spring brochure"));
        // The ID is typed in small letters, but the query below looks for LABELS-SPRING, so the
        // test also relies on it being stored in capitals.
        typeInto(child<QLineEdit>(dialog, QStringLiteral("edMailerID")), QStringLiteral("labels-spring"));
        typeInto(child<QPlainTextEdit>(dialog, QStringLiteral("mRemarks")), QStringLiteral("Label run"));
        screenshot(dialog, QStringLiteral("create_mailer_from_labels"));
        click(child<QPushButton>(dialog, QStringLiteral("btnOK")));
    });
    click(createMailer);
    ASSERT_TRUE(waitUntil([&described] { return described; }));
    ASSERT_TRUE(waitForGone(QStringLiteral("fmCreateMailer")));
    EXPECT_EQ(day.messages.seen(), QStringList());

    // One mailer, for the client of the selected row, as the agent described it.
    EXPECT_EQ(value(QStringLiteral("select count(*) from ACTIVITY where ACTTYPE_LINKNO = 2")).toInt(),
              mailersBefore + 1);
    // The join to PROFILE proves that the mailer hangs on the client's own record, and the slashes
    // keep the joined values apart. USERNAME is expected in capitals, hence toUpper on the login.
    EXPECT_EQ(value(QStringLiteral("select P.LASTNAME || '/' || A.SUBJECT || '/' || A.REMARKS || '/' || A.USERNAME "
                                   "from ACTIVITY A join PROFILE P on P.PROFILENO = A.PROFILE_LINKNO "
                                   "where A.MAILERID = 'LABELS-SPRING'"))
                  .toString(),
              Client.lastName + QStringLiteral("/Spring brochure/Label run/") + AdminLogin.toUpper());
    click(child<QToolButton>(report, QStringLiteral("SBDone")));
    EXPECT_TRUE(waitForGone(QStringLiteral("fmLabelRep")));
}

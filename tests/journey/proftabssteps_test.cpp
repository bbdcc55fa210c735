// The client's profile tabs as an agent uses them from the main window: the Travel History's commands, the
// quick entry that meets a traveler open elsewhere, the remarks printed and spell checked, and a traveler
// exported to a file named without its extension.

#include "agentsday.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QProcess>
#include <QTextEdit>
#include <QToolBar>
#include <QToolButton>

using namespace journey;

namespace {

// The total of the client's invoiced booking.
const char *const InvoicedTotal = "1,334.75";

// Selects the tab by its caption and waits for its frame by object name, since the two are named
// differently. Callers check the result for null before they look for controls in it.
QWidget *openTab(QWidget *profile, const QString &caption, const QString &frame)
{
    chooseTab(child<QTabWidget>(profile, QStringLiteral("pcNotebook")), caption);
    return waitForShown(frame);
}

} // namespace

// Travel History: the invoiced booking opens its res card, its invoice is printed again, and the Custom
// Query narrows the list to an invoice number.
TEST_F(Journey, the_travel_history_opens_the_res_card_reprints_and_queries)
{
    Day day(AgentLogin, AgentFirstPassword);
    QWidget *profile = openClient(day);
    ASSERT_NE(profile, nullptr) << day.messages.seen().join(u'\n').toStdString();
    QWidget *history = openTab(profile, QStringLiteral("Travel History"), QStringLiteral("frProfTravHistoryDSP"));
    ASSERT_NE(history, nullptr);
    // The list is read after Run Query has been clicked, and waitForRow gives the rows time to
    // arrive.
    click(button(history, QStringLiteral("Run Query")));
    auto *travel = history->findChild<QAbstractItemView *>(QStringLiteral("listview"));
    const int row = waitForRow(travel, money(InvoicedTotal));
    ASSERT_GE(row, 0) << "the Travel History lists the invoice";
    // The row is selected because the buttons clicked next work on the selected booking.
    clickRow(travel, row);

    click(button(history, QStringLiteral("Go to Res Card")));
    QWidget *rescard = waitForShown(QStringLiteral("fmRescard"));
    ASSERT_NE(rescard, nullptr) << day.messages.seen().join(u'\n').toStdString();
    // The res card writes the client as last name, slash, first name.
    EXPECT_EQ(child<QLineEdit>(rescard, QStringLiteral("edProfile"))->text(), Client.lastName + u'/' + Client.firstName);
    click(child<QAbstractButton>(rescard, QStringLiteral("btnClose")));
    EXPECT_TRUE(waitForGone(QStringLiteral("fmRescard")));

    // The row is looked up and selected again after the res card has closed, so the reprint does
    // not depend on the earlier index or selection.
    clickRow(travel, waitForRow(travel, money(InvoicedTotal)));
    // Counted before the click, so that a growing list means a new document and one opened earlier
    // is not mistaken for the reprint.
    const int shownBefore = documentsShown().size();
    QString reprinted;
    // This handler may never run, as the invoice can go to the PDF program instead. In that case
    // reprinted stays empty and the wait below is met by the longer list of documents.
    whenDialog(QStringLiteral("InvoiceRepViewer"), [&](QWidget *viewer) {
        reprinted = documentText(viewer);
        screenshot(viewer, QStringLiteral("travel_history_reprint"));
        click(child<QAbstractButton>(viewer, QStringLiteral("SBDone")));
    });
    click(button(history, QStringLiteral("Re-print Invoice")));
    // The invoice of a res card is the agency's own invoice again, marked a duplicate, in the invoice's
    // preview, or in the PDF program when the branch's options say so.
    EXPECT_TRUE(waitUntil([&] { return !reprinted.isEmpty() || documentsShown().size() > shownBefore; }))
        << day.messages.seen().join(u'\n').toStdString();
    // An empty text passes here because the wait above then needed a new document. When the viewer
    // did open, its text must carry both the preview's heading and the duplicate mark.
    EXPECT_TRUE(reprinted.isEmpty()
                || (reprinted.startsWith(QStringLiteral("Report Preview, ")) && reprinted.contains(QStringLiteral("DUPLICATE COPY"))))
        << reprinted.toStdString();
    // Drops what the reprint may have said, so the empty list expected at the end speaks for the
    // two queries alone.
    day.messages.clear();

    QString fixedClient;
    // Starts true, the opposite of what is expected, so the check below fails if the query window
    // never opened.
    bool clientEditable = true;
    whenDialog(QStringLiteral("fmTravelHistoryDSP"), [&](QWidget *query) {
        auto *client = child<QLineEdit>(query, QStringLiteral("edClient"));
        fixedClient = client->text();
        clientEditable = client->isEnabled();
        typeInto(child<QLineEdit>(query, QStringLiteral("edInvoiceNo")), QStringLiteral("9"));
        screenshot(query, QStringLiteral("16_travel_history_custom_query"));
        click(child<QAbstractButton>(query, QStringLiteral("btnOk")));
    });
    click(button(history, QStringLiteral("Custom Query")));
    // The query that finds nothing comes first on purpose. It empties the list, so the single row
    // expected next must have been brought by the second query and cannot be left over from Run
    // Query.
    EXPECT_TRUE(waitUntil([&] { return travel->model()->rowCount() == 0; })) << "no invoice number 9";
    EXPECT_TRUE(fixedClient.contains(Client.lastName)) << fixedClient.toStdString();
    EXPECT_FALSE(clientEditable) << "the query is tied to the client";
    // The query window opens a second time, so a handler with the other invoice number is
    // registered before the button is clicked again.
    whenDialog(QStringLiteral("fmTravelHistoryDSP"), [&](QWidget *query) {
        // The agent's invoice is the agency's second: the day-one booking's is number 1.
        typeInto(child<QLineEdit>(query, QStringLiteral("edInvoiceNo")), QStringLiteral("2"));
        click(child<QAbstractButton>(query, QStringLiteral("btnOk")));
    });
    click(button(history, QStringLiteral("Custom Query")));
    // The row count alone would accept a wrong invoice, so the next check looks for the booking's
    // total in that row.
    EXPECT_TRUE(waitUntil([&] { return travel->model()->rowCount() == 1; })) << "invoice number 2 alone";
    EXPECT_GE(waitForRow(travel, money(InvoicedTotal)), 0) << "invoice number 2";
    EXPECT_EQ(day.messages.seen(), QStringList());
}

// With the client's traveler open in her profile, a new quick entry that finds her as a similar traveler
// may not link her.
TEST_F(Journey, quick_entry_refuses_a_traveler_open_in_another_profile)
{
    Day day;
    QWidget *profile = openClient(day);
    ASSERT_NE(profile, nullptr);
    QWidget *travelers = openTab(profile, QStringLiteral("Travelers"), QStringLiteral("frProfTravelerDSP"));
    ASSERT_NE(travelers, nullptr);
    // The list is found by type, not by name, so a second item view added to this frame could be
    // picked up in its place.
    auto *list = travelers->findChild<QAbstractItemView *>();
    clickRow(list, waitForRow(list, Client.firstName));
    click(button(travelers, QStringLiteral("Modify")));
    // The traveler's window is left open from here on, because that is what the refusal depends
    // on. Closing it before the link is tried would take away the condition under test.
    ASSERT_NE(waitForShown(QStringLiteral("fmTravelerDSP")), nullptr) << day.messages.seen().join(u'\n').toStdString();

    choose(*day.main, {QStringLiteral("File"), QStringLiteral("New"), QStringLiteral("Leisure Profile")});
    QWidget *entry = waitForShown(QStringLiteral("fmProfQuickEntryDSP"));
    ASSERT_NE(entry, nullptr);
    // Last name, first name and e-mail are all the stored client's, which gives the search for
    // similar travelers a match to offer.
    typeInto(child<QLineEdit>(entry, QStringLiteral("edLastName")), Client.lastName);
    typeInto(child<QLineEdit>(entry, QStringLiteral("edFirstName")), Client.firstName);
    click(button(entry, QStringLiteral("Next")));
    typeInto(child<QLineEdit>(entry, QStringLiteral("edTravEmail")), Client.email);
    bool offered = false;
    // Runs while the click on OK further down is being handled, so it must be registered before
    // that click. It leaves its finding in offered, which is checked once the click has returned.
    whenDialog(QStringLiteral("fmTravelerSearch"), [&](QWidget *search) {
        auto *results = child<QWidget>(search, QStringLiteral("frTravelerSearch"));
        auto *similar = results ? child<QAbstractItemView>(results, QStringLiteral("listview")) : nullptr;
        // Without a result list the index becomes -1, the same as a row not found, so offered
        // stays false and no row is clicked.
        const int found = similar ? waitForRow(similar, Client.firstName) : -1;
        offered = found >= 0;
        activate(search);
        screenshot(search, QStringLiteral("18_similar_travelers"));
        if (offered)
            clickRow(similar, found);
        auto *link = child<QAbstractButton>(search, QStringLiteral("btnLink"));
        click(link);
    });
    // Cleared just before OK, since the list of messages is compared as a whole below.
    day.messages.clear();
    click(button(entry, QStringLiteral("OK")));
    EXPECT_TRUE(offered) << "the client's traveler is offered for linking";
    EXPECT_TRUE(day.messages.waitFor(QStringLiteral("is currently opened in another profile")));
    // Comparing the whole list also shows that the refusal came once and that no other message
    // went with it.
    EXPECT_EQ(day.messages.seen(),
              QStringList{Client.firstName + u' ' + Client.lastName
                          + QStringLiteral(" is currently opened in another profile. Please close it before linking "
                                           "to this profile.")});
    // The count of 1 is the client's own profile, the one already open. A second row would mean
    // the entry was saved in spite of the refusal.
    EXPECT_EQ(value(QStringLiteral("select count(*) from PROFILE where LASTNAME = :LAST"),
                    {{QStringLiteral("LAST"), Client.lastName}})
                  .toInt(),
              1)
        << "nothing was saved";
    // Set after the messages were checked and before Cancel, whose click raises the question.
    day.messages.answerWith(QStringLiteral("cancel creating the Profile"), QMessageBox::Yes);
    click(button(entry, QStringLiteral("Cancel")));
    EXPECT_TRUE(waitForGone(QStringLiteral("fmProfQuickEntryDSP")));
}

// The client's remarks: typed with a slip, printed to a PDF file through the print dialog, spell checked
// back to the right word and saved.
TEST_F(Journey, the_remarks_print_and_are_spell_checked)
{
    Day day;
    QWidget *profile = openClient(day);
    ASSERT_NE(profile, nullptr);
    QWidget *remarks = openTab(profile, QStringLiteral("Remarks"), QStringLiteral("frProfRemarksDSP"));
    ASSERT_NE(remarks, nullptr);
    auto *editor = child<QTextEdit>(remarks, QStringLiteral("wpRemarks"));
    // The slip "hotell" is used twice: the print must show it as typed, and the spell check must
    // then turn it into "hotel".
    typeInto(editor, QStringLiteral("Wants a quiet hotell near the sea"));

    const QString pdf = QDir(qEnvironmentVariable("KV_JOURNEY_HOME")).filePath(QStringLiteral("remarks.pdf"));
    // A file left by an earlier run would satisfy the wait below at once, so it is removed first.
    QFile::remove(pdf);
    whenDialog(QStringLiteral("dlgPrint"), [&](QWidget *dialog) {
        screenshot(dialog, QStringLiteral("16_remarks_print"));
        typeInto(child<QLineEdit>(dialog, QStringLiteral("filename")), pdf);
        click(button(dialog, QStringLiteral("Print")));
    });
    click(child<QAbstractButton>(remarks, QStringLiteral("sbPrint")));
    EXPECT_TRUE(waitUntil([&] { return QFile::exists(pdf); }));
    // The print comes before the spell check, so the page still holds the slip.
    EXPECT_TRUE(pdfText(pdf).contains(QStringLiteral("Wants a quiet hotell near the sea")));

    QString misspelt;
    QStringList suggestions;
    whenDialog(QStringLiteral("fmSpellCheck"), [&](QWidget *dialog) {
        misspelt = child<QLineEdit>(dialog, QStringLiteral("edWord"))->text();
        auto *list = child<QListWidget>(dialog, QStringLiteral("lbSuggestions"));
        // The suggestions are copied out because the list belongs to the dialog, and they are
        // checked after it has closed.
        for (int i = 0; i < list->count(); ++i)
            suggestions << list->item(i)->text();
        // An exact match keeps longer words such as "hotels" from being taken. When the word is
        // missing no item is selected here, Change is still clicked, and the check on the
        // suggestions below reports the failure.
        const QList<QListWidgetItem *> hotel = list->findItems(QStringLiteral("hotel"), Qt::MatchExactly);
        if (!hotel.isEmpty())
            list->setCurrentItem(hotel.first());
        screenshot(dialog, QStringLiteral("16_remarks_spell_check"));
        click(child<QAbstractButton>(dialog, QStringLiteral("btnChange")));
    });
    // The check asks this before it finishes, so the answer is prepared ahead of the click that
    // starts it. The question is expected again in the message list at the end, ahead of the
    // closing notice.
    day.messages.answerWith(QStringLiteral("Start from beginning?"), QMessageBox::Yes);
    auto *toolBar = child<QToolBar>(remarks, QStringLiteral("WPToolBar1"));
    QAction *spellCheck = toolBar->findChild<QAction *>(QStringLiteral("SpellCheck"));
    ASSERT_NE(spellCheck, nullptr) << "the remarks offer Spell Check";
    // An action has no surface to click, so the button the tool bar made for it is looked up, and
    // the click takes the same way as an agent's.
    click(qobject_cast<QAbstractButton *>(toolBar->widgetForAction(spellCheck)));
    EXPECT_TRUE(day.messages.waitFor(QStringLiteral("The spelling check is complete.")));
    EXPECT_TRUE(suggestions.contains(QStringLiteral("hotel"))) << suggestions.join(u',').toStdString();
    EXPECT_EQ(editor->toPlainText(), QStringLiteral("Wants a quiet hotel near the sea"));
    // Apply belongs to the profile window and not to the remarks frame, so it is looked up there.
    click(child<QAbstractButton>(profile, QStringLiteral("btnApply")));
    // Asks the database again until the words appear. Just a fragment is looked for, so the check
    // does not depend on what is stored around it, and the fragment holds the corrected word.
    EXPECT_TRUE(waitUntil([] {
        return value(QStringLiteral("select KS_NOTES from PROFILE where LASTNAME = :LAST"),
                     {{QStringLiteral("LAST"), Client.lastName}})
            .toString()
            .contains(QStringLiteral("quiet hotel near"));
    })) << "the corrected remarks are saved";
    EXPECT_EQ(day.messages.seen(), (QStringList{QStringLiteral("Start from beginning?"),
                                                QStringLiteral("The spelling check is complete.")}));
}

// The client asks for her record: the traveler is exported after the notice, to a file named without ".json".
TEST_F(Journey, the_traveler_export_writes_a_json_file)
{
    Day day;
    QWidget *profile = openClient(day);
    ASSERT_NE(profile, nullptr);
    QWidget *travelers = openTab(profile, QStringLiteral("Travelers"), QStringLiteral("frProfTravelerDSP"));
    ASSERT_NE(travelers, nullptr);
    auto *list = travelers->findChild<QAbstractItemView *>();
    clickRow(list, waitForRow(list, Client.firstName));
    const QDir folder(QDir(qEnvironmentVariable("KV_JOURNEY_HOME")).filePath(QStringLiteral("exports")));
    // Making the path "." creates the folder itself together with any missing parents, so the save
    // dialog gets an existing place to write to.
    folder.mkpath(QStringLiteral("."));
    // A file from an earlier run would let the check on the added extension pass without any
    // export.
    QFile::remove(folder.filePath(QStringLiteral("nora.json")));
    // The notice and the save dialog follow one after the other from a single trigger, so both
    // handlers are registered before it.
    whenDialog(QStringLiteral("fmExportProfileDetails"),
               [](QWidget *notice) { click(child<QAbstractButton>(notice, QStringLiteral("btnExport"))); });
    QString title;
    whenDialog(QStringLiteral("dlgExportTraveler"), [&](QWidget *save) {
        title = save->windowTitle();
        auto *name = child<QLineEdit>(save, QStringLiteral("fileNameEdit"));
        // The full path is typed, so the dialog's starting folder does not matter, and the name is
        // left without an extension because adding it is what the test is about. Return then
        // accepts the dialog.
        typeInto(name, folder.filePath(QStringLiteral("nora")));
        QTest::keyClick(name, Qt::Key_Return);
    });
    // The list's pop-up menu: Export Traveler.
    QAction *exportTraveler = travelers->findChild<QAction *>(QStringLiteral("ExportTraveler1"));
    ASSERT_NE(exportTraveler, nullptr);
    // Triggering a disabled action does nothing, so without this check the test would wait in vain
    // for dialogs and name the wrong cause.
    ASSERT_TRUE(exportTraveler->isEnabled());
    exportTraveler->trigger();
    // Waiting for the notice keeps the file from being opened before the export has reported that
    // it is done.
    EXPECT_TRUE(day.messages.waitFor(QStringLiteral("Traveler data saved.")));
    EXPECT_EQ(title, QStringLiteral("Export Traveler"));
    QFile file(folder.filePath(QStringLiteral("nora.json")));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << "the name typed without an extension gets \".json\"";
    EXPECT_TRUE(QString::fromUtf8(file.readAll()).contains(Client.lastName));
    // Shows that the export went to the name with the extension alone and left no second file
    // under the name as typed.
    EXPECT_FALSE(QFile::exists(folder.filePath(QStringLiteral("nora"))));
}

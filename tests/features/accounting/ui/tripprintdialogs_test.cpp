/*
 * Drives the print dialogs for itineraries, proposals and statements, and the settings windows
 * behind them, with real clicks and keys. Settings are loaded into a dialog, which edits its own
 * copy; the tests check that OK hands the changes back and Cancel drops them. The remark rows
 * belong to the fixture and are only lent to the windows, which can mark them, so they are rebuilt
 * between windows. Modal windows are handled by a callback that must be set up before the call
 * that opens them.
 */
#include "features/accounting/ui/tripdocumentsettings.h"
#include "features/accounting/ui/tripprintdialogs.h"

#include "data/dataset/dataset.h"
#include "data/dataset/field.h"
#include "data/dataset/fielddefs.h"
#include "features/accounting/ui/tfrresitinsettings.h"
#include "features/accounting/ui/tfrresremarks.h"
#include "features/rescards/client/rescardtripdocuments.h"
#include "util/lookuplist.h"

#include "remarkrows.h"
#include "ui/screenshot.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

// Lists the captions from the top down, a parent before its children. Any item with a parent gets
// the same two spaces, so deeper levels would look alike.
QStringList treeOf(QTreeWidget *view)
{
    QStringList nodes;
    for (QTreeWidgetItemIterator it(view); *it; ++it)
        nodes << ((*it)->parent() ? QStringLiteral("  ") : QString()) + (*it)->text(0);
    return nodes;
}

/// Runs `act` on the modal window named `name` once it is the active modal widget.
void whenModal(const QString &name, std::function<void(QWidget *)> act)
{
    // Polls every 10 ms, since the modal window opens only after this function has returned. For
    // the same reason the lambda keeps copies of the name and the action.
    auto *timer = new QTimer;
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, [timer, name, act] {
        QWidget *modal = QApplication::activeModalWidget();
        if (!modal || modal->objectName() != name)
            return;
        // Stopped before the action runs, because the action may wait and so process events, and a
        // further tick would then start it a second time. deleteLater() is used because the timer
        // is still emitting its signal.
        timer->stop();
        timer->deleteLater();
        act(modal);
    });
    timer->start();
}

} // namespace

// The members are public because the factories in the test tables reach them through a plain
// reference to this class, which protected access would not allow from a test's own class.
class TripPrintDialogsTest : public ::testing::Test
{
public:
    void SetUp() override
    {
        // The third value is the row's ALWAYSINCLUDE mark, so rows start out unmarked. Calling
        // SetUp() again replaces all four sets.
        m_branch = remarkRows({{1, "Passports must be valid six months", "N"}});
        m_agent = remarkRows({{11, "Call Di on arrival", "N"}});
        m_vendor = remarkRows({{21, "Check-in closes an hour before", "N"}});
        m_client = remarkRows({{31, "Prefers aisle seats", "N"}});
    }

    // Builds a dialog of the given type, passing the arguments on to its constructor, and lends it
    // the four remark sets in the order branch, agent, vendor, client.
    template <typename Dialog, typename... Args>
    std::unique_ptr<Dialog> dialog(Args &&...args)
    {
        auto made = std::make_unique<Dialog>(std::forward<Args>(args)...);
        made->Remarks = {m_branch.get(), m_agent.get(), m_vendor.get(), m_client.get()};
        return made;
    }

    // Declared in the fixture so that they outlive the dialogs, which hold bare pointers to them
    // and are local to the test bodies.
    std::unique_ptr<DataSet> m_branch, m_agent, m_vendor, m_client;
};

TEST_F(TripPrintDialogsTest, the_format_dialogs_offer_their_formats_and_preselect_the_default)
{
    struct Case
    {
        const char *what;
        std::function<std::unique_ptr<TripFormatDialog>(TripPrintDialogsTest &)> make;
        // Pointer to the settings field that holds this dialog's default format, so one loop can
        // serve both dialogs.
        int TResInvSettings::*defaultFormat;
        // Zero-based place in `formats`: 2 picks the third itinerary format, 1 the second proposal
        // format.
        int preselect;
        QStringList formats;
        const char *expected;
    } cases[] = {
        {"itinerary", [](TripPrintDialogsTest &t) { return t.dialog<TfmPrintItininerary>(); },
         &TResInvSettings::DefaultItinFormat, 2,
         {TripDocumentFormats::ItineraryNoPricing, TripDocumentFormats::DayByDayDepartArrive,
          TripDocumentFormats::DayByDayDepartOnly},
         "Day-by-day Sorted by Depart Only"},
        {"proposal", [](TripPrintDialogsTest &t) { return t.dialog<TfmPrintTripProposal>(); },
         &TResInvSettings::DefaultPropFormat, 1,
         {TripDocumentFormats::ClientQuote, TripDocumentFormats::ClientQuoteInvoiceStyle}, "Client Quote Invoice Style"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        TResInvSettings settings;
        settings.*c.defaultFormat = c.preselect;
        settings.IncludeRemarks = true;
        // The result is held as the common base type; the loop below uses nothing that belongs to
        // one dialog alone.
        auto fm = c.make(*this);
        fm->LoadSetting(settings);
        fm->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(fm.get()));
        saveScreenshot(fm.get(), fm->objectName());
        QStringList offered;
        for (int i = 0; i < fm->cbSortBy->count(); ++i)
            offered << fm->cbSortBy->itemText(i);
        EXPECT_EQ(offered, c.formats);
        EXPECT_EQ(fm->Format(), QLatin1String(c.expected));
        EXPECT_TRUE(fm->cbIncRem->isChecked());
        QTest::mouseClick(fm->cbIncRem, Qt::LeftButton);
        EXPECT_FALSE(fm->InvSettings().IncludeRemarks) << "the box edits the dialog's copy";
        // The whole window, frame included, has to fit a screen of 1280 by 800.
        EXPECT_LE(fm->frameGeometry().width(), 1280);
        EXPECT_LE(fm->frameGeometry().height(), 800);
    }
}

TEST_F(TripPrintDialogsTest, unchecking_the_voucher_balance_disables_voucher_and_group_and_clears_the_receipts)
{
    TResInvSettings settings;
    settings.IncludeVoucher = true;
    settings.IncludeBalance = true;
    auto fm = dialog<TfmPrintTripStatement>(QStringList{"SPRING GALA", "TEAM TRIP"});
    fm->LoadSetting(settings);
    fm->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(fm.get()));
    saveScreenshot(fm.get(), fm->objectName());
    EXPECT_TRUE(fm->cIncUnappBal->isChecked());
    EXPECT_TRUE(fm->cIncUnappVouch->isChecked());
    EXPECT_FALSE(fm->cListReceipts->isVisible());
    EXPECT_FALSE(fm->ckIncRemarks->isVisible());
    EXPECT_EQ(fm->eGroupName->count(), 2);
    // The box is not visible at this point, so it is checked by code and not by a click. Checking
    // it first gives the unchecking below something to clear.
    fm->cListReceipts->setChecked(true);
    // The typed text is not completed to the listed "SPRING GALA"; it is only turned to upper
    // case.
    QTest::keyClicks(fm->eGroupName->lineEdit(), QStringLiteral("gala"));
    EXPECT_EQ(fm->eGroupName->currentText(), QStringLiteral("GALA")) << "group names are upper case";

    QTest::mouseClick(fm->cIncUnappVouch, Qt::LeftButton);
    // The casts give the list a single element type, which the loop needs because the parts are of
    // different widget classes.
    for (QWidget *part : {static_cast<QWidget *>(fm->lVoucherNo), static_cast<QWidget *>(fm->eVoucherNo),
                          static_cast<QWidget *>(fm->lGroupName), static_cast<QWidget *>(fm->eGroupName),
                          static_cast<QWidget *>(fm->cListReceipts)})
        EXPECT_FALSE(part->isEnabled()) << part->objectName().toStdString();
    // The receipts are cleared as well as disabled, so switching the voucher off loses the earlier
    // choice for good.
    EXPECT_FALSE(fm->cListReceipts->isChecked());
    EXPECT_FALSE(fm->InvSettings().IncludeVoucher);

    QTest::mouseClick(fm->cIncUnappVouch, Qt::LeftButton);
    EXPECT_TRUE(fm->eVoucherNo->isEnabled());
    EXPECT_TRUE(fm->cListReceipts->isEnabled());
    EXPECT_FALSE(fm->cListReceipts->isChecked()) << "checking the voucher again leaves the receipts unchecked";
    EXPECT_TRUE(fm->InvSettings().IncludeVoucher);
    QTest::mouseClick(fm->cIncSPDetails, Qt::LeftButton);
    EXPECT_TRUE(fm->InvSettings().IncludeResDetails);
}

TEST_F(TripPrintDialogsTest, cancel_leaves_the_callers_settings_and_ok_hands_the_dialogs_back)
{
    for (const bool ok : {false, true}) {
        SCOPED_TRACE(ok ? "OK" : "Cancel");
        TResInvSettings settings;
        settings.IncludeRemarks = false;
        // Content that the dialog does not touch here, so that the comparison after Cancel covers
        // more than the one box.
        settings.FRemarks = {QStringLiteral("typed before")};
        const TResInvSettings before = settings;
        auto fm = dialog<TfmPrintItininerary>();
        // Set up before Edit(), which blocks until the window closes. The box starts unchecked, so
        // one click turns IncludeRemarks to true in the dialog's copy.
        whenModal(QStringLiteral("fmPrintItininerary"), [ok](QWidget *shown) {
            auto *dialog = static_cast<TfmPrintItininerary *>(shown);
            QTest::mouseClick(dialog->cbIncRem, Qt::LeftButton);
            QTest::mouseClick(ok ? dialog->bOk : dialog->bCancel, Qt::LeftButton);
        });
        // Edit() returns true for OK and false for Cancel; only with OK may the caller's settings
        // differ afterwards.
        EXPECT_EQ(fm->Edit(settings), ok);
        if (ok)
            EXPECT_TRUE(settings.IncludeRemarks);
        else
            EXPECT_EQ(settings, before);
    }
}

TEST_F(TripPrintDialogsTest, the_settings_windows_open_on_their_remarks_and_ok_copies_the_chosen_remarks_back)
{
    struct Case
    {
        const char *what;
        // Takes the sources as a parameter, although the loop passes an empty set of them for
        // every window.
        std::function<std::unique_ptr<TripDocumentSettings>(const PrintSettingsSources &)> make;
        QStringList tree;
        const char *page;
    } cases[] = {
        {"itinerary", [](const PrintSettingsSources &s) { return std::make_unique<TfmItinerarySettings>(s); },
         {"Itinerary Settings", "  Remarks"}, "tabItinRem"},
        {"statement", [](const PrintSettingsSources &s) { return std::make_unique<TfmTripStmtSettings>(s); },
         {"Trip Statement Settings", "  Remarks"}, "tabTripRem"},
        {"client quote", [](const PrintSettingsSources &s) { return std::make_unique<TfmTripProposalSettings>(s); },
         {"Trip Proposal Settings", "  Remarks"}, "tabPropRem"},
        {"invoice style",
         [](const PrintSettingsSources &s) {
             auto made = std::make_unique<TfmTripProposalSettings>(s);
             // Has to be set before PrepareViewSettings() builds the tree: format 1 is what adds
             // the third node, "Format Settings".
             made->TripProposalFormat = 1;
             return made;
         },
         {"Trip Proposal Settings", "  Remarks", "  Format Settings"}, "tabPropRem"},
    };
    for (const Case &c : cases) {
        for (const bool ok : {false, true}) {
            SCOPED_TRACE(std::string(c.what) + (ok ? " OK" : " Cancel"));
            auto fm = c.make({});
            fm->Remarks = {m_branch.get(), m_agent.get(), m_vendor.get(), m_client.get()};
            // Text already in the settings before the window opens; after Cancel it must still be
            // there unchanged.
            fm->InvSettings.FClientRemarks = {QStringLiteral("typed before")};
            fm->PrepareViewSettings();
            EXPECT_EQ(treeOf(fm->tvSetting), c.tree);
            ASSERT_NE(fm->CurrentPage(), nullptr);
            EXPECT_EQ(fm->CurrentPage()->objectName(), QLatin1String(c.page));
            ASSERT_NE(fm->frRemarks, nullptr);
            fm->show();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(fm.get()));
            // One picture per window kind, taken in the OK round. Two cases use the same window
            // class, so the one with the longer tree gets a suffix to keep the pictures apart.
            if (ok)
                saveScreenshot(fm.get(), fm->objectName() + QLatin1String(c.tree.size() > 2 ? "_format" : ""));
            // Marks the first branch row and the first agent row. Vendor and client rows stay
            // unmarked.
            fm->frRemarks->ToggleRow(TfrResRemarks::Branch, 0);
            fm->frRemarks->ToggleRow(TfrResRemarks::Agent, 0);
            // OK has two effects, both checked below: the marked texts go into the settings, and
            // the mark is written back to the remark row as 'Y'. Cancel must do neither.
            QTest::mouseClick(ok ? fm->btnOK : fm->btnCancel, Qt::LeftButton);
            if (ok) {
                EXPECT_EQ(fm->InvSettings.FRemarks, QStringList{"Passports must be valid six months"});
                EXPECT_EQ(fm->InvSettings.FAgentRemarks, QStringList{"Call Di on arrival"});
                EXPECT_EQ(m_branch->fieldByName("ALWAYSINCLUDE").asString(), QStringLiteral("Y"));
            } else {
                EXPECT_TRUE(fm->InvSettings.FRemarks.isEmpty());
                EXPECT_EQ(fm->InvSettings.FClientRemarks, QStringList{"typed before"});
                EXPECT_EQ(m_branch->fieldByName("ALWAYSINCLUDE").asString(), QStringLiteral("N"));
            }
            // The window goes first, because SetUp() destroys the remark sets it still points to.
            fm.reset();
            SetUp(); // unmarked remark rows for the next window
        }
    }
}

TEST_F(TripPrintDialogsTest, the_invoice_style_proposal_offers_its_format_page_and_the_dialog_keeps_a_cancelled_window_out)
{
    TResInvSettings settings;
    // Selects the invoice style, the second proposal format, which makes the settings window offer
    // its format page.
    settings.DefaultPropFormat = 1;
    settings.SFLabel = QStringLiteral("Planning fee");
    for (const bool ok : {false, true}) {
        SCOPED_TRACE(ok ? "OK" : "Cancel");
        auto fm = dialog<TfmPrintTripProposal>();
        fm->LoadSetting(settings);
        fm->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(fm.get()));
        QString tree;
        // Runs while the click on bRemarks further down is still blocking, so the captured
        // references to `tree` and the other locals remain valid.
        whenModal(QStringLiteral("fmTripProposalSettings"), [&, ok](QWidget *shown) {
            auto *window = static_cast<TfmTripProposalSettings *>(shown);
            tree = treeOf(window->tvSetting).join(u'|');
            // Child 0 is "Remarks" and child 1 "Format Settings", as the tree text checked below
            // confirms.
            window->SelectNode(window->tvSetting->topLevelItem(0)->child(1));
            ASSERT_NE(window->frItinSettings, nullptr);
            QLineEdit *label = window->frItinSettings->edSFLabel;
            // Waits for the field to show up, as the page may not be visible at once after the
            // node is selected.
            EXPECT_TRUE(QTest::qWaitFor([label] { return label->isVisible(); })) << "the format page shows its frame";
            saveScreenshot(window, QStringLiteral("fmTripProposalSettings_formatpage"));
            window->frItinSettings->edSFLabel->setText(QStringLiteral("Quote fee"));
            QTest::mouseClick(ok ? window->btnOK : window->btnCancel, Qt::LeftButton);
        });
        QTest::mouseClick(fm->bRemarks, Qt::LeftButton);
        EXPECT_EQ(tree, QStringLiteral("Trip Proposal Settings|  Remarks|  Format Settings"));
        // Reads the dialog's copy and not `settings`: the fee label passes from the settings
        // window to the dialog only on OK.
        EXPECT_EQ(fm->InvSettings().SFLabel, ok ? QStringLiteral("Quote fee") : QStringLiteral("Planning fee"));
    }
}

// Merge to PNR straight to the reservation systems, in an agent's day: this workstation sends Teskar
// entries through the web services and Apollo entries to the terminal, neither of which this platform
// has. The agent keeps a merge log from the dialog's pop-up menu and reads what each send said.

#include "agentsday.h"

#include "util/filefuncs.h"
#include "util/ksenvironment.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

#include <memory>

using namespace journey;

namespace {

// Loads the workstation's settings, changes two flags and saves. Loading first matters: saving a
// fresh object would put its initial values in place of the other settings. The test calls this
// before the agent logs in.
void sendStraightToTeskarAndApolloOnThisWorkstation()
{
    TKSEnvironment environment;
    environment.SetLoginName(AgentLogin);
    environment.WorkstationLoadFromReg();
    environment.UseClipTk = QStringLiteral("N");
    environment.UseClipAp = QStringLiteral("N");
    environment.WorkstationSaveToReg();
}

/// Right-clicks `dialog` and clicks `caption` in the pop-up menu; false when the menu does not offer it.
bool chooseFromPopupMenu(QWidget *dialog, const QString &caption)
{
    // Shared with the timer's handler, which may still run after this function has given up
    // waiting and returned. `looked` says that the handler ran, `offered` that it found the
    // caption.
    auto looked = std::make_shared<bool>(false);
    auto offered = std::make_shared<bool>(false);
    // Started before the event is sent, because a pop-up menu may run its own event loop and hold
    // sendEvent() until it closes; the timer then fires inside that loop.
    QTimer::singleShot(300, dialog, [looked, offered, caption] {
        *looked = true;
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        if (!menu)
            return;
        for (QAction *action : menu->actions()) {
            // The text must match exactly, including any "&" that marks a shortcut key.
            if (action->text() == caption) {
                *offered = true;
                QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(action).center());
                return;
            }
        }
        // Reached only when no caption matched. An open menu would hold up the caller or catch the
        // next clicks.
        menu->close();
    });
    // Halfway across the dialog and 8 pixels below its top edge: a width of 600 gives (300, 8).
    // The event carries this point in both dialog and screen coordinates.
    const QPoint at(dialog->width() / 2, 8);
    QContextMenuEvent event(QContextMenuEvent::Mouse, at, dialog->mapToGlobal(at));
    QCoreApplication::sendEvent(dialog, &event);
    // Needed when the menu does not block: sendEvent() then returns before the timer has looked.
    waitUntil([looked] { return *looked; });
    settle();
    return *offered;
}

// A log that is missing or cannot be opened reads as empty text, so the checks on its content fail
// instead of crashing.
QString mergeLogText()
{
    QFile log(QDir(GetProductDocumentsFolder()).filePath(QStringLiteral("MergeToPNRLog.txt")));
    return log.open(QIODevice::ReadOnly) ? QString::fromUtf8(log.readAll()) : QString();
}

} // namespace

TEST_F(Journey, the_agent_sends_the_invoice_straight_to_teskar_and_apollo_and_keeps_a_merge_log)
{
    const HomeInUse home;
    sendStraightToTeskarAndApolloOnThisWorkstation();
    // A log left from an earlier run has to go, since the test checks how the file begins.
    QFile::remove(QDir(GetProductDocumentsFolder()).filePath(QStringLiteral("MergeToPNRLog.txt")));
    Day day(AgentLogin, AgentFirstPassword);
    QWidget *profile = openClient(day);
    ASSERT_NE(profile, nullptr) << day.messages.seen().join(u'\n').toStdString();
    QWidget *rescard = openClientsInvoicedRescard(profile);
    ASSERT_NE(rescard, nullptr) << day.messages.seen().join(u'\n').toStdString();
    chooseTab(child<QTabWidget>(rescard, QStringLiteral("pcRescard")), QStringLiteral("Invoices"));
    QWidget *tab = waitForShown(QStringLiteral("frResInvoice"));
    ASSERT_NE(tab, nullptr);
    auto *invoices = tab->findChild<QAbstractItemView *>();
    ASSERT_TRUE(waitUntil([invoices] { return invoices->model()->rowCount() > 0; }));
    clickRow(invoices, 0);
    auto *merge = child<QAbstractButton>(tab, QStringLiteral("bMergeToPNR"));
    ASSERT_NE(merge, nullptr);
    // A disabled button ignores clicks, so the test waits until the selected invoice enables it.
    ASSERT_TRUE(waitUntil([merge] { return merge->isEnabled(); }));

    // Each flag starts as the opposite of what is expected, so all three checks fail if the dialog
    // never opens.
    bool amadeusOffersLog = true;
    bool apolloOffersLog = false;
    bool stayedOpen = false;
    whenDialog(QStringLiteral("fmMergePNRRes"), [&](QWidget *dialog) {
        auto *systems = child<QComboBox>(dialog, QStringLiteral("cbCRS"));
        chooseItem(systems, QStringLiteral("Amadeus"));
        amadeusOffersLog = chooseFromPopupMenu(dialog, QStringLiteral("Create Merge To PNR Log"));
        chooseItem(systems, QStringLiteral("Teskar"));
        click(child<QAbstractButton>(dialog, QStringLiteral("btnSendToPNR")));
        // Waits for the answer to this send before another system is chosen.
        day.messages.waitFor(QStringLiteral("TeskarWebServicesPlugin.dll is not available."));
        chooseItem(systems, QStringLiteral("Apollo"));
        // This both reports whether the item is offered and clicks it. It follows the Teskar send,
        // and the log is expected to begin with the Apollo one.
        apolloOffersLog = chooseFromPopupMenu(dialog, QStringLiteral("Create Merge To PNR Log"));
        click(child<QAbstractButton>(dialog, QStringLiteral("btnSendToPNR")));
        day.messages.waitFor(QStringLiteral("Apollo/Galileo desktop is not available on this platform."));
        // Read before Cancel, which closes the dialog in any case.
        stayedOpen = dialog->isVisible();
        screenshot(dialog, QStringLiteral("merge_pnr_apollo_not_available"));
        click(button(dialog, QStringLiteral("Cancel")));
    });
    click(merge);
    EXPECT_TRUE(waitForGone(QStringLiteral("fmMergePNRRes")));
    const QStringList seen = day.messages.seen();
    EXPECT_FALSE(amadeusOffersLog) << "Amadeus sends write no merge log";
    EXPECT_TRUE(apolloOffersLog);
    EXPECT_TRUE(stayedOpen) << "a send that cannot go keeps the entries on screen";
    EXPECT_TRUE(seen.join(u'\n').contains(QStringLiteral("TeskarWebServicesPlugin.dll is not available.")))
        << seen.join(u'\n').toStdString();
    EXPECT_FALSE(seen.join(u'\n').contains(QStringLiteral("PNR sent to Teskar.")));

    const QString log = mergeLogText();
    EXPECT_TRUE(log.startsWith(QStringLiteral("Start SendPNRApollo. "))) << log.toStdString();
    EXPECT_TRUE(log.contains(QStringLiteral("Apollo/Galileo desktop is not available on this platform.")));
    EXPECT_TRUE(log.contains(QStringLiteral("End SendPNRApollo. ")));
    // Looks for 13 or more digits in a row; shorter numbers, such as a ten-digit phone number, are
    // allowed.
    EXPECT_FALSE(log.contains(QRegularExpression(QStringLiteral("\\d{13,}")))) << "no card number in the log";
    // Nothing was sent: the invoice is as the agent left it.
    EXPECT_EQ(value(QStringLiteral("select count(*) from INVOICE where PAYSTATUS_LINKCODE = 'V'")).toLongLong(), 0);
    click(child<QAbstractButton>(rescard, QStringLiteral("btnClose")));
    EXPECT_TRUE(waitForGone(QStringLiteral("fmRescard")));
}

/*
 * Drives the dialog that chooses between a local connection and a named remote server. The static
 * show function blocks in a modal loop, so each test first leaves a handler with whenModal, then
 * makes the call, and the handler acts on the open dialog and must close it. The server name goes
 * in and comes out through the same variable: OK overwrites it, Cancel leaves it alone. The last
 * test works on a dialog object directly, without the modal loop.
 */
#include "shell/tfmadvancedconnection.h"

#include "ui/recordingmessagepresenter.h"
#include "modaldriver.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// What the dialog showed on opening. The enabled flag holds for the edit box and its label
// together, so one of them left disabled gives false.
struct Opening
{
    bool remoteChosen;
    bool serverBoxEnabled;
    QString serverBoxText;
};

// Shows the dialog as the login dialog does, records what it opened with, then cancels.
Opening openWith(const QStringList &servers, QString serverName)
{
    // Starts as false, false and empty. The values are copied out while the dialog is open, since
    // it may be gone once the call returns.
    Opening opening{};
    whenModal<TfmAdvancedConnectionDlg>([&](TfmAdvancedConnectionDlg *dialog) {
        opening.remoteChosen = dialog->ComboBoxConnectionType()->currentIndex() == TfmAdvancedConnectionDlg::RemoteIndex;
        opening.serverBoxEnabled = dialog->EditRemoteServer()->isEnabled() && dialog->LabelRemoteServer()->isEnabled();
        opening.serverBoxText = dialog->EditRemoteServer()->currentText();
        dialog->BtnCancel()->click();
    });
    // The dialog gets this function's own copy of the name, so the caller's test data stays as it
    // was.
    TfmAdvancedConnectionDlg::ShowAdvancedConnectionDialog(servers, serverName);
    return opening;
}

} // namespace

TEST(AdvancedConnectionDialog, opens_on_the_current_choice)
{
    struct Case
    {
        const char *name;
        QStringList servers;
        QString current;
        Opening expected;
    };
    // An empty current name means local, yet the box is still filled with the first entry, srv1,
    // and is only disabled. A name missing from the list is shown all the same and not replaced by
    // an entry.
    const Case cases[] = {
        {"no current server: local, the box shows the most recent server", {"srv1", "srv2"}, "", {false, false, "srv1"}},
        {"a current server not in the list is shown as remote", {"srv1"}, "other", {true, true, "other"}},
        {"a current server of the list", {"srv1", "srv2"}, "srv2", {true, true, "srv2"}},
        {"nothing used before", {}, "", {false, false, ""}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const Opening opening = openWith(c.servers, c.current);
        EXPECT_EQ(opening.remoteChosen, c.expected.remoteChosen);
        EXPECT_EQ(opening.serverBoxEnabled, c.expected.serverBoxEnabled);
        EXPECT_EQ(opening.serverBoxText, c.expected.serverBoxText);
    }
}

TEST(AdvancedConnectionDialog, remote_without_a_server_is_refused_and_local_then_answers_an_empty_name)
{
    RecordingMessagePresenter messages;
    bool stayedOpen = false;
    whenModal<TfmAdvancedConnectionDlg>([&](TfmAdvancedConnectionDlg *dialog) {
        dialog->ComboBoxConnectionType()->setCurrentIndex(TfmAdvancedConnectionDlg::RemoteIndex);
        EXPECT_TRUE(dialog->EditRemoteServer()->isEnabled());
        dialog->EditRemoteServer()->setEditText(QString());
        dialog->BtnOK()->click();
        // Noted right after the refused OK, because the second OK closes the dialog and the
        // difference could no longer be seen.
        stayedOpen = dialog->isVisible();
        // Going back to local lifts the need for a server name, so the next OK is accepted and
        // ends the modal loop.
        dialog->ComboBoxConnectionType()->setCurrentIndex(TfmAdvancedConnectionDlg::LocalIndex);
        EXPECT_FALSE(dialog->EditRemoteServer()->isEnabled());
        dialog->BtnOK()->click();
    });
    // Starts with a text so that the empty result proves the variable was written and not merely
    // left alone.
    QString serverName = QStringLiteral("before");
    EXPECT_TRUE(TfmAdvancedConnectionDlg::ShowAdvancedConnectionDialog({"srv1"}, serverName));
    EXPECT_TRUE(stayedOpen);
    EXPECT_EQ(messages.errors, QStringList{"Remote Server Must Be Specified"});
    EXPECT_EQ(serverName, "");
}

TEST(AdvancedConnectionDialog, ok_answers_the_typed_server_and_cancel_keeps_the_previous_one)
{
    whenModal<TfmAdvancedConnectionDlg>([](TfmAdvancedConnectionDlg *dialog) {
        dialog->ComboBoxConnectionType()->setCurrentIndex(TfmAdvancedConnectionDlg::RemoteIndex);
        // The box opens with srv1 in it, so it is cleared first; otherwise the typed keys would be
        // mixed with that text.
        dialog->EditRemoteServer()->setEditText(QString());
        QTest::keyClicks(dialog->EditRemoteServer(), "apphost:211");
        dialog->BtnOK()->click();
    });
    QString serverName;
    EXPECT_TRUE(TfmAdvancedConnectionDlg::ShowAdvancedConnectionDialog({"srv1"}, serverName));
    EXPECT_EQ(serverName, "apphost:211");

    whenModal<TfmAdvancedConnectionDlg>([](TfmAdvancedConnectionDlg *dialog) {
        // Changes only the dialog. Cancel does not carry it over, so the caller keeps apphost:211.
        dialog->SetAppServerName("changed");
        dialog->BtnCancel()->click();
    });
    EXPECT_FALSE(TfmAdvancedConnectionDlg::ShowAdvancedConnectionDialog({"srv1"}, serverName));
    EXPECT_EQ(serverName, "apphost:211");
}

TEST(AdvancedConnectionDialog, writing_an_empty_server_name_changes_nothing)
{
    TfmAdvancedConnectionDlg dialog;
    dialog.SetAppServerName(QString());
    EXPECT_EQ(dialog.ComboBoxConnectionType()->currentIndex(), TfmAdvancedConnectionDlg::LocalIndex);
    EXPECT_EQ(dialog.AppServerName(), "");
    dialog.SetAppServerName("srv");
    EXPECT_EQ(dialog.AppServerName(), "srv");
    dialog.SetAppServerName(QString());
    // The empty name is ignored rather than taken as a wish to clear the box: srv stays.
    EXPECT_EQ(dialog.AppServerName(), "srv");
}

/*
 * Drives the window for agency-wide Tidewire logins as a user would, by clicking its buttons and
 * filling in the login dialog, and checks what ends up stored. prepare rebuilds the tables,
 * reconnects the client and saves two starting logins, so a case never builds on the one before.
 * Changes wait in the login module until the window is closed with OK, or with Cancel and a Yes.
 * Results are read back through a separate module, while a recording presenter answers questions
 * and collects messages.
 */
#include "features/suppliers/ui/tfmglobalusertidewire.h"

#include "data/dataset/dataset.h"
#include "data/dataset/field.h"
#include "features/security/client/supplierlogineditor.h"
#include "features/security/ui/supplierlogineditorwindow.h"
#include "features/security/ui/tfmtidewireuser.h"
#include "features/suppliers/client/tdmtwproviderclient.h"
#include "features/suppliers/client/tdmusertidewireclient.h"

#include "client/clientmodulefixture.h"
#include "shell/modaldriver.h"
#include "ui/recordingmessagepresenter.h"
#include "ui/screenshot.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

#include <gtest/gtest.h>

#include <functional>

/// Providers 1 to 6 and 10 (4 inactive) and agency-wide logins at 1 and 4, saved through the login module.
class GlobalUserTidewireTest : public ClientModuleFixture
{
protected:
    void SetUp() override
    {
        ClientModuleFixture::SetUp();
        // The editor must be registered before a test clicks Add or Modify, and TearDown takes the
        // registration back.
        RegisterSupplierLoginEditor();
        prepare(QString::fromLatin1(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    }

    void TearDown() override
    {
        // Both modules were made from the connected manager, so they are released before the
        // client disconnects.
        m_logins.reset();
        m_providers.reset();
        disconnectClient();
        UnregisterSupplierLoginEditor();
    }

    // Resets everything to the starting state. It may run several times within a test, so it first
    // drops the modules and the connection of the previous round.
    void prepare(const QString &alias)
    {
        m_logins.reset();
        m_providers.reset();
        disconnectClient();
        // The login tables are emptied before the providers their rows refer to.
        run("delete from VENDORTIDEWIRE");
        run("delete from USERTIDEWIRE");
        run("delete from TIDEWIREPROVIDER");
        // Dune Tours is inactive but gets a login below, which tests that existing logins at such
        // a provider can still be shown, changed and deleted.
        const std::tuple<int, const char *, const char *> providers[] = {
            {1, "Amber Air", "Y"}, {2, "Baltic Cruise", "Y"}, {3, "Cedar Hotels", "Y"}, {4, "Dune Tours", "N"},
            {5, "Elm Rail", "Y"},  {6, "Fjord Ferries", "Y"}, {10, "Gold Cars", "Y"},
        };
        for (const auto &[number, name, active] : providers)
            run(QStringLiteral("insert into TIDEWIREPROVIDER (TIDEWIRENO, PROVIDERNAME, PROVLEVEL, ISGENERIC, ISACTIVE, "
                               "INVENTORYIMPORT) values (%1, '%2', 1, 'N', '%3', 'N')")
                    .arg(number)
                    .arg(QLatin1String(name), QLatin1String(active)));
        // Connects after the providers are in place, so the new client starts from the seeded
        // tables.
        connectClient(1, alias);
        m_providers = CreateClientDM<TdmTWProviderClient>(m_manager.get());
        m_logins = CreateClientDM<TdmUserTidewireClient>(m_manager.get());
        saveLogin(1, "amber.agency", "Amb3r!pw", "ACC-1");
        saveLogin(4, "dune.agency", "Dun3!pw", "ACC-4");
    }

    // Adds one login the way the window does, through the module instead of plain SQL. The list is
    // loaded first, post ends the edit of the new row, and ApplyUpdates then sends it to the
    // database.
    void saveLogin(qint64 provider, const char *name, const char *password, const char *account)
    {
        m_logins->SetLoginFilter(-1, -1);
        m_logins->LoadUserTidewires();
        m_logins->InsertUserTidewire();
        DataSet &rows = m_logins->GetMainQueryDataset();
        rows.fieldByName(QStringLiteral("TIDEWIRE_LINKNO")).setAsLargeInt(provider);
        rows.fieldByName(QStringLiteral("USERNAME")).setAsString(QString::fromLatin1(name));
        rows.fieldByName(QStringLiteral("TWPASSWORD")).setAsString(QString::fromLatin1(password));
        rows.fieldByName(QStringLiteral("ACCOUNTNUMBER")).setAsString(QString::fromLatin1(account));
        rows.post();
        m_logins->ApplyUpdates(QString());
    }

    /// provider:user name:password:account of every agency-wide login, read back through a module of its own.
    QString storedLogins()
    {
        // A fresh module sees what was saved, not changes still waiting in m_logins.
        auto reader = CreateClientDM<TdmUserTidewireClient>(m_manager.get());
        QStringList logins;
        // The fixed order keeps the joined text comparable. The starting state gives
        // 1:amber.agency:Amb3r!pw:ACC-1, a bar, then the entry for provider 4.
        for (const qint64 provider : {1, 2, 3, 4, 5, 6, 10}) {
            // Declared inside the loop, so values of one provider cannot show up under the next.
            TidewireUserRec login;
            reader->GetTidewireLoginDefaults(login, -1, provider);
            // A provider without a login leaves both fields empty and is skipped.
            if (!login.LoginName.isEmpty() || !login.AccountNo.isEmpty())
                logins << QStringLiteral("%1:%2:%3:%4").arg(provider).arg(login.LoginName, login.Password, login.AccountNo);
        }
        return logins.join(u'|');
    }

    // Finds a row by the provider name in the first column, so tests need not know the grid's
    // order. Returns -1 when the name is not listed.
    static int rowOf(const TfmGlobalUserTidewire &form, const char *provider)
    {
        const QAbstractItemModel *model = form.grdLookup()->model();
        for (int row = 0; row < model->rowCount(); ++row)
            if (model->index(row, 0).data().toString() == QLatin1String(provider))
                return row;
        return -1;
    }

    // Answers questions at once, so no message box stops a test, and keeps the texts for
    // comparison.
    RecordingMessagePresenter m_messages;
    std::unique_ptr<TdmTWProviderClient> m_providers;
    std::unique_ptr<TdmUserTidewireClient> m_logins;
};

// Each command reaches the database at OK or at Yes when closing; a second login for one provider is refused.
TEST_F(GlobalUserTidewireTest, AddModifyAndDeleteAreSavedAtOkAndOneProviderKeepsOneLogin)
{
    using Editor = std::function<void(TfmTidewireUser *)>;
    enum class Command { Add, Modify, Delete };
    // CancelYes and CancelNo both click Cancel and differ in the answer to the question about
    // saving.
    enum class Close { Ok, CancelYes, CancelNo };
    struct Case
    {
        const char *name;
        Command command;
        const char *provider; // the row acted on, for Modify and Delete
        Editor editor;
        Close close;
        // The complete text expected from storedLogins, so a change to the other login would be
        // noticed as well.
        const char *stored;
        QStringList informations;
    } const cases[] = {
        {"a login at a provider without one", Command::Add, nullptr,
         [](TfmTidewireUser *d) {
             d->cbProvider()->setCurrentIndex(d->cbProvider()->findText("Fjord Ferries"));
             d->eUserName()->setText("fjord.agency");
             d->ePassword()->setText("Fj0rd!pw");
             d->eAccountNo()->setText("ACC-6");
         },
         Close::Ok, "1:amber.agency:Amb3r!pw:ACC-1|4:dune.agency:Dun3!pw:ACC-4|6:fjord.agency:Fj0rd!pw:ACC-6", {}},
        {"a second login at one provider", Command::Add, nullptr,
         [](TfmTidewireUser *d) {
             // Amber Air already has a login, so the entry is refused with a message and the
             // stored logins stay as they were.
             d->cbProvider()->setCurrentIndex(d->cbProvider()->findText("Amber Air"));
             d->eUserName()->setText("second");
         },
         Close::Ok, "1:amber.agency:Amb3r!pw:ACC-1|4:dune.agency:Dun3!pw:ACC-4",
         {"User Name and Password for Amber Air has already been defined. Please use Modify."}},
        {"an empty password keeps the stored one, at an inactive provider too", Command::Modify, "Dune Tours",
         [](TfmTidewireUser *d) {
             EXPECT_FALSE(d->cbProvider()->isEnabled());
             EXPECT_EQ(d->cbProvider()->currentText(), "Dune Tours");
             EXPECT_EQ(d->eUserName()->text(), "dune.agency");
             // The dialog does not show the stored password. Leaving the field empty must
             // therefore mean no change: Dun3!pw is still stored after the account becomes ACC-44.
             EXPECT_EQ(d->ePassword()->text(), "");
             EXPECT_EQ(d->ePassword()->echoMode(), QLineEdit::Password);
             d->eAccountNo()->setText("ACC-44");
         },
         Close::Ok, "1:amber.agency:Amb3r!pw:ACC-1|4:dune.agency:Dun3!pw:ACC-44", {}},
        {"a typed password replaces it, saved at Yes", Command::Modify, "Amber Air",
         [](TfmTidewireUser *d) { d->ePassword()->setText("N3w!pw"); }, Close::CancelYes,
         "1:amber.agency:N3w!pw:ACC-1|4:dune.agency:Dun3!pw:ACC-4", {}},
        {"a change dropped at No", Command::Modify, "Amber Air",
         [](TfmTidewireUser *d) { d->eAccountNo()->setText("ACC-DROPPED"); }, Close::CancelNo,
         "1:amber.agency:Amb3r!pw:ACC-1|4:dune.agency:Dun3!pw:ACC-4", {}},
        {"a deletion", Command::Delete, "Dune Tours", {}, Close::Ok, "1:amber.agency:Amb3r!pw:ACC-1", {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The distance of c from the start of the array is its index, so the third case connects
        // as logins-2.
        prepare(QStringLiteral("logins-") + QString::number(&c - cases));
        // The presenter is shared by all cases, so the texts compared below are cleared. Errors
        // are left in place, as none is expected in any case.
        m_messages.informations.clear();
        m_messages.questions.clear();
        // Yes is also needed for the deletion that closes with OK, because deleting asks for
        // confirmation first.
        m_messages.answer = c.close == Close::CancelNo ? QMessageBox::No : QMessageBox::Yes;
        TfmGlobalUserTidewire form(*m_logins, *m_providers, false);
        form.Load();
        form.show();
        // Modify and Delete act on the selected row, so it is selected before the button is
        // clicked.
        if (c.provider) {
            const int row = rowOf(form, c.provider);
            ASSERT_GE(row, 0);
            form.grdLookup()->selectRow(row);
        }
        // Set up before the click, because the click does not return until the modal dialog is
        // closed. A deletion has no editor and opens no such dialog.
        if (c.editor)
            whenModal<TfmTidewireUser>([&c](TfmTidewireUser *dialog) {
                c.editor(dialog);
                dialog->btnOK()->click();
            });
        switch (c.command) {
        case Command::Add: form.btnAdd()->click(); break;
        case Command::Modify: form.btnModify()->click(); break;
        case Command::Delete: form.btnDelete()->click(); break;
        }
        EXPECT_EQ(m_messages.informations, c.informations);
        // OK may be disabled when nothing was changed, and Cancel closes the window then. Such a
        // case still expects no question about saving.
        if (c.close == Close::Ok && form.btnOK()->isEnabled()) {
            form.btnOK()->click();
        } else {
            form.btnCancel()->click();
        }
        EXPECT_FALSE(form.isVisible());
        EXPECT_EQ(storedLogins(), QString::fromLatin1(c.stored));
        // The expected questions are put together in the order they appear: the deletion is
        // confirmed first, the closing question follows.
        QStringList asked;
        if (c.command == Command::Delete)
            asked << "Delete Tide Wire Login?";
        if (c.close != Close::Ok)
            asked << "Save changes before closing?";
        EXPECT_EQ(m_messages.questions, asked);
        EXPECT_EQ(m_messages.errors, QStringList());
    }
}

// A new login is offered the active providers but 2, 3, 5 and 10; the grid names each login's provider, an
// inactive one too, and never shows the password.
TEST_F(GlobalUserTidewireTest, AddOffersOnlyTheActiveProvidersButTwoThreeFiveAndTenAndTheGridHidesThePassword)
{
    TfmGlobalUserTidewire form(*m_logins, *m_providers, false);
    form.Load();
    form.resize(720, 300);
    form.show();
    saveScreenshot(&form, QStringLiteral("tidewirelogin"));
    const QAbstractItemModel *model = form.grdLookup()->model();
    QStringList headers;
    for (int column = 0; column < model->columnCount(); ++column)
        headers << model->headerData(column, Qt::Horizontal).toString();
    EXPECT_EQ(headers, QStringList({"Provider Name", "User Name", "Account Number", "Misc"}));
    QStringList rows;
    for (int row = 0; row < model->rowCount(); ++row) {
        QStringList cells;
        for (int column = 0; column < model->columnCount(); ++column)
            cells << model->index(row, column).data().toString();
        rows << cells.join(u'/');
    }
    // Sorted because the test is about the contents of the grid and not its order.
    rows.sort();
    // The last slash stands before an empty Misc cell. All columns are joined, so a password shown
    // in any of them would break the match.
    EXPECT_EQ(rows, QStringList({"Amber Air/amber.agency/ACC-1/", "Dune Tours/dune.agency/ACC-4/"}));
    QStringList offered;
    // Collects the offered names while the dialog is open, then rejects it so that no login is
    // added.
    whenModal<TfmTidewireUser>([&offered](TfmTidewireUser *dialog) {
        for (int i = 0; i < dialog->cbProvider()->count(); ++i)
            offered << dialog->cbProvider()->itemText(i);
        EXPECT_EQ(dialog->cbProvider()->currentIndex(), 0);
        saveScreenshot(dialog, QStringLiteral("tidewireuser"));
        dialog->reject();
    });
    form.btnAdd()->click();
    // Of the seven providers, 4 is inactive and 2, 3, 5 and 10 are held back, which leaves 1 and
    // 6. Amber Air is offered although it has a login, as a second one is refused later.
    EXPECT_EQ(offered, QStringList({"Amber Air", "Fjord Ferries"}));
    // An Add that was cancelled must not count as a change.
    EXPECT_FALSE(form.DataChanged());
}

// On a synchronised copy the list is only shown.
TEST_F(GlobalUserTidewireTest, OnASynchronisedCopyTheListIsOnlyShown)
{
    // The last argument marks the synchronised copy. Both logins are still listed, but the buttons
    // that change them are disabled.
    TfmGlobalUserTidewire form(*m_logins, *m_providers, true);
    form.Load();
    form.show();
    EXPECT_EQ(form.grdLookup()->model()->rowCount(), 2);
    for (QPushButton *button : {form.btnAdd(), form.btnModify(), form.btnDelete()})
        EXPECT_FALSE(button->isEnabled()) << button->objectName().toStdString();
    // The window was shown above, so this proves that OK itself is hidden, not just that its
    // window is.
    EXPECT_FALSE(form.btnOK()->isVisible());
    EXPECT_EQ(form.btnCancel()->text(), "Close");
    form.btnCancel()->click();
    // With nothing to save, closing must not put up a question.
    EXPECT_EQ(m_messages.shown, QStringList());
}

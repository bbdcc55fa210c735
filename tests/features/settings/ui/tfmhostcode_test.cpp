/*
 * Runs the host code window and its detail dialog over the HOMEHOST table and checks that edits
 * stay in the window until they are confirmed. SetUp stores two codes, TOR and YVR, and an invoice
 * that refers to TOR, then connects and creates the data client that opened() passes to each
 * window. The tests change rows through the buttons, with a whenModal handler filling in the
 * detail dialog, and compare the table through stored() before and after closing.
 */
#include "features/settings/ui/tfmhostcode.h"

#include "client/clientmodulefixture.h"
#include "features/reference/client/tdmhomehostclient.h"
#include "features/settings/ui/tfmhostcodedetail.h"
#include "shell/modaldriver.h"
#include "ui/recordingmessagepresenter.h"
#include "ui/screenshot.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>

#include <functional>

class TfmHostCodeTest : public ClientModuleFixture
{
protected:
    void SetUp() override
    {
        ClientModuleFixture::SetUp();
        run("set generator HOMEHOSTNO_GENERATOR to 3000");
        // INVOICE refers to HOMEHOST through HOMEHOST_LINKNO, so the dependent tables are emptied
        // before the codes themselves.
        for (const char *sql : {"delete from BOOKING", "delete from INVOICE", "delete from RESCARDRESERVATION",
                                "delete from HOMEHOST"})
            run(QString::fromLatin1(sql));
        run("insert into HOMEHOST (HOMEHOSTNO, TYPENO, CODE, DESCRIPTION) values (1, 1, 'TOR', 'Toronto')");
        run("insert into HOMEHOST (HOMEHOSTNO, TYPENO, CODE, DESCRIPTION) values (2, 1, 'YVR', 'Vancouver')");
        // The invoice below needs this profile as its client. It is upserted because the profile
        // table is not emptied here.
        run("update or insert into PROFILE (PROFILENO, PROFILETYPE_LINKCODE, NAME, AGENCY_LINKNO) "
            "values (101, 'I', 'Client', 1) matching (PROFILENO)");
        // HOMEHOST_LINKNO is 1, so this invoice makes TOR a code in use that cannot be deleted,
        // while YVR stays free.
        run("insert into INVOICE (INVOICENO, ISSUEDATE, INVOICENUMBER, BRANCH_LINKNO, INVOICETYPE_LINKCODE, "
            "CLIENT_LINKNO, HOMEHOST_LINKNO, AGENCY_LINKNO) values (1001, '2026-03-01', 5001, 0, 'S', 101, 1, 1)");
        connectClient(1);
        m_hosts = CreateClientDM<TdmHomeHostClient>(m_manager.get());
    }

    // The data client belongs to the open connection and is released before it closes; windows
    // made by opened() work on it and must be gone by then.
    void TearDown() override
    {
        m_hosts.reset();
        disconnectClient();
    }

    std::unique_ptr<TfmHostCode> opened(bool syncCopy = false)
    {
        auto window = std::make_unique<TfmHostCode>(*m_hosts, syncCopy);
        window->Load();
        window->show();
        return window;
    }

    static QString stored()
    {
        // Without coalesce a null description would make the whole joined text null, and list()
        // would skip that row, hiding the code from the comparison.
        return value("select list(CODE || '=' || coalesce(DESCRIPTION, ''), '|') from "
                     "(select CODE, DESCRIPTION from HOMEHOST where TYPENO = 1 order by CODE)")
            .toString();
    }

    // Looks in every column, so it does not depend on where the grid places the code, and makes
    // the first matching cell current for Modify or Delete.
    static void pickRow(TfmHostCode &window, const QString &code)
    {
        QAbstractItemModel *model = window.grdLookup()->model();
        for (int row = 0; row < model->rowCount(); ++row) {
            for (int column = 0; column < model->columnCount(); ++column) {
                if (model->index(row, column).data().toString() == code) {
                    window.grdLookup()->setCurrentIndex(model->index(row, column));
                    return;
                }
            }
        }
        ADD_FAILURE() << "no row shows " << code.toStdString();
    }

    RecordingMessagePresenter m_messages;
    std::unique_ptr<TdmHomeHostClient> m_hosts;
};

// Each change is made through the window as a user makes it, then saved with OK (or the closing prompt);
// what the table holds afterwards, and the messages shown, are what the case says.
TEST_F(TfmHostCodeTest, EachChangeReachesTheTableOnlyThroughOkOrYes)
{
    struct Case
    {
        const char *name;
        std::function<void(TfmHostCode &, RecordingMessagePresenter &)> act;
        // True saves through Cancel and a Yes to the closing question; false uses OK, or Cancel
        // when OK is disabled.
        bool saveWithYes;
        const char *stored;
        QStringList errors;
    };
    // Builds a handler that replaces the given texts and presses OK; a null text leaves its field
    // alone. There is no Cancel afterwards, so it suits only entries the dialog accepts.
    const auto type = [](const char *code, const char *description) {
        return [code, description](TfmHostCodeDetail *detail) {
            if (code) {
                detail->eCode->selectAll();
                QTest::keyClicks(detail->eCode, QString::fromLatin1(code));
            }
            if (description) {
                detail->eDesc->selectAll();
                QTest::keyClicks(detail->eDesc, QString::fromLatin1(description));
            }
            detail->bOK->click();
        };
    };
    const QString refused = QStringLiteral("Cannot Delete Host Entry. Invoices and/or Res Cards exist.");
    const Case cases[] = {
        {"a code typed in lower case is stored in capitals",
         [&](TfmHostCode &window, RecordingMessagePresenter &) {
             // Lower case is typed on purpose: the table must end up with ABC, while the
             // description keeps its spelling.
             whenModal<TfmHostCodeDetail>(type("abc", "Calgary"));
             window.btnAdd()->click();
         },
         false, "ABC=Calgary|TOR=Toronto|YVR=Vancouver", QStringList()},
        {"a modified row keeps its place and takes the new texts",
         [&](TfmHostCode &window, RecordingMessagePresenter &) {
             pickRow(window, QStringLiteral("YVR"));
             whenModal<TfmHostCodeDetail>(type("yyz", "Pearson"));
             window.btnModify()->click();
         },
         true, "TOR=Toronto|YYZ=Pearson", QStringList()},
        {"an unused code is deleted after Yes",
         [&](TfmHostCode &window, RecordingMessagePresenter &messages) {
             pickRow(window, QStringLiteral("YVR"));
             messages.answer = QMessageBox::Yes;
             window.btnDelete()->click();
         },
         false, "TOR=Toronto", QStringList()},
        {"a code an invoice names is not deleted",
         [&](TfmHostCode &window, RecordingMessagePresenter &messages) {
             pickRow(window, QStringLiteral("TOR"));
             messages.answer = QMessageBox::Yes;
             window.btnDelete()->click();
             // The refusal must not mark the window as changed, so the loop finds nothing to save.
             EXPECT_FALSE(window.DataChanged());
         },
         false, "TOR=Toronto|YVR=Vancouver", {refused}},
        {"No to the delete question keeps the row",
         [&](TfmHostCode &window, RecordingMessagePresenter &messages) {
             pickRow(window, QStringLiteral("YVR"));
             messages.answer = QMessageBox::No;
             window.btnDelete()->click();
         },
         false, "TOR=Toronto|YVR=Vancouver", QStringList()},
    };
    for (const Case &each : cases) {
        SCOPED_TRACE(each.name);
        // Added rows get numbers above 2 from the generator. A renamed YVR may remain under YYZ,
        // so that code is removed too, and row 2 is then put back with its first texts. TOR needs
        // no repair, as no case changes it.
        run("delete from HOMEHOST where HOMEHOSTNO > 2 or CODE = 'YYZ'");
        run("update or insert into HOMEHOST (HOMEHOSTNO, TYPENO, CODE, DESCRIPTION) "
            "values (2, 1, 'YVR', 'Vancouver') matching (HOMEHOSTNO)");
        m_messages.errors.clear();
        m_messages.questions.clear();
        // The answer persists between cases, so a No given in one must not reach the next.
        m_messages.answer = QMessageBox::Yes;
        auto window = opened();
        each.act(*window, m_messages);
        // Checked after the edit and before closing, for each case: even a confirmed delete has so
        // far changed only the window.
        EXPECT_EQ(stored(), QStringLiteral("TOR=Toronto|YVR=Vancouver")) << "nothing is written before OK";
        if (each.saveWithYes) {
            // Cancel on a changed window asks whether to save, and Yes must write just as OK does.
            // The question is looked up as the last one because the edit may have asked others
            // before it.
            m_messages.answer = QMessageBox::Yes;
            window->btnCancel()->click();
            EXPECT_EQ(m_messages.questions.last(), QStringLiteral("Save changes before closing?"));
        } else if (window->btnOK()->isEnabled()) {
            window->btnOK()->click();
        } else {
            window->btnCancel()->click();
        }
        EXPECT_FALSE(window->isVisible());
        EXPECT_EQ(stored(), QString::fromLatin1(each.stored));
        EXPECT_EQ(m_messages.errors, each.errors);
    }
}

TEST_F(TfmHostCodeTest, TheDialogOffersOkOnlyAfterAChangeAndCancelAddsNothing)
{
    auto window = opened();
    // Starts as true so that the later check fails if the handler did not run, not only if OK was
    // enabled too early.
    bool okAtFirst = true;
    whenModal<TfmHostCodeDetail>([&okAtFirst](TfmHostCodeDetail *detail) {
        okAtFirst = detail->bOK->isEnabled();
        // The field itself turns lax into LAX while typing, so the capitals are visible before
        // anything is saved.
        QTest::keyClicks(detail->eCode, QStringLiteral("lax"));
        EXPECT_EQ(detail->eCode->text(), QStringLiteral("LAX"));
        EXPECT_TRUE(detail->bOK->isEnabled());
        saveScreenshot(detail, QStringLiteral("host_code_detail"));
        detail->bCancel->click();
    });
    window->btnAdd()->click();
    EXPECT_FALSE(okAtFirst);
    // The text typed before Cancel is dropped: the window counts as unchanged and the grid still
    // has its two seeded rows.
    EXPECT_FALSE(window->DataChanged());
    EXPECT_EQ(window->grdLookup()->model()->rowCount(), 2);
    saveScreenshot(window.get(), QStringLiteral("host_codes"));
    window->btnCancel()->click();
    EXPECT_EQ(m_messages.questions, QStringList()) << "nothing changed, nothing asked";
}

TEST_F(TfmHostCodeTest, OnASynchronisedCopyTheCodesCanOnlyBeLookedAt)
{
    auto window = opened(true);
    for (QPushButton *button : {window->btnAdd(), window->btnModify(), window->btnDelete(), window->btnOK()})
        EXPECT_FALSE(button->isEnabled()) << button->objectName().toStdString();
    // Even a window marked as changed must keep OK disabled on a copy, so the flag alone cannot
    // open a way to save.
    window->SetDataChanged(true);
    EXPECT_FALSE(window->btnOK()->isEnabled());
    EXPECT_EQ(window->grdLookup()->model()->rowCount(), 2);
    // The window is still marked as changed, so No stands ready should closing ask about saving;
    // the table must come out as it was.
    m_messages.answer = QMessageBox::No;
    window->btnCancel()->click();
    EXPECT_EQ(stored(), QStringLiteral("TOR=Toronto|YVR=Vancouver"));
}

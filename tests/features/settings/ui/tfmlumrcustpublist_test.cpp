/*
 * Checks that edits to an agency's custom publications stay in the list window until it closes and
 * only then reach LUMRPUB. SetUp seeds one row for agency 1 and one for agency 2, and opened()
 * loads a window over them. A test registers a handler for the entry dialog before it clicks Add,
 * Paste or Modify, because that click runs the dialog modally. The handler fills and ends the
 * dialog, the test closes the list, and stored() turns agency 1's rows into one string to compare.
 */
#include "features/settings/ui/tfmlumrcustpublist.h"

#include "data/dataset/dataset.h"
#include "features/settings/ui/tfmlumrcustpubentry.h"
#include "ui/tibbranchcombobox.h"
#include "util/lookuplist.h"

#include "client/clientmodulefixture.h"
#include "shell/modaldriver.h"
#include "ui/recordingmessagepresenter.h"
#include "ui/screenshot.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>

#include <functional>

/*
 * The partner publications list and its entry dialog on a real agency
 * database, driven as a user drives them; what closing the list saves is
 * read back from LUMRPUB.
 */
class TfmLumrCustPubListTest : public ClientModuleFixture
{
protected:
    // The seed row repeats this number as a literal in PSEUDOAGENT_LINKNO and AGENT_LINKNO, and so
    // do the expected strings, so they have to change together.
    static constexpr qint64 Agent = 901;

    void SetUp() override
    {
        ClientModuleFixture::SetUp();
        // The table is emptied first so that a test starts from exactly the two rows inserted
        // below.
        run("delete from LUMRPUB");
        run("insert into LUMRPUB (BRANCH_LINKNO, PSEUDOAGENT_LINKNO, LUMRPUBNAME_LINKNO, AGENT_LINKNO, AGENCYNAME, "
            "PHONE2, AGENTTYPE, CHANGESERVREQ, AGENCY_LINKNO) values (5, 901, 1, 901, 'North Office', '555-0199', "
            "'AS', 'Y', 1)");
        // Another agency's imprint of the same branch number is never listed.
        run("insert into LUMRPUB (BRANCH_LINKNO, PSEUDOAGENT_LINKNO, LUMRPUBNAME_LINKNO, AGENCYNAME, AGENCY_LINKNO) "
            "values (5, 0, 2, 'Other Agency', 2)");
        // Only branches 5 and 6 have names here. A row with another number, such as 99, is listed
        // with an empty branch cell.
        m_branches.add(QStringLiteral("Main"), 5);
        m_branches.add(QStringLiteral("West"), 6);
        connectClient(1);
    }

    void TearDown() override
    {
        // The window was given pointers to the connection and to m_branches, so it goes before the
        // client is disconnected.
        m_window.reset();
        disconnectClient();
    }

    // Builds, loads and shows a new window. A second call destroys the window of the first, so a
    // reference from an earlier call must not be used afterwards.
    TfmLumrCustPubList &opened()
    {
        LumrCustPubSources sources;
        sources.connection = m_manager.get();
        sources.branches = &m_branches;
        // With this single agent the dialog's agent box has "Default" at index 0 and Avery Agent
        // at index 1, which are the indexes passed to choose().
        sources.agents = {{QStringLiteral("Avery Agent"), Agent}};
        sources.editionCaption = QStringLiteral("Lumerra");
        m_window = std::make_unique<TfmLumrCustPubList>(std::move(sources));
        m_window->Load();
        m_window->show();
        return *m_window;
    }

    /// Each line of the list as its shown cells joined by "|", up to the agency name (after the cover tag).
    QStringList shown() const
    {
        QStringList lines;
        QAbstractItemModel *model = m_window->gLumrPub->model();
        for (int row = 0; row < model->rowCount(); ++row) {
            QStringList cells;
            // The five columns are branch, agent, publication, cover tag and agency name. The seed
            // row has no cover tag, so it reads "Main|Avery Agent|Wandrel||North Office".
            for (int column = 0; column < 5; ++column)
                cells << model->index(row, column).data().toString();
            lines << cells.join(u'|');
        }
        return lines;
    }

    // Agency 1's rows as branch/pseudo agent/agent/publication=name,phone2,type,flag, joined by
    // "|"; the seed row gives "5/901/901/1=North Office,555-0199,AS,Y". The coalesce calls matter
    // because one null in a concatenation makes the whole row null, and list() leaves nulls out.
    // The inner select fixes the order. With no rows the result is null, which toString() turns
    // into an empty string.
    static QString stored()
    {
        return value("select list(BRANCH_LINKNO || '/' || PSEUDOAGENT_LINKNO || '/' || coalesce(AGENT_LINKNO, 'null') "
                     "|| '/' || LUMRPUBNAME_LINKNO || '=' || coalesce(AGENCYNAME, '') || ',' || coalesce(PHONE2, '') "
                     "|| ',' || coalesce(trim(AGENTTYPE), '') || ',' || coalesce(CHANGESERVREQ, ''), '|') from (select * "
                     "from LUMRPUB where AGENCY_LINKNO = 1 order by BRANCH_LINKNO, PSEUDOAGENT_LINKNO, "
                     "LUMRPUBNAME_LINKNO)")
            .toString();
    }

    /// Chooses the branch, agent (its index, 0 "Default") and publication and types the agency name, as a user does.
    static void choose(TfmLumrCustPubEntry &entry, qint64 branch, int agent, qint64 publication, const QString &name)
    {
        // findData returns -1 for a number the box does not hold, and setting that index clears
        // the choice, so a wrong number shows up as a missing entry in the dialog.
        entry.cbBranch->setCurrentIndex(entry.cbBranch->findData(QVariant::fromValue(branch)));
        entry.cbAgent->setCurrentIndex(agent);
        entry.cbPubList->setCurrentIndex(entry.cbPubList->findData(QVariant::fromValue(publication)));
        // Selecting the old text makes the typed keys replace it. An empty name would type nothing
        // and leave the old text in place.
        entry.edAgencyName->selectAll();
        QTest::keyClicks(entry.edAgencyName, name);
    }

    // The window is not handed this object. Tests read from it which messages were raised, and set
    // its answer before a step that asks a question.
    RecordingMessagePresenter m_messages;
    LookupList m_branches;
    // Declared after m_branches, whose address the window receives, so that it is also destroyed
    // before it.
    std::unique_ptr<TfmLumrCustPubList> m_window;
};

TEST_F(TfmLumrCustPubListTest, TheListShowsTheAgencysRowsWithBranchAgentAndPublicationNames)
{
    // A branch this login may not use, an agent no longer listed and a publication beyond the seven show no name.
    run("insert into LUMRPUB (BRANCH_LINKNO, PSEUDOAGENT_LINKNO, LUMRPUBNAME_LINKNO, AGENT_LINKNO, AGENCYNAME, "
        "AGENCY_LINKNO) values (99, 77, 8, 77, 'Elsewhere', 1)");
    TfmLumrCustPubList &window = opened();
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Lumerra Customize Publications"));
    // Unknown numbers blank their cells but do not hide the row. Agency 2's row is absent although
    // its branch number is 5 too.
    EXPECT_EQ(shown(), (QStringList{QStringLiteral("Main|Avery Agent|Wandrel||North Office"),
                                    QStringLiteral("||||Elsewhere")}));
    QAbstractItemModel *model = window.gLumrPub->model();
    EXPECT_EQ(model->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Branch"));
    EXPECT_EQ(model->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Agent"));
    EXPECT_EQ(model->headerData(2, Qt::Horizontal).toString(), QStringLiteral("Publication"));
    saveScreenshot(&window, QStringLiteral("lumr_cust_pub_list"));
}

// Rows added through the dialog, saved as the list closes; each case ends the visit as its user does.
TEST_F(TfmLumrCustPubListTest, WhatTheDialogAcceptsIsSavedWhenTheListClosesByOkOrTheCloseBox)
{
    struct Case
    {
        const char *name;
        // Runs while the dialog is open, so a case can check messages between two clicks. It has
        // to end with the dialog closed, or the click on Add does not return.
        std::function<void(TfmLumrCustPubEntry &, RecordingMessagePresenter &)> fill;
        bool closeBox;
        const char *stored;
        QStringList informations;
    };
    const QString duplicate =
        QStringLiteral("This Lumerra Custom Publication (Branch/Agent/Publication combination) already exists.");
    // The seed row in the format of stored(), which must still be the only row after the dialog is
    // accepted.
    const char *kept = "5/901/901/1=North Office,555-0199,AS,Y";
    const Case cases[] = {
        {"the same branch, agent and publication is refused, another publication is accepted",
         [](TfmLumrCustPubEntry &entry, RecordingMessagePresenter &messages) {
             // Branch 5, agent index 1 (901) and publication 1 repeat the seed row's key, so OK is
             // refused. Changing only the publication to 3 makes the key new, and the name typed
             // before the refusal is still there: 5/901/901/3=Twice. Phone and type stay empty,
             // and the unticked box stores N.
             choose(entry, 5, 1, 1, QStringLiteral("Twice"));
             entry.btnOK->click();
             EXPECT_TRUE(entry.isVisible()) << "the duplicate keeps the dialog open";
             EXPECT_EQ(messages.informations.size(), 1);
             entry.cbPubList->setCurrentIndex(entry.cbPubList->findData(QVariant::fromValue(qint64(3))));
             entry.btnOK->click();
         },
         false, "5/901/901/1=North Office,555-0199,AS,Y|5/901/901/3=Twice,,,N", {duplicate}},
        {"the default agent stores 0 and no agent profile, and the close box saves",
         [](TfmLumrCustPubEntry &entry, RecordingMessagePresenter &) {
             // Agent index 0 is "Default": PSEUDOAGENT_LINKNO becomes 0 and AGENT_LINKNO null,
             // hence "6/0/null/7". The ticked box is the closing Y.
             choose(entry, 6, 0, 7, QStringLiteral("Branch Default"));
             entry.cbAgentType->setCurrentIndex(entry.cbAgentType->findData(QStringLiteral("OW")));
             entry.chPrint->setChecked(true);
             entry.btnOK->click();
         },
         true, "5/901/901/1=North Office,555-0199,AS,Y|6/0/null/7=Branch Default,,OW,Y", {}},
    };
    for (const Case &entry : cases) {
        SCOPED_TRACE(entry.name);
        // Removes what the previous case saved but keeps publication 1, which the duplicate case
        // needs. It runs before opened(), because the window lists the rows it finds when it
        // loads.
        run("delete from LUMRPUB where AGENCY_LINKNO = 1 and LUMRPUBNAME_LINKNO <> 1");
        m_messages.informations.clear();
        TfmLumrCustPubList &window = opened();
        // Registered before the click on Add, since that click returns only after the dialog has
        // closed.
        whenModal<TfmLumrCustPubEntry>([&](TfmLumrCustPubEntry *dialog) { entry.fill(*dialog, m_messages); });
        window.btnAdd->click();
        EXPECT_TRUE(window.ChangesMade());
        EXPECT_EQ(stored(), QString::fromLatin1(kept)) << "nothing is written before the list closes";
        if (entry.closeBox)
            window.close();
        else
            window.btnOK->click();
        EXPECT_FALSE(window.isVisible());
        EXPECT_EQ(stored(), QString::fromLatin1(entry.stored));
        EXPECT_EQ(m_messages.informations, entry.informations);
    }
    // The last case's row is still in the table, so a new window must turn 6, 0 and 7 back into
    // West, Default and E-mail.
    opened();
    EXPECT_TRUE(shown().contains(QStringLiteral("West|Default|E-mail||Branch Default"))) << shown().join(u'\n').toStdString();
}

TEST_F(TfmLumrCustPubListTest, RequiredEntriesKeepTheDialogOpenInOrder)
{
    TfmLumrCustPubList &window = opened();
    QStringList errors;
    whenModal<TfmLumrCustPubEntry>([&](TfmLumrCustPubEntry *entry) {
        // OK starts disabled on an empty row, as the paste test below checks, and clicking a
        // disabled button does nothing, so a tag is typed first.
        QTest::keyClicks(entry->edCoverTag, QStringLiteral("Tag"));
        entry->btnOK->click();
        // Each click reports only the first missing entry, so filling one in brings up the next:
        // branch, then agent, then publication. Agent index 0, "Default", counts as a choice.
        entry->cbBranch->setCurrentIndex(0);
        entry->btnOK->click();
        entry->cbAgent->setCurrentIndex(0);
        entry->btnOK->click();
        errors = m_messages.errors;
        EXPECT_TRUE(entry->isVisible());
        entry->btnCancel->click();
    });
    window.btnAdd->click();
    EXPECT_EQ(errors, (QStringList{QStringLiteral("Branch is Required"), QStringLiteral("Agent is Required"),
                                   QStringLiteral("Publication is Required")}));
    EXPECT_FALSE(window.ChangesMade());
}

TEST_F(TfmLumrCustPubListTest, CopyThenPasteStartsANewRowWithoutPublicationAndSecondPhone)
{
    TfmLumrCustPubList &window = opened();
    window.btnCopy->click();
    // Without a copied row, Paste would open an empty dialog and the checks below would fail for
    // the wrong reason.
    ASSERT_FALSE(window.RecBuf().isEmpty());
    // The key must be unique, so the pasted row comes without a publication and the box stays
    // enabled for a new one. Branch, agent, name, type and the tick are carried over.
    whenModal<TfmLumrCustPubEntry>([&](TfmLumrCustPubEntry *entry) {
        EXPECT_TRUE(entry->cbPubList->isEnabled());
        EXPECT_EQ(entry->cbBranch->CurrentBranchNo(), 5);
        EXPECT_EQ(entry->cbAgent->currentText(), QStringLiteral("Avery Agent"));
        EXPECT_EQ(entry->cbPubList->currentIndex(), -1) << "no publication";
        EXPECT_EQ(entry->edPhone2->text(), QString()) << "no second phone";
        EXPECT_EQ(entry->edAgencyName->text(), QStringLiteral("North Office"));
        EXPECT_EQ(entry->cbAgentType->currentText(), QStringLiteral("Associate"));
        EXPECT_TRUE(entry->chPrint->isChecked());
        saveScreenshot(entry, QStringLiteral("lumr_cust_pub_entry_pasted"));
        entry->cbPubList->setCurrentIndex(entry->cbPubList->findData(QVariant::fromValue(qint64(4))));
        // QComboBox emits activated only when a user picks an item, not on setCurrentIndex, so the
        // signal is raised by hand.
        entry->cbPubList->activated(entry->cbPubList->currentIndex());
        entry->btnOK->click();
    });
    window.btnPaste->click();
    window.btnOK->click();
    EXPECT_EQ(stored(), QStringLiteral("5/901/901/1=North Office,555-0199,AS,Y|5/901/901/4=North Office,,AS,Y"));
}

TEST_F(TfmLumrCustPubListTest, PasteWithNothingCopiedOpensAnEmptyRow)
{
    TfmLumrCustPubList &window = opened();
    whenModal<TfmLumrCustPubEntry>([&](TfmLumrCustPubEntry *entry) {
        // -1 means nothing is chosen. Index 0 would already be a choice, for the agent box
        // "Default".
        EXPECT_EQ(entry->cbBranch->currentIndex(), -1);
        EXPECT_EQ(entry->cbAgent->currentIndex(), -1);
        EXPECT_EQ(entry->edAgencyName->text(), QString());
        EXPECT_FALSE(entry->btnOK->isEnabled());
        entry->btnCancel->click();
    });
    window.btnPaste->click();
    EXPECT_FALSE(window.ChangesMade());
}

TEST_F(TfmLumrCustPubListTest, ModifyChangesTheTextsButNeitherBranchAgentNorPublication)
{
    TfmLumrCustPubList &window = opened();
    whenModal<TfmLumrCustPubEntry>([&](TfmLumrCustPubEntry *entry) {
        // The casts give the braced list a single element type; without them the range-for could
        // not deduce one from different widget classes.
        for (QWidget *key : {static_cast<QWidget *>(entry->cbBranch), static_cast<QWidget *>(entry->cbAgent),
                             static_cast<QWidget *>(entry->cbPubList)})
            EXPECT_FALSE(key->isEnabled()) << key->objectName().toStdString();
        EXPECT_EQ(entry->cbPubList->currentText(), QStringLiteral("Wandrel"));
        EXPECT_EQ(entry->edPhone2->text(), QStringLiteral("555-0199"));
        entry->edPhone2->selectAll();
        QTest::keyClicks(entry->edPhone2, QStringLiteral("555-0142"));
        entry->btnOK->click();
    });
    window.btnModify->click();
    window.btnOK->click();
    EXPECT_EQ(stored(), QStringLiteral("5/901/901/1=North Office,555-0142,AS,Y"));
}

TEST_F(TfmLumrCustPubListTest, DeleteAfterYesIsSavedAtOk)
{
    TfmLumrCustPubList &window = opened();
    // A refused question must leave the row and the change state alone, so the same window can ask
    // again and delete on Yes.
    m_messages.answer = QMessageBox::No;
    window.btnDelete->click();
    EXPECT_FALSE(window.ChangesMade());
    m_messages.answer = QMessageBox::Yes;
    window.btnDelete->click();
    EXPECT_EQ(m_messages.questions, (QStringList{QStringLiteral("Delete?"), QStringLiteral("Delete?")}));
    window.btnOK->click();
    // The deleted row was agency 1's only one, so stored() is empty. The next check makes sure
    // that agency 2's row was not deleted with it.
    EXPECT_EQ(stored(), QString());
    EXPECT_EQ(value("select count(*) from LUMRPUB where AGENCY_LINKNO = 2").toInt(), 1);
}

// Another user stored the same combination meanwhile: the save fails, says why, and the window keeps the rows.
TEST_F(TfmLumrCustPubListTest, AFailedSaveKeepsTheWindowOpenWithItsRows)
{
    TfmLumrCustPubList &window = opened();
    whenModal<TfmLumrCustPubEntry>([&](TfmLumrCustPubEntry *entry) {
        choose(*entry, 6, 1, 2, QStringLiteral("Mine"));
        entry->btnOK->click();
    });
    window.btnAdd->click();
    // Inserted after the dialog accepted 6/901/2, so the dialog could not see the clash and it
    // first appears when the list is saved.
    run("insert into LUMRPUB (BRANCH_LINKNO, PSEUDOAGENT_LINKNO, LUMRPUBNAME_LINKNO, AGENCYNAME, AGENCY_LINKNO) "
        "values (6, 901, 2, 'Theirs', 1)");
    // Both ways of closing are tried on the same window, so the second pass also proves that the
    // first failure kept the changes pending.
    for (const bool closeBox : {false, true}) {
        SCOPED_TRACE(closeBox ? "the close box" : "OK");
        m_messages.errors.clear();
        if (closeBox)
            window.close();
        else
            window.btnOK->click();
        EXPECT_TRUE(window.isVisible());
        // An assertion rather than an expectation, because front() on an empty list is undefined.
        ASSERT_EQ(m_messages.errors.size(), 1);
        EXPECT_TRUE(m_messages.errors.front().startsWith(QStringLiteral("Error Saving changes.  Reason: ")))
            << m_messages.errors.front().toStdString();
        EXPECT_TRUE(m_messages.errors.front().contains(QStringLiteral("already exists.")));
        // The seed row and the unsaved "Mine".
        EXPECT_EQ(window.Rows().recordCount(), 2);
        EXPECT_TRUE(window.ChangesMade());
    }
    // Once the other row is gone, the kept row is saved.
    run("delete from LUMRPUB where AGENCYNAME = 'Theirs'");
    window.btnOK->click();
    EXPECT_FALSE(window.isVisible());
    EXPECT_TRUE(stored().contains(QStringLiteral("6/901/901/2=Mine")));
}

/*
 * Tests the signature list and its modal editor against a real test database, with message boxes
 * answered by a recording presenter. Edits travel in two steps: the editor's OK changes the list's
 * rows in memory, and the list's OK, or Yes at its close question, writes them to EMAILSIGNATURES.
 * The tests therefore check the visible list, RecordChanged and the stored names separately. The
 * fixture opens the list, selects rows by name and works inside the editor while the click that
 * opened it is still waiting.
 */
#include "features/merge/ui/tfmemailsignature.h"
#include "features/merge/ui/tfmemailsigsetting.h"

#include "features/reference/client/tdmemailsignatureclient.h"
#include "features/security/client/tloginsecurity.h"
#include "ui/rtfcodec.h"
#include "ui/tdmspellchecker.h"
#include "util/lookuplist.h"

#include "client/clientmodulefixture.h"
#include "shell/modaldriver.h"
#include "ui/recordingmessagepresenter.h"
#include "ui/screenshot.h"

#include <QAction>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTextDocument>
#include <QTextEdit>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

/// A stored signature's RTF with `text` as its one paragraph.
QByteArray rtfOf(const QString &text)
{
    QTextDocument document;
    document.setPlainText(text);
    // Written with the codec that the tests also read with, so the stored bytes are real RTF and
    // not a hand-made sample.
    return RtfCodec::write(document);
}

} // namespace

/**
 * The signature list and editor over a fresh agency database, as an administrator of agency 1 whose
 * default signature is 7: signatures 7 "Office" and 8 "Home" of agency 1, and 9 "Elsewhere" of agency 2.
 */
class EmailSignaturesTest : public ClientModuleFixture
{
protected:
    void SetUp() override
    {
        // The spell checker keeps its dictionary folder in the user's documents: a home of the test's own.
        ASSERT_TRUE(m_home.isValid());
        // Kept so that TearDown can put it back, because the environment belongs to the whole test
        // process and not to this test.
        m_savedHome = qgetenv("HOME");
        qputenv("HOME", QFile::encodeName(m_home.path()));
        run("delete from EMAILSIGNATURES");
        addSignature(7, "Office", "Kind regards from the office", 1);
        addSignature(8, "Home", "Sent from home", 1);
        addSignature(9, "Elsewhere", "Another agency", 2);
        // Connects for agency 1 once the rows are in place; signature 9 of agency 2 is there to
        // show that it stays out of the list.
        connectClient(1);
        m_login.SetDefEmailSignature(7);
    }

    void TearDown() override
    {
        // The list holds the client manager's pointer, so it is destroyed before the connection is
        // taken down.
        m_list.reset();
        disconnectClient();
        qputenv("HOME", m_savedHome);
    }

    static void addSignature(qint64 no, const char *name, const char *text, qint64 agency)
    {
        // Name and RTF go into SQL literals as they are, so neither may contain a single quote.
        // Both are filled in by one `arg` call, so a percent sign in the name cannot be taken for
        // the place of the RTF.
        run(QStringLiteral("insert into EMAILSIGNATURES (SIGNATURENO, NAME, SIGNATURE, AGENCY_LINKNO) "
                           "values (%1, '%2', '%3', %4)")
                .arg(no)
                .arg(QLatin1String(name), QString::fromLatin1(rtfOf(QLatin1String(text))))
                .arg(agency));
    }

    /// The names stored for agency 1, sorted.
    static QStringList storedNames()
    {
        QStringList names;
        for (const QString &name : values(QStringLiteral("select NAME from EMAILSIGNATURES where AGENCY_LINKNO = 1 "
                                                         "order by NAME")))
            names << name;
        return names;
    }

    // Reads a one-column query of several rows through `value`, which gives a single result. It
    // counts the rows first and then fetches them one at a time: for a count of 2 it asks for
    // "rows 1 to 1" and "rows 2 to 2". The query should have an order, or the separate fetches
    // need not agree on which row is which.
    static QStringList values(const QString &sql)
    {
        QStringList found;
        const int count = value(QStringLiteral("select count(*) from (") + sql + u')').toInt();
        for (int row = 0; row < count; ++row)
            found << value(sql + QStringLiteral(" rows %1 to %1").arg(row + 1)).toString();
        return found;
    }

    TfmEmailSigSetting &openList()
    {
        // Replaces the list of an earlier call, so a reference returned before is no longer valid.
        // The last value is false for an ordinary database; the test of a synchronised copy passes
        // true.
        m_list = std::make_unique<TfmEmailSigSetting>(EmailSigSettingSources{m_manager.get(), &m_login, false});
        m_list->LoadSignatures();
        m_list->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(m_list.get()));
        return *m_list;
    }

    /// The row of the list named `name`, made current; false when the list has none.
    static bool selectSignature(TfmEmailSigSetting &list, const QString &name)
    {
        QAbstractItemModel *rows = list.gSignatures->model();
        for (int row = 0; row < rows->rowCount(); ++row) {
            for (int column = 0; column < rows->columnCount(); ++column) {
                // Compares the shown text of every column exactly, case included, so the test need
                // not know which column holds the description. Tests also use the false result to
                // prove that a signature is not listed.
                if (rows->index(row, column).data().toString() == name) {
                    list.gSignatures->selectRow(row);
                    return true;
                }
            }
        }
        return false;
    }

    /// Clicks `button` of the list and lets `act` work in the signature editor it opens.
    static void inEditor(QPushButton *button, std::function<void(TfmEmailSignature &)> act)
    {
        // Set by the callback, so that an editor that never appeared fails the test instead of
        // silently skipping the checks in `act`.
        bool opened = false;
        // Has to be waiting before the click, because the click returns only after the modal
        // editor has closed. For the same reason `act` must close the editor, or the test would
        // hang.
        QTimer *waiting = whenModal<TfmEmailSignature>([&](TfmEmailSignature *editor) {
            opened = true;
            act(*editor);
        });
        button->click();
        // Without an editor the timer would go on waiting with references to `opened` and `act`,
        // which end with this function.
        if (!opened)
            delete waiting;
        EXPECT_TRUE(opened);
    }

    /// Adds a signature through Add: the description `name`, the text `text`, OK.
    static void addThroughEditor(TfmEmailSigSetting &list, const QString &name, const QString &text)
    {
        inEditor(list.bAdd, [&](TfmEmailSignature &editor) {
            QTest::keyClicks(editor.edDescription, name);
            // Moves the focus as a user would before typing, so the description is finished before
            // the text begins.
            editor.wpDoc->setFocus();
            QTest::keyClicks(editor.wpDoc, text);
            editor.bOK->click();
        });
    }

    QTemporaryDir m_home;
    QByteArray m_savedHome;
    // Answers the questions of both windows and records them. Tests that delete without setting
    // `answer` rely on its default letting the deletion go ahead.
    RecordingMessagePresenter m_messages;
    // The list and the editors get a pointer to it, and deleting the default signature changes it,
    // so tests read the default back from here.
    TLoginSecurity m_login;
    std::unique_ptr<TfmEmailSigSetting> m_list;
};

// Signatures 7 and 8 must be listed and 9 must not. Selecting "Home" and then "Office" shows that
// the preview follows the current row and does not keep the first text.
TEST_F(EmailSignaturesTest, the_list_shows_the_agencys_descriptions_and_previews_the_current_signature)
{
    TfmEmailSigSetting &list = openList();
    EXPECT_EQ(list.windowTitle(), QStringLiteral("E-mail Signatures"));
    EXPECT_EQ(list.gSignatures->model()->rowCount(), 2) << "the other agency's signature is not listed";
    EXPECT_FALSE(selectSignature(list, QStringLiteral("Elsewhere")));
    EXPECT_TRUE(list.wpPreview->isReadOnly());
    const struct
    {
        const char *name;
        const char *text;
    } rows[] = {{"Home", "Sent from home"}, {"Office", "Kind regards from the office"}};
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        ASSERT_TRUE(selectSignature(list, QLatin1String(row.name)));
        EXPECT_EQ(list.wpPreview->toPlainText(), QLatin1String(row.text));
    }
    saveScreenshot(&list, QStringLiteral("email_signature_list"));
}

TEST_F(EmailSignaturesTest, a_signature_added_and_deleted_before_ok_never_reaches_the_database)
{
    TfmEmailSigSetting &list = openList();
    addThroughEditor(list, QStringLiteral("Passing"), QStringLiteral("Only for a moment"));
    // The new row exists in the list alone at this point, which is what the list counts as a
    // change.
    EXPECT_TRUE(list.RecordChanged());
    ASSERT_TRUE(selectSignature(list, QStringLiteral("Passing")));
    EXPECT_EQ(list.wpPreview->toPlainText(), QStringLiteral("Only for a moment"));
    list.bDelete->click();
    EXPECT_EQ(m_messages.questions, QStringList{QStringLiteral("Delete E-mail Signature?")});
    EXPECT_FALSE(selectSignature(list, QStringLiteral("Passing")));
    // Adding and deleting the same row cancel out: saving must neither insert it nor fail on a row
    // the database never had.
    list.bOK->click();

    EXPECT_EQ(m_messages.errors, QStringList());
    EXPECT_FALSE(list.isVisible());
    EXPECT_EQ(storedNames(), (QStringList{QStringLiteral("Home"), QStringLiteral("Office")}));
    EXPECT_EQ(m_login.DefEmailSignature(), 7);
}

// Each visit makes one change of every kind: "Added" is new, "Office" is renamed and "Home" is
// deleted. Yes must leave exactly "Added" and "Office renamed" stored; No and Cancel must leave
// "Home" and "Office".
TEST_F(EmailSignaturesTest, the_close_question_writes_every_change_of_the_visit_on_yes_none_on_no_and_stays_on_cancel)
{
    const struct
    {
        const char *caseName;
        QMessageBox::StandardButton answer;
        bool stillOpen;
        QStringList stored;
    } cases[] = {
        {"yes", QMessageBox::Yes, false, {QStringLiteral("Added"), QStringLiteral("Office renamed")}},
        {"no", QMessageBox::No, false, {QStringLiteral("Home"), QStringLiteral("Office")}},
        {"cancel", QMessageBox::Cancel, true, {QStringLiteral("Home"), QStringLiteral("Office")}},
    };
    for (const auto &row : cases) {
        SCOPED_TRACE(row.caseName);
        // The yes case alters the stored rows, so each case starts again from the same two
        // signatures.
        run("delete from EMAILSIGNATURES where AGENCY_LINKNO = 1");
        addSignature(7, "Office", "Kind regards from the office", 1);
        addSignature(8, "Home", "Sent from home", 1);
        m_messages.questions.clear();
        // Deleting "Home" below asks a question of its own, which needs Yes in all three cases;
        // the answer of the case is set only after that.
        m_messages.answer = QMessageBox::Yes;
        TfmEmailSigSetting &list = openList();
        addThroughEditor(list, QStringLiteral("Added"), QStringLiteral("New text"));
        ASSERT_TRUE(selectSignature(list, QStringLiteral("Office")));
        inEditor(list.bModify, [](TfmEmailSignature &editor) {
            editor.edDescription->setFocus();
            // The focus is set without selecting the text and the cursor is at its end, so the
            // keys are appended: "Office" becomes "Office renamed".
            QTest::keyClicks(editor.edDescription, QStringLiteral(" renamed"));
            editor.bOK->click();
        });
        ASSERT_TRUE(selectSignature(list, QStringLiteral("Home")));
        list.bDelete->click();

        m_messages.answer = row.answer;
        QTest::keyClick(&list, Qt::Key_Escape);
        // The last question, because the one about the deletion was recorded before it.
        EXPECT_EQ(m_messages.questions.last(), QStringLiteral("Save changes before closing?"));
        EXPECT_EQ(list.isVisible(), row.stillOpen);
        EXPECT_EQ(storedNames(), row.stored);
    }
    // The signature of agency 2 must have survived every save above.
    EXPECT_EQ(value("select count(*) from EMAILSIGNATURES where AGENCY_LINKNO = 2").toInt(), 1);
}

TEST_F(EmailSignaturesTest, ok_in_the_editor_without_a_change_is_cancel_and_leaves_the_list_unchanged)
{
    TfmEmailSigSetting &list = openList();
    ASSERT_TRUE(selectSignature(list, QStringLiteral("Office")));
    // Filled while the editor is open and compared afterwards, since the editor is no longer there
    // once inEditor returns.
    QString shownDescription;
    QString shownText;
    inEditor(list.bModify, [&](TfmEmailSignature &editor) {
        shownDescription = editor.edDescription->text();
        shownText = editor.wpDoc->toPlainText();
        EXPECT_FALSE(editor.RecordChanged());
        saveScreenshot(&editor, QStringLiteral("email_signature_editor"));
        // OK with nothing changed must not mark the row as edited, or closing the list would ask
        // about changes nobody made.
        editor.bOK->click();
    });
    EXPECT_EQ(shownDescription, QStringLiteral("Office"));
    EXPECT_EQ(shownText, QStringLiteral("Kind regards from the office"));
    EXPECT_FALSE(list.RecordChanged());
    EXPECT_EQ(m_messages.questions, QStringList());
    QTest::keyClick(&list, Qt::Key_Escape);
    EXPECT_EQ(m_messages.questions, QStringList()) << "nothing to save, nothing asked";
    EXPECT_FALSE(list.isVisible());
}

// The question belongs to the editor here, so Yes only carries the new name into the list. The
// database keeps "Home" and "Office" in all three cases, which is why the rows need no rebuilding
// between them.
TEST_F(EmailSignaturesTest, the_editors_close_question_writes_the_row_on_yes_drops_it_on_no_and_stays_on_cancel)
{
    const struct
    {
        const char *caseName;
        QMessageBox::StandardButton answer;
        bool stillOpen;
        bool listChanged;
        const char *shownName;
    } cases[] = {{"yes", QMessageBox::Yes, false, true, "Office desk"},
                 {"no", QMessageBox::No, false, false, "Office"},
                 {"cancel", QMessageBox::Cancel, true, false, "Office"}};
    for (const auto &row : cases) {
        SCOPED_TRACE(row.caseName);
        m_messages.questions.clear();
        // Drops the previous case's list together with its unsaved change and loads the stored
        // rows afresh.
        TfmEmailSigSetting &list = openList();
        ASSERT_TRUE(selectSignature(list, QStringLiteral("Office")));
        bool stillOpen = false;
        inEditor(list.bModify, [&](TfmEmailSignature &editor) {
            editor.edDescription->setFocus();
            QTest::keyClicks(editor.edDescription, QStringLiteral(" desk"));
            m_messages.answer = row.answer;
            editor.bCancel->click();
            stillOpen = editor.isVisible();
            // After Cancel the editor is still open and would keep the click in inEditor waiting,
            // so a second attempt answered with No closes it.
            if (stillOpen) {
                m_messages.answer = QMessageBox::No;
                editor.bCancel->click();
            }
        });
        // Looks at the first question, as the cancel case asks twice. `value` gives an empty text
        // when nothing was asked, so the check fails without a crash.
        EXPECT_EQ(m_messages.questions.value(0), QStringLiteral("Save changes before closing?"));
        EXPECT_EQ(stillOpen, row.stillOpen);
        EXPECT_EQ(list.RecordChanged(), row.listChanged);
        EXPECT_TRUE(selectSignature(list, QLatin1String(row.shownName)));
        EXPECT_EQ(storedNames(), (QStringList{QStringLiteral("Home"), QStringLiteral("Office")}))
            << "only the list writes to the database";
    }
}

// Follows a merge field the whole way: picked from the pop-up list, put into the text between
// guillemets, saved through the editor and the list, and read back from the stored RTF by the
// codec and, where installed, by the unrtf program.
TEST_F(EmailSignaturesTest, a_merge_field_is_typed_in_guillemets_and_read_back_from_the_stored_rtf)
{
    TfmEmailSigSetting &list = openList();
    QStringList offered;
    bool listShown = false;
    bool listHiddenAfter = false;
    inEditor(list.bAdd, [&](TfmEmailSignature &editor) {
        offered = editor.MergeFieldNames();
        QTest::keyClicks(editor.edDescription, QStringLiteral("With fields"));
        // A click into the empty text, as a person starts, keeps the editor's font.
        QTest::mouseClick(editor.wpDoc->viewport(), Qt::LeftButton, {}, QPoint(20, 10));
        QTest::keyClicks(editor.wpDoc, QStringLiteral("Yours, "));
        editor.btnInsertFieldSig->click();
        listShown = editor.bMergeFieldsSig->isVisible();
        const QList<QListWidgetItem *> found =
            editor.bMergeFieldsSig->findItems(QStringLiteral("User Login Name"), Qt::MatchExactly);
        ASSERT_EQ(found.size(), 1);
        // The item is no widget and cannot be clicked itself, so the click goes to the middle of
        // its rectangle in the list's viewport.
        const QRect place = editor.bMergeFieldsSig->visualItemRect(found.first());
        QTest::mouseClick(editor.bMergeFieldsSig->viewport(), Qt::LeftButton, {}, place.center());
        listHiddenAfter = !editor.bMergeFieldsSig->isVisible();
        editor.bOK->click();
    });
    EXPECT_TRUE(listShown);
    EXPECT_TRUE(listHiddenAfter);
    // Ends the test on a wrong count, so first() and last() below are never called on an empty
    // list.
    ASSERT_EQ(offered.size(), 14);
    EXPECT_EQ(offered.first(), QStringLiteral("User Login Name"));
    EXPECT_EQ(offered.last(), QStringLiteral("Primary Agent E-mail"));
    list.bOK->click();

    const QByteArray stored =
        value("select SIGNATURE from EMAILSIGNATURES where NAME = 'With fields' and AGENCY_LINKNO = 1")
            .toString()
            .toLatin1();
    ASSERT_TRUE(RtfCodec::looksLikeRtf(stored)) << stored.toStdString();
    EXPECT_EQ(RtfCodec::plainText(stored), QStringLiteral("Yours, «User Login Name»"));
    // RTF gives font sizes in half points, so \fs24 is 12 point.
    EXPECT_TRUE(stored.contains("Times New Roman") && stored.contains("\\fs24")) << stored.toStdString();

    // Another program's reader sees the same text.
    const QString unrtf = QStandardPaths::findExecutable(QStringLiteral("unrtf"));
    // Comes after the checks of the stored RTF, so those have already run when this part is
    // skipped.
    if (unrtf.isEmpty())
        GTEST_SKIP() << "unrtf is not installed";
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    QFile file(folder.filePath(QStringLiteral("signature.rtf")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(stored);
    file.close();
    QProcess reader;
    reader.start(unrtf, {QStringLiteral("--html"), file.fileName()});
    ASSERT_TRUE(reader.waitForFinished(30000));
    const QString html = QString::fromUtf8(reader.readAllStandardOutput());
    EXPECT_TRUE(html.contains(QStringLiteral("User Login Name"))) << html.toStdString();
    // A converter may write the guillemet as an HTML entity or as the character itself; both
    // count.
    EXPECT_TRUE(html.contains(QStringLiteral("&laquo;")) || html.contains(QStringLiteral("«"))) << html.toStdString();
}

// Only the name "SpellChecker1" among the disabled menu items switches spelling off. The first
// case disables another item to show that a list that is not empty is not enough.
TEST_F(EmailSignaturesTest, the_editor_checks_spelling_unless_the_spell_checker_is_a_disabled_menu_item_of_the_user)
{
    const struct
    {
        const char *caseName;
        QStringList disabled;
        bool checked;
    } cases[] = {{"allowed", {QStringLiteral("Environment1")}, true},
                 {"disabled", {QStringLiteral("SpellChecker1")}, false}};
    for (const auto &row : cases) {
        SCOPED_TRACE(row.caseName);
        // Set before the editor is built, and each case builds its own, because the presence of
        // the checker is tested straight after construction.
        m_login.SetDisabledMenuItemNames(row.disabled);
        TfmEmailSignature editor(&m_login);
        EXPECT_EQ(editor.SpellCheckerDoc() != nullptr, row.checked);
        EXPECT_EQ(editor.SpellCheckAction != nullptr, row.checked);
        // Searches the editor's children too, so a checker that exists but is not handed out would
        // also be noticed.
        EXPECT_EQ(editor.findChildren<TdmSpellChecker *>().size(), row.checked ? 1 : 0);
        if (row.checked) {
            EXPECT_EQ(editor.SpellCheckerDoc()->SpellCheckControl(), editor.wpDoc);
        }
    }
}

// The default is signature 7, "Office". Deleting "Home" leaves it at 7, and deleting "Office" sets
// it to 0 at once, before the list is saved.
TEST_F(EmailSignaturesTest, deleting_the_users_default_signature_clears_the_default_for_the_running_program_only)
{
    const struct
    {
        const char *name;
        int defaultAfter;
    } cases[] = {{"Home", 7}, {"Office", 0}};
    TfmEmailSigSetting &list = openList();
    for (const auto &row : cases) {
        SCOPED_TRACE(row.name);
        ASSERT_TRUE(selectSignature(list, QLatin1String(row.name)));
        list.bDelete->click();
        EXPECT_EQ(m_login.DefEmailSignature(), row.defaultAfter);
    }
    list.bOK->click();
    // Both signatures of agency 1 were deleted in the same visit, so OK leaves none of them
    // stored.
    EXPECT_EQ(storedNames(), QStringList());
}

TEST_F(EmailSignaturesTest, no_at_the_delete_question_keeps_the_signature)
{
    // Set before the click on Delete, which gets its answer from the presenter without waiting for
    // anyone.
    m_messages.answer = QMessageBox::No;
    TfmEmailSigSetting &list = openList();
    ASSERT_TRUE(selectSignature(list, QStringLiteral("Office")));
    list.bDelete->click();
    EXPECT_TRUE(selectSignature(list, QStringLiteral("Office")));
    EXPECT_FALSE(list.RecordChanged());
    EXPECT_EQ(m_login.DefEmailSignature(), 7);
}

// The description of signature 8 is changed in the list while its row disappears from the
// database, so the save has nothing to update. The user must get the reason and keep the edited
// row.
TEST_F(EmailSignaturesTest, a_refused_save_tells_why_and_keeps_the_list_open_with_its_changes)
{
    TfmEmailSigSetting &list = openList();
    ASSERT_TRUE(selectSignature(list, QStringLiteral("Home")));
    inEditor(list.bModify, [](TfmEmailSignature &editor) {
        editor.edDescription->setFocus();
        QTest::keyClicks(editor.edDescription, QStringLiteral(" office"));
        editor.bOK->click();
    });
    // Another workstation deleted the row meanwhile.
    run("delete from EMAILSIGNATURES where SIGNATURENO = 8");
    list.bOK->click();

    // Exactly one message, checked first because the next line reads it.
    ASSERT_EQ(m_messages.errors.size(), 1);
    EXPECT_TRUE(m_messages.errors.first().startsWith(QStringLiteral("Error Saving changes.  Reason: ")))
        << m_messages.errors.first().toStdString();
    EXPECT_TRUE(list.isVisible());
    // Still marked as changed: a failed save must not make the list believe its edits are stored.
    EXPECT_TRUE(list.RecordChanged());
    EXPECT_TRUE(selectSignature(list, QStringLiteral("Home office")));
}

TEST_F(EmailSignaturesTest, a_signature_saved_in_the_list_is_offered_by_a_fresh_signature_module)
{
    TfmEmailSigSetting &list = openList();
    addThroughEditor(list, QStringLiteral("Travel desk"), QStringLiteral("The travel desk"));
    list.bOK->click();
    // A new module that knows nothing of the list's rows, so it can find "Travel desk" only if the
    // save reached the database.
    auto offered = CreateClientDM<TdmEmailSignatureClient>(m_manager.get());
    offered->LoadEmailSignatures();
    QStringList names;
    for (const LookupList::Item &item : offered->SignatureList())
        names << item.text;
    // "Home" is number 8 and "Office" number 7, so this order is by name and not by number.
    EXPECT_EQ(names, (QStringList{QStringLiteral("Home"), QStringLiteral("Office"), QStringLiteral("Travel desk")}));
}

TEST_F(EmailSignaturesTest, on_a_synchronised_copy_the_list_only_shows_the_signatures)
{
    // The last value, true, marks the synchronised copy. The list is local to the test and is
    // destroyed before TearDown disconnects.
    TfmEmailSigSetting list(EmailSigSettingSources{m_manager.get(), &m_login, true});
    list.LoadSignatures();
    for (QPushButton *button : {list.bAdd, list.bModify, list.bDelete, list.bOK})
        EXPECT_FALSE(button->isEnabled()) << button->objectName().toStdString();
    // Disabled buttons must not mean an empty list: both signatures of the agency are still
    // loaded.
    EXPECT_EQ(list.gSignatures->model()->rowCount(), 2);
}

TEST_F(EmailSignaturesTest, the_merge_field_list_hides_again_on_insert_fields_or_when_it_is_left)
{
    const struct
    {
        const char *caseName;
        std::function<void(TfmEmailSignature &)> hide;
    } cases[] = {
        {"Insert Fields again", [](TfmEmailSignature &editor) { editor.btnInsertFieldSig->click(); }},
        {"leaving the list", [](TfmEmailSignature &editor) { editor.edDescription->setFocus(); }},
    };
    for (const auto &row : cases) {
        SCOPED_TRACE(row.caseName);
        TfmEmailSignature editor(&m_login);
        editor.show();
        // The focus counts in this test, and a widget has it only in the active window, so showing
        // the window is not enough.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&editor));
        editor.btnInsertFieldSig->click();
        EXPECT_TRUE(editor.bMergeFieldsSig->isVisible());
        // The second case hides the list by taking the focus away from it, so the list must really
        // have it first.
        EXPECT_TRUE(QTest::qWaitFor([&] { return editor.bMergeFieldsSig->hasFocus(); }));
        row.hide(editor);
        // Waits instead of checking at once, because hiding may follow only when pending events
        // are handled.
        EXPECT_TRUE(QTest::qWaitFor([&] { return !editor.bMergeFieldsSig->isVisible(); }));
        EXPECT_FALSE(editor.RecordChanged()) << "showing the fields changes nothing";
    }
}

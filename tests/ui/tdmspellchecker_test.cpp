/*
 * Runs TdmSpellChecker as a user's session would: making a module repairs the stored settings and
 * the dictionary folder, and attaching an editor starts the marking of unknown words. The fixture
 * gives each test its own home folder, so the tests can write settings and dictionary files and
 * read back what a module left there. Several modules may live at once; they share the user's
 * words and the stored settings, and Current() tells which one is in charge. Modal dialogs are
 * operated by a timer, message boxes answered by a recording presenter.
 */
#include "ui/tdmspellchecker.h"

#include "common/settingssandbox.h"
#include "ui/recordingmessagepresenter.h"
#include "platform/registry.h"
#include "ui/spellcheckdialog.h"
#include "ui/spellcheckersettingsdialog.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextEdit>
#include <QTextLayout>
#include <QTimer>

#include <functional>

#include <gtest/gtest.h>

namespace {

// A user of their own: a home with a documents folder, fresh settings and program data, and the
// installed dictionaries unless a test points elsewhere.
class SpellCheckModuleTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(home.isValid());
        // The module builds its own folders below Documents, so only Documents itself has to be
        // there beforehand.
        ASSERT_TRUE(QDir(home.path()).mkpath(QStringLiteral("Documents")));
        // The old values have to be read before the two calls below overwrite them; TearDown()
        // puts them back.
        saved = {{"HOME", qgetenv("HOME")}, {"XDG_DATA_HOME", qgetenv("XDG_DATA_HOME")}};
        qputenv("HOME", QFile::encodeName(home.path()));
        qputenv("XDG_DATA_HOME", QFile::encodeName(home.path() + QStringLiteral("/data")));
        qunsetenv("KESTROVANE_DICTIONARY_PATH");
    }
    void TearDown() override
    {
        for (const auto &[name, value] : saved)
            qputenv(name, value);
        // Done here as well as in the tests, because a failed ASSERT leaves a test before its own
        // call is reached.
        qunsetenv("KESTROVANE_DICTIONARY_PATH");
    }

    // Spelled out instead of asked from the module, so that a module choosing another folder fails
    // the comparison.
    QString dictionaryFolder() const { return home.path() + QStringLiteral("/Documents/VELOR/Dictionary"); }
    QString userDictionary() const { return dictionaryFolder() + QStringLiteral("/USERDICT.DIC"); }
    static quint32 storedOptions()
    {
        // A missing value reads as 0xFFFF, so a check for 0 passes only when a 0 was really
        // stored.
        return Registry::readDWord(HKEY_CURRENT_USER, SpellCheckerSettings::Key, QStringLiteral("Options"))
            .value_or(0xFFFF);
    }

    // The ranges of the editor's first paragraph drawn as misspelt, as "start+length".
    static QStringList underlined(const QTextEdit &editor)
    {
        QStringList ranges;
        // The layout's formats are drawn over the text without belonging to the document, so the
        // marks are found here and not in the text's own character formats. In "a teh" the marked
        // word starts at 2 and has 3 letters, which gives "2+3".
        for (const QTextLayout::FormatRange &range : editor.document()->firstBlock().layout()->formats())
            if (range.format.underlineStyle() == QTextCharFormat::WaveUnderline
                && range.format.underlineColor() == QColor(Qt::red))
                ranges << QStringLiteral("%1+%2").arg(range.start).arg(range.length);
        return ranges;
    }

    SettingsSandbox settings;
    QTemporaryDir home;
    std::vector<std::pair<const char *, QByteArray>> saved;
};

// Acts in the next modal dialog once it shows.
void whenModalShows(std::function<void(QWidget *dialog)> act)
{
    // To be started before the call that opens the dialog: that call does not return until the
    // dialog closes, and the timer ticks inside the dialog's own event loop.
    auto *poll = new QTimer;
    poll->setInterval(10);
    QObject::connect(poll, &QTimer::timeout, [poll, act = std::move(act)] {
        if (QWidget *dialog = QApplication::activeModalWidget()) {
            // Stopped before acting, since the action may run events and would otherwise be
            // started again. The timer is still in its own signal here, hence deleteLater()
            // instead of delete.
            poll->stop();
            poll->deleteLater();
            act(dialog);
        }
    });
    poll->start();
}

TEST_F(SpellCheckModuleTest, a_start_repairs_the_dictionary_folder_registers_the_user_dictionary_and_clears_old_bits)
{
    const struct
    {
        const char *what;
        std::optional<QString> folder;
        std::optional<quint32> options;
    } cases[] = {{"first start, nothing stored", std::nullopt, std::nullopt},
                 {"a folder of another system and old bits", QStringLiteral("\\VELOR\\Dictionary"), 1u | 2u | 16u | 32u | 64u},
                 {"a folder that is gone", QStringLiteral("/nowhere/at/all"), 64u}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        // The module of the previous round has written settings and made the folder. Both have to
        // go, or the next case would start from a repaired state.
        Registry::deleteKey(HKEY_CURRENT_USER, SpellCheckerSettings::Key);
        QDir(home.path() + QStringLiteral("/Documents/VELOR")).removeRecursively();
        if (c.folder)
            Registry::writeString(HKEY_CURRENT_USER, SpellCheckerSettings::Key, QStringLiteral("InitialDir"), *c.folder);
        if (c.options)
            Registry::writeDWord(HKEY_CURRENT_USER, SpellCheckerSettings::Key, QStringLiteral("Options"), *c.options);

        TdmSpellChecker module;
        EXPECT_TRUE(QFileInfo(dictionaryFolder()).isDir());
        EXPECT_EQ(module.Settings().dictionaryFolder, dictionaryFolder());
        EXPECT_EQ(module.Settings().userDictionaries, QStringList{userDictionary()});
        EXPECT_EQ(module.Settings().language, QStringLiteral("English-General"));
        EXPECT_TRUE(module.IsAvailable()) << "hunspell-en-us is installed";
        // Loads the settings afresh, which shows that the repair was stored and not just held by
        // the module.
        const SpellCheckerSettings stored = SpellCheckerSettings::Load();
        EXPECT_EQ(stored.dictionaryFolder, dictionaryFolder());
        EXPECT_EQ(stored.userDictionaries, QStringList{userDictionary()});
        // The cases begin with no value, with 115 (1 + 2 + 16 + 32 + 64) and with 64, and all have
        // to end with this one option.
        EXPECT_EQ(storedOptions(), SpellCheckerSettings::SpellAsYouGo) << "checking as you type, nothing else";
        EXPECT_EQ(TdmSpellChecker::Current(), &module);
    }
}

TEST_F(SpellCheckModuleTest, without_a_dictionary_checking_as_you_type_is_off_and_stays_off_after_restart)
{
    QTemporaryDir empty;
    qputenv("KESTROVANE_DICTIONARY_PATH", QFile::encodeName(empty.path()));
    // Declared outside the blocks because it is attached to two modules in turn and has to outlive
    // both.
    QTextEdit editor;
    {
        TdmSpellChecker module;
        module.SetSpellCheckControl(&editor);
        // Set after the editor is attached, so two unknown words arrive while the module watches
        // and still must not be underlined.
        editor.setPlainText(QStringLiteral("teh hotell"));
        EXPECT_FALSE(module.IsAvailable());
        EXPECT_FALSE(module.Settings().CheckAsYouType());
        EXPECT_FALSE(module.CheckingAsYouType());
        EXPECT_EQ(underlined(editor), QStringList());
        EXPECT_EQ(storedOptions(), 0u);
    }
    {
        // Starts from the 0 stored by the first module, with the dictionary still missing.
        TdmSpellChecker restarted;
        EXPECT_FALSE(restarted.Settings().CheckAsYouType());
        EXPECT_EQ(storedOptions(), 0u);
    }
    // A dictionary installed later does not turn it on again: the user does, in the settings.
    qunsetenv("KESTROVANE_DICTIONARY_PATH");
    // Availability and checking part here: the dictionary is found again, but the stored options
    // are still 0 and decide.
    TdmSpellChecker withDictionary;
    withDictionary.SetSpellCheckControl(&editor);
    EXPECT_TRUE(withDictionary.IsAvailable());
    EXPECT_FALSE(withDictionary.CheckingAsYouType());
    EXPECT_EQ(storedOptions(), 0u);
}

TEST_F(SpellCheckModuleTest, the_user_dictionary_gets_a_closing_cr_lf_only_when_its_last_word_lacks_one)
{
    // Only the last two bytes count. "Harbourx\n" does not end with CR LF, so the pair is added
    // behind the line feed and gives "\n\r\n". A file of one byte or none is left as it is.
    const struct
    {
        const char *what;
        QByteArray before;
        QByteArray after;
    } cases[] = {{"last word without a line end", "Kestrel\r\nHarbourx", "Kestrel\r\nHarbourx\r\n"},
                 {"last word with a line feed only", "Harbourx\n", "Harbourx\n\r\n"},
                 {"already ending with CR LF", "Kestrel\r\nHarbourx\r\n", "Kestrel\r\nHarbourx\r\n"},
                 {"a single byte", "K", "K"},
                 {"empty", "", ""}};
    // No module has run yet, so the folder for the hand-written file has to be made here.
    QDir().mkpath(dictionaryFolder());
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        {
            // The block closes the file, so its bytes are on disk before the module below opens
            // it.
            QFile file(userDictionary());
            ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
            file.write(c.before);
        }
        // Making the module is what repairs the file; nothing else is called before the bytes are
        // compared.
        TdmSpellChecker module;
        QFile file(userDictionary());
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_EQ(file.readAll(), c.after);
    }
    // The repaired file's words are the user's: the last one is known at once.
    {
        QFile file(userDictionary());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write("Kestrelx\r\nHarbourx");
    }
    TdmSpellChecker module;
    EXPECT_TRUE(module.Checker().IsCorrect(QStringLiteral("Harbourx")));
    // The longer spelling has to fail, or the check above could pass just because every word does.
    EXPECT_FALSE(module.Checker().IsCorrect(QStringLiteral("Harbourxx")));
    const QString missing = dictionaryFolder() + QStringLiteral("/MISSING.DIC");
    TdmSpellChecker::RepairLineEnds(missing);
    EXPECT_FALSE(QFile::exists(missing)) << "a file that is not there stays away";
}

TEST_F(SpellCheckModuleTest, checking_as_you_type_underlines_unknown_words_until_the_user_adds_them)
{
    QTextEdit editor, other;
    // This text is there before its module is attached, so attaching has to mark words already
    // present, while the other editor is checked as its text is typed.
    other.setPlainText(QStringLiteral("a teh"));
    int otherChanges = 0;
    // Connected after setPlainText(), so that setting the text is not counted.
    QObject::connect(&other, &QTextEdit::textChanged, [&otherChanges] { ++otherChanges; });
    TdmSpellChecker module, otherModule;
    module.SetSpellCheckControl(&editor);
    otherModule.SetSpellCheckControl(&other);
    ASSERT_TRUE(module.CheckingAsYouType());
    editor.show();
    editor.setFocus();
    // "teh" covers positions 0 to 2 and is marked as "0+3"; "the" starts at 4 and is correct.
    QTest::keyClicks(&editor, QStringLiteral("teh the"));
    EXPECT_EQ(underlined(editor), QStringList{QStringLiteral("0+3")}) << "\"teh\" and not \"the\"";
    EXPECT_EQ(underlined(other), QStringList{QStringLiteral("2+3")});

    // Added through one module only, yet the mark in the other module's editor has to go as well.
    module.AddToUserDictionary(QStringLiteral("teh"));
    EXPECT_EQ(underlined(editor), QStringList());
    EXPECT_EQ(underlined(other), QStringList()) << "every editor checks its words again";
    // Detaching and then running the waiting events lets late marking work finish before the
    // changes are counted.
    otherModule.SetSpellCheckControl(nullptr);
    QApplication::processEvents();
    EXPECT_EQ(otherChanges, 0) << "marking words is no change of the text";
    QFile user(userDictionary());
    ASSERT_TRUE(user.open(QIODevice::ReadOnly | QIODevice::Text));
    EXPECT_EQ(user.readAll().trimmed(), QByteArray("teh"));
}

TEST_F(SpellCheckModuleTest, a_spelling_check_asks_to_start_from_the_beginning_only_with_the_caret_past_the_start)
{
    const struct
    {
        const char *what;
        QTextCursor::MoveOperation caret;
        bool answerYes;
        QStringList asked;
        bool atStartAfter;
    } cases[] = {{"caret at the start", QTextCursor::Start, true, {}, true},
                 {"caret mid-text, Yes", QTextCursor::NextWord, true, {QStringLiteral("Start from beginning?")}, true},
                 {"caret mid-text, No", QTextCursor::NextWord, false, {QStringLiteral("Start from beginning?")}, false}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        QTextEdit editor;
        editor.setPlainText(QStringLiteral("The hotel is near the beach."));
        TdmSpellChecker module;
        module.SetSpellCheckControl(&editor);
        QTextCursor caret(editor.document());
        // NextWord moves the caret from 0 to 4, the start of "hotel", which is past the start and
        // so brings up the question.
        caret.movePosition(c.caret);
        editor.setTextCursor(caret);
        // Made anew in each round, so the messages of one case do not run into the next.
        RecordingMessagePresenter messages;
        messages.answer = c.answerYes ? QMessageBox::Yes : QMessageBox::No;
        EXPECT_FALSE(module.Modified());
        module.StartSpellCheck();
        // The text has no misspelt word, so no correction is offered: what is shown is the
        // question, if it is asked, and then the closing message.
        EXPECT_EQ(messages.shown, c.asked + QStringList{SpellCheckDialog::CompleteText()});
        EXPECT_EQ(editor.textCursor().atStart(), c.atStartAfter);
        // Set by running the check, as there was nothing to correct in this text.
        EXPECT_TRUE(module.Modified());
    }
}

TEST_F(SpellCheckModuleTest, configure_saves_the_settings_and_the_other_windows_take_them_up_when_their_editor_gets_the_focus)
{
    QTextEdit first, second;
    TdmSpellChecker firstModule(&first), secondModule(&second);
    firstModule.SetSpellCheckControl(&first);
    secondModule.SetSpellCheckControl(&second);
    ASSERT_TRUE(firstModule.CheckingAsYouType());
    EXPECT_EQ(TdmSpellChecker::Current(), &secondModule) << "the one made last";

    QString folderShown, userShown;
    QStringList languages;
    // Armed before Configure(), which blocks until the dialog closes. The values are copied out
    // while the dialog is open and compared after it has returned.
    whenModalShows([&](QWidget *shown) {
        auto *dialog = qobject_cast<SpellCheckerSettingsDialog *>(shown);
        ASSERT_TRUE(dialog);
        folderShown = dialog->lbDictionaryFolder->text();
        userShown = dialog->edUserDictionary->text();
        for (int i = 0; i < dialog->cbLanguage->count(); ++i)
            languages << dialog->cbLanguage->itemText(i);
        EXPECT_TRUE(dialog->cbSpellAsYouGo->isChecked());
        EXPECT_LE(dialog->sizeHint().width(), 1280);
        EXPECT_LE(dialog->sizeHint().height(), 800);
        dialog->grab().save(QStringLiteral("/tmp/spell_checker_settings.png"));
        // Turning the option off and pressing OK has to reach the stored options as 0 and the
        // first module at once.
        dialog->cbSpellAsYouGo->setChecked(false);
        dialog->btnOk->click();
    });
    EXPECT_TRUE(firstModule.Configure(nullptr));
    EXPECT_EQ(folderShown, dictionaryFolder());
    EXPECT_EQ(userShown, userDictionary());
    EXPECT_TRUE(languages.contains(QStringLiteral("English-General"))) << languages.join(u',').toStdString();
    EXPECT_EQ(storedOptions(), 0u);
    // Configuring makes the first module the current one, although the second was made later.
    EXPECT_EQ(TdmSpellChecker::Current(), &firstModule);
    EXPECT_FALSE(firstModule.CheckingAsYouType());
    EXPECT_TRUE(secondModule.CheckingAsYouType()) << "until its editor gets the focus";

    second.show();
    QApplication::setActiveWindow(&second);
    second.setFocus();
    // Sent directly, so the module sees the editor gain the focus even where the window system
    // does not give it.
    QFocusEvent focus(QEvent::FocusIn);
    QApplication::sendEvent(&second, &focus);
    EXPECT_EQ(TdmSpellChecker::Current(), &secondModule);
    EXPECT_FALSE(secondModule.CheckingAsYouType());

    // Cancel makes Configure() return false and leaves the stored options as they were.
    whenModalShows([](QWidget *shown) { qobject_cast<SpellCheckerSettingsDialog *>(shown)->btnCancel->click(); });
    EXPECT_FALSE(secondModule.Configure(nullptr));
    EXPECT_EQ(storedOptions(), 0u);
}

} // namespace

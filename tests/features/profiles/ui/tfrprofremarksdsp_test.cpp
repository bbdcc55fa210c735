/*
 * Drives the remarks frame inside a cut-down profile form over a database that is emptied before
 * each test. The fixture builds the context, then the form, then the frame. Text put in Editor()
 * reaches the database through the form's SaveProfile, which comes back to the frame's
 * WriteFrameToData, and open() reads it in again. Message boxes are answered by a swapped-in
 * presenter and real dialogs by whenModal callbacks, which must be set up before the action that
 * opens the dialog. Printing is checked by reading the words back out of the PDF.
 */
#include "features/profiles/ui/tfrprofremarksdsp.h"

#include "client/clientmodulefixture.h"
#include "data/dataset/dataset.h"
#include "data/dataset/field.h"
#include "data/firebird/fbstatement.h"
#include "data/firebird/fbtransaction.h"
#include "features/profiles/client/tdmprofileclient.h"
#include "features/profiles/ui/tfmbaseprofile.h"
#include "features/reference/client/manditoryfields.h"
#include "features/reference/client/tdmprofilemandatoryclient.h"
#include "features/security/client/tloginsecurity.h"
#include "features/settings/client/ksglobalsettings.h"
#include "features/settings/client/velorsettingssource.h"
#include "platform/exception.h"
#include "shell/modaldriver.h"
#include "ui/messagepresenter.h"
#include "ui/spellcheckdialog.h"
#include "ui/tdmspellchecker.h"
#include "util/ksenvironment.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPrintDialog>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QSpinBox>
#include <QToolButton>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextLayout>
#include <QTextEdit>

#include <gtest/gtest.h>

namespace {

// Hands out one values struct by reference. The global settings keep a pointer to this object, so
// it has to live as long as they are in use.
class RemarksSettings : public VelorSettingsSource
{
public:
    const VelorSettingsValues &velorSettingsValues() const override { return values; }
    VelorSettingsValues values;
};

// Takes over as the message presenter for as long as it lives, so a test needs only a local
// variable. Instances must end in reverse order of creation, or the wrong presenter is put back.
class RemarksMessages final : public MessagePresenter
{
public:
    RemarksMessages() : m_previous(MessagePresenter::setInstance(this)) {}
    ~RemarksMessages() override { MessagePresenter::setInstance(m_previous); }
    void showError(QWidget *, const QString &text) override { shown << text; }
    void showInformation(QWidget *, const QString &text) override { shown << text; }
    QMessageBox::StandardButton askYesNoCancel(QWidget *, const QString &text) override
    {
        // Questions go into the same list as errors and information, so a test can compare the
        // whole sequence in order.
        shown << text;
        // Cancel is never the answer. With the default of true, a question lets the work go on.
        return answerYes ? QMessageBox::Yes : QMessageBox::No;
    }
    QStringList shown;
    bool answerYes = true;

private:
    MessagePresenter *m_previous;
};

/// A profile form whose only write step is the remarks frame.
class RemarksHostForm : public TfmBaseProfile
{
public:
    using TfmBaseProfile::TfmBaseProfile;
    // Set by the fixture right after the form is built. SaveGeneralInfo uses it without a null
    // check, so no save may run before that.
    TfrProfRemarksDSP *remarks = nullptr;

    void DoProfileTypeChanged() override {}
    void UpdateCaption() override {}
    void SaveGeneralInfo() override { remarks->WriteFrameToData(); }
    void SaveCurrentAddress() override {}
    void SaveSpecialDates() override {}
    void SaveVendorInfo() override {}
    void SaveMarketing() override {}
    void SaveMoreFields() override {}
    void SaveAttachments() override {}
    void SaveNewTravelers() override {}
    // The checks all pass, so nothing but the remarks can hold up a save. CheckMandatoryRemarks
    // passes too, which is why the rule test calls ProcessMandatoryFields on the frame directly.
    bool CheckTravelerWindows(int) override { return true; }
    bool CheckMandatoryMarketing(int) override { return true; }
    bool CheckMandatoryMoreFields(int) override { return true; }
    bool CheckPrimaryAddress(int) override { return true; }
    bool CheckXMLExportFolder(int) override { return true; }
    bool CheckMandatoryGeneral(int) override { return true; }
    bool CheckMandatoryCommunications(int) override { return true; }
    bool CheckMandatoryRemarks(int) override { return true; }
    bool CheckMandatoryAgencyRemarks(int) override { return true; }
    bool CheckPrimaryAgent(int) override { return true; }
    bool CheckInterfaceID(int) override { return true; }
    void PrepareNewProfile() override {}
    void SetDefaultPrimaryAgent(const QString &) override {}
};

class ProfileRemarksFrame : public ClientModuleFixture
{
protected:
    // The order matters: the home folders are redirected before the frame exists, and the context
    // is filled in before the form is built from it.
    void SetUp() override
    {
        ClientModuleFixture::SetUp();
        // The spelling settings' dictionary folder and the user's words go to the test's own home.
        previousHome = qgetenv("HOME");
        previousData = qgetenv("XDG_DATA_HOME");
        qputenv("HOME", QFile::encodeName(folder.path()));
        qputenv("XDG_DATA_HOME", QFile::encodeName(folder.path() + QStringLiteral("/data")));
        // PROFILE is emptied last, after the tables that hold details of a profile.
        for (const char *table : {"CHANGELOG", "ADDRINSTANCE", "COMMUNICATION", "PROFILEPASSENGER", "ADDRESS", "PROFILE"})
            run(QStringLiteral("delete from ") + QLatin1String(table));
        connectClient(1);
        globalSettings.dmVelorSettings = &settingsValues;
        // The context carries bare pointers to the manager and to fixture members, so the form
        // built from it must go before they do.
        context.connection = m_manager.get();
        context.login = &login;
        context.globalSettings = &globalSettings;
        context.environment = &environment;
        context.documentsFolder = folder.path();
        form = std::make_unique<RemarksHostForm>(context);
        // The pointer is stored before DoOnCreateFrame runs, so the form already knows its frame
        // while the frame sets itself up.
        form->remarks = new TfrProfRemarksDSP(form.get());
        form->remarks->DoOnCreateFrame(form.get());
    }

    void TearDown() override
    {
        // The form goes while the connection it was given is still open; disconnecting first would
        // leave it with a closed one. The environment is put back last.
        form.reset();
        disconnectClient();
        qputenv("HOME", previousHome);
        qputenv("XDG_DATA_HOME", previousData);
    }

    TfrProfRemarksDSP &frame() { return *form->remarks; }

    /// Opens profile `profileNo` on the form and loads the frame from it.
    void open(qint64 profileNo)
    {
        // The type letter is set before the data set is prepared, and the frame loads last because
        // it reads from that data set. "I" matches the PROFILETYPE_LINKCODE of the rows the load
        // test inserts.
        form->SetProfileType(QStringLiteral("I"));
        form->PrepareProfileDataSet(profileNo);
        frame().LoadFrameFromData();
    }

    // Removed from disk with its contents when the fixture is destroyed. As the first member it is
    // destroyed last, after everything that may use files in it.
    QTemporaryDir folder;
    QByteArray previousHome;
    QByteArray previousData;
    RemarksSettings settingsValues;
    TKSGlobalSettings globalSettings;
    TLoginSecurity login;
    TKSEnvironment environment;
    ProfileFormContext context;
    std::unique_ptr<RemarksHostForm> form;
};

// Whatever kind a row starts with, saving must turn it into kind 2 (RTF), and the text and
// formatting must survive the next load.
TEST_F(ProfileRemarksFrame, each_stored_kind_loads_and_saving_always_stores_rtf_that_reads_back_equal)
{
    struct Case
    {
        const char *name;
        // Stored in KSNOTESBLOBTYPE_LINKNO: 1 is plain text, 2 RTF, 3 HTML. With 0 the frame has
        // to recognise the format from the text itself.
        int kind;
        QString stored;
        // What the editor should show after loading, without markup. In the RTF case the bold
        // group leaves just its word and \par becomes a line break, giving "Window seat", then
        // "aisle".
        QString text;
    };
    const Case cases[] = {
        {"plain text", 1, QStringLiteral("Caf\u00e9 at noon"), QStringLiteral("Caf\u00e9 at noon")},
        {"RTF", 2, QStringLiteral("{\\rtf1\\ansi Window {\\b seat}\\par aisle}"), QStringLiteral("Window seat\naisle")},
        {"HTML", 3, QStringLiteral("<html><body><p>Vegetarian <b>meal</b></p></body></html>"), QStringLiteral("Vegetarian meal")},
        {"unknown kind, recognised", 0, QStringLiteral("{\\rtf1 Quiet room}"), QStringLiteral("Quiet room")},
    };
    // Raised before use, so the four cases get profiles 701 to 704 and none sees the row of
    // another.
    qint64 profileNo = 700;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ++profileNo;
        run(QStringLiteral("insert into PROFILE (PROFILENO, PROFILETYPE_LINKCODE, NAME, AGENCY_LINKNO, "
                           "KSNOTESBLOBTYPE_LINKNO) values (%1, 'I', 'REMARKS/TEST', 1, %2)")
                .arg(profileNo)
                .arg(c.kind));
        {
            // The text is bound as a parameter, so its braces, backslashes and accented letter
            // need no SQL quoting. The commit comes before open(), so that the form's read finds
            // the text.
            FbTransaction transaction(database());
            FbStatement statement(database(), transaction, "update PROFILE set KS_NOTES = ? where PROFILENO = ?");
            statement.bindValue(0, c.stored);
            statement.bindValue(1, profileNo);
            statement.execute(transaction);
            transaction.commit();
        }
        open(profileNo);
        EXPECT_EQ(frame().Editor()->toPlainText(), c.text);
        // Filling the editor from the database must not count as an edit by the user.
        EXPECT_FALSE(frame().RemarksChanged());

        // A bold red word typed at the end, then a save through the form.
        QTextCursor cursor(frame().Editor()->document());
        // The format goes with the inserted text alone, so the words loaded before it keep their
        // own look.
        cursor.movePosition(QTextCursor::End);
        QTextCharFormat red;
        red.setFontWeight(QFont::Bold);
        red.setForeground(QColor(Qt::red));
        cursor.insertText(QStringLiteral(" ok"), red);
        // The edit must show on the frame and on the form. After the save the frame's flag has to
        // be down again.
        EXPECT_TRUE(frame().RemarksChanged());
        EXPECT_TRUE(form->RecordChanged());
        ASSERT_TRUE(form->SaveProfile());
        EXPECT_FALSE(frame().RemarksChanged());
        EXPECT_EQ(value(QStringLiteral("select KSNOTESBLOBTYPE_LINKNO from PROFILE where PROFILENO = %1").arg(profileNo))
                      .toInt(),
                  2);

        // Loading again replaces the editor's content with what was stored, so the checks below
        // test the saved RTF and not the document still in memory.
        open(profileNo);
        EXPECT_EQ(frame().Editor()->toPlainText(), c.text + QStringLiteral(" ok"));
        QTextCursor at(frame().Editor()->document());
        at.movePosition(QTextCursor::End);
        // A cursor without a selection reports the format of the character before it, here the "k"
        // of " ok".
        EXPECT_EQ(at.charFormat().fontWeight(), QFont::Bold);
        EXPECT_EQ(at.charFormat().foreground().color(), QColor(Qt::red));
        // Position 1 reports on the first character, which is not bold in any of the cases, so
        // bold must not have spread over the whole text.
        at.setPosition(1);
        EXPECT_NE(at.charFormat().fontWeight(), QFont::Bold);
    }
}

// Runs the mandatory check through the rule letters "M" (refuse) and "O" (ask), with the text, the
// inactive state and the user's answer varied.
TEST_F(ProfileRemarksFrame, the_remarks_rule_decides_whether_a_profile_may_be_saved)
{
    TdmProfileMandatoryClient rules(m_manager.get());
    frame().SetMandatoryRules(&rules);
    // Counts the calls of the callback. In the cases below it is expected once when the save is
    // refused and not at all when it is allowed.
    int quickViewOff = 0;
    frame().SetQuickViewOff([&quickViewOff] { ++quickViewOff; });
    bool inactive = false;
    frame().SetInactiveTest([&inactive] { return inactive; });
    const QString mandatory =
        QStringLiteral("Profile Remarks field is mandatory and must be completed before saving this record.");
    const QString optional = QStringLiteral("Profile Remarks field is not completed. Save Profile anyway?");
    struct Case
    {
        const char *name;
        QString rule;
        QString text;
        bool inactive;
        bool answerYes;
        bool allowed;
        QString message;
        int quickViewOff;
    };
    // Three blanks count as filled in, so "M" with "   " passes without a message. An inactive
    // profile skips the rule even when the text is empty. Under "O" the answer decides: Yes allows
    // the save, No refuses it and calls the quick view callback once.
    const Case cases[] = {
        {"no rule", QString(), QString(), false, true, true, QString(), 0},
        {"mandatory and empty", QStringLiteral("M"), QString(), false, true, false, mandatory, 1},
        {"mandatory and blanks only", QStringLiteral("M"), QStringLiteral("   "), false, true, true, QString(), 0},
        {"mandatory, empty, inactive profile", QStringLiteral("M"), QString(), true, true, true, QString(), 0},
        {"recommended, empty, saved anyway", QStringLiteral("O"), QString(), false, true, true, optional, 0},
        {"recommended, empty, not saved", QStringLiteral("O"), QString(), false, false, false, optional, 1},
    };
    // The letter "C" makes the frame look at the commercial rules, the same set whose flag is
    // changed in the loop. With another letter the flag would have no effect.
    form->SetProfileType(QStringLiteral("C"));
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // A new presenter for each case keeps earlier messages out of the comparison.
        RemarksMessages messages;
        messages.answerYes = c.answerYes;
        quickViewOff = 0;
        inactive = c.inactive;
        rules.GetProfMandatory(TProfType::ptCommercial).SetFlag(ProfField::Remarks, c.rule);
        frame().Editor()->setPlainText(c.text);
        EXPECT_EQ(frame().ProcessMandatoryFields(), c.allowed);
        EXPECT_EQ(messages.shown, c.message.isEmpty() ? QStringList() : QStringList{c.message});
        EXPECT_EQ(quickViewOff, c.quickViewOff);
    }

    // On the quick entry the form gathers the missing fields itself.
    frame().SetOnQuickEntry(true);
    // The last case left rule "O" and an active profile behind, so an empty editor would normally
    // bring up the question.
    frame().Editor()->clear();
    // This presenter would answer Yes and so allow the save. A false result with no message
    // therefore shows that the question was not asked.
    RemarksMessages silent;
    EXPECT_FALSE(frame().ProcessMandatoryFields());
    EXPECT_TRUE(silent.shown.isEmpty());

    frame().SetOnQuickEntry(false);
    form->SetProfileType(QStringLiteral("X"));
    // A letter that stands for no profile type must throw, with the letter quoted in the text.
    // Coming back normally is recorded as a failure.
    try {
        frame().ProcessMandatoryFields();
        ADD_FAILURE() << "an unknown type letter passed";
    } catch (const Exception &error) {
        EXPECT_EQ(error.message(), QStringLiteral("ProfileType unknown (\"X\")"));
    }
}

// The menu is brought up to date by an explicit UpdateEditMenu call, so each change of text,
// selection or mode is followed by one before the actions are looked at.
TEST_F(ProfileRemarksFrame, the_edit_menu_follows_read_only_state_and_selection)
{
    frame().Editor()->setPlainText(QStringLiteral("Aisle seat"));
    // Finds an action by its object name. The result is used without a null check, so a renamed
    // action crashes the test.
    const auto enabled = [this](const char *name) {
        return frame().EditMenu()->findChild<QAction *>(QLatin1String(name))->isEnabled();
    };
    frame().UpdateEditMenu();
    // setPlainText clears the undo history, yet Undo is enabled: it follows the read-only state
    // and not whether there is anything to undo.
    EXPECT_TRUE(enabled("miUndo1"));
    EXPECT_TRUE(enabled("miPaste1"));
    EXPECT_FALSE(enabled("miCut1"));
    EXPECT_FALSE(enabled("miDelete1"));

    frame().Editor()->selectAll();
    frame().UpdateEditMenu();
    EXPECT_TRUE(enabled("miCut1"));
    // With everything selected, Delete empties the editor.
    frame().EditMenu()->findChild<QAction *>(QStringLiteral("miDelete1"))->trigger();
    EXPECT_TRUE(frame().Editor()->toPlainText().isEmpty());

    frame().Editor()->setPlainText(QStringLiteral("Aisle seat"));
    frame().SetReadOnlyMode(true);
    frame().Editor()->selectAll();
    frame().UpdateEditMenu();
    // Read-only mode switches off whatever would alter the text, even with a selection. Copy and
    // Select All stay available.
    for (const char *name : {"miUndo1", "miCut1", "miPaste1", "miDelete1"})
        EXPECT_FALSE(enabled(name)) << name;
    EXPECT_TRUE(enabled("miCopy1"));
    EXPECT_TRUE(enabled("miSelectAll1"));
    // Triggering the disabled action from code must leave the text alone too.
    frame().EditMenu()->findChild<QAction *>(QStringLiteral("miDelete1"))->trigger();
    EXPECT_EQ(frame().Editor()->toPlainText(), QStringLiteral("Aisle seat"));
}

/// The words of a PDF file as its text reader gives them.
QString pdfText(const QString &file)
{
    QProcess reader;
    // The final "-" sends the text to standard output. If the tool doesn't start, takes over 30
    // seconds or reports an error, the marker comes back; it contains none of the searched
    // phrases, so the count is 0 and the test fails.
    reader.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), file, QStringLiteral("-")});
    if (!reader.waitForFinished(30000) || reader.exitCode() != 0)
        return QStringLiteral("<unreadable>");
    return QString::fromUtf8(reader.readAllStandardOutput());
}

TEST_F(ProfileRemarksFrame, printing_prints_the_remarks_once_per_copy)
{
    frame().Editor()->setPlainText(QStringLiteral("Prefers the aisle"));
    // No copies must leave no file at all. Otherwise the copies follow one another in a single
    // PDF, so 3 copies give the sentence three times.
    for (int copies : {0, 1, 3}) {
        SCOPED_TRACE(copies);
        const QString file = folder.filePath(QStringLiteral("copies%1.pdf").arg(copies));
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(file);
        TfrProfRemarksDSP::PrintCopies(*frame().Editor()->document(), printer, copies);
        if (copies == 0) {
            EXPECT_FALSE(QFile::exists(file)) << "nothing is printed";
            continue;
        }
        EXPECT_EQ(pdfText(file).count(QStringLiteral("Prefers the aisle")), copies);
    }
}

TEST_F(ProfileRemarksFrame, print_asks_the_print_dialog_without_page_range_and_prints_its_copies)
{
    frame().Editor()->setPlainText(QStringLiteral("Window seat please"));
    EXPECT_TRUE(frame().PrintButton()->isEnabled());
    const QString file = folder.filePath(QStringLiteral("remarks.pdf"));
    QString title;
    // Starts as true, and the title starts empty, so the checks at the end can pass only if the
    // callback really ran.
    bool pageRange = true;
    // Registered before the click, because the click doesn't return until the modal dialog is
    // closed.
    whenModal<QPrintDialog>([&](QPrintDialog *dialog) {
        title = dialog->windowTitle();
        pageRange = dialog->testOption(QAbstractPrintDialog::PrintPageRange);
        // The fields are looked up by object name inside Qt's own dialog, and a field that isn't
        // found is passed over. The file name sends the output to the PDF that is read below.
        if (auto *name = dialog->findChild<QLineEdit *>(QStringLiteral("filename")))
            name->setText(file);
        if (auto *copies = dialog->findChild<QSpinBox *>(QStringLiteral("copies")))
            copies->setValue(2);
        dialog->accept();
    });
    frame().PrintButton()->click();
    EXPECT_EQ(title, QStringLiteral("Print"));
    EXPECT_FALSE(pageRange);
    EXPECT_EQ(pdfText(file).count(QStringLiteral("Window seat please")), 2);
}

TEST_F(ProfileRemarksFrame, spell_check_offers_the_suggestions_of_a_misspelt_word_and_changes_it)
{
    ASSERT_TRUE(frame().SpellCheckAction());
    ASSERT_TRUE(frame().SpellCheckAction()->isEnabled()) << "the English dictionary is installed";
    frame().Editor()->setPlainText(QStringLiteral("The hotell is near the beach."));
    // Cleared after the text is set, so that a raised flag at the end comes from the correction.
    frame().SetRemarksChanged(false);
    // From the end there is nothing left to check, so the checker has to ask whether to start from
    // the beginning. The presenter says Yes, which leads it to "hotell".
    frame().Editor()->moveCursor(QTextCursor::End);
    RemarksMessages messages;
    QString word;
    QStringList suggestions;
    whenModal<SpellCheckDialog>([&](SpellCheckDialog *dialog) {
        word = dialog->CurrentWord();
        for (int i = 0; i < dialog->lbSuggestions->count(); ++i)
            suggestions << dialog->lbSuggestions->item(i)->text();
        // The replacement is typed in and not picked from the list, so the change doesn't depend
        // on the order of the suggestions.
        dialog->edWord->setText(QStringLiteral("hotel"));
        dialog->btnChange->click();
    });
    frame().SpellCheckAction()->trigger();
    EXPECT_EQ(word, QStringLiteral("hotell"));
    EXPECT_TRUE(suggestions.contains(QStringLiteral("hotel"))) << suggestions.join(u',').toStdString();
    EXPECT_EQ(frame().Editor()->toPlainText(), QStringLiteral("The hotel is near the beach."));
    // Exactly two messages in this order: the question about starting over, then the closing text.
    EXPECT_EQ(messages.shown, (QStringList{QStringLiteral("Start from beginning?"), SpellCheckDialog::CompleteText()}));
    EXPECT_TRUE(frame().RemarksChanged());
}

TEST_F(ProfileRemarksFrame, spell_check_is_missing_for_a_restricted_login_and_disabled_without_a_dictionary)
{
    // An existing folder with nothing in it stands for a machine without a dictionary.
    QTemporaryDir empty;
    const struct
    {
        const char *what;
        bool restricted;
        bool dictionary;
        bool present;
        bool enabled;
    } cases[] = {{"restricted login", true, true, false, false},
                 {"no dictionary installed", false, false, true, false},
                 {"dictionary installed", false, true, true, true}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        login.SetDisabledMenuItemNames(c.restricted ? QStringList{QStringLiteral("SpellChecker1")} : QStringList());
        if (c.dictionary)
            qunsetenv("KESTROVANE_DICTIONARY_PATH");
        else
            qputenv("KESTROVANE_DICTIONARY_PATH", QFile::encodeName(empty.path()));
        // The login and the variable are set before a new frame is created, since the outcome is
        // checked on a fresh frame each time. The fixture's own frame is left as it is.
        auto *remarks = new TfrProfRemarksDSP(form.get());
        remarks->DoOnCreateFrame(form.get());
        qunsetenv("KESTROVANE_DICTIONARY_PATH");
        EXPECT_EQ(remarks->SpellCheckAction() != nullptr, c.present);
        // A missing action counts as not enabled, so the restricted case needs no separate check
        // and no null pointer is used.
        EXPECT_EQ(remarks->SpellCheckAction() && remarks->SpellCheckAction()->isEnabled(), c.enabled);
        delete remarks;
    }
    login.SetDisabledMenuItemNames({});
}

} // namespace

namespace {

TEST_F(ProfileRemarksFrame, the_remarks_are_checked_as_they_are_typed_without_counting_as_a_change)
{
    ASSERT_TRUE(frame().Checker());
    ASSERT_TRUE(frame().Checker()->CheckingAsYouType()) << "the English dictionary is installed";
    EXPECT_EQ(frame().Checker()->SpellCheckControl(), frame().Editor());
    frame().Editor()->setPlainText(QStringLiteral("Teh window seat"));
    frame().SetRemarksChanged(false);
    // Adding a word makes the checker go over the text again, which must not raise the flag just
    // cleared.
    frame().Checker()->AddToUserDictionary(QStringLiteral("Kestrovanery"));
    // Lets pending events run, so that checking put off to the event loop is done before the
    // underlines are read.
    QApplication::processEvents();
    QStringList underlined;
    // The underlines sit in the layout's extra formats and not in the document's own character
    // formats. The first block starts at position 0, so a range can be cut straight from the whole
    // text: start 0, length 3 gives "Teh".
    for (const QTextLayout::FormatRange &range : frame().Editor()->document()->firstBlock().layout()->formats())
        if (range.format.underlineStyle() == QTextCharFormat::WaveUnderline)
            underlined << frame().Editor()->toPlainText().mid(range.start, range.length);
    EXPECT_EQ(underlined, QStringList{QStringLiteral("Teh")});
    EXPECT_FALSE(frame().RemarksChanged()) << "checking the words again changes nothing the user typed";
}

} // namespace

/*
 * Ties spell checking to a text editor: a module owns a checker, marks words as the user types
 * through a highlighter, and runs the check and settings dialogs. The living modules stand in one
 * list with the current one first; creating a module, focusing its editor or starting one of its
 * dialogs brings it to the front. A module that moves to the front reloads the stored settings and
 * rebuilds only what they affect. The highlighter refers to the checker, so it has to go before
 * the checker is replaced.
 */
#include "ui/tdmspellchecker.h"

#include "ui/mainwindowopeners.h"
#include "ui/messagepresenter.h"
#include "ui/spellcheckdialog.h"
#include "ui/spellchecker.h"
#include "ui/spellcheckersettingsdialog.h"
#include "ui/spellinghighlighter.h"
#include "util/filefuncs.h"

#include <QDir>
#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QTextCursor>
#include <QTextEdit>

namespace {

const QString UserDictionaryName = QStringLiteral("USERDICT.DIC");

// Every module alive, the current one first; user-interface thread.
QList<TdmSpellChecker *> &modules()
{
    static QList<TdmSpellChecker *> alive;
    return alive;
}

} // namespace

TdmSpellChecker::TdmSpellChecker(QObject *parent)
    : QObject(parent)
{
    modules().prepend(this);
    m_settings = SpellCheckerSettings::Load();
    bool changed = false;
    // A folder of another system ("\..." of an older set-up) or one that is gone: the user's own.
    if (m_settings.dictionaryFolder.startsWith(u'\\') || !QFileInfo(m_settings.dictionaryFolder).isDir()) {
        // An empty folder, as when nothing is stored yet, also ends up here. This comes before the
        // default user dictionary below, whose path is built from the folder.
        m_settings.dictionaryFolder = UserDictionaryFolder();
        changed = true;
    }
    if (m_settings.options & SpellCheckerSettings::ClearedAtStart) {
        m_settings.options &= ~SpellCheckerSettings::ClearedAtStart;
        changed = true;
    }
    if (m_settings.userDictionaries.isEmpty()) {
        m_settings.userDictionaries << QDir(m_settings.dictionaryFolder).filePath(UserDictionaryName);
        changed = true;
    }
    for (const QString &userDictionary : std::as_const(m_settings.userDictionaries))
        RepairLineEnds(userDictionary);
    // IsAvailable asks the checker, so the checker must exist before the test below.
    makeChecker();
    // No checking as you type without a dictionary, also at the next start.
    if (!IsAvailable() && m_settings.CheckAsYouType()) {
        m_settings.SetCheckAsYouType(false);
        changed = true;
    }
    if (changed)
        m_settings.Save();
}

TdmSpellChecker::~TdmSpellChecker()
{
    if (m_dialog)
        m_dialog->reject();
    // The highlighter is tied to the editor's document, which can outlive this module, and it uses
    // m_checker, so it is removed while the checker still exists.
    delete m_highlighter;
    modules().removeAll(this);
}

TdmSpellChecker *TdmSpellChecker::Current()
{
    return modules().value(0);
}

const SpellChecker &TdmSpellChecker::Checker() const
{
    return *m_checker;
}

bool TdmSpellChecker::CheckingAsYouType() const
{
    return m_highlighter;
}

bool TdmSpellChecker::IsAvailable() const
{
    return m_checker->IsAvailable();
}

QString TdmSpellChecker::UserDictionaryFolder()
{
    const QString documents = GetDictionaryFolder();
    if (!documents.isEmpty() && QFileInfo(documents).isDir())
        return documents;
    // Without a documents folder the words go to the program's data folder.
    const QString data = QFileInfo(SpellChecker::UserDictionaryPath()).path();
    QDir().mkpath(data);
    return data;
}

void TdmSpellChecker::RepairLineEnds(const QString &fileName)
{
    QFile file(fileName);
    // Files of one byte or none are left alone, and since this test comes before opening, a
    // missing file is not created.
    if (file.size() <= 1 || !file.open(QIODevice::ReadWrite))
        return;
    // Opened without text mode so that the real bytes are compared. A file ending in "word" gets
    // "\r\n" added, so the next word starts on its own line; one ending in a bare "\n" gets a
    // blank line, which loading skips.
    if (!file.seek(file.size() - 2) || file.read(2) == "\r\n")
        return;
    if (file.seek(file.size()))
        file.write("\r\n");
}

void TdmSpellChecker::makeChecker()
{
    delete m_highlighter;
    m_checker = std::make_unique<SpellChecker>(SpellCheckerSettings::DictionaryName(m_settings.language),
                                               m_settings.userDictionaries);
    updateSpellAsYouGo();
}

void TdmSpellChecker::takeUpSettings()
{
    const SpellCheckerSettings stored = SpellCheckerSettings::Load();
    if (stored == m_settings)
        return;
    // Compared before m_settings is overwritten. A new checker would lose the words ignored so
    // far, so it is made only when the language or the user dictionaries differ.
    const bool sameWords =
        stored.language == m_settings.language && stored.userDictionaries == m_settings.userDictionaries;
    m_settings = stored;
    if (sameWords)
        updateSpellAsYouGo();
    else
        makeChecker();
}

void TdmSpellChecker::RefreshSpellController()
{
    if (Current() == this)
        return;
    modules().removeAll(this);
    modules().prepend(this);
    takeUpSettings();
}

void TdmSpellChecker::SetSpellCheckControl(QTextEdit *editor)
{
    if (m_editor == editor)
        return;
    // The highlighter belongs to the old editor's document, and updateSpellAsYouGo makes a new one
    // only when there is none.
    delete m_highlighter;
    if (m_editor)
        m_editor->removeEventFilter(this);
    m_editor = editor;
    if (m_editor)
        m_editor->installEventFilter(this);
    updateSpellAsYouGo();
}

void TdmSpellChecker::updateSpellAsYouGo()
{
    const bool wanted = m_editor && m_settings.CheckAsYouType() && IsAvailable();
    // m_highlighter is deleted in several places without being reset and is tested for null
    // afterwards, so the member has to clear itself when its object goes.
    if (!wanted) {
        delete m_highlighter;
        return;
    }
    if (!m_highlighter)
        m_highlighter = new SpellingHighlighter(*m_checker, m_editor->document());
}

void TdmSpellChecker::recheck()
{
    if (m_highlighter)
        m_highlighter->Recheck();
}

void TdmSpellChecker::recheckAll()
{
    // Modules can share one loaded dictionary, so a word added through one may clear marks in the
    // editors of others.
    for (TdmSpellChecker *module : std::as_const(modules()))
        module->recheck();
}

void TdmSpellChecker::AddToUserDictionary(const QString &word)
{
    m_checker->AddToUserDictionary(word);
    recheckAll();
}

void TdmSpellChecker::StartSpellCheck()
{
    RefreshSpellController();
    m_modified = true;
    if (!m_editor || m_dialog)
        return;
    if (!m_editor->textCursor().atStart()
        && MessagePresenter::instance().askYesNo(m_editor, tr("Start from beginning?")))
        m_editor->moveCursor(QTextCursor::Start);
    if (IsAvailable()) {
        SpellCheckDialog dialog(m_editor, *m_checker, m_editor->window());
        m_dialog = &dialog;
        connect(&dialog, &SpellCheckDialog::WordAdded, this, &TdmSpellChecker::recheckAll);
        // The first search runs before the dialog opens. If it finds nothing, the completion
        // message has already been shown and exec is skipped.
        if (dialog.FindNext())
            dialog.exec();
    }
    m_settings.Save();
}

bool TdmSpellChecker::Configure(QWidget *parent)
{
    RefreshSpellController();
    SpellCheckerSettingsDialog dialog(m_settings, parent);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    const SpellCheckerSettings chosen = dialog.Settings();
    for (const QString &userDictionary : chosen.userDictionaries)
        RepairLineEnds(userDictionary);
    // takeUpSettings reads the settings back from storage and compares them with m_settings, so
    // they must be saved first to take effect here.
    chosen.Save();
    takeUpSettings();
    return true;
}

bool TdmSpellChecker::eventFilter(QObject *watched, QEvent *event)
{
    // Focus makes this editor's module the current one. The event is only observed and goes on to
    // the editor.
    if (watched == m_editor && event->type() == QEvent::FocusIn)
        RefreshSpellController();
    return QObject::eventFilter(watched, event);
}

void RegisterSpellCheckerWindow()
{
    MainWindowOpeners::Register(QStringLiteral("SpellChecker1"), [](QWidget *parent, TKSCache &) {
        // The module lives for this call only; its destructor takes it off the list, which puts
        // the module that was current before in front again.
        TdmSpellChecker module;
        module.Configure(parent);
    });
}

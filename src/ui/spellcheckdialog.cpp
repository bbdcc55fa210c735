/*
 * Walks an editor's text one misspelt word at a time. FindNext asks the checker for the next span,
 * selects it in the editor and fills the suggestion list; the button handlers act on that word and
 * call FindNext again, until finish reports the end and closes the dialog. The editor's selection
 * and m_word together hold the place of the walk, and the selected word is replaced only while the
 * two agree.
 */
#include "ui/spellcheckdialog.h"

#include "ui/messagepresenter.h"
#include "ui/spellchecker.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QVBoxLayout>

SpellCheckDialog::SpellCheckDialog(QTextEdit *editor, SpellChecker &checker, QWidget *parent)
    : QDialog(parent)
    , m_editor(editor)
    , m_checker(checker)
{
    setObjectName(QStringLiteral("fmSpellCheck"));
    setWindowTitle(tr("Spell Check"));
    lbNotInDictionary = new QLabel(tr("Not in Dictionary:"), this);
    edWord = new QLineEdit(this);
    edWord->setObjectName(QStringLiteral("edWord"));
    lbSuggestions = new QListWidget(this);
    lbSuggestions->setObjectName(QStringLiteral("lbSuggestions"));
    const auto button = [this](const char *name, const QString &caption) {
        auto *b = new QPushButton(caption, this);
        b->setObjectName(QLatin1String(name));
        // Buttons in a dialog are auto-default unless told otherwise, and Enter in edWord would
        // then click one of them.
        b->setAutoDefault(false);
        return b;
    };
    btnIgnore = button("btnIgnore", tr("Ignore"));
    btnIgnoreAll = button("btnIgnoreAll", tr("Ignore All"));
    btnAdd = button("btnAdd", tr("Add"));
    btnChange = button("btnChange", tr("Change"));
    btnChangeAll = button("btnChangeAll", tr("Change All"));
    btnClose = button("btnClose", tr("Close"));

    auto *grid = new QGridLayout(this);
    grid->addWidget(lbNotInDictionary, 0, 0);
    grid->addWidget(edWord, 1, 0);
    grid->addWidget(new QLabel(tr("Suggestions:"), this), 2, 0);
    grid->addWidget(lbSuggestions, 3, 0, 4, 1);
    auto *buttons = new QVBoxLayout;
    for (QPushButton *b : {btnIgnore, btnIgnoreAll, btnAdd, btnChange, btnChangeAll, btnClose})
        buttons->addWidget(b);
    buttons->addStretch();
    grid->addLayout(buttons, 0, 1, 7, 1);

    connect(lbSuggestions, &QListWidget::currentTextChanged, edWord, &QLineEdit::setText);
    connect(btnIgnore, &QPushButton::clicked, this, &SpellCheckDialog::FindNext);
    connect(btnIgnoreAll, &QPushButton::clicked, this, [this] {
        m_checker.IgnoreAll(m_word);
        FindNext();
    });
    connect(btnAdd, &QPushButton::clicked, this, [this] {
        // Copied because FindNext overwrites m_word. The word is added before the search goes on,
        // so its later occurrences already pass.
        const QString added = m_word;
        m_checker.AddToUserDictionary(added);
        emit WordAdded(added);
        FindNext();
    });
    connect(btnChange, &QPushButton::clicked, this, [this] { change(false); });
    connect(btnChangeAll, &QPushButton::clicked, this, [this] { change(true); });
    connect(btnClose, &QPushButton::clicked, this, &SpellCheckDialog::reject);
}

QString SpellCheckDialog::CompleteText()
{
    return tr("The spelling check is complete.");
}

bool SpellCheckDialog::FindNext()
{
    // toPlainText writes one newline for each paragraph break, so offsets in this string also
    // serve as cursor positions.
    const QString text = m_editor->document()->toPlainText();
    QTextCursor caret = m_editor->textCursor();
    // A word still selected from the last step is passed over by starting at its end: with "teh"
    // selected from 0 to 3 the search goes on from 3. Otherwise it starts at the caret.
    int from = caret.hasSelection() && caret.selectedText() == m_word ? caret.selectionEnd() : caret.position();
    if (const auto misspelt = m_checker.NextMisspelt(text, from)) {
        m_word = text.mid(misspelt->start, misspelt->end - misspelt->start);
        m_wordStart = misspelt->start;
        QTextCursor select(m_editor->document());
        select.setPosition(misspelt->start);
        select.setPosition(misspelt->end, QTextCursor::KeepAnchor);
        m_editor->setTextCursor(select);
        lbSuggestions->clear();
        lbSuggestions->addItems(m_checker.Suggestions(m_word));
        // Set after the list is refilled, because a change of the list's current row writes to
        // this field too. Without suggestions the word itself is left here to be edited.
        edWord->setText(lbSuggestions->count() > 0 ? lbSuggestions->item(0)->text() : m_word);
        if (lbSuggestions->count() > 0)
            lbSuggestions->setCurrentRow(0);
        return true;
    }
    finish();
    return false;
}

void SpellCheckDialog::change(bool everywhere)
{
    const QString replacement = edWord->text();
    QTextCursor cursor = m_editor->textCursor();
    // insertText replaces the selection and leaves the cursor behind the new text, which is where
    // the search below begins.
    if (cursor.hasSelection() && cursor.selectedText() == m_word)
        cursor.insertText(replacement);
    if (everywhere) {
        QTextDocument *document = m_editor->document();
        QTextCursor found = document->find(m_word, cursor.position(), QTextDocument::FindCaseSensitively
                                                                          | QTextDocument::FindWholeWords);
        // Each search resumes behind the inserted text, so a replacement that contains the word,
        // such as "cat" to "cat flap", is not found again and the loop ends.
        while (!found.isNull()) {
            found.insertText(replacement);
            found = document->find(m_word, found.position(),
                                   QTextDocument::FindCaseSensitively | QTextDocument::FindWholeWords);
        }
        m_editor->setTextCursor(cursor);
    }
    m_word.clear();
    FindNext();
}

// StartSpellCheck can get here before the dialog is shown, when its first FindNext finds nothing.
void SpellCheckDialog::finish()
{
    m_word.clear();
    MessagePresenter::instance().showInformation(this, CompleteText());
    accept();
}

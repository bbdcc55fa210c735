/*
 * Fills a tool bar with widgets and actions that format the text of one editor. Control runs two
 * ways: a choice on the bar changes the editor, and the editor's currentCharFormatChanged signal
 * updates the font, size, colour and hyperlink controls. The second way must not set off the
 * first, or moving the caret would reformat text. This is kept by blocking signals during updates
 * and by connecting to signals that a program's own changes do not emit. Both functions also show
 * the current format once at the start, as the signal comes only with a change.
 */
#include "ui/richtexttoolbar.h"

#include "ui/colorcombobox.h"

#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QFontComboBox>
#include <QInputDialog>
#include <QSignalBlocker>
#include <QTextBlock>
#include <QTextEdit>
#include <QToolBar>

#include <functional>
#include <utility>

namespace {

QString barTr(const char *text)
{
    return QCoreApplication::translate("RichTextToolBar", text);
}

// Asks for an address and links the selection to it, or types the address as its own link; false when none is given.
bool linkSelection(QTextEdit *editor)
{
    QTextCursor cursor = editor->textCursor();
    bool given = false;
    // The selected text is offered as the address, so a selected address needs just a
    // confirmation.
    const QString address = QInputDialog::getText(editor, barTr("Hyperlink"), barTr("Address:"), QLineEdit::Normal,
                                                  cursor.selectedText().trimmed(), &given)
                                .trimmed();
    if (!given || address.isEmpty())
        return false;
    QTextCharFormat link;
    link.setAnchor(true);
    link.setAnchorHref(address);
    link.setForeground(QColor(Qt::blue));
    link.setFontUnderline(true);
    // Merging keeps the font and size of the selected text and adds the link's properties to them.
    if (cursor.hasSelection()) {
        cursor.mergeCharFormat(link);
    } else {
        // With nothing selected the address itself is inserted, in the format used for typing with
        // the link laid over it.
        QTextCharFormat typed = editor->currentCharFormat();
        typed.merge(link);
        cursor.insertText(address, typed);
    }
    // textCursor() gave a copy, so the editor's own caret moves only when the cursor is handed
    // back.
    editor->setTextCursor(cursor);
    return true;
}

// The selection, else the link the caret stands in, becomes plain text again.
void unlinkSelection(QTextEdit *editor)
{
    QTextCursor cursor = editor->textCursor();
    if (!cursor.hasSelection()) {
        // Looks through the runs of the caret's paragraph for a link that touches the caret. Both
        // ends count: a link at position 10 of length 5 is found from 10 to 15. The whole run is
        // then selected, so all of the link is cleared.
        for (auto part = cursor.block().begin(); !part.atEnd(); ++part) {
            const QTextFragment fragment = part.fragment();
            const int start = fragment.position();
            if (fragment.charFormat().isAnchor() && start <= cursor.position()
                && cursor.position() <= start + fragment.length()) {
                cursor.setPosition(start);
                cursor.setPosition(start + fragment.length(), QTextCursor::KeepAnchor);
                break;
            }
        }
    }
    // Undoes what linkSelection sets: the anchor, its address, the underline and the colour, which
    // returns to the editor's text colour. Other properties stay, as the format is merged.
    QTextCharFormat plain;
    plain.setAnchor(false);
    plain.setAnchorHref(QString());
    plain.setFontUnderline(false);
    plain.setForeground(editor->palette().text());
    cursor.mergeCharFormat(plain);
}

} // namespace

namespace RichTextToolBar {

void AddFormatting(QToolBar *bar, QTextEdit *editor)
{
    auto *fontName = new QFontComboBox(bar);
    fontName->setObjectName(QStringLiteral("cbFontName"));
    auto *fontSize = new QComboBox(bar);
    fontSize->setObjectName(QStringLiteral("cbFontSize"));
    // Editable, so sizes missing from the list, such as 10.5, can be typed.
    fontSize->setEditable(true);
    for (const int size : {8, 9, 10, 11, 12, 14, 16, 18, 20, 22, 24, 28, 36, 48, 72})
        fontSize->addItem(QString::number(size));
    bar->addWidget(fontName);
    bar->addWidget(fontSize);
    // Only a person's choice formats the text; the lists following the caret never do.
    QObject::connect(fontName, &QComboBox::textActivated, editor,
                     [editor](const QString &family) { editor->setFontFamily(family); });
    QObject::connect(fontSize, &QComboBox::textActivated, editor, [editor](const QString &text) {
        bool ok = false;
        const double size = text.toDouble(&ok);
        // Typed text that is no number, or not above zero, is ignored and the text keeps its size.
        if (ok && size > 0)
            editor->setFontPointSize(size);
    });
    // The lists show the format at the caret, from the start: a size the text does not set is the editor's.
    const auto showFormat = [editor, fontName, fontSize](const QTextCharFormat &format) {
        // Blocks both lists while they are set from the caret's format; the blockers release them
        // when the lambda returns.
        const QSignalBlocker nameQuiet(fontName);
        const QSignalBlocker sizeQuiet(fontSize);
        fontName->setCurrentFont(format.font());
        const double size = format.fontPointSize() > 0 ? format.fontPointSize() : editor->font().pointSizeF();
        // pointSizeF() is -1 for a font sized in pixels; the list then keeps what it shows.
        if (size > 0)
            fontSize->setCurrentText(QString::number(size));
    };
    QObject::connect(editor, &QTextEdit::currentCharFormatChanged, bar, showFormat);
    // Called once by hand, because the signal has not fired for the format the editor starts with.
    showFormat(editor->currentCharFormat());
    const auto toggle = [bar, editor](const QString &text, const std::function<void(bool)> &apply) {
        QAction *action = bar->addAction(text);
        action->setCheckable(true);
        QObject::connect(action, &QAction::toggled, editor, apply);
    };
    toggle(barTr("Bold"), [editor](bool on) { editor->setFontWeight(on ? QFont::Bold : QFont::Normal); });
    toggle(barTr("Italic"), [editor](bool on) { editor->setFontItalic(on); });
    toggle(barTr("Underline"), [editor](bool on) { editor->setFontUnderline(on); });
    bar->addSeparator();
    const std::pair<QString, Qt::Alignment> alignments[] = {{barTr("Left"), Qt::AlignLeft},
                                                            {barTr("Right"), Qt::AlignRight},
                                                            {barTr("Justify"), Qt::AlignJustify},
                                                            {barTr("Center"), Qt::AlignHCenter}};
    for (const auto &[caption, alignment] : alignments) {
        // A plain copy for the lambda: structured bindings cannot be captured before C++20.
        const Qt::Alignment chosen = alignment;
        bar->addAction(caption, editor, [editor, chosen] { editor->setAlignment(chosen); });
    }
    bar->addSeparator();
    bar->addAction(barTr("Copy"), editor, &QTextEdit::copy);
    bar->addAction(barTr("Cut"), editor, &QTextEdit::cut);
    bar->addAction(barTr("Paste"), editor, &QTextEdit::paste);
}

void AddColorAndLink(QToolBar *bar, QTextEdit *editor)
{
    auto *fontColor = new ColorComboBox(bar);
    fontColor->setObjectName(QStringLiteral("cbFontColor"));
    fontColor->setToolTip(barTr("Font Color"));
    bar->addWidget(fontColor);
    QAction *hyperlink = bar->addAction(barTr("Hyperlink"));
    hyperlink->setObjectName(QStringLiteral("actHyperlink"));
    hyperlink->setCheckable(true);
    // The list and the toggle show the format at the caret; only a person's choice changes the text.
    const auto showFormat = [fontColor, hyperlink, editor](const QTextCharFormat &format) {
        const QSignalBlocker colorQuiet(fontColor);
        // A run without a foreground brush uses the palette's text colour, so that is shown
        // instead of the empty brush's colour.
        fontColor->SetSelectedColor(format.foreground().style() == Qt::NoBrush ? editor->palette().text().color()
                                                                              : format.foreground().color());
        // setChecked() emits toggled but not triggered, and the link code below listens to
        // triggered. Moving the caret into a link therefore does not open the address dialog.
        hyperlink->setChecked(format.isAnchor());
    };
    QObject::connect(editor, &QTextEdit::currentCharFormatChanged, bar, showFormat);
    showFormat(editor->currentCharFormat());
    QObject::connect(fontColor, &ColorComboBox::ColorChanged, editor, [editor, fontColor] {
        // An invalid colour stands for no choice and leaves the text alone.
        if (fontColor->SelectedColor().isValid())
            editor->setTextColor(fontColor->SelectedColor());
    });
    // `on` is the state after the click. When no address is given, the action is unchecked again
    // to match the text, which has no link.
    QObject::connect(hyperlink, &QAction::triggered, editor, [editor, hyperlink](bool on) {
        if (!on)
            unlinkSelection(editor);
        else if (!linkSelection(editor))
            hyperlink->setChecked(false);
    });
}

} // namespace RichTextToolBar

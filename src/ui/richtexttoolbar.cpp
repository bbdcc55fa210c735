#include "ui/richtexttoolbar.h"

#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QFontComboBox>
#include <QSignalBlocker>
#include <QTextEdit>
#include <QToolBar>

#include <functional>
#include <utility>

namespace {

QString barTr(const char *text)
{
    return QCoreApplication::translate("RichTextToolBar", text);
}

} // namespace

namespace RichTextToolBar {

void AddFormatting(QToolBar *bar, QTextEdit *editor)
{
    auto *fontName = new QFontComboBox(bar);
    fontName->setObjectName(QStringLiteral("cbFontName"));
    auto *fontSize = new QComboBox(bar);
    fontSize->setObjectName(QStringLiteral("cbFontSize"));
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
        if (ok && size > 0)
            editor->setFontPointSize(size);
    });
    // The lists show the format at the caret, from the start: a size the text does not set is the editor's.
    const auto showFormat = [editor, fontName, fontSize](const QTextCharFormat &format) {
        const QSignalBlocker nameQuiet(fontName);
        const QSignalBlocker sizeQuiet(fontSize);
        fontName->setCurrentFont(format.font());
        const double size = format.fontPointSize() > 0 ? format.fontPointSize() : editor->font().pointSizeF();
        if (size > 0)
            fontSize->setCurrentText(QString::number(size));
    };
    QObject::connect(editor, &QTextEdit::currentCharFormatChanged, bar, showFormat);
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
        const Qt::Alignment chosen = alignment;
        bar->addAction(caption, editor, [editor, chosen] { editor->setAlignment(chosen); });
    }
    bar->addSeparator();
    bar->addAction(barTr("Copy"), editor, &QTextEdit::copy);
    bar->addAction(barTr("Cut"), editor, &QTextEdit::cut);
    bar->addAction(barTr("Paste"), editor, &QTextEdit::paste);
}

} // namespace RichTextToolBar

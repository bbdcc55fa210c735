/*
 * Runs the dialogs and edits that rich-text windows share, straight on the QTextEdit passed in.
 * Nothing is kept between calls: the last search text and the page layout belong to the caller and
 * are changed through references. Each dialog blocks until it is closed, and a cancelled one
 * leaves the text and those references as they were. Lengths are held in pixels by the editor, in
 * inches by the paragraph and page dialogs and in twips by the page layout, so the conversions
 * here sit on those borders.
 */
#include "ui/richtextcommands.h"

#include "ui/documentpages.h"
#include "ui/messagepresenter.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFontDialog>
#include <QFormLayout>
#include <QInputDialog>
#include <QPageSetupDialog>
#include <QPrinter>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextEdit>
#include <QTextList>

namespace {

QString commandText(const char *text)
{
    return QCoreApplication::translate("RichTextCommands", text);
}

constexpr double CommandTwipsPerInch = 1440;
constexpr double CommandPixelsPerInch = 96;

// The cast cuts towards zero: 8.27 inches is 11908.8 twips and becomes 11908.
int commandTwips(double inches)
{
    return int(inches * CommandTwipsPerInch);
}

} // namespace

namespace RichTextCommands {

bool AskFind(QWidget *parent, QString &lastFind)
{
    bool ok = false;
    const QString text = QInputDialog::getText(parent, commandText("Find"), commandText("Find what:"), QLineEdit::Normal, lastFind, &ok);
    // Cancel and an empty entry both leave lastFind alone, so the earlier search text is offered
    // again next time.
    if (!ok || text.isEmpty())
        return false;
    lastFind = text;
    return true;
}

bool FindNext(QTextEdit *editor, const QString &text, QWidget *parent)
{
    // The search runs on from the caret and does not wrap. An empty text goes straight to the
    // message.
    if (!text.isEmpty() && editor->find(text))
        return true;
    MessagePresenter::instance().showInformation(parent, commandText("Text not found."));
    return false;
}

void ReplaceAll(QTextEdit *editor, QString &lastFind, QWidget *parent)
{
    bool ok = false;
    const QString text = QInputDialog::getText(parent, commandText("Replace"), commandText("Find what:"), QLineEdit::Normal, lastFind, &ok);
    if (!ok || text.isEmpty())
        return;
    // An empty replacement is accepted and deletes the matches; only Cancel stops here, before
    // lastFind has been changed.
    const QString replacement = QInputDialog::getText(parent, commandText("Replace"), commandText("Replace with:"), QLineEdit::Normal, {}, &ok);
    if (!ok)
        return;
    lastFind = text;
    editor->moveCursor(QTextCursor::Start);
    // find() selects the match and insertText() replaces it, leaving the caret behind the new
    // text. The search goes on from there, so replacing "a" with "aa" does not match its own
    // output and the loop ends.
    while (editor->find(text))
        editor->textCursor().insertText(replacement);
}

void ChooseFont(QTextEdit *editor, FontParts parts, QWidget *parent)
{
    bool ok = false;
    const QFont font = QFontDialog::getFont(&ok, editor->currentFont(), parent);
    if (!ok)
        return;
    // Only properties set on this format are merged, so with NameAndSize a bold or italic
    // selection keeps its style.
    QTextCharFormat format;
    format.setFontFamilies({font.family()});
    format.setFontPointSize(font.pointSizeF());
    if (parts == FontParts::NameStyleAndSize) {
        format.setFontWeight(font.weight());
        format.setFontItalic(font.italic());
        format.setFontUnderline(font.underline());
        format.setFontStrikeOut(font.strikeOut());
    }
    // mergeCurrentCharFormat changes the selection and the writing attributes alike.
    editor->mergeCurrentCharFormat(format);
}

void ParagraphDialog(QTextEdit *editor, QWidget *parent)
{
    QDialog dialog(parent);
    dialog.setObjectName(QStringLiteral("ParagraphDialog"));
    dialog.setWindowTitle(commandText("Paragraph"));
    auto *form = new QFormLayout(&dialog);
    const QTextBlockFormat current = editor->textCursor().blockFormat();
    // Builds a box in inches from a pixel length: 48 pixels show as 0.5. Negative values are
    // allowed, which a hanging first line needs.
    const auto inches = [&dialog](qreal pixels) {
        auto *box = new QDoubleSpinBox(&dialog);
        box->setRange(-10, 10);
        box->setSingleStep(0.1);
        box->setValue(pixels / CommandPixelsPerInch);
        return box;
    };
    QDoubleSpinBox *left = inches(current.leftMargin());
    QDoubleSpinBox *right = inches(current.rightMargin());
    QDoubleSpinBox *first = inches(current.textIndent());
    auto *alignment = new QComboBox(&dialog);
    alignment->addItems({commandText("Left"), commandText("Centre"), commandText("Right"), commandText("Justify")});
    const Qt::Alignment aligned = current.alignment();
    // The indexes follow the order of the items added above and of the choices array below; all
    // three must change together. Anything not centred, right or justified shows as Left.
    alignment->setCurrentIndex(aligned & Qt::AlignHCenter ? 1 : aligned & Qt::AlignRight ? 2 : aligned & Qt::AlignJustify ? 3 : 0);
    form->addRow(commandText("Left indent (in)"), left);
    form->addRow(commandText("Right indent (in)"), right);
    form->addRow(commandText("First line (in)"), first);
    form->addRow(commandText("Alignment"), alignment);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    form->addRow(buttons);
    if (dialog.exec() != QDialog::Accepted)
        return;
    QTextBlockFormat format;
    format.setLeftMargin(left->value() * CommandPixelsPerInch);
    format.setRightMargin(right->value() * CommandPixelsPerInch);
    format.setTextIndent(first->value() * CommandPixelsPerInch);
    const Qt::Alignment choices[] = {Qt::AlignLeft, Qt::AlignHCenter, Qt::AlignRight, Qt::AlignJustify};
    format.setAlignment(choices[alignment->currentIndex()]);
    // Merging touches just these four properties, so spacing and tab stops of the paragraphs
    // survive.
    editor->textCursor().mergeBlockFormat(format);
}

void ToggleList(QTextEdit *editor, QTextListFormat::Style style)
{
    QTextCursor cursor = editor->textCursor();
    if (QTextList *list = cursor.currentList()) {
        QTextBlockFormat plain;
        // Index -1 ties the block to no list. setBlockFormat() replaces the whole format, so
        // indents and alignment are reset along with the bullet.
        plain.setObjectIndex(-1);
        list->remove(cursor.block());
        cursor.setBlockFormat(plain);
        return;
    }
    cursor.createList(style);
}

bool EditPageLayout(QWidget *parent, QPrinter &printer, RtfCodec::PageLayout &page, bool inches)
{
    DocumentPages::SetUpPrinter(printer, page);
    printer.setFullPage(false);
    // The page holds twips and the printer is given inches: a margin of 1440 twips goes in as 1.0.
    printer.setPageMargins(QMarginsF(page.marginLeft / CommandTwipsPerInch, page.marginTop / CommandTwipsPerInch,
                                     page.marginRight / CommandTwipsPerInch, page.marginBottom / CommandTwipsPerInch),
                           QPageLayout::Inch);
    QPageLayout layout = printer.pageLayout();
    // The unit affects how the layout is expressed in the dialog; the results are read back in
    // inches whichever was chosen.
    layout.setUnits(inches ? QPageLayout::Inch : QPageLayout::Millimeter);
    printer.setPageLayout(layout);
    QPageSetupDialog dialog(&printer, parent);
    const bool accepted = dialog.exec() == QDialog::Accepted;
    if (accepted) {
        const QMarginsF margins = printer.pageLayout().margins(QPageLayout::Inch);
        // fullRect() is the whole sheet with its orientation applied, so a landscape choice comes
        // back with width greater than height.
        const QSizeF paper = printer.pageLayout().fullRect(QPageLayout::Inch).size();
        page.paperWidth = commandTwips(paper.width());
        page.paperHeight = commandTwips(paper.height());
        page.marginLeft = commandTwips(margins.left());
        page.marginTop = commandTwips(margins.top());
        page.marginRight = commandTwips(margins.right());
        page.marginBottom = commandTwips(margins.bottom());
    }
    // The dialog worked on the printer itself, so it is set again from the page: the new values
    // after OK, the unchanged ones after Cancel.
    DocumentPages::SetUpPrinter(printer, page);
    return accepted;
}

} // namespace RichTextCommands

/*
 * Runs the set-up dialog of a text element: memo, font, alignment and flags. ShowTextSetup loads
 * the element's values through the setters, lets RunPlacementSetup drive the dialog, and reads the
 * values back through the getters after confirmation. The font lives in m_font, with the labels
 * only showing it; the other values live in their controls, hidden ones included. Line ends and
 * alignment numbers differ between element and controls, so Text, SetText, Alignment and
 * SetAlignment translate in both directions.
 */
#include "features/templates/ui/sections/tfmtextdesigner.h"

#include "features/templates/client/sections/sectionoutput.h"
#include "features/templates/client/sections/sectionvalues.h"
#include "features/templates/client/sections/tsdtext.h"
#include "features/templates/ui/sections/tsectiondesigner.h"
#include "platform/exception.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFontDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QToolButton>
#include <QVBoxLayout>

using namespace SectionDesigner;

namespace {

/// The choice of "Text Alignment" (Left, Center, Right) for an element alignment (0 left, 1 right, 2 centre).
int choiceOf(int alignment)
{
    return alignment == 0 ? 0 : alignment == 2 ? 1 : alignment == 1 ? 2 : -1;
}

// Builds the Qt font for the sample label and the font dialog. QFont accepts only point sizes
// above zero, so a size of 0 becomes 1 here, while the SectionFont itself keeps its 0.
QFont qfontOf(const SectionFont &font)
{
    QFont qfont(font.name);
    qfont.setPointSize(std::max(1, font.size));
    qfont.setBold(font.styles.bold);
    qfont.setItalic(font.styles.italic);
    qfont.setUnderline(font.styles.underline);
    qfont.setStrikeOut(font.styles.strikeOut);
    return qfont;
}

} // namespace

const QStringList &TfmTextDesigner::LinkNames()
{
    // Built on the first call and kept for the rest of the program, so the returned reference
    // stays valid.
    static const QStringList names = {
        QStringLiteral("Passengers"),     QStringLiteral("Groups"),           QStringLiteral("MarkCodes"),
        QStringLiteral("LastXInvoices"),  QStringLiteral("LastXMailers"),     QStringLiteral("LastXReminders"),
        QStringLiteral("LastXNotes"),     QStringLiteral("OpenReminders"),    QStringLiteral("ActiveResCards"),
        QStringLiteral("CancelledResCards"), QStringLiteral("Cards"),         QStringLiteral("ProfRemarks"),
        QStringLiteral("Salutation"),     QStringLiteral("SpecialDate1"),     QStringLiteral("SpecialDateDesc1"),
        QStringLiteral("SpecialDate2"),   QStringLiteral("SpecialDateDesc2"), QStringLiteral("InterfaceID"),
        QStringLiteral("PrimaryAgent"),   QStringLiteral("ProfCreateDate"),   QStringLiteral("ProfGroups"),
        QStringLiteral("ProfileNo")};
    return names;
}

TfmTextDesigner::TfmTextDesigner(QWidget *parent) : TfmFieldDesigner(parent)
{
    setObjectName(QStringLiteral("fmTextDesigner"));
    setWindowTitle(tr("Text Designer"));

    mmText = new QPlainTextEdit(this);
    mmText->setObjectName(QStringLiteral("mmText"));
    mmText->setLineWrapMode(QPlainTextEdit::NoWrap);
    mmText->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    mmText->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    mmText->setMinimumSize(360, 160);
    auto *textLabel = new QLabel(tr("Text"), this);
    textLabel->setBuddy(mmText);

    btnFont = new QPushButton(tr("Font"), this);
    btnFont->setObjectName(QStringLiteral("btnFont"));
    lbFont = new QLabel(QStringLiteral("Aa"), this);
    lbFont->setObjectName(QStringLiteral("lbFont"));
    // A label paints no background of its own by default. Filling it with a white Window colour
    // shows the font on white whatever the dialog's colours are.
    lbFont->setAutoFillBackground(true);
    QPalette white = lbFont->palette();
    white.setColor(QPalette::Window, Qt::white);
    lbFont->setPalette(white);
    lbFont->setMinimumWidth(60);
    lbFontName = new QLabel(this);
    lbFontName->setObjectName(QStringLiteral("lbFontName"));

    chStretchFont = new QCheckBox(tr("Stretch Font"), this);
    chStretchFont->setObjectName(QStringLiteral("chStretchFont"));
    chEnableOnClick = new QCheckBox(tr("Enable OnClick"), this);
    chEnableOnClick->setObjectName(QStringLiteral("chEnableOnClick"));
    lbLinkToTable = new QLabel(tr("Link to Table"), this);
    cbLinkToTable = new QComboBox(this);
    cbLinkToTable->setObjectName(QStringLiteral("cbLinkToTable"));
    // Editable, so that a link missing from LinkNames() can still be held: setCurrentText on a
    // fixed list would ignore such a value and the element would lose it on OK.
    cbLinkToTable->setEditable(true);
    cbLinkToTable->addItems(LinkNames());
    // Adding items to an empty box selects the first one. Without this reset a new dialog would
    // report "Passengers" as its link.
    cbLinkToTable->setCurrentIndex(-1);
    // Kept for the values they carry; the dialog never offers them.
    for (QWidget *hidden : {static_cast<QWidget *>(chStretchFont), static_cast<QWidget *>(chEnableOnClick),
                            static_cast<QWidget *>(lbLinkToTable), static_cast<QWidget *>(cbLinkToTable),
                            static_cast<QWidget *>(Placement().lbTag), static_cast<QWidget *>(Placement().edTag)})
        hidden->setVisible(false);

    // btnMergeFields, rgAlign, chRemBlanks and chWordWrap are made by the base class and only get
    // their place in the layout here.
    QVBoxLayout *content = ContentLayout();
    auto *textRow = new QHBoxLayout;
    textRow->addWidget(textLabel);
    textRow->addStretch(1);
    textRow->addWidget(btnMergeFields);
    content->addLayout(textRow);
    content->addWidget(mmText, 1);
    auto *fontRow = new QHBoxLayout;
    fontRow->addWidget(btnFont);
    fontRow->addWidget(lbFont);
    fontRow->addWidget(lbFontName, 1);
    content->addLayout(fontRow);
    content->addWidget(rgAlign);
    auto *flags = new QGridLayout;
    flags->addWidget(chRemBlanks, 0, 0);
    flags->addWidget(chWordWrap, 0, 1);
    flags->addWidget(chStretchFont, 1, 0);
    flags->addWidget(chEnableOnClick, 1, 1);
    flags->addWidget(lbLinkToTable, 2, 0);
    flags->addWidget(cbLinkToTable, 2, 1);
    content->addLayout(flags);

    connect(btnFont, &QPushButton::clicked, this, &TfmTextDesigner::btnFontClick);
    // Runs last because it writes to lbFont and lbFontName, which must exist by then.
    SetFont(m_font);
}

QString TfmTextDesigner::Text() const
{
    const QString memo = mmText->toPlainText();
    // Splitting an empty memo would still give one empty line and so return a lone CR LF; an empty
    // memo has to give an empty text. A memo of "A" and "B" gives "A\r\nB\r\n".
    if (memo.isEmpty())
        return {};
    QString text;
    for (const QString &line : memo.split(QLatin1Char('\n')))
        text += line + QStringLiteral("\r\n");
    return text;
}

void TfmTextDesigner::SetText(const QString &text)
{
    QStringList lines = SplitLines(text);
    // The line end that Text() puts after the last line leaves an empty piece when split. It is
    // dropped, as the memo would otherwise grow by one blank line with each pass through the
    // dialog. A single empty line stays.
    if (lines.size() > 1 && lines.last().isEmpty())
        lines.removeLast();
    mmText->setPlainText(lines.join(QLatin1Char('\n')));
}

void TfmTextDesigner::SetFont(const SectionFont &font)
{
    m_font = font;
    lbFont->setFont(qfontOf(font));
    lbFontName->setText(font.name);
}

int TfmTextDesigner::Alignment() const
{
    // checkedId() is -1 when no button is checked, which ends in the exception below instead of a
    // guessed alignment.
    const int choice = alignButtons->checkedId();
    switch (choice) {
    case 0:
        return 0;
    case 1:
        return 2;
    case 2:
        return 1;
    default:
        throw Exception(QStringLiteral("ItemIndex of %1 is not supported.").arg(choice));
    }
}

void TfmTextDesigner::SetAlignment(int alignment)
{
    // A value outside 0..2 maps to -1, for which the group has no button. The checked button then
    // stays as it was.
    if (QAbstractButton *button = alignButtons->button(choiceOf(alignment)))
        button->setChecked(true);
}

bool TfmTextDesigner::StretchFont() const
{
    return chStretchFont->isChecked();
}

void TfmTextDesigner::SetStretchFont(bool on)
{
    chStretchFont->setChecked(on);
}

bool TfmTextDesigner::EnableOnClick() const
{
    return chEnableOnClick->isChecked();
}

void TfmTextDesigner::SetEnableOnClick(bool on)
{
    chEnableOnClick->setChecked(on);
}

QString TfmTextDesigner::LinkToTable() const
{
    return cbLinkToTable->currentText();
}

void TfmTextDesigner::SetLinkToTable(const QString &link)
{
    cbLinkToTable->setCurrentText(link);
}

void TfmTextDesigner::SetReadOnly(bool readOnly)
{
    TfmFieldDesigner::SetReadOnly(readOnly);
    btnFont->setEnabled(!readOnly);
    mmText->setReadOnly(readOnly);
    QPalette colours = mmText->palette();
    // The colour comes from the dialog's palette and not from the memo's own, which may already be
    // grey; switching read-only off therefore brings the normal background back.
    colours.setColor(QPalette::Base, readOnly ? palette().color(QPalette::Button) : palette().color(QPalette::Base));
    mmText->setPalette(colours);
}

void TfmTextDesigner::insertField(const QString &caption)
{
    mmText->setFocus();
    mmText->insertPlainText(caption);
}

void TfmTextDesigner::btnFontClick()
{
    bool chosen = false;
    const QFont font = QFontDialog::getFont(&chosen, lbFont->font(), this, tr("Font"));
    if (!chosen)
        return;
    // Starts from the current font, so that whatever is not set below keeps its value.
    SectionFont picked = m_font;
    picked.name = font.family();
    // QFont reports -1 when its size is given in pixels; the former size then stays.
    if (font.pointSize() > 0)
        picked.size = font.pointSize();
    picked.styles = FontStyles{font.bold(), font.italic(), font.underline(), font.strikeOut()};
    SetFont(picked);
}

void TfmTextDesigner::showEvent(QShowEvent *event)
{
    // Filled again from m_font at each show, so that the label names the font Font() returns even
    // if the public label was written to in between.
    lbFontName->setText(m_font.name);
    TfmFieldDesigner::showEvent(event);
}

bool ShowTextSetup(TSDText &element, TSectionDesigner *designer, bool readOnly, QWidget *parent,
                   const std::function<void(TfmTextDesigner &)> &prepare)
{
    // The dialog edits the font as designed, never the link style of a text under the mouse.
    element.HoverLeave();
    TfmTextDesigner dialog(parent);
    dialog.SetReadOnly(readOnly);
    dialog.SetFont(element.Font);
    dialog.SetText(element.Caption);
    dialog.SetAlignment(element.Alignment);
    dialog.SetWordWrap(element.WordWrap);
    dialog.SetRemoveBlanks(element.RemoveBlanks);
    dialog.SetStretchFont(element.StretchFont);
    // Only a TSDTextExt has a link. For a plain text the box is emptied and not read back.
    auto *linked = dynamic_cast<TSDTextExt *>(&element);
    if (linked) {
        dialog.SetLinkToTable(linked->LinkToTable);
        // A link counts as clickable: an element with a link but EnableOnClick off gets the box
        // checked, and has the flag on after OK.
        dialog.SetEnableOnClick(element.EnableOnClick || !linked->LinkToTable.isEmpty());
    } else {
        dialog.SetLinkToTable(QString());
        dialog.SetEnableOnClick(element.EnableOnClick);
    }
    const QStringList fields = designer ? designer->Section().FieldNames : QStringList();
    const QString begin = designer ? designer->Section().FieldCharBegin : QString();
    const QString end = designer ? designer->Section().FieldCharEnd : QString();
    int alignment = element.Alignment;
    const bool confirmed = RunPlacementSetup(element, designer, dialog, [&] {
        if (prepare)
            prepare(dialog);
        // Read before anything is taken back, so that a refused choice leaves the element as it was.
        const bool ok = dialog.Execute(fields, begin, end);
        // Read only on OK, because Alignment() throws when no button is checked and Cancel must
        // work in that state too. A throw leaves the callback before the element's own values are
        // written.
        if (ok)
            alignment = dialog.Alignment();
        return ok;
    });
    if (!confirmed)
        return false;
    // The placement went back already; the element's own values follow.
    element.Caption = dialog.Text();
    element.SetOriginalText(element.Caption);
    element.Font = dialog.Font();
    element.Alignment = alignment;
    element.WordWrap = dialog.WordWrap();
    element.RemoveBlanks = dialog.RemoveBlanks();
    element.StretchFont = dialog.StretchFont();
    element.EnableOnClick = dialog.EnableOnClick();
    if (linked)
        linked->LinkToTable = dialog.LinkToTable();
    return true;
}

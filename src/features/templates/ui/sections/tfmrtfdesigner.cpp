/*
 * Extends the field designer with a rich-text editor and runs it against a rich-text element.
 * ShowRtfSetup loads the RTF into the editor's document, where the merge fields are marked, and
 * takes it back as RTF once the dialog is confirmed. The element's content and flags are written
 * before its automatic size is worked out, and the size before it is realigned to the page, since
 * each step uses the result of the one before.
 */
#include "features/templates/ui/sections/tfmrtfdesigner.h"

#include "features/templates/client/sections/sectionvalues.h"
#include "features/templates/client/sections/tsdrtftext.h"
#include "features/templates/ui/sections/sectionrichtext.h"
#include "features/templates/ui/sections/tsectiondesigner.h"
#include "platform/ansicodepage.h"
#include "ui/richtexttoolbar.h"
#include "ui/rtfcodec.h"

#include <QCheckBox>
#include <QFileDialog>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QImageReader>
#include <QLabel>
#include <QScrollBar>
#include <QSpinBox>
#include <QTextEdit>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

using namespace SectionDesigner;

TfmRtfDesigner::TfmRtfDesigner(QWidget *parent) : TfmFieldDesigner(parent)
{
    setObjectName(QStringLiteral("fmRtfDesigner"));
    setWindowTitle(tr("Rtf Designer"));

    mmRtf = new QTextEdit(this);
    mmRtf->setObjectName(QStringLiteral("mmRtf"));
    mmRtf->setAcceptRichText(true);
    mmRtf->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    mmRtf->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    mmRtf->setMinimumSize(440, 220);
    // Keeps the editing area white whatever palette the application uses.
    QPalette paper = mmRtf->palette();
    paper.setColor(QPalette::Base, Qt::white);
    mmRtf->setPalette(paper);
    auto *rtfLabel = new QLabel(tr("Rtf"), this);
    rtfLabel->setBuddy(mmRtf);

    rgAlign->setVisible(false);
    chAutoSize = new QCheckBox(tr("AutoSize"), this);
    chAutoSize->setObjectName(QStringLiteral("chAutoSize"));
    Placement().lbTag->setVisible(false);
    Placement().edTag->setVisible(false);

    // The editor must exist by now, as the formatting buttons are bound to it.
    buildToolBar();
    QVBoxLayout *content = ContentLayout();
    content->addWidget(WPToolBar1);
    auto *textRow = new QHBoxLayout;
    textRow->addWidget(rtfLabel);
    textRow->addStretch(1);
    textRow->addWidget(btnMergeFields);
    content->addLayout(textRow);
    content->addWidget(mmRtf, 1);
    content->addWidget(rgAlign);
    auto *flags = new QHBoxLayout;
    flags->addWidget(chRemBlanks);
    flags->addWidget(chWordWrap);
    flags->addWidget(chAutoSize);
    flags->addStretch(1);
    content->addLayout(flags);
}

void TfmRtfDesigner::buildToolBar()
{
    WPToolBar1 = new QToolBar(this);
    WPToolBar1->setObjectName(QStringLiteral("WPToolBar1"));
    RichTextToolBar::AddFormatting(WPToolBar1, mmRtf);
    btnInsertPic2 = new QToolButton(WPToolBar1);
    btnInsertPic2->setObjectName(QStringLiteral("btnInsertPic2"));
    btnInsertPic2->setText(tr("Picture"));
    btnInsertPic2->setToolTip(tr("Insert Picture"));
    WPToolBar1->addWidget(btnInsertPic2);
    connect(btnInsertPic2, &QToolButton::clicked, this, &TfmRtfDesigner::btnInsertPic2Click);
}

QByteArray TfmRtfDesigner::Rtf() const
{
    return RtfCodec::write(*mmRtf->document());
}

// The brackets are stored first and the fields marked last, because marking works on the text that
// has just been read.
void TfmRtfDesigner::SetRtf(const QByteArray &rtf, const QString &begin, const QString &end)
{
    SetFieldChars(begin, end);
    // Empty bytes are not an RTF document, so they clear the editor instead of going to the
    // reader.
    if (rtf.isEmpty())
        mmRtf->clear();
    else
        RtfCodec::read(rtf, mmRtf->document());
    SectionRichText::MarkFields(*mmRtf->document(), begin, end);
}

bool TfmRtfDesigner::AutoSize() const
{
    return chAutoSize->isChecked();
}

void TfmRtfDesigner::SetAutoSize(bool on)
{
    chAutoSize->setChecked(on);
}

// Read-only stops the user's edits, not the program's, so SetRtf can still fill the editor
// afterwards.
void TfmRtfDesigner::SetReadOnly(bool readOnly)
{
    TfmFieldDesigner::SetReadOnly(readOnly);
    mmRtf->setReadOnly(readOnly);
}

void TfmRtfDesigner::insertField(const QString &caption)
{
    mmRtf->setFocus();
    QTextCursor cursor = mmRtf->textCursor();
    // Drops the first and last character of the caption, so it counts on one-character brackets:
    // from the six characters of «Name», mid(1, 4) leaves Name.
    SectionRichText::InsertField(cursor, caption.mid(1, caption.size() - 2), FieldCharBegin(), FieldCharEnd());
    // textCursor() returned a copy; handing it back moves the visible caret to where the insertion
    // left it.
    mmRtf->setTextCursor(cursor);
}

void TfmRtfDesigner::btnInsertPic2Click()
{
    const QString file = QFileDialog::getOpenFileName(
        this, tr("Insert Picture"), QString(),
        tr("All (*.gif *.jpg *.jpeg *.bmp *.ico *.emf *.wmf)"));
    if (file.isEmpty())
        return;
    // A file that cannot be decoded gives a null image, and the text stays as it was.
    QImageReader reader(file);
    const QImage picture = reader.read();
    if (picture.isNull())
        return;
    mmRtf->textCursor().insertImage(picture);
}

// Sets the typing font at show time, after ShowRtfSetup has loaded the document. With nothing
// selected this affects only text typed next, not what is already there.
void TfmRtfDesigner::showEvent(QShowEvent *event)
{
    rgAlign->setVisible(false);
    QFont writing(QStringLiteral("Arial"));
    writing.setPointSize(10);
    mmRtf->setCurrentFont(writing);
    TfmFieldDesigner::showEvent(event);
}

bool ShowRtfSetup(TSDRtfText &element, TSectionDesigner *designer, bool readOnly, QWidget *parent,
                  const std::function<void(TfmRtfDesigner &)> &prepare)
{
    TfmRtfDesigner dialog(parent);
    dialog.SetReadOnly(readOnly);
    dialog.SetAutoSize(element.AutoSize);
    // Stands in when there is no designer, so that the brackets for marking and the later size
    // calculation still have a section to read.
    SectionModel loose;
    const SectionModel &section = designer ? designer->Section() : loose;
    const QStringList fields = designer ? section.FieldNames : QStringList();
    const QString begin = designer ? section.FieldCharBegin : QString();
    const QString end = designer ? section.FieldCharEnd : QString();
    dialog.SetRtf(element.Rtf, section.FieldCharBegin, section.FieldCharEnd);
    dialog.SetWordWrap(element.WordWrap);
    dialog.SetRemoveBlanks(element.RemoveBlanks);
    QByteArray rtf;
    // The editor is turned into RTF inside the callback and only on OK, so `rtf` is complete
    // before the element's content is touched.
    const bool confirmed = RunPlacementSetup(element, designer, dialog, [&] {
        if (prepare)
            prepare(dialog);
        const bool ok = dialog.Execute(fields, begin, end);
        if (ok)
            rtf = dialog.Rtf();
        return ok;
    });
    if (!confirmed)
        return false;
    element.Rtf = rtf;
    // Holds the RTF source itself as a string, decoded from its bytes as Windows-1252, not the
    // plain text of the document.
    element.OriginalText = fromWindows1252(rtf);
    element.WordWrap = dialog.WordWrap();
    element.RemoveBlanks = dialog.RemoveBlanks();
    element.AutoSize = dialog.AutoSize();
    // Measures the element, so its new RTF and flags must already be stored. The result replaces
    // the width and height from the placement fields.
    if (element.AutoSize) {
        const QSize content = SectionRichText::ContentSize(element, section);
        element.Width = content.width();
        element.Height = content.height();
    }
    const int scrollX = designer ? designer->horizontalScrollBar()->value() : 0;
    // Comes last so that it works with the final size; without a designer the page counts as 7.25
    // inches wide and unscrolled.
    SectionDesigner::RealignToPage(element, designer ? designer->PageWidthInch() : 7.25, scrollX);
    return true;
}

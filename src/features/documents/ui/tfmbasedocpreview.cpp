/*
 * Shows a document's pages in a print preview and saves the document as RTF or plain text. It
 * holds no document itself: Attach stores three callbacks, and the preview calls paint whenever it
 * needs pages, while the save methods call rtf or plainText at the moment of saving. Until Attach
 * has run, the preview paints nothing and both saves end after their file dialog. The buttons work
 * on the preview widget, and the page label follows its previewChanged signal and its scrolling.
 * One event filter watches the window, the preview and its inner view for the key chord that
 * starts the text save.
 */
#include "features/documents/ui/tfmbasedocpreview.h"

#include "features/documents/ui/documentfiledialogs.h"

#include <QFile>
#include <QGraphicsView>
#include <QKeyEvent>
#include <QLabel>
#include <QPrintPreviewWidget>
#include <QRegularExpression>
#include <QScrollBar>
#include <QStatusBar>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <cmath>

TfmBaseDocPreview::TfmBaseDocPreview(QPrinter *printer, QWidget *parent)
    : TfmKSBase(parent, true)
{
    setObjectName(QStringLiteral("fmBaseDocPreview"));
    setWindowTitle(tr("Document Preview"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // The toolbar must exist before the first button() call, because button() makes each button
    // its child and adds it there.
    ToolBar1 = new QToolBar(this);
    ToolBar1->setObjectName(QStringLiteral("ToolBar1"));
    SBZoomIn = button("SBZoomIn", tr("Zoom In"), tr("Zoom In"));
    SBZoomOut = button("SBZoomOut", tr("Zoom Out"), tr("Zoom Out"));
    SBZoomPage = button("SBZoomPage", tr("Fit Page"), tr("Zoom to fit"));
    SBNormal = button("SBNormal", tr("100%"), tr("Zoom To Size"));
    SBZoomPageWidth = button("SBZoomPageWidth", tr("Page Width"), tr("Zoom To Page Width"));
    SBFirstPage = button("SBFirstPage", tr("First"), tr("First Page"));
    SBPrevPage = button("SBPrevPage", tr("Previous"), tr("Previous Page"));
    SBNextPage = button("SBNextPage", tr("Next"), tr("Next Page"));
    SBLastPage = button("SBLastPage", tr("Last"), tr("Last Page"));
    SBPrint = button("SBPrint", tr("Print"), tr("Print"));
    SBSave = button("SBSave", tr("Save"), tr("Save"));
    SBDone = button("SBDone", tr("Exit"), tr("Exit"));
    layout->addWidget(ToolBar1);

    WPPreview1 = new QPrintPreviewWidget(printer, this);
    WPPreview1->setObjectName(QStringLiteral("WPPreview1"));
    WPPreview1->setViewMode(QPrintPreviewWidget::SinglePageView);
    layout->addWidget(WPPreview1, 1);

    Panel1 = new QStatusBar(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    PageLabel = new QLabel(tr("Page 1 of 1"), Panel1);
    PageLabel->setObjectName(QStringLiteral("PageLabel"));
    Panel1->addWidget(PageLabel);
    layout->addWidget(Panel1);

    SaveDialog1 = DocumentFileDialogs::Make(this, "SaveDialog1", QFileDialog::AcceptSave, QStringLiteral("rtf"),
                                            {QStringLiteral("*.rtf")});
    dlgSaveTxt = DocumentFileDialogs::Make(this, "dlgSaveTxt", QFileDialog::AcceptSave, QStringLiteral("txt"),
                                           {tr("Text file (*.txt)"), tr("All (*)")});

    // Steps start from the rounded current zoom, so after a fit that came to 83 percent, Zoom In
    // goes to 93 and Zoom Out to 73.
    connect(SBZoomIn, &QToolButton::clicked, this, [this] { SetZoom(Zoom() + 10); });
    connect(SBZoomOut, &QToolButton::clicked, this, [this] { SetZoom(Zoom() - 10); });
    connect(SBNormal, &QToolButton::clicked, this, [this] { SetZoom(100); });
    connect(SBZoomPage, &QToolButton::clicked, this, [this] {
        WPPreview1->setViewMode(QPrintPreviewWidget::SinglePageView);
        WPPreview1->fitInView();
    });
    connect(SBZoomPageWidth, &QToolButton::clicked, this, [this] {
        WPPreview1->setViewMode(QPrintPreviewWidget::SinglePageView);
        WPPreview1->fitToWidth();
    });
    connect(SBSave, &QToolButton::clicked, this, &TfmBaseDocPreview::SBSaveClick);
    connect(SBDone, &QToolButton::clicked, this, &QWidget::close);
    connect(WPPreview1, &QPrintPreviewWidget::paintRequested, this, [this](QPrinter *target) {
        if (m_document.paint)
            m_document.paint(*target);
    });
    connect(WPPreview1, &QPrintPreviewWidget::previewChanged, this, &TfmBaseDocPreview::UpdatePageLabel);
    // The preview widget keeps its scrolling view as an internal child, so it is looked up by
    // type. Scrolling can change the current page without a new preview, hence the label's link to
    // the scroll bar. Keys may arrive at the view or its viewport instead of the outer widget, so
    // both are watched.
    if (auto *view = WPPreview1->findChild<QGraphicsView *>()) {
        connect(view->verticalScrollBar(), &QScrollBar::valueChanged, this, &TfmBaseDocPreview::UpdatePageLabel);
        watchKeys(view);
        watchKeys(view->viewport());
    }
    watchKeys(WPPreview1);
    watchKeys(this);
    resize(1000, 700);
}

QToolButton *TfmBaseDocPreview::button(const char *name, const QString &text, const QString &hint)
{
    auto *result = new QToolButton(ToolBar1);
    result->setObjectName(QLatin1String(name));
    result->setText(text);
    result->setToolTip(hint);
    // A widget in a QToolBar is shown and hidden through its action, not directly. The action is
    // named after the button plus "Action", and SetNavigationVisible finds it by that name, so
    // both places must keep the same suffix.
    QAction *action = ToolBar1->addWidget(result);
    action->setObjectName(QLatin1String(name) + QStringLiteral("Action"));
    // Paging is done in the preview itself: the page buttons stay hidden.
    if (QByteArrayView(name).endsWith("Page") && !QByteArrayView(name).startsWith("SBZoom"))
        action->setVisible(false);
    return result;
}

void TfmBaseDocPreview::SetNavigationVisible(bool visible)
{
    for (QToolButton *navigation : {SBFirstPage, SBPrevPage, SBNextPage, SBLastPage})
        if (QAction *action = ToolBar1->findChild<QAction *>(navigation->objectName() + QStringLiteral("Action")))
            action->setVisible(visible);
}

void TfmBaseDocPreview::Attach(Document document)
{
    // The callbacks must be stored before updatePreview, which asks for the pages through
    // m_document.paint.
    m_document = std::move(document);
    WPPreview1->updatePreview();
    UpdatePageLabel();
}

int TfmBaseDocPreview::Zoom() const
{
    // Rounding matters because the factor is a double: 0.29 * 100 comes to just under 29 and would
    // be cut to 28.
    return int(std::lround(WPPreview1->zoomFactor() * 100));
}

void TfmBaseDocPreview::SetZoom(int percent)
{
    // Custom mode ends an earlier fit to page or width, which would otherwise set its own factor
    // again on a resize. The lower limit is 10 percent, so Zoom Out at 10 stays at 10; there is no
    // upper limit here.
    WPPreview1->setZoomMode(QPrintPreviewWidget::CustomZoom);
    WPPreview1->setZoomFactor(qMax(10, percent) / 100.0);
}

void TfmBaseDocPreview::UpdatePageLabel()
{
    // Both numbers are raised to at least 1, so a preview without pages reads "Page 1 of 1".
    PageLabel->setText(tr("Page") + u' ' + QString::number(qMax(1, WPPreview1->currentPage())) + tr(" of ")
                       + QString::number(qMax(1, WPPreview1->pageCount())));
}

void TfmBaseDocPreview::Repaint()
{
    WPPreview1->updatePreview();
    WPPreview1->setCurrentPage(1);
    UpdatePageLabel();
}

void TfmBaseDocPreview::showEvent(QShowEvent *event)
{
    TfmKSBase::showEvent(event);
    Repaint();
    WPPreview1->setFocus();
}

void TfmBaseDocPreview::SBSaveClick()
{
    const QString fileName = DocumentFileDialogs::Choose(*SaveDialog1, tr("Save As"), QStringLiteral("*.rtf"));
    if (fileName.isEmpty() || !m_document.rtf)
        return;
    QFile file(fileName);
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        file.write(m_document.rtf());
}

void TfmBaseDocPreview::SavePlainText()
{
    const QString fileName = DocumentFileDialogs::Choose(*dlgSaveTxt, tr("Save As"), QString());
    if (fileName.isEmpty() || !m_document.plainText)
        return;
    // The lines are already split, so the pattern only meets the end of one line: "Total \t"
    // becomes "Total", while leading and inner blanks stay.
    static const QRegularExpression trailingBlanks(QStringLiteral("[ \\t]+$"));
    QStringList lines = m_document.plainText().split(u'\n');
    for (QString &line : lines)
        line.remove(trailingBlanks);
    QFile file(fileName);
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text))
        file.write(lines.join(u'\n').toUtf8());
}

void TfmBaseDocPreview::watchKeys(QObject *object)
{
    object->installEventFilter(this);
}

bool TfmBaseDocPreview::keyPressed(int key, Qt::KeyboardModifiers modifiers)
{
    // Qt reports Ctrl and Shift as modifiers but not the Right Arrow, so its state is remembered
    // here. The press itself is not consumed and still moves the preview.
    if (key == Qt::Key_Right)
        m_rightHeld = true;
    const Qt::KeyboardModifiers chord = Qt::ControlModifier | Qt::ShiftModifier;
    if (key != Qt::Key_T || !m_rightHeld || (modifiers & chord) != chord)
        return false;
    SavePlainText();
    return true;
}

bool TfmBaseDocPreview::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        if (keyPressed(key->key(), key->modifiers()))
            return true;
    } else if (event->type() == QEvent::KeyRelease) {
        auto *key = static_cast<QKeyEvent *>(event);
        // A held key can send auto-repeat releases; counting them would drop the flag while the
        // key is still down.
        if (key->key() == Qt::Key_Right && !key->isAutoRepeat())
            m_rightHeld = false;
    }
    return TfmKSBase::eventFilter(watched, event);
}

#pragma once

#include "ui/tfmksbase.h"

#include <functional>

class QFileDialog;
class QLabel;
class QPrintPreviewWidget;
class QPrinter;
class QStatusBar;
class QToolBar;
class QToolButton;

/**
 * "Document Preview": the pages of the document editor's document with the headers and footers
 * it draws on them, zoomed and paged in the preview itself, printed through the editor's print,
 * saved as RTF; Ctrl, Shift and the Right Arrow held while T is pressed save its plain text.
 */
class TfmBaseDocPreview : public TfmKSBase
{
    Q_OBJECT

public:
    /// What the preview shows and saves, given by the document editor.
    struct Document
    {
        /// Paints the pages onto the preview's printer.
        std::function<void(QPrinter &printer)> paint;
        /// The document as RTF, for Save.
        std::function<QByteArray()> rtf;
        /// The document's plain text, for the text save.
        std::function<QString()> plainText;
    };

    /// Previews on `printer` (the editor's, with its paper); not owned.
    explicit TfmBaseDocPreview(QPrinter *printer, QWidget *parent = nullptr);

    QToolBar *ToolBar1 = nullptr;
    QToolButton *SBZoomIn = nullptr;
    QToolButton *SBZoomOut = nullptr;
    QToolButton *SBZoomPage = nullptr;
    QToolButton *SBNormal = nullptr;
    QToolButton *SBZoomPageWidth = nullptr;
    QToolButton *SBFirstPage = nullptr;
    QToolButton *SBPrevPage = nullptr;
    QToolButton *SBNextPage = nullptr;
    QToolButton *SBLastPage = nullptr;
    QToolButton *SBPrint = nullptr;
    QToolButton *SBSave = nullptr;
    QToolButton *SBDone = nullptr;
    QPrintPreviewWidget *WPPreview1 = nullptr;
    QStatusBar *Panel1 = nullptr;
    QLabel *PageLabel = nullptr;
    QFileDialog *SaveDialog1 = nullptr;
    QFileDialog *dlgSaveTxt = nullptr;

    void Attach(Document document);
    /// The zoom in percent.
    int Zoom() const;
    void SetZoom(int percent);
    void UpdatePageLabel();
    /// Paints the pages again and goes to the first one.
    void Repaint();
    void SBSaveClick();
    /// Asks for a text file and writes the plain text, each line without its trailing blanks.
    void SavePlainText();

protected:
    /// Shows or hides First, Previous, Next and Last (hidden at first).
    void SetNavigationVisible(bool visible);
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QToolButton *button(const char *name, const QString &text, const QString &hint);
    void watchKeys(QObject *object);
    /// A key press of the window or the preview; true when it was the text save's chord.
    bool keyPressed(int key, Qt::KeyboardModifiers modifiers);

    Document m_document;
    bool m_rightHeld = false;
};

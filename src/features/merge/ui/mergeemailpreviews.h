#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

class MergeEmailBodyMerge;
class TfmMergeEmail;
class TfmMergeToEmailPrev;
struct PreparedEmailBodies;

/**
 * The Preview buttons of the merge-to-e-mail window: the message merged for
 * the recipient on screen, as HTML in the preview window or as plain text
 * in the desktop's text program. The files lie in the user's private
 * temporary folder.
 */
class MergeEmailPreviews : public QObject
{
    Q_OBJECT

public:
    /// Connects the Preview buttons of the form's pages.
    explicit MergeEmailPreviews(TfmMergeEmail &form);
    ~MergeEmailPreviews() override;

    /// The Message and Raw HTML tabs' Preview: the merged HTML in the preview window.
    void PreviewHtmlClicked();
    /// The template tab's Preview: HTML when the rich template shows, else the merged plain text.
    void PreviewTemplateClicked();
    void PreviewMergedHTML();
    void PreviewPlainText();

    /// The preview window, once one was shown.
    TfmMergeToEmailPrev *PreviewWindow() const { return m_window; }
    /// The last preview file written.
    const QString &LastPreviewFile() const { return m_lastFile; }

private:
    /// The bodies merged for the recipient on screen by `merged`, written as preview `fileName`; a failure is shown.
    bool writeMergedPreview(const QString &fileName,
                            QString (MergeEmailBodyMerge::*merged)(const PreparedEmailBodies &));

    TfmMergeEmail &m_form;
    QPointer<TfmMergeToEmailPrev> m_window;
    QString m_lastFile;
};

/*
 * Merges the message for the recipient on screen, writes it to a preview file and opens that file.
 * Both kinds of preview share one writing step, which is given the file name and the merge method
 * to use. HTML goes to a preview window that is kept and used again, plain text to the program the
 * desktop names for the file.
 */
#include "features/merge/ui/mergeemailpreviews.h"

#include "features/merge/client/mergeemailbodies.h"
#include "features/merge/client/mergeemailbodymerge.h"
#include "features/merge/ui/mergeemailbodybuilder.h"
#include "features/merge/ui/mergeemailbodypages.h"
#include "features/merge/ui/tfmmergeemail.h"
#include "features/merge/ui/tfmmergetoemailprev.h"
#include "platform/desktopopen.h"
#include "ui/messagepresenter.h"
#include "ui/waitcursorscope.h"

#include <QFileInfo>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QTextEdit>

MergeEmailPreviews::MergeEmailPreviews(TfmMergeEmail &form) : m_form(form)
{
    MergeEmailBodyPages &pages = form.Bodies();
    connect(pages.Button1, &QPushButton::clicked, this, &MergeEmailPreviews::PreviewHtmlClicked);
    connect(pages.btnPreviewHTML, &QPushButton::clicked, this, &MergeEmailPreviews::PreviewHtmlClicked);
    connect(pages.btnPreview, &QPushButton::clicked, this, &MergeEmailPreviews::PreviewTemplateClicked);
}

MergeEmailPreviews::~MergeEmailPreviews()
{
    // The guarded pointer is null if the window was never made or is already destroyed, and
    // deleting null does nothing.
    delete m_window;
}

void MergeEmailPreviews::PreviewHtmlClicked()
{
    if (m_form.ConfirmBCCMergeFields())
        PreviewMergedHTML();
}

void MergeEmailPreviews::PreviewTemplateClicked()
{
    MergeEmailBodyPages &pages = m_form.Bodies();
    // isHidden tells whether the editor itself was hidden, whatever the state of its parents, so
    // it shows which template editor is in use.
    if (!pages.wpDoc->isHidden())
        PreviewHtmlClicked();
    else if (!pages.mmText->isHidden() && m_form.ConfirmBCCMergeFields())
        PreviewPlainText();
}

bool MergeEmailPreviews::writeMergedPreview(const QString &fileName,
                                            QString (MergeEmailBodyMerge::*merged)(const PreparedEmailBodies &))
{
    try {
        const PreparedEmailBodies bodies = m_form.PrepareBodies(true);
        // The record must be prepared before the merge method below runs on the same form's body
        // merge.
        m_form.PrepareMergeRecord(bodies.html.join(u'\n'), bodies.plain.join(u'\n'));
        const QString text = (m_form.BodyMerge().*merged)(bodies);
        // Set only after the write succeeds, so a failed preview leaves the former file name in
        // place.
        m_lastFile = m_form.BodyBuilder().WritePreview(fileName, text);
        return true;
    } catch (const std::exception &error) {
        MessagePresenter::instance().showError(&m_form, QString::fromUtf8(error.what()));
        return false;
    }
}

void MergeEmailPreviews::PreviewMergedHTML()
{
    WaitCursorScope waiting;
    if (!writeMergedPreview(QStringLiteral("PREV.HTML"), &MergeEmailBodyMerge::MergedHTMLBody))
        return;
    if (!m_window)
        m_window = new TfmMergeToEmailPrev(&m_form);
    m_window->Preview(m_lastFile);
}

void MergeEmailPreviews::PreviewPlainText()
{
    WaitCursorScope waiting;
    if (!writeMergedPreview(QStringLiteral("PREV.TXT"), &MergeEmailBodyMerge::MergedPlainBody))
        return;
    // The first entry of the command is the program and the rest are its arguments. With an empty
    // command nothing opens, though the file has been written.
    const DesktopHandler handler = FindDesktopHandler(m_lastFile);
    if (!handler.command.isEmpty())
        QProcess::startDetached(handler.command.first(), handler.command.mid(1), QFileInfo(m_lastFile).absolutePath());
}

/*
 * Puts document commands on a tool bar and carries them out on one editor. Add() creates the
 * object as a child of the bar and connects the actions to its slots, so neither needs deleting by
 * hand. The slots ask for a file name or a search text and pass the work to LoadFile, SaveFile or
 * RichTextCommands. Two things live on between commands: the printer, shared by printing and its
 * set-up, and the last search text, shared by Find and Replace.
 */
#include "ui/richtextdocumentcommands.h"

#include "ui/messagepresenter.h"
#include "ui/richtextcommands.h"
#include "ui/rtfcodec.h"

#include <QAction>
#include <QCoreApplication>
#include <QFile>
#include <QFileDialog>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrinter>
#include <QSaveFile>
#include <QTextDocument>
#include <QTextEdit>
#include <QToolBar>

namespace {

QString commandTr(const char *text)
{
    return QCoreApplication::translate("RichTextDocumentCommands", text);
}

QString fileFilter()
{
    return commandTr("HTML files (*.htm *.html);;Rich text files (*.rtf);;Text files (*.txt);;All files (*)");
}

} // namespace

// The bar becomes the QObject parent and owns the object. The editor is only pointed to, so it
// must still exist whenever a command runs.
RichTextDocumentCommands::RichTextDocumentCommands(QToolBar *bar, QTextEdit *editor)
    : QObject(bar), m_editor(editor), m_printer(std::make_unique<QPrinter>())
{
}

RichTextDocumentCommands::~RichTextDocumentCommands() = default;

RichTextDocumentCommands *RichTextDocumentCommands::Add(QToolBar *bar, QTextEdit *editor)
{
    auto *commands = new RichTextDocumentCommands(bar, editor);
    // Connects an action to a slot of the commands object and gives it a fixed object name, by
    // which it can be found whatever language the caption is in.
    const auto add = [bar](const char *name, const QString &caption, auto slot, RichTextDocumentCommands *target) {
        QAction *action = bar->addAction(caption, target, slot);
        action->setObjectName(QLatin1String(name));
        return action;
    };
    add("New1", commandTr("New"), &RichTextDocumentCommands::NewDocument, commands);
    add("Open1", commandTr("Open"), &RichTextDocumentCommands::OpenDocument, commands);
    add("Save1", commandTr("Save"), &RichTextDocumentCommands::SaveDocument, commands);
    bar->addSeparator();
    add("Print1", commandTr("Print"), &RichTextDocumentCommands::PrintDocument, commands);
    add("PrintSetup1", commandTr("Print Setup"), &RichTextDocumentCommands::PrintSetup, commands);
    bar->addSeparator();
    // QTextEdit has a slot for this already, so the action goes straight to the editor.
    QAction *selectAll = bar->addAction(commandTr("Select All"), editor, &QTextEdit::selectAll);
    selectAll->setObjectName(QStringLiteral("SelectAll1"));
    add("Find1", commandTr("Find"), &RichTextDocumentCommands::Find, commands);
    add("Replace1", commandTr("Replace"), &RichTextDocumentCommands::Replace, commands);
    return commands;
}

bool RichTextDocumentCommands::LoadFile(const QString &fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray bytes = file.readAll();
    // The contents decide, not the extension: RTF is tested first by its opening bytes, and the
    // rest is taken as UTF-8 and split into HTML or plain text by Qt's guess.
    if (RtfCodec::looksLikeRtf(bytes)) {
        RtfCodec::read(bytes, m_editor->document());
    } else {
        const QString text = QString::fromUtf8(bytes);
        if (Qt::mightBeRichText(text))
            m_editor->setHtml(text);
        else
            m_editor->setPlainText(text);
    }
    return true;
}

bool RichTextDocumentCommands::SaveFile(const QString &fileName) const
{
    QByteArray bytes;
    // Here the extension decides, in either case: "A.RTF" is written as RTF. A name without a
    // known extension gets HTML.
    if (fileName.endsWith(QLatin1String(".rtf"), Qt::CaseInsensitive))
        bytes = RtfCodec::write(*m_editor->document());
    else if (fileName.endsWith(QLatin1String(".txt"), Qt::CaseInsensitive))
        bytes = m_editor->toPlainText().toUtf8();
    else
        bytes = m_editor->toHtml().toUtf8();
    // QSaveFile writes to a temporary file and replaces the target at commit(), so a failed or
    // short write leaves the existing file as it was.
    QSaveFile file(fileName);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit();
}

void RichTextDocumentCommands::NewDocument()
{
    m_editor->clear();
}

void RichTextDocumentCommands::OpenDocument()
{
    const QString fileName = QFileDialog::getOpenFileName(m_editor, commandTr("Open"), QString(), fileFilter());
    // An empty name means the dialog was cancelled, which is no error and shows no message.
    if (!fileName.isEmpty() && !LoadFile(fileName))
        MessagePresenter::instance().showError(m_editor, commandTr("Cannot read %1.").arg(fileName));
}

void RichTextDocumentCommands::SaveDocument()
{
    const QString fileName = QFileDialog::getSaveFileName(m_editor, commandTr("Save"), QString(), fileFilter());
    if (!fileName.isEmpty() && !SaveFile(fileName))
        MessagePresenter::instance().showError(m_editor, commandTr("Cannot write %1.").arg(fileName));
}

void RichTextDocumentCommands::PrintDocument()
{
    // The dialog stores its choices in m_printer, so they are offered again at the next print and
    // in Print Setup.
    QPrintDialog dialog(m_printer.get(), m_editor);
    if (dialog.exec() == QDialog::Accepted)
        m_editor->print(m_printer.get());
}

void RichTextDocumentCommands::PrintSetup()
{
    QPageSetupDialog dialog(m_printer.get(), m_editor);
    dialog.exec();
}

void RichTextDocumentCommands::Find()
{
    // FindNext runs only after a confirmed text; a cancelled question would otherwise repeat the
    // former search.
    if (RichTextCommands::AskFind(m_editor, m_lastFind))
        RichTextCommands::FindNext(m_editor, m_lastFind, m_editor);
}

void RichTextDocumentCommands::Replace()
{
    RichTextCommands::ReplaceAll(m_editor, m_lastFind, m_editor);
}

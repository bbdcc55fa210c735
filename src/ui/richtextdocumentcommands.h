#pragma once

#include <QObject>
#include <QString>

#include <memory>

class QPrinter;
class QTextEdit;
class QToolBar;

/**
 * The document commands of a rich-text editor's tool bar: New, Open and Save
 * of the editor's text as an HTML, RTF or plain text file, Print and Print
 * Setup, Select All, Find and Replace. The commands live as long as the bar
 * they were added to and act on the editor they were given.
 */
class RichTextDocumentCommands : public QObject
{
    Q_OBJECT

public:
    /// Adds the commands to `bar` (New1, Open1, Save1, Print1, PrintSetup1, SelectAll1, Find1, Replace1).
    static RichTextDocumentCommands *Add(QToolBar *bar, QTextEdit *editor);
    ~RichTextDocumentCommands() override;

    /// Reads an HTML, RTF or text file into the editor, recognised by its contents; false when it cannot be read.
    bool LoadFile(const QString &fileName);
    /// Writes the editor's text as RTF to a ".rtf" file, as plain text to a ".txt" file, else as HTML.
    bool SaveFile(const QString &fileName) const;

    void NewDocument();
    void OpenDocument();
    void SaveDocument();
    void PrintDocument();
    void PrintSetup();
    void Find();
    void Replace();

private:
    RichTextDocumentCommands(QToolBar *bar, QTextEdit *editor);

    QTextEdit *m_editor;
    std::unique_ptr<QPrinter> m_printer;
    QString m_lastFind;
};

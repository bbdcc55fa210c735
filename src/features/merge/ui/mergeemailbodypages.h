#pragma once

#include "features/merge/client/mergeemailattachments.h"
#include "features/merge/client/mergeemailbodykinds.h"

#include <QStringList>
#include <QWidget>

#include <functional>
#include <optional>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class QTextEdit;
class QToolBar;
class RawHtmlHighlighter;
class TdmSpellChecker;

/// The page of the web manager's browser: its address and its HTML.
struct MergeEmailWebPage
{
    QString url;
    QString html;
};

/**
 * The pages of the merge-to-e-mail window that carry the message: the four
 * body kinds' editors, the signature, the attachments and the transport's
 * settings. Which pages show follows the kind chosen (ApplyMode).
 */
class MergeEmailBodyPages : public QWidget
{
    Q_OBJECT

public:
    struct Sources
    {
        /// The template dialog in load mode: the chosen template's stored body; nullopt when left without OK.
        std::function<std::optional<QByteArray>(QWidget *parent)> loadDocTemplate;
        /// The page the web manager shows; nullopt without one.
        std::function<std::optional<MergeEmailWebPage>()> managerWebPage;
        /// The client survey's category choice: the categories joined by "," and whether every code prints.
        std::function<std::optional<std::pair<QString, bool>>(QWidget *parent)> chooseSurveyCategories;
        QStringList mergeNames;
        QStringList signatureMergeNames;
        bool spellChecking = true;
    };

    MergeEmailBodyPages(const Sources &sources, bool htmlTransport, QWidget *parent = nullptr);

    bool HtmlTransport() const { return m_html; }
    /// Sets the kind and arranges the tabs for it.
    void ApplyMode(const QString &kind);
    QString Mode() const { return m_mode; }

    /// The text of the Raw HTML editor as the Copy from Manager command makes it.
    static QString CopiedManagerHtml(const MergeEmailWebPage &page);
    void CopyFromManager();
    /// Asks for a file and saves the Raw HTML editor's text there.
    void SaveRawHTMLToFile();
    void LoadDocTemplate();
    /// Inserts "«name»" into the editor the pick list `list` serves.
    void InsertField(QListWidget *list, const QString &name);

    void AddAttachToList(const QString &fileName);
    void DeleteAttachFromList(const QString &fileName);
    const MergeEmailAttachments &Attachments() const { return m_attachments; }
    void DisableAttachReport();
    const QString &ClientSurveyCatList() const { return m_surveyCategories; }
    bool ClientSurveyPrintAllCodes() const { return m_surveyPrintAllCodes; }

    /// The greeting controls of both greeting tabs hidden and emptied.
    void HideGreeting();
    /// "Insert Fields" of the template and Raw HTML tabs enabled or not.
    void SetInsertFieldsEnabled(bool enabled);

    void SetPlainText(const QStringList &lines);
    void SetRtfText(const QStringList &lines, const QByteArray *rtf = nullptr);
    void SetRtfPlainTextFont(const QString &name, double size);

    /// The editors whose fonts each user keeps, by key.
    QList<std::pair<QString, QWidget *>> FontKeyedEditors() const;
    void SetSettingsFrame(QWidget *frame, const QString &caption);

    QTabWidget *PageControl1 = nullptr;
    QWidget *tabPlainMessage = nullptr;
    QLineEdit *edGreetingPlain = nullptr;
    QComboBox *cbMergeFieldPlain = nullptr;
    QLineEdit *edAfterMergeFieldPlain = nullptr;
    QPlainTextEdit *mmBodyPlain = nullptr;
    QWidget *tabMessage = nullptr;
    QTextEdit *edGreeting = nullptr;
    QComboBox *cbMergeField = nullptr;
    QTextEdit *edAfterMergeField = nullptr;
    QTextEdit *mmBody = nullptr;
    QPushButton *Button1 = nullptr;
    QToolBar *tbWPMemo = nullptr;
    /// The greeting line's toolbar: it formats whichever of the two greeting editors was entered last.
    QToolBar *tbWPEdit = nullptr;
    QWidget *tabDocTemplate = nullptr;
    QTextEdit *wpDoc = nullptr;
    QToolBar *tbDoc = nullptr;
    QPlainTextEdit *mmText = nullptr;
    QPushButton *btnInsertFieldMsg = nullptr;
    QListWidget *bMsg = nullptr;
    QPushButton *btnLoad = nullptr;
    QPushButton *btnPreview = nullptr;
    QWidget *tabHTML = nullptr;
    QPlainTextEdit *mmHTML = nullptr;
    QToolBar *tbRawHtml = nullptr;
    QPushButton *btnInsertFieldsHTML = nullptr;
    QListWidget *bHtml = nullptr;
    QPushButton *btnCopyMan = nullptr;
    QPushButton *btnPreviewHTML = nullptr;
    QWidget *tabSignature = nullptr;
    QComboBox *cbSignature = nullptr;
    QTextEdit *wpSig = nullptr;
    QPlainTextEdit *mmSignature = nullptr;
    QPushButton *btnInsertFieldSig = nullptr;
    QListWidget *bMergeFieldsSig = nullptr;
    QWidget *tabAttachments = nullptr;
    QLineEdit *edAttachment = nullptr;
    QPushButton *btnAttach = nullptr;
    QListWidget *lvAttachments = nullptr;
    QWidget *gbReportAttachments = nullptr;
    QCheckBox *chClientSurvey = nullptr;
    QWidget *tabSettings = nullptr;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *buildPlainPage();
    QWidget *buildMessagePage();
    QWidget *buildTemplatePage();
    QWidget *buildHtmlPage();
    QWidget *buildSignaturePage();
    QWidget *buildAttachmentsPage();
    QToolBar *richTextToolBar(QTextEdit *editor, const QString &name);
    /// A toolbar formatting the editor `target` answers when a button is pressed; with a picture button or not.
    QToolBar *formatToolBar(std::function<QTextEdit *()> target, const QString &name, bool withPicture);
    /// The toolbar of the greeting line or of the body as the editor entered belongs to one or the other.
    void editorEntered(QTextEdit *editor);
    QListWidget *pickList(const QStringList &names, const QString &name);
    void togglePickList(QListWidget *list);
    void attachFiles();
    void clientSurveyClicked(bool checked);
    void fillGreetingFieldList(QComboBox *box);
    QWidget *pageOf(MergeEmailBodyKinds::Tab tab) const;

    Sources m_sources;
    bool m_html;
    QString m_mode;
    MergeEmailAttachments m_attachments;
    QString m_surveyCategories;
    bool m_surveyPrintAllCodes = false;
    RawHtmlHighlighter *m_htmlColours = nullptr;
    QList<TdmSpellChecker *> m_spellCheckers;
    QTextEdit *m_greetingEditor = nullptr;
};

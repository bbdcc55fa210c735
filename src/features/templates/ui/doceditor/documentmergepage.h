#pragma once

#include "features/templates/ui/doceditor/doctempeditorsources.h"
#include "features/templates/ui/doceditor/documenteditsfiles.h"
#include "features/templates/ui/doceditor/documentmergeinputs.h"
#include "features/templates/ui/doceditor/documentmergerecords.h"
#include "features/templates/ui/doceditor/headerfooterpainter.h"

#include <QObject>

#include <memory>

class DocumentRtfMerge;
class QLabel;
class QTextDocument;
class QToolBar;
class QToolButton;
class QWidget;
class TfmDocTempEdt;

/**
 * The Document page of the template window: the template merged with one record after another,
 * First, Previous, Next and Last with the counter "n of N", the edits of each letter kept in a
 * file of its own until "Update Document" or the window's end, and the letter of any record as
 * it prints (edited, or merged afresh).
 */
class DocumentMergePage : public QObject
{
    Q_OBJECT

public:
    explicit DocumentMergePage(TfmDocTempEdt &window);
    ~DocumentMergePage() override;

    /// The page's tool bar: navigation, counter, Save Edits and the output commands.
    QToolBar *BuildBar(QWidget *page);

    DocumentMergeInputs Inputs;
    int TotalDoc() const { return m_totalDoc; }
    int DocumentIndex() const { return m_documentIndex; }
    bool IsEdited() const { return m_isEdited; }

    /// Runs the merge query and shows the first letter; "No Profiles or Passengers to merge." without records.
    void PrepareMerge();
    void ShowCurrentDocument();
    void FirstDocument();
    void PreviousDocument();
    void NextDocument();
    void LastDocument();
    /// Keeps the letter shown, as edited, in its edits file.
    void SaveDocumentEdits();
    /// "Update Document": after Yes, the edits are dropped and the merge runs again from the template.
    void UpdateDocument();

    /// Moves the records to letter `index` (from 0) and reads its primary agent.
    void MoveToRecord(int index);
    /// Letter `index` as it prints: its edits, else the template merged for it; the records move there.
    void LoadDocument(int index, QTextDocument &into);
    /// The letter of `index` as RTF, in the same way.
    QByteArray DocumentRtf(int index);
    /// `pattern`'s lines merged for the current record, as a mailer's remarks.
    QString MergePlainText(const QString &pattern) const;

    DocumentMergeRecords &Records() { return m_records; }
    HeaderFooterFields &Fields() { return m_fields; }

    QToolButton *sbFirst = nullptr;
    QToolButton *sbPrevious = nullptr;
    QToolButton *sbNext = nullptr;
    QToolButton *sbLast = nullptr;
    QToolButton *sbSaveEdt = nullptr;
    QToolButton *sbPrint = nullptr;
    QToolButton *sbPrintPreview = nullptr;
    QToolButton *sbViewInWord = nullptr;
    QToolButton *sbCreateMailer = nullptr;
    QLabel *pPage = nullptr;

signals:
    /// The letter shown changed (another record, or the merge ran again).
    void DocumentShown();

private:
    QString fieldValue(const QString &fieldKey) const;
    void readRecordPeople();
    void mergeInto(QTextDocument &into) const;
    void moveAndShow(int index);
    void updateCounter();
    void refreshCommands();
    bool confirmMany(int total);

    TfmDocTempEdt &m_w;
    DocumentMergeRecords m_records;
    DocumentEditsFiles m_edits;
    std::unique_ptr<DocumentRtfMerge> m_rtfMerge;
    HeaderFooterFields m_fields;
    TUserLoginInfo m_userInfo;
    TPrimAgentInfo m_primAgent;
    int m_totalDoc = 0;
    int m_documentIndex = 0;
    bool m_isEdited = false;
    bool m_showing = false;
};

#pragma once

#include "ui/tfmbaserepdialog.h"

#include <QBuffer>

#include <memory>

class QCheckBox;
class QComboBox;
class QTextEdit;
class TDMAppServerClient;
class TdmDocTemplatesClient;

/**
 * "Document Template": picks one of the agency's document templates before a
 * merge (dtDialog, with the record choice, the sort order and the marketing
 * permission filter) or before it is loaded into an editor (dtLoad). The
 * titles are listed sorted; the chosen template is previewed read-only with
 * its merge fields under their display names. On OK the chosen template's
 * number (CurrRecNo, -1 for none), title and stored body (DocTempStream) are
 * there to read.
 */
class TfmDocTempDlg : public TfmBaseRepDialog
{
    Q_OBJECT

public:
    enum class TDlgMode { dtDialog, dtLoad };

    explicit TfmDocTempDlg(TDMAppServerClient *connection, QWidget *parent = nullptr);
    ~TfmDocTempDlg() override;

    TDlgMode DlgMode() const { return m_dlgMode; }
    /// dtLoad hides the record choice and the sort order and shrinks the dialog; dtDialog afterwards changes nothing back.
    void SetDlgMode(TDlgMode mode);
    bool OnlyReQuery() const { return m_onlyReQuery; }
    /// True leaves only "Re-query" to choose, chosen.
    void SetOnlyReQuery(bool only);

    qint64 CurrRecNo() const { return m_currRecNo; }
    /// The chosen title, set on OK.
    const QString &Title() const { return m_title; }
    /// The chosen template's stored body, at position 0.
    QBuffer &DocTempStream() { return m_docTempStream; }

    QLabel *Label1 = nullptr;
    QComboBox *cbDocTemp = nullptr;
    QLabel *Label2 = nullptr;
    QLabel *lFormat = nullptr;
    QTextEdit *rtDocTemp = nullptr;
    QLabel *lSortBy = nullptr;
    QComboBox *cbSortBy = nullptr;
    QCheckBox *ckIncMarkPermitOnly = nullptr;

    /// Lists the titles, chooses the first and shows it.
    void FormShow();
    void cbDocTempChange();
    void bOKClick() override;
    /// "This template was created in the web version ... Do you want to continue?"
    static QString HtmlWarning();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void fillSortBy();
    void ShowTemplate();

    std::unique_ptr<TdmDocTemplatesClient> m_templates;
    TDMAppServerClient *m_connection;
    QBuffer m_docTempStream;
    TDlgMode m_dlgMode = TDlgMode::dtDialog;
    bool m_onlyReQuery = false;
    qint64 m_currRecNo = -1;
    int m_bodyKind = 0;
    QString m_title;
};

/*
 * Shows the chosen import options as read-only text and keeps the growing result log in one memo.
 * Show fills the name labels and replaces the whole memo, so it has to run before Append, whose
 * lines it would otherwise discard. Lines hands the memo's text back one entry per line.
 */
#include "features/xmlimport/ui/importsummarypage.h"

#include "features/xmlimport/client/importsummarylines.h"
#include "ui/formbuilder.h"

#include <QGridLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QVBoxLayout>

ImportSummaryPage::ImportSummaryPage(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("tabSummary"));
    m_xml = Named(new QLabel(this), "lblSummaryXmlFile");
    m_database = Named(new QLabel(this), "lblSummaryDatabase");
    m_login = Named(new QLabel(this), "lblSummaryLogin");
    m_log = Named(new QLabel(this), "lblSummaryLogFile");
    m_memo = Named(new QPlainTextEdit(this), "memSummary");
    m_memo->setReadOnly(true);
    auto *labels = new QGridLayout;
    const std::pair<QString, QLabel *> rows[] = {{tr("VELOR database:"), m_database},
                                                 {tr("Login name:"), m_login},
                                                 {tr("XML file name:"), m_xml},
                                                 {tr("Log filename:"), m_log}};
    int row = 0;
    for (const auto &[caption, value] : rows) {
        labels->addWidget(new QLabel(caption, this), row, 0);
        // The increment waits until the caption and its value have both used the same row.
        labels->addWidget(value, row++, 1);
    }
    labels->setColumnStretch(1, 1);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(tr("XML Import Options:"), this));
    layout->addLayout(labels);
    layout->addWidget(m_memo, 1);
}

void ImportSummaryPage::Show(const TVelorXMLImpParams &params, const QStringList &optionLines)
{
    // Only the displayed copies are upper-cased; `params` keeps its own spelling.
    m_xml->setText(params.XMLFileName.toUpper());
    m_database->setText(params.DBPath.toUpper());
    m_login->setText(params.UserName.toUpper());
    m_log->setText(ImportLogNameShown(params.LogFileName));
    m_memo->setPlainText(optionLines.join(u'\n'));
}

void ImportSummaryPage::Append(const QStringList &lines)
{
    // Each entry starts a new paragraph, and an empty list only scrolls.
    for (const QString &line : lines)
        m_memo->appendPlainText(line);
    m_memo->moveCursor(QTextCursor::End);
    m_memo->verticalScrollBar()->setValue(m_memo->verticalScrollBar()->maximum());
}

QStringList ImportSummaryPage::Lines() const
{
    // An empty memo gives a list holding one empty string, not an empty list.
    return m_memo->toPlainText().split(u'\n');
}

QFont ImportSummaryPage::MemoFont() const
{
    return m_memo->font();
}

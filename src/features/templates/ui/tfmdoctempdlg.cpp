/*
 * Lets the user choose a document template, previews it and keeps its number, kind and stored body
 * for the caller. The constructor reads the template list, and a show event from the program sorts
 * the titles and chooses the first. FormShow and cbDocTempChange both set m_currRecNo and then
 * call ShowTemplate, which reads that one template and refreshes the body buffer, the kind and the
 * preview together. bOKClick relies on the kind left by the last ShowTemplate to decide whether to
 * ask about HTML.
 */
#include "features/templates/ui/tfmdoctempdlg.h"

#include "data/dataset/field.h"
#include "features/merge/client/mergefieldnames.h"
#include "features/templates/client/tdmdoctemplatesclient.h"
#include "features/templates/model/doctemplatekinds.h"
#include "features/templates/model/templatescolumns.h"
#include "ui/messagepresenter.h"
#include "ui/rtfcodec.h"
#include "ui/wpfuncs.h"
#include "util/lookupstring.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>
#include <QTextDocument>
#include <QTextEdit>
#include <QVBoxLayout>

#include <algorithm>

namespace DocCols = TemplatesTables::DocTemplatesCols;

// The base constructor runs first, so gbIncludeRecords already exists when the permission check
// box takes it as parent. As a child of that group the box also disappears with it in load mode.
TfmDocTempDlg::TfmDocTempDlg(TDMAppServerClient *connection, QWidget *parent)
    : TfmBaseRepDialog(parent)
    , Label1(new QLabel(tr("Template:"), this))
    , cbDocTemp(new QComboBox(this))
    , Label2(new QLabel(tr("Format Type: "), this))
    , lFormat(new QLabel(this))
    , rtDocTemp(new QTextEdit(this))
    , lSortBy(new QLabel(tr("Sort By"), this))
    , cbSortBy(new QComboBox(this))
    , ckIncMarkPermitOnly(new QCheckBox(tr("Include Only Addresses with Marketing Permission Checked"), gbIncludeRecords))
    , m_connection(connection)
{
    setObjectName(QStringLiteral("fmDocTempDlg"));
    setWindowTitle(tr("Document Template"));
    Label1->setObjectName(QStringLiteral("Label1"));
    cbDocTemp->setObjectName(QStringLiteral("cbDocTemp"));
    Label2->setObjectName(QStringLiteral("Label2"));
    lFormat->setObjectName(QStringLiteral("lFormat"));
    rtDocTemp->setObjectName(QStringLiteral("rtDocTemp"));
    lSortBy->setObjectName(QStringLiteral("lSortBy"));
    cbSortBy->setObjectName(QStringLiteral("cbSortBy"));
    ckIncMarkPermitOnly->setObjectName(QStringLiteral("ckIncMarkPermitOnly"));
    ckIncMarkPermitOnly->setChecked(true);
    rtDocTemp->setReadOnly(true);
    rtDocTemp->setMinimumSize(480, 260);
    WPFuncs::SetDefaultEditorFont(rtDocTemp);
    Label1->setBuddy(cbDocTemp);
    lSortBy->setBuddy(cbSortBy);

    auto *chooser = new QGridLayout;
    chooser->addWidget(Label1, 0, 0);
    chooser->addWidget(cbDocTemp, 0, 1, 1, 3);
    chooser->addWidget(Label2, 1, 0);
    chooser->addWidget(lFormat, 1, 1, 1, 3);
    chooser->setColumnStretch(3, 1);
    OptionsLayout()->addLayout(chooser);
    OptionsLayout()->addWidget(rtDocTemp, 1);
    auto *sortRow = new QHBoxLayout;
    sortRow->addWidget(lSortBy);
    sortRow->addWidget(cbSortBy, 1);
    OptionsLayout()->addLayout(sortRow);
    // The cast gives null for a layout that is not a grid, and the check box would then stay in
    // the group without a place of its own.
    if (auto *records = qobject_cast<QGridLayout *>(gbIncludeRecords->layout()))
        records->addWidget(ckIncMarkPermitOnly, 3, 0, 1, 2);
    fillSortBy();

    // The buffer stays open from here on, because ShowTemplate seeks and writes in it without
    // opening it again.
    m_docTempStream.open(QIODevice::ReadWrite);
    m_templates = CreateClientDM<TdmDocTemplatesClient>(m_connection);
    m_templates->LoadDocTemplates();

    // QComboBox emits activated only for a choice by the user, so filling the list and setting its
    // index in FormShow does not load a template for each change.
    connect(cbDocTemp, &QComboBox::activated, this, [this] { cbDocTempChange(); });
}

// Defined here because the header only forward-declares TdmDocTemplatesClient, and the unique_ptr
// needs the complete type to delete it.
TfmDocTempDlg::~TfmDocTempDlg() = default;

QString TfmDocTempDlg::HtmlWarning()
{
    return tr("This template was created in the web version of Kestrovane as an HTML template.  The Windows version "
              "of Kestrovane does not support HTML type templates.  Opening this template will convert the HTML "
              "format to RTF which may result in lost pictures or other corruption of the HTML.  Do you want to "
              "continue?");
}

// The order is part of the contract: openManagerLetters passes the current index on as SortBy.
// Three names come first, then four entries for each address, then two traveler entries, 17 in
// all. Bill To with the state is 3 + 4 + 1 = 8. An entry put in the middle would shift the numbers
// after it.
void TfmDocTempDlg::fillSortBy()
{
    const QString city = LookupString(QStringLiteral("TEXT_CITY"), QStringLiteral("City"));
    const QString state = LookupString(QStringLiteral("TEXT_STATE"), QStringLiteral("State"));
    const QString zip = LookupString(QStringLiteral("TEXT_ZIPCODE"), QStringLiteral("Zip Code"));
    QStringList entries{tr("Name"), tr("First Name"), tr("Last Name")};
    for (const QString &address : {tr("Primary"), tr("Bill To"), tr("Ship To")}) {
        for (const QString &part : {city, state, zip})
            entries << address + u' ' + part;
        entries << address + u' ' + tr("Country");
    }
    entries << tr("Traveler/Contact First Name") << tr("Traveler/Contact Last Name");
    cbSortBy->addItems(entries);
    cbSortBy->setCurrentIndex(0);
}

void TfmDocTempDlg::SetDlgMode(TDlgMode mode)
{
    m_dlgMode = mode;
    // The isHidden test makes a second dtLoad call do nothing; without it the dialog would shrink
    // again.
    if (mode != TDlgMode::dtLoad || gbIncludeRecords->isHidden())
        return;
    // Measured before hiding. With a group of 120 and a combo box of 24 pixels, a dialog 600 high
    // goes down to 456, unless its minimum size hint is larger.
    const int shrink = gbIncludeRecords->sizeHint().height() + cbSortBy->sizeHint().height();
    gbIncludeRecords->hide();
    lSortBy->hide();
    cbSortBy->hide();
    // The buttons come up to where the sort order was.
    layout()->activate();
    resize(width(), std::max(minimumSizeHint().height(), height() - shrink));
}

void TfmDocTempDlg::SetOnlyReQuery(bool only)
{
    m_onlyReQuery = only;
    RestrictToReQuery(only);
}

void TfmDocTempDlg::showEvent(QShowEvent *event)
{
    TfmBaseRepDialog::showEvent(event);
    // Spontaneous show events come from the window system, for example when a minimised window is
    // restored. Listing again then would put the user's choice back to the first title.
    if (!event->spontaneous())
        FormShow();
}

void TfmDocTempDlg::FormShow()
{
    QList<DocTemplateTitle> titles = m_templates->GetTemplateTitles();
    // Titles that differ only in letter case compare as equal, and the stable sort keeps them in
    // the order they were read.
    std::stable_sort(titles.begin(), titles.end(), [](const DocTemplateTitle &a, const DocTemplateTitle &b) {
        return a.title.compare(b.title, Qt::CaseInsensitive) < 0;
    });
    cbDocTemp->clear();
    for (const DocTemplateTitle &title : titles)
        cbDocTemp->addItem(title.title, title.docTemplateNo);
    cbDocTemp->setCurrentIndex(titles.isEmpty() ? -1 : 0);
    // Set by hand, since setCurrentIndex does not lead to cbDocTempChange. After the sort the
    // first title is the one at index 0.
    m_currRecNo = titles.isEmpty() ? -1 : titles.first().docTemplateNo;
    ShowTemplate();
}

void TfmDocTempDlg::cbDocTempChange()
{
    m_currRecNo = cbDocTemp->currentIndex() < 0 ? -1 : cbDocTemp->currentData().toLongLong();
    ShowTemplate();
}

void TfmDocTempDlg::ShowTemplate()
{
    // A module of its own, so that the list stays as it was read.
    auto one = CreateClientDM<TdmDocTemplatesClient>(m_connection);
    one->LoadDocTemplate(m_currRecNo);
    DataSet &row = one->GetMainQueryDataset();
    const QByteArray body = row.fieldByName(DocCols::Body.toString()).value().toByteArray();
    const Field &kind = row.fieldByName(DocCols::BodyBlobType_LinkNo.toString());
    m_bodyKind = kind.isNull() ? 0 : kind.asInteger();

    // Clearing matters when a shorter body follows a longer one: 300 bytes written over 500 would
    // leave 200 old bytes at the end. The first seek is needed because a reader may have moved the
    // position, the second leaves the body ready to read from its start.
    m_docTempStream.buffer().clear();
    m_docTempStream.seek(0);
    m_docTempStream.write(body);
    m_docTempStream.seek(0);

    QTextDocument *document = rtDocTemp->document();
    rtDocTemp->clear();
    // The content is tested before the kind, so a body that looks like RTF is read as RTF even
    // when its kind says HTML.
    if (RtfCodec::looksLikeRtf(body))
        RtfCodec::read(body, document);
    else if (m_bodyKind == int(DocTemplateBodyKind::Html))
        rtDocTemp->setHtml(QString::fromUtf8(body));
    else
        rtDocTemp->setPlainText(QString::fromUtf8(body));
    // The preview, whether it came from RTF, HTML or plain text, is written out as RTF, renamed
    // and read back. Latin-1 maps each byte to one character and back, so the RTF bytes survive
    // the trip through QString. m_docTempStream is not touched and keeps the stored names.
    if (!document->isEmpty()) {
        // The fields are stored under their stored names and shown under their display names.
        const QString shown = DocTempFuncs::RtfMergeNamesToDisplay(QString::fromLatin1(RtfCodec::write(*document)));
        RtfCodec::read(shown.toLatin1(), document);
    }
    lFormat->setText(DocTemplateBodyKindText(m_bodyKind));
}

void TfmDocTempDlg::bOKClick()
{
    // Must come before the base handler, because the Re-query branch and the HTML question below
    // still decide how the click ends.
    SetOkClosesDialog(false);
    TfmBaseRepDialog::bOKClick();
    m_title = cbDocTemp->currentText();
    // Re-query is handed to the Run button and returns before the HTML question. The title is
    // already stored by then, as it also is when the user answers no.
    if (rbReQuery->isChecked()) {
        btnRun->click();
        return;
    }
    if (m_bodyKind == int(DocTemplateBodyKind::Html) && !MessagePresenter::instance().askYesNo(this, HtmlWarning()))
        return;
    OkClicked();
}

/*
 * Edits one HTML bulletin through a dataset client the form owns. The first show loads the text,
 * textChanged marks it as edited, and OK or the close question ends in SaveSettings, which writes
 * the dataset row and then applies the updates. The loading scope and the edited flag work
 * together so that filling the editor does not count as an edit.
 */
#include "features/dashboard/ui/tfmdashsettings.h"

#include "data/dataset/dataset.h"
#include "data/dataset/field.h"
#include "features/dashboard/client/dashbulletinhtml.h"
#include "features/dashboard/client/tdmdashsettingsclient.h"
#include "features/query/model/querycolumns.h"
#include "platform/exception.h"
#include "ui/formbuilder.h"
#include "ui/messagepresenter.h"
#include "ui/richtextdocumentcommands.h"
#include "ui/richtexttoolbar.h"

#include <QDateTime>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTextEdit>
#include <QToolBar>
#include <QVBoxLayout>

namespace DashSettingsCols = QueryTables::DashSettingsCols;

TfmDashSettings::TfmDashSettings(TDMAppServerClient *connection, bool syncCopy, QWidget *parent)
    : TfmRecordBase(parent)
    , m_dmSet(CreateClientDM<TdmDashSettingsClient>(connection))
    , m_syncCopy(syncCopy)
{
    setObjectName(QStringLiteral("fmDashSettings"));
    setWindowTitle(tr("Dashboard Settings"));
    buildForm();
}

TfmDashSettings::~TfmDashSettings() = default;

void TfmDashSettings::buildForm()
{
    lBulletin = Named(new QLabel(tr("Bulletin Board Remarks"), this), "lBulletin");
    pcSettings = Named(new QTabWidget(this), "pcSettings");
    tsBulletin = Named(new QWidget(pcSettings), "tsBulletin");
    wpDoc = Named(new QTextEdit(tsBulletin), "wpDoc");
    wpDoc->setAcceptRichText(true);
    wpDoc->setLineWrapMode(QTextEdit::WidgetWidth);
    tbDoc = Named(new QToolBar(tsBulletin), "tbDoc");
    RichTextToolBar::AddFormatting(tbDoc, wpDoc);
    // A second row holds the colour, the link and the document commands, so that every command shows.
    tbDocCommands = Named(new QToolBar(tsBulletin), "tbDocCommands");
    RichTextToolBar::AddColorAndLink(tbDocCommands, wpDoc);
    tbDocCommands->addSeparator();
    docCommands = RichTextDocumentCommands::Add(tbDocCommands, wpDoc);
    bOK = NamedButton(this, "bOK", tr("OK"));
    bCancel = NamedButton(this, "bCancel", tr("Cancel"));

    auto *page = new QVBoxLayout(tsBulletin);
    page->addWidget(tbDoc);
    page->addWidget(tbDocCommands);
    page->addWidget(wpDoc, 1);
    pcSettings->addTab(tsBulletin, tr("Agency Bulletin"));
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(bOK);
    buttons->addWidget(bCancel);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(lBulletin);
    layout->addWidget(pcSettings, 1);
    layout->addLayout(buttons);
    resize(1000, 600);

    // The text can still be read and the form cancelled; SaveSettings checks the same flag itself,
    // so the close question cannot write either.
    if (m_syncCopy) {
        wpDoc->setReadOnly(true);
        tbDoc->setEnabled(false);
        tbDocCommands->setEnabled(false);
        bOK->setEnabled(false);
    }
    connect(wpDoc, &QTextEdit::textChanged, this, [this] {
        // setHtml raises textChanged too, so the signal counts only outside loading. Formatting
        // changes raise it as well and count as edits.
        if (LoadingRecord() > 0 || wpDoc->isReadOnly())
            return;
        m_settingsChanged = true;
        SetRecordChanged(true);
    });
    connect(bOK, &QPushButton::clicked, this, &TfmDashSettings::okClicked);
    connect(bCancel, &QPushButton::clicked, this, &QDialog::reject);
}

void TfmDashSettings::showEvent(QShowEvent *event)
{
    TfmRecordBase::showEvent(event);
    if (m_loaded)
        return;
    // Set before the read, so a later show neither repeats a failed read nor replaces text being
    // edited with the stored bulletin.
    m_loaded = true;
    try {
        loadSettings();
    } catch (const Exception &error) {
        MessagePresenter::instance().showError(this, error.message());
    }
}

void TfmDashSettings::loadSettings()
{
    // Has to stay open until setHtml has run; otherwise opening the form would already mark the
    // bulletin as changed.
    const LoadingScope loading(*this);
    m_dmSet->PrepareQuery();
    m_dmSet->LoadDashSettings();
    DataSet &rows = m_dmSet->GetMainQueryDataset();
    rows.first();
    // Without a row yet the editor stays empty, and the first save inserts one.
    if (!rows.eof())
        wpDoc->setHtml(rows.fieldByName(DashSettingsCols::AgencyBulletin).asString());
}

void TfmDashSettings::SaveSettings()
{
    if (!m_settingsChanged || m_syncCopy)
        return;
    // The row is looked up again at save time: an empty dataset gets a new row, otherwise the
    // first row is put into edit mode. Either way the fields below are set before post.
    DataSet &rows = m_dmSet->GetMainQueryDataset();
    rows.first();
    if (rows.eof())
        m_dmSet->InsertDashSetting();
    else
        rows.edit();
    rows.fieldByName(DashSettingsCols::AgencyBulletin).setAsString(DashBulletinHtml::Cleaned(wpDoc->toHtml()));
    rows.fieldByName(DashSettingsCols::ModifyDateTime).setAsDateTime(QDateTime::currentDateTime());
    rows.post();
    try {
        m_dmSet->ApplyUpdates(windowTitle());
    } catch (const std::exception &error) {
        // The client's own message is preferred; the text of the caught exception serves only when
        // that message is empty. Rethrowing as Exception lets okClicked catch and show it.
        const QString reason = m_dmSet->GetExceptionMsg().isEmpty() ? messageOf(error) : m_dmSet->GetExceptionMsg();
        throw Exception(tr("Error Saving") + tr(" changes.  Reason: ") + reason);
    }
    // Reached only after a successful save. m_settingsChanged stays true on purpose of the
    // opener's check: it asks SettingsChanged() after the form closes and would otherwise skip the
    // dashboard refresh.
    SetRecordChanged(false);
}

// Failure leaves by exception, so the result is true whenever this returns, also when there was
// nothing to save.
bool TfmDashSettings::SaveToDataSet()
{
    SaveSettings();
    return true;
}

void TfmDashSettings::okClicked()
{
    try {
        SaveSettings();
    } catch (const Exception &error) {
        MessagePresenter::instance().showError(this, error.message());
        // Leaves the form open with the edited flag still set, so pressing OK again retries the
        // save.
        return;
    }
    done(QDialog::Accepted);
}

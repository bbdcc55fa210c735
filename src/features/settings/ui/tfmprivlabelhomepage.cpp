/*
 * Shows and stores the home page fields of one edition's row, held in a private-label module that
 * the caller supplies and that must outlive the dialog. The constructor opens the module's dataset
 * only if it is not open yet, fills the controls, and then goes read-only if there is no row to
 * edit. OK writes the controls to the row, posts it and sends it; a failure rolls the row back and
 * raises an exception, so the dialog never reports success for it.
 */
#include "features/settings/ui/tfmprivlabelhomepage.h"

#include "data/dataset/dataset.h"
#include "data/dataset/field.h"
#include "features/reference/client/tdmprivatelabelclient.h"
#include "features/reference/client/tprivatelabelid.h"
#include "features/reference/model/referencecolumns.h"
#include "platform/exception.h"
#include "ui/formbuilder.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace PrivLabelSettingsCols = ReferenceTables::PrivLabelSettingsCols;

TfmPrivLabelHomePage::TfmPrivLabelHomePage(const Sources &sources, QWidget *parent)
    : TfmKSBase(parent, true)
    , m_sources(sources)
{
    setObjectName(QStringLiteral("fmPrivLabelHomePage"));
    setWindowTitle(tr("Home Page URL"));
    m_edition = Named(new QComboBox, "cbPrivLabel");
    m_label = Named(new QLineEdit, "edtLabel");
    m_label->setMaxLength(40);
    m_url = Named(new QLineEdit, "edtURL");
    m_url->setMaxLength(128);
    m_url->setMinimumWidth(360);
    m_sendLogin = Named(new QCheckBox(tr("Always pass login parameters")), "ckSendLogin");
    m_ok = NamedButton(this, "btnOK", tr("OK"));
    m_ok->setDefault(true);
    m_cancel = NamedButton(this, "btnCancel", tr("Cancel"));

    auto *fields = new QWidget;
    FieldRowBuilder(fields)
        .row(tr("Private Label"), m_edition)
        .row(tr("Home Page Label"), m_label)
        .row(tr("Home Page URL"), m_url)
        .row(m_sendLogin);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(fields);
    layout->addStretch();
    layout->addLayout(ButtonRow({m_ok, m_cancel}));
    connect(m_ok, &QPushButton::clicked, this, &TfmPrivLabelHomePage::OkClicked);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);

    SetReadOnlyMode(m_sources.syncCopy);
    fillEditions();
    // Opens the dataset when needed, so it has to run before hasHomePageRow looks for a row.
    showHomePage();
    // An edition without a home page row (the standard one) has nothing to edit: the server adds no row.
    if (!hasHomePageRow())
        SetReadOnlyMode(true);
}

bool TfmPrivLabelHomePage::hasHomePageRow() const
{
    return !m_sources.privateLabel->GetMainQueryDataset().isEmpty();
}

TfmPrivLabelHomePage::~TfmPrivLabelHomePage() = default;

void TfmPrivLabelHomePage::fillEditions()
{
    // The index serves twice, as the enum value for the caption and as the position in
    // PrivateLabelNumbers. The number becomes the item's data, which is what findData searches
    // for.
    for (int i = 0; i < PrivateLabelCount; ++i)
        m_edition->addItem(PrivateLabelCaptions(TPrivateLabelID(i)), PrivateLabelNumbers[i]);
    m_edition->setCurrentIndex(m_edition->findData(m_sources.editionNo));
    // The combo box only displays the edition; an edition number without an entry leaves it with
    // no selection.
    m_edition->setEnabled(false);
}

void TfmPrivLabelHomePage::showHomePage()
{
    TdmPrivateLabelClient &edition = *m_sources.privateLabel;
    // A dataset that is already open is shown as it stands, without another load. Otherwise the
    // edition number has to be set after the query is prepared and before it is loaded.
    if (!edition.GetMainQueryDataset().isActive()) {
        edition.PrepareQuery();
        edition.SetPrivateLabelNo(m_sources.editionNo);
        edition.LoadPrivateLabel();
    }
    m_label->setText(edition.HomePageLabel());
    m_url->setText(edition.HomePageURL());
    // For edition 4 the box is cleared and locked whatever the row holds.
    if (m_sources.editionNo == OrbanetEditionNo) {
        m_sendLogin->setChecked(false);
        m_sendLogin->setEnabled(false);
    } else {
        m_sendLogin->setChecked(edition.SendLogin());
    }
}

void TfmPrivLabelHomePage::storeHomePage()
{
    TdmPrivateLabelClient &edition = *m_sources.privateLabel;
    DataSet &row = edition.GetMainQueryDataset();
    // The fields can be set only while the row is in edit state, and the row has to be posted
    // before ApplyUpdates can send it.
    row.edit();
    // The edition is tested again here, so edition 4 stores "N" without relying on the state of
    // the check box.
    const bool sendLogin = m_sources.editionNo != OrbanetEditionNo && m_sendLogin->isChecked();
    row.fieldByName(PrivLabelSettingsCols::HOMEPAGELABEL).setAsString(m_label->text());
    row.fieldByName(PrivLabelSettingsCols::HOMEPAGEURL).setAsString(m_url->text());
    row.fieldByName(PrivLabelSettingsCols::SENDLOGINPARAMS).setAsString(sendLogin ? QStringLiteral("Y")
                                                                                   : QStringLiteral("N"));
    row.post();
    try {
        edition.ApplyUpdates(windowTitle());
    } catch (const std::exception &error) {
        // The reason is collected before cancelUpdates runs; the exception's own text stands in
        // when the module gives no message.
        QString reason = edition.GetExceptionMsg();
        if (reason.isEmpty())
            reason = messageOf(error);
        // The cached row goes on showing what is stored, for the web manager and the next opening.
        row.cancelUpdates();
        throw Exception(tr("Error Saving") + tr(" changes.  Reason: ") + reason);
    }
}

// In read-only mode nothing is stored and the result is false. An exception from storeHomePage
// passes through, so true means that the row was sent.
bool TfmPrivLabelHomePage::Validate()
{
    if (ReadOnlyMode())
        return false;
    storeHomePage();
    return true;
}

void TfmPrivLabelHomePage::SetColors(const QColor &color)
{
    colorOwnedEdits(color);
}

// Cancel is not touched, so the dialog can still be left when its fields are locked.
void TfmPrivLabelHomePage::SetControlsEnabled(bool enabled)
{
    setOwnedEditsReadOnly(!enabled);
    m_ok->setEnabled(enabled);
}

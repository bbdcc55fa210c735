/*
 * Edits one row of a dataset of PNR import settings, or appends a new one. The caller sets the
 * dataset and the IsNew flag before the form is shown, because showEvent picks its mode from the
 * flag and, when editing, reads the dataset's current row. Validate writes the fields back and
 * posts them to that same dataset, so the current row must not move while an existing row is being
 * edited.
 */
#include "features/security/ui/tfmpnrimportusersettings.h"

#include "data/dataset/dataset.h"
#include "data/dataset/field.h"
#include "features/security/model/securitycolumns.h"
#include "features/security/ui/okcancelrow.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

namespace {

const QString CrsField = SecurityTables::PNRUserSettingsCols::CRS_LinkNo;
const QString SineField = SecurityTables::PNRUserSettingsCols::loginName;
const QString PoolField = SecurityTables::PNRUserSettingsCols::CRSPassword;

} // namespace

TfmPnrImportUserSettings::TfmPnrImportUserSettings(QWidget *parent)
    : TfmKSBase(parent, true)
{
    setObjectName(QStringLiteral("fmPnrImportUserSettings"));
    setWindowTitle(tr("PNR Import User Settings"));
    m_crs = new QComboBox(this);
    m_crs->setObjectName(QStringLiteral("cbCrs"));
    m_crs->addItem(QStringLiteral("Worldspan"), WorldspanNo);
    // Adding the first item to an empty combo box selects it. Index -1 undoes that, so
    // selectedCrs() gives 0 until showEvent chooses an entry.
    m_crs->setCurrentIndex(-1);
    m_userName = new QLineEdit(this);
    m_userName->setObjectName(QStringLiteral("eUserName"));
    m_userName->setMaxLength(20);
    // The sine is kept in capitals, whatever is typed.
    connect(m_userName, &QLineEdit::textEdited, this, [this](const QString &text) {
        // setText() moves the cursor to the end, so its place is kept and restored for typing in
        // the middle of the text. textEdited does not fire for setText(), so this handler does not
        // call itself.
        const int cursor = m_userName->cursorPosition();
        m_userName->setText(text.toUpper());
        m_userName->setCursorPosition(cursor);
    });
    m_poolName = new QLineEdit(this);
    m_poolName->setObjectName(QStringLiteral("ePoolName"));
    m_poolName->setMaxLength(20);
    auto *form = new QFormLayout;
    form->addRow(tr("GDS"), m_crs);
    form->addRow(tr("Agent Sine"), m_userName);
    form->addRow(tr("Pool Name"), m_poolName);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    m_ok = AddOkCancelRow(this, layout).ok;
    connect(m_ok, &QPushButton::clicked, this, &TfmPnrImportUserSettings::OkClicked);
    // Only an existing row switches OK off when no GDS is selected; for a new row OK stays as it
    // is and Validate reports the missing GDS.
    connect(m_crs, &QComboBox::currentIndexChanged, this, [this] {
        if (!m_isNew)
            m_ok->setEnabled(m_crs->currentIndex() >= 0);
    });
}

TfmPnrImportUserSettings::~TfmPnrImportUserSettings() = default;

// 0 stands for "nothing selected", which Validate tests for on a new row.
qint64 TfmPnrImportUserSettings::selectedCrs() const
{
    return m_crs->currentIndex() < 0 ? 0 : m_crs->currentData().toLongLong();
}

void TfmPnrImportUserSettings::showEvent(QShowEvent *event)
{
    TfmKSBase::showEvent(event);
    // A spontaneous show event comes from the window system, for example when a minimised window
    // is restored. Filling the fields again then would overwrite what the user has typed.
    if (event->spontaneous())
        return;
    if (m_isNew) {
        m_crs->setEnabled(true);
        m_crs->setCurrentIndex(m_crs->findData(WorldspanNo));
        return;
    }
    // The GDS of an existing row is fixed, which is why Validate looks for duplicates only among
    // new rows.
    m_crs->setEnabled(false);
    m_userName->setText(m_dataSet->fieldByName(SineField).asString());
    m_poolName->setText(m_dataSet->fieldByName(PoolField).asString());
    m_crs->setCurrentIndex(m_crs->findData(m_dataSet->fieldByName(CrsField).asLargeInt()));
    // Set here as well as in the signal handler: if the stored GDS is not in the list, findData()
    // gives -1, the index may not change at all, and then no signal comes.
    m_ok->setEnabled(m_crs->currentIndex() >= 0);
}

bool TfmPnrImportUserSettings::Validate()
{
    const qint64 crs = selectedCrs();
    if (m_isNew) {
        if (crs == 0)
            ValidateError(tr("CRS Required"), m_crs);
        bool taken = false;
        DataSet &rows = *m_dataSet;
        const Bookmark current = rows.bookmark();
        // The scan moves the dataset's current row; with controls disabled, views attached to the
        // dataset do not follow it.
        rows.disableControls();
        for (rows.first(); !rows.eof() && !taken; rows.next())
            taken = rows.fieldByName(CrsField).asLargeInt() == crs;
        // The scan ends on another row, so the former one is restored before any error is
        // reported. The bookmark is tested first because there may be no row to return to, as in
        // an empty dataset.
        if (rows.bookmarkValid(current))
            rows.gotoBookmark(current);
        rows.enableControls();
        if (taken)
            ValidateError(tr("PNR Import Settings for this GDS already exist. Please Modify existing settings."),
                          m_crs);
        m_dataSet->append();
    } else {
        m_dataSet->edit();
    }
    m_dataSet->fieldByName(CrsField).setAsLargeInt(crs);
    m_dataSet->fieldByName(SineField).setAsString(m_userName->text());
    m_dataSet->fieldByName(PoolField).setAsString(m_poolName->text());
    m_dataSet->post();
    return true;
}

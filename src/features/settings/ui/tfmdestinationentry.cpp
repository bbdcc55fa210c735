/*
 * Lets the user enter a destination and pick its region from a list. The caller hands over the
 * regions with SetRegions and may then preselect one with SelectRegion; if it does not, showEvent
 * selects the blank entry. Region numbers travel as item data, so Region() does not depend on the
 * sort order.
 */
#include "features/settings/ui/tfmdestinationentry.h"

#include "features/settings/ui/entrydialogframe.h"

#include "ui/messagepresenter.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>

#include <algorithm>

TfmDestinationEntry::TfmDestinationEntry(QWidget *parent)
    : TfmKSBase(parent, true)
{
    setObjectName(QStringLiteral("fmDestinationEntry"));
    setWindowTitle(QStringLiteral("Destination"));
    cbRegion = new QComboBox(this);
    cbRegion->setObjectName(QStringLiteral("cbRegion"));
    edDest = new QLineEdit(this);
    edDest->setObjectName(QStringLiteral("edDest"));
    edDest->setMaxLength(80);
    const EntryDialogFrame frame = EntryDialogFrame::Make(this, QStringLiteral("&OK"), QStringLiteral("btnOk"));
    btnOk = frame.ok;
    btnCancel = frame.cancel;
    QFormLayout *form = frame.form;
    form->addRow(QStringLiteral("Region"), cbRegion);
    form->addRow(QStringLiteral("Destination"), edDest);
    resize(420, sizeHint().height());

    // The signals activated and textEdited are emitted for user actions only, so filling the
    // dialog through SetRegions, SelectRegion or setText does not enable OK.
    const auto changed = [this] { btnOk->setEnabled(true); };
    connect(cbRegion, &QComboBox::activated, btnOk, changed);
    connect(edDest, &QLineEdit::textEdited, btnOk, changed);
    connect(btnOk, &QPushButton::clicked, this, &TfmDestinationEntry::OkClicked);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
}

void TfmDestinationEntry::SetRegions(QList<QPair<QString, qint64>> regions)
{
    // The stable sort keeps the given order for names that differ only in case.
    std::stable_sort(regions.begin(), regions.end(), [](const auto &a, const auto &b) {
        return a.first.compare(b.first, Qt::CaseInsensitive) < 0;
    });
    cbRegion->clear();
    cbRegion->addItem(QString(), qint64(0));
    for (const auto &[name, number] : regions)
        cbRegion->addItem(name, number);
    cbRegion->setCurrentIndex(-1);
}

void TfmDestinationEntry::SelectRegion(qint64 region)
{
    // Numbers of 0 or below skip the search, and a number not in the list is not found; both end
    // at index 0, the blank entry.
    const int found = region > 0 ? cbRegion->findData(region) : -1;
    cbRegion->setCurrentIndex(found >= 0 ? found : 0);
}

qint64 TfmDestinationEntry::Region() const
{
    return cbRegion->currentIndex() < 0 ? 0 : cbRegion->currentData().toLongLong();
}

void TfmDestinationEntry::showEvent(QShowEvent *event)
{
    TfmKSBase::showEvent(event);
    // SetRegions leaves index -1 behind; a region selected before the dialog opens is not touched.
    if (cbRegion->currentIndex() < 0 && cbRegion->count() > 0)
        cbRegion->setCurrentIndex(0);
}

bool TfmDestinationEntry::Validate()
{
    if (edDest->text().isEmpty()) {
        MessagePresenter::instance().showInformation(this, QStringLiteral("Destination cannot be blank."));
        edDest->setFocus();
        return false;
    }
    return true;
}

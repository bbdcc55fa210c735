/*
 * Warns that a vendor code found no vendor, and ends with accept when the user wants to query by
 * name or with reject when the import is cancelled. The three edits are read-only displays for the
 * caller to fill, while SetFromTW chooses the wording for the kind of code that failed.
 */
#include "features/pnrimport/ui/tfmpnrvendor.h"

#include "ui/formbuilder.h"
#include "ui/messagepresenter.h"
#include "util/lookupstring.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

TfmPNRVendor::TfmPNRVendor(QWidget *parent) : TfmKSBase(parent, true)
{
    setObjectName(QStringLiteral("fmPNRVendor"));
    setWindowTitle(tr("Vendor"));
    auto *icon = Named(new QLabel(this), "imgIcon");
    icon->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxWarning).pixmap(32, 32));
    lMess = Named(new QLabel(this), "lMess");
    eName = Named(new QLineEdit(this), "eName");
    eIntID = Named(new QLineEdit(this), "eIntID");
    edTravelCat = Named(new QLineEdit(this), "edTravelCat");
    for (QLineEdit *edit : {eName, eIntID, edTravelCat})
        edit->setReadOnly(true);
    lIntId = Named(new QLabel(this), "lIntId");
    btnQuery = NamedButton(this, "btnQuery", tr("Query for Vendor by Name"));
    btnQuery->setDefault(true);
    btnCancel = NamedButton(this, "btnCancel", tr("Cancel"));

    auto *layout = new QVBoxLayout(this);
    auto *top = new QHBoxLayout;
    top->addWidget(icon);
    top->addWidget(lMess, 1);
    layout->addLayout(top);
    auto *fields = new QFormLayout;
    fields->addRow(tr("Name:"), eName);
    fields->addRow(lIntId, eIntID);
    fields->addRow(tr("Travel Category:"), edTravelCat);
    layout->addLayout(fields);
    layout->addLayout(ButtonRow({btnQuery, btnCancel}));
    resize(440, 180);

    connect(btnQuery, &QPushButton::clicked, this, &QDialog::accept);
    // Cancelling here gives up the import, so the dialog closes only after a yes; on a no it stays
    // open with its contents unchanged.
    connect(btnCancel, &QPushButton::clicked, this, [this] {
        if (MessagePresenter::instance().askYesNo(this, tr("Cancel Import?")))
            reject();
    });
    // Has to come after the labels are created, since it writes to them. It gives lIntId its first
    // text, so a caller that never calls SetFromTW gets the interface ID wording.
    SetFromTW(false);
}

// Message and field label change together, so they name the same kind of code. It can be called
// again at any time before the dialog is shown.
void TfmPNRVendor::SetFromTW(bool value)
{
    m_fromTW = value;
    if (value) {
        lMess->setText(tr("Tide Wire Vendor Code was not found"));
        lIntId->setText(tr("Tide Wire Vendor Code") + u':');
    } else {
        lMess->setText(tr("Vendor's Interface ID was not found"));
        lIntId->setText(LookupString(QStringLiteral("TEXT_INTERFACEID"), tr("Interface ID")) + u':');
    }
}

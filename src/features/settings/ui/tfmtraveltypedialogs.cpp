/*
 * Two small dialogs that edit a choice in memory and leave the storing to the caller, who reads it
 * through the getters after the dialog is accepted. Both fill their controls first, then take
 * their buttons from okCancelRow and connect the change signals last, so that OK starts disabled
 * and only a later change enables it.
 */
#include "features/settings/ui/tfmtraveltypedialogs.h"

#include "util/lookuplist.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Hands the new buttons back through `ok` and `cancel`. The buttons and the row have no parent
// yet, so the caller must add the row to the dialog's layout, which then takes them over.
QHBoxLayout *okCancelRow(QDialog *dialog, QPushButton *&ok, QPushButton *&cancel)
{
    ok = new QPushButton(QObject::tr("OK"));
    ok->setObjectName(QStringLiteral("btnOK"));
    ok->setDefault(true);
    ok->setEnabled(false);
    cancel = new QPushButton(QObject::tr("Cancel"));
    cancel->setObjectName(QStringLiteral("btnCancel"));
    QObject::connect(ok, &QPushButton::clicked, dialog, &QDialog::accept);
    QObject::connect(cancel, &QPushButton::clicked, dialog, &QDialog::reject);
    auto *row = new QHBoxLayout;
    row->addStretch();
    row->addWidget(ok);
    row->addWidget(cancel);
    return row;
}

} // namespace

TfmTravelTypeDet::TfmTravelTypeDet(const QString &travelType, bool printInd, const QString &submitTo, QWidget *parent)
    : TfmKSBase(parent, true)
{
    setObjectName(QStringLiteral("fmTravelTypeDet"));
    setWindowTitle(tr("Travel Type"));
    m_travelType = new QLabel(travelType);
    m_travelType->setObjectName(QStringLiteral("lTravelType"));
    m_printInd = new QCheckBox(tr("Show as Paid when Invoiced as Comm Track"));
    m_printInd->setObjectName(QStringLiteral("ckPrintInd"));
    m_printInd->setChecked(printInd);
    m_submitTo = new QComboBox;
    m_submitTo->setObjectName(QStringLiteral("cbSubmitTo"));
    m_submitTo->addItem(QStringLiteral(" "), QString());
    m_submitTo->addItem(QStringLiteral("VaviRezez"), QStringLiteral("C"));
    m_submitTo->addItem(tr("Supplier"), QStringLiteral("S"));
    // Only the two codes name a target: anything else shows the blank item.
    const int target = submitTo == u"C" ? 1 : submitTo == u"S" ? 2 : 0;
    m_submitTo->setCurrentIndex(target);
    auto *form = new QFormLayout;
    form->addRow(m_travelType);
    form->addRow(m_printInd);
    form->addRow(tr("Default Submit To:"), m_submitTo);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(okCancelRow(this, m_ok, m_cancel));
    // toggled and currentIndexChanged also fire when code sets a value, so connecting before the
    // initial values were set would enable OK at once. m_ok exists only after okCancelRow has run.
    connect(m_printInd, &QCheckBox::toggled, m_ok, [this] { m_ok->setEnabled(true); });
    connect(m_submitTo, &QComboBox::currentIndexChanged, m_ok, [this] { m_ok->setEnabled(true); });
}

bool TfmTravelTypeDet::PrintInd() const
{
    return m_printInd->isChecked();
}

// Index 0 is the blank item and -1 means no selection; both give a null text.
QString TfmTravelTypeDet::SubmitTo() const
{
    return m_submitTo->currentIndex() <= 0 ? QString() : m_submitTo->currentData().toString();
}

TfmTravelCatDefaults::TfmTravelCatDefaults(const QString &category, const LookupList &types, qint64 current,
                                           QWidget *parent)
    : TfmKSBase(parent, true)
{
    setObjectName(QStringLiteral("fmTravelCatDefaults"));
    setWindowTitle(tr("Travel Category Defaults"));
    m_category = new QLabel(category);
    m_category->setObjectName(QStringLiteral("lTravelCat"));
    m_travelType = new QComboBox;
    m_travelType->setObjectName(QStringLiteral("cbTravelType"));
    m_travelType->setMinimumWidth(200);
    for (const LookupList::Item &type : types)
        m_travelType->addItem(type.text, type.object);
    // A positive number that is not in the list makes findData return -1, which max turns into 0,
    // the first item. `types` must therefore begin with its blank item, or a real type would be
    // selected instead.
    m_travelType->setCurrentIndex(current > 0 ? std::max(0, m_travelType->findData(current)) : 0);
    auto *form = new QFormLayout;
    form->addRow(m_category);
    form->addRow(tr("Default Travel Type:"), m_travelType);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(okCancelRow(this, m_ok, m_cancel));
    connect(m_travelType, &QComboBox::currentIndexChanged, m_ok, [this] { m_ok->setEnabled(true); });
}

// With an empty `types` list nothing is selected, and the result is 0, just as for the blank item.
qint64 TfmTravelCatDefaults::TravelTypeNo() const
{
    return m_travelType->currentIndex() < 0 ? 0 : m_travelType->currentData().toLongLong();
}

// Returns the text as listed, so the blank item gives its own text; with no selection the result
// is empty.
QString TfmTravelCatDefaults::TravelType() const
{
    return m_travelType->currentText();
}

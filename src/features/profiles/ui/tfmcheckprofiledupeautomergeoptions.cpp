/*
 * Builds a small fixed-size dialog with four radio buttons and keeps the position of the chosen
 * one as its result. OK copies the checked position into the result before it closes with accept,
 * while Cancel or any other rejection leaves -1. The caller reads the result after the dialog has
 * closed.
 */
#include "features/profiles/ui/tfmcheckprofiledupeautomergeoptions.h"

#include "util/lookupstring.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

TfmCheckProfileDupeAutoMergeOptions::TfmCheckProfileDupeAutoMergeOptions(QWidget *parent)
    : TfmKSBase(parent, true), rgUsing(new QGroupBox(tr("Select All Masters Using:"), this)),
      btnOK(new QPushButton(tr("OK"), this)), btnCancel(new QPushButton(tr("Cancel"), this)),
      m_items(new QButtonGroup(this))
{
    setObjectName(QStringLiteral("fmCheckProfileDupeAutoMergeOptions"));
    setWindowTitle(tr("Auto Merge Options"));
    rgUsing->setObjectName(QStringLiteral("rgUsing"));
    btnOK->setObjectName(QStringLiteral("btnOK"));
    btnOK->setDefault(true);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));

    auto *items = new QVBoxLayout(rgUsing);
    const std::pair<const char *, const char *> texts[] = {
        {"EALIESTCREATIONDTTEXT", "Earliest Creation Date"},
        {"LATESTCREATIONDTTEXT", "Latest Creation Date"},
        {"EARLIESTMODIFIEDDTTEXT", "Earliest Modified Date"},
        {"LATESTMODIFIEDDTTEXT", "Latest Modified Date"},
    };
    int index = 0;
    // The order of the texts fixes the results, since each button's id is its position: the third
    // text, "Earliest Modified Date", returns 2. Moving an entry changes what a caller's number
    // means.
    for (const auto &[key, english] : texts) {
        auto *item = new QRadioButton(LookupString(QString::fromLatin1(key), QString::fromLatin1(english)), rgUsing);
        m_items->addButton(item, index++);
        items->addWidget(item);
    }
    SetSelectedIndex(0);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnOK);
    buttons->addWidget(btnCancel);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(rgUsing);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(btnOK, &QPushButton::clicked, this, &TfmCheckProfileDupeAutoMergeOptions::btnOKClick);
    connect(btnCancel, &QPushButton::clicked, this, &TfmCheckProfileDupeAutoMergeOptions::btnCancelClick);
    // Escape and the close button cancel as well.
    connect(this, &QDialog::rejected, this, [this] { m_autoMergeOption = -1; });
    EnsureCreated();
}

// The id of the checked button, or -1 from QButtonGroup when none is checked; the constructor
// checks item 0.
int TfmCheckProfileDupeAutoMergeOptions::SelectedIndex() const
{
    return m_items->checkedId();
}

// An index without a button, such as 4 or -1, leaves the selection as it was.
void TfmCheckProfileDupeAutoMergeOptions::SetSelectedIndex(int index)
{
    if (QAbstractButton *item = m_items->button(index))
        item->setChecked(true);
}

void TfmCheckProfileDupeAutoMergeOptions::btnOKClick()
{
    m_autoMergeOption = SelectedIndex();
    accept();
}

void TfmCheckProfileDupeAutoMergeOptions::btnCancelClick()
{
    m_autoMergeOption = -1;
    reject();
}

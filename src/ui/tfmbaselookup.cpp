#include "ui/tfmbaselookup.h"

#include "platform/exception.h"
#include "ui/messagepresenter.h"
#include "util/lookupstring.h"

#include <QAbstractItemView>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QMessageBox>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

TfmBaseLookup::TfmBaseLookup(QWidget *parent)
    : TfmKSBase(parent, true)
{
    m_grid = new QTableView;
    m_grid->setObjectName(QStringLiteral("grdLookup"));
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->verticalHeader()->hide();
    m_grid->horizontalHeader()->setStretchLastSection(true);
    const auto button = [](const QString &caption, const char *name) {
        auto *made = new QPushButton(caption);
        made->setObjectName(QString::fromLatin1(name));
        return made;
    };
    m_add = button(tr("Add"), "btnAdd");
    m_modify = button(tr("Modify"), "btnModify");
    m_delete = button(tr("Delete"), "btnDelete");
    m_ok = button(tr("OK"), "btnOK");
    m_cancel = button(tr("Cancel"), "btnCancel");
    for (QPushButton *editing : {m_add, m_modify, m_delete})
        editing->setEnabled(false);

    auto *side = new QVBoxLayout;
    side->addWidget(m_add);
    side->addWidget(m_modify);
    side->addWidget(m_delete);
    side->addStretch();
    auto *top = new QHBoxLayout;
    top->addWidget(m_grid, 1);
    top->addLayout(side);
    auto *bottom = new QHBoxLayout;
    bottom->addStretch();
    bottom->addWidget(m_ok);
    bottom->addWidget(m_cancel);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top, 1);
    layout->addLayout(bottom);

    connect(m_ok, &QPushButton::clicked, this, &TfmBaseLookup::OkClicked);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
}

TfmBaseLookup::~TfmBaseLookup() = default;

void TfmBaseLookup::Load()
{
    LoadData();
    m_dataChanged = false;
}

bool TfmBaseLookup::Validate()
{
    ApplyChanges();
    m_dataChanged = false;
    return true;
}

bool TfmBaseLookup::FormCloseQuery()
{
    if (!m_dataChanged)
        return true;
    switch (MessagePresenter::instance().askYesNoCancel(
        this, LookupString(QStringLiteral("SAVECHANGESBEFORECLOSINGMSG"), QStringLiteral("Save changes before closing?")))) {
    case QMessageBox::Yes:
        try {
            Validate();
            return true;
        } catch (const Exception &error) {
            MessagePresenter::instance().showError(this, error.message());
            return false;
        }
    case QMessageBox::No:
        return true;
    default:
        return false;
    }
}

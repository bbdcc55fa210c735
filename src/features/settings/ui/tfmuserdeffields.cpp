#include "features/settings/ui/tfmuserdeffields.h"

#include "data/dataset/dataset.h"
#include "data/dataset/field.h"
#include "features/settings/ui/tfminputfield.h"
#include "features/settings/ui/userdeflists.h"
#include "features/settings/client/tdmksplookupitemsclient.h"
#include "platform/exception.h"
#include "ui/datagrid.h"
#include "ui/datasettablemodel.h"
#include "ui/messagepresenter.h"
#include "ui/waitcursorscope.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace {

const QString FormName = QStringLiteral("User Defined Fields");
const QString CategoryNo = QStringLiteral("KSPLookupCatNo");
const QString FreeFlow = QStringLiteral("IsFreeFlow");
const QString MaxLen = QStringLiteral("MaxLen");
const QString ItemNo = QStringLiteral("KSPLookupItemNo");
const QString ItemCategory = QStringLiteral("KSPLookupCat_LinkNo");
const QString ItemValue = QStringLiteral("ItemValue");

// Lists with numbers the labels never carry for editing.
bool unsupported(int list)
{
    return list == 8 || list == 21 || list == 39 || list < 0 || list > UserDefLists::LastList;
}

} // namespace

TfmUserDefFields::TfmUserDefFields(TdmKSPLookupItemsClient &items, QWidget *parent)
    : TfmKSBase(parent, true)
    , m_items(items)
{
    setObjectName(QStringLiteral("fmUserDefFields"));
    setWindowTitle(FormName);
    lbField = new QLabel(QStringLiteral("Field"), this);
    lbField->setObjectName(QStringLiteral("lbField"));
    cbFieldName = new QComboBox(this);
    cbFieldName->setObjectName(QStringLiteral("cbFieldName"));
    cbFieldName->addItems(UserDefLists::CategoryCaptions());
    cbFieldName->setCurrentIndex(-1);
    lbField->setBuddy(cbFieldName);
    chFreeFlow = new QCheckBox(QStringLiteral("Allow Free Flow"), this);
    chFreeFlow->setObjectName(QStringLiteral("chFreeFlow"));

    auto *bevel = new QFrame(this);
    bevel->setFrameShape(QFrame::StyledPanel);
    Grid = CreateDataGrid(m_items.LookupItemCDS(), bevel);
    Grid->setObjectName(QStringLiteral("Grid"));
    Grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    Grid->horizontalHeader()->setStretchLastSection(true);
    sbAdd = new QPushButton(QStringLiteral("&Add"), bevel);
    sbAdd->setObjectName(QStringLiteral("sbAdd"));
    sbModify = new QPushButton(QStringLiteral("&Modify"), bevel);
    sbModify->setObjectName(QStringLiteral("sbModify"));
    sbDelete = new QPushButton(QStringLiteral("&Delete"), bevel);
    sbDelete->setObjectName(QStringLiteral("sbDelete"));
    bOk = new QPushButton(QStringLiteral("&OK"), this);
    bOk->setObjectName(QStringLiteral("bOk"));
    bOk->setDefault(true);

    auto *rowButtons = new QHBoxLayout;
    rowButtons->addStretch();
    rowButtons->addWidget(sbAdd);
    rowButtons->addWidget(sbModify);
    rowButtons->addWidget(sbDelete);
    rowButtons->addStretch();
    auto *box = new QVBoxLayout(bevel);
    box->addWidget(Grid, 1);
    box->addLayout(rowButtons);
    auto *ok = new QHBoxLayout;
    ok->addStretch();
    ok->addWidget(bOk);
    ok->addStretch();
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(lbField);
    layout->addWidget(cbFieldName);
    layout->addWidget(chFreeFlow);
    layout->addWidget(bevel, 1);
    layout->addLayout(ok);
    resize(420, 440);

    connect(cbFieldName, &QComboBox::textActivated, this, &TfmUserDefFields::selectList);
    connect(sbAdd, &QPushButton::clicked, this, &TfmUserDefFields::sbAddClick);
    connect(sbModify, &QPushButton::clicked, this, &TfmUserDefFields::sbModifyClick);
    connect(sbDelete, &QPushButton::clicked, this, &TfmUserDefFields::sbDeleteClick);
    connect(Grid, &QAbstractItemView::doubleClicked, this, [this] {
        if (sbModify->isEnabled())
            sbModifyClick();
    });
    connect(chFreeFlow, &QCheckBox::clicked, this, &TfmUserDefFields::chFreeFlowClick);
    connect(bOk, &QPushButton::clicked, this, &TfmUserDefFields::bOkClick);
    bindNone();
    showItemColumns();
    updateButtons();
}

TfmUserDefFields::~TfmUserDefFields()
{
    // The cache's categories are left unfiltered for every other reader.
    DataSet &categories = m_items.MainCDS();
    if (categories.isActive()) {
        categories.setFiltered(false);
        categories.setFilter(QString());
    }
    DataSet &rows = m_items.LookupItemCDS();
    if (rows.isActive()) {
        for (int i = 0; i < rows.fieldCount(); ++i) {
            Field &field = rows.field(i);
            field.setVisible(m_shownBefore.value(field.fieldName(), true));
        }
    }
}

bool TfmUserDefFields::Edits(int list)
{
    return UserDefLists::Category(list) != nullptr;
}

void TfmUserDefFields::SetUDDialogType(int list)
{
    if (list == m_list)
        return;
    if (unsupported(list))
        throw Exception(QString::number(list) + QStringLiteral(" is not supported UDF type"));
    const UserDefLists::CategoryList *category = UserDefLists::Category(list);
    if (list != 0 && !category)
        throw Exception(QString::number(list) + QStringLiteral(" is not supported UDF type"));
    m_list = list;
    selectList(category ? QString::fromLatin1(category->caption) : QString());
}

void TfmUserDefFields::showEvent(QShowEvent *event)
{
    TfmKSBase::showEvent(event);
    const bool allFields = m_list == 0;
    lbField->setVisible(allFields);
    cbFieldName->setVisible(allFields);
    if (allFields)
        cbFieldName->setFocus();
}

void TfmUserDefFields::selectList(const QString &caption)
{
    if (caption == m_currentField)
        return;
    save();
    m_currentField = caption;
    m_category = UserDefLists::CategoryByCaption(caption);
    if (!caption.isEmpty() && !m_category)
        throw Exception(caption + QStringLiteral(" is unknown"));
    if (m_category)
        bindCategory(*m_category);
    else
        bindNone();
    updateButtons();
}

void TfmUserDefFields::bindNone()
{
    // No list chosen: the grid shows no category's items.
    DataSet &categories = m_items.MainCDS();
    if (!categories.isActive())
        return;
    categories.setFilter(CategoryNo + QStringLiteral("=-1"));
    categories.setFiltered(true);
}

void TfmUserDefFields::bindCategory(const UserDefLists::CategoryList &list)
{
    DataSet &categories = m_items.MainCDS();
    categories.setFilter(CategoryNo + u'=' + QString::number(list.category));
    categories.setFiltered(true);
    const QSignalBlocker quiet(chFreeFlow);
    chFreeFlow->setChecked(hasCategoryRow() && categories.fieldByName(FreeFlow).asString() == QLatin1String("Y"));
    showItemColumns();
    m_items.LookupItemCDS().first();
}

void TfmUserDefFields::showItemColumns()
{
    DataSet &rows = m_items.LookupItemCDS();
    if (!rows.isActive())
        return;
    for (int i = 0; i < rows.fieldCount(); ++i) {
        Field &field = rows.field(i);
        if (!m_shownBefore.contains(field.fieldName()))
            m_shownBefore.insert(field.fieldName(), field.isVisible());
        field.setVisible(field.fieldName().compare(ItemValue, Qt::CaseInsensitive) == 0);
    }
    if (m_category)
        rows.fieldByName(ItemValue).setDisplayLabel(QString::fromLatin1(m_category->caption));
    if (auto *model = qobject_cast<DataSetTableModel *>(Grid->model()))
        model->refresh();
}

bool TfmUserDefFields::hasCategoryRow() const
{
    DataSet &categories = m_items.MainCDS();
    return m_category && categories.isActive() && !categories.isEmpty();
}

void TfmUserDefFields::updateButtons()
{
    // A list the agency keeps no category for takes no items.
    const bool bound = hasCategoryRow();
    sbAdd->setEnabled(bound);
    sbModify->setEnabled(bound);
    sbDelete->setEnabled(bound);
    chFreeFlow->setVisible(bound);
    chFreeFlow->setEnabled(bound);
}

void TfmUserDefFields::sbAddClick()
{
    entry(true);
}

void TfmUserDefFields::sbModifyClick()
{
    if (!m_items.LookupItemCDS().isEmpty())
        entry(false);
}

void TfmUserDefFields::entry(bool isNew)
{
    if (!hasCategoryRow())
        return;
    DataSet &rows = m_items.LookupItemCDS();
    const qint64 category = m_category->category;
    const int maxLength = m_items.MainCDS().fieldByName(MaxLen).asInteger();
    TfmInputField dialog(isNew, m_currentField, isNew ? QString() : rows.fieldByName(ItemValue).asString(), maxLength,
                         [this, isNew, category, &rows](const QString &value) {
                             if (isNew) {
                                 m_items.InsertKSPLookupItem();
                                 rows.fieldByName(ItemCategory).setAsLargeInt(category);
                             } else {
                                 rows.edit();
                             }
                             rows.fieldByName(ItemValue).setAsString(value);
                             rows.post();
                         },
                         this);
    if (dialog.exec() == QDialog::Accepted)
        m_isChanged = true;
}

void TfmUserDefFields::sbDeleteClick()
{
    DataSet &rows = m_items.LookupItemCDS();
    if (!hasCategoryRow() || rows.isEmpty())
        return;
    if (!MessagePresenter::instance().askYesNo(this, QStringLiteral("Delete?")))
        return;
    rows.deleteRow();
    m_isChanged = true;
}

void TfmUserDefFields::chFreeFlowClick(bool checked)
{
    if (!hasCategoryRow())
        return;
    DataSet &categories = m_items.MainCDS();
    const QString flag = checked ? QStringLiteral("Y") : QStringLiteral("N");
    if (categories.fieldByName(FreeFlow).asString() == flag)
        return;
    categories.edit();
    categories.fieldByName(FreeFlow).setAsString(flag);
    categories.post();
    m_freeFlowChanged = true;
}

void TfmUserDefFields::bOkClick()
{
    save();
    accept();
}

void TfmUserDefFields::save()
{
    if (!m_isChanged && !m_freeFlowChanged)
        return;
    DataSet &categories = m_items.MainCDS();
    const QString filter = categories.filter();
    const bool filtered = categories.filtered();
    WaitCursorScope wait;
    try {
        categories.setFiltered(false);
        m_items.ApplyUpdates(FormName);
        m_isChanged = false;
        m_freeFlowChanged = false;
        m_items.PrepareQuery();
        m_items.LoadKSPLookupItems();
        if (!m_openedFromQueryForm && m_savedOutsideQueryForms)
            m_savedOutsideQueryForms();
    } catch (const Exception &error) {
        MessagePresenter::instance().showError(this, error.message());
    }
    if (categories.isActive()) {
        categories.setFilter(filter);
        categories.setFiltered(filtered);
    }
    showItemColumns();
}

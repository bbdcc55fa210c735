#include "ui/formtexts.h"

#include "ui/editcontrols.h"
#include "ui/ttranslationmanager.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QRegularExpression>
#include <QWidget>

namespace FormTexts {

namespace {

const QString Caption = QStringLiteral("CAPTION");
const QString Hint = QStringLiteral("HINT");
const QString TitleCaption = QStringLiteral("TITLE.CAPTION");
const QString Item = QStringLiteral("ITEM");

bool sameName(const QString &left, const QString &right)
{
    return !left.isEmpty() && left.compare(right, Qt::CaseInsensitive) == 0;
}

QWidget *ownedControl(QWidget *target, const QString &name)
{
    for (QWidget *widget : EditControls::OwnedWidgets(target)) {
        if (sameName(widget->objectName(), name))
            return widget;
    }
    return nullptr;
}

// Menu actions of a form; those of nested forms and frames are theirs.
QAction *ownedAction(QWidget *target, const QString &name)
{
    const QList<QAction *> actions = target->findChildren<QAction *>();
    for (QAction *action : actions) {
        if (!sameName(action->objectName(), name))
            continue;
        auto *parent = qobject_cast<QWidget *>(action->parent());
        QWidget *owner = EditControls::IsComponentOwner(parent) ? parent : EditControls::OwnerOf(parent);
        if (owner == target)
            return action;
    }
    return nullptr;
}

bool setHeaderTitle(QAbstractItemView *view, int columnNo, const QString &value)
{
    return view->model()
        && view->model()->setHeaderData(columnNo - 1, Qt::Horizontal, value, Qt::DisplayRole);
}

bool setCaption(QWidget *control, const QString &value)
{
    if (auto *label = qobject_cast<QLabel *>(control))
        label->setText(value);
    else if (auto *button = qobject_cast<QAbstractButton *>(control))
        button->setText(value);
    else if (auto *group = qobject_cast<QGroupBox *>(control))
        group->setTitle(value);
    else
        return false;
    return true;
}

bool applyCaptionOrHint(QWidget *target, const FormTextRow &row, const QString &formName)
{
    const bool caption = row.propertyType == Caption;
    if (sameName(row.objectName, target->objectName()) || sameName(row.objectName, formName)) {
        if (!EditControls::IsComponentOwner(target) || !target->inherits("TfmBaseDlg"))
            return false;
        if (caption)
            target->setWindowTitle(row.value);
        else
            target->setToolTip(row.value);
        return true;
    }
    if (QWidget *control = ownedControl(target, row.objectName)) {
        if (auto *view = qobject_cast<QAbstractItemView *>(control); view && row.columnNo > 0)
            return caption && setHeaderTitle(view, row.columnNo, row.value);
        if (!caption) {
            control->setToolTip(row.value);
            return true;
        }
        return setCaption(control, row.value);
    }
    if (QAction *action = ownedAction(target, row.objectName)) {
        if (caption)
            action->setText(row.value);
        else
            action->setToolTip(row.value);
        return true;
    }
    return false;
}

} // namespace

QString FormNameForTranslation(const QString &componentName)
{
    static const QRegularExpression instanceSuffix(QStringLiteral("_[1-9]$"));
    QString name = componentName;
    return name.remove(instanceSuffix);
}

QList<FormTextRow> RowsOf(const QString &formName)
{
    QList<FormTextRow> rows;
    TTranslationManager &manager = TranslationManager();
    std::unique_ptr<DataSet> found;
    if (formName.isEmpty() || !manager.GetFormTranslations(formName, found))
        return rows;
    for (found->first(); !found->eof(); found->next()) {
        FormTextRow row;
        row.objectName = found->fieldByName(QStringLiteral("ObjectName")).asString();
        row.propertyType = found->fieldByName(QStringLiteral("PropertyType")).asString().toUpper();
        row.columnNo = found->fieldByName(QStringLiteral("ColumnNo")).asInteger();
        row.value = found->fieldByName(QStringLiteral("Value")).asString();
        if (row.value.contains(u'%'))
            row.value = manager.StrSubstitute(row.value);
        rows << row;
    }
    return rows;
}

bool ApplyRow(QWidget *target, const FormTextRow &row, const QString &formName)
{
    if (!target)
        return false;
    if (row.propertyType == Caption || row.propertyType == Hint)
        return applyCaptionOrHint(target, row, formName);
    if (row.columnNo <= 0)
        return false;
    QWidget *control = ownedControl(target, row.objectName);
    if (row.propertyType == TitleCaption) {
        auto *grid = qobject_cast<QAbstractItemView *>(control);
        return grid && setHeaderTitle(grid, row.columnNo, row.value);
    }
    if (row.propertyType == Item) {
        auto *group = qobject_cast<QGroupBox *>(control);
        if (!group)
            return false;
        const QList<QRadioButton *> items = group->findChildren<QRadioButton *>();
        if (row.columnNo > items.size())
            return false;
        items.at(row.columnNo - 1)->setText(row.value);
        return true;
    }
    return false;
}

} // namespace FormTexts

/*
 * Turns a field rule and an "is empty" finding into one answer: may the save go on. The typed
 * checks decide what empty means for their control and pass it to CheckFieldRule, which focuses
 * the field and shows the message or question. The tree functions list missing fields under two
 * roots that the caller keeps, and store each control in its node so that FieldNodeControl can
 * hand it back, for instance to FocusFieldControl. The combo functions translate the same rule
 * codes to item positions and back.
 */
#include "ui/mandatoryfieldchecks.h"

#include "ui/messagepresenter.h"
#include "util/lookupstring.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTreeWidget>

namespace ManditoryFieldGUIFuncs {

namespace {

const QString MandatoryRule = QStringLiteral("M");
const QString OptionalRule = QStringLiteral("O");

QString checksText(const char *text)
{
    return QCoreApplication::translate("ManditoryFieldGUIFuncs", text);
}

QTreeWidgetItem *addFieldNode(QTreeWidgetItem *root, const QString &caption, QWidget *control)
{
    auto *node = new QTreeWidgetItem(root, QStringList{caption});
    // Stored as QObject *, the type FieldNodeControl reads back. The node does not own the
    // control, which must still exist when it is asked for.
    node->setData(0, Qt::UserRole, QVariant::fromValue(static_cast<QObject *>(control)));
    return node;
}

/// The tab widget whose page stack holds `page`, or null.
QTabWidget *tabWidgetOfPage(QWidget *page)
{
    // QTabWidget keeps its pages in an inner QStackedWidget, so a page's tab widget is its
    // grandparent. A stacked widget standing alone gives null.
    auto *stack = qobject_cast<QStackedWidget *>(page->parentWidget());
    return stack ? qobject_cast<QTabWidget *>(stack->parentWidget()) : nullptr;
}

} // namespace

QString RequiredRootCaption()
{
    return LookupString(QStringLiteral("REQUIREDFIELDS"), checksText("Required"));
}

QString RecommendedRootCaption()
{
    return LookupString(QStringLiteral("RECOMMENDEDFIELDS"), checksText("Optional, but Recommended"));
}

QTreeWidgetItem *AddRequiredFieldNode(QTreeWidget *tree, QTreeWidgetItem *&requiredRoot, const QString &caption,
                                      QWidget *control)
{
    // The caller keeps the root between calls. Clearing the tree deletes the root, so the pointer
    // must be set to null before fields are added again.
    if (!requiredRoot) {
        requiredRoot = new QTreeWidgetItem(QStringList{RequiredRootCaption()});
        // "Required" leads the tree whatever was added before it.
        tree->insertTopLevelItem(0, requiredRoot);
        requiredRoot->setExpanded(true);
    }
    return addFieldNode(requiredRoot, caption, control);
}

QTreeWidgetItem *AddRecommendedFieldNode(QTreeWidget *tree, QTreeWidgetItem *&recommendedRoot, const QString &caption,
                                         QWidget *control)
{
    if (!recommendedRoot) {
        recommendedRoot = new QTreeWidgetItem(QStringList{RecommendedRootCaption()});
        tree->addTopLevelItem(recommendedRoot);
        recommendedRoot->setExpanded(true);
    }
    return addFieldNode(recommendedRoot, caption, control);
}

QWidget *FieldNodeControl(const QTreeWidgetItem *node)
{
    // A root carries no such data, so the value read is a null object and the cast answers null.
    return node ? qobject_cast<QWidget *>(node->data(0, Qt::UserRole).value<QObject *>()) : nullptr;
}

void FocusFieldControl(QWidget *control)
{
    if (!control)
        return;
    // The test succeeds when at is itself a page, which is what setCurrentWidget needs. For an
    // edit on page B of a tab widget that sits on page A of another, B becomes current first, then
    // A.
    for (QWidget *at = control; at; at = at->parentWidget())
        if (QTabWidget *tabs = tabWidgetOfPage(at))
            tabs->setCurrentWidget(at);
    // Comes last because a widget on a page that is not current is not visible and would not take
    // the focus at once.
    control->setFocus();
}

bool CheckFieldRule(const QString &caption, const QString &recordKind, QWidget *control, const QString &rule,
                    bool empty, FocusWhen focusWhen, QWidget *parent)
{
    // isHidden() tells only whether the control itself was hidden, so a field on a tab page that
    // is not current is still checked; isVisible() would let it pass.
    if (!empty || rule.isEmpty() || (control && control->isHidden()))
        return true;
    // A field with no control of its own (a list's rows) is told about all the same.
    if (control && (focusWhen == FocusWhen::Always || (control->isEnabled() && control->focusPolicy() != Qt::NoFocus)))
        FocusFieldControl(control);
    QWidget *owner = parent ? parent : control ? control->window() : nullptr;
    MessagePresenter &messages = MessagePresenter::instance();
    // The codes are compared exactly: a rule "m" matches neither branch and lets the save go on,
    // though the field has been focused by then.
    if (rule == MandatoryRule) {
        messages.showInformation(
            owner, caption
                       + LookupString(QStringLiteral("FIELDISMANDATORYMSG"),
                                      checksText(" field is mandatory and must be completed before saving this record.")));
        return false;
    }
    if (rule == OptionalRule) {
        QString question =
            LookupString(QStringLiteral("FIELDNOTCOMPLETEDMSG"), checksText(" field is not completed. Save % anyway?"));
        // The caption is joined after the replacement, so a "%" in it stays. With recordKind
        // "Vehicle" the default text ends in "Save Vehicle anyway?".
        question.replace(QLatin1Char('%'), recordKind, Qt::CaseInsensitive);
        return messages.askYesNo(owner, caption + question);
    }
    return true;
}

bool CheckEditField(const QString &caption, const QString &recordKind, QLineEdit *control, const QString &rule)
{
    // A null control counts as filled and passes. Spaces count as text here, unlike in
    // CheckDateEditField.
    return CheckFieldRule(caption, recordKind, control, rule, control && control->text().isEmpty(),
                          FocusWhen::WhenFocusable);
}

bool CheckComboBoxField(const QString &caption, const QString &recordKind, QComboBox *control, const QString &rule)
{
    return CheckFieldRule(caption, recordKind, control, rule, control && control->currentText().isEmpty());
}

bool CheckMemoField(const QString &caption, const QString &recordKind, QPlainTextEdit *control, const QString &rule)
{
    return CheckFieldRule(caption, recordKind, control, rule, control && control->toPlainText().trimmed().isEmpty());
}

bool CheckDateEditField(const QString &caption, const QString &recordKind, QLineEdit *control, const QString &rule)
{
    return CheckFieldRule(caption, recordKind, control, rule, control && control->text().trimmed().isEmpty(),
                          FocusWhen::WhenFocusable);
}

void SetRuleComboIndex(QComboBox *combo, const QString &rule)
{
    combo->setCurrentIndex(rule == MandatoryRule ? 1 : rule == OptionalRule ? 2 : 0);
}

QString GetRuleFromCombo(const QComboBox *combo)
{
    // A combo with no selection has index -1 and falls to the empty rule, as item 0 does.
    switch (combo->currentIndex()) {
    case 1:
        return MandatoryRule;
    case 2:
        return OptionalRule;
    default:
        return {};
    }
}

} // namespace ManditoryFieldGUIFuncs

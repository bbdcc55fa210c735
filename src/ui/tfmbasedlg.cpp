/*
 * Runs a form from its creation to its closing and moves values between its controls and callers.
 * Creation waits for the first polish event, when the overrides of derived forms can be reached.
 * OK, Cancel, Escape and the window's close button meet in done() and closeEvent(), which call
 * each other; m_closeApproved keeps the close question from being asked twice on that path. Once a
 * form that is not modal has closed, m_closed lets its MDI sub-window follow without another
 * question.
 */
#include "ui/tfmbasedlg.h"

#include "platform/exception.h"
#include "ui/editcontrols.h"
#include "ui/formtexts.h"
#include "ui/messagepresenter.h"
#include "ui/tfrmbase.h"
#include "ui/velorctl.h"
#include "ui/windowplacement.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTextEdit>
#include <QTimer>

namespace {

// The position in this list is the value that SetControlValueByName() and GetControlValueOf()
// exchange, so reordering the buttons among the group's children changes what a number means.
// Buttons in nested widgets are found too.
QList<QRadioButton *> radioItems(QGroupBox *group)
{
    return group->findChildren<QRadioButton *>();
}

bool isRadioGroup(QWidget *widget)
{
    auto *group = qobject_cast<QGroupBox *>(widget);
    return group && !radioItems(group).isEmpty();
}

} // namespace

TfmBaseDlg::TfmBaseDlg(QWidget *parent, bool modal)
    : QDialog(parent)
{
    SetIsModal(modal);
}

TfmBaseDlg::~TfmBaseDlg() = default;

void TfmBaseDlg::EnsureCreated()
{
    if (m_created)
        return;
    // Set before the call, so that a polish event or an EnsureCreated() arriving while
    // FormCreate() runs does not start it again.
    m_created = true;
    FormCreate();
}

void TfmBaseDlg::FormCreate()
{
    Translate();
    AddWindow(true);
}

void TfmBaseDlg::SetIsModal(bool modal)
{
    m_isModal = modal;
    // A modal form outlives its closing, so the caller of exec() can still read its controls; one
    // that is not modal is deleted by Qt when its close is accepted.
    setAttribute(Qt::WA_DeleteOnClose, !modal);
}

void TfmBaseDlg::SetControlValueByName(const QString &name, const QString &text, qint64 value)
{
    QWidget *control = nullptr;
    for (QWidget *widget : EditControls::OwnedWidgets(this)) {
        if (widget->objectName().compare(name, Qt::CaseInsensitive) == 0) {
            control = widget;
            break;
        }
    }
    if (!control || !control->isEnabled())
        return;
    // Tried before the general edit types, so a TBaseEdit takes both parts through its own method.
    // The first matching branch decides, which makes the order of these tests matter.
    if (auto *baseEdit = qobject_cast<TBaseEdit *>(control)) {
        baseEdit->SetControlValue(text, value);
    } else if (auto *check = qobject_cast<QCheckBox *>(control)) {
        check->setChecked(value == 1);
    } else if (auto *combo = qobject_cast<QComboBox *>(control)) {
        if (combo->isEditable())
            combo->setEditText(text);
        else
            combo->setCurrentIndex(int(value));
    } else if (auto *edit = qobject_cast<QLineEdit *>(control)) {
        edit->setText(text);
    } else if (auto *memo = qobject_cast<QPlainTextEdit *>(control)) {
        memo->setPlainText(text);
    } else if (auto *rich = qobject_cast<QTextEdit *>(control)) {
        rich->setPlainText(text);
    } else if (isRadioGroup(control)) {
        const QList<QRadioButton *> items = radioItems(static_cast<QGroupBox *>(control));
        if (value >= 0 && value < items.size()) {
            items.at(int(value))->setChecked(true);
        } else {
            // An index outside the group leaves no button checked: with three buttons, 1 checks
            // the second, while -1 or 3 clears them all. Qt refuses to uncheck the checked button
            // of an exclusive group, so exclusivity is lifted for the moment of the change.
            for (QRadioButton *item : items) {
                item->setAutoExclusive(false);
                item->setChecked(false);
                item->setAutoExclusive(true);
            }
        }
    }
}

bool TfmBaseDlg::GetControlValueOf(QWidget *control, QString &text, bool skipFormula, qint64 &value)
{
    // Both results are reset first, so a false return leaves an empty text and 0 rather than what
    // the caller passed in.
    text.clear();
    value = 0;
    if (!control || !control->isEnabled())
        return false;
    if (auto *baseEdit = qobject_cast<TBaseEdit *>(control)) {
        // With `skipFormula`, a date edit whose text starts with "=" counts as having no value.
        if (skipFormula && qobject_cast<TDateEdit *>(control) && baseEdit->text().startsWith(u'='))
            return false;
        baseEdit->GetControlValue(text, value);
    } else if (auto *check = qobject_cast<QCheckBox *>(control)) {
        value = check->isChecked() ? 1 : 0;
    } else if (auto *combo = qobject_cast<QComboBox *>(control)) {
        if (combo->isEditable())
            text = combo->currentText();
        else
            value = combo->currentIndex();
    } else if (auto *edit = qobject_cast<QLineEdit *>(control)) {
        text = edit->text();
    } else if (auto *memo = qobject_cast<QPlainTextEdit *>(control)) {
        text = memo->toPlainText();
    } else if (auto *rich = qobject_cast<QTextEdit *>(control)) {
        text = rich->toPlainText();
    } else if (isRadioGroup(control)) {
        const QList<QRadioButton *> items = radioItems(static_cast<QGroupBox *>(control));
        // Stays -1 when no button is checked, which SetControlValueByName() turns back into a
        // cleared group.
        value = -1;
        for (int i = 0; i < items.size(); ++i) {
            if (items.at(i)->isChecked())
                value = i;
        }
    } else {
        return false;
    }
    return true;
}

bool TfmBaseDlg::ApplyTranslationRow(const FormTextRow &row, const QString &formName)
{
    return FormTexts::ApplyRow(this, row, formName);
}

void TfmBaseDlg::Translate()
{
    LoadTranslations();
}

void TfmBaseDlg::LoadTranslations(const QString &overrideFormName)
{
    for (QWidget *widget : EditControls::OwnedWidgets(this)) {
        if (auto *frame = qobject_cast<TfrmBase *>(widget))
            frame->Translate();
    }
    const QString formName = overrideFormName.isEmpty()
        ? FormTexts::FormNameForTranslation(objectName())
        : overrideFormName;
    for (const FormTextRow &row : FormTexts::RowsOf(formName))
        ApplyTranslationRow(row, formName);
}

void TfmBaseDlg::AddWindow(bool)
{
}

void TfmBaseDlg::RemoveWindow()
{
}

bool TfmBaseDlg::Validate()
{
    return true;
}

bool TfmBaseDlg::FormCloseQuery()
{
    return true;
}

void TfmBaseDlg::ValidateError(const QString &errorMsg, QWidget *focusControl)
{
    if (isVisible() && focusControl)
        focusControl->setFocus();
    // Sets the dialog's result back to rejected before the exception leaves; OkClicked() catches
    // it and shows the message.
    setResult(0);
    throw Exception(errorMsg);
}

void TfmBaseDlg::OkClicked()
{
    try {
        if (Validate())
            accept();
    } catch (const Exception &error) {
        MessagePresenter::instance().showError(this, error.message());
    }
}

// Where accept() and reject() both arrive. A result other than Accepted asks FormCloseQuery()
// unless the close is approved already. A form that is not modal then goes through close():
// closeEvent() runs, QDialog's handler calls reject(), and this method is entered a second time.
// Now approved, it skips both tests and reaches QDialog::done().
void TfmBaseDlg::done(int result)
{
    if (result != QDialog::Accepted && !m_closeApproved && !FormCloseQuery())
        return;
    if (!m_isModal && !m_closeApproved) {
        // A window that is not modal ends by closing, which frees it.
        m_closeApproved = true;
        close();
        m_closeApproved = false;
        return;
    }
    QDialog::done(result);
}

bool TfmBaseDlg::event(QEvent *event)
{
    if (event->type() == QEvent::Polish)
        EnsureCreated();
    const bool handled = QDialog::event(event);
    // Shown as a window, by then as large as its form made it, the form lies on the screen whole.
    if (event->type() == QEvent::Show && isWindow())
        FitWindowToScreen(this, WindowPlace::Kept);
    return handled;
}

void TfmBaseDlg::keyPressEvent(QKeyEvent *event)
{
    // Escape that reaches the form while one of its drop-downs is open closes the drop-down, not the form.
    if (event->key() == Qt::Key_Escape && closeOpenDropDown()) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

bool TfmBaseDlg::closeOpenDropDown()
{
    // The popup may belong to another window, so it is closed only when its parent lies inside
    // this form.
    if (QWidget *popup = QApplication::activePopupWidget(); popup && isAncestorOf(popup->parentWidget())) {
        popup->close();
        return true;
    }
    // Catches a combo box whose list is showing without being the application's active popup.
    for (QComboBox *box : findChildren<QComboBox *>()) {
        if (box->view() && box->view()->isVisible()) {
            box->hidePopup();
            return true;
        }
    }
    return false;
}

void TfmBaseDlg::closeEvent(QCloseEvent *event)
{
    if (m_closed) {
        // The sub-window closing after its form: asked already.
        event->accept();
        return;
    }
    if (!m_closeApproved && !FormCloseQuery()) {
        event->ignore();
        return;
    }
    // QDialog::closeEvent() calls reject() on a visible form, which leads back into done(); the
    // approval set here keeps that from asking again. The earlier value is restored because done()
    // may have set it itself, and because a close that is not accepted must ask the next time.
    const bool wasApproved = m_closeApproved;
    m_closeApproved = true;
    QDialog::closeEvent(event);
    m_closeApproved = wasApproved;
    if (event->isAccepted())
        FormClose();
}

void TfmBaseDlg::FormClose()
{
    if (m_isModal)
        return;
    // Set before the sub-window is told to close, so that a close event it passes on to the form
    // is accepted at once. The zero timer lets the present close event finish first, and with the
    // sub-window as its context it is dropped if that is destroyed before.
    m_closed = true;
    RemoveWindow();
    // Closing the form alone would leave an empty sub-window behind.
    if (auto *subWindow = qobject_cast<QMdiSubWindow *>(parentWidget()))
        QTimer::singleShot(0, subWindow, &QWidget::close);
}

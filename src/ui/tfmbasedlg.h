#pragma once

#include <QDialog>

struct FormTextRow;

/**
 * Base of every form. A form is a dialog that is either modal (exec()) or
 * not; a form that is not modal is freed when it closes, and when it sits in
 * an MDI sub-window it closes that too.
 *
 * Creation happens in two steps: the constructor of a form builds its widgets,
 * and FormCreate() then runs the common steps that call back into the form
 * (translation, window hooks). FormCreate() runs once, at the latest when the
 * form is first polished (before it shows or is grabbed); callers that need
 * it earlier call EnsureCreated().
 *
 * Closing without OK (Cancel, Escape, the window's close button, close())
 * asks FormCloseQuery() first; a form that answers false stays open.
 * Escape while a drop-down of the form is open closes only the drop-down.
 * Accepting (OK) does not ask: OK already means "save".
 */
class TfmBaseDlg : public QDialog
{
    Q_OBJECT

public:
    explicit TfmBaseDlg(QWidget *parent = nullptr, bool modal = false);
    ~TfmBaseDlg() override;

    /// Runs FormCreate() unless it has run.
    void EnsureCreated();

    bool IsModal() const { return m_isModal; }
    virtual void SetIsModal(bool modal);

    /**
     * Puts a value into the owned control named `name` (ignoring case) when
     * it is enabled: a validating edit takes both parts; a check box is
     * checked exactly when `value` is 1; a drop-down list takes `value` as
     * item index; another combo box or edit takes `text`; a group of radio
     * buttons takes `value` as the index of the button to check.
     */
    virtual void SetControlValueByName(const QString &name, const QString &text, qint64 value);
    /// The counterpart of SetControlValueByName(); false for disabled and other controls.
    virtual bool GetControlValueOf(QWidget *control, QString &text, bool skipFormula, qint64 &value);
    /// Applies one form-text row to the form; answers whether it applied.
    virtual bool ApplyTranslationRow(const FormTextRow &row, const QString &formName);
    /// LoadTranslations() with no override name.
    virtual void Translate();
    /**
     * Translates the frames the form owns directly, then applies the rows of
     * `overrideFormName`, else of the form's object name without a second
     * instance's "_1" to "_9".
     */
    void LoadTranslations(const QString &overrideFormName = {});

    /// Hook: called at creation (with true).
    virtual void AddWindow(bool freeOnClose);
    /// Hook: called when a form that is freed on close has closed.
    virtual void RemoveWindow();
    /// Checks run by OkClicked(); true in the base.
    virtual bool Validate();
    /// The close question; true (may close) in the base.
    virtual bool FormCloseQuery();
    /**
     * Stops an OK handler with a message: focuses `focusControl` when the
     * form is visible and throws Exception(`errorMsg`); the form stays open.
     */
    [[noreturn]] void ValidateError(const QString &errorMsg, QWidget *focusControl);

    void done(int result) override;

public slots:
    /// The OK button: Validate(), then accept(); a thrown Exception is shown
    /// to the user and keeps the form open.
    void OkClicked();

protected:
    /// The common steps of creation: Translate(), then AddWindow(true).
    virtual void FormCreate();
    /// Called when the form has closed; frees a form that is not modal.
    virtual void FormClose();

    bool event(QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    /// Closes a drop-down of the form that is open; false when none is.
    bool closeOpenDropDown();

    bool m_isModal = false;
    bool m_created = false;
    bool m_closeApproved = false;
    bool m_closed = false; // a form that is freed on close has closed
};

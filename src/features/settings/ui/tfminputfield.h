#pragma once

#include "ui/tfmksbase.h"

#include <functional>

class QLabel;
class QLineEdit;
class QPushButton;

/**
 * "Add" or "Modify": one value of a pick list. OK is enabled by the first
 * change; it refuses an empty value ("<Prompt> cannot be blank.") and, for a
 * list whose values are unique, one the list holds in another row ("<Value>
 * already exists."), and keeps the dialog open; otherwise it hands the
 * trimmed value to the writer, which stores it in the list's row.
 */
class TfmInputField : public TfmKSBase
{
    Q_OBJECT

public:
    using Writer = std::function<void(const QString &value)>;
    /// True when another row of the list holds `value`.
    using DuplicateCheck = std::function<bool(const QString &value)>;

    TfmInputField(bool isNew, const QString &prompt, const QString &value, int maxLength, Writer writer,
                  QWidget *parent = nullptr);

    QLabel *lPrompt = nullptr;
    QLineEdit *edField = nullptr;
    QPushButton *bOK = nullptr;
    QPushButton *bCancel = nullptr;

    /// The edit's text, trimmed (and in capitals when ForceUpperCase()).
    QString Value() const;
    bool ForceUpperCase() const { return m_forceUpperCase; }
    /// The edit takes capitals only.
    void SetForceUpperCase(bool force);
    /// The list's values are unique: OK refuses a value `check` finds in another row.
    void SetDuplicateCheck(DuplicateCheck check) { m_duplicate = std::move(check); }

private:
    void bOKClick();

    Writer m_writer;
    DuplicateCheck m_duplicate;
    bool m_forceUpperCase = false;
};

#pragma once

#include "ui/tfmksbase.h"

#include <functional>

class QLabel;
class QLineEdit;
class QPushButton;

/**
 * "Add" or "Modify": one value of a pick list. OK refuses an empty value
 * ("<Prompt> cannot be blank.") and keeps the dialog open; otherwise it hands
 * the trimmed value to the writer, which stores it in the list's row.
 */
class TfmInputField : public TfmKSBase
{
    Q_OBJECT

public:
    using Writer = std::function<void(const QString &value)>;

    TfmInputField(bool isNew, const QString &prompt, const QString &value, int maxLength, Writer writer,
                  QWidget *parent = nullptr);

    QLabel *lPrompt = nullptr;
    QLineEdit *edField = nullptr;
    QPushButton *bOK = nullptr;
    QPushButton *bCancel = nullptr;

    /// The edit's text, trimmed.
    QString Value() const;

private:
    void bOKClick();

    Writer m_writer;
};

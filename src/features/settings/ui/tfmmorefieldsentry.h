#pragma once

#include "ui/tfmksbase.h"

class DataSet;
class QComboBox;
class QLineEdit;
class QPushButton;

/**
 * "More Fields": one item of a more-field category's pick list. The chosen
 * category's rules hold for the value: its format type (letters, numbers,
 * letters and numbers) and its maximum length; a value that breaks the
 * format is emptied when the category is chosen, a key it forbids is
 * refused, and a longer value is cut. OK waits for a change while a category
 * is chosen.
 */
class TfmMoreFieldsEntry : public TfmKSBase
{
    Q_OBJECT

public:
    explicit TfmMoreFieldsEntry(QWidget *parent = nullptr);

    QComboBox *cbCategory = nullptr;
    QLineEdit *edValue = nullptr;
    QPushButton *btnOk = nullptr;
    QPushButton *btnCancel = nullptr;

    /// Offers the categories of `categories` (number MOREFIELDCATNO or RESCARDMOREFIELDCATNO, name CATEGORY), in its order.
    void SetCategoryDataSet(DataSet &categories);
    /// Chooses the category numbered `category` (none when no entry has it) and applies its rules.
    void SetCategoryNo(int category);
    /// The chosen category's number; -1 for none.
    int CategoryNo() const;

    /// Whether `text` keeps to format type `formatType`.
    static bool FitsFormat(const QString &text, int formatType);

private:
    void applyRules();
    void categoryChanged();
    void valueEdited(const QString &text);

    DataSet *m_categories = nullptr;
    QString m_numberField;
    int m_formatType = 1;
    QString m_lastGood;
};

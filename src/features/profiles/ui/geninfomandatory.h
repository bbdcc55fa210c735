#pragma once

#include <QString>

class QComboBox;
class QLineEdit;
class QWidget;

class TfrProfGenInfoDSP;

/**
 * The mandatory fields of a profile's General tab: each rule of the profile
 * type tested on its field (the special date slots among them), the tab
 * shown at the first field that fails.
 */
class GenInfoMandatory final
{
public:
    explicit GenInfoMandatory(TfrProfGenInfoDSP &window) : m_w(window) {}

    /**
     * The agency's rules for the type shown, field by field in the tab's
     * order; false at the first field that stops the save (after telling or
     * asking the user, with the General tab shown and the field focused).
     */
    bool ProcessMandatoryFields();
    /// The generic rule test of one field; `empty` is whether the field counts as empty.
    bool fieldPasses(const QString &rule, QWidget *control, const QString &caption, bool empty);
    void showTab();
    bool specialDateSlotPasses(const QString &rule, QComboBox *month, QLineEdit *day, QLineEdit *year,
                               QComboBox *type);

private:
    TfrProfGenInfoDSP &m_w;
};

#pragma once

#include "ui/tfmksbase.h"

#include <functional>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;

/**
 * "More Fields Category": the name, format type, maximum length and
 * inactive flag of one profile more-field category. Without its formatting
 * options it is only the name row, the name dialog of the marketing
 * categories. OK waits for a change.
 *
 * A new category may take any format and length; an existing one keeps its
 * format, and its length may only grow, and only while it is below the full
 * 80 characters. Making an existing category inactive first asks about the
 * profile types' rules on it (agreed, RulesRemovalAgreed() is set: the caller
 * drops the rules when it saves) and refuses while a res card category links
 * to it, offering to open that category's dialog.
 */
class TfmCategoryName : public TfmKSBase
{
    Q_OBJECT

public:
    /// What the dialog asks of its caller about the category; an empty member answers "none".
    struct Hooks
    {
        /// Whether any profile type has a Required or Optional rule on the category.
        std::function<bool(int catNo)> hasProfileRules;
        /// The res card category linked to the category; 0 when none is.
        std::function<int(int catNo)> linkedResCardCategory;
        /// Opens the dialog of that res card category, so that the user can remove the link.
        std::function<void(int resCardCatNo)> editResCardCategory;
        /// The smallest non-zero maximum length of the res card categories linked to the category; 0 when none.
        std::function<int(int catNo)> linkedResCardMaxLength;
    };

    explicit TfmCategoryName(QWidget *parent = nullptr, Hooks hooks = {});
    ~TfmCategoryName() override;

    /**
     * Fills the dialog: the number (-1 for a new category), whether the category
     * is new and inactive, whether the format and length options are shown,
     * the name, the format type and the length (0 meaning 80).
     */
    void Prepare(int pCatNo, bool pIsNew, bool pInactive, bool pFormattingEnabled, const QString &CatName,
                 int pFormatType, int pMaxLen);
    /// Stores the number and shows it, or "???" for a negative number.
    void SetCatNo(int CatNo);
    int CatNo() const { return FCatNo; }
    void SetFormattingEnabled(bool Enabled);
    void SetChanged(bool Changed);

    /// The number of the chosen format type; 0 when none is chosen.
    int FormatType() const;
    /// The user agreed that the profile types lose their rules on the category.
    bool RulesRemovalAgreed() const { return m_rulesRemovalAgreed; }

    QLabel *lblCategoryName = nullptr;
    QLineEdit *edCatName = nullptr;
    QLabel *lblCategoryNoTitle = nullptr;
    QLabel *lbCatNo = nullptr;
    QLabel *lblFormatType = nullptr;
    QComboBox *cmbFormatType = nullptr;
    QLabel *lblMaxLength = nullptr;
    QSpinBox *edtMaxLength = nullptr;
    QCheckBox *chInactive = nullptr;
    QPushButton *btnOk = nullptr;
    QPushButton *btnCancel = nullptr;

protected:
    bool Validate() override;
    void showEvent(QShowEvent *event) override;

private:
    bool inactivationAllowed();
    void checkFormatting();

    Hooks m_hooks;
    bool FChanged = false;
    int FOldMaxLen = 0;
    bool FFormattingEnabled = false;
    int FCatNo = -1;
    bool m_rulesRemovalAgreed = false;
};

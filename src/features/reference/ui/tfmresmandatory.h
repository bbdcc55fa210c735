#pragma once

#include "features/reference/client/manditoryfields.h"
#include "ui/tfmksbase.h"

#include <QList>
#include <QStringList>

#include <map>

class QCheckBox;
class QComboBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class TMoreFieldsBox;
class TMoreFieldsCats;
class TVLComboCheckList;
class TdmRescardMandatoryClient;

/**
 * "Res Card Fields": the agency's one set of res card rules, Required or
 * Optional per res card, reservation and service-provider field and per res
 * card more-field category. A more-field rule may apply only to res cards
 * holding a reservation, of the travel categories checked beside it (at
 * least one). On a synchronised copy the rules are only shown.
 */
class TfmResMandatory : public TfmKSBase
{
    Q_OBJECT

public:
    struct Sources
    {
        TdmRescardMandatoryClient *rules = nullptr;
        /// The res card more-field categories; the active ones get a row.
        const TMoreFieldsCats *moreFieldCategories = nullptr;
        /// The travel categories' names by number: the name of category n at position n - 1.
        QStringList travelCategories;
        bool syncCopy = false;
    };

    explicit TfmResMandatory(const Sources &sources, QWidget *parent = nullptr);
    ~TfmResMandatory() override;

    /// Prepare, then modally; OK has stored the rules, which are loaded again. Answers the dialog's result.
    int ShowMandatory();
    /// Loads the rules and reads them into the form.
    void Prepare();

    QComboBox *RuleList(ResField field) const { return m_lists.at(field); }
    QLabel *RuleCaption(ResField field) const { return m_captions.at(field); }
    TMoreFieldsBox *MoreFieldsBox() const { return m_moreFields; }
    /// The row of res card more-field category `categoryNo`: its rule, reservation box and travel categories.
    QComboBox *MoreFieldRule(int categoryNo) const;
    QCheckBox *ReservationBox(int categoryNo) const;
    TVLComboCheckList *TravelCategoryList(int categoryNo) const;
    QLabel *TravelCategoryCaption() const { return m_travelCategoryCaption; }
    QTabWidget *Tabs() const { return m_tabs; }
    QPlainTextEdit *Summary() const { return m_summary; }
    QPushButton *btnOK() const { return m_ok; }
    QPushButton *btnCancel() const { return m_cancel; }

    void UpdateSummary();

protected:
    bool Validate() override;

private:
    struct Row
    {
        ResField field;
        const char *caption;
    };
    static const QList<Row> &PageRows(int page);

    void buildRulePage(int page);
    void buildMoreFieldRows();
    void addMoreFieldRow(int position, int categoryNo, const QString &name);
    void placeRowExtras(int row);
    void buildButtons();
    void ReadRules(const TResMandatoryField &rules);
    void WriteRules(TResMandatoryField &rules) const;
    void ruleChanged(int row);
    void reservationBoxToggled(int row, bool checked);
    void travelCategoriesChanged(int row);
    void disableForSyncCopy();
    QStringList summaryBlock(int page, int dashes) const;

    Sources m_sources;
    std::map<ResField, QComboBox *> m_lists;
    std::map<ResField, QLabel *> m_captions;
    QList<QCheckBox *> ResCheckBoxList;
    QList<TVLComboCheckList *> ResComboCheckList;
    bool Loading = false;
    QTabWidget *m_tabs = nullptr;
    TMoreFieldsBox *m_moreFields = nullptr;
    QLabel *m_travelCategoryCaption = nullptr;
    QPlainTextEdit *m_summary = nullptr;
    QPushButton *m_ok = nullptr;
    QPushButton *m_cancel = nullptr;
};

#pragma once

#include "features/reference/client/manditoryfields.h"
#include "ui/tfmksbase.h"
#include "util/countrycodetype.h"

#include <QList>

#include <map>

class QComboBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QScrollArea;
class QTabWidget;
class TMarkCatList;
class TMoreFieldsBox;
class TMoreFieldsCats;
class TdmProfileMandatoryClient;

/**
 * "Required ... Profile Fields": for one profile type, which profile and
 * traveler fields, marketing categories and more-field categories must be
 * filled before a profile is saved (Required) or are asked about (Optional).
 * Rows the type does not use are hidden and the rows below close up; their
 * stored rules are written back unchanged. On a synchronised copy the rules
 * are only shown.
 */
class TfmProfMandatory : public TfmKSBase
{
    Q_OBJECT

public:
    /// What the form reads: the cached rule module and category lists, the agency's edition and settings.
    struct Sources
    {
        TdmProfileMandatoryClient *rules = nullptr;
        const TMarkCatList *marketingCategories = nullptr;
        const TMoreFieldsCats *moreFieldCategories = nullptr;
        TCountryCodeType edition = TCountryCodeType::Ver_unknown;
        bool displayMembershipId = false;
        bool displayAssociateId = false;
        bool syncCopy = false;
    };

    explicit TfmProfMandatory(const Sources &sources, QWidget *parent = nullptr);
    ~TfmProfMandatory() override;

    /// Prepare, then modally; OK has stored the rules and the module is loaded again. Answers the dialog's result.
    int ShowMandatory(TProfType profType);
    /// Loads the rule module, lays the form out for `profType` and reads its rules: all but the modal step.
    void Prepare(TProfType profType);

    QComboBox *RuleList(ProfField field) const { return m_lists.at(field); }
    QLabel *RuleCaption(ProfField field) const { return m_captions.at(field); }
    QTabWidget *Tabs() const { return m_tabs; }
    TMoreFieldsBox *MarketingBox() const { return m_marketing; }
    TMoreFieldsBox *MoreFieldsBox() const { return m_moreFields; }
    QPlainTextEdit *Summary() const { return m_summary; }
    QPushButton *btnOK() const { return m_ok; }
    QPushButton *btnCancel() const { return m_cancel; }
    /// The General, Communications and Travelers pages' scroll boxes.
    QScrollArea *GeneralBox() const { return m_boxes.at(0); }
    QScrollArea *CommunicationsBox() const { return m_boxes.at(1); }
    QScrollArea *TravelersBox() const { return m_boxes.at(2); }

    /// Rebuilds the summary of the rules chosen on the tabs shown.
    virtual void UpdateSummary();
    /**
     * Closes the gaps hidden rows leave in `box`: every shown row after the
     * first stands one step below the shown row before it. Raises "List
     * lengths do not match" or "list item's visible properties are not
     * equal" for a caption without a list of the same visibility.
     */
    void CleanupScrollBox(QScrollArea *box);

protected:
    bool Validate() override;

private:
    struct Row
    {
        ProfField field;
        const char *caption;
    };
    static const QList<Row> &GeneralRows();
    static const QList<Row> &CommunicationRows();
    static const QList<Row> &TravelerRows();

    QScrollArea *buildRuleBox(const QList<Row> &rows, int page);
    void buildCategoryRows();
    void buildButtons();
    void PrepareForProfType(TProfType profType);
    void HideRuleRow(ProfField field);
    void PositionCommNotes();
    bool IsCommNoteControl(const QWidget *control) const;
    void ReadRules(const TProfManditoryField &rules);
    void WriteRules(TProfManditoryField &rules) const;
    void birthdayPicked(ProfField picked);
    void disableForSyncCopy();
    QStringList summaryBlock(int page, const QList<Row> &rows) const;
    QStringList summaryBlock(int page, const TMoreFieldsBox *box) const;

    Sources m_sources;
    TProfType m_profType = TProfType::ptIndividual;
    std::map<ProfField, QComboBox *> m_lists;
    std::map<ProfField, QLabel *> m_captions;
    QList<QScrollArea *> m_boxes;
    QList<QLabel *> m_commMarks;
    QLabel *m_commNotice = nullptr;
    QLabel *m_commNoticeMark = nullptr;
    QTabWidget *m_tabs = nullptr;
    TMoreFieldsBox *m_marketing = nullptr;
    TMoreFieldsBox *m_moreFields = nullptr;
    QPlainTextEdit *m_summary = nullptr;
    QPushButton *m_ok = nullptr;
    QPushButton *m_cancel = nullptr;
};

#pragma once

#include <QDialog>
#include <QList>
#include <QString>

#include <functional>
#include <memory>
#include <utility>

class QCheckBox;
class QListWidget;
class QPushButton;
class QToolButton;
class TDMAppServerClient;
class TdmClientSurveyMarketingClient;

/// What the dialog takes of the agency: its categories, setting 2012 and whether the database is a synchronised copy.
struct ClientSurveyMarketingSources
{
    TDMAppServerClient *connection = nullptr;
    /// The marketing categories (number, name) in the cache's order.
    std::function<QList<std::pair<qint64, QString>>()> categories;
    /// Setting 2012: the survey prints every code of the chosen categories.
    std::function<bool()> printAllCodes;
    /// Stores setting 2012 at once.
    std::function<void(bool printAll)> storePrintAllCodes;
    std::function<bool()> syncCopy;
};

/**
 * "Client Survey Marketing": the marketing categories the client survey
 * prints, moved between the categories not chosen and those in the survey
 * (each move keeps the chosen list in category-number order), and the switch
 * "Print only Codes selected for profile" (the opposite of setting 2012). OK
 * needs a chosen category. Edited as the agency-wide definition
 * (FromGloablDef), OK stores the list and the switch; on a synchronised copy
 * that definition is read-only. Before a single survey run nothing is stored.
 */
class TfmClientSurveyMaketing : public QDialog
{
    Q_OBJECT

public:
    TfmClientSurveyMaketing(const ClientSurveyMarketingSources &sources, bool fromGlobalDefinition,
                            QWidget *parent = nullptr);
    ~TfmClientSurveyMaketing() override;

    QListWidget *bCategeory = nullptr;
    QListWidget *bClientSurveyCat = nullptr;
    QToolButton *IncludeBtn = nullptr;
    QToolButton *IncAllBtn = nullptr;
    QToolButton *ExcludeBtn = nullptr;
    QToolButton *ExAllBtn = nullptr;
    QCheckBox *ckPrint = nullptr;
    QPushButton *bOK = nullptr;
    QPushButton *bCancel = nullptr;

    bool FromGloablDef() const { return m_fromGlobalDefinition; }
    bool IsChanged() const { return m_isChanged; }
    bool PrintChanged() const { return m_printChanged; }
    /// The chosen category numbers in list order.
    QList<qint64> ChosenCategories() const;
    /// The chosen category numbers joined with ",", as the survey's category list.
    QString CatList() const;
    bool PrintAllCodes() const;

    /// For a survey run: Cancel hidden, OK under the categories' list.
    void PrepareForSurveyRun();
    /// Stores the chosen list (when changed) and setting 2012 (when its box was clicked).
    void WriteClientSurveyMarketing();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void formShow();
    void moveSelected(QListWidget &source, QListWidget &target);
    void moveAll(QListWidget &target);
    void updateButtons();
    void okClicked();

    ClientSurveyMarketingSources m_sources;
    std::unique_ptr<TdmClientSurveyMarketingClient> m_dmClientSurvey;
    bool m_fromGlobalDefinition = false;
    bool m_readOnly = false;
    bool m_isChanged = false;
    bool m_printChanged = false;
    bool m_shown = false;
};

#pragma once

#include "features/reference/client/tdmlabelclient.h"
#include "ui/tfmksbase.h"
#include "util/registeredservice.h"

#include <QFont>

#include <functional>
#include <memory>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QSpinBox;
class QTabWidget;
class TDMAppServerClient;

/// What the login may do with labels; the program installs it at login (unset: layouts only shown, no mailers).
class LabelRights : public RegisteredService<LabelRights>
{
public:
    virtual ~LabelRights() = default;
    /// False on a synchronised copy and for a login without the Labels set-up item.
    virtual bool MayChangeLayouts() const = 0;
    /// False for a login without the mailer items.
    virtual bool MayCreateMailers() const = 0;

    /// The installed answers; false when nothing is installed.
    static bool MayChange() { return Instance() && Instance()->MayChangeLayouts(); }
    static bool MailersAllowed() { return Instance() && Instance()->MayCreateMailers(); }
};

/**
 * The mailing label layouts. In administration mode (the Labels item of the
 * set-up menu) it edits, adds and deletes the shared layouts; in report mode
 * the label report shows its layout here and takes the values back on OK.
 * Both modes save to the database only through the window's own buttons.
 * Without the right to change layouts the window only shows them.
 */
class TfmLabelSetup : public TfmKSBase
{
    Q_OBJECT

public:
    TfmLabelSetup(TDMAppServerClient &connection, bool mayChange, QWidget *parent = nullptr);
    ~TfmLabelSetup() override;

    QComboBox *cbLabelName = nullptr;
    QLineEdit *eLabelName = nullptr;
    QPushButton *bOK = nullptr;
    QPushButton *bNew = nullptr;
    QPushButton *bSave = nullptr;
    QPushButton *bSaveAs = nullptr;
    QPushButton *bDelete = nullptr;
    QPushButton *bCancel = nullptr;
    QTabWidget *pcLabel = nullptr;
    QSpinBox *seLabelsAcross = nullptr;
    QSpinBox *seLabelsDown = nullptr;
    QLineEdit *eHorizGap = nullptr;
    QLineEdit *eVertGap = nullptr;
    QLineEdit *eSpacingLeft = nullptr;
    QLineEdit *eSpacingTop = nullptr;
    QCheckBox *cbLandscape = nullptr;
    QLineEdit *eLabelWidth = nullptr;
    QLineEdit *eLabelHeight = nullptr;
    QComboBox *cbLabelShape = nullptr;
    QSpinBox *eNoOfCopies = nullptr;
    QLineEdit *eFontSample = nullptr;
    QPushButton *bFont = nullptr;
    QComboBox *cbFontColor = nullptr;
    QLineEdit *eTextLeft = nullptr;
    QLineEdit *eTextTop = nullptr;
    QComboBox *cbUseAddress = nullptr;
    QCheckBox *cbSetAsDefault = nullptr;
    QCheckBox *cbUseUpper = nullptr;
    QCheckBox *cbPrintBarcode = nullptr;
    QCheckBox *cbDontPrintBlank = nullptr;
    QSpinBox *seStartCol = nullptr;
    QSpinBox *seStartRow = nullptr;
    QPushButton *bSelectPos = nullptr;
    QPlainTextEdit *mFields = nullptr;
    QPushButton *bInsertField = nullptr;
    QListWidget *lbFields = nullptr;

    /// Administration mode: shows the default layout when first shown and asks before closing with changes.
    bool FrmGlobalDef() const { return m_frmGlobalDef; }
    void SetFrmGlobalDef(bool administration) { m_frmGlobalDef = administration; }
    bool lblChanged() const { return m_lblChanged; }
    bool PropChanged() const { return m_propChanged; }
    /// Set when the label report has to run again with the window's values.
    bool ReRunLabel() const { return m_reRunLabel; }
    bool IsNewLabel() const { return m_isNewLabel; }
    void SetIsNewLabel(bool isNew);

    /// Shows layout `labelNo` (the last one when there is none of that number).
    void LoadLabel(qint64 labelNo);
    /// Report mode: shows `rec` as it is; OK then hands the values back.
    void ShowLabelRec(const TLabelRec &rec);
    /// Copies the window into `rec`; keeps its number, stock and custom flag.
    void UpdateLabelRec(TLabelRec &rec) const;

    TdmLabelClient &dmLab() { return *m_dmLab; }

public slots:
    void done(int result) override;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void buildTopRow(QWidget *top);
    QWidget *buildSheetTab();
    QWidget *buildLabelTab();
    QWidget *buildTextTab();
    QWidget *buildOptionsTab();
    QWidget *buildStartTab();
    QWidget *buildFieldsTab();
    void watchChanges();
    void fillNameList();
    void showRecord(const TLabelRec &rec);
    void showFont(const QFont &font);
    /// The window as a layout record; a measurement that is no number raises the conversion error.
    TLabelRec windowRecord() const;
    void markChanged(bool property);

    void newClick();
    void saveClick();
    void saveAsClick();
    void deleteClick();
    void nameChosen(int index);
    bool saveLabel(bool isNew, const QString &name);
    void barcodeClicked(bool checked);
    void fontClick();
    void selectPosClick();
    void insertFieldClick();
    void tokenChosen(const QString &token);
    void afterSave();
    bool guarded(const std::function<void()> &action);

    std::unique_ptr<TdmLabelClient> m_dmLab;
    bool m_mayChange = false;
    bool m_frmGlobalDef = false;
    bool m_lblChanged = false;
    bool m_propChanged = false;
    bool m_isShowLabel = false;
    bool m_isNewLabel = false;
    bool m_reRunLabel = false;
    bool m_shownDefault = false;
    QString m_labelBrand;
    /// The layout shown, as loaded: its number and whether it is a custom layout.
    TLabelRec m_shown;
    QFont m_font;
};

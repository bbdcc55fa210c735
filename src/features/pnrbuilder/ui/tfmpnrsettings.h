#pragma once

#include "features/pnrbuilder/ui/pnrmaintenancesources.h"
#include "ui/tfmksbase.h"

#include <functional>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QSpinBox;
class QTabWidget;
class RuleTextKeys;
class TfmPNRSymbol;

/**
 * "Merge to PNR Settings": the entry settings of one system at a time (font,
 * delivery path, transmission and timeout, entry order, special keys, the
 * e-mail symbol and the traveler, child and infant name formats), kept in
 * the cached PNRSETTING rows and saved to the database. Switching to another
 * system with unsaved changes asks "<system> Settings has been changed. Save
 * Changes?". A system whose row is missing gets it on its first save, keyed
 * by the system's number. On a synchronised copy everything is read-only.
 */
class TfmPNRSettings : public TfmKSBase
{
    Q_OBJECT

public:
    explicit TfmPNRSettings(const PnrMaintenanceSources &sources, QWidget *parent = nullptr);
    ~TfmPNRSettings() override;

    /// The system shown.
    const QString &CurrentCRS() const { return m_currentCrs; }
    bool IsChanged() const { return m_changed; }
    /// Saves the system shown; raises the validation or "Error Saving PNR Setting" message.
    void SaveSettings();

    bool Validate() override;

    /// Runs before each symbol picker is shown (tests answer it there).
    void SetSymbolShown(std::function<void(TfmPNRSymbol &)> shown) { m_symbolShown = std::move(shown); }

    QComboBox *cbCRS() const { return m_crs; }
    QTabWidget *pcSettings() const { return m_pages; }
    QListWidget *lbEntryOrder() const { return m_order; }
    QPushButton *btnUp() const { return m_up; }
    QPushButton *btnDown() const { return m_down; }
    QComboBox *cbFontName() const { return m_fontName; }
    QComboBox *cbFontSize() const { return m_fontSize; }
    QComboBox *cbDelivery() const { return m_delivery; }
    QCheckBox *chOneTransmission() const { return m_oneTransmission; }
    QLabel *lbTimeout() const { return m_timeoutLabel; }
    QSpinBox *edTimeout() const { return m_timeout; }
    QLineEdit *edSpecialKeys() const { return m_specialKeys; }
    QPushButton *btnSpecialKeys() const { return m_specialKeysButton; }
    QLineEdit *edEmailSymbol() const { return m_emailSymbol; }
    QPushButton *btnEmailSymbol() const { return m_emailSymbolButton; }
    QPlainTextEdit *mmTravelerFormat() const { return m_formats[0]; }
    QPlainTextEdit *mmChildFormat() const { return m_formats[1]; }
    QPlainTextEdit *mmInfantFormat() const { return m_formats[2]; }
    QPushButton *btnTravelerFields() const { return m_fieldButtons[0]; }
    QPushButton *btnChildFields() const { return m_fieldButtons[1]; }
    QPushButton *btnInfantFields() const { return m_fieldButtons[2]; }
    QListWidget *lbTravelerFields() const { return m_fieldLists[0]; }
    QListWidget *lbChildFields() const { return m_fieldLists[1]; }
    QListWidget *lbInfantFields() const { return m_fieldLists[2]; }
    QCheckBox *chCombine() const { return m_combine; }
    QCheckBox *chAutoDetect() const { return m_autoDetect; }
    QPushButton *btnOK() const { return m_ok; }
    QPushButton *btnCancel() const { return m_cancel; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildForm();
    void buildGeneralPage(QWidget *page);
    void buildNamePage(QWidget *page);
    void watchChanges();
    void markChanged();
    void fillDelivery();
    void loadCrs();
    void crsChosen();
    void applyCombineRule();
    void applySyncCopy();
    void applyFont();
    void deliveryChosen();
    void moveEntry(int step);
    void pickSymbol(QLineEdit *target);
    void insertField(int format, const QString &entry);

    PnrMaintenanceSources m_sources;
    QString m_currentCrs;
    bool m_changed = false;
    int m_loading = 0;
    std::function<void(TfmPNRSymbol &)> m_symbolShown;

    QComboBox *m_crs = nullptr;
    QTabWidget *m_pages = nullptr;
    QListWidget *m_order = nullptr;
    QPushButton *m_up = nullptr;
    QPushButton *m_down = nullptr;
    QComboBox *m_fontName = nullptr;
    QComboBox *m_fontSize = nullptr;
    QComboBox *m_delivery = nullptr;
    QCheckBox *m_oneTransmission = nullptr;
    QLabel *m_timeoutLabel = nullptr;
    QSpinBox *m_timeout = nullptr;
    QLineEdit *m_specialKeys = nullptr;
    QPushButton *m_specialKeysButton = nullptr;
    QLineEdit *m_emailSymbol = nullptr;
    QPushButton *m_emailSymbolButton = nullptr;
    QPlainTextEdit *m_formats[3]{};
    RuleTextKeys *m_formatKeys[3]{};
    QPushButton *m_fieldButtons[3]{};
    QListWidget *m_fieldLists[3]{};
    QCheckBox *m_combine = nullptr;
    QCheckBox *m_autoDetect = nullptr;
    QPushButton *m_ok = nullptr;
    QPushButton *m_cancel = nullptr;
};

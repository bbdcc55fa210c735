#pragma once

#include "features/xmlimport/client/importpagerules.h"
#include "features/xmlimport/client/tvelorxmlimpparams.h"

#include <QObject>

#include <array>

class QComboBox;
class QGroupBox;
class TdlgImportSetup;

/**
 * The import form's nine pages walked with Next and Back: what leaving a page
 * reads and checks, what arriving on one applies (the choices of a settings
 * file loaded or saved while the form is open, once per page), the buttons
 * of the last page, and the settings file the user loads and saves.
 */
class ImportSetupWizard : public QObject
{
    Q_OBJECT

public:
    explicit ImportSetupWizard(TdlgImportSetup &form);

    ImportPage CurrentPage() const;
    void Next();
    void Back();
    /// Takes the choices of the settings file `fileName`; false after telling why it could not be read.
    bool LoadSettings(const QString &fileName);
    /// Writes the choices the summary shows to `fileName` with the extension ".ini".
    bool SaveSettings(const QString &fileName);
    /// The dialogs of the two commands.
    void ChooseAndLoad();
    void ChooseAndSave();

private:
    /// Reads (and checks) the page being left; false keeps the form on it.
    bool leavePage(ImportPage page);
    void showPage(ImportPage page);
    bool applies(ImportPage page) const;
    void markShown(ImportPage page);

    void enterRule();
    void enterFilter();
    void enterInfo();
    void enterMapping();
    void enterCode();
    void enterTravel();
    void enterSummary();
    void updateNext();

    ImportPageChoices pageChoices() const;
    ImportFilterChoice filterChoice() const;
    ImportMappingChoice mappingChoice() const;
    void applyMapOption(QGroupBox *group, TMapOption option);
    static void selectLineNumbered(QComboBox *box, const QString &number);

    TdlgImportSetup &m_form;
    std::array<bool, int(ImportPage::Summary) + 1> m_shown{};
    /// What the last settings file loaded or saved holds.
    TXmlImportSettings m_loaded;
    QString m_lastFile;
};

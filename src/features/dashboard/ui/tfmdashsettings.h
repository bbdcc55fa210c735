#pragma once

#include "ui/tfmrecordbase.h"

#include <memory>

class QLabel;
class QPushButton;
class QTabWidget;
class QTextEdit;
class QToolBar;
class RichTextDocumentCommands;
class TDMAppServerClient;
class TdmDashSettingsClient;

/**
 * "Dashboard Settings": the agency bulletin that every user's dashboard
 * shows, edited as formatted text and stored as HTML in the agency's one
 * DASHSETTINGS row (inserted by the first save). The bulletin is read when
 * the form is first shown; OK and Yes at the close question save it, only
 * when it was edited. A failed save says "Error Saving changes.  Reason: ..."
 * and keeps the form open with the edits. On a synchronised copy nothing can
 * be edited or saved.
 *
 * SettingsChanged() tells the opener whether the bulletin was edited, saved
 * or not (No at the close question), so that the dashboard reads it again.
 */
class TfmDashSettings : public TfmRecordBase
{
    Q_OBJECT

public:
    /// `connection`, not owned, is the session the bulletin is read and saved through.
    TfmDashSettings(TDMAppServerClient *connection, bool syncCopy, QWidget *parent = nullptr);
    ~TfmDashSettings() override;

    /// The bulletin was edited since the form was shown.
    bool SettingsChanged() const { return m_settingsChanged; }
    /// Writes the edited bulletin; nothing unless it was edited. Failures throw.
    void SaveSettings();
    /// The close question's Yes: SaveSettings().
    bool SaveToDataSet() override;

    QLabel *lBulletin = nullptr;
    QTabWidget *pcSettings = nullptr;
    QWidget *tsBulletin = nullptr;
    QToolBar *tbDoc = nullptr;
    QToolBar *tbDocCommands = nullptr;
    QTextEdit *wpDoc = nullptr;
    RichTextDocumentCommands *docCommands = nullptr;
    QPushButton *bOK = nullptr;
    QPushButton *bCancel = nullptr;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void buildForm();
    void loadSettings();
    void okClicked();

    std::unique_ptr<TdmDashSettingsClient> m_dmSet;
    bool m_syncCopy = false;
    bool m_loaded = false;
    bool m_settingsChanged = false;
};

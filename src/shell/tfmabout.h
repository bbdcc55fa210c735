#pragma once

#include "shell/tfmloadingapp.h"

class QPlainTextEdit;
class QPushButton;

/** What the About box reports of the connected database; empty when not connected. */
struct AboutDatabaseInfo
{
    bool connected = false;
    QString serverVersion;
    QString clientVersion;
    int serverMajorVersion = 0;
    int odsVersion = 0;
    int sweepInterval = 0;
    bool forcedWrites = false;
    bool euaEnabled = false;
};

/**
 * The About box: the splash layout with the workstation's and the database's
 * technical data (operating system, database server and client, on-disk
 * structure, the library versions in use). Ctrl+C or "Copy" puts the text on
 * the clipboard.
 */
class TfmAboutKS : public TfmLoadingApp
{
    Q_OBJECT

public:
    explicit TfmAboutKS(QWidget *parent = nullptr);

    /// Fills the text and shows the box modally.
    void ShowAbout();
    /// The general text of `database`, sections separated by an empty line.
    static QString GeneralText(const AboutDatabaseInfo &database);
    /// What the process's connection answers now.
    static AboutDatabaseInfo CurrentDatabaseInfo();
    /// The version line and the general text, as "Copy" puts them on the clipboard.
    QString CopyText() const;
    /// Fills pnGeneral from the current connection.
    void FillGeneral();

    QPlainTextEdit *pnGeneral() const { return m_pnGeneral; }
    QPushButton *btnOk() const { return m_btnOk; }

private:
    QPlainTextEdit *m_pnGeneral;
    QPushButton *m_btnOk;
};

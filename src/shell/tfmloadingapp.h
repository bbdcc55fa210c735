#pragma once

#include "ui/tfmksbase.h"

class QLabel;
class QPushButton;

/**
 * The splash window shown while the program starts and logs in: the product
 * name, the version text and a progress line. Also the base of the About box.
 */
class TfmLoadingApp : public TfmKSBase
{
    Q_OBJECT

public:
    /// A modal window (the About box) is shown with exec(); the splash is not modal and frees itself when closed.
    explicit TfmLoadingApp(QWidget *parent = nullptr, bool modal = false);

    /// "Initializing Kestrovane...", shown at once.
    void ShowInitial();
    /// "Loading Kestrovane...", shown at once (before the login connects).
    void ShowLoading();
    /// Shows `text` as progress, with or without the Cancel button (hiding it resets Cancelled()).
    void ShowMsg(const QString &text, bool showCancel);
    /// Shows `text` as what the program does now, painted at once; unlike ShowMsg it runs no events, so
    /// nothing else happens in between.
    void ShowStep(const QString &text);
    bool Cancelled() const { return m_cancel; }

    QLabel *lbVersion() const { return m_lbVersion; }
    QLabel *lbProgress() const { return m_lbProgress; }
    QPushButton *btnCancel() const { return m_btnCancel; }

    /// The version line with the edition suffix of the connected database, if any.
    static QString VersionText();

protected:
    void showNow(const QString &caption);
    /// The area below the version line, where derived windows add their controls.
    QWidget *body() const { return m_body; }

private:
    QLabel *m_imKSPlus;
    QLabel *m_lbVersion;
    QWidget *m_bgBar;
    QLabel *m_lbProgress;
    QPushButton *m_btnCancel;
    QWidget *m_body;
    bool m_cancel = false;
};

#pragma once

#include <QDialog>

class QCheckBox;
class QLabel;
class QPushButton;

/**
 * The after-login warning (caption "Warning"): a picture, the text, and a
 * "Don't prompt me again until after next ..." box where the warning may be
 * put off. Shown modally; the caller reads the box after OK.
 */
class TfmWarnPrompt : public QDialog
{
    Q_OBJECT

public:
    enum class Picture { Backup, SyncIn, SyncOut };

    /// `dontPromptCaption` empty hides the box.
    TfmWarnPrompt(Picture picture, const QString &text, const QString &dontPromptCaption, QWidget *parent = nullptr);

    Picture picture() const { return m_picture; }
    QLabel *lbMessage() const { return m_message; }
    QLabel *imgPicture() const { return m_image; }
    QCheckBox *chDontPrompt() const { return m_dontPrompt; }
    QPushButton *btnOk() const { return m_ok; }
    /// Closed with OK and the box shown and checked.
    bool DontPromptChosen() const;

private:
    Picture m_picture;
    QLabel *m_image;
    QLabel *m_message;
    QCheckBox *m_dontPrompt;
    QPushButton *m_ok;
};

#pragma once

#include "ui/tfmksbase.h"

#include <QColor>

class ColorComboBox;
class QLineEdit;
class QPushButton;

/**
 * "Profile Color": one profile colour, its colour and its title. OK stays
 * disabled from showing until the colour or the title is changed.
 */
class TfmProfileColorItem : public TfmKSBase
{
    Q_OBJECT

public:
    static constexpr int TitleMaxLength = 110;

    explicit TfmProfileColorItem(QWidget *parent = nullptr);
    ~TfmProfileColorItem() override;

    /// The chosen colour as plain RGB (a system colour as it is now).
    QColor ProfileColor() const;
    QString ColorTitle() const;
    void LoadColorDetails(const QColor &color, const QString &title);
    bool Changed() const { return m_changed; }

    ColorComboBox *cbColor() const { return m_color; }
    QLineEdit *edtTitle() const { return m_title; }
    QPushButton *btnOk() const { return m_ok; }
    QPushButton *btnCancel() const { return m_cancel; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    void setChanged(bool changed);

    ColorComboBox *m_color = nullptr;
    QLineEdit *m_title = nullptr;
    QPushButton *m_ok = nullptr;
    QPushButton *m_cancel = nullptr;
    bool m_changed = false;
};

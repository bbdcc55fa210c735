#pragma once

#include <QColor>
#include <QComboBox>
#include <QPalette>

#include <functional>

/**
 * A colour picker as a drop-down: the sixteen basic colours, the system's
 * colours (window, text, buttons, highlight, tool tips) and "Custom...",
 * which asks for any colour and adds it to the list. A system colour is
 * resolved to plain RGB when it is read, so a caller storing the colour keeps
 * the value it had at that moment.
 */
class ColorComboBox : public QComboBox
{
    Q_OBJECT

public:
    explicit ColorComboBox(QWidget *parent = nullptr);

    /// The chosen colour as RGB (a system colour as the palette has it now); invalid when none is chosen.
    QColor SelectedColor() const;
    /// Selects the basic colour equal to `color`, else a custom entry made for it.
    void SetSelectedColor(const QColor &color);
    /// Selects the system colour of the palette role `role`, when the list offers it.
    void SetSystemColor(QPalette::ColorRole role);
    /// Custom colours are asked for through this (the colour dialog by default; tests answer it).
    void SetCustomColorChooser(std::function<QColor(QWidget *parent, const QColor &current)> chooser);

signals:
    /// Another colour was chosen (by the user or by a setter).
    void ColorChanged();

private:
    void addColor(const QString &caption, const QColor &color);
    void addSystemColor(const QString &caption, QPalette::ColorRole role);
    int customEntry() const { return count() - 1; }
    void entryChosen(int index);

    std::function<QColor(QWidget *, const QColor &)> m_chooser;
    int m_lastColorEntry = -1;
};

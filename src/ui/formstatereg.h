#pragma once

#include <QObject>
#include <QPointer>
#include <QRect>
#include <QString>
#include <QWidget>

/**
 * Remembers where a resizable window was and whether it was maximized, per
 * user under RegPath (values LEFT, TOP, WIDTH, HEIGHT and MAXIMIZED), and puts
 * it back there, never where no screen shows it. A window inside an MDI area
 * is placed through its sub-window, relative to the area.
 */
class TFormStateReg : public QObject
{
    Q_OBJECT

public:
    /// The owner is the form when it is a widget.
    explicit TFormStateReg(QObject *owner);

    bool IncludeMaximized() const { return m_includeMaximized; }
    void SetIncludeMaximized(bool include) { m_includeMaximized = include; }
    /// The key below HKEY_CURRENT_USER; nothing is loaded or saved while it is empty.
    QString RegPath() const { return m_regPath; }
    void SetRegPath(const QString &path) { m_regPath = path; }
    QWidget *Form() const { return m_form; }
    void SetForm(QWidget *form) { m_form = form; }

    /// Writes all five values.
    void SaveState();
    /// Does nothing without the key; a missing or mistyped value raises RegistryError.
    void LoadState();

    /// Whether the top-left or top-right corner lies on some screen's work area with 16 pixels to spare.
    static bool IsVisibleOnScreens(const QRect &rect);

private:
    bool canUse() const;

    QPointer<QWidget> m_form;
    QString m_regPath;
    bool m_includeMaximized = true;
};

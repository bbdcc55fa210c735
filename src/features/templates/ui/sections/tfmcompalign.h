#pragma once

#include <QWidget>

class QAction;
class QMenu;
class QToolButton;
class TSectionDesigner;
struct AlignGlyph;

/**
 * The floating "Align" palette of a section designer: eight buttons that align or space the designer's
 * selection, and a pop-up menu with "Stay On Top", "Show Hints" and "Hide". A read-only palette
 * disables its buttons.
 */
class TfmCompAlign : public QWidget
{
    Q_OBJECT

public:
    TfmCompAlign(TSectionDesigner &designer, QWidget *parent);

    bool ReadOnly() const { return m_readOnly; }
    void SetReadOnly(bool readOnly);
    QToolButton *Button(const QString &name) const;
    QMenu *PopupMenu() const { return m_menu; }
    QAction *StayOnTopItem() const { return m_stayOnTop; }
    QAction *ShowHintsItem() const { return m_showHints; }

protected:
    void contextMenuEvent(QContextMenuEvent *event) override;

private:
    void addButton(const QString &name, const QString &hint, const AlignGlyph &glyph, void (TSectionDesigner::*operation)(),
                   int row, int column);
    void setStayOnTop(bool on);
    void setShowHints(bool on);

    TSectionDesigner &m_designer;
    QMenu *m_menu = nullptr;
    QAction *m_stayOnTop = nullptr;
    QAction *m_showHints = nullptr;
    QList<QToolButton *> m_buttons;
    QStringList m_hints;
    bool m_readOnly = false;
};

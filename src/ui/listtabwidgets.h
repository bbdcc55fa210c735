#pragma once

#include <QString>
#include <QStringList>

#include <vector>

class QButtonGroup;
class QGroupBox;
class QLabel;
class QPushButton;
class QWidget;
class TfrListView;

/// Makes a list tab's right panel: the title (none when empty), then the buttons in order.
QWidget *MakeListTabPanel(TfrListView *frame, const QString &title, const std::vector<QPushButton *> &buttons,
                             QLabel **titleLabel = nullptr);

/// A titled row of radio choices above a list tab's list; the first choice is checked. Answers the group.
QButtonGroup *MakeFilterChoices(TfrListView *frame, const QString &title, const QStringList &choices, int columns,
                                QGroupBox **box = nullptr);

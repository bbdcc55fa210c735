#pragma once

#include "features/query/ui/tfieldopbox.h"
#include "features/query/ui/tfrbasefilter.h"
#include "ui/opcombochecklist.h"
#include "ui/vlcombochecklist.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QStringList>

/// A level-3 tab as a query form of `manager` holds it.
template<typename Frame>
class L3OnForm : public Frame
{
public:
    TManager manager = TManager::mProfile;
    TManager OwnerManagerType() const override { return manager; }
};

/**
 * What a filter tab shows, one "name=value" line per named control: the
 * operator of each operator box, the item of each drop-down, each check box,
 * the text (and for value lists the mode) of each edit and the checked items
 * of each check-list drop-down. Two frames with equal snapshots show the same
 * filter.
 */
inline QStringList L3FrameSnapshot(const QWidget &frame)
{
    QStringList lines;
    for (const QWidget *w : frame.findChildren<const QWidget *>()) {
        const QString name = w->objectName();
        if (name.isEmpty() || name.startsWith(QLatin1String("qt_")))
            continue;
        if (auto *box = qobject_cast<const TFieldOpBox *>(w))
            lines << name + QStringLiteral("=op ") + QString::number(int(box->GetFieldOp()));
        else if (auto *combo = qobject_cast<const QComboBox *>(w))
            lines << name + u'=' + QString::number(combo->currentIndex()) + u' ' + combo->currentText();
        else if (auto *check = qobject_cast<const QCheckBox *>(w))
            lines << name + (check->isChecked() ? QStringLiteral("=checked") : QStringLiteral("=unchecked"));
        else if (auto *checks = qobject_cast<const TVLComboCheckList *>(w))
            lines << name + QStringLiteral("=checks ") + checks->CheckedValueList();
        else if (auto *list = qobject_cast<const TOpComboCheckList *>(w))
            lines << name + QStringLiteral("=mode ") + QString::number(int(list->Mode())) + u' ' + list->text();
        else if (auto *edit = qobject_cast<const QLineEdit *>(w))
            lines << name + u'=' + edit->text();
    }
    return lines;
}

/*
 * Sets up and reads the three-way rule lists, and formats chosen rules as summary text. Conversion
 * between flags and items goes through ManditoryFieldGUIFuncs, while SummaryLine goes by position,
 * so the empty item has to stay first.
 */
#include "features/reference/ui/rulelist.h"

#include "features/reference/client/manditoryfields.h"

#include "ui/hyperlabel.h"
#include "ui/mandatoryfieldchecks.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QStringList>

namespace RuleList {

void Prepare(QComboBox *list)
{
    list->setEditable(false);
    list->clear();
    list->addItems({QString(), QCoreApplication::translate("RuleList", "Required"),
                    QCoreApplication::translate("RuleList", "Optional")});
    list->setCurrentIndex(0);
}

void SetFlag(QComboBox *list, const QString &flag)
{
    ManditoryFieldGUIFuncs::SetRuleComboIndex(list, flag);
}

QString Flag(const QComboBox *list)
{
    return ManditoryFieldGUIFuncs::GetRuleFromCombo(list);
}

QString SummaryHead(const QString &caption, int dashes)
{
    // No space goes before the dashes: caption "Note" with 3 dashes gives "*** Note---".
    return QStringLiteral("*** ") + caption + QString(dashes, u'-');
}

QString SummaryLine(const QString &caption, const QComboBox *list)
{
    // Index 0 is the empty item and -1 means no selection; both give an empty string.
    if (list->currentIndex() <= 0)
        return {};
    return caption + QStringLiteral(" = ") + list->currentText();
}

void PlainCaption(THyperLabel *caption)
{
    // The holder's text colour blends the caption into its surroundings; without a parent the
    // label's own palette serves.
    const QWidget *holder = caption->parentWidget() ? caption->parentWidget() : caption;
    caption->SetFontColor(holder->palette().color(QPalette::WindowText));
    QFont font = caption->font();
    font.setUnderline(false);
    caption->setFont(font);
    caption->setCursor(Qt::ArrowCursor);
}

void ShowSummary(QPlainTextEdit *memo, const QStringList &lines)
{
    memo->setPlainText(lines.join(u'\n'));
    memo->moveCursor(QTextCursor::Start);
    memo->verticalScrollBar()->setValue(0);
}

} // namespace RuleList

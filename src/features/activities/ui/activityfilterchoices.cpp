/*
 * Each text is translated once, on first use, and then handed out by reference, so a translator
 * has to be installed before the first call to have an effect.
 */
#include "features/activities/ui/activityfilterchoices.h"

#include <QCoreApplication>

namespace ActivityFilterChoices {
namespace {

QString choiceText(const char *text)
{
    return QCoreApplication::translate("ActivityFilterChoices", text);
}

} // namespace

const QString &CompletedText()
{
    static const QString text = choiceText("Completed/Responded");
    return text;
}

const QString &NotCompletedText()
{
    static const QString text = choiceText("Not Completed/Not Responded");
    return text;
}

const QStringList &Completed()
{
    // Index 0 stands for no choice, 1 for completed and 2 for not completed.
    static const QStringList choices{QString(), CompletedText(), NotCompletedText()};
    return choices;
}

const QStringList &Priorities()
{
    static const QStringList priorities{choiceText("High"), choiceText("Medium"), choiceText("Low")};
    return priorities;
}

} // namespace ActivityFilterChoices

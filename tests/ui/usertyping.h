#pragma once

#include <QLineEdit>
#include <QTest>

/// Replaces the text of `edit` as a user does: into the field, everything selected and erased, then typed.
inline void retypeAsUser(QLineEdit *edit, const QString &text)
{
    edit->setFocus();
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Backspace);
    QTest::keyClicks(edit, text);
}

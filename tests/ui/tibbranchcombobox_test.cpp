#include "ui/tibbranchcombobox.h"

#include "platform/exception.h"
#include "ui/messagepresenter.h"
#include "util/lookuplist.h"

#include <QStringList>

#include <gtest/gtest.h>

namespace {

class RecordingErrors final : public MessagePresenter
{
public:
    RecordingErrors() : m_previous(MessagePresenter::setInstance(this)) {}
    ~RecordingErrors() override { MessagePresenter::setInstance(m_previous); }
    void showError(QWidget *, const QString &text) override { errors << text; }
    void showInformation(QWidget *, const QString &) override {}
    QMessageBox::StandardButton askYesNoCancel(QWidget *, const QString &) override { return QMessageBox::No; }

    QStringList errors;

private:
    MessagePresenter *m_previous;
};

LookupList branches()
{
    LookupList list(Qt::CaseInsensitive);
    list.add(QStringLiteral("Head Office"), 0);
    list.add(QStringLiteral("Downtown"), 4);
    return list;
}

QString deniedMessage(qint64 branchNo)
{
    return QStringLiteral("Could not set value to Branch number %1. Access denied.").arg(branchNo);
}

TEST(BranchComboBox, selects_permitted_branches_and_refuses_others)
{
    struct Case
    {
        const char *name;
        bool allLine;
        qint64 set;
        qint64 read;
        const char *shown;
        bool denied;
    } const cases[] = {
        {"branch 0 is an ordinary branch", true, 0, 0, "[0] Head Office", false},
        {"the all line", true, -1, -1, "", false},
        {"no all line: -1 selects nothing", false, -1, -1, "", false},
        {"another branch", false, 4, 4, "[4] Downtown", false},
        {"a branch the user may not access", true, 9, -1, "", true},
    };
    const LookupList buffer = branches();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TIBBranchComboBox combo;
        combo.SetFirstLineAllItem(c.allLine);
        combo.SetBranchBuffer(&buffer);
        EXPECT_EQ(combo.count(), c.allLine ? 3 : 2);
        if (c.denied) {
            try {
                combo.SetCurrentBranchNo(c.set);
                ADD_FAILURE() << "no error";
            } catch (const Exception &error) {
                EXPECT_EQ(error.message(), deniedMessage(c.set));
            }
            EXPECT_EQ(combo.currentIndex(), -1);
        } else {
            combo.SetCurrentBranchNo(c.set);
        }
        EXPECT_EQ(combo.CurrentBranchNo(), c.read);
        EXPECT_EQ(combo.currentText(), QString::fromUtf8(c.shown));
    }
}

TEST(BranchComboBox, dropping_down_reloads_the_buffer_and_reports_a_branch_gone_from_it)
{
    RecordingErrors messages;
    LookupList buffer = branches();
    TIBBranchComboBox combo;
    combo.SetBranchBuffer(&buffer);
    combo.SetCurrentBranchNo(4);
    buffer.add(QStringLiteral("Airport"), 7);
    combo.showPopup();
    EXPECT_EQ(combo.count(), 4);
    EXPECT_EQ(combo.CurrentBranchNo(), 4);
    combo.hidePopup();

    buffer.removeAt(buffer.indexOfObject(4));
    combo.showPopup();
    EXPECT_EQ(messages.errors, QStringList{deniedMessage(4)});
    EXPECT_EQ(combo.CurrentBranchNo(), -1);

    combo.SetFirstLineAllItem(false);
    EXPECT_EQ(combo.count(), 2);
}

} // namespace

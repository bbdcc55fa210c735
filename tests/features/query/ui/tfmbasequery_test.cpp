/*
 * Exercises the shared logic of the level 2 and level 3 query dialogs through small stub forms
 * with two tabs, each tab holding one name edit. The frames on the tabs move their text to and
 * from a query buffer, and the forms turn the filters into streams, comment lines or rows of
 * control values. A frame is made when its tab is first shown, so tests open the tabs or make the
 * frames before touching an edit. In level 3 a callback plays the user in place of a blocking
 * dialog. The moc output is included at the end because the Q_OBJECT classes are declared in this
 * source file.
 */
#include "features/query/ui/saveviewdatasetfuncs.h"
#include "features/query/ui/tfmbasequery.h"
#include "features/query/ui/tfml3summary.h"
#include "features/query/ui/tfrbasefilter.h"

#include "data/dataset/dataset.h"
#include "data/dataset/field.h"
#include "features/query/sql/tstreamlist.h"

#include "features/query/server/stubmanagerbuffer.h"
#include "ui/recordingmessagepresenter.h"
#include "ui/screenshot.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

#include <functional>

namespace SV = SaveViewDatasetFuncs;
using stubmanager::StubBuffer;
using stubmanager::StubTab;

namespace {

/// A tab with one name edit: the main tab's name, or the second tab's (which then counts as chosen).
class NameFrame final : public TfrBaseFilter
{
    Q_OBJECT

public:
    // The group number is the base for the control numbers in a saved view: 13000 plus the edit's
    // tag 1 gives row 13001.
    NameFrame(int groupNo, bool second) : m_second(second)
    {
        SetFrameGroupNo(groupNo);
        edName = new QLineEdit(this);
        edName->setObjectName(QStringLiteral("edName"));
        SV::SetControlTag(edName, 1);
        // textChanged fires for text set by code as well as for typing. Loading thus reaches
        // MarkFilterChanged too, and the mark must be ignored while a load is running.
        connect(edName, &QLineEdit::textChanged, this, &TfrBaseFilter::MarkFilterChanged);
    }

    QLineEdit *edName;

    // A "?" plays the bad input. The first error names the edit, which lets the form put the focus
    // there; the second names no control and only adds a line to the message.
    void ValidateFrame(FilterErrors &errors) override
    {
        if (edName->text() == QStringLiteral("?")) {
            errors.add(QStringLiteral("A name cannot be \"?\"."), edName);
            errors.add(QStringLiteral("Type the name to look for."));
        }
    }
    void SaveToBuffer(TManagerQueryBuffer &buffer) override
    {
        StubTab &t = tab(buffer);
        t.name = edName->text();
        // Only the second tab records a choice, and an empty name takes the choice back.
        if (m_second)
            t.typeChosen = !t.name.isEmpty();
    }
    void LoadFromBuffer(TManagerQueryBuffer &buffer) override { edName->setText(tab(buffer).name); }
    void FiltersToStrings(QStringList &lines) override
    {
        // The empty string after the text separates this frame's lines from the next ones; at the
        // end of the finished comments it is dropped.
        if (!edName->text().isEmpty())
            lines << (m_second ? QStringLiteral("Second: ") : QStringLiteral("Name: ")) + edName->text() << QString();
    }
    void SaveControlsToDataSet(DataSet &controls, qint64 dialogLinkNo) override
    {
        // The full control number is written, base plus tag, while loading passes the bare base.
        SV::SaveControlToView(*edName, controls, dialogLinkNo, FrameGroupNo() + 1);
    }
    void ReadControlsFromDataSet(DataSet &controls) override
    {
        // The callback gets the tag, which is the row's number less the group base, so 13001
        // arrives as 1. Rows with another tag leave the edit alone.
        ReadControlRows(controls, [&](int tag) {
            if (tag == 1)
                SV::LoadControlFromView(*edName, controls, FrameGroupNo());
        });
    }

protected:
    void ClearFrame() override
    {
        // Emptying an edit that holds text fires textChanged, so it is done ahead of the base
        // class's own clearing.
        edName->clear();
        TfrBaseFilter::ClearFrame();
    }

private:
    StubTab &tab(TManagerQueryBuffer &buffer) const
    {
        // A cast to a reference throws std::bad_cast for any other buffer type, so a wrong buffer
        // shows up at once and not as a null pointer later.
        auto &stub = dynamic_cast<StubBuffer &>(buffer);
        return m_second ? *stub.second : *stub.main;
    }
    bool m_second;
};

/// Level 3 over the stub manager: tab 0 the main name, tab 1 the second name; frames made on first show.
class StubQueryL3 final : public TfmBaseQueryL3
{
    Q_OBJECT

public:
    StubQueryL3()
    {
        // The pages already exist here, since member initialisers run before the constructor body
        // even though they stand further down. The order of the calls fixes the indexes 0 and 1
        // that the tests use.
        pcTabs->addTab(tsMain, QStringLiteral("Main"));
        pcTabs->addTab(tsSecond, QStringLiteral("Second"));
    }

    QWidget *tsMain = new QWidget;
    QWidget *tsSecond = new QWidget;
    NameFrame *mainFrame = nullptr;
    NameFrame *secondFrame = nullptr;
    /// Stands for the user in RunModal(); answers the dialog's result.
    std::function<int(StubQueryL3 &)> user;
    // Counts the runs of the dialog, so a call that refuses before showing anything leaves it at
    // 0.
    int shown = 0;

    StubBuffer &stub() { return dynamic_cast<StubBuffer &>(QueryBuffer()); }

    /// Shows the form with both frames made, as a user who looked at both tabs.
    void openBothTabs()
    {
        show();
        // Going to tab 1 makes the second frame. Going back leaves the main tab in front, so a
        // test can see the form move to tab 1 by itself.
        pcTabs->setCurrentIndex(1);
        pcTabs->setCurrentIndex(0);
    }

protected:
    std::unique_ptr<TManagerQueryBuffer> CreateQueryBuffer() override { return std::make_unique<StubBuffer>(); }
    // The null checks make repeated calls harmless: a tab shown again keeps its frame and the text
    // in it.
    void ShowActiveTab(QWidget *tabSheet) override
    {
        if (tabSheet == tsMain && !mainFrame)
            mainFrame = static_cast<NameFrame *>(AddFilterFrame(new NameFrame(13000, false), tsMain));
        if (tabSheet == tsSecond && !secondFrame)
            secondFrame = static_cast<NameFrame *>(AddFilterFrame(new NameFrame(21000, true), tsSecond));
    }
    int RunModal() override
    {
        ++shown;
        // Without a callback the run counts as cancelled, so no test can hang waiting for input.
        const int result = user ? user(*this) : QDialog::Rejected;
        hide();
        return result;
    }
};

/// Level 2 over the same manager: comments in the order second, main.
class StubQueryL2 final : public TfmBaseQueryL2
{
    Q_OBJECT

public:
    StubQueryL2()
    {
        pcTabs->addTab(tsMain, QStringLiteral("Main"));
        pcTabs->addTab(tsSecond, QStringLiteral("Second"));
    }
    QWidget *tsMain = new QWidget;
    QWidget *tsSecond = new QWidget;
    NameFrame *mainFrame = nullptr;
    NameFrame *secondFrame = nullptr;

    // Makes both frames without showing the form, and gives tests a way to the protected
    // ShowActiveTab.
    void makeFrames()
    {
        ShowActiveTab(tsMain);
        ShowActiveTab(tsSecond);
    }
    void DecodeLevel1Query(const QString &, const QString &, const QString &, const QString &) override {}

protected:
    std::unique_ptr<TManagerQueryBuffer> CreateQueryBuffer() override { return std::make_unique<StubBuffer>(); }
    void ShowActiveTab(QWidget *tabSheet) override
    {
        if (tabSheet == tsMain && !mainFrame)
            mainFrame = static_cast<NameFrame *>(AddFilterFrame(new NameFrame(13000, false), tsMain));
        if (tabSheet == tsSecond && !secondFrame)
            secondFrame = static_cast<NameFrame *>(AddFilterFrame(new NameFrame(21000, true), tsSecond));
    }
    void FillCommentsFrameOrder(QStringList &order) override
    {
        order << QStringLiteral("NameFrame"); // both frames share the class: the first made speaks
    }
    // Supplies the line used when no frame has anything to say, whether the frames are empty or
    // not yet made.
    void GetAllRecordsComment(QString &text) override { text = QStringLiteral("All Profiles"); }
};

/// The user types `name` on the main tab and presses OK.
std::function<int(StubQueryL3 &)> typeAndOk(const QString &name, QString *seen = nullptr)
{
    // The name is copied into the callback because it runs after this function has returned. seen
    // is only a pointer, so the caller's string must outlive the run.
    return [name, seen](StubQueryL3 &form) {
        // Showing the form comes first because it makes the main frame; until then mainFrame is
        // null on a new form.
        form.show();
        // Read before the new name is typed, this tells whether the form opened empty or with a
        // stored filter.
        if (seen)
            *seen = form.mainFrame->edName->text();
        form.mainFrame->edName->setText(name);
        QTest::mouseClick(form.btnOk, Qt::LeftButton);
        return form.result();
    };
}

QString streamName(const TStreamList &streams, int index)
{
    // A buffer of its own keeps the form's buffer out of the check. The index must be that of an
    // existing stream.
    StubBuffer buffer;
    buffer.LoadFromStream(streams.GetItem(index).data());
    return buffer.main->name;
}

TEST(TfmBaseQuery, OkReportsOnlyTheFirstFailingFrameOnItsTabAndKeepsTheDialogOpen)
{
    // The form is never given this object, yet its errors arrive here, so it has to exist before
    // OK is pressed.
    RecordingMessagePresenter messages;
    StubQueryL3 form;
    form.openBothTabs();
    ASSERT_TRUE(form.mainFrame && form.secondFrame);
    EXPECT_EQ(form.FilterFrames().size(), 2);
    form.activateWindow();
    // Qt gives the keyboard focus only within the active window, so the focus check below depends
    // on this wait.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));

    form.secondFrame->edName->setText(QStringLiteral("?"));
    QTest::mouseClick(form.btnOk, Qt::LeftButton);
    // The frame adds two errors, but they come as one message with a line break between them.
    ASSERT_EQ(messages.errors.size(), 1);
    EXPECT_EQ(messages.errors.first(), QStringLiteral("A name cannot be \"?\".\nType the name to look for."));
    EXPECT_EQ(form.pcTabs->currentIndex(), 1);
    EXPECT_TRUE(form.secondFrame->edName->hasFocus());
    EXPECT_TRUE(form.isVisible());
    EXPECT_EQ(form.stub().second->name, QString()); // nothing saved

    form.mainFrame->edName->setText(QStringLiteral("Smith"));
    form.secondFrame->edName->setText(QStringLiteral("Jones"));
    QTest::mouseClick(form.btnOk, Qt::LeftButton);
    // Still the one message from the first attempt: the second click raised none.
    EXPECT_EQ(messages.errors.size(), 1);
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(form.result(), QDialog::Accepted);
    EXPECT_EQ(form.stub().main->name, QStringLiteral("Smith"));
    EXPECT_EQ(form.stub().second->name, QStringLiteral("Jones"));
    EXPECT_TRUE(form.stub().second->typeChosen);
}

TEST(TfmBaseQuery, AFrameOnAHiddenTabIsResetBeforeSaving)
{
    StubQueryL3 form;
    form.openBothTabs();
    form.mainFrame->edName->setText(QStringLiteral("Smith"));
    form.secondFrame->edName->setText(QStringLiteral("Jones"));
    EXPECT_TRUE(form.secondFrame->AllowSaveFrameToBuffer());
    // Hiding the tab withdraws the frame's right to save. OK then clears the frame, so "Jones"
    // reaches neither the buffer nor stays in the edit.
    form.pcTabs->setTabVisible(1, false);
    EXPECT_FALSE(form.secondFrame->AllowSaveFrameToBuffer());
    EXPECT_TRUE(form.mainFrame->AllowSaveFrameToBuffer());

    QTest::mouseClick(form.btnOk, Qt::LeftButton);
    EXPECT_EQ(form.stub().main->name, QStringLiteral("Smith"));
    EXPECT_EQ(form.stub().second->name, QString());
    EXPECT_FALSE(form.stub().second->typeChosen);
    EXPECT_EQ(form.secondFrame->edName->text(), QString());
}

TEST(TfmBaseQuery, FilterChangedIsIgnoredWhileLoadingAndClearedByAReset)
{
    StubQueryL3 form;
    form.openBothTabs();
    NameFrame &frame = *form.mainFrame;
    EXPECT_FALSE(frame.FilterChanged());
    frame.edName->setText(QStringLiteral("typed"));
    EXPECT_TRUE(frame.FilterChanged());
    EXPECT_TRUE(form.FilterChanged());
    {
        // The loading state lasts until the closing brace. Within it the mark is frozen both ways:
        // setting false does not clear it, and new text does not set it.
        TfrBase::LoadingScope loading(frame);
        frame.SetFilterChanged(false);
        EXPECT_TRUE(frame.FilterChanged()); // ignored while loading
        frame.ResetFrame();                 // clearing is not
        EXPECT_FALSE(frame.FilterChanged());
        frame.edName->setText(QStringLiteral("loaded"));
        EXPECT_FALSE(frame.FilterChanged());
    }
    form.stub().main->name = QStringLiteral("Stream");
    // Saving takes the buffer as it stands and not the edit, which still holds "loaded". Loading
    // then puts "Stream" into the edit without counting as a change by the user.
    form.LoadFromStream(form.SaveToStream());
    EXPECT_EQ(frame.edName->text(), QStringLiteral("Stream"));
    EXPECT_FALSE(form.FilterChanged());
    EXPECT_EQ(frame.OwnerManagerType(), TManager::mProfile);
}

TEST(TfmBaseQueryL3, AddDuplicateAndModifyKeepLinesAndStreamsInStep)
{
    // The line and the stream at one index describe the same filter, so a call has to change both
    // lists or neither.
    StubQueryL3 form;
    QStringList lines;
    TStreamList streams;

    // An empty list: Duplicate and Modify refuse without showing the form.
    EXPECT_FALSE(form.DupeNewDlg(lines, 0, streams));
    EXPECT_FALSE(form.ModifyDlg(lines, 0, streams));
    EXPECT_EQ(form.shown, 0);

    form.user = [](StubQueryL3 &f) { return f.show(), QDialog::Rejected; }; // Cancel
    EXPECT_FALSE(form.AddNewDlg(lines, streams));
    EXPECT_TRUE(lines.isEmpty());
    EXPECT_EQ(streams.Count(), 0);

    form.user = typeAndOk(QStringLiteral("Adams"));
    ASSERT_TRUE(form.AddNewDlg(lines, streams));
    ASSERT_EQ(lines.size(), 1);
    // Lines are numbered from 1, so the filter at index 0 starts with "1. ".
    EXPECT_TRUE(lines[0].startsWith(QStringLiteral("1. "))) << qPrintable(lines[0]);
    EXPECT_TRUE(lines[0].contains(QStringLiteral("Adams")));
    EXPECT_EQ(streamName(streams, 0), QStringLiteral("Adams"));

    // One filter: no selection refuses; Duplicate starts from the chosen filter and appends.
    EXPECT_FALSE(form.DupeNewDlg(lines, -1, streams));
    // Receives the text the form opened with, before the callback types over it.
    QString seen;
    form.user = typeAndOk(QStringLiteral("Baker"), &seen);
    ASSERT_TRUE(form.DupeNewDlg(lines, 0, streams));
    EXPECT_EQ(seen, QStringLiteral("Adams"));
    ASSERT_EQ(lines.size(), 2);
    EXPECT_TRUE(lines[1].startsWith(QStringLiteral("2. ")));
    EXPECT_TRUE(lines[1].contains(QStringLiteral("Baker")));
    // Duplicating works on a copy: the form opened with "Adams", but typing "Baker" over it leaves
    // the first stream as it was.
    EXPECT_EQ(streamName(streams, 0), QStringLiteral("Adams"));
    EXPECT_EQ(streamName(streams, 1), QStringLiteral("Baker"));

    // Two filters: Modify replaces its own line and stream; Cancel changes nothing.
    const QStringList before = lines;
    form.user = [](StubQueryL3 &f) {
        f.show();
        f.mainFrame->edName->setText(QStringLiteral("Ignored"));
        return int(QDialog::Rejected);
    };
    EXPECT_FALSE(form.ModifyDlg(lines, 0, streams));
    EXPECT_EQ(lines, before);
    EXPECT_EQ(streamName(streams, 0), QStringLiteral("Adams"));

    form.user = typeAndOk(QStringLiteral("Clark"), &seen);
    ASSERT_TRUE(form.ModifyDlg(lines, 1, streams));
    EXPECT_EQ(seen, QStringLiteral("Baker"));
    // Only index 1 was modified, so the first line must be the same text as before, number
    // included.
    EXPECT_EQ(lines[0], before[0]);
    EXPECT_TRUE(lines[1].startsWith(QStringLiteral("2. ")));
    EXPECT_TRUE(lines[1].contains(QStringLiteral("Clark")));
    EXPECT_EQ(streams.Count(), 2);
    EXPECT_EQ(streamName(streams, 1), QStringLiteral("Clark"));
    // With two filters the last index is 1, so 2 is refused just as -1 was.
    EXPECT_FALSE(form.ModifyDlg(lines, 2, streams));

    // Add clears what the form showed last.
    form.user = typeAndOk(QString(), &seen);
    // The form last held "Clark", yet it must open empty. A filter without a name is accepted as
    // well and gets its numbered line.
    ASSERT_TRUE(form.AddNewDlg(lines, streams));
    EXPECT_EQ(seen, QString());
    EXPECT_TRUE(lines[2].startsWith(QStringLiteral("3. ")));
}

TEST(TfmBaseQueryL2, CommentsFollowTheOrderAndFallBackToTheAllRecordsLine)
{
    StubQueryL2 form;
    form.EnsureCreated();
    QStringList lines;
    form.GenComments(lines);
    EXPECT_EQ(lines, QStringList{QStringLiteral("All Profiles")}); // no frame made yet

    form.makeFrames();
    // The same list is passed in each time and compared as a whole, so GenComments has to replace
    // the old lines and not append to them. Empty frames add nothing, which brings the fallback
    // line back.
    form.GenComments(lines);
    EXPECT_EQ(lines, QStringList{QStringLiteral("All Profiles")});

    form.mainFrame->edName->setText(QStringLiteral("Smith"));
    form.GenComments(lines);
    EXPECT_EQ(lines, QStringList{QStringLiteral("Name: Smith")}); // the trailing empty line is dropped
}

// A view's rows reach the frame of their thousand; a bare group base, an unknown thousand and a misfit row
// are passed over, and the rows after them are still read.
TEST(TfmBaseQueryL2, ReadingAViewMovesPastRowsNoFrameTakes)
{
    StubQueryL2 form;
    form.EnsureCreated();
    form.makeFrames();
    DataSet rows;
    stubmanager::CreateControls(rows);
    // The thousand picks the frame and the rest is the tag: 13001 reaches the main frame as tag 1
    // and 21001 the second one. 13002 has tag 2, which no edit carries, and 17005 belongs to
    // neither frame.
    stubmanager::AddControl(rows, QStringLiteral("BASE"), 3000, QStringLiteral("x"), 0);
    stubmanager::AddControl(rows, QStringLiteral("EDNAME"), 13000, QStringLiteral("bare"), 0);
    stubmanager::AddControl(rows, QStringLiteral("EDNAME"), 13001, QStringLiteral("Smith"), 0);
    stubmanager::AddControl(rows, QStringLiteral("EDOTHER"), 13002, QStringLiteral("x"), 0);
    stubmanager::AddControl(rows, QStringLiteral("UNKNOWN"), 17005, QStringLiteral("x"), 0);
    stubmanager::AddControl(rows, QStringLiteral("EDNAME"), 21001, QStringLiteral("Jones"), 0);
    form.ReadControlsFromDataset(rows);
    // A row that no frame takes must still move the cursor on, or the rows behind it would not be
    // reached.
    EXPECT_TRUE(rows.eof());
    EXPECT_EQ(form.mainFrame->edName->text(), QStringLiteral("Smith"));
    EXPECT_EQ(form.secondFrame->edName->text(), QStringLiteral("Jones"));
    // Text that comes from a view is not a change by the user, although it fires the same signal
    // as typing.
    EXPECT_FALSE(form.FilterChanged());

    DataSet written;
    stubmanager::CreateControls(written);
    form.WriteControlsToDataset(written, 77);
    // Two filled edits give two rows. The first is the main name, numbered 13000 + 1, and the 77
    // passed in comes back in DIALOG_LINKNO.
    ASSERT_EQ(written.recordCount(), 2);
    written.first();
    EXPECT_EQ(written.fieldByName(QStringLiteral("CONTROLID")).asInteger(), 13001);
    EXPECT_EQ(written.fieldByName(QStringLiteral("DIALOG_LINKNO")).asLargeInt(), 77);
}

TEST(TfmL3Summary, EachFilterHasItsHeadingAndAnEmptyOneReadsAll)
{
    StubBuffer buffer;
    TStreamList streams;
    buffer.main->name = QStringLiteral("Smith");
    auto first = std::make_unique<QBuffer>();
    first->setData(buffer.SaveToStream());
    // The list takes over the stream, so first is null after the move.
    streams.Add(std::move(first));
    // Emptied so that the second stream holds a filter with nothing set, which the summary has to
    // show as "All".
    buffer.Reset();
    auto empty = std::make_unique<QBuffer>();
    empty->setData(buffer.SaveToStream());
    streams.Add(std::move(empty));

    TfmL3Summary summary;
    summary.FillSummary(&streams, buffer);
    const QStringList lines = summary.mmSummary->toPlainText().split(u'\n');
    // Stops the test before the fixed indexes below could run past the end of the list.
    ASSERT_GE(lines.size(), 5);
    EXPECT_EQ(lines[0], QStringLiteral("***  Profile Level 3 Filter Number 1 _____________________"));
    EXPECT_TRUE(lines[1].startsWith(QStringLiteral("    ")) || lines[1].startsWith(u'*')) << qPrintable(lines[1]);
    EXPECT_TRUE(summary.mmSummary->toPlainText().contains(QStringLiteral("Smith")));
    // The heading is searched for because the number of lines under the first filter is left open.
    const qsizetype second = lines.indexOf(QStringLiteral("***  Profile Level 3 Filter Number 2 _____________________"));
    ASSERT_GT(second, 0);
    EXPECT_EQ(lines.value(second + 1), QStringLiteral("All"));
    // value() needs no length check, as it gives an empty string past the end.
    EXPECT_EQ(lines.value(second + 2), QString());
    EXPECT_EQ(summary.windowTitle(), QStringLiteral("Level 3 Query Filter Summary"));

    summary.show();
    // Waits until the window is on screen, so the pictures below are taken of a window that has
    // been shown.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&summary));
    const QString folder = QCoreApplication::applicationDirPath() + QStringLiteral("/screenshots");
    // Saving an image does not create folders, so the path is made first; mkpath also succeeds
    // when it already exists.
    QDir().mkpath(folder);
    EXPECT_TRUE(summary.grab().save(folder + QStringLiteral("/level3-filter-summary.png")));
    saveScreenshot(&summary, QStringLiteral("level3-filter-summary"));

    TfmL3Summary none;
    // A null list is allowed and leaves the text empty, without even the "All" of an empty filter.
    none.FillSummary(nullptr, buffer);
    EXPECT_EQ(none.mmSummary->toPlainText(), QString());
}

} // namespace

#include "tfmbasequery_test.moc"

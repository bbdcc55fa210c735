/*
 * Carries filters between a view's controls, the forms and the streams that the queries use. Level
 * 1 passes through the fields of its frame and level 2 through its form, and both end as a stream
 * in the client module; level 3 is streams alone, with its list texts generated from them.
 * RunStoredLevel works on what is stored by then, so a view's filters must be read before it is
 * called.
 */
#include "features/query/ui/querymanagerstoredlevels.h"

#include "data/dataset/dataset.h"
#include "features/query/client/tdmmanagerclient.h"
#include "features/query/ui/querymanagercolumns.h"
#include "features/query/ui/querymanagerlevel3list.h"
#include "features/query/ui/querymanagerrun.h"
#include "features/query/ui/tfmbasequery.h"
#include "features/query/ui/tfrbasefilter.h"
#include "features/query/ui/tfrquerymanager.h"

#include <QPlainTextEdit>

void QueryManagerStoredLevels::WriteLevel1Controls(DataSet &controls, qint64 dialogNo)
{
    if (TfrBaseFilterLevel1 *frame = m_frame.QueryFrameLevel1())
        frame->SaveControlsToDataSet(controls, dialogNo);
}

void QueryManagerStoredLevels::ReadLevel1Controls(DataSet &controls)
{
    TfrBaseFilterLevel1 *frame = m_frame.QueryFrameLevel1();
    if (!frame)
        return;
    {
        // Filling the fields sets off their change handlers; while the frame counts as loading,
        // these start no quick query. The scope ends before the filter is made from the fields.
        TfrBase::LoadingScope loading(*frame);
        frame->ReadControlsFromDataSet(controls);
    }
    m_frame.MakeLevel1Filter();
    if (QByteArray *files = m_frame.GetManagerDM().FilesLevel1())
        *files = m_frame.GetQueryFormLevel2()->SaveToStream();
}

void QueryManagerStoredLevels::WriteLevel2Controls(DataSet &controls, qint64 dialogNo)
{
    TfmBaseQueryL2 *form = m_frame.GetQueryFormLevel2();
    if (!form)
        return;
    QByteArray *files = m_frame.GetManagerDM().FilesLevel2();
    // The form may still hold edits from a cancelled dialog, so the stored stream is loaded first
    // and that filter is what gets written.
    form->LoadFromStream(files ? *files : QByteArray());
    form->WriteControlsToDataset(controls, dialogNo);
}

void QueryManagerStoredLevels::ReadLevel2Controls(DataSet &controls)
{
    TfmBaseQueryL2 *form = m_frame.GetQueryFormLevel2();
    if (!form)
        return;
    // Loading an empty stream first gives the form the same starting point whatever filter it held
    // before.
    form->LoadFromStream(QByteArray());
    form->ReadControlsFromDataset(controls);
    if (QByteArray *files = m_frame.GetManagerDM().FilesLevel2())
        *files = form->SaveToStream();
}

void QueryManagerStoredLevels::SetLevel3Streams(const QList<QByteArray> &streams)
{
    TdmManagerClient &dm = m_frame.GetManagerDM();
    m_frame.FilesLevel3() = streams;
    QStringList lines;
    // With no streams the module is left alone, and Fill empties the list with no lines.
    if (!streams.isEmpty()) {
        dm.LoadStreams(streams);
        dm.GenComments(&lines);
    }
    m_frame.m_level3->Fill(lines);
    m_frame.m_level3->UpdateDuplicateButton();
}

void QueryManagerStoredLevels::RunStoredLevel(TTabLevel level, bool runQuery)
{
    m_frame.StopQuickQuery();
    // Only showing: level 2 gets its description and level 3 its list lines again. Level 1 needs
    // no more, since its fields are the display.
    if (!runQuery) {
        m_frame.CloseCurrentResult();
        m_frame.ResetCount();
        if (level == ptLevel2) {
            if (TfmBaseQueryL2 *form = m_frame.GetQueryFormLevel2()) {
                QByteArray *files = m_frame.GetManagerDM().FilesLevel2();
                form->LoadFromStream(files ? *files : QByteArray());
                QStringList comments;
                form->GenComments(comments);
                m_frame.mmLevel2->setPlainText(comments.join(u'\n'));
            }
        } else if (level == ptLevel3) {
            SetLevel3Streams(m_frame.GetLevel3Streams());
        }
        return;
    }
    switch (level) {
    case ptLevel1: {
        // Opening a level-1 view while a query runs is refused aloud.
        QueryRunningScope running;
        // Not StartLevel1, which would return silently while another query runs and would make the
        // filter from the fields again.
        m_frame.m_run->Level1Body();
        m_frame.m_isTopXInUse[0] = false;
        break;
    }
    case ptLevel2:
        m_frame.RunStoredLevel2Query();
        break;
    case ptLevel3:
        m_frame.RunStoredLevel3Query();
        break;
    default:
        break;
    }
    m_frame.m_level3->UpdateDuplicateButton();
}

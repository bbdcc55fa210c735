/*
 * Makes the filter windows on demand and keeps one of each for later calls. The level-1 frame is
 * placed in the gbLevel1 group box and stays there, while Free deletes the two dialogs and the
 * destructor calls it again. When the manager's create method returns null, nothing is stored and
 * the next call tries again.
 */
#include "features/query/ui/querymanagerforms.h"

#include "features/query/ui/tfmbasequery.h"
#include "features/query/ui/tfrbasefilter.h"
#include "features/query/ui/tfrquerymanager.h"

#include <QGroupBox>
#include <QLayout>

QueryManagerForms::~QueryManagerForms()
{
    Free();
}

TfrBaseFilterLevel1 *QueryManagerForms::Level1Frame()
{
    if (!m_level1) {
        TfrBaseFilterLevel1 *frame = m_frame.CreateQueryFrameLevel1();
        if (!frame)
            return nullptr;
        // Stored before the steps below, so a call back into Level1Frame during them finds this
        // frame instead of making a second one.
        m_level1 = frame;
        m_frame.LinkQueryFrameLevel1();
        frame->setParent(m_frame.gbLevel1);
        m_frame.gbLevel1->layout()->addWidget(frame);
        frame->DoOnCreateFrame();
        frame->ResetFrame();
        frame->setVisible(true);
    }
    return m_level1;
}

template <class Form, class Create>
Form *QueryManagerForms::madeModal(Form *&form, Create create)
{
    if (!form) {
        form = create();
        if (form) {
            // The Qt::Dialog flag keeps the form a separate window; setParent without it would
            // embed the form in the frame. A form that already has a parent keeps it.
            if (!form->parentWidget())
                form->setParent(&m_frame, Qt::Dialog);
            form->SetIsModal(true);
        }
    }
    return form;
}

TfmBaseQueryL2 *QueryManagerForms::Level2Form()
{
    return madeModal(m_level2, [this] { return m_frame.CreateQueryFormLevel2(); });
}

TfmBaseQueryL3 *QueryManagerForms::Level3Form()
{
    return madeModal(m_level3, [this] { return m_frame.CreateQueryFormLevel3(); });
}

void QueryManagerForms::Free()
{
    // Clearing each pointer after the delete makes a repeated Free harmless, since deleting null
    // does nothing.
    delete m_level2;
    m_level2 = nullptr;
    delete m_level3;
    m_level3 = nullptr;
}

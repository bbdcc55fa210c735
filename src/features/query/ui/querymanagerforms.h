#pragma once

#include <QPointer>

class TfmBaseQueryL2;
class TfmBaseQueryL3;
class TfrBaseFilterLevel1;
class TfrQueryManager;

/**
 * The filter windows of a query manager frame, each made by the manager on
 * first use: the level-1 frame in the Level 1 tab (linked to the frame's
 * handlers, reset), and the modal level-2 and level-3 dialogs over the
 * frame, which the frame frees before it closes.
 */
class QueryManagerForms final
{
public:
    explicit QueryManagerForms(TfrQueryManager &frame) : m_frame(frame) {}
    ~QueryManagerForms();
    QueryManagerForms(const QueryManagerForms &) = delete;
    QueryManagerForms &operator=(const QueryManagerForms &) = delete;

    TfrBaseFilterLevel1 *Level1Frame();
    /// The level-1 frame when it has been made; null before.
    TfrBaseFilterLevel1 *MadeLevel1Frame() const { return m_level1; }
    TfmBaseQueryL2 *Level2Form();
    TfmBaseQueryL3 *Level3Form();
    /// Frees the level-2 and level-3 dialogs; the next use makes them again.
    void Free();

private:
    /// `form` made by `create` when there is none, a modal dialog over the frame.
    template <class Form, class Create>
    Form *madeModal(Form *&form, Create create);

    TfrQueryManager &m_frame;
    QPointer<TfrBaseFilterLevel1> m_level1;
    TfmBaseQueryL2 *m_level2 = nullptr;
    TfmBaseQueryL3 *m_level3 = nullptr;
};

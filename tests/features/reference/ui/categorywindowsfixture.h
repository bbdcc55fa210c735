/*
 * Gives UI tests of the category windows their common ground: seeded categories, loaded client
 * modules, and helpers to read a grid and answer modal dialogs. A test seeds its rows first and
 * then calls loadModules, because the modules hold what they read at that moment. Dialog answers
 * are queued before the action that opens the dialog, as a modal dialog blocks its caller until it
 * closes.
 */
#pragma once

#include "data/dataset/dataset.h"
#include "features/reference/client/tdmmorefieldcatsclient.h"
#include "features/reference/client/tdmprofilemandatoryclient.h"
#include "features/reference/client/tdmrescardmandatoryclient.h"
#include "features/reference/client/tdmrescardmorefieldcatsclient.h"

#include "requiredfieldsfixture.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QTableView>
#include <QTimer>

#include <functional>
#include <memory>

/// Answers the next modal dialog of type `Dialog` once it shows (the answer may queue the next one).
template <class Dialog>
void whenShown(std::function<void(Dialog &)> answer)
{
    // The timer keeps firing inside the dialog's own event loop, which is how the answer gets to
    // run while the caller is blocked. It is stopped before the answer, since that may open
    // another dialog whose event loop would fire it again. deleteLater is used because the timer
    // is still delivering its signal at this point. With no matching dialog it goes on polling.
    auto *poll = new QTimer;
    QObject::connect(poll, &QTimer::timeout, poll, [poll, answer] {
        if (auto *dialog = qobject_cast<Dialog *>(QApplication::activeModalWidget())) {
            poll->stop();
            poll->deleteLater();
            answer(*dialog);
        }
    });
    poll->start(10);
}

/// The grid's rows, each its cells' texts joined by "|".
inline QStringList gridRows(const QTableView *grid)
{
    // Reads through the model, so rows scrolled out of view are included. Two cells "A" and "B"
    // give "A|B", and an empty cell still leaves its separator.
    const QAbstractItemModel *model = grid->model();
    QStringList rows;
    for (int row = 0; row < model->rowCount(); ++row) {
        QStringList cells;
        for (int column = 0; column < model->columnCount(); ++column)
            cells << model->index(row, column).data().toString();
        rows << cells.join(u'|');
    }
    return rows;
}

/// Selects the grid row whose first cell reads `key`.
inline void pickRow(QTableView *grid, const QString &key)
{
    // Takes the first match and makes it current. Without a match the current row stays as it was,
    // so a mistyped key shows only in later checks.
    for (int row = 0; row < grid->model()->rowCount(); ++row) {
        if (grid->model()->index(row, 0).data().toString() == key) {
            grid->setCurrentIndex(grid->model()->index(row, 0));
            return;
        }
    }
}

/// The more-field categories of both families, their rules and the cached modules over them, loaded.
class CategoryWindowsFixture : public RequiredFieldsFixture
{
protected:
    void SetUp() override
    {
        RequiredFieldsFixture::SetUp();
        // Item tables are emptied before the category tables they belong to.
        for (const char *table : {"RESCARDMOREFIELDITEM", "RESCARDMOREFIELDCAT", "MOREFIELDITEM", "MOREFIELDCAT"})
            run(QStringLiteral("delete from ") + QLatin1String(table));
    }

    // The modules were made with the manager's pointer, so they are released before the base takes
    // down its part, in the reverse of the order in which they were made.
    void TearDown() override
    {
        m_resRules.reset();
        m_profRules.reset();
        m_resCats.reset();
        m_cats.reset();
        RequiredFieldsFixture::TearDown();
    }

    /// Makes and loads the modules over what the test seeded.
    void loadModules()
    {
        // Each module is created, prepared and then loaded, in that order. A second call replaces
        // all four, so pointers taken from the earlier ones are no longer valid.
        m_cats = CreateClientDM<TdmMoreFieldCatsClient>(m_manager.get());
        m_cats->PrepareQuery();
        m_cats->LoadMoreFieldCats();
        m_resCats = CreateClientDM<TdmRescardMoreFieldCatsClient>(m_manager.get());
        m_resCats->PrepareQuery();
        m_resCats->LoadRescardMoreFieldCats();
        m_profRules = CreateClientDM<TdmProfileMandatoryClient>(m_manager.get());
        m_profRules->PrepareQuery();
        m_profRules->LoadProfileMandatory();
        m_resRules = CreateClientDM<TdmRescardMandatoryClient>(m_manager.get());
        m_resRules->PrepareQuery();
        m_resRules->LoadRescardMandatory();
    }

    // The maximum length is text placed in the SQL without quotes, so a caller can pass "null" as
    // well as "20". The name goes between quotes as it is and must not contain an apostrophe.
    static void seedCategory(int no, const char *name, int format, const char *maxLength, const char *active = "Y")
    {
        run(QStringLiteral("insert into MOREFIELDCAT (MOREFIELDCATNO, CATEGORY, FORMATTYPE, MAXLENGTH, ISACTIVE) "
                           "values (%1, '%2', %3, %4, '%5')")
                .arg(no)
                .arg(QLatin1String(name))
                .arg(format)
                .arg(QLatin1String(maxLength), QLatin1String(active)));
    }

    static void seedResCardCategory(int no, const char *name, const char *link, const char *udid, int format,
                                    const char *maxLength)
    {
        // %1 serves as both key and sort number, so categories sort in key order. UDID, link and
        // maximum length stand unquoted and can be "null".
        run(QStringLiteral("insert into RESCARDMOREFIELDCAT (RESCARDMOREFIELDCATNO, CATEGORY, SORTNO, UDIDNO, "
                           "PROFMOREFIELDCAT_LINKNO, FORMATTYPE, MAXLENGTH, ISACTIVE) "
                           "values (%1, '%2', %1, %3, %4, %5, %6, 'Y')")
                .arg(no)
                .arg(QLatin1String(name), QLatin1String(udid), QLatin1String(link))
                .arg(format)
                .arg(QLatin1String(maxLength)));
    }

    std::unique_ptr<TdmMoreFieldCatsClient> m_cats;
    std::unique_ptr<TdmRescardMoreFieldCatsClient> m_resCats;
    std::unique_ptr<TdmProfileMandatoryClient> m_profRules;
    std::unique_ptr<TdmRescardMandatoryClient> m_resRules;
};

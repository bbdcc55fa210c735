#pragma once

#include "features/suppliers/client/tidewireposts.h"
#include "features/suppliers/client/tidewireprofiletrees.h"
#include "features/suppliers/client/tidewiresummary.h"
#include "ui/tfmksbase.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

class QAction;
class QMenu;
class QWidget;
class TdmRescardClient;
class TfrTidewrOptions;
class TfrTidewrTripRes;
class TKSCache;

/**
 * The common base of the supplier-connection wizards. It is never shown by
 * itself: a wizard derives from it, sets what it knows of its caller (the
 * builder's fields: provider, login, vendor, profile, res card ...; and the
 * fields below), shows the selection frame on one of its pages, lets the
 * agent tick, and calls BuildPosts for the two texts its session window sends.
 *
 * What a descendant provides:
 * - its own post builder, handed to the constructor: a wizard that sends what
 *   the agent ticked hands a TidewireSectionPostBuilder, which the form gives
 *   the trees and the trip frame's values before each post;
 * - PostToBrowser and WaitForBrowser, for a sign-on that must finish before
 *   the session window opens (the base has no browser and answers false);
 * - ReleaseSelectionData when it keeps anything of the trees.
 *
 * Card lines of the trees hold masked numbers only; the full numbers of the
 * ticked cards are fetched from the server (which checks the right and logs
 * the view) only when a post may carry payment data.
 */
class TfmBaseTidewire : public TfmKSBase
{
    Q_OBJECT

public:
    /// `posts` is the wizard's builder; a plain TidewirePostBuilder when none is given.
    explicit TfmBaseTidewire(TKSCache &cache, std::unique_ptr<TidewirePostBuilder> posts = {},
                             QWidget *parent = nullptr);
    ~TfmBaseTidewire() override;

    /// The provider, login and caller values the posts are built from.
    TidewirePostBuilder &Posts() { return *m_posts; }

    // Set by the form that starts the wizard.
    /// The reservation's passengers as the caller lists them: shown name and res card passenger number.
    QList<TidewireProfileTrees::ListedPassenger> ResvtnPassList;
    /// The res card's passenger rows (RESCARDPASSENGERNO, PRIMARYPASSENGER, PASSENGER_LINKNO, PASSNAME ...).
    QList<TidewireRow> qRescardPassenger;
    qint64 BranchNo = -1;
    QString ProfileType;
    QString Group;
    QString Region;
    QDateTime ResStartDate;
    QDateTime ResEndDate;
    QString PromoID;
    QString BillToAddr;
    QString ShipToAddr;
    /// The caller's reservation rows, the lines of "Send Itinerary" mode.
    QList<TidewireRow> ResDataReservations;
    /// The passenger and reservation rows of the caller's res card, read without moving its cursors.
    void SetResData(TdmRescardClient &ResData);
    /// Whether the login sees card numbers masked: no "Credit Card" groups then. Read from the login.
    bool MaskCardNumbers = true;
    /// Sets the booking flag of the calling res card or reservation form.
    std::function<void(bool)> SetCallerBooking;

    /// Why the last browser wait failed; empty while none failed.
    std::optional<TidewireRequests::TFailedInd> ConnectFailedInd;

    /// The selection frame, made on first use on `page` and loaded from the profile.
    void ShowSelectionFrame(QWidget *page, bool SendItinerary);
    TfrTidewrOptions *frPassengers() const { return m_frPassengers; }
    /// The trip frame of a wizard's insurance page, or null; the summary lists its boxes.
    TfrTidewrTripRes *frTripRes = nullptr;

    /// Whether this wizard started a supplier booking; also sets the caller's booking flag.
    void SetTWBooked(bool Value);
    bool TWBooked() const { return m_twBooked; }

    /**
     * The logon post and the profile post for the chosen provider (Posts().LP),
     * from the ticked data; false when nothing is to be sent. The agent is told
     * why through the program's messages.
     */
    bool BuildPosts(QString &LogonPost, QString &ProfilePost, const QString &ResNo = {});
    /// Hands the builder what the form holds now: the ticked trees, the trip frame's values, the user's agent.
    void PreparePosts();
    /// The post log (when "Save Post to File" is ticked) and the post file of file-exchange providers.
    void LogPost(const QString &URL, const QString &Post);
    /// What the agent is shown of the ticked data; FullCardShown when a full card number is among it.
    QList<TidewireSummaryLine> BuildSelectionSummary(bool &FullCardShown) const;

    /// The body of a form post: one byte per character of `Post` (URL-encoded text), then a 0.
    static QByteArray PostData(const QString &Post);
    /// The header of a form post: its content type, then a line feed, a carriage return and a NUL.
    static QString PostHeaders();

    QAction *SavePosttoFile1 = nullptr;
    QMenu *PopupMenu1 = nullptr;
    QWidget *Panel1 = nullptr;

    /// Sends `Post` to the provider's address and waits; false when the agent cancelled.
    virtual bool PostToBrowser(const QString &Post, const QString &WaitMessage);
    /// The wait with its status dialog; false when the agent cancelled.
    virtual bool WaitForBrowser(const QString &WaitMessage);

protected:
    /// Frees what a descendant keeps of the trees; the base keeps nothing.
    virtual void ReleaseSelectionData() {}
    void LoadSelectionTrees(bool SendItinerary);

    TKSCache &m_cache;

private:
    void showNewMessages(qsizetype from);
    void revealTickedCards();
    TidewireSelectionTrees branchAndRescardTrees(bool SendItinerary) const;
    QList<TidewireSelectionNode> branchNodes() const;

    std::unique_ptr<TidewirePostBuilder> m_posts;
    TfrTidewrOptions *m_frPassengers = nullptr;
    bool m_twBooked = false;
};

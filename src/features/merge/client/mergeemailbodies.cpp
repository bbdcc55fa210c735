/*
 * Turns each saved picture of a prepared body into an image object and moves it, in order, into
 * the message's image list.
 */
#include "features/merge/client/mergeemailbodies.h"

#include "features/merge/client/ksemail.h"

#include <memory>

MergeEmailFieldError::MergeEmailFieldError()
    : std::runtime_error("Invalid merge field.")
{
}

namespace {

/// The content id of a "CID:" reference as the message's parts name it: "<id>".
QString contentIdSource(const QString &reference)
{
    // Drops the four characters of "CID:", which the caller has checked. "cid:PART1.0A.x.png"
    // gives "<PART1.0A.x.png>".
    const QString id = reference.mid(4);
    return id.startsWith(u'<') ? id : u'<' + id + u'>';
}

} // namespace

void AddInlineImages(TKSCustomEmail &email, const PreparedEmailBodies &bodies)
{
    for (const MergeEmailPicture &picture : bodies.pictures) {
        auto image = std::make_unique<THMTLImage>();
        image->SetSource(picture.path);
        image->SetStoredPathName(picture.path);
        image->SetIsContentID(true);
        const bool contentId = picture.reference.startsWith(QStringLiteral("CID:"), Qt::CaseInsensitive);
        if (picture.inSignature && contentId) {
            image->SetIsEmbeddedHTMLImage(true);
            // Replaces the path set above; other pictures keep their reference exactly as the HTML
            // writes it.
            image->SetSource(contentIdSource(picture.reference));
        } else {
            image->SetSource(picture.reference);
        }
        email.HMTLImageList().Add(std::move(image));
    }
}

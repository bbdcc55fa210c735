#pragma once

#include <QtGlobal>

class TBaseDatabaseDataModule;

/**
 * An attachment is read with the rights of the records it belongs to: a
 * user who may view one of its profiles or its res cards may read it, and
 * the refusal of its first owner is raised otherwise. An attachment of no
 * profile and no res card (an invoice's, a payment's) is judged by the
 * profile rule that applies before any profile is read.
 */
namespace AttachmentReadRight {

void require(TBaseDatabaseDataModule &session, qint64 attachNo);

} // namespace AttachmentReadRight

/// The read right on one profile of the session's agency, read by its key (none found: nothing to refuse).
namespace ProfileReadRight {

void require(TBaseDatabaseDataModule &session, qint64 profileNo);

} // namespace ProfileReadRight

#pragma once

/// The kind of change a row of a delta carries when the update path applies it.
enum class UpdateKind {
    Modify,
    Insert,
    Delete,
};

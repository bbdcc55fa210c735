#pragma once

#include "data/dataset/fielddefs.h"

#include <QString>

#include <utility>
#include <vector>

struct TableDecl;

/// A dataset structure a client module builds itself, and the declared table whose rows it holds.
struct MirroredStructure
{
    const TableDecl *table = nullptr;
    FieldDefs fields;
};

/**
 * The structures client modules build themselves, instead of taking them from
 * their server module, for datasets that hold rows of a declared table (the
 * invoice window's working copy of its agents, say). A module builds such a
 * dataset from one static function that names the table it mirrors; its
 * feature's client registration adds that function here, so that every one
 * is compared with its declaration (declaredFieldDifferences) in one place.
 */
class MirroredStructures
{
public:
    using Builder = MirroredStructure (*)();

    /// Adds `build` under `name` ("Class::Function"); a name added twice raises "Duplicates not allowed".
    static void add(const QString &name, Builder build);
    /// Every builder added, with its name, in the order added.
    static std::vector<std::pair<QString, Builder>> all();
};

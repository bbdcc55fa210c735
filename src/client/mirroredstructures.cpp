/*
 * Keeps one process-wide list of builders behind a mutex, which add and all both hold while they
 * touch it.
 */
#include "client/mirroredstructures.h"

#include "platform/exception.h"

#include <QCoreApplication>
#include <QMutex>

namespace {

struct Registry
{
    QMutex lock;
    std::vector<std::pair<QString, MirroredStructures::Builder>> builders;
};

// Made on the first call, so it exists whenever a registration runs.
Registry &registry()
{
    static Registry instance;
    return instance;
}

} // namespace

void MirroredStructures::add(const QString &name, Builder build)
{
    Registry &known = registry();
    QMutexLocker locker(&known.lock);
    for (const auto &[added, builder] : known.builders) {
        if (added == name)
            throw Exception(QCoreApplication::translate("MirroredStructures", "Duplicates not allowed"));
    }
    known.builders.emplace_back(name, build);
}

std::vector<std::pair<QString, MirroredStructures::Builder>> MirroredStructures::all()
{
    Registry &known = registry();
    QMutexLocker locker(&known.lock);
    // The copy is made while the lock is held, so callers can walk it without one.
    return known.builders;
}

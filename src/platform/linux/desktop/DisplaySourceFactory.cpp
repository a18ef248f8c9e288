/*
 * Picks where displays come from: the file that MOORVANE_DISPLAYS_FILE names, or the live screens
 * otherwise.
 */
#include "platform/linux/desktop/DisplaySourceFactory.h"

#include "platform/linux/desktop/FileDisplaySource.h"
#include "platform/linux/desktop/LinuxDisplaySource.h"

#include <QFile>

namespace moorvane {

std::unique_ptr<platform::DisplaySource> DisplaySourceFactory::create() {
    const QByteArray file = qgetenv("MOORVANE_DISPLAYS_FILE");
    // An empty value counts as unset; the name is decoded with the file system's encoding.
    if (!file.isEmpty())
        return std::make_unique<FileDisplaySource>(QFile::decodeName(file));
    return std::make_unique<LinuxDisplaySource>();
}

} // namespace moorvane

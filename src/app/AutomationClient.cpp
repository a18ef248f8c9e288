#include "app/AutomationClient.h"

#include <QFileInfo>
#include <QLibrary>

namespace moorvane {

std::unique_ptr<AutomationClient> AutomationClient::load(QString *errorText) {
    // Beside this executable, never from a search path the environment could change.
    const QString folder =
        QFileInfo(QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath()).absolutePath();
    QLibrary plugin(folder + QLatin1Char('/') + QLatin1String(pluginName));
    const auto factory = reinterpret_cast<Factory>(plugin.resolve(factoryName));
    if (!factory) {
        if (errorText) {
            *errorText = plugin.errorString();
        }
        return nullptr;
    }
    // The library stays loaded for the rest of the process: the client's code lives in it.
    return std::unique_ptr<AutomationClient>(factory());
}

} // namespace moorvane

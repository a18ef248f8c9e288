#pragma once

#include <QIcon>

namespace moorvane {

// A plain folder or document drawn in code, for a desktop whose icon theme has none: Qt's own
// fallback icons are image files, and reading them offers each to every image-format plugin
// installed, which loaded nine of them for the first folder tile of the editor.
class FileSystemGlyph {
public:
    static QIcon folder();
    static QIcon document();
};

} // namespace moorvane

#pragma once

#include <QString>

namespace moorvane {

// The pieces of a slash-separated path that titles and signatures are made of. These work on
// the text alone: the path need not exist on this machine.
class PathText {
public:
    // Trailing slashes removed, except that the root "/" stays "/".
    static QString withoutTrailingSlashes(const QString &path);
    // The last component, trailing slashes ignored; "/" for the root.
    static QString lastComponent(const QString &path);
    // The name without its last ".extension"; a name that starts with its only dot (".app")
    // has no extension.
    static QString withoutExtension(const QString &name);
};

} // namespace moorvane

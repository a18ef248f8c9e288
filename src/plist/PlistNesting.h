#pragma once

#include <QByteArray>

namespace moorvane {

// How deeply the arrays and dictionaries of a property list nest, measured on its bytes before
// libplist builds a tree of them. libplist reads binary lists, and copies, compares and frees
// every tree, by recursion, so a list nested a few hundred thousand levels deep (a file of a
// megabyte or so) would overflow the stack; it is refused here instead. Real preference files
// and Info.plist files nest fewer than ten levels.
class PlistNesting {
public:
    static constexpr int maximumDepth = 256;

    // True when no chain of arrays and dictionaries in the binary or XML list is longer than
    // `limit`. Bytes libplist could not read either are let through for it to refuse; a
    // binary list whose objects contain themselves, and an XML list too deep to count
    // cheaply that is not well-formed XML, are not.
    static bool withinLimit(const QByteArray &bytes, int limit = maximumDepth);
};

} // namespace moorvane

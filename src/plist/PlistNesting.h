#pragma once

#include <QByteArray>

namespace moorvane {

// What a property list's bytes would become in libplist's hands, measured before they are
// handed to it. libplist reads binary lists, and copies, compares and frees every tree, by
// recursion, so a list nested a few hundred thousand levels deep (a file of a megabyte or so)
// would overflow the stack. And it reads an object again for each reference to it, so a
// binary list of a few hundred bytes whose arrays each hold the next one twice would become
// more nodes than any memory holds. Both are refused here instead. Real preference files and
// Info.plist files nest fewer than ten levels and share only strings and numbers.
class PlistNesting {
public:
    static constexpr int maximumDepth = 256;
    // A binary list may become at most this many nodes per byte of the file: a list that
    // shares no array or dictionary becomes at most one node per reference, and a reference
    // takes at least one byte.
    static constexpr quint64 nodesPerByte = 4;

    // True when no chain of arrays and dictionaries in the binary or XML list is longer than
    // `depthLimit` and a binary list stays within nodesPerByte. Bytes libplist could not read
    // either are let through for it to refuse; a binary list whose objects contain themselves,
    // and an XML list too deep to count cheaply that is not well-formed XML, are not.
    static bool withinLimits(const QByteArray &bytes, int depthLimit = maximumDepth);
};

} // namespace moorvane

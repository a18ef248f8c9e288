#pragma once

#include "plist/PlistValue.h"

#include <QString>

namespace moorvane::platform {

// The Dock's preference domain (com.apple.dock): a dictionary of property-list values.
// Reads see the state of the last synchronize(); writes stay in memory until flush().
class DockPreferenceDomain {
public:
    virtual ~DockPreferenceDomain() = default;

    // Picks up what the Dock (or anyone else) wrote since the last call.
    virtual void synchronize() = 0;
    // A deep copy of the value stored under the key; null when there is none.
    virtual PlistValue value(const QString &key) const = 0;
    // The value stored under the key in place, for reading without a copy (a Dock of many
    // tiles is large): valid until the next synchronize() or setValue(); null when there is
    // none.
    virtual PlistNode view(const QString &key) const = 0;
    // Stores a value in memory; a null value removes the key.
    virtual void setValue(const QString &key, const PlistValue &value) = 0;
    // Why the stored preferences could not be read at the last synchronize(), for the user;
    // empty when they were read or there were none. Nothing may then be written over them.
    virtual QString readProblem() const = 0;
    // Makes the in-memory values durable. On failure returns false and, when errorText is
    // given, sets it to a sentence for the user.
    virtual bool flush(QString *errorText) = 0;
};

} // namespace moorvane::platform

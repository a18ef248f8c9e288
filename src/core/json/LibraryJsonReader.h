#pragma once

#include "core/json/JsonObjectReader.h"
#include "core/model/DockLibrary.h"

namespace moorvane {

// Builds library records from JSON objects. Each function reads one record through the
// reader, every member of it, and tells the reader when the record is done; failures are left
// in the reader's outcome, and what is returned after a failure is incomplete and must be
// thrown away.
class LibraryJsonReader {
public:
    static DockLibrary library(JsonObjectReader &reader);
    static DockProfile profile(JsonObjectReader &reader);
    static DockItem item(JsonObjectReader &reader);
    static DockOtherItem otherItem(JsonObjectReader &reader);
    static DockAppearance appearance(JsonObjectReader &reader);
    static ProfileColor color(JsonObjectReader &reader);
    static DisplayRule displayRule(JsonObjectReader &reader);
    static KeepOpenApp keepOpenApp(JsonObjectReader &reader);
};

} // namespace moorvane

/*
 * Declares the member names of every library JSON record as compile-time Latin-1 constants. The
 * reader looks members up by these names and the writer inserts them. A name is declared once even
 * where several records use it. Renaming a constant therefore renames that member in every record
 * that uses it, and files holding the old name then fail the reader's required reads.
 */
#pragma once

#include <QLatin1String>

// Member names of the library's JSON records, shared by the writer and the reader so that the
// two cannot drift apart.
namespace moorvane::library_json_keys {

// DockLibrary
inline constexpr QLatin1String schemaVersion{"schemaVersion"};
// profiles is the one array a library must have; the other library members may be missing and then
// read as absent.
inline constexpr QLatin1String profiles{"profiles"};
inline constexpr QLatin1String activeProfileID{"activeProfileID"};
inline constexpr QLatin1String lastAppliedSignature{"lastAppliedSignature"};
inline constexpr QLatin1String focusRestoreProfileID{"focusRestoreProfileID"};
inline constexpr QLatin1String displayRules{"displayRules"};
inline constexpr QLatin1String alwaysKeepOpen{"alwaysKeepOpen"};

// DockProfile
inline constexpr QLatin1String id{"id"};
// id and name are shared: id also keys application tiles, documents tiles and display rules, and
// name is also a KeepOpenApp member.
inline constexpr QLatin1String name{"name"};
inline constexpr QLatin1String color{"color"};
inline constexpr QLatin1String items{"items"};
inline constexpr QLatin1String otherItems{"otherItems"};
inline constexpr QLatin1String appearance{"appearance"};
inline constexpr QLatin1String quitOthersOnSwitch{"quitOthersOnSwitch"};
inline constexpr QLatin1String createdAt{"createdAt"};
inline constexpr QLatin1String updatedAt{"updatedAt"};

// DockItem and DockOtherItem
inline constexpr QLatin1String kind{"kind"};
// bundleIdentifier is optional on an application tile but required on a KeepOpenApp, which reuses
// this constant.
inline constexpr QLatin1String bundleIdentifier{"bundleIdentifier"};
inline constexpr QLatin1String bookmarkPath{"bookmarkPath"};
inline constexpr QLatin1String displayName{"displayName"};
inline constexpr QLatin1String opensWhenUsed{"opensWhenUsed"};
inline constexpr QLatin1String openTarget{"openTarget"};
inline constexpr QLatin1String path{"path"};
inline constexpr QLatin1String url{"url"};
inline constexpr QLatin1String label{"label"};
inline constexpr QLatin1String display{"display"};
// display, sort and view hold raw integers, not names, unlike kind.
inline constexpr QLatin1String sort{"sort"};
inline constexpr QLatin1String view{"view"};

// DockAppearance
inline constexpr QLatin1String isEnabled{"isEnabled"};
// Every appearance member is required once the appearance object is present.
inline constexpr QLatin1String tileSize{"tileSize"};
inline constexpr QLatin1String magnification{"magnification"};
inline constexpr QLatin1String largeSize{"largeSize"};
inline constexpr QLatin1String position{"position"};
inline constexpr QLatin1String autohide{"autohide"};
inline constexpr QLatin1String showRecents{"showRecents"};

// ProfileColor
inline constexpr QLatin1String hex{"hex"};

// DisplayRule
inline constexpr QLatin1String setKey{"setKey"};
inline constexpr QLatin1String setName{"setName"};
// profileID is spelled with upper-case ID, like activeProfileID, unlike the lower-case id member.
inline constexpr QLatin1String profileID{"profileID"};

} // namespace moorvane::library_json_keys

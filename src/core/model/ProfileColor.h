#pragma once

#include <QList>
#include <QString>

namespace moorvane {

// An sRGB colour with components from 0 to 1 and opacity 1; core code draws nothing, so it
// hands plain numbers to the user interface.
struct SrgbColor {
    double red = 0;
    double green = 0;
    double blue = 0;

    bool operator==(const SrgbColor &) const = default;
};

// A dock's colour: six hexadecimal digits, identified by their text.
struct ProfileColor {
    struct PaletteEntry {
        QString hex;
        QString name;
    };

    QString hex;

    // The eight colours offered to the user, in menu order.
    static const QList<PaletteEntry> &palette();

    QString id() const { return hex; }
    QString displayName() const;
    SrgbColor color() const;
    double relativeLuminance() const;
    bool prefersDarkMark() const;
    SrgbColor markColor() const;

    bool operator==(const ProfileColor &) const = default;
};

} // namespace moorvane

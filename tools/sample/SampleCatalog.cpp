/*
 * Holds the sixteen sample applications in one function-local static list, built on first use and
 * shared by reference, and looks one up by exact name.
 */
#include "sample/SampleCatalog.h"

namespace moorvane::sample {

const QList<SampleApp> &SampleCatalog::apps() {
    static const QList<SampleApp> all{
        {QStringLiteral("Browser"), QColor(0x0A, 0x84, 0xFF)},
        {QStringLiteral("Mail"), QColor(0x32, 0xAD, 0xE6)},
        {QStringLiteral("Calendar"), QColor(0xFF, 0x3B, 0x30)},
        {QStringLiteral("Notes"), QColor(0xFF, 0xCC, 0x00)},
        {QStringLiteral("Terminal"), QColor(0x3A, 0x3A, 0x3C)},
        {QStringLiteral("Editor"), QColor(0x5E, 0x5C, 0xE6)},
        {QStringLiteral("Music"), QColor(0xFF, 0x2D, 0x55)},
        {QStringLiteral("Photos"), QColor(0xFF, 0x95, 0x00)},
        {QStringLiteral("Chat"), QColor(0x30, 0xD1, 0x58)},
        {QStringLiteral("Maps"), QColor(0x34, 0xC7, 0x59)},
        {QStringLiteral("Files"), QColor(0x64, 0xD2, 0xFF)},
        {QStringLiteral("Settings"), QColor(0x8E, 0x8E, 0x93)},
        {QStringLiteral("Calculator"), QColor(0xA2, 0x84, 0x5E)},
        {QStringLiteral("Preview"), QColor(0x00, 0xC7, 0xBE)},
        {QStringLiteral("Weather"), QColor(0x5A, 0xC8, 0xFA)},
        {QStringLiteral("Clock"), QColor(0xBF, 0x5A, 0xF2)},
    };
    // The reference stays valid for the whole run, since the list is static.
    return all;
}

const SampleApp &SampleCatalog::app(const QString &name) {
    // Matching is exact and case-sensitive, so "mail" finds nothing and yields the first entry,
    // Browser; callers always get an application back.
    for (const SampleApp &candidate : apps()) {
        if (candidate.name == name) {
            return candidate;
        }
    }
    return apps().constFirst();
}

} // namespace moorvane::sample

/*
 * Takes an application ID out of a systemd unit name or out of a process's cgroup text.
 * applicationId walks the cgroup lines, keeps those of the unified and name=systemd hierarchies,
 * and hands each line's innermost unit to applicationIdOfUnit. That strips "app-" and the suffix,
 * drops the launcher and random parts, and unescapes the ID through unescaped and hexDigit. Any
 * malformed piece yields no ID rather than part of one.
 */
#include "platform/linux/apps/SystemdAppUnit.h"

#include <QList>

namespace moorvane {

namespace {

const QByteArray appPrefix("app-");
const QByteArray scopeSuffix(".scope");
const QByteArray serviceSuffix(".service");

// The value of one hex digit in either case, or -1 for any other byte.
int hexDigit(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

// Unit names carry every byte but ASCII letters, digits, ":", "_" and "." as "\xNN".
std::optional<QByteArray> unescaped(const QByteArray &escaped) {
    QByteArray bytes;
    bytes.reserve(escaped.size());
    for (qsizetype at = 0; at < escaped.size(); ++at) {
        if (escaped.at(at) != '\\') {
            bytes.append(escaped.at(at));
            continue;
        }
        // A backslash needs "x" and two more bytes after it; a trailing "\x4" or any other escape
        // rejects the whole name.
        if (at + 3 >= escaped.size() || escaped.at(at + 1) != 'x') {
            return std::nullopt;
        }
        const int high = hexDigit(escaped.at(at + 2));
        const int low = hexDigit(escaped.at(at + 3));
        if (high < 0 || low < 0) {
            return std::nullopt;
        }
        bytes.append(static_cast<char>(high * 16 + low));
        // With the loop's own step this skips all four bytes of "\x2d", whose value 2*16+13 is
        // "-".
        at += 3;
    }
    return bytes;
}

} // namespace

std::optional<QString> SystemdAppUnit::applicationIdOfUnit(const QByteArray &unitName) {
    if (!unitName.startsWith(appPrefix)) {
        return std::nullopt;
    }
    QList<QByteArray> parts;
    if (unitName.endsWith(scopeSuffix)) {
        // The launcher is optional; the random part after the ID is not.
        parts =
            unitName.mid(appPrefix.size(), unitName.size() - appPrefix.size() - scopeSuffix.size())
                .split('-');
        // An unescaped "-" in the ID would make more than three parts, so such names are refused
        // rather than split in the wrong place.
        if (parts.size() < 2 || parts.size() > 3) {
            return std::nullopt;
        }
        parts.removeLast();
    } else if (unitName.endsWith(serviceSuffix)) {
        QByteArray name = unitName.mid(appPrefix.size(),
                                       unitName.size() - appPrefix.size() - serviceSuffix.size());
        const qsizetype instance = name.indexOf('@');
        if (instance >= 0) {
            name.truncate(instance);
        }
        parts = name.split('-');
        // The random part sits after "@" and is already cut off, so only the launcher may come
        // before the ID: one or two parts.
        if (parts.size() > 2) {
            return std::nullopt;
        }
    } else {
        return std::nullopt;
    }
    const std::optional<QByteArray> id = unescaped(parts.constLast());
    if (!id || id->isEmpty()) {
        return std::nullopt;
    }
    return QString::fromUtf8(*id);
}

std::optional<QString> SystemdAppUnit::applicationId(const QByteArray &cgroupFile) {
    // "0::/user.slice/…/app.slice/app-gnome-org.gnome.Nautilus-4242.scope" under the unified
    // hierarchy; systemd's own "name=systemd" line where the legacy hierarchies are mounted.
    for (const QByteArray &line : cgroupFile.split('\n')) {
        const QList<QByteArray> fields = line.split(':');
        if (fields.size() < 3) {
            continue;
        }
        const QByteArray &controllers = fields.at(1);
        if (!controllers.isEmpty() && controllers != "name=systemd") {
            continue;
        }
        // Cut from the line rather than taken from fields, since the path may itself hold ":"; for
        // "0::/user.slice/…" this skips 1+0+2 bytes.
        const QByteArray path = line.mid(fields.at(0).size() + controllers.size() + 2);
        const QByteArray innermost = path.mid(path.lastIndexOf('/') + 1);
        if (std::optional<QString> id = applicationIdOfUnit(innermost)) {
            return id;
        }
    }
    return std::nullopt;
}

} // namespace moorvane

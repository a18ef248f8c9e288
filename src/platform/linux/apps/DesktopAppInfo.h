#pragma once

#include <QList>
#include <QString>
#include <QUrl>
#include <memory>
#include <optional>

typedef struct _GDesktopAppInfo GDesktopAppInfo;

namespace moorvane {

// One application's desktop entry as GIO reads it. GIO already knows the desktop-entry rules:
// where entries lie and which one of a desktop file ID wins, localised keys, which entries are
// shown on this desktop, and how Exec takes its arguments. Nothing here repeats them.
//
// GIO keeps its view of the data folders behind a lock of its own and makes new objects for
// every question, so objects of this class may be made and used on any thread; one object is
// not shared between threads.
class DesktopAppInfo {
public:
    // The entry the data folders' precedence picks for the desktop file ID ("name.desktop");
    // none when no folder has one, or the one that wins is marked Hidden (deleted).
    static std::optional<DesktopAppInfo> fromDesktopFileId(const QString &desktopFileId);
    // The application entry in the file, wherever it lies; none when it is not one (not named
    // ".desktop", not a key file, not of the Application type, an Exec or TryExec program that
    // is not installed) or is marked Hidden.
    static std::optional<DesktopAppInfo> fromFile(const QString &path);
    // Every application entry of the data folders that is not hidden, one per desktop file ID,
    // in no particular order.
    static QList<DesktopAppInfo> all();

    // The desktop file ID without its ".desktop", as a Linux dock names the application; for an
    // entry read from a file outside the data folders, its file's name without ".desktop".
    QString applicationId() const;
    QString filePath() const;
    // The Name for the user's language; the file's name without ".desktop" when the entry has
    // none, or an empty one.
    QString displayName() const;
    // Whether menus and launchers offer it on this desktop (NoDisplay, OnlyShowIn, NotShowIn).
    bool shouldShow() const;
    // A helper or background program rather than one a person starts (NoDisplay).
    bool isNoDisplay() const;
    // The window class its windows carry when it differs from the desktop file ID.
    std::optional<QString> startupWmClass() const;
    // The Icon key when it is an absolute path.
    std::optional<QString> iconPath() const;
    // The Icon key when it names an icon of the desktop's icon theme.
    std::optional<QString> iconThemeName() const;
    // Starts the application by its Exec, with the targets as its files or addresses, through
    // GIO's launcher: the command line is split as the rules say and run without a shell. False
    // when it could not be started.
    bool launch(const QList<QUrl> &targets) const;

private:
    struct Release {
        void operator()(GDesktopAppInfo *info) const;
    };
    using Handle = std::shared_ptr<GDesktopAppInfo>;

    explicit DesktopAppInfo(GDesktopAppInfo *owned);
    static std::optional<DesktopAppInfo> adopt(GDesktopAppInfo *owned);

    Handle m_info;
};

} // namespace moorvane
